#pragma once
// The developer's monster panel over a running mission: lists the enemy rows of one class
// and spawns the chosen one 5 ahead of the hero; switches buffs on the hero (invincible)
// and on every enemy (patrol, maximum hit points, stop moving); locks the enemies' hit
// points at a fraction of full, resets them to 100000, or kills every enemy.
//
//   UiMonsterTestView::Show();      // the hot key X of the developer overlay
//
// Its widgets are found by name under the view's root; a missing one is skipped. The
// set-up runs at its first frame; afterwards the view is only hidden and shown again.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class Character;
class MonsterDeploy;

class UiMonsterTestView : public XUI_Instance {
    ENGINE_COMPONENT(UiMonsterTestView, XUI_Instance)
public:
    // The view's object once shown; null before.
    static inline engine::Ref<engine::GameObject> Instance;

    static void Show();
    static void OnContinue();

    // Rebuilds the list with the rows of the class: "Monster" (ids up to 2999), "Box"
    // (3000 to 4999), "MonsterSwitch" (5000 to 9999), "MonsterDoodad" (10001 and above).
    void ShowGrad(const std::string& className);
    // Whether the row id falls in the class's range (false for an unknown class).
    static bool InClass(const std::string& className, int32_t id);
    // Spawns the row 5 ahead of the hero, at the current wave's enemy level (1 outside
    // a running wave).
    void CreateMonster(MonsterDeploy* row);
    static int32_t SpawnLevel();

    // Every enemy of the hero takes buff 2 and keeps that fraction of its full hit points.
    static void lockHp(float percent);
    // Every enemy of the hero gets that maximum and that many hit points.
    static void addHp(int hp);
    // On: every enemy of the hero takes the buff; off: every buff of that id goes.
    static void ToggleBuff(int buffId, bool on);

    void OnStart() override;
    void OnDestroyed() override;

    Character* CharacterAtStart() const { return _character.Get(); }
    engine::GameObject* Grid() const { return _grid.Get(); }

private:
    engine::Ref<Character> _character;
    engine::Ref<engine::GameObject> _grid;
};
