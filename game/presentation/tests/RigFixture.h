#pragma once
// A camera rig as the rig template builds it: a node with the CameraController, its
// camera as a child, and the eight motors in camera-type order (the four transitions
// ending in Run, Fight, Dead and Win), anchored on a hero node at the origin facing +Z.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraMotor.h"
#include "game/presentation/ECameraType.h"
#include "game/presentation/YawPitchMotor.h"

struct RigParts {
    engine::GameObject* root = nullptr;
    CameraController* rig = nullptr;
    engine::Camera* camera = nullptr;
    YawPitchMotor* run = nullptr;
    YawPitchMotor* fight = nullptr;
};

// Builds the rig under a new root object; the anchor is left to the caller.
inline RigParts BuildRig(const char* name = "CameraRig") {
    RigParts parts;
    parts.root = engine::GameObject::Create(name);
    parts.rig = parts.root->AddComponent<CameraController>();
    engine::GameObject* cam = engine::GameObject::Create("MainCamera");
    cam->GetTransform()->SetParent(parts.root->GetTransform(), false);
    parts.camera = cam->AddComponent<engine::Camera>();
    parts.rig->Camera = parts.camera;
    parts.rig->_ShakeStrength = {{0, 1}, {1, 0}};
    auto transition = [&](int32_t start, int32_t end) {
        auto* t = parts.root->AddComponent<TransitionMotor>();
        t->_StartMotorIndex = start;
        t->_EndMotorIndex = end;
        t->_TransitionTime = 0.3f;
        return t;
    };
    auto fight = static_cast<int32_t>(ECameraType::Fight);
    CameraMotor* motors[8] = {};
    motors[0] = transition(fight, static_cast<int32_t>(ECameraType::Run));
    motors[1] = transition(static_cast<int32_t>(ECameraType::Run), fight);
    parts.run = parts.root->AddComponent<YawPitchMotor>();
    parts.fight = parts.root->AddComponent<YawPitchMotor>();
    motors[2] = parts.run;
    motors[3] = parts.fight;
    motors[4] = parts.root->AddComponent<LookAtTargetMotor>();
    motors[5] = transition(fight, static_cast<int32_t>(ECameraType::Dead));
    motors[6] = parts.root->AddComponent<LookAtTargetMotor>();
    motors[7] = transition(fight, static_cast<int32_t>(ECameraType::Win));
    for (CameraMotor* m : motors) parts.rig->Motors.emplace_back(m);
    return parts;
}

class RigTest : public ::testing::Test {
protected:
    void SetUp() override {
        parts = BuildRig();
        rig = parts.rig;
        anchor = engine::GameObject::Create("Hero")->GetTransform();
        rig->Anchor(anchor);
        rig->SetLookAtMontorTarget(anchor);
    }
    // Puts the rig straight into the fight motor.
    YawPitchMotor* Fight() {
        rig->ActivateMotor(static_cast<int32_t>(ECameraType::Fight));
        return parts.fight;
    }

    engine::Engine engine{engine::EngineOptions{.fast = true, .frameStep = 0.02}};
    RigParts parts;
    CameraController* rig = nullptr;
    engine::Transform* anchor = nullptr;
};
