#pragma once
// The audio module: synthesised clips and the mixer that plays them. The device that
// hears the mixer lives in platform/ (AudioOutput), so this module needs no SDL.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSynth.h"
