/*
 * Builds a talk box from parts added as siblings under one parent, so removing the box picture
 * alone leaves the others standing. Positions chain from part to part: the box's size gives the
 * face its left edge, the face's width gives the text column, and the speaker's name gives the
 * typed text its height. Nothing is remembered here between calls; the nodes live on through the
 * parent, and the returned label is a borrowed pointer.
 */
#include "game/ui/TalkBox.h"

#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/records/LabelRPG.h"
#include "game/ui/Style.h"

namespace {
constexpr float kCharacterInterval = 0.04f;
// The size of every talk face: an empty face keeps the text where it would be.
constexpr engine::Size kFaceSize{180, 230};
}  // namespace

LabelRPG* addTalkBox(engine::Node* parent, engine::Vec2 centre, const TalkBoxLine& line, const TalkBoxTags& tags,
                     float markerFade, std::function<void()> onReady, const TalkBoxStyle& look) {
    auto box = engine::Sprite::create("serif_base.png");
    box->setPosition(centre);
    parent->addChild(box, tags.base, tags.base);
    const auto boxSize = box->getContentSize();

    auto face = line.face.empty() ? engine::Sprite::create() : engine::Sprite::create(line.face);
    if (line.face.empty()) face->setContentSize(kFaceSize);
    face->setAnchorPoint({0.0f, 0.5f});
    face->setPosition(centre.x - boxSize.width * 0.5f, centre.y + look.faceLift);
    parent->addChild(face, tags.parts, tags.parts);
    // The face is anchored at its left edge, so its x plus its width is where the text column
    // starts. A face at x 20 that is 180 wide puts the text at 200.
    const float textLeft = face->getPositionX() + face->getContentSize().width;

    auto speaker = engine::Label::createWithTTF(line.speaker, style::kFont, look.speakerSize);
    speaker->setTextColor(style::kInk);
    speaker->setAnchorPoint({0.0f, 0.5f});
    speaker->setPosition(textLeft, centre.y + boxSize.height * 0.5f - 40);
    parent->addChild(speaker, tags.parts, tags.parts);

    LabelRPG* typed = nullptr;
    if (auto text = LabelRPG::createWithTTF({style::kFont, look.textSize}, "", engine::TextHAlignment::Left, 0)) {
        text->setTextColor(style::kInk);
        text->setAlignment(engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        text->setLineSpacing(look.lineSpacing);
        text->basePosition = engine::Vec2(textLeft, speaker->getPositionY() - look.textDrop);
        text->setPosition(text->basePosition);
        parent->addChild(text, tags.text, tags.text);
        text->setStringWithRunText(line.text, kCharacterInterval);
        typed = text.get();
    }

    // A negative fade builds no marker, and onReady is then never called, since the marker's
    // action is its only caller.
    if (markerFade >= 0) {
        auto marker = engine::Label::createWithTTF(">>", style::kFont, style::kSizeMarker);
        marker->setTextColor(style::kInk);
        marker->setAnchorPoint({1.0f, 0.0f});
        // The anchor is the marker's bottom-right corner: for a box of 600 by 200 centred at (320,
        // 200) that corner lands at (610, 110).
        marker->setPosition(centre.x + boxSize.width * 0.5f - 10, centre.y - boxSize.height * 0.5f + 10);
        marker->setOpacity(0);
        // A plain pointer, so the callback does not itself keep the marker alive.
        auto* self = marker.get();
        using namespace engine::act;
        marker->runAction(sequence({
            fadeIn(markerFade),
            call([self, onReady = std::move(onReady)] {
                if (onReady) onReady();
                self->runAction(repeatForever(blink(2.0f, 1)));
            }),
        }));
        parent->addChild(marker, tags.parts, tags.parts);
    }
    return typed;
}
