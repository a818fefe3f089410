#include "engine/core/CommandLine.h"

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

}  // namespace engine::CommandLine
