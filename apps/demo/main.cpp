// Small programs that show one engine module at work, printing what happens
// frame by frame. Each builds its scene in code and steps a fast engine.
//
//   demo tree      a small object tree, dumped over 5 frames
//   demo physics   a crate falling on the ground, a ray from above reporting its top
//   demo tween     a pop-in: scale 0.9 -> 1.1 -> 1
//   demo input     a scripted drag: touch phases and the distance from where it began
//   demo camera    a camera and three cubes: which are in view, and where on the screen
//   demo nav       bakes a floor split by a wall with a gap, walks an agent along the path

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "apps/Usage.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

// Builds a three-level chain, Root over Arm over Hand, and dumps it after each step, so a dump
// shows that frame's turn already applied. Five turns of 18 about y add up to 90.
int Tree() {
    Engine e({.fast = true, .frameStep = 0.1});
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = GameObject::Create("Arm");
    arm->GetTransform()->SetParent(root->GetTransform(), false);
    arm->GetTransform()->SetLocalPosition({1, 0, 0});
    GameObject* hand = GameObject::Create("Hand");
    hand->GetTransform()->SetParent(arm->GetTransform(), false);
    hand->GetTransform()->SetLocalPosition({0.5f, 0, 0});
    for (int frame = 0; frame < 5; ++frame) {
        root->GetTransform()->Rotate({0, 18, 0});
        // Frame 3 is the fourth pass: three dumps show the arm active, the last two come after it
        // was switched off.
        if (frame == 3) arm->SetActive(false);
        e.Step();
        std::printf("%s\n", e.Dump().c_str());
    }
    return 0;
}

int PhysicsDemo() {
    Engine e({.fast = true, .frameStep = 0.02});
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layers::Ground);
    // Centre y -0.5 with a height of 1 puts the top face at y 0, the surface the crate falls
    // towards.
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({0, 4, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    // 60 steps of 0.02 s simulate 1.2 s.
    for (int step = 1; step <= 60; ++step) {
        e.Step();
        RaycastHit hit;
        // Cast after the step, so it tests the positions just simulated. The origin at y 10 lies
        // above the crate's start at y 4, so the ray comes down on it from outside.
        const bool found = Physics::Raycast({0, 10, 0}, Vector3::Down, &hit, 100);
        // The hit is read only when the ray found something; otherwise a dash and 0 stand in,
        // since there may be no collider to ask for a name.
        std::printf("step %2d  crate y %.3f  ray %s at y %.3f\n", step, crate->GetTransform()->Position().y,
                    found ? hit.collider->GetGameObject()->Name().c_str() : "-", found ? hit.point.y : 0.0f);
    }
    return 0;
}

int TweenDemo() {
    Engine e({.fast = true, .frameStep = 1.0 / 30.0});
    GameObject* panel = GameObject::Create("Panel");
    Transform* t = panel->GetTransform();
    t->SetLocalScale(Vector3(0.9f, 0.9f, 0.9f));
    Sequence s = Tweens::NewSequence();
    // Appended tweens run one after the other: 0.15 s up and 0.1 s back make 0.25 s, or 7.5 frames
    // at 30 per second. The ten frames below outlast that, so the end of the sequence is seen too.
    s.Append(Tweens::Scale(t, 1.1f, 0.15f)).Append(Tweens::Scale(t, 1.0f, 0.1f));
    s.OnComplete([] { std::printf("done\n"); });
    for (int frame = 1; frame <= 10; ++frame) {
        e.Step();
        std::printf("frame %2d  scale %.4f\n", frame, t->LocalScale().x);
    }
    return 0;
}

int InputDemo() {
    Engine e({.fast = true, .frameStep = 1.0 / 30.0});
    InputTimeline& timeline = Input::Timeline();
    // The whole drag is scripted before the first step: down at frame 1, moves at frames 2 to 7
    // taking x from 106 to 136, up at frame 8. Frame 9 runs past the release.
    timeline.At(1).TouchBegin(0, {100, 100});
    for (int i = 1; i <= 6; ++i) timeline.At(1 + i).TouchMove(0, {100.0f + 6.0f * i, 100});
    timeline.At(8).TouchEnd(0);
    // Lives outside the frame loop because later frames measure from it. It is set on Began before
    // the print, so the first distance is 0; by frame 7 it is 36 px.
    Vector2 start;
    for (int frame = 1; frame <= 9; ++frame) {
        e.Step();
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase == TouchPhase::Began) start = touch.position;
            std::printf("frame %d  finger %d  %-10s at (%.0f, %.0f)  moved %.0f px\n", frame, touch.fingerId,
                        TouchPhaseName(touch.phase), touch.position.x, touch.position.y,
                        (touch.position - start).Magnitude());
        }
    }
    return 0;
}

int CameraDemo() {
    Engine e({.fast = true, .frameStep = 1.0 / 30.0});
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    const char* names[] = {"Ahead", "Left", "Behind"};
    // Pairs with names by index. Left lies about 72 degrees off the z axis (30 across, 10 ahead),
    // so the final turn of 40 degrees brings it to about 32 from the line of sight.
    const Vector3 places[] = {{0, 0, 10}, {-30, 0, 10}, {0, 0, -10}};
    for (int frame = 1; frame <= 3; ++frame) {
        eye->GetTransform()->SetLocalEulerAngles({0, -20.0f * (frame - 1), 0});  // turning left
        e.Step();
        for (int i = 0; i < 3; ++i) {
            const Bounds box(places[i], Vector3::One);
            // Projected whether or not the cube is in view, so hidden cubes print coordinates too.
            const Vector3 screen = camera->WorldToScreenPoint(places[i]);
            std::printf("frame %d  %-6s %-8s screen (%.0f, %.0f) depth %.1f\n", frame, names[i],
                        camera->IsVisible(box) ? "in view" : "hidden", screen.x, screen.y, screen.z);
        }
    }
    return 0;
}

GameObject* Block(const char* name, int layer, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// The walls span z -6 to -0.75 and 0.75 to 6 while the floor ends at -5 and 5, leaving a 1.5 wide
// gap in the middle as the one way across. Start and goal both have z 3, so a straight line would
// hit NorthWall and the path has to bend.
int NavDemo() {
    Engine e({.fast = true, .frameStep = 1.0 / 30.0});
    Block("Floor", Layers::Ground, {0, -0.5f, 0}, {20, 1, 10});
    Block("SouthWall", Layers::Obstacle, {0, 1, -3.375f}, {0.4f, 2, 5.25f});
    Block("NorthWall", Layers::Obstacle, {0, 1, 3.375f}, {0.4f, 2, 5.25f});
    const NavSettings settings;
    NavData data;
    std::string error;
    // Geometry is gathered from the colliders in the scene, so the blocks must exist by now.
    if (!BakeNavData(NavGeometry::FromColliders(settings.layerMask), settings, data, error)) {
        std::fprintf(stderr, "bake failed: %s\n", error.c_str());
        return 1;
    }
    auto mesh = NavMesh::Create(data, error);
    std::vector<Vector3> corners;
    // The null test comes first, so a mesh that could not be created is reported through the same
    // error text without being asked for a path.
    if (!mesh || !mesh->FindPath({-6, 0, 3}, {6, 0, 3}, true, corners, error)) {
        std::fprintf(stderr, "no path: %s\n", error.c_str());
        return 1;
    }
    std::printf("baked %zu tiles; path with %zu corners:\n", data.tiles.size(), corners.size());
    for (const Vector3& c : corners) std::printf("  (%.2f, %.2f, %.2f)\n", c.x, c.y, c.z);
    // Walk at 3 m/s by setting the agent's position each frame.
    GameObject* agent = GameObject::Create("Agent");
    Transform* t = agent->GetTransform();
    t->SetPosition(corners.front());
    const float step = 3.0f / 30.0f;
    // Corner 0 is where the agent already stands, so the first target is corner 1.
    size_t next = 1;
    // The cap of 300 frames allows 30 m of walking at 0.1 m a frame and ends the loop even if the
    // last corner is not reached.
    for (int frame = 1; next < corners.size() && frame <= 300; ++frame) {
        float budget = step;
        // Distance left over at a corner is spent on the next leg, keeping the speed even through
        // bends: 0.04 m short of a corner, the agent lands on it and goes 0.06 m further.
        while (next < corners.size() && budget > 0) {
            const Vector3 to = corners[next] - t->Position();
            const float d = to.Magnitude();
            // Also takes a corner at distance 0, so the division below only runs with d above a
            // positive budget.
            if (d <= budget) {
                t->SetPosition(corners[next++]);
                budget -= d;
            } else {
                t->SetPosition(t->Position() + to * (budget / d));
                budget = 0;
            }
        }
        e.Step();
        // Prints every tenth frame and the arrival, which may fall between tens.
        if (frame % 10 == 0 || next == corners.size())
            std::printf("frame %3d  agent at (%.2f, %.2f)\n", frame, t->Position().x, t->Position().z);
    }
    return 0;
}

constexpr std::string_view Usage =
    "usage: demo tree|physics|tween|input|camera|nav\n"
    "  tree     a small object tree, dumped over 5 frames\n"
    "  physics  a crate falling on the ground, a ray from above reporting its top\n"
    "  tween    a pop-in: scale 0.9 -> 1.1 -> 1\n"
    "  input    a scripted drag: touch phases and the distance from where it began\n"
    "  camera   a camera and three cubes: which are in view, and where on the screen\n"
    "  nav      bakes a floor split by a wall with a gap, walks an agent along the path\n";

}  // namespace

int main(int argc, char** argv) {
    // Output piped to a reader that quits early then makes writes fail instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    const std::map<std::string_view, std::function<int()>> demos = {{"tree", Tree},         {"physics", PhysicsDemo},
                                                                    {"tween", TweenDemo},   {"input", InputDemo},
                                                                    {"camera", CameraDemo}, {"nav", NavDemo}};
    // With no argument the message is empty; with too many, the first surplus one is named, as
    // "fast" in "demo tree fast".
    if (argc != 2) return apps::UsageError(Usage, argc > 2 ? "demo: unknown argument " + std::string(argv[2]) : "");
    const auto it = demos.find(argv[1]);
    if (it == demos.end()) return apps::UsageError(Usage, "demo: unknown argument " + std::string(argv[1]));
    return it->second();
}
