#pragma once
// Music and sound effects over SDL2_mixer. With no sound device, or a missing file,
// every call still works; nothing is heard.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Audio {
public:
    static Audio& instance();

    // Opens the device; false (and silent from then on) when there is none. Called by the host;
    // any other call opens lazily if it was not.
    bool open();
    void close();
    bool hasDevice() const { return device_; }

    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop = true);
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;  // playing and not paused (tracked even when silent)
    const std::string& currentMusic() const { return currentMusic_; }
    void setMusicVolume(float volume);  // 0..1

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    int playEffect(const std::string& path, bool loop = false);  // returns a channel id, -1 if silent
    void stopEffect(int id);
    void stopAllEffects();
    void setEffectsVolume(float volume);

    // Every call above as "op path" lines, e.g. "playMusic bgm/main.mp3", "playEffect se/click.mp3",
    // kept only while a test has switched the log on (it would grow for as long as the game runs).
    void setCallLogEnabled(bool enabled) { logEnabled_ = enabled; }
    bool isCallLogEnabled() const { return logEnabled_; }
    const std::vector<std::string>& callLog() const { return log_; }
    void clearCallLog() { log_.clear(); }

private:
    Audio() = default;
    bool device_ = false;
    bool triedOpen_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    std::string currentMusic_;
    void record(std::string call) {
        if (logEnabled_) log_.push_back(std::move(call));
    }
    bool logEnabled_ = false;
    std::vector<std::string> log_;
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace engine
