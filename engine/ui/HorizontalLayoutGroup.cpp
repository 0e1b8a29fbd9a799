/*
 * Registers the row component; its arranging is inherited from the base.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace ef {

EF_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace ef
