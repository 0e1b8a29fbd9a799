#include "engine/animation/AnimatorParameters.h"

namespace ef {

float AnimatorParameters::Value(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? 0.0f : it->second.value;
}

AnimatorParameterType AnimatorParameters::TypeOf(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? AnimatorParameterType::Float : it->second.type;
}

}  // namespace ef
