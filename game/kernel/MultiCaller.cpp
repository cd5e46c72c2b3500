#include "game/kernel/MultiCaller.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"

MultiCaller::MultiCaller() : table_(std::make_shared<Table>()) {}

MultiCaller::Actions& MultiCaller::dicActs() {
    HOTFIX(MultiCaller, dicActs);
    if (!table_->_backActions) table_->_backActions = std::make_unique<Actions>();
    return *table_->_backActions;
}

void MultiCaller::SetDicActs(Actions actions) {
    HOTFIX(MultiCaller, SetDicActs, actions);
    table_->_backActions = std::make_unique<Actions>(std::move(actions));
}

void MultiCaller::AppendCallback(const Actions& _callbacks) {
    HOTFIX(MultiCaller, AppendCallback, _callbacks);
    Actions& table = dicActs();
    for (const auto& [name, action] : _callbacks) table[name] = action;
}

void MultiCaller::InvokeCallBack(const std::string& cbName, const std::string& jsonParams) {
    HOTFIX(MultiCaller, InvokeCallBack, cbName, jsonParams);
    const Actions* table = table_->_backActions.get();
    if (!table || table->find(cbName) == table->end()) {
        engine::Log::Warning("not found callback function: " + cbName);
        return;
    }
    CorvexThreadAsyncDispatcher::PostTask([weak = std::weak_ptr<Table>(table_), cbName, jsonParams] {
        const std::shared_ptr<Table> live = weak.lock();
        if (!live || !live->_backActions) return;
        const auto it = live->_backActions->find(cbName);
        if (it == live->_backActions->end() || !it->second) return;
        const Action action = it->second;  // the action may replace the table
        action(jsonParams);
    });
}
