#pragma once
// The result screen, as far as the fight uses it. Header only until the panels are built:
// ShowInfo pauses the game, keeps the end data (Shown, in order) and marks the screen as
// showing; Tap stands for its button, which returns to the main city.

#include <functional>
#include <utility>
#include <vector>

#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/ui/panels/UIMissionEndLink.h"

class UIMissionEnd {
public:
    static void ShowInfo(const MissionDeploy* deploy, const Mission::MissionEndData& data,
                         std::function<void()> callBack) {
        GamePause::PauseGame(EPauseFrom::Setting);
        Shown.push_back(data);
        UIMissionEndLink::InShow = true;
        callBack_ = std::move(callBack);
    }
    static bool IsOpen() { return UIMissionEndLink::InShow; }
    // The button: the screen closes and the fight returns to the main city (leaving the
    // scene lifts the pause).
    static void Tap() {
        if (!UIMissionEndLink::InShow) return;
        UIMissionEndLink::InShow = false;
        std::function<void()> callback = std::move(callBack_);
        callBack_ = nullptr;
        if (Mission* mission = Mission::ActiveMission()) mission->BackToCity(std::move(callback));
    }

    static inline std::vector<Mission::MissionEndData> Shown;
    static void ResetForTesting() {
        Shown.clear();
        UIMissionEndLink::InShow = false;
        callBack_ = nullptr;
    }

private:
    static inline std::function<void()> callBack_;
};
