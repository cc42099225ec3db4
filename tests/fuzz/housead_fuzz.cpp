// Feeds arbitrary text to the house-ad catalogue reader. Whatever it accepts must keep its
// bounds, and every picture name it would write must stay a plain file inside housead/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "game/housead/LumoAdCatalogue.h"
#include "game/housead/LumoAdPictures.h"

namespace {

// Each input is parsed once. A rejected one ends the run quietly; an accepted one has its three
// list sizes checked, then the picture addresses of its ads, banners and icons go through
// checkPicture. A broken rule calls abort, which the fuzzer records as a crash.
void checkPicture(const std::string& address) {
    auto name = LumoAdPictures::safeFileName(address);
    if (!name) return;
    // A slash would lead to another folder, "." and ".." name directories, and a NUL would cut the
    // path short once it is used as a C string.
    if (name->empty() || *name == "." || *name == ".." || name->find('/') != std::string::npos ||
        name->find('\0') != std::string::npos)
        std::abort();
    const std::string path = LumoAdPictures::localPath(*name);
    const std::string folder = LumoAdPictures::folder();
    // The folder must end in its own slash: with "housead" and "housead/a.png" the search from
    // index 7 would find one and abort.
    if (path.compare(0, folder.size(), folder) != 0 || path.find('/', folder.size()) != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::FileUtils::instance().setWritablePath("/tmp/tombvale-housead-fuzz/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view, not a copy: the bytes have no closing NUL and belong to the fuzzer, so they hold
    // only during this call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto catalogue = readLumoAdCatalogue(text);
    if (!catalogue) return 0;
    if (catalogue->ads.size() > LumoAdCatalogue::kMaxRecords ||
        catalogue->banners.size() > LumoAdCatalogue::kMaxRecords ||
        catalogue->icons.size() > LumoAdCatalogue::kMaxRecords)
        std::abort();
    for (const auto& ad : catalogue->ads)
        for (const auto& address : ad.imageUrls) checkPicture(address);
    for (const auto& banner : catalogue->banners)
        for (const auto& address : banner.imageUrls) checkPicture(address);
    for (const auto& icon : catalogue->icons) checkPicture(icon.imageUrl);
    return 0;
}
