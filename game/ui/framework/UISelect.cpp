/*
 * Opens a list view, fills it with one button per text/value pair and hands the chosen pair to the
 * callback the caller gave. Show asks XUI_Manager for the view and then stores the callback and
 * builds the items through SetInfo. Item clicks and the cancel button both end in Answer, which
 * calls back and then closes the view. SetInfo needs the bind component that OnLoadFinish looks
 * up.
 */
#include "game/ui/framework/UISelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UISelectItemBind) { r.Field("text", &UISelectItemBind::text); }
ENGINE_REGISTER_COMPONENT(UISelectBind) {
    r.Field("Cancel", &UISelectBind::Cancel);
    r.Field("prefab", &UISelectBind::prefab);
    r.Field("grid", &UISelectBind::grid);
}
ENGINE_REGISTER_COMPONENT(UISelect) {}

void UISelect::Show(const std::vector<std::string>& items, ResultCallback callback) {
    HOTFIX_STATIC(UISelect, Show, items, callback);
    // The lambda owns its copies of the items and the callback, because the view arrives through a
    // callback and the caller's arguments need not live that long.
    XUI_Manager::Show<UISelect>([items, callback = std::move(callback)](UISelect* view) {
        view->_callback = callback;
        view->SetInfo(items);
    });
}

void UISelect::OnLoadFinish() {
    HOTFIX(UISelect, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiBind = GetComponent<UISelectBind>();
    if (!_uiBind) {
        engine::Log::Error("UISelect: the template has no UISelectBind.");
        return;
    }
    if (XUI_Button* cancel = _uiBind->Cancel.Get()) cancel->onClick.AddListener(this, &UISelect::OnCancel);
    // The item template is only copied, never shown itself.
    if (UISelectItemBind* item = _uiBind->prefab.Get()) item->GetGameObject()->SetActive(false);
}

void UISelect::SetInfo(const std::vector<std::string>& items) {
    HOTFIX(UISelect, SetInfo, items);
    // With an incomplete template no items are built, though Show has already stored the callback.
    if (!_uiBind || !_uiBind->grid || !_uiBind->prefab) return;
    engine::RectTransform* grid = _uiBind->grid.Get();
    XUI_Manager::RemoveAllChild(grid);
    // Walks the list in pairs: {"A", "1", "B"} gives (A, 1) at i = 0 and (B, "") at i = 2, where i
    // + 1 = 3 is past the end.
    for (size_t i = 0; i < items.size(); i += 2) {
        const std::string text = items[i];
        const std::string value = i + 1 < items.size() ? items[i + 1] : std::string();
        engine::GameObject* go = ResourcesDatabase::Instantiate(_uiBind->prefab->GetGameObject());
        if (!go) continue;
        go->GetTransform()->SetParent(grid, false);
        // OnLoadFinish switched the template object off, so each copy has to be switched on
        // itself.
        go->SetActive(true);
        if (auto* bind = go->GetComponent<UISelectItemBind>(); bind && bind->text) bind->text->SetText(text);
        if (auto* button = go->GetComponent<XUI_Button>()) {
            // The listener goes through a Ref and checks it, so a click that finds no view does
            // nothing.
            engine::Ref<UISelect> self(this);
            button->onClick.AddListener([self, text, value] {
                if (UISelect* view = self.Get()) view->Answer(text, value);
            });
        }
    }
}

void UISelect::OnCancel() {
    HOTFIX(UISelect, OnCancel);
    Answer("", "");
}

void UISelect::Answer(const std::string& text, const std::string& value) {
    HOTFIX(UISelect, Answer, text, value);
    // A list opened without a callback still closes.
    if (_callback) _callback(text, value);
    // Comes after the callback because OnClose clears _callback.
    XUI_Manager::Close(this, nullptr);
}

void UISelect::OnClose(CloseNotify notify) {
    HOTFIX(UISelect, OnClose, notify);
    XUI_FullView::OnClose(std::move(notify));
    _callback = nullptr;
}
