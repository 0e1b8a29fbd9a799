#include "engine/ui/RectMask2D.h"

namespace ef {

EF_REGISTER_COMPONENT(RectMask2D)

}  // namespace ef
