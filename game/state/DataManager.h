#pragma once
// Everything the player owns and the rules that change it: virtue points, taps, the
// main grave, followers and levels of the ten areas, items and timed effects, the
// achievement ladder, story and tutorial progress, the save file "data.plist" and the
// offline catch-up. Every screen reads and changes the game through this one object.
//
// The implementation is split by topic: DataManager.cpp (economy rules),
// DataManagerItems.cpp (items, timed effects, robber and offline gain),
// DataManagerSave.cpp (the save file and stoull), DataManagerFormat.cpp (number and
// date texts).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Check.h"
#include "engine/base/Value.h"
#include "game/state/Kinds.h"
#include "game/state/Tutorial.h"

class SaveWriter;

class DataManager {
public:
    // The largest point value: gains stop here ("counter stop").
    static constexpr unsigned long long kPointMax = 18446744073709551615ULL;

    // Total taps needed before grave level k can be bought.
    static constexpr int MAIN_UNLOCK_TAP_NUM[10] = {0, 100, 500, 1200, 2000, 3000, 4000, 6000, 7000, 8800};
    // Points of one tap at main level k.
    static constexpr int TAP_DEFULT_POINT[10] = {1, 10, 100, 500, 1000, 5000, 10000, 50000, 100000, 1000000};
    // Production multiplier of area level 1 to 4.
    static constexpr int MAGNIFICATION[4] = {1, 2, 5, 100};
    // Base follower price of area i (also the price that unlocks it).
    static constexpr unsigned long long AREA_UNLOCK_POINT[10] = {15,     100,    1600,    12000,    55000,
                                                                 226000, 780000, 3100000, 83000000, 460000000};
    // Points per second of one follower at level 1 in area i. The first value is the
    // single-precision 0.1 widened to double, as the game has always computed it.
    static constexpr double AREA_DEFULT_POINT[10] = {
        0.10000000149011612, 0.5, 2.0, 5.0, 20.0, 50.0, 200.0, 999.0, 9999.0, 99999.0};
    // Growth of the follower price per follower: the single-precision 1.16 widened to double.
    static constexpr double kAreaPriceGrowth = 1.159999966621399;

    // Seconds of the Unix epoch. 64 bits, so that times past 2038 neither wrap in memory
    // nor in the save file.
    using Time = std::int64_t;

    // Stands for an effect that lasts until it is spent (guard items in use).
    // The achievement ladder: the values achievements 0 to 10 must reach for levels 1, 2
    // and 3 (the records screen's goals in "achivement.plist" are the same numbers).
    static constexpr unsigned long long kAchivementThreshold[11][3] = {
        {50, 108, 500},
        {1008, 5000, 10008},
        {2, 4, 9},
        {3, 5, 10},
        {1, 5, 10},
        {1, 5, 10},
        {108, 500, 1008},
        {10, 50, 108},
        {10, 50, 108},
        {50000, 100000, 500000},
        {10000ULL, 100000000ULL, 10000000000000000ULL},
    };
    static constexpr Time kEffectUntilSpent = 2147483647;

    static DataManager* getInstance();
    // Test seam: puts the singleton back into the state of a new player, with the
    // robber times taken from the clock now. Game code never calls it.
    static void resetForTesting();

    virtual ~DataManager() = default;

    // ---- plain accessors (each getter returns its field, each setter only stores) ----
    virtual int getOpFlg() const { return opFlg; }
    virtual void setOpFlg(int v) { opFlg = v; }
    virtual int getStartGameDate() const { return startGameDate; }
    virtual void setStartGameDate(int v) { startGameDate = v; }
    virtual int getUnlockArea() const { return unlockArea; }
    virtual unsigned long long getCurrentPoint() const { return currentPoint; }
    virtual unsigned long long getTotalPoint() const { return totalPoint; }
    virtual unsigned long long getMaxPoint() const { return maxPoint; }
    virtual unsigned long long getTotalTaped() const { return totalTaped; }
    virtual int getMaxTaped() const { return maxTaped; }
    virtual unsigned long long getTotalAscension() const { return totalAscension; }
    virtual void setTotalAscension(unsigned long long v) { totalAscension = v; }
    virtual int getMainLv() const { return mainLv; }
    virtual int getMainGrave() const { return mainGrave; }
    virtual void setMainGrave(int v) { mainGrave = v; }
    virtual unsigned long long getTotalBonus() const { return totalBonus; }
    virtual unsigned long long getTotalFever() const { return totalFever; }
    virtual unsigned long long getTotalGuard() const { return totalGuard; }
    virtual unsigned long long getTapMaxPoint() const { return tapMaxPoint; }
    virtual void setTapMaxPoint(unsigned long long v) { tapMaxPoint = v; }
    virtual int getMaxPointFlg() const { return maxPointFlg; }
    virtual int getGuardItem() const { return guardItem; }
    virtual int getGuardTimeItem() const { return guardTimeItem; }
    virtual int getGuardItemFlg() const { return guardItemFlg; }
    virtual int getGuardTimeItemFlg() const { return guardTimeItemFlg; }
    virtual int getSotobaNum() const { return sotobaNum; }
    virtual Time getSotobaTime() const { return sotobaTime; }
    virtual Time getFlowerTime() const { return flowerTime; }
    virtual Time getFeverTime() const { return feverTime; }
    virtual int getFeverNumber() const { return feverNumber; }
    virtual void setFeverNumber(int v) { feverNumber = v; }
    virtual int getFeverFruits() const { return feverFruits; }
    virtual void setFeverFruits(int v) { feverFruits = v; }
    virtual Time getImpedimentTime() const { return impedimentTime; }
    virtual void setImpedimentTime(Time v) { impedimentTime = v; }
    virtual Time getStayImpedimentTime() const { return stayImpedimentTime; }
    virtual void setStayImpedimentTime(Time v) { stayImpedimentTime = v; }
    virtual int getReviewVersion() const { return reviewVersion; }
    virtual void setReviewVersion(int v) { reviewVersion = v; }
    virtual int getAdVisible() const { return adVisible; }
    virtual void setAdVisible(int v) { adVisible = v; }
    virtual int getPopUpVersion() const { return popUpVersion; }
    virtual void setPopUpVersion(int v) { popUpVersion = v; }
    virtual int getReviewFlg() const { return reviewFlg; }
    virtual void setReviewFlg(int v) { reviewFlg = v; }
    virtual Time getSnsItemTime() const { return snsItemTime; }
    virtual int getTutorialState() const { return tutorialState; }
    virtual void setTutorialState(int v) { tutorialState = v; }
    virtual int getLastLoginBonusTime() const { return lastLoginBonusTime; }
    virtual void setLastLoginBonusTime(int v) { lastLoginBonusTime = v; }
    virtual Time getLastHakamoriBonusTime() const { return lastHakamoriBonusTime; }
    virtual void setLastHakamoriBonusTime(Time v) { lastHakamoriBonusTime = v; }
    virtual Time getAdMovieTime() const { return adMovieTime; }
    virtual int getTotalLogin() const { return totalLogin; }
    virtual void setTotalLogin(int v) { totalLogin = v; }
    virtual unsigned long long getSleepPoint() const { return sleepPoint; }
    virtual void setSleepPoint(unsigned long long v) { sleepPoint = v; }
    virtual int getAdInstNum() const { return adInstNum; }
    virtual void setAdInstNum(int v) { adInstNum = v; }
    virtual int getCharaNum() const { return charaNum; }
    virtual void setCharaNum(int v) { charaNum = v; }
    virtual bool getNewNoticeFlg() const { return newNoticeFlg; }
    virtual void setNewNoticeFlg(bool v) { newNoticeFlg = v; }
    virtual int getNowSceneTag() const { return nowSceneTag; }
    virtual void setNowSceneTag(int v) { nowSceneTag = v; }
    virtual int getFeverArea() const { return feverArea; }
    virtual void setFeverArea(int v) { feverArea = v; }
    virtual int getFeverCutIn() const { return feverCutIn; }
    virtual void setFeverCutIn(int v) { feverCutIn = v; }
    virtual int getLastGetFlower() const { return lastGetFlower; }
    virtual int getAdMovieItemFlg() const { return adMovieItemFlg; }
    virtual void setAdMovieItemFlg(int v) { adMovieItemFlg = v; }
    // The ending was reached and the review is to be asked at the next visit to the shop
    // (not saved).
    virtual bool getReviewDueFlg() const { return reviewDueFlg; }
    virtual void setReviewDueFlg(bool v) { reviewDueFlg = v; }
    virtual bool getSnsItemTimeFlg() const { return snsItemTimeFlg; }
    virtual void setSnsItemTimeFlg(bool v) { snsItemTimeFlg = v; }

    // What the returns after absences of three minutes or more brought, summed until the play
    // screen's welcome back shows it once (addSleepPoint fills it; not saved).
    struct AwayReport {
        Time seconds = 0;               // time away
        unsigned long long earned = 0;  // the followers' work meanwhile, at 40 %
        unsigned long long stolen = 0;  // what the robber took as he left
        unsigned long long kept = 0;    // what incense and candle kept from him
        bool pending() const { return seconds > 0; }
    };
    const AwayReport& getAwayReport() const { return awayReport; }
    void setAwayReport(const AwayReport& report) { awayReport = report; }
    void clearAwayReport() { awayReport = {}; }

    // Time of the last save: as read back by load(), or as written by the last save(); 0 while
    // neither has happened. It never moves back. The offline gain counts from here.
    Time getEndTime() const { return endTime; }

    // ---- economy rules ----
    double getAreaPoint(int area) const;                 // points per second of one area
    double getAreaTotalPoint() const;                    // all areas, with the sotoba and fever factors
    int getAreaLevelPt(int level) const;                 // multiplier of area level 1 to 4
    unsigned long long getAreaNumPoint(int area) const;  // price of the next follower
    // The next `count` followers of an unlocked area, priced one after another and summed
    // (stops at the largest point value); fewer when the area fills up first.
    unsigned long long getAreaBulkPoint(int area, int count) const;
    // How many followers of an unlocked area the virtue held now pays for, one after another.
    int getAffordableAreaNum(int area) const;
    // Buys up to `count` followers of an unlocked area while the virtue lasts, then saves once.
    // Returns how many were bought.
    int buyAreaNum(int area, int count);
    int getAreaNum(int area) const { return isArea(area) ? areaNum[area] : 0; }
    int getAreaLv(int area) const { return isArea(area) ? areaLv[area] : 0; }
    std::vector<int> getAreaUnlockNum() const;  // 1-based numbers of the unlocked areas
    int getAreaNumOverNum(int n) const;
    int getAreaLvOverNum() const;
    int getRestTapAreaLv(int area, int level) const;
    int getMainUnlockTapNum(int k) const { return isGrave(k) ? MAIN_UNLOCK_TAP_NUM[k] : 0; }
    int getGraveTapPoint(int level) const { return isGrave(level) ? TAP_DEFULT_POINT[level] : 0; }
    int getTapPoint() const;

    void addCurrentPoint(unsigned long long amount);
    void usePoint(unsigned long long amount);  // saves
    void addCurrentTaped(int streak);
    void addMainLv();
    void addAreaNum(int area);
    void addAreaLv(int area);
    void setAreaUnlock(int area);

    void setAchivement(int index, int level);  // saves through addItem when a level is gained
    // Raises achievement `index` (an achievement::Kind with a ladder) one level per threshold
    // that `value` has reached.
    void climbAchivement(int index, unsigned long long value);
    int getAchivementNum() const;
    int getAchivementIndex(int index) const { return isAchivement(index) ? achivement[index] : 0; }
    void addTotalGuard();
    void addTotalBonus();

    // ---- achievement rewards waiting for their window (PendingRewards.cpp) ----
    // Each level gained gives an item at once; the records screen then shows one window per
    // reward, oldest first, naming its achievement. The list is saved, so none is lost to a
    // restart.
    struct PendingReward {
        int achievement = 0;  // index into the ladder
        int level = 0;        // the level reached
        int item = 0;         // the item given: "item.plist" entry, 10 and up the flowers
        bool operator==(const PendingReward&) const = default;
    };
    static constexpr std::size_t kMaxPendingRewards = 64;  // more than the ladder holds
    static constexpr const char* PENDING_REWARDS_KEY = "_achivementRewards";
    const std::vector<PendingReward>& getPendingRewards() const { return pendingRewards; }
    void addPendingReward(const PendingReward& reward);
    void takePendingReward();  // the oldest has been shown
    void clearPendingRewards() { pendingRewards.clear(); }
    // The item of the newest reward; -1 says none is waiting, and clears the list too.
    void setLastGetFlower(int v) {
        lastGetFlower = v;
        if (v < 0) pendingRewards.clear();
    }
    // Keys a save may lack and still be whole: saves of earlier versions never wrote them.
    static bool isOptionalSaveKey(const std::string& key);

    static int today();  // local date as YYYYMMDD
    void setStoryDate(int index);
    int getStory(int index) const { return isStory(index) ? story[index] : 0; }
    void addTutorialState();
    // True from the tutorial's parting gift on (tutorial::kStepGift): the game plays as usual.
    bool isTutorialDone() const { return getTutorialState() >= tutorial::kStepGift; }

    // ---- items, timed effects, robber and offline gain ----
    int haveItem(int kind) const;
    void addItem(int kind);  // saves
    void useItem(int kind);  // saves
    Time useItemTime(int kind) const;
    int getFeverItem(int kind) const {
        return inTable(kind, feverFlower.size(), "flower kind out of range") ? feverFlower[kind] : 0;
    }
    int isFeverNow() const;  // seconds left, 0 when not running
    int isSotobaNow() const;
    int isFlowerNow() const;
    bool isImpediment() const;
    bool isSnsItem() const;
    void setSnsItemTime();
    bool isHakamoriBonus() const;
    int addMovieItem();  // returns the item kind granted (2 or 3)
    void addSleepPoint();

    // ---- save file ----
    // Queues the save to be written at once, off the main thread (DataManagerSaveWriter.cpp);
    // isLastSaveFailed() and getSaveFailure() tell of the write once it is done.
    void save();
    // The save of a collection while the player taps: written no sooner than a few seconds
    // after the last write began, and only the newest of those waiting. Anything that must
    // not wait (a purchase, the background, quitting) uses save().
    void saveSoon();
    // Writes what is waiting and returns once every save is on disk (the background, quitting,
    // reading the file back, tests).
    void waitForSaves();
    void load();
    // True while the last save() that should have written could not: the state in memory
    // is then newer than the file, and the next save() tries again.
    bool isLastSaveFailed() const { return lastSaveFailed; }
    // Why the last save failed, as far as the system said; None after a save that wrote.
    enum class SaveFailure { None, DiskFull, ReadOnly, FolderGone, Other };
    SaveFailure getSaveFailure() const { return saveFailure; }
    void valueMapSet(const engine::ValueMap& map, const std::string& key, int& field);
    void valueMapSet(const engine::ValueMap& map, const std::string& key, unsigned long long& field);
    void valueMapSet(const engine::ValueMap& map, const std::string& key, Time& field);
    // Decimal text to unsigned 64-bit, as the C library reads it (a leading minus sign
    // negates modulo 2^64). Throws std::invalid_argument("stoull") when nothing could be
    // read and std::out_of_range("stoull") when the value does not fit.
    static unsigned long long stoull(const std::string& text, unsigned* endPos = nullptr, int base = 10);

    // ---- backups and imported saves (DataManagerBackups.cpp) ----
    // True when `map` is a whole save of this game: every key there, of the type the game
    // writes, and past the first-play tutorial. Otherwise false, with the reason in `why`.
    bool isGameSave(const engine::ValueMap& map, std::string& why) const;
    // Takes a save that passed isGameSave in as load() would and returns the file to install:
    // the state read back in save order, with the save's own "_endTime" (never later than now).
    engine::ValueMap importSaveMap(const engine::ValueMap& map);
    // True once after load() found the save unreadable and restored its newest readable backup.
    bool takeRestoredFromBackup();

    // ---- number and date texts ----
    static std::string numberFormat(std::string digits);
    static std::string numberFormat(unsigned long long value);
    static std::string numberFormat(double value);
    // Large numbers with 万, 亿 and 万亿, four figures cut, not rounded: 24,813,311 reads
    // "2,481万", 2,481,331 "248.1万"; below 10,000 as numberFormat writes it.
    static std::string numberFormatShort(unsigned long long value);
    static std::string getFormatDate(int date);

private:
    DataManager();

    // usePoint without the save, for changes that save once at their end.
    void spendPoint(unsigned long long amount);
    // Brings every field a save file can set into the range the game itself produces
    // (SaveClamp.cpp). Runs after every read of a save.
    void clampLoadedState();
    template <class Self, class Visit>
    static void forEachSavedField(Self& self, Visit&& visit);  // the saved fields and their keys
    // The file save() writes, with `savedAt` as its "_endTime".
    engine::Value pendingRewardsValue() const;
    void readPendingRewards(const engine::ValueMap& map);
    engine::ValueMap makeSaveMap(Time savedAt) const;
    // True when every key of `map` is one the game writes.
    bool holdsOnlySaveKeys(const engine::ValueMap& map) const;
    void applySaveMap(const engine::ValueMap& map);
    bool setAsideUnreadableSave(const std::string& path);
    bool restoreFromBackup(const std::string& path);
    // Writes the save's text, making the folder again or room on a full disk; false with the
    // system's error. Runs on the writer's thread: it reads nothing of the state.
    static bool writeSave(const std::string& text, const std::string& path, Time now, int& error);
    void save(bool mayWait);
    void queueSaveWrite(const std::string& path, std::string text, Time savedAt, Time now, bool mayWait);
    // What a write did, on the main thread: `error` 0 when it wrote.
    void saveWritten(bool written, int error);

    std::array<int, 10> areaNum{};
    std::array<int, 10> areaLv{};
    std::array<int, 13> achivement{};
    std::array<int, 18> story{};
    Time endTime = 0;
    std::array<int, 8> feverFlower{};
    int opFlg = 0;
    int startGameDate = 0;
    int unlockArea = -1;
    unsigned long long currentPoint = 0;
    unsigned long long totalPoint = 0;
    unsigned long long maxPoint = 0;
    unsigned long long totalTaped = 0;
    int maxTaped = 0;
    unsigned long long totalAscension = 0;
    int mainLv = 0;
    int mainGrave = 0;
    unsigned long long totalBonus = 0;
    unsigned long long totalFever = 0;
    unsigned long long totalGuard = 0;
    unsigned long long tapMaxPoint = 0;
    int maxPointFlg = 0;
    int guardItem = 0;
    int guardTimeItem = 0;
    int guardItemFlg = 0;
    int guardTimeItemFlg = 0;
    int sotobaNum = -1;
    Time sotobaTime = 0;
    Time flowerTime = 0;
    Time feverTime = 0;
    int feverNumber = 0;
    int feverFruits = 1;
    Time impedimentTime = 0;
    Time stayImpedimentTime = 0;
    int reviewVersion = 0;
    int adVisible = 0;
    int popUpVersion = 0;
    int reviewFlg = 0;
    Time snsItemTime = 0;
    int tutorialState = 0;
    int lastLoginBonusTime = 0;
    Time lastHakamoriBonusTime = 0;
    Time adMovieTime = 0;
    int totalLogin = 0;
    unsigned long long sleepPoint = 0;
    int adInstNum = 0;
    int charaNum = 0;
    bool newNoticeFlg = false;
    int nowSceneTag = 0;
    int feverArea = 0;
    int feverCutIn = 0;
    int lastGetFlower = -1;
    int adMovieItemFlg = 0;
    bool snsItemTimeFlg = false;
    bool reviewDueFlg = false;
    AwayReport awayReport;
    std::vector<PendingReward> pendingRewards;

    // Indexes into the fixed tables come from catalogues, story scripts and callers. They are
    // checked: outside its table a read gives 0 and a change is dropped.
    static bool inTable(int index, std::size_t size, const char* what) {
        return ENGINE_CHECK(index >= 0 && static_cast<std::size_t>(index) < size, what);
    }
    bool isArea(int area) const { return inTable(area, areaNum.size(), "area index out of range"); }
    static bool isGrave(int level) { return inTable(level, 10, "grave level out of range"); }
    bool isAchivement(int index) const { return inTable(index, achivement.size(), "achievement index out of range"); }
    bool isStory(int index) const { return inTable(index, story.size(), "story index out of range"); }

    // True once the file on disk is known to be a save we wrote or could read; until
    // then save() checks it and keeps an unreadable one aside instead of replacing it.
    bool saveFileTrusted = false;
    bool lastSaveFailed = false;
    SaveFailure saveFailure = SaveFailure::None;
    std::shared_ptr<SaveWriter> saveWriter;  // made with the first save
    bool restoredFromBackup = false;
};
