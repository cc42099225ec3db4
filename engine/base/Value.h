#pragma once
// The property-list data model: a variant of null, bool, integer, real, string,
// value map (dictionary) and value vector (array). Conversions between the scalar
// kinds are lenient, as property-list readers expect ("12" reads as 12, 1 as "1").
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Map, Vector };

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(float v) : v_(static_cast<double>(v)) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(ValueMap v) : v_(std::move(v)) {}
    Value(ValueVector v) : v_(std::move(v)) {}

    Type getType() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    bool asBool() const;  // "true"/"yes"/non-zero number -> true
    int asInt() const;    // strings parsed like strtol, reals truncated
    std::int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    std::string asString() const;  // integers in decimal, reals shortest round-trip, bools "true"/"false"

    // Access to containers; a value of another kind yields an empty container.
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();  // turns a non-map value into an empty map first
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();  // turns a non-vector value into an empty vector first

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueMap, ValueVector> v_;
};

// Lookup helper: the value at key, or a null value.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace engine
