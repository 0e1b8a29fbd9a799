#pragma once
// An on-screen pointer at a world object (a guard, a door button, a tentacle piece, the
// small octopus). While the object is off screen the pointer sticks to the edge of the
// pointer panel, turned toward it; once the object comes on screen the pointer shrinks
// away over it. A target behind the camera projects mirrored, so the pointer is mirrored
// back and turned round. Pointers are created hidden, set up once by their owner (Init),
// then tracked between Activate and Deactivate; the level's finish hides them all.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/routine/Routine.h"
#include "game/ai/IArrow.h"
#include "game/framework/CustomBehaviour.h"

namespace ef {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace ef

namespace game {

class LevelController;

class Arrow : public CustomBehaviour, public IArrow {
    EF_COMPONENT(Arrow, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<Arrow>& t);

    static constexpr float ScaleDuration = 0.5f;  ///< seconds of the grow and shrink

    void Init() override;
    void Activate() override;
    void Deactivate() override;
    void SetTarget(ef::Transform* target) override { _target = target; }
    void SetIcon(const std::string& sprite) override;
    /// The rectangle the pointer is kept inside (the pointer panel after Init).
    void SetParent(ef::RectTransform* parent);

    /// Tracking and at the window's edge (its target is off screen).
    bool IsShown() const;
    ef::Transform* Target() const { return _target.Get(); }

    void OnDestroy() override;

    // Tunables (scene data).
    ef::Ref<ef::Transform> _rotateTransform;  ///< turned to point at the target
    ef::Ref<ef::Image> _icon;                 ///< the target's picture
    std::vector<ef::Ref<ef::Image>> _images;  ///< enabled while the pointer is shown
    std::vector<ef::Ref<ef::GameObject>> _gameObjects;  ///< active while the pointer is shown
    ef::Ref<ef::Transform> _target;

private:
    ef::Routine Track();
    /// Where the target is on screen (pixels, depth in Z); `revert` when it is behind the camera.
    ef::Vector3 ProjectTarget(bool& revert) const;
    /// Keeps the pointer inside its rectangle; false when the target is inside it (visible).
    bool ClampToWindow(bool revert);
    void TurnToward(const ef::Vector3& screenPoint, bool revert);
    void UpdateBounds();
    void SetActive(bool value);
    void OnLevelFinish();

    ef::Ref<ef::Animator> _animator;
    ef::Ref<ef::RectTransform> _parent;
    ef::Ref<ef::RectTransform> _rectTransform;
    ef::Vector2 _minPosition{0};
    ef::Vector2 _maxPosition{0};
    bool _inited = false;
    bool _isShown = false;
    bool _tracking = false;
    ef::Ref<LevelController> _level;
};

}  // namespace game
