#pragma once
// Every node tag of every screen, in one registry. A tag is also the node's z-order when it
// is added; 25, 100071 and 100080 also name the three footer screens. Each list below is
// written once and expands into its enumeration and into a table of names, which the tests
// check for collisions and scripts use to reach nodes by name ("tap-tag kTagMain/kTagShareMenu").
//
//   TAG(name, value)                   one node
//   SPAN(first, value, last, value)    a run of nodes (souls, the area panel's rows, ...): the
//                                      values between first and last belong to it too
//   ALIAS(name, other)                 a second name for other's value, on purpose: its comment
//                                      says why the two never get in each other's way
#include <optional>
#include <span>
#include <string_view>

// clang-format off

// The play, records and shop screens and every window over them.
#define TOMBVALE_CONFIG_TAGS(TAG, SPAN, ALIAS)                                                                        \
    /* The play scene and its grave stage. */                                                                         \
    TAG(kTagGame, 25)                                                                                                 \
    TAG(kTagMain, 26)                                                                                                 \
    TAG(kTagStageBack, 27)                                                                                            \
    TAG(kTagFeverShine, 28)                                                                                           \
    TAG(kTagSotoba, 29)                                                                                               \
    TAG(kTagGrave, 30)                                                                                                \
    SPAN(kTagNamePlateBottom, 31, kTagNamePlateTop, 37)  /* the name plate's characters, 37 at the top */             \
    TAG(kTagFeverFruits, 38)                                                                                          \
    TAG(kTagGuardItem, 39)                                                                                            \
    TAG(kTagGuardTimeItem, 40)                                                                                        \
    TAG(kTagMainFlower, 41)                                                                                           \
    TAG(kTagFeverParticle, 42)                                                                                        \
    TAG(kTagMovieAdPicture, 43)                                                                                       \
    TAG(kTagMovieAdMenu, 44)                                                                                          \
    TAG(kTagMovieAdBubble, 45)                                                                                        \
    TAG(kTagMovieAdButton, 46)                                                                                        \
    TAG(kTagMovieAdWait, 47)  /* above the video button while it waits: the minutes left */                           \
    SPAN(kTagSoulFirst, 48, kTagSoulLast, 107)  /* souls: three groups of twenty, 48-67, 68-87, 88-107 */             \
    TAG(kTagSoulLabel, 100001)                                                                                        \
    TAG(kTagHakamori, 100002)                                                                                         \
    TAG(kTagHakamoriWalk, 100003)                                                                                     \
    TAG(kTagHakamoriBubble, 100004)                                                                                   \
    TAG(kTagShareMenu, 100005)                                                                                        \
    TAG(kTagSettingMenu, 100006)                                                                                      \
    TAG(kTagFlowerMenu, 100007)                                                                                       \
    TAG(kTagMovieAdWiggle, 100008)                                                                                    \
    /* The area panel. */                                                                                             \
    TAG(kTagAreaLayer, 100009)                                                                                        \
    TAG(kTagAreaBack, 100010)                                                                                         \
    TAG(kTagAreaScroll, 100011)                                                                                       \
    TAG(kTagAreaContent, 100012)                                                                                      \
    SPAN(kTagAreaCellFirst, 100013, kTagAreaCellArea0, 100022)  /* cell of area i: 100022 - i */                      \
    TAG(kTagAreaFigure, 100024)                                                                                       \
    TAG(kTagAreaName, 100026)                                                                                         \
    SPAN(kTagAreaCountFirst, 100027, kTagAreaCountArea0, 100036)  /* follower count of area i: 100036 - i */          \
    SPAN(kTagAreaIncomeFirst, 100037, kTagAreaIncomeArea0, 100046)  /* income of area i: 100046 - i */                \
    SPAN(kTagAreaPriceFirst, 100047, kTagAreaPriceArea0, 100056)  /* next price of area i: 100056 - i */              \
    SPAN(kTagAreaPlusFirst, 100057, kTagAreaPlusArea0, 100066)  /* "+" button of area i: 100066 - i */                \
    TAG(kTagAreaMenu, 100067)                                                                                         \
    TAG(kTagHitBox, 100068)                                                                                           \
    TAG(kTagMobChara, 100069)                                                                                         \
    TAG(kTagSutra, 100071)  /* the records screen */                                                                  \
    /* The records page (its content layer is kTagSutra). */                                                          \
    TAG(kTagRecordScroll, 100072)                                                                                     \
    TAG(kTagRecordTitle, 100073)  /* section titles */                                                                \
    TAG(kTagRecordStat, 100074)  /* the rank title and the statistics */                                              \
    TAG(kTagRecordIcon, 100075)  /* achievement icons */                                                              \
    TAG(kTagRecordButton, 100076)  /* their touch buttons */                                                          \
    TAG(kTagRecordStory, 100077)  /* the menus of the episode titles */                                               \
    TAG(kTagRecordStoryDate, 100078)                                                                                  \
    TAG(kTagRecordStoryRule, 100079)  /* between the areas' and the graves' episodes */                               \
    TAG(kTagExercises, 100080)  /* the shop screen */                                                                 \
    /* Header and footer. */                                                                                          \
    TAG(kTagHeaderBack, 100194)                                                                                       \
    TAG(kTagHeader, 100195)                                                                                           \
    TAG(kTagPointLabel, 100197)                                                                                       \
    TAG(kTagRateLabel, 100198)                                                                                        \
    TAG(kTagFooter, 100199)                                                                                           \
    TAG(kTagFooterBack, 100200)                                                                                       \
    TAG(kTagFooterMenu, 100201)                                                                                       \
    TAG(kTagTapFire, 100202)                                                                                          \
    TAG(kTagStreakLabel, 100203)                                                                                      \
    TAG(kTagStreakCaption, 100204)                                                                                    \
    TAG(kTagCollectCaption, 100205)                                                                                   \
    TAG(kTagNewExercises, 100206)                                                                                     \
    TAG(kTagNewSutra, 100207)                                                                                         \
    TAG(kTagHouseAdIcon, 100208)                                                                                      \
    /* Cut-ins, the tutorial and windows. */                                                                          \
    TAG(kTagCutInPicture, 100209)                                                                                     \
    TAG(kTagCutInText, 100210)                                                                                        \
    TAG(kTagTutorial, 100211)                                                                                         \
    TAG(kTagSpotlight, 100212)                                                                                        \
    TAG(kTagStencil, 100213)                                                                                          \
    TAG(kTagTalkBox, 100215)                                                                                          \
    TAG(kTagTalkBase, 100216)                                                                                         \
    TAG(kTagTalkParts, 100217)                                                                                        \
    TAG(kTagTalkText, 100218)                                                                                         \
    TAG(kTagArrow, 100219)                                                                                            \
    TAG(kTagTutorialFollower, 100220)                                                                                 \
    TAG(kTagSettingLayer, 100221)                                                                                     \
    TAG(kTagWindow, 100222)                                                                                           \
    TAG(kTagWindowFrame, 100223)                                                                                      \
    TAG(kTagWindowPicture, 100225)                                                                                    \
    TAG(kTagWindowMarker, 100226)  /* a window's balloon, or the flower window's selection marker */                  \
    TAG(kTagWindowLabel, 100227)                                                                                      \
    TAG(kTagWindowOk, 100229)                                                                                         \
    TAG(kTagWindowClose, 100231)                                                                                      \
    TAG(kTagCutIn, 100232)                                                                                            \
    TAG(kTagShutter, 100233)                                                                                          \
    TAG(kTagShutterSky, 100234)                                                                                       \
    TAG(kTagShutterCircle, 100235)                                                                                    \
    TAG(kTagShutterSoul, 100236)                                                                                      \
    TAG(kTagShutterTroubled, 100237)                                                                                  \
    TAG(kTagShutterCaption, 100238)                                                                                   \
    TAG(kTagShutterTapsLeft, 100239)                                                                                  \
    TAG(kTagShutterCountdown, 100240)                                                                                 \
    TAG(kTagShutterTapLayer, 100241)                                                                                  \
    TAG(kTagShutterWorry, 100242)                                                                                     \
    TAG(kTagShutterTalk, 100243)                                                                                      \
    TAG(kTagShutterDarkTalk, 100244)                                                                                  \
    TAG(kTagScenario, 100245)                                                                                         \
    TAG(kTagScenarioSkip, 23)             /* the story's skip menu, on the scenario's stage */                        \
    TAG(kTagEndingParticles, 100214)      /* the light of the ending, on the scenario's stage */                      \
    SPAN(kTagScenarioChoiceFirst, 100246, kTagScenarioChoice0, 100250)  /* story choice i: 100250 - i */              \
    SPAN(kTagScenarioCaptionFirst, 100251, kTagScenarioCaption0, 100255)  /* its caption: 100255 - i */               \
    TAG(kTagFlash, 100262)                                                                                            \
    TAG(kTagExitWindow, 100263)                                                                                       \
    TAG(kTagRestoredSaveWindow, 100264)  /* a save restored from a backup: above every window */                      \
    TAG(kTagAutoSave, 100265)            /* the node that saves every minute of play */                               \
    TAG(kTagSaveFailureNotice, 100266)   /* the game cannot save: above every window while it lasts */                \
    /* Share and settings. */                                                                                         \
    ALIAS(kTagShareLoading, kTagTutorial)  /* the share dialog's overlay: sharing opens once the tutorial is over */  \
    TAG(kTagShareLoadingLabel, 3)         /* the overlay's caption */                                                 \
    TAG(kTagHouseAdButton, 100230)                                                                                    \
    TAG(kTagNameWindow, 100256)                                                                                       \
    TAG(kTagNameWindowFrame, 100257)                                                                                  \
    TAG(kTagNameWindowText, 100258)                                                                                   \
    TAG(kTagNameWindowRule, 100259)                                                                                   \
    TAG(kTagNameWindowEnter, 100260)                                                                                  \
    TAG(kTagNameWindowClose, 100261)                                                                                  \
    /* The save's transfer code (the settings' button opens its window on the settings). */                           \
    TAG(kTagTransferButton, 100300)                                                                                   \
    TAG(kTagTransferWindow, 100301)                                                                                   \
    TAG(kTagTransferMessage, 100302)                                                                                  \
    TAG(kTagTransferCode, 100303)                                                                                     \
    TAG(kTagTransferMenu, 100304)  /* export, import and, where files can be handed over, choose */                   \
    TAG(kTagTransferExport, 100305)                                                                                   \
    TAG(kTagTransferImport, 100306)                                                                                   \
    TAG(kTagTransferDownload, 100307)                                                                                 \
    TAG(kTagTransferChooseFile, 100308)                                                                               \
    TAG(kTagTransferConfirm, 100309)  /* the question before an import replaces the save */                           \
    TAG(kTagTransferYes, 100310)                                                                                      \
    TAG(kTagTransferNo, 100311)                                                                                       \
    /* The shop's page (its content layer is kTagExercises). */                                                       \
    TAG(kTagShopScroll, 100081)                                                                                       \
    TAG(kTagShopTitle, 100082)  /* section titles and the grave note */                                               \
    TAG(kTagShopItemIcon, 100083)                                                                                     \
    SPAN(kTagShopItemCountFirst, 100084, kTagShopItemCountItem0, 100087)  /* count label of item i: 100087 - i */     \
    TAG(kTagShopItemButton, 100088)                                                                                   \
    TAG(kTagShopItemName, 100091)                                                                                     \
    SPAN(kTagShopGraveIconFirst, 100092, kTagShopGraveIconGrave0, 100101)  /* icon of grave g: 100101 - g */          \
    SPAN(kTagShopGraveButtonFirst, 100102, kTagShopGraveButtonGrave0, 100111)  /* button of grave g: 100111 - g */    \
    TAG(kTagShopAreaRow, 100112)                                                                                      \
    SPAN(kTagShopStampFirst, 100113, kTagShopStampArea0, 100152)  /* stamp k of area a: 100152 - 4a - k */            \
    SPAN(kTagShopStampButtonFirst, 100153, kTagShopStampButtonArea0, 100192)  /* its touch button: 100192 - 4a - k */ \
    TAG(kTagShopStampLock, 100193)                                                                                    \
    TAG(kTagWindowSeal, 100224)  /* the "done" seal of a window */                                                    \
    TAG(kTagWindowHidden, 100228)  /* a picture shown once the window's action is done */

// The first-run introduction (OpeningScene): the scene layer and its content layer.
#define TOMBVALE_OPENING_TAGS(TAG, SPAN, ALIAS)                                                           \
    TAG(kTagBackground, 0)                                                                                \
    TAG(kTagChoiceFirst, 1)               /* the first of the two choices in kTagChoices ("Btn1") */      \
    TAG(kTagChoiceSecond, 2)              /* "Btn2" */                                                    \
    ALIAS(kTagSkipItem, kTagChoiceFirst)  /* the skip menu's one item, in its own menu */                 \
    TAG(kTagContent, 6)                                                                                   \
    TAG(kTagEnterMenu, 7)                 /* its one item carries the same tag */                         \
    TAG(kTagNameBox, 8)                   /* in the name window */                                        \
    ALIAS(kTagGraveBack, kTagNameBox)     /* on the content layer, the box in the name window */          \
    TAG(kTagGrave, 9)                                                                                     \
    ALIAS(kTagHamster, kTagGrave)         /* beside the grave: a z-order, neither is looked up */         \
    SPAN(kTagPlateLast, 10, kTagPlateFirst, 16)  /* the name plate's seven characters, the first at 16 */ \
    TAG(kTagCover, 17)                                                                                    \
    TAG(kTagFlash, 18)                                                                                    \
    TAG(kTagWorryThird, 19)                                                                               \
    TAG(kTagWorryFirst, 20)                                                                               \
    TAG(kTagWorrySecond, 21)                                                                              \
    TAG(kTagTalkBase, 22)                                                                                 \
    TAG(kTagTalkParts, 23)                                                                                \
    ALIAS(kTagSkip, kTagTalkParts)        /* on the scene layer, the talk's on the content layer */       \
    TAG(kTagTalkText, 24)                                                                                 \
    TAG(kTagChoices, 25)                  /* the menu "opBtn" */                                          \
    TAG(kTagNameWindow, 100223)

// The loading screen (LoadingScene).
#define TOMBVALE_LOADING_TAGS(TAG, SPAN, ALIAS) \
    TAG(kTagBackground, 0)                      \
    TAG(kTagBarFrame, 1)                        \
    TAG(kTagBar, 2)                             \
    TAG(kTagCaption, 3)                         \
    TAG(kTagBanner, 4)                          \
    TAG(kTagSplash, 5)

#define TOMBVALE_TAG_ENUMERATOR(name, value) name = (value),
// NOLINTNEXTLINE(bugprone-macro-parentheses): the names are enumerators, which take no parentheses
#define TOMBVALE_SPAN_ENUMERATORS(first, firstValue, last, lastValue) first = (firstValue), last = (lastValue),
#define TOMBVALE_ALIAS_ENUMERATOR(name, other) name = (other),
#define TOMBVALE_TAG_ENUM(LIST) LIST(TOMBVALE_TAG_ENUMERATOR, TOMBVALE_SPAN_ENUMERATORS, TOMBVALE_ALIAS_ENUMERATOR)

// clang-format on

namespace Config {
enum kTag : int { TOMBVALE_TAG_ENUM(TOMBVALE_CONFIG_TAGS) };
}  // namespace Config

namespace OpeningTags {
enum Tag : int { TOMBVALE_TAG_ENUM(TOMBVALE_OPENING_TAGS) };
}  // namespace OpeningTags

namespace LoadingTags {
enum Tag : int { TOMBVALE_TAG_ENUM(TOMBVALE_LOADING_TAGS) };
}  // namespace LoadingTags

namespace tags {

// One entry of a registry's table: a tag, a run (value to last) or an alias (of `aliasOf`).
struct Entry {
    const char* name;
    int value;
    int last;             // value for a single tag or an alias
    const char* aliasOf;  // nullptr unless an alias
};

std::span<const Entry> configTags();
std::span<const Entry> openingTags();
std::span<const Entry> loadingTags();

// The value of a tag named as in the code: "kTagMain" (Config), "OpeningTags::kTagContent",
// "LoadingTags::kTagBar". Nothing for a name no registry holds.
std::optional<int> valueOf(std::string_view name);

}  // namespace tags
