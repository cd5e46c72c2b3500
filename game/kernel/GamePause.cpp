/*
 * Keeps the active pause sources as bits of one static value and stops or restarts game time
 * through TimeScaleManager as that set fills or empties. The sources form a set, not a count: a
 * source set twice is gone after one DoContionueGame. PauseGame and DoContionueGame both change
 * the set through SetPauseState first and then act on what InPause says.
 */
#include "game/kernel/GamePause.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/TimeScaleManager.h"

EPauseFrom GamePause::_stateFrom = EPauseFrom::None;

std::string ToString(EPauseFrom from) {
    static const std::pair<EPauseFrom, const char*> kNames[] = {
        {EPauseFrom::Ad, "Ad"},
        {EPauseFrom::Guide, "Guide"},
        {EPauseFrom::AutoPlaySelect, "AutoPlaySelect"},
        {EPauseFrom::Lucky, "Lucky"},
        {EPauseFrom::BuffSelect, "BuffSelect"},
        {EPauseFrom::Dead, "Dead"},
        {EPauseFrom::Setting, "Setting"},
        {EPauseFrom::MonsterInfo, "MonsterInfo"},
        {EPauseFrom::WaveStart, "WaveStart"},
        {EPauseFrom::BuffGet, "BuffGet"},
        {EPauseFrom::Recharge, "Recharge"},
        {EPauseFrom::PVPStart, "PVPStart"},
        {EPauseFrom::BoxShootStart, "BoxShootStart"},
    };
    const int32_t bits = static_cast<int32_t>(from);
    if (bits == 0) return "None";
    // Collects the bits that found a name, so a leftover shows at the end: 66 gives "Guide,
    // Setting", while 8194 (8192 + 2) has an unnamed bit and prints as "8194".
    int32_t named = 0;
    std::string text;
    for (const auto& [flag, name] : kNames) {
        const int32_t f = static_cast<int32_t>(flag);
        if ((bits & f) == 0) continue;
        named |= f;
        if (!text.empty()) text += ", ";
        text += name;
    }
    if (named != bits) return std::to_string(bits);
    return text;
}

void GamePause::Init() {
    HOTFIX_STATIC(GamePause, Init);
    _stateFrom = EPauseFrom::None;
}

void GamePause::SetPauseState(EPauseFrom state, bool b) {
    HOTFIX_STATIC(GamePause, SetPauseState, state, b);
    // With Guide and Setting set (2 | 64 = 66), clearing Guide leaves 64, so the game stays
    // paused.
    _stateFrom = b ? (_stateFrom | state) : (_stateFrom & ~state);
}

bool GamePause::InPause() {
    HOTFIX_STATIC(GamePause, InPause);
    return _stateFrom != EPauseFrom::None;
}

void GamePause::PauseGame(EPauseFrom from) {
    HOTFIX_STATIC(GamePause, PauseGame, from);
    engine::Log::Info("PauseGame:" + ToString(from));
    SetPauseState(from, true);
    // Only reached with an empty set when from is None; nothing is stopped then.
    if (!InPause()) return;
    CameraMain::ClearShake();
    TimeScaleManager::SetTimeScaleForPause(0.0f);
    GameEventCenter::Send(GameEventName::GamePause);
}

void GamePause::DoContionueGame(EPauseFrom from) {
    HOTFIX_STATIC(GamePause, DoContionueGame, from);
    // Logged before the bits are cleared, so the second name list still includes from.
    engine::Log::Info("DoContionueGame:" + ToString(from) + " " + ToString(_stateFrom));
    SetPauseState(from, false);
    // A call with no source set also gets past this test and sends the event again.
    if (InPause()) return;
    GameEventCenter::Send(GameEventName::BeforeGameConitnue);
    TimeScaleManager::SetTimeScaleForPause(1.0f);
}

void GamePause::Revert() {
    HOTFIX_STATIC(GamePause, Revert);
    _stateFrom = EPauseFrom::None;
    GameEventCenter::Send(GameEventName::BeforeGameConitnue);
    TimeScaleManager::SetTimeScaleForPause(1.0f);
}
