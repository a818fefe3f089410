#pragma once
#include "Model/Base.h"
