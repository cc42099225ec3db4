#pragma once
// The first-play tutorial's steps (DataManager::getTutorialState()) that more than the
// tutorial itself must know: the footer moves it on after the taps it asks for, and the rest
// of the game plays as usual once it is done.

namespace tutorial {

// "Strike the wooden fish": the footer moves the tutorial on after kFirstRoundTaps taps at
// kStepFirstTaps, and after kSecondRoundTaps more (kFirstRoundTaps + kSecondRoundTaps in all)
// at kStepSecondTaps.
constexpr int kStepFirstTaps = 11;
constexpr int kStepSecondTaps = 13;
constexpr int kFirstRoundTaps = 5;
constexpr int kSecondRoundTaps = 15;

// The keeper's parting gift: from this step on the tutorial counts as done (DataManager::
// isTutorialDone()): saves are kept, robbers and ads come, reminders are scheduled.
constexpr int kStepGift = 20;
// The tutorial hands over to a fresh play scene; the state stays here for good.
constexpr int kStepLast = 21;

}  // namespace tutorial
