/*
 * Finds a clip's largest absolute sample, 0 for an empty clip.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace ef {

float SoundClip::Peak() const {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace ef
