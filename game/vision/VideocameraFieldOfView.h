#pragma once
// A security camera's field of view: the cone on the floor below the camera's head, a
// trigger volume over it and the light-ray model from the lens. The octopus is seen when
// it enters the volume with nothing between the cone's apex and its detection point, and
// lost when it leaves (TargetCollisionDetecter reports both). The check runs only on
// entry: an octopus that comes into the volume behind cover stays unseen until it leaves
// and enters again. The roster's alarm can also force a sighting of 0.05 s.
//
// The cone is drawn by the level's batched cone builder, cut by walls like a guard's; its
// range and angle here are those of the unscaled model: the node's scale (shrunk once by
// the octopus's stealth factor at start, volume included) scales them.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/vision/CharacterFieldOfView.h"
#include "game/vision/FieldOfView.h"
#include "game/vision/FieldOfViewMesh.h"

namespace game {

class VideocameraFieldOfView : public FieldOfView {
    EF_COMPONENT(VideocameraFieldOfView, FieldOfView)
public:
    static void Reflect(ef::TypeBuilder<VideocameraFieldOfView>& t);

    /// How long a forced sighting lasts (seconds of game time).
    static constexpr float DetectionPulse = 0.05f;

    /// Trigger entry: seen if the line from the cone's apex to the octopus is clear.
    void TargetDetected();
    /// Trigger exit: lost; the last seen record becomes where the octopus's node is now.
    void TargetLost();
    /// A forced sighting, cleared DetectionPulse later whatever the octopus does.
    void DetectTarget();
    void UnDetectTarget();
    /// Colours the cone and the light ray for an alert level.
    void SetFOVColor(FOVMaterial materialState) override;

    /// The cone as the batched builder casts it: the model's range and angle scaled by the
    /// cone node's scale, no sensing behind.
    CharacterFieldOfView::Data ConeData(float meshResolution) const;
    /// The batched builder's fan for this cone (the arrays are copied).
    void DrawFieldOfView(std::span<const ef::Vector3> vertices, std::span<const int> triangles);
    const std::shared_ptr<ef::Mesh>& GetMesh() const { return _mesh.Get(); }

    ef::Ref<ef::Renderer> _viewRayRenderer;
    std::shared_ptr<ef::Material> _videocameraCalmMaterial;
    std::shared_ptr<ef::Material> _videocameraAttentionMaterial;
    std::shared_ptr<ef::Material> _videocameraAlarmMaterial;
    float _rangeOfView = 6;   ///< metres from the apex to the far edge of the unscaled cone
    float _angleOfView = 60;  ///< full opening of the cone, degrees

protected:
    void Initialize() override;

private:
    FieldOfViewMesh _mesh;
};

}  // namespace game
