// The built-in helper scripts every patch can use, run before each patch.

#include <array>
#include <string_view>

#include "engine/script/LuaEnv.h"

namespace engine {

namespace {

// 0: json.encode(value) / json.decode(text). A table whose keys are 1..n (an empty
// one too) is an array, any other an object; JSON null decodes to nil.
constexpr std::string_view kJson = R"lua(
json = {}
do
  local escapes = { ['"'] = '\\"', ['\\'] = '\\\\', ['\b'] = '\\b', ['\f'] = '\\f',
                    ['\n'] = '\\n', ['\r'] = '\\r', ['\t'] = '\\t' }
  local function escape(s)
    return (s:gsub('[%c"\\]', function(c) return escapes[c] or string.format('\\u%04x', c:byte()) end))
  end

  local function array_count(t)
    local n = 0
    for k in pairs(t) do
      if math.type(k) ~= 'integer' or k < 1 then return nil end
      n = n + 1
    end
    for i = 1, n do
      if t[i] == nil then return nil end
    end
    return n
  end

  local encode
  encode = function(v, stack)
    local t = type(v)
    if t == 'nil' then return 'null' end
    if t == 'boolean' then return tostring(v) end
    if t == 'number' then
      if v ~= v or v == math.huge or v == -math.huge then error('json: cannot encode the number ' .. tostring(v), 0) end
      if math.type(v) == 'integer' then return tostring(v) end
      local s = string.format('%.14g', v)
      if tonumber(s) ~= v then s = string.format('%.17g', v) end
      return s
    end
    if t == 'string' then return '"' .. escape(v) .. '"' end
    if t ~= 'table' then error('json: cannot encode a ' .. t, 0) end
    if stack[v] then error('json: a table refers to itself', 0) end
    stack[v] = true
    local out = {}
    local n = array_count(v)
    if n then
      for i = 1, n do out[i] = encode(v[i], stack) end
      stack[v] = nil
      return '[' .. table.concat(out, ',') .. ']'
    end
    for k, item in pairs(v) do
      local tk = type(k)
      if tk ~= 'string' and tk ~= 'number' then error('json: cannot encode a key of type ' .. tk, 0) end
      out[#out + 1] = encode(tostring(k), stack) .. ':' .. encode(item, stack)
    end
    stack[v] = nil
    return '{' .. table.concat(out, ',') .. '}'
  end

  function json.encode(v) return encode(v, {}) end

  local function fail(i, what) error(string.format('json: %s at character %d', what, i), 0) end
  local function skip(s, i) return s:find('[^ \t\r\n]', i) or #s + 1 end
  local unescape = { ['"'] = '"', ['\\'] = '\\', ['/'] = '/', b = '\b', f = '\f', n = '\n', r = '\r', t = '\t' }

  local function parse_string(s, i)
    local out, j = {}, i + 1
    while true do
      local c = s:sub(j, j)
      if c == '' then fail(i, 'unterminated string') end
      if c == '"' then return table.concat(out), j + 1 end
      if c == '\\' then
        local e = s:sub(j + 1, j + 1)
        if e == 'u' then
          local hex = s:match('^%x%x%x%x', j + 2)
          if not hex then fail(j, 'bad unicode escape') end
          local cp = tonumber(hex, 16)
          j = j + 6
          if cp >= 0xD800 and cp <= 0xDBFF then
            local low = s:match('^\\u(%x%x%x%x)', j)
            local l = low and tonumber(low, 16)
            if l and l >= 0xDC00 and l <= 0xDFFF then
              cp = 0x10000 + (cp - 0xD800) * 0x400 + (l - 0xDC00)
              j = j + 6
            end
          end
          out[#out + 1] = utf8.char(cp)
        elseif unescape[e] then
          out[#out + 1] = unescape[e]
          j = j + 2
        else
          fail(j, 'bad escape')
        end
      else
        local k = s:find('["\\]', j)
        if not k then fail(i, 'unterminated string') end
        out[#out + 1] = s:sub(j, k - 1)
        j = k
      end
    end
  end

  local parse
  parse = function(s, i)
    i = skip(s, i)
    local c = s:sub(i, i)
    if c == '{' then
      local obj = {}
      i = skip(s, i + 1)
      if s:sub(i, i) == '}' then return obj, i + 1 end
      while true do
        if s:sub(i, i) ~= '"' then fail(i, 'expected a key') end
        local k, v
        k, i = parse_string(s, i)
        i = skip(s, i)
        if s:sub(i, i) ~= ':' then fail(i, "expected ':'") end
        v, i = parse(s, i + 1)
        obj[k] = v
        i = skip(s, i)
        c = s:sub(i, i)
        if c == '}' then return obj, i + 1 end
        if c ~= ',' then fail(i, "expected ',' or '}'") end
        i = skip(s, i + 1)
      end
    elseif c == '[' then
      local arr, n = {}, 0
      i = skip(s, i + 1)
      if s:sub(i, i) == ']' then return arr, i + 1 end
      while true do
        local v
        v, i = parse(s, i)
        n = n + 1
        arr[n] = v
        i = skip(s, i)
        c = s:sub(i, i)
        if c == ']' then return arr, i + 1 end
        if c ~= ',' then fail(i, "expected ',' or ']'") end
        i = i + 1
      end
    elseif c == '"' then
      return parse_string(s, i)
    elseif s:sub(i, i + 3) == 'true' then
      return true, i + 4
    elseif s:sub(i, i + 4) == 'false' then
      return false, i + 5
    elseif s:sub(i, i + 3) == 'null' then
      return nil, i + 4
    end
    local num = s:match('^-?%d+%.?%d*[eE]?[-+]?%d*', i)
    local v = num and tonumber(num)
    if not v then fail(i, 'unexpected ' .. (c == '' and 'end of text' or "'" .. c .. "'")) end
    return v, i + #num
  end

  function json.decode(s)
    if type(s) ~= 'string' then error('json: expected a text to decode, got ' .. type(s), 0) end
    local v, i = parse(s, 1)
    i = skip(s, i)
    if i <= #s then fail(i, 'trailing text') end
    return v
  end
end
)lua";

// 1: table.loadstring(text) and table.tostring(t, sort).
constexpr std::string_view kTables = R"lua(
function table.loadstring(text)
  if text == nil or text == '' then return {} end
  local f = load('return ' .. text, 'loadstring', 't', {})
  if not f then
    print('load string failed')
    return {}
  end
  local r = table.pack(pcall(f))
  if r[1] then return table.unpack(r, 2, r.n) end
  return {}
end

do
  local keywords = {}
  for w in ('and break do else elseif end false for function goto if in local nil not or repeat return then true until while'):gmatch('%a+') do
    keywords[w] = true
  end

  local function key_text(k)
    if type(k) == 'number' then return '[' .. tostring(k) .. ']' end
    if type(k) == 'string' and k:match('^[%a_][%w_]*$') and not keywords[k] then return k end
    return '[' .. string.format('%q', tostring(k)) .. ']'
  end

  function table.tostring(t, sort)
    if type(t) ~= 'table' then return '{}' end
    local writing, looped = {}, false
    local write
    local function value_text(v)
      local tv = type(v)
      if tv == 'string' then return string.format('%q', v) end
      if tv == 'number' or tv == 'boolean' then return tostring(v) end
      if tv == 'table' then
        if writing[v] then
          looped = true
          return nil
        end
        return write(v)
      end
      return nil
    end
    write = function(tab)
      writing[tab] = true
      local keys, n = {}, 0
      for k in pairs(tab) do
        n = n + 1
        keys[n] = k
      end
      local list = true
      for i = 1, n do
        if tab[i] == nil then
          list = false
          break
        end
      end
      local parts = {}
      if list then
        for i = 1, n do
          local s = value_text(tab[i])
          if s then parts[#parts + 1] = s end
        end
      else
        if sort == 1 then table.sort(keys, function(a, b) return tostring(a) < tostring(b) end) end
        for _, k in ipairs(keys) do
          local s = value_text(tab[k])
          if s then parts[#parts + 1] = key_text(k) .. '=' .. s end
        end
      end
      writing[tab] = nil
      return '{' .. table.concat(parts, ',') .. '}'
    end
    local s = write(t)
    if looped then print('table loop') end
    return s
  end
end
)lua";

// 2: tostringex, LogDebug, split, string.toHex / HextoString, base64, and the
// patch helpers hotfix_after / hotfix_before over cs.body.
constexpr std::string_view kHelpers = R"lua(
function tostringex(v, depth)
  depth = depth or 0
  if type(v) ~= 'table' then return tostring(v) .. '\t(' .. type(v) .. ')' end
  if next(v) == nil then return '{ } ' .. tostring(v) end
  if depth >= 4 then return '{ ... }' end
  local indent = string.rep('\t', depth)
  local lines = { '{' }
  for k, item in pairs(v) do
    lines[#lines + 1] = indent .. '\t' .. tostring(k) .. ': ' .. tostringex(item, depth + 1)
  end
  lines[#lines + 1] = indent .. '}'
  return table.concat(lines, '\n')
end

function LogDebug(...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    parts[i] = type(v) == 'table' and tostringex(v) or tostring(v)
  end
  local s = table.concat(parts, '\t')
  if #s >= 10140 then s = s:sub(1, 10140) .. '...' end
  print(s)
end

function split(text, delimiter)
  assert(type(delimiter) == 'string' and delimiter ~= '', 'bad delimiter')
  local out, start = {}, 1
  while true do
    local i, j = string.find(text, delimiter, start, true)
    if not i then
      out[#out + 1] = string.sub(text, start)
      return out
    end
    out[#out + 1] = string.sub(text, start, i - 1)
    start = j + 1
  end
end

function string.toHex(text) return '0x' .. ls_tohex(text) end

function string.HextoString(text)
  return (string.sub(text, 3):gsub('%x%x', function(h) return string.char(tonumber(h, 16)) end))
end

base64 = {}
do
  local alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'
  local index = {}
  for i = 1, 64 do index[alphabet:byte(i)] = i - 1 end

  function base64.enc(data)
    local out = {}
    for i = 1, #data, 3 do
      local a, b, c = data:byte(i, i + 2)
      local n = (a << 16) | ((b or 0) << 8) | (c or 0)
      local q = {}
      for k = 1, 4 do
        local d = (n >> (6 * (4 - k))) & 63
        q[k] = alphabet:sub(d + 1, d + 1)
      end
      if not b then q[3], q[4] = '=', '=' elseif not c then q[4] = '=' end
      out[#out + 1] = table.concat(q)
    end
    return table.concat(out)
  end

  function base64.dec(data)
    data = data:gsub('[^A-Za-z0-9+/=]', '')
    local out = {}
    for i = 1, #data, 4 do
      local n, count = 0, 0
      for k = 0, 3 do
        local d = index[data:byte(i + k) or 0]
        if d then
          n = n | (d << (6 * (3 - k)))
          count = count + 1
        end
      end
      if count >= 2 then out[#out + 1] = string.char((n >> 16) & 255) end
      if count >= 3 then out[#out + 1] = string.char((n >> 8) & 255) end
      if count >= 4 then out[#out + 1] = string.char(n & 255) end
    end
    return table.concat(out)
  end
end

function cs.hotfix_after(className, methodName, fn)
  local name = className .. '.' .. methodName
  cs.hotfix(className, methodName, function(self, ...)
    local result = cs.body(name, self, ...)
    fn(self, ...)
    return result
  end)
end

function cs.hotfix_before(className, methodName, fn)
  local name = className .. '.' .. methodName
  cs.hotfix(className, methodName, function(self, ...)
    print('insert code')
    fn(self, ...)
    return cs.body(name, self, ...)
  end)
end
)lua";

constexpr std::array<std::string_view, 3> kScripts = {kJson, kTables, kHelpers};

}  // namespace

std::span<const std::string_view> LuaEnv::BuiltinScripts() { return kScripts; }

}  // namespace engine
