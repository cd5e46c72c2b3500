#pragma once
// Scalar maths: constants, clamping, interpolation, angles and smoothing.
//
// Everything works in single precision on purpose: gameplay results (turns,
// camera smoothing, timers) must come out as float arithmetic gives them.

#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI / 180.0f;  // 0.0174532924
inline constexpr float Rad2Deg = 180.0f / PI;  // 57.2957802
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal); the floor of Approximately.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
// Vectors shorter than this normalise to zero.
inline constexpr float NormalizeEpsilon = 1e-5f;
// The game's absolute float tolerance (ApproxEqual of the vector types).
inline constexpr float ApproxTolerance = 1e-6f;

template <typename T>
constexpr T Clamp(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Where value lies between a and b, held to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

// Remainder that keeps the sign of the dividend (what `%` does on floats):
// Fmod(-0.3, 1) == -0.3. See Repeat for the always-positive form.
inline float Fmod(float a, float b) { return std::fmod(a, b); }

// t wrapped into [0, length]: Repeat(-0.5, 2) == 1.5.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// t bounced between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// Lerp between angles in degrees along the shorter way; t is clamped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// current moved toward target by at most maxDelta (a negative maxDelta moves away).
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// MoveTowards for angles in degrees, turning the shorter way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Relative equality for values that went through arithmetic: within a millionth
// of the larger magnitude (or a few denormals near zero).
inline bool Approximately(float a, float b) {
    const float larger = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * larger, Epsilon * 8.0f);
}
// Absolute equality within tolerance, bounds included; NaN is never equal.
inline bool ApproxEqual(float a, float b, float tolerance = ApproxTolerance) { return std::fabs(a - b) <= tolerance; }

// Critically damped spring toward target (the usual game smoothing).
// smoothTime is roughly the seconds to get there (held to at least 1e-4),
// velocity carries from call to call, maxSpeed caps the speed, and the result
// never passes the target. deltaTime is the frame's game time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
// SmoothDamp for angles in degrees, taking the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);

}  // namespace engine::Mathf
