#pragma once
// A readable record of one battle: every dispatched step with the round and wave, every hit with
// its target, damage and hit points left, every buff given and every enemy death. Two runs of one
// seed give the same lines; the hash compares them in one number.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

class BattleManager;

class RunTrace {
public:
    RunTrace() = default;
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;
    ~RunTrace() { Detach(); }

    // Starts recording the battle (one at a time; a second Attach moves the trace).
    void Attach(BattleManager& battle);
    void Detach();
    // Adds a line of the caller's own (a scripted choice, say).
    void Note(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() { lines_.clear(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // FNV-1a over the lines, each ended by a newline.
    std::uint64_t Hash() const;

private:
    engine::Ref<BattleManager> battle_;
    engine::EventToken afterAttack_, addBuff_, enemyDead_;
    std::vector<std::string> lines_;
};

// The hash as 16 hexadecimal digits.
std::string HashText(std::uint64_t hash);
