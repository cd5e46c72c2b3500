#pragma once
// Writing a scene back: a description, as Capture gives it from live objects or a
// builder fills in code, as the scene/1 text TemplateReader reads. Tools that change a
// scene (the mission-author step) instantiate it, work on the live objects and write it
// back:
//
//   engine::SceneDesc desc{"Mission1", {}};
//   for (engine::GameObject* root : scene->Roots()) desc.roots.push_back(engine::Capture(*root));
//   std::string text, error;
//   if (!engine::SceneWriter::Write(desc, settingsJson, text, error)) engine::Log::Error(error);
//
// The text is canonical, so writing what was read gives the same text again: members in
// a fixed order, two-space indentation, only values that differ from the defaults (an
// object's active flag, layer, tag, static flag and placement; a component's enabled
// flag and serialised fields). Fields go through the JSON binding; a reference to a
// node of the tree is {"ref":id}, and only referenced nodes carry an "id" (numbered
// in tree order); assets are {"asset":path} (sprites with "sub").
//
// What the format cannot hold is refused with a reason rather than dropped: a
// reference to a live object outside the tree or to a description id the tree does not
// have, and transforms other than the plain one. A reference to an object destroyed
// meanwhile is written as null.

#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

class SceneWriter {
public:
    // settingsJson: the scene's "settings" object (empty or "{}": none). False with the
    // reason in error; out is untouched then.
    static bool Write(const SceneDesc& scene, std::string_view settingsJson, std::string& out, std::string& error);
};

}  // namespace engine
