#pragma once
// Font files by name. A collection file (.ttc) holds several faces; the face a name opens is 0
// unless set here, e.g. setFontFaceIndex(".../NotoSerifCJK-Regular.ttc", 2) for Simplified Chinese.
#include <string>

namespace engine {

// `fontFile` as labels name it (asset name or full path); applies to fonts opened after the call.
void setFontFaceIndex(const std::string& fontFile, int faceIndex);
int getFontFaceIndex(const std::string& fontFile);
// True if the font file can be found and opened (not logged when it cannot).
bool isFontAvailable(const std::string& fontFile);
// Closes every open font (tests, shutdown); labels reopen what they need.
void closeAllFonts();

}  // namespace engine
