/*
 * Holds a renderer's material slots and ties its lifetime to the render system's list. Slots start
 * out shared, GetMaterial and GetMaterials swap in private clones on demand, and the setters
 * return the slots they assign to shared state.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(Renderer)

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // An index of 0 or more means still registered. Find is used because Get could create a system
    // during teardown.
    if (_systemIndex >= 0)
        if (auto* system = RenderSystem::Find()) system->Unregister(this);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) _materials.resize(1);
    _materials[0] = std::move(material);
    if (!_ownSlots.empty()) _ownSlots[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownSlots.clear();
}

// Leaves null and already owned slots alone, so repeated calls keep the same clone. The caller
// must pass an index below the slot count.
void Renderer::MakeOwn(size_t i) {
    if (!_materials[i] || OwnsSlot(i)) return;
    _materials[i] = _materials[i]->Clone();
    if (_ownSlots.size() < _materials.size()) _ownSlots.resize(_materials.size(), false);
    _ownSlots[i] = true;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (_materials.empty()) return nullptr;
    MakeOwn(0);
    return _materials[0];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (size_t i = 0; i < _materials.size(); ++i) MakeOwn(i);
    return _materials;
}

Matrix4 Renderer::GetRenderMatrix() const { return GetTransform()->LocalToWorldMatrix(); }

void Renderer::OnEnable() { RenderSystem::Get().Register(this); }

void Renderer::OnDisable() {
    if (auto* system = RenderSystem::Find()) system->Unregister(this);
}

}  // namespace ef
