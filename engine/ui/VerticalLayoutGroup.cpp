/*
 * Registers the column layout component; its layout behaviour comes from the base class.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace ef {

EF_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace ef
