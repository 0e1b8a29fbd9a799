/*
 * Builds the triangles of a sprite, or of a plain rectangle when there is none. PopulateMesh picks
 * a builder by type: one quad, nine border slices, a cropped quad or a radial fan. The sprite is
 * held by name and looked up by Resolve when first needed, so both the mesh and the texture go
 * through it. Setters that change the shape mark the vertices dirty, and the mesh is rebuilt at
 * the next draw.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

namespace ef {

EF_REGISTER_COMPONENT(Image)

void Image::Reflect(TypeBuilder<Image>& t) {
    // The reflected value is the name, not the pointer; Resolve notices a name that was written
    // directly.
    t.Field("_sprite", &Image::_spriteName)
        .Field("_type", &Image::_type)
        .Field("_fillMethod", &Image::_fillMethod)
        .Field("_fillOrigin", &Image::_fillOrigin)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_fillClockwise", &Image::_fillClockwise)
        .Field("_preserveAspect", &Image::_preserveAspect);
}

const Sprite* Image::Resolve() const {
    if (_resolvedName != _spriteName) {
        // Whatever the atlas returns is kept until the name changes, so the lookup does not run on
        // each draw.
        _sprite = _spriteName.empty() ? nullptr : SpriteAtlas::Get(_spriteName);
        _resolvedName = _spriteName;
    }
    return _sprite;
}

const Sprite* Image::GetSprite() const { return Resolve(); }

void Image::SetSprite(const Sprite* sprite) {
    _sprite = sprite;
    _spriteName = sprite ? sprite->name : std::string();
    // Marking the name as resolved stops Resolve from replacing the given pointer with an atlas
    // lookup. The pointer is kept, so the sprite must outlive its use here.
    _resolvedName = _spriteName;
    SetVerticesDirty();
}

void Image::SetSprite(const std::string& atlasName) {
    if (atlasName == _spriteName) return;
    _spriteName = atlasName;
    SetVerticesDirty();
}

void Image::SetImageType(Type type) { _type = type; SetVerticesDirty(); }
void Image::SetFillMethod(FillMethod method) { _fillMethod = method; SetVerticesDirty(); }
void Image::SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; SetVerticesDirty(); }
void Image::SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; SetVerticesDirty(); }
void Image::SetPreserveAspect(bool preserve) { _preserveAspect = preserve; SetVerticesDirty(); }

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    // Other types ignore the amount, and switching to Filled later marks the vertices dirty
    // itself.
    if (_type == Type::Filled) SetVerticesDirty();
}

void Image::SetNativeSize() {
    const Sprite* s = Resolve();
    if (s && GetRectTransform()) GetRectTransform()->SetSize(s->Size());
}

std::shared_ptr<Texture> Image::MainTexture() const {
    const Sprite* s = Resolve();
    return s ? s->texture : nullptr;
}

namespace {

Rect FitAspect(const Rect& rect, const Sprite* sprite) {
    // Zero sizes return early because the ratios below divide by them.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float aspect = static_cast<float>(sprite->width) / sprite->height;
    Rect r = rect;
    // A square sprite in a 200 by 100 rectangle: 2 > 1, so the width becomes 100 and x moves right
    // by 50 to centre it.
    if (rect.width / rect.height > aspect) {
        r.width = rect.height * aspect;
        r.x += (rect.width - r.width) * 0.5f;
    } else {
        r.height = rect.width / aspect;
        r.y += (rect.height - r.height) * 0.5f;
    }
    return r;
}

// Texture coordinates of a point of the rectangle (0..1 across and up).
Vector2 UvAt(Vector2 uvTopLeft, Vector2 uvBottomRight, float u, float v) {
    // v = 0 gives the sprite's bottom edge and v = 1 its top, whichever way the texture's own
    // coordinates run.
    return {uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * u, uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * v};
}

}  // namespace

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    const Sprite* sprite = Resolve();
    switch (_type) {
        case Type::Sliced:
            // Without a border there is nothing to slice, so the sprite is drawn as one quad. The
            // sliced path does not apply _preserveAspect.
            if (sprite && sprite->HasBorder()) {
                Sliced(mesh, rect, sprite);
                return;
            }
            Simple(mesh, rect, sprite);
            return;
        case Type::Filled: Filled(mesh, rect, sprite); return;
        case Type::Simple:
        default: Simple(mesh, rect, sprite); return;
    }
}

void Image::Simple(UiMesh& mesh, Rect rect, const Sprite* sprite) const {
    if (_preserveAspect) rect = FitAspect(rect, sprite);
    Vector2 tl = sprite ? sprite->UvTopLeft() : Vector2(0, 0);
    Vector2 br = sprite ? sprite->UvBottomRight() : Vector2(1, 1);
    mesh.AddQuad(rect.Min(), rect.Max(), tl, br);
}

void Image::Sliced(UiMesh& mesh, const Rect& rect, const Sprite* sprite) const {
    // Borders in canvas units (one sprite texel per unit), shrunk when the rectangle is
    // smaller than both borders together.
    Vector4 b = sprite->border;
    // The border holds left, bottom, right, top in x, y, z, w. Left and right borders of 30 in a
    // width of 30 give sx = 0.5, so both shrink to 15 and the middle column has no width.
    float sx = b.x + b.z > rect.width && b.x + b.z > 0 ? rect.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > rect.height && b.y + b.w > 0 ? rect.height / (b.y + b.w) : 1.0f;
    float xs[4] = {rect.x, rect.x + b.x * sx, rect.x + rect.width - b.z * sx, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + b.y * sy, rect.y + rect.height - b.w * sy, rect.y + rect.height};
    Vector2 tl = sprite->UvTopLeft(), br = sprite->UvBottomRight();
    float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
    // The cuts in the sprite stay at the full border even when the drawn border shrinks: a border
    // of 30 on a width of 100 cuts at 0.3 and 0.7.
    float us[4] = {0, b.x / w, 1 - b.z / w, 1};
    float vs[4] = {0, b.y / h, 1 - b.w / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Drops pieces without area, such as a missing border or a squeezed-out middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // ys grows upward, so a piece's top edge is at j + 1.
            Vector2 uvTl = UvAt(tl, br, us[i], vs[j + 1]);
            Vector2 uvBr = UvAt(tl, br, us[i + 1], vs[j]);
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, uvTl, uvBr);
        }
}

void Image::Filled(UiMesh& mesh, Rect rect, const Sprite* sprite) const {
    // Leaves the mesh empty, and Submit then draws nothing.
    if (_fillAmount <= 0) return;
    if (_preserveAspect) rect = FitAspect(rect, sprite);
    Vector2 tl = sprite ? sprite->UvTopLeft() : Vector2(0, 0);
    Vector2 br = sprite ? sprite->UvBottomRight() : Vector2(1, 1);
    if (_fillMethod == FillMethod::Radial360) {
        Radial(mesh, rect, tl, br);
        return;
    }
    // The visible part as fractions of the rectangle.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (_fillMethod == FillMethod::Horizontal) {
        // Origin 1 fills from the right, or from the top in the vertical case below; other values
        // fill from the left or bottom. An amount of 0.25 from the right shows u from 0.75 to 1.
        if (_fillOrigin == 1) u0 = 1 - _fillAmount;
        else u1 = _fillAmount;
    } else {
        if (_fillOrigin == 1) v0 = 1 - _fillAmount;
        else v1 = _fillAmount;
    }
    Vector2 min(rect.x + rect.width * u0, rect.y + rect.height * v0);
    Vector2 max(rect.x + rect.width * u1, rect.y + rect.height * v1);
    // The texture is cropped by the same fractions, so the sprite is uncovered rather than
    // squashed.
    mesh.AddQuad(min, max, UvAt(tl, br, u0, v1), UvAt(tl, br, u1, v0));
}

void Image::Radial(UiMesh& mesh, const Rect& rect, Vector2 tl, Vector2 br) const {
    // A fan around the centre, cut at the fill angle. Angles are measured from the
    // origin side, turning clockwise or not; the rectangle's corners are included so the
    // fan covers it exactly.
    const float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees, math convention)
    float start = startAngles[std::clamp(_fillOrigin, 0, 3)];
    float dir = _fillClockwise ? -1.0f : 1.0f;
    float sweep = 360 * _fillAmount;
    Vector2 c = rect.Center();
    Vector2 half = rect.Size() * 0.5f;
    // The texture coordinates below divide by the rectangle's size.
    if (half.x <= 0 || half.y <= 0) return;

    auto boundary = [&](float degrees) {
        float r = degrees * 3.14159265f / 180;
        Vector2 d(std::cos(r), std::sin(r));
        // A ray from the centre leaves through the nearer of the two edges it heads for, hence the
        // smaller factor. The large value stands in for a ray parallel to an edge pair.
        float k = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f,
                           std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f);
        return c + d * k;
    };
    std::vector<float> steps;  // offsets from the start, 0..sweep
    for (float a = 0; a < sweep; a += 10) steps.push_back(a);
    for (int k = 0; k < 4; ++k) {
        // Corner directions, as offsets from the start in the fill direction.
        float cornerAngle = std::atan2((k < 2 ? 1 : -1) * half.y, (k % 3 == 0 ? 1 : -1) * half.x) * 57.2957795f;
        // Adding 720 keeps fmod's input positive. For a square filled clockwise from the bottom,
        // the bottom-left corner at -135 gives (-135 + 90) * -1 = 45, so the fan reaches it after
        // 45 degrees.
        float offset = std::fmod((cornerAngle - start) * dir + 720, 360);
        if (offset < sweep) steps.push_back(offset);
    }
    // Ends the fan at the exact angle, which the 10 degree steps can miss. Sorting then puts the
    // corners in their place among the steps.
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    auto vertex = [&](Vector2 p) {
        float u = (p.x - rect.x) / rect.width, v = (p.y - rect.y) / rect.height;
        return UiVertex{p, UvAt(tl, br, u, v), Color::White(), false};
    };
    UiVertex centre = vertex(c);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        // A corner can coincide with a step or with the end, which would make an empty triangle.
        if (steps[i + 1] - steps[i] <= 1e-4f) continue;
        Vector2 a = boundary(start + dir * steps[i]);
        Vector2 b = boundary(start + dir * steps[i + 1]);
        mesh.AddTriangle(centre, vertex(a), vertex(b));
    }
}

}  // namespace ef
