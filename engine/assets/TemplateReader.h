#pragma once
// Templates (.prefab) and scenes (.corvex): JSON text that designers and tests
// write by hand, read into the ObjectDesc of engine/core and instantiated by
// engine::Instantiate.
//
//   {"format":"tmpl/1","root":{
//      "id":1,"name":"Gun","active":true,"layer":0,"tag":"","static":false,
//      "t":{"p":[0,0,0],"r":[0,0,0,1],"s":[1,1,1]},          // or "e":[x,y,z] degrees for "r"
//      "components":[
//        {"id":2,"type":"BoxCollider","enabled":true,"f":{"center":[0,0,0.2],"size":[0.1,0.2,1]}},
//        {"id":3,"type":"GunSlotBind","f":{"Muzzle":{"ref":7},"Grip":{"path":"Body/Grip"},
//                                          "Icon":{"asset":"atlas/Icon/Icon.spriteatlas","sub":"bg"},
//                                          "Points":[{"ref":8},{"ref":9}]}}],
//      "children":[ ... ]}}
//   {"format":"scene/1","roots":[ ... ],"settings":{ ... }}
//
// "f" fills a component's serialised fields (public or content-marked) by name
// (exact, then ignoring ASCII case) through the JSON binding. References:
// {"ref":id} names an object or component of the same file (a component field
// given an object id takes that object's transform or first component of the
// field's class); {"path":"a/b"} names a descendant of the component's own
// object by child names; {"asset":...} loads through the asset database. A
// missing member keeps the default ("tag" "" is "Untagged").
//
// Transforms: "t" is the plain transform. Other members ("rect") are read by the
// factory registered for them (the UI module registers "rect"); until one is,
// the member is kept as data on the asset (KeptMembers) and the object gets a
// plain transform.
//
// Bad content never crashes: broken JSON, a wrong "format", an unknown component
// class, a duplicate id, a value that does not fit its field or a reference to
// an id the file does not have is logged and the whole file is dropped. An
// asset that cannot be found is logged and its field left empty.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/Scene.h"

namespace engine {

// A member no reader was registered for, kept as JSON text.
struct KeptMember {
    std::string objectPath;  // names from the root, "/"-joined ("Gun/Body")
    std::string member;      // "rect"
    std::string json;
};

class TemplateAsset final : public Asset {
    ENGINE_TYPE(TemplateAsset, Asset)
public:
    TemplateAsset() = default;
    const ObjectDesc& Root() const { return root_; }
    const std::vector<KeptMember>& KeptMembers() const { return kept_; }
    // Objects in the tree (the root included).
    size_t ObjectCount() const { return objectCount_; }
    // The atlases the template's assets name ("IconHero" for atlas/IconHero/IconHero.spriteatlas),
    // once each, in file order: what a view made from it asks for when its sprites bind.
    const std::vector<std::string>& AtlasNames() const { return atlases_; }

private:
    friend struct detail::AssetAccess;
    void ReleaseContent() override;
    ObjectDesc root_;
    std::vector<KeptMember> kept_;
    size_t objectCount_ = 0;
    std::vector<std::string> atlases_;
};

class SceneAsset final : public Asset {
    ENGINE_TYPE(SceneAsset, Asset)
public:
    SceneAsset() = default;
    // Shared so that Scenes::Activate can hold it until the end of the frame.
    const std::shared_ptr<const SceneDesc>& Desc() const { return desc_; }
    // The "settings" object as JSON text ("{}" when absent).
    const std::string& SettingsJson() const { return settings_; }
    const std::vector<KeptMember>& KeptMembers() const { return kept_; }

private:
    friend struct detail::AssetAccess;
    void ReleaseContent() override;
    std::shared_ptr<const SceneDesc> desc_;
    std::string settings_ = "{}";
    std::vector<KeptMember> kept_;
};

class TemplateReader {
public:
    // `path` names the file in messages and gives the asset its name. Null (logged)
    // on bad content.
    static std::shared_ptr<TemplateAsset> ReadTemplate(std::string_view json, std::string_view path);
    static std::shared_ptr<SceneAsset> ReadScene(std::string_view json, std::string_view path);

    // Reads a transform member other than "t" into the object's description: sets
    // transformType and transformValues (the placement from "t" still applies).
    // False with a reason drops the file.
    using TransformFactory = std::function<bool(const nlohmann::json& member, ObjectDesc& object, std::string& error)>;
    static void RegisterTransformKind(std::string_view member, TransformFactory factory);
    static bool HasTransformKind(std::string_view member);

    // The resource paths of every {"asset":...} in a document, once each, in
    // document order (the packer's dependencies, the scene loader's preloads).
    static std::vector<std::string> AssetReferences(const nlohmann::json& document);
};

}  // namespace engine
