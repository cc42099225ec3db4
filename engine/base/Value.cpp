/*
 * Implements the lenient conversions of Value and its container access. Each scalar conversion
 * switches on getType, which is the variant's index cast to Type, so the enum and the variant's
 * alternatives must stay in the same order. Strings go through the parse helpers, and kinds with
 * no sensible reading fall to the default branch and give false, zero or an empty string. The
 * const container accessors and valueAt hand out shared static empties instead of failing.
 */
#include "engine/base/Value.h"

#include "engine/base/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// Reals are clamped into the integer range first: casting an out-of-range double is undefined.
template <typename Int>
Int clampedFromDouble(double d) {
    // NaN compares false with both bounds and would otherwise reach the cast.
    if (std::isnan(d)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (d <= lo) return std::numeric_limits<Int>::min();
    // For int64 the maximum rounds up to 2^63 as a double, so the test must be >= to keep 2^63
    // itself from the cast. Below the bounds the cast truncates toward zero: -2.7 gives -2.
    if (d >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(d);
}

// Like strtoll: leading blanks, optional sign, digits; saturates on overflow; 0 when no digits.
std::int64_t parseInteger(const std::string& s) {
    // Stops at the first character that is not a digit, so "1.9" gives 1 and "12px" gives 12.
    long long n = std::strtoll(s.c_str(), nullptr, 10);
    return static_cast<std::int64_t>(n);
}

double parseReal(const std::string& s) {
    // strtod honours the C locale, which the engine never changes; it also reads "inf" and "nan".
    return std::strtod(s.c_str(), nullptr);
}

std::string trimmedLower(const std::string& s) {
    auto begin = std::find_if_not(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    auto end = std::find_if_not(s.rbegin(), s.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // For a string of blanks only, begin ends up past end, so the comparison is needed before
    // building the range.
    std::string out = begin < end ? std::string(begin, end) : std::string();
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

}  // namespace

bool Value::asBool() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(v_);
        case Type::Integer: return std::get<std::int64_t>(v_) != 0;
        case Type::Real: return std::get<double>(v_) != 0.0;
        case Type::String: {
            const std::string word = trimmedLower(std::get<std::string>(v_));
            if (word == "true" || word == "yes") return true;
            // Words without a numeric reading, such as "no" or "false", parse as 0 and so are
            // false; "0.5" is true although asInt gives 0 for it.
            return parseReal(word) != 0.0;
        }
        default: return false;
    }
}

std::int64_t Value::asInt64() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Integer: return std::get<std::int64_t>(v_);
        case Type::Real: return clampedFromDouble<std::int64_t>(std::get<double>(v_));
        case Type::String: return parseInteger(std::get<std::string>(v_));
        default: return 0;
    }
}

int Value::asInt() const {
    const std::int64_t n = asInt64();
    // Saturates instead of wrapping: 3000000000 becomes 2147483647.
    return static_cast<int>(
        std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
        // Beyond 2^53 not every integer has a double of its own, so large values may be rounded.
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Real: return std::get<double>(v_);
        case Type::String: return parseReal(std::get<std::string>(v_));
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(v_) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<std::int64_t>(v_));
        case Type::Real: {
            const double d = std::get<double>(v_);
            // NaN and infinities are handled first because shortestDecimal takes finite values
            // only. parseReal reads these words back.
            if (std::isnan(d)) return "nan";
            if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
            return shortestDecimal(d);
        }
        case Type::String: return std::get<std::string>(v_);
        default: return std::string();
    }
}

// The reference points into this value, or to the shared empty map, so it must not be kept after
// the value is changed or destroyed.
const ValueMap& Value::asValueMap() const {
    if (auto* m = std::get_if<ValueMap>(&v_)) return *m;
    return emptyMap();
}

// On a non-const Value this overload is chosen even for a plain read, and it discards a scalar or
// vector held there. Read through a const reference to leave the value alone.
ValueMap& Value::asValueMap() {
    if (!std::holds_alternative<ValueMap>(v_)) v_ = ValueMap{};
    return std::get<ValueMap>(v_);
}

const ValueVector& Value::asValueVector() const {
    if (auto* v = std::get_if<ValueVector>(&v_)) return *v;
    return emptyVector();
}

ValueVector& Value::asValueVector() {
    if (!std::holds_alternative<ValueVector>(v_)) v_ = ValueVector{};
    return std::get<ValueVector>(v_);
}

// Returns a reference into map, valid while that entry exists. A key stored with a null value
// looks the same as an absent one.
const Value& valueAt(const ValueMap& map, const std::string& key) {
    static const Value null;
    auto it = map.find(key);
    return it == map.end() ? null : it->second;
}

}  // namespace engine
