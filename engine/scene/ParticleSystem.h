#pragma once
// Particle systems read from property lists (gravity or radius mode, emitter properties,
// an embedded or named texture). Stepped by the scheduler; can remove itself when done.
//
// Keys read (all optional except maxParticles/duration): maxParticles, duration (-1: for ever),
// emitterType (0 gravity, 1 radius), angle, angleVariance, speed, speedVariance,
// gravityx, gravityy, radialAcceleration(+Variance), tangentialAcceleration(+Variance),
// particleLifespan(+Variance), startParticleSize(+Variance), finishParticleSize(+Variance),
// startColorRed/Green/Blue/Alpha(+Variance...), finishColor..., rotationStart(+Variance),
// rotationEnd(+Variance), sourcePositionVariancex/y, maxRadius(+Variance), minRadius,
// rotatePerSecond(+Variance), blendFuncSource/Destination (GL enums), textureFileName
// (beside the plist, else an asset name), emissionRate (default maxParticles / lifespan).
// Embedded pictures (textureImageData) are not read: a system without textureFileName
// draws nothing. Particles move in the emitter's own space.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // nullptr-free: a missing file is logged and gives an empty system that is done at once.
    static std::shared_ptr<ParticleSystem> create(const std::string& plistFile);
    ParticleSystem();
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    void resetSystem();  // restart emitting from zero
    void stopSystem();   // stop emitting; live particles finish
    bool isActive() const { return active_; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Emitting stopped and the last particle gone (or the file was missing).
    bool isFinished() const { return !active_ && particles_.empty(); }
    std::size_t getParticleCount() const { return particles_.size(); }
    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

    struct Config;
    struct Particle {
        Vec2 pos, start, dir;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
        float size, deltaSize, rotation, deltaRotation, life;
        float color[4], deltaColor[4];
    };

private:
    void emit();
    float random11();  // uniform in [-1, 1]
    std::shared_ptr<Config> config_;
    std::uint32_t rng_ = 1;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Particle> particles_;
    TexturePtr texture_;
    float emitCounter_ = 0, elapsed_ = 0;
    bool active_ = false, autoRemove_ = false;
    std::string file_;
};

}  // namespace engine
