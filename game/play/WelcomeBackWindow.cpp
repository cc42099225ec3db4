/*
 * Turns an absence report into a window whose height follows its text. The lines and the button
 * are made first, because the frame can only be sized once their heights are known; then the frame
 * is added and the lines are set from its top down, with the button at its foot. awayTimeText
 * supplies the wording of the time away.
 */
#include "game/play/WelcomeBackWindow.h"

#include <memory>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/text/Strings.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"
#include "game/ui/WindowParts.h"

// Divisions round down and at most two units are said. 29100 s are 485 minutes, so 8 hours and 5
// minutes. 183600 s are 51 hours, so 2 days and 3 hours. From one day on, minutes are dropped: 2
// days and 40 minutes read as 2 whole days. Less than a minute gives 0 minutes.
std::string awayTimeText(DataManager::Time seconds) {
    const auto minutes = seconds / 60;
    const auto hours = minutes / 60;
    const auto days = hours / 24;
    // A part that is zero is not said: "8小时", not "8小时0分钟".
    if (days > 0 && hours % 24 == 0) return Strings::format("play.welcome.days.whole", {{"d", std::to_string(days)}});
    if (days > 0)
        return Strings::format("play.welcome.days", {{"d", std::to_string(days)}, {"h", std::to_string(hours % 24)}});
    if (hours > 0 && minutes % 60 == 0)
        return Strings::format("play.welcome.hours.whole", {{"h", std::to_string(hours)}});
    if (hours > 0)
        return Strings::format("play.welcome.hours",
                               {{"h", std::to_string(hours)}, {"m", std::to_string(minutes % 60)}});
    return Strings::format("play.welcome.minutes", {{"m", std::to_string(minutes)}});
}

SmallLayer* showWelcomeBackWindow(engine::Node* screen, const DataManager::AwayReport& report) {
    auto* window = windowparts::open(screen);
    if (!window) return nullptr;
    constexpr float kWidth = 570;
    constexpr float kTextWidth = kWidth - 90;
    constexpr float kMargin = 55;
    constexpr float kGap = 24;

    // The lines wait here without a parent until the frame exists.
    std::vector<std::shared_ptr<engine::Label>> lines;
    auto addLine = [&](const std::string& text, float size, const engine::Color4B& colour) {
        auto label = windowparts::inkLabel(text, size, kTextWidth);
        label->setTextColor(colour);
        lines.push_back(label);
    };
    auto points = [](unsigned long long n) { return DataManager::numberFormat(n); };
    addLine(Strings::get("play.welcome.title"), style::kSizeTitle, style::kHeading);
    addLine(Strings::format("play.welcome.away", {{"time", awayTimeText(report.seconds)}}), style::kSizeBody,
            style::kInk);
    addLine(Strings::format("play.welcome.earned", {{"n", points(report.earned)}}), style::kSizeBody, style::kInk);
    // A robber who took nothing gets a line of his own, while nothing kept is simply left out, so
    // the window has four or five lines.
    if (report.stolen > 0)
        addLine(Strings::format("play.welcome.stolen", {{"n", points(report.stolen)}}), style::kSizeBody, style::kInk);
    else addLine(Strings::get("play.welcome.nothing"), style::kSizeBody, style::kInk);
    if (report.kept > 0)
        addLine(Strings::format("play.welcome.kept", {{"n", points(report.kept)}}), style::kSizeBody, style::kInk);

    // Made before the frame because its height is part of the sum below.
    auto ok = makeMenuButton("b_ok.png", [window](engine::MenuItem*) { window->closeWindow("se/save.mp3"); });
    // The frame grows with the lines, the button at its foot.
    float height = kMargin * 2 + ok->getContentSize().height + kGap;
    // Each line brings its own gap. Five lines of 30 with a button of 80 give 110 + 80 + 24 + 5 *
    // 54 = 484.
    for (const auto& line : lines) height += line->getContentSize().height + kGap;
    auto* frame = windowparts::addFrame(window, kWidth, height);
    const auto box = windowparts::frameBox(*frame);

    float y = box.top() - kMargin;
    // The step down must match the one used for the height above, or the lines would run into the
    // button or leave a hole.
    for (const auto& line : lines) {
        line->setPosition(box.x, y);
        y -= line->getContentSize().height + kGap;
        window->addChild(line, Config::kTagWindowLabel, Config::kTagWindowLabel);
    }
    // Anchored at its bottom edge, the button keeps the margin to the frame's foot whatever its
    // height.
    ok->setAnchorPoint({0.5f, 0.0f});
    ok->setPosition(box.x, box.bottom() + kMargin);
    ok->setTag(Config::kTagWindowOk);  // reachable as 100222/100229/100229
    windowparts::addMenu(window, {ok}, Config::kTagWindowOk);
    return window;
}
