#include "host/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Driver.h"

namespace host {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

engine::Node* firstLayer() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front().get();
}

engine::Node* nodeByTags(const std::vector<int>& tags) {
    auto* root = firstLayer();
    return root ? engine::testing::findByTags(root, tags) : nullptr;
}

class Runner {
public:
    explicit Runner(Session& session) : session_(session) {}

    void frames(int n) {
        for (int i = 0; i < n && !session_.quitRequested(); ++i) {
            session_.pollEvents();
            session_.frame(kFrame);
            if (realTime_) {
                // Paced like a played game, so that what a frame costs reads as CPU per second.
                nextFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(kFrame));
                const auto now = std::chrono::steady_clock::now();
                if (nextFrame_ < now) nextFrame_ = now;  // behind: catch up no faster than that
                std::this_thread::sleep_until(nextFrame_);
            }
        }
    }

    void tap(engine::Vec2 point) {
        auto& events = engine::Director::instance().events();
        events.touchBegan(0, point);
        frames(1);
        events.touchEnded(0, point);
        frames(1);
    }

    // A finger moved in even steps over 15 frames, then held still for one before it lifts,
    // so a scroll view sees a drag that has come to rest.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        constexpr int kSteps = 15;
        auto& events = engine::Director::instance().events();
        events.touchBegan(0, from);
        frames(1);
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            events.touchMoved(0, from + (to - from) * t);
            frames(1);
        }
        frames(1);
        events.touchEnded(0, to);
        frames(1);
    }

    // Returns "" on success, else why the command failed.
    std::string run(const ScriptCommand& c) {
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
        case Kind::Wait:
            frames(static_cast<int>(std::ceil(c.seconds * 30.0 - 1e-6)));
            return "";
        case Kind::Tap:
            tap(c.point);
            return "";
        case Kind::Drag:
            drag(c.point, c.to);
            return "";
        case Kind::Wheel:
            engine::Director::instance().events().wheelScrolled(c.point, static_cast<float>(c.seconds));
            frames(1);
            return "";
        case Kind::TapTag: {
            auto* node = nodeByTags(c.tags);
            if (!node) return "tap-tag " + c.text + ": no such node in the running scene";
            auto box = node->getWorldBoundingBox();
            tap({box.getMidX(), box.getMidY()});
            return "";
        }
        case Kind::KeyBackspace:
            // As on the keyboard: in the edit box being edited it deletes, elsewhere it goes back.
            if (const auto* input = engine::getTextInputTarget(); input && input->onBackspace) {
                input->onBackspace();
                frames(1);
                return "";
            }
            [[fallthrough]];
        case Kind::KeyBack: {
            auto& ads = session_.services().ads();
            // The back key closes an ad first, as on a phone.
            if (ads.isVideoPlaying()) {
                ads.closeVideo();
            } else if (ads.isInterstitialShown()) {
                ads.closeInterstitial();
            } else {
                engine::testing::pressKey(engine::KeyCode::Back);
            }
            frames(1);
            return "";
        }
        case Kind::KeySpace:
            engine::testing::pressKey(engine::KeyCode::Space);
            frames(1);
            return "";
        case Kind::KeyFullScreen: {
            // What the window does with F11 (the view handles that key itself). The offscreen
            // surface of a headless run cannot change its size.
            auto* view = engine::Director::instance().getView();
            if (!view || view->isHeadless()) return "key f11 needs a window (a run without --headless)";
            view->toggleFullscreen();
            frames(1);
            return "";
        }
        case Kind::Type:
            if (!engine::getTextInputTarget()) return "type: no edit box is being edited";
            engine::testing::typeText(c.text);
            frames(1);
            return "";
        case Kind::Background:
            session_.toBackground();
            return "";
        case Kind::Foreground:
            session_.toForeground();
            return "";
        case Kind::Clock:
            if (!engine::Clock::isFake()) return "clock: the clock is not faked";
            engine::Clock::advance(c.seconds);
            return "";
        case Kind::Screenshot:
            return screenshot(c.text);
        case Kind::ExpectTag:
            if (!nodeByTags(c.tags)) return "expect-tag " + c.text + ": no such node in the running scene";
            return "";
        case Kind::Dump: {
            auto* scene = engine::Director::instance().getRunningScene();
            std::string tree = scene ? engine::testing::dumpTree(scene) : "(no running scene)\n";
            std::error_code ec;
            std::string path = std::filesystem::absolute(c.text, ec).string();
            if (!engine::FileUtils::instance().writeStringToFile(tree, path)) return "dump: cannot write " + c.text;
            return "";
        }
        case Kind::Quit:
            return "";
        case Kind::RealTime:
            realTime_ = true;
            nextFrame_ = std::chrono::steady_clock::now();
            return "";
        case Kind::WaitNetwork:
            engine::testing::settleNetwork();
            return "";
        }
        return "";
    }

private:
    std::string screenshot(const std::string& name) {
        std::string dir = session_.options().screenshotDir.empty() ? "." : session_.options().screenshotDir;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string file = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
        std::string path = std::filesystem::absolute(std::filesystem::path(dir) / file, ec).string();
        bool done = false, ok = false;
        std::string written;
        engine::Director::instance().captureScreen(path, [&](bool success, const std::string& where) {
            done = true;
            ok = success;
            written = where;
        });
        // The capture is taken from the next drawn frame (a game paused in the background still draws).
        for (int i = 0; i < 3 && !done; ++i) frames(1);
        if (!done) return "screenshot " + name + ": no frame was drawn";
        if (!ok) return "screenshot " + name + ": cannot write " + path;
        return "";
    }

    Session& session_;
    bool realTime_ = false;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace

ScriptResult runScript(Session& session, const std::vector<ScriptCommand>& commands) {
    Runner runner(session);
    for (const auto& c : commands) {
        if (c.kind == ScriptCommand::Kind::Quit || session.quitRequested()) break;
        std::string why = runner.run(c);
        if (!why.empty()) return {false, c.line, why};
    }
    return {};
}

}  // namespace host
