// XML property lists: reading into and writing from the Value model (FileUtils' plist half).
#include <pugixml.hpp>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Deeper nesting than any game file needs is treated as malformed, so hostile input
// cannot exhaust the stack through the recursive reader.
constexpr int kMaxDepth = 200;

std::string textOf(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    auto begin = s.find_first_not_of(blanks);
    if (begin == std::string::npos) return "";
    auto end = s.find_last_not_of(blanks);
    return s.substr(begin, end - begin + 1);
}

Value readInteger(const std::string& raw) {
    const std::string text = trimmed(raw);
    std::int64_t n = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec == std::errc() && end == last) return Value(static_cast<long long>(n));
    // Too big for 64 signed bits (an unsigned counter, say): keep the digits rather than lose them.
    if (ec == std::errc::result_out_of_range) return Value(text);
    return Value(static_cast<long long>(std::strtoll(text.c_str(), nullptr, 10)));
}

std::optional<Value> readValue(pugi::xml_node node, int depth);

std::optional<Value> readDict(pugi::xml_node node, int depth) {
    ValueMap map;
    std::optional<std::string> key;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            key = textOf(child);
            continue;
        }
        if (!key) continue;  // a value without a key is ignored
        auto value = readValue(child, depth + 1);
        if (!value) return std::nullopt;
        map[*key] = std::move(*value);
        key.reset();
    }
    return Value(std::move(map));
}

std::optional<Value> readArray(pugi::xml_node node, int depth) {
    ValueVector vec;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        auto value = readValue(child, depth + 1);
        if (!value) return std::nullopt;
        vec.push_back(std::move(*value));
    }
    return Value(std::move(vec));
}

// nullopt only when nesting is too deep; unknown elements read as their text.
std::optional<Value> readValue(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return readDict(node, depth);
    if (std::strcmp(name, "array") == 0) return readArray(node, depth);
    if (std::strcmp(name, "string") == 0) return Value(textOf(node));
    if (std::strcmp(name, "integer") == 0) return readInteger(textOf(node));
    if (std::strcmp(name, "real") == 0) return Value(std::strtod(trimmed(textOf(node)).c_str(), nullptr));
    if (std::strcmp(name, "true") == 0) return Value(true);
    if (std::strcmp(name, "false") == 0) return Value(false);
    // <date>, <data> and anything unknown: the text as a string.
    return Value(trimmed(textOf(node)));
}

std::optional<Value> parseRoot(const std::string& xml, const char* rootName) {
    pugi::xml_document doc;
    // Strings come back exactly as written: a whitespace-only <string> (" ") is kept, and
    // line ends are not normalised (the writer does not escape a carriage return).
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    if (!doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8)) return std::nullopt;
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "plist") == 0)
        root = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!root || std::strcmp(root.name(), rootName) != 0) return std::nullopt;
    return readValue(root, 0);
}

void writeValue(pugi::xml_node parent, const Value& value);

void writeMap(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, item] : map) {
        dict.append_child("key").text().set(key.c_str());
        writeValue(dict, item);
    }
}

void writeVector(pugi::xml_node parent, const ValueVector& vec) {
    pugi::xml_node array = parent.append_child("array");
    for (const auto& item : vec) writeValue(array, item);
}

void writeValue(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Map: writeMap(parent, value.asValueMap()); break;
        case Value::Type::Vector: writeVector(parent, value.asValueVector()); break;
        case Value::Type::Bool: parent.append_child(value.asBool() ? "true" : "false"); break;
        case Value::Type::Integer: parent.append_child("integer").text().set(value.asString().c_str()); break;
        case Value::Type::Real: parent.append_child("real").text().set(value.asString().c_str()); break;
        case Value::Type::String:
        case Value::Type::Null:  // property lists have no null; it is written as an empty string
            parent.append_child("string").text().set(value.asString().c_str());
            break;
    }
}

// A whole property-list document around the root that `fill` appends to <plist>.
template <typename Fill>
std::string document(Fill fill) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    fill(plist);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

}  // namespace

std::optional<ValueMap> FileUtils::parseValueMap(const std::string& xml) {
    auto root = parseRoot(xml, "dict");
    if (!root) return std::nullopt;
    return std::move(root->asValueMap());
}

std::optional<ValueVector> FileUtils::parseValueVector(const std::string& xml) {
    auto root = parseRoot(xml, "array");
    if (!root) return std::nullopt;
    return std::move(root->asValueVector());
}

std::string FileUtils::serialize(const Value& root) {
    return document([&](pugi::xml_node plist) { writeValue(plist, root); });
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeStringToFile(document([&](pugi::xml_node plist) { writeMap(plist, map); }), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vec, const std::string& fullPath) const {
    return writeStringToFile(document([&](pugi::xml_node plist) { writeVector(plist, vec); }), fullPath);
}

}  // namespace engine
