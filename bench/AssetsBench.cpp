// bench-libs: engine_assets
// A 200-object template read from its JSON text and instantiated, against
// cloning a live copy of the same tree: both go through engine::Instantiate, so
// the difference is the description borrowed from a live tree (Capture) versus
// the one the reader built. Each new tree is destroyed again inside the loop.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace {

class Slot : public engine::Component {
    ENGINE_COMPONENT(Slot, engine::Component)
public:
    int32_t index = 0;
    float weight = 1.0f;
    std::string label;
    engine::Ref<engine::Transform> anchor;  // a cross reference inside the tree
    engine::Ref<Slot> next;
};

// A root and 19 groups of a group object and its leaves (9 each, 18 in the last:
// 199 below the root); every object has a
// Slot pointing at the root and at the previous object's Slot.
std::string TreeJson() {
    std::string groups;
    int id = 10;
    int previous = 2;
    for (int g = 0; g < 19; ++g) {
        std::string children;
        for (int c = 0; c < (g == 18 ? 18 : 9); ++c) {
            int object = id++, slot = id++;
            children += (c ? "," : "") + std::string(R"({"id":)") + std::to_string(object) + R"(,"name":"Leaf)" +
                        std::to_string(c) + R"(","t":{"p":[1,0,0]},"components":[{"id":)" + std::to_string(slot) +
                        R"(,"type":"Slot","f":{"index":)" + std::to_string(c) +
                        R"(,"label":"leaf","anchor":{"ref":1},"next":{"ref":)" + std::to_string(previous) + "}}}]}";
            previous = slot;
        }
        int object = id++, slot = id++;
        groups += (g ? "," : "") + std::string(R"({"id":)") + std::to_string(object) + R"(,"name":"Group)" +
                  std::to_string(g) + R"(","components":[{"id":)" + std::to_string(slot) +
                  R"(,"type":"Slot","f":{"anchor":{"ref":1},"next":{"ref":)" + std::to_string(previous) +
                  R"(}}}],"children":[)" + children + "]}";
        previous = slot;
    }
    return R"({"format":"tmpl/1","root":{"id":1,"name":"Root","components":[{"id":2,"type":"Slot"}],"children":[)" +
           groups + "]}}";
}

void InstantiateTemplateOurs(benchmark::State& state) {
    engine::Engine e({.fast = true});
    auto t = engine::TemplateReader::ReadTemplate(TreeJson(), "bench/Tree.prefab");
    if (!t || t->ObjectCount() != 200) {
        state.SkipWithError("the template did not read");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* copy = engine::InstantiateAsset(t.get());
        benchmark::DoNotOptimize(copy);
        engine::Object::DestroyNow(copy);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}

void InstantiateTemplateBase(benchmark::State& state) {
    engine::Engine e({.fast = true});
    auto t = engine::TemplateReader::ReadTemplate(TreeJson(), "bench/Tree.prefab");
    engine::GameObject* live = t ? engine::InstantiateAsset(t.get()) : nullptr;
    if (!live) {
        state.SkipWithError("the template did not read");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* copy = engine::Instantiate(*live);
        benchmark::DoNotOptimize(copy);
        engine::Object::DestroyNow(copy);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Slot) {
    r.Field("index", &Slot::index);
    r.Field("weight", &Slot::weight);
    r.Field("label", &Slot::label);
    r.Field("anchor", &Slot::anchor);
    r.Field("next", &Slot::next);
}

BENCHMARK(InstantiateTemplateOurs)->Name("InstantiateTemplate/ours");
BENCHMARK(InstantiateTemplateBase)->Name("InstantiateTemplate/base");

BENCHMARK_MAIN();
