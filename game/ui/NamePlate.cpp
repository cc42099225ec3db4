#include "game/ui/NamePlate.h"

#include <algorithm>

#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"
#include "game/ui/Style.h"

namespace {
constexpr int kSlots = 7;
constexpr int kTopTag = 37;  // the first character; the seventh is 31
int intAt(const engine::ValueMap& map, const char* key) { return engine::valueAt(map, key).asInt(); }
}  // namespace

int addNamePlate(engine::Node* parent, const std::string& name, const engine::ValueMap& entry, float baseY) {
    auto characters = engine::utf8::characters(name + "之墓");
    if (characters.size() > kSlots) characters.resize(kSlots);
    // The size depends on the number of characters, so an earlier plate goes first.
    for (int tag = kTopTag - kSlots + 1; tag <= kTopTag; ++tag) parent->removeChildByTag(tag);

    const int n = static_cast<int>(characters.size());
    const int height = intAt(entry, "height");
    const int size = std::min(height / n, intAt(entry, "text_size"));
    const float x = static_cast<float>(intAt(entry, "x"));
    const float y = baseY + static_cast<float>(intAt(entry, "y"));
    for (int e = 0; e < n; ++e) {
        const auto& character = characters[static_cast<std::size_t>(e)];
        auto label = engine::Label::createWithTTF(character, style::kFont, static_cast<float>(size));
        label->setTextColor(style::kNamePlate);
        const bool turned = character == "ー" || character == "-";
        label->setRotation(turned ? 90.0f : 0.0f);
        label->setAnchorPoint({0.5f, 0.5f});
        // The column is centred on the plate's point, its ends `height` apart.
        const float step = (static_cast<float>(height + n) - label->getContentSize().height) / static_cast<float>(n - 1);
        engine::Vec2 at(x, y + step * ((static_cast<float>(n) - 1) * 0.5f - static_cast<float>(e)));
        if (turned) at += engine::Vec2(-3, 5);
        label->setPosition(at);
        parent->addChild(label, kTopTag - e, kTopTag - e);
    }
    return n;
}
