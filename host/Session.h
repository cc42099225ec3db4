#pragma once
// One run of the game: the writable and asset directories, the services' settings, the
// device's services, the window (or the offscreen surface, or the page's canvas) and the
// GameApp. The desktop and the browser share it; what only a desktop has (the data folder's
// lock, the window's size between runs, its icon) is left out of the browser's build.
#include <functional>
#include <memory>
#include <string>

#include "game/app/GameApp.h"
#include "host/CommandLine.h"
#include "host/DeviceServices.h"
#ifndef __EMSCRIPTEN__
#include "host/DataDirLock.h"
#endif

namespace engine {
class View;
}

namespace host {

class Session {
public:
    // Makes the device's services from the settings and the writable directory (by default
    // the desktop's).
    using ServicesFactory = std::function<std::shared_ptr<DeviceServices>(HostConfig, const std::string&)>;
    explicit Session(Options options, ServicesFactory makeServices = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sets everything up and launches the game; false (with the reason) when it cannot start.
    bool start(std::string& error);
    // One frame of `dt` seconds: a faked clock moves along, the stand-ins and the game advance.
    // `draw` false: the frame is not drawn (see Director::mainLoop).
    void frame(float dt, bool draw = true);
    // Window events (none in headless runs). Returns false once the player closed the window.
    bool pollEvents();

    void toBackground();  // no effect when already there
    void toForeground();
    bool inBackground() const { return background_; }
    // Runs the background handler unless the game is there already (nothing is lost), then
    // releases the window and the services.
    void shutdown();

    bool quitRequested() const { return quit_; }
    const Options& options() const { return options_; }
    const std::string& writableDir() const { return writableDir_; }
    DeviceServices& services() { return *services_; }

    static std::string defaultDataDir();
    // Removes what writes killed half-way left in the data directory `dataDir` (ending in
    // "/"): the temporary files of the game's own files, in its own folders, and nothing else.
    static int removeStaleTemporaryFiles(const std::string& dataDir);
    static std::string defaultAssetDir();
    static constexpr const char* kConfigFile = "tombvale.json";

private:
    // start()'s steps, in order.
    void chooseDrivers();
    bool openDataDir(std::string& error);
    void useAssets();
    bool readConfig(HostConfig& config, std::string& error);
    void keepGameTime();
    bool openView(std::string& error);
    bool startGame(HostConfig config, std::string& error);

    Options options_;
    ServicesFactory makeServices_;
    std::string writableDir_;
#ifndef __EMSCRIPTEN__
    DataDirLock dataDirLock_;
    float lockCheck_ = 0;
#endif
    std::shared_ptr<DeviceServices> services_;
    std::unique_ptr<GameApp> app_;
    bool started_ = false, background_ = false, quit_ = false, shutDown_ = false;
};

}  // namespace host
