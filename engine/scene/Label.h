#pragma once
// Text: TTF labels (SDL2_ttf, rendered strings cached as textures) and character-atlas labels.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // `dimensions` (0, 0) means one line per "\n", as wide as it needs. A width > 0 wraps at
    // that width (Chinese line-break rules: no line starts with closing punctuation) and makes
    // the label that wide; a height > 0 fixes its height (the text is aligned within it).
    // A missing font is logged; the label still works and draws nothing.
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size dimensions = {0, 0}, TextHAlignment h = TextHAlignment::Left,
                                                TextVAlignment v = TextVAlignment::Top);
    Label();
    // What createWithTTF does to a label made by a subclass; false if the font cannot be opened
    // (the label is set up anyway and draws nothing).
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions = {0, 0},
                     TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top);

    void setString(const std::string& text);  // re-renders only if the text changed
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    // The outline widens the text block by `size` on every side.
    void enableOutline(Color4B colour, int size);
    void disableOutline();
    Color4B getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }
    void setMaxLineWidth(float width);  // wrap width; 0: no wrapping. The label is as wide as its widest line.
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setDimensions(float width, float height);
    void setWidth(float width) { setMaxLineWidth(width); }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setLineSpacing(float extra);
    void setFont(const std::string& fontFile, float fontSize);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }

    // The content size follows the text: it is laid out at once on every change (fonts are
    // measured even with the null renderer).
    // The lines as wrapped (for tests of the line-break rules).
    std::vector<std::string> getLines() const { return lines_; }
    // How many times the text was rendered into a texture (re-rendering is what labels avoid).
    int getRenderCount() const { return renders_; }
    // The picture the label draws at a render scale (nothing for empty text or a missing font).
    std::optional<Image> renderImage(float scale) const;
    // Where the text's ink lies, in node space (origin bottom-left, y up), measured at design
    // size; nothing for empty text, a missing font or text without ink (spaces).
    std::optional<Rect> inkBounds() const;

    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

private:
    void layout();
    void render(Renderer& renderer, float scale);
    std::string text_, fontFile_;
    float fontSize_ = 12;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 0};
    int outlineSize_ = 0;
    float maxLineWidth_ = 0, fixedWidth_ = 0, fixedHeight_ = 0, lineSpacing_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;  // design units, without the outline
    float lineSkip_ = 0;
    TexturePtr texture_;
    Size drawSize_;  // design size the texture covers (the content size, or a little more)
    bool textureDirty_ = true;
    float renderedScale_ = 0;
    int renders_ = 0;
};

// A label drawn from a picture of equal cells, in character order from `startChar`.
class LabelAtlas : public Node {
public:
    static std::shared_ptr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                              int itemHeight, char startChar);
    LabelAtlas();
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

private:
    std::string text_, file_;
    TexturePtr texture_;
    int itemW_ = 0, itemH_ = 0;
    char start_ = ' ';
};

}  // namespace engine
