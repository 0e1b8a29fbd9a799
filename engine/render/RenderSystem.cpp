/*
 * Draws a frame: for each camera it culls the registered renderers, collects an item per usable
 * material slot, sorts the items and submits them to the backend, then draws the overlay.
 * Renderers, cameras and lights are held as raw pointers, so they must unregister before they go
 * away. The lists of items, groups and keys are scratch space refilled for each camera, so one
 * pass must be submitted before the next is collected. Visibility changes found on the way are
 * queued and delivered after the backend's frame has ended.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"

namespace ef {

namespace {
/// Unique across render systems, so a material's group mark from another pass (or
/// another engine) never matches.
std::uint64_t NextPassStamp() {
    static std::uint64_t next = 0;
    return ++next;
}
/// Whether a camera with this frustum and culling mask sees the renderer.
bool Seen(const Renderer& r, const Frustum& frustum, std::uint32_t mask) {
    // Bit n of the mask stands for layer n: mask 0b1000 shows only layer 3. The bounds are asked
    // for only once the other two tests have passed.
    return r.HasGeometry() && ((mask >> r.GetGameObject()->GetLayer()) & 1u) && frustum.Intersects(r.GetBounds());
}
/// Orders floats as unsigned integers (IEEE trick), so depth sorts inside a 64-bit key.
std::uint32_t OrderedBits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    // A negative float's bits grow as its value falls, so they are flipped; positive ones get the
    // top bit and land above them. -2, -1 and 1 become 0x3FFFFFFF, 0x407FFFFF and 0xBF800000.
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}
}  // namespace

RenderSystem::RenderSystem() : RenderSystem(nullptr) {}

RenderSystem::RenderSystem(std::shared_ptr<RenderBackend> backend) { SetBackend(std::move(backend)); }

RenderSystem::~RenderSystem() {
    // Components that outlive the system must not call back into it.
    for (auto* r : _renderers) r->_systemIndex = -1;
}

RenderSystem& RenderSystem::Get() {
    Engine& engine = Engine::Current();
    // Created on first use; Find, in contrast, returns null when there is no engine or no system
    // yet.
    if (auto* s = engine.GetSystem<RenderSystem>()) return *s;
    return *engine.CreateSystem<RenderSystem>();
}

RenderSystem* RenderSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

// ---------------------------------------------------------------------------------------
// Registration

void RenderSystem::Register(Renderer* renderer) {
    // The index doubles as the mark of being registered; a negative one means not registered.
    if (renderer->_systemIndex >= 0) return;
    renderer->_systemIndex = static_cast<int>(_renderers.size());
    renderer->_visible = false;
    _renderers.push_back(renderer);
}

void RenderSystem::Unregister(Renderer* renderer) {
    const int i = renderer->_systemIndex;
    if (i < 0 || i >= static_cast<int>(_renderers.size()) || _renderers[i] != renderer) return;
    // The last renderer fills the gap, so removal needs no search but changes the order: removing
    // A from A, B, C leaves C, B. A renderer that is itself last gets its index back for a moment,
    // so -1 must be set afterwards.
    _renderers[i] = _renderers.back();
    _renderers[i]->_systemIndex = i;
    _renderers.pop_back();
    renderer->_systemIndex = -1;
    if (renderer->_visible) {
        renderer->_visible = false;
        // Queued rather than sent; it waits for the next DispatchVisibility.
        _visibilityChanges.emplace_back(Ref<GameObject>(renderer->GetGameObject()), false);
    }
}

void RenderSystem::Register(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}
void RenderSystem::Unregister(Camera* camera) { std::erase(_cameras, camera); }
void RenderSystem::Register(Light* light) {
    if (std::find(_lights.begin(), _lights.end(), light) == _lights.end()) _lights.push_back(light);
}
void RenderSystem::Unregister(Light* light) { std::erase(_lights, light); }

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> out;
    CollectCameras(out);
    return out;
}

void RenderSystem::CollectCameras(std::vector<Camera*>& out) const {
    out.clear();
    for (Camera* camera : _cameras) {
        // After every camera of the same depth: cameras that tie keep registration order.
        auto at = std::upper_bound(out.begin(), out.end(), camera->GetDepth(),
                                   [](float depth, const Camera* other) { return depth < other->GetDepth(); });
        out.insert(at, camera);
    }
}

Camera* RenderSystem::MainCamera() const {
    Camera* best = nullptr;
    // Picks the lowest depth among the tagged cameras; the strict comparison lets the earlier one
    // in the list win a tie. With none tagged, the first in the list serves.
    for (auto* c : _cameras)
        if (c->CompareTag("MainCamera") && (!best || c->GetDepth() < best->GetDepth())) best = c;
    if (!best && !_cameras.empty()) best = _cameras.front();
    return best;
}

LightingSetup RenderSystem::Lighting() const {
    LightingSetup l;
    l.ambient = _settings.ambient;
    l.groundAmbient = _settings.groundAmbient;
    l.fill = _settings.fill;
    const Light* light = nullptr;
    for (auto* candidate : _lights)
        if (!light || candidate->GetIntensity() > light->GetIntensity()) light = candidate;
    if (light) {
        l.direction = Math::Normalized(light->Direction());
        l.color = light->GetColor();
        l.intensity = light->GetIntensity();
    } else {
        l.direction = Math::Normalized(_settings.defaultLightDirection);
        l.color = _settings.defaultLightColor;
        l.intensity = _settings.defaultLightIntensity;
    }
    if (l.direction == Vector3(0)) l.direction = Vec3::Down;
    return l;
}

// ---------------------------------------------------------------------------------------
// The frame

void RenderSystem::Render() {
    RenderBackend& backend = *_backend;
    backend.BeginFrame(Input::ScreenSize());
    Camera* main = MainCamera();
    if (!main) {
        // Nothing can be seen: whatever was visible is no longer.
        for (auto* r : _renderers)
            if (r->_visible) {
                r->_visible = false;
                _visibilityChanges.emplace_back(Ref<GameObject>(r->GetGameObject()), false);
            }
    }
    // Without drawing, only visibility for the main camera is worked out.
    if (_cullOnly) {
        if (main) CullWatched(*main);
    } else {
        CollectCameras(_drawOrder);
        for (Camera* camera : _drawOrder) DrawCamera(*camera, camera == main);
    }
    backend.DrawOverlay(_overlay);
    // Emptied once drawn, so overlay content has to be submitted anew for each frame.
    _overlay.Clear();
    backend.EndFrame();
    DispatchVisibility();
}

void RenderSystem::DrawCamera(Camera& camera, bool isMain) {
    const CameraView view = camera.MakeView();
    const Frustum frustum(view.viewProjection);
    const std::uint32_t mask = camera.GetCullingMask();
    _items.clear();
    _opaque.clear();
    _groups.clear();
    _transparent.clear();
    _passStamp = NextPassStamp();
    for (Renderer* r : _renderers) {
        const bool seen = Seen(*r, frustum, mask);
        // Visibility means the main camera's view: a renderer that only another camera sees counts
        // as invisible.
        if (isMain) NoteVisible(*r, seen);
        if (seen) CollectItems(*r, camera, view.view);
    }
    _backend->BeginCamera(view, Lighting());
    SubmitItems();
}

void RenderSystem::CullWatched(const Camera& camera) {
    const Frustum frustum(camera.MakeView().viewProjection);
    const std::uint32_t mask = camera.GetCullingMask();
    // Renderers whose object has no visibility hook are skipped and keep their old `_visible`.
    for (Renderer* r : _renderers)
        if (r->GetGameObject()->ComponentHooks() & HookVisibility) NoteVisible(*r, Seen(*r, frustum, mask));
}

void RenderSystem::NoteVisible(Renderer& r, bool seen) {
    // Only changes are queued, one per renderer, so an object with two renderers can get two
    // calls.
    if (seen == r._visible) return;
    r._visible = seen;
    _visibilityChanges.emplace_back(Ref<GameObject>(r.GetGameObject()), seen);
}


void RenderSystem::CollectItems(Renderer& r, const Camera& camera, const Matrix4& view) {
    r.PrepareForCamera(camera);
    const Mesh* mesh = r.GetRenderMesh();  // the camera may have rebuilt it
    if (!mesh) return;
    // A submesh without a material slot, or a slot without a submesh, is not drawn: three
    // materials on two submeshes give at most two items.
    const int slots = std::min<int>(static_cast<int>(r._materials.size()), mesh->SubMeshCount());
    for (int s = 0; s < slots; ++s) {
        const Material* m = r._materials[s].get();
        if (!m) continue;
        const auto index = static_cast<std::uint32_t>(_items.size());
        _items.push_back({m, mesh, &r, s, 0});
        // Held to 16 bits so that it fits the top of the 64-bit opaque key.
        const auto queue = static_cast<std::uint64_t>(std::clamp(m->GetRenderQueue(), 0, 0xFFFF));
        if (m->IsTransparent()) {
            // By queue, then farthest first (larger depth → smaller key), then creation.
            const float depth = (view * Vector4(r.GetBounds().center, 1)).z;
            // Depth 10 gives 0x3EDFFFFF in the low half and depth 2 gives 0x3FFFFFFF, so 10 sorts
            // first.
            const std::uint64_t primary = (queue << 32) | (~OrderedBits(depth) & 0xFFFFFFFFu);
            _transparent.push_back({primary, static_cast<std::uint64_t>(r.GetInstanceID()), index});
        } else {
            // Grouped by material (one group per material per pass, found through a
            // mark on the material rather than a search), so that the draws sharing
            // a material bind it once and grouping stays linear in the draw count.
            if (m->_passStamp != _passStamp) {
                m->_passStamp = _passStamp;
                m->_passGroup = static_cast<std::uint32_t>(_groups.size());
                const std::uint64_t key =
                    (queue << 48) | (static_cast<std::uint64_t>(m->GetShader().Index() & 0xFF) << 40) | m->Id();
                _groups.push_back({key, 0, 0});
            }
            _items.back().group = m->_passGroup;
            ++_groups[m->_passGroup].count;
            _opaque.push_back(index);
        }
    }
}

// Opaque items go before transparent ones whatever their queues; the queue orders items only
// within each of the two lists.
void RenderSystem::SubmitItems() {
    // Opaque: groups in queue, shader, material order (few groups: sorting them is
    // cheap), items placed into their group by a counting pass, keeping the renderers'
    // order inside a group.
    _groupOrder.resize(_groups.size());
    for (std::uint32_t g = 0; g < _groups.size(); ++g) _groupOrder[g] = g;
    std::sort(_groupOrder.begin(), _groupOrder.end(),
              [&](std::uint32_t a, std::uint32_t b) { return _groups[a].key < _groups[b].key; });
    std::uint32_t start = 0;
    for (std::uint32_t g : _groupOrder) {
        _groups[g].start = start;
        start += _groups[g].count;
    }
    _ordered.resize(_opaque.size());
    // `start` serves as the write position here. With group A of two from 0 and group B of one
    // from 2, the sequence A, B, A lands in slots 0, 2, 1.
    for (std::uint32_t index : _opaque) _ordered[_groups[_items[index].group].start++] = index;
    // Transparent: by queue, then farthest first.
    std::sort(_transparent.begin(), _transparent.end());
    auto draw = [&](const DrawItem& item) {
        _backend->SetMaterial(*item.material);
        _backend->DrawMesh(*item.mesh, item.submesh, item.renderer->GetRenderMatrix());
    };
    for (std::uint32_t index : _ordered) draw(_items[index]);
    for (const SortKey& key : _transparent) draw(_items[key.item]);
}

void RenderSystem::DispatchVisibility() {
    // Taken out first: a callback may enable, disable or destroy renderers.
    auto changes = std::move(_visibilityChanges);
    // Changes that callbacks cause go into the emptied list and wait for the next dispatch.
    _visibilityChanges.clear();
    for (auto& [object, visible] : changes) {
        GameObject* go = object.Get();
        if (go && !go->IsDestroyPending()) SendVisibility(go, visible);
    }
}

void RenderSystem::SendVisibility(GameObject* go, bool visible) {
    // References are copied first, as a callback may add or remove components; each is resolved
    // again right before its call.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        try {
            if (visible) c->OnBecameVisible();
            else c->OnBecameInvisible();
        } catch (const std::exception& e) {
            // Rethrown only when a current engine has catching turned off; otherwise the error is
            // logged and the next component still gets its call.
            if (Engine::HasCurrent() && !Engine::Current().catchHookExceptions) throw;
            Log::Exception(std::string(visible ? "OnBecameVisible" : "OnBecameInvisible") + " of " + go->GetName() +
                           ": " + e.what());
        }
    }
}

}  // namespace ef
