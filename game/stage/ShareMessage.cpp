/*
 * Joins name, formatted income, hashtag and page address into one text; the address stands last,
 * so a cut takes it first.
 */
#include "game/stage/ShareMessage.h"

#include "engine/base/Utf8.h"
#include "game/state/DataManager.h"

std::string makeShareMessage(const std::string& name, double incomePerSecond, const std::string& webPageUrl) {
    const std::string message = name + "入土了。1秒可积攒" + DataManager::numberFormat(incomePerSecond) +
                                "的德。#在这里建坟墓吧" + "\u3000" + webPageUrl;
    return engine::utf8::prefixBytes(message, kShareMessageMaxBytes);
}
