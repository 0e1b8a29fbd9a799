/*
 * Exposes the fields shared by generators and hands the built mesh to its filter.
 */
#include "game/octopus/MeshGenerator.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

EF_REGISTER_COMPONENT(MeshGenerator)

void MeshGenerator::Reflect(ef::TypeBuilder<MeshGenerator>& t) {
    t.Field("IsActive", &MeshGenerator::IsActive)
        .Field("_meshFilter", &MeshGenerator::_meshFilter)
        .Field("_meshRenderer", &MeshGenerator::_meshRenderer);
}

void MeshGenerator::ShowMesh() {
    // The comparison avoids setting a mesh that the filter already holds.
    if (_meshFilter && _meshFilter->GetMesh() != _mesh) _meshFilter->SetMesh(_mesh);
}

}  // namespace game
