// The capsule palettes: the colour-blind-safe one carries a white letter at 3:1 or better and keeps
// every two colours (and each from the board) clearly apart with full colour vision and under a simulation of protanopia,
// deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB;
// distance CIE 1976 delta E in CIELAB, D65).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "board/BoardTemplates.h"

namespace {

using engine::Color;
using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

const Vision kVisions[] = {
    {"full colour vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Clearly different at a glance (2.3 is about the smallest difference anyone sees).
constexpr double kDistinct = 15;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastWithWhite(Color c) {
    return 1.05 / (Luminance(c) + 0.05);
}

// The colour as seen with `vision`, in CIELAB.
Lab Seen(Color c, const Vision& vision) {
    const std::array<double, 3> in{Linear(c.r), Linear(c.g), Linear(c.b)};
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j) v += vision.m[i][j] * in[j];
        rgb[i] = std::clamp(v, 0.0, 1.0);
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(Color a, Color b, const Vision& vision) {
    const Lab p = Seen(a, vision), q = Seen(b, vision);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The closest two colours of a palette with `vision`, and how close they are.
struct Closest {
    double distance = 1e9;
    size_t a = 0, b = 0;
};
Closest ClosestPair(const std::vector<Color>& palette, const Vision& vision) {
    Closest c;
    for (size_t i = 0; i < palette.size(); ++i)
        for (size_t j = i + 1; j < palette.size(); ++j)
            if (double d = Distance(palette[i], palette[j], vision); d < c.distance) c = {d, i, j};
    return c;
}

TEST(HighLightPalette, TheSimulationMergesAPairThatTritanopesConfuse) {
    // The bright palette's red and magenta: far apart with full colour vision, one colour to a
    // tritanope. This is what the safe palette must never do.
    const Color red = Color::FromBytes(0xE6, 0x39, 0x46), magenta = Color::FromBytes(0xFF, 0x00, 0x6E);
    EXPECT_GT(Distance(red, magenta, kVisions[0]), 20);
    EXPECT_LT(Distance(red, magenta, kVisions[3]), 3);
    // Black and white stay black and white for everyone.
    for (const Vision& v : kVisions)
        EXPECT_NEAR(Distance(Color(0, 0, 0, 1), Color(1, 1, 1, 1), v), 100, 0.5) << v.name;
}

TEST(HighLightPalette, SafeColoursCarryAWhiteLetterAndStayApartForEveryVision) {
    const std::vector<Color> safe = BoardTemplates::ColourSafeHighLightColors();
    // The same places as the bright palette, so a stored mark's colour index means the same in both.
    ASSERT_EQ(safe.size(), BoardTemplates::HighLightColors().size());
    for (size_t i = 0; i < safe.size(); ++i) {
        EXPECT_GE(ContrastWithWhite(safe[i]), 3.0) << "colour " << i;
        EXPECT_FLOAT_EQ(safe[i].a, 1) << "colour " << i;
    }
    for (const Vision& v : kVisions) {
        const Closest c = ClosestPair(safe, v);
        EXPECT_GE(c.distance, kDistinct) << v.name << ": colours " << c.a << " and " << c.b;
        // And each stands out from the dark board it lies on.
        for (size_t i = 0; i < safe.size(); ++i)
            EXPECT_GE(Distance(safe[i], BoardTemplates::kBoardColor, v), kDistinct)
                << v.name << ": colour " << i;
    }
}

}  // namespace
