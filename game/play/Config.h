#pragma once
// The tags shared by every screen. One value serves as a node's tag and as its z-order
// when it is added; 25, 100071 and 100080 also name the three screens.

namespace Config {

enum kTag : int {
    // The play scene and its grave stage.
    kTagGame = 25,
    kTagMain = 26,
    kTagStageBack = 27,
    kTagFeverShine = 28,
    kTagSotoba = 29,
    kTagGrave = 30,
    kTagNamePlateBottom = 31,  // 31 to 37: the characters of the name plate, 37 at the top
    kTagNamePlateTop = 37,
    kTagFeverFruits = 38,
    kTagGuardItem = 39,
    kTagGuardTimeItem = 40,
    kTagMainFlower = 41,
    kTagFeverParticle = 42,
    kTagMovieAdPicture = 43,
    kTagMovieAdMenu = 44,
    kTagMovieAdBubble = 45,
    kTagMovieAdButton = 46,
    kTagSoulFirst = 48,  // souls: three groups of twenty, 48-67, 68-87, 88-107
    kTagSoulLast = 107,

    kTagSoulLabel = 100001,
    kTagHakamori = 100002,
    kTagHakamoriWalk = 100003,
    kTagHakamoriBubble = 100004,
    kTagShareMenu = 100005,
    kTagSettingMenu = 100006,
    kTagFlowerMenu = 100007,
    kTagMovieAdWiggle = 100008,

    // The area panel.
    kTagAreaLayer = 100009,
    kTagAreaBack = 100010,
    kTagAreaScroll = 100011,
    kTagAreaContent = 100012,
    kTagAreaCellFirst = 100013,  // cell of area i: 100022 - i
    kTagAreaCellArea0 = 100022,
    kTagAreaFigure = 100024,
    kTagAreaName = 100026,
    kTagAreaCountFirst = 100027,  // follower count of area i: 100036 - i
    kTagAreaCountArea0 = 100036,
    kTagAreaIncomeFirst = 100037,  // income of area i: 100046 - i
    kTagAreaIncomeArea0 = 100046,
    kTagAreaPlusFirst = 100057,  // "+" button of area i: 100066 - i
    kTagAreaPlusArea0 = 100066,
    kTagAreaMenu = 100067,
    kTagHitBox = 100068,
    kTagMobChara = 100069,

    kTagSutra = 100071,      // the records screen
    // The records page (its content layer is kTagSutra).
    kTagRecordScroll = 100072,
    kTagRecordTitle = 100073,      // section titles
    kTagRecordStat = 100074,       // the rank title and the statistics
    kTagRecordIcon = 100075,       // achievement icons
    kTagRecordButton = 100076,     // their touch buttons
    kTagRecordStory = 100077,      // the menus of the episode titles
    kTagRecordStoryDate = 100078,
    kTagRecordStoryRule = 100079,  // between the areas' and the graves' episodes
    kTagExercises = 100080,  // the shop screen

    // Header and footer.
    kTagHeaderBack = 100194,
    kTagHeader = 100195,
    kTagPointLabel = 100197,
    kTagRateLabel = 100198,
    kTagFooter = 100199,
    kTagFooterBack = 100200,
    kTagFooterMenu = 100201,
    kTagTapFire = 100202,
    kTagStreakLabel = 100203,
    kTagStreakCaption = 100204,
    kTagCollectCaption = 100205,
    kTagNewExercises = 100206,
    kTagNewSutra = 100207,
    kTagHouseAdIcon = 100208,

    // Cut-ins, the tutorial and windows.
    kTagCutInPicture = 100209,
    kTagCutInText = 100210,
    kTagTutorial = 100211,
    kTagSpotlight = 100212,
    kTagStencil = 100213,
    kTagTalkBox = 100215,
    kTagTalkBase = 100216,
    kTagTalkParts = 100217,
    kTagTalkText = 100218,
    kTagArrow = 100219,
    kTagTutorialFollower = 100220,
    kTagSettingLayer = 100221,
    kTagWindow = 100222,
    kTagWindowFrame = 100223,
    kTagWindowPicture = 100225,
    kTagWindowMarker = 100226,  // a window's balloon, or the flower window's selection marker
    kTagWindowLabel = 100227,
    kTagWindowOk = 100229,
    kTagWindowClose = 100231,
    kTagCutIn = 100232,
    kTagShutter = 100233,
    kTagShutterSky = 100234,
    kTagShutterCircle = 100235,
    kTagShutterSoul = 100236,
    kTagShutterTroubled = 100237,
    kTagShutterCaption = 100238,
    kTagShutterTapsLeft = 100239,
    kTagShutterCountdown = 100240,
    kTagShutterTapLayer = 100241,
    kTagShutterWorry = 100242,
    kTagShutterTalk = 100243,
    kTagShutterDarkTalk = 100244,
    kTagScenario = 100245,
    kTagFlash = 100262,
    kTagExitWindow = 100263,
    // Share and settings.
    kTagShareLoading = 100211,  // the share dialog's overlay (the tutorial is over by then)
    kTagHouseAdButton = 100230,
    kTagNameWindow = 100256,
    kTagNameWindowFrame = 100257,
    kTagNameWindowText = 100258,
    kTagNameWindowRule = 100259,
    kTagNameWindowEnter = 100260,
    kTagNameWindowClose = 100261,
    // The save's transfer code (the settings' button opens its window on the settings).
    kTagTransferButton = 100300,
    kTagTransferWindow = 100301,
    kTagTransferMessage = 100302,
    kTagTransferCode = 100303,
    kTagTransferMenu = 100304,   // export, import and, where files can be handed over, download and choose
    kTagTransferExport = 100305,
    kTagTransferImport = 100306,
    kTagTransferDownload = 100307,
    kTagTransferChooseFile = 100308,
    kTagTransferConfirm = 100309,  // the question before an import replaces the save
    kTagTransferYes = 100310,
    kTagTransferNo = 100311,

    // The shop's page (its content layer is kTagExercises).
    kTagShopScroll = 100081,
    kTagShopTitle = 100082,        // section titles and the grave note
    kTagShopItemIcon = 100083,
    kTagShopItemCountFirst = 100084,  // count label of item i: 100087 - i
    kTagShopItemCountItem0 = 100087,
    kTagShopItemButton = 100088,
    kTagShopItemName = 100091,
    kTagShopGraveIconFirst = 100092,  // icon of grave g: 100101 - g
    kTagShopGraveIconGrave0 = 100101,
    kTagShopGraveButtonFirst = 100102,  // touch button of grave g: 100111 - g
    kTagShopGraveButtonGrave0 = 100111,
    kTagShopAreaRow = 100112,
    kTagShopStampFirst = 100113,  // stamp k of area a: 100152 - 4a - k
    kTagShopStampArea0 = 100152,
    kTagShopStampButtonFirst = 100153,  // its touch button: 100192 - 4a - k
    kTagShopStampButtonArea0 = 100192,
    kTagShopStampLock = 100193,
    kTagWindowSeal = 100224,     // the "done" seal of a window
    kTagWindowHidden = 100228,   // a picture shown once the window's action is done
};

}  // namespace Config
