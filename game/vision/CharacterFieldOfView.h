#pragma once
// A guard's field of view: every frame after the updates it decides whether the guard
// sees the octopus (distance and angle, plus one obstacle ray inside the front angle;
// within the short back range the guard senses it in any direction, through walls),
// and it owns the cone mesh that FieldOfViewDrawersManager builds for all guards at once.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"
#include "game/ai/ICharacterFieldOfView.h"
#include "game/vision/FieldOfView.h"
#include "game/vision/FieldOfViewMesh.h"

namespace game {

struct FieldOfViewTarget;

class CharacterFieldOfView : public FieldOfView, public ICharacterFieldOfView {
    EF_COMPONENT(CharacterFieldOfView, FieldOfView)
public:
    /// One cone's settings and pose, copied by value for the cone jobs (which never
    /// read the component). Built on the main thread after the frame's updates.
    struct Data {
        Data() = default;
        explicit Data(const CharacterFieldOfView& fov);
        /// A cone whose fan hangs on `node`, with the given settings (guard and camera
        /// cones alike); the ray counts follow from the angle and the resolution.
        Data(const ef::Transform& node, float meshResolution, float rangeOfView, float backRangeOfView,
             float angleOfView, std::uint32_t obstacleLayer);

        ef::Vector3 EulerAngles{0};  ///< of the mesh holder's node, degrees; only .y is used
        ef::Vector3 Position{0};     ///< of that node: the origin of every ray
        ef::Matrix4 WorldToLocalMatrix{1};
        float MeshResolution = 0;
        float RangeOfView = 0;
        float BackRangeOfView = 0;
        float AngleOfView = 0;
        float LeftoverAngleOfView = 0;
        /// AngleOfView × MeshResolution to the nearest integer (halves to even), at least
        /// 1 so that a degenerate setting still gives a well-formed fan.
        int ForwardViewStepsCount = 1;
        /// The same for the rest of the circle.
        int AroundViewStepsCount = 1;
        std::uint32_t ObstacleLayer = 0;

        /// Rays of one cone: F + A.
        int RaysCount() const { return ForwardViewStepsCount + AroundViewStepsCount; }
        /// F or A from an angle and a resolution.
        static int StepsCount(float angle, float resolution);
    };

    static void Reflect(ef::TypeBuilder<CharacterFieldOfView>& t);

    bool IsDestroyed() const { return _isDestroyed; }
    float MeshResolution() const { return _meshResolution; }
    float RangeOfView() const { return _rangeOfView; }
    float BackRangeOfView() const { return _backRangeOfView; }
    float AngleOfView() const { return _angleOfView; }
    const std::shared_ptr<ef::Mesh>& GetMesh() const { return _mesh.Get(); }

    /// The batch builder hands every cone the same settings once, at its start.
    void SetFOVSettings(float meshResolution, float rangeOfView, float backRangeOfView, float angleOfView);
    /// Replaces the cone mesh (the arrays are copied). Triangle indices are local to the
    /// vertices given.
    void DrawFieldOfView(std::span<const ef::Vector3> vertices, std::span<const int> triangles);
    /// The guard died: the cone's visual goes, this component goes at the end of the
    /// frame, and the batch builder drops the cone at its next pass.
    void Remove() override;

    void LateUpdate() override;

    /// The node the cone mesh hangs on (the mesh holder's, else the cone's own).
    ef::Transform* MeshTransform() const;

    float _meshResolution = 0.5f;
    float _rangeOfView = 8;
    float _backRangeOfView = 1.5f;
    float _angleOfView = 90;

protected:
    void Initialize() override;
    /// The detection test of one frame; rewrites the flag and the last seen record.
    void FindVisibleTargets();

private:
    /// Whether a point is seen from the cone's node: front cone with one obstacle ray,
    /// else the back range through walls.
    bool Sees(const ef::Vector3& point) const;

    FieldOfViewMesh _mesh;
    bool _isDestroyed = false;
};

}  // namespace game
