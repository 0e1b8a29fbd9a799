#pragma once
// A scene's layer collision matrix, as scene data: each rule names a layer and the only
// layers it meets (contacts and trigger overlaps; queries keep their own masks). Applied
// when the component wakes, undone when it goes, so a scene without one meets everything.
//
//   {"type": "LayerCollisionSettings", "_rules": [{"layer": 2, "meets": [30]}]}
#include <vector>

#include "engine/core/Component.h"

namespace ef {

struct LayerCollisionRule {
    int layer = 0;
    std::vector<int> meets;  ///< every other layer is ignored by `layer`
    static void Reflect(ValueBuilder<LayerCollisionRule>& v) { v.Field("layer", &LayerCollisionRule::layer).Field("meets", &LayerCollisionRule::meets); }
};

class LayerCollisionSettings final : public Component {
    EF_COMPONENT(LayerCollisionSettings, Component)
public:
    static void Reflect(TypeBuilder<LayerCollisionSettings>& t) { t.Field("_rules", &LayerCollisionSettings::_rules); }

    void Awake() override;
    void OnDestroy() override;

    std::vector<LayerCollisionRule> _rules;

private:
    /// The rule's layers as bits, or false with an error naming the rule.
    bool Check(const LayerCollisionRule& rule, size_t index, uint32_t& meets) const;
    std::vector<int> _applied;  ///< layers this component restricted
};

}  // namespace ef
