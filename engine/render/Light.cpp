/*
 * Registers a light with the render system while it is enabled; disabling and destruction both
 * unregister it, skipping that when Find returns no system.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace ef {

EF_REGISTER_COMPONENT(Light)

Light::~Light() {
    if (auto* system = RenderSystem::Find()) system->Unregister(this);
}

Vector3 Light::Direction() const { return GetTransform()->Forward(); }

void Light::OnEnable() { RenderSystem::Get().Register(this); }

void Light::OnDisable() {
    if (auto* system = RenderSystem::Find()) system->Unregister(this);
}

}  // namespace ef
