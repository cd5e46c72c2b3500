#pragma once
// The scene a run starts on. The boot scene is read straight from its bundle in the
// installed package, before the bundle manager holds anything: the boot chain's own
// AssetBundleManager::Initialize, after the resource update, then reads the manifest
// and the shader bundle that the update left, so the run uses what it downloaded. The
// boot scene stands on its own bundle (it refers to no asset of another one); it is
// closed again once the scene is up. A package without a boot scene starts on the
// launcher scene through the bundle manager (no chain, no update).
//
//   const std::string first = FirstScene::Choose();
//   engine::Routines::StartOnWorld(FirstScene::Load(first));
//
// Main thread only.

#include <string>

#include "engine/core/Routine.h"

class FirstScene {
public:
    static constexpr const char* BootScene = "boot/boot.corvex";

    // The boot scene when the installed package or a mounted folder has it, else the
    // launcher scene.
    static std::string Choose();
    // Loads the scene (single mode) and ends once it is up, or once its load failed (logged).
    static engine::Routine Load(std::string scene);
    // The boot scene's bundle file in the installed package (never the update folder).
    static std::string BootBundlePath();
};
