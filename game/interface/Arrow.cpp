#include "game/interface/Arrow.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/game_controller/LevelController.h"
#include "game/interface/ArrowsPanel.h"
#include "game/interface/SkinPictures.h"

namespace game {

EF_REGISTER_COMPONENT(Arrow)

void Arrow::Reflect(ef::TypeBuilder<Arrow>& t) {
    t.Field("_rotateTransform", &Arrow::_rotateTransform)
        .Field("_icon", &Arrow::_icon)
        .Field("_images", &Arrow::_images)
        .Field("_gameObjects", &Arrow::_gameObjects)
        .Field("_target", &Arrow::_target);
}

void Arrow::Init() {
    if (_inited) return;
    _inited = true;
    ef::Transform* t = GetTransform();
    t->SetRotation(ef::QuaternionIdentity);
    _rectTransform = GetComponent<ef::RectTransform>();
    ef::RectTransform* panel = ArrowsPanel::Panel();
    if (panel) t->SetParent(panel->GetTransform(), true);
    SetParent(panel);
    _animator = GetComponent<ef::Animator>();
    _level = LevelController::Instance();
    if (_level) _level->LevelFinish().Subscribe({this, &Arrow::OnLevelFinish});
}

void Arrow::SetParent(ef::RectTransform* parent) {
    _parent = parent;
    UpdateBounds();
}

void Arrow::UpdateBounds() {
    ef::RectTransform* parent = _parent.Get();
    ef::RectTransform* own = _rectTransform.Get();
    if (!parent || !own) return;
    // The lowest and highest local positions that keep the whole pointer inside.
    const ef::Rect outer = parent->GetRect();
    const ef::Rect inner = own->GetRect();
    _minPosition = outer.Min() - inner.Min();
    _maxPosition = outer.Max() - inner.Max();
}

void Arrow::Activate() {
    // An owner that has not started yet (a guard the roster still holds back) may be told
    // to point already: the pointer sets itself up rather than stay under the owner.
    Init();
    StopAllCoroutines();
    _tracking = false;
    GetTransform()->SetLocalScale(ef::Vector3(0));
    GetGameObject()->SetActive(true);
    _isShown = false;
    SetActive(true);
    _tracking = true;
    StartCoroutine(Track());
}

void Arrow::Deactivate() {
    StopAllCoroutines();
    _tracking = false;
    _isShown = true;
    ef::Tween::Kill(GetTransform());
    GetGameObject()->SetActive(false);
    if (ef::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

bool Arrow::IsShown() const { return _tracking && _isShown && GetGameObject()->ActiveInHierarchy(); }

void Arrow::SetIcon(const std::string& sprite) {
    ef::Image* icon = _icon.Get();
    if (!icon || sprite.empty()) return;
    // Skin pictures are painted at run time; everything else is an atlas sprite.
    if (const ef::Sprite* picture = SkinPictures::Get(sprite)) icon->SetSprite(picture);
    else icon->SetSprite(sprite);
}

void Arrow::SetActive(bool value) {
    if (value == _isShown) return;
    for (const auto& image : _images)
        if (image) image->SetEnabled(value);
    for (const auto& object : _gameObjects)
        if (object) object->SetActive(value);
    ef::Tween::Kill(GetTransform());
    ef::Tweens::Scale(GetTransform(), value ? 1.0f : 0.0f, ScaleDuration);
    _isShown = value;
}

ef::Routine Arrow::Track() {
    while (_target) {
        bool revert = false;
        const ef::Vector3 p = ProjectTarget(revert);
        GetTransform()->SetPosition(ef::Vector3(p.x, p.y, 0));
        UpdateBounds();
        if (!ClampToWindow(revert)) co_await ef::WaitForEndOfFrame{};
        TurnToward(p, revert);
        co_await ef::WaitForEndOfFrame{};
    }
    // The target is gone (destroyed with its object): nothing left to point at.
    SetActive(false);
}

ef::Vector3 Arrow::ProjectTarget(bool& revert) const {
    ef::Camera* camera = ef::Camera::Main();
    const ef::Vector3 world = _target->GetPosition();
    ef::Vector3 p = camera ? camera->WorldToScreenPoint(world) : ef::Vector3(0);
    revert = p.z < 0;
    return p;
}

bool Arrow::ClampToWindow(bool revert) {
    ef::Transform* t = GetTransform();
    const ef::Vector3 local = t->GetLocalPosition();
    float x = std::clamp(local.x, _minPosition.x, _maxPosition.x);
    float y = std::clamp(local.y, _minPosition.y, _maxPosition.y);
    // A point behind the camera projects mirrored through the screen's middle.
    if (revert) {
        x = -x;
        y = -y;
    }
    const bool inside = _minPosition.x < x && x < _maxPosition.x && _minPosition.y < y && y < _maxPosition.y;
    if (inside) {
        SetActive(false);
        return false;
    }
    SetActive(true);
    t->SetLocalPosition(ef::Vector3(x, y, local.z));
    return true;
}

void Arrow::TurnToward(const ef::Vector3& screenPoint, bool revert) {
    ef::Transform* turned = _rotateTransform.Get();
    if (!turned) return;
    const ef::Vector3 from = GetTransform()->GetPosition();
    ef::Vector2 d(screenPoint.x - from.x, screenPoint.y - from.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Sitting on the target's own point there is no direction to show.
    if (length < 1e-4f) return;
    d /= length;
    // The angle from straight up, clockwise (negative) toward targets on the right.
    const float angle = std::acos(std::clamp(d.y, -1.0f, 1.0f));
    const float sign = d.x < 0 ? -1.0f : 1.0f;
    const float base = revert ? -180.0f : 0.0f;
    const ef::Vector3 own = GetTransform()->GetLocalEulerAngles();
    turned->SetLocalEulerAngles(ef::Vector3(own.x, own.y, base + angle * -57.29578f * sign));
}

void Arrow::OnLevelFinish() { Deactivate(); }

void Arrow::OnDestroy() {
    if (_level) _level->LevelFinish().Unsubscribe({this, &Arrow::OnLevelFinish});
    // A pointer whose tracker is removed (a collected piece removes it) must not stay on
    // screen where it last stood.
    if (ef::GameObject* object = GetGameObject(); object && _inited) object->SetActive(false);
}

}  // namespace game
