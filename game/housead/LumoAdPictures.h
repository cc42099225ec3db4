#pragma once
// Where the house-ad pictures are kept and how they get there. The file name comes from a
// remote address, so only a plain picture name is accepted, and every picture lives in its
// own folder of the writable directory: a catalogue can never reach the saves or settings.
#include <cstddef>
#include <optional>
#include <string>

namespace LumoAdPictures {

constexpr const char* kFolder = "housead/";
// The one header every request to the house-ad server carries, the catalogue's included.
constexpr const char* kRequestHeader = "Content-Type: application/json; charset=utf-8";
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
constexpr int kMaxSide = 2048;        // pixels; larger pictures are refused before decoding
constexpr long kTimeoutSeconds = 20;  // per download

// The address's file name: the part after the last "/", or the whole address without one.
std::string fileName(const std::string& address);
// That file name if it is a plain picture name (letters, digits, '.', '-', '_'; ending in
// .png, .jpg or .jpeg; not starting with '.'), else nullopt.
std::optional<std::string> safeFileName(const std::string& address);
// The folder in the writable directory ("…/housead/") and a picture's path in it.
std::string folder();
std::string localPath(const std::string& name);

// Keeps `body` at `path` if it is a PNG or JPEG of sensible size that decodes; PNGs are
// written again by our encoder, JPEGs as they came. The write is atomic. False: nothing written.
bool savePicture(const std::string& body, const std::string& path);
// Queues the download of `address` to `path` (saved on the main thread when it arrives).
void download(const std::string& address, const std::string& path);

}  // namespace LumoAdPictures
