/*
 * Stores the short-number switch as 1 or 0, reads a missing key as off, and flushes after each
 * change.
 */
#include "game/app/DisplaySettings.h"

#include "engine/platform/Settings.h"

namespace displaysettings {

bool shortNumbers() { return engine::Settings::instance().getInteger(SHORT_NUMBERS_KEY, 0) != 0; }

void setShortNumbers(bool on) {
    auto& settings = engine::Settings::instance();
    settings.setInteger(SHORT_NUMBERS_KEY, on ? 1 : 0);
    settings.flush();
}

}  // namespace displaysettings
