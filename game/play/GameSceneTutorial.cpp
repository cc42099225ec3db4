// The first-play tutorial: the keeper's guided talk, step by step.
#include "game/play/GameScene.h"

void GameScene::showTutorial() {
    // The guided talk joins here; until then a new player plays without it.
}
