#pragma once
// The math module: value types and helpers with the world's conventions.
#include "engine/math/MathUtil.h"
#include "engine/math/Types.h"
