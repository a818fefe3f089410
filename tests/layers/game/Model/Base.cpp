#include "Model/Base.h"

#include "Core/Thing.h"
#include "engine/core/GameObject.h"
#include <vector>
