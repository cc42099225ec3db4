/*
 * Pins down how a Value converts between kinds when the stored kind is not the one asked for.
 * Scalar conversions do not fail: they fall back to false, zero or a clamped limit. A table of
 * cases covers the ordinary rules, and the later tests cover number limits, printing of reals and
 * container access.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Value;

namespace {

struct Conversion {
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    const char* asString;
};

TEST(Value, LenientScalarConversions) {
    // Reals lose their fraction towards zero, so -2.75 gives -2, yet 0.1 is true although its
    // integer is 0. Strings are read as far as they make a number: " 42abc" gives 42. "YES" and
    // "true" count as true but have no number in them, so they give 0.
    const Conversion cases[] = {
        {Value(), false, 0, 0.0, ""},
        {Value(true), true, 1, 1.0, "true"},
        {Value(false), false, 0, 0.0, "false"},
        {Value(12), true, 12, 12.0, "12"},
        {Value(-3), true, -3, -3.0, "-3"},
        {Value(2.75), true, 2, 2.75, "2.75"},
        {Value(-2.75), true, -2, -2.75, "-2.75"},
        {Value(0.1), true, 0, 0.1, "0.1"},
        {Value("12"), true, 12, 12.0, "12"},
        {Value(" 42abc"), true, 42, 42.0, " 42abc"},
        {Value("3.9"), true, 3, 3.9, "3.9"},
        {Value("abc"), false, 0, 0.0, "abc"},
        {Value("0"), false, 0, 0.0, "0"},
        {Value("YES"), true, 0, 0.0, "YES"},
        {Value("true"), true, 0, 0.0, "true"},
        {Value("德"), false, 0, 0.0, "德"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.asString());
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, OutOfRangeNumbersClampInsteadOfWrapping) {
    EXPECT_EQ(Value(1e30).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e30).asInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    // Cutting this down to 32 bits would give 705032704; the result must be 2147483647.
    EXPECT_EQ(Value(5000000000LL).asInt(), std::numeric_limits<int>::max());
    // A counter bigger than 64 signed bits saturates when read as a number but keeps its digits.
    Value big("18446744073709551615");
    EXPECT_EQ(big.asInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(big.asString(), "18446744073709551615");
}

TEST(Value, RealsPrintInShortestRoundTripForm) {
    for (double d : {0.1, 1.0 / 3.0, 1e300, 123456.789, -0.5}) {
        // Compared exactly and not within a tolerance, since the printed text must restore the
        // very same double.
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d);
    }
    EXPECT_EQ(Value(1.0).asString(), "1");
}

TEST(Value, ContainerAccessOnOtherKinds) {
    // Being const selects the read-only access, which yields an empty container and leaves the 7
    // alone.
    const Value scalar(7);
    EXPECT_TRUE(scalar.asValueMap().empty());
    EXPECT_TRUE(scalar.asValueVector().empty());

    Value v(7);
    // Access through a non-const value changes its kind: the 7 is discarded for an empty map,
    // which then takes the key. Asking for a vector further down discards that map in the same
    // way.
    v.asValueMap()["a"] = 1;
    EXPECT_EQ(v.getType(), Value::Type::Map);
    EXPECT_EQ(engine::valueAt(v.asValueMap(), "a").asInt(), 1);
    EXPECT_TRUE(engine::valueAt(v.asValueMap(), "missing").isNull());

    v.asValueVector().emplace_back("x");
    EXPECT_EQ(v.getType(), Value::Type::Vector);
    EXPECT_EQ(v.asValueVector().size(), 1u);
}

}  // namespace
