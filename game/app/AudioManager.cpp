/*
 * Plays the game's music and sound effects through the engine's audio and keeps the player's
 * switches and form name in the settings. The switches are read from the settings at each use, so
 * a stored change applies to the next call. The current track is remembered apart from whether it
 * sounds, which lets the music switch start it later.
 */
#include "game/app/AudioManager.h"

#include <array>

#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"

namespace {

constexpr std::array<const char*, 5> kMusic = {
    "bgm/main.mp3", "bgm/impediment.mp3", "bgm/fever.mp3", "bgm/story.mp3", "bgm/ed.mp3",
};
constexpr const char* kOpeningMusic = "bgm/op.mp3";

constexpr std::array<const char*, 11> kEffects = {
    "se/click.mp3",      "se/click2.mp3",       "se/save.mp3",     "se/popup.mp3", "se/move.mp3",   "se/collect.mp3",
    "se/collect_up.mp3", "se/onigiri_kill.mp3", "se/ashiotoo.mp3", "se/shine.mp3", "se/wanwan.mp3",
};

constexpr const char* kClick = "se/click.mp3";

}  // namespace

AudioManager* AudioManager::getInstance() {
    static AudioManager* instance = new AudioManager();  // lives for the process
    return instance;
}

AudioManager::AudioManager() : audio_(engine::Audio::instance()), settings_(engine::Settings::instance()) {}

void AudioManager::preloadBgm(int opFlg) {
    audio_.setMusicVolume(0.5f);
    for (const char* file : kMusic) audio_.preloadMusic(file);
    // The opening track is loaded only when opFlg is 0.
    if (opFlg == 0) audio_.preloadMusic(kOpeningMusic);
}

void AudioManager::playBgm(std::string file) {
    if (file == currentBgm_) return;
    // Recorded even while music is off, so that setBgm can start this track once the switch is
    // turned on.
    currentBgm_ = std::move(file);
    if (getBgm() != 0) audio_.playMusic(currentBgm_, true);
}

void AudioManager::stopBgm() { audio_.stopMusic(); }

void AudioManager::pauseBgm() { audio_.pauseMusic(); }

void AudioManager::resumeBgm() {
    // Pausing needs no check, but resuming with the switch off would bring back music the player
    // has silenced.
    if (getBgm() != 0) audio_.resumeMusic();
}

// A switch that was never stored counts as on, and so does any value but 0.
int AudioManager::getBgm() { return settings_.getInteger(kBgmKey, 1); }
int AudioManager::getSe() { return settings_.getInteger(kSeKey, 1); }
int AudioManager::getPush() { return settings_.getInteger(kPushKey, 1); }

void AudioManager::storeSwitch(const char* key, int on) {
    settings_.setInteger(key, on);
    settings_.flush();
}

void AudioManager::setBgm(int on) {
    // Stored first, because getBgm below reads the new value back from the settings.
    storeSwitch(kBgmKey, on);
    if (getBgm() != 0) {
        if (!currentBgm_.empty()) audio_.playMusic(currentBgm_, true);
    } else {
        audio_.stopMusic();
    }
    // The click obeys the effects switch, not the music switch.
    playSound(kClick);
}

void AudioManager::setSe(int on) {
    storeSwitch(kSeKey, on);
    // Played after the store: switching effects on is confirmed by a click, switching them off is
    // silent.
    playSound(kClick);
}

void AudioManager::setPush(int on) {
    storeSwitch(kPushKey, on);
    playSound(kClick);
}

void AudioManager::preloadSe() {
    audio_.setEffectsVolume(0.5f);
    for (const char* file : kEffects) audio_.preloadEffect(file);
}

void AudioManager::unloadSe() {
    for (const char* file : kEffects) audio_.unloadEffect(file);
}

void AudioManager::playSound(const std::string& file) {
    if (getSe() == 0) return;
    // Only the latest effect's id is kept, so stopSound cannot reach an earlier one that is still
    // playing.
    lastSeId_ = static_cast<unsigned int>(audio_.playEffect(file, false));
}

void AudioManager::stopSound() { audio_.stopEffect(static_cast<int>(lastSeId_)); }

std::string AudioManager::getFormName() { return settings_.getString(kFormNameKey, kDefaultFormName); }

void AudioManager::setFormName(const std::string& name) {
    settings_.setString(kFormNameKey, name);
    settings_.flush();
}
