#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

// g++ 12 destroys a copy-capturing lambda made inside a co_await expression twice. This keeps the
// pattern out of the sources: a co_await statement may hold lambdas that capture only `this` or by reference.
namespace {
bool CapturesByCopy(const std::string& captures) {
    std::stringstream ss(captures);
    std::string item;
    while (std::getline(ss, item, ',')) {
        item.erase(0, item.find_first_not_of(" \t\n"));
        item.erase(item.find_last_not_of(" \t\n") + 1);
        if (item.empty() || item == "this" || item == "&" || item[0] == '&') continue;
        return true;
    }
    return false;
}

std::vector<std::string> Offenders(const std::filesystem::path& root) {
    std::vector<std::string> out;
    const std::regex lambda(R"(\[([^\[\]]*)\]\s*(\([^()]*\))?\s*(mutable\s*)?(->\s*[\w:<>]+\s*)?\{)");
    for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::string text;
        for (std::string line; std::getline(in, line);) {
            if (size_t c = line.find("//"); c != std::string::npos) line.resize(c);  // comments may show the pattern
            text += line + "\n";
        }
        for (size_t at = text.find("co_await"); at != std::string::npos; at = text.find("co_await", at + 8)) {
            size_t end = text.find(';', at);
            std::string stmt = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            for (std::sregex_iterator m(stmt.begin(), stmt.end(), lambda), none; m != none; ++m)
                if (CapturesByCopy((*m)[1].str()))
                    out.push_back(e.path().string() + ": " + stmt.substr(0, 80));
        }
    }
    return out;
}
}  // namespace

TEST(CoAwaitLambdaCheck, NoCopyCapturingLambdaInsideACoAwait) {
    EXPECT_TRUE(CapturesByCopy("p"));
    EXPECT_TRUE(CapturesByCopy("this, x"));
    EXPECT_TRUE(CapturesByCopy("="));
    EXPECT_FALSE(CapturesByCopy("this, &x"));
    EXPECT_FALSE(CapturesByCopy(""));
    for (const char* dir : {"engine", "game", "tests", "app"}) {
        auto found = Offenders(std::filesystem::path(CHAMBERS_SOURCE_DIR) / dir);
        EXPECT_TRUE(found.empty()) << found.front();
    }
}
