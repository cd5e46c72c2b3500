/*
 * Draws the prizes when the wheel is shown, turns the arrow to a randomly picked slot and pays out
 * what that slot held. OnShow resets the state and has RandomReward fill _zpRewards; OnSure picks
 * an index into that list, and SpinStopped hands a copy of the entry to OnComplete after a delay.
 * List index, slot widget and arrow angle all stand for the same slot, so their order must stay in
 * step. _roting, _index and _done together allow one spin and one finish per showing. The finish
 * action runs from End, or is passed on to the buff panel when a buff is won.
 */
#include "game/ui/panels/UILuckyZhuanPan.h"

#include <optional>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/LuckyDraw.h"
#include "game/ui/panels/UILuckyBuffGeted.h"

ENGINE_REGISTER_COMPONENT(UILuckyZhuanPanItemBind) {
    r.Field("Name", &UILuckyZhuanPanItemBind::Name);
    r.Field("Icon", &UILuckyZhuanPanItemBind::Icon);
    r.Field("Effect", &UILuckyZhuanPanItemBind::Effect);
}

ENGINE_REGISTER_COMPONENT(UILuckyZhuanPanBind) {
    r.Field("Sure", &UILuckyZhuanPanBind::Sure);
    r.Field("Items", &UILuckyZhuanPanBind::Items);
    r.Field("Arrow", &UILuckyZhuanPanBind::Arrow);
}

ENGINE_REGISTER_COMPONENT(UILuckyZhuanPan) {}

namespace {

// A uniform pick among the row's values; 0 for an empty row.
float PickValue(const std::vector<float>& values) {
    if (values.empty()) return 0;
    // The size is passed as the upper bound and the result is used as an index, so this relies on
    // Range excluding that bound: three values give index 0, 1 or 2.
    return values[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(values.size())))];
}

// Turns a share into hit points of the current hero, based on GetFullHp or GetOriginMaxHp, with
// the fraction cut off: 0.3 of 1005 gives 301. Without a hero it is 0. Both the slot's label and
// the payout call it.
int64_t HealOf(float share, bool full) {
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return 0;
    CreatureAttrMgr* attr = hero->AttrMgr();
    return static_cast<int64_t>(share * static_cast<float>(full ? attr->GetFullHp() : attr->GetOriginMaxHp()));
}

}  // namespace

// Clearing _done re-arms the panel for this showing; while it stays true, OnSure, End and
// OnComplete return at once.
void UILuckyZhuanPan::ShowInfo(Action OnEventFinishAction) {
    HOTFIX_STATIC(UILuckyZhuanPan, ShowInfo, OnEventFinishAction);
    XUI_Manager::Show<UILuckyZhuanPan>([finish = std::move(OnEventFinishAction)](UILuckyZhuanPan* view) {
        view->OnEventFinishAction = finish;
        view->_done = false;
    });
}

void UILuckyZhuanPan::OnLoadFinish() {
    HOTFIX(UILuckyZhuanPan, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UILuckyZhuanPanBind>();
    // The other methods check _uiBind for null before using it, so a template without the bind
    // gets this error and no crash.
    if (!_uiBind) {
        Dbg::LogError("UILuckyZhuanPan: the template has no UILuckyZhuanPanBind");
        return;
    }
    if (XUI_Button* sure = _uiBind->Sure.Get()) sure->onClick.AddListener(this, &UILuckyZhuanPan::OnSure);
}

void UILuckyZhuanPan::OnEnable() {
    HOTFIX(UILuckyZhuanPan, OnEnable);
    XUI_OpenView::OnEnable();
    // Paired with the release in OnBeforeClose; both must name the same source, or the game stays
    // paused.
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UILuckyZhuanPan::OnBeforeClose() {
    HOTFIX(UILuckyZhuanPan, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

void UILuckyZhuanPan::OnShow() {
    HOTFIX(UILuckyZhuanPan, OnShow);
    XUI_OpenView::OnShow();
    // A spin left from an earlier showing would go on writing the arrow's angle, so it is stopped
    // before the arrow is set back to zero.
    _spin.Kill();
    _roting = false;
    // OnSure refuses to spin while _index is 0 or more, so this is what permits the next spin.
    _index = -1;
    UILuckyZhuanPanBind* bind = _uiBind.Get();
    if (bind && bind->Arrow) bind->Arrow->GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, 0));
    if (bind && bind->Sure) bind->Sure->isEnable(true);
    // Must come before the loop below, which paints the slots from _zpRewards.
    RandomReward();
    // Bounded by both lists, so a table with more or fewer rows than the template has slots never
    // reads past either end.
    for (size_t i = 0; bind && i < _zpRewards.size() && i < bind->Items.size(); ++i) {
        UILuckyZhuanPanItemBind* item = bind->Items[i].Get();
        if (!item) continue;
        // Undoes what SpinStopped leaves on a winning slot: the pulse in scale and the lit effect.
        item->GetTransform()->SetLocalScale(engine::Vector3::One);
        XUI_Utility::SetActive(item->Effect.Get(), false);
        XUI_Utility::SetSprite(item->Icon.Get(), _zpRewards[i].ImagePath, _zpRewards[i].Icon, false);
        if (XUI_Text* name = item->Name.Get()) name->SetText(_zpRewards[i].Name);
    }
    if (MissionAutoPlayMgr::IsAutoSelect() && bind) {
        engine::Ref<UILuckyZhuanPan> self = this;
        // The automatic press goes through OnSure as well, so its guards drop it if the player has
        // already started the spin.
        UIEffectUtil::AutoBtnClick(bind->Sure.Get(), [self] {
            if (UILuckyZhuanPan* view = self.Get()) view->OnSure();
        });
    }
    Sound::PlayUIAudioOneShot(UISoundId::UILuckyZhuanPan_Show);
}

void UILuckyZhuanPan::RandomReward() {
    HOTFIX(UILuckyZhuanPan, RandomReward);
    _zpRewards.clear();
    std::vector<LuckyZhuanPanDeploy*> rows;
    Mission* mission = Mission::ActiveMission();
    if (mission && mission->MissionDeploy() && mission->MissionDeploy()->SceneType == ESceneType::Endless) {
        // Endless rows are stored through the plain row type, so one loop below serves both
        // tables.
        for (LuckyZhuanPanEndlessDeploy* row : TableMgr::GetTable<LuckyZhuanPanEndlessDeploy>()) rows.push_back(row);
    } else {
        for (LuckyZhuanPanDeploy* row : TableMgr::GetTable<LuckyZhuanPanDeploy>()) rows.push_back(row);
    }
    // Table order becomes slot order: the n-th row that is not null is painted on Items[n] and
    // reached by the arrow at n times 60 degrees.
    for (LuckyZhuanPanDeploy* row : rows) {
        if (!row) continue;
        ZpData data;
        data.Key = row->Key;
        data.IsBig = row->IsBig;
        switch (row->Key) {
            case ELuckyZhuanPanKey::Buff: {
                // The buff is settled here and not at the payout, so the icon on the slot is the
                // buff the player gets.
                data.BuffId = RandomBuff(row);
                data.ImagePath = EImagePath::IconBuff;
                if (const BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(data.BuffId)) {
                    data.Icon = buff->Icon;
                    data.Name = buff->name;
                } else {
                    Dbg::LogError("转盘配了不存在的buffId:" + std::to_string(data.BuffId));
                }
                break;
            }
            case ELuckyZhuanPanKey::Money:
                data.GiveGold = static_cast<int64_t>(PickValue(row->Value));
                data.Icon = row->Icon;
                data.Name = row->Name;
                data.ImagePath = EImagePath::Icon;
                break;
            case ELuckyZhuanPanKey::Cure:
            case ELuckyZhuanPanKey::CureFull:
                data.CureHp = PickValue(row->Value);
                data.Icon = row->Icon;
                data.ImagePath = EImagePath::IconBuff;
                // The label shows the heal for the hero as he is now; OnComplete works the amount
                // out again from CureHp when it pays.
                data.Name = engine::Format(G::R(row->Name), XUI_Utility::TransNumTo_K_M(HealOf(
                                                                data.CureHp, row->Key == ELuckyZhuanPanKey::CureFull)));
                break;
            // A row of another kind still takes up its slot, which keeps the later indexes
            // aligned; if it is chosen, OnComplete logs it and ends.
            default: break;
        }
        _zpRewards.push_back(std::move(data));
    }
    UILuckyZhuanPanBind* bind = _uiBind.Get();
    if (bind && _zpRewards.size() != bind->Items.size()) Dbg::LogError("转盘的配置的格子数量必须和UI一致！");
}

// Picks evenly among the row's ids that LuckyDraw allows at this moment. With ids 12, 15 and 18
// and 15 not allowed, 12 and 18 each have a chance of one half. If none is allowed it shows a tip
// and returns the first id regardless; a missing or empty row gives 0.
int32_t UILuckyZhuanPan::RandomBuff(LuckyZhuanPanDeploy* deploy) {
    HOTFIX(UILuckyZhuanPan, RandomBuff, deploy);
    _randomBuffList.clear();
    if (!deploy || deploy->Value.empty()) return 0;
    for (float value : deploy->Value) {
        const int32_t id = static_cast<int32_t>(value);
        if (LuckyDraw::BuffAllowed(id)) _randomBuffList.push_back(id);
    }
    if (!_randomBuffList.empty())
        return _randomBuffList[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int32_t>(_randomBuffList.size())))];
    UiPanelTips::Show(G::R("转盘中已经没有满足条件的buff了，随便给一个"));
    return static_cast<int32_t>(deploy->Value[0]);
}

void UILuckyZhuanPan::OnSure() {
    HOTFIX(UILuckyZhuanPan, OnSure);
    UILuckyZhuanPanBind* bind = _uiBind.Get();
    // Covers the time of the spin, the wait after it and the time after the end, so a second press
    // cannot draw another prize.
    if (_roting || _index >= 0 || _done || !bind) return;
    if (bind->Sure) bind->Sure->isEnable(false);
    if (_zpRewards.empty()) {
        Dbg::LogError("UILuckyZhuanPan: the wheel has no prizes");
        return End();
    }
    // Every slot is equally likely, big or not.
    const int32_t index = engine::Random::Range(0, static_cast<int32_t>(_zpRewards.size()));
    _index = index;
    _roting = true;
    // The tween reads its start from _rote, so this makes it begin at the angle 0 that OnShow gave
    // the arrow.
    _rote = 0;
    Sound::PlayUIAudioOneShot(UISoundId::ZpStart);
    engine::Ref<UILuckyZhuanPan> self = this;
    const float time = MissionAutoPlayMgr::IsAutoSelect() ? AutoSpinTime : SpinTime;
    // The end angle is three turns plus 60 degrees per slot, all negative: index 2 gives -1080 -
    // 120 = -1200, which looks the same as -120. The 60 assumes six slots.
    _spin = engine::Tweens::To([this] { return _rote; },
                               [this](float v) {
                                   _rote = v;
                                   if (UILuckyZhuanPanBind* b = _uiBind.Get(); b && b->Arrow)
                                       b->Arrow->GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, _rote));
                               },
                               -1080.0f - 60.0f * static_cast<float>(index), time, this)
                .SetEase(engine::Ease::OutQuad)
                .SetUpdate(engine::TweenTime::Unscaled)
                .OnComplete([self, index] {
                    if (UILuckyZhuanPan* view = self.Get()) view->SpinStopped(index);
                });
}

void UILuckyZhuanPan::SpinStopped(int32_t index) {
    HOTFIX(UILuckyZhuanPan, SpinStopped, index);
    _roting = false;
    UILuckyZhuanPanBind* bind = _uiBind.Get();
    UILuckyZhuanPanItemBind* item = bind && index < static_cast<int32_t>(bind->Items.size())
                                        ? bind->Items[static_cast<size_t>(index)].Get()
                                        : nullptr;
    // A missing slot widget costs only the highlight; the prize is still paid below.
    if (item) {
        XUI_Utility::SetActive(item->Effect.Get(), true);
        engine::Transform* t = item->GetTransform();
        engine::Tweens::Scale(t, 1.1f, 0.3f).SetUpdate(engine::TweenTime::Unscaled).OnComplete([t] {
            engine::Tweens::Scale(t, 1.0f, 0.3f).SetUpdate(engine::TweenTime::Unscaled);
        });
    }
    Sound::PlayUIAudioOneShot(UISoundId::ZpEnd);
    // Copied so that the delayed call holds its own prize and does not depend on _zpRewards two
    // seconds later.
    ZpData data = _zpRewards[static_cast<size_t>(index)];
    engine::Ref<UILuckyZhuanPan> self = this;
    engine::Tweens::DelayedCall(
        GrantDelay,
        [self, data] {
            if (UILuckyZhuanPan* view = self.Get()) view->OnComplete(data);
        },
        true);
}

void UILuckyZhuanPan::End() {
    HOTFIX(UILuckyZhuanPan, End);
    if (_done) return;
    _done = true;
    // Closed first: the next step of the chain may hold the same pause source.
    XUI_Manager::Close(this, nullptr);
    // Taken out of the member before it is called, because the action may open the wheel again and
    // set a new one, which clearing afterwards would wipe.
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    if (finish) finish();
}

// Pays the prize and decides when the chain goes on: at once after a heal, after the dialog for
// diamonds, and through UILuckyBuffGeted for a buff.
void UILuckyZhuanPan::OnComplete(ZpData data) {
    HOTFIX(UILuckyZhuanPan, OnComplete, data);
    if (_done) return;
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) {
        Dbg::LogError("UILuckyZhuanPan: no hero at the end of the spin");
        return End();
    }
    Sound::PlayUIAudioOneShot(UISoundId::ZpEnd);
    switch (data.Key) {
        case ELuckyZhuanPanKey::Buff:
            // Checked again because RandomReward logs a missing buff row but keeps the slot.
            if (!TableMgr::GetDeploy<BuffDeploy>(data.BuffId)) {
                Dbg::LogError("转盘配了不存在的buffId:" + std::to_string(data.BuffId));
                End();
            } else {
                // Does the work of End by hand, since the finish action must not run yet but
                // travel on to the next panel.
                _done = true;
                Action finish = std::move(OnEventFinishAction);
                OnEventFinishAction = nullptr;
                // Closed first: the bonus list holds the same pause source, which this close clears.
                XUI_Manager::Close(this, nullptr);
                UILuckyBuffGeted::ShowInfo(data.BuffId, "UILuckyZhuanPan", std::move(finish), 0);
            }
            break;
        case ELuckyZhuanPanKey::Money: {
            // The diamonds are added before the dialog opens; its button only leads to End.
            PlayerDataMgr::AddMoney(data.GiveGold, "ZhuanPan");
            engine::Ref<UILuckyZhuanPan> self = this;
            UIDialog::ShowSingle(engine::Format(G::R("获得钻石{0}"), data.GiveGold), "", "", [self] {
                if (UILuckyZhuanPan* view = self.Get()) view->End();
            });
            break;
        }
        case ELuckyZhuanPanKey::Cure:
        case ELuckyZhuanPanKey::CureFull: {
            const int64_t amount = HealOf(data.CureHp, data.Key == ELuckyZhuanPanKey::CureFull);
            hero->AttrMgr()->CureHp(amount, hero, false, true, 0, std::nullopt);
            UiHurtNumberX::CreateBuffTips(hero,
                                          engine::Format(G::R("回复血量+{0}"), XUI_Utility::TransNumTo_K_M(amount)),
                                          UiHurtNumberX::CureColor, 0, 0);
            End();
            break;
        }
        default:
            Dbg::LogError("UILuckyZhuanPan: a slot of unknown kind " + std::to_string(static_cast<int32_t>(data.Key)));
            End();
            break;
    }
    // Reached from every case of the switch, for diamonds while the dialog may still be open. It
    // uses only the data parameter, so it does not matter that the panel may already be closed.
    EndlessMgr::OnZhuanpan(data.IsBig);
    TaskTrigger::Trigger_OnZhuanPanGetReward(data.IsBig);
}
