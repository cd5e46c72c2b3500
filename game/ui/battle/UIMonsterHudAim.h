#pragma once
// The tutorial's aim marker on an enemy's head: follows the head slot facing the camera
// and destroys itself with its enemy. Not pooled: the tutorial makes it from its
// template, parents it to the battle canvas and calls Show.
//
//   marker->Show(enemy, true);   // only head shots hit this enemy now

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_GameObject.h"

class MonsterBase;
class XUI_Image;

namespace engine {
class Transform;
}

// The widgets of the marker's template.
class xMonsterHudAimBind : public engine::Component {
    ENGINE_COMPONENT(xMonsterHudAimBind, engine::Component)
public:
    engine::Ref<XUI_Image> AimIcon;
};

class UIMonsterHudAim : public XUI_GameObject {
    ENGINE_COMPONENT(UIMonsterHudAim, XUI_GameObject)
public:
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xMonsterHudAim.prefab";

    void Show(MonsterBase* monster, bool onlyAimHead);
    void OnLateUpdate() override;

    engine::Ref<MonsterBase> Master;

private:
    engine::Ref<engine::Transform> _cacheTransForm;
    engine::Ref<engine::Transform> _slotTransForm;
};
