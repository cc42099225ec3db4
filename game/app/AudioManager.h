#pragma once
// Music and sound effects, the player's three switches (music, effects, notifications) and
// the player's name. The switches and the name live in the key-value settings store.
#include <string>

namespace engine {
class Audio;
class Settings;
}  // namespace engine

class AudioManager {
public:
    static AudioManager* getInstance();

    void preloadBgm(int opFlg);  // also the opening's music while opFlg is 0
    // Starts `file` as looping music, unless it is already the current track. With music
    // off only the track name changes, so switching music on later plays it.
    void playBgm(std::string file);
    void stopBgm();  // the current track name stays
    void pauseBgm();
    void resumeBgm();  // only with music on

    int getBgm();
    int getSe();
    int getPush();
    void setBgm(int on);
    void setSe(int on);
    void setPush(int on);

    void preloadSe();
    void unloadSe();
    void playSound(const std::string& file);  // once, only with effects on
    void stopSound();

    std::string getNowPlayBgm() const { return currentBgm_; }
    unsigned int getNowSeID() const { return lastSeId_; }
    // Test seam: forgets the current track and effect, as at a fresh start.
    void resetForTesting() {
        currentBgm_.clear();
        lastSeId_ = 0;
    }

    std::string getFormName();
    void setFormName(const std::string& name);

    static constexpr const char* kBgmKey = "bgmKey";
    static constexpr const char* kSeKey = "seKey";
    static constexpr const char* kPushKey = "pushKey";
    static constexpr const char* kFormNameKey = "formNameKey";
    static constexpr const char* kDefaultFormName = "无名";  // as the opening names a player who types none

private:
    AudioManager();
    void storeSwitch(const char* key, int on);

    engine::Audio& audio_;
    engine::Settings& settings_;
    std::string currentBgm_;
    unsigned int lastSeId_ = 0;
};
