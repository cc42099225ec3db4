/*
 * Gives each remote picture address a file name in one folder and fills that folder with checked,
 * shrunk pictures. download() fetches the body and hands it to a background worker, where
 * savePicture() tests the header, the side lengths, the decoding and the room left before it
 * writes. The functions share no variables, only the files on disk, so the cache's size is
 * measured afresh each time it is needed.
 */
#include "game/housead/LumoAdPictures.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace LumoAdPictures {
namespace {

constexpr std::size_t kMaxNameLength = 100;

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length is compared first, since the subtraction would wrap round for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isPng(const std::string& name) { return endsWith(lowerCase(name), ".png"); }

}  // namespace

std::string fileName(const std::string& address) {
    auto slash = address.find_last_of('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

std::optional<std::string> safeFileName(const std::string& address) {
    std::string name = fileName(address);
    // An address that ends in "/" gives an empty name and stops here. Refusing a leading dot also
    // rules out "..".
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return std::nullopt;
    // No separator passes, so the name cannot lead out of the folder. A query does not pass
    // either: "icon.png?v=2" is refused for its "?" and "=".
    const bool plain = std::all_of(name.begin(), name.end(),
                                   [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; });
    if (!plain) return std::nullopt;
    const std::string lower = lowerCase(name);
    if (!endsWith(lower, ".png") && !endsWith(lower, ".jpg") && !endsWith(lower, ".jpeg")) return std::nullopt;
    return name;
}

std::optional<std::string> cacheName(const std::string& address) {
    auto name = safeFileName(address);
    if (!name) return std::nullopt;
    std::uint64_t digest = 14695981039346656037ULL;  // FNV-1a
    // Unsigned arithmetic wraps round by definition, which the hash relies on. Any change to it
    // renames every picture, so those already cached would be fetched again and the old files
    // pruned.
    for (unsigned char c : address) digest = (digest ^ c) * 1099511628211ULL;
    // Sixteen digits and the closing zero; the format pads with zeros, so the digest part always
    // has the same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return std::string(hex) + "-" + *name;
}

std::string folder() { return engine::FileUtils::instance().getWritablePath() + kFolder; }

std::string localPath(const std::string& name) { return folder() + name; }

void prune(const std::vector<std::string>& keepPaths) {
    std::error_code ec;
    const std::filesystem::path dir = folder();
    // Collected first and removed afterwards, because it is unspecified whether a directory
    // iterator notices changes made while it runs. A folder that does not exist yet sets the error
    // code and leaves the list empty.
    std::vector<std::filesystem::path> gone;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string path = entry.path().string();
        // Paths are compared as text, so `keepPaths` must be spelled the way localPath() spells
        // them.
        if (std::find(keepPaths.begin(), keepPaths.end(), path) == keepPaths.end()) gone.push_back(entry.path());
    }
    for (const auto& path : gone) {
        std::filesystem::remove_all(path, ec);
        engine::logDebug("house ads: %s is no longer listed, removed", path.c_str());
    }
}

std::uintmax_t cacheBytes(const std::string& dir) {
    std::error_code ec;
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code sizeError;
        // Anything but a regular file counts as 0, and so does a file whose size cannot be read.
        // Subfolders are not entered, and a missing folder gives 0.
        const auto size = entry.is_regular_file(sizeError) ? entry.file_size(sizeError) : 0;
        if (!sizeError) total += size;
    }
    return total;
}

bool savePicture(const std::string& body, const std::string& path, engine::Size keep) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    int width = 0, height = 0;
    // The sides are read from the header alone, so an oversized picture is turned down before
    // memory is spent on its pixels.
    if (!engine::Image::headerSize(bytes, body.size(), width, height)) {
        engine::logWarn("house ads: %s is not a PNG or JPEG picture, not kept", path.c_str());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        engine::logWarn("house ads: %s is %d x %d pixels, too large to keep", path.c_str(), width, height);
        return false;
    }
    const float side = static_cast<float>(kMaxKeptSide);
    // The tighter side decides, and 1 as the upper limit keeps small pictures from being enlarged.
    // A 1200 x 600 picture for a 640 x 200 slot gives 0.53 and 0.33; the smaller wins and it is
    // kept at about 400 x 200.
    const float scale = std::min({1.0f, std::min(keep.width, side) / static_cast<float>(width),
                                  std::min(keep.height, side) / static_cast<float>(height)});
    auto image = engine::Image::decode(bytes, body.size(), scale);
    if (!image) {
        engine::logWarn("house ads: %s does not decode, not kept", path.c_str());
        return false;
    }
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    // The written size is not known yet, so the size as received stands in for it; a full cache is
    // then usually noticed without writing. The check after the write measures the real files.
    if (cacheBytes(dir) + body.size() > kMaxCacheBytes) {
        engine::logWarn("house ads: the picture cache is full, %s not kept", path.c_str());
        return false;
    }
    auto& files = engine::FileUtils::instance();
    if (!dir.empty() && !files.isDirectoryExist(dir)) files.createDirectory(dir);
    // A shrunk JPEG is kept as PNG data (pictures are told apart by their first bytes).
    const bool encode = isPng(path) || scale < 1;
    // The test goes by the name, so JPEG data under a .png name is encoded as PNG too. A JPEG
    // under its own name that needs no shrinking is stored byte for byte, which spares it a second
    // lossy compression.
    if (!(encode ? image->savePNG(path) : files.writeStringToFile(body, path))) return false;
    // Written again, a PNG may come out larger than it came.
    if (cacheBytes(dir) > kMaxCacheBytes) {
        files.removeFile(path);
        engine::logWarn("house ads: the picture cache is full, %s not kept", path.c_str());
        return false;
    }
    return true;
}

// `done` is not told whether the picture was kept; LumoAdManager finds out by looking for the
// file.
void download(const std::string& address, const std::string& path, engine::Size keep, std::function<void()> done) {
    engine::HttpRequestOptions options;
    options.headers = {kRequestHeader};
    options.timeoutSeconds = kTimeoutSeconds;
    options.maxBodyBytes = kMaxBytes;
    // The callback holds its own copies of the address, path and `done`, because it may run after
    // download() has returned. The body is moved on to the worker, not copied, as it can be 4 MB.
    engine::HttpClient::instance().get(
        address,
        [address, path, keep, done](engine::HttpResponse& reply) {
            if (!reply.succeeded) {
                engine::log("house ads: picture %s failed: %s", address.c_str(), reply.error.c_str());
                // Called on failure as well, because LumoAdManager::fetchNext() waits for it
                // before it takes the next picture.
                if (done) done();
                return;
            }
            // Checked, decoded and written on the worker: a 2048-pixel picture would hold a frame
            // for a quarter of a second.
            engine::BackgroundWork::instance().run(
                [body = std::move(reply.body), path, keep] { savePicture(body, path, keep); }, done);
        },
        options);
}

}  // namespace LumoAdPictures
