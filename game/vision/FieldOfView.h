#pragma once
// Base of the guards' and cameras' fields of view: the cone's renderer and mesh holder,
// the layers that block sight, the three cone materials by alert level, and the record
// of the octopus the AI reads (seen now, last seen position and movement direction).
// It knows nothing of AI; the state machine reads the flag and sets the colour.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/framework/CustomBehaviour.h"
#include "game/game_controller/IFieldOfView.h"

namespace game {

class FieldOfView : public CustomBehaviour, public IFieldOfView {
    EF_COMPONENT(FieldOfView, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<FieldOfView>& t);

    bool TargetIsDetected() const override { return _targetIsDetected; }
    void CancelTargetDetection() override { _targetIsDetected = false; }
    /// Gives the renderer the material of the level; nothing without a renderer or for a
    /// value outside the three levels.
    void SetFOVColor(FOVMaterial materialState) override;
    ef::Vector3 LastPlayerPosition() const override { return _lastPlayerPosition; }
    ef::Vector3 LastPlayerDirection() const override { return _lastPlayerDirection; }

    void LateStart() override { Initialize(); }

    /// Origin and forward axis of every sight test: the renderer's node (this node until
    /// Initialize has run or when there is no renderer).
    ef::Transform* FovTransform() const;

    ef::Ref<ef::Renderer> _renderer;
    ef::Ref<ef::MeshFilter> _meshFilter;
    int _obstacleMask = 0;
    std::shared_ptr<ef::Material> _calmFOVMaterial;
    std::shared_ptr<ef::Material> _attentionFOVMaterial;
    std::shared_ptr<ef::Material> _alarmFOVMaterial;

protected:
    /// Binds the cone's node. Subclasses call the base first.
    virtual void Initialize();
    /// The cone material for a level, or null for a value outside the three.
    std::shared_ptr<ef::Material> MaterialFor(FOVMaterial materialState) const;
    /// Whichever of the three materials belongs to the level; null outside the three.
    static std::shared_ptr<ef::Material> ByLevel(FOVMaterial materialState, const std::shared_ptr<ef::Material>& calm,
                                                 const std::shared_ptr<ef::Material>& attention,
                                                 const std::shared_ptr<ef::Material>& alarm);

    ef::Ref<ef::Transform> _fovTransform;
    ef::Vector3 _lastPlayerPosition{0};
    ef::Vector3 _lastPlayerDirection{0, 0, 1};
    bool _targetIsDetected = false;
};

}  // namespace game
