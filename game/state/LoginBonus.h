#pragma once
// The daily login bonus: once per local calendar date a guard item or a timed guard
// item, alternating from one bonus day to the next. Its bookkeeping lives in
// DataManager (the date of the last bonus and the number of bonus days).

class LoginBonus {
public:
    static LoginBonus* getInstance();

    int today() const;          // local date as YYYYMMDD
    bool isLoginBonus() const;  // a bonus is due today
    int addItem();              // grants today's bonus; returns the item kind, 0 or 1

private:
    LoginBonus() = default;
};
