/*
 * Gets the squared length from a dot product, avoiding a square root.
 */
#include "game/framework/MathTool.h"

#include <glm/geometric.hpp>

namespace game::MathTool {

bool IsVectorInRange(const ef::Vector3& vector, float range) { return glm::dot(vector, vector) < range * range; }

}  // namespace game::MathTool
