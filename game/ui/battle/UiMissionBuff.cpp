/*
 * Keeps two lists in step, the listed buffs and their icons: an add appends to both, a removal
 * takes one entry from each, and the sort that follows writes buff i into icon i. Only the buff
 * list is reordered, so an icon shows a given buff just until the next sort. The add event and the
 * resume step both end in AddBuff, which looks the id up first and so never lists it twice.
 * Listening starts when loading finishes and ends at destruction.
 */
#include "game/ui/battle/UiMissionBuff.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UiMissionBuffTips.h"

ENGINE_REGISTER_COMPONENT(UiMissionBuffBind) {
    r.Field("Grid", &UiMissionBuffBind::Grid);
    r.Field("TipsSlot", &UiMissionBuffBind::TipsSlot);
}

ENGINE_REGISTER_COMPONENT(UiMissionBuff) {}

namespace {

constexpr const char* AddEvent = "LocalCharacterAddBuff";
constexpr const char* RemoveEvent = "LocalCharacterRemoveBuff";

}  // namespace

void UiMissionBuff::OnLoadFinish() {
    HOTFIX(UiMissionBuff, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiMissionBuffBind>();
    // Loading goes on without the bind; the later uses test _bind and pass a null parent instead.
    if (!_bind) Dbg::LogError("UiMissionBuff: the template has no UiMissionBuffBind");
    SortList.clear();
    GameEventCenter::AddListener(AddEvent, {this, &UiMissionBuff::OnAddBuff});
    GameEventCenter::AddListener(RemoveEvent, {this, &UiMissionBuff::OnRemoveBuff});
    _listening = true;
    ReconnectInit();
}

void UiMissionBuff::OnDestroyed() {
    HOTFIX(UiMissionBuff, OnDestroyed);
    XUI_Instance::OnDestroyed();
    SortList.clear();
    // The icons go back through DoRecycle before the list is cleared, since the list is the
    // panel's only record of them.
    for (const engine::Ref<UiBuffSmallIcon>& ref : _buffIcons) {
        if (UiBuffSmallIcon* icon = ref.Get()) icon->DoRecycle();
    }
    _buffIcons.clear();
    if (_listening) {
        GameEventCenter::RemoveListener(AddEvent, {this, &UiMissionBuff::OnAddBuff});
        GameEventCenter::RemoveListener(RemoveEvent, {this, &UiMissionBuff::OnRemoveBuff});
    }
    _listening = false;
}

void UiMissionBuff::OnAddBuff(const EventArg& arg) {
    HOTFIX(UiMissionBuff, OnAddBuff, arg);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the
    // match is exact: an id sent as another integer type is refused here.
    const int32_t* id = std::any_cast<int32_t>(&arg);
    if (!id) {
        Dbg::LogError("OnAddBuff: the argument is not a buff id");
        return;
    }
    AddBuff(*id);
}

void UiMissionBuff::AddBuff(int32_t buffId) {
    HOTFIX(UiMissionBuff, AddBuff, buffId);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    Buff* buff = hero->BuffMgr()->GetBuffById(buffId);
    if (!buff) {
        Dbg::LogError("OnAddBuff Buff == null, buffId:" + std::to_string(buffId));
        return;
    }
    // A buff without a row or an icon name leaves before an icon is created, so the two lists stay
    // equally long.
    if (!buff->Deploy || buff->Deploy->Icon.empty()) return;
    // A buff already listed gets no second icon; the sort below still refreshes the one it has.
    if (!FindIcon(buffId)) {
        UiBuffSmallIcon* icon = UiBuffSmallIcon::Create(_bind ? _bind->Grid.Get() : nullptr);
        // Without a template the pool gives none: the buff is not listed.
        if (!icon) return;
        _buffIcons.emplace_back(icon);
        SortList.emplace_back(buff);
    }
    Sort();
}

void UiMissionBuff::OnRemoveBuff(const EventArg& arg) {
    HOTFIX(UiMissionBuff, OnRemoveBuff, arg);
    Buff* const* held = std::any_cast<Buff*>(&arg);
    Buff* buff = held ? *held : nullptr;
    if (!buff) {
        Dbg::LogError("OnRemoveBuff Buff == null, buffId:");
        return;
    }
    // A buff without a row searches for id 0, which FindIcon answers with null, so only the sort
    // runs.
    if (UiBuffSmallIcon* icon = FindIcon(buff->Deploy ? buff->Deploy->id : 0)) {
        // The icon is found before either list changes, and the raw pointer serves both the erase
        // and the recycling. With buffs A, B, C on icons 0, 1, 2, removing B drops icon 1, and the
        // sort then writes C into icon 2 again.
        std::erase_if(_buffIcons, [icon](const engine::Ref<UiBuffSmallIcon>& r) { return r.Get() == icon; });
        std::erase_if(SortList, [buff](const UiBuffRef& r) { return r.Get() == buff; });
        icon->DoRecycle();
    }
    Sort();
}

UiBuffSmallIcon* UiMissionBuff::FindIcon(int32_t buffId) {
    HOTFIX(UiMissionBuff, FindIcon, buffId);
    if (buffId == 0) return nullptr;
    for (const engine::Ref<UiBuffSmallIcon>& ref : _buffIcons) {
        UiBuffSmallIcon* icon = ref.Get();
        if (icon && icon->BuffId() == buffId) return icon;
    }
    return nullptr;
}

void UiMissionBuff::Sort() {
    HOTFIX(UiMissionBuff, Sort);
    // Dead handles and buffs without a row must go first, because the comparison below
    // dereferences both without a test.
    std::erase_if(SortList, [](const UiBuffRef& r) { return !r.Get() || !r.Get()->Deploy; });
    // Stable, so buffs with equal master ids keep their relative order and do not swap icons at
    // each refresh. If master ids 9 and 5 are listed and 7 is added, the order becomes 9, 7, 5:
    // the second icon now shows 7 and the new third one shows 5.
    std::stable_sort(SortList.begin(), SortList.end(), [](const UiBuffRef& a, const UiBuffRef& b) {
        return a.Get()->Deploy->MasterId > b.Get()->Deploy->MasterId;
    });
    const size_t n = std::min(SortList.size(), _buffIcons.size());
    for (size_t i = 0; i < n; ++i) {
        if (UiBuffSmallIcon* icon = _buffIcons[i].Get())
            icon->Refresh(SortList[i].Get(), [this](Buff* b) { OnClickBuffIcon(b); });
    }
}

void UiMissionBuff::OnClickBuffIcon(Buff* buff) {
    HOTFIX(UiMissionBuff, OnClickBuffIcon, buff);
    UiMissionBuffTips::Show(buff, _bind ? _bind->TipsSlot.Get() : nullptr);
}

void UiMissionBuff::ReconnectInit() {
    HOTFIX(UiMissionBuff, ReconnectInit);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    // A copy of the hero's list, so the loop does not depend on that list staying unchanged while
    // AddBuff runs.
    const std::vector<Buff*> buffs = hero->BuffMgr()->BuffList;
    if (buffs.size() < 2) return;
    for (Buff* buff : buffs) {
        if (!buff || !buff->Deploy || buff->Deploy->id == ResumeSkippedBuffId) continue;
        AddBuff(buff->Deploy->id);
    }
}
