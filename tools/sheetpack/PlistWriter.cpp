/*
 * Writes the property list that describes a packed sheet: a dictionary of frames by name, then the
 * metadata with the texture's file name and size. The text goes straight to the stream in the
 * order of the given frames, with no sorting and no check for repeated names. Names pass through
 * escapeXml, while keys and numbers are written as they are.
 */
#include "PlistWriter.h"

namespace sheetpack {
namespace {

// Works on one character at a time, so an ampersand it has just written is not escaped again:
// "A&B" becomes "A&amp;B".
std::string escapeXml(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
        }
    }
    return r;
}

void integer(std::ostream& out, const char* indent, const char* key, int value) {
    out << indent << "<key>" << key << "</key><integer>" << value << "</integer>\n";
}

}  // namespace

void writeSheetPlist(std::ostream& out, const std::vector<FrameRect>& frames, const std::string& textureFileName,
                     int width, int height) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const FrameRect& f : frames) {
        out << "    <key>" << escapeXml(f.name) << "</key>\n    <dict>\n";
        integer(out, "      ", "x", f.x);
        integer(out, "      ", "y", f.y);
        integer(out, "      ", "width", f.width);
        integer(out, "      ", "height", f.height);
        // Only a frame whose size differs from its source gets these four keys. A reader has to
        // take their absence as no offset and a whole size equal to width and height.
        if (f.sourceWidth != f.width || f.sourceHeight != f.height) {
            integer(out, "      ", "offsetX", f.offsetX);
            integer(out, "      ", "offsetY", f.offsetY);
            integer(out, "      ", "sourceWidth", f.sourceWidth);
            integer(out, "      ", "sourceHeight", f.sourceHeight);
        }
        out << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>textureFileName</key><string>" << escapeXml(textureFileName) << "</string>\n";
    integer(out, "    ", "width", width);
    integer(out, "    ", "height", height);
    out << "  </dict>\n</dict>\n</plist>\n";
}

}  // namespace sheetpack
