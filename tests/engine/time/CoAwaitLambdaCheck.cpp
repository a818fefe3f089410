#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

// Two coroutine lambda patterns lose their captures, and these checks keep them out of the sources:
// - g++ 12 destroys a copy-capturing lambda made inside a co_await expression twice: a co_await
//   statement may hold lambdas that capture only `this` or by reference;
// - a capturing lambda called on the spot (`[x]() -> Routine {...}()`) dies at the end of the
//   statement, while the routine it made reads its captures after its first wait: pass the lambda
//   itself to StartRoutine, or write a member function.
namespace {
struct Source {
    std::string path, text;  // text without // comments and literals, which may show the patterns
};

// Empties string and character literals, keeping their quotes.
std::string WithoutLiterals(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        char q = line[i];
        out += q;
        if (q != '"' && q != '\'') continue;
        for (++i; i < line.size() && line[i] != q; ++i)
            if (line[i] == '\\') ++i;
        if (i < line.size()) out += q;
    }
    return out;
}

std::vector<Source> ReadSources() {
    std::vector<Source> out;
    for (const char* dir : {"engine", "game", "tests", "app", "tools", "bench"}) {
        std::filesystem::path root = std::filesystem::path(CHAMBERS_SOURCE_DIR) / dir;
        if (!std::filesystem::exists(root)) continue;
        for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
            auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            Source s{e.path().string(), {}};
            for (std::string line; std::getline(in, line);) {
                line = WithoutLiterals(line);
                if (size_t c = line.find("//"); c != std::string::npos) line.resize(c);
                s.text += line + "\n";
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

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

std::vector<std::string> CopyCapturesInCoAwait(const std::string& text) {
    std::vector<std::string> out;
    const std::regex lambda(R"(\[([^\[\]]*)\]\s*(\([^()]*\))?\s*(mutable\s*)?(->\s*[\w:<>]+\s*)?\{)");
    for (size_t at = text.find("co_await"); at != std::string::npos; at = text.find("co_await", at + 8)) {
        size_t end = text.find(';', at);
        std::string stmt = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        for (std::sregex_iterator m(stmt.begin(), stmt.end(), lambda), none; m != none; ++m)
            if (CapturesByCopy((*m)[1].str())) out.push_back(stmt.substr(0, 80));
    }
    return out;
}

// Capturing coroutine lambdas followed by a call right after their body.
std::vector<std::string> CoroutineLambdasCalledOnTheSpot(const std::string& text) {
    std::vector<std::string> out;
    const std::regex lambda(R"(\[([^\[\]]*)\]\s*\([^()]*\)\s*(mutable\s*)?->\s*(engine::)?Routine\s*\{)");
    for (std::sregex_iterator m(text.begin(), text.end(), lambda), none; m != none; ++m) {
        std::string captures = (*m)[1].str();
        if (captures.find_first_not_of(" \t\n") == std::string::npos) continue;  // nothing to lose
        size_t i = static_cast<size_t>(m->position(0) + m->length(0));
        for (int depth = 1; i < text.size() && depth > 0; ++i) depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '(') out.push_back(m->str(0));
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
    for (const Source& s : ReadSources()) {
        auto found = CopyCapturesInCoAwait(s.text);
        EXPECT_TRUE(found.empty()) << s.path << ": " << found.front();
    }
}

TEST(CoAwaitLambdaCheck, NoCapturingCoroutineLambdaCalledOnTheSpot) {
    struct Case {
        const char* code;
        bool flagged;
    };
    const Case cases[] = {
        {"StartRoutine(go, [x]() -> Routine { co_await Seconds(1); use(x); }());", true},
        {"auto r = [this, &y]() mutable -> engine::Routine {\n if (a) { b(); }\n co_await NextFrame();\n} ();", true},
        {"StartRoutine(go, [x]() -> Routine { co_await Seconds(1); use(x); });", false},
        {"auto r = [x]() -> Routine { co_await Seconds(1); };\nStartRoutine(go, r());", false},
        {"StartRoutine(go, []() -> Routine { co_await Seconds(1); }());", false},
        {"auto f = [x]() -> int { return x; }();", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!CoroutineLambdasCalledOnTheSpot(c.code).empty(), c.flagged) << c.code;
    for (const Source& s : ReadSources()) {
        auto found = CoroutineLambdasCalledOnTheSpot(s.text);
        EXPECT_TRUE(found.empty()) << s.path << ": " << found.front();
    }
}
