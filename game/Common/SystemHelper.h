#pragma once
// A random order of a sequence. Every call draws anew, so each call gives a fresh order; take
// the result once where one order must be kept.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace SystemHelperDetail {
template <class T>
struct IsNullable : std::is_pointer<T> {};
template <class T>
struct IsNullable<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};

std::string NewOrderKey();
}  // namespace SystemHelperDetail

class SystemHelper {
public:
    // The elements without the empty ones (null pointers, dead handles), each sorted by a fresh
    // random GUID: a uniform shuffle that a seeded game repeats.
    template <class Range>
    static auto RandomOrder(const Range& sequence) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        std::vector<std::pair<std::string, T>> keyed;
        for (const auto& item : sequence) {
            if constexpr (SystemHelperDetail::IsNullable<T>::value)
                if (!item) continue;
            keyed.emplace_back(SystemHelperDetail::NewOrderKey(), item);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(keyed.size());
        for (auto& k : keyed) out.push_back(std::move(k.second));
        return out;
    }
};
