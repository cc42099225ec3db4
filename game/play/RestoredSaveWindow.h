#pragma once
// The notice that the save could not be read and was restored from a backup: a small
// window over the screen with the time of the backup and an OK button.
namespace engine {
class Node;
}

// Shows the notice on `screen`; `savedAt` is the backup's time of saving (epoch seconds).
void showRestoredSaveWindow(engine::Node* screen, long long savedAt);
