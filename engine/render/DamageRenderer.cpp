/*
 * Records each frame's target, clear, clip and draw calls as commands, and sends nothing to the
 * wrapped renderer until present() or readPixels() replays them. present() marks the draws hidden
 * under later opaque ones, compares the commands by index with the last frame's, and from the
 * damage found either skips the frame, redraws parts of the kept canvas, or draws it whole.
 * Offscreen passes are summed up in passHash_ and targetHashes, so a screen draw that uses a
 * changed target counts as changed although its own vertices are the same. At the end the two
 * frames are swapped, and the recording state goes back to the screen.
 */
#include "engine/render/DamageRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// The start value of each pass hash. In targetHashes a zero means that no pass has been summed up
// yet, and this value then takes its place.
constexpr std::uint64_t kSeed = 1469598103934665603ull;

// Folds the bytes in one at a time, xor and then multiply, so their order matters as well as their
// values. A size of 0 returns the hash unchanged.
std::uint64_t mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
template <class T>
std::uint64_t mixValue(std::uint64_t h, const T& v) {
    // The object's raw bytes are hashed, not its meaning: 0.0f and -0.0f compare equal but hash
    // differently. Such a mismatch costs a redraw and never hides a change.
    return mix(h, &v, sizeof v);
}

// Floats are compared exactly, so the smallest movement counts as a change.
bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

// Filtering and outlines reach a little past a triangle's corners.
constexpr float kMargin = 2;

// A box that grows around vertices. Until the first add() the corners are mere zeros, so callers
// check `any` or make sure that at least one vertex has been added before they trust rect().
struct Bounds {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(const Vertex& v) {
        if (!any) {
            // The first vertex sets both corners. Growing from the zeros instead would drag the
            // origin into every box.
            x0 = x1 = v.x;
            y0 = y1 = v.y;
            any = true;
            return;
        }
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    // The margin widens both sides: corners from x 10 to 30 give a rectangle that starts at 8 and
    // is 24 wide.
    Rect rect() const { return Rect(x0 - kMargin, y0 - kMargin, x1 - x0 + 2 * kMargin, y1 - y0 + 2 * kMargin); }
};

// Rectangles that don't meet give a size of zero, never a negative one: 0..10 and 20..30 start at
// 20 with width max(0, -10) = 0. Callers test the size to see whether anything is left.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

DamageRenderer::DamageRenderer(std::unique_ptr<Renderer> inner) : inner_(std::move(inner)) {}

DamageRenderer::Command& DamageRenderer::Frame::add(Kind kind) {
    // A slot left from an earlier frame is reused when there is one, so each field has to be reset
    // here; a new field in Command needs its line too. Clearing the vectors keeps their capacity.
    // The reference returned holds until the next add(), which may move the commands.
    if (count == commands.size()) commands.emplace_back();
    Command& c = commands[count++];
    c.kind = kind;
    c.texture = nullptr;
    c.serial = 0;
    c.viewScale = 1;
    c.viewOffset = Vec2();
    c.colour = Color4B();
    c.hasRect = false;
    c.rect = Rect();
    c.mode = BlendMode::Normal;
    c.vertices.clear();
    c.indices.clear();
    c.onScreen = true;
    c.bounds = Rect();
    c.sourceHash = 0;
    c.hidden = false;
    return c;
}

void DamageRenderer::setTarget(Texture* target, float viewScale, Vec2 viewOffset) {
    // Leaving an offscreen pass: its content is summed up for the draws that use it.
    if (const Texture* leaving = currentTarget()) {
        // This must come before rememberTarget(), while currentTarget() still names the pass being
        // left. A target drawn in several passes of one frame chains their hashes, so a change in
        // an earlier pass still shows in the result.
        auto& hash = current_.targetHashes[leaving->serial()];
        hash = mixValue(hash ? hash : kSeed, passHash_);
    }
    passHash_ = kSeed;
    Command& c = current_.add(Kind::Target);
    c.texture = target;
    // The serial is what frames are compared by, and the pointer is what replay draws with.
    c.serial = target ? target->serial() : 0;
    c.viewScale = viewScale;
    c.viewOffset = viewOffset;
    rememberTarget(target, viewScale, viewOffset);
    // Only the screen's view is kept here; screenBounds() and showCanvas() use it to convert
    // between design coordinates and window pixels.
    if (!target) {
        screenScale_ = viewScale;
        screenOffset_ = viewOffset;
    }
}

void DamageRenderer::clear(Color4B colour) {
    Command& c = current_.add(Kind::Clear);
    c.colour = colour;
    // Each kind of command adds its own number (1, 2 or 3) first, so that commands of different
    // kinds with the same bytes leave different hashes. Screen commands are not hashed, since
    // findDamage() compares them directly.
    if (currentTarget()) passHash_ = mixValue(passHash_ + 1, colour);
}

void DamageRenderer::setClipRect(const Rect* designRect) {
    Command& c = current_.add(Kind::Clip);
    c.hasRect = designRect != nullptr;
    if (designRect) c.rect = *designRect;
    if (currentTarget()) passHash_ = mixValue(mixValue(passHash_ + 2, c.hasRect), c.rect);
}

void DamageRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                   int indexCount, BlendMode mode) {
    // An empty batch leaves no command, so a recorded draw has at least one vertex and one index.
    if (!vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    Command& c = current_.add(Kind::Draw);
    c.texture = texture;
    c.serial = texture ? texture->serial() : 0;
    c.mode = mode;
    // The batch is copied because it is drawn later, in replay(), when the caller's arrays may be
    // gone or reused.
    c.vertices.assign(vertices, vertices + vertexCount);
    c.indices.assign(indices, indices + indexCount);
    c.onScreen = currentTarget() == nullptr;
    Bounds bounds;
    for (int i = 0; i < vertexCount; ++i) bounds.add(vertices[i]);
    c.bounds = bounds.rect();
    if (texture) {
        // Finds a hash only if the texture was a target in a pass already left this frame. A
        // texture not drawn into this frame keeps sourceHash 0 and is told apart by its serial.
        const auto drawn = current_.targetHashes.find(texture->serial());
        if (drawn != current_.targetHashes.end()) c.sourceHash = drawn->second;
    }
    if (!c.onScreen) {
        // The source's hash goes in as well, so a change passes on through a target that is drawn
        // into another target.
        passHash_ = mixValue(mixValue(mixValue(passHash_ + 3, c.serial), mode), c.sourceHash);
        passHash_ = mix(passHash_, vertices, sizeof(Vertex) * static_cast<std::size_t>(vertexCount));
        passHash_ = mix(passHash_, indices, sizeof(int) * static_cast<std::size_t>(indexCount));
    }
    ++drawCalls_;
    // Counts six indices to a quad: 12 indices add 2.
    quads_ += indexCount / 6;
}

void DamageRenderer::Damage::add(Rect r) {
    // Drops what intersect() left empty, such as a change that lies off the screen or outside the
    // clip.
    if (r.size.width <= 0 || r.size.height <= 0) return;
    // Rectangles that touch or nearly touch become one: fewer passes, little extra area.
    constexpr float kNear = 24;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& q = rects[i];
        // Both axes have to be near. If one rectangle ends at x 100 and the other starts at 120,
        // 120 <= 100 + 24 holds, and they merge if their y ranges are near too.
        if (r.getMinX() <= q.getMaxX() + kNear && q.getMinX() <= r.getMaxX() + kNear &&
            r.getMinY() <= q.getMaxY() + kNear && q.getMinY() <= r.getMaxY() + kNear) {
            // Computed before the erase, which invalidates `q`. The call below ends because each
            // round takes one rectangle out of the list.
            const Rect merged = unite(q, r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            add(merged);  // the larger rectangle may now meet another
            return;
        }
    }
    // A fifth separate rectangle folds everything into one, so a part frame never takes more than
    // kMaxRects passes. The price is that unchanged area between them is drawn again.
    if (rects.size() == kMaxRects) {
        Rect all = r;
        for (const auto& q : rects) all = unite(all, q);
        rects.assign(1, all);
        return;
    }
    rects.push_back(r);
}

Rect DamageRenderer::Damage::unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect DamageRenderer::screenBounds() const {
    // The part of design space the window shows.
    const float w = static_cast<float>(inner_->outputWidth()), h = static_cast<float>(inner_->outputHeight());
    const float scale = screenScale_ > 0 ? screenScale_ : 1;
    // Undoes pixel = design * scale + offset. A window 960 wide with scale 2 and offset 160 shows
    // design x from -80, 480 wide.
    return Rect(-screenOffset_.x / scale, -screenOffset_.y / scale, w / scale, h / scale);
}

bool DamageRenderer::findDamage(Damage& damage, bool& whole) const {
    // Cleared first; each `return whole = true` below both sets it and reports a change. The
    // frames are compared command by command at the same index, so a different count or kind ends
    // the comparison at once.
    whole = false;
    const auto& now = current_.commands;
    const auto& before = previous_.commands;
    if (current_.count != previous_.count) return whole = true;
    const Rect screen = screenBounds();
    bool onScreen = true;
    bool clipped = false;
    Rect clip;
    // What a changed batch can touch: its triangles' bounds, inside the clip then in force.
    auto touched = [&](const Bounds& b) {
        if (!b.any) return;
        Rect r = intersect(b.rect(), screen);
        if (clipped) r = intersect(r, clip);
        damage.add(r);
    };
    for (std::size_t i = 0; i < current_.count; ++i) {
        const Command& a = now[i];
        const Command& b = before[i];
        if (a.kind != b.kind) return whole = true;
        switch (a.kind) {
            case Kind::Target:
                // Serials are compared instead of pointers, as a new texture may get the address
                // of one that was freed.
                if (a.serial != b.serial || a.viewScale != b.viewScale || a.viewOffset != b.viewOffset)
                    return whole = true;
                onScreen = a.texture == nullptr;
                if (onScreen) clipped = false;
                break;
            case Kind::Clear:
                if (a.colour != b.colour) return whole = true;
                if (onScreen) clipped = false;
                break;
            case Kind::Clip:
                // A changed clip can show or hide pixels of draws that did not change themselves,
                // so comparing vertices would miss them.
                if (a.hasRect != b.hasRect || (a.hasRect && !(a.rect == b.rect))) return whole = true;
                if (onScreen) {
                    clipped = a.hasRect;
                    clip = a.rect;
                }
                break;
            case Kind::Draw: {
                if (a.onScreen != b.onScreen) return whole = true;
                if (!a.onScreen) break;  // offscreen passes reach the screen through sourceHash
                // With another texture, blend mode or source content, every pixel of the batch may
                // differ although no vertex moved.
                const bool sameKind = a.serial == b.serial && a.mode == b.mode && a.sourceHash == b.sourceHash;
                if (sameKind && a.indices == b.indices && a.vertices.size() == b.vertices.size()) {
                    // The same batch: only the triangles that moved or changed count, each quad
                    // (two triangles) on its own.
                    for (std::size_t t = 0; t + 2 < a.indices.size(); t += 3) {
                        bool differs = false;
                        for (int k = 0; k < 3; ++k) {
                            const auto vi = static_cast<std::size_t>(a.indices[t + static_cast<std::size_t>(k)]);
                            // A negative index becomes a huge number in the cast, so this one test
                            // catches both ends of the range.
                            if (vi >= a.vertices.size()) return whole = true;
                            if (!sameVertex(a.vertices[vi], b.vertices[vi])) differs = true;
                        }
                        if (!differs) continue;
                        // Holds the triangle's old and new places, because the old one must be
                        // painted over. A quad that moves from x 10..20 to 15..25 damages 8..27,
                        // margin included.
                        Bounds moved;
                        for (int k = 0; k < 3; ++k) {
                            const auto vi = static_cast<std::size_t>(a.indices[t + static_cast<std::size_t>(k)]);
                            moved.add(a.vertices[vi]);
                            moved.add(b.vertices[vi]);
                        }
                        touched(moved);
                    }
                } else {
                    // The triangles can't be paired up, so everything that either batch covers
                    // counts as changed.
                    Bounds all;
                    for (const auto& v : a.vertices) all.add(v);
                    for (const auto& v : b.vertices) all.add(v);
                    touched(all);
                }
                break;
            }
        }
    }
    // The list can be empty although commands differ, when the changes lie wholly outside the
    // screen or the clip. Such a frame needs no drawing.
    return !damage.rects.empty();
}

namespace {

// `r` less `c`: up to four rectangles, appended to `out`.
void subtract(const Rect& r, const Rect& c, std::vector<Rect>& out) {
    // The strips below and above take the full width, and those at the sides only the height
    // between them, so the pieces don't overlap. Taking 2..8 from 0..10 on both axes leaves two
    // strips of 10 by 2 and two of 2 by 6: 64 of the 100 units.
    const float x0 = r.getMinX(), y0 = r.getMinY(), x1 = r.getMaxX(), y1 = r.getMaxY();
    const float cx0 = std::max(x0, c.getMinX()), cy0 = std::max(y0, c.getMinY());
    const float cx1 = std::min(x1, c.getMaxX()), cy1 = std::min(y1, c.getMaxY());
    if (cx0 >= cx1 || cy0 >= cy1) {
        out.push_back(r);
        return;
    }
    if (y0 < cy0) out.emplace_back(x0, y0, x1 - x0, cy0 - y0);
    if (cy1 < y1) out.emplace_back(x0, cy1, x1 - x0, y1 - cy1);
    if (x0 < cx0) out.emplace_back(x0, cy0, cx0 - x0, cy1 - cy0);
    if (cx1 < x1) out.emplace_back(cx1, cy0, x1 - cx1, cy1 - cy0);
}

// The rectangle of quad `q` of a batch when it is one drawn upright (bottom-left, bottom-right,
// top-right, top-left, as sprites are), else false.
bool uprightQuad(const std::vector<Vertex>& v, const std::vector<int>& idx, std::size_t q, Rect& rect) {
    // The caller must have checked that there are four vertices and six indices for each quad; no
    // index here is tested against the sizes.
    const std::size_t b = q * 4;
    static const int kPattern[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k)
        if (idx[q * 6 + static_cast<std::size_t>(k)] != static_cast<int>(b) + kPattern[k]) return false;
    const Vertex &bl = v[b], &br = v[b + 1], &tr = v[b + 2], &tl = v[b + 3];
    // Rotated or skewed quads fail this exact test. Mirrored ones pass, which is why the rectangle
    // is built with min and fabs.
    if (bl.x != tl.x || br.x != tr.x || bl.y != br.y || tl.y != tr.y) return false;
    rect = Rect(std::min(bl.x, br.x), std::min(bl.y, tl.y), std::fabs(br.x - bl.x), std::fabs(tl.y - bl.y));
    return rect.size.width > 0 && rect.size.height > 0;
}

}  // namespace

// Works in two passes over the commands: forward to find the clip over each draw, then backward to
// gather covers and test the draws beneath them. When in doubt a draw stays visible, which costs
// time but changes no pixel.
void DamageRenderer::markHidden() {
    const std::size_t n = current_.count;
    auto& commands = current_.commands;
    clipped_.assign(n, false);
    clips_.resize(n);
    // Forward: the clip each screen draw is under; every screen pass must share one view.
    bool onScreen = true, clipped = false, viewSet = false;
    float scale = 1;
    Vec2 offset;
    Rect clip;
    for (std::size_t i = 0; i < n; ++i) {
        const Command& c = commands[i];
        switch (c.kind) {
            case Kind::Target:
                onScreen = c.texture == nullptr;
                if (!onScreen) break;
                clipped = false;
                // Rectangles of two different views can't be compared in design coordinates.
                // Leaving here is harmless, as Frame::add() set `hidden` to false on each command.
                if (viewSet && (c.viewScale != scale || !(c.viewOffset == offset))) return;
                viewSet = true;
                scale = c.viewScale;
                offset = c.viewOffset;
                break;
            case Kind::Clear:
                if (onScreen) clipped = false;
                break;
            case Kind::Clip:
                if (onScreen) {
                    clipped = c.hasRect;
                    clip = c.rect;
                }
                break;
            case Kind::Draw:
                clipped_[i] = clipped;
                clips_[i] = clip;
                break;
        }
    }
    // Backward: what the later opaque rectangles cover. Their edges are pulled in by a pixel
    // and a little, so that no pixel they only partly cover counts.
    const float inset = (scale > 0 ? 1.0f / scale : 1.0f) + 1.0f;
    const Rect screen = screenBounds();
    constexpr std::size_t kMaxCovers = 16, kMaxPieces = 32;
    covers_.clear();
    // Going backward, the covers gathered so far all come from later draws. A batch is tested
    // before it adds its own quads, so it can't hide itself.
    for (std::size_t i = n; i-- > 0;) {
        Command& c = commands[i];
        if (c.kind != Kind::Draw || !c.onScreen || c.vertices.empty()) continue;
        Bounds bounds;
        for (const auto& v : c.vertices) bounds.add(v);
        Rect r = intersect(bounds.rect(), screen);
        if (clipped_[i]) r = intersect(r, clips_[i]);
        if (!covers_.empty()) {
            // Cuts each cover out of the batch's area in turn; if nothing is left, the covers
            // together hide it, even if no single one does.
            pieces_.assign(1, r);
            for (const Rect& cover : covers_) {
                nextPieces_.clear();
                for (const Rect& p : pieces_) subtract(p, cover, nextPieces_);
                pieces_.swap(nextPieces_);
                // Past the limit the search stops with pieces left over, so the batch counts as
                // visible.
                if (pieces_.empty() || pieces_.size() > kMaxPieces) break;
            }
            if (pieces_.empty()) {
                c.hidden = true;
                // A hidden batch adds no covers, since its area is already covered by later ones.
                continue;
            }
        }
        // An opaque batch adds its upright quads as covers.
        const bool blendsAsIs = c.mode == BlendMode::Normal || c.mode == BlendMode::Premultiplied;
        if (covers_.size() >= kMaxCovers || (c.mode != BlendMode::Opaque && !blendsAsIs)) continue;
        if (c.vertices.size() % 4 != 0 || c.indices.size() != c.vertices.size() / 4 * 6) continue;
        for (std::size_t q = 0; q < c.vertices.size() / 4 && covers_.size() < kMaxCovers; ++q) {
            Rect quad;
            if (!uprightQuad(c.vertices, c.indices, q, quad)) continue;
            const Vertex* v = &c.vertices[q * 4];
            if (c.mode != BlendMode::Opaque) {
                if (v[0].color.a != 255 || v[1].color.a != 255 || v[2].color.a != 255 || v[3].color.a != 255) continue;
                if (c.texture) {
                    // Vertices 0 and 2 are opposite corners; min and max keep the range in order
                    // for flipped pictures.
                    const float u0 = std::min(v[0].u, v[2].u), u1 = std::max(v[0].u, v[2].u);
                    const float v0 = std::min(v[0].v, v[2].v), v1 = std::max(v[0].v, v[2].v);
                    if (!c.texture->opaqueWithin(u0, v0, u1, v1)) continue;
                }
            }
            // Edges at or past the screen's stay where they are: no pixel lies beyond them.
            const float far = 1e5f;  // well past any screen, small enough to keep float precision
            const float x0 = quad.getMinX() <= screen.getMinX() ? -far : quad.getMinX() + inset;
            const float y0 = quad.getMinY() <= screen.getMinY() ? -far : quad.getMinY() + inset;
            const float x1 = quad.getMaxX() >= screen.getMaxX() ? far : quad.getMaxX() - inset;
            const float y1 = quad.getMaxY() >= screen.getMaxY() ? far : quad.getMaxY() - inset;
            // At scale 1 a quad from 10 to 50 covers 12 to 48. One narrower than both insets gets
            // a negative width and is dropped below.
            Rect cover(x0, y0, x1 - x0, y1 - y0);
            if (clipped_[i]) cover = intersect(cover, clips_[i]);
            if (cover.size.width > 0 && cover.size.height > 0) covers_.push_back(cover);
        }
    }
}

bool DamageRenderer::ensureCanvas() {
    const int w = inner_->outputWidth(), h = inner_->outputHeight();
    // True tells present() that the canvas holds no earlier frame. A canvas is made anew when the
    // output size changes or the wrapped renderer no longer owns it; with an output size of zero
    // there is none.
    if (canvas_ && canvas_->width() == w && canvas_->height() == h && inner_->owns(*canvas_)) return false;
    canvas_ = w > 0 && h > 0 ? inner_->createTargetTexture(w, h) : nullptr;
    return true;
}

void DamageRenderer::replay(const Rect* damage, std::size_t from, bool screenOnly, Texture* screen) {
    // A frame starts on the screen. A replay that resumes after readPixels() goes on where the
    // last one stopped.
    bool onScreen = from == 0 || resumeOnScreen_;
    bool screenClipEmpty = false;
    Rect screenClip;  // the node's own clip on the screen
    bool screenHasClip = false;
    Rect screenArea;  // what a screen draw can change: the damage within the clip
    auto applyScreenClip = [&] {
        if (!damage) {
            inner_->setClipRect(screenHasClip ? &screenClip : nullptr);
            screenClipEmpty = false;
            return;
        }
        // The command's clip is narrowed to the damage, so pixels outside it keep the last frame's
        // picture. If nothing is left, no clip is sent, and draws are skipped by screenClipEmpty
        // instead.
        screenArea = screenHasClip ? intersect(screenClip, *damage) : *damage;
        screenClipEmpty = screenArea.size.width <= 0 || screenArea.size.height <= 0;
        if (!screenClipEmpty) inner_->setClipRect(&screenArea);
    };
    for (std::size_t i = from; i < current_.count; ++i) {
        const Command& c = current_.commands[i];
        // The offscreen pictures were already redrawn by the first damage pass. Target commands
        // still go through, because they tell when drawing returns to the screen.
        if (screenOnly && !onScreen && c.kind != Kind::Target) continue;
        switch (c.kind) {
            case Kind::Target:
                onScreen = c.texture == nullptr;
                // The const_cast gives back what setTarget() received as a plain pointer; Command
                // stores it as const because draws share the field.
                inner_->setTarget(onScreen ? screen : const_cast<Texture*>(c.texture), c.viewScale, c.viewOffset);
                if (onScreen) applyScreenClip();
                break;
            case Kind::Clear:
                if (onScreen && damage) {
                    // Clearing ignores the clip: paint the damaged part instead.
                    if (screenClipEmpty) break;
                    const Rect& r = *damage;
                    const Vertex v[4] = {{r.getMinX(), r.getMinY(), c.colour, 0, 0},
                                         {r.getMaxX(), r.getMinY(), c.colour, 0, 0},
                                         {r.getMaxX(), r.getMaxY(), c.colour, 0, 0},
                                         {r.getMinX(), r.getMaxY(), c.colour, 0, 0}};
                    const int idx[6] = {0, 1, 2, 0, 2, 3};
                    inner_->drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Opaque);
                } else {
                    inner_->clear(c.colour);
                    if (onScreen) applyScreenClip();
                    else inner_->setClipRect(nullptr);
                }
                break;
            case Kind::Clip:
                if (onScreen) {
                    screenHasClip = c.hasRect;
                    screenClip = c.rect;
                    applyScreenClip();
                } else {
                    inner_->setClipRect(c.hasRect ? &c.rect : nullptr);
                }
                break;
            case Kind::Draw:
                if (onScreen && (screenClipEmpty || c.hidden)) break;
                if (onScreen && damage) {
                    drawWithin(c, screenArea);
                    break;
                }
                inner_->drawTriangles(c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                      c.indices.data(), static_cast<int>(c.indices.size()), c.mode);
                break;
        }
    }
    inner_->setClipRect(nullptr);
    // Kept for a later replay that starts in the middle of this frame.
    resumeOnScreen_ = onScreen;
}

void DamageRenderer::drawWithin(const Command& c, const Rect& area) {
    // Outside the clip a draw changes no pixel; leaving it out spares its vertices the trip
    // through SDL and the GL driver (at rest, most of the screen's batches and quads).
    if (!c.bounds.intersectsRect(area)) return;
    const std::size_t quads = c.vertices.size() / 4;
    // A single quad is left out because the bounds test above has already decided for it.
    const bool quadBatch = quads > 1 && c.vertices.size() % 4 == 0 && c.indices.size() == quads * 6;
    keptVertices_.clear();
    keptIndices_.clear();
    bool all = !quadBatch;
    for (std::size_t q = 0; q < quads && !all; ++q) {
        const int base = static_cast<int>(q * 4);
        const int* idx = &c.indices[q * 6];
        Bounds quad;
        for (int k = 0; k < 6; ++k) {
            if (idx[k] < base || idx[k] >= base + 4) {
                all = true;  // not a batch of separate quads: drawn whole
                break;
            }
        }
        if (all) break;
        // Goes through Bounds for its margin, so a quad whose filtered edge reaches into the area
        // is kept.
        for (int k = 0; k < 4; ++k) quad.add(c.vertices[q * 4 + static_cast<std::size_t>(k)]);
        if (!quad.rect().intersectsRect(area)) continue;
        const int first = static_cast<int>(keptVertices_.size());
        keptVertices_.insert(keptVertices_.end(), c.vertices.begin() + base, c.vertices.begin() + base + 4);
        // Moves the indices to the quad's new place. If quads 1 and 3 are kept, quad 3 has base 12
        // and first 4, so index 14 becomes 6.
        for (int k = 0; k < 6; ++k) keptIndices_.push_back(idx[k] - base + first);
    }
    // If no quad fell out, the recorded arrays are sent as they are. If none was kept, nothing is
    // drawn.
    if (all || keptVertices_.size() == c.vertices.size()) {
        inner_->drawTriangles(c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                              static_cast<int>(c.indices.size()), c.mode);
    } else if (!keptVertices_.empty()) {
        inner_->drawTriangles(c.texture, keptVertices_.data(), static_cast<int>(keptVertices_.size()),
                              keptIndices_.data(), static_cast<int>(keptIndices_.size()), c.mode);
    }
}

// Needs a canvas, which present() checks before each call. It shares the kept buffers with
// drawWithin(), so it must run after the replay is done.
void DamageRenderer::showCanvas(const std::vector<Rect>* parts) {
    inner_->setTarget(nullptr, 1.0f, Vec2(0, 0));
    inner_->setClipRect(nullptr);
    const float w = static_cast<float>(canvas_->width()), h = static_cast<float>(canvas_->height());
    const Color4B white(255, 255, 255, 255);
    keptVertices_.clear();
    keptIndices_.clear();
    auto addQuad = [&](float x0, float y0, float x1, float y1) {
        // Window pixels with y upwards; the picture's first row is the window's top.
        const int base = static_cast<int>(keptVertices_.size());
        // With h = 720, y0 = 180 gives v = 0.75.
        keptVertices_.push_back({x0, y0, white, x0 / w, 1 - y0 / h});
        keptVertices_.push_back({x1, y0, white, x1 / w, 1 - y0 / h});
        keptVertices_.push_back({x1, y1, white, x1 / w, 1 - y1 / h});
        keptVertices_.push_back({x0, y1, white, x0 / w, 1 - y1 / h});
        for (int k : {0, 1, 2, 0, 2, 3}) keptIndices_.push_back(base + k);
    };
    if (!parts) {
        addQuad(0, 0, w, h);
    } else {
        // Whole pixels around each part, so that the copy samples the picture one to one.
        for (const Rect& r : *parts) {
            // Rounds outwards and then limits to the window: design x 10..21 at scale 1.5 and
            // offset 0 is 15..31.5, copied as 15..32.
            const float x0 = std::clamp(std::floor(r.getMinX() * screenScale_ + screenOffset_.x), 0.0f, w);
            const float y0 = std::clamp(std::floor(r.getMinY() * screenScale_ + screenOffset_.y), 0.0f, h);
            const float x1 = std::clamp(std::ceil(r.getMaxX() * screenScale_ + screenOffset_.x), 0.0f, w);
            const float y1 = std::clamp(std::ceil(r.getMaxY() * screenScale_ + screenOffset_.y), 0.0f, h);
            if (x1 > x0 && y1 > y0) addQuad(x0, y0, x1, y1);
        }
    }
    // Parts that shrink to nothing at the window's edge may leave no quad at all.
    if (keptVertices_.empty()) return;
    inner_->drawTriangles(canvas_.get(), keptVertices_.data(), static_cast<int>(keptVertices_.size()),
                          keptIndices_.data(), static_cast<int>(keptIndices_.size()), BlendMode::Opaque);
}

std::shared_ptr<Image> DamageRenderer::readPixels() {
    // Reading back needs this frame drawn whole: a screenshot never shows a frame half old.
    // (and the commands before it reach their targets).
    ensureCanvas();
    // Sends only the commands not sent yet, so several reads in one frame don't draw anything
    // twice.
    replay(nullptr, replayedUpTo_, false, canvas_.get());
    replayedUpTo_ = current_.count;
    // Makes present() take the whole path, as this frame's commands are already partly in the
    // canvas.
    replayed_ = true;
    Texture* target = currentTarget();
    // The replay may have ended on the canvas or on another target, so the one being recorded is
    // set again before reading.
    inner_->setTarget(target ? target : canvas_.get(), currentViewScale(), currentViewOffset());
    return inner_->readPixels();
}

std::shared_ptr<Image> DamageRenderer::readWindow() {
    inner_->setTarget(nullptr, 1.0f, Vec2(0, 0));
    return inner_->readPixels();
}

std::shared_ptr<Image> DamageRenderer::readCanvas() {
    if (!canvas_) return nullptr;
    inner_->setTarget(canvas_.get(), 1.0f, Vec2(0, 0));
    auto image = inner_->readPixels();
    // Puts the window back as the target, so that the canvas does not stay bound after the read.
    inner_->setTarget(nullptr, 1.0f, Vec2(0, 0));
    return image;
}

void DamageRenderer::present() {
    if (const Texture* leaving = currentTarget()) {
        auto& hash = current_.targetHashes[leaving->serial()];
        hash = mixValue(hash ? hash : kSeed, passHash_);
    }
    const bool newCanvas = ensureCanvas();
    markHidden();
    Damage& damage = damage_;
    damage.rects.clear();
    // Stays true when findDamage() is not run, that is for a fresh or already replayed frame.
    bool whole = true;
    // Without a last frame to compare with, after invalidate() or with a new canvas, the old
    // picture can't be built upon.
    const bool fresh = !hasPrevious_ || invalidated_ || newCanvas;
    const bool changed = fresh || replayed_ || findDamage(damage, whole);
    float damaged = 0;
    // Damage::add() keeps the rectangles apart, so the sum counts no area twice.
    for (const auto& r : damage.rects) damaged += r.size.width * r.size.height;
    const Rect screen = screenBounds();
    // When most of the screen changes (a fever's turning shine), drawing straight onto the
    // window costs less than drawing into the kept picture and copying it.
    const bool mostly = !fresh && (whole || damaged > 0.5f * screen.size.width * screen.size.height);
    lastDamage_.clear();
    if (!changed) {
        last_ = LastFrame::Skipped;
    } else if (canvas_ && (replayed_ || fresh || (!mostly && !canvasValid_))) {
        // Read back from the kept picture, or it must be made whole again: draw it all there.
        replay(nullptr, replayedUpTo_, false, canvas_.get());
        showCanvas();
        inner_->present();
        canvasValid_ = canvas_ != nullptr;
        last_ = LastFrame::Whole;
    } else if (!canvas_ || mostly) {
        replay(nullptr, replayedUpTo_, false, nullptr);
        inner_->present();
        // The canvas did not get this frame, so it can't serve as the base for a part frame until
        // it is drawn whole again.
        canvasValid_ = false;
        last_ = LastFrame::Whole;
    } else {
        // The first pass also redraws the offscreen pictures; the others only the screen.
        for (std::size_t i = 0; i < damage.rects.size(); ++i)
            replay(&damage.rects[i], replayedUpTo_, i > 0, canvas_.get());
        // Where the window keeps its picture, only what changed is copied onto it.
        showCanvas(inner_->keepsWindowPicture() ? &damage.rects : nullptr);
        inner_->present();
        last_ = LastFrame::Part;
        lastDamage_ = damage.rects;
    }
    ++counts_[static_cast<int>(last_)];
    // A swap keeps both frames' buffers alive for reuse. Skipped frames are swapped too, so the
    // next comparison is with the latest recording.
    std::swap(previous_, current_);
    current_.reset();
    hasPrevious_ = true;
    invalidated_ = false;
    replayed_ = false;
    replayedUpTo_ = 0;
    passHash_ = kSeed;
    // The next frame's commands count as screen drawing until its first setTarget() says
    // otherwise.
    rememberTarget(nullptr, screenScale_, screenOffset_);
    countFrame();
}

}  // namespace engine
