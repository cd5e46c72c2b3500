// The scene components of the region roots that carry data only.

#include "game/missions/scene/BoxThrowData.h"
#include "game/missions/scene/MissionCameraPosData.h"
#include "game/missions/scene/MissionRegionMgrEditor.h"

// Binds the fields of three data components to string keys, one registration each. Key and member
// pointer are separate: the compiler checks the pointer only, so a mistyped key still builds.
ENGINE_REGISTER_COMPONENT(BoxThrowData) {
    r.Field("spawnPoint", &BoxThrowData::spawnPoint).Field("directionPoint", &BoxThrowData::directionPoint);
}
ENGINE_REGISTER_COMPONENT(MissionCameraPosData) { r.Field("High", &MissionCameraPosData::High); }
// The six fields form one chained expression, so the semicolon belongs after the last Field call
// only.
ENGINE_REGISTER_COMPONENT(MissionRegionMgrEditor) {
    r.Field("showRegion", &MissionRegionMgrEditor::showRegion)
        .Field("_target", &MissionRegionMgrEditor::_target)
        .Field("lastMouseDownPosition", &MissionRegionMgrEditor::lastMouseDownPosition)
        .Field("_selected", &MissionRegionMgrEditor::_selected)
        .Field("_selctedDis", &MissionRegionMgrEditor::_selctedDis)
        .Field("leftButtonDown", &MissionRegionMgrEditor::leftButtonDown);
}
