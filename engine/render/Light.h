#pragma once
// A directional light: shines along its object's forward axis. The render system uses
// the brightest enabled one; with none, a default light from above (RenderSystem's
// settings) stands in.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace ef {

enum class LightType { Directional = 0 };

class Light final : public Component {
    EF_COMPONENT(Light, Component)
public:
    static void Reflect(TypeBuilder<Light>& t) {
        t.Field("_type", &Light::_type).Field("_color", &Light::_color).Field("_intensity", &Light::_intensity);
    }

    LightType GetLightType() const { return _type; }
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetIntensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    ~Light() override;
    /// Where the light travels, in world space.
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color = Color(1.0f, 0.96f, 0.9f, 1);
    float _intensity = 1.0f;
};

}  // namespace ef
