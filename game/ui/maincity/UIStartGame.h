#pragma once
// The start screen: the version, the chosen game server and a status line. It makes sure
// the device has an account (no save: log in with the device id and wait; a save: upload
// it without waiting), then enters the main city and closes. The entry starts by itself
// 2 s of real time after loading (at once with a debug scene), or at a tap on the
// background; in a debug build only at the tap. A debug build also shows developer
// buttons (server choice, clearing data, skipping the tutorial, accounts, test group).
//
//   UIStartGame::Show([] {});

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/Bytes.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_FullView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class XUI_Button;
class XUI_Text;

class UIStartGameBind : public engine::Component {
    ENGINE_COMPONENT(UIStartGameBind, engine::Component)
public:
    engine::Ref<XUI_Text> TxtServeName;
    engine::Ref<engine::Text> localVer;
    engine::Ref<XUI_Text> EnterTips;
    engine::Ref<XUI_Button> BtnBg;
    engine::Ref<engine::GameObject> DebugButtons;
    engine::Ref<XUI_Button> BtnConfig;
    engine::Ref<XUI_Button> BtnClearData;
    engine::Ref<XUI_Button> BtnClearLocal;
    engine::Ref<XUI_Button> BtnSkipGuide;
    engine::Ref<XUI_Button> BtnPlayAD;
    engine::Ref<XUI_Button> BtnSDKLogin;
    engine::Ref<XUI_Button> BtnSDKSwitch;
    engine::Ref<XUI_Button> BtnSDKBind;
    engine::Ref<XUI_Button> BtnABSwtich;
    engine::Ref<XUI_Text> AbTestText;
};

class UIStartGame : public XUI_FullView {
    ENGINE_COMPONENT(UIStartGame, XUI_FullView)
public:
    static constexpr const char* PlatformTag = "gp";
    // Developer setting: the platform account that switching and binding name (a test
    // account of the debug build); empty by default.
    static inline std::string PlatformAccountId;

    static void Show(std::function<void()> bindDelegateCall);
    // The screen on show, or null (it is a new instance at every show).
    static UIStartGame* Showing() { return _showing.Get(); }
    // How many times the screen has been shown in this process.
    static inline int32_t ShowCount = 0;

    void EnterMainCity();
    void CheckLogin(std::function<void()> callback);
    void ShowServerName(const EventArg& arg);
    void LoadVersion();
    void RefreshABTestBtn();

    void OnClickLogin();
    void OnClickSwitch();
    void SwitchStep2();
    void OnClickBind();
    void OnClickABSwitch();
    void OnClickPlayAD();
    static void OnClickClearLocal();
    static void OnClickConfigButton();
    // Developer override of one configuration table's text (decoded by its byte-order mark).
    static void DevUpdateOneTable(const std::string& fileName, const engine::Bytes& bytes);

    bool Entered() const { return _entered; }
    UIStartGameBind* Bind() const { return _uiGameBind.Get(); }

    void OnLoadFinish() override;
    void OnDestroyed() override;

private:
    void EnterSequence();
    engine::Routine DelayEnter();

    engine::Ref<UIStartGameBind> _uiGameBind;
    bool _entered = false;
    static inline engine::Ref<UIStartGame> _showing;
};
