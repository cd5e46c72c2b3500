#pragma once
// Wave-script trees built in code for the missions tests: nodes under an inactive root,
// the authoring step run over them, then the root shown, as a scene would be loaded.
//
//   WaveScriptTree tree;
//   auto* cond = tree.Add<MissionWaveStartCondition>("Start", tree.Node("Wave1"));
//   tree.Activate();   // UpdateData and SetName, then the tree goes live

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/missions/Mission.h"
#include "game/missions/waves/MissionAuthoring.h"

class WaveScriptTree {
public:
    WaveScriptTree() {
        root = engine::GameObject::Create("Root");
        root->SetActive(false);
    }

    // A new node below parent (the root when null).
    engine::GameObject* Node(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent((parent ? parent : root)->GetTransform(), false);
        return go;
    }
    // A new node below parent carrying a T.
    template <class T>
    T* Add(const std::string& name, engine::GameObject* parent = nullptr) {
        return Node(name, parent)->AddComponent<T>();
    }

    void Author() { MissionAuthoring::Run(root); }
    void Activate() {
        Author();
        root->SetActive(true);
    }

    engine::GameObject* root = nullptr;
};

// A mission scene's root, the active scene from its creation on as a loaded mission's is;
// destroying its object ends it.
inline Mission& MissionScene() { return *engine::GameObject::Create("gameScene")->AddComponent<Mission>(); }
