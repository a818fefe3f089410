#pragma once

namespace engine {

// The one rule for everything that waits on the frame clock (routines, tweens and their delays,
// delayed destroys): a wait is over once the time gone by since it began reaches its length, give or
// take a microsecond. Summed frame times and lengths given as floats land a hair off round numbers;
// the margin absorbs that and is far below any frame, so waits of one length end on one frame.
inline constexpr double kDueMargin = 1e-6;
inline bool WaitIsOver(double elapsed, double length) { return elapsed >= length - kDueMargin; }

}  // namespace engine
