/*
 * Turns JSON into shared materials, meshes and shader pointers, and back. Materials and meshes
 * first go through ReadSharedAsset, which handles null, live ids and registered names; what it
 * leaves open, each codec tries in its own way or reports through `ctx.Fail`. A material or mesh
 * is written as a live id rather than as content, so it can be read back only while that asset
 * exists.
 */
#pragma once
// Scene-file and clone support for fields holding shared materials and meshes; the
// accepted forms are listed in AssetLibrary.h.
#include "engine/core/FieldCodec.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

namespace ef {

namespace detail {
// Returns true when the value is settled, null included, and false when the caller should try its
// other forms; `v` is then null.
template <class T>
bool ReadSharedAsset(std::shared_ptr<T>& v, const nlohmann::json& j, ReadContext& ctx, const char* kind) {
    v.reset();
    if (j.is_null()) return true;
    if (j.is_object() && j.contains("asset")) {
        if (!j["asset"].is_number_integer()) ctx.Fail(std::string("{\"asset\": id} of a live ") + kind, j);
        v = AssetLibrary<T>::FromLiveId(j["asset"].get<std::int64_t>());
        if (!v) ctx.Fail(std::string("a live ") + kind + " (this one no longer exists)", j);
        return true;
    }
    // An unknown name is not an error yet: the mesh codec still tries its primitives.
    if (j.is_string()) {
        v = AssetLibrary<T>::Find(j.get<std::string>());
        return v != nullptr;
    }
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& v, const nlohmann::json& j, ReadContext& ctx) {
        if (detail::ReadSharedAsset(v, j, ctx, "material")) return;
        if (j.is_string()) ctx.Fail("the name of a registered material", j);
        if (!j.is_object()) ctx.Fail("a material: null, a name, or {\"shader\", \"color\", ...}", j);
        // An object without an "asset" key makes a new material of its own; missing keys leave the
        // Lit shader, white and the name "Material".
        const Shader* shader = &Shader::Lit();
        if (auto s = j.find("shader"); s != j.end()) {
            // A value that is not a string gives null and so the same error as an unknown name.
            // The code below counts on Fail not returning, since it dereferences `shader`.
            shader = s->is_string() ? Shader::Find(s->get<std::string>()) : nullptr;
            if (!shader) ctx.Fail("a shader name (Lit, Unlit, Transparent, UnlitTransparent, Particles, ParticlesAdditive)", *s);
        }
        auto m = Material::Create(*shader, Color::White(), j.value("name", std::string("Material")));
        if (auto c = j.find("color"); c != j.end()) {
            ReadContext::FieldScope scope(ctx, ".color");
            Color color;
            FieldCodec<Color>::Read(color, *c, ctx);
            m->SetColor(color);
        }
        if (auto q = j.find("renderQueue"); q != j.end()) {
            if (!q->is_number_integer()) ctx.Fail("an integer render queue", *q);
            m->SetRenderQueue(q->get<int>());
        }
        v = std::move(m);
    }
    static nlohmann::json Write(const std::shared_ptr<Material>& v, WriteContext&) {
        if (!v) return nullptr;
        return {{"asset", AssetLibrary<Material>::LiveId(v)}};
    }
};

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Read(std::shared_ptr<Mesh>& v, const nlohmann::json& j, ReadContext& ctx) {
        if (detail::ReadSharedAsset(v, j, ctx, "mesh")) return;
        // Registered names were tried first, so one that equals a primitive's name wins.
        if (j.is_string() && (v = MeshPrimitives::Shared(j.get<std::string>()))) return;
        ctx.Fail("a mesh: null, a primitive (Box, Sphere, Capsule, Cylinder, Quad, Plane) or a registered name", j);
    }
    static nlohmann::json Write(const std::shared_ptr<Mesh>& v, WriteContext&) {
        if (!v) return nullptr;
        return {{"asset", AssetLibrary<Mesh>::LiveId(v)}};
    }
};

/// Shaders by name ("Lit", "Transparent", ...), as a see-through wall names the shader
/// it switches to; null for none.
template <>
struct FieldCodec<const Shader*> {
    static void Read(const Shader*& v, const nlohmann::json& j, ReadContext& ctx) {
        v = nullptr;
        if (j.is_null()) return;
        if (j.is_string()) v = Shader::Find(j.get<std::string>());
        if (!v) ctx.Fail("a shader name (Lit, Unlit, Transparent, UnlitTransparent, Particles, ParticlesAdditive) or null", j);
    }
    static nlohmann::json Write(const Shader* const& v, WriteContext&) {
        if (!v) return nullptr;
        // Written by name, the form that Read looks up.
        return v->GetName();
    }
};

}  // namespace ef
