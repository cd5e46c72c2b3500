#pragma once
// The game's message box: a title, a message and one confirm button or a confirm and a
// cancel button, each with an optional callback. UIDialogTop is the same dialog above
// the loading layer.
//
//   UIDialog::Show(G::R("确定出售？"), "", "", "", [] { Sell(); }, nullptr);
//   UIDialog::ShowSingle(G::R("网络异常"), "", "", nullptr);
//
// Empty texts take the localised defaults. A request while the dialog is shown refills
// it and drops the earlier callbacks; a request while its template first loads is
// dropped. The callback runs before the close animation; a callback that shows the
// dialog again leaves that new request showing. While the mission chooses for
// the player, the dialog confirms itself 0.5 s (real time) after it is filled.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Text;

// The widgets of the dialog's template.
class UIDialogBind : public engine::Component {
    ENGINE_COMPONENT(UIDialogBind, engine::Component)
public:
    engine::Ref<XUI_Button> Sure;
    engine::Ref<XUI_Button> Cancel;
    engine::Ref<XUI_Text> Text;
    engine::Ref<XUI_Text> SureText;
    engine::Ref<XUI_Text> CancelText;
    engine::Ref<XUI_Text> Title;
};

class UIDialog : public XUI_OpenView {
    ENGINE_COMPONENT(UIDialog, XUI_OpenView)
public:
    using Action = std::function<void()>;

    // Two buttons.
    static void Show(const std::string& str, const std::string& title, const std::string& sureStr,
                     const std::string& cancelStr, Action sureFunc, Action cancelFunc);
    // One confirm button, centred at the bottom.
    static void ShowSingle(const std::string& str, const std::string& title, const std::string& sureStr,
                           Action sureFunc);

    // The default labels ("确认", "取消") and title ("提示"), localised on first use.
    static const std::string& Sure();
    static const std::string& Cancel();
    static const std::string& StrTitle();

    // Fills the shown dialog.
    void Refresh(const std::string& str, const std::string& title, const std::string& sureStr,
                 const std::string& cancelStr, Action sureFunc, Action cancelFunc);
    void RefreshSingle(const std::string& str, const std::string& title, const std::string& sureStr, Action sureFunc);
    void OnClickSure();
    void OnClickCancel();

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    UIDialogBind* Bind() const { return _bind.Get(); }

    // The shared request: the view manager shows T, then the closure fills it.
    template <class T>
    static void Request(std::function<void(UIDialog*)> fill) {
        XUI_Manager::Show<T>([fill = std::move(fill)](T* view) { fill(view); });
    }

private:
    void SetTexts(const std::string& str, const std::string& title, const std::string& sureStr);
    void StartAutoConfirm();
    // Runs the callback, then closes unless the callback refilled the dialog.
    void Answer(const Action& callback);

    engine::Ref<UIDialogBind> _bind;
    Action _sureFunc;
    Action _cancelFunc;
    // Requests filled so far; tells a callback's own new request from the one answered.
    uint64_t _fills = 0;
    // The confirm button's anchored position in the template.
    engine::Vector2 _defaultSurePos;
};
