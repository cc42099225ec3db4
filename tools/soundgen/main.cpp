// soundgen NAME OUT.wav   writes one sound ("se/collect", "bgm/main") as a WAV file
// soundgen --list         prints every sound name
#include <cstdio>
#include <cstring>
#include <exception>

#include "Master.h"
#include "Sounds.h"
#include "Wav.h"

using namespace soundgen;

// Exits with 0 on success, 1 when a known sound fails to render or be written, and 2 for bad
// arguments or an unknown name.
int main(int argc, char** argv) {
    std::vector<SoundRecipe> recipes = effectRecipes();
    // Effects come before music, both in the listing and in the search, where the first matching
    // name wins.
    for (auto& r : musicRecipes()) recipes.push_back(std::move(r));

    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& r : recipes) std::printf("%s\n", r.name.c_str());
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen NAME OUT.wav | soundgen --list\n");
        return 2;
    }
    for (const auto& r : recipes) {
        if (r.name != argv[1]) continue;
        try {
            const Stereo sound = r.make();
            // Checked before writing because writeWav would clamp the excess silently; a peak of
            // exactly 1.0 still passes.
            if (peak(sound) > 1.0f) {
                std::fprintf(stderr, "soundgen: %s would clip\n", argv[1]);
                return 1;
            }
            if (!writeWav(argv[2], sound)) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", argv[2]);
                return 1;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soundgen: %s: %s\n", argv[1], e.what());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "soundgen: no sound named %s\n", argv[1]);
    return 2;
}
