#include "game/missions/waves/MissionAuthoring.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/missions/waves/MissionBaseCondition.h"
#include "game/missions/waves/MissionBaseEvent.h"
#include "game/missions/waves/MissonBaseEditor.h"

void MissionAuthoring::Run(const std::vector<engine::GameObject*>& roots) {
    HOTFIX_STATIC(MissionAuthoring, Run, roots);
    std::vector<MissonBaseEditor*> nodes;
    for (engine::GameObject* root : roots)
        if (root)
            for (MissonBaseEditor* n : root->GetComponentsInChildren<MissonBaseEditor>(true)) nodes.push_back(n);
    for (MissonBaseEditor* n : nodes) n->UpdateData();
    for (int pass = 0; pass < MaxNamingPasses; ++pass) {
        bool changed = false;
        for (MissonBaseEditor* n : nodes) {
            const std::string before = n->Name();
            if (auto* c = n->As<MissionBaseCondition>()) c->SetName();
            else if (auto* e = n->As<MissionBaseEvent>()) e->SetName();
            changed = changed || n->Name() != before;
        }
        if (!changed) return;
    }
    engine::Log::Error("MissionAuthoring: the node names still change after " + std::to_string(MaxNamingPasses) +
                       " passes (names that quote each other)");
}
