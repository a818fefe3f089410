#pragma once
// Enemies whose pictures would overlap (a lane cell is far narrower than a picture) stand side by
// side on screen, shrunk when more than two crowd one spot. Only their pictures and bars move (a
// draw offset and scale), never their transforms, which the game and its triggers read; nothing is
// drawn from a random stream.
#include <vector>

#include "engine/core/Object.h"

class EnemyBase;

struct CrowdPlace {
    float dx = 0;     // the sideways draw offset, in world units
    float scale = 1;  // how large the picture is drawn
};

// Where pictures one unit wide standing at those x positions (left to right) are drawn: each run
// of overlapping pictures spreads about its middle until no two overlap.
std::vector<CrowdPlace> CrowdPlaces(const std::vector<float>& xs);
void SpreadCrowds(const std::vector<engine::Ref<EnemyBase>>& enemies);
