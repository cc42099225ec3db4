/*
 * Draws a string from a texture divided into equal cells, one cell for each byte of the text.
 * create() sets the cell size before the string because setString() computes the content size from
 * it, and draw() derives the grid from the texture's size and issues one quad per mapped
 * character.
 */
#include "engine/core/Director.h"
#include "engine/render/Quad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"

namespace engine {

LabelAtlas::LabelAtlas() { anchor_ = Vec2(0.5f, 0.5f); }

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                               int itemHeight, char startChar) {
    auto label = make<LabelAtlas>();
    label->file_ = charMapFile;
    label->itemW_ = std::max(0, itemWidth);
    label->itemH_ = std::max(0, itemHeight);
    label->start_ = startChar;
    label->texture_ = Director::instance().textures().addImage(charMapFile);  // a missing map is logged
    label->setString(text);
    return label;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Characters missing from the map count towards the width too, matching the blank cells draw()
    // leaves.
    setContentSize(Size(static_cast<float>(itemW_) * static_cast<float>(text_.size()), static_cast<float>(itemH_)));
}

void LabelAtlas::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    if (!texture_ || itemW_ <= 0 || itemH_ <= 0) return;
    // Only whole cells count. A texture smaller than one cell gives 0 and ends the draw before the
    // division by columns below.
    const int columns = texture_->width() / itemW_;
    const int rows = texture_->height() / itemH_;
    if (columns <= 0 || rows <= 0) return;
    const Color4B colour(state.color, state.opacity);
    const float w = static_cast<float>(itemW_), h = static_cast<float>(itemH_);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Characters outside the map leave their cell blank.
        const int cell = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(start_);
        if (cell < 0 || cell >= columns * rows) continue;
        // Cells run left to right, then down: with '0' as start and 4 columns, '7' is cell 7, in
        // column 3 of row 1.
        const Rect source(static_cast<float>(cell % columns) * w, static_cast<float>(cell / columns) * h, w, h);
        Vec2 corners[4];
        const float x = static_cast<float>(i) * w;
        quadCorners(transform, x, 0, x + w, h, corners);
        ctx.drawQuad(texture_, source, corners, colour);
    }
}

std::string LabelAtlas::describe() const { return "LabelAtlas text=\"" + text_ + "\""; }

}  // namespace engine
