// The house-ad manager against a real HTTP server on the loopback address: the game's two
// switches, the installed-app filter, the one-time popup, the picture cache and what it
// refuses to write.
#include "tests/game/housead/HouseAdFixture.h"

#include <filesystem>

#include <set>

#include "game/housead/LumoAdPictures.h"
#include "game/housead/LumoAdSlots.h"

namespace {

using houseadtest::filesIn;
using houseadtest::HouseAdTest;
using houseadtest::pngBytes;
using houseadtest::settleNetwork;
using Route = testsupport::LoopbackHttpServer::Route;

LumoAdManager* ads() { return LumoAdManager::getInstance(); }

TEST_F(HouseAdTest, TheCatalogueIsAskedForWithItsPathAndContentType) {
    fetchCatalogue("{}");
    ASSERT_EQ(server.paths(), std::vector<std::string>{"/tombvale/info.php"});
    // The line breaks on both sides make the search match one whole header line, so a longer value
    // or a header whose name merely ends the same way does not pass.
    EXPECT_NE(server.requests()[0].find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos);
}

TEST_F(HouseAdTest, ReviewVersionOnlyRisesAndTheAdSwitchFollowsTheServer) {
    struct Case {
        int storedReview, storedVisible;
        const char* reply;
        int review, visible;
    };
    // With 2 stored, a reply of 3 raises the review version and a reply of 1 leaves it at 2. The
    // ad switch has no such direction: it goes from 1 to 0 and from 0 to 1. A key the reply leaves
    // out keeps the stored value.
    for (const Case& c :
         {Case{2, 1, R"({"review_version": 3})", 3, 1}, Case{2, 1, R"({"review_version": 1})", 2, 1},
          Case{2, 1, R"({"ad_visible": 0})", 2, 0}, Case{2, 0, R"({"ad_visible": 1, "review_version": 2})", 2, 1}}) {
        SCOPED_TRACE(c.reply);
        // Each case starts from fresh data, otherwise the 3 left by the first case would carry
        // into the second. The instance is looked up after the reset, not before it.
        DataManager::resetForTesting();
        auto* data = DataManager::getInstance();
        data->setReviewVersion(c.storedReview);
        data->setAdVisible(c.storedVisible);
        fetchCatalogue(c.reply);
        EXPECT_EQ(data->getReviewVersion(), c.review);
        EXPECT_EQ(data->getAdVisible(), c.visible);
    }
}

TEST_F(HouseAdTest, TheSwitchesSurviveASaveFileReadAfterTheReply) {
    // The reply can come before the loading screen reads the save; reading it must not undo them.
    auto* data = DataManager::getInstance();
    data->setTutorialState(21);
    data->setOpFlg(1);
    data->setReviewVersion(2);
    data->setAdVisible(1);
    data->save();
    fetchCatalogue(R"({"review_version": 3, "ad_visible": 0})");
    data->load();
    // The save was written with 2 and 1 before the reply came. The manager still holds the reply's
    // switches, and applying them once more after load() has to bring out 3 and 0. Code that loads
    // the save must therefore make this call afterwards.
    ads()->applySwitches();
    EXPECT_EQ(data->getReviewVersion(), 3);
    EXPECT_EQ(data->getAdVisible(), 0);
}

TEST_F(HouseAdTest, InstalledAppsAreDroppedFromAdsAndIconsButNotBanners) {
    server.route("/a.png", pngBytes());
    host->installedApps = {"org.installed"};
    const std::string pic = server.url("/a.png");
    // Two ads, one icon and one banner, all with the same good picture. Only the scheme differs,
    // so whatever is missing below was dropped for its app and not for its picture.
    fetchCatalogue(R"({"lumoad": [{"imageurl1": ")" + pic + R"(", "iosurlschemes": "org.installed"},
                                  {"imageurl1": ")" +
                   pic + R"(", "iosurlschemes": "org.other"}],
                       "lumoadicon": [{"imageurl": ")" +
                   pic + R"(", "iosurlschemes": "org.installed"}],
                       "lumoadbanner": [{"imageurl": ")" +
                   pic + R"(", "iosurlschemes": "org.installed"}]})");
    // getLumoAd() gives two ads or none, while checkLumoAd() is already content with one. A true
    // check therefore does not promise a filled list, and callers have to test it for emptiness.
    EXPECT_TRUE(ads()->getLumoAd().empty()) << "one ad left: fewer than two";
    ASSERT_TRUE(ads()->checkLumoAd());
    EXPECT_FALSE(ads()->checkLumoAdIcon());
    ASSERT_TRUE(ads()->checkLumoAdBanner());
    EXPECT_EQ(ads()->getLumoAdBanner().urlSchemes, "org.installed");
    // Three questions to the host: one for each of the two ads and one for the icon. The checks
    // above add no further ones.
    EXPECT_EQ(host->callsNamed("isInstalled").size(), 3u);
}

TEST_F(HouseAdTest, TwoAdsWithTheirPicturesAreOfferedInEitherOrder) {
    server.route("/a.png", pngBytes());
    server.route("/b.png", pngBytes());
    fetchCatalogue(R"({"lumoad": [{"imageurl1": ")" + server.url("/a.png") + R"(", "iosurlschemes": "org.a"},
                                  {"imageurl1": ")" +
                   server.url("/b.png") + R"(", "iosurlschemes": "org.b"}]})");
    std::set<std::string> firsts;
    // Under a fair shuffle, the chance that the same ad comes first in all forty rounds is 1 in
    // 2^39, so the count of firsts at the end is not a matter of luck.
    for (int i = 0; i < 40; ++i) {
        // The check does more than answer: it also reorders the ads. It has to run before
        // getLumoAd() in each round, or the order would not change.
        ASSERT_TRUE(ads()->checkLumoAd()) << testing::PrintToString(filesIn(pictureDir()));
        auto two = ads()->getLumoAd();
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0].urlSchemes, two[1].urlSchemes);
        // The path must move together with its ad. Reordering the ads without their pictures would
        // show one ad's image under the other's link.
        EXPECT_EQ(two[0].imagePaths.at(0), pictureDir() + *LumoAdPictures::cacheName(server.url(
                                                              two[0].urlSchemes == "org.a" ? "/a.png" : "/b.png")));
        firsts.insert(two[0].urlSchemes);
    }
    EXPECT_EQ(firsts.size(), 2u) << "the check shuffles";
}

TEST_F(HouseAdTest, EachPopupVersionShowsOnceAndOnlyWhenNewer) {
    auto* data = DataManager::getInstance();
    data->setTutorialState(21);
    data->setOpFlg(1);
    data->setPopUpVersion(5);
    // A version equal to the stored one counts as already shown; 5 against 5 brings no popup.
    fetchCatalogue(R"({"popup": {"version": 5, "urlschemes": "org.p"}})");
    EXPECT_FALSE(ads()->checkLumoAdPopUp());

    fetchCatalogue(R"({"popup": {"version": 6, "urlschemes": "org.p"}})");
    // A true answer also stores version 6 as shown, so the next call is false. Callers must ask
    // once and show the popup on that answer; a second call just to look would lose it.
    EXPECT_TRUE(ads()->checkLumoAdPopUp());
    EXPECT_EQ(data->getPopUpVersion(), 6);
    EXPECT_FALSE(ads()->checkLumoAdPopUp());
    // Dropping the data in memory and loading again means that the 6 can come only from the save
    // file.
    DataManager::resetForTesting();
    DataManager::getInstance()->load();
    EXPECT_EQ(DataManager::getInstance()->getPopUpVersion(), 6) << "the shown version is saved";

    // The popup of the earlier reply must not linger: each accepted reply replaces what the last
    // one brought.
    fetchCatalogue(R"({"review_version": 1})");
    EXPECT_FALSE(ads()->checkLumoAdPopUp()) << "a reply without a popup brings none";
}

TEST_F(HouseAdTest, APictureIsKeptUnderTheLastPartOfItsAddressBehindADigestOfIt) {
    // The name is whatever follows the last slash: the whole text when there is no slash, and
    // nothing when the address ends in one.
    EXPECT_EQ(LumoAdManager::getFileName("http://h/dir/pic.png"), "pic.png");
    EXPECT_EQ(LumoAdManager::getFileName("pic.png"), "pic.png");
    EXPECT_EQ(LumoAdManager::getFileName("http://h/dir/"), "");

    server.route("/dir/pic.png", pngBytes());
    fetchCatalogue(R"({"lumoadicon": [{"imageurl": ")" + server.url("/dir/pic.png") +
                   R"(", "iosurlschemes": "org.i"}]})");
    ASSERT_TRUE(ads()->checkLumoAdIcon());
    const std::string kept = *LumoAdPictures::cacheName(server.url("/dir/pic.png"));
    // "-pic.png" is eight characters long, so this compares the tail of the kept name. What stands
    // before it is the digest, which tells apart addresses that end alike.
    EXPECT_EQ(kept.substr(kept.size() - 8), "-pic.png");
    EXPECT_EQ(ads()->getLumoAdIcon().imagePath, data.str() + "housead/" + kept);
    EXPECT_EQ(filesIn(pictureDir()), std::vector<std::string>{kept});

    // Cached pictures are not fetched again on the next launch.
    ads()->resetForTesting();
    // The reset cleared the manager but left the files on disk. Counting the requests from here
    // shows whether the second launch uses them.
    const auto before = server.paths().size();
    fetchCatalogue(R"({"lumoadicon": [{"imageurl": ")" + server.url("/dir/pic.png") +
                   R"(", "iosurlschemes": "org.i"}]})");
    EXPECT_EQ(server.paths().size(), before + 1) << "only the catalogue";
    EXPECT_TRUE(ads()->checkLumoAdIcon());

    // An address without "/" names the file as a whole, but is no web address to fetch.
    fetchCatalogue(R"({"lumoadicon": [{"imageurl": "pic2.png", "iosurlschemes": "org.i"}]})");
    // The path is worked out from the address alone, whether or not the file exists. Only
    // checkLumoAdIcon() tells that the picture is really there, so it has to be asked first.
    EXPECT_EQ(ads()->getLumoAdIcon().imagePath, data.str() + "housead/" + *LumoAdPictures::cacheName("pic2.png"));
    EXPECT_FALSE(ads()->checkLumoAdIcon());
}

TEST_F(HouseAdTest, OnlyPlainPictureNamesAreAccepted) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // Only the part after the last slash is judged. It needs a picture extension, in either letter
    // case, and a name before it, which ".png" lacks. Dots inside the name are fine, as in
    // "a-b_c.2.JPG". Backslashes, percent signs, question marks and non-ASCII letters are refused
    // as they stand and not decoded, so "pic.png?v=2" is not shortened to "pic.png".
    for (const Case& c :
         {Case{"http://h/pic.png", true}, Case{"http://h/a-b_c.2.JPG", true}, Case{"http://h/x.jpeg", true},
          Case{"http://h/..", false}, Case{"http://h/.", false}, Case{"..", false}, Case{"../data.plist", false},
          Case{"http://h/data.plist", false}, Case{"data.plist", false}, Case{"/etc/passwd", false},
          Case{"http://h/a\\..\\..\\b.png", false}, Case{"http://h/.png", false}, Case{"http://h/pic.png?v=2", false},
          Case{"http://h/图.png", false}, Case{"http://h/pic.png.exe", false}, Case{"http://h/", false},
          Case{"", false}, Case{"http://h/pic%2F..png", false}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LumoAdPictures::safeFileName(c.address).has_value(), c.accepted);
    }
}

TEST_F(HouseAdTest, NamesThatWouldLeaveThePictureFolderAreNeverWritten) {
    // The server answers every one of these with a good picture.
    const std::string png = pngBytes();
    for (const char* path : {"/data.plist", "/settings.xml", "/x/..", "/x/%2e%2e", "/x/.."}) server.route(path, png);
    const std::string save = "original save";
    // This file stands where a picture named data.plist would do the most harm if it were written
    // beside the folder. Its text is compared afterwards.
    testsupport::writeFile(data.file("data.plist"), save);
    std::string icons;
    // The first three addresses use the test's own server and fail on their names. The last three
    // end in acceptable names such as "passwd.png", so they have to be refused for not being web
    // addresses.
    for (const std::string& address :
         {server.url("/data.plist"), server.url("/settings.xml"), server.url("/x/%2e%2e"),
          std::string("file:///etc/passwd.png"), std::string("ftp://127.0.0.1/a.png"), data.file("abs.png")})
        icons += std::string(icons.empty() ? "" : ",") + R"({"iosurlschemes": "org.i", "imageurl": ")" + address +
                 R"("})";
    fetchCatalogue(R"({"lumoadicon": [)" + icons + "]}");
    EXPECT_EQ(testsupport::readFile(data.file("data.plist")), save);
    // Not even the picture folder is made when there is nothing to keep.
    EXPECT_EQ(filesIn(data.str()), (std::vector<std::string>{"data.plist"}))
        << "no picture folder, nothing beside the save";
    // Six icons were listed, so the check is repeated six times and none of the answers may be
    // true.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(ads()->checkLumoAdIcon());
    // The refusal comes before the request: addresses that cannot be kept are not asked for at
    // all.
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/tombvale/info.php"}) << "no other address was fetched";
}

TEST_F(HouseAdTest, OnlyWholePicturesOfSensibleSizeAreKept) {
    const std::string good = pngBytes(4, 4);
    std::string vast = pngBytes(4, 4);
    // Bytes 16 to 19 of a PNG hold its width, highest byte first. Set to 0, 1, 0, 0 they read as
    // 0x00010000, which is 65536, while the file stays as short as before. The size must be judged
    // from the header, as the length of the file gives no warning.
    vast[16] = 0;
    vast[17] = 1;
    vast[18] = 0;
    vast[19] = 0;  // the header claims 65536 pixels wide
    server.route("/good.png", good);
    // The stream begins with a good picture and the length is not announced, so the limit has to
    // be applied while the bytes arrive.
    server.route("/huge.png", Route::stream(good, 50u * 1024 * 1024));  // 50 MB of picture, no declared length
    server.route("/page.png", "<html><body>Not found</body></html>");
    // Half a picture still starts with a valid header, so its width and height alone would let it
    // through; the rest has to be there too.
    server.route("/half.png", good.substr(0, good.size() / 2));
    server.route("/vast.png", vast);
    // The body is a good picture, so only the status 404 can be the reason to refuse it.
    server.route("/gone.png", Route::reply(404, good));
    std::string list;
    for (const char* name : {"good", "huge", "page", "half", "vast", "gone"})
        list += std::string(list.empty() ? "" : ",") + R"({"iosurlschemes": "org.)" + name + R"(", "imageurl1": ")" +
                server.url(std::string("/") + name + ".png") + R"("})";
    fetchCatalogue(R"({"lumoad": [)" + list + "]}");
    EXPECT_EQ(filesIn(pictureDir()), std::vector<std::string>{*LumoAdPictures::cacheName(server.url("/good.png"))})
        << "no half-written or temporary file stays";
    int passed = 0;
    // All six ads stay in the list, but only one has a picture. The check shuffles them and may
    // answer true only with that one in front. If it lands there once in six shuffles, sixty
    // misses in a row have a chance of (5/6)^60, about 1 in 56000.
    for (int i = 0; i < 60; ++i) {
        if (!ads()->checkLumoAd()) continue;
        ++passed;
        EXPECT_EQ(ads()->getLumoAd().at(0).urlSchemes, "org.good");
    }
    EXPECT_GT(passed, 0);
}

TEST_F(HouseAdTest, TwoAdsWhosePicturesShareANameInDifferentFoldersKeepOneFileEach) {
    // Both addresses end in icon.png, so the digest of the whole address is all that keeps the
    // files apart. The sizes 8 and 16 let the loaded picture tell which address it came from.
    server.route("/tea/icon.png", pngBytes(8, 8));
    server.route("/fox/icon.png", pngBytes(16, 16));
    fetchCatalogue(R"({"lumoad": [{"imageurl1": ")" + server.url("/tea/icon.png") + R"(", "iosurlschemes": "org.tea"},
                                  {"imageurl1": ")" +
                   server.url("/fox/icon.png") + R"(", "iosurlschemes": "org.fox"}]})");
    ASSERT_TRUE(ads()->checkLumoAd());
    const auto two = ads()->getLumoAd();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0].imagePaths.at(0), two[1].imagePaths.at(0));
    for (const auto& ad : two) {
        auto picture = engine::Image::load(ad.imagePaths.at(0));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), ad.urlSchemes == "org.tea" ? 8 : 16) << "each ad shows its own picture";
    }
}

// The cache holds the pictures of the last catalogue only, and never more than its cap: a
// server that changes its pictures' names every launch does not fill the disk.
TEST_F(HouseAdTest, ThePictureCacheKeepsWhatTheCatalogueListsWithinItsCap) {
    for (const char* path : {"/v1/a.png", "/v2/a.png", "/v2/b.png"}) server.route(path, pngBytes());
    fetchCatalogue(R"({"lumoadicon": [{"imageurl": ")" + server.url("/v1/a.png") + R"(", "iosurlschemes": "org.i"}]})");
    // A name like this belongs to no catalogue record, so the next clean-up has to recognise it as
    // a leftover and remove it.
    testsupport::writeFile(pictureDir() + "a.png.tmp-Xy12Ab", "left by a killed download");
    ads()->resetForTesting();  // the next launch lists other pictures
    // Fetching the new catalogue is also what clears the folder: files that its records do not
    // name are removed, while the two new ones are added.
    fetchCatalogue(R"({"lumoadicon": [{"imageurl": ")" + server.url("/v2/a.png") + R"(", "iosurlschemes": "org.i"},
                                      {"imageurl": ")" +
                   server.url("/v2/b.png") + R"(", "iosurlschemes": "org.j"}]})");
    std::vector<std::string> listed = {*LumoAdPictures::cacheName(server.url("/v2/a.png")),
                                       *LumoAdPictures::cacheName(server.url("/v2/b.png"))};
    // The digests decide how the names sort, and that order cannot be told from the addresses, so
    // the expected list is sorted before it is compared.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(filesIn(pictureDir()), listed) << "the old picture and the killed download's file are gone";

    // A folder at its cap takes no more: the picture is refused and nothing of it stays.
    testsupport::writeFile(pictureDir() + "a.png", std::string(LumoAdPictures::kMaxCacheBytes - 10, 'x'));
    // The filler file leaves at most ten bytes below the cap. A PNG's signature and header chunk
    // alone take 33, so no picture can fit.
    const std::string refused = pictureDir() + "b.png";
    EXPECT_FALSE(LumoAdPictures::savePicture(pngBytes(64, 64), refused));
    EXPECT_FALSE(std::filesystem::exists(refused));
    std::filesystem::remove(pictureDir() + "a.png");
    // The same picture and path succeed once the filler is gone, which shows that the full folder
    // was the reason for the refusal above.
    EXPECT_TRUE(LumoAdPictures::savePicture(pngBytes(64, 64), refused));
}

// Sixty large pictures (twenty each of ads, banners and icons): every one is kept, one at a
// time, each at its slot's size, so the cache stays small and the lists all pass.
TEST_F(HouseAdTest, SixtyLargePicturesAreAllKeptAtTheirSlotsSize) {
    // Each picture has the largest side still accepted, so all sixty pass the size limit and have
    // to be shrunk.
    const std::string big = pngBytes(LumoAdPictures::kMaxSide, LumoAdPictures::kMaxSide);
    std::string adList, bannerList, iconList;
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        // Appends one record to a list, with a comma before it unless it is the first. Every
        // address ends in "/big.png", so sixty separate files also depend on the digest in their
        // names.
        auto add = [&](std::string& list, const char* key, const char* kind) {
            list += std::string(list.empty() ? "" : ",") + R"({"iosurlschemes": "org.)" + kind + n + R"(", ")" + key +
                    R"(": ")" + server.url(std::string("/") + kind + n + "/big.png") + R"("})";
        };
        add(adList, "imageurl1", "ad");
        add(bannerList, "imageurl", "banner");
        add(iconList, "imageurl", "icon");
    }
    for (const char* kind : {"ad", "banner", "icon"})
        for (int i = 0; i < 20; ++i) server.route(std::string("/") + kind + std::to_string(i) + "/big.png", big);
    fetchCatalogue(R"({"lumoad": [)" + adList + R"(], "lumoadbanner": [)" + bannerList + R"(], "lumoadicon": [)" +
                   iconList + "]}");
    // Twenty records a list is exactly the cap on records, so none is cut off: three lists of
    // twenty make sixty files.
    EXPECT_EQ(filesIn(pictureDir()).size(), 60u);
    // One mebibyte over sixty files leaves about 17 KB for each.
    EXPECT_LT(LumoAdPictures::cacheBytes(pictureDir()), 1024u * 1024) << "kept at slot size, not at 2048 pixels";
    EXPECT_TRUE(ads()->checkLumoAd());
    EXPECT_TRUE(ads()->checkLumoAdBanner());
    EXPECT_TRUE(ads()->checkLumoAdIcon());
    auto icon = engine::Image::load(ads()->getLumoAdIcon().imagePath);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), LumoAdSlots::ICON.width);
}

// The pixel-size limit: a picture one pixel over it is refused though it decodes; one at
// the limit is kept, shrunk to its slot.
TEST_F(HouseAdTest, PicturesOverTheSizeLimitAreRefusedAndLargeOnesAreKeptShrunk) {
    const int limit = LumoAdPictures::kMaxSide;
    // Only the width is over the limit, by one pixel, and the height is tiny. Each side has to be
    // checked by itself; a limit on the area would let this one pass.
    server.route("/over.png", pngBytes(limit + 1, 8));
    server.route("/at.png", pngBytes(limit, limit));
    server.route("/small.png", pngBytes(80, 40));
    fetchCatalogue(R"({"lumoadicon": [{"imageurl": ")" + server.url("/over.png") + R"(", "iosurlschemes": "org.over"},
                                      {"imageurl": ")" +
                   server.url("/at.png") + R"(", "iosurlschemes": "org.at"},
                                      {"imageurl": ")" +
                   server.url("/small.png") + R"(", "iosurlschemes": "org.small"}]})");
    // Builds the path where the picture of an address would be stored, so that the files can be
    // checked directly and not through the shuffled or picked records.
    const auto kept = [&](const char* path) { return pictureDir() + *LumoAdPictures::cacheName(server.url(path)); };
    EXPECT_FALSE(std::filesystem::exists(kept("/over.png")));
    auto at = engine::Image::load(kept("/at.png"));
    ASSERT_TRUE(at);
    // The square picture fills the icon slot on both sides after shrinking.
    EXPECT_EQ(at->width(), LumoAdSlots::ICON.width);
    EXPECT_EQ(at->height(), LumoAdSlots::ICON.height);
    auto small = engine::Image::load(kept("/small.png"));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 80) << "a picture that fits is kept at its size";
}

TEST_F(HouseAdTest, RepliesThatAreNoCatalogueLeaveEverythingAsItWas) {
    auto* data = DataManager::getInstance();
    data->setReviewVersion(2);
    // Taken in, this reply would raise the review version from 2 to 9, bring a popup and list an
    // ad. Any part of it that slipped through would show in the checks below.
    const std::string good =
        R"({"review_version": 9, "popup": {"version": 9}, "lumoad": [{"imageurl1": "http://h/a.png"}]})";
    struct Case {
        const char* why;
        Route route;
    };
    // The cut reply starts with a readable version, so values may be applied only once the whole
    // text has been read. The nested one has its brackets balanced and fails on depth. The stream
    // is 4 MB of blanks, and the server error carries the good reply, so its status has to decide.
    for (const Case& c : {Case{"an array", Route::reply(200, "[1,2,3]")},
                          Case{"cut in half", Route::reply(200, good.substr(0, good.size() / 2))},
                          Case{"deeply nested", Route::reply(200, std::string(5000, '[') + std::string(5000, ']'))},
                          Case{"too large", Route::stream(std::string(1000, ' '), 4u * 1024 * 1024)},
                          Case{"a server error", Route::reply(500, good)}}) {
        SCOPED_TRACE(c.why);
        // The route is set by hand here because the cases differ in status and in the way the body
        // is sent, not just in its text.
        server.route(LumoAdManager::kInfoPath, c.route);
        ads()->requestInfo();
        settleNetwork();
        EXPECT_EQ(data->getReviewVersion(), 2);
        EXPECT_FALSE(ads()->checkLumoAdPopUp());
        EXPECT_FALSE(ads()->checkLumoAd());
        EXPECT_TRUE(ads()->getLumoAd().empty());
    }
}

TEST_F(HouseAdTest, NoServerAndARefusedConnectionLeaveTheCatalogueEmpty) {
    // An empty server setting turns the request off: nothing is sent, as the server's empty list
    // of paths shows.
    host->settings.houseAdServer = "";
    ads()->requestInfo();
    settleNetwork();
    EXPECT_TRUE(server.paths().empty());

    // The inner block takes a port from a server and shuts that server down at the closing brace.
    // The number stays known while nobody listens on it, so the connection below is refused at
    // once and does not have to wait for a timeout.
    int port;
    {
        testsupport::LoopbackHttpServer closed;
        port = closed.port();
    }
    host->settings.houseAdServer = "http://127.0.0.1:" + std::to_string(port);
    ads()->requestInfo();
    settleNetwork();
    EXPECT_FALSE(ads()->checkLumoAdBanner());
    EXPECT_FALSE(ads()->checkLumoAdIcon());
    EXPECT_FALSE(ads()->checkLumoAdPopUp());
}

}  // namespace
