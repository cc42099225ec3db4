#pragma once
// Stand-ins for the ads a phone would show: an interstitial with a close button, a reward
// video that becomes ready a few seconds after start and plays a short countdown, and the
// banner strip. They are drawn as an overlay on top of whatever scene runs, and the reward
// video reports to the game through the same events the SDK would send.
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace host {

class StandInAds {
public:
    static constexpr float kVideoPrepareSeconds = 3;  // from start (and after each video) until ready
    static constexpr float kVideoSeconds = 3;         // the countdown of one video
    static constexpr int kOverlayZ = 1000000000;      // above every node of the game
    static constexpr int kOverlayTag = 1999999999;
    static constexpr int kCloseSize = 88;  // the interstitial's close button, design points

    StandInAds() = default;
    ~StandInAds();
    StandInAds(const StandInAds&) = delete;
    StandInAds& operator=(const StandInAds&) = delete;

    // Reward video.
    void initializeVideo(const std::string& appId);
    bool isVideoPrepared(const std::string& appId) const;
    void playVideo(const std::string& appId);
    bool isVideoPlaying() const { return video_.playing; }
    // Closes a playing video before its end, as a player may: no reward, only the close.
    void closeVideo();

    // Interstitial.
    void showInterstitial();
    void closeInterstitial();
    bool isInterstitialShown() const { return interstitial_; }
    engine::Rect interstitialCloseRect() const;  // design coordinates; the video's close button too

    // Banner.
    void createBanner(engine::Vec2 position);  // its top-left corner, design coordinates
    void showBanner();
    void hideBanner();
    bool isBannerShown() const { return bannerCreated_ && bannerShown_; }

    // Advances the video by `dt` seconds of game time and keeps the overlay on the running scene.
    void tick(float dt);

private:
    struct Video {
        std::string appId;
        bool initialized = false, prepared = false, playing = false;
        float timer = 0;  // until ready, or until the end of the video
    };
    void rebuildOverlay();
    void detachOverlay();

    Video video_;
    bool interstitial_ = false;
    bool bannerCreated_ = false, bannerShown_ = false;
    engine::Vec2 bannerPosition_;
    bool dirty_ = true;
    std::shared_ptr<engine::Node> overlay_;
    std::weak_ptr<engine::Scene> overlayScene_;
    std::weak_ptr<engine::Label> countdown_;
};

}  // namespace host
