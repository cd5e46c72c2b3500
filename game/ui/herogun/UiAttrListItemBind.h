#pragma once
// One line of text in a list of effect lines (the hero skin window's passives).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Text;

class UiAttrListItemBind : public engine::Component {
    ENGINE_COMPONENT(UiAttrListItemBind, engine::Component)
public:
    engine::Ref<XUI_Text> text;
};
