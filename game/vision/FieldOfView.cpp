/*
 * Keeps the cone's material in step with the alert level and supplies the node that sight is
 * measured from. SetFOVColor goes through MaterialFor to ByLevel, which is static so that a
 * subclass can pass it three other materials. LateStart calls Initialize, which stores the
 * renderer's node for FovTransform to return.
 */
#include "game/vision/FieldOfView.h"

#include "engine/core/GameObject.h"

namespace game {

EF_REGISTER_COMPONENT(FieldOfView)

void FieldOfView::Reflect(ef::TypeBuilder<FieldOfView>& t) {
    t.Field("_renderer", &FieldOfView::_renderer)
        .Field("_meshFilter", &FieldOfView::_meshFilter)
        .Field("_obstacleMask", &FieldOfView::_obstacleMask)
        .Field("_calmFOVMaterial", &FieldOfView::_calmFOVMaterial)
        .Field("_attentionFOVMaterial", &FieldOfView::_attentionFOVMaterial)
        .Field("_alarmFOVMaterial", &FieldOfView::_alarmFOVMaterial);
}

std::shared_ptr<ef::Material> FieldOfView::ByLevel(FOVMaterial materialState, const std::shared_ptr<ef::Material>& calm,
                                                   const std::shared_ptr<ef::Material>& attention,
                                                   const std::shared_ptr<ef::Material>& alarm) {
    switch (materialState) {
        case FOVMaterial::Calm: return calm;
        case FOVMaterial::Attention: return attention;
        case FOVMaterial::Alarm: return alarm;
    }
    return nullptr;
}

std::shared_ptr<ef::Material> FieldOfView::MaterialFor(FOVMaterial materialState) const {
    return ByLevel(materialState, _calmFOVMaterial, _attentionFOVMaterial, _alarmFOVMaterial);
}

void FieldOfView::SetFOVColor(FOVMaterial materialState) {
    if (!_renderer) return;
    // There is no default case, so a value outside the three levels keeps the current material;
    // calling MaterialFor regardless would hand the renderer a null one.
    switch (materialState) {
        case FOVMaterial::Calm:
        case FOVMaterial::Attention:
        case FOVMaterial::Alarm: _renderer->SetSharedMaterial(MaterialFor(materialState)); break;
    }
}

void FieldOfView::Initialize() {
    // Read once: a renderer assigned later changes nothing until Initialize runs again.
    _fovTransform = _renderer ? ef::Ref<ef::Transform>(_renderer->GetTransform()) : ef::Ref<ef::Transform>();
}

ef::Transform* FieldOfView::FovTransform() const {
    if (ef::Transform* t = _fovTransform.Get()) return t;
    return GetTransform();
}

}  // namespace game
