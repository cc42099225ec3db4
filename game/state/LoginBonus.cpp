#include "game/state/LoginBonus.h"

#include "game/state/DataManager.h"

LoginBonus* LoginBonus::getInstance() {
    static LoginBonus* instance = new LoginBonus();
    return instance;
}

int LoginBonus::today() const { return DataManager::today(); }

// The stored value is a date, not a time: comparing the two YYYYMMDD integers means a
// clock set back grants nothing until the stored date has passed again.
bool LoginBonus::isLoginBonus() const { return DataManager::getInstance()->getLastLoginBonusTime() < today(); }

int LoginBonus::addItem() {
    DataManager* data = DataManager::getInstance();
    const int day = data->getTotalLogin() + 1;
    data->setTotalLogin(day);
    data->setLastLoginBonusTime(today());
    const int kind = day % 2 == 1 ? item::kGuard : item::kGuardTime;  // incense on odd days, a candle on even
    data->addItem(kind);
    return kind;
}
