#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/script/LuaEnv.h"

namespace {

struct LuaScripts : ::testing::Test {
    void SetUp() override {
        std::optional<std::string> error = env.RunBuiltins();
        ASSERT_FALSE(error.has_value()) << *error;
    }
    void Check(std::string_view text) {
        std::optional<std::string> error = env.Run(text);
        EXPECT_FALSE(error.has_value()) << *error;
    }
    engine::LogCapture log;
    engine::LuaEnv env;
};

TEST_F(LuaScripts, JsonEncodesAndDecodes) {
    Check(R"(
        assert(json.encode({ 1, 2, 'x' }) == '[1,2,"x"]')
        assert(json.encode({}) == '[]')
        assert(json.encode({ a = true }) == '{"a":true}')
        assert(json.encode('q"\n\1') == '"q\\"\\n\\u0001"')
        assert(json.encode(0.1) == '0.1' and json.encode(3) == '3')
        local v = json.decode(' {"a": [1, 2.5, -3e2, true, false, null, "\\u4e2d\\n"], "b": {}} ')
        assert(v.a[1] == 1 and math.type(v.a[1]) == 'integer' and v.a[2] == 2.5 and v.a[3] == -300)
        assert(v.a[4] == true and v.a[5] == false and v.a[6] == nil and v.a[7] == '中\n')
        assert(next(v.b) == nil)
        assert(json.decode('"\\ud83d\\ude00"') == '\u{1F600}')
        local t = {}
        t.self = t
        assert(not pcall(json.encode, t))
        for _, bad in ipairs({ '', '{', '[1,', '{"a" 1}', 'nul', '[1] x', '"abc' }) do
            local ok, err = pcall(json.decode, bad)
            assert(not ok and err:find('json:'), bad)
        end
    )");
}

TEST_F(LuaScripts, TableHelpers) {
    Check(R"(
        assert(next(table.loadstring(nil)) == nil and next(table.loadstring('')) == nil)
        local t = table.loadstring('{ a = 1, [2] = "x", list = { 1, 2 } }')
        assert(t.a == 1 and t[2] == 'x' and t.list[2] == 2)
        assert(next(table.loadstring('{ a = ')) == nil)
        assert(next(table.loadstring('os.exit()')) == nil, 'an empty environment')

        assert(table.tostring(5) == '{}')
        assert(table.tostring({ 1, 'a', true }) == '{1,"a",true}')
        assert(table.tostring({ b = 1, a = 'x', [3] = 2, ['not id'] = 4, ['end'] = 5, f = print }, 1)
               == '{[3]=2,a="x",b=1,["end"]=5,["not id"]=4}', table.tostring({ b = 1, a = 'x', [3] = 2 }, 1))
        local loop = { name = 'n' }
        loop.me = loop
        assert(table.tostring(loop, 1) == '{name="n"}')
        local back = table.loadstring(table.tostring({ x = { 1, 2 }, y = 'q"' }, 1))
        assert(back.x[2] == 2 and back.y == 'q"')
    )");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "table loop"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "load string failed"));
}

TEST_F(LuaScripts, GeneralHelpers) {
    Check(R"(
        local parts = split('a,,b,', ',')
        assert(#parts == 4 and parts[1] == 'a' and parts[2] == '' and parts[3] == 'b' and parts[4] == '')
        assert(#split('a.b', '.') == 2, 'the delimiter is plain text')
        local ok, err = pcall(split, 'a', '')
        assert(not ok and err:find('bad delimiter'))

        assert(string.toHex('AZ\0') == '0x415a00')
        assert(string.HextoString('0x415a00') == 'AZ\0')

        for _, s in ipairs({ '', 'f', 'fo', 'foo', 'foob', '中文\255' }) do
            assert(base64.dec(base64.enc(s)) == s, s)
        end
        assert(base64.enc('foobar') == 'Zm9vYmFy' and base64.enc('fo') == 'Zm8=')
        assert(base64.dec('Zm9v\nYmFy!') == 'foobar')

        assert(tostringex(5) == '5\t(number)')
        assert(tostringex({}):find('^{ } table: '))
        local deep = { a = { b = { c = { d = { e = 1 } } } } }
        assert(tostringex(deep):find('{ ... }', 1, true))
        LogDebug('x', 1, { k = 'v' })
        LogDebug(string.rep('z', 20000))
    )");
    bool cut = false;
    for (const engine::LogMessage& m : log.Messages())
        if (m.text.size() == 10143 && m.text.ends_with("zzz...")) cut = true;
    EXPECT_TRUE(cut);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "x\t1\t{"));
}

}  // namespace
