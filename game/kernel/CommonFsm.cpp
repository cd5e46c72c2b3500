/*
 * Drives states made of callbacks, with or without a time limit. SetState finds a state in List
 * and passes it with CurState to the virtual StateChange, which runs exit and enter; the timed
 * override then stamps the start time. The timed Update runs the state's action, tests the
 * time-out and moves on through the same SetState. A state must therefore be registered before an
 * id or a nextId can lead to it.
 */
#include "game/kernel/CommonFsm.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

void CommonFsmTimsState::Start() {
    HOTFIX(CommonFsmTimsState, Start);
    startTime = engine::Time::GameTime();
}

bool CommonFsmTimsState::IsTimeout() {
    HOTFIX(CommonFsmTimsState, IsTimeout);
    if (timeout <= 0) return false;
    // With timeout 3 and a start at 10, this turns true at game time 13.
    return engine::Time::GameTime() - startTime >= timeout;
}

void CommonFsmTimsState::Timeout() {
    HOTFIX(CommonFsmTimsState, Timeout);
    if (TimeoutFunc) TimeoutFunc();
}

float CommonFsmTimsState::GetLeftTime() {
    HOTFIX(CommonFsmTimsState, GetLeftTime);
    // Not held at zero: a 3 s time-out read 4 s after the start gives -1.
    return timeout - (engine::Time::GameTime() - startTime);
}

float CommonFsmTimsState::GetLifeTime() {
    HOTFIX(CommonFsmTimsState, GetLifeTime);
    return engine::Time::GameTime() - startTime;
}

void CommonFsm::Reg(std::shared_ptr<CommonFsmState> state) {
    HOTFIX(CommonFsm, Reg, state);
    if (!state) return;
    for (const auto& s : List)
        if (s->id == state->id) return;
    List.push_back(std::move(state));
}

void CommonFsm::SetState(int32_t id) {
    HOTFIX(CommonFsm, SetState, id);
    for (const auto& s : List) {
        if (s->id == id) {
            // Both states are passed by value, so the copies keep them alive while their actions
            // run, even if an action grows List. Returning at once leaves the loop without using
            // its iterators again.
            StateChange(CurState, s);
            return;
        }
    }
}

void CommonFsm::StateChange(std::shared_ptr<CommonFsmState> curState, std::shared_ptr<CommonFsmState> nextState) {
    HOTFIX(CommonFsm, StateChange, curState, nextState);
    // Compared by id, not by pointer.
    if (curState && nextState && curState->id == nextState->id) return;
    if (curState) {
        if (curState->ExitFunc) curState->ExitFunc();
        // The exit action still sees the old CurState, the enter action below already the new one.
        // A null nextState leaves the machine without a state after the exit.
        CurState = nextState;
    } else {
        CurState = nextState;
        if (!nextState) return;
    }
    if (nextState && nextState->EnterFunc) nextState->EnterFunc();
}

void CommonFsm::Update() {
    HOTFIX(CommonFsm, Update);
    if (CurState && CurState->Update) CurState->Update();
}

void CommonFsmTime::Reg(std::shared_ptr<CommonFsmTimsState> state) {
    HOTFIX(CommonFsmTime, Reg, state);
    // This overload hides the base's Reg, so a call on a CommonFsmTime accepts only timed states.
    CommonFsm::Reg(std::move(state));
}

void CommonFsmTime::StateChange(std::shared_ptr<CommonFsmState> curState, std::shared_ptr<CommonFsmState> nextState) {
    HOTFIX(CommonFsmTime, StateChange, curState, nextState);
    CommonFsm::StateChange(std::move(curState), std::move(nextState));
    // Read afresh from CurState, since the enter action may itself have switched to another state.
    if (CommonFsmTimsState* cur = GetCurState()) cur->Start();
}

void CommonFsmTime::Update() {
    HOTFIX(CommonFsmTime, Update);
    CommonFsmTimsState* cur = GetCurState();
    if (!cur) return;
    // Keep the state alive while its actions run (they may change the machine).
    std::shared_ptr<CommonFsmState> hold = CurState;
    if (cur->Update) cur->Update();
    if (cur->IsTimeout()) {
        cur->Timeout();
        // A nextId equal to the state's own id just restarts the clock, which makes a repeating
        // timer. With an unregistered nextId nothing changes, so the time-out action runs again on
        // the next Update.
        SetState(cur->nextId);
    }
}

void CommonFsmTime::ToNextState() {
    HOTFIX(CommonFsmTime, ToNextState);
    if (CommonFsmTimsState* cur = GetCurState()) SetState(cur->nextId);
}

CommonFsmTimsState* CommonFsmTime::GetCurState() {
    HOTFIX(CommonFsmTime, GetCurState);
    // The cast of a null pointer is null, so this also covers a machine without a state.
    return dynamic_cast<CommonFsmTimsState*>(CurState.get());
}

void CommonFsmTime::SetCurState(std::shared_ptr<CommonFsmTimsState> state) {
    HOTFIX(CommonFsmTime, SetCurState, state);
    // Bypasses StateChange: no exit, no enter, and startTime keeps its old value until Start is
    // called.
    CurState = std::move(state);
}
