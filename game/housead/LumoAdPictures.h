#pragma once
// Where the house-ad pictures are kept and how they get there. The file name comes from a
// remote address, so only a plain picture name is accepted, and every picture lives in its
// own folder of the writable directory: a catalogue can never reach the saves or settings.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace LumoAdPictures {

constexpr const char* kFolder = "housead/";
// The one header every request to the house-ad server carries, the catalogue's included.
constexpr const char* kRequestHeader = "Content-Type: application/json; charset=utf-8";
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
constexpr int kMaxSide = 2048;        // pixels; larger pictures are refused before decoding
constexpr int kMaxKeptSide = 640;     // pixels; no picture is kept larger (the banner's width)
constexpr long kTimeoutSeconds = 20;  // per download

// The address's file name: the part after the last "/", or the whole address without one.
std::string fileName(const std::string& address);
// That file name if it is a plain picture name (letters, digits, '.', '-', '_'; ending in
// .png, .jpg or .jpeg; not starting with '.'), else nullopt.
std::optional<std::string> safeFileName(const std::string& address);
// The name a picture is kept under: its plain picture name behind a digest of the whole
// address ("3f9a…-icon.png"), so two ads whose pictures share a name in different folders
// never share a file. nullopt when the address gives no plain picture name.
std::optional<std::string> cacheName(const std::string& address);
// The folder in the writable directory ("…/housead/") and a picture's path in it.
std::string folder();
std::string localPath(const std::string& name);

// The pictures kept never crowd out the save: at most this much in the folder, and only
// what the last catalogue lists.
constexpr std::uintmax_t kMaxCacheBytes = 24 * 1024 * 1024;
// Removes every file of the folder but those at `keepPaths` (pictures of ads the catalogue no
// longer lists, a temporary file of a killed download).
void prune(const std::vector<std::string>& keepPaths);
// What the files of the picture folder `dir` take, in bytes.
std::uintmax_t cacheBytes(const std::string& dir);

// Keeps `body` at `path` if it is a PNG or JPEG of sensible size that decodes and fits in
// what the cache may still hold, shrunk (its shape kept) to fit `keep`, the slot it is drawn
// in: the screens then decode a small picture, and a 2048-pixel one never holds a frame or
// 16 MB of memory. PNGs (and shrunk JPEGs) are written again by our encoder, other JPEGs as
// they came. The write is atomic. False: nothing written. Safe to call off the main thread.
bool savePicture(const std::string& body, const std::string& path, engine::Size keep = {kMaxKeptSide, kMaxKeptSide});
// Downloads `address` to `path`; once it arrives it is checked, decoded and saved off the main
// thread (a 2048-pixel picture takes a quarter of a second); then `done` runs on the main
// thread, whatever came of it.
void download(const std::string& address, const std::string& path, engine::Size keep, std::function<void()> done);

}  // namespace LumoAdPictures
