/*
 * Draws a batch of buffs, shows it as cards and passes the chosen one on. ShowInfo opens the panel
 * and hands over to OnReady, which draws through the mission's manager. The first entry of the
 * manager's BuffsCache is the shared state: UpdateItems sorts it, the cards show it and a pick
 * refers to it by position, so OnReady and OnAdOver both run UpdateItems after drawing. Player
 * taps and automatic picks meet in ItemClick, which closes the panel and calls
 * UIRougeLikeBuffGeted::TryShow; that can lead back to ShowInfo while picks are due.
 */
#include "game/ui/panels/UIRougeLikeBuffPanel.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/platform/AdMgr.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"

ENGINE_REGISTER_COMPONENT(UIRougeLikeBuffPanelBind) {
    r.Field("Items", &UIRougeLikeBuffPanelBind::Items);
    r.Field("BtnAd", &UIRougeLikeBuffPanelBind::BtnAd);
    r.Field("Tips", &UIRougeLikeBuffPanelBind::Tips);
    r.Field("DebugCloseButton", &UIRougeLikeBuffPanelBind::DebugCloseButton);
    r.Field("DebugRandom1000", &UIRougeLikeBuffPanelBind::DebugRandom1000);
}

ENGINE_REGISTER_COMPONENT(UIRougeLikeBuffPanel) {}

void UIRougeLikeBuffPanel::ShowInfo(Action onFinish) {
    HOTFIX_STATIC(UIRougeLikeBuffPanel, ShowInfo, onFinish);
    XUI_Manager::Show<UIRougeLikeBuffPanel>(
        [onFinish = std::move(onFinish)](UIRougeLikeBuffPanel* panel) { panel->OnReady(onFinish); });
}

// Null rows count as rarity 0 and so come before rows of positive rarity. The plain < gives
// std::sort the strict ordering it requires: equal rarities compare false both ways, and their
// order among themselves is not fixed.
bool UIRougeLikeBuffPanel::SortBuff(const RougeLikePoolDeploy* a, const RougeLikePoolDeploy* b) {
    HOTFIX_STATIC(UIRougeLikeBuffPanel, SortBuff, a, b);
    const int32_t ra = a ? a->rarity : 0;
    const int32_t rb = b ? b->rarity : 0;
    return ra < rb;
}

void UIRougeLikeBuffPanel::Reseed() {
    HOTFIX_STATIC(UIRougeLikeBuffPanel, Reseed);
    // Going through uint32_t keeps the low 32 bits of the tick count, the part that moves fastest;
    // the high bits hardly change between two draws.
    engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(engine::DateTime::UtcNow().Ticks())));
}

::RougeLikeMgr* UIRougeLikeBuffPanel::Mgr() {
    HOTFIX_STATIC(UIRougeLikeBuffPanel, Mgr);
    // Looked up on each call instead of being stored, because the active mission can change while
    // the panel exists. The result is null without a mission, so callers test it.
    Mission* mission = Mission::ActiveMission();
    return mission ? mission->RougeLikeMgr() : nullptr;
}

void UIRougeLikeBuffPanel::OnLoadFinish() {
    HOTFIX(UIRougeLikeBuffPanel, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIRougeLikeBuffPanelBind>();
    UIRougeLikeBuffPanelBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UIRougeLikeBuffPanel: the template has no UIRougeLikeBuffPanelBind");
        return;
    }
    // The position in Items becomes the card's index, and UpdateItems lays out the rows by the
    // same position, so the order of this list ties a click to its row.
    for (size_t i = 0; i < bind->Items.size(); ++i) {
        if (UIBuffBigIconBind* card = bind->Items[i].Get()) card->Init(static_cast<int32_t>(i));
    }
    if (XUI_Button* b = bind->BtnAd.Get()) b->onClick.AddListener(this, &UIRougeLikeBuffPanel::OnClickAd);
    if (XUI_Button* b = bind->DebugCloseButton.Get()) b->onClick.AddListener(this, &UIRougeLikeBuffPanel::OnDebugClose);
    if (XUI_Button* b = bind->DebugRandom1000.Get())
        b->onClick.AddListener(this, &UIRougeLikeBuffPanel::OnDebugRandom1000);
}

void UIRougeLikeBuffPanel::OnEnable() {
    HOTFIX(UIRougeLikeBuffPanel, OnEnable);
    XUI_Instance::OnEnable();
    // Given back in OnClose under the same source. The doubling offer uses a source of its own,
    // BuffGet, so each view pairs its own pause and release.
    GamePause::PauseGame(EPauseFrom::BuffSelect);
}

void UIRougeLikeBuffPanel::OnShow() {
    HOTFIX(UIRougeLikeBuffPanel, OnShow);
    XUI_Instance::OnShow();
    Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Show);
}

void UIRougeLikeBuffPanel::OnClose(CloseNotify notify) {
    HOTFIX(UIRougeLikeBuffPanel, OnClose, notify);
    GamePause::DoContionueGame(EPauseFrom::BuffSelect);
    XUI_Instance::OnClose(std::move(notify));
}

void UIRougeLikeBuffPanel::OnReady(Action onFinish) {
    HOTFIX(UIRougeLikeBuffPanel, OnReady, onFinish);
    Reseed();
    ::RougeLikeMgr* mgr = Mgr();
    if (mgr) mgr->RandomBatchBuffs(false);
    // Nothing to choose from (the mission has no pool rows): an empty choice would hold the
    // wave for good, so the picks are dropped and the chain goes on.
    if (!mgr || mgr->BuffsCache.empty() || mgr->BuffsCache.front().Buffs.empty()) {
        Dbg::LogError("UIRougeLikeBuffPanel: no buffs to choose from, the picks are skipped");
        if (mgr) mgr->SkipSelectBuff();
        // onFinish is still the local argument here and not yet the member, so it can be called
        // after the close without touching the panel.
        XUI_Manager::Close(this, nullptr);
        if (onFinish) onFinish();
        return;
    }
    UpdateItems();
    if (UIRougeLikeBuffPanelBind* bind = _uiBind.Get()) {
        if (XUI_Button* ad = bind->BtnAd.Get()) ad->SetActiveByCanvasGroup(AdMgr::CanShowFightAd());
    }
    UpdateTips();
    // Stored before the automatic pick is started, because ItemClick takes the action from this
    // member.
    OnEventFinishAction = std::move(onFinish);
    if (MissionAutoPlayMgr::IsAutoSelect()) DelayItemClick();
}

void UIRougeLikeBuffPanel::UpdateItems() {
    HOTFIX(UIRougeLikeBuffPanel, UpdateItems);
    ::RougeLikeMgr* mgr = Mgr();
    UIRougeLikeBuffPanelBind* bind = _uiBind.Get();
    if (!mgr || !bind || mgr->BuffsCache.empty() || mgr->BuffsCache.front().Buffs.empty()) return;
    std::vector<RougeLikePoolDeploy*>& rows = mgr->BuffsCache.front().Buffs;
    // In place: a pick names its row by the card's index.
    std::sort(rows.begin(), rows.end(), &UIRougeLikeBuffPanel::SortBuff);
    // Cards of an earlier batch are hidden first; going from 3 rows to 2 would otherwise leave the
    // third card on screen.
    for (const auto& item : bind->Items) {
        if (UIBuffBigIconBind* card = item.Get()) card->GetGameObject()->SetActive(false);
    }
    Mission* mission = Mission::ActiveMission();
    const int32_t missionId = mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
    engine::Ref<UIRougeLikeBuffPanel> self = this;
    for (size_t i = 0; i < rows.size(); ++i) {
        RougeLikePoolDeploy* row = rows[i];
        // A null row keeps its position: sorted as null, 1, 3, the rows leave card 0 hidden and
        // fill cards 1 and 2, so card index and row index still agree.
        if (!row) continue;
        // The template needs at least as many cards as a batch has rows. After the ascending sort,
        // the rows cut off here would be those of the highest rarity.
        if (i >= bind->Items.size()) {
            engine::Log::Error("UIRougeLikeBuffPanel: more rows than cards");
            break;
        }
        UIBuffBigIconBind* card = bind->Items[i].Get();
        if (!card) continue;
        // The card gets its content before it is made active. The callback holds a Ref, so a click
        // that arrives after the panel is gone does nothing.
        card->Refresh(
            row->buffId,
            [self](int32_t index, int32_t buffId) {
                if (UIRougeLikeBuffPanel* panel = self.Get()) panel->ItemClick(index, buffId);
            },
            false, missionId, false, row);
        card->GetGameObject()->SetActive(true);
    }
}

void UIRougeLikeBuffPanel::UpdateTips() {
    HOTFIX(UIRougeLikeBuffPanel, UpdateTips);
    UIRougeLikeBuffPanelBind* bind = _uiBind.Get();
    ::RougeLikeMgr* mgr = Mgr();
    if (!bind || !bind->Tips || !mgr) return;
    const int32_t ads = mgr->GetAdCound();
    // The text tells what the next re-roll promises, chosen by the count from GetAdCound: at 0 or
    // below 2-star gear, at 1 at least two 2-star items, from 2 on at least one 3-star item.
    const char* key = ads <= 0   ? "换高级货后必出<size=36><color=red>2星</color></size>战术装备"
                      : ads == 1 ? "换高级货后至少出2个<size=36><color=red>2星</color></size>战术装备"
                                 : "换高级货后至少出1个<size=36><color=red>3星</color></size>战术装备";
    bind->Tips->SetText(G::R(key));
}

void UIRougeLikeBuffPanel::OnClickAd() {
    HOTFIX(UIRougeLikeBuffPanel, OnClickAd);
    engine::Ref<UIRougeLikeBuffPanel> self = this;
    // The callback can arrive after the panel is gone, so it goes through the Ref and does nothing
    // then.
    AdMgr::ShowAd(EAdType::ChangeBuff, [self] {
        if (UIRougeLikeBuffPanel* panel = self.Get()) panel->OnAdOver();
    });
}

void UIRougeLikeBuffPanel::OnAdOver() {
    HOTFIX(UIRougeLikeBuffPanel, OnAdOver);
    ::RougeLikeMgr* mgr = Mgr();
    if (!mgr) return;
    Reseed();
    // The draw comes first because both refreshes read the manager: the tip its ad count, the
    // cards its first batch. The finish action stays as it was, so a re-roll does not use up the
    // pick.
    mgr->RandomBatchBuffs(true);
    UpdateTips();
    UpdateItems();
}

void UIRougeLikeBuffPanel::ItemClick(int32_t index, int32_t buffId) {
    HOTFIX(UIRougeLikeBuffPanel, ItemClick, index, buffId);
    const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    // The sound belongs to the buff's master row; if the buff row or its master is missing, the
    // general select sound is played instead.
    const BuffMasterDeploy* master = row ? TableMgr::GetDeploy<BuffMasterDeploy>(row->MasterId) : nullptr;
    if (master) {
        Sound::PlayUiAudioOneShot(master->soundId);
    } else {
        Sound::PlayUIAudioOneShot(UISoundId::RougeLikeBuffPanel_Select);
    }
    // Taken out before Close. TryShow is static and gets everything as arguments, so nothing after
    // the close depends on the panel.
    Action finish = OnEventFinishAction;
    XUI_Manager::Close(this, nullptr);
    // The index refers to the batch as UpdateItems sorted it, so the batch must keep that order
    // until the offer has applied the pick.
    UIRougeLikeBuffGeted::TryShow(index, buffId, std::move(finish));
}

void UIRougeLikeBuffPanel::DelayItemClick() {
    HOTFIX(UIRougeLikeBuffPanel, DelayItemClick);
    ::RougeLikeMgr* mgr = Mgr();
    UIRougeLikeBuffPanelBind* bind = _uiBind.Get();
    if (!mgr || !bind || mgr->BuffsCache.empty()) return;
    const std::vector<RougeLikePoolDeploy*>& rows = mgr->BuffsCache.front().Buffs;
    const int32_t count = static_cast<int32_t>(rows.size());
    if (count == 0) return;
    // Draw only when some card qualifies, so the draw always ends.
    bool any = false;
    for (int32_t i = 0; i < count && !any; ++i) any = mgr->IsBestRarity(i, rows);
    // Stays 0 when no card qualifies, which after the ascending sort is a card of the lowest
    // rarity.
    int32_t index = 0;
    if (any) {
        // Draws until a card qualifies: with 3 rows of which only index 2 does, the draws 0, 1, 2
        // end at the third. When several qualify, this picks among them at random instead of
        // always taking the first.
        do {
            index = engine::Random::Range(0, count);
        } while (!mgr->IsBestRarity(index, rows));
    }
    // The index was drawn from the rows, but Items can be shorter and a row can be null. In either
    // case no automatic pick is made and the choice waits for the player.
    if (index >= static_cast<int32_t>(bind->Items.size()) || !rows[index]) return;
    UIBuffBigIconBind* card = bind->Items[index].Get();
    const int32_t buffId = rows[index]->buffId;
    engine::Ref<UIRougeLikeBuffPanel> self = this;
    // Index and id are captured as values because rows refers into the manager's cache, which may
    // change before the tap. The InOpen test keeps the tap from picking again after the player has
    // already chosen.
    UIEffectUtil::AutoBtnClick(card ? card->Btn.Get() : nullptr, [self, index, buffId] {
        UIRougeLikeBuffPanel* panel = self.Get();
        if (panel && panel->InOpen()) panel->ItemClick(index, buffId);
    });
}

void UIRougeLikeBuffPanel::OnDebugClose() {
    HOTFIX(UIRougeLikeBuffPanel, OnDebugClose);
    // Ends the chain without a pick: the caller's action runs, but neither the doubling offer nor
    // AddBuff is reached.
    Action finish = OnEventFinishAction;
    if (finish) finish();
    XUI_Manager::Close(this, nullptr);
}

void UIRougeLikeBuffPanel::OnDebugRandom1000() {
    HOTFIX(UIRougeLikeBuffPanel, OnDebugRandom1000);
    ::RougeLikeMgr* mgr = Mgr();
    Mission* mission = Mission::ActiveMission();
    const int32_t missionId = mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
    const RougeLikeMissionPoolDeploy* pool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(missionId);
    if (!mgr || !pool) return;
    std::map<const RougeLikeBuffRarityPoolDeploy*, int32_t> plans;
    for (int i = 0; i < 1000; ++i) {
        // A null plan is not counted, so the hits can add up to less than 1000. The map is keyed
        // by the row's address, so the plans are not listed in table order.
        if (const RougeLikeBuffRarityPoolDeploy* plan = mgr->PickBuffRarity(pool->poolId)) ++plans[plan];
    }
    std::string text;
    for (const auto& [plan, hits] : plans) {
        // The three star counts are run together as digits: a plan of 2, 1 and 0 that was drawn
        // 400 times reads "210:400".
        text += std::to_string(plan->buff_rarity_1) + std::to_string(plan->buff_rarity_2) +
                std::to_string(plan->buff_rarity_3) + ":" + std::to_string(hits) + " ";
    }
    UIDialog::Show(
        text, "", "", "",
        [] {
            ::RougeLikeMgr* rl = Mgr();
            // Fetched again because the dialog is answered later, when the mission may have ended.
            if (!rl) return;
            Reseed();
            std::map<std::string, int32_t> counts;
            std::vector<std::string> order;
            for (int i = 0; i < 1000; ++i) {
                rl->RandomBatchBuffs(false);
                if (rl->BuffsCache.empty()) continue;
                // Rows are counted, not batches, so 1000 batches of 3 valid rows give 3000 hits in
                // total.
                for (const RougeLikePoolDeploy* row : rl->BuffsCache.front().Buffs) {
                    const BuffDeploy* buff = row ? row->buffDeploy() : nullptr;
                    if (!buff) continue;
                    // The id is part of the key, so two buffs that share a name are counted apart.
                    const std::string key = buff->name + "(" + std::to_string(buff->id) + ")";
                    // The post-increment yields 0 only at a key's first hit, so each key enters
                    // order once. The list then follows first appearance, where walking the map
                    // would sort it by text.
                    if (counts[key]++ == 0) order.push_back(key);
                }
            }
            std::string list;
            for (const std::string& key : order) list += key + ":" + std::to_string(counts[key]) + " ";
            engine::Log::Info(list);
            // The text is captured by value, because the local string no longer exists when the
            // delayed call runs.
            engine::Tweens::DelayedCall(
                2.0f, [list] { UIDialog::ShowSingle(list, "", "", nullptr); }, true);
        },
        nullptr);
}
