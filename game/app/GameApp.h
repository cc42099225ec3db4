#pragma once
// The application object the host drives: the launch, and the moves to the background
// (save, local notifications) and back (reload, offline gain).
#include "engine/core/Application.h"

class GameApp : public engine::Application {
public:
    GameApp() = default;
    ~GameApp() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The local notifications scheduled on the way to the background.
    static constexpr int kNoticeCuckoo = 1;
    static constexpr int kNoticeBell = 2;
    static constexpr int kNoticeRobber = 3;
    static constexpr int kNoticeGuarded = 4;

private:
    void scheduleLocalNotifications();
};
