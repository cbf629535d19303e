/*
 * Implements the longer routines of the value types: hex colours, rectangle overlap, building and
 * inverting transforms, and eased motion. Nothing here keeps state between calls; the damping
 * functions read and update a velocity that the caller must pass back on the next call. Unusable
 * input shows in the result: nullopt for a malformed colour, a zero-size rect, an all-zero matrix.
 */
#include "engine/Math.h"

#include <cfenv>
#include <cstdio>

namespace engine {

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" fills 255, 128 (8 * 16 +
    // 0) and 0 and leaves the fourth byte alone.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex() const {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    // Room for '#', eight digits and the terminator; the clamp in byte() holds each channel to two
    // digits.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

Rect Rect::Intersect(const Rect& p, const Rect& q) {
    float x0 = std::max(p.xMin(), q.xMin()), y0 = std::max(p.yMin(), q.yMin());
    float x1 = std::min(p.xMax(), q.xMax()), y1 = std::min(p.yMax(), q.yMax());
    // Rects that only touch count as empty too: 0..10 and 10..20 give x1 = x0 = 10.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine2D Affine2D::TRS(Vector2 t, float rotationDegrees, Vector2 scale) {
    float rad = rotationDegrees * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scales, then turns counter-clockwise, then moves: with scale (2, 1), 90 degrees and t (10,
    // 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The translation has to pass through the inverted axes: scale 2 with tx 10 inverts to scale
    // 0.5 with tx -5, which takes 12 back to 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

namespace Mathf {

int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(static_cast<double>(v)));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x: x = 1 gives 1 / 2.715 = 0.368. For x >= 0 it stays within 0..1, however
    // long the frame.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Capping the distance caps the speed. The target is then pulled nearer, while originalTo
    // keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    // Damp the two axes together so that the speed limit applies to the motion, not per axis.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    Vector2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.SqrMagnitude();
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector2 output = target + (change + temp) * exp;
    Vector2 origMinusCurrent = originalTo - current;
    Vector2 outMinusOrig = output - originalTo;
    // A positive dot product means the step went past the target along the line of travel, so it
    // lands there with zero velocity.
    if (Vector2::Dot(origMinusCurrent, outMinusOrig) > 0) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vector2{};
    }
    return output;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace Mathf
}  // namespace engine
