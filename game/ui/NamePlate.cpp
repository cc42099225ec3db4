#include "game/ui/NamePlate.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"
#include "game/Tags.h"
#include "game/text/Strings.h"
#include "game/ui/Style.h"

namespace {

constexpr int kSlots = 7;
constexpr int kTopTag = Config::kTagNamePlateTop;  // the first character; the seventh is kTagNamePlateBottom
static_assert(kTopTag - kSlots + 1 == Config::kTagNamePlateBottom);
int intAt(const engine::ValueMap& map, const char* key) { return engine::valueAt(map, key).asInt(); }

// The part of a name-plate label that the even spacing measures, relative to its centre (y up):
// a full-width character counts as the whole square of "墓" (so 一 keeps its square); a narrow
// Latin letter or digit counts as its own ink, which sits low and small in the line.
struct PlateBox {
    float low, high;
};

PlateBox inkBox(const engine::Label& label) {
    const auto ink = label.inkBounds();
    const float half = label.getContentSize().height * 0.5f;
    if (!ink) return {0, 0};
    return {ink->getMinY() - half, ink->getMaxY() - half};
}

}  // namespace

int addNamePlate(engine::Node* parent, const std::string& name, const engine::ValueMap& entry, float baseY) {
    auto characters = engine::utf8::characters(name + Strings::get("plate.suffix"));
    if (characters.size() > kSlots) characters.resize(kSlots);
    // Every call lays the plate out afresh: the size depends on the number of characters.
    for (int tag = kTopTag - kSlots + 1; tag <= kTopTag; ++tag) parent->removeChildByTag(tag);

    const int n = static_cast<int>(characters.size());
    const int height = intAt(entry, "height");
    const int size = std::min(height / n, intAt(entry, "text_size"));
    const float x = static_cast<float>(intAt(entry, "x"));
    const float y = baseY + static_cast<float>(intAt(entry, "y"));
    std::vector<std::shared_ptr<engine::Label>> labels;
    std::vector<PlateBox> boxes;
    std::vector<bool> turned;
    for (const auto& character : characters) {
        auto label = engine::Label::createWithTTF(character, style::kFont, static_cast<float>(size));
        label->setTextColor(style::kNamePlate);
        turned.push_back(character == "ー" || character == "-");
        label->setRotation(turned.back() ? 90.0f : 0.0f);
        label->setAnchorPoint({0.5f, 0.5f});
        labels.push_back(label);
    }
    // Chinese names are spread over the plate at equal steps, centred on its y. The same column
    // holds any name: each character's box (its square, or a Latin letter's own ink) is placed
    // from the top with equal gaps, so letters sit as evenly as characters do.
    const auto square = inkBox(*engine::Label::createWithTTF("墓", style::kFont, static_cast<float>(size)));
    for (int e = 0; e < n; ++e) {
        const bool narrow = static_cast<unsigned char>(characters[static_cast<std::size_t>(e)][0]) < 0xE0;
        boxes.push_back(narrow && !turned[static_cast<std::size_t>(e)] ? inkBox(*labels[static_cast<std::size_t>(e)])
                                                                       : square);
    }
    const float lineHeight = labels.front()->getContentSize().height;
    const float step = (static_cast<float>(height + n) - lineHeight) / static_cast<float>(n - 1);
    const float top = y + step * (static_cast<float>(n) - 1) * 0.5f + square.high;
    const float bottom = y - step * (static_cast<float>(n) - 1) * 0.5f + square.low;
    float filled = 0;
    for (const auto& box : boxes) filled += box.high - box.low;
    const float gap = (top - bottom - filled) / static_cast<float>(n - 1);

    float cursor = top;
    for (int e = 0; e < n; ++e) {
        const auto& box = boxes[static_cast<std::size_t>(e)];
        engine::Vec2 at(x, cursor - box.high);
        cursor = at.y + box.low - gap;
        if (turned[static_cast<std::size_t>(e)]) at += engine::Vec2(-3, 5);
        labels[static_cast<std::size_t>(e)]->setPosition(at);
        parent->addChild(labels[static_cast<std::size_t>(e)], kTopTag - e, kTopTag - e);
    }
    return n;
}
