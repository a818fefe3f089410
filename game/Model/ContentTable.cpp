/*
 * Holds the parts of the content table that need no template: naming its source file, reporting a
 * missing row, and turning a row's numbers into the strings that FillInfo puts into a text.
 */
#include "Model/ContentTable.h"

#include "engine/core/Log.h"

std::string ContentTableFile(const char* compiledPath) {
    const std::string path = compiledPath ? compiledPath : "";
    // The tests folder is tried first and the last match counts, so /a/game/tests/T.cpp becomes
    // tests/T.cpp. A path with neither folder is returned whole.
    for (const char* folder : {"/tests/", "/game/"})
        if (size_t at = path.rfind(folder); at != std::string::npos) return path.substr(at + 1);
    return path;
}

void ReportMissingRow(const std::string& file, std::string_view key) {
    engine::Log::Error(file + ": the content table has no row for \"" + std::string(key) + "\"");
}

std::vector<std::string> ContentNumbers::InfoValues(bool upgraded, int stack) const {
    std::vector<std::string> out;
    // The position in Info is the placeholder number: with Damage first and P1 second, {0} shows
    // the damage. Only the P values depend on upgraded.
    for (InfoValue v : Info) {
        switch (v) {
            case InfoValue::P1: out.push_back(std::to_string(P(1, upgraded))); break;
            case InfoValue::P2: out.push_back(std::to_string(P(2, upgraded))); break;
            case InfoValue::P3: out.push_back(std::to_string(P(3, upgraded))); break;
            case InfoValue::Damage: out.push_back(std::to_string(Damage)); break;
            case InfoValue::Countdown: out.push_back(std::to_string(Countdown)); break;
            case InfoValue::Stack: out.push_back(std::to_string(stack)); break;
        }
    }
    return out;
}

std::string FillInfo(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            size_t close = text.find('}', i + 1);
            // Accepts one to three characters between the braces, which also keeps index small.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] < '0' || text[k] > '9') digits = false;
                    else index = index * 10 + static_cast<size_t>(text[k] - '0');
                }
                if (digits && index < values.size()) {
                    // The inserted value is not scanned again, so braces inside it stay as they
                    // are.
                    out += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}
