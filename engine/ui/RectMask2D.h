#pragma once
// Clips everything below its node to its rectangle (a scroll view's viewport): outside
// it nothing is drawn and nothing is hit by the pointer.
#include "engine/core/Behaviour.h"

namespace ef {

class RectMask2D final : public Behaviour {
    EF_COMPONENT(RectMask2D, Behaviour)
};

}  // namespace ef
