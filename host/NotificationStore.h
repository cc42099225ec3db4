#pragma once
// The desktop's local notifications: pending ones kept in a JSON file
// ([{"id": 1, "text": "...", "due": 1700000000}, ...], ordered by id) so they outlive the
// process, as a phone keeps them while the game is closed.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Notification {
    int id = 0;
    std::string text;
    std::int64_t due = 0;  // epoch seconds
    bool operator==(const Notification&) const = default;
};

class NotificationStore {
public:
    explicit NotificationStore(std::string filePath);

    // Reads the file; a missing file is an empty store, an unreadable one is set aside as
    // "<file>.bad" (or "<file>.bad-2" and so on, never over an earlier copy) and the store
    // starts empty.
    void load();
    void schedule(int id, const std::string& text, std::int64_t due);  // replaces the same id
    void cancel(int id);
    // Removes and returns the notifications due at `now` (delivered while we were away).
    std::vector<Notification> takeDue(std::int64_t now);
    const std::vector<Notification>& pending() const { return pending_; }

private:
    void write() const;
    std::string path_;
    std::vector<Notification> pending_;
};

}  // namespace host
