/*
 * Passes the banner calls on to the installed host and drops them when there is none; a null key
 * or id goes on as an empty string.
 */
#include "game/app/NendModule.h"

#include "game/app/NativeLauncher.h"

void NendModule::createNADView(const char* apiKey, const char* spotId, engine::Vec2 position) {
    if (auto* host = NativeLauncher::getHost()) host->createNADView(apiKey ? apiKey : "", spotId ? spotId : "", position);
}

void NendModule::hideNADView() {
    if (auto* host = NativeLauncher::getHost()) host->hideNADView();
}

void NendModule::showNADView() {
    if (auto* host = NativeLauncher::getHost()) host->showNADView();
}
