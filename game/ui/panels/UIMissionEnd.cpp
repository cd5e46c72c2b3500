/*
 * Fills the result screen of a mission, plays it in as a timed sequence and sends the player
 * onward when it closes. ShowInfo pauses the game and stores the result, SetInfo builds the reward
 * and buff icons hidden, and the ShowAnim routine reveals them step by step until the back button
 * appears. An ad can raise the rewards on the icons already shown. OnClose stops the routine,
 * recycles the icons, releases the pause and goes to the city or to UIMissionEndLink. The icon
 * lists are shared by these steps, so the routine must be stopped before they are recycled.
 */
#include "game/ui/panels/UIMissionEnd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Mask.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/ItemMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIMissionEndLink.h"
#include "game/ui/shop/UiItemIcon.h"

ENGINE_REGISTER_COMPONENT(UIMissionEndBind) {
    r.Field("BtnAd", &UIMissionEndBind::BtnAd);
    r.Field("BtnBack", &UIMissionEndBind::BtnBack);
    r.Field("PassDesc", &UIMissionEndBind::PassDesc);
    r.Field("WaveText", &UIMissionEndBind::WaveText);
    r.Field("MultipleText", &UIMissionEndBind::MultipleText);
    r.Field("HeroImg", &UIMissionEndBind::HeroImg);
    r.Field("NormalRewardGrid", &UIMissionEndBind::NormalRewardGrid);
    r.Field("BuffRewardGrid", &UIMissionEndBind::BuffRewardGrid);
    r.Field("VictorRoot", &UIMissionEndBind::VictorRoot);
    r.Field("FailRoot", &UIMissionEndBind::FailRoot);
    r.Field("TitleRoot", &UIMissionEndBind::TitleRoot);
    r.Field("stageRoot", &UIMissionEndBind::stageRoot);
    r.Field("rewardRoot", &UIMissionEndBind::rewardRoot);
    r.Field("BuffRoot", &UIMissionEndBind::BuffRoot);
    r.Field("BuffPanel", &UIMissionEndBind::BuffPanel);
    r.Field("Mask", &UIMissionEndBind::Mask);
}

ENGINE_REGISTER_COMPONENT(UIMissionEnd) {}

namespace {

// The beat of the show sequence in seconds. A pop from PlayAni takes 0.2 seconds, so it is over
// before the next beat starts.
constexpr float kStep = 0.3f;

// The widget's game object, or null for an empty reference, which PlayAni accepts and ignores.
template <class W>
engine::GameObject* ObjectOf(const engine::Ref<W>& widget) {
    W* w = widget.Get();
    return w ? w->GetGameObject() : nullptr;
}

}  // namespace

void UIMissionEnd::ShowInfo(const MissionDeploy* missionDeploy, const Mission::MissionEndData& data) {
    HOTFIX_STATIC(UIMissionEnd, ShowInfo, missionDeploy, data);
    // Released in OnClose under the same source; every showing has to end there for the game to go
    // on.
    GamePause::PauseGame(EPauseFrom::Dead);
    // The result is captured by value, so the callback does not lean on the caller's reference.
    // missionDeploy is kept as a bare pointer and read again in OnClose, so the row must outlive
    // the panel.
    XUI_Manager::Show<UIMissionEnd>([missionDeploy, data](UIMissionEnd* view) {
        view->_missionDeploy = missionDeploy;
        // Has to be set before SetInfo, which reads the first-pass rewards from _data and is given
        // _data.NormalRewards by reference.
        view->_data = data;
        view->SetInfo(data.PassedAll, data.WaveId, data.FirstPass, view->_data.NormalRewards);
        GuideMgr::OnMissionOver(data.PassedAll, missionDeploy);
    });
}

void UIMissionEnd::OnLoadFinish() {
    HOTFIX(UIMissionEnd, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIMissionEndBind>();
    if (!_uiBind) {
        engine::Log::Error("UIMissionEnd: the template has no UIMissionEndBind");
        return;
    }
    if (XUI_Button* ad = _uiBind->BtnAd.Get()) ad->onClick.AddListener(this, &UIMissionEnd::OnClickAd);
    if (XUI_Button* back = _uiBind->BtnBack.Get()) {
        back->onClick.AddListener(this, &UIMissionEnd::OnClickBack);
        GuideMgr::SetGuideButtonName(back, "FIGHT_RETURN");
    }
}

void UIMissionEnd::OnClickBack() {
    HOTFIX(UIMissionEnd, OnClickBack);
    // Only closes; recycling, resuming and the choice of the next screen belong to OnClose, so
    // other ways of closing get them too.
    XUI_Manager::Close(this, nullptr);
}

// Builds the whole screen from the result and starts the show sequence. normalRewards is changed:
// on a first pass the first-pass rewards are appended to it, and since ShowInfo passes the panel's
// own list, _data then holds both. A second call on the same _data would append them again, which
// is why ShowInfo assigns fresh data before each call.
void UIMissionEnd::SetInfo(bool allPass, int32_t waveId, bool firstPass, std::vector<ItemIconData>& normalRewards) {
    HOTFIX(UIMissionEnd, SetInfo, allPass, waveId, firstPass, normalRewards);
    UIMissionEndBind* bind = _uiBind.Get();
    if (!bind) return;
    // 1. Icons of an earlier fill.
    DestoryRewardIcons();
    DestroyBuffIcons();
    // 2. The street's hero.
    const MissionData& record = MissionDataMgr::Data();
    const StreetListDeploy* street = TableMgr::GetDeploy<StreetListDeploy>(record.LastStreetId);
    // A missing street or role row leaves role null, and the hero image is then set with an empty
    // name.
    const RoleDeploy* role = street ? TableMgr::GetDeploy<RoleDeploy>(street->heroId) : nullptr;
    if (bind->HeroImg)
        XUI_Utility::SetSprite(bind->HeroImg.Get(), EImagePath::IconHero, role ? role->hero2d : "", false);
    // 3. No ad in the player's first street mission.
    _canAd = record.LastStreetMissionId > 1;
    if (bind->BtnAd) XUI_Utility::SetActive(bind->BtnAd->GetGameObject(), _canAd);
    // 4, 5. Header and waves.
    XUI_Utility::SetActive(bind->VictorRoot.Get(), allPass);
    XUI_Utility::SetActive(bind->FailRoot.Get(), !allPass);
    if (bind->WaveText) bind->WaveText->SetText(std::to_string(waveId));
    // 6. First-pass rewards after the normal ones.
    if (firstPass) normalRewards.insert(normalRewards.end(), _data.FirstRewards.begin(), _data.FirstRewards.end());
    // 7. One hidden icon per reward.
    for (const ItemIconData& reward : normalRewards) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(reward.ItemId);
        // A reward without an item row still gets an icon, of the ordinary kind and not the debris
        // kind.
        UiItemIcon* icon = UiItemIcon::Create(bind->NormalRewardGrid.Get(), item && item->IsDebrisIcon(),
                                              UiIconSize::Large);
        if (!icon) continue;
        icon->RefreshOnlyCount(reward);
        _rewardIcons.emplace_back(icon);
        // Hidden only after it is filled; PlayAni switches it on when the sequence reaches it.
        icon->GetGameObject()->SetActive(false);
    }
    // 8. The next chapter's new buffs.
    if (firstPass) {
        for (int32_t buffId : GetNextChapterNewBuffs()) {
            const BuffDeploy* buff = TableMgr::GetDeploy<BuffDeploy>(buffId);
            // A buff without a row is logged and left out, so the buff panel shows only if at
            // least one icon was really made.
            if (!buff) {
                engine::Log::Error("UIMissionEnd: no buff row " + std::to_string(buffId));
                continue;
            }
            UiItemIcon* icon = UiItemIcon::Create(bind->BuffRewardGrid.Get(), false, UiIconSize::Large);
            if (!icon) continue;
            icon->RefreshCustom(2, EImagePath::IconBuff, buff->Icon, buff->name, buff->name, nullptr);
            _newBuffIcons.emplace_back(icon);
            icon->GetGameObject()->SetActive(false);
        }
    }
    // 9, 10.
    XUI_Utility::SetActive(bind->BuffPanel.Get(), !_newBuffIcons.empty());
    // Called for its effect on EndlessMgr, not for its result. It reads the counts from the icons,
    // so it must follow the loop that creates them.
    CalculateTotalGold();
    // 11. The show sequence.
    float passPercent = _missionDeploy ? _missionDeploy->passedMin : 0.0f;
    // Maps the waves onto the mission's span of the street. With passedMin 10, passedMax 30 and
    // wave 5 of 20 it is 0.25 * 20 + 10 = 15. Without a positive WaveCount the division is skipped
    // and passedMin stands.
    if (_missionDeploy && _missionDeploy->WaveCount > 0) {
        passPercent = static_cast<float>(waveId) / static_cast<float>(_missionDeploy->WaveCount) *
                          (_missionDeploy->passedMax - _missionDeploy->passedMin) +
                      _missionDeploy->passedMin;
    }
    // A sequence from an earlier fill would still be working on icons that were recycled above.
    _anim.Stop();
    _anim = engine::Routines::Start(*this, ShowAnim(_newBuffIcons, _rewardIcons, waveId, passPercent));
}

// Finds the buffs that the mission with the next number offers and no mission up to the current
// one does. With current 3, a buff in the pools of missions 3 and 4 is left out, while one found
// only in mission 4's pool is returned. Each id appears once, in the order of the pool table.
// Without a mission row current is 0, so the result is what mission 1 offers.
std::vector<int32_t> UIMissionEnd::GetNextChapterNewBuffs() const {
    HOTFIX(UIMissionEnd, GetNextChapterNewBuffs);
    const int32_t current = _missionDeploy ? _missionDeploy->MissionNo : 0;
    std::vector<int32_t> known;
    std::vector<int32_t> next;
    for (const RougeLikePoolDeploy* pool : TableMgr::GetTable<RougeLikePoolDeploy>()) {
        // Ids above 1000 are never announced as new.
        if (pool->buffId > 1000) continue;
        for (const MissionDeploy* mission : TableMgr::GetTable<MissionDeploy>()) {
            if (mission->MissionNo < 1) continue;
            const RougeLikeMissionPoolDeploy* missionPool = TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(
                mission->id);
            if (!missionPool || missionPool->poolId != pool->poolId) continue;
            if (mission->MissionNo <= current) {
                known.push_back(pool->buffId);
            } else if (mission->MissionNo == current + 1) {
                // Duplicates are filtered here because this list becomes the result; known is only
                // searched, so repeats in it do no harm.
                if (std::find(next.begin(), next.end(), pool->buffId) == next.end()) next.push_back(pool->buffId);
            }
        }
    }
    std::vector<int32_t> result;
    for (int32_t id : next) {
        // Compared only after both loops are done, since a later row may still show that a buff
        // was known before.
        if (std::find(known.begin(), known.end(), id) == known.end()) result.push_back(id);
    }
    return result;
}

// Sums the counts of the icons whose item id is 1. Though const, it writes to EndlessMgr: a
// positive sum is stored there and its gold animation is requested, while a sum of 0 leaves both
// values as they were.
int64_t UIMissionEnd::CalculateTotalGold() const {
    HOTFIX(UIMissionEnd, CalculateTotalGold);
    int64_t gold = 0;
    for (const engine::Ref<UiItemIcon>& ref : _rewardIcons) {
        const UiItemIcon* icon = ref.Get();
        if (icon && icon->ItemData().ItemId == 1) gold += icon->ItemData().ItemCount;
    }
    if (gold > 0) {
        EndlessMgr::TotalGold = gold;
        EndlessMgr::ShowGoldAnim = true;
    }
    return gold;
}

void UIMissionEnd::SetPassText(int32_t percent) {
    HOTFIX(UIMissionEnd, SetPassText, percent);
    XUI_Text* desc = _uiBind ? _uiBind->PassDesc.Get() : nullptr;
    if (!desc) return;
    std::string text = G::R(PassDescKey);
    const std::string value = std::to_string(percent);
    // Replaces every {0} in the text. The search goes on behind the inserted number, so what was
    // just written is not scanned again.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    desc->SetText(text);
}

engine::Routine UIMissionEnd::ShowAnim(std::vector<engine::Ref<UiItemIcon>> buffIcons,
                                       std::vector<engine::Ref<UiItemIcon>> items, int32_t waveId, float passPercent) {
    HOTFIX_ROUTINE(UIMissionEnd, ShowAnim, buffIcons, items, waveId, passPercent);
    _animDone = false;
    UIMissionEndBind* bind = _uiBind.Get();
    if (!bind) co_return;
    engine::Ref<UIMissionEnd> self(this);
    // Sets the unscaled clock and records the tween in _tweens, from where OnDestroyed kills it.
    auto keep = [this](engine::Tween t) { _tweens.push_back(t.SetUpdate(engine::TweenTime::Unscaled)); };
    // 1. Title in; stage and hero placed and hidden; both buttons off.
    XUI_Utility::SetActive(bind->TitleRoot.Get(), false);
    if (bind->stageRoot) bind->stageRoot->SetLocalPosition({0, 260, 0});
    if (bind->HeroImg) {
        bind->HeroImg->GetTransform()->SetLocalPosition({0, 30, 0});
        bind->HeroImg->SetActiveByCanvasGroup(false);
    }
    if (bind->WaveText) bind->WaveText->SetActiveByCanvasGroup(false);
    // Both buttons stay off until the end of the sequence, so the player cannot leave or start an
    // ad while rewards are still appearing.
    XUI_Utility::SetActive(ObjectOf(bind->BtnBack), false);
    XUI_Utility::SetActive(ObjectOf(bind->BtnAd), false);
    PlayAni(bind->TitleRoot.Get());
    co_await engine::WaitRealSeconds(kStep);
    // 2. The waves counted up.
    if (XUI_Text* wave = bind->WaveText.Get()) {
        wave->SetActiveByCanvasGroup(true);
        wave->SetText("0");
        // Shared by the getter and the setter of the tween, which go on using it after this block
        // has been left.
        auto shown = std::make_shared<int>(0);
        engine::Ref<XUI_Text> label(wave);
        keep(engine::Tweens::To([shown] { return *shown; },
                                [shown, label](int v) {
                                    *shown = v;
                                    if (XUI_Text* t = label.Get()) t->SetText(std::to_string(v));
                                },
                                waveId, kStep, GetGameObject()));
    }
    co_await engine::WaitRealSeconds(kStep);
    // 3. The stage slides in; the mask goes when it is there.
    if (bind->stageRoot) {
        // The mask is switched off on completion and not after the wait, so it goes when the stage
        // has really arrived.
        keep(engine::Tweens::LocalMoveY(bind->stageRoot.Get(), 0, kStep).OnComplete([self] {
            UIMissionEnd* view = self.Get();
            if (view && view->_uiBind && view->_uiBind->Mask) view->_uiBind->Mask->SetEnabled(false);
        }));
    }
    co_await engine::WaitRealSeconds(kStep);
    // 4. The hero steps aside and fades in.
    if (XUI_Image* hero = bind->HeroImg.Get()) {
        keep(engine::Tweens::LocalMoveX(hero->GetTransform(), -180, kStep));
        engine::Ref<XUI_Image> image(hero);
        // Reads the present alpha as the start value, which is why the hero was hidden through its
        // canvas group above. If the image is gone the getter gives the end value 1.
        keep(engine::Tweens::To([image] { return image ? image->CanvasGroup()->Alpha() : 1.0f; },
                                [image](float v) {
                                    if (XUI_Image* i = image.Get()) i->CanvasGroup()->SetAlpha(v);
                                },
                                1.0f, kStep, GetGameObject()));
    }
    co_await engine::WaitRealSeconds(kStep);
    // 5, 6. The share of the street, counted to its ceiling.
    PlayAni(ObjectOf(bind->PassDesc));
    co_await engine::WaitRealSeconds(kStep);
    // Rounded up, so a share of 12.1 is shown as 13 and any progress above zero shows at least 1.
    const int32_t percent = static_cast<int32_t>(std::ceil(passPercent));
    SetPassText(0);
    {
        auto shown = std::make_shared<int>(0);
        keep(engine::Tweens::To([shown] { return *shown; },
                                [shown, self](int v) {
                                    *shown = v;
                                    if (UIMissionEnd* view = self.Get()) view->SetPassText(v);
                                },
                                percent, kStep, GetGameObject()));
    }
    co_await engine::WaitRealSeconds(kStep);
    // 7, 8. The rewards.
    if (bind->rewardRoot) keep(engine::Tweens::LocalMoveY(bind->rewardRoot.Get(), 0, 0.2f));
    co_await engine::WaitRealSeconds(kStep);
    // One beat per reward, so the sequence grows by 0.3 seconds with each icon.
    for (const engine::Ref<UiItemIcon>& icon : items) {
        PlayAni(ObjectOf(icon));
        co_await engine::WaitRealSeconds(kStep);
    }
    // 9. The new buffs.
    if (!buffIcons.empty()) {
        if (bind->BuffRoot) keep(engine::Tweens::LocalMoveY(bind->BuffRoot.Get(), 0, 0.2f));
        co_await engine::WaitRealSeconds(kStep);
        for (const engine::Ref<UiItemIcon>& icon : buffIcons) {
            PlayAni(ObjectOf(icon));
            co_await engine::WaitRealSeconds(kStep);
        }
    }
    // 10, 11. The ad, then the way back.
    if (_canAd) {
        PlayAni(ObjectOf(bind->BtnAd));
        // The wait keeps the ad on offer alone for a while before the way back appears; without an
        // ad the pause is a little shorter.
        co_await engine::WaitRealSeconds(2.3f);
    } else {
        co_await engine::WaitRealSeconds(2.0f);
    }
    PlayAni(ObjectOf(bind->BtnBack));
    _animDone = true;
    // The automatic press is set up only here, once the back button is visible and the rewards
    // have been shown.
    if (MissionAutoPlayMgr::IsAutoSelect() && bind->BtnBack) {
        UIEffectUtil::AutoBtnClick(bind->BtnBack.Get(), [self] {
            if (UIMissionEnd* view = self.Get()) view->OnClickBack();
        });
    }
}

// Switches a widget on and pops it from 0.9 over 1.1 to its normal size, with a click sound. The
// sequence is not put in _tweens; it is linked to the widget instead and so ends with it.
void UIMissionEnd::PlayAni(engine::GameObject* widget) {
    HOTFIX(UIMissionEnd, PlayAni, widget);
    if (!widget) return;
    XUI_Utility::SetActive(widget, true);
    engine::Transform* t = widget->GetTransform();
    t->SetLocalScale(engine::Vector3::One * 0.9f);
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, 1.1f, 0.1f)).Append(engine::Tweens::Scale(t, 1.0f, 0.1f));
    s.SetUpdate(engine::TweenTime::Unscaled);
    s.SetLink(widget);
    Sound::PlayUIAudioOneShot(UISoundId::button_click_01);
}

void UIMissionEnd::OnClickAd() {
    HOTFIX(UIMissionEnd, OnClickAd);
    if (_canAd) DoAd(1.0f);
}

void UIMissionEnd::DoAd(float factor) {
    HOTFIX(UIMissionEnd, DoAd, factor);
    // The factor is what comes on top of the reward: the 1.0 from OnClickAd is under 1.5 and
    // selects the double ad, while 2.0 would select the triple one.
    const EAdType type = factor > 1.5f ? EAdType::MissionRewardTriple : EAdType::MissionRewardDouble;
    engine::Ref<UIMissionEnd> self(this);
    AdMgr::ShowAd(
        type,
        [self, type, factor] {
            if (UIMissionEnd* view = self.Get()) view->OnAdOver(type, factor);
        },
        nullptr);
}

// Raises the rewards after an ad. With a MultipleText the label first swells and shrinks back, two
// loops of 0.25 seconds, and the grant follows after half a second; without one the grant is
// immediate.
void UIMissionEnd::OnAdOver(EAdType adType, float extraRewardFactor) {
    HOTFIX(UIMissionEnd, OnAdOver, adType, extraRewardFactor);
    UIMissionEndBind* bind = _uiBind.Get();
    if (!bind) return;
    engine::Ref<UIMissionEnd> self(this);
    auto grant = [self, adType, extraRewardFactor] {
        UIMissionEnd* view = self.Get();
        if (!view) return;
        const std::string reason = "AD_" + std::string(engine::EnumName(adType));
        for (engine::Ref<UiItemIcon>& ref : view->_rewardIcons) {
            UiItemIcon* icon = ref.Get();
            if (!icon) continue;
            ItemIconData data = icon->ItemData();
            // Read before MultipleItem is given the data, so that the icon can count up from the
            // old amount.
            const int64_t before = data.ItemCount;
            ItemMgr::MultipleItem(data, extraRewardFactor, reason);
            icon->RefreshOnlyCount_Ani(data, before);
        }
        if (view->_uiBind) XUI_Utility::SetActive(ObjectOf(view->_uiBind->BtnAd), false);
    };
    XUI_Text* multiple = bind->MultipleText.Get();
    if (!multiple) {
        grant();
        return;
    }
    multiple->SetActiveByCanvasGroup(true);
    _tweens.push_back(engine::Tweens::Scale(multiple->GetTransform(), 1.8f, 0.25f)
                          .SetLoops(2, engine::LoopType::Yoyo)
                          .SetUpdate(engine::TweenTime::Unscaled)
                          .OnComplete(grant));
}

void UIMissionEnd::BackToCity(std::function<void()> callback) {
    HOTFIX(UIMissionEnd, BackToCity, callback);
    // The callback goes to the mission; without an active mission nothing happens and it is not
    // run.
    if (Mission* mission = Mission::ActiveMission()) mission->BackToCity(std::move(callback));
}

void UIMissionEnd::DestoryRewardIcons() {
    HOTFIX(UIMissionEnd, DestoryRewardIcons);
    // The icons are handed back through DoRecycle, so the list must be emptied with them or it
    // would keep pointing at icons that may be in use elsewhere.
    for (engine::Ref<UiItemIcon>& icon : _rewardIcons) {
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    }
    _rewardIcons.clear();
}

void UIMissionEnd::DestroyBuffIcons() {
    HOTFIX(UIMissionEnd, DestroyBuffIcons);
    for (engine::Ref<UiItemIcon>& icon : _newBuffIcons) {
        if (UiItemIcon* i = icon.Get()) i->DoRecycle();
    }
    _newBuffIcons.clear();
}

void UIMissionEnd::OnClose(CloseNotify notify) {
    HOTFIX(UIMissionEnd, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    // Comes before the recycling, as the routine would otherwise go on popping up icons that have
    // been given back.
    _anim.Stop();
    DestoryRewardIcons();
    DestroyBuffIcons();
    // Releases the hold taken in ShowInfo, before the next screen opens and may set a pause of its
    // own.
    GamePause::DoContionueGame(EPauseFrom::Dead);
    if (_data.PassedAll) {
        BackToCity(nullptr);
    } else {
        // A missing mission row is passed on as id 0.
        UIMissionEndLink::Show(_missionDeploy ? _missionDeploy->id : 0);
    }
}

void UIMissionEnd::OnDestroyed() {
    HOTFIX(UIMissionEnd, OnDestroyed);
    // The tweens collected by ShowAnim and OnAdOver are ended before the base class tears down, so
    // none of their callbacks fires on a dying panel.
    for (engine::Tween& t : _tweens) t.Kill();
    _tweens.clear();
    XUI_Instance::OnDestroyed();
}
