#pragma once
// The node of a wave's script that gathers the events of the wave's opening sequence and
// notes, once per wave, when all of them have finished.

#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBaseEvent;

class MissionStartDirectorRoot : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionStartDirectorRoot, MissonBaseEditor)
public:
    std::vector<engine::Ref<MissionBaseEvent>> EventList;
    bool bSendEvent = false;

    void UpdateData() override;
    void OnStart() override;
    void OnUpdate() override;
    void DoReset();
};
