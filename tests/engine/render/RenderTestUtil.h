#pragma once
// Small helpers for render tests: objects with a mesh and a material, and a backend that
// records the order of what it was asked to draw.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace rendertest {

inline ef::MeshRenderer* MakeRenderable(const std::string& name, const ef::Vector3& position,
                                        std::shared_ptr<ef::Material> material,
                                        std::shared_ptr<ef::Mesh> mesh = ef::MeshPrimitives::Shared("Box")) {
    auto* go = ef::GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<ef::MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<ef::MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
}

/// A camera at `position` looking along +Z (the world's forward), tagged main.
inline ef::Camera* MakeCamera(const ef::Vector3& position = {0, 0, -10}, const ef::Quaternion& rotation = ef::QuaternionIdentity) {
    auto* go = ef::GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPositionAndRotation(position, rotation);
    return go->AddComponent<ef::Camera>();
}

/// Records each draw as (material name, mesh) in order.
class RecordingBackend final : public ef::RenderBackend {
public:
    struct Draw {
        std::string material;
        const ef::GpuMesh* mesh;
    };
    std::vector<Draw> draws;
    bool HasGraphics() const override { return false; }

protected:
    void DoBeginFrame(ef::Vector2) override { draws.clear(); }
    void DoSetMaterial(const ef::Material& m, bool) override { _bound = m.GetName(); }
    std::unique_ptr<ef::GpuMesh> DoCreateMesh(int, int) override { return std::make_unique<ef::GpuMesh>(); }
    void DoDrawMesh(const ef::GpuMesh& gpu, const ef::GpuMesh::Range&, const ef::Matrix4&) override {
        draws.push_back({_bound, &gpu});
    }
    std::unique_ptr<ef::GpuResource> DoCreateTexture(const ef::Texture&) override {
        return std::make_unique<ef::GpuResource>();
    }

private:
    std::string _bound;
};

}  // namespace rendertest
