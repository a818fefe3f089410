#pragma once
// The numbers of one content family, one row per content key, written once as a table: the
// classes read their row by key and the family's test walks the same rows, so a class holds only
// its rule and its test is one row.
#include <array>
#include <initializer_list>
#include <source_location>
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

// The row of a family whose numbers are balance rows (Param.dat, Coordinate.dat): only what no
// row gives. Holding no number, the table cannot repeat one beside its row, nor mask a typo there.
struct ContentShape {
    std::vector<InfoValue> Info{};
};

// Puts values[i] in place of every "{i}" of text; a placeholder with no value stays as written.
std::string FillInfo(std::string_view text, const std::vector<std::string>& values);

// The source file of a table, from the game's or the tests' folder on ("game/Item/...cpp").
std::string ContentTableFile(const char* compiledPath);
// Logs that the table of file has no row for key.
void ReportMissingRow(const std::string& file, std::string_view key);

template <class Row>
class ContentTable {
public:
    struct Entry {
        std::string Key;
        Row Numbers;
    };

    // The table names the file it is written in, so that a missing row points there.
    ContentTable(std::initializer_list<Entry> entries, std::source_location where = std::source_location::current())
        : entries_(entries), file_(ContentTableFile(where.file_name())) {}

    const Row* Find(std::string_view key) const {
        for (const auto& e : entries_)
            if (e.Key == key) return &e.Numbers;
        return nullptr;
    }
    // The row of a key the family must have; a missing one is logged as an error, with the
    // table's file and the key, and reads as an empty row.
    const Row& Of(std::string_view key) const {
        static const Row empty{};
        if (const Row* row = Find(key)) return *row;
        ReportMissingRow(file_, key);
        return empty;
    }
    const std::string& File() const { return file_; }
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
    std::string file_;
};
