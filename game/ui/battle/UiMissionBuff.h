#pragma once
// The hero's buff panel: one small icon for every buff of the local hero whose row has an
// icon, kept through "LocalCharacterAddBuff" and "LocalCharacterRemoveBuff", highest
// master id first. The icons keep their places in the grid; a re-sort only moves their
// contents. A tap on an icon opens the buff's tip under TipsSlot. A resumed mission lists
// the hero's buffs (all but buff 2) when he has two or more.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/battle/UiBuffSmallIcon.h"
#include "game/ui/framework/XUI_Instance.h"

class Buff;

namespace engine {
class Transform;
}

// The widgets of the panel's template.
class UiMissionBuffBind : public engine::Component {
    ENGINE_COMPONENT(UiMissionBuffBind, engine::Component)
public:
    // Parent of the icons.
    engine::Ref<engine::Transform> Grid;
    // Parent of the buff tip.
    engine::Ref<engine::Transform> TipsSlot;
};

class UiMissionBuff : public XUI_Instance {
    ENGINE_COMPONENT(UiMissionBuff, XUI_Instance)
public:
    // The buff left out of a resume's list.
    static constexpr int32_t ResumeSkippedBuffId = 2;

    // The listed buffs, highest master id first (held by handle: a buff gone without its
    // removal reads null and is dropped at the next sort).
    std::vector<UiBuffRef> SortList;

    // "LocalCharacterAddBuff": the buff's row id (int32_t).
    void OnAddBuff(const EventArg& arg);
    // "LocalCharacterRemoveBuff": the removed Buff*.
    void OnRemoveBuff(const EventArg& arg);
    void AddBuff(int32_t buffId);
    void Sort();
    void OnClickBuffIcon(Buff* buff);
    // The resume step at the end of loading.
    void ReconnectInit();

    void OnLoadFinish() override;
    void OnDestroyed() override;

    UiMissionBuffBind* Bind() const { return _bind.Get(); }
    // The icons in creation order (their places in the grid).
    const std::vector<engine::Ref<UiBuffSmallIcon>>& BuffIcons() const { return _buffIcons; }

private:
    UiBuffSmallIcon* FindIcon(int32_t buffId);

    engine::Ref<UiMissionBuffBind> _bind;
    std::vector<engine::Ref<UiBuffSmallIcon>> _buffIcons;
    bool _listening = false;
};
