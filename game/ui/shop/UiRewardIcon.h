#pragma once
// One reward of the reward view's grid: frame, picture, name and "X" count of a stack,
// and, for a fragment of an owned gun that can be upgraded now, an upgrade button that
// opens the gun's upgrade dialog. Pooled (10 kept idle):
//
//   UiRewardIcon* icon = UiRewardIcon::Create(grid);
//   icon->Refresh(stack);
//   icon->DoRecycle();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class SlotInfo;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiRewardIconBind : public engine::Component {
    ENGINE_COMPONENT(UiRewardIconBind, engine::Component)
public:
    static constexpr float IconSide = 120.0f;

    engine::Ref<XUI_Image> Rarity;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Count;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Button> GetItBtn;
    // The stack shown (none before a refresh and after a clear).
    std::optional<::ItemIconData> ItemIconData;

    void Refresh(const ::ItemIconData& data);
    // Whether the item is a fragment of an owned gun that can be upgraded now; keeps that
    // gun's record for the upgrade button.
    bool CheckShowLevelUpBtn(int32_t itemId);
    void OnClickBtn();
    void OnClickLevelUp();
    void OnEquipLevelUp(const EventArg& arg);
    void SetOnClick(std::function<void()> onClick) { _onClick = std::move(onClick); }
    // Stack none, fragment look off, click action none.
    void Clear();

    bool IsDebris() const { return _isDebris; }
    const std::shared_ptr<SlotInfo>& Slot() const { return _slot; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void ShowLevelUpBtn(bool on);

    std::function<void()> _onClick;
    bool _isDebris = false;
    std::shared_ptr<SlotInfo> _slot;
};

class UiRewardIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiRewardIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 10;

    // An icon from the pool under parent; null when none can be made (logged).
    static UiRewardIcon* Create(engine::Transform* parent);
    void Refresh(const ::ItemIconData& data);
    // The stack shown, or none.
    std::optional<::ItemIconData> ItemData() const;
    void DoRecycle();
    UiRewardIconBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    void OnRecycle() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiRewardIconBind> _bind;
};
