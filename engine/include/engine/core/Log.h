#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

namespace Log {
void Info(std::string_view msg);
void Warn(std::string_view msg);
void Error(std::string_view msg);
void Exception(std::string_view msg);
void Write(LogLevel level, std::string_view msg);

using Listener = std::function<void(LogLevel, const std::string&)>;
// Subscribes to every message; returns an id for RemoveListener.
int AddListener(Listener fn);
void RemoveListener(int id);
// Messages below this level are not printed to stderr (listeners still get them).
void SetPrintLevel(LogLevel level);
}  // namespace Log

}  // namespace engine
