/*
 * Sets the fill fraction of an image, held within 0 to 1.
 */
#include "engine/Image.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN fails ordered comparisons, so it is replaced before the clamp.
    if (std::isnan(amount)) {
        Log::Warning("Image " + (gameObject() ? gameObject()->name : std::string("?")) +
                     ": fill amount is not a number; using 0");
        amount = 0;
    }
    fillAmount_ = Mathf::Clamp01(amount);
}

}  // namespace engine
