/*
 * Passes banner calls to the installed host and does nothing without one; null ids become empty,
 * as std::string cannot take null.
 */
#include "game/app/NendModule.h"

#include "game/app/InstalledHost.h"

void NendModule::createNADView(const char* apiKey, const char* spotId, engine::Vec2 position) {
    if (auto* host = installedhost::get()) host->createNADView(apiKey ? apiKey : "", spotId ? spotId : "", position);
}

void NendModule::hideNADView() {
    if (auto* host = installedhost::get()) host->hideNADView();
}

void NendModule::showNADView() {
    if (auto* host = installedhost::get()) host->showNADView();
}
