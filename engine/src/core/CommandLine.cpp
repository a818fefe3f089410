/*
 * Holds the program's arguments, without the program name, in one shared list that Set replaces
 * whole and the lookups read. An option's value is the word that follows it.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>

namespace engine::CommandLine {

namespace {
std::vector<std::string>& A() {
    static std::vector<std::string> a;
    return a;
}
}  // namespace

void Set(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    Set(std::move(args));
}

void Set(std::vector<std::string> args) { A() = std::move(args); }

std::optional<std::string> Value(std::string_view name) {
    auto& a = A();
    // The last word is left out because nothing follows it. The first match wins.
    for (size_t i = 0; i + 1 < a.size(); ++i)
        if (a[i] == name) return a[i + 1];
    return std::nullopt;
}

bool Has(std::string_view name) {
    for (auto& s : A())
        if (s == name) return true;
    return false;
}

const std::vector<std::string>& Args() { return A(); }

// Gives the first problem from the left, or nullopt when every word is accounted for. With "-o" in
// withValue, "-o x" passes, while "-o" at the end needs a value.
std::optional<std::string> Problem(std::initializer_list<std::string_view> withValue,
                                   std::initializer_list<std::string_view> flags) {
    auto listed = [](std::initializer_list<std::string_view> names, const std::string& arg) {
        return std::find(names.begin(), names.end(), arg) != names.end();
    };
    const auto& a = A();
    for (size_t i = 0; i < a.size(); ++i) {
        if (listed(withValue, a[i])) {
            if (i + 1 == a.size()) return a[i] + " needs a value";
            ++i;  // the word belongs to the option, whatever it looks like
        } else if (!listed(flags, a[i])) {
            return "unknown option: " + a[i];
        }
    }
    return std::nullopt;
}

}  // namespace engine::CommandLine
