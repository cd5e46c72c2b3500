#pragma once
// The common dialog on the topmost layer (Loding), above the loading screen; the same
// template and behaviour as UIDialog, a cached instance of its own.
//
//   UIDialogTop::ShowSingle(G::R("主城加载失败，请重新启动游戏"), "", "", nullptr);

#include <string>

#include "game/ui/framework/UIDialog.h"

class UIDialogTop : public UIDialog {
    ENGINE_COMPONENT(UIDialogTop, UIDialog)
public:
    static void Show(const std::string& str, const std::string& title, const std::string& sureStr,
                     const std::string& cancelStr, Action sureFunc, Action cancelFunc);
    static void ShowSingle(const std::string& str, const std::string& title, const std::string& sureStr,
                           Action sureFunc);
};
