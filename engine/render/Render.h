#pragma once
// The render module: meshes built at run time, materials, cameras, lights, renderers,
// particles, trails, the 2D overlay the ui draws into, and the render system that culls,
// sorts and submits them to a backend (GL in a window, null headless).
//
//   auto* go = GameObject::Create("Crate");
//   go->AddComponent<MeshFilter>()->SetMesh(MeshPrimitives::Shared("Box"));
//   go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(Shader::Lit(), Color::Red()));
//   Vector3 p = Camera::Main()->WorldToScreenPoint(go->GetTransform()->GetPosition());
#include "engine/render/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
