/*
 * Runs the start screen, from its loading to entering the main city. OnLoadFinish wires the
 * buttons and shows version, server and test groups; a tap, a debug scene or a delay then calls
 * EnterMainCity, which goes through CheckLogin to EnterSequence and closes the window. Account
 * switching and binding are chains of server calls in which each step starts from the success
 * callback of the one before, and a failure shows a tip and ends the chain. Developer tools for
 * servers, ads, local data and config tables sit beside this path. Callbacks that need the window
 * hold a Ref and do nothing once it is gone.
 */
#include "game/ui/maincity/UIStartGame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Encoding.h"
#include "engine/ui/Text.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/config/G.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/ABMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/AdMgr.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/Platform.h"
#include "game/platform/RechargeMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/HeroDataMgr.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataFix.h"
#include "game/storage/SaveDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UISelect.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIStartGameBind) {
    r.Field("TxtServeName", &UIStartGameBind::TxtServeName);
    r.Field("localVer", &UIStartGameBind::localVer);
    r.Field("EnterTips", &UIStartGameBind::EnterTips);
    r.Field("BtnBg", &UIStartGameBind::BtnBg);
    r.Field("DebugButtons", &UIStartGameBind::DebugButtons);
    r.Field("BtnConfig", &UIStartGameBind::BtnConfig);
    r.Field("BtnClearData", &UIStartGameBind::BtnClearData);
    r.Field("BtnClearLocal", &UIStartGameBind::BtnClearLocal);
    r.Field("BtnSkipGuide", &UIStartGameBind::BtnSkipGuide);
    r.Field("BtnPlayAD", &UIStartGameBind::BtnPlayAD);
    r.Field("BtnSDKLogin", &UIStartGameBind::BtnSDKLogin);
    r.Field("BtnSDKSwitch", &UIStartGameBind::BtnSDKSwitch);
    r.Field("BtnSDKBind", &UIStartGameBind::BtnSDKBind);
    r.Field("BtnABSwtich", &UIStartGameBind::BtnABSwtich);
    r.Field("AbTestText", &UIStartGameBind::AbTestText);
}

ENGINE_REGISTER_COMPONENT(UIStartGame) {}

namespace {

// "MainCity_Enter" of the click records.
constexpr EButtonType MainCityEnterClick = static_cast<EButtonType>(1);

void SetStatus(const engine::Ref<UIStartGameBind>& bind, const std::string& text) {
    if (XUI_Text* t = bind ? bind->EnterTips.Get() : nullptr) t->SetText(text);
}

// The signed-in platform account's credential for the account link; empty when signed
// out (the server then refuses the link).
std::string SignInToken() {
    engine::ISignIn& signIn = engine::Platform::SignIn();
    return signIn.IsSignedIn() ? signIn.Account().idToken : std::string();
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "dy_7" passes and "a_dy_7" does not. Without player data the answer is false.
bool IsBoundAccount() {
    PlayerData* data = PlayerDataMgr::Data();
    return data && data->Name.rfind("dy_", 0) == 0;
}

}  // namespace

void UIStartGame::Show(std::function<void()> bindDelegateCall) {
    HOTFIX_STATIC(UIStartGame, Show, bindDelegateCall);
    // Counts the calls, before the window has loaded.
    ++ShowCount;
    engine::Log::Info("UIStartGame.Show");
    // The callback is copied into the lambda because it runs when the window is ready, which may
    // be after this call has returned.
    XUI_Manager::Show<UIStartGame>([bindDelegateCall](UIStartGame*) {
        if (bindDelegateCall) bindDelegateCall();
    });
}

void UIStartGame::OnLoadFinish() {
    HOTFIX(UIStartGame, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _uiGameBind = GetGameObject()->GetComponent<UIStartGameBind>();
    // Set ahead of the bind check, so the window is known as the showing one even if its template
    // is incomplete.
    _showing = this;
    if (!_uiGameBind) {
        Dbg::LogError("UIStartGame: the template has no UIStartGameBind");
        return;
    }
    UIStartGameBind* b = _uiGameBind.Get();
    if (engine::Text* ver = b->localVer.Get()) ver->SetText("");
    auto wire = [](const engine::Ref<XUI_Button>& button, std::function<void()> action) {
        if (XUI_Button* btn = button.Get()) btn->onClick.AddListener(std::move(action));
    };
    engine::Ref<UIStartGame> self = this;
    // Turns a method into a click action that looks the window up at each click. The static
    // handlers below need no window and are passed as they are.
    auto onSelf = [self](void (UIStartGame::*method)()) {
        return [self, method] {
            if (UIStartGame* s = self.Get()) (s->*method)();
        };
    };
    wire(b->BtnBg, onSelf(&UIStartGame::EnterMainCity));
    LoadVersion();
    wire(b->BtnConfig, &UIStartGame::OnClickConfigButton);
    wire(b->BtnClearData, &SaveDataMgr::ClearAllData);
    wire(b->BtnClearLocal, &UIStartGame::OnClickClearLocal);
    wire(b->BtnSkipGuide, &GuideMgr::DebugSkipGuide);
    wire(b->BtnPlayAD, onSelf(&UIStartGame::OnClickPlayAD));
    wire(b->BtnSDKLogin, onSelf(&UIStartGame::OnClickLogin));
    wire(b->BtnSDKSwitch, onSelf(&UIStartGame::OnClickSwitch));
    wire(b->BtnSDKBind, onSelf(&UIStartGame::OnClickBind));
    wire(b->BtnABSwtich, onSelf(&UIStartGame::OnClickABSwitch));
    RefreshABTestBtn();
    // The developer group, as its buttons: a debug build's, or shown on request.
    if (engine::GameObject* debug = b->DebugButtons.Get())
        debug->SetActive(Dbg::isDebugBuild || Platform::ForceShowDebugButton);
    GameEventCenter::AddListener("OnServerChanged", GameEventCenter::EventListener(this, &UIStartGame::ShowServerName));
    // The event reports later changes; this call shows the server chosen now.
    ShowServerName({});
    SDKUtils::InvokeReflect("LoadFinished");
    // A debug scene enters at once and a release build enters by itself after the delay. A debug
    // build without a scene waits for a tap, which leaves the developer buttons usable.
    if (!GameWorld::DebugSceneName.empty()) EnterMainCity();
    else if (!Dbg::isDebugBuild) engine::Routines::Start(*this, DelayEnter());
}

engine::Routine UIStartGame::DelayEnter() {
    HOTFIX_ROUTINE(UIStartGame, DelayEnter);
    // Waits in real time, so a changed game time scale does not stretch it. If the player taps
    // during the wait, the call below returns at once because of _entered.
    co_await engine::WaitRealSeconds(2.0f);
    EnterMainCity();
}

void UIStartGame::OnDestroyed() {
    HOTFIX(UIStartGame, OnDestroyed);
    GameEventCenter::RemoveListener("OnServerChanged",
                                    GameEventCenter::EventListener(this, &UIStartGame::ShowServerName));
    // A newer window may already be stored here, and it must stay.
    if (_showing.Get() == this) _showing = nullptr;
    XUI_FullView::OnDestroyed();
}

void UIStartGame::ShowServerName(const EventArg& arg) {
    HOTFIX(UIStartGame, ShowServerName, arg);
    XUI_Text* text = _uiGameBind ? _uiGameBind->TxtServeName.Get() : nullptr;
    if (!text) return;
    HttpConfig& config = *HttpConfig::Instance();
    // Without a server list the label is blank; with a list but no current server it reads "null",
    // which tells the two cases apart on screen.
    if (config.ServerList.empty()) {
        text->SetText("");
        return;
    }
    std::optional<std::vector<std::string>> server = config.CurrentServer();
    text->SetText(server && !server->empty() ? (*server)[0] : std::string("null"));
}

void UIStartGame::LoadVersion() {
    HOTFIX(UIStartGame, LoadVersion);
    if (engine::Text* ver = _uiGameBind ? _uiGameBind->localVer.Get() : nullptr)
        ver->SetText(engine::Platform::Info().AppVersion());
}

void UIStartGame::RefreshABTestBtn() {
    HOTFIX(UIStartGame, RefreshABTestBtn);
    XUI_Text* text = _uiGameBind ? _uiGameBind->AbTestText.Get() : nullptr;
    if (!text) return;
    const ABTest_III iii = ABMgr::GetIII();
    std::string label = "A/B\n" + G::R("当前:");
    label += ABMgr::GetAB() == ABTest_AB::B ? "B" : "A";
    label += ABMgr::Get_ab() == ABTest_ab::b ? "b" : "a";
    label += ABMgr::Get_MN() == ABTest_MN::N ? "N" : "M";
    label += iii == ABTest_III::I ? "1" : iii == ABTest_III::II ? "2" : "3";
    text->SetText(label);
}

void UIStartGame::EnterMainCity() {
    HOTFIX(UIStartGame, EnterMainCity);
    if (_entered) return;
    // Set before the login, whose answer may come much later, so a second tap or the delayed entry
    // cannot start another one. A failed login is repeated through CheckLogin and does not pass
    // this gate again.
    _entered = true;
    engine::Log::Info("UIStartGame.Tap");
    engine::Ref<UIStartGame> self = this;
    CheckLogin([self] {
        if (UIStartGame* s = self.Get()) s->EnterSequence();
    });
}

// Calls back once there is player data to play with. Without any it logs in under the device id
// and waits for the server; with a save at hand it goes on without needing an answer.
void UIStartGame::CheckLogin(std::function<void()> callback) {
    HOTFIX(UIStartGame, CheckLogin, callback);
    if (!PlayerDataMgr::Data()) {
        SetStatus(_uiGameBind, G::R("正在连接游戏服务器,请稍后"));
        Dbg::LogWarning("create new data");
        const std::string name = ApplicationUtility::GetDeviceId();
        engine::Ref<UIStartGame> self = this;
        SaveDataMgr::Login(name, [self, name, callback](bool ok) {
            UIStartGame* s = self.Get();
            // With the window gone, neither the callback nor the retry dialog runs, even if the
            // login succeeded.
            if (!s) return;
            if (ok) {
                SDKUtils::InvokeReflect("RegisterUser", {name});
                if (callback) callback();
                return;
            }
            // The dialog has one button, which starts CheckLogin again with the same callback.
            // This repeats until a login succeeds, so the player cannot get past a failed first
            // login.
            UIDialog::ShowSingle(G::R("连接服务器失败,请重试"), "", "", [self, callback] {
                if (UIStartGame* again = self.Get()) again->CheckLogin(callback);
            });
        });
        return;
    }
    Dbg::LogWarning("login save " + std::to_string(PlayerDataMgr::Data()->Pid));
    // The result is ignored on purpose of entry: a player with a save gets in even when the upload
    // fails.
    SaveDataMgr::Upload([](bool) {});
    if (callback) callback();
}

void UIStartGame::EnterSequence() {
    HOTFIX(UIStartGame, EnterSequence);
    SetStatus(_uiGameBind, G::R("点击屏幕开始游戏"));
    // Runs before the entry steps and the ability and skin checks below, so these work on the save
    // as it leaves it.
    SaveDataFix::LoginFixData();
    XUI_Manager::EnableSplashCanvas(false);
    MaincityBtnClick::Record(MainCityEnterClick);
    RechargeMgr::InitSdk();
    GamePlayer::PreEnterGame();
    GamePlayer::FirstEnterMainCity();
    StreetDataMgr::EnoughAbilityPointUnlock();
    HeroDataMgr::CheckNewSkinAdded();
    // Kept last, so nothing in this sequence uses the window after it has been told to close.
    XUI_Manager::Close(this, nullptr);
}

void UIStartGame::OnClickLogin() {
    HOTFIX(UIStartGame, OnClickLogin);
    SDKUtils::InvokeReflect("NormalLogin");
}

void UIStartGame::OnClickSwitch() {
    HOTFIX(UIStartGame, OnClickSwitch);
    // A bound account can be signed in to again, so it skips the question; a guest is first warned
    // that the current progress will be lost.
    if (IsBoundAccount()) {
        SwitchStep2();
        return;
    }
    engine::Ref<UIStartGame> self = this;
    UIDialog::Show(
        G::R("当前为游客账号,切换账号会丢失当前进度,是否继续?"), "", "", "",
        [self] {
            if (UIStartGame* s = self.Get()) s->SwitchStep2();
        },
        nullptr);
}

void UIStartGame::SwitchStep2() {
    HOTFIX(UIStartGame, SwitchStep2);
    // The current progress is uploaded before the account changes, and a failed upload stops the
    // switch, so progress the server does not have is not left behind. The callbacks do not use
    // the window and work even if it closes meanwhile.
    SaveDataMgr::Upload([](bool ok) {
        if (!ok) {
            Dbg::LogError("upload failed");
            UiPanelTips::Show(G::R("网络连接失败"));
            return;
        }
        // The second callback argument has two meanings: the account name to log in with when
        // linked is true, otherwise the error text shown to the player.
        SaveDataMgr::PlatLogin(PlatformAccountId, PlatformTag, SignInToken(),
                               [](bool linked, const std::string& nameOrError, const std::string&, bool) {
                                   if (!linked) {
                                       Dbg::LogError("plat failed");
                                       UiPanelTips::Show(G::R("切换失败") + " " + nameOrError);
                                       return;
                                   }
                                   SaveDataMgr::Login(nameOrError, [](bool loggedIn) {
                                       if (!loggedIn) {
                                           Dbg::LogError("login failed");
                                           UiPanelTips::Show(G::R("切换失败"));
                                           return;
                                       }
                                       // The relogin starts from the dialog's button, after the
                                       // player has seen the success message.
                                       UIDialog::ShowSingle(G::R("切换成功"), "", "",
                                                            [] { GameWorld::BeginRelogin(); });
                                   });
                               });
    });
}

void UIStartGame::OnClickBind() {
    HOTFIX(UIStartGame, OnClickBind);
    // Begins with the same link call as switching, but then renames the current save to the linked
    // account's name where switching logs in to that account. The player keeps the present
    // progress.
    SaveDataMgr::PlatLogin(PlatformAccountId, PlatformTag, SignInToken(),
                           [](bool linked, const std::string& nameOrError, const std::string& sign, bool) {
                               if (!linked) {
                                   Dbg::LogError("plat failed");
                                   UiPanelTips::Show(G::R("绑定失败") + " " + nameOrError);
                                   return;
                               }
                               SaveDataMgr::Rename(nameOrError, sign, [](bool ok, const std::string& text) {
                                   if (ok) {
                                       UiPanelTips::Show(G::R("绑定成功"));
                                   } else if (text == "2") {
                                       // The reply "2" means the account already has data. Binding
                                       // cannot go on, so the player is told to use switching for
                                       // that account.
                                       UiPanelTips::Show(G::R("绑定失败,此账号已有数据,请选择账号切换切换至此账号"));
                                   } else {
                                       Dbg::LogError("rename failed");
                                       UiPanelTips::Show(G::R("绑定失败") + " " + text);
                                   }
                               });
                           });
}

void UIStartGame::OnClickABSwitch() {
    HOTFIX(UIStartGame, OnClickABSwitch);
    // The dialog says that the new group takes effect after a restart, so it appears only if the
    // switch worked. The label is rewritten in both cases.
    if (ABMgr::DebugSwitchAB()) UIDialog::ShowSingle(G::R("切换成功, 重开游戏生效"), "", "", nullptr);
    RefreshABTestBtn();
}

void UIStartGame::OnClickPlayAD() {
    HOTFIX(UIStartGame, OnClickPlayAD);
    // The dialog is the ad's callback and serves as the sign that the ad flow reached its end.
    AdMgr::ShowAd(EAdType::BuffDouble, [] { UIDialog::ShowSingle("play ad ok!", "", "", nullptr); });
}

void UIStartGame::OnClickClearLocal() {
    HOTFIX_STATIC(UIStartGame, OnClickClearLocal);
    LocalStorage::Clear();
}

void UIStartGame::OnClickConfigButton() {
    HOTFIX_STATIC(UIStartGame, OnClickConfigButton);
    std::vector<std::string> items;
    // UISelect takes one flat list in which names and addresses alternate, so two servers give
    // four strings: name, address, name, address. The order of the two push_back calls matters.
    for (const auto& [name, address] : HttpConfig::Instance()->ServerList) {
        items.push_back(name);
        items.push_back(address);
    }
    UISelect::Show(items, [](const std::string& text, const std::string& value) {
        // An empty value leaves the current server and the connection as they were.
        if (value.empty()) return;
        HttpConfig& config = *HttpConfig::Instance();
        std::string address = value;
        // The address is looked up again by the chosen name. A name not in the list keeps the
        // value that came with the choice, and if a name occurs twice the later entry wins, as the
        // loop does not stop at a match.
        for (const auto& [name, url] : config.ServerList)
            if (name == text) address = url;
        config.SetCurrentServer({text, address});
        // Net gets the same address that was just stored as current, so the setting and the
        // connection agree.
        Net::Init(address);
        UIDialog::ShowSingle(G::R("切换成功"), "", "", nullptr);
    });
}

void UIStartGame::DevUpdateOneTable(const std::string& fileName, const engine::Bytes& bytes) {
    HOTFIX_STATIC(UIStartGame, DevUpdateOneTable, fileName, bytes);
    // EF BB BF: UTF-8, FF FE: UTF-16LE, else GBK; the decoded text has no mark.
    const std::string text = engine::DecodeResourceText(engine::ByteView(bytes.data(), bytes.size()));
    std::string key = fileName;
    // Table keys have no slashes: "cfg/hero.txt" is stored as "cfg_hero.txt".
    std::replace(key.begin(), key.end(), '/', '_');
    // The text is decoded first because RemoveComment works on characters and not on the raw bytes
    // of the file. The table is marked as Local, which records where it came from.
    TableDatabase::AddHotTable(key, TableDatabase::RemoveComment(text, false), TableDatabase::HotTableSource::Local);
}
