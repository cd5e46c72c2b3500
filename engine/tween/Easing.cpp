/*
 * Turns a progress fraction into an eased one. Evaluate settles both ends itself and passes what
 * lies strictly between them to Curve, which picks the formula by enum value; the polynomial and
 * bounce families share the small helpers above it. Out curves are the In curves turned by half a
 * circle, and InOut curves join two halves at t = 0.5. Nothing here holds state, and the work is
 * done in double until Evaluate narrows the result to float.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <iterator>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;  // about 10% overshoot

// Plain multiplication is enough for the whole exponents used here; n = 0 gives 1.
double Pow(double t, int n) {
    double r = 1.0;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
double In(double t, int n) { return Pow(t, n); }
double Out(double t, int n) { return 1.0 - Pow(1.0 - t, n); }
double InOut(double t, int n) { return t < 0.5 ? Pow(2.0, n - 1) * Pow(t, n) : 1.0 - Pow(-2.0 * t + 2.0, n) / 2.0; }

// Four parabolas of the same steepness, shifted so that neighbours meet at 1: at t = 2 / 2.75 the
// second piece gives 0.25 + 0.75. At t = 0.5 it gives 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine: return std::sin(t * kPi / 2.0);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
        case Ease::InQuad: return In(t, 2);
        case Ease::OutQuad: return Out(t, 2);
        case Ease::InOutQuad: return InOut(t, 2);
        case Ease::InCubic: return In(t, 3);
        case Ease::OutCubic: return Out(t, 3);
        case Ease::InOutCubic: return InOut(t, 3);
        case Ease::InQuart: return In(t, 4);
        case Ease::OutQuart: return Out(t, 4);
        case Ease::InOutQuart: return InOut(t, 4);
        case Ease::InQuint: return In(t, 5);
        case Ease::OutQuint: return Out(t, 5);
        case Ease::InOutQuint: return InOut(t, 5);
        case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        // The root needs t within [-1, 1], which the clamp in Evaluate guarantees.
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
        case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            double u = t - 1.0;
            return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr double c = kBack * 1.525;
            double u = 2.0 * t;
            return t < 0.5 ? (u * u * ((c + 1.0) * u - c)) / 2.0
                           : ((u - 2.0) * (u - 2.0) * ((c + 1.0) * (u - 2.0) + c) + 2.0) / 2.0;
        }
        case Ease::InElastic: return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * kPi / 3.0));
        case Ease::OutElastic: return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
        case Ease::InOutElastic: {
            constexpr double c = 2.0 * kPi / 4.5;
            // Both halves use this sine. At t = 0.5 it is -1, so either branch gives 0.5 and they
            // join.
            double s = std::sin((20.0 * t - 11.125) * c);
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                           : (std::pow(2.0, -20.0 * t + 10.0) * s) / 2.0 + 1.0;
        }
        case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
        case Ease::Count: break;
    }
    // Count and values outside the enum end up here and behave as linear.
    return t;
}

}  // namespace

// Some formulas miss the ends by a little: InExpo would give 2^-10, about 0.001, at t = 0.
float Evaluate(Ease ease, float t) {
    // Exact ends for every curve: a tween must land on its end value.
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Curve(ease, t));
}

const char* EaseName(Ease ease) {
    // The enum value is the index, so the order must follow the enum. The assertion below checks
    // the number of names, not their order.
    static const char* names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
    static_assert(std::size(names) == static_cast<size_t>(Ease::Count));
    auto i = static_cast<size_t>(ease);
    return i < std::size(names) ? names[i] : "?";
}

}  // namespace engine
