// `cmake --install` into a fresh prefix (with a space in its name) gives a desktop game: the
// program, its assets, a valid desktop entry naming it, the icon in three sizes and as SVG;
// and the installed program plays without being told where its assets are.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    return {be(16), be(20)};
}

TEST(InstallE2E, InstallsADesktopGameThatFindsItsOwnAssets) {
    testsupport::TempDir dir;
    const fs::path prefix = dir.path() / "my games";
    const std::string log = dir.file("install.log");
    ASSERT_EQ(run(quoted(TOMBVALE_CMAKE) + " --install " + quoted(TOMBVALE_BINARY_DIR) + " --prefix " +
                  quoted(prefix.string()) + " > " + quoted(log) + " 2>&1"),
              0)
        << testsupport::readFile(log);

    const fs::path program = prefix / "bin/tombvale";
    EXPECT_TRUE(fs::exists(program));
    EXPECT_TRUE(fs::exists(prefix / "share/tombvale/assets/fonts/GenEiAntiqueN-Medium.otf"));
    EXPECT_TRUE(fs::exists(prefix / "share/tombvale/assets/images/other.plist"));
    EXPECT_FALSE(fs::exists(prefix / "share/tombvale/assets/CMakeFiles"));  // the build's own files stay behind
    for (int size : {64, 128, 256}) {
        const auto icon = prefix / ("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size)) /
                          "apps/tombvale.png";
        ASSERT_TRUE(fs::exists(icon)) << icon;
        EXPECT_EQ(pngSize(icon), std::make_pair(std::uint32_t(size), std::uint32_t(size))) << icon;
    }
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/tombvale.svg"));

    const fs::path entry = prefix / "share/applications/tombvale.desktop";
    const std::string text = testsupport::readFile(entry.string());
    EXPECT_NE(text.find("\nExec=\"" + program.string() + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=tombvale\n"), std::string::npos);
    // What software centres read: the desktop entry and the AppStream metainfo pass Debian's
    // validators (scripts/deps.sh installs desktop-file-utils and appstream).
    EXPECT_EQ(run("desktop-file-validate " + quoted(entry.string()) + " > " + quoted(log) + " 2>&1"), 0)
        << testsupport::readFile(log);
    const fs::path metainfo = prefix / "share/metainfo/org.tombvale.Tombvale.metainfo.xml";
    EXPECT_EQ(run("appstreamcli validate --no-net " + quoted(metainfo.string()) + " > " + quoted(log) + " 2>&1"), 0)
        << testsupport::readFile(log);
    const std::string about = testsupport::readFile(metainfo.string());
    EXPECT_NE(about.find("<release version=\"" TOMBVALE_VERSION "\""), std::string::npos) << about;
    EXPECT_EQ(about.find('@'), std::string::npos) << "every placeholder filled in";
    for (const char* shot : {"fever.png", "area-panel.png", "shop.png", "records.png"}) {
        EXPECT_NE(about.find(std::string("/screenshots/") + shot), std::string::npos) << shot;
        EXPECT_TRUE(fs::exists(fs::path(TOMBVALE_SOURCE_DIR) / "docs/screenshots" / shot)) << shot;
    }
    EXPECT_TRUE(fs::exists(prefix / "share/man/man6/tombvale.6.gz"));
    EXPECT_TRUE(fs::exists(prefix / "share/doc/tombvale/copyright"));

    // No --assets and no --allow-missing: every asset must come from the installed tree.
    fs::create_directories(dir.path() / "shots");
    const auto played = testsupport::runScripted(
        {program.string(), dir.path().string(), dir.file("data"), dir.file("shots"), 1700000000, ""},
        "wait 7\n"
        "expect-tag OpeningTags::kTagContent/OpeningTags::kTagNameWindow   # the opening asks for a name\n"
        "screenshot opening\nquit\n");
    EXPECT_EQ(played.exitCode, 0) << played.output();
    EXPECT_GT(fs::file_size(dir.path() / "shots/opening.png"), 10000u);
}

}  // namespace
