#include "game/housead/LumoAdPictures.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace LumoAdPictures {
namespace {

constexpr std::size_t kMaxNameLength = 100;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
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
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return std::nullopt;
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
    if (!plain) return std::nullopt;
    const std::string lower = lowerCase(name);
    if (!endsWith(lower, ".png") && !endsWith(lower, ".jpg") && !endsWith(lower, ".jpeg")) return std::nullopt;
    return name;
}

std::string folder() { return engine::FileUtils::instance().getWritablePath() + kFolder; }

std::string localPath(const std::string& name) { return folder() + name; }

bool savePicture(const std::string& body, const std::string& path) {
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    int width = 0, height = 0;
    if (!engine::Image::headerSize(bytes, width, height)) {
        engine::logWarn("house ads: %s is not a PNG or JPEG picture, not kept", path.c_str());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide) {
        engine::logWarn("house ads: %s is %d x %d pixels, too large to keep", path.c_str(), width, height);
        return false;
    }
    auto image = engine::Image::decode(bytes.data(), bytes.size());
    if (!image) {
        engine::logWarn("house ads: %s does not decode, not kept", path.c_str());
        return false;
    }
    auto& files = engine::FileUtils::instance();
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    if (!dir.empty() && !files.isDirectoryExist(dir)) files.createDirectory(dir);
    return isPng(path) ? image->savePNG(path) : files.writeStringToFile(body, path);
}

void download(const std::string& address, const std::string& path) {
    engine::HttpRequestOptions options;
    options.headers = {kRequestHeader};
    options.timeoutSeconds = kTimeoutSeconds;
    options.maxBodyBytes = kMaxBytes;
    engine::HttpClient::instance().get(address, [address, path](const engine::HttpResponse& reply) {
        if (!reply.succeeded) {
            engine::log("house ads: picture %s failed: %s", address.c_str(), reply.error.c_str());
            return;
        }
        savePicture(reply.body, path);
    }, options);
}

}  // namespace LumoAdPictures
