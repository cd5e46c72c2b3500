/*
 * Keeps a map from names to functions behind a mutex and turns an incoming name with its JSON text
 * into a call on the main thread. Registration changes the map under the lock; an invocation tests
 * the name under the same lock, then posts a task that repeats the lookup when it runs. The task
 * holds the table weakly, so destroying the caller drops its pending deliveries.
 */
#include "game/kernel/MultiCaller.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"

MultiCaller::MultiCaller() : table_(std::make_shared<Table>()) {}

MultiCaller::Action MultiCaller::Table::Find(const std::string& name) {
    NO_HOTFIX;  // the table's own lookup under its lock
    std::lock_guard guard(lock);
    if (!_backActions) return nullptr;
    const auto it = _backActions->find(name);
    return it == _backActions->end() ? nullptr : it->second;
}

MultiCaller::Actions& MultiCaller::dicActs() {
    HOTFIX(MultiCaller, dicActs);
    std::lock_guard guard(table_->lock);
    if (!table_->_backActions) table_->_backActions = std::make_unique<Actions>();
    return *table_->_backActions;
}

void MultiCaller::SetDicActs(Actions actions) {
    HOTFIX(MultiCaller, SetDicActs, actions);
    // The new map is allocated before the lock is taken, so the lock covers only the pointer swap
    // and the old map's release.
    auto fresh = std::make_unique<Actions>(std::move(actions));
    std::lock_guard guard(table_->lock);
    table_->_backActions = std::move(fresh);
}

void MultiCaller::AppendCallback(const Actions& _callbacks) {
    HOTFIX(MultiCaller, AppendCallback, _callbacks);
    std::lock_guard guard(table_->lock);
    if (!table_->_backActions) table_->_backActions = std::make_unique<Actions>();
    Actions& table = *table_->_backActions;
    for (const auto& [name, action] : _callbacks) table[name] = action;
}

void MultiCaller::InvokeCallBack(const std::string& cbName, const std::string& jsonParams) {
    HOTFIX(MultiCaller, InvokeCallBack, cbName, jsonParams);
    bool known = false;
    {
        // The inner block ends the lock before the log call and PostTask, so neither runs with the
        // table locked.
        std::lock_guard guard(table_->lock);
        known = table_->_backActions && table_->_backActions->count(cbName) > 0;
    }
    if (!known) {
        engine::Log::Warning("not found callback function: " + cbName);
        return;
    }
    CorvexThreadAsyncDispatcher::PostTask([weak = std::weak_ptr<Table>(table_), cbName, jsonParams] {
        const std::shared_ptr<Table> live = weak.lock();
        if (!live) return;
        const Action action = live->Find(cbName);  // a copy: the action may replace the table
        if (action) action(jsonParams);
    });
}
