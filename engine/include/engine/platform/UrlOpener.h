#pragma once
// Opens a web address in the desktop's browser. The address travels as one argument of the opener
// program, never through a shell, so nothing in it can change what runs.
#include <functional>
#include <string>

namespace engine {

class UrlOpener {
public:
    // Starts the opener program with the address as its only argument and does not wait for it;
    // false when the address is empty or the program could not be started.
    static bool Open(const std::string& url);
    // The same; failed runs on the main thread when the link does not open: at once when the program
    // cannot start, later when it ends with an error (no browser on the desktop).
    static bool Open(const std::string& url, std::function<void()> failed);
    // The program started ("xdg-open" unless replaced); tests point it at a recorder.
    static const std::string& Program();
    static void SetProgram(std::string program);
};

}  // namespace engine
