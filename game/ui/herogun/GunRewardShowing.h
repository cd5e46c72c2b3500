#pragma once
// The showing shared by the new-gun and new-skin pop-ups: one request's continuation runs
// exactly once, whichever of the view and the player (or the test handle closeNewest)
// closes first; a request closed before its view came closes the view at once.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "game/progress/EquipIconData.h"
#include "game/ui/framework/XUI_Manager.h"

namespace gun_reward {

template <class View>
struct Showing {
    std::function<void()> onClose;
    engine::Ref<View> view;
    bool closed = false;

    void RunOnce() {
        if (closed) return;
        closed = true;
        std::function<void()> run = std::move(onClose);
        onClose = nullptr;
        if (run) run();
    }
};

// Shows View for data; View::Refresh(data, done) fills it and calls done when it closes.
template <class View>
void Show(const EquipIconData& data, std::function<void()> onClose, std::function<void()>& closeNewest) {
    auto showing = std::make_shared<Showing<View>>();
    showing->onClose = std::move(onClose);
    closeNewest = [showing] {
        if (View* view = showing->view.Get()) XUI_Manager::Close(view, nullptr);
        showing->RunOnce();
    };
    XUI_Manager::Show<View>([data, showing](View* view) {
        if (!view) return;
        if (showing->closed) {
            // Closed before the view came: nothing left to greet.
            XUI_Manager::Close(view, nullptr);
            return;
        }
        showing->view = view;
        view->Refresh(data, [showing] { showing->RunOnce(); });
    });
}

}  // namespace gun_reward
