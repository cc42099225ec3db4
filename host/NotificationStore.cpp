/*
 * Keeps the pending notifications in memory and mirrors them to one JSON file. load() fills the
 * list, and each later change to it rewrites the whole file, so the two agree as long as writing
 * succeeds. schedule(), which replaces by id, and load() both leave the list sorted by id.
 */
#include "host/NotificationStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace host {
namespace {

constexpr std::size_t kFileLimit = 1u << 20;

}  // namespace

NotificationStore::NotificationStore(std::string filePath) : path_(std::move(filePath)) {}

void NotificationStore::load() {
    pending_.clear();
    auto& files = engine::FileUtils::instance();
    // The store holds four notices; anything of a megabyte is not ours.
    auto text = files.getStringFromFile(path_, kFileLimit);
    // No text has two causes: without a file the store is simply empty, while a file that exists
    // but gave no text goes on as a null root and is set aside below.
    if (!text && !files.isFileExist(path_)) return;
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an array
    // and so counts as unreadable.
    nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool readable = root.is_array();
    if (readable) {
        for (const auto& entry : root) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
                !entry.contains("text") || !entry["text"].is_string() || !entry.contains("due") ||
                !entry["due"].is_number_integer()) {
                // One bad entry condemns the whole file; the entries already taken from it are
                // cleared below.
                readable = false;
                break;
            }
            pending_.push_back(
                {entry["id"].get<int>(), entry["text"].get<std::string>(), entry["due"].get<std::int64_t>()});
        }
    }
    if (!readable) {
        pending_.clear();
        // Each unreadable file keeps a copy of its own: an earlier one is never replaced.
        std::string kept = path_ + ".bad";
        // With ".bad" and ".bad-2" already present, the loop stops at ".bad-3".
        for (int n = 2; files.isFileExist(kept); ++n) kept = path_ + ".bad-" + std::to_string(n);
        engine::log("notifications: %s is unreadable; kept as %s", path_.c_str(), kept.c_str());
        files.renameFile(path_, kept);
        return;
    }
    std::sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
}

void NotificationStore::schedule(int id, const std::string& text, std::int64_t due) {
    std::erase_if(pending_, [id](const Notification& n) { return n.id == id; });
    pending_.push_back({id, text, due});
    std::sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    write();
}

void NotificationStore::cancel(int id) {
    auto removed = std::erase_if(pending_, [id](const Notification& n) { return n.id == id; });
    // An unknown id changes nothing, so the file is not rewritten.
    if (removed) write();
}

std::vector<Notification> NotificationStore::takeDue(std::int64_t now) {
    std::vector<Notification> due;
    for (const auto& n : pending_) {
        // The bound is inclusive: at now = 100, notices due at 90 and 100 are taken and one due at
        // 101 stays. The erase below must use the same test, or a notice could be lost or
        // delivered twice.
        if (n.due <= now) due.push_back(n);
    }
    if (!due.empty()) {
        std::erase_if(pending_, [now](const Notification& n) { return n.due <= now; });
        // Written before the caller sees the list, so a restart does not find the delivered
        // notices in the file again.
        write();
    }
    return due;
}

void NotificationStore::write() const {
    nlohmann::json root = nlohmann::json::array();
    for (const auto& n : pending_) root.push_back({{"id", n.id}, {"text", n.text}, {"due", n.due}});
    if (!engine::FileUtils::instance().writeStringToFile(root.dump(2) + "\n", path_)) {
        // A failed write is only logged; the list in memory keeps the change, and the next write
        // saves it in full.
        engine::log("notifications: cannot write %s", path_.c_str());
    }
}

}  // namespace host
