#pragma once
// The currency bar above the main-city pages: gold, money and talent points, each with a
// "+" button to its shop pane; which groups show depends on the page. It also ends every
// currency gain: the flying icons land on its icons (which pulse while a coin sound
// loops), then a "+n" rises and the number is written. Reward views may freeze the gold
// or money number until then (CheckAndPause).
//
//   UiGoldPower::CheckAndPause(item);            // before the icons fly
//   UiGoldPower::DoGoldTipsUpAnimation(count);   // when the last one has landed
//
// The statics work whether or not the bar is loaded: without it the icon positions are
// fixed places and the animations do nothing (a freeze is still released).

#include <cstdint>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class GameObject;
}
class ItemDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiGoldPowerBind : public engine::Component {
    ENGINE_COMPONENT(UiGoldPowerBind, engine::Component)
public:
    engine::Ref<engine::GameObject> GoldObj;
    engine::Ref<XUI_Text> GoldTxt;
    engine::Ref<XUI_Image> GoldImage;
    engine::Ref<XUI_Button> AddGold;
    engine::Ref<XUI_Text> GoldAddText;
    engine::Ref<engine::GameObject> MoneyObj;
    engine::Ref<XUI_Text> MoneyTxt;
    engine::Ref<XUI_Image> MoneyImage;
    engine::Ref<XUI_Button> AddMoney;
    engine::Ref<XUI_Text> MoneyAddText;
    engine::Ref<engine::GameObject> PowerObj;
    engine::Ref<XUI_Text> PowerTxt;
    engine::Ref<XUI_Image> PowerImage;
    engine::Ref<XUI_Button> AddPower;
    engine::Ref<XUI_Text> PowerAddText;
    // The coin sound's source, made on first use under this object.
    engine::AudioSource* MoneyAudio();
    // The coin clip is being loaded.
    bool LoadingAudio = false;
    engine::Ref<XUI_Button> DebugBtn;

    engine::AudioSource* ExistingMoneyAudio() const { return _moneyAudio.Get(); }

private:
    engine::Ref<engine::AudioSource> _moneyAudio;
};

class UiGoldPower : public XUI_Instance {
    ENGINE_COMPONENT(UiGoldPower, XUI_Instance)
public:
    static constexpr int32_t CoinSoundId = 21001;

    // World positions of the gold and money icons (fixed places without the bar).
    static engine::Vector3 Gold();
    static engine::Vector3 Money();

    // A gain animation runs: set by the first landing icon, cleared when "+n" ends.
    static inline bool Playing = false;
    static bool PauseChangeGold() { return _pauseChangeGold; }
    static void PauseChangeGold(bool value);
    static bool PauseChangeMoney() { return _pauseChangeMoney; }
    static void PauseChangeMoney(bool value);
    // Freezes gold for a Gold item, money for a Money item.
    static void CheckAndPause(const ItemDeploy* item);

    static void DoGoldScaleAnimation();
    static void DoMoneyScaleAnimation();
    static void PlayMoneyAudio();
    static void StopMoneyAudio();
    static void DoGoldTipsUpAnimation(int64_t count);
    static void DoMoneyTipsUpAnimation(int64_t count);
    static void DoTipsUpAnimation(int64_t from, int64_t to, XUI_Text* text, engine::Vector3 startPos,
                                  std::function<void()> complete);

    // Shows the groups of that main-city page (other values change nothing).
    void OnSwitch(int32_t tab);
    void OnlyShowTalent();
    void RefreshGold();
    void RefreshMoney();
    void RefreshAbilityPoint(const EventArg& arg);
    void EventRefreshGold(const EventArg& arg);
    void EventRefreshMoney(const EventArg& arg);
    void OnGamePause(const EventArg& arg);

    UiGoldPowerBind* Bind() const { return _bind.Get(); }
    // The loaded bar, or null.
    static UiGoldPower* Loaded();

    void OnLoadFinish() override;
    void OnShow() override;
    void OnDestroyed() override;

    static void ResetForTesting();

    static inline engine::Vector3 _vectGold;
    static inline engine::Vector3 _vectMoney;
    static inline engine::Vector3 _origMoneyTextPos;
    static inline engine::Vector3 _origGoldTextPos;

private:
    engine::Routine DelayRefreshGold();
    engine::Routine DelayRefreshMoney();
    void WriteAll();

    static inline bool _pauseChangeGold = false;
    static inline bool _pauseChangeMoney = false;
    engine::Ref<UiGoldPowerBind> _bind;
};
