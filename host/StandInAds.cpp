/*
 * Keeps the state of a pretend reward video, interstitial and banner, and draws whichever are
 * active as one overlay on the running scene. Playing, showing, hiding and closing change flags
 * and mark the overlay dirty; tick, which has to be called regularly, then rebuilds it. The video
 * runs on a single timer that first counts down to being ready and, once playVideo is accepted, to
 * the end of playback. The game hears of its progress through the ADFMovieReward notifications.
 */
#include "host/StandInAds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "game/app/ADFMovieReward.h"
#include "game/text/Strings.h"
#include "host/Say.h"

namespace host {
namespace {

constexpr const char* kFont = "fonts/GenEiAntiqueN-Medium.otf";
constexpr engine::Size kBannerSize{530, 100};

std::shared_ptr<engine::Label> whiteLabel(const std::string& text, float size) {
    auto label = engine::Label::createWithTTF(text, kFont, size, {0, 0}, engine::TextHAlignment::Center);
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// Rounds up, so 2.4 seconds left reads 3 and 0.2 reads 1; a value of zero or less also reads 1.
std::string countdownText(float secondsLeft) {
    int whole = static_cast<int>(std::ceil(secondsLeft));
    if (whole < 1) whole = 1;
    return Strings::format("standin.video", {{"n", std::to_string(whole)}});
}

}  // namespace

// The overlay's touch listener captures this object, so the overlay has to leave the scene first.
StandInAds::~StandInAds() { detachOverlay(); }

// Replaces the whole video state, so readiness gained for an earlier placement is lost and the
// wait starts again.
void StandInAds::initializeVideo(const std::string& appId) {
    video_ = Video{};
    video_.appId = appId;
    video_.initialized = true;
    video_.timer = kVideoPrepareSeconds;
    say("reward video: loading for placement %s", appId.c_str());
}

bool StandInAds::isVideoPrepared(const std::string& appId) const {
    return video_.initialized && video_.prepared && appId == video_.appId;
}

void StandInAds::playVideo(const std::string& appId) {
    if (!isVideoPrepared(appId) || video_.playing) {
        say("reward video: none ready for placement %s", appId.c_str());
        Adfurikun::ADFMovieReward::notifyFailedPlaying(appId);
        return;
    }
    // Readiness is used up by playing: the next video needs a new preparation. The state is
    // complete before the game is notified, so a query from its handler already sees the video
    // playing.
    video_.prepared = false;
    video_.playing = true;
    video_.timer = kVideoSeconds;
    dirty_ = true;
    say("reward video: playing");
    Adfurikun::ADFMovieReward::notifyStartPlaying(appId, "desktop");
}

void StandInAds::closeVideo() {
    if (!video_.playing) return;
    video_.playing = false;
    // prepared has been false since playVideo, so restarting the timer is enough for tick to make
    // the next video ready.
    video_.timer = kVideoPrepareSeconds;
    dirty_ = true;
    say("reward video: closed before its end");
    Adfurikun::ADFMovieReward::notifyAdClose(video_.appId);
}

void StandInAds::showInterstitial() {
    interstitial_ = true;
    dirty_ = true;
    say("interstitial ad shown");
}

void StandInAds::closeInterstitial() {
    if (!interstitial_) return;
    interstitial_ = false;
    dirty_ = true;
    say("interstitial ad closed");
}

// Drawing and hit testing both use this rectangle, so they agree. With a visible area of 640 x
// 1136 at origin (0, 0), it starts at (528, 1024): 640 - 88 - 24 and 1136 - 88 - 24.
engine::Rect StandInAds::interstitialCloseRect() const {
    auto& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    return {origin.x + visible.width - kCloseSize - 24, origin.y + visible.height - kCloseSize - 24, kCloseSize,
            kCloseSize};
}

void StandInAds::createBanner(engine::Vec2 position) {
    bannerCreated_ = true;
    bannerPosition_ = position;
    dirty_ = true;
    say("banner created at (%.0f, %.0f)", position.x, position.y);
}

// The wish to show is remembered even before createBanner; the strip appears once both have been
// called.
void StandInAds::showBanner() {
    if (bannerShown_) return;
    bannerShown_ = true;
    dirty_ = true;
    if (bannerCreated_) say("banner shown");
}

void StandInAds::hideBanner() {
    if (!bannerShown_) return;
    bannerShown_ = false;
    dirty_ = true;
    if (bannerCreated_) say("banner hidden");
}

void StandInAds::tick(float dt) {
    if (video_.initialized) {
        video_.timer -= dt;
        if (video_.playing) {
            // The timer is reset before the game is told, so a handler that asks for another video
            // at once is refused until preparation has passed. The finish is reported before the
            // close.
            if (video_.timer <= 0) {
                video_.playing = false;
                video_.timer = kVideoPrepareSeconds;
                dirty_ = true;
                say("reward video: finished");
                Adfurikun::ADFMovieReward::notifyFinishedPlaying(video_.appId);
                Adfurikun::ADFMovieReward::notifyAdClose(video_.appId);
            } else if (auto label = countdown_.lock()) {
                label->setString(countdownText(video_.timer));
            }
        } else if (!video_.prepared && video_.timer <= 0) {
            video_.prepared = true;
            say("reward video: ready");
            Adfurikun::ADFMovieReward::notifyPrepareSuccess(video_.appId);
        }
    }
    auto scene = engine::Director::instance().getRunningSceneShared();
    // Comes after the video step, so a video that ended in this tick loses its overlay in the same
    // tick. The scene comparison carries the overlay over when the game changes scenes.
    if (dirty_ || scene != overlayScene_.lock()) rebuildOverlay();
}

void StandInAds::detachOverlay() {
    // If the scene is already gone there is nothing to detach from, and dropping the reference is
    // enough.
    if (overlay_ && !overlayScene_.expired()) overlay_->removeFromParent();
    overlay_.reset();
    overlayScene_.reset();
    countdown_.reset();
}

void StandInAds::rebuildOverlay() {
    dirty_ = false;
    detachOverlay();
    auto scene = engine::Director::instance().getRunningSceneShared();
    const bool modal = interstitial_ || video_.playing;
    // overlayScene_ stays empty on this return, so a scene that appears later differs from it and
    // triggers a rebuild.
    if (!scene || !(modal || isBannerShown())) return;

    auto& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    auto overlay = engine::Layer::create();

    if (isBannerShown()) {
        // The SDK's window coordinates have no meaning on a desktop; the one screen that shows
        // the banner (the exit question) keeps the middle of the screen free for it, so the
        // stand-in sits there, never wider than the visible area.
        const float width = std::min(kBannerSize.width, visible.width - 40);
        auto strip = engine::LayerColor::create({70, 60, 50, 235}, width, kBannerSize.height);
        strip->setPosition(origin.x + (visible.width - width) / 2,
                           origin.y + (visible.height - kBannerSize.height) / 2);
        auto text = whiteLabel(Strings::get("standin.banner"), 26);
        text->setPosition(width / 2, kBannerSize.height / 2);
        strip->addChild(text);
        overlay->addChild(strip, 1);
    }
    if (modal) {
        auto shade = engine::LayerColor::create({0, 0, 0, 215}, visible.width, visible.height);
        shade->setPosition(origin);
        overlay->addChild(shade, 2);
        const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
        // The video goes first when an interstitial is up too; closing the video marks the overlay
        // dirty, and the rebuild then shows the interstitial. The touch handler below keeps the
        // same order.
        if (video_.playing) {
            auto label = whiteLabel(countdownText(video_.timer), 40);
            label->setPosition(centre);
            overlay->addChild(label, 3);
            // Held weakly so that tick can change the text without a rebuild, and finds nothing
            // once the overlay is gone.
            countdown_ = label;
        } else {
            auto label = whiteLabel(Strings::get("standin.interstitial"), 40);
            label->setPosition(centre);
            overlay->addChild(label, 3);
        }
        const engine::Rect closeRect = interstitialCloseRect();
        auto close = engine::LayerColor::create({230, 230, 230, 255}, closeRect.size.width, closeRect.size.height);
        close->setPosition(closeRect.origin);
        auto cross = whiteLabel("×", 60);
        cross->setTextColor({40, 40, 40, 255});
        cross->setPosition(closeRect.size.width / 2, closeRect.size.height / 2);
        close->addChild(cross);
        overlay->addChild(close, 4);
        // An ad on screen takes every touch; each closes from its button (a video without its reward).
        auto touches = engine::EventListenerTouch::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [](engine::Touch*) { return true; };
        // Acts on release, wherever the touch began. Closing only sets flags, so the overlay that
        // owns this listener is not torn down inside its own callback but in a later tick.
        touches->onTouchEnded = [this](engine::Touch* touch) {
            if (!interstitialCloseRect().containsPoint(touch->getLocation())) return;
            if (video_.playing) {
                closeVideo();
            } else if (interstitial_) {
                closeInterstitial();
            }
        };
        overlay->addTouchListener(touches, -100000);
    }
    scene->addChild(overlay, kOverlayZ, kOverlayTag);
    overlay_ = overlay;
    overlayScene_ = scene;
}

}  // namespace host
