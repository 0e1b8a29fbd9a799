#include "engine/render/MeshFilter.h"

namespace ef {

EF_REGISTER_COMPONENT(MeshFilter)

}  // namespace ef
