#pragma once
// Combat helpers every fighting system calls: which creatures lie inside a sphere,
// sector or rectangle and may be hurt by an attacker, whether a shot ray meets a head,
// the enemy nearest to a view direction, the team tests; and the ground probes,
// horizontal direction tests, random points in a fan, the camera shortcuts and two list
// reductions.
//
//   for (Creature* c : GameUtility::FindCircleDamage<Creature>(pos, 3.0f, attacker)) Hit(c);
//   bool creatureHit = false;
//   bool head = GameUtility::CheckHitHead(muzzle, dir, creatureHit);
//   engine::Vector3 ground = GameUtility::GetGroundPos(pos, 1.0f, true);
//
// Areas gather candidates with one physics sphere query (triggers ignored) and then
// apply the exact shape test; angles are in degrees, y is up. Main thread only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/TeamLogic.h"
#include "game/kernel/Layers.h"

class FracturedChunk;
class IHuman;
class MonsterBase;
struct MasterLink;  // game/config/DeployBehaviours.h

class GameUtility {
public:
    // ---- Teams ----
    // The team damage rules, built on first use (the tables must be loaded by then).
    static const TeamLogic& TeamDamageLogic();
    // False when attacker is missing; else whether both have the same team.
    static bool IsSameTeam(const GameEntity* attacker, const GameEntity* entity);
    template <class T>
    static bool CanDamage(const GameEntity* attacker, const T* entity) {
        NO_HOTFIX;
        return TeamDamageLogic().GetDamageRule(attacker, entity);
    }
    // The live-creature registry's reusable list of every creature master may damage.
    static std::vector<Creature*>& FindEnemys(const GameEntity* master);

    // ---- Owners ----
    // The object that owns o (a bullet's source, a gun's holder, a skill's or buff's
    // master, a prop's master), or null for a dead or unknown object.
    static MasterLink GetMaster(const MasterLink& o);
    // o itself when it is a live creature; else the creature at the top of its owner
    // chain, or null (also for a chain that loops).
    static Creature* GetMasterRoot(const MasterLink& o);

    // ---- Area queries (new lists) ----
    // Distinct, live, not pooled, not dying, not immune to area damage, damageable;
    // the radius is at least 0.5.
    template <class T>
    static std::vector<T*> FindCircleDamage(const engine::Vector3& startPos, float radius, const GameEntity* master);
    // The same into list (emptied first), keeping its room.
    template <class T>
    static void FindCircleDamage(const engine::Vector3& startPos, float radius, const GameEntity* master,
                                 std::vector<T*>& list);
    // master's own team in the sphere shifted by (distanceX, 0, distanceZ); one entry
    // per collider.
    template <class T>
    static std::vector<T*> FindCircleMembers(const engine::Vector3& startPos, float radius, float distanceX,
                                             float distanceZ, const GameEntity* master);
    // Damageable entities whose position is inside the 3D sector; one entry per collider.
    template <class T>
    static std::vector<T*> FindSectorDamage(const engine::Vector3& myPos, const engine::Vector3& myForward, float angle,
                                            float radius, const GameEntity* master);
    // Damageable entities whose collider position is inside the rectangle starting
    // distanceZ ahead of the transform, high long and wide across; one entry per collider.
    template <class T>
    static std::vector<T*> FindRectangleDamage(const engine::Transform* transform, float wide, float high,
                                               float distanceZ, const GameEntity* master);

    // The first piece met of each destructible object in the sphere, on the enemy covers
    // (onlyEnemyCover) or layers 8 to 11.
    static std::vector<FracturedChunk*> FindCirclePhysicsBreak(const engine::Vector3& startPos, float radius,
                                                               bool onlyEnemyCover);
    // FindCircleDamage<Creature> into creatureList, then the pieces into physicsBreak.
    static void FindCircleDamageWithPhysicBreak(const engine::Vector3& startPos, float radius,
                                                std::vector<Creature*>& creatureList,
                                                std::vector<FracturedChunk*>& physicsBreak, const GameEntity* master);

    // ---- Shape tests ----
    // |target - myPos| <= radius and at most angle / 2 off myForward (a unit vector).
    static bool CheckInSector(const engine::Vector3& targetPos, const engine::Vector3& myPos,
                              const engine::Vector3& myForward, float angle, float radius);
    // Horizontal distance to the shifted centre at most radius (the rim is inside).
    static bool CheckInCircle(const engine::Vector3& targetPos, const engine::Vector3& startPos, float radius,
                              float distanceX, float distanceZ);
    // In the transform's local space: -wide/2 <= x < wide/2 and -high/2 < z <= high/2.
    static bool CheckInRectangle(const engine::Vector3& targetPos, const engine::Transform* transform, float wide,
                                 float high);
    static bool CheckInRectangleByCenter(const engine::Vector3& targetPos, const engine::Transform* transform,
                                         float wide, float high, float distanceZ);
    // Four corners in order; edges count as inside; x and z only.
    static bool IsContain(const engine::Vector3& mp1, const engine::Vector3& mp2, const engine::Vector3& mp3,
                          const engine::Vector3& mp4, const engine::Vector3& mp);

    // ---- Targeting ----
    // A 1000-unit ray on the creature layers (bHitCreature: it hit something); true when
    // one of the first 5 hits up to 0.5 beyond the first is a Head or MetalHead collider.
    static bool CheckHitHead(const engine::Vector3& startPos, const engine::Vector3& forward, bool& bHitCreature);
    // The damageable, not pooled, not dying, not immune enemy nearest to start's forward
    // by angle (the first of equal angles); null at once when onlyOutScreen and any
    // candidate stands on screen.
    static MonsterBase* GetMinAngelMonster(const engine::Transform* start, const Creature* master, bool onlyOutScreen,
                                           bool checkObstacle);

    // ---- Ground ----
    // Straight down from pos + up * topFix, 1000 units, on Ground (onlyGround) or layers
    // 8 to 11; the hit point, else pos.
    static engine::Vector3 GetGroundPos(const engine::Vector3& pos, float topFix, bool onlyGround);
    // The same ray's hit y, else 0.
    static float GetGroundY(const engine::Vector3& pos, float topFix, bool onlyGround);
    // Plays the effect at the ground below pos, returning to its pool when finished.
    static void PlayGroundEffect(const engine::Vector3& pos, const std::string& url);

    // ---- Directions (yaw = atan2(x, z) in degrees; d = shortest turn from the target's
    // yaw to the start's) ----
    static bool CheckForwardInLeft(const engine::Vector3& startForward, const engine::Vector3& targetForward);
    static bool CheckForwardInLeftOrRight(const engine::Vector3& startForward, const engine::Vector3& targetForward,
                                          float angelLimit, bool& inLeft);
    // The human's forward for a zero target; else the horizontal offset to the target.
    static engine::Vector3 GetTargetForward(const engine::Vector3& target, IHuman* human);
    // The target lies on the right side of the transform (or on the dividing plane).
    static bool CheckTargetInLeftOrRight(const engine::Transform* masterTransform,
                                         const engine::Vector3& targetPosition);
    // forward turned by the Euler angles (eulurX, eulurY, eulurX).
    static engine::Vector3 ChangeFowardAngel(const engine::Vector3& forward, float eulurX, float eulurY);
    // maserForward inside the angle between edge0 and edge1 (less than 180 apart).
    static bool CheckFowardInAcuteAngle(const engine::Vector3& maserForward, const engine::Vector3& edge0,
                                        const engine::Vector3& edge1);

    // A random point in the outer quarters of the fan on either side (never within
    // degree / 4 of the axis), at range or, with randomPoint, up to it; the centre's height.
    static engine::Vector3 RandomFanPosition(const engine::Vector3& center, const engine::Vector3& direction,
                                             float range, float degree, bool randomPoint);

    // ---- Camera ----
    static engine::Vector3 TransFpsCameraPosToWorldCameraPos(const Creature* creature, const engine::Vector3& from);
    static void ShakeScreenRandomCircle(float shakeScreenTime, float shakeRadius);

    // ---- Lists ----
    // From 0: an empty or all-negative list gives 0.
    static int32_t GetMax(const std::vector<int32_t>& l);
    // From 2147483647.
    static int32_t GetMin(const std::vector<int32_t>& l);

    // A turn of +90 / -90 degrees about the vertical axis.
    static inline const engine::Quaternion _quaternion90 = engine::Quaternion::Euler(0, 90, 0);
    static inline const engine::Quaternion _quaternion_90 = engine::Quaternion::Euler(0, -90, 0);
    // The reusable hit buffer of the head test.
    static inline std::array<engine::RaycastHit, 5> _headCheckHit{};

private:
    static std::vector<engine::Collider*> OverlapSphere(const engine::Vector3& pos, float radius, int32_t layerMask);
    static float Multiply(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p0);
    static engine::Vector2 RandomFanPosition(const engine::Vector2& center, const engine::Vector2& direction,
                                             float range, float degree, bool randomPoint);
};

template <class T>
std::vector<T*> GameUtility::FindCircleDamage(const engine::Vector3& startPos, float radius, const GameEntity* master) {
    NO_HOTFIX;
    std::vector<T*> list;
    FindCircleDamage(startPos, radius, master, list);
    return list;
}

template <class T>
void GameUtility::FindCircleDamage(const engine::Vector3& startPos, float radius, const GameEntity* master,
                                   std::vector<T*>& list) {
    NO_HOTFIX;
    list.clear();
    for (engine::Collider* collider : OverlapSphere(startPos, std::max(radius, 0.5f), LayersMask::Creature)) {
        T* entity = dynamic_cast<T*>(GameEntity::GetGameEntityByCollider<Creature>(collider, true));
        if (!engine::IsAlive(entity) || entity->InCache || entity->InDie() ||
            entity->ImmuneMgr()->Has(EImmuneState::Aoe))
            continue;
        if (CanDamage<T>(master, entity) && std::find(list.begin(), list.end(), entity) == list.end())
            list.push_back(entity);
    }
}

template <class T>
std::vector<T*> GameUtility::FindCircleMembers(const engine::Vector3& startPos, float radius, float distanceX,
                                               float distanceZ, const GameEntity* master) {
    NO_HOTFIX;
    std::vector<T*> list;
    const engine::Vector3 center{startPos.x + distanceX, startPos.y, startPos.z + distanceZ};
    for (engine::Collider* collider : OverlapSphere(center, radius, LayersMask::Creature)) {
        T* entity = GameEntity::GetGameEntityByCollider<T>(collider, true);
        if (engine::IsAlive(entity) && IsSameTeam(master, entity)) list.push_back(entity);
    }
    return list;
}

template <class T>
std::vector<T*> GameUtility::FindSectorDamage(const engine::Vector3& myPos, const engine::Vector3& myForward,
                                              float angle, float radius, const GameEntity* master) {
    NO_HOTFIX;
    std::vector<T*> list;
    for (engine::Collider* collider : OverlapSphere(myPos, radius, LayersMask::Creature)) {
        T* entity = GameEntity::GetGameEntityByCollider<T>(collider, true);
        if (!engine::IsAlive(entity)) continue;
        if (CheckInSector(entity->GetTransform()->Position(), myPos, myForward, angle, radius) &&
            CanDamage<T>(master, entity))
            list.push_back(entity);
    }
    return list;
}

template <class T>
std::vector<T*> GameUtility::FindRectangleDamage(const engine::Transform* transform, float wide, float high,
                                                 float distanceZ, const GameEntity* master) {
    NO_HOTFIX;
    std::vector<T*> list;
    const engine::Vector3 center = transform->Position() + transform->Forward() * (high / 2 + distanceZ);
    for (engine::Collider* collider : OverlapSphere(center, std::max(wide, high), LayersMask::Creature)) {
        // The rectangle starts where the gathering sphere assumes (distanceZ ahead).
        if (!CheckInRectangleByCenter(collider->GetTransform()->Position(), transform, wide, high, distanceZ)) continue;
        T* entity = GameEntity::GetGameEntityByCollider<T>(collider, true);
        if (engine::IsAlive(entity) && CanDamage<T>(master, entity)) list.push_back(entity);
    }
    return list;
}
