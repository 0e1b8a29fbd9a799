#pragma once
// A picture on the canvas: a sprite of the atlas (or plain colour without one), tinted
// by its colour. Sliced images keep the sprite's borders at their size (round corners
// on any panel); filled images show only `FillAmount` of themselves, horizontally,
// vertically or as a pie, for gauges and timers.
#include <string>

#include "engine/ui/Graphic.h"

namespace ef {

struct Sprite;

class Image : public Graphic {
    EF_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    static void Reflect(TypeBuilder<Image>& t);

    /// The sprite (nullptr: plain colour). Set by name to look it up in the atlas.
    const Sprite* GetSprite() const;
    void SetSprite(const Sprite* sprite);
    void SetSprite(const std::string& atlasName);
    const std::string& SpriteName() const { return _spriteName; }

    Type GetImageType() const { return _type; }
    void SetImageType(Type type);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    /// 0..1 (clamped).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Radial fills turn clockwise (otherwise counter-clockwise).
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    /// Keeps the sprite's proportions inside the rectangle (simple and filled images).
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    std::shared_ptr<Texture> MainTexture() const override;

private:
    const Sprite* Resolve() const;
    void Simple(UiMesh& mesh, Rect rect, const Sprite* sprite) const;
    void Sliced(UiMesh& mesh, const Rect& rect, const Sprite* sprite) const;
    void Filled(UiMesh& mesh, Rect rect, const Sprite* sprite) const;
    void Radial(UiMesh& mesh, const Rect& rect, Vector2 uvMin, Vector2 uvMax) const;

    std::string _spriteName;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    mutable const Sprite* _sprite = nullptr;  ///< resolved from the name
    mutable std::string _resolvedName;
};

}  // namespace ef
