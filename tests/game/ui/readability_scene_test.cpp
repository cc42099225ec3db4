// Every text a player reads can be read on a 405 x 720 phone: each screen and window is drawn
// with the real renderer at that size, and each label on it must be at least 12 pixels tall
// (its font size there) and stand out from the pixels drawn behind it by at least 4.5 : 1
// (the contrast ratio of relative luminances). Behind a label is what the screen shows with
// every label taken away; an outlined label is read against its own outline.
#include "tests/game/play/PlayFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/View.h"
#include "engine/platform/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "game/app/Screens.h"
#include "game/housead/LumoAdManager.h"
#include "game/opening/OpeningScene.h"
#include "game/records/RecordScene.h"
#include "game/play/RestoredSaveWindow.h"
#include "game/records/ScenarioLayer.h"
#include "game/shop/ShopScene.h"
#include "game/ui/Style.h"

using namespace playtest;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

constexpr int kWidth = 405, kHeight = 720;
constexpr float kPhoneScale = 405.0f / 640.0f;  // design 640 x 1136 on the phone
constexpr float kMinPixels = 12;
constexpr double kMinContrast = 4.5;

double channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

struct Rgb {
    double r = 0, g = 0, b = 0;
    double lum() const { return luminance(r, g, b); }
};
Rgb at(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = image.data() + (static_cast<std::size_t>(y) * image.width() + x) * 4;
    return {double(p[0]), double(p[1]), double(p[2])};
}
double distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// What the check found for one label.
struct Reading {
    std::string text;
    float pixels = 0;
    double contrast = 0;
    Rgb ink, behind;
    bool failed() const { return pixels < kMinPixels || contrast < kMinContrast; }
};

std::string describe(const Reading& r) {
    std::ostringstream out;
    out.precision(3);
    std::string text = r.text;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "/");
    out << "\"" << text << "\" " << r.pixels << " px, " << r.contrast << ":1 (text " << int(r.ink.r) << ","
        << int(r.ink.g) << "," << int(r.ink.b) << " on " << int(r.behind.r) << "," << int(r.behind.g) << ","
        << int(r.behind.b) << ")";
    return out.str();
}

void collect(engine::Node* node, std::vector<engine::Label*>& labels) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) labels.push_back(label);
    for (const auto& child : node->getChildren()) collect(child.get(), labels);
}

// The visible nodes in the order they are drawn.
void drawOrder(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node->isVisible()) return;
    for (const auto& child : node->getChildren())
        if (child->getLocalZOrder() < 0) drawOrder(child.get(), out);
    out.push_back(node);
    for (const auto& child : node->getChildren())
        if (child->getLocalZOrder() >= 0) drawOrder(child.get(), out);
}

// A see-through colour over the whole screen, as a window lays over what it covers.
bool isShade(const engine::Node* node) {
    if (!dynamic_cast<const engine::LayerColor*>(node)) return false;
    const int opacity = node->getDisplayedOpacity();
    if (opacity == 0 || opacity == 255) return false;
    const engine::Rect box = node->getWorldBoundingBox();
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    return box.size.width * box.size.height >= 0.9f * screen.width * screen.height;
}

// The labels a window's shade lies over: the player reads them once it closes.
std::set<const engine::Node*> shaded(engine::Node* root) {
    std::vector<engine::Node*> order;
    drawOrder(root, order);
    std::set<const engine::Node*> under;
    std::size_t lastShade = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (isShade(order[i])) lastShade = i;
    for (std::size_t i = 0; i < lastShade; ++i) under.insert(order[i]);
    return under;
}
bool onPage(const engine::Node& node) {
    for (const engine::Node* n = node.getParent(); n; n = n->getParent())
        if (dynamic_cast<const engine::ScrollView*>(n)) return true;
    return false;
}
void collectScrolls(engine::Node* node, std::vector<engine::ScrollView*>& views) {
    if (!node->isVisible()) return;
    if (auto* view = dynamic_cast<engine::ScrollView*>(node)) views.push_back(view);
    for (const auto& child : node->getChildren()) collectScrolls(child.get(), views);
}

class ReadabilityTest : public PlayTest {
protected:
    void SetUp() override {
        auto& director = engine::Director::instance();
        director.shutdown();
        engine::View::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.headless = true;
        options.redrawOnlyChanges = false;  // every frame drawn whole: what is read is the frame itself
        auto view = engine::View::create(options);
        if (!view) GTEST_SKIP() << "no renderer can be made here";
        director.setView(std::move(view));
        director.setDesignResolution(640, 1136);
        PlayTest::SetUp();
    }
    // The sheets the loading screen keeps loaded for the shop: every grave and every area's stamps.
    void loadShopSheets() {
        auto& frames = engine::Director::instance().spriteFrames();
        for (int n = 1; n <= 10; ++n) {
            for (const char* pattern : {"images/grave%02d.", "images/shop_area%02d."}) {
                char sheet[32];
                std::snprintf(sheet, sizeof sheet, pattern, n);
                frames.addSpriteFramesWithFile(std::string(sheet) + "plist", std::string(sheet) + "png");
            }
        }
    }
    void TearDown() override {
        PlayTest::TearDown();
        engine::Director::instance().shutdown();
    }

    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }

    // Draws a frame and reads it back. drawScene() presents; SDL's offscreen window keeps the
    // frame it presented, which is why every frame is drawn whole here (a renderer that redraws
    // only changes may present straight to the window and keep an older picture of its own).
    std::shared_ptr<engine::Image> draw() {
        auto& director = engine::Director::instance();
        director.drawScene();
        return director.getRenderer()->readPixels();
    }

    // Reads every label of the running scene as it is drawn now (each label once).
    void readScreen() {
        std::vector<engine::Label*> labels;
        collect(running(), labels);
        const auto shown = draw();
        std::vector<bool> visible;
        for (auto* label : labels) {
            visible.push_back(label->isVisible());
            label->setVisible(false);
        }
        const auto behind = draw();
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setVisible(visible[i]);
        ASSERT_TRUE(shown && behind);
        // To look at what was read: TOMBVALE_READABILITY_SHOTS=<folder> keeps each screen as drawn.
        if (const char* shots = std::getenv("TOMBVALE_READABILITY_SHOTS")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = test->name();
            name = name.substr(name.rfind('/') + 1);
            shown->savePNG(std::string(shots) + "/" + name + "-" + std::to_string(shotCount_++) + ".png");
        }
        ASSERT_EQ(shown->width(), kWidth);
        ASSERT_EQ(shown->height(), kHeight);
        auto* renderer = engine::Director::instance().getRenderer();
        const auto underShade = shaded(running());
        if (std::getenv("TOMBVALE_READABILITY_LOG"))
            std::printf("screen: %zu labels, %zu under a shade\n", labels.size(),
                        std::size_t(std::count_if(labels.begin(), labels.end(),
                                                  [&](engine::Label* l) { return underShade.count(l) > 0; })));
        for (auto* label : labels) {
            if (read_.count(label) || underShade.count(label)) continue;
            if (auto r = readLabel(*label, *shown, *behind, renderer->currentViewScale(),
                                   renderer->currentViewOffset())) {
                read_.insert(label);
                readings_.push_back(*r);
            }
        }
    }

    // Reads the screen, then every part of its scrolling pages.
    void readAll() {
        readScreen();
        std::vector<engine::ScrollView*> views;
        collectScrolls(running(), views);
        for (auto* view : views) {
            const engine::Vec2 start = view->getInnerContainerPosition();
            const float lowest = view->getViewSize().height - view->getInnerContainerSize().height;
            // Steps shorter than the band a page is read in (see readLabel), so every line passes it.
            const float step = 0.4f * engine::Director::instance().getVisibleSize().height;
            for (float y = lowest; y < 0; y += step) {
                view->setInnerContainerPosition({start.x, y});
                readScreen();
            }
            view->setInnerContainerPosition(start);
        }
    }

    // The label's own picture says where its ink lies; the screen drawn without labels says
    // what lies behind each of those pixels. A label is read character cell by cell, and
    // counts by its faintest cell (a full stop drawn on a balloon's outline shows there).
    std::optional<Reading> readLabel(engine::Label& label, const engine::Image& shown, const engine::Image& behind,
                                     float viewScale, engine::Vec2 viewOffset) const {
        if (!label.isVisibleInTree() || label.getDisplayedOpacity() == 0 || label.getString().empty())
            return std::nullopt;
        const engine::Affine world = label.getNodeToWorldTransform();
        const engine::Rect visible(engine::Director::instance().getVisibleOrigin(),
                                   engine::Director::instance().getVisibleSize());
        if (!visible.intersectsRect(label.getWorldBoundingBox())) return std::nullopt;
        // A page's text is read where the page is clear of the header and the footer that lie
        // over its ends; the walk scrolls every line through there.
        if (onPage(label)) {
            const engine::Rect box = label.getWorldBoundingBox();
            const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
            const float height = engine::Director::instance().getVisibleSize().height;
            if (box.getMinY() < origin.y + 0.25f * height || box.getMaxY() > origin.y + 0.75f * height)
                return std::nullopt;
        }
        const float scaleY = std::hypot(world.c, world.d);
        // The label's picture at the scale it is drawn at (texts render in steps of 1/8).
        const float scale = std::clamp(std::round(viewScale * 8) / 8, 0.5f, 4.0f);
        const auto picture = label.renderImage(scale);
        if (!picture) return std::nullopt;
        Reading r;
        r.text = label.getString();
        r.pixels = label.getFontSize() * scaleY * kPhoneScale;

        const engine::Color4B c = label.getTextColor();
        const engine::Color3B tint = label.getDisplayedColor();
        const Rgb text{c.r * tint.r / 255.0, c.g * tint.g / 255.0, c.b * tint.b / 255.0};
        const double alpha = c.a / 255.0 * label.getDisplayedOpacity() / 255.0;
        const engine::Color4B outline = label.getOutlineColor();
        const bool outlined = label.getOutlineSize() > 0 && outline.a >= 200;

        // Where each pixel of the label's picture lands on the window (rows from the top).
        const engine::Size size = label.getContentSize();
        const float drawW = size.width * picture->width() / std::ceil(size.width * scale);
        const float drawH = size.height * picture->height() / std::ceil(size.height * scale);
        const int w = picture->width(), h = picture->height();
        auto alphaAt = [&](int x, int y) {
            return int(picture->data()[(static_cast<std::size_t>(y) * w + x) * 4 + 3]);
        };
        auto onScreen = [&](int x, int y, int& sx, int& sy) {
            const engine::Vec2 p = world.apply({(x + 0.5f) * drawW / w, size.height - (y + 0.5f) * drawH / h});
            sx = int(std::floor(p.x * viewScale + viewOffset.x));
            sy = int(std::floor(kHeight - (p.y * viewScale + viewOffset.y)));
            return sx >= 0 && sy >= 0 && sx < kWidth && sy < kHeight;
        };
        auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        // Each connected piece of ink (a stroke, a dot, a full stop) is read against what lies
        // under it.
        struct Piece {
            bool drawn;
            Rgb behind;
        };
        constexpr int kInk = 100;  // the alpha from which a pixel of the picture counts as ink
        std::vector<Piece> pieces;
        std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
        bool any = false;
        r.contrast = 1e9;
        for (int y0 = 0; y0 < h; ++y0) {
            for (int x0 = 0; x0 < w; ++x0) {
                if (seen[static_cast<std::size_t>(y0) * w + x0] || alphaAt(x0, y0) < kInk) continue;
                std::vector<std::pair<int, int>> stack{{x0, y0}};
                seen[static_cast<std::size_t>(y0) * w + x0] = 1;
                std::vector<double> rs, gs, bs;
                int changed = 0;
                while (!stack.empty()) {
                    const auto [x, y] = stack.back();
                    stack.pop_back();
                    for (const auto& [dx, dy] :
                         {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        char& mark = seen[static_cast<std::size_t>(ny) * w + nx];
                        if (mark || alphaAt(nx, ny) < kInk) continue;
                        mark = 1;
                        stack.push_back({nx, ny});
                    }
                    int sx = 0, sy = 0;
                    if (!onScreen(x, y, sx, sy)) continue;
                    const Rgb b = at(behind, sx, sy);
                    rs.push_back(b.r), gs.push_back(b.g), bs.push_back(b.b);
                    changed += distance(at(shown, sx, sy), b) > 12;
                }
                if (rs.size() < 3) continue;
                // Drawn where the screen shows it; not where a page clips it or a picture covers it.
                const bool drawn = changed * 10 >= static_cast<int>(rs.size()) * 3;
                pieces.push_back({drawn, {median(rs), median(gs), median(bs)}});
            }
        }
        // Not drawn at all (under something opaque, or scrolled out of its page): nothing to read.
        for (const auto& piece : pieces) {
            if (!piece.drawn) continue;
            any = true;
            const Rgb ground = outlined ? Rgb{double(outline.r), double(outline.g), double(outline.b)} : piece.behind;
            const Rgb ink{text.r * alpha + ground.r * (1 - alpha), text.g * alpha + ground.g * (1 - alpha),
                          text.b * alpha + ground.b * (1 - alpha)};
            const double ratio = contrast(ink.lum(), ground.lum());
            if (ratio < r.contrast) r.contrast = ratio, r.ink = ink, r.behind = ground;
        }
        if (!any) {
            if (std::getenv("TOMBVALE_READABILITY_LOG")) {
                int sx = 0, sy = 0;
                onScreen(0, 0, sx, sy);
                int ex = 0, ey = 0;
                onScreen(w - 1, h - 1, ex, ey);
                std::printf("unread \"%s\" %zu pieces at %d,%d-%d,%d\n", r.text.c_str(), pieces.size(), sx, sy, ex, ey);
            }
            return std::nullopt;
        }
        return r;
    }

    // Fails for every label read so far that is too small or too faint, naming each.
    void expectReadable() {
        std::string failures;
        for (const auto& r : readings_) {
            if (r.failed()) failures += "  " + describe(r) + "\n";
        }
        if (std::getenv("TOMBVALE_READABILITY_LOG"))
            for (const auto& r : readings_) std::printf("read %s\n", describe(r).c_str());
        EXPECT_TRUE(failures.empty()) << "labels that cannot be read at 405 x 720:\n" << failures;
    }

    template <class T>
    T* layerOf() const {
        for (const auto& child : running()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
        return nullptr;
    }
    void run(ScreenId id, float seconds) {
        engine::Director::instance().runWithScene(Screens::create(id));
        stepFrames(1);
        stepSeconds(seconds);
    }

    std::set<const engine::Label*> read_;
    int shotCount_ = 0;
    std::vector<Reading> readings_;
};

}  // namespace

// The check itself, on a page of paper: text of the right size and ink passes; text too small,
// too faint, or drawn on the outline of a picture does not; an outlined text is read against its
// outline; text under a window's shade is not read at all.
TEST_F(ReadabilityTest, CatchesSmallAndFaintTextAndReadsOutlinesAndShades) {
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(style::kPaper));
    auto grey = engine::LayerColor::create(engine::Color4B(190, 190, 190, 255), 640, 100);
    grey->setPosition(0, 300);
    scene->addChild(grey);
    struct Case {
        const char* text;
        float size;
        engine::Color4B colour;
        float y;
        bool outlined, readable;
    };
    const Case cases[] = {
        {"好读的字", style::kSizeSmall, style::kInk, 900, false, true},
        {"太小的字", 16, style::kInk, 800, false, false},
        {"太淡的字", style::kSizeBody, engine::Color4B(150, 120, 100, 255), 700, false, false},
        {"描边的字", style::kSizeSmall, style::kPaper, 350, true, true},
        {"灰上的字", style::kSizeSmall, style::kPaper, 320, false, false},
    };
    for (const Case& c : cases) {
        auto label = engine::Label::createWithTTF(c.text, style::kFont, c.size);
        label->setTextColor(c.colour);
        if (c.outlined) label->enableOutline(style::kHeading, 2);
        label->setPosition(320, c.y);
        scene->addChild(label);
    }
    auto shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 90));
    scene->addChild(shade);
    auto window = engine::LayerColor::create(style::kPaper, 400, 200);
    window->setPosition(120, 450);
    shade->addChild(window);
    auto inWindow = engine::Label::createWithTTF("窗里的字", style::kFont, style::kSizeBody);
    inWindow->setTextColor(style::kInk);
    inWindow->setPosition(200, 100);
    window->addChild(inWindow);
    engine::Director::instance().runWithScene(scene);
    stepFrames(1);

    readAll();
    // Under the shade: only the window's own text is read.
    ASSERT_EQ(readings_.size(), 1u);
    EXPECT_EQ(readings_[0].text, "窗里的字");
    EXPECT_FALSE(readings_[0].failed()) << describe(readings_[0]);

    shade->setVisible(false);
    read_.clear();
    readings_.clear();
    readAll();
    for (const Case& c : cases) {
        const auto found = std::find_if(readings_.begin(), readings_.end(),
                                        [&](const Reading& r) { return r.text == c.text; });
        ASSERT_NE(found, readings_.end()) << c.text;
        EXPECT_EQ(!found->failed(), c.readable) << describe(*found);
    }
}

class ScreenWalk;
struct Situation {
    const char* name;
    std::function<void(ScreenWalk&)> open;
    bool hasText = true;  // the loading screen and the fever's cut-in are pictures only
};
void PrintTo(const Situation& s, std::ostream* os) { *os << s.name; }

// The fixture's helpers, reached from the table.
class ScreenWalk : public ReadabilityTest, public ::testing::WithParamInterface<Situation> {
public:
    void finished() { finishTutorial(); }
    DataManager* data() const { return dm; }
    GameScene* play() {
        startScene();
        stepSeconds(0.3f);
        return game();
    }
    void show(ScreenId id, float seconds) {
        if (id == ScreenId::Shop) loadShopSheets();
        run(id, seconds);
    }
    template <class T>
    T* screen() const {
        return layerOf<T>();
    }
    void settle(float seconds = 0.4f) { stepSeconds(seconds); }  // windows grow in over 0.3 s
    // The opening: the name entry's button, and a touch once the opening waits for one.
    void enterTheName() {
        auto* opening = screen<OpeningScene>();
        ASSERT_NE(opening, nullptr);
        auto* window = opening->getChildByTag(OpeningScene::kTagContent)->getChildByTag(OpeningScene::kTagNameWindow);
        ASSERT_TRUE(engine::testing::tapNode(
            window->getChildByTag(OpeningScene::kTagEnterMenu)->getChildByTag(OpeningScene::kTagEnterMenu)));
        stepFrames(1);
    }
    void touchWhenReady() {
        auto* opening = screen<OpeningScene>();
        ASSERT_NE(opening, nullptr);
        for (int i = 0; i < 300 && !opening->isReady(); ++i) stepFrames(1);
        engine::testing::tapPoint({320, 600});
        stepFrames(1);
    }
};

TEST_P(ScreenWalk, EveryLabelIsTallAndClearEnough) {
    GetParam().open(*this);
    if (HasFatalFailure()) return;
    readAll();
    if (GetParam().hasText) {
        EXPECT_FALSE(readings_.empty()) << "no label was read";
    }
    expectReadable();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenWalk,
    ::testing::Values(
        Situation{"loading", [](ScreenWalk& walk) { walk.show(ScreenId::Loading, 0.3f); }, false},
        Situation{"opening", [](ScreenWalk& walk) { walk.show(ScreenId::Opening, 3.0f); }},
        Situation{"opening_voices",
                  [](ScreenWalk& walk) {
                      walk.show(ScreenId::Opening, 0.1f);
                      walk.enterTheName();
                      walk.settle(8.5f);  // the four voices have faded in
                  }},
        Situation{"opening_keeper",
                  [](ScreenWalk& walk) {
                      walk.show(ScreenId::Opening, 0.1f);
                      walk.enterTheName();
                      walk.touchWhenReady();
                      walk.settle(8.0f);  // the keeper walks in and asks
                  }},
        Situation{"tutorial",
                  [](ScreenWalk& walk) {
                      walk.play();
                      walk.settle(2.0f);
                  }},
        Situation{"tutorial_gift",
                  [](ScreenWalk& walk) {
                      auto* game = walk.play();
                      walk.data()->setTutorialState(20);  // the last line: the keeper's present
                      game->showTutorial();
                      walk.settle();
                  }},
        Situation{"play",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play();
                  }},
        Situation{"login_bonus",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.data()->setLastLoginBonusTime(0);
                      walk.play();
                  }},
        Situation{"house_ad_popup",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      PopUp popUp;
                      popUp.urlSchemes = "org.example.other";
                      popUp.text = "新作上架了，\\n快来看看吧！";
                      popUp.version = 3;
                      popUp.received = true;
                      LumoAdManager::getInstance()->setPopUpForTesting(popUp);
                      walk.play();
                  }},
        Situation{"keeper_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->getMainLayer()->showHakamoriBonusWindow(10);  // the first flower, with its note
                      walk.settle();
                  }},
        Situation{"settings_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->getMainLayer()->showSettingWindow();
                      walk.settle();
                  }},
        Situation{"flower_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->getMainLayer()->showFlowerWindow();
                      walk.settle();
                  }},
        Situation{"movie_reward_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->getMainLayer()->showMoveAdWindow();
                      walk.settle();
                  }},
        Situation{"share_end_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->getMainLayer()->showSnsEndWindow();
                      walk.settle();
                  }},
        Situation{"cut_in",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->showCutIn(1234567);
                      walk.settle(0.5f);
                  }},
        Situation{"movie_reward_end_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->getMainLayer()->showMoveAdEndWindow(30);
                      walk.settle();
                  }},
        Situation{"fever_cut_in",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->showFeverCutIn();
                      walk.settle(0.5f);
                  },
                  false},
        Situation{"area_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->showAreaWindow(
                          1, engine::FileUtils::instance().getValueVectorFromFile("area.plist").at(1).asValueMap());
                      walk.settle();
                  }},
        Situation{"restored_save_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      showRestoredSaveWindow(walk.play(), kStart - 3600);
                      walk.settle();
                  }},
        Situation{"exit_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->showCloseAdWindow();
                      walk.settle();
                  }},
        Situation{"robber",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.play()->showMobChara(false);
                      walk.settle(2.0f);
                  }},
        Situation{"shop",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Shop, 0.1f);
                  }},
        Situation{"shop_in_fever",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.data()->setFeverFruits(1);
                      walk.data()->useItem(2);
                      walk.show(ScreenId::Shop, 1.2f);  // the fruit's countdown
                  }},
        Situation{"shop_item_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Shop, 0.1f);
                      walk.screen<ShopScene>()->showItemWindow(3);
                      walk.settle();
                  }},
        Situation{"shop_grave_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Shop, 0.1f);
                      walk.screen<ShopScene>()->showGraveWindow(1);
                      walk.settle();
                  }},
        Situation{"shop_review_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Shop, 0.1f);
                      walk.screen<ShopScene>()->showReviewWindow();
                      walk.settle();
                  }},
        Situation{"shop_area_level_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Shop, 0.1f);
                      walk.screen<ShopScene>()->showAreaLvWindow(0, 2);
                      walk.settle();
                  }},
        Situation{"records_flower_reward",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.data()->setLastGetFlower(12);
                      walk.show(ScreenId::Records, 1.0f);
                  }},
        Situation{"records",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.data()->setStoryDate(0);
                      walk.show(ScreenId::Records, 0.1f);
                  }},
        Situation{"achievement_window",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Records, 0.1f);
                      walk.screen<RecordScene>()->showAchivementWindow(
                          engine::FileUtils::instance().getValueVectorFromFile("achivement.plist").at(1).asValueMap(),
                          1);
                      walk.settle();
                  }},
        Situation{"story_choices",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Records, 0.1f);
                      ScenarioLayer::play(walk.screen<RecordScene>(), 0);
                      for (int line = 0; line < 5; ++line) {  // the sixth line asks
                          walk.settle(3.0f);
                          engine::testing::tapPoint({320, 1050});
                      }
                      walk.settle(3.0f);
                  }},
        Situation{"story",
                  [](ScreenWalk& walk) {
                      walk.finished();
                      walk.show(ScreenId::Records, 0.1f);
                      ScenarioLayer::play(walk.screen<RecordScene>(), 9);
                      walk.settle(4.0f);
                  }}),
    [](const auto& situation) { return std::string(situation.param.name); });
