#pragma once
#include "Battle/Manager/Battle.h"
