#pragma once
// Opens a web address in the desktop's browser. The address travels as one argument of the opener
// program, never through a shell, so nothing in it can change what runs.
#include <string>

namespace engine {

class UrlOpener {
public:
    // Starts the opener program with the address as its only argument and does not wait for it;
    // false when the address is empty or the program could not be started.
    static bool Open(const std::string& url);
    // The program started ("xdg-open" unless replaced); tests point it at a recorder.
    static const std::string& Program();
    static void SetProgram(std::string program);
};

}  // namespace engine
