// Reading the house-ad reply: every key optional, wrong types ignored, and replies that are
// not a catalogue refused whole.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "game/housead/LumoAdCatalogue.h"
#include "game/housead/LumoAdPictures.h"

namespace {

// Covers the whole mapping from the reply's keys to the catalogue's fields. Ads take their picture
// from "imageurl1", while banners and icons take it from "imageurl"; swapping the two keys would
// leave the picture address empty.
TEST(LumoAdCatalogue, ReadsEveryKeyOfAFullReply) {
    auto catalogue = readLumoAdCatalogue(R"({
        "review_version": 3.9, "ad_visible": 1,
        "lumoad": [{"imageurl1": "http://h/a1.png", "iosurl": "u1", "iosurlschemes": "org.a"},
                   {"imageurl1": "http://h/a2.png", "iosurlschemes": "org.b"}],
        "lumoadbanner": [{"imageurl": "http://h/b.png", "iosurl": "ub", "iosurlschemes": "org.c"}],
        "lumoadicon": [{"imageurl": "http://h/i.png", "iosurl": "ui", "iosurlschemes": "org.d"}],
        "popup": {"urlschemes": "org.e", "iosurl": "up", "text": "新作\\n上架", "yes": "看看", "no": "不了", "version": 6}
    })");
    ASSERT_TRUE(catalogue);
    // The fraction is dropped, not rounded: 3.9 becomes 3.
    EXPECT_EQ(catalogue->reviewVersion, 3);
    EXPECT_EQ(catalogue->adVisible, 1);
    ASSERT_EQ(catalogue->ads.size(), 2u);
    EXPECT_EQ(catalogue->ads[0].urlSchemes, "org.a");
    EXPECT_EQ(catalogue->ads[0].iosUrl, "u1");
    // Ads and banners hold a list of picture addresses, an icon holds a single one, so the checks
    // for icons below compare a plain string.
    EXPECT_EQ(catalogue->ads[0].imageUrls, std::vector<std::string>{"http://h/a1.png"});
    EXPECT_EQ(catalogue->ads[1].urlSchemes, "org.b");
    // The second ad leaves out "iosurl". It is still kept as a record, with the missing text read
    // as empty.
    EXPECT_TRUE(catalogue->ads[1].iosUrl.empty());
    ASSERT_EQ(catalogue->banners.size(), 1u);
    EXPECT_EQ(catalogue->banners[0].imageUrls, std::vector<std::string>{"http://h/b.png"});
    ASSERT_EQ(catalogue->icons.size(), 1u);
    EXPECT_EQ(catalogue->icons[0].imageUrl, "http://h/i.png");
    EXPECT_EQ(catalogue->icons[0].urlSchemes, "org.d");
    const PopUp& p = catalogue->popUp;
    EXPECT_TRUE(p.received);
    EXPECT_EQ(p.version, 6);
    EXPECT_EQ(p.urlSchemes, "org.e");
    // Within the raw literal the reply carries two backslashes, which JSON decodes to one. The
    // ordinary literal here also spells one backslash followed by an n, so both sides hold those
    // two characters and no line break.
    EXPECT_EQ(p.text, "新作\\n上架");  // the backslash-n stays for the window to break
    EXPECT_EQ(p.yes, "看看");
    EXPECT_EQ(p.no, "不了");
}

TEST(LumoAdCatalogue, MembersOfTheWrongTypeCountAsMissing) {
    auto catalogue = readLumoAdCatalogue(R"({
        "review_version": "7", "ad_visible": [0],
        "lumoad": [{"imageurl1": 5, "iosurlschemes": {"x": 1}}, "not an object", 3],
        "lumoadbanner": {"imageurl": "http://h/b.png"},
        "lumoadicon": [{"imageurl": null}],
        "popup": {"version": "9", "text": 12}
    })");
    ASSERT_TRUE(catalogue);
    // Neither value is converted: the string "7" does not become 7, and the array [0] is not
    // opened to find a number.
    EXPECT_FALSE(catalogue->reviewVersion);
    EXPECT_FALSE(catalogue->adVisible);
    // The list has an object, a string and a number. The object stays an ad even though both of
    // its members have the wrong type, so it ends up with no picture and no scheme.
    ASSERT_EQ(catalogue->ads.size(), 1u) << "only the object element becomes an ad";
    EXPECT_TRUE(catalogue->ads[0].imageUrls.empty());
    EXPECT_TRUE(catalogue->ads[0].urlSchemes.empty());
    // A single object where a list belongs is not taken as a list of one.
    EXPECT_TRUE(catalogue->banners.empty());
    ASSERT_EQ(catalogue->icons.size(), 1u);
    EXPECT_TRUE(catalogue->icons[0].imageUrl.empty());
    // The flag records that a popup object came at all, apart from what it holds: here the version
    // falls back to 0 and the text to empty.
    EXPECT_TRUE(catalogue->popUp.received);
    EXPECT_EQ(catalogue->popUp.version, 0);
    EXPECT_TRUE(catalogue->popUp.text.empty());

    // An empty object is a catalogue with nothing in it, which is different from a refused reply.
    // Callers can tell the two apart by whether a value comes back.
    auto empty = readLumoAdCatalogue("{}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->popUp.received);
    EXPECT_TRUE(empty->ads.empty() && empty->banners.empty() && empty->icons.empty());
}

TEST(LumoAdCatalogue, NumbersBeyondIntStopAtItsEnds) {
    struct Case {
        const char* number;
        int expected;
    };
    // Fractions are cut toward zero, so -2.5 gives -2 and not -3. Converting an out-of-range
    // double to int is undefined in C++, so the clamp has to come before the cast.
    // 18446744073709551615 is the largest unsigned 64-bit number; narrowed without a clamp it
    // would usually turn into -1.
    for (const Case& c : {Case{"2.99", 2}, Case{"-2.5", -2}, Case{"1e300", INT_MAX}, Case{"-1e300", INT_MIN},
                          Case{"18446744073709551615", INT_MAX}, Case{"2147483647", INT_MAX}}) {
        SCOPED_TRACE(c.number);
        auto catalogue = readLumoAdCatalogue(std::string(R"({"review_version": )") + c.number + "}");
        ASSERT_TRUE(catalogue);
        EXPECT_EQ(catalogue->reviewVersion, c.expected);
    }
}

TEST(LumoAdCatalogue, RefusesRepliesThatAreNoCatalogue) {
    const std::string full = R"({"review_version": 3, "lumoad": [{"imageurl1": "http://h/a.png"}]})";
    std::string deep;
    // None of these 100000 brackets is closed. A parser that recursed once per bracket could run
    // out of stack before it noticed the missing ends.
    for (int i = 0; i < 100000; ++i) deep += "[";
    // Forty balanced arrays under one key are well-formed JSON, so only the depth limit can refuse
    // them.
    std::string deepInside = R"({"lumoad": )" + std::string(40, '[') + std::string(40, ']') + "}";
    // The reply's object and the arrays inside it: sixteen levels are as deep as a reply goes.
    auto nested = [](int levels) {
        // The outer object is itself one level, so sixteen levels mean the object and fifteen
        // arrays.
        const auto arrays = static_cast<std::size_t>(levels - 1);
        return R"({"lumoad": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
    };
    // The deepest allowed reply must pass. Together with the "one level too deep" case below it
    // fixes the limit from both sides.
    EXPECT_TRUE(readLumoAdCatalogue(nested(LumoAdCatalogue::kMaxDepth)));
    std::string huge = R"({"lumoad": [)";
    while (huge.size() <= LumoAdCatalogue::kMaxBytes) huge += R"({"imageurl1": "http://h/a.png"},)";
    // The empty object takes up the comma left by the loop, so the text stays valid JSON and only
    // its size can be the reason for refusing it.
    huge += "{}]}";
    struct Case {
        const char* why;
        std::string text;
    };
    // "Trailing junk" begins with a complete, valid object, so reading must go on to the end of
    // the text. The bytes 0xff and 0xfe never occur in UTF-8.
    for (const Case& c : {Case{"empty", ""}, Case{"an array", "[1, 2]"}, Case{"a string", "\"catalogue\""},
                          Case{"a number", "3"}, Case{"null", "null"}, Case{"html", "<html>502 Bad Gateway</html>"},
                          Case{"cut in half", full.substr(0, full.size() / 2)}, Case{"trailing junk", full + " x"},
                          Case{"deep brackets", deep}, Case{"nested deep inside", deepInside},
                          Case{"one level too deep", nested(LumoAdCatalogue::kMaxDepth + 1)}, Case{"huge", huge},
                          Case{"invalid UTF-8", "{\"popup\": {\"text\": \"\xff\xfe\"}}"}}) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(readLumoAdCatalogue(c.text));
    }
}

TEST(LumoAdCatalogue, KeepsAtMostTwentyRecordsAList) {
    std::string reply = R"({"lumoadicon": [)";
    for (int i = 0; i < 50; ++i)
        reply += std::string(i ? "," : "") + R"({"imageurl": "http://h/i)" + std::to_string(i) + R"(.png"})";
    reply += "]}";
    auto catalogue = readLumoAdCatalogue(reply);
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->icons.size(), LumoAdCatalogue::kMaxRecords);
    // The first twenty records are kept in order, numbers 0 to 19, and the other thirty are
    // dropped without refusing the reply.
    EXPECT_EQ(catalogue->icons.back().imageUrl, "http://h/i19.png");
}

TEST(LumoAdCatalogue, TheSampleCatalogueOffersEveryKindWithPicturesThatFitTheirPlaces) {
    const std::string sample = std::string(TOMBVALE_SOURCE_DIR) + "/assets/housead-sample/";
    auto text = engine::FileUtils::instance().getStringFromFile(sample + "tombvale/info.php");
    ASSERT_TRUE(text);
    auto catalogue = readLumoAdCatalogue(*text);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->ads.size(), 2u);
    EXPECT_TRUE(catalogue->popUp.received);
    EXPECT_GT(catalogue->popUp.version, 0);

    // Each picture is served from the sample's img/ folder; sizes are the largest each place shows.
    struct Picture {
        std::string address;
        int maxWidth, maxHeight;
    };
    std::vector<Picture> pictures;
    // at(0) throws when an ad lists no picture, which fails the test instead of reading past the
    // end of the list.
    for (const auto& ad : catalogue->ads) pictures.push_back({ad.imageUrls.at(0), 250, 150});
    ASSERT_EQ(catalogue->banners.size(), 1u);
    pictures.push_back({catalogue->banners[0].imageUrls.at(0), 640, 100});
    ASSERT_EQ(catalogue->icons.size(), 1u);
    pictures.push_back({catalogue->icons[0].imageUrl, 80, 80});
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.address);
        // rfind with position 0 can match only at the very start, so this asks whether the address
        // begins with the prefix. The {{server}} mark is still in place because the file is read
        // straight from disk.
        EXPECT_EQ(p.address.rfind("{{server}}/tombvale/img/", 0), 0u);
        auto name = LumoAdPictures::safeFileName(p.address);
        ASSERT_TRUE(name);
        int w = 0, h = 0;
        // This fails when the named file is not in the folder or its size cannot be read, so a
        // sample record cannot point at a missing picture.
        ASSERT_TRUE(engine::Image::probeSize(sample + "tombvale/img/" + *name, w, h));
        EXPECT_LE(w, p.maxWidth);
        EXPECT_LE(h, p.maxHeight);
    }
}

}  // namespace
