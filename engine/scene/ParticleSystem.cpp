/*
 * Runs a particle emitter described by a property list. create fills the configuration and resets
 * the emitter, and entering the scene schedules the per-frame update. That update emits new
 * particles, ages and moves the living ones and may finally remove the node, while draw turns the
 * particles into coloured quads. Random choices are made once at birth and stored as rates per
 * second, so later steps just add rate times dt. Positions are in the node's own space, so living
 * particles move along with the node.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Base values with their spread: a particle gets the base plus a random share between minus and
// plus the Var value. Angles are kept in degrees as read, colours run from 0 to 1, and a negative
// duration means emission without end.
struct ParticleSystem::Config {
    int maxParticles = 0;
    float duration = -1, emissionRate = 0;
    bool radiusMode = false;
    float angle = 0, angleVar = 0, speed = 0, speedVar = 0;
    Vec2 gravity, sourceVar;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float life = 1, lifeVar = 0;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {}, endColor[4] = {1, 1, 1, 1}, endColorVar[4] = {};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    int blendSource = 770, blendDestination = 771;  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    std::string textureFile;
};

namespace {

constexpr float kDegrees = 3.14159265358979f / 180;
constexpr float kSameSizeAtEnd = -1;  // finishParticleSize of -1 keeps the start size

float number(const ValueMap& m, const char* key, float fallback = 0) {
    const Value& v = valueAt(m, key);
    return v.isNull() ? fallback : v.asFloat();
}

// Accepts two spellings of the same setting. The first wins if present, and with neither the
// result is 0.
float numberEither(const ValueMap& m, const char* key, const char* other) {
    const Value& v = valueAt(m, key);
    return v.isNull() ? number(m, other) : v.asFloat();
}

void readColour(const ValueMap& m, const char* prefix, float out[4]) {
    static const char* kParts[4] = {"Red", "Green", "Blue", "Alpha"};
    // The value already in `out` is the fallback, so a missing key keeps the Config default.
    // Prefix startColor reads startColorRed, startColorGreen and so on.
    for (int i = 0; i < 4; ++i) out[i] = number(m, (std::string(prefix) + kParts[i]).c_str(), out[i]);
}

BlendMode blendFor(int source, int destination) {
    constexpr int kOne = 1, kOneMinusSrcAlpha = 771, kDstColor = 774;
    // The destination is tested first, so a destination of 1 gives additive blending whatever the
    // source is.
    if (destination == kOne) return BlendMode::Additive;
    if (source == kDstColor) return BlendMode::Multiply;
    if (source == kOne && destination == kOneMinusSrcAlpha)
        return BlendMode::Normal;  // our pictures are straight alpha
    return BlendMode::Normal;
}

// Keeps the slash so that a file name can be appended directly: fx/fire.plist gives fx/, and a
// bare fire.plist gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Writing anchor_ without the setter works here because a new node's transform starts out marked
// as stale.
ParticleSystem::ParticleSystem() : config_(std::make_shared<Config>()) { anchor_ = Vec2(0.5f, 0.5f); }

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto system = make<ParticleSystem>();
    system->file_ = plistFile;
    // Seeded from the clock, so a faked clock makes the particles repeat.
    system->rng_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(Clock::now()) * 2654435761u) | 1u;
    auto& files = FileUtils::instance();
    if (files.fullPathForFilename(plistFile).empty()) {
        logMissing("file", plistFile);
        return system;  // inactive and empty: finished at once
    }
    const ValueMap m = files.getValueMapFromFile(plistFile);
    Config& c = *system->config_;
    // Kept at 0 or above because it is later cast to an unsigned size, where a negative number
    // would turn into a huge one.
    c.maxParticles = std::max(0, static_cast<int>(number(m, "maxParticles")));
    c.duration = number(m, "duration", -1);
    // Type 1 makes particles circle the centre at a changing radius; other values mean free flight
    // under gravity and acceleration.
    c.radiusMode = number(m, "emitterType") == 1;
    c.angle = number(m, "angle");
    c.angleVar = number(m, "angleVariance");
    c.speed = number(m, "speed");
    c.speedVar = number(m, "speedVariance");
    c.gravity = Vec2(number(m, "gravityx"), number(m, "gravityy"));
    c.sourceVar = Vec2(number(m, "sourcePositionVariancex"), number(m, "sourcePositionVariancey"));
    c.radialAccel = number(m, "radialAcceleration");
    c.radialAccelVar = numberEither(m, "radialAccelerationVariance", "radialAccelVariance");
    c.tangentialAccel = number(m, "tangentialAcceleration");
    c.tangentialAccelVar = numberEither(m, "tangentialAccelerationVariance", "tangentialAccelVariance");
    c.life = std::max(0.0f, number(m, "particleLifespan", 1));
    c.lifeVar = number(m, "particleLifespanVariance");
    c.startSize = number(m, "startParticleSize");
    c.startSizeVar = number(m, "startParticleSizeVariance");
    c.endSize = number(m, "finishParticleSize", kSameSizeAtEnd);
    c.endSizeVar = number(m, "finishParticleSizeVariance");
    readColour(m, "startColor", c.startColor);
    readColour(m, "startColorVariance", c.startColorVar);
    readColour(m, "finishColor", c.endColor);
    readColour(m, "finishColorVariance", c.endColorVar);
    c.startSpin = number(m, "rotationStart");
    c.startSpinVar = number(m, "rotationStartVariance");
    c.endSpin = number(m, "rotationEnd");
    c.endSpinVar = number(m, "rotationEndVariance");
    c.maxRadius = number(m, "maxRadius");
    c.maxRadiusVar = number(m, "maxRadiusVariance");
    c.minRadius = number(m, "minRadius");
    c.minRadiusVar = number(m, "minRadiusVariance");
    c.rotatePerSecond = number(m, "rotatePerSecond");
    c.rotatePerSecondVar = number(m, "rotatePerSecondVariance");
    c.blendSource = static_cast<int>(number(m, "blendFuncSource", 770));
    c.blendDestination = static_cast<int>(number(m, "blendFuncDestination", 771));
    c.emissionRate = number(m, "emissionRate");
    // Without a rate, derives the one that just keeps the system full: 200 particles living 4
    // seconds need 50 per second. With a lifespan of 0 the rate stays unusable and resetSystem
    // leaves the emitter inactive.
    if (c.emissionRate <= 0 && c.life > 0) c.emissionRate = static_cast<float>(c.maxParticles) / c.life;
    system->blend_ = blendFor(c.blendSource, c.blendDestination);

    c.textureFile = valueAt(m, "textureFileName").asString();
    if (!c.textureFile.empty()) {
        // A picture next to the property list is preferred; failing that, the name is used as
        // written.
        const std::string beside = directoryOf(plistFile) + c.textureFile;
        auto& textures = Director::instance().textures();
        system->texture_ = textures.addImage(files.isFileExist(beside) ? beside : c.textureFile);
    } else if (!valueAt(m, "textureImageData").isNull()) {
        log("particle file %s: embedded pictures are not supported, give it a textureFileName", plistFile.c_str());
    }
    // update never lets the count pass maxParticles, so emitting does not have to grow the vector
    // in the middle of a frame.
    system->particles_.reserve(static_cast<std::size_t>(c.maxParticles));
    // Has to come after the reading, since it decides from maxParticles and emissionRate whether
    // the emitter starts.
    system->resetSystem();
    return system;
}

// Returns a number from -1 to 1. The state must not be 0, because xorshift would then yield 0
// forever; create sets the lowest bit of the seed for this.
float ParticleSystem::random11() {
    // xorshift32: small, fast and repeatable from its seed.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_) / 2147483647.5f - 1.0f;
}

void ParticleSystem::resetSystem() {
    const Config& c = *config_;
    // The rate must be positive because update divides by it while active_ is set.
    active_ = c.maxParticles > 0 && c.emissionRate > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Ends the emission but keeps the particles already in flight; update goes on moving them until
// their life runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_->duration;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Done on entering because a removal with cleanup drops the schedule, and a system added again
    // needs it back.
    scheduleUpdate();
}

void ParticleSystem::emit() {
    const Config& c = *config_;
    Particle p{};
    // The floor keeps the divisions by life below finite, even if the spread brings the lifespan
    // to 0 or less.
    p.life = std::max(0.0001f, c.life + c.lifeVar * random11());
    p.pos = Vec2(c.sourceVar.x * random11(), c.sourceVar.y * random11());
    p.start = p.pos;
    for (int i = 0; i < 4; ++i) {
        const float start = std::clamp(c.startColor[i] + c.startColorVar[i] * random11(), 0.0f, 1.0f);
        const float end = std::clamp(c.endColor[i] + c.endColorVar[i] * random11(), 0.0f, 1.0f);
        p.color[i] = start;
        // Change per second that reaches the end value just as life ends: from 1 to 0 over 2
        // seconds is -0.5.
        p.deltaColor[i] = (end - start) / p.life;
    }
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    // Compares with the particle's own rolled size, so the keep-size marker gives a change of
    // exactly 0.
    const float endSize = c.endSize == kSameSizeAtEnd ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * random11());
    p.deltaSize = (endSize - p.size) / p.life;
    p.rotation = c.startSpin + c.startSpinVar * random11();
    p.deltaRotation = (c.endSpin + c.endSpinVar * random11() - p.rotation) / p.life;
    const float angle = (c.angle + c.angleVar * random11()) * kDegrees;
    if (c.radiusMode) {
        p.radius = c.maxRadius + c.maxRadiusVar * random11();
        p.deltaRadius = (c.minRadius + c.minRadiusVar * random11() - p.radius) / p.life;
        p.angle = angle;
        // Despite the field's name the stored value is in radians per second, which update adds
        // straight to the angle.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * random11()) * kDegrees;
        // Replaces the random start position chosen above; in this mode angle and radius alone
        // determine where the particle is.
        p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    } else {
        const float speed = c.speed + c.speedVar * random11();
        p.dir = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
    }
    particles_.push_back(p);
}

// Emits before moving, so a newborn particle already advances by the full dt in the same call.
void ParticleSystem::update(float dt) {
    const Config& c = *config_;
    if (active_) {
        const float interval = 1.0f / c.emissionRate;
        const auto limit = static_cast<std::size_t>(c.maxParticles);
        // No time is saved up while the system is full, otherwise a freed slot would set off a
        // burst. At 50 per second the interval is 0.02, so a dt of 0.05 emits two and carries 0.01
        // over.
        if (particles_.size() < limit) emitCounter_ += dt;
        while (particles_.size() < limit && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ > c.duration) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put because the particle moved here has not been updated yet; the order of particles
            // is not preserved.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.radiusMode) {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
        } else {
            Vec2 radial;
            const float len = p.pos.length();
            // A particle exactly at the centre has no outward direction, and the test avoids
            // dividing by 0.
            if (len > 0) radial = p.pos / len;
            // The outward direction turned a quarter counter-clockwise, (1, 0) to (0, 1), times
            // the tangential acceleration.
            const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
            p.dir += (radial * p.radialAccel + tangential + c.gravity) * dt;
            p.pos += p.dir * dt;
        }
        for (int k = 0; k < 4; ++k) p.color[k] = std::clamp(p.color[k] + p.deltaColor[k] * dt, 0.0f, 1.0f);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Kept as the last step because it gives up the parent's reference to this node and, with the
    // default cleanup, ends its schedule.
    if (autoRemove_ && isFinished() && parent_) removeFromParent();
}

void ParticleSystem::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    if (!texture_ || particles_.empty()) return;
    const Rect whole(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const float half = p.size / 2;
        // Negated because cos and sin turn counter-clockwise with y up.
        const float r = -p.rotation * kDegrees;  // clockwise degrees
        const float cs = std::cos(r) * half, sn = std::sin(r) * half;
        // Corners of a square around the particle, from lower left counter-clockwise. Size 10
        // without rotation gives offsets (-5, -5), (5, -5), (5, 5) and (-5, 5).
        const Vec2 local[4] = {
            {p.pos.x - cs + sn, p.pos.y - sn - cs},
            {p.pos.x + cs + sn, p.pos.y + sn - cs},
            {p.pos.x + cs - sn, p.pos.y + sn + cs},
            {p.pos.x - cs - sn, p.pos.y - sn + cs},
        };
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = transform.apply(local[k]);
        // Colours are clamped to 0..1 at birth and in update, so the product fits a byte. It is
        // rounded: 0.5 with a tint of 255 gives 128.
        auto channel = [](float v, std::uint8_t tint) {
            return static_cast<std::uint8_t>(std::lround(v * static_cast<float>(tint)));
        };
        const Color4B colour(channel(p.color[0], state.color.r), channel(p.color[1], state.color.g),
                             channel(p.color[2], state.color.b), channel(p.color[3], state.opacity));
        ctx.drawQuad(texture_, whole, corners, colour, blend_);
    }
}

std::string ParticleSystem::describe() const {
    // Just large enough: 11 characters of text, up to 20 digits for a 64-bit count and the
    // terminating zero make 32.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " particles=%zu", particles_.size());
    return "ParticleSystem file=" + file_ + buffer;
}

}  // namespace engine
