// --export-code and --import-code: the same text both ways, refusals that change nothing, and
// the import's own whole-save check behind a code that unpacks.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveCode.h"
#include "host/SaveCodeTransfer.h"
#include "tests/support/PlayedSave.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::playAndSave;
using testsupport::readFile;

class SaveCodeTransferTest : public ::testing::Test {
protected:
    testsupport::TempDir mine, theirs, work;
    testsupport::Sandbox sandbox{work};
};

TEST_F(SaveCodeTransferTest, TheCommandLineExportsAndImportsTheSameCodeAndRefusalsChangeNothing) {
    const std::string save = playAndSave(mine);
    const auto exported = host::exportCode(mine.str());
    ASSERT_EQ(exported.exitCode, 0) << exported.message;
    EXPECT_EQ(exported.message, SaveCode::encode(save));

    DataManager::resetForTesting();  // another machine with a game of its own
    const std::string theirSave = playAndSave(theirs);
    std::string damaged = exported.message;
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    for (const std::string& refused : {damaged, std::string(), std::string("TV9-ABCDE")}) {
        const auto result = host::importCode(theirs.str(), refused);
        EXPECT_EQ(result.exitCode, 1) << refused;
        EXPECT_EQ(result.message.rfind("nothing imported: ", 0), 0u) << result.message;
        EXPECT_EQ(readFile(theirs.file("data.plist")), theirSave);
    }
    // A code of a text that is not a save of the game: the import's own check refuses it.
    const auto foreign = host::importCode(theirs.str(), SaveCode::encode("<plist><dict/></plist>"));
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_NE(foreign.message.find("is not a save of Tombvale"), std::string::npos) << foreign.message;
    EXPECT_EQ(readFile(theirs.file("data.plist")), theirSave);

    const auto imported = host::importCode(theirs.str(), exported.message);
    ASSERT_EQ(imported.exitCode, 0) << imported.message;
    EXPECT_NE(imported.message.find("before-import-"), std::string::npos) << imported.message;
    const auto installed = engine::FileUtils::instance().getValueMapFromFile(theirs.file("data.plist"));
    EXPECT_EQ(engine::valueAt(installed, "_point").asString(), "9876543210");
    EXPECT_EQ(engine::valueAt(installed, "_areaNum1").asInt(), 8);  // the one that opened it and seven more
}

}  // namespace
