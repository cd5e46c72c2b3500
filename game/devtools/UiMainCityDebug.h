#pragma once
// The developer's cheat panel over the main city: currencies, items, guns and skins,
// street and mission progress, a test mail, experience, the save uploaded, the store and
// sign-in calls by hand, the language switched, the box-shooting mode reset, the endless
// mode's random seed, the first-game story and the gyroscope's readings. Every grant
// carries the reason "Debug".
//
//   UiMainCityDebug::Show();   // the currency bar's debug button (developer builds only)

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/RelayInterval.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class InputField;
}
class XUI_Button;
class XUI_Text;

class UiMainCityDebugBind : public engine::Component {
    ENGINE_COMPONENT(UiMainCityDebugBind, engine::Component)
public:
    engine::Ref<XUI_Button> AddGold;
    engine::Ref<XUI_Button> AddMoney;
    engine::Ref<XUI_Button> AddItems;
    engine::Ref<XUI_Button> UnLockGun;
    engine::Ref<XUI_Button> UnlockStreet;
    engine::Ref<engine::InputField> InputField;  // the item id to grant
    engine::Ref<XUI_Button> InputBg;
    engine::Ref<XUI_Button> AddItem1;
    engine::Ref<XUI_Button> AddItem10;
    engine::Ref<XUI_Button> AddItem100;
    engine::Ref<XUI_Button> EndlessAdd;
    engine::Ref<XUI_Button> EndlessRandom;
    engine::Ref<XUI_Button> SeasonExpAdd;
    engine::Ref<engine::InputField> MailItemId;
    engine::Ref<engine::InputField> MailItemCount;
    engine::Ref<XUI_Button> SendMailBtn;
    engine::Ref<XUI_Button> UnlockSkin;
    engine::Ref<XUI_Button> AddTaskProgress;
    engine::Ref<XUI_Button> UnlockMission;
    engine::Ref<XUI_Button> Close;
    engine::Ref<XUI_Button> CloseBg;
    engine::Ref<engine::InputField> Exp;
    engine::Ref<XUI_Button> AddExpBtn;
    engine::Ref<XUI_Button> UploadData;
    engine::Ref<XUI_Button> LoginSDK;
    engine::Ref<XUI_Button> GPStoreBuy;
    engine::Ref<XUI_Button> GPStoreSkus;
    engine::Ref<XUI_Button> showStory;
    engine::Ref<XUI_Button> switchLanguage;
    engine::Ref<XUI_Button> shootBoxReset;
    engine::Ref<XUI_Text> GyroscopeText;
    engine::Ref<XUI_Button> GyroscopeBtn;
};

class UiMainCityDebug : public XUI_Instance {
    ENGINE_COMPONENT(UiMainCityDebug, XUI_Instance)
public:
    static void Show();

    // Grants count of the item typed in InputField and shows it in the reward view; an
    // unknown id shows the tip "物品不存在，ID：" with it.
    void AddItem(int64_t count);
    // The endless mode's seed list: "恢复" (0) and 1 to 20.
    void ShowSeedList();
    void OnSeedChosen(const std::string& value);
    void SwitchLanguage();
    void ClosePanel();

    void OnLoadFinish() override;
    void Update() override;
    UiMainCityDebugBind* Bind() const { return _bind.Get(); }

    // The gyroscope's readings as the panel writes them.
    static std::string GyroText();

private:
    engine::Ref<UiMainCityDebugBind> _bind;
    RelayInterval _interval2{0.1f};
};
