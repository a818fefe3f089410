/*
 * Collects functions posted from any thread and runs them, in the order posted, on whichever
 * thread calls Pump.
 */
#include "engine/services/MainThread.h"

#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>

namespace engine::MainThread {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

} // namespace

void Post(std::function<void()> fn) {
    if (!fn) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(fn));
}

int Pump() {
    Queue& q = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        // Taking the whole batch lets the functions run without the lock, so they may call Post;
        // what they add waits for the next Pump.
        batch.swap(q.items);
    }
    int count = 0;
    for (auto& fn : batch) {
        // Counted before the call, so work that throws is included.
        ++count;
        try {
            fn();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "MainThread: posted work threw: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "MainThread: posted work threw an unknown exception\n");
        }
    }
    return count;
}

void Discard() {
    Queue& q = TheQueue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        // Swapped out so that captured objects are destroyed after the lock is released.
        dropped.swap(q.items);
    }
}

size_t Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

} // namespace engine::MainThread
