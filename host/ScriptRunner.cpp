#include "host/ScriptRunner.h"

#include "engine/base/BackgroundWork.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Driver.h"
#include "host/StandInAds.h"

namespace host {
namespace {

constexpr float kFrame = engine::kFrameSeconds;
constexpr int kDragSteps = 15;  // a drag moves in even steps over 15 frames
// Unless the script runs in real time, a wait draws one frame in this many and its last one:
// the game advances frame by frame as ever, but a five-minute wait costs seconds, not minutes,
// and what it ends on is drawn.
constexpr int kWaitDrawEvery = 8;

engine::Node* firstLayer() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front().get();
}

engine::Node* nodeByTags(const std::vector<int>& tags) {
    auto* root = firstLayer();
    return root ? engine::testing::findByTags(root, tags) : nullptr;
}

engine::EventDispatcher& events() { return engine::Director::instance().events(); }

}  // namespace

ScriptPlayer::ScriptPlayer(Session& session, std::vector<ScriptCommand> commands)
    : session_(session), commands_(std::move(commands)) {}

void ScriptPlayer::frame(bool draw) {
    session_.pollEvents();
    session_.frame(kFrame, draw);
}

void ScriptPlayer::fail(const ScriptCommand& c, std::string why) {
    result_ = {false, c.line, std::move(why)};
    finished_ = true;
}

void ScriptPlayer::nextCommand() {
    ++index_;
    stage_ = 0;
    framesLeft_ = 0;
}

bool ScriptPlayer::step() {
    while (!finished_) {
        if (index_ >= commands_.size() || session_.quitRequested() ||
            commands_[index_].kind == ScriptCommand::Kind::Quit) {
            finished_ = true;
            break;
        }
        const ScriptCommand& c = commands_[index_];
        const Stage stage = play(c);
        if (finished_) break;  // the command failed
        if (stage == Stage::Frame) {
            ++stage_;
            return true;
        }
        nextCommand();
    }
    return false;
}

// Each call plays the command's stage `stage_` and says whether that ran a frame (then the
// command goes on at the next stage with the next step) or the command is done.
ScriptPlayer::Stage ScriptPlayer::play(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait: return wait(c);
        case Kind::Tap:
        case Kind::TapTag: return tap(c);
        case Kind::Drag: return drag(c);
        case Kind::Wheel: return oneFrame([&] { events().wheelScrolled(c.point, static_cast<float>(c.seconds)); });
        case Kind::KeyBackspace: return backspace();
        case Kind::KeyBack: return oneFrame([this] { pressBack(); });
        case Kind::KeySpace: return oneFrame([] { engine::testing::pressKey(engine::KeyCode::Space); });
        case Kind::KeyFullScreen: return fullScreen(c);
        case Kind::Type: return type(c);
        case Kind::Background: session_.toBackground(); return Stage::Done;
        case Kind::Foreground: session_.toForeground(); return Stage::Done;
        case Kind::Clock: return moveClock(c);
        case Kind::Screenshot: return screenshot(c);
        case Kind::ExpectTag: return expectTag(c);
        case Kind::Dump: return dump(c);
        case Kind::Quit: return Stage::Done;
        case Kind::RealTime: realTime_ = true; return Stage::Done;
        case Kind::WaitNetwork: return waitNetwork(c);
    }
    return Stage::Done;
}

// A command of one frame; if the game ended in the middle of a longer one, it stops there.
template <class Before>
ScriptPlayer::Stage ScriptPlayer::oneFrame(Before&& before) {
    if (stage_ > 0) return Stage::Done;
    before();
    frame();
    return Stage::Frame;
}

ScriptPlayer::Stage ScriptPlayer::wait(const ScriptCommand& c) {
    if (stage_ == 0) framesLeft_ = static_cast<int>(std::ceil(c.seconds * engine::kFramesPerSecond - 1e-6));
    if (framesLeft_ <= 0 || session_.quitRequested()) return Stage::Done;
    --framesLeft_;
    frame(realTime_ || framesLeft_ == 0 || framesLeft_ % kWaitDrawEvery == 0);
    return Stage::Frame;
}

// Down on one frame, up on the next: at a point, or at the centre of the node a tag path reaches.
ScriptPlayer::Stage ScriptPlayer::tap(const ScriptCommand& c) {
    if (stage_ == 0) {
        at_ = c.point;
        if (c.kind == ScriptCommand::Kind::TapTag) {
            auto* node = nodeByTags(c.tags);
            if (!node) {
                fail(c, "tap-tag " + c.text + ": no such node in the running scene");
                return Stage::Done;
            }
            auto box = node->getWorldBoundingBox();
            at_ = {box.getMidX(), box.getMidY()};
        }
        events().touchBegan(0, at_);
        frame();
        return Stage::Frame;
    }
    if (stage_ == 1 && !session_.quitRequested()) {
        events().touchEnded(0, at_);
        frame();
        return Stage::Frame;
    }
    return Stage::Done;
}

// Down, 15 even steps, held still for one frame (so a scroll view sees a drag that has come to
// rest), then lifted.
ScriptPlayer::Stage ScriptPlayer::drag(const ScriptCommand& c) {
    if (stage_ > 0 && session_.quitRequested()) return Stage::Done;
    if (stage_ == 0) {
        events().touchBegan(0, c.point);
    } else if (stage_ <= kDragSteps) {
        const float t = static_cast<float>(stage_) / kDragSteps;
        events().touchMoved(0, c.point + (c.to - c.point) * t);
    } else if (stage_ == kDragSteps + 2) {
        events().touchEnded(0, c.to);
    } else if (stage_ > kDragSteps + 2) {
        return Stage::Done;
    }
    frame();
    return Stage::Frame;
}

// As on the keyboard: in the edit box being edited it deletes, elsewhere it goes back.
ScriptPlayer::Stage ScriptPlayer::backspace() {
    if (const auto* input = engine::getTextInputTarget(); input && input->onBackspace && stage_ == 0) {
        return oneFrame([&] { input->onBackspace(); });
    }
    return oneFrame([this] { pressBack(); });
}

// The back key closes an ad first, as on a phone.
void ScriptPlayer::pressBack() {
    auto* ads = session_.services().standInAds();
    if (ads && ads->isVideoPlaying()) {
        ads->closeVideo();
    } else if (ads && ads->isInterstitialShown()) {
        ads->closeInterstitial();
    } else {
        engine::testing::pressKey(engine::KeyCode::Back);
    }
}

// What the window does with F11 (the view handles that key itself). The offscreen surface of a
// headless run cannot change its size.
ScriptPlayer::Stage ScriptPlayer::fullScreen(const ScriptCommand& c) {
    auto* view = engine::Director::instance().getView();
    if (stage_ == 0 && (!view || view->isHeadless())) {
        fail(c, "key f11 needs a window (a run without --headless)");
        return Stage::Done;
    }
    return oneFrame([&] { view->toggleFullscreen(); });
}

ScriptPlayer::Stage ScriptPlayer::type(const ScriptCommand& c) {
    if (stage_ == 0 && !engine::getTextInputTarget()) {
        fail(c, "type: no edit box is being edited");
        return Stage::Done;
    }
    return oneFrame([&] { engine::testing::typeText(c.text); });
}

ScriptPlayer::Stage ScriptPlayer::moveClock(const ScriptCommand& c) {
    if (!engine::Clock::isFake()) fail(c, "clock: the clock is not faked");
    else engine::Clock::advance(c.seconds);
    return Stage::Done;
}

ScriptPlayer::Stage ScriptPlayer::expectTag(const ScriptCommand& c) {
    if (!nodeByTags(c.tags)) fail(c, "expect-tag " + c.text + ": no such node in the running scene");
    return Stage::Done;
}

ScriptPlayer::Stage ScriptPlayer::dump(const ScriptCommand& c) {
    auto* scene = engine::Director::instance().getRunningScene();
    std::string tree = scene ? engine::testing::dumpTree(scene) : "(no running scene)\n";
    std::error_code ec;
    std::string path = std::filesystem::absolute(c.text, ec).string();
    if (!engine::FileUtils::instance().writeStringToFile(tree, path)) fail(c, "dump: cannot write " + c.text);
    return Stage::Done;
}

ScriptPlayer::Stage ScriptPlayer::waitNetwork(const ScriptCommand& c) {
    auto& http = engine::HttpClient::instance();
    auto& mainThread = engine::MainThreadQueue::instance();
    auto& background = engine::BackgroundWork::instance();
    // A handler can start requests that finish while it still runs: their replies wait in the
    // main-thread queue with the client already idle.
    do {
        http.waitIdle();
        background.waitIdle();  // the pictures the replies handed on to be saved
        mainThread.drain();
    } while (engine::HttpClient::canWaitIdle() && (http.isBusy() || background.isBusy() || !mainThread.empty()));
    if (!http.isBusy() && mainThread.empty()) return Stage::Done;
    // Where waiting blocks nothing (a browser), frames run until the replies are in.
    if (stage_ >= kNetworkWaitFrames) {
        fail(c, "wait-network: requests still running after " +
                    std::to_string(kNetworkWaitFrames / engine::kFramesPerSecond) + " s");
        return Stage::Done;
    }
    frame();
    return Stage::Frame;
}

ScriptPlayer::Stage ScriptPlayer::screenshot(const ScriptCommand& c) {
    const std::string& name = c.text;
    std::string dir = session_.options().screenshotDir.empty() ? "." : session_.options().screenshotDir;
    std::error_code ec;
    std::string file = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
    std::string path = std::filesystem::absolute(std::filesystem::path(dir) / file, ec).string();
    if (stage_ == 0) {
        std::filesystem::create_directories(dir, ec);
        // Shared with the capture's callback, which may come after this player is gone.
        capture_ = std::make_shared<Capture>();
        // The capture is taken from the next drawn frame (a game paused in the background still draws).
        engine::Director::instance().captureScreen(path, [capture = capture_](bool success, const std::string&) {
            capture->done = true;
            capture->ok = success;
        });
        framesLeft_ = 3;
    }
    if (!capture_->done && framesLeft_ > 0 && !session_.quitRequested()) {
        --framesLeft_;
        frame();
        return Stage::Frame;
    }
    if (!capture_->done) fail(c, "screenshot " + name + ": no frame was drawn");
    else if (!capture_->ok) fail(c, "screenshot " + name + ": cannot write " + path);
    return Stage::Done;
}

ScriptResult runScript(Session& session, const std::vector<ScriptCommand>& commands) {
    ScriptPlayer player(session, commands);
    auto next = std::chrono::steady_clock::now();
    while (player.step()) {
        if (!player.realTime()) continue;
        // Paced like a played game, so that what a frame costs reads as CPU per second.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrame));
        const auto now = std::chrono::steady_clock::now();
        if (next < now) next = now;  // behind: catch up no faster than that
        std::this_thread::sleep_until(next);
    }
    return player.result();
}

}  // namespace host
