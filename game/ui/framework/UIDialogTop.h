#pragma once
// The top message dialog (over the loading layer), as far as the scene flow uses it.
// Header only and recording for now; the UI framework builds the real view
// ("common/UIDialog.prefab" on the Loding layer).

#include <functional>
#include <string>
#include <utility>

#include "game/kernel/Dbg.h"

class UIDialogTop {
public:
    // Shows a message with one confirm button; onOk runs when it is pressed.
    static void ShowMessage(const std::string& content, std::function<void()> onOk) {
        Dbg::LogWarning("UIDialogTop: " + content);
        LastMessage = content;
        ++ShowCount;
        OnOk = std::move(onOk);
    }

    static inline std::string LastMessage;
    static inline int ShowCount = 0;
    static inline std::function<void()> OnOk;
};
