/*
 * Lists the skill rows of the item table as tappable entries and gives the tapped one to the
 * active hero. Show passes RefreshUi to the manager as a callback, and RefreshUi rebuilds the list
 * through the bind component that OnLoadFinish caches, so without that component the list stays as
 * it was. Each entry carries its item id as object name, which OnEnter parses back and hands to
 * GiveHeroSkill.
 */
#include "game/devtools/UiSkillTestView.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/EquipDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiSkillTestView) {}

void UiSkillTestView::Show() {
    HOTFIX_STATIC(UiSkillTestView, Show);
    XUI_Manager::Show<UiSkillTestView>([](UiSkillTestView* view) { view->RefreshUi(); });
}

void UiSkillTestView::OnLoadFinish() {
    HOTFIX(UiSkillTestView, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiBind = GetComponent<UiTestViewBind>();
    if (UiTestViewBind* bind = _uiBind.Get())
        if (XUI_Button* close = bind->Close.Get()) close->onClick.AddListener(this, &UiSkillTestView::OnClickClose);
}

void UiSkillTestView::OnClickClose() {
    HOTFIX(UiSkillTestView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiSkillTestView::RefreshUi() {
    HOTFIX(UiSkillTestView, RefreshUi);
    UiTestViewBind* bind = _uiBind.Get();
    if (!bind) return;
    bind->ClearEntries();
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>()) {
        if (!item || item->type != EItemType::Skill) continue;
        const std::string id = std::to_string(item->id);
        // An item 1203 named Dash gets the label "Dash_1203" but the object name "1203", because
        // EntryId accepts nothing except a bare number.
        bind->AddEntry(item->name + "_" + id, id, [this](engine::GameObject* entry) { OnEnter(entry); });
    }
}

void UiSkillTestView::OnEnter(engine::GameObject* entry) {
    HOTFIX(UiSkillTestView, OnEnter, entry);
    const std::optional<int32_t> id = UiTestViewBind::EntryId(entry);
    // An unreadable name or a missing hero leaves the list open for another tap.
    if (id && GiveHeroSkill(*id, "UiSkillTestView")) XUI_Manager::Close(this, nullptr);
}

bool UiSkillTestView::GiveHeroSkill(int32_t itemId, const char* who) {
    HOTFIX_STATIC(UiSkillTestView, GiveHeroSkill, itemId, who);
    // The cast gives null both for no active creature and for one that is not a Character, so one
    // test covers the two cases.
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) {
        Dbg::LogError(std::string(who) + ": no hero to give the skill to");
        return false;
    }
    // The return value reports that a hero was found: a null record or a hero without a skill
    // manager skips the pick-up and still returns true.
    if (std::shared_ptr<ItemSourceData> skill = EquipDataMgr::CreateSkillData(itemId, 1))
        if (CharacterSkillMgr* skills = hero->SkillMgr()) skills->PickUpSkill(skill, EEquipSlot::Skill);
    return true;
}
