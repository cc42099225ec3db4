#pragma once
// The window "转移存档" opened from the settings: one save on every device. Export writes the
// save as a transfer code, puts it on the clipboard and shows it to copy by hand (and where
// the device can hand over a file, offers it as one). Import takes a code from the clipboard
// (or a chosen file), says what the save holds and, once the player agrees, installs it
// through the same checks as every import, the current save kept as a backup first; the game
// then starts again from its loading screen, the time away counted from the imported save's
// own time. A refused code changes nothing and says why.
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {
class Label;
class MenuItem;
}

class SaveTransferWindow : public engine::Layer {
public:
    static std::shared_ptr<SaveTransferWindow> create();
    // The settings' button "转移存档": opens the window on `parent` (tag 100301), once.
    static std::shared_ptr<engine::MenuItem> makeOpenButton(engine::Node* parent);
    bool init() override;

    void exportCode();
    void importFromClipboard();
    void importFromFile();
    // A pasted text or a chosen file's contents: refused with a message, or asked about.
    void offerImport(const std::string& text);
    // Installs the save the question was about and starts the game again from loading.
    void confirmImport();

    // The file name the browser's download gives the code.
    static constexpr const char* CODE_FILE_NAME = "tombvale-save.txt";

private:
    void say(const std::string& text);
    void showCode(const std::string& code);
    void ask(const std::string& question);

    std::string pendingSave_;  // the save the open question would install
    engine::Label* message_ = nullptr;
    engine::Label* code_ = nullptr;
    float bottomY_ = 0;  // where the code hangs, below the buttons
};
