/*
 * Shows one skin entry through an embedded skin cell and a set of pooled word lines. The shared
 * gun_reward helper brings up the view, OnLoadFinish wires both close buttons to the same handler,
 * and Refresh stores the continuation and draws. OnClose returns the lines and only then runs the
 * continuation.
 */
#include "game/ui/herogun/UiGunSkinReward.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/herogun/GunRewardShowing.h"
#include "game/ui/herogun/UiEquipWord.h"
#include "game/ui/herogun/UiGunSkinIconBind.h"

ENGINE_REGISTER_COMPONENT(UiGunSkinRewardBind) {
    r.Field("BtnClose", &UiGunSkinRewardBind::BtnClose);
    r.Field("CloseBg", &UiGunSkinRewardBind::CloseBg);
    r.Field("WordGrid", &UiGunSkinRewardBind::WordGrid);
    r.Field("SkinName", &UiGunSkinRewardBind::SkinName);
    r.Field("SkinIcon", &UiGunSkinRewardBind::SkinIcon);
}

ENGINE_REGISTER_COMPONENT(UiGunSkinReward) {}

void UiGunSkinReward::Show(const EquipIconData& data, std::function<void()> onClose) {
    HOTFIX_STATIC(UiGunSkinReward, Show, data, onClose);
    gun_reward::Show<UiGunSkinReward>(data, std::move(onClose), CloseNewest);
}

void UiGunSkinReward::OnLoadFinish() {
    HOTFIX(UiGunSkinReward, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGunSkinRewardBind>();
    if (!_bind) {
        Dbg::LogError("UiGunSkinReward: the template has no UiGunSkinRewardBind");
        return;
    }
    if (XUI_Button* b = _bind->CloseBg.Get()) b->onClick.AddListener(this, &UiGunSkinReward::CloseSelf);
    if (XUI_Button* b = _bind->BtnClose.Get()) b->onClick.AddListener(this, &UiGunSkinReward::CloseSelf);
}

void UiGunSkinReward::Refresh(const EquipIconData& data, std::function<void()> onClose) {
    HOTFIX(UiGunSkinReward, Refresh, data, onClose);
    // Kept even when the bind is missing, so closing an empty pop-up still runs it.
    _onClose = std::move(onClose);
    UiGunSkinRewardBind* bind = _bind.Get();
    if (!bind) return;
    if (UiGunSkinIconBind* cell = bind->SkinIcon.Get()) {
        // With a null action, a tap on the cell does nothing.
        cell->Refresh(data, nullptr);
        // The cell's Refresh returns early for a gun that is not owned and then leaves the frame
        // alone; this call hides it in that case too.
        cell->BSelect(false);
    }
    if (XUI_Text* t = bind->SkinName.Get()) t->SetText(data.Name);
    // _wordIcons must list exactly the lines on screen, so the old ones are returned before new
    // ones are created.
    RecycleWords();
    for (int32_t wordId : data.WordList) {
        if (UiEquipWord* line = UiEquipWord::Create(bind->WordGrid.Get())) {
            line->RefreshById(wordId);
            _wordIcons.emplace_back(line);
        }
    }
}

void UiGunSkinReward::RecycleWords() {
    HOTFIX(UiGunSkinReward, RecycleWords);
    // A line may have been destroyed meanwhile; its Ref then yields null and is skipped.
    for (const auto& line : _wordIcons)
        if (UiEquipWord* l = line.Get()) l->DoRecycle();
    _wordIcons.clear();
}

void UiGunSkinReward::CloseSelf() {
    HOTFIX(UiGunSkinReward, CloseSelf);
    XUI_Manager::Close(this, nullptr);
}

void UiGunSkinReward::OnClose(CloseNotify notify) {
    HOTFIX(UiGunSkinReward, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    RecycleWords();
    if (_onClose) {
        std::function<void()> run = std::move(_onClose);
        // Emptied by hand, since a moved-from std::function has no guaranteed state. Doing it
        // before the call means the continuation cannot be reached a second time through this
        // view.
        _onClose = nullptr;
        run();
    }
}
