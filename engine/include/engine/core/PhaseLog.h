#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace engine {

// Times the phases of one task and logs them on one line when it ends, so a slow start shows
// where it went: "start-up: items 1.2 ms, texts 0.8 ms (total 2.0 ms)".
class PhaseLog {
public:
    explicit PhaseLog(std::string task);
    ~PhaseLog();
    PhaseLog(const PhaseLog&) = delete;
    PhaseLog& operator=(const PhaseLog&) = delete;
    // Ends the phase running since the last mark (or the start) under this name.
    void Mark(std::string_view phase);
    const std::string& Line() const { return line_; }

private:
    using Clock = std::chrono::steady_clock;
    std::string task_, line_;
    Clock::time_point start_, last_;
};

}  // namespace engine
