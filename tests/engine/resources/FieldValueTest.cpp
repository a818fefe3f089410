/*
 * Checks how loosely typed field values turn into C++ members and back: numbers, enumerations with
 * names, flag sets and enumerations without names. Read wraps the conversion so that a refused
 * value becomes nullopt and can be listed in a table beside accepted ones. The rule throughout is
 * to refuse a value that the member cannot hold instead of wrapping it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Fields.h"

using namespace engine;

namespace {
// The values have gaps and no zero, so 3 is a number that fits the type but names nothing.
enum class Hue { Red = 1, Green = 2, Blue = 5 };
// Single bits, so the valid sets are the numbers 0 to 7.
enum class Marks { None = 0, Near = 1, Far = 2, Hot = 4 };
// Has no name table on purpose, to exercise the plain number path.
enum class Plain : uint8_t { A, B };
}  // namespace

ENGINE_ENUM_NAMES(Hue)
ENGINE_FLAG_ENUM_NAMES(Marks)

std::span<const std::pair<Hue, const char*>> engine::EnumNames<Hue>::Get() {
    // Static because the returned span points into the array and does not keep it alive.
    static const std::pair<Hue, const char*> names[] = {{Hue::Red, "Red"}, {Hue::Green, "Green"}, {Hue::Blue, "Blue"}};
    return names;
}
std::span<const std::pair<Marks, const char*>> engine::EnumNames<Marks>::Get() {
    static const std::pair<Marks, const char*> names[] = {
        {Marks::None, "None"}, {Marks::Near, "Near"}, {Marks::Far, "Far"}, {Marks::Hot, "Hot"}};
    return names;
}

namespace {

// Gives nullopt when From refuses, and the converted value otherwise.
template <class T>
std::optional<T> Read(const FieldValue& v) {
    T x{};
    if (!FieldTraits<T>::From(v, x)) return std::nullopt;
    return x;
}

TEST(FieldValueTest, WholeNumbersMustFitTheirMember) {
    struct Case {
        FieldValue value;
        std::optional<int32_t> asInt;
        std::optional<uint8_t> asByte;
    };
    const Case cases[] = {
        {int64_t{7}, 7, 7},
        {int64_t{-1}, -1, std::nullopt},
        {int64_t{256}, 256, std::nullopt},
        {int64_t{4294967297}, std::nullopt, std::nullopt},  // would wrap to 1
        {int64_t{INT32_MIN}, INT32_MIN, std::nullopt},
        {2.9, 2, 2},                                         // a fraction is truncated, as the save readers do
        {1e300, std::nullopt, std::nullopt},                 // a cast would be undefined
        {-1e300, std::nullopt, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
        {std::string("3"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The row's index in the array, taken from its address, names the failing case.
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        EXPECT_EQ(Read<int32_t>(c.value), c.asInt);
        EXPECT_EQ(Read<uint8_t>(c.value), c.asByte);
    }
    // 2^63 is about 9.22e18, so 9.3e18 is just too large for int64_t. The float check below works
    // alike: its maximum is about 3.4e38.
    EXPECT_EQ(Read<int64_t>(FieldValue(9.3e18)), std::nullopt) << "2^63 and beyond do not fit";
    EXPECT_EQ(Read<float>(FieldValue(1e300)), std::nullopt);
    EXPECT_EQ(Read<double>(FieldValue(1e300)), 1e300);
}

TEST(FieldValueTest, EnumerationsAreWrittenByNameAndCheckedAgainstThem) {
    EXPECT_EQ(std::get<std::string>(FieldTraits<Hue>::To(Hue::Blue).v), "Blue");
    struct Case {
        FieldValue value;
        std::optional<Hue> hue;
    };
    // Names must match in case. 3 would be Red and Green as bits, but Hue is no flag set. The
    // double 2.0 is refused although Green is 2.
    const Case cases[] = {
        {std::string("Green"), Hue::Green},
        {std::string("green"), std::nullopt},
        {std::string("Purple"), std::nullopt},
        {std::string("Red|Green"), std::nullopt},  // not a flag set
        {int64_t{5}, Hue::Blue},                   // older content's numbers still read
        {int64_t{3}, std::nullopt},                // but only the enumeration's values
        {2.0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Read<Hue>(c.value), c.hue) << c.value.AsNumber();
}

TEST(FieldValueTest, FlagSetsJoinNamesWithBars) {
    // 5 is 1 + 4, written as Near and Hot in the table's order.
    EXPECT_EQ(std::get<std::string>(FieldTraits<Marks>::To(Marks(5)).v), "Near|Hot");
    EXPECT_EQ(std::get<std::string>(FieldTraits<Marks>::To(Marks::None).v), "None");
    EXPECT_EQ(Read<Marks>(FieldValue(std::string("Far|Hot"))), Marks(6));
    EXPECT_EQ(Read<Marks>(FieldValue(int64_t{3})), Marks(3));
    // One unknown part refuses the whole text, and so does the empty part after a trailing bar
    // below.
    EXPECT_EQ(Read<Marks>(FieldValue(std::string("Far|Cold"))), std::nullopt);
    EXPECT_EQ(Read<Marks>(FieldValue(std::string("Far|"))), std::nullopt);
    // 8 is a bit that no name covers, while 3 above is made of known bits.
    EXPECT_EQ(Read<Marks>(FieldValue(int64_t{8})), std::nullopt);
    // Writes and reads back all eight sets, including the empty one.
    for (int bits = 0; bits < 8; ++bits) EXPECT_EQ(Read<Marks>(FieldTraits<Marks>::To(Marks(bits))), Marks(bits));
}

TEST(FieldValueTest, UnnamedEnumerationsAreNumbersOfTheirUnderlyingType) {
    EXPECT_EQ(Read<Plain>(FieldValue(int64_t{1})), Plain::B);
    // A cast to uint8_t would turn 300 into 44; the value is refused instead.
    EXPECT_EQ(Read<Plain>(FieldValue(int64_t{300})), std::nullopt);
}

TEST(FieldValueTest, TypesNameWhatATemplateWrites) {
    EXPECT_EQ(FieldTypeOf<std::vector<int>>().name, "list of int");
    FieldType hue = FieldTypeOf<Hue>();
    // Looks for a part of the text, so the rest of the description may change freely.
    EXPECT_NE(hue.name.find("Hue"), std::string::npos) << hue.name;
    EXPECT_EQ(hue.values, (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_NE(FieldTypeOf<Marks>().name.find("flags"), std::string::npos);
}

}  // namespace
