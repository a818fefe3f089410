#pragma once
#include "../Menu/Screen.h"
