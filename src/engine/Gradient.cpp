/*
 * Sorts colour and alpha keys by time and blends each list separately into one colour. Evaluate
 * finds the neighbouring keys through Around, which relies on the order SetKeys establishes.
 */
#include "engine/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color from, Color to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // Stable, so keys with equal times keep the order they were given in, which decides the
    // colours on either side of a hard step.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {

// The pair of keys around t and the blend between them.
template <class Key>
std::pair<const Key*, float> Around(const std::vector<Key>& keys, float t, const Key** next) {
    // Needs at least one key; Evaluate checks that first. At or beyond an end both keys are the
    // same one, so the blend has no effect.
    if (t <= keys.front().time) return {*next = &keys.front(), 0.0f};
    if (t >= keys.back().time) return {*next = &keys.back(), 0.0f};
    // First key later than t; the checks above guarantee one before it. With keys at 0, 0.5 and 1,
    // t = 0.75 gives the pair 0.5 and 1 and a blend of 0.25 / 0.5 = 0.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key* k1 = &*it;
    const Key* k0 = &*(it - 1);
    *next = k1;
    float span = k1->time - k0->time;
    return {k0, span > 0 ? (t - k0->time) / span : 1.0f};
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    Color out = Color::White();
    if (!colorKeys_.empty()) {
        const ColorKey* k1 = nullptr;
        auto [k0, s] = Around(colorKeys_, t, &k1);
        Color c = Color::Lerp(k0->color, k1->color, s);
        out = {c.r, c.g, c.b, 1};
    }
    if (!alphaKeys_.empty()) {
        const AlphaKey* k1 = nullptr;
        auto [k0, s] = Around(alphaKeys_, t, &k1);
        out.a = k0->alpha + (k1->alpha - k0->alpha) * s;
    }
    return out;
}

}  // namespace engine
