#pragma once
// The pooled count-down over an enemy's head while one of its timed skills runs (a lock,
// a self-destruct, a bomb being set, a cure): the enemy's type icon on its background,
// a ring that empties, the seconds left and a flash in the skill's colour. Bound when a
// unit whose row names a hud icon is set up; the skills start it with ShowSkillTime.
//
//   UIMonsterHudIcon::BindHud(unit);
//   if (UIMonsterHudIcon* icon = unit->HudIcon()) icon->ShowSkillTime(3, engine::Color::Red);

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/DelayTimer.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"

class XUI_Image;
class XUI_NumberImage;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The widgets of the icon's template.
class xMonsterHudIconBind : public engine::Component {
    ENGINE_COMPONENT(xMonsterHudIconBind, engine::Component)
public:
    engine::Ref<engine::GameObject> TypeIconRoot;
    engine::Ref<XUI_Image> TypeIcon;
    engine::Ref<XUI_Image> TypeIconBg;
    engine::Ref<XUI_Image> FlashImage;
    engine::Ref<engine::GameObject> SkillTimeRoot;
    engine::Ref<XUI_Image> SkillTimeImage;
    engine::Ref<XUI_NumberImage> SkillTimeText;
};

class UIMonsterHudIcon : public XUI_CacheMissionUi {
    ENGINE_COMPONENT(UIMonsterHudIcon, XUI_CacheMissionUi)
public:
    static constexpr int32_t MaxCacheCount = 10;
    static constexpr const char* PrefabPath = "ui/prefabsx/battle3DUI/xMonsterHudIcon.prefab";

    // Shows the unit's icon again, or asks the pool for one (none for a row without
    // showHpHud).
    static void BindHud(MonsterBase* monster);
    // The units BindHud was asked for, in order (the newest 256).
    static inline std::vector<engine::Ref<MonsterBase>> Binds;

    void Bind(MonsterBase* monster);
    // Starts (or restarts) a count-down of time seconds in that colour.
    void ShowSkillTime(float time, const engine::Color& color);
    void CloseSkillTime();
    // The scale of the icon and count-down roots (zero hides them).
    void SetChildrenScale(const engine::Vector3& scale);
    void ShowHpBar(bool b);
    void Release();
    bool Actived() const { return _actived; }

    xMonsterHudIconBind* UiBind();

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    engine::Ref<MonsterBase> Master;
    DelayTimer SkillTimer{1.0f};
    float CurAlpha = 0;
    float TargetAlpha = 0;
    // The count-downs asked for (their seconds; the newest 256), and the last colour.
    std::vector<float> SkillTimes;
    engine::Color SkillTimeColor;

private:
    void InitStyle();
    void RefreshTime();
    bool MasterGone();

    bool _actived = false;
    engine::Ref<xMonsterHudIconBind> _uiBind;
    engine::Ref<engine::Transform> _cacheTransForm;
    engine::Ref<engine::Transform> _slotTransForm;
    engine::Vector3 _defaultLocalScale;
    float _nextEffectTime = 0;
};
