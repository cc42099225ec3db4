/*
 * Moves a save out of or into a data directory as a transfer code and turns each outcome into an
 * exit code with a one-line message. Exporting encodes the current save; importing decodes the
 * text first and hands the save inside it to SaveImport::install().
 */
#include "host/SaveCodeTransfer.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/SaveCode.h"
#include "game/state/SaveImport.h"

namespace host {

// The refusal comes as a plain int, which spares the header from including SaveCode.h. A number
// that matches no case falls through to the general answer at the end.
std::string codeRefusalReason(int refusal) {
    switch (static_cast<SaveCode::Refusal>(refusal)) {
        case SaveCode::Refusal::None: return "";
        case SaveCode::Refusal::Empty: return "the code is empty";
        case SaveCode::Refusal::TooLong: return "the text is far longer than any transfer code";
        case SaveCode::Refusal::NotACode: return "the text is not a transfer code of Tombvale";
        case SaveCode::Refusal::OtherVersion: return "the code was made by another version of the game";
        case SaveCode::Refusal::Checksum: return "the code is damaged (a character is wrong or missing)";
        case SaveCode::Refusal::Damaged: return "the code's checksum holds but it does not unpack";
    }
    return "the code is refused";
}

TransferResult exportCode(const std::string& dataDir) {
    // currentSave() is given no directory, so the writable path has to be set before it is called.
    engine::FileUtils::instance().setWritablePath(dataDir);
    std::string why;
    const std::string save = SaveImport::currentSave(why);
    // Empty text is the sign of failure, with the reason in `why`.
    if (save.empty()) {
        return {1, "no save to export: " + engine::FileUtils::instance().getWritablePath() + "data.plist " + why};
    }
    return {0, SaveCode::encode(save)};
}

TransferResult importCode(const std::string& dataDir, const std::string& code) {
    const auto decoded = SaveCode::decode(code);
    // A refused code returns before the writable path is set or anything is installed.
    if (decoded.refusal != SaveCode::Refusal::None) {
        return {1, "nothing imported: " + codeRefusalReason(static_cast<int>(decoded.refusal))};
    }
    engine::FileUtils::instance().setWritablePath(dataDir);
    const auto result = SaveImport::install(decoded.saveText, engine::Clock::now());
    if (!result.installed()) return {1, "nothing imported: the code's save " + result.detail};
    return {0, std::string("save imported from the code") +
                   (result.keptAs.empty() ? "" : "; the previous save is kept as " + result.keptAs)};
}

}  // namespace host
