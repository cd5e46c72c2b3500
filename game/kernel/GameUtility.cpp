/*
 * Answers the spatial and ownership questions of combat: who stands behind a bullet or buff, what
 * lies in a circle, sector or rectangle, what a ray meets, and where the ground or a random point
 * is. The shape tests are plain arithmetic on positions, while the finders ask the physics engine
 * with a layer mask or filter an EntitySet. Larger answers are built from smaller ones:
 * GetMasterRoot repeats GetMaster, and CheckInRectangleByCenter makes four corners for IsContain,
 * which takes its signs from Multiply. CheckHitHead writes into the shared _headCheckHit buffer,
 * so its contents last only until the next call.
 */
#include "game/kernel/GameUtility.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/combat/passives/PassivitySkill.h"
#include "game/config/DeployBehaviours.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/hero/Character.h"
#include "game/hero/IHuman.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/MissionAutoAttackMgr.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/presentation/EffectFactory.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/Gun.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Layers 8 to 11: obstacles, ground and covers.
constexpr int32_t ObstacleAndCover = LayersMask::Obstacle | LayersMask::Cover;

// Heading in degrees around the vertical axis: 0 along +z, 90 along +x. Height plays no part.
float Yaw(const Vector3& v) { return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg; }

// The shortest turn from current to target, in (-180, 180].
float DeltaAngle(float current, float target) {
    // Repeat brings the difference into 0 to 360 first, which handles the wrap: from 350 to 10
    // gives 20, and from 10 to 350 gives 340, which becomes -20.
    float d = engine::Mathf::Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// True when b lies to the left of a, seen from above with z ahead and x to the right. Parallel
// vectors give 0 and count as not negative.
bool CrossNegative(const Vector3& a, const Vector3& b) { return Vector3::Cross(a, b).y < 0.0f; }

// Drops the height before normalizing, so a steep and a level vector with the same heading compare
// as equal.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z).Normalized(); }

}  // namespace

// The one instance is built on the first call and shared by all callers, who get it as const.
const TeamLogic& GameUtility::TeamDamageLogic() {
    HOTFIX_STATIC(GameUtility, TeamDamageLogic);
    static const TeamLogic logic;
    return logic;
}

bool GameUtility::IsSameTeam(const GameEntity* attacker, const GameEntity* entity) {
    HOTFIX_STATIC(GameUtility, IsSameTeam, attacker, entity);
    // Without a living attacker or with a null entity there is no team to compare, so the answer
    // is false, which does not mean that the two are enemies.
    if (!engine::IsAlive(attacker) || !entity) return false;
    return attacker->TeamType == entity->TeamType;
}

// Passes on the reference that EntitySet.Find returns, not a copy; a caller that wants to keep the
// list should copy it.
std::vector<Creature*>& GameUtility::FindEnemys(const GameEntity* master) {
    HOTFIX_STATIC(GameUtility, FindEnemys, master);
    return Creature::EntitySet.Find([master](Creature* c) { return CanDamage<Creature>(master, c); });
}

// Goes one step up the ownership chain. A link that resolves to an engine object is judged by that
// object alone; Plain is looked at only when Object gives nothing. A type without a case gives an
// empty link, and that is what ends the walk in GetMasterRoot.
MasterLink GameUtility::GetMaster(const MasterLink& o) {
    HOTFIX_STATIC(GameUtility, GetMaster, o);
    if (engine::Object* object = o.Object.Get()) {
        auto* component = dynamic_cast<engine::Component*>(object);
        // A scene component counts only while its scene object still exists.
        if (!component || !engine::IsAlive(component->GetGameObject())) return {};
        if (auto* bullet = dynamic_cast<BaseBullet*>(component)) return bullet->MasterDamageSource;
        if (auto* gun = dynamic_cast<Gun*>(component)) {
            // The human holder comes before the monster owner, and the monster counts only while
            // alive. A gun with neither goes on to the tests below.
            if (gun->Human) return gun->Human->GetCreature();
            if (MonsterBase* m = gun->Master.Get(); engine::IsAlive(m)) return m;
        }
        if (auto* prop = dynamic_cast<Prop*>(component)) return prop->Master.Get();
        return {};
    }
    Conditionable* plain = o.Plain.Get();
    if (!plain) return {};
    if (auto* skill = dynamic_cast<CharacterSkill*>(plain)) return skill->Master.Get();
    if (auto* skill = dynamic_cast<MonsterSkill*>(plain)) return skill->master.Get();
    if (auto* passive = dynamic_cast<PassivitySkill*>(plain)) return passive->Master.Get();
    if (auto* buff = dynamic_cast<Buff*>(plain)) return buff->Master.Get();
    // Skips the buff itself: the attribute's master is the master of its buff, or nothing when it
    // has no buff.
    if (auto* attr = dynamic_cast<BuffAttr*>(plain)) return attr->MasterBuff ? attr->MasterBuff->Master.Get() : nullptr;
    return {};
}

Creature* GameUtility::GetMasterRoot(const MasterLink& o) {
    HOTFIX_STATIC(GameUtility, GetMasterRoot, o);
    // A living creature is its own root, even if something else owns it.
    if (auto* self = dynamic_cast<Creature*>(o.Object.Get()); engine::IsAlive(self)) return self;
    // Owner links never loop in a sound scene; a bounded walk keeps a broken one from hanging.
    constexpr int kMaxLinks = 64;
    MasterLink m = GetMaster(o);
    for (int i = 0; !m.IsNull(); ++i) {
        if (i == kMaxLinks) {
            Dbg::LogError("GameUtility.GetMasterRoot: owner chain loops");
            return nullptr;
        }
        MasterLink n = GetMaster(m);
        // m is the last link that has no owner. For a gun held by a human, m is the human's
        // creature, its own GetMaster is empty, and so that creature is returned. A chain that
        // ends in something other than a creature gives null.
        if (n.IsNull()) return dynamic_cast<Creature*>(m.Object.Get());
        m = n;
    }
    return nullptr;
}

// Gives one chunk for each fractured object touched, not every chunk: three chunks of one wall and
// one of another give a list of two. The first chunk met stands for its object.
std::vector<FracturedChunk*> GameUtility::FindCirclePhysicsBreak(const Vector3& startPos, float radius,
                                                                 bool onlyEnemyCover) {
    HOTFIX_STATIC(GameUtility, FindCirclePhysicsBreak, startPos, radius, onlyEnemyCover);
    std::vector<FracturedChunk*> list;
    for (engine::Collider* collider :
         OverlapSphere(startPos, radius, onlyEnemyCover ? LayersMask::CoverMonster : ObstacleAndCover)) {
        FracturedChunk* chunk = collider->GetComponent<FracturedChunk>();
        if (!chunk) {
            // The collider may sit on a child of the chunk, so the direct parent is tried too, but
            // nothing higher up.
            if (engine::Transform* parent = collider->GetTransform()->Parent())
                chunk = parent->GetComponent<FracturedChunk>();
        }
        if (!chunk) continue;
        const FracturedObject* source = chunk->FracturedObjectSource.Get();
        // A chunk whose source object is gone cannot be matched against the others and is left
        // out.
        if (!source) continue;
        const bool known = std::any_of(list.begin(), list.end(), [source](FracturedChunk* c) {
            const FracturedObject* s = c->FracturedObjectSource.Get();
            return s && s->InstanceId() == source->InstanceId();
        });
        if (!known) list.push_back(chunk);
    }
    return list;
}

void GameUtility::FindCircleDamageWithPhysicBreak(const Vector3& startPos, float radius,
                                                  std::vector<Creature*>& creatureList,
                                                  std::vector<FracturedChunk*>& physicsBreak,
                                                  const GameEntity* master) {
    HOTFIX_STATIC(GameUtility, FindCircleDamageWithPhysicBreak, startPos, radius, creatureList, physicsBreak, master);
    // Both output lists are replaced, not added to. The break search passes false, so obstacles
    // and ground count as well as covers.
    creatureList = FindCircleDamage<Creature>(startPos, radius, master);
    physicsBreak = FindCirclePhysicsBreak(startPos, radius, false);
}

std::vector<engine::Collider*> GameUtility::OverlapSphere(const Vector3& pos, float radius, int32_t layerMask) {
    HOTFIX_STATIC(GameUtility, OverlapSphere, pos, radius, layerMask);
    // Trigger colliders are left out, so pure detection zones do not show up as hits.
    return engine::Physics::OverlapSphere(pos, radius, layerMask, engine::QueryTriggers::Ignore);
}

bool GameUtility::CheckInSector(const Vector3& targetPos, const Vector3& myPos, const Vector3& myForward, float angle,
                                float radius) {
    HOTFIX_STATIC(GameUtility, CheckInSector, targetPos, myPos, myForward, angle, radius);
    const Vector3 d = targetPos - myPos;
    // The distance is measured in all three dimensions, so a height difference uses up part of the
    // radius.
    if (d.Magnitude() > radius) return false;
    const float dot = Vector3::Dot(myForward, d.Normalized());
    // Rounding can push the dot product slightly above 1, where acos gives NaN and the comparison
    // below would fail for a target straight ahead. myForward must have length 1 for the angle to
    // be right.
    const float a = MathUtility::FloatEqual(dot, 1.0f) ? 0.0f : std::acos(dot) * engine::Mathf::Rad2Deg;
    // angle is the full opening: 90 allows 45 degrees to either side.
    return a <= angle / 2;
}

// Ignores height and shifts the centre along the world axes, not along a facing. Squares are
// compared to spare the root, and the rim counts as inside: offsets 3 and 4 from the target with
// radius 5 give 25 <= 25.
bool GameUtility::CheckInCircle(const Vector3& targetPos, const Vector3& startPos, float radius, float distanceX,
                                float distanceZ) {
    HOTFIX_STATIC(GameUtility, CheckInCircle, targetPos, startPos, radius, distanceX, distanceZ);
    const float dx = startPos.x + distanceX - targetPos.x;
    const float dz = startPos.z + distanceZ - targetPos.z;
    return dx * dx + dz * dz <= radius * radius;
}

bool GameUtility::CheckInRectangle(const Vector3& targetPos, const engine::Transform* transform, float wide,
                                   float high) {
    HOTFIX_STATIC(GameUtility, CheckInRectangle, targetPos, transform, wide, high);
    const Vector3 local = transform->InverseTransformPoint(targetPos);
    // The rectangle is centred on the transform and turns with it. One edge of each pair is
    // excluded: with wide 4, x = -2 is inside and x = 2 is not; with high 4, z = -2 is outside and
    // z = 2 is inside.
    return local.x >= -wide / 2 && local.x < wide / 2 && local.z > -high / 2 && local.z <= high / 2;
}

bool GameUtility::CheckInRectangleByCenter(const Vector3& targetPos, const engine::Transform* transform, float wide,
                                           float high, float distanceZ) {
    HOTFIX_STATIC(GameUtility, CheckInRectangleByCenter, targetPos, transform, wide, high, distanceZ);
    const Vector3 f = transform->Forward();
    const Vector3 right = (_quaternion90 * f) * (wide / 2);
    const Vector3 left = (_quaternion_90 * f) * (wide / 2);
    // The rectangle begins distanceZ ahead of the transform and runs on for high: distanceZ 1 and
    // high 5 cover 1 to 6 ahead.
    const Vector3 nearCenter = transform->Position() + f * distanceZ;
    const Vector3 farCenter = nearCenter + f * high;
    return IsContain(nearCenter + right, nearCenter + left, farCenter + left, farCenter + right, targetPos);
}

bool GameUtility::IsContain(const Vector3& mp1, const Vector3& mp2, const Vector3& mp3, const Vector3& mp4,
                            const Vector3& mp) {
    HOTFIX_STATIC(GameUtility, IsContain, mp1, mp2, mp3, mp4, mp);
    // The point is inside when it lies between both pairs of opposite edges, which shows as side
    // values of opposite sign, hence a product of at most 0. A point on an edge gives 0 and is
    // inside. The corners must come in order around the shape, or the pairs are not opposite
    // edges.
    return Multiply(mp, mp1, mp2) * Multiply(mp, mp4, mp3) <= 0 && Multiply(mp, mp4, mp1) * Multiply(mp, mp3, mp2) <= 0;
}

float GameUtility::Multiply(const Vector3& p1, const Vector3& p2, const Vector3& p0) {
    HOTFIX_STATIC(GameUtility, Multiply, p1, p2, p0);
    // Cross product on the ground plane of p1 and p2 as seen from p0. Its sign tells the side and
    // it is 0 when the three are in line: p0 at the origin, p1 at x = 1 and p2 at z = 1 give 1,
    // and swapping p1 and p2 gives -1.
    return (p1.x - p0.x) * (p2.z - p0.z) - (p2.x - p0.x) * (p1.z - p0.z);
}

bool GameUtility::CheckHitHead(const Vector3& startPos, const Vector3& forward, bool& bHitCreature) {
    HOTFIX_STATIC(GameUtility, CheckHitHead, startPos, forward, bHitCreature);
    engine::RaycastHit hit;
    bHitCreature = engine::Physics::Raycast(startPos, forward, &hit, 1000.0f, LayersMask::Creature);
    if (!bHitCreature) return false;
    const float dist = Vector3::Distance(startPos, hit.point);
    // The first ray stops at the nearest collider, which may be a body part just in front of the
    // head. The second collects the colliders up to 0.5 behind that point, so a head close behind
    // still counts.
    const int n = engine::Physics::RaycastNonAlloc(startPos, forward, _headCheckHit, dist + 0.5f, LayersMask::Creature);
    for (int i = 0; i < n; ++i) {
        const EntityMaterial m = ColliderUtility::GetEntityMaterial(_headCheckHit[static_cast<size_t>(i)].collider);
        if (m == EntityMaterial::Head || m == EntityMaterial::MetalHead) return true;
    }
    return false;
}

MonsterBase* GameUtility::GetMinAngelMonster(const engine::Transform* start, const Creature* master, bool onlyOutScreen,
                                             bool checkObstacle) {
    HOTFIX_STATIC(GameUtility, GetMinAngelMonster, start, master, onlyOutScreen, checkObstacle);
    const EImmuneState immune = EImmuneState::Aoe | EImmuneState::NotEnemy | EImmuneState::Arrow;
    std::vector<MonsterBase*>& candidates = MonsterBase::EntitySet.Find([master](MonsterBase* m) {
        return !m->InCache && !m->InDie() && CanDamage<MonsterBase>(master, m) && !m->ImmuneMgr()->Has(immune);
    });
    MonsterBase* best = nullptr;
    float bestAngle = std::numeric_limits<float>::max();
    const Vector3 origin = start->Position();
    for (MonsterBase* monster : candidates) {
        // With onlyOutScreen, one candidate on screen ends the whole search with null; it is not
        // just passed over.
        if (onlyOutScreen && CameraMain::WorldPosInInScreen(monster->GetTransform()->Position(), 30, 0)) return nullptr;
        const Vector3 v = MissionAutoAttackMgr::GetMonsterPrethoracicPos(monster) - origin;
        if (checkObstacle && engine::Physics::Raycast(origin, v, nullptr, Vector3::Distance(origin, monster->Center()),
                                                      LayersMask::Obstacle))
            continue;
        const float a = Vector3::Angle(v, start->Forward());
        // Strictly smaller, so of two monsters at the same angle the earlier candidate stays.
        if (a < bestAngle) {
            bestAngle = a;
            best = monster;
        }
    }
    return best;
}

Vector3 GameUtility::GetGroundPos(const Vector3& pos, float topFix, bool onlyGround) {
    HOTFIX_STATIC(GameUtility, GetGroundPos, pos, topFix, onlyGround);
    engine::RaycastHit hit;
    // The ray starts topFix above pos so that a point slightly under the surface still finds it:
    // height 2 with topFix 100 searches from 102 down to -898. Without a hit, pos comes back
    // unchanged.
    if (engine::Physics::Raycast(pos + Vector3::Up * topFix, Vector3::Down, &hit, 1000.0f,
                                 onlyGround ? LayersMask::Ground : ObstacleAndCover, engine::QueryTriggers::Ignore))
        return hit.point;
    return pos;
}

float GameUtility::GetGroundY(const Vector3& pos, float topFix, bool onlyGround) {
    HOTFIX_STATIC(GameUtility, GetGroundY, pos, topFix, onlyGround);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(pos + Vector3::Up * topFix, Vector3::Down, &hit, 1000.0f,
                                 onlyGround ? LayersMask::Ground : ObstacleAndCover, engine::QueryTriggers::Ignore))
        return hit.point.y;
    // Unlike GetGroundPos, a miss gives height 0 and not the height of pos, so it looks the same
    // as ground at 0.
    return 0.0f;
}

void GameUtility::PlayGroundEffect(const Vector3& pos, const std::string& url) {
    HOTFIX_STATIC(GameUtility, PlayGroundEffect, pos, url);
    // When no ground is found, GetGroundPos gives pos back and the effect plays there.
    const Vector3 ground = GetGroundPos(pos, 100.0f, true);
    EffectFactory::PlayAt(url, ground);
}

bool GameUtility::CheckForwardInLeft(const Vector3& startForward, const Vector3& targetForward) {
    HOTFIX_STATIC(GameUtility, CheckForwardInLeft, startForward, targetForward);
    return DeltaAngle(Yaw(targetForward), Yaw(startForward)) < 0.0f;
}

bool GameUtility::CheckForwardInLeftOrRight(const Vector3& startForward, const Vector3& targetForward, float angelLimit,
                                            bool& inLeft) {
    HOTFIX_STATIC(GameUtility, CheckForwardInLeftOrRight, startForward, targetForward, angelLimit, inLeft);
    inLeft = false;
    const float d = DeltaAngle(Yaw(targetForward), Yaw(startForward));
    // A turn of exactly the limit is still within it: with limit 10, a turn of 10 gives false and
    // one of 12 gives true. inLeft is false whenever the result is false.
    if (angelLimit >= std::fabs(d)) return false;
    inLeft = d <= 0.0f;
    return true;
}

Vector3 GameUtility::GetTargetForward(const Vector3& target, IHuman* human) {
    HOTFIX_STATIC(GameUtility, GetTargetForward, target, human);
    const engine::Transform* t = human->TransForm();
    // The zero vector stands for no target, so a real target exactly at the world origin is also
    // answered with the current facing.
    if (target == Vector3::Zero) return t->Forward();
    const Vector3 p = t->Position();
    // Level but not normalized: its length is the ground distance to the target.
    return {target.x - p.x, 0.0f, target.z - p.z};
}

bool GameUtility::CheckTargetInLeftOrRight(const engine::Transform* masterTransform, const Vector3& targetPosition) {
    HOTFIX_STATIC(GameUtility, CheckTargetInLeftOrRight, masterTransform, targetPosition);
    // True on the right side, and also straight ahead or behind, where the angle to the right axis
    // is exactly 90.
    return Vector3::Angle(masterTransform->Right(), targetPosition - masterTransform->Position()) <= 90.0f;
}

Vector3 GameUtility::ChangeFowardAngel(const Vector3& forward, float eulurX, float eulurY) {
    HOTFIX_STATIC(GameUtility, ChangeFowardAngel, forward, eulurX, eulurY);
    return engine::Quaternion::Euler(eulurX, eulurY, eulurX) * forward;
}

// f lies between the edges when it is on the same side of edge0 as edge1 is, and on the same side
// of edge1 as edge0 is. With edges along +x and +z, a forward of (1, 0, 1) passes and (-1, 0, -1)
// fails.
bool GameUtility::CheckFowardInAcuteAngle(const Vector3& maserForward, const Vector3& edge0, const Vector3& edge1) {
    HOTFIX_STATIC(GameUtility, CheckFowardInAcuteAngle, maserForward, edge0, edge1);
    const Vector3 f = Flat(maserForward), e0 = Flat(edge0), e1 = Flat(edge1);
    if (CrossNegative(e1, e0) != CrossNegative(f, e0)) return false;
    return CrossNegative(e0, e1) == CrossNegative(f, e1);
}

Vector2 GameUtility::RandomFanPosition(const Vector2& center, const Vector2& direction, float range, float degree,
                                       bool randomPoint) {
    HOTFIX_STATIC(GameUtility, RandomFanPosition, center, direction, range, degree, randomPoint);
    const float r = engine::Random::Range(0.0f, 1.0f);
    // Picks a side first, then an angle in the outer half of that side: degree 60 gives -30 to -15
    // or 15 to 30, so the middle of the fan stays empty.
    const float turn = r <= 0.5f ? engine::Random::Range(-degree / 2, -degree / 4)
                                 : engine::Random::Range(degree / 2, degree / 4);
    const Vector3 v = engine::Quaternion::Euler(0, turn, 0) * Vector3(direction.x, 0.0f, direction.y).Normalized();
    // With randomPoint the distance is drawn too; otherwise the point lies exactly range from the
    // centre.
    if (randomPoint) range = engine::Random::Range(0.0f, range);
    return center + Vector2(v.x, v.z) * range;
}

Vector3 GameUtility::RandomFanPosition(const Vector3& center, const Vector3& direction, float range, float degree,
                                       bool randomPoint) {
    HOTFIX_STATIC(GameUtility, RandomFanPosition, center, direction, range, degree, randomPoint);
    // The y of the flat vectors carries the world z; the height of center is put back afterwards.
    const Vector2 p = RandomFanPosition(Vector2(center.x, center.z), Vector2(direction.x, direction.z), range, degree,
                                        randomPoint);
    return {p.x, center.y, p.y};
}

Vector3 GameUtility::TransFpsCameraPosToWorldCameraPos(const Creature* creature, const Vector3& from) {
    HOTFIX_STATIC(GameUtility, TransFpsCameraPosToWorldCameraPos, creature, from);
    if (!engine::IsAlive(creature) || !const_cast<Creature*>(creature)->CheckIsSelf() || !XGameSetting::UseFps)
        return from;
    engine::Camera* fps = CameraMain::GetFpsCamera();
    engine::Camera* main = CameraMain::MainCamera();
    if (!fps || !main) return from;  // no battle camera: nothing to convert
    // Keeps the offset from the camera while changing cameras: with the first-person camera at x =
    // 10 and the main one at x = 4, a point at x = 11 moves to x = 5.
    return from - (fps->GetTransform()->Position() - main->GetTransform()->Position());
}

void GameUtility::ShakeScreenRandomCircle(float shakeScreenTime, float shakeRadius) {
    HOTFIX_STATIC(GameUtility, ShakeScreenRandomCircle, shakeScreenTime, shakeRadius);
    // Shake takes the radius first and the time second, the reverse of this method's order.
    if (shakeScreenTime > 0 && CameraMain::MainCamera()) CameraMain::Shake(shakeRadius, shakeScreenTime);
}

int32_t GameUtility::GetMax(const std::vector<int32_t>& l) {
    HOTFIX_STATIC(GameUtility, GetMax, l);
    // Starting from 0 makes 0 the lowest possible result, for an empty list as well as for one
    // with only negative values.
    int32_t best = 0;
    for (int32_t v : l) best = std::max(best, v);
    return best;
}

int32_t GameUtility::GetMin(const std::vector<int32_t>& l) {
    HOTFIX_STATIC(GameUtility, GetMin, l);
    // An empty list gives the largest int32_t, so check for that before adding to the result.
    int32_t best = std::numeric_limits<int32_t>::max();
    for (int32_t v : l) best = std::min(best, v);
    return best;
}
