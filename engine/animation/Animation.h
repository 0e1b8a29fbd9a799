#pragma once
// The animation module: animator with parameters, states, transitions, procedural clips
// and events calling operations by name.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
