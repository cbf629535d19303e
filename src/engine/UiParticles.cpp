/*
 * Picks the particle system a UI graphic shows, and turns a frame number into its texture-sheet
 * rectangle.
 */
#include "engine/UiParticles.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace engine {

ParticleSystem* UiParticles::System() const {
    if (particleSystem) return particleSystem;
    return gameObject() ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

Rect UiParticles::SheetFrameUV(int frame, int tilesX, int tilesY) {
    tilesX = std::max(1, tilesX);
    tilesY = std::max(1, tilesY);
    int count = tilesX * tilesY;
    // The second modulo wraps negatives too: on a 4x2 sheet, -1 becomes 7, the last tile.
    frame = ((frame % count) + count) % count;
    float w = 1.0f / tilesX, h = 1.0f / tilesY;
    return {(frame % tilesX) * w, (frame / tilesX) * h, w, h};
}

}  // namespace engine
