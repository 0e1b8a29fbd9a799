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

std::shared_ptr<ef::Material> FieldOfView::MaterialFor(FOVMaterial materialState) const {
    switch (materialState) {
        case FOVMaterial::Calm: return _calmFOVMaterial;
        case FOVMaterial::Attention: return _attentionFOVMaterial;
        case FOVMaterial::Alarm: return _alarmFOVMaterial;
    }
    return nullptr;
}

void FieldOfView::SetFOVColor(FOVMaterial materialState) {
    if (!_renderer) return;
    switch (materialState) {
        case FOVMaterial::Calm:
        case FOVMaterial::Attention:
        case FOVMaterial::Alarm: _renderer->SetSharedMaterial(MaterialFor(materialState)); break;
    }
}

void FieldOfView::Initialize() {
    _fovTransform = _renderer ? ef::Ref<ef::Transform>(_renderer->GetTransform()) : ef::Ref<ef::Transform>();
}

ef::Transform* FieldOfView::FovTransform() const {
    if (ef::Transform* t = _fovTransform.Get()) return t;
    return GetTransform();
}

}  // namespace game
