/*
 * Keeps the gold, money and talent-point numbers in step with the stored values and plays the
 * effects of a currency gain on top of them. Change events come in through GameEventCenter; gold
 * and money wait a tenth of a second and are then rewritten unless their pause flag is set. The
 * pause flags, Playing and the resting places of the "+n" texts are static, so they outlive a
 * single bar, while widgets are reached through Loaded(). A gain pauses its number first and then
 * calls the tips animation, which lifts the pause and rewrites the number again at the end.
 */
#include "game/ui/maincity/UiGoldPower.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/config/ItemDeploy.h"
#include "game/devtools/UiMainCityDebug.h"
#include "game/presentation/Sound.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/shop/UiShopWindow.h"

ENGINE_REGISTER_COMPONENT(UiGoldPowerBind) {
    r.Field("GoldObj", &UiGoldPowerBind::GoldObj);
    r.Field("GoldTxt", &UiGoldPowerBind::GoldTxt);
    r.Field("GoldImage", &UiGoldPowerBind::GoldImage);
    r.Field("AddGold", &UiGoldPowerBind::AddGold);
    r.Field("GoldAddText", &UiGoldPowerBind::GoldAddText);
    r.Field("MoneyObj", &UiGoldPowerBind::MoneyObj);
    r.Field("MoneyTxt", &UiGoldPowerBind::MoneyTxt);
    r.Field("MoneyImage", &UiGoldPowerBind::MoneyImage);
    r.Field("AddMoney", &UiGoldPowerBind::AddMoney);
    r.Field("MoneyAddText", &UiGoldPowerBind::MoneyAddText);
    r.Field("PowerObj", &UiGoldPowerBind::PowerObj);
    r.Field("PowerTxt", &UiGoldPowerBind::PowerTxt);
    r.Field("PowerImage", &UiGoldPowerBind::PowerImage);
    r.Field("AddPower", &UiGoldPowerBind::AddPower);
    r.Field("PowerAddText", &UiGoldPowerBind::PowerAddText);
    r.Field("LoadingAudio", &UiGoldPowerBind::LoadingAudio);
    r.Field("DebugBtn", &UiGoldPowerBind::DebugBtn);
}

ENGINE_REGISTER_COMPONENT(UiGoldPower) {}

namespace {

// Item whose count ItemMgr reports as the number in PowerTxt.
constexpr int32_t TalentPointItemId = 6;

// An unset text slot in the template is skipped, so callers need not test their widgets.
void Write(const engine::Ref<XUI_Text>& text, const std::string& value) {
    if (XUI_Text* t = text.Get()) t->SetText(value);
}

// The fallback covers a loaded bar whose image slot is unset; Gold() and Money() handle a missing
// bar themselves with the same coordinates.
engine::Vector3 WorldOf(const engine::Ref<XUI_Image>& image, engine::Vector3 fallback) {
    XUI_Image* i = image.Get();
    return i ? i->GetGameObject()->GetTransform()->Position() : fallback;
}

}  // namespace

// Callers that must not bring a source into being, such as StopMoneyAudio and OnGamePause, use
// ExistingMoneyAudio instead.
engine::AudioSource* UiGoldPowerBind::MoneyAudio() {
    HOTFIX(UiGoldPowerBind, MoneyAudio);
    if (!_moneyAudio) {
        engine::GameObject* child = engine::GameObject::Create("UI Audio Source");
        child->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
        engine::AudioSource* source = child->AddComponent<engine::AudioSource>();
        // Playback is started by PlayMoneyAudio, so the source must stay silent when it is
        // created.
        source->playOnAwake = false;
        _moneyAudio = source;
    }
    return _moneyAudio.Get();
}

// An instance whose bind is not set counts as not loaded. Callers rely on this and use bar->_bind
// without a test of their own.
UiGoldPower* UiGoldPower::Loaded() {
    HOTFIX_STATIC(UiGoldPower, Loaded);
    UiGoldPower* bar = XUI_Manager::GetInstance<UiGoldPower>();
    return bar && bar->_bind ? bar : nullptr;
}

// The position is read afresh on every call, because the icon can move with the layout; _vectGold
// just holds the latest answer.
engine::Vector3 UiGoldPower::Gold() {
    HOTFIX_STATIC(UiGoldPower, Gold);
    UiGoldPower* bar = Loaded();
    _vectGold = bar ? WorldOf(bar->_bind->GoldImage, {335.5f, 585.8f, 0.0f}) : engine::Vector3(335.5f, 585.8f, 0.0f);
    return _vectGold;
}

engine::Vector3 UiGoldPower::Money() {
    HOTFIX_STATIC(UiGoldPower, Money);
    UiGoldPower* bar = Loaded();
    _vectMoney = bar ? WorldOf(bar->_bind->MoneyImage, {335.5f, 540.8f, 0.0f}) : engine::Vector3(335.5f, 540.8f, 0.0f);
    return _vectMoney;
}

// Lifting a pause writes the number at once; passing false when nothing is paused changes nothing.
// Setting a pause leaves the old number standing while the stored value moves on.
void UiGoldPower::PauseChangeGold(bool value) {
    HOTFIX_STATIC(UiGoldPower, PauseChangeGold, value);
    if (_pauseChangeGold && !value) {
        // Must be cleared before the refresh, since RefreshGold returns without writing while the
        // flag is set.
        _pauseChangeGold = false;
        if (UiGoldPower* bar = Loaded()) bar->RefreshGold();
    }
    _pauseChangeGold = value;
}

void UiGoldPower::PauseChangeMoney(bool value) {
    HOTFIX_STATIC(UiGoldPower, PauseChangeMoney, value);
    if (_pauseChangeMoney && !value) {
        _pauseChangeMoney = false;
        if (UiGoldPower* bar = Loaded()) bar->RefreshMoney();
    }
    _pauseChangeMoney = value;
}

// Items of other types, and a null item, leave both flags as they are.
void UiGoldPower::CheckAndPause(const ItemDeploy* item) {
    HOTFIX_STATIC(UiGoldPower, CheckAndPause, item);
    if (!item) return;
    if (item->type == EItemType::Money) PauseChangeMoney(true);
    else if (item->type == EItemType::Gold) PauseChangeGold(true);
}

void UiGoldPower::DoGoldScaleAnimation() {
    HOTFIX_STATIC(UiGoldPower, DoGoldScaleAnimation);
    UiGoldPower* bar = Loaded();
    if (XUI_Image* image = bar ? bar->_bind->GoldImage.Get() : nullptr)
        GlidexUtility::DoScaleAni(image->GetGameObject());
}

void UiGoldPower::DoMoneyScaleAnimation() {
    HOTFIX_STATIC(UiGoldPower, DoMoneyScaleAnimation);
    UiGoldPower* bar = Loaded();
    if (XUI_Image* image = bar ? bar->_bind->MoneyImage.Get() : nullptr)
        GlidexUtility::DoScaleAni(image->GetGameObject());
}

// Starts the looping coin sound, loading its clip when the source holds none. StopMoneyAudio drops
// the clip, so a gain that follows it goes through the load again, while one after OnGamePause
// replays the clip still held.
void UiGoldPower::PlayMoneyAudio() {
    HOTFIX_STATIC(UiGoldPower, PlayMoneyAudio);
    UiGoldPower* bar = Loaded();
    if (!bar) return;
    UiGoldPowerBind* bind = bar->_bind.Get();
    engine::AudioSource* source = bind->MoneyAudio();
    // Below a hundredth the volume counts as muted, and no clip is loaded.
    if (std::fabs(Sound::GlobalAudioVolume()) < 0.01f) return;
    if (source->clip) {
        source->Play();
        return;
    }
    // Several icons may land before the clip arrives; this flag lets one load serve them all. It
    // sits on the bind, so a new bar starts with its own.
    if (bind->LoadingAudio) return;
    bind->LoadingAudio = true;
    // The load can finish after the bar is gone, so the callback holds a Ref and tests it before
    // use.
    engine::Ref<UiGoldPowerBind> keep = bind;
    Sound::Load(CoinSoundId, [keep](std::shared_ptr<SoundClip> clip) {
        UiGoldPowerBind* b = keep.Get();
        if (!b) return;
        b->LoadingAudio = false;
        // A clip that comes after the gain has ended would loop on with nothing to stop it.
        if (!clip || !clip->clip || !UiGoldPower::Playing) return;
        engine::AudioSource* s = b->MoneyAudio();
        s->loop = true;
        s->clip = clip->clip;
        s->Play();
    });
}

// Goes through ExistingMoneyAudio, so stopping a sound that was never played does not create a
// source.
void UiGoldPower::StopMoneyAudio() {
    HOTFIX_STATIC(UiGoldPower, StopMoneyAudio);
    UiGoldPower* bar = Loaded();
    engine::AudioSource* source = bar ? bar->_bind->ExistingMoneyAudio() : nullptr;
    if (!source) return;
    // With the clip gone, the next PlayMoneyAudio takes the loading path, which sets loop again.
    // Were the clip kept, it would be replayed with loop still false from the line below.
    source->clip.Reset();
    source->loop = false;
    source->playOnAwake = false;
    source->Stop();
}

// Ends a gold gain whose amount is already part of the stored total. With 1500 stored and a count
// of 500, from is 1000, to is 1500, and the text rises with the formatted 500.
void UiGoldPower::DoGoldTipsUpAnimation(int64_t count) {
    HOTFIX_STATIC(UiGoldPower, DoGoldTipsUpAnimation, count);
    UiGoldPower* bar = Loaded();
    if (!bar) {
        // The number must follow the currency again even when there is nothing to animate.
        PauseChangeGold(false);
        return;
    }
    StopMoneyAudio();
    const int64_t to = PlayerDataMgr::Gold();
    const int64_t from = to - count;
    // Writes the new total straight away if gold was paused; the completion below writes it once
    // more, which picks up changes made during the animation.
    PauseChangeGold(false);
    engine::Ref<UiGoldPower> keep = bar;
    DoTipsUpAnimation(from, to, bar->_bind->GoldAddText.Get(), _origGoldTextPos, [keep] {
        if (UiGoldPower* b = keep.Get()) b->RefreshGold();
    });
}

// Same course as the gold version, on the money text and the money pause flag.
void UiGoldPower::DoMoneyTipsUpAnimation(int64_t count) {
    HOTFIX_STATIC(UiGoldPower, DoMoneyTipsUpAnimation, count);
    UiGoldPower* bar = Loaded();
    if (!bar) {
        // Even without a bar the pause must be lifted, or money would stay frozen on the next bar,
        // as the flag is static.
        PauseChangeMoney(false);
        return;
    }
    StopMoneyAudio();
    const int64_t to = PlayerDataMgr::Money();
    const int64_t from = to - count;
    PauseChangeMoney(false);
    engine::Ref<UiGoldPower> keep = bar;
    DoTipsUpAnimation(from, to, bar->_bind->MoneyAddText.Get(), _origMoneyTextPos, [keep] {
        if (UiGoldPower* b = keep.Get()) b->RefreshMoney();
    });
}

// Plays the rising "+n" and then calls complete. Only the difference of from and to is shown. Fade
// and first rise take 1 second together; the scale up, scale down, wait and last rise add 0.2 +
// 0.2 + 0.2 + 0.3, so the whole run lasts about 1.9 seconds.
void UiGoldPower::DoTipsUpAnimation(int64_t from, int64_t to, XUI_Text* text, engine::Vector3 startPos,
                                    std::function<void()> complete) {
    HOTFIX_STATIC(UiGoldPower, DoTipsUpAnimation, from, to, text, startPos, complete);
    // With no text to animate the gain ends here: Playing is cleared and the completion still
    // runs, so the number is written all the same.
    if (!text) {
        Playing = false;
        if (complete) complete();
        return;
    }
    engine::Transform* t = text->GetGameObject()->GetTransform();
    // Both moves are relative and leave the text 28 + 30 = 58 units above its start. Without this
    // reset each gain would begin higher than the last.
    t->SetLocalPosition(startPos);
    engine::Color c = text->GetColor();
    // Starts fully transparent, because the fade below runs up to an alpha of 1.
    c.a = 0.0f;
    text->SetColor(c);
    text->GetGameObject()->SetActive(true);
    text->SetText("+" + XUI_Utility::TransNumTo_K_M(to - from));
    engine::Tweens::LocalMove(t, {0.0f, 28.0f, 0.0f}, 1.0f).SetRelative().SetEase(engine::Ease::OutQuart);
    engine::Ref<XUI_Text> keep = text;
    engine::UiTweens::Fade(text, 1.0f, 1.0f).SetEase(engine::Ease::Linear).OnComplete([keep, complete] {
        XUI_Text* txt = keep.Get();
        if (!txt) return;
        engine::Transform* tr = txt->GetGameObject()->GetTransform();
        engine::Sequence seq = engine::Tweens::NewSequence();
        seq.Append(engine::Tweens::Scale(tr, engine::Vector3(1.7f, 1.7f, 0.0f), 0.2f));
        seq.Append(engine::Tweens::Scale(tr, engine::Vector3(1.0f, 1.0f, 0.0f), 0.2f));
        seq.AppendInterval(0.2f);
        seq.Append(engine::Tweens::LocalMove(tr, {0.0f, 30.0f, 0.0f}, 0.3f).SetRelative());
        seq.SetUpdate(true);
        seq.OnComplete([keep, complete] {
            // Cleared before complete runs, so the completion already sees the gain as over.
            // PlayMoneyAudio's load callback reads the same flag to decide whether a late clip may
            // still start.
            UiGoldPower::Playing = false;
            if (complete) complete();
            if (XUI_Text* x = keep.Get()) x->GetGameObject()->SetActive(false);
        });
    });
}

// Rows follow the page order of the main city: street map, hero, fight, gun, shop. Tab 1, the hero
// page, therefore shows talent points and money and hides gold.
void UiGoldPower::OnSwitch(int32_t tab) {
    HOTFIX(UiGoldPower, OnSwitch, tab);
    if (!_bind) return;
    // Talent points, money, gold per page.
    static constexpr bool kShown[5][3] = {
        {false, true, true}, {true, true, false}, {true, true, true}, {false, false, true}, {false, true, true}};
    // The bounds must follow the number of rows in kShown, which is indexed directly below.
    if (tab < 0 || tab > 4) return;
    XUI_Utility::SetActive(_bind->PowerObj, kShown[tab][0]);
    XUI_Utility::SetActive(_bind->MoneyObj, kShown[tab][1]);
    XUI_Utility::SetActive(_bind->GoldObj, kShown[tab][2]);
}

void UiGoldPower::OnlyShowTalent() {
    HOTFIX(UiGoldPower, OnlyShowTalent);
    if (!_bind) return;
    XUI_Utility::SetActive(_bind->PowerObj, true);
    XUI_Utility::SetActive(_bind->MoneyObj, false);
    XUI_Utility::SetActive(_bind->GoldObj, false);
}

// Does nothing while gold is paused; PauseChangeGold(false) makes up for the skipped write.
void UiGoldPower::RefreshGold() {
    HOTFIX(UiGoldPower, RefreshGold);
    if (_bind && !_pauseChangeGold) Write(_bind->GoldTxt, XUI_Utility::TransNumTo_K_M(PlayerDataMgr::Gold()));
}

void UiGoldPower::RefreshMoney() {
    HOTFIX(UiGoldPower, RefreshMoney);
    if (_bind && !_pauseChangeMoney) Write(_bind->MoneyTxt, XUI_Utility::TransNumTo_K_M(PlayerDataMgr::Money()));
}

// Talent points have no pause flag and no delay: the count is written as soon as ItemCountChanged
// arrives.
void UiGoldPower::RefreshAbilityPoint(const EventArg& arg) {
    HOTFIX(UiGoldPower, RefreshAbilityPoint, arg);
    if (_bind) Write(_bind->PowerTxt, std::to_string(ItemMgr::GetItemCount(TalentPointItemId)));
}

// Both the value and the pause flag are read after the wait. A reward view that pauses gold just
// after the change event therefore still keeps the old number on screen.
engine::Routine UiGoldPower::DelayRefreshGold() {
    HOTFIX_ROUTINE(UiGoldPower, DelayRefreshGold);
    co_await engine::WaitSeconds(0.1f);
    RefreshGold();
}

engine::Routine UiGoldPower::DelayRefreshMoney() {
    HOTFIX_ROUTINE(UiGoldPower, DelayRefreshMoney);
    co_await engine::WaitSeconds(0.1f);
    RefreshMoney();
}

// Events in quick succession each start a routine. That is harmless, as each writes the total
// stored at its own end and not an amount carried by the event.
void UiGoldPower::EventRefreshGold(const EventArg& arg) {
    HOTFIX(UiGoldPower, EventRefreshGold, arg);
    engine::Routines::Start(*this, DelayRefreshGold());
}

void UiGoldPower::EventRefreshMoney(const EventArg& arg) {
    HOTFIX(UiGoldPower, EventRefreshMoney, arg);
    engine::Routines::Start(*this, DelayRefreshMoney());
}

// Stops the sound but keeps clip and loop, unlike StopMoneyAudio, so a later PlayMoneyAudio can
// resume without loading.
void UiGoldPower::OnGamePause(const EventArg& arg) {
    HOTFIX(UiGoldPower, OnGamePause, arg);
    if (engine::AudioSource* source = _bind ? _bind->ExistingMoneyAudio() : nullptr) source->Stop();
}

void UiGoldPower::WriteAll() {
    HOTFIX(UiGoldPower, WriteAll);
    if (!_bind) return;
    Write(_bind->GoldTxt, XUI_Utility::TransNumTo_K_M(PlayerDataMgr::Gold()));
    Write(_bind->MoneyTxt, XUI_Utility::TransNumTo_K_M(PlayerDataMgr::Money()));
    Write(_bind->PowerTxt, std::to_string(ItemMgr::GetItemCount(TalentPointItemId)));
}

// Without the bind it returns before any button or listener is wired, and Loaded() goes on
// reporting no bar.
void UiGoldPower::OnLoadFinish() {
    HOTFIX(UiGoldPower, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiGoldPowerBind>();
    if (!_bind) {
        Dbg::LogError("UiGoldPower: the template has no UiGoldPowerBind");
        return;
    }
    auto wire = [](const engine::Ref<XUI_Button>& button, std::function<void()> action) {
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(std::move(action));
    };
    wire(_bind->AddGold, [] { UiShopWindow::Show(UiShopWindow::EShopId::Gold); });
    wire(_bind->AddMoney, [] { UiShopWindow::Show(UiShopWindow::EShopId::Diamond); });
    wire(_bind->AddPower, [] { UiShopWindow::Show(UiShopWindow::EShopId::TalnetPoint); });
    wire(_bind->DebugBtn, [] { UiMainCityDebug::Show(); });
    // Recorded here, before an animation can have moved the texts; DoTipsUpAnimation puts them
    // back to these places at each start.
    if (XUI_Text* t = _bind->GoldAddText.Get()) _origGoldTextPos = t->GetGameObject()->GetTransform()->LocalPosition();
    if (XUI_Text* t = _bind->MoneyAddText.Get())
        _origMoneyTextPos = t->GetGameObject()->GetTransform()->LocalPosition();
    using L = GameEventCenter::EventListener;
    GameEventCenter::AddListener("OnChangeMoney", L(this, &UiGoldPower::EventRefreshMoney));
    GameEventCenter::AddListener("OnChangeGold", L(this, &UiGoldPower::EventRefreshGold));
    GameEventCenter::AddListener("ItemCountChanged", L(this, &UiGoldPower::RefreshAbilityPoint));
    GameEventCenter::AddListener("GamePause", L(this, &UiGoldPower::OnGamePause));
}

// Writes all three numbers on showing, so the bar does not depend on a change event having reached
// it.
void UiGoldPower::OnShow() {
    HOTFIX(UiGoldPower, OnShow);
    XUI_Instance::OnShow();
    WriteAll();
}

// Each removal names the same event, object and method as its AddListener in OnLoadFinish; a
// listener added there needs its line here too.
void UiGoldPower::OnDestroyed() {
    HOTFIX(UiGoldPower, OnDestroyed);
    using L = GameEventCenter::EventListener;
    GameEventCenter::RemoveListener("OnChangeMoney", L(this, &UiGoldPower::EventRefreshMoney));
    GameEventCenter::RemoveListener("OnChangeGold", L(this, &UiGoldPower::EventRefreshGold));
    GameEventCenter::RemoveListener("ItemCountChanged", L(this, &UiGoldPower::RefreshAbilityPoint));
    GameEventCenter::RemoveListener("GamePause", L(this, &UiGoldPower::OnGamePause));
    XUI_Instance::OnDestroyed();
}

// Resets the static flags, which would otherwise carry over from one test to the next. No number
// is rewritten.
void UiGoldPower::ResetForTesting() {
    HOTFIX_STATIC(UiGoldPower, ResetForTesting);
    Playing = false;
    _pauseChangeGold = _pauseChangeMoney = false;
}
