/*
 * Answers a purchase with one of two callbacks, chosen by a button. Refresh stores the pair, a
 * press takes its callback out of the member, and Answer clears both members, runs the callback
 * and closes the dialog. Clearing before running is what keeps a purchase to a single answer.
 */
#include "game/devtools/UiDebugRecharge.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiDebugRechargeBind) {
    r.Field("Success", &UiDebugRechargeBind::Success);
    r.Field("Failed", &UiDebugRechargeBind::Failed);
}

ENGINE_REGISTER_COMPONENT(UiDebugRecharge) {}

void UiDebugRecharge::Show(int32_t rechargeId, Action success, Action failed) {
    HOTFIX_STATIC(UiDebugRecharge, Show, rechargeId, success, failed);
    XUI_Manager::Show<UiDebugRecharge>([success = std::move(success), failed = std::move(failed)](
                                           UiDebugRecharge* view) { view->Refresh(success, failed); });
}

void UiDebugRecharge::Refresh(Action success, Action failed) {
    HOTFIX(UiDebugRecharge, Refresh, success, failed);
    // Both callbacks are replaced together, so none of an earlier purchase can remain beside a new
    // one.
    _successCall = std::move(success);
    _failCall = std::move(failed);
}

void UiDebugRecharge::OnLoadFinish() {
    HOTFIX(UiDebugRecharge, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiDebugRechargeBind>();
    UiDebugRechargeBind* bind = _bind.Get();
    // Checked as a pair: if either button is missing, neither is wired, and the log names the
    // cause.
    if (!bind || !bind->Success || !bind->Failed) {
        engine::Log::Error("UiDebugRecharge: the template has no UiDebugRechargeBind with Success and Failed");
        return;
    }
    bind->Success->onClick.AddListener(this, &UiDebugRecharge::OnClickSuccess);
    bind->Failed->onClick.AddListener(this, &UiDebugRecharge::OnClickFailed);
}

void UiDebugRecharge::OnClickSuccess() {
    HOTFIX(UiDebugRecharge, OnClickSuccess);
    // The exchange empties the member while handing the callback over, so a second press passes an
    // empty function to Answer.
    Answer(std::exchange(_successCall, nullptr));
}

void UiDebugRecharge::OnClickFailed() {
    HOTFIX(UiDebugRecharge, OnClickFailed);
    Answer(std::exchange(_failCall, nullptr));
}

void UiDebugRecharge::Answer(Action action) {
    HOTFIX(UiDebugRecharge, Answer, action);
    // One answer per purchase: a second press before the close finishes runs nothing.
    _successCall = nullptr;
    // The callback not chosen goes too: after Success, a press on Failed finds nothing to run.
    _failCall = nullptr;
    // Calling an empty std::function would throw; it is skipped, and the dialog closes all the
    // same.
    if (action) action();
    XUI_Manager::Close(this, nullptr);
}
