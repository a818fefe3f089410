#pragma once
// The numbers of one content family, one row per content key, written once as a table: the
// classes read their row by key and the family's test walks the same rows, so a class holds only
// its rule and its test is one row.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// What fills the {0}, {1}, ... placeholders of a content's "_Info" text, in order.
enum class InfoValue { P1, P2, P3, Damage, Countdown, Stack };

// The numbers most families have; a family with others declares its own row type.
struct ContentNumbers {
    std::array<int, 3> Param{};     // P1, P2, P3
    std::array<int, 3> Upgraded{};  // P1, P2, P3 once upgraded
    int Damage = 0;
    int Countdown = -1;             // -1: none
    int Target = 0;                 // the family's target kind, as its enumeration's value
    std::vector<InfoValue> Info{};

    int P(int index, bool upgraded = false) const { return (upgraded ? Upgraded : Param)[static_cast<size_t>(index - 1)]; }
    // The texts for the info placeholders, from these numbers at the given state.
    std::vector<std::string> InfoValues(bool upgraded = false, int stack = 0) const;
};

// Puts values[i] in place of every "{i}" of text; a placeholder with no value stays as written.
std::string FillInfo(std::string_view text, const std::vector<std::string>& values);

template <class Row>
class ContentTable {
public:
    struct Entry {
        std::string Key;
        Row Numbers;
    };

    ContentTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    const Row* Find(std::string_view key) const {
        for (const auto& e : entries_)
            if (e.Key == key) return &e.Numbers;
        return nullptr;
    }
    // The row of a key the family must have; a missing one (a content fault the family's test
    // finds) reads as an empty row.
    const Row& Of(std::string_view key) const {
        static const Row empty{};
        const Row* row = Find(key);
        return row ? *row : empty;
    }
    const std::vector<Entry>& Entries() const { return entries_; }
    // Keys written twice (the second row would never be read).
    std::vector<std::string> DuplicateKeys() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < entries_.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (entries_[i].Key == entries_[j].Key) {
                    out.push_back(entries_[i].Key);
                    break;
                }
        return out;
    }

private:
    std::vector<Entry> entries_;
};
