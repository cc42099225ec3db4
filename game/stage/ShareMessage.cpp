/*
 * Fills the string table's template with the three values first and cuts the finished text
 * afterwards, so the limit counts the inserted values too.
 */
#include "game/stage/ShareMessage.h"

#include "engine/base/Utf8.h"
#include "game/state/DataManager.h"
#include "game/text/Strings.h"

std::string makeShareMessage(const std::string& name, double incomePerSecond, const std::string& webPageUrl) {
    const std::string message = Strings::format(
        "share.message", {{"name", name}, {"n", DataManager::numberFormat(incomePerSecond)}, {"url", webPageUrl}});
    return engine::utf8::prefixBytes(message, kShareMessageMaxBytes);
}
