#pragma once
// A minimal state machine whose states are actions: each state has an id and optional
// enter, exit and update actions. CommonFsmTime adds a time-out per state (game time)
// after which the machine moves to the state's nextId.
//
//   CommonFsm fsm;
//   auto born = std::make_shared<CommonFsmState>();
//   born->id = 0; born->EnterFunc = [&] { ... }; born->Update = [&] { ... };
//   fsm.Reg(born);
//   fsm.SetState(0);    // enter runs
//   fsm.Update();       // every frame

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CommonFsmState {
public:
    virtual ~CommonFsmState() = default;
    int32_t id = 0;
    std::function<void()> EnterFunc;
    std::function<void()> ExitFunc;
    std::function<void()> Update;
};

class CommonFsmTimsState : public CommonFsmState {
public:
    int32_t nextId = 0;
    float startTime = 0;
    float timeout = 0;  // seconds; 0 or less: never times out
    std::function<void()> TimeoutFunc;

    void Start();
    bool IsTimeout();
    void Timeout();
    float GetLeftTime();
    float GetLifeTime();
};

class CommonFsm {
public:
    virtual ~CommonFsm() = default;

    // Appends state unless one with the same id is registered (the first one stays).
    void Reg(std::shared_ptr<CommonFsmState> state);
    // The first registered state with that id, through StateChange; unknown ids: nothing.
    void SetState(int32_t id);
    // The current state's exit, then the new one's enter; the current state is not
    // entered again.
    virtual void StateChange(std::shared_ptr<CommonFsmState> curState, std::shared_ptr<CommonFsmState> nextState);
    virtual void Update();

    std::vector<std::shared_ptr<CommonFsmState>> List;
    std::shared_ptr<CommonFsmState> CurState;
};

// Every state of a CommonFsmTime is a CommonFsmTimsState (Reg takes only those).
class CommonFsmTime : public CommonFsm {
public:
    void Reg(std::shared_ptr<CommonFsmTimsState> state);
    // The base's change, then a (re)start of the current state's time-out: switching to
    // the current state restarts it without exit or enter.
    void StateChange(std::shared_ptr<CommonFsmState> curState, std::shared_ptr<CommonFsmState> nextState) override;
    // The current state's update; then on time-out its time-out action and its nextId.
    void Update() override;
    void ToNextState();

    // The current state as a timed one (none for another class).
    CommonFsmTimsState* GetCurState();
    void SetCurState(std::shared_ptr<CommonFsmTimsState> state);
};
