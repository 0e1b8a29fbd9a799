#pragma once
// Which of the 32 object layers collide with which: a symmetric 32×32 bit matrix, all
// pairs colliding until told otherwise.
#include <cstdint>

namespace ef {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();
    /// Layers outside 0..31 are ignored (with an error in the log).
    void SetIgnore(int layerA, int layerB, bool ignore);
    bool Collides(int layerA, int layerB) const;
    /// `layer` meets exactly the layers in `mask` (and they it); outside 0..31 ignored.
    void SetMask(int layer, uint32_t mask);
    /// Bits of the layers that `layer` collides with.
    uint32_t MaskOf(int layer) const { return (layer >= 0 && layer < 32) ? _rows[layer] : 0; }
    /// Whether some layer in `layersA` collides with some layer in `layersB` (bit sets).
    bool AnyCollide(uint32_t layersA, uint32_t layersB) const;

private:
    uint32_t _rows[32];
};

}  // namespace ef
