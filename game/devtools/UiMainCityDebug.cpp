/*
 * Connects the cheat panel's buttons to the game's managers and repaints the gyroscope readings
 * while the panel runs. OnLoadFinish stores the bind component in _bind first and then hangs
 * listeners on the buttons; those that need typed text read the input fields at the moment of the
 * press. Short actions sit in the lambdas, longer ones go to AddItem, ShowSeedList, SwitchLanguage
 * and ClosePanel. The seed takes two steps: ShowSeedList opens a picker, and the answer comes back
 * to OnSeedChosen, which stores it and closes the panel. Update paints through the same _bind and
 * leaves the text alone while it is null.
 */
#include "game/devtools/UiMainCityDebug.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/InputField.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LanguageType.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/SdkValue.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/MailDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/storage/SystemDataMgr.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/ui/framework/UISelect.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UiRewardView.h"

// The string is the name a field is registered under and does not follow a rename of the C++
// member. A new widget needs both a member in the bind class and a line here.
ENGINE_REGISTER_COMPONENT(UiMainCityDebugBind) {
    r.Field("AddGold", &UiMainCityDebugBind::AddGold);
    r.Field("AddMoney", &UiMainCityDebugBind::AddMoney);
    r.Field("AddItems", &UiMainCityDebugBind::AddItems);
    r.Field("UnLockGun", &UiMainCityDebugBind::UnLockGun);
    r.Field("UnlockStreet", &UiMainCityDebugBind::UnlockStreet);
    r.Field("InputField", &UiMainCityDebugBind::InputField);
    r.Field("InputBg", &UiMainCityDebugBind::InputBg);
    r.Field("AddItem1", &UiMainCityDebugBind::AddItem1);
    r.Field("AddItem10", &UiMainCityDebugBind::AddItem10);
    r.Field("AddItem100", &UiMainCityDebugBind::AddItem100);
    r.Field("EndlessAdd", &UiMainCityDebugBind::EndlessAdd);
    r.Field("EndlessRandom", &UiMainCityDebugBind::EndlessRandom);
    r.Field("SeasonExpAdd", &UiMainCityDebugBind::SeasonExpAdd);
    r.Field("MailItemId", &UiMainCityDebugBind::MailItemId);
    r.Field("MailItemCount", &UiMainCityDebugBind::MailItemCount);
    r.Field("SendMailBtn", &UiMainCityDebugBind::SendMailBtn);
    r.Field("UnlockSkin", &UiMainCityDebugBind::UnlockSkin);
    r.Field("AddTaskProgress", &UiMainCityDebugBind::AddTaskProgress);
    r.Field("UnlockMission", &UiMainCityDebugBind::UnlockMission);
    r.Field("Close", &UiMainCityDebugBind::Close);
    r.Field("CloseBg", &UiMainCityDebugBind::CloseBg);
    r.Field("Exp", &UiMainCityDebugBind::Exp);
    r.Field("AddExpBtn", &UiMainCityDebugBind::AddExpBtn);
    r.Field("UploadData", &UiMainCityDebugBind::UploadData);
    r.Field("LoginSDK", &UiMainCityDebugBind::LoginSDK);
    r.Field("GPStoreBuy", &UiMainCityDebugBind::GPStoreBuy);
    r.Field("GPStoreSkus", &UiMainCityDebugBind::GPStoreSkus);
    r.Field("showStory", &UiMainCityDebugBind::showStory);
    r.Field("switchLanguage", &UiMainCityDebugBind::switchLanguage);
    r.Field("shootBoxReset", &UiMainCityDebugBind::shootBoxReset);
    r.Field("GyroscopeText", &UiMainCityDebugBind::GyroscopeText);
    r.Field("GyroscopeBtn", &UiMainCityDebugBind::GyroscopeBtn);
}
ENGINE_REGISTER_COMPONENT(UiMainCityDebug) {}

namespace {

// Handed to the gold, money and item grants below. Guns, experience and the test mail go through
// calls that are given no reason.
constexpr const char* Reason = "Debug";

// The whole text as a decimal whole number; false for anything else.
template <class T>
bool ParseWhole(const engine::Ref<engine::InputField>& field, T& out) {
    // A missing field widget counts as "no number", so callers need no null test of their own.
    const engine::InputField* f = field.Get();
    if (!f) return false;
    const std::string& text = f->GetText();
    if (text.empty()) return false;
    // from_chars accepts no leading space or plus sign and reports overflow through ec. For an
    // int32_t, "42" gives 42 and "-5" gives -5, while "3000000000" fails as out of range and
    // leaves out unchanged.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12abc" reads as 12 without an error, and the end pointer alone shows
    // the leftover text. In that case out already holds 12, so a caller may use it only after a
    // true result.
    return ec == std::errc() && end == text.data() + text.size();
}

// A null button is skipped, so a template that lacks one widget still gets the others connected.
void Wire(const engine::Ref<XUI_Button>& button, std::function<void()> action) {
    if (XUI_Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}

// Walks the item table once and grants count of every row whose type is listed. The types in one
// call have to differ: the inner loop does not stop at a match, so a type listed twice would be
// granted twice.
void GrantAllOfType(std::initializer_list<EItemType> types, int64_t count) {
    for (ItemDeploy* row : TableMgr::GetTable<ItemDeploy>()) {
        if (!row) continue;
        for (EItemType t : types)
            if (row->type == t) ItemMgr::AddItem(row->id, count, Reason);
    }
}

std::string Text2(float v) {
    char buf[32];
    // The write is bounded by the buffer, so an extremely large value is cut short but still
    // terminated. 0.126 becomes "0.13".
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

}  // namespace

void UiMainCityDebug::Show() {
    HOTFIX_STATIC(UiMainCityDebug, Show);
    XUI_Manager::Show<UiMainCityDebug>(nullptr);
}

// Static and independent of the panel's state, so the text can be built without an open panel. The
// attitude is written as raw quaternion components in the order x, y, z, w, not as angles; a rate
// of 0, 0.5, 0 reads "(0.00, 0.50, 0.00)".
std::string UiMainCityDebug::GyroText() {
    HOTFIX_STATIC(UiMainCityDebug, GyroText);
    const engine::Vector3 rate = engine::Input::GyroRotationRate();
    const engine::Quaternion q = engine::Input::GyroAttitude();
    const std::string rateText = "(" + Text2(rate.x) + ", " + Text2(rate.y) + ", " + Text2(rate.z) + ")";
    const std::string attitude = "(" + Text2(q.x) + ", " + Text2(q.y) + ", " + Text2(q.z) + ", " + Text2(q.w) + ")";
    return "Gyro rotation rate " + rateText + "\r\n Gyro attitude" + attitude +
           "\r\n Gyro enabled : " + (engine::Input::GyroEnabled() ? "True" : "False");
}

void UiMainCityDebug::OnLoadFinish() {
    HOTFIX(UiMainCityDebug, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    // The gyroscope is switched on before the bind is looked up, so it is on even when the method
    // returns early below.
    engine::Input::SetGyroEnabled(true);
    // The same 0.1 as _interval2, so new readings arrive at about the pace at which Update paints
    // them.
    engine::Input::SetGyroUpdateInterval(0.1f);
    _bind = GetComponent<UiMainCityDebugBind>();
    UiMainCityDebugBind* b = _bind.Get();
    // Without the bind no button gets a listener, the two closing ones included, and Update has no
    // text to paint.
    if (!b) {
        engine::Log::Error("UiMainCityDebug: the template has no UiMainCityDebugBind");
        return;
    }
    Wire(b->AddGold, [] { PlayerDataMgr::AddGold(100000, Reason); });
    Wire(b->AddMoney, [] { PlayerDataMgr::AddMoney(100000, Reason); });
    Wire(b->AddItems, [] { GrantAllOfType({EItemType::Debris, EItemType::CommonItem, EItemType::Consume}, 1000); });
    // Guns go through EquipDataMgr instead of GrantAllOfType, with one call for each gun row of
    // the table.
    Wire(b->UnLockGun, [] {
        for (ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
            if (row && row->type == EItemType::Gun) EquipDataMgr::AutoGenEquipInBag(row->id, 1);
    });
    // Adds one battle to the saved record of each mission in the current street. The pass check
    // runs once after the loop, when all the counts are already raised; it also runs when the
    // street has no list.
    Wire(b->UnlockStreet, [] {
        if (const auto* list = StreetDataMgr::GetStreetList(StreetDataMgr::GetCurrentStreetId()))
            for (StreetMissionDeploy* row : *list)
                if (row)
                    if (MissionSaveData* save = PlayerDataMgr::GetMissionSaveData(row->MissionDataIndex))
                        ++save->BattleCount;
        StreetDataMgr::CheckStreetPass();
    });
    // From here on the lambdas that need a widget go through _bind, the panel's own reference, and
    // not through the raw pointer b, which is used for the wiring alone.
    Wire(b->InputBg, [this] {
        if (engine::InputField* f = _bind->InputField.Get()) f->ActivateInputField();
    });
    // The middle button grants 100, as the panel always has.
    Wire(b->AddItem1, [this] { AddItem(1); });
    Wire(b->AddItem10, [this] { AddItem(100); });
    Wire(b->AddItem100, [this] { AddItem(100000); });
    Wire(b->EndlessRandom, [this] { ShowSeedList(); });
    // Both fields must parse before anything is sent. With 1001 and 5 typed, one mail goes out
    // with the single attachment {1001, 5}; both of its texts are the Chinese word for "test".
    Wire(b->SendMailBtn, [this] {
        int32_t id = 0;
        int32_t count = 0;
        if (!ParseWhole(_bind->MailItemId, id) || !ParseWhole(_bind->MailItemCount, count)) return;
        MailDataMgr::SendMail("测试", "测试", {{id, count}});
    });
    Wire(b->UnlockSkin, [] { GrantAllOfType({EItemType::SkinDebris}, 1); });
    Wire(b->UnlockMission, [this] {
        for (MissionDeploy* row : TableMgr::GetTable<MissionDeploy>())
            if (row && row->SceneType == ESceneType::Normal) PlayerDataMgr::AddBattleCount(row->id);
        // Sent once, after the loop, so a listener that reads the battle counts finds all of them
        // raised.
        GameEventCenter::Send("DebugMissionProcessChange");
        ClosePanel();
    });
    Wire(b->Close, [this] { ClosePanel(); });
    Wire(b->CloseBg, [this] { ClosePanel(); });
    Wire(b->AddExpBtn, [this] {
        int32_t exp = 0;
        if (ParseWhole(_bind->Exp, exp)) PlayerDataMgr::AddExp(exp);
    });
    Wire(b->UploadData, [] { SaveDataMgr::SaveServerData(); });
    // The SDK method is chosen by its name in a string, so the compiler does not catch a
    // misspelling. The callback logs the result code and text and changes nothing in the panel.
    Wire(b->LoginSDK, [] {
        SDKUtils::InvokeReflect("DoLoginGPGS", {std::vector<SdkResultAction>{[](int32_t result, const std::string& p) {
                                    engine::Log::Info(std::to_string(result) + " " + p);
                                }}});
    });
    // Each outcome has its own callback, found by its key. Both just log the text they receive, so
    // no goods are granted from here.
    Wire(b->GPStoreBuy, [] {
        SDKUtils::InvokeReflect(
            "DoPurchase",
            {"test_01", SdkCallbacks{{"onPurchaseOk", [](const std::string& json) { engine::Log::Info(json); }},
                                     {"onPurchaseFail", [](const std::string& json) { engine::Log::Info(json); }}}});
    });
    Wire(b->GPStoreSkus, [] { SDKUtils::InvokeReflect("GetSkuProducts", {"inapp"}); });
    Wire(b->showStory, [] { UIFirstGameGuide::DebugShow(); });
    Wire(b->switchLanguage, [this] { SwitchLanguage(); });
    // Clears the last play time and raises debugUnlock as well; nothing in this panel lowers that
    // flag again.
    Wire(b->shootBoxReset, [] {
        BoxShootModeMgr::ShootBoxData().latestPlayTime = 0;
        BoxShootModeMgr::debugUnlock = true;
    });
    // Toggles the text's parent, so everything else under that parent appears and disappears with
    // it. The new state is the reverse of whether the text is active in the hierarchy at the
    // press.
    Wire(b->GyroscopeBtn, [this] {
        XUI_Text* text = _bind->GyroscopeText.Get();
        if (!text) return;
        engine::Transform* parent = text->GetGameObject()->GetTransform()->Parent();
        if (!parent) return;
        parent->GetGameObject()->SetActive(!text->GetGameObject()->ActiveInHierarchy());
    });
    // EndlessAdd, SeasonExpAdd and AddTaskProgress have no action.
}

void UiMainCityDebug::AddItem(int64_t count) {
    HOTFIX(UiMainCityDebug, AddItem, count);
    int32_t id = 0;
    // Text that is not a whole number ends here silently, unlike an unknown id, which gets a tip.
    if (!_bind || !ParseWhole(_bind->InputField, id)) return;
    if (!TableMgr::GetDeploy<ItemDeploy>(id)) {
        UiPanelTips::Show("物品不存在，ID：" + std::to_string(id));
        return;
    }
    // The reward view is filled from this result and not from the typed id and the requested
    // count, so it shows what the item manager reports.
    const AddItemResult result = ItemMgr::AddItem(id, count, Reason);
    // An id below 1 means there is nothing to show, so the view stays closed.
    if (result.ItemId < 1) return;
    UiRewardView::Show({ItemIconData{result.ItemId, result.ItemCount, result.SlotInfo, false}}, true, nullptr);
}

void UiMainCityDebug::ShowSeedList() {
    HOTFIX(UiMainCityDebug, ShowSeedList);
    // The list is flat, a label followed by its value: one pair for 0 and twenty for 1 to 20, 42
    // strings in all. Entries must be added in pairs or every later label would shift onto a
    // value.
    std::vector<std::string> items{"恢复", "0"};
    for (int i = 1; i <= 20; ++i) {
        items.push_back(std::to_string(i));
        items.push_back(std::to_string(i));
    }
    // The answer may come after the panel is gone. The reference is resolved again inside the
    // callback, so a late choice does nothing, where a captured raw pointer would dangle.
    engine::Ref<UiMainCityDebug> self(this);
    UISelect::Show(items, [self](const std::string&, const std::string& value) {
        if (UiMainCityDebug* panel = self.Get()) panel->OnSeedChosen(value);
    });
}

// Closes the panel whatever the value was. "7" stores 7 and "0" stores 0 like any other number; an
// empty or malformed value leaves the earlier seed in place.
void UiMainCityDebug::OnSeedChosen(const std::string& value) {
    HOTFIX(UiMainCityDebug, OnSeedChosen, value);
    if (!value.empty()) {
        int32_t seed = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (ec == std::errc() && end == value.data() + value.size()) {
            EndlessMgr::DebugRandomSeed = seed;
            Dbg::LogError("seed:" + value);
        }
    }
    ClosePanel();
}

// English goes to simplified Chinese and every other language goes to English, so starting from a
// third language two presses end in simplified Chinese and not where they began.
void UiMainCityDebug::SwitchLanguage() {
    HOTFIX(UiMainCityDebug, SwitchLanguage);
    SystemDataMgr::SetCurrentLanguage(
        SystemDataMgr::CurrentLanguage() == LanguageType::English ? LanguageType::SimpleCN : LanguageType::English);
}

void UiMainCityDebug::ClosePanel() {
    HOTFIX(UiMainCityDebug, ClosePanel);
    XUI_Manager::Close(this, nullptr);
}

void UiMainCityDebug::Update() {
    HOTFIX(UiMainCityDebug, Update);
    XUI_Instance::Update();
    // Holds back the string building and the text change between intervals; the base update above
    // still runs at every call.
    if (!_interval2.NextTime()) return;
    if (UiMainCityDebugBind* b = _bind.Get())
        if (XUI_Text* text = b->GyroscopeText.Get()) text->SetText(GyroText());
}
