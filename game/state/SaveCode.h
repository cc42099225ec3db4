#pragma once
// The transfer code: a save written as a short text that a player copies from one device and
// pastes on another ("TV1-ABCDE-FGHIJ-..."). It is the save file compressed with zlib, a
// CRC-32 of what follows the prefix, in Crockford's base-32 (digits and capitals without
// I, L, O and U: safe in a URL, read aloud or copied by hand, case and dashes ignored), in
// groups of five. "TV" names the game and the next character the version of the code.
#include <cstddef>
#include <string>
#include <string_view>

namespace SaveCode {

constexpr char kVersion = '1';
constexpr std::size_t kGroup = 5;
// Far above any save's code (about 500 characters); longer text is refused unread.
constexpr std::size_t kMaxCodeLength = 64 * 1024;
// The largest save a code may unpack to, the same limit an imported file has.
constexpr std::size_t kMaxSaveBytes = 1 << 20;

enum class Refusal {
    None,
    Empty,         // nothing but spaces
    TooLong,       // longer than any code
    NotACode,      // not "TV" and the code's letters
    OtherVersion,  // a code of another version of the game
    Checksum,      // a character changed or missing
    Damaged,       // the checksum holds but it does not unpack
};

struct Decoded {
    Refusal refusal = Refusal::None;
    std::string saveText;  // the save file, when refusal is None
};

// The code of a save file's text.
std::string encode(std::string_view saveText);
// The save file a code holds, or why it is refused. Whether that file is a save of the game
// is checked by the import, as for a file.
Decoded decode(std::string_view code);

}  // namespace SaveCode
