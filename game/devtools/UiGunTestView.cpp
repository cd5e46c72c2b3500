/*
 * Lists the guns and skills of the item table and gives the tapped one to the hero. Showing the
 * view rebuilds the list, and each entry remembers whether it is a gun, which decides the handler
 * for its tap. Both handlers read the item id from the entry's object name. The gun goes straight
 * to the hero as a new record, while the skill is handed to the skill test view's shared routine.
 */
#include "game/devtools/UiGunTestView.h"

#include <optional>
#include <string>

#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/devtools/UiSkillTestView.h"
#include "game/hero/Character.h"
#include "game/hero/EquipedDataBase.h"
#include "game/kernel/Dbg.h"
#include "game/progress/EquipDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiGunTestView) {}

namespace {

// The active creature may be of a wider type than Character, which the gun pick-up needs. No
// creature and one of another type both give null and the same log line, so callers only test for
// null.
Character* Hero() {
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) Dbg::LogError("UiGunTestView: no hero to give the gun to");
    return hero;
}

}  // namespace

void UiGunTestView::Show() {
    HOTFIX_STATIC(UiGunTestView, Show);
    XUI_Manager::Show<UiGunTestView>([](UiGunTestView* view) { view->RefreshUi(); });
}

void UiGunTestView::OnLoadFinish() {
    HOTFIX(UiGunTestView, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiBind = GetComponent<UiTestViewBind>();
    if (UiTestViewBind* bind = _uiBind.Get())
        if (XUI_Button* close = bind->Close.Get()) close->onClick.AddListener(this, &UiGunTestView::OnClickClose);
}

void UiGunTestView::OnClickClose() {
    HOTFIX(UiGunTestView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}

void UiGunTestView::RefreshUi() {
    HOTFIX(UiGunTestView, RefreshUi);
    UiTestViewBind* bind = _uiBind.Get();
    if (!bind) return;
    // Emptied before filling, since a second show would otherwise append every item again.
    bind->ClearEntries();
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>()) {
        if (!item || (item->type != EItemType::Gun && item->type != EItemType::Skill)) continue;
        const std::string id = std::to_string(item->id);
        // The kind is copied into the entry's handler, so a tap needs neither the table row nor a
        // second look-up. Only two types pass the filter above, so whatever is not a gun here is a
        // skill.
        const bool gun = item->type == EItemType::Gun;
        bind->AddEntry(item->name + "_" + id, id, [this, gun](engine::GameObject* entry) {
            if (gun) PickGun(entry);
            else PickSkill(entry);
        });
    }
}

void UiGunTestView::PickGun(engine::GameObject* entry) {
    HOTFIX(UiGunTestView, PickGun, entry);
    const std::optional<int32_t> id = UiTestViewBind::EntryId(entry);
    // The hero is looked up only for a valid id. Without an id or a hero the handler stops here
    // and the list stays open for another try.
    Character* hero = id ? Hero() : nullptr;
    if (!hero) return;
    // A gun the gun table lacks is logged by the record's maker and given to no one.
    if (std::shared_ptr<ItemSourceData> gun = EquipDataMgr::CreateGunData(*id, 1))
        hero->PickUpGun(gun, EEquipSlot::Weapon1, PickBulletCount, true, nullptr);
    // Reached even when no gun record was made, so past the checks above a tap closes the list
    // either way.
    XUI_Manager::Close(this, nullptr);
}

void UiGunTestView::PickSkill(engine::GameObject* entry) {
    HOTFIX(UiGunTestView, PickSkill, entry);
    const std::optional<int32_t> id = UiTestViewBind::EntryId(entry);
    // The id is tested first, so the skill routine is not called without one. Its result decides
    // the close: when it returns false the list stays open, unlike the gun path.
    if (id && UiSkillTestView::GiveHeroSkill(*id, "UiGunTestView")) XUI_Manager::Close(this, nullptr);
}
