#pragma once
// The tween module: one include for game code.
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
