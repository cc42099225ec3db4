/*
 * Builds a full-width strip at the top of the visible area and centres a text on it: the reason
 * for the failure, then a line about retrying. The reason is fixed at construction, so init() can
 * already read it when it picks the words.
 */
#include "game/app/SaveFailureNotice.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "game/text/Strings.h"
#include "game/ui/Style.h"

namespace {

constexpr float kHeight = 110;
constexpr engine::Color4B kStrip{60, 20, 20, 255};  // opaque: the header's number lies beneath the words

}  // namespace

std::shared_ptr<SaveFailureNotice> SaveFailureNotice::create(DataManager::SaveFailure why) {
    auto node = engine::make<SaveFailureNotice>(why);
    if (node) node->setTag(TAG);
    return node;
}

bool SaveFailureNotice::init() {
    const auto visible = engine::Director::instance().getVisibleSize();
    const auto origin = engine::Director::instance().getVisibleOrigin();
    if (!LayerColor::initWithColor(kStrip, visible.width, kHeight)) return false;
    // The height comes off the top edge because y is the strip's lower side: with a visible height
    // of 960 and an origin of 0, y is 850 and the strip ends at 960.
    setPosition(origin.x, origin.y + visible.height - kHeight);
    auto label = engine::Label::createWithTTF(textFor(why_) + "\n" + Strings::get("save.failed.retry"), style::kFont,
                                              style::kSizeNote, {visible.width - 40, 0},
                                              engine::TextHAlignment::Center);
    // Without a label the bare strip still appears, since init() succeeds either way.
    if (label) {
        label->setTextColor(style::kPaper);
        label->setPosition(visible.width * 0.5f, kHeight * 0.5f);
        addChild(label);
    }
    return true;
}

std::string SaveFailureNotice::textFor(DataManager::SaveFailure why) {
    switch (why) {
        case DataManager::SaveFailure::DiskFull: return Strings::get("save.failed.full");
        case DataManager::SaveFailure::ReadOnly: return Strings::get("save.failed.readonly");
        case DataManager::SaveFailure::FolderGone: return Strings::get("save.failed.gone");
        // A reason without words of its own gets the general text.
        default: return Strings::get("save.failed.other");
    }
}
