// The records page's achievements: the grid of thirteen lotus icons and the window each opens.
#include <cstdio>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/records/RecordScene.h"
#include "game/state/DataManager.h"
#include "game/ui/PageWindow.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {

constexpr int kAchievements = 13;
// Thirteen icons in rows of five make rows of 5, 5 and 3.
constexpr int kPerRow = 5;
// A goal of this type keeps its description and its wording hidden behind the "unknown" text.
constexpr int kSecretGoal = 4;
constexpr unsigned long long kKei = 10000000000000000ULL;  // 10^16, written "1亿亿"
constexpr int kBarFill = 100226;
constexpr int kSeal = 100224;
constexpr float kBarWidth = 200;
constexpr float kBarHeight = 30;
constexpr engine::Color4B kBarBack{190, 190, 190, 255};
constexpr engine::Color4B kDone{124, 214, 225, 255};

// The format must take exactly one int. Level 2 with "lotus%02d_icon.png" gives
// "lotus02_icon.png"; a name longer than 31 characters would be cut off.
std::string levelFrame(const char* format, int level) {
    char name[32];
    std::snprintf(name, sizeof name, format, level);
    return name;
}

// A statistic or a goal as a number; text that is not one counts as 0 (logged).
unsigned long long toNumber(const std::string& text) {
    try {
        return DataManager::stoull(text);
    } catch (const std::exception&) {
        engine::logWarn("achievement: \"%s\" is not a number", text.c_str());
        return 0;
    }
}

// Right only for nodes anchored at their top edge, as the texts and pictures passed to it here
// are. The height is the content's own, without any scale.
float bottomOf(const engine::Node& node) { return node.getPositionY() - node.getContentSize().height; }

}  // namespace

void RecordScene::showAchivement(engine::Node* content) {
    auto* title = addSectionTitle(content, "title_record.png", 540);

    achievements_ = engine::FileUtils::instance().getValueVectorFromFile("achivement.plist");
    // Leaves 30 points free on either side. The divisions below are whole-number ones: a content
    // 640 wide gives w = 580, a step of 116 and a first centre at 58 + 30 = 88, so the five
    // centres are 88, 204, 320, 436 and 552.
    const int w = static_cast<int>(content->getContentSize().width - 60);
    for (int i = 0; i < kAchievements; ++i) {
        const int level = dataManager_->getAchivementIndex(i);
        auto icon = engine::Sprite::create(levelFrame("lotus%02d_icon.png", level));
        const float iconHeight = icon->getContentSize().height;
        const int row = i / kPerRow;
        // The title's y is its lower edge. Rows follow one point apart: with icons 100 high, the
        // centres of row 2 lie 5 + 50 + 200 + 2 = 257 points below it.
        icon->setPosition(static_cast<float>((i % kPerRow) * (w / kPerRow) + w / 10 + 30),
                          title->getPositionY() - 5 - iconHeight / 2 - static_cast<float>(row) * iconHeight -
                              static_cast<float>(row));
        content->addChild(icon, kTagRecordIcon, kTagRecordIcon);

        const auto index = static_cast<std::size_t>(i);
        // Copied into the button's callback together with the level, so the window shows the level
        // read when the page was built. An achievement missing from the plist gets an empty entry,
        // and its icon still appears.
        const engine::ValueMap entry = index < achievements_.size() ? achievements_[index].asValueMap()
                                                                    : engine::ValueMap{};
        cells_.addButton(
            content, *icon, kTagRecordButton, true, [this, entry, level] { showAchivementWindow(entry, level); },
            ListCells::Fit::OwnSize);
    }
}

// Lays the window out from the top down, each part placed by the measured size of the one before:
// title, picture, caption to its right, then the stars. What follows depends on whether a level is
// still to be reached.
void RecordScene::showAchivementWindow(const engine::ValueMap& entry, int level) {
    auto window = openWindow({530, 450}, {visibleSize_.width / 2, visibleSize_.height / 2 + 20});
    if (!window.valid()) return;
    const auto frameSize = window.frame()->getContentSize();
    const float left = window.centre().x - frameSize.width / 2;

    // Before the first level even the name stays hidden.
    const std::string name = level < 1 ? Strings::get("record.unknown") : engine::valueAt(entry, "name").asString();
    auto* title = window.addText(name, 36, {0, 1}, {left + 40, window.top() - 40}, 0, kTagWindowLabel);
    auto* picture = window.addPicture(levelFrame("lotus%02d.png", level), {0, 1},
                                      {title->getPositionX(), bottomOf(*title) - 10}, kTagWindowPicture);
    auto* caption = window.addText(Strings::get("record.achievement.level"), 26, {0, 1},
                                   {picture->getPositionX() + picture->getContentSize().width + 30,
                                    picture->getPositionY() + 5},
                                   0, kTagWindowLabel);

    const int ranks = engine::valueAt(entry, "rank_num").asInt();
    engine::Vec2 under(caption->getPositionX(), caption->getPositionY() - caption->getContentSize().height + 5);
    float starHeight = 0;
    // Stars up to the level are lit: level 2 of 5 shows two lit and three unlit.
    for (int k = 1; k <= ranks; ++k) {
        auto* star = window.addPicture(k <= level ? "star.png" : "star_off.png", {0, 1}, {0, under.y}, kTagWindowLabel);
        // Moved only now because the step is the star's own width, known once its picture is
        // loaded.
        star->setPositionX(caption->getPositionX() + static_cast<float>(k - 1) * star->getContentSize().width);
        starHeight = star->getContentSize().height;
    }
    // From here both layouts continue below the stars; without stars the point stays where it was.
    under.y -= starHeight;

    // Goals are keyed by the level already held, so the key of the present level names the next
    // goal: level 0 reads "0", and level 2 reads "2", the goal of the third level. At the last
    // level there is no further goal to read.
    if (level < ranks)
        showAchivementProgress(window, entry, engine::valueAt(entry, std::to_string(level)).asValueMap(), under,
                               *picture);
    else showAchivementDone(window, entry, under, *picture);
    window.addCloseButton();
}

void RecordScene::showAchivementProgress(PageWindow& window, const engine::ValueMap& entry,
                                         const engine::ValueMap& goal, engine::Vec2 under,
                                         const engine::Node& picture) {
    const bool secret = engine::valueAt(goal, "type").asInt() == kSecretGoal;
    const std::string& unknown = Strings::get("record.unknown");
    const std::string descript = secret ? unknown : engine::valueAt(entry, "descript").asString();
    const std::string next = Strings::format("record.achievement.next",
                                             {{"goal", secret ? unknown : engine::valueAt(goal, "value").asString()}});

    auto* caption = window.addText(Strings::get("record.achievement.progress"), 26, {0, 1}, {under.x, under.y - 5}, 0,
                                   kTagWindowLabel);
    const std::string statistic = getAchivementData(engine::valueAt(entry, "tag").asInt());
    // "num" is the goal as a number for the bar, while "value" above is its wording for the
    // player.
    const std::string goalText = engine::valueAt(goal, "num").asString();
    // Goals go up to 10^16 and beyond, far past what an int holds.
    const unsigned long long current = toNumber(statistic);
    const unsigned long long target = toNumber(goalText);

    // The bar hangs from under the caption; the fill is not clamped, so a statistic past its
    // goal draws past the bar's end.
    const engine::Vec2 barTopLeft(caption->getPositionX(), bottomOf(*caption));
    // The layer is placed by its lower left corner, so the bar's height is taken off to bring its
    // top edge to the caption's lower edge.
    auto back = engine::LayerColor::create(kBarBack, kBarWidth, kBarHeight);
    back->setPosition(barTopLeft.x, barTopLeft.y - kBarHeight);
    window.layer()->addChild(back, kTagWindowPicture, kTagWindowPicture);
    // A goal of 0 gives an empty bar instead of a division by zero. A statistic of 30 towards 120
    // fills 0.25 of 200, which is 50 points.
    const float filled = target > 0 ? static_cast<float>(current) / static_cast<float>(target) * kBarWidth : 0.0f;
    auto fill = engine::LayerColor::create(style::kInk, filled, kBarHeight);
    fill->setPosition(back->getPosition());
    window.layer()->addChild(fill, kBarFill, kBarFill);

    // Paper with a dark outline: it reads on the grey of the bar and on its fill alike.
    auto* progress = window.addText(
        Strings::format("record.achievement.count", {{"n", DataManager::numberFormat(statistic)},
                                                     {"goal", target >= kKei ? Strings::get("record.achievement.kei")
                                                                             : DataManager::numberFormat(goalText)}}),
        style::kSizeSmall, {0, 0.5f}, {barTopLeft.x + 5, barTopLeft.y - 15}, 0, kTagWindowLabel);
    progress->setTextColor(style::kPaper);
    progress->enableOutline(style::kHeading, 2);

    const float textLeft = picture.getPositionX();
    // Wrapped at 450 points, so its height varies with the text; the next goal is placed from that
    // measured height.
    auto* a = window.addText(descript, 26, {0, 1}, {textLeft, bottomOf(picture) - 10}, 450, kTagWindowLabel);
    window.addText(next, 26, {0, 1}, {textLeft, bottomOf(*a) - 10}, 430, kTagWindowLabel);
}

// Shown once the level has reached the number of ranks. It reads the entry's closing text and
// takes no goal.
void RecordScene::showAchivementDone(PageWindow& window, const engine::ValueMap& entry, engine::Vec2 under,
                                     const engine::Node& picture) {
    auto* done = window.addText(Strings::get("record.achievement.done"), 28, {0, 1}, {under.x, under.y - 10}, 0,
                                kTagWindowLabel);
    done->setTextColor(kDone);
    window.addText(engine::valueAt(entry, "end_descript").asString(), 26, {0, 1},
                   {picture.getPositionX(), bottomOf(picture) - 10}, 450, kTagWindowLabel);
    // Lies over the middle of the whole window, so it is kept faint, at 50 of 255, to let the
    // texts show through.
    auto* seal = window.addPicture("sumi.png", {0.5f, 0.5f}, window.centre(), kSeal);
    seal->setOpacity(50);
    seal->setScale(0.7f);
}
