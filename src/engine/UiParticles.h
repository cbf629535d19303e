#pragma once
// A user-interface graphic that shows the live particles of a particle system inside the interface,
// drawn in hierarchy order with the rest of the UI. Each particle is a quad facing the viewer
// (Billboard) or stretched along its velocity (StreachedBillboard), textured with one frame of a
// texture sheet (tilesX x tilesY frames, animated over the particle's lifetime) and tinted by the
// particle's colour times this graphic's colour and canvas-group alpha. The platform draws it; this
// component only holds how.
#include <string>

#include "engine/Graphic.h"

namespace engine {

class ParticleSystem;

enum class UiParticleRenderMode { Billboard = 0, StreachedBillboard = 1 };

class UiParticles final : public Graphic {
public:
    UiParticles() { raycastTarget = false; }

    // The system drawn; null means the ParticleSystem on this object.
    ParticleSystem* particleSystem = nullptr;
    UiParticleRenderMode renderMode = UiParticleRenderMode::Billboard;
    // The particle texture: a sprite path under assets/sprites or a "shape:" name (a soft round dot
    // when empty).
    std::string sprite;
    // Texture sheet: the sprite holds tilesX x tilesY frames, read left to right, top to bottom.
    int textureSheetTilesX = 1;
    int textureSheetTilesY = 1;
    // How many times the frames run through over one lifetime (0: no animation, each particle keeps
    // textureSheetStartFrame).
    float textureSheetCycles = 1;
    int textureSheetStartFrame = 0;
    // Stretched billboards: length = size * lengthScale + speed * speedScale (canvas units).
    float stretchLengthScale = 1;
    float stretchSpeedScale = 0.1f;

    // The texture-sheet frame (0 .. tilesX*tilesY-1) of a particle at that point of its life (0..1).
    int SheetFrame(float normalizedAge) const;
    int SheetFrameCount() const;

    std::string TypeName() const override { return "UiParticles"; }
};

}  // namespace engine
