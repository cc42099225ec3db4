/*
 * Keeps the one shared host in a function-local static, created on first use; get() lends its
 * pointer without ownership.
 */
#include "game/app/InstalledHost.h"

namespace installedhost {
namespace {

std::shared_ptr<HostServices>& installed() {
    static std::shared_ptr<HostServices> host;
    return host;
}

}  // namespace

void install(std::shared_ptr<HostServices> host) { installed() = std::move(host); }

HostServices* get() { return installed().get(); }

}  // namespace installedhost
