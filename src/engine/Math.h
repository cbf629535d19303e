/*
 * Provides small types that are copied by value, with short arithmetic inline and longer routines
 * only declared. Points and directions are both Vector2, and the caller picks the meaning by
 * mapping them with Apply or ApplyVector. Angles are passed in degrees and converted to radians
 * with kDeg2Rad where sine and cosine are taken. The Mathf functions hold no state; smooth damping
 * keeps its own in the caller's velocity.
 */
#pragma once
// Small value types of the engine: 2D vectors, colours, rectangles, 2D affine transforms, and the
// float helpers the game uses (clamps, lerps, smooth damping, round-half-to-even).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly, so results of arithmetic can differ by a rounding step;
    // Mathf::Approximately allows a tolerance.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; the limit must be squared too: (3, 4)
    // gives 25, to be held against 5 * 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors of length 1e-6 or less become zero rather than being divided by almost nothing,
        // so the result is not always of unit length.
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamped by hand because Mathf::Clamp01 is declared further down and is not constexpr.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}

struct Color {
    // The default is opaque white, which leaves another colour unchanged when the two are
    // multiplied.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    // Channels are stored unclamped, so values outside 0..1 survive until ToHex limits them.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Per channel, t clamped to 0..1.
    static Color Lerp(Color a, Color b, float t);
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    // "#RRGGBBAA", upper case.
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
    // x and y are the minimum corner; xMax() and yMax() are the larger edges only while width and
    // height are not negative.
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a zero-size rect still contains its own corner; check
        // the size to detect an empty intersection.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
    // Intersection; an empty rect (zero size) when they do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b);
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine2D {
    // The defaults form the identity. (a, b) is where the x axis lands and (c, d) where the y axis
    // lands.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D Identity() { return {}; }
    static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D TRS(Vector2 t, float rotationDegrees, Vector2 scale);
    Affine2D operator*(const Affine2D& o) const;  // this after o
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as directions have no place: Translate({10, 0}) takes the point
    // (1, 0) to (11, 0) but keeps the vector (1, 0).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D Inverse() const;
    // The signed factor by which areas grow: negative when mirrored, 0 when an axis is flattened,
    // in which case Inverse() has no answer.
    float Determinant() const { return a * d - b * c; }
};

namespace Mathf {
// Expects lo <= hi. A NaN fails both comparisons and comes back as NaN.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // The equality test prevents a division by zero. Descending ranges work: a = 10, b = 0, v =
    // 7.5 gives -2.5 / -10 = 0.25.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values, with a floor of 1e-6 near zero: around 1000 it is
    // 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float v);
// Critically damped approach of current to target; velocity is kept by the caller between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = INFINITY);
// Lands exactly on target once it is within maxDelta, so repeated calls do not jitter around it. A
// negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
}  // namespace Mathf

}  // namespace engine
