#pragma once
// The one road from a float game number to an integer: a cast of NaN or of a value beyond the
// integer's range is undefined, so NaN gives 0 and everything else clamps before it truncates.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace GameNumbers {

// Truncates toward zero, like a plain cast, inside the range of Int.
template <class Int = int, class Float>
    requires std::is_integral_v<Int> && std::is_floating_point_v<Float>
inline Int ToInt(Float value) {
    if (std::isnan(value)) return 0;
    // Compared in long double: the limits of 64-bit integers are not exact in double.
    const long double v = value;
    if (v <= static_cast<long double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (v >= static_cast<long double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

// Rounds down (toward minus infinity) within the range of Int: cell indices and the like.
template <class Int = int, class Float>
    requires std::is_integral_v<Int> && std::is_floating_point_v<Float>
inline Int FloorToInt(Float value) {
    return ToInt<Int>(std::floor(value));
}

// A percentage of a stat: the integer product of the two, divided by 100 in float and truncated
// toward zero (a share of hit points, of a bullet's damage, of a buff's stack).
inline int PercentOf(int stat, int percent) {
    return ToInt(static_cast<float>(static_cast<std::int64_t>(stat) * percent) / 100.f);
}

}  // namespace GameNumbers
