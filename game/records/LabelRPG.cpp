#include "game/records/LabelRPG.h"

#include <string_view>

#include "engine/base/Check.h"
#include "engine/platform/FileUtils.h"

// Judges by the first byte alone: "A" (0x41) gives 1, while 墓 (E5 A2 93) gives 3.
int utf8CharLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead <= 0xDF) return 2;
    if (lead <= 0xEF) return 3;
    return 4;
}

std::shared_ptr<LabelRPG> LabelRPG::createWithTTF(const TTFConfig& config, const std::string& text,
                                                  engine::TextHAlignment hAlignment, int maxLineWidth) {
    if (config.fontFilePath.empty() || !engine::FileUtils::instance().isFileExist(config.fontFilePath)) {
        return nullptr;
    }
    auto label = std::make_shared<LabelRPG>();
    if (!label->initWithTTF("", config.fontFilePath, config.fontSize, engine::Size(0, 0), hAlignment,
                            engine::TextVAlignment::Top)) {
        return nullptr;
    }
    label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    label->setString(text);
    return label;
}

LabelRPG::~LabelRPG() = default;

void LabelRPG::setStringWithRunText(const std::string& text, float interval) {
    revealed_ = 0;
    fullText_ = text;
    schedule([this](float dt) { step(dt); }, interval, kTimerKey);
}

void LabelRPG::stopSchedule() { unschedule(kTimerKey); }

void LabelRPG::showAllText() {
    setString("");
    setString(fullText_);
    placeAtBase();
}

void LabelRPG::step(float) {
    if (revealed_ >= static_cast<int>(fullText_.size())) {
        unschedule(kTimerKey);
        return;
    }
    revealed_ += utf8CharLength(static_cast<unsigned char>(fullText_[revealed_]));
    // A text from a script that ends inside a character: show it whole rather than read past it.
    if (!ENGINE_CHECK(revealed_ <= static_cast<int>(fullText_.size()), "typewriter text ends inside a character"))
        revealed_ = static_cast<int>(fullText_.size());
    // A word joiner is not drawn: it comes with the character before it, costing no step.
    static constexpr std::string_view kWordJoiner = "\u2060";
    while (std::string_view(fullText_).substr(static_cast<std::size_t>(revealed_), kWordJoiner.size()) == kWordJoiner)
        revealed_ += static_cast<int>(kWordJoiner.size());
    setString(fullText_.substr(0, revealed_));
    placeAtBase();
}

void LabelRPG::placeAtBase() {
    // Keeps the top-left corner fixed while the text grows (the anchor stays at the centre).
    const engine::Size size = getContentSize();
    const float s = kSystemFontSize;
    // With the base at (100, 500) and a text of 60 by 20 the centre goes to (136, 484), so the
    // left edge stays at 106 and the top at 494 whatever the size.
    setPosition(basePosition.x + s / 2 + size.width / 2, basePosition.y - size.height / 2 - s / 2);
}
