// A hostile house-ad catalogue against none: 60 pictures of 2048 x 2048 of about 3.5 MB each
// (twenty each of ads, banners and icons, just under the download limit) and a popup text of
// 250 kB, served on the loopback address by a server process of its own while the game loads
// and plays in real time (30 frames a second, the settings window opened on the play screen).
// Each run is its own process, so its peak memory is its own.
//   build/bench/housead_bench
// Goals: the hostile run's peak within 10 MB of the run without house ads, and no frame over
// 50 ms while the pictures arrive (the loading screen's first frames, which load the game's
// sheets in every run, are counted apart; so is, in a second figure, the hand-over to the play
// screen, which builds the popup and the icon of any catalogue).
// Measured on 15 busy cores (load 20-34): peak 206 MiB without house ads, 214 with an ordinary
// catalogue (libcurl and its TLS libraries are loaded only then), 219.5 with the hostile one;
// frames but the hand-over at most 29-35 ms in all three; the hand-over 37 ms without house ads,
// 55-95 ms with either catalogue.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/PlaySetup.h"
#include "engine/base/BackgroundWork.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Image.h"
#include "engine/testing/Driver.h"
#include "game/Tags.h"
#include "game/stage/MainLayer.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

constexpr int kLoadingFrames = 5;  // the loading screen loads the sheets in these
constexpr int kFrames = 30 * 14;

struct Run {
    double maxLoadingMs = 0, maxFrameMs = 0;
    int slowFrames = 0;  // over 50 ms, after the loading screen's first frames
    int slowestFrame = -1;
    double maxOtherMs = 0;  // the slowest frame but the one that builds the play screen
    long peakKilobytes = 0;
    bool ok = false;
};

std::string catalogue(const testsupport::LoopbackHttpServer& server) {
    // (The pictures are served under 60 addresses from 20 files.)
    std::string ads, banners, icons;
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        auto add = [&](std::string& list, const std::string& key, const std::string& kind) {
            list += std::string(list.empty() ? "" : ",") + R"({"iosurlschemes": "org.maker.)" + kind + n + R"(", ")" +
                    key + R"(": ")" + server.url("/img/" + kind + n + ".png") + R"("})";
        };
        add(ads, "imageurl1", "ad");
        add(banners, "imageurl", "banner");
        add(icons, "imageurl", "icon");
    }
    std::string text;
    while (text.size() < 250 * 1000) text += "长";
    return R"({"lumoad": [)" + ads + R"(], "lumoadbanner": [)" + banners + R"(], "lumoadicon": [)" + icons +
           R"(], "popup": {"urlschemes": "org.maker.ad0", "text": ")" + text + R"(", "version": 1}})";
}

// The game in this (child) process, frames paced in real time; what it measured goes to `out`.
void play(const std::string& dataDir, const std::string& config, int out) {
    playbench::preparePlayer(dataDir);
    auto options = playbench::headlessOptions(dataDir);
    options.configFile = config;
    options.clock.reset();  // the clock runs as in play
    host::Session session(options);
    Run run;
    std::string error;
    if (session.start(error)) {
        using clock = std::chrono::steady_clock;
        bool settingsOpened = false;
        std::vector<double> times;
        int playFrom = -1;  // the first frame on the play screen
        for (int i = 0; i < kFrames; ++i) {
            const auto start = clock::now();
            session.frame(playbench::kFrame);
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
            times.push_back(ms);
            if (playFrom < 0 && playbench::playScene()) playFrom = i;
            if (i < kLoadingFrames) {
                run.maxLoadingMs = std::max(run.maxLoadingMs, ms);
            } else {
                if (ms > run.maxFrameMs) run.slowestFrame = i;
                run.maxFrameMs = std::max(run.maxFrameMs, ms);
                run.slowFrames += ms > 50;
            }
            // Once on the play screen, the settings window with its two ads.
            if (!settingsOpened && i > 30 * 9 && playbench::playScene()) {
                if (auto* menu = playbench::playScene()->getMainLayer()->getChildByTag(Config::kTagSettingMenu)) {
                    engine::testing::tapNode(menu->getChildren().front().get());
                    settingsOpened = true;
                }
            }
            std::this_thread::sleep_until(start + std::chrono::milliseconds(33));
        }
        run.ok = playbench::playScene() != nullptr;
        // The loading screen builds the play screen in the frame before it runs, and it starts
        // in the next: those two frames are the screen's own cost, with house ads or without.
        for (int i = kLoadingFrames; i < static_cast<int>(times.size()); ++i)
            if (i != playFrom && i != playFrom - 1)
                run.maxOtherMs = std::max(run.maxOtherMs, times[static_cast<std::size_t>(i)]);
    } else {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
    }
    session.shutdown();
    if (write(out, &run, sizeof run) != static_cast<ssize_t>(sizeof run)) _exit(3);
    _exit(run.ok ? 0 : 1);
}

Run measure(bool houseAds, const std::string& serverBase) {
    char pattern[] = "/tmp/tombvale-housead-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string config = dir + "/tombvale.json";
    std::ofstream(config) << (houseAds ? R"({"house_ad_server": ")" + serverBase + R"("})" : std::string("{}"));
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        play(dir + "/data", config, fds[1]);
    }
    close(fds[1]);
    Run run;
    const bool got = read(fds[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    run.ok = got && run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::filesystem::remove_all(dir);
    return run;
}

// A picture of 2048 x 2048 that PNG cannot squeeze much: a block of noise in transparency.
std::string largePicture(int seed) {
    engine::Image picture(2048, 2048);
    std::uint32_t x = static_cast<std::uint32_t>(seed) * 2654435761u + 7;
    for (int row = 0; row < 940; ++row)
        for (int p = 0; p < 940 * 4; ++p)
            picture.data()[(row * 2048) * 4 + p] = static_cast<std::uint8_t>((x = x * 1664525u + 1013904223u) >> 24);
    const std::string file = "/tmp/tombvale-housead-bench-picture.png";
    if (!picture.savePNG(file)) std::exit(2);
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(file);
    return bytes;
}

// The server in a process of its own, so that the game's processes hold none of its pictures;
// returns its address, and its process id in `pid`.
std::string startServer(pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        testsupport::LoopbackHttpServer server;
        std::vector<std::string> pictures;
        for (int i = 0; i < 20; ++i) pictures.push_back(largePicture(i));
        for (int i = 0; i < 20; ++i)
            for (const char* kind : {"ad", "banner", "icon"})
                server.route("/img/" + std::string(kind) + std::to_string(i) + ".png",
                             pictures[static_cast<std::size_t>(i)]);
        server.route("/tombvale/info.php", catalogue(server));
        // An ordinary catalogue beside it: an icon, a banner, two ads and a short popup.
        engine::Image small(80, 80);
        small.data()[3] = 255;
        small.savePNG("/tmp/tombvale-housead-bench-small.png");
        std::ifstream in("/tmp/tombvale-housead-bench-small.png", std::ios::binary);
        server.route("/plain/img/small.png", std::string(std::istreambuf_iterator<char>(in), {}));
        std::filesystem::remove("/tmp/tombvale-housead-bench-small.png");
        const std::string pic = server.url("/plain/img/small.png");
        server.route(
            "/plain/tombvale/info.php",
            R"({"lumoad": [{"imageurl1": ")" + pic + R"(", "iosurlschemes": "org.a"}, {"imageurl1": ")" + pic +
                R"(", "iosurlschemes": "org.b"}], "lumoadbanner": [{"imageurl": ")" + pic +
                R"(", "iosurlschemes": "org.c"}], "lumoadicon": [{"imageurl": ")" + pic +
                R"(", "iosurlschemes": "org.d"}], "popup": {"urlschemes": "org.a", "text": "云上茶屋开张了", "version": 1}})");
        std::fprintf(stderr, "server: pictures of %zu bytes\n", pictures[0].size());
        const std::string base = server.base() + "\n";
        if (write(fds[1], base.data(), base.size()) < 0) _exit(2);
        close(fds[1]);
        for (;;) pause();
    }
    close(fds[1]);
    std::string base;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') base += c;
    close(fds[0]);
    return base;
}

}  // namespace

int main() {
    pid_t server = 0;
    const std::string base = startServer(server);
    if (base.empty()) return 2;
    const Run plain = measure(false, base);
    const Run ordinary = measure(true, base + "/plain");
    const Run hostile = measure(true, base);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    auto show = [](const char* name, const Run& r) {
        std::printf(
            "%-9s %s  peak %6.1f MiB  loading's first frames max %6.1f ms  then max frame %6.1f ms (frame %d), "
            "%d over 50 ms; but for the frame that builds the play screen, max %.1f ms\n",
            name, r.ok ? "ok  " : "FAIL", r.peakKilobytes / 1024.0, r.maxLoadingMs, r.maxFrameMs, r.slowestFrame,
            r.slowFrames, r.maxOtherMs);
    };
    show("no ads", plain);
    show("ordinary", ordinary);
    show("hostile", hostile);
    const double extra = (hostile.peakKilobytes - plain.peakKilobytes) / 1024.0;
    std::printf(
        "peak memory with the hostile catalogue: %+.1f MiB against no house ads (goal: within 10 MB), "
        "%+.1f MiB against an ordinary catalogue\n",
        extra, (hostile.peakKilobytes - ordinary.peakKilobytes) / 1024.0);
    const bool met = plain.ok && hostile.ok && extra <= 10 * 1000.0 * 1000.0 / (1024.0 * 1024.0) &&
                     hostile.slowFrames == 0;
    std::printf("goals %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
