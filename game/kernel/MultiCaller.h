#pragma once
// A table of named callbacks through which the platform layer delivers replies (JSON
// text) to game code on the main thread. One instance per platform listener. SDK events
// look names up on their own threads while the main thread enters callbacks: the table
// is guarded by a lock.
//
//   caller.AppendCallback({{"OnAdClosed", [](const std::string& json) { ... }}});
//   caller.InvokeCallBack("OnAdClosed", json);   // any thread; runs in a later frame

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class MultiCaller {
public:
    using Action = std::function<void(const std::string&)>;
    using Actions = std::map<std::string, Action>;

    MultiCaller();

    // The table, created empty when absent; setting it replaces the whole table. The
    // reference is for the main thread, while no SDK event can arrive.
    Actions& dicActs();
    void SetDicActs(Actions actions);

    // Enters each action, replacing one kept under the same name.
    void AppendCallback(const Actions& _callbacks);
    // Unknown name: the warning "not found callback function: " + name, nothing posted.
    // Otherwise a main-thread task looks the name up again and calls it with
    // jsonParams (skipped when the action, or this caller, is gone by then).
    void InvokeCallBack(const std::string& cbName, const std::string& jsonParams);

private:
    struct Table {
        std::mutex lock;  // guards _backActions
        std::unique_ptr<Actions> _backActions;
        // The action under the name, or empty.
        Action Find(const std::string& name);
    };
    // Shared with posted tasks, which hold it weakly.
    std::shared_ptr<Table> table_;
};
