/*
 * Builds tweens for materials and cameras by giving To or ToAlpha a getter and a setter over a raw
 * pointer, then tying the tween to the object as its target. That tie must be kept, since it stops
 * the tween from calling through the pointer once the object is gone. A null object gives an empty
 * handle.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"

namespace ef::Tweens {

namespace {

Tween TargetMaterial(Tween tween, const std::shared_ptr<Material>& material) {
    // The address is the key that Kill compares; the weak pointer tells when the material has
    // gone, without prolonging its life.
    if (TweenCore* core = tween.Core()) core->SetTarget(material.get(), std::weak_ptr<const void>(material));
    return tween;
}

}  // namespace

Tween Color(const std::shared_ptr<Material>& material, const ef::Color& color, float duration) {
    if (!material) return {};
    // Raw pointer inside: the tween checks the weak owner before every step.
    Material* m = material.get();
    return TargetMaterial(To([m] { return m->GetColor(); }, [m](const ef::Color& c) { m->SetColor(c); }, color, duration),
                          material);
}

Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration) {
    if (!material) return {};
    Material* m = material.get();
    return TargetMaterial(ToAlpha([m] { return m->GetColor(); }, [m](const ef::Color& c) { m->SetColor(c); }, alpha,
                                  duration),
                          material);
}

Tween FieldOfView(Camera* camera, float degrees, float duration) {
    if (!camera) return {};
    return To([camera] { return camera->GetFieldOfView(); }, [camera](float v) { camera->SetFieldOfView(v); }, degrees,
              duration)
        .SetTarget(camera);
}

}  // namespace ef::Tweens
