/*
 * Plays one music track and up to 16 overlapping effects through SDL_mixer, and keeps its own
 * record of what should be playing. Calls that need the device or the stored volumes go through
 * open(), which tries the device once and remembers the outcome until close(). Sounds are loaded
 * on first use or by a preload, cached under the name the caller gave, and freed by an explicit
 * release or by close(). The music flags and the current name are updated even without a device,
 * so callers see the same state when nothing is heard.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// The two maps own what SDL_mixer loaded. `playing` only points at an entry of `music`, so it has
// to be cleared before that entry is freed. Volumes are kept on the mixer's scale of 0 to
// MIX_MAX_VOLUME.
struct Audio::Impl {
    std::map<std::string, Mix_Chunk*> effects;
    std::map<std::string, Mix_Music*> music;  // preloaded tracks, by name
    Mix_Music* playing = nullptr;             // the track on the device, if any
    bool playingLoops = false;
    int musicVolume = MIX_MAX_VOLUME;
    int effectsVolume = MIX_MAX_VOLUME;
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// In sample frames: 1024 at 44100 Hz is about 23 ms per buffer. A smaller value lowers the delay
// before a sound is heard but leaves less time to fill each buffer.
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;

// Maps 0..1 to 0..128, with values outside clamped first: 0.5 gives 64 and 1.7 gives 128.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::string formatVolume(float volume) { return shortestDecimal(volume); }

// The file of a sound, or "" (logged once) when there is none.
std::string soundPath(const std::string& name) {
    std::string full = FileUtils::instance().fullPathForFilename(name);
    if (full.empty()) logMissing("sound", name);
    return full;
}

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

bool Audio::open() {
    // A failed attempt is remembered too, so later calls do not try the device again until close()
    // resets this.
    if (triedOpen_) return device_;
    triedOpen_ = true;
    // Made before anything can fail, because the volume setters use impl_ right after open()
    // whether or not there is a device.
    if (!impl_) impl_ = new Impl;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound: %s", SDL_GetError());
        return false;
    }
    // Not a reason to give up: sounds in other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("no MP3 decoder: %s", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        log("no sound device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_VolumeMusic(impl_->musicVolume);
    // Channel -1 means all of them, so this has to follow the allocation above to reach all 16.
    Mix_Volume(-1, impl_->effectsVolume);
    device_ = true;
    return true;
}

// Stops all sound first, then frees the data, then shuts the mixer down; data must not be freed
// while a channel plays it, nor after the mixer is gone. The volumes go with impl_, so a later
// open() starts at full volume.
void Audio::close() {
    if (impl_) {
        if (device_) {
            Mix_HaltMusic();
            Mix_HaltChannel(-1);
        }
        for (auto& [name, chunk] : impl_->effects) Mix_FreeChunk(chunk);
        for (auto& [name, track] : impl_->music) Mix_FreeMusic(track);
        delete impl_;
        impl_ = nullptr;
    }
    if (device_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = false;
    triedOpen_ = false;
    musicPlaying_ = false;
    musicPaused_ = false;
    currentMusic_.clear();
}

void Audio::preloadMusic(const std::string& path) {
    record("preloadMusic " + path);
    open();
    // The file is looked up even without a device, so a missing sound is always reported.
    std::string full = soundPath(path);
    if (!device_ || full.empty() || impl_->music.count(path)) return;
    if (Mix_Music* track = Mix_LoadMUS(full.c_str())) impl_->music[path] = track;
    else logWarn("cannot read music %s: %s", path.c_str(), Mix_GetError());
}

void Audio::playMusic(const std::string& path, bool loop) {
    record("playMusic " + path);
    open();
    // Music always stops here, even when the same track is asked for again, which then starts from
    // the beginning.
    if (device_) Mix_HaltMusic();
    impl_->playing = nullptr;
    currentMusic_ = path;
    // Set before the file is looked for, so a missing or unreadable track still counts as playing
    // until it is stopped.
    musicPlaying_ = true;
    musicPaused_ = false;
    std::string full = soundPath(path);
    if (!device_ || full.empty()) return;
    if (!impl_->music.count(path)) {
        Mix_Music* track = Mix_LoadMUS(full.c_str());
        if (!track) {
            logWarn("cannot read music %s: %s", path.c_str(), Mix_GetError());
            return;
        }
        impl_->music[path] = track;
    }
    impl_->playing = impl_->music[path];
    impl_->playingLoops = loop;
    // For music the count is the number of plays, so 1 is once; Mix_PlayChannel counts extra
    // repeats, so there once is 0.
    if (Mix_PlayMusic(impl_->playing, loop ? -1 : 1) != 0) {
        logWarn("cannot play music %s: %s", path.c_str(), Mix_GetError());
        impl_->playing = nullptr;
    }
}

void Audio::stopMusic(bool releaseData) {
    record(releaseData ? "stopMusic release" : "stopMusic");
    musicPlaying_ = false;
    musicPaused_ = false;
    if (!impl_) return;
    if (device_) Mix_HaltMusic();
    impl_->playing = nullptr;
    if (releaseData) {
        // currentMusic_ is the key to the track, so it is cleared only after this. A plain
        // stopMusic() clears it as well, and a later release then finds nothing to free.
        auto it = impl_->music.find(currentMusic_);
        if (it != impl_->music.end()) {
            Mix_FreeMusic(it->second);
            impl_->music.erase(it);
        }
    }
    currentMusic_.clear();
}

void Audio::pauseMusic() {
    record("pauseMusic");
    // Pausing with no music leaves the flag off.
    if (musicPlaying_) musicPaused_ = true;
    if (device_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    record("resumeMusic");
    musicPaused_ = false;
    if (device_) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    // The pause flag has to be checked here, as Mix_PlayingMusic also counts paused music as
    // playing.
    if (!musicPlaying_ || musicPaused_) return false;
    // A track heard once ends by itself; silent or looping music stays "playing" until stopped.
    if (device_ && impl_ && impl_->playing && !impl_->playingLoops) return Mix_PlayingMusic() != 0;
    return true;
}

void Audio::setMusicVolume(float volume) {
    record("setMusicVolume " + formatVolume(volume));
    open();
    impl_->musicVolume = mixVolume(volume);
    if (device_) Mix_VolumeMusic(impl_->musicVolume);
}

void Audio::preloadEffect(const std::string& path) {
    record("preloadEffect " + path);
    open();
    std::string full = soundPath(path);
    if (!device_ || full.empty() || impl_->effects.count(path)) return;
    if (Mix_Chunk* chunk = Mix_LoadWAV(full.c_str())) impl_->effects[path] = chunk;
    else logWarn("cannot read sound %s: %s", path.c_str(), Mix_GetError());
}

void Audio::unloadEffect(const std::string& path) {
    record("unloadEffect " + path);
    if (!impl_) return;
    auto it = impl_->effects.find(path);
    if (it == impl_->effects.end()) return;
    if (device_) {
        // Passing -1 only asks for the number of channels. Those that last played this chunk are
        // halted before its memory is freed.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(it->second);
    impl_->effects.erase(it);
}

// The first play of an effect reads its file, which preloadEffect can do ahead of time. The result
// is a channel number, or -1 when nothing plays.
int Audio::playEffect(const std::string& path, bool loop) {
    record("playEffect " + path);
    open();
    auto it = impl_->effects.find(path);
    if (it == impl_->effects.end()) {
        std::string full = soundPath(path);
        if (!device_ || full.empty()) return -1;
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            logWarn("cannot read sound %s: %s", path.c_str(), Mix_GetError());
            return -1;
        }
        it = impl_->effects.emplace(path, chunk).first;
    }
    // All channels busy: this effect is skipped rather than cutting another one off.
    return Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
}

void Audio::stopEffect(int id) {
    record("stopEffect " + std::to_string(id));
    // The lower bound matters: playEffect returns -1 for a silent effect, and Mix_HaltChannel(-1)
    // would stop every channel.
    if (device_ && id >= 0 && id < Mix_AllocateChannels(-1)) Mix_HaltChannel(id);
}

void Audio::stopAllEffects() {
    record("stopAllEffects");
    if (device_) Mix_HaltChannel(-1);
}

void Audio::setEffectsVolume(float volume) {
    record("setEffectsVolume " + formatVolume(volume));
    open();
    impl_->effectsVolume = mixVolume(volume);
    // Volume is set per channel, not per sound, so it also holds for effects started later.
    if (device_) Mix_Volume(-1, impl_->effectsVolume);
}

}  // namespace engine
