// The real program against the sample house-ad server (assets/housead-sample/serve.py on an
// ephemeral port of 127.0.0.1): the banner on the loading screen, the icon in the header and
// the popup once, not again on the next launch, and the settings window's two ads; then, with
// the server gone, a normal game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/FinishedTutorialSave.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

// Plays three launches on one data directory, the first two with a local ad server running and the
// last after it has stopped. Each launch follows a script that checks tags, takes screenshots and
// dumps the node tree, and the test then reads the files left behind. The order matters: the
// second launch is judged by the popup version and the pictures the first one stored, and the
// third still has the address of the stopped server in its configuration. SampleServer owns the
// child process from construction to stop.
constexpr int kStart = 1700000000;  // 2023-11-14 22:13:20 UTC

// serve.py in a child process; its first line of output is the address it serves.
class SampleServer {
public:
    // Blocks until the child has printed its address. If the pipe, the fork or the script fails,
    // address_ stays empty and the test ends at its check of the address.
    SampleServer() {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        // The child never leaves this block: it either becomes python3 or ends with _exit, which
        // skips the exit handlers copied from the test process.
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const std::string script = std::string(TOMBVALE_SOURCE_DIR) + "/assets/housead-sample/serve.py";
            // Stops by itself after two minutes should this test die before stopping it.
            ::execlp("python3", "python3", script.c_str(), "--port", "0", "--seconds", "120",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent's write end is closed by now, so a child that dies without printing gives end
        // of file here instead of an endless wait.
        FILE* lines = ::fdopen(out[0], "r");
        char line[128] = {};
        if (lines && std::fgets(line, sizeof line, lines)) address_ = line;
        while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
        // This closes the pipe's read end as well, since the stream took over the descriptor.
        if (lines) std::fclose(lines);
    }
    ~SampleServer() { stop(); }
    void stop() {
        // The guard matters beyond a failed fork: kill with 0 signals the whole process group, and
        // with -1 every process it may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // Makes a second call do nothing; the test stops the server itself and the destructor
        // calls stop again.
        pid_ = -1;
    }
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

// The script with "{dir}" replaced by the test's directory (dumps go there).
std::string inDir(std::string script, const std::filesystem::path& dir) {
    // Each search starts again from the beginning, so the directory's own path must not contain
    // the mark, or the loop would not end.
    const std::string mark = "{dir}";
    for (auto at = script.find(mark); at != std::string::npos; at = script.find(mark))
        script.replace(at, mark.size(), dir.string());
    return script;
}

// A player past the tutorial, today's login bonus taken and no robber due for a day.
void writeSave(const std::filesystem::path& data) {
    // No robber due and no present from the keeper for a day.
    auto save = e2e::finishedTutorialFields();
    // Replaces the shared fields' wait of an hour (3600 s), and the next line that of six hours
    // (21600 s).
    save["_lastImpedimentTime"] = kStart + 86400;
    save["_lastHakamoriBonusTime"] = kStart + 86400;
    ASSERT_TRUE(e2e::writeWholeSave(save, (data / "data.plist").string()));
}

// The address goes into the JSON as it is, without escaping, so it must not contain quotes or
// backslashes.
void pointAt(const std::filesystem::path& data, const std::string& server) {
    testsupport::writeFile((data / "tombvale.json").string(), "{\"house_ad_server\": \"" + server + "\"}");
}

// The order of steps carries the checks: the popup is photographed while open, then closed, and
// only then is the tree dumped, so first.txt must show the icon without the popup.
const char* kFirstLaunch = R"(# the catalogue and its pictures arrive while the splash is up
wait-network
wait 1.2
expect-tag LoadingTags::kTagBanner
# the splash has faded by 2 s
wait 1
screenshot loading-banner
wait 4.5
expect-tag kTagWindow
expect-tag kTagHeader/kTagHouseAdIcon
screenshot popup
# close the popup: the header's icon stays
tap 600 828
wait 0.5
screenshot header-icon
dump {dir}/first.txt
# the settings window offers the two ads
tap-tag kTagMain/kTagSettingMenu
wait 0.5
expect-tag kTagSettingLayer/kTagWindow/kTagHouseAdButton
screenshot settings-ads
dump {dir}/settings.txt
)";

const char* kNextLaunch = R"(wait-network
wait 1.2
expect-tag LoadingTags::kTagBanner
wait 5.5
expect-tag kTagMain
expect-tag kTagHeader/kTagHouseAdIcon
dump {dir}/next.txt
)";

// Nothing here expects the icon to be absent; the test looks for that in the dumped tree.
const char* kServerGone = R"(wait-network
wait 7
expect-tag kTagMain
screenshot no-server
tap 320 150
tap 320 150
wait 0.5
dump {dir}/gone.txt
)";

TEST(HouseAdE2E, SampleServerAdsShowAndThePopupOnlyOnceThenTheGamePlaysWithoutIt) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    const auto shots = dir.path() / "shots";
    std::filesystem::create_directories(data);
    writeSave(data);
    SampleServer server;
    // rfind with position 0 only tries the start of the text, so this is a test for a prefix.
    ASSERT_EQ(server.address().rfind("http://127.0.0.1:", 0), 0u) << server.address();
    pointAt(data, server.address());

    // Shared by all three launches, so they use the same data directory and begin at the same fake
    // time.
    const testsupport::ScriptedRunOptions options{
        TOMBVALE_BINARY, dir.path().string(),
        data.string(),   shots.string(),
        kStart,          std::string("--assets '") + TOMBVALE_ASSET_DIR + "'"};
    auto first = testsupport::runScripted(options, inDir(kFirstLaunch, dir.path()));
    ASSERT_EQ(first.exitCode, 0) << first.output();
    // Each kept under its name behind a digest of its address.
    for (const std::string picture : {"ad_lanterns.png", "ad_foxfire.png", "banner_teahouse.png", "icon_foxfire.png"}) {
        bool kept = false;
        // With an error code a missing directory gives an empty loop and a failed expectation, not
        // an exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data / "housead", ec)) {
            const std::string name = entry.path().filename().string();
            // The length is compared first so that the subtraction can't wrap. For
            // "1a2b-ad_foxfire.png", 19 characters against 14, the comparison starts at 19 - 14 -
            // 1 = 4, the dash.
            kept = kept || (name.size() > picture.size() &&
                            name.compare(name.size() - picture.size() - 1, std::string::npos, "-" + picture) == 0);
        }
        EXPECT_TRUE(kept) << picture;
    }
    for (const char* shot : {"loading-banner", "popup", "header-icon", "settings-ads"})
        EXPECT_GT(std::filesystem::file_size(shots / (std::string(shot) + ".png")), 10000u) << shot;
    const auto save = engine::FileUtils::instance().getValueMapFromFile((data / "data.plist").string());
    EXPECT_EQ(engine::valueAt(save, "_popUpVersion").asInt(), 1);
    const std::string firstTree = testsupport::readFile((dir.path() / "first.txt").string());
    // Finding the icon first gives the next check its meaning, since an empty dump would lack the
    // popup too.
    ASSERT_NE(firstTree.find("100208"), std::string::npos) << firstTree;
    EXPECT_EQ(firstTree.find("100222"), std::string::npos) << "the popup was closed";
    const std::string settingsTree = testsupport::readFile((dir.path() / "settings.txt").string());
    std::size_t adButtons = 0;
    // The space after the number keeps a longer tag that begins with the same digits from being
    // counted.
    for (auto at = settingsTree.find("tag=100230 "); at != std::string::npos;
         at = settingsTree.find("tag=100230 ", at + 1))
        ++adButtons;
    EXPECT_EQ(adButtons, 2u) << settingsTree;

    // Write times taken before the second launch. A picture written again would change its time,
    // and one added or removed would change the length of the list.
    std::vector<std::filesystem::file_time_type> fetched;
    for (const auto& entry : std::filesystem::directory_iterator(data / "housead"))
        fetched.push_back(entry.last_write_time());

    auto next = testsupport::runScripted(options, inDir(kNextLaunch, dir.path()));
    ASSERT_EQ(next.exitCode, 0) << next.output();
    const std::string nextTree = testsupport::readFile((dir.path() / "next.txt").string());
    // An empty dump would pass the next check without proving anything.
    ASSERT_FALSE(nextTree.empty());
    EXPECT_EQ(nextTree.find("100222"), std::string::npos) << "the popup of version 1 was shown already";
    std::vector<std::filesystem::file_time_type> after;
    for (const auto& entry : std::filesystem::directory_iterator(data / "housead"))
        after.push_back(entry.last_write_time());
    EXPECT_EQ(after, fetched) << "the pictures were not fetched again";

    const std::string gone = server.address();
    // stop waits for the process to end, so the server is gone before the last launch begins.
    server.stop();
    auto offline = testsupport::runScripted(options, inDir(kServerGone, dir.path()));
    ASSERT_EQ(offline.exitCode, 0) << offline.output();
    // Shows that the program did try the server, so the absent icon below comes from the failed
    // request and not from ads being off.
    EXPECT_NE(offline.output().find("house ads: " + gone + "/tombvale/info.php failed"), std::string::npos)
        << offline.output();
    const std::string goneTree = testsupport::readFile((dir.path() / "gone.txt").string());
    // The pictures of the earlier launches are still in the data directory, so this also shows
    // that they alone don't bring the icon back.
    EXPECT_EQ(goneTree.find("100208"), std::string::npos) << "no catalogue, no icon";
    EXPECT_GT(std::filesystem::file_size(shots / "no-server.png"), 10000u);
}

}  // namespace
