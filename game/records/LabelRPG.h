#pragma once
// A text label that reveals its text one whole UTF-8 character at a time, like the
// dialogue boxes of role-playing games. Used for every spoken line of the tutorial, the
// opening and the story player.
#include <memory>
#include <string>

#include "engine/scene/Label.h"

// The font configuration a typewriter label is made with.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
};

class LabelRPG : public engine::Label {
public:
    // nullptr when the font file does not exist or cannot be used.
    static std::shared_ptr<LabelRPG> createWithTTF(const TTFConfig& config, const std::string& text,
                                                   engine::TextHAlignment hAlignment, int maxLineWidth);
    ~LabelRPG() override;

    // Starts revealing `text`, one character every `interval` seconds (first step one interval
    // from now). The shown text is not cleared here; callers start from an empty label.
    void setStringWithRunText(const std::string& text, float interval);
    void stopSchedule();
    // Shows the whole text and re-places the label; the timer and the count are left alone.
    void showAllText();
    bool isTyping() const { return isScheduled(kTimerKey); }

    // Top-left reference point of the text; callers set it and place the label there.
    engine::Vec2 basePosition;

    static constexpr const char* kTimerKey = "textTimer";
    // Stand-in for the label's system font size, which only shifts the text by half its value.
    static constexpr float kSystemFontSize = 12;

private:
    void step(float dt);
    void placeAtBase();

    int revealed_ = 0;
    std::string fullText_;
};

// Byte length of the UTF-8 character starting with `lead`.
int utf8CharLength(unsigned char lead);
