#pragma once
// The widgets of the in-mission test lists (guns, buffs, skills, waves), which share one
// template: a grid of entries copied from one entry model, and a close button. Each entry
// is named after the id it stands for, and its click reads the id back from that name.
//
//   bind->ClearEntries();
//   bind->AddEntry("手枪_10001", "10001", [this](engine::GameObject* e) { PickGun(e); });

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class XUI_Button;

// The component of the entry model (and so of every entry): its label.
class UiTestItemBind : public engine::Component {
    ENGINE_COMPONENT(UiTestItemBind, engine::Component)
public:
    engine::Ref<engine::Text> Text;
};

class UiTestViewBind : public engine::Component {
    ENGINE_COMPONENT(UiTestViewBind, engine::Component)
public:
    // The parent of the entries.
    engine::Ref<engine::Transform> Grid;
    // The entry model: an inactive button with a UiTestItemBind, outside Grid.
    engine::Ref<engine::GameObject> SourceBtn;
    engine::Ref<XUI_Button> Close;

    // Destroys every entry under Grid (detached at once, destroyed at the frame's end).
    void ClearEntries();
    // A shown copy of SourceBtn under Grid with that label and object name; its click
    // calls onClick with the copy. Null (logged) when the template lacks the model.
    engine::GameObject* AddEntry(std::string_view label, std::string_view name,
                                 std::function<void(engine::GameObject*)> onClick);
    // The id an entry's object name holds; nullopt (logged) for a name that is no number.
    static std::optional<int32_t> EntryId(const engine::GameObject* entry);
};
