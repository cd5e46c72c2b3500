/*
 * Draws one tree node from the talent's state and reports taps through a callback. Refresh stores
 * the index, callback and state, looks up the config row and stored level, then switches the
 * widgets by state. OnClick only passes the stored index on; the Selected mark is left to whoever
 * owns the nodes. Refresh must run again after a level change, since the node does not listen for
 * events.
 */
#include "game/ui/herogun/UiHeroLevelUpNodeBind.h"

#include <string>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UiHeroLevelUpNodeBind) {
    r.Field("Btn", &UiHeroLevelUpNodeBind::Btn);
    r.Field("ProcessBarFg", &UiHeroLevelUpNodeBind::ProcessBarFg);
    r.Field("ProcessBar", &UiHeroLevelUpNodeBind::ProcessBar);
    r.Field("Icon", &UiHeroLevelUpNodeBind::Icon);
    r.Field("LockBg", &UiHeroLevelUpNodeBind::LockBg);
    r.Field("Value", &UiHeroLevelUpNodeBind::Value);
    r.Field("Selected", &UiHeroLevelUpNodeBind::Selected);
    r.Field("greenStar", &UiHeroLevelUpNodeBind::greenStar);
    r.Field("iconLock", &UiHeroLevelUpNodeBind::iconLock);
    r.Field("grayStar", &UiHeroLevelUpNodeBind::grayStar);
}

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) Show(c->GetGameObject(), on);
}

}  // namespace

void UiHeroLevelUpNodeBind::OnCreate() {
    HOTFIX(UiHeroLevelUpNodeBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) b->onClick.AddListener(this, &UiHeroLevelUpNodeBind::OnClick);
}

void UiHeroLevelUpNodeBind::OnClick() {
    HOTFIX(UiHeroLevelUpNodeBind, OnClick);
    // The callback must not lead to Refresh on this same node, since that would replace _onSelect
    // while it is still running. The window's OnSelect keeps to this by changing only the marks
    // and the detail item.
    if (_onSelect) _onSelect(_index);
}

void UiHeroLevelUpNodeBind::Refresh(int32_t streetId, int32_t index, SelectAction onSelect) {
    HOTFIX(UiHeroLevelUpNodeBind, Refresh, streetId, index, onSelect);
    using State = StreetDataMgr::AbilityState;
    _index = index;
    _onSelect = std::move(onSelect);
    _state = StreetDataMgr::GetAbilityState(streetId, index);
    deploy = AbilityDeploy::GetDeploy(streetId, index);
    // Index and callback are already set here, so a node without a config row still answers taps,
    // but its widgets keep their earlier look.
    if (!deploy) return;
    XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, deploy->icon, false);
    PassivitySkillDeploy* skill = TableMgr::GetDeploy<PassivitySkillDeploy>(deploy->passivityId);
    auto textAt = [skill](float level) { return skill ? skill->GetValue(level) : std::string(); };
    const StreetInfo* info = StreetDataMgr::GetStreetInfo(streetId);
    const int32_t* held = info ? info->LevelUpInfo.Find(index) : nullptr;
    // No stored entry counts as level 0.
    const int32_t level = held ? *held : 0;
    XUI_Text* value = Value.Get();
    switch (_state) {
        case State::LOCKED:
            Show(LockBg.Get(), true);
            Show(grayStar.Get(), false);
            Show(iconLock.Get(), true);
            Show(ProcessBar.Get(), false);
            // Hidden through its canvas group, so the other states must show it again the same
            // way, as each of them does.
            if (value) value->SetActiveByCanvasGroup(false);
            Show(greenStar.Get(), false);
            break;
        case State::CAN_UNLOCK:
            Show(LockBg.Get(), true);
            Show(grayStar.Get(), true);
            Show(iconLock.Get(), false);
            Show(ProcessBar.Get(), false);
            if (value) {
                value->SetActiveByCanvasGroup(true);
                // Nothing is stored yet, so the text previews what level 1 would give.
                value->SetText(textAt(1.0f));
            }
            Show(greenStar.Get(), false);
            break;
        case State::CAN_LEVEL_UP:
            Show(LockBg.Get(), false);
            Show(ProcessBar.Get(), true);
            if (XUI_Image* fill = ProcessBarFg.Get())
                fill->SetFillAmount(deploy->max > 0 ? static_cast<float>(level) / static_cast<float>(deploy->max) : 0);
            if (value) {
                value->SetActiveByCanvasGroup(true);
                value->SetText(textAt(static_cast<float>(level)));
            }
            Show(greenStar.Get(), false);
            break;
        case State::FULL:
            Show(LockBg.Get(), false);
            // A full talent needs no bar; the green star takes its place, while the text still
            // shows the value at the stored level.
            Show(ProcessBar.Get(), false);
            if (value) {
                value->SetActiveByCanvasGroup(true);
                value->SetText(textAt(static_cast<float>(level)));
            }
            Show(greenStar.Get(), true);
            break;
        // A state outside the four above leaves the widgets as they were, apart from the icon set
        // earlier.
        default: break;
    }
}
