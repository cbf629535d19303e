#include "engine/UiParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

int UiParticles::SheetFrameCount() const { return std::max(1, textureSheetTilesX) * std::max(1, textureSheetTilesY); }

int UiParticles::SheetFrame(float normalizedAge) const {
    int count = SheetFrameCount();
    int start = std::clamp(textureSheetStartFrame, 0, count - 1);
    if (!(textureSheetCycles > 0) || count == 1) return start;
    float t = std::clamp(normalizedAge, 0.0f, 1.0f) * textureSheetCycles;
    int frame = static_cast<int>(std::floor((t - std::floor(t)) * count));
    if (t >= textureSheetCycles) frame = count - 1;  // the last frame at the very end of life
    return (start + std::clamp(frame, 0, count - 1)) % count;
}

}  // namespace engine
