#pragma once
// Buff rows of the buff tests and a recording effect class (kind END, which the game
// never gives an effect class): every lifecycle call is written to BuffRecord::calls.

#include <functional>
#include <string>
#include <vector>

#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffMgr.h"

struct BuffRecord {
    static inline std::vector<std::string> calls;
    // Run inside OnUpdate / BeforeRemove(true) when set (by buff id).
    static inline std::function<void(Buff*)> onUpdate;
    static inline std::function<void(Buff*)> onRealRemove;
};

class BuffENDAttr : public BuffAttr {
    ENGINE_TYPE(BuffENDAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        std::string GetDesc(BuffDeploy*, Creature*, int32_t layerCount, int32_t, bool) override {
            return "layers " + std::to_string(layerCount);
        }
    };

    // Fields that survive a reuse, for the pool tests.
    int32_t inits = 0;
    int32_t uses = 0;

    void Log(const std::string& what) { BuffRecord::calls.push_back(what + " L" + std::to_string(Layers())); }
    void SetExtraParam() override {
        Log("SetExtraParam");
        float v = 0;
        if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
    }
    void OnUpdate() override {
        if (BuffRecord::onUpdate) BuffRecord::onUpdate(MasterBuff);
    }
    void Init() override {
        ++inits;
        Log("Init");
    }
    void BeforeStart() override {
        ++uses;
        Log("BeforeStart");
    }
    void BeforeRemove(bool real) override {
        Log(real ? "BeforeRemove(true)" : "BeforeRemove(false)");
        if (real && BuffRecord::onRealRemove) BuffRecord::onRealRemove(MasterBuff);
    }
    void AfterStart() override { Log("AfterStart"); }
    void AfterRemoved() override { Log("AfterRemoved"); }
    void OnEnterDie() override { Log("OnEnterDie"); }
    void OnDestroy() override { Log("OnDestroy"); }
    float OnCalcAtkFactor() override {
        Param* p = ParamsAs<Param>();
        return p ? p->Factor : 0;
    }
};

// The columns of battle/buff/buff, then one line per row.
inline std::string BuffTable(const std::vector<std::string>& rows) {
    std::string text =
        "id\tsz_name\tdesc\tdescMainCity\tIcon\tMasterId\tautoSelectSort\tBuffTips\tcoverType\tBuffType\tcd\tduration\t"
        "effect\tremoveEffect\teffectSlot\tAttrClass\tjs_AttrParam\tlayerLimit\r\n";
    for (const std::string& r : rows) text += r + "\r\n";
    return text;
}

// One row: id, cover type, buff type, cd, duration, effect class, parameters, layer limit,
// and optionally desc, tips, body and remove effects.
inline std::string BuffRow(int id, const std::string& cover, const std::string& type, float cd, float duration,
                           const std::string& attr, const std::string& param, int layerLimit,
                           const std::string& desc = "d", const std::string& tips = "t", const std::string& effect = "",
                           const std::string& removeEffect = "") {
    auto num = [](float f) {
        std::string s = std::to_string(f);
        return s;
    };
    return std::to_string(id) + "\tb" + std::to_string(id) + "\t" + desc + "\tcity\ticon\t1\t1\t" + tips + "\t" +
           cover + "\t" + type + "\t" + num(cd) + "\t" + num(duration) + "\t" + effect + "\t" + removeEffect +
           "\tCenter\t" + attr + "\t" + param + "\t" + std::to_string(layerLimit);
}
