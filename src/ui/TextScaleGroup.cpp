/*
 * Keeps labels at a multiple of their designed size. Apply visits every label below the object,
 * inactive ones included, and ApplyTo compares each with its record in designed_. Sizes are
 * computed from that record, not from the current size, so repeated calls don't compound.
 */
#include "ui/TextScaleGroup.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "ui/FixedTextSize.h"

namespace {

float SizeOf(const engine::Label* label) {
    return label->autoSize() ? label->fontSizeMax() : label->fontSize();
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

}  // namespace

void TextScaleGroup::SetScale(float value) {
    // Written as a negation so that NaN also falls back to 1.
    if (!(value > 0)) value = 1;
    scale_ = value;
    Apply();
}

void TextScaleGroup::Apply() {
    for (engine::Label* label : gameObject()->GetComponentsInChildren<engine::Label>(true))
        if (!Fixed(label)) ApplyTo(label);
}

bool TextScaleGroup::Fixed(const engine::Label* label) const {
    for (const engine::GameObject* o = label->gameObject(); o && o != gameObject(); o = o->parent())
        if (o->GetComponent<FixedTextSize>()) return true;
    return false;
}

void TextScaleGroup::ApplyTo(engine::Label* label) {
    engine::RectTransform* rt = label->rectTransform();
    const bool fixedHeight = rt->anchorMin().y == rt->anchorMax().y;
    auto [it, first] = designed_.try_emplace(label->gameObject()->id());
    Designed& d = it->second;
    if (first) {
        d.height = fixedHeight ? rt->sizeDelta().y : 0;
        d.size = d.applied = SizeOf(label);
    } else if (!Near(SizeOf(label), d.applied)) {
        // The game gave it a size of its own: that is its designed size from now on.
        d.size = d.applied = SizeOf(label);
        // Forces the scale to be applied again: at 1.5, a label designed at 40 shows 60; if the
        // game sets 50, that becomes the design size and 75 is shown.
        d.appliedScale = 1;
    }
    if (Near(d.appliedScale, scale_)) return;
    d.applied = d.size * scale_;
    if (label->autoSize())
        label->SetFontSizeMax(d.applied);
    else
        label->SetFontSize(d.applied);
    if (d.height > 0 && fixedHeight) rt->SetSizeDelta({rt->sizeDelta().x, d.height * scale_});
    d.appliedScale = scale_;
}
