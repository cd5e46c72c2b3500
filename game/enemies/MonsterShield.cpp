#include "game/enemies/MonsterShield.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MonsterShield) {}

void MonsterShield::OnCreate() {
    HOTFIX(MonsterShield, OnCreate);
    MonsterBase::OnCreate();
    std::function<void(engine::Transform*)> tag = [&](engine::Transform* t) {
        t->GetGameObject()->SetTag(Tag);
        for (int i = 0; i < t->ChildCount(); ++i) tag(t->GetChild(i));
    };
    tag(GetTransform());
}
