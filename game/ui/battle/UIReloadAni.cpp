/*
 * Drives the reload bar, either as a timing game with a moving pointer and two zones or as a plain
 * countdown for a hot clip. SetNormal or SetHopClip sets up one reload, and Update then picks a
 * routine by _reloadOver and _isHotClip. UpdateNormal judges the pointer each frame into
 * _reloadResult, and a press simply acts on the latest verdict. Both successes freeze the pointer,
 * glow for a while and close the bar through tweens, while a miss lets the time run out. OnClose
 * completes or kills whatever is still pending, so the view can be shown again.
 */
#include "game/ui/battle/UIReloadAni.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GamePlayer.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/GameUtility.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/PhoneVibrate.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(UIReloadAniBind) {
    r.Field("Normal", &UIReloadAniBind::Normal);
    r.Field("HotClip", &UIReloadAniBind::HotClip);
    r.Field("Bg", &UIReloadAniBind::Bg);
    r.Field("Area", &UIReloadAniBind::Area);
    r.Field("AreaHigh", &UIReloadAniBind::AreaHigh);
    r.Field("Point", &UIReloadAniBind::Point);
    r.Field("Btn", &UIReloadAniBind::Btn);
    r.Field("BtnLight", &UIReloadAniBind::BtnLight);
    r.Field("LightPoint", &UIReloadAniBind::LightPoint);
    r.Field("NormalBg", &UIReloadAniBind::NormalBg);
    r.Field("FailBg", &UIReloadAniBind::FailBg);
    r.Field("HighLightBg", &UIReloadAniBind::HighLightBg);
    r.Field("HotBar", &UIReloadAniBind::HotBar);
    r.Field("HotText", &UIReloadAniBind::HotText);
}

ENGINE_REGISTER_COMPONENT(UIReloadAni) { r.Field("HighBtnEffect", &UIReloadAni::HighBtnEffect); }

namespace {

constexpr const char* Brightness = "_Brightness";
constexpr engine::Color Orange{1.0f, 0.5f, 0.0f, 1.0f};
constexpr float BonusRise = 35.0f;
constexpr float BonusFlightTime = 1.0f;
constexpr int BonusFontSize = 25;

// Null when the active character is not a Character, has no gun manager or holds no master gun.
// Callers test the result, since a press can come at such a moment.
Gun* MasterGun() {
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    GunMgr* guns = hero ? hero->GunMgr() : nullptr;
    return guns ? guns->GetMasterGun() : nullptr;
}

void ShowGroup(engine::CanvasGroup* group, bool on) {
    if (group) GameObjectTools::SetActiveByCanvasGroup(group, on);
}

void ShowImage(XUI_Image* image, bool on) {
    if (image) image->SetActiveByCanvasGroup(on);
}

// The image's own material, made from the shared one on first use, so a pulse on one zone
// leaves every other image alone.
std::shared_ptr<engine::Material> OwnMaterial(XUI_Image* image) {
    if (!image) return nullptr;
    if (!image->HasOwnMaterial()) {
        const std::shared_ptr<engine::Material>& shared = image->GetMaterial();
        // An image with no material gets a fresh one, so any non-null image ends up with a
        // material to pulse.
        image->SetMaterial(shared ? engine::Material::Copy(*shared) : std::make_shared<engine::Material>());
    }
    return image->GetMaterial();
}

}  // namespace

void UIReloadAni::ShowNormal(bool noHighReload, float reloadTime, float lowStart, float lowEnd, float highStart,
                             float highEnd) {
    HOTFIX_STATIC(UIReloadAni, ShowNormal, noHighReload, reloadTime, lowStart, lowEnd, highStart, highEnd);
    // A bar still up from an earlier reload is closed before the new one is requested, so two
    // reloads do not share one showing.
    if (UIReloadAni* shown = XUI_Manager::GetInstance<UIReloadAni>()) XUI_Manager::Close(shown, nullptr);
    // The values are captured by copy, as the callback may run after this call has returned.
    XUI_Manager::Show<UIReloadAni>([=](UIReloadAni* view) {
        if (view) view->SetNormal(noHighReload, reloadTime, lowStart, lowEnd, highStart, highEnd);
    });
}

void UIReloadAni::ShowHotClip(float reloadTime) {
    HOTFIX_STATIC(UIReloadAni, ShowHotClip, reloadTime);
    if (UIReloadAni* shown = XUI_Manager::GetInstance<UIReloadAni>()) XUI_Manager::Close(shown, nullptr);
    XUI_Manager::Show<UIReloadAni>([=](UIReloadAni* view) {
        if (view) view->SetHopClip(reloadTime);
    });
}

void UIReloadAni::OnLoadFinish() {
    HOTFIX(UIReloadAni, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIReloadAniBind>();
    UIReloadAniBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UIReloadAni: the template has no UIReloadAniBind");
        return;
    }
    if (bind->Btn) bind->Btn->onClick.AddListener(this, &UIReloadAni::OnClickBtn);
    // Kept because the perfect press shrinks the bar to width 0; SetNormal restores this size.
    if (XUI_Image* bg = bind->Bg.Get()) _defaultBgSize = bg->RectTransform()->SizeDelta();
    GameEventCenter::AddListener("OnClickReloadBtn", {this, &UIReloadAni::OnClickReloadBtn});
}

void UIReloadAni::OnDestroyed() {
    HOTFIX(UIReloadAni, OnDestroyed);
    XUI_Instance::OnDestroyed();
    GameEventCenter::RemoveListener("OnClickReloadBtn", {this, &UIReloadAni::OnClickReloadBtn});
    // The shrink and fade tweens are not linked to this object, yet their completions call into
    // it, so they must not outlive it.
    for (engine::Tween* t : {&_highDelay, &_lowDelay, &_highBgAni, &_tweenBgRed, &_fade, &_tweenBtnLight}) t->Kill();
}

void UIReloadAni::OnClickReloadBtn(const EventArg& arg) {
    HOTFIX(UIReloadAni, OnClickReloadBtn, arg);
    UIReloadAniBind* bind = _bind.Get();
    if (_isHotClip || !bind || !bind->Btn || !InOpen()) return;
    // The event does not come from the bar's own button, so it can arrive while that button is
    // hidden. This test stops a second press after a verdict, and any press when the reload has no
    // zones.
    if (!_btnShown) return;
    OnClickBtn();
}

engine::Vector2 UIReloadAni::LayoutZone(XUI_Image* zone, float start, float end) {
    HOTFIX(UIReloadAni, LayoutZone, zone, start, end);
    // Positions are measured from the bar's centre. With a width of 200, a zone from 0.5 to 0.7 is
    // 40 wide, is centred at 100 - 100 + 20 = 20 and has its edges at 0 and 40.
    const float half = _normalWidth / 2;
    const float width = (end - start) * _normalWidth;
    if (zone) {
        engine::RectTransform* rect = zone->RectTransform();
        rect->SetSizeDelta({width, rect->SizeDelta().y});
        zone->GetTransform()->SetLocalPosition({_normalWidth * start - half + width / 2, 0, 0});
    }
    // The edges on the pointer's own formula (x = width * t - width / 2), so that a press at
    // exactly the zone's fraction of the reload time lands on its edge.
    return {_normalWidth * start - half, _normalWidth * end - half};
}

void UIReloadAni::SetNormal(bool noHighReload, float reloadTime, float lowStart, float lowEnd, float highStart,
                            float highEnd) {
    HOTFIX(UIReloadAni, SetNormal, noHighReload, reloadTime, lowStart, lowEnd, highStart, highEnd);
    UIReloadAniBind* bind = _bind.Get();
    if (!bind) return;
    // A fade left running from the last showing would end in CloseSelf and close the new bar.
    _fade.Kill();
    _isHotClip = false;
    ShowGroup(bind->Normal.Get(), true);
    ShowGroup(bind->HotClip.Get(), false);
    ShowImage(bind->BtnLight.Get(), false);
    ShowImage(bind->Area.Get(), !noHighReload);
    ShowImage(bind->AreaHigh.Get(), !noHighReload);
    ShowImage(bind->Point.Get(), true);
    ShowBtn(!noHighReload);

    if (XUI_Image* bg = bind->Bg.Get()) {
        bg->SetSprite(bind->NormalBg);
        // The colour loops are killed wherever they happen to be, so the bar and zones may still
        // be tinted from the last press.
        bg->SetColor(engine::Color::White);
    }
    if (bind->Area) bind->Area->SetColor(engine::Color::White);
    if (bind->AreaHigh) bind->AreaHigh->SetColor(engine::Color::White);

    _btnLightShow = false;
    _reloadOver = false;
    // A press before the first update counts as a miss.
    _reloadResult = EReloadResult::Fail;
    _startTime = engine::Time::GameTime();
    _endTime = _startTime + reloadTime;

    if (XUI_Image* bg = bind->Bg.Get()) {
        // The size must be restored before the width is read: the zones and the pointer are both
        // laid out on _normalWidth.
        bg->RectTransform()->SetSizeDelta(_defaultBgSize);
        _normalWidth = bg->RectTransform()->SizeDelta().x - EdgeMargin;
    }
    const engine::Vector2 low = LayoutZone(bind->Area.Get(), lowStart, lowEnd);
    const engine::Vector2 high = LayoutZone(bind->AreaHigh.Get(), highStart, highEnd);
    _lowStartX = low.x;
    _lowEndX = low.y;
    _highStartX = high.x;
    _highEndX = high.y;

    _highAreaMaterial = OwnMaterial(bind->AreaHigh.Get());
    _lowAreaMaterial = OwnMaterial(bind->Area.Get());
    // A pulse stops at whatever brightness it had reached, so both zones start again from 1.
    if (_highAreaMaterial) _highAreaMaterial->SetFloat(Brightness, 1);
    if (_lowAreaMaterial) _lowAreaMaterial->SetFloat(Brightness, 1);
    BattleLogMgr::OnStartReload();
}

void UIReloadAni::SetHopClip(float reloadTime) {
    HOTFIX(UIReloadAni, SetHopClip, reloadTime);
    UIReloadAniBind* bind = _bind.Get();
    if (!bind) return;
    _fade.Kill();
    _isHotClip = true;
    _reloadOver = false;
    ShowGroup(bind->Normal.Get(), false);
    ShowGroup(bind->HotClip.Get(), true);
    _startTime = engine::Time::GameTime();
    _endTime = _startTime + reloadTime;
    if (bind->HotBar) bind->HotBar->SetFillAmount(0);
}

void UIReloadAni::Update() {
    HOTFIX(UIReloadAni, Update);
    XUI_Instance::Update();
    // The update routines below use _bind without testing it again and rely on this line.
    if (!_bind) return;
    // Tested first, so that after a successful press neither the pointer nor the timeout moves on;
    // the delayed call closes the bar instead.
    if (_reloadOver) {
        UpdateBrightness();
    } else if (_isHotClip) {
        UpdateHotClip();
    } else {
        UpdateNormal();
    }
}

void UIReloadAni::UpdateNormal() {
    HOTFIX(UIReloadAni, UpdateNormal);
    // Zero marks an idle bar. It is set when the closing fade starts and again in OnClose, and it
    // also keeps a zero time span out of the division below.
    if (_endTime <= 0) return;
    UIReloadAniBind* bind = _bind.Get();
    const float now = engine::Time::GameTime();
    if (now < _endTime) {
        // The elapsed share of the reload time places the pointer: at the start it is at the left
        // end, halfway at x = 0.
        const float t = (now - _startTime) / (_endTime - _startTime);
        const float x = _normalWidth * t - _normalWidth / 2;
        if (XUI_Image* point = bind->Point.Get()) point->GetTransform()->SetLocalPosition({x, 0, 0});
        // The high zone is tested first and wins where the zones overlap. With high edges 0 and 20
        // and low edges -20 and 40, x = 10 is a high success, x = 30 a low one and x = 50 a miss.
        if (x >= _highStartX) {
            TweenBtnLight(x <= _highEndX, GlowTime);
            if (x <= _highEndX) {
                _reloadResult = EReloadResult::HighSuccess;
                return;
            }
        } else {
            TweenBtnLight(false, GlowTime);
        }
        _reloadResult = _lowStartX <= x && x <= _lowEndX ? EReloadResult::LowSuccess : EReloadResult::Fail;
        return;
    }
    // Between the end time and the end of the grace, neither branch runs: the pointer stands still
    // and a press is judged by the last verdict.
    if (now - _endTime > EndGrace) {
        // Clearing the times makes the next update return early, so the fade is started once and
        // not every frame.
        _startTime = _endTime = 0;
        _fade = engine::UiTweens::Fade(bind->Normal.Get(), 0, FadeTime).OnComplete([this] { CloseSelf(); });
    }
}

void UIReloadAni::UpdateHotClip() {
    HOTFIX(UIReloadAni, UpdateHotClip);
    if (_endTime <= 0) return;
    UIReloadAniBind* bind = _bind.Get();
    const float now = engine::Time::GameTime();
    if (now < _endTime) {
        // The bar shows time gone and the text time left: 0.5 s into a 2 s reload the fill is 0.25
        // and the text 1.50.
        if (bind->HotBar) bind->HotBar->SetFillAmount((now - _startTime) / (_endTime - _startTime));
        if (bind->HotText) bind->HotText->SetText(engine::Format("{0:0.00}", _endTime - now));
    }
    if (now - _endTime > EndGrace) {
        _startTime = _endTime = 0;
        _fade = engine::UiTweens::Fade(bind->HotClip.Get(), 0, FadeTime).OnComplete([this] { CloseSelf(); });
    }
}

void UIReloadAni::UpdateBrightness() {
    HOTFIX(UIReloadAni, UpdateBrightness);
    const float dt = engine::Time::DeltaTime();
    // Brightness swings between about 0.8 and 1.5 at 10 units a second. The direction is kept in
    // the caller's variable and turns only once a bound is passed, so a value may overshoot by one
    // step: at 0.016 s a frame, 1.48 goes on to 1.64 and then falls.
    auto pulse = [dt](const std::shared_ptr<engine::Material>& material, int& direction) {
        if (!material) return;
        const float b = material->GetFloat(Brightness);
        if (b > 1.5f) direction = -1;
        if (b < 0.8f) direction = 1;
        material->SetFloat(Brightness, b + dt * static_cast<float>(direction) * 10);
    };
    if (_inHighBrightness) pulse(_highAreaMaterial, _highBreghtnessFlag);
    if (_inLowBrightness) pulse(_lowAreaMaterial, _lowBreghtnessFlag);
}

void UIReloadAni::TweenBtnLight(bool b, float time) {
    HOTFIX(UIReloadAni, TweenBtnLight, b, time);
    // UpdateNormal calls this every frame; only a change of state may restart the fade, or it
    // would never finish.
    if (b == _btnLightShow) return;
    _btnLightShow = b;
    _tweenBtnLight.Kill();
    XUI_Image* light = _bind ? _bind->BtnLight.Get() : nullptr;
    if (!light) return;
    if (b) {
        // Made transparent before it is switched on, so the light fades in rather than flashing at
        // its old alpha.
        light->SetAlpha(0);
        light->SetActiveByCanvasGroup(true);
    }
    _tweenBtnLight = engine::UiTweens::Fade(light, b ? 1.0f : 0.0f, time);
}

void UIReloadAni::PlayColorLoop(XUI_Image* image, const engine::Color& target, float loopTime) {
    HOTFIX(UIReloadAni, PlayColorLoop, image, target, loopTime);
    // One tween is shared by the bar and the zones, so starting a loop on one image ends the loop
    // on any other.
    _tweenBgRed.Kill();
    if (!image) return;
    engine::Sequence loop = engine::Tweens::NewSequence();
    loop.Append(engine::UiTweens::Color(image, target, loopTime));
    loop.Append(engine::UiTweens::Color(image, engine::Color::White, loopTime));
    // Loops without end, so it must be killed: HighDelayEnd and OnClose do that, and the link
    // covers the destruction of the view.
    loop.SetLoops(-1);
    loop.SetLink(this);
    _tweenBgRed = loop;
}

void UIReloadAni::OnClickBtn() {
    HOTFIX(UIReloadAni, OnClickBtn);
    // The three handlers use _bind untested and count on this check.
    if (_isHotClip || !_bind) return;
    switch (_reloadResult) {
        case EReloadResult::Fail: OnFail(); break;
        case EReloadResult::HighSuccess: OnHighSuccess(); break;
        case EReloadResult::LowSuccess: OnLowSuccess(); break;
    }
}

void UIReloadAni::OnFail() {
    HOTFIX(UIReloadAni, OnFail);
    if (!MasterGun()) return;
    UIReloadAniBind* bind = _bind.Get();
    // The button goes but _reloadOver stays false: the pointer runs on to the end of the reload,
    // and the timeout in UpdateNormal closes the bar.
    ShowBtn(false);
    Sound::PlayUIAudioOneShot(UISoundId::ReloadFail);
    if (bind->Bg) bind->Bg->SetSprite(bind->FailBg);
    ShowImage(bind->Area.Get(), false);
    ShowImage(bind->AreaHigh.Get(), false);
    PlayColorLoop(bind->Bg.Get(), engine::Color::Red, 0.2f);
    BattleLogMgr::OnReloadFail();
}

void UIReloadAni::OnHighSuccess() {
    HOTFIX(UIReloadAni, OnHighSuccess);
    Gun* gun = MasterGun();
    if (!gun) return;
    UIReloadAniBind* bind = _bind.Get();
    // From here Update only pulses the zone, and closing is left to the chain HighDelayEnd,
    // shrink, FlyBonus.
    _reloadOver = true;
    if (GunClipMgr* clip = gun->ClipMgr()) clip->HighReloadSuccess(true);
    Sound::PlayUIAudioOneShot(UISoundId::HighReloadSuccess);
    Sound::PlayUiAudioOneShot(75);
    ShowBtn(false);
    ShowImage(bind->Area.Get(), false);
    if (bind->Bg) bind->Bg->SetSprite(bind->HighLightBg);
    GameUtility::ShakeScreenRandomCircle(0.15f, 0.15f);
    PhoneVibrate::Vibrate(HapticTypes::HeavyImpact);
    BattleLogMgr::OnReloadHigh();

    // The effect's callback keeps only a reference to the button, not this view. If the bar is
    // gone when the effect is ready, the effect plays without being moved to the button.
    engine::Ref<XUI_Button> btn = bind->Btn;
    EffectFactory::CreateEffect(HighBtnEffect, [btn](Effect* effect) {
        if (!effect) return;
        XUI_Manager::ShowEffect(effect, XUI_Layer::Tips);
        if (XUI_Button* b = btn.Get()) effect->GetTransform()->SetPosition(b->GetTransform()->Position());
        effect->Play(nullptr, true);
        effect->AutoDestory(true);
    });

    _inHighBrightness = true;
    PlayColorLoop(bind->AreaHigh.Get(), Orange, 0.1f);
    _highDelay = engine::Tweens::DelayedCall(DelayAfterPress, [this] { HighDelayEnd(); }).SetLink(this);
}

// The end of the perfect press's glow: the bar shrinks, then the bonus flies to the slot.
void UIReloadAni::HighDelayEnd() {
    HOTFIX(UIReloadAni, HighDelayEnd);
    UIReloadAniBind* bind = _bind.Get();
    if (!bind) return;
    _inHighBrightness = false;
    ShowImage(bind->Point.Get(), false);
    ShowImage(bind->AreaHigh.Get(), false);
    _tweenBgRed.Kill();
    XUI_Image* bg = bind->Bg.Get();
    // With no bar to shrink, the chain goes straight to its last step, which also closes the view.
    if (!bg) {
        FlyBonus();
        return;
    }
    engine::RectTransform* rect = bg->RectTransform();
    // Only the width shrinks to 0; the height is kept. FlyBonus waits for the end of the shrink.
    _highBgAni = engine::UiTweens::SizeDelta(rect, {0, rect->SizeDelta().y}, ShrinkTime).OnComplete([this] {
        FlyBonus();
    });
}

void UIReloadAni::FlyBonus() {
    HOTFIX(UIReloadAni, FlyBonus);
    UIReloadAniBind* bind = _bind.Get();
    UiGunList* gunList = XUI_Manager::GetInstance<UiGunList>();
    // The flight needs both a start, the bar, and a goal, the gun list. If either is missing the
    // show is skipped, but the view still closes below.
    if (bind && bind->Bg && gunList) {
        const engine::Vector3 from = bind->Bg->GetTransform()->Position();
        const engine::Vector3 to = gunList->GetMasterGunPos();
        GlidexUtility::FlyImage(bind->LightPoint.Get(), from, to, XUI_Layer::View3D, BonusFlightTime, nullptr);
        Gun* gun = MasterGun();
        // A missing gun or config row gives a bonus of 0 in the text rather than stopping the
        // flight.
        const float damage = gun && gun->Deploy ? gun->Deploy->HighReloadDamage : 0.0f;
        const std::string text = engine::Format(G::R("伤害+{0}"), XUI_Utility::ToPercent(damage, 0));
        GlidexUtility::PlayTextAnimation(text, from + engine::Vector3(0, BonusRise, 0), to, XUI_Layer::View3D,
                                         BonusFontSize, engine::Color::Yellow, 1, 0, BonusFlightTime, 0);
    }
    CloseSelf();
}

void UIReloadAni::OnLowSuccess() {
    HOTFIX(UIReloadAni, OnLowSuccess);
    // Unlike the other two handlers, this one goes on without a gun: the sound, the glow and the
    // closing still happen, and just the clip is not told.
    if (Gun* gun = MasterGun()) {
        if (GunClipMgr* clip = gun->ClipMgr()) clip->HighReloadSuccess(false);
    }
    Sound::PlayUIAudioOneShot(UISoundId::LowReloadSuccess);
    ShowBtn(false);
    _reloadOver = true;
    _inLowBrightness = true;
    // This delay is the only thing that closes the bar after a low success, since _reloadOver has
    // stopped the timeout.
    _lowDelay = engine::Tweens::DelayedCall(DelayAfterPress, [this] {
                    _inLowBrightness = false;
                    CloseSelf();
                }).SetLink(this);
    PhoneVibrate::Vibrate(HapticTypes::MediumImpact);
    BattleLogMgr::OnReloadLow();
}

void UIReloadAni::ShowBtn(bool on) {
    HOTFIX(UIReloadAni, ShowBtn, on);
    // Recorded even when the template has no button, because OnClickReloadBtn reads this flag and
    // not the widget.
    _btnShown = on;
    if (XUI_Button* btn = _bind ? _bind->Btn.Get() : nullptr) btn->SetActiveByCanvasGroup(on);
}

void UIReloadAni::CloseSelf() {
    HOTFIX(UIReloadAni, CloseSelf);
    // OnClose completes pending tweens whose callbacks end here; without this test they would ask
    // the manager to close a view that is already closing.
    if (_closing) return;
    XUI_Manager::Close(this, nullptr);
}

void UIReloadAni::OnClose(CloseNotify notify) {
    HOTFIX(UIReloadAni, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    // The pending steps run now: a bar closed during the perfect press's glow still
    // shrinks and flies its bonus to the gun slot.
    _closing = true;
    // The order matters. Completing this delay runs HighDelayEnd, which starts the shrink in
    // _highBgAni; the third call then completes that shrink and so runs FlyBonus. With the shrink
    // handled first, the new one would be left running after the close.
    _highDelay.Kill(true);
    _lowDelay.Kill(true);
    _highBgAni.Kill(true);
    _closing = false;
    _reloadResult = EReloadResult::Fail;
    // Leaves the bar idle: until the next setup, UpdateNormal and UpdateHotClip return at once.
    _endTime = 0;
    _inHighBrightness = false;
    _inLowBrightness = false;
    _tweenBtnLight.Kill();
    _tweenBgRed.Kill();
    // Killed without completing, as its callback would only ask for the close that is already
    // under way.
    _fade.Kill();
}
