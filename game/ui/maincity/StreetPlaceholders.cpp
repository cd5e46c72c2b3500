// PLACEHOLDER registrations until the mission item and the toggles land. Deleted at the merge.
#include "engine/anim/Animator.h"
#include "game/ui/maincity/StreetToggles.h"
#include "game/ui/maincity/UIStreetMissionItem.h"

ENGINE_REGISTER_COMPONENT(UIStreetMissionItem) {
    r.Field("Lock", &UIStreetMissionItem::Lock);
    r.Field("Btn", &UIStreetMissionItem::Btn);
    r.Field("Line", &UIStreetMissionItem::Line);
    r.Field("animator", &UIStreetMissionItem::animator);
    r.Field("CurrentTips", &UIStreetMissionItem::CurrentTips);
}
ENGINE_REGISTER_COMPONENT(StreetToggles) { r.Field("Mask", &StreetToggles::Mask); }
