#pragma once
// The application object the host drives (the game derives from it).
namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Surface attributes the game asks for (bits); the desktop host honours what SDL can.
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    virtual void initGLContextAttrs() {}
    SurfaceAttributes surfaceAttributes;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
