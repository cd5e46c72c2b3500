/*
 * Takes a box slot from its save record to a granted reward. OnUpdate compares the box's start
 * time with the server clock and refreshes the text, clock and pulse, and the left time kept there
 * decides what a click does. A click either opens the information pop-up or syncs the time and
 * goes on to UnlockBox, which puts up the mask, plays the effect, adds the drawn items and then
 * removes the record and the slot. Init must run first, as the other steps need the _boxDeploy row
 * it looks up. Callbacks that touch the slot hold a Ref and check it, because the slot may be gone
 * by then.
 */
#include "game/ui/modes/UIPVPBoxItemBind.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIPVPBoxInfo.h"
#include "game/ui/shop/UiRewardView.h"

ENGINE_REGISTER_COMPONENT(UIPVPBoxItemBind) {
    r.Field("unlockCountDownTXT", &UIPVPBoxItemBind::unlockCountDownTXT);
    r.Field("boxButton", &UIPVPBoxItemBind::boxButton);
    r.Field("ID", &UIPVPBoxItemBind::ID);
    r.Field("clockIcon", &UIPVPBoxItemBind::clockIcon);
    r.Field("boxLine", &UIPVPBoxItemBind::boxLine);
    r.Field("boxImage", &UIPVPBoxItemBind::boxImage);
}

namespace {

// Passed to the mask when it is shown; OpenWithEffect closes the mask itself after kEffectSeconds.
constexpr float kMaskSeconds = 3.0f;
constexpr float kMaskAlpha = 0.8f;
constexpr float kEffectSeconds = 2.5f;
// Counted from the moment the effect starts to play, while kEffectSeconds counts from the request
// for it.
constexpr float kOpenSoundDelay = 1.3f;

}  // namespace

// Looks the record up by index on each call and returns a pointer into the save's vector, so the
// pointer must not be kept across a change of that list. With two boxes, ID 0 and 1 give a record,
// while -1 and 2 give null.
PVPBoxData* UIPVPBoxItemBind::BoxData() const {
    HOTFIX(UIPVPBoxItemBind, BoxData);
    if (ID < 0) return nullptr;
    std::vector<PVPBoxData>& list = PVPMgr::PVPData().rewardBoxesList;
    return static_cast<size_t>(ID) < list.size() ? &list[static_cast<size_t>(ID)] : nullptr;
}

void UIPVPBoxItemBind::Init() {
    HOTFIX(UIPVPBoxItemBind, Init);
    // A missing record and a missing table row both end in the error below; the log then shows ID
    // 0 for the missing record. Returning here leaves the button without a listener and the pulse
    // unbuilt.
    const PVPBoxData* box = BoxData();
    _boxDeploy = box ? TableMgr::GetDeploy<PVPBoxDeploy>(box->boxID) : nullptr;
    if (!_boxDeploy) {
        engine::Log::Error("找不到ID为" + std::to_string(box ? box->boxID : 0) + "的PVPBoxDeploy。");
        return;
    }
    const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(box->itemID);
    if (XUI_Image* image = boxImage.Get())
        XUI_Utility::SetSprite(image, EImagePath::Icon, item ? item->icon : "", false);
    _unlockTime = _boxDeploy->unlockTime;
    if (XUI_Button* button = boxButton.Get()) button->onClick.AddListener(this, &UIPVPBoxItemBind::OnClickBoxButton);
    // The ready pulse, built paused: the box swells while its line shrinks, and back.
    engine::Transform* buttonT = boxButton ? boxButton->GetTransform() : nullptr;
    engine::Transform* lineT = boxLine ? boxLine->GetTransform() : nullptr;
    // Append starts a new half-second step and Join runs beside it, so one cycle takes one second.
    // A missing button or line only drops its own tweens.
    _scaleSequence = engine::Tweens::NewSequence();
    if (buttonT) _scaleSequence.Append(engine::Tweens::Scale(buttonT, engine::Vector3(1.3f, 1.3f, 1), 0.5f));
    if (lineT) _scaleSequence.Join(engine::Tweens::Scale(lineT, engine::Vector3(1.092f, 1.092f, 1), 0.5f));
    if (buttonT) _scaleSequence.Append(engine::Tweens::Scale(buttonT, engine::Vector3(1, 1, 1), 0.5f));
    if (lineT) _scaleSequence.Join(engine::Tweens::Scale(lineT, engine::Vector3(0.84f, 0.84f, 1), 0.5f));
    // Repeats without end until OnDestroyed kills it; UpdateCountDown starts it when the box is
    // first seen ready.
    _scaleSequence.SetLoops(-1);
    _scaleSequence.SetLink(GetGameObject());
    _scaleSequence.Pause();
}

// Works in seconds and in 64 bits, because the time stamps are added before the subtraction. An
// unlock time of 10800 started at 1000 gives 7200 at server time 4600, and -200 at 12000.
int64_t UIPVPBoxItemBind::RawLeftTime() const {
    HOTFIX(UIPVPBoxItemBind, RawLeftTime);
    const PVPBoxData* box = BoxData();
    if (!box) return 0;
    return int64_t{_unlockTime} + box->unlockStartTime - TimeUtility::ServerTimeStamp();
}

// Relies on the _leftTime kept by the last UpdateCountDown or GetUnlockCost, not on a fresh
// reading of the clock.
bool UIPVPBoxItemBind::IsTiming() const {
    HOTFIX(UIPVPBoxItemBind, IsTiming);
    const PVPBoxData* box = BoxData();
    return box && box->unlockStartTime >= 1 && _leftTime > 0;
}

int32_t UIPVPBoxItemBind::GetUnlockCost() {
    HOTFIX(UIPVPBoxItemBind, GetUnlockCost);
    if (!_boxDeploy || _boxDeploy->noDelay) return 0;
    const PVPBoxData* box = BoxData();
    // A box not started counts as 0 left here: callers ask only for started boxes.
    _leftTime = box && box->unlockStartTime >= 0 ? static_cast<int32_t>(std::max<int64_t>(0, RawLeftTime())) : 0;
    // With 3600 seconds left and a rate of 5, this is 3600 / 60 / 18 * 5 = 16.67, which rounds up
    // to 17. Because of the rounding up, a single second left still costs 1 at that rate.
    const float cost = static_cast<float>(_leftTime) / 60.0f / 18.0f *
                       static_cast<float>(_boxDeploy->unlockCostPer18Min);
    _unlockMoneyCost = static_cast<int32_t>(std::ceil(cost));
    return _unlockMoneyCost;
}

void UIPVPBoxItemBind::UpdateCountDown() {
    HOTFIX(UIPVPBoxItemBind, UpdateCountDown);
    const PVPBoxData* box = BoxData();
    if (!box || !_boxDeploy) return;
    const int64_t left = RawLeftTime();
    // A box not started has a negative start time. Without the >= 0 test its left time would come
    // out far below zero and it would pass for ready.
    const bool ready = _boxDeploy->noDelay || (box->unlockStartTime >= 0 && left <= 0);
    const bool unlocking = !ready && box->unlockStartTime >= 0;
    XUI_Text* text = unlockCountDownTXT.Get();
    if (ready) {
        _leftTime = 0;
        if (text) text->SetText(G::R("<color=#04F635>打开</color>"));
        // Ready holds on every later frame too, so the flag lets the pulse be started just once.
        if (!_pulseStarted) {
            _pulseStarted = true;
            _scaleSequence.Play();
        }
    } else if (unlocking) {
        _leftTime = static_cast<int32_t>(left);
        if (text) text->SetText(TimeUtility::GetStr_HourMinute(left));
    } else if (text) {
        text->SetText(G::R(""));
    }
    // The clock shows only while unlocking and the line only when ready; a box not started shows
    // neither.
    if (XUI_Image* clock = clockIcon.Get()) XUI_Utility::SetActive(clock->GetGameObject(), unlocking);
    if (engine::ParticleSystem* line = boxLine.Get()) XUI_Utility::SetActive(line->GetGameObject(), ready);
}

void UIPVPBoxItemBind::OnUpdate() {
    HOTFIX(UIPVPBoxItemBind, OnUpdate);
    if (ID < 0 || !_boxDeploy) return;
    // A no-delay box is ready for good once it pulses.
    if (_boxDeploy->noDelay && _pulseStarted) return;
    UpdateCountDown();
}

void UIPVPBoxItemBind::SetButtonInteractable(bool on) {
    HOTFIX(UIPVPBoxItemBind, SetButtonInteractable, on);
    if (XUI_Button* button = boxButton.Get()) button->SetInteractable(on);
}

// A no-delay box is opened after a sync alone. A box not started, or with time left, gets the
// pop-up. One whose count-down reads 0 is synced and checked again before it opens.
void UIPVPBoxItemBind::OnClickBoxButton() {
    HOTFIX(UIPVPBoxItemBind, OnClickBoxButton);
    PVPBoxData* box = BoxData();
    if (!box || !_boxDeploy || _opening) return;
    // The sync answers later, when the slot may have been destroyed, so the callbacks capture this
    // Ref instead of a bare pointer.
    engine::Ref<UIPVPBoxItemBind> self(this);
    auto failed = [self] {
        UiPanelTips::Show(G::R("网络不通，请重试"));
        if (UIPVPBoxItemBind* slot = self.Get()) slot->SetButtonInteractable(true);
    };
    if (_boxDeploy->noDelay) {
        // Keeps a second click from starting another sync while this one is pending; a failed sync
        // turns the button on again.
        SetButtonInteractable(false);
        TimeUtility::SyncTime([self, failed](bool ok) {
            UIPVPBoxItemBind* slot = self.Get();
            if (!slot) return;
            // No time is compared for a no-delay box, yet a failed sync still stops the opening.
            if (!ok) return failed();
            slot->UnlockBox();
        });
        return;
    }
    // The start time is tested first because _leftTime is also 0 for a box that was never counted
    // down.
    if (box->unlockStartTime < 1 || _leftTime != 0) {
        UIPVPBoxInfo::ShowInfo(*box, this);
        return;
    }
    SetButtonInteractable(false);
    TimeUtility::SyncTime([self, failed](bool ok) {
        UIPVPBoxItemBind* slot = self.Get();
        if (!slot) return;
        if (!ok) return failed();
        // Recomputes _leftTime from the time just synced; the value that let the click through
        // came from before the sync.
        slot->UpdateCountDown();
        const PVPBoxData* synced = slot->BoxData();
        if (synced && synced->unlockStartTime > 0 && slot->_leftTime == 0) {
            slot->UnlockBox();
            return;
        }
        // The device clock ran ahead of the server's: not ready after all, try again later.
        slot->SetButtonInteractable(true);
    });
}

// _opening is set before the mask is requested, so a second call during the effect returns at once
// and the box cannot be granted twice. It is cleared only when GrantBox draws nothing; otherwise
// the slot is destroyed.
void UIPVPBoxItemBind::UnlockBox() {
    HOTFIX(UIPVPBoxItemBind, UnlockBox);
    if (_opening || !BoxData() || !_boxDeploy) return;
    _opening = true;
    SetButtonInteractable(false);
    engine::Ref<UIPVPBoxItemBind> self(this);
    UiFullScreenMask::Show(kMaskSeconds, kMaskAlpha, [self](UiFullScreenMask* mask) {
        if (UIPVPBoxItemBind* slot = self.Get()) slot->OpenWithEffect();
        (void)mask;
    });
}

void UIPVPBoxItemBind::OpenWithEffect() {
    HOTFIX(UIPVPBoxItemBind, OpenWithEffect);
    engine::Ref<UIPVPBoxItemBind> self(this);
    // The timer starts before the effect is requested, so the grant does not depend on the effect:
    // if none is created, the box still opens after 2.5 seconds, without picture or sound.
    engine::Tweens::DelayedCall(
        kEffectSeconds,
        [self] {
            UIPVPBoxItemBind* slot = self.Get();
            if (slot && slot->_openEffect) EffectFactory::DestroyEffect(slot->_openEffect.Get());
            // Closed even when the slot is gone, so that the mask does not stay over the screen.
            XUI_Manager::Close<UiFullScreenMask>(nullptr);
            if (slot) slot->GrantBox();
        },
        true);
    EffectFactory::CreateEffect(_boxDeploy->openEffect, [self](Effect* effect) {
        UIPVPBoxItemBind* slot = self.Get();
        if (!effect) return;
        // The slot can vanish while the effect is being created; nobody would then own the effect,
        // so it is destroyed here.
        if (!slot) {
            EffectFactory::DestroyEffect(effect);
            return;
        }
        slot->_openEffect = effect;
        XUI_Manager::ShowEffect(effect, XUI_Layer::Tips);
        effect->Play();
        Sound::PlayUIAudioOneShot(UISoundId::ShakeBox);
        engine::Tweens::DelayedCall(
            kOpenSoundDelay, [] { Sound::PlayUIAudioOneShot(UISoundId::OpenBox); }, true);
    });
}

// The order matters: the record is removed only after the draw has succeeded and the items have
// been added, so an empty draw costs the player nothing.
void UIPVPBoxItemBind::GrantBox() {
    HOTFIX(UIPVPBoxItemBind, GrantBox);
    PVPBoxData* box = BoxData();
    if (!box || !_boxDeploy) return;
    std::optional<std::vector<ItemIconData>> drawn = ItemMgr::GetPVPBoxReward(_boxDeploy);
    if (!drawn) {
        // Nothing could be drawn: the box stays in the save for another try.
        engine::Log::Error("UIPVPBoxItemBind: box " + std::to_string(box->boxID) + " gave no reward; kept");
        // Undoes what UnlockBox set, so that the slot can be clicked again.
        _opening = false;
        SetButtonInteractable(true);
        return;
    }
    std::optional<std::vector<ItemIconData>> added = ItemMgr::AddItems(&*drawn, "PVPDelayedBox");
    // Shows what AddItems returned rather than what was drawn; without a result the view gets an
    // empty list.
    UiRewardView::Show(added ? *added : std::vector<ItemIconData>{}, true, nullptr);
    // box points into the live list, so it must not be used after this call.
    PVPMgr::RemoveDelayedBoxData(*box);
    engine::Object::Destroy(GetGameObject());
}

void UIPVPBoxItemBind::OnDestroyed() {
    HOTFIX(UIPVPBoxItemBind, OnDestroyed);
    _scaleSequence.Kill();
}
