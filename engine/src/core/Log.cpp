/*
 * Sends messages to stderr and to registered listeners, with all state in one function-local
 * static. The print level limits stderr alone; listeners get messages of every level.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine::Log {

namespace {
struct State {
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
    LogLevel printLevel = LogLevel::Info;
    bool inListener = false;
};
// Built at first use, so logging works even from another file's static initialisers.
State& S() {
    static State s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "";
}
}  // namespace

void Write(LogLevel level, std::string_view msg) {
    State& s = S();
    std::string text(msg);
    if (level >= s.printLevel) std::fprintf(stderr, "[%s] %s\n", Prefix(level), text.c_str());
    if (s.inListener) return;  // a listener that logs must not recurse
    s.inListener = true;
    // Listeners may add or remove listeners while being called, so the loop runs over a copy; one
    // removed meanwhile still gets this message.
    auto copy = s.listeners;
    for (auto& [id, fn] : copy) fn(level, text);
    s.inListener = false;
}
void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
void Warn(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
void Exception(std::string_view msg) { Write(LogLevel::Exception, msg); }

int AddListener(Listener fn) {
    State& s = S();
    s.listeners.emplace_back(s.nextId, std::move(fn));
    // Ids count up from 1 and aren't reused after a removal.
    return s.nextId++;
}
// An unknown id is ignored.
void RemoveListener(int id) {
    auto& l = S().listeners;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) { l.erase(it); return; }
}
void SetPrintLevel(LogLevel level) { S().printLevel = level; }

}  // namespace engine::Log
