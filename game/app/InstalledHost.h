#pragma once
// Where the one HostServices installed at start is kept: NativeLauncher and the banner SDK's
// stand-in (NendModule) both call it, and neither has to include the other to find it.
#include <memory>

#include "game/app/HostServices.h"

namespace installedhost {

// nullptr removes it.
void install(std::shared_ptr<HostServices> host);
HostServices* get();

}  // namespace installedhost
