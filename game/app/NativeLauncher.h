#pragma once
// The game's way out to the device: notifications, share dialogs, the store, links, the
// installed-app check, interstitial ads, analytics and the banner. Each call goes to the
// HostServices installed at start; with none installed a call does nothing (and isInstalled
// answers false), as when the device lacks the method.
#include <memory>

#include "game/app/HostServices.h"
#include "game/app/ServiceSettings.h"

namespace NativeLauncher {

// The host installed at start (the desktop host, or a recording host in tests). nullptr removes it.
void installHost(std::shared_ptr<HostServices> host);
HostServices* getHost();
// The installed host's settings of the outside services; all empty when no host is installed.
const ServiceSettings& getServiceSettings();

void setLocalNotification(const char* text, int delaySeconds, int id);
void cancelLocalNotification(int id);
void openTweetDialogWithItem(const char* text, const char* imagePath);
void openFacebookDialogWithItem(const char* text, const char* imagePath);
void openLineDialog(const char* text, const char* imagePath);  // the picture is not passed on
void showReview(const char* packageId);
bool isInstalled(const char* packageId);
void openAdUrl(const char* url);
void showAdMobInter();
void sendScreen(const char* name);

void initNendAdBanner();
void showNendAdBanner();
void hiddenNendAdBanner();

// The host reports the end of a Twitter or Facebook share dialog (on the main thread).
void snsCallBack();

}  // namespace NativeLauncher
