#pragma once
// A user-interface graphic that shows the live particles of a particle system inside the interface,
// drawn in hierarchy order with the rest of the UI. Each particle is a quad facing the viewer
// (Billboard, turned by the particle's rotation) or stretched along its velocity (StreachedBillboard),
// textured with its frame of the system's texture sheet (textureSheetAnimation tiles) and tinted by the
// particle's colour times this graphic's colour and canvas-group alpha. The platform draws it; this
// component only says how.
#include <string>

#include "engine/Graphic.h"
#include "engine/Math.h"

namespace engine {

class ParticleSystem;

enum class UiParticleRenderMode { Billboard = 0, StreachedBillboard = 1 };

class UiParticles final : public Graphic {
  public:
    UiParticles() { raycastTarget = false; }

    // The system drawn; null means the ParticleSystem on this object.
    ParticleSystem* particleSystem = nullptr;
    UiParticleRenderMode renderMode = UiParticleRenderMode::Billboard;
    // The particle texture (the whole sheet): a sprite path under assets/sprites or a "shape:" name;
    // empty draws round dots.
    std::string sprite;
    // Stretched billboards: length = size * lengthScale + speed * speedScale (canvas units), width = size.
    float stretchLengthScale = 1;
    float stretchSpeedScale = 0.1f;

    ParticleSystem* System() const;
    // The part of the sheet (u, v from the top-left, 0..1) that frame shows with tilesX x tilesY tiles.
    static Rect SheetFrameUV(int frame, int tilesX, int tilesY);

    std::string TypeName() const override { return "UiParticles"; }
};

}  // namespace engine
