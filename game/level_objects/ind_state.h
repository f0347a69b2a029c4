// IndState: which turn indicators a truck is blinking. Scenes and the runner read and write it by
// name through the enum table below.
#pragma once

#include "engine/core/field_types.h"

enum class IndState { LeftInd = 0, RightInd = 1, DoubleInd = 2, None = 3 };

CONVOY_ENUM(IndState, "LeftInd", "RightInd", "DoubleInd", "None");
