/*
 * Checks that value trees survive being written as XML property lists and read back, and that
 * damaged input is refused. One sample tree with awkward strings, numbers and containers serves
 * both the round trip and, cut short, the broken cases. The parse functions return an optional, so
 * a refusal can be told from an empty container. The file readers turn the same refusal, or a
 * missing file, into an empty container.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

ValueMap sampleSave() {
    ValueMap area;
    area["_areaNum0"] = 12;
    area["名字"] = "秘密墓地";
    // The inner containers are wrapped in Value so that each becomes a single element of the list.
    ValueVector flowers{10, 11, Value(ValueVector{true, false}), Value(ValueMap{{"kind", 17}})};
    ValueMap root;
    root["_point"] = "18446744073709551615";  // a 64-bit counter kept as a string
    root["_negative"] = "-9223372036854775808";
    root["_name"] = "亡魂　小明「德」！";
    root["_rate"] = 1234.5678;
    root["_tiny"] = 1e-300;
    // This is 2^53 + 1, the first whole number a double cannot hold. It would come back as
    // 9007199254740992 if integers passed through a double.
    root["_count"] = 9007199254740993LL;
    root["_minus"] = -42;
    root["_on"] = true;
    root["_off"] = false;
    root["_empty"] = "";
    // A string of nothing but white space must not be trimmed away by the reader.
    root["_space"] = " ";
    // Besides the markup characters this has a carriage return, which XML parsers turn into a line
    // feed, and the control character 1, which XML 1.0 does not allow. Written as they are,
    // neither would come back.
    root["_markup"] = "<a & b> \"q\" 'x'\r\n\tnext line \x01";
    root["_area"] = area;
    root["_flowers"] = flowers;
    root["_emptyMap"] = ValueMap{};
    root["_emptyVector"] = ValueVector{};
    return root;
}

TEST(PropertyList, SurvivesWriteAndRead) {
    testsupport::TempDir dir;
    const ValueMap saved = sampleSave();
    const std::string path = dir.file("data.plist");
    ASSERT_TRUE(FileUtils::instance().writeValueMapToFile(saved, path));

    const ValueMap loaded = FileUtils::instance().getValueMapFromFile(path);
    EXPECT_EQ(loaded, saved);
    // Digits stored as a string must stay one; the reader may not turn them into a number because
    // they look like one.
    EXPECT_EQ(engine::valueAt(loaded, "_point").getType(), Value::Type::String);
    EXPECT_EQ(engine::valueAt(loaded, "_count").asInt64(), 9007199254740993LL);

    const std::string text = testsupport::readFile(path);
    // Searching backwards from position 0 matches only at the very start, so nothing may come
    // before the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""), std::string::npos);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(text.find("<string>亡魂　小明「德」！</string>"), std::string::npos) << "UTF-8 written as is";
}

TEST(PropertyList, ArrayRootSurvivesWriteAndRead) {
    testsupport::TempDir dir;
    const ValueVector saved{1, "二", 3.5, Value(ValueMap{{"k", Value(ValueVector{})}})};
    ASSERT_TRUE(FileUtils::instance().writeValueVectorToFile(saved, dir.file("list.plist")));
    // Lists have their own reader. The dictionary reader gives an empty map for the same file, not
    // an error.
    EXPECT_EQ(FileUtils::instance().getValueVectorFromFile(dir.file("list.plist")), saved);
    // The wrong root kind is not a dictionary.
    EXPECT_TRUE(FileUtils::instance().getValueMapFromFile(dir.file("list.plist")).empty());
}

TEST(PropertyList, ReadsHandWrittenFiles) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>when</key><date>2014-05-01T12:00:00Z</date>
    <key>blob</key><data>
        AAEC
    </data>
    <key>n</key><integer> 42 </integer>
    <key>huge</key><integer>18446744073709551615</integer>
    <key>r</key><real>2.5e3</real>
    <key>cdata</key><string><![CDATA[a<b]]></string>
    <key>orphan</key>
</dict>
</plist>)";
    auto map = FileUtils::parseValueMap(xml);
    ASSERT_TRUE(map);
    EXPECT_EQ(engine::valueAt(*map, "when").asString(), "2014-05-01T12:00:00Z");
    // Data stays as its base64 text with the surrounding white space removed; it is not decoded.
    // Dates are likewise kept as plain strings.
    EXPECT_EQ(engine::valueAt(*map, "blob").asString(), "AAEC");
    EXPECT_EQ(engine::valueAt(*map, "n"), Value(42));
    // Too large for a signed 64-bit integer, so the value is kept as a string and no digit is
    // lost. The padded 42 above fits and becomes a number.
    EXPECT_EQ(engine::valueAt(*map, "huge"), Value("18446744073709551615"));
    EXPECT_EQ(engine::valueAt(*map, "r"), Value(2500.0));
    EXPECT_EQ(engine::valueAt(*map, "cdata"), Value("a<b"));
    // A key with no value after it is dropped, while the rest of the dictionary is still read.
    EXPECT_EQ(map->count("orphan"), 0u);
}

TEST(PropertyList, BrokenFilesReadAsEmpty) {
    const std::string whole = FileUtils::serialize(Value(sampleSave()));
    // Well-formed but absurdly deep nesting must not exhaust the stack.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    // Each text must be refused as a dictionary and as a list alike. An opening tag has 7
    // characters, so the 7000-character piece is 1000 arrays opened and none closed. In the last
    // case the root is a well-formed array, so only its depth of 100000 can rule it out.
    const std::string cases[] = {
        "",
        "garbage \x01\xff\xfe not xml",
        whole.substr(0, whole.size() / 2),
        whole.substr(0, whole.size() - 9),
        "<plist><string>not a container</string></plist>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"></plist>",
        "<plist><dict><key>a</key>" + deep.substr(0, 7000) + "</dict></plist>",
        "<plist><dict><key>a</key>" + deep + "</dict></plist>",
        "<plist>" + deep + "</plist>",
    };
    testsupport::TempDir dir;
    for (const auto& text : cases) {
        // Shortened because the deepest cases are about 1.5 million characters long.
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_FALSE(FileUtils::parseValueMap(text));
        EXPECT_FALSE(FileUtils::parseValueVector(text));
        testsupport::writeFile(dir.file("broken.plist"), text);
        EXPECT_TRUE(FileUtils::instance().getValueMapFromFile(dir.file("broken.plist")).empty());
        EXPECT_TRUE(FileUtils::instance().getValueVectorFromFile(dir.file("broken.plist")).empty());
    }
    EXPECT_TRUE(FileUtils::instance().getValueMapFromFile(dir.file("missing.plist")).empty());
}

}  // namespace
