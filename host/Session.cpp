#include "host/Session.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/base/BackgroundWork.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"
#include "game/app/NativeLauncher.h"
#include "game/housead/LumoAdPictures.h"
#include "game/state/SaveBackups.h"
#include "host/DesktopServices.h"
#ifndef __EMSCRIPTEN__
#include "host/WindowSize.h"
#endif

namespace host {
namespace {}  // namespace

int Session::removeStaleTemporaryFiles(const std::string& dataDir) {
    auto& files = engine::FileUtils::instance();
    int removed = files.removeStaleTemporaryFiles(dataDir, [](const std::string& target) {
        return target == "data.plist" || target == "settings.plist" || target == DesktopServices::kNotificationsFile;
    });
    removed += files.removeStaleTemporaryFiles(dataDir + "backups/", SaveBackups::isCopyName);
    // These folders hold nothing but what the game wrote there.
    const auto any = [](const std::string&) { return true; };
    removed += files.removeStaleTemporaryFiles(dataDir + "shares/", any);
    removed += files.removeStaleTemporaryFiles(dataDir + LumoAdPictures::kFolder, any);
    return removed;
}

std::string Session::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/tombvale";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tombvale";
    return "tombvale-data";
}

std::string Session::defaultAssetDir() {
#ifdef __EMSCRIPTEN__
    return "/assets";  // where the page's packed assets are mounted
#else
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside the program in a build tree; under the prefix's share/ once installed.
        auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
#ifdef TOMBVALE_ASSETS_FROM_BINDIR
        auto installed = (exe.parent_path() / TOMBVALE_ASSETS_FROM_BINDIR).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
#endif
    }
    return "assets";
#endif
}

Session::Session(Options options, ServicesFactory makeServices)
    : options_(std::move(options)), makeServices_(std::move(makeServices)) {}

Session::~Session() { shutdown(); }

bool Session::start(std::string& error) {
    chooseDrivers();
    if (!openDataDir(error)) return false;
    useAssets();
    // The services' settings: --config, else tombvale.json in the data directory, else defaults.
    HostConfig config = defaultHostConfig();
    if (!readConfig(config, error)) return false;
    keepGameTime();
    engine::Audio::instance().open();  // silent from here on when there is no sound device
    if (!openView(error)) return false;
    return startGame(std::move(config), error);
}

void Session::chooseDrivers() {
    if (options_.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // a scripted run is silent
    } else {
        // On machines without a GPU, Mesa's software rasterizer starts a thread per core and
        // wakes them all every frame. A window draws 30 frames a second whatever the count, and
        // two threads draw them at well under the CPU (a quarter less at rest in a 405 x 720
        // window on 13 cores). Headless runs go as fast as frames go, so they keep them all.
        // A player's own setting stays.
        setenv("LP_NUM_THREADS", "2", 0);
    }
}

bool Session::openDataDir(std::string& error) {
    // The writable directory: saves, settings, notifications, shares, analytics.
    std::string dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (!std::filesystem::is_directory(dataDir) || access(dataDir.c_str(), W_OK) != 0) {
        error = "cannot use \"" + dataDir + "\" as the data directory (it must be a writable directory)";
        return false;
    }
    writableDir_ = engine::FileUtils::withTrailingSlash(
        std::filesystem::absolute(dataDir, ec).lexically_normal().string());
#ifndef __EMSCRIPTEN__
    // Two copies on one directory would overwrite each other's saves: the second one stops
    // here, before it reads or writes anything there. (A page has its own IndexedDB copy.)
    if (!dataDirLock_.acquire(writableDir_, error)) return false;
#endif
    removeStaleTemporaryFiles(writableDir_);
    engine::FileUtils::instance().setWritablePath(writableDir_);
    engine::Settings::instance().reload();
    return true;
}

void Session::useAssets() {
    std::error_code ec;
    std::string assets = options_.assetDir.empty() ? defaultAssetDir() : options_.assetDir;
    if (!std::filesystem::is_directory(assets, ec)) engine::log("asset directory %s not found", assets.c_str());
    assets = std::filesystem::absolute(assets, ec).lexically_normal().string();
    engine::FileUtils::instance().setSearchPaths({engine::FileUtils::withTrailingSlash(assets)});
}

bool Session::readConfig(HostConfig& config, std::string& error) {
    std::error_code ec;
    // A --config path is the player's, relative to the working directory, never to the assets.
    const std::string configPath = options_.configFile.empty()
                                       ? writableDir_ + kConfigFile
                                       : std::filesystem::absolute(options_.configFile, ec).lexically_normal().string();
    bool found = false;
    std::string configError;
    std::vector<std::string> warnings;
    if (!loadHostConfig(configPath, config, found, configError, warnings)) {
        error = configError;
        return false;
    }
    if (!found && !options_.configFile.empty()) {
        error = "settings file " + configPath + " not found";
        return false;
    }
    for (const auto& w : warnings) engine::log("settings %s: %s", configPath.c_str(), w.c_str());
    return true;
}

void Session::keepGameTime() {
    // A scripted run keeps game time: its clock is faked (from now unless --clock says) and
    // moves only with the frames and "clock" lines.
    if (options_.clock) {
        engine::Clock::setFake(*options_.clock);
    } else if (!options_.script.empty()) {
        engine::Clock::setFake(static_cast<double>(engine::Clock::now()));
    }
    // The game's one random source, seeded once: a scripted run with --clock (or --seed) draws the
    // same each time.
    engine::Random::seed(options_.seed ? *options_.seed : static_cast<long>(engine::Clock::now()));
}

bool Session::openView(std::string& error) {
    engine::View::Options view;
    view.title = "Tombvale";
    view.headless = options_.headless;
    view.resizable = !options_.headless;
    view.width = options_.width ? options_.width : (options_.headless ? 640 : 405);
    view.height = options_.height ? options_.height : (options_.headless ? 1136 : 720);
#ifndef __EMSCRIPTEN__
    if (!options_.headless) shapeDesktopWindow(view, options_.width != 0);
#endif
    auto window = engine::View::create(view);
    if (!window) {
        error = options_.headless ? "cannot create the offscreen surface" : "cannot open a window";
        return false;
    }
#ifndef __EMSCRIPTEN__
    if (!options_.headless) {
        const auto iconPath = engine::FileUtils::instance().fullPathForFilename("icon.png");
        if (auto icon = engine::Image::load(iconPath)) window->setIcon(*icon);
    }
#endif
    auto& director = engine::Director::instance();
    director.setView(std::move(window));
    director.setEndHandler([this] { quit_ = true; });
    return true;
}

bool Session::startGame(HostConfig config, std::string& error) {
    config.standInAds = options_.standInAds;
    services_ = makeServices_ ? makeServices_(std::move(config), writableDir_)
                              : std::make_shared<DesktopServices>(std::move(config), writableDir_);
    NativeLauncher::installHost(services_);
    services_->deliverDueNotifications();

    engine::log("Tombvale starting: data in %s", writableDir_.c_str());
    app_ = std::make_unique<GameApp>();
    app_->initGLContextAttrs();
    started_ = app_->applicationDidFinishLaunching();
    if (!started_) error = "the game did not start";
    return started_;
}

void Session::frame(float dt, bool draw) {
#ifndef __EMSCRIPTEN__
    // About once a second: the lock is still on this folder and its lock file, both made
    // again if someone removed them.
    lockCheck_ += dt;
    if (lockCheck_ >= 1.0f) {
        lockCheck_ = 0;
        std::string lockError;
        if (!dataDirLock_.keep(lockError)) engine::logError("data directory lock: %s", lockError.c_str());
    }
#endif
    if (engine::Clock::isFake()) engine::Clock::advance(dt);
    if (!background_) services_->tick(dt);
    engine::Director::instance().mainLoop(dt, draw);
    if (engine::Director::instance().isEnding()) quit_ = true;
}

bool Session::pollEvents() {
    auto* view = engine::Director::instance().getView();
    if (!view) return !quit_;
    engine::View::Handlers handlers;
    handlers.onBackground = [this] { toBackground(); };
    handlers.onForeground = [this] { toForeground(); };
    handlers.onQuit = [this] { quit_ = true; };
    view->pollEvents(handlers);
    return !quit_;
}

void Session::toBackground() {
    if (!started_ || background_) return;
    background_ = true;
    app_->applicationDidEnterBackground();
}

void Session::toForeground() {
    if (!started_ || !background_) return;
    background_ = false;
    services_->deliverDueNotifications();
    app_->applicationWillEnterForeground();
}

void Session::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    toBackground();
#ifndef __EMSCRIPTEN__
    if (auto* view = engine::Director::instance().getView(); view && !view->isHeadless()) {
        rememberWindowSize(view->windowedSize());
    }
#endif
    // Whatever is still in flight (a slow house-ad server) is dropped, not waited for.
    engine::HttpClient::instance().cancelAll();
    engine::HttpClient::instance().waitIdle();
    engine::BackgroundWork::instance().waitIdle();  // a picture being saved is finished
    engine::Director::instance().reset();
    NativeLauncher::installHost(nullptr);
    app_.reset();
    services_.reset();
    engine::Audio::instance().close();
}

}  // namespace host
