#pragma once
// A renderer in front of a window's renderer that redraws only what changed. An idle game's
// screen is mostly still: each frame's drawing is recorded, compared with the last frame's,
// and only the rectangle that holds the differences is drawn again, into a picture of the whole
// screen kept between frames, which is then put on the window. A frame that draws exactly
// what the last one drew is not drawn or presented at all.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class DamageRenderer final : public Renderer {
public:
    explicit DamageRenderer(std::unique_ptr<Renderer> inner);

    // The next frame is drawn whole and presented (the window was exposed or resized).
    void invalidate() override { invalidated_ = true; }
    // The kept picture of the screen as it stands (tests).
    std::shared_ptr<Image> readCanvas();
    // What the window shows, as last presented (tests).
    std::shared_ptr<Image> readWindow();
    // What the last present() did, for tests and benchmarks.
    enum class LastFrame { Whole, Part, Skipped };
    LastFrame lastFrame() const { return last_; }
    // Frames presented whole, in part and skipped since the start (benchmarks).
    int framesOf(LastFrame kind) const { return counts_[static_cast<int>(kind)]; }
    // The rectangles drawn again by the last Part frame, in design coordinates.
    const std::vector<Rect>& lastDamage() const { return lastDamage_; }

    bool isNull() const override { return inner_->isNull(); }
    int outputWidth() const override { return inner_->outputWidth(); }
    int outputHeight() const override { return inner_->outputHeight(); }
    TexturePtr createTexture(const Image& image, const std::string& key) override {
        return inner_->createTexture(image, key);
    }
    TexturePtr createTexture(int width, int height, const std::string& key) override {
        return inner_->createTexture(width, height, key);
    }
    TexturePtr createTargetTexture(int width, int height) override {
        return inner_->createTargetTexture(width, height);
    }
    TexturePtr createStaticTexture(int width, int height, const std::string& key) override {
        return inner_->createStaticTexture(width, height, key);
    }
    bool fillRows(Texture& texture, int y, int rows, const std::uint8_t* rgba, int pitch) override {
        return inner_->fillRows(texture, y, rows, rgba, pitch);
    }
    bool owns(const Texture& texture) const override { return inner_->owns(texture); }
    std::size_t textureBytes() const override { return inner_->textureBytes(); }  // the canvas included

    void setTarget(Texture* target, float viewScale, Vec2 viewOffset) override;
    void clear(Color4B colour) override;
    void setClipRect(const Rect* designRect) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode mode) override;
    void present() override;
    std::shared_ptr<Image> readPixels() override;

private:
    enum class Kind : std::uint8_t { Target, Clear, Clip, Draw };
    struct Command {
        Kind kind = Kind::Draw;
        // Target: the texture (nullptr: the screen) and its view; Clear: colour; Clip: rect or none.
        const Texture* texture = nullptr;
        std::uint64_t serial = 0;
        float viewScale = 1;
        Vec2 viewOffset;
        Color4B colour;
        bool hasRect = false;
        Rect rect;
        // Draw: the batch as given, and whether it went to the screen.
        BlendMode mode = BlendMode::Normal;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool onScreen = true;
        Rect bounds;                   // of its triangles, filtering's reach included
        std::uint64_t sourceHash = 0;  // a drawn render target's content of this frame
        bool hidden = false;           // wholly under opaque draws that come after it
    };
    // Commands are kept from frame to frame and reused, so recording allocates nothing once
    // the buffers have grown: `count` of `commands` belong to the frame.
    struct Frame {
        std::vector<Command> commands;
        std::size_t count = 0;
        std::unordered_map<std::uint64_t, std::uint64_t> targetHashes;  // serial -> content hash
        Command& add(Kind kind);
        void reset() {
            count = 0;
            targetHashes.clear();
        }
    };

    // A few rectangles (design coordinates) that hold every difference from the last frame.
    struct Damage {
        static constexpr std::size_t kMaxRects = 4;
        std::vector<Rect> rects;
        void add(Rect r);
        static Rect unite(const Rect& a, const Rect& b);
    };
    // False when nothing visible differs; `whole` when the frames cannot be compared.
    bool findDamage(Damage& damage, bool& whole) const;
    Rect screenBounds() const;
    // Sends the recorded commands from `from` on; `damage` limits what reaches the screen.
    // `screen` is where the screen's drawing goes: the kept picture, or nullptr for the window.
    void replay(const Rect* damage, std::size_t from, bool screenOnly, Texture* screen);
    // Draws the part of screen batch `c` that can reach `area`: nothing when none of it can;
    // of a batch of quads, only the quads that can.
    void drawWithin(const Command& c, const Rect& area);
    bool ensureCanvas();
    // Puts the kept picture on the window: whole, or only `parts` (design coordinates) where
    // the window keeps the rest from the last frame.
    void showCanvas(const std::vector<Rect>* parts = nullptr);
    // Marks the screen draws that later opaque rectangles (solid colours, or pictures whose
    // pixels there are all opaque) cover entirely: drawing them would change no pixel.
    void markHidden();
    std::vector<bool> clipped_;
    std::vector<Rect> clips_, covers_, pieces_, nextPieces_;
    Damage damage_;                     // of the frame being presented, kept between frames
    std::vector<Vertex> keptVertices_;  // of drawWithin, kept between frames
    std::vector<int> keptIndices_;

    std::unique_ptr<Renderer> inner_;
    TexturePtr canvas_;
    Frame current_, previous_;
    std::uint64_t passHash_ = 0;  // the commands of the offscreen pass being recorded
    bool replayed_ = false;       // part of this frame was sent early to be read back
    std::size_t replayedUpTo_ = 0;
    bool resumeOnScreen_ = true;  // where a replay that resumes mid-frame draws
    bool invalidated_ = true;
    bool canvasValid_ = false;  // the kept picture holds the last frame presented
    bool hasPrevious_ = false;
    float screenScale_ = 1;
    Vec2 screenOffset_;
    LastFrame last_ = LastFrame::Whole;
    std::vector<Rect> lastDamage_;
    int counts_[3] = {0, 0, 0};
};

}  // namespace engine
