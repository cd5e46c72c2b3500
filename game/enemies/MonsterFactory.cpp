#include "game/enemies/MonsterFactory.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/missions/Doodad.h"

void MonsterFactory::CreateMonster(int32_t monsterId, ::TeamType team, int32_t level, MonsterIntensity intensity,
                                   const engine::Vector3& position, Creature* creator, bool enableRigibody,
                                   std::function<void(MonsterBase*)> callback) {
    HOTFIX_STATIC(MonsterFactory, CreateMonster, monsterId, team, level, intensity, position, creator, enableRigibody,
                  callback);
    Requests.push_back({monsterId, team, level, intensity, position, creator, enableRigibody});
    MonsterBase* unit = Maker ? Maker(Requests.back()) : nullptr;
    if (callback) callback(unit);
}

// The missions room has no library yet: its area object registers with the enemy units.
ENGINE_REGISTER_COMPONENT(Doodad) {}
