#pragma once
// The record a new Normal run starts from, as the run set-up writes it when Start Battle is
// pressed. It has one home so that the set-up screen, the battle scene opened on its own, the
// main scene's stand-in, the run driver, the bench and the tests all start the run a person starts.
#include <string>

#include "Data/Model/SaveModels.h"

class CarpetBase;

struct NewRunChoice {
    std::string playerKey = "LittleMagician";  // a PlayerEnum name
    int level = 1;                              // counted from 1, as the set-up shows it
    std::string skinName = {};                  // the chosen skin; empty for the default one
};

// The carpet the set-up shows: the progress's choice, else the first carpet open from the start;
// none when neither names a carpet template.
CarpetBase* ChosenCarpet(const GameProcessModel& process);

// The new run of the choice, in the progress's mode, with the character's starting hit points and
// pool, the blacksmith at level 2 with 15 energy, 2 exchange energy, the carpet and the delete
// charges of the talents. Its draws (the mode seed, the order of the starting pool, the record's
// key) come from the game-wide stream, as the set-up's do: seed that stream first for a record that
// repeats.
PlayingRecordModel NewRunRecord(const NewRunChoice& choice);
