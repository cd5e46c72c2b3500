#pragma once
// One gun of a gun list: an owned or missing gun, a selection mark and a click that hands
// back the entry. Icons are pooled:
//
//   UiGunIcon* icon = UiGunIcon::Create(grid);
//   icon->Refresh(entry, false, false, [](const EquipIconData& e) { ... });
//   icon->DoRecycle();
//
// A stand-in of the gun screens' icon: its widgets are made in code, it draws nothing of
// the gun but keeps what the lists ask of it.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/herogun/UiGunIconBind.h"

class UiGunIcon : public engine::Component {
    ENGINE_COMPONENT(UiGunIcon, engine::Component)
public:
    using ClickAction = std::function<void(const EquipIconData&)>;

    // An icon from the pool (or a new one) under parent, shown.
    static UiGunIcon* Create(engine::Transform* parent) {
        UiGunIcon* icon = nullptr;
        while (!pool_.empty() && !icon) {
            icon = pool_.back().Get();
            pool_.pop_back();
        }
        if (!icon) icon = Make();
        icon->GetTransform()->SetParent(parent, false);
        icon->GetGameObject()->SetActive(true);
        return icon;
    }
    // Shows the entry; a gun not owned takes no taps unless canSelectNotOwned.
    void Refresh(const EquipIconData& entry, bool redDot, bool canSelectNotOwned, ClickAction click) {
        _data = entry;
        _redDot = redDot;
        _click = std::move(click);
        UiGunIconBind* bind = _bind.Get();
        if (XUI_Button* btn = bind->Btn.Get()) btn->SetInteractable(entry.Slot != nullptr || canSelectNotOwned);
        bind->BanBtn->GetGameObject()->SetActive(false);
        bind->LockImage->SetActive(false);
        bind->ScoreUp->SetActive(false);
        bind->ShowDmg(false);
        BSelect(false);
    }
    const EquipIconData* Data() const { return _data ? &*_data : nullptr; }
    UiGunIconBind* Bind() const { return _bind.Get(); }
    bool BSelect() const { return _select; }
    void BSelect(bool select) {
        _select = select;
        if (engine::GameObject* mark = _bind->SelectImg.Get()) mark->SetActive(select);
    }
    void DoRecycle() {
        _data.reset();
        _click = nullptr;
        _bind->clickBanBtnAction = nullptr;
        BSelect(false);
        GetTransform()->SetParent(nullptr, false);
        GetGameObject()->SetActive(false);
        pool_.emplace_back(this);
    }

private:
    static engine::GameObject* Child(engine::Transform* parent, const char* name, bool button) {
        engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
        rect->SetSizeDelta({160, 160});
        rect->GetGameObject()->AddComponent<XUI_Image>();
        if (button) rect->GetGameObject()->AddComponent<XUI_Button>();
        return rect->GetGameObject();
    }
    static UiGunIcon* Make() {
        engine::RectTransform* root = engine::RectTransform::Create("UiGunIcon", nullptr);
        root->SetSizeDelta({160, 160});
        UiGunIconBind* bind = root->GetGameObject()->AddComponent<UiGunIconBind>();
        bind->Btn = Child(root, "Btn", true)->GetComponent<XUI_Button>();
        bind->LockImage = Child(root, "LockImage", false);
        bind->ScoreUp = Child(root, "ScoreUp", false);
        bind->Dmg = Child(root, "Dmg", false);
        bind->SelectImg = Child(root, "SelectImg", false);
        bind->BanBtn = Child(root, "BanBtn", true)->GetComponent<XUI_Button>();
        UiGunIcon* icon = root->GetGameObject()->AddComponent<UiGunIcon>();
        icon->_bind = bind;
        engine::Ref<UiGunIcon> self = icon;
        bind->Btn->onClick.AddListener([self] {
            UiGunIcon* i = self.Get();
            if (i && i->_click && i->_data) i->_click(*i->_data);
        });
        engine::Ref<UiGunIconBind> b = bind;
        bind->BanBtn->onClick.AddListener([b] {
            if (b && b->clickBanBtnAction) b->clickBanBtnAction();
        });
        return icon;
    }

    engine::Ref<UiGunIconBind> _bind;
    std::optional<EquipIconData> _data;
    bool _redDot = false;
    bool _select = false;
    ClickAction _click;
    static inline std::vector<engine::Ref<UiGunIcon>> pool_;
};
