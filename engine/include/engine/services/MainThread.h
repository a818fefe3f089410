#pragma once
#include <cstddef>
#include <functional>

// Work handed to the main thread from anywhere; the App pumps it once per frame.
namespace engine::MainThread {

// Thread-safe.
void Post(std::function<void()> fn);
// Runs what was posted before the call (work posted meanwhile waits for the next pump).
// Exceptions are caught and logged to stderr. Returns how many ran.
int Pump();
// Drops what waits unrun (a fresh App must not run work meant for the old one).
void Discard();
// How many are waiting.
size_t Pending();

} // namespace engine::MainThread
