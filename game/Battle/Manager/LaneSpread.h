#pragma once
// Enemies that share a cell stand side by side on screen. Only their pictures and bars move (a
// draw offset), never their transforms, which the game and its triggers read; nothing is drawn
// from a random stream.
#include <vector>

#include "engine/core/Object.h"

class EnemyBase;

// The sideways draw offset of each of `count` pictures in one cell, left to right.
float SpreadOffset(int index, int count);
void SpreadSharedCells(const std::vector<engine::Ref<EnemyBase>>& enemies);
