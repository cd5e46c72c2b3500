#pragma once
// The base of every node of a mission's wave script: the wave manager, the wave roots,
// the region roots, the monster groups, the conditions and the events. The script's
// references are gathered once by the authoring step (UpdateData, run by the
// mission-author tool) and stored with the scene; at run time they are only read.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

class MissonBaseEditor : public engine::Component {
    ENGINE_COMPONENT(MissonBaseEditor, engine::Component)
public:
    // Subclasses that override the start hook or the tick call the base's first.
    void OnStart() override;
    void OnUpdate() override;
    // The authoring step: gathers the node's references into its stored fields.
    virtual void UpdateData();

    // Reports a node the designer left unconfigured: "条件或事件未配置：" and the node's
    // path from the scene root ("Root/Wave1/Cond/").
    void LogConfigError();
    // Set while the authoring step settles the names (names quote each other, so it
    // names the tree more than once): each node is reported once, on the final pass.
    static inline bool QuietConfigErrors = false;
    // The node's path from the scene root, each name followed by "/".
    std::string NodePath() const;
};
