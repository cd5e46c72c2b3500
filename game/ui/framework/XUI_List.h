#pragma once
// The view registry: every view class the manager can show, with its template (below
// "ui/prefabsx/"), layer and load type, as one fixed list run once by XUI_Manager::Init.
// Rows name their class; a class joins by being registered in the engine's type
// registry, so rows of views not built yet cost nothing. Also the template paths of the
// pooled world-space widgets, which are not views.

#include <string>
#include <vector>

#include "game/ui/framework/XUI_Manager.h"

class XUI_List {
public:
    static constexpr const char* Root = "ui/prefabsx/";

    static constexpr const char* MonsterSkull = "ui/prefabsx/battle3DUI/xMonsterSkull.prefab";
    static constexpr const char* MonsterHudPath = "ui/prefabsx/battle3DUI/xMonsterHud.prefab";
    static constexpr const char* MonsterHudIconPath = "ui/prefabsx/battle3DUI/xMonsterHudIcon.prefab";
    static constexpr const char* MonsterHudAimPath = "ui/prefabsx/battle3DUI/xMonsterHudAim.prefab";
    static constexpr const char* HurtNumPath = "ui/prefabsx/battle3DUI/xhurtNumber.prefab";
    static constexpr const char* HurtNumScore = "ui/prefabsx/battle3DUI/xhurtScore.prefab";
    static constexpr const char* SceneObjHudPath = "ui/prefabsx/battle3DUI/xSceneObjHud.prefab";
    static constexpr const char* MainCharHud = "ui/prefabsx/missionUI/UiChrHpBar.prefab";
    static constexpr const char* HeadCurePoint = "ui/prefabsx/missionUI/UiHeadCurePoint.prefab";

    // The templates a street fight can show for the first time in its course (the views
    // under "battle/" and "missionUI/" but those of versus and box shooting, the dialog, and
    // the world-space widgets), each once, in list order: a mission reads them while it loads
    // so that no fight frame parses one.
    static std::vector<std::string> FightTemplates();

    // Registers the whole list, in its order (a class registered already keeps its row).
    static void RegisterUI();

    // Registers T with the template Root + viewPath.
    template <class T>
    static void _(const std::string& viewPath, XUI_Layer layer, XUI_LoadType loadType) {
        XUI_Manager::R<T>(Root + viewPath, layer, loadType);
    }
};
