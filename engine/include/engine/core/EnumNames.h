#pragma once
// Names of an enumeration as templates write it ("elementType": "Fire"). Kept light so that an
// enumeration's own header can declare its names beside it:
//   ENGINE_ENUM_NAMES(Kind);             // after the enum, at global scope
//   ENGINE_FLAG_ENUM_NAMES(Flags);       // a flag set: "A|B", numbers made of listed bits
// and one source file defines the table:
//   std::span<const std::pair<Kind, const char*>> engine::EnumNames<Kind>::Get() { ... }
#include <concepts>
#include <span>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::Get() } -> std::convertible_to<std::span<const std::pair<E, const char*>>>;
};

}  // namespace engine

#define ENGINE_ENUM_NAMES_WITH(E, isFlags)                                  \
    namespace engine {                                                       \
    template <>                                                              \
    struct EnumNames<E> {                                                    \
        static constexpr bool flags = isFlags;                               \
        static std::span<const std::pair<E, const char*>> Get();             \
    };                                                                       \
    }
#define ENGINE_ENUM_NAMES(E) ENGINE_ENUM_NAMES_WITH(E, false)
#define ENGINE_FLAG_ENUM_NAMES(E) ENGINE_ENUM_NAMES_WITH(E, true)
