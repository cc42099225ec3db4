#pragma once
// The reward-video SDK's interface: the game registers a delegate per placement (application
// id), asks whether a video is ready and starts it; the SDK side (the host) reports what
// happens through the notify* calls, on the main thread, and they reach the delegate.
#include <string>

namespace Adfurikun {

class ADFMovieRewardDelegate {
public:
    virtual ~ADFMovieRewardDelegate() = default;
    virtual void prepareSuccess(const char* appId) {}
    virtual void startPlaying(const char* appId, const char* adNetworkKey) {}
    virtual void finishedPlaying(const char* appId) {}  // watched to the end: the reward
    virtual void failedPlaying(const char* appId) {}
    virtual void adClose(const char* appId) {}
};

class ADFMovieReward {
public:
    static void initializeWithAppID(const char* appId);
    static void setDelegate(const char* appId, ADFMovieRewardDelegate* delegate);
    static void detachDelegate(const char* appId);
    static ADFMovieRewardDelegate* getDelegate(const char* appId);  // nullptr when none is set
    static bool isPrepared(const char* appId);
    static void play(const char* appId);

    // Events from the SDK side; each goes to the placement's delegate, if one is set.
    static void notifyPrepareSuccess(const std::string& appId);
    static void notifyStartPlaying(const std::string& appId, const std::string& adNetworkKey);
    static void notifyFinishedPlaying(const std::string& appId);
    static void notifyFailedPlaying(const std::string& appId);
    static void notifyAdClose(const std::string& appId);
};

}  // namespace Adfurikun
