/*
 * Stores one 32-bit row per layer, where bit n of row m says whether m and n collide. Both setters
 * write the pair into both rows, so a lookup needs to read only one.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <bit>
#include <string>

#include "engine/core/Log.h"

namespace ef {

LayerCollisionMatrix::LayerCollisionMatrix() {
    for (auto& row : _rows) row = ~0u;
}

void LayerCollisionMatrix::SetIgnore(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " must both be in 0..31");
        return;
    }
    if (ignore) {
        _rows[layerA] &= ~(1u << layerB);
        _rows[layerB] &= ~(1u << layerA);
    } else {
        _rows[layerA] |= 1u << layerB;
        _rows[layerB] |= 1u << layerA;
    }
}

// Also rewrites this layer's bit in the other rows, so the latest call decides a shared pair.
// SetMask(2, 1u << 30) leaves layer 2 meeting only 30, not even itself.
void LayerCollisionMatrix::SetMask(int layer, uint32_t mask) {
    if (layer < 0 || layer > 31) return;
    for (int other = 0; other < 32; ++other) {
        const bool meets = (mask >> other) & 1u;
        if (meets) {
            _rows[layer] |= 1u << other;
            _rows[other] |= 1u << layer;
        } else {
            _rows[layer] &= ~(1u << other);
            _rows[other] &= ~(1u << layer);
        }
    }
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (_rows[layerA] >> layerB) & 1u;
}

bool LayerCollisionMatrix::AnyCollide(uint32_t layersA, uint32_t layersB) const {
    while (layersA) {
        int layer = std::countr_zero(layersA);
        if (_rows[layer] & layersB) return true;
        // Drops the lowest set bit, so 0b1100 becomes 0b1000 and the loop runs once per layer
        // present.
        layersA &= layersA - 1;
    }
    return false;
}

}  // namespace ef
