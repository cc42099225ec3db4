#pragma once
// The grave stage of the play screen: the background of the current grave, the grave with
// the player's name written down it, the offerings in force, the souls that walk in and
// wander, and the stage's buttons (settings, share, flower offering, reward video).
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "game/app/ADFMovieReward.h"
#include "game/ui/FeverSheets.h"

class AudioManager;
class DataManager;
namespace engine {
class Sprite;
}

class MainLayer : public engine::Layer, public Adfurikun::ADFMovieRewardDelegate {
public:
    MainLayer();
    ~MainLayer() override;
    bool init() override;
    virtual bool getShutterFlg() const { return shutterFlg; }
    virtual void setShutterFlg(bool on) { shutterFlg = on; }

    // Writes `name` followed by "之墓" down the grave, one character per label.
    void setSettingName(const std::string& name);
    void showSetting();
    void showScreenShot();
    void showFlower();
    void showSettingWindow();
    // 1 enables the settings, share and flower buttons; anything else disables them.
    void enableBtn(int enable);

    void showSotoba();
    void showFever();
    // The fever's sheets, held while a fever runs on the stage (idempotent both ways).
    void holdFeverSheets();
    void releaseFeverSheets();
    void showMainFlower();
    void showItem();
    void showTimeItem();

    // A soul walks onto the stage under `tag` (48 to 107), unless that tag is taken.
    void charaMove(int tag);
    // One wandering step of a soul of `kind`; it starts the next one when it ends.
    void repeat_anim(engine::Sprite* soul, int kind, const engine::ActionPtr& walk);

    // The reward video's end, as the SDK reports it.
    void prepareSuccess(const char* appId) override;
    void startPlaying(const char* appId, const char* adNetworkKey) override;
    void finishedPlaying(const char* appId) override;
    void failedPlaying(const char* appId) override;
    void adClose(const char* appId) override;

    // The stage's windows.
    void showMoveAdWindow();
    void showMoveAdEndWindow(float elapsed);
    void showFlowerWindow();
    void showScreenShotWindow(const std::string& path);
    void snsLoading();
    void showSnsEndWindow();
    void showHakamoriBonusWindow(int item);

    // True when the reward-video SDK has this game's placement set up and a video ready.
    static bool isMovieRewardReady();
    const engine::ValueMap& getGraveRecord() const { return graveRecord; }
    // A reward video was started from the stage and its reward window has not come yet.
    bool isVideoInFlight() const { return moviePlaying_ || rewardWindowDue_; }

private:
    void movieAdCallback(engine::MenuItem* sender);
    void shareCallback(engine::MenuItem* sender);
    // A video that ended without its reward leaves the game as it was before it started.
    void movieEndedWithoutReward();
    // Uses a reward's item from its window: a sotoba stands at once, a fever fruit starts the fever.
    void offerItem(int item);
    // The fever's turning shine, on the stage background.
    void addFeverShine(engine::Sprite* background, engine::Vec2 at);
    std::shared_ptr<engine::Menu> makeStageButton(const std::string& frame, float offset, bool active,
                                                  engine::MenuItem::Callback callback);

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    AudioManager* audioManager_ = nullptr;
    DataManager* dataManager_ = nullptr;
    engine::ValueMap graveRecord;
    int movieItemId = 0;
    bool shutterFlg = true;
    bool moviePlaying_ = false;     // a video was started from the invitation and has not ended
    bool rewardWindowDue_ = false;  // a video was watched to the end; its window is still to come
    std::unique_ptr<FeverSheets> feverSheets_;
};
