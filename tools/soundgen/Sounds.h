#pragma once
// Every sound the game plays, by its asset name without extension ("se/collect", "bgm/main").
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct SoundRecipe {
    std::string name;
    std::function<Stereo()> make;  // deterministic: the same samples on every run
};

std::vector<SoundRecipe> effectRecipes();
std::vector<SoundRecipe> musicRecipes();

}  // namespace soundgen
