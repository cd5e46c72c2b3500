/*
 * Turns a button press into one thrown copy of a physics box. The start hook wires the button, and
 * each press reads the references again, clones the box at the spawn point, pushes and spins the
 * clone, and schedules its removal. The source box stays where it is, so it can be thrown again.
 */
#include "game/devtools/TestThrowBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/missions/scene/BoxThrowData.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(TestThrowBox) {
    r.Field("boxRB", &TestThrowBox::boxRB);
    r.Field("pointPair", &TestThrowBox::pointPair);
    r.Field("forceAmount", &TestThrowBox::forceAmount);
    r.Field("button", &TestThrowBox::button);
}

void TestThrowBox::OnStart() {
    HOTFIX(TestThrowBox, OnStart);
    if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &TestThrowBox::OnClick);
}

void TestThrowBox::OnClick() {
    HOTFIX(TestThrowBox, OnClick);
    engine::Rigidbody* box = boxRB.Get();
    BoxThrowData* pair = pointPair.Get();
    engine::Transform* spawn = pair ? pair->spawnPoint.Get() : nullptr;
    engine::Transform* target = pair ? pair->directionPoint.Get() : nullptr;
    if (!box || !spawn || !target) {
        Dbg::LogError("TestThrowBox: the box or its throw points are missing");
        return;
    }
    const engine::Vector3 from = spawn->Position();
    engine::GameObject* copy = engine::Instantiate(*box->GetGameObject(), {.position = &from});
    engine::Rigidbody* body = copy ? copy->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) return;
    // Normalizing leaves forceAmount alone to set the strength: points 2 or 20 units apart throw
    // equally hard. As an impulse it acts at once, so the speed gained is forceAmount divided by
    // the mass.
    const engine::Vector3 direction = (target->Position() - from).Normalized();
    body->AddForce(direction * forceAmount, engine::ForceMode::Impulse);
    body->AddTorque(Spin);
    // Each copy has its own delay, counted from its throw, so quick presses leave several boxes in
    // the scene together.
    engine::Object::Destroy(copy, CopyLifetime);
}
