/*
 * Reads and sets the clocks held in one shared Time::State, which counts whole microseconds and is
 * turned into seconds only on the way out. The setters convert back and clamp, so they never store
 * a zero or negative step or limit, nor a negative or non-finite time scale.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/TimeState.h"

namespace engine {

Time::State& Time::S() {
    static State state;
    return state;
}

namespace {
constexpr double kMicro = 1e-6;
// Rounds rather than truncates: 0.02f lies slightly below 0.02, and truncation would give 19999
// instead of 20000.
int64_t ToMicros(float seconds) { return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6)); }
}  // namespace

float Time::DeltaTime() {
    const State& s = S();
    return static_cast<float>((s.inFixedStep ? s.fixedDeltaMicros : s.deltaMicros) * kMicro);
}
float Time::UnscaledTime() { return static_cast<float>(S().unscaledMicros * kMicro); }
float Time::UnscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaMicros * kMicro); }
double Time::RealtimeSinceStartup() { return S().unscaledMicros * kMicro; }
float Time::FixedDeltaTime() { return static_cast<float>(S().fixedDeltaMicros * kMicro); }
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaMicros = std::max<int64_t>(100, ToMicros(seconds)); }
float Time::MaximumDeltaTime() { return static_cast<float>(S().maxDeltaMicros * kMicro); }
void Time::SetMaximumDeltaTime(float seconds) { S().maxDeltaMicros = std::max<int64_t>(1, ToMicros(seconds)); }
float Time::TimeScale() { return S().timeScale; }
// NaN fails the comparison, so it ends as 0 just as negatives and infinity do.
void Time::SetTimeScale(float scale) { S().timeScale = (scale > 0.0f && std::isfinite(scale)) ? scale : 0.0f; }
bool Time::InFixedStep() { return S().inFixedStep; }
int64_t Time::GameMicros() { return S().gameMicros; }
int64_t Time::UnscaledMicros() { return S().unscaledMicros; }
int64_t Time::StopwatchMicros() {
    const State& s = S();
    if (s.fast) return s.unscaledMicros;
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() - s.wallStartMicros;
}

}  // namespace engine
