#pragma once
// The game pauses while any pause source is set: the pause factor of the time scale is 0
// then, and game time stands still. Each panel, guide, ad or purchase sets its source
// when it opens and clears it when it closes.

#include <cstdint>
#include <string>

enum class EPauseFrom : int32_t {
    None = 0,
    Ad = 1,
    Guide = 2,
    AutoPlaySelect = 4,
    Lucky = 8,
    BuffSelect = 16,
    Dead = 32,
    Setting = 64,
    MonsterInfo = 128,
    WaveStart = 256,
    BuffGet = 512,
    Recharge = 1024,
    PVPStart = 2048,
    BoxShootStart = 4096,
};

constexpr EPauseFrom operator|(EPauseFrom a, EPauseFrom b) {
    return static_cast<EPauseFrom>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EPauseFrom operator&(EPauseFrom a, EPauseFrom b) {
    return static_cast<EPauseFrom>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr EPauseFrom operator~(EPauseFrom a) { return static_cast<EPauseFrom>(~static_cast<int32_t>(a)); }

// The names of the set bits separated by ", " ("None" for no bit); a value with bits
// that have no name prints as its number.
std::string ToString(EPauseFrom from);

class GamePause {
public:
    static EPauseFrom _stateFrom;

    // Clears all sources (no event, factor untouched).
    static void Init();
    // Sets (b) or clears the bits of state (no event, no factor).
    static void SetPauseState(EPauseFrom state, bool b);
    static bool InPause();
    // Sets the bits of from; while any source is set: clears the camera shake, pause
    // factor 0, sends "GamePause" (again on every such call).
    static void PauseGame(EPauseFrom from);
    // Clears the bits of from; when none is left: sends "BeforeGameConitnue", factor 1.
    static void DoContionueGame(EPauseFrom from);
    // Clears all sources, sends "BeforeGameConitnue", factor 1 (a scene is left).
    static void Revert();
};
