/*
 * Gives the wave script's nodes their default hooks, which do nothing past the HOTFIX line, and
 * the error report that names a node by its place in the scene.
 */
#include "game/missions/waves/MissonBaseEditor.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissonBaseEditor) {}

void MissonBaseEditor::OnStart() { HOTFIX(MissonBaseEditor, OnStart); }

void MissonBaseEditor::OnUpdate() { HOTFIX(MissonBaseEditor, OnUpdate); }

void MissonBaseEditor::UpdateData() { HOTFIX(MissonBaseEditor, UpdateData); }

std::string MissonBaseEditor::NodePath() const {
    HOTFIX(MissonBaseEditor, NodePath);
    if (!GetGameObject()) return {};
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = GetTransform(); t; t = t->Parent()) chain.push_back(t);
    std::string path;
    // The climb collected the node first and the root last, so the chain is read backwards: Cond,
    // Wave1, Root becomes "Root/Wave1/Cond/".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (*it)->GetGameObject()->Name() + "/";
    return path;
}

void MissonBaseEditor::LogConfigError() {
    HOTFIX(MissonBaseEditor, LogConfigError);
    if (QuietConfigErrors) return;
    engine::Log::Error("条件或事件未配置：" + NodePath());
}
