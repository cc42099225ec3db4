/*
 * Connects the game with the reward-video host in both directions. Initialising, asking for
 * readiness and playing are passed to the NativeLauncher host, and without a host they do nothing
 * or report false. Events come back through the notify calls, which look up the placement's
 * delegate in one shared map and drop the event if there is none. The map has no lock, so all
 * calls belong on one thread.
 */
#include "game/app/ADFMovieReward.h"

#include <map>

#include "game/app/NativeLauncher.h"

namespace Adfurikun {
namespace {

// The SDK's own record of delegates, one per placement.
std::map<std::string, ADFMovieRewardDelegate*>& delegates() {
    // The map holds plain pointers and never deletes them: a delegate has to be detached before it
    // is destroyed, or the next event would reach a dead object.
    static std::map<std::string, ADFMovieRewardDelegate*> map;
    return map;
}

// Building a std::string from a null pointer is undefined, so null becomes the empty id.
std::string idOf(const char* appId) { return appId ? appId : ""; }

}  // namespace

void ADFMovieReward::initializeWithAppID(const char* appId) {
    if (auto* host = NativeLauncher::getHost()) host->initializeMovieReward(idOf(appId));
}

void ADFMovieReward::setDelegate(const char* appId, ADFMovieRewardDelegate* delegate) {
    if (delegate) {
        // Setting again replaces the placement's earlier delegate.
        delegates()[idOf(appId)] = delegate;
    } else {
        delegates().erase(idOf(appId));
    }
}

void ADFMovieReward::detachDelegate(const char* appId) { delegates().erase(idOf(appId)); }

ADFMovieRewardDelegate* ADFMovieReward::getDelegate(const char* appId) {
    auto it = delegates().find(idOf(appId));
    return it == delegates().end() ? nullptr : it->second;
}

bool ADFMovieReward::isPrepared(const char* appId) {
    auto* host = NativeLauncher::getHost();
    return host && host->isMovieRewardPrepared(idOf(appId));
}

void ADFMovieReward::play(const char* appId) {
    if (auto* host = NativeLauncher::getHost()) host->playMovieReward(idOf(appId));
}

void ADFMovieReward::notifyPrepareSuccess(const std::string& appId) {
    // The delegate is looked up afresh for each event and not touched after the call, so it may
    // detach itself inside the callback.
    if (auto* d = getDelegate(appId.c_str())) d->prepareSuccess(appId.c_str());
}

void ADFMovieReward::notifyStartPlaying(const std::string& appId, const std::string& adNetworkKey) {
    if (auto* d = getDelegate(appId.c_str())) d->startPlaying(appId.c_str(), adNetworkKey.c_str());
}

void ADFMovieReward::notifyFinishedPlaying(const std::string& appId) {
    if (auto* d = getDelegate(appId.c_str())) d->finishedPlaying(appId.c_str());
}

void ADFMovieReward::notifyFailedPlaying(const std::string& appId) {
    if (auto* d = getDelegate(appId.c_str())) d->failedPlaying(appId.c_str());
}

void ADFMovieReward::notifyAdClose(const std::string& appId) {
    if (auto* d = getDelegate(appId.c_str())) d->adClose(appId.c_str());
}

}  // namespace Adfurikun
