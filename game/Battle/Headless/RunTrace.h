#pragma once
// A readable record of one battle: every dispatched step with the round and wave, every hit with
// its target, damage and hit points left, every buff given and every enemy death. Beside the lines
// it keeps the run's figures: the damage asked and dealt by every hit, and at every step the run's
// damage total and where the game streams stand. Two runs of one seed give the same lines and
// figures; the hash compares both in one number, so runs that differ only in a draw or a number
// differ in it. Cosmetic draws never enter it.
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
    // Stops recording; a live battle's closing figures (damage total, streams) are kept first.
    void Detach();
    // Adds a line of the caller's own (a scripted choice, say).
    void Note(std::string line) { lines_.push_back(std::move(line)); }
    void Clear() {
        lines_.clear();
        figures_.clear();
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& Figures() const { return figures_; }
    // FNV-1a over the lines, then the figures, each ended by a newline; while a battle is attached
    // its closing figures count as well, so a draw after the last step still shows.
    std::uint64_t Hash() const;

    // Where the battle's game streams stand (its own and the shared one): any draw moves it, a
    // cosmetic draw does not. Read from copies, so reading never draws.
    static std::uint64_t DrawMark(const BattleManager& battle);

private:
    std::string closing() const;

    engine::Ref<BattleManager> battle_;
    engine::EventToken afterAttack_, addBuff_, enemyDead_;
    std::vector<std::string> lines_;
    std::vector<std::string> figures_;
};

// The hash as 16 hexadecimal digits.
std::string HashText(std::uint64_t hash);
