/*
 * Turns the text of a save into a code of letters and digits that a player can copy or type, and
 * such a code back into the text. Encoding deflates the text against a fixed dictionary, appends a
 * CRC-32, writes the bytes in base 32 and sets them in groups behind a prefix and a version
 * character. Decoding undoes these steps in reverse and stops at the first one that fails, with a
 * Refusal naming the reason. Both directions share the alphabet, the dictionary and the version,
 * so a change to one of these breaks codes already handed out.
 */
#include "game/state/SaveCode.h"

#include <array>
#include <cstdint>

#include "engine/platform/Compression.h"

namespace SaveCode {
namespace {

constexpr std::string_view kPrefix = "TV";
// A character's position is its five-bit value, so the order is part of the format. I, L, O and U
// are absent; digitOf reads the first three as the digits they resemble and refuses U.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The preset dictionary of version 1: the save file's layout with every value at zero. A save
// differs from it mostly in its numbers, so the code carries little more than those. It must
// never change while codes of version 1 are read: a new layout is a new version.
const std::string& dictionary() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const std::string text = [] {
        // Sorted as strings, which puts "_achivment10" before "_achivment2". Spelling and order
        // are part of the dictionary's bytes: correcting or re-sorting a key would make existing
        // codes unreadable.
        static constexpr std::string_view kKeys[] = {"_achivment0",
                                                     "_achivment1",
                                                     "_achivment10",
                                                     "_achivment11",
                                                     "_achivment12",
                                                     "_achivment2",
                                                     "_achivment3",
                                                     "_achivment4",
                                                     "_achivment5",
                                                     "_achivment6",
                                                     "_achivment7",
                                                     "_achivment8",
                                                     "_achivment9",
                                                     "_adMovieItemFlg",
                                                     "_adMovieTime",
                                                     "_adVisible",
                                                     "_areaLv0",
                                                     "_areaLv1",
                                                     "_areaLv2",
                                                     "_areaLv3",
                                                     "_areaLv4",
                                                     "_areaLv5",
                                                     "_areaLv6",
                                                     "_areaLv7",
                                                     "_areaLv8",
                                                     "_areaLv9",
                                                     "_areaNum0",
                                                     "_areaNum1",
                                                     "_areaNum2",
                                                     "_areaNum3",
                                                     "_areaNum4",
                                                     "_areaNum5",
                                                     "_areaNum6",
                                                     "_areaNum7",
                                                     "_areaNum8",
                                                     "_areaNum9",
                                                     "_endTime",
                                                     "_feverFlower0",
                                                     "_feverFlower1",
                                                     "_feverFlower2",
                                                     "_feverFlower3",
                                                     "_feverFlower4",
                                                     "_feverFlower5",
                                                     "_feverFlower6",
                                                     "_feverFlower7",
                                                     "_feverFruits",
                                                     "_feverNumber",
                                                     "_feverTime",
                                                     "_flowerTime",
                                                     "_guardItem",
                                                     "_guardItemFlg",
                                                     "_guardTimeItem",
                                                     "_guardTimeItemFlg",
                                                     "_lastHakamoriBonusTime",
                                                     "_lastImpedimentTime",
                                                     "_lastLoginBonusTime",
                                                     "_mainGrave",
                                                     "_mainLv",
                                                     "_maxPoint",
                                                     "_maxPointFlg",
                                                     "_maxTaped",
                                                     "_opFlg",
                                                     "_point",
                                                     "_popUpVersion",
                                                     "_reviewFlg",
                                                     "_reviewVersion",
                                                     "_snsItemTime",
                                                     "_sotobaNum",
                                                     "_sotobaTime",
                                                     "_startGameDate",
                                                     "_stayImpedimentTime",
                                                     "_story0",
                                                     "_story1",
                                                     "_story10",
                                                     "_story11",
                                                     "_story12",
                                                     "_story13",
                                                     "_story14",
                                                     "_story15",
                                                     "_story16",
                                                     "_story17",
                                                     "_story2",
                                                     "_story3",
                                                     "_story4",
                                                     "_story5",
                                                     "_story6",
                                                     "_story7",
                                                     "_story8",
                                                     "_story9",
                                                     "_tapMaxPoint",
                                                     "_totalAscension",
                                                     "_totalBonus",
                                                     "_totalFever",
                                                     "_totalGuard",
                                                     "_totalLogin",
                                                     "_totalPoint",
                                                     "_totalTaped",
                                                     "_tutorialState",
                                                     "_unlockArea"};
        // The keys whose value stands in a string element; the rest get an integer element. They
        // are compared whole, so "_maxPoint" is text while "_maxPointFlg" stays an integer.
        static constexpr std::string_view kTextKeys[] = {"_maxPoint",       "_point",      "_tapMaxPoint",
                                                         "_totalAscension", "_totalBonus", "_totalFever",
                                                         "_totalGuard",     "_totalPoint", "_totalTaped"};
        // Tabs, line ends and the header count as much as the keys do: the compressed data refers
        // back to positions in this text, so one byte more or less shifts what it points at.
        std::string layout =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n\t<dict>\n";
        for (std::string_view key : kKeys) {
            bool isText = false;
            for (std::string_view t : kTextKeys) isText = isText || t == key;
            layout += "\t\t<key>" + std::string(key) + "</key>\n";
            layout += isText ? "\t\t<string>0</string>\n" : "\t\t<integer>0</integer>\n";
        }
        return layout + "\t</dict>\n</plist>\n";
    }();
    return text;
}

// Collects the bytes in a bit buffer, highest bit first, and takes five bits off the top whenever
// they are there. At most 4 bits wait when a byte arrives, so 12 are in use at once; older bits
// run off the top of the unsigned buffer harmlessly. The byte 0xFF gives 31 (Z) and leaves three
// bits, 111, for the last character.
std::string toBase32(std::string_view bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            out += kAlphabet[(buffer >> bits) & 31];
        }
    }
    // The remaining one to four bits are filled up with zeros on the right: 111 becomes 11100,
    // which is 28 (W), so 0xFF is written "ZW". Without this step the end of the checksum could be
    // lost.
    if (bits > 0) out += kAlphabet[(buffer << (5 - bits)) & 31];
    return out;
}

// A character's value in the alphabet, with Crockford's readings of look-alikes; -1 for none.
int digitOf(char c) {
    // Capitals first, since the look-alike tests and the alphabet know only those: a small l
    // becomes L, then 1.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// False when a character is outside the alphabet. The last character's spare bits are not
// read: a code cut short shows in its checksum.
bool fromBase32(std::string_view digits, std::string& bytes) {
    // The reverse of toBase32. Bytes are appended to what the caller passes in, and those decoded
    // before a bad character remain there when it returns false.
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : digits) {
        const int value = digitOf(c);
        if (value < 0) return false;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        bits += 5;
        // A single test is enough here: at most 7 bits wait and 5 are added, so no more than one
        // byte is ever complete. "ZW" makes ten bits, of which the upper eight are 0xFF and the
        // lower two are dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return true;
}

// Skipped wherever they stand, even inside the prefix, so a code broken over lines or typed
// without its dashes reads the same.
bool isSeparator(char c) { return c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string encode(std::string_view saveText) {
    std::string payload = engine::compression::deflate(saveText, dictionary()).value_or("");
    // Taken before the sum's own bytes are appended, and over the version character as well as the
    // compressed bytes. decode must build the same string to arrive at the same sum.
    const std::uint32_t sum = engine::compression::crc32(std::string(1, kVersion) + payload);
    // Highest byte first, the order in which decode puts them together again: 0x12345678 is
    // appended as 12 34 56 78.
    for (int shift = 24; shift >= 0; shift -= 8) payload += static_cast<char>((sum >> shift) & 0xff);
    // Ten compressed bytes and the four of the sum are 112 bits, which makes 23 characters, the
    // last one holding two bits and three zeros.
    const std::string digits = toBase32(payload);
    std::string code = std::string(kPrefix) + kVersion;
    // The dash goes before each group, so it also parts the version from the first one. The last
    // group may be shorter, as substr stops at the end.
    for (std::size_t i = 0; i < digits.size(); i += kGroup) code += "-" + digits.substr(i, kGroup);
    return code;
}

// The order of the checks decides which reason the player sees: form first, then version, then
// checksum, and decompression last.
Decoded decode(std::string_view code) {
    // Measured on the code as given, separators included, before anything is copied.
    if (code.size() > kMaxCodeLength) return {Refusal::TooLong, {}};
    std::string compact;
    for (char c : code) {
        if (!isSeparator(c)) compact += c;
    }
    if (compact.empty()) return {Refusal::Empty, {}};
    // The size test guarantees a third character, which the version is read from below.
    const bool named = compact.size() > kPrefix.size() && (compact[0] == 'T' || compact[0] == 't') &&
                       (compact[1] == 'V' || compact[1] == 'v');
    if (!named) return {Refusal::NotACode, {}};
    // Read through digitOf, so a look-alike is accepted here too: an l counts as 1. A character
    // with no value means this is no code at all, not one of another version.
    const int version = digitOf(compact[2]);
    if (version < 0) return {Refusal::NotACode, {}};
    // A code of another version may use other letters: say which it is first.
    if (version != digitOf(kVersion)) return {Refusal::OtherVersion, {}};
    std::string bytes;
    if (!fromBase32(std::string_view(compact).substr(3), bytes)) return {Refusal::NotACode, {}};
    // Four bytes of checksum and at least one of data. This also keeps the size() - 4 below from
    // wrapping around, as sizes are unsigned.
    if (bytes.size() < 5) return {Refusal::Checksum, {}};
    const std::string payload = bytes.substr(0, bytes.size() - 4);
    std::uint32_t stored = 0;
    // The cast to unsigned char matters where char is signed: a byte such as 0x80 would otherwise
    // widen to 0xFFFFFF80 and overwrite the bytes already collected.
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        stored = (stored << 8) | static_cast<unsigned char>(bytes[i]);
    // Compared before decompressing, so a mistyped character is reported as a checksum error and
    // not as damaged data.
    if (engine::compression::crc32(std::string(1, kVersion) + payload) != stored) return {Refusal::Checksum, {}};
    // Needs the very dictionary that encode used.
    auto save = engine::compression::inflate(payload, kMaxSaveBytes, dictionary());
    if (!save) return {Refusal::Damaged, {}};
    // None means only that the text was recovered; whether it is a save of this game is not
    // examined here.
    return {Refusal::None, std::move(*save)};
}

}  // namespace SaveCode
