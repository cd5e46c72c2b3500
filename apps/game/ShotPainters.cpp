#include "apps/game/ShotPainters.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/desktop/WorldList.h"
#include "engine/render/Camera.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/Layers.h"
#include "game/presentation/CameraMain.h"
#include "game/weapons/bullets/ShotTrace.h"

namespace {

using engine::Color;
using engine::desktop::WorldPaint;

template <class T>
struct Seen {
    T what;
    float at = 0;  // game time it was sent
};

std::vector<Seen<ShotTrace>> shots;
std::vector<Seen<Blast>> blasts;

// More than this many live at once means the clock stopped: the oldest go.
constexpr size_t MaxKept = 512;

template <class T>
void Keep(std::vector<Seen<T>>& list, const T& what) {
    if (list.size() >= MaxKept) list.erase(list.begin(), list.begin() + static_cast<long>(list.size() / 2));
    list.push_back({what, engine::Time::GameTime()});
}

template <class T>
void Forget(std::vector<Seen<T>>& list, float seconds, float now) {
    std::erase_if(list, [&](const Seen<T>& s) { return now - s.at > seconds || now < s.at; });
}

void OnShot(const EventArg& arg) {
    if (const auto* s = std::any_cast<ShotTrace>(&arg)) Keep(shots, *s);
}

void OnBlast(const EventArg& arg) {
    if (const auto* b = std::any_cast<Blast>(&arg)) Keep(blasts, *b);
}

Color Faded(Color c, float left) {
    c.a *= std::clamp(left, 0.0f, 1.0f);
    return c;
}

// Shots and blasts are drawn on the entity layer, which the world camera sees in either view
// (a shot's own layer may be one only the first-person arms camera sees).
constexpr int FxLayer = Layers::Entity;

// How near the eye a shot's drawing begins at the closest: the hero's muzzle may sit beside
// the camera, where a tracer would be a wedge over half the screen (or lie behind its near
// plane and be clipped away) and a muzzle flash would wash the screen out.
constexpr float NearestToEye = 1.5f;

// The point of the segment from `from` to `to` where the drawing begins: `from`, unless it
// lies nearer the eye than NearestToEye, then the first point along it that does not.
engine::Vector3 DrawnStart(const engine::Vector3& from, const engine::Vector3& to, const engine::Vector3* eye) {
    if (!eye) return from;
    const engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    if (length < 1e-4f) return from;
    const engine::Vector3 dir = d * (1.0f / length);
    const engine::Vector3 rel = from - *eye;
    // |rel + dir t| = NearestToEye: the larger root, when `from` lies inside that sphere.
    const float b = engine::Vector3::Dot(rel, dir);
    const float c = rel.SqrMagnitude() - NearestToEye * NearestToEye;
    if (c >= 0) return from;
    const float t = -b + std::sqrt(std::max(0.0f, b * b - c));
    return from + dir * std::min(t, length);
}

void PaintShots(WorldPaint& paint) {
    const float now = engine::Time::GameTime();
    const engine::Camera* camera = CameraMain::MainCamera();
    const engine::Vector3 eyeAt = camera ? camera->GetTransform()->Position() : engine::Vector3{};
    const engine::Vector3* eye = camera ? &eyeAt : nullptr;
    Forget(shots, std::max({ShotPainters::TracerSeconds, ShotPainters::ImpactSeconds, ShotPainters::HitFlashSeconds}),
           now);
    std::vector<engine::Vector3> flashes;
    for (const Seen<ShotTrace>& s : shots) {
        const float age = now - s.at;
        const ShotTrace& t = s.what;
        const bool enemy = t.layer == Layers::MonsterBullet;
        const Color tracer = enemy ? Color{1.0f, 0.5f, 0.15f, 1.0f} : Color{1.0f, 0.95f, 0.55f, 1.0f};
        const engine::Vector3 start = DrawnStart(t.from, t.to, eye);
        if (age <= ShotPainters::TracerSeconds && (t.to - start).SqrMagnitude() > 1e-4f)
            paint.Streak(start, t.to, 0.08f, Faded(tracer, 1.0f - age / ShotPainters::TracerSeconds), FxLayer);
        // One flash per muzzle: the pellets of a shot share theirs; a muzzle by the eye shows a
        // small one where its tracer begins.
        const bool byEye = (start - t.from).SqrMagnitude() > 1e-6f;
        const auto same = [&](const engine::Vector3& p) { return (p - start).SqrMagnitude() < 0.01f; };
        if (age <= ShotPainters::MuzzleSeconds && std::none_of(flashes.begin(), flashes.end(), same)) {
            flashes.push_back(start);
            paint.Puff(start, byEye ? 0.2f : 0.55f, {1.0f, 0.8f, 0.35f, 1.0f}, FxLayer);
        }
        if (t.hit && age <= ShotPainters::ImpactSeconds) {
            const float k = age / ShotPainters::ImpactSeconds;
            // A creature's puff is a bright yellow spark: red would vanish on the red enemies.
            const Color puff = t.hitCreature ? Color{1.0f, 0.92f, 0.3f, 1.0f} : Color{0.85f, 0.8f, 0.7f, 1.0f};
            paint.Puff(t.to, 0.35f + 0.5f * k, Faded(puff, 1.0f - k), FxLayer);
        }
    }
}

void PaintBlasts(WorldPaint& paint) {
    const float now = engine::Time::GameTime();
    Forget(blasts, ShotPainters::BlastSeconds, now);
    for (const Seen<Blast>& s : blasts) {
        const float k = (now - s.at) / ShotPainters::BlastSeconds;
        const float size = 2.0f * std::max(s.what.radius, 0.5f) * (0.3f + 0.7f * k);
        const Color fire = Color::Lerp({1.0f, 0.85f, 0.4f, 1.0f}, {0.5f, 0.45f, 0.4f, 1.0f}, k);
        paint.Puff(s.what.at, size, Faded(fire, 1.0f - k), FxLayer);
    }
}

}  // namespace

float ShotPainters::HitFlash(uint32_t creatureId) {
    if (creatureId == 0) return 0;
    const float now = engine::Time::GameTime();
    float flash = 0;
    for (const Seen<ShotTrace>& s : shots)
        if (s.what.hitCreature == creatureId && now >= s.at && now - s.at <= HitFlashSeconds)
            flash = std::max(flash, 1.0f - (now - s.at) / HitFlashSeconds);
    return flash;
}

void ShotPainters::Register() {
    using engine::desktop::WorldPainters;
    GameEventCenter::AddListener(GameEventName::ShotTraced, OnShot);
    GameEventCenter::AddListener(GameEventName::Explosion, OnBlast);
    WorldPainters::Register("ShotTrace", PaintShots);
    WorldPainters::Register("Blast", PaintBlasts);
}

void ShotPainters::Unregister() {
    using engine::desktop::WorldPainters;
    GameEventCenter::RemoveListener(GameEventName::ShotTraced, OnShot);
    GameEventCenter::RemoveListener(GameEventName::Explosion, OnBlast);
    WorldPainters::Unregister("ShotTrace");
    WorldPainters::Unregister("Blast");
    shots.clear();
    blasts.clear();
}
