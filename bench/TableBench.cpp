// bench-libs: game_config
// The table tokenizer (CR LF lines, TAB cells) against a plain memchr split of the same
// bytes, and the full load of one table (tokenize, bind, convert, localise, key) alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/TableDatabase.h"

namespace {

class BenchDeploy : public Conditionable {
    ENGINE_TYPE(BenchDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string name;
    int32_t hp = 0;
    float speed = 0;
    bool elite = false;
    std::vector<int32_t> drops;
    // Filled from nested brackets: row 7 of the test table has [[101,7],[102,1]].
    std::vector<std::vector<int32_t>> pool;
    int64_t atk = 0;
};

}  // namespace

// The names here leave out the sz_ and b_ prefixes that two of the headings in TableText carry.
// The table's last column, Desc__s, has no field here.
ENGINE_REGISTER(BenchDeploy) {
    r.Field("id", &BenchDeploy::id);
    r.Field("name", &BenchDeploy::name);
    r.Field("hp", &BenchDeploy::hp);
    r.Field("speed", &BenchDeploy::speed);
    r.Field("elite", &BenchDeploy::elite);
    r.Field("drops", &BenchDeploy::drops);
    r.Field("pool", &BenchDeploy::pool);
    r.Field("atk", &BenchDeploy::atk);
}

namespace {

// A table shaped like the enemy and gun tables: 2000 rows, numbers, texts and arrays.
const std::string& TableText() {
    // Built on the first call and then shared. The benchmarks fetch it before their timed loops,
    // so building the text is not measured.
    static const std::string text = [] {
        std::string t = "id\tsz_name\thp\tspeed\tb_elite\tdrops\tpool\tatk\tDesc__s\r\n";
        for (int i = 1; i <= 2000; ++i) {
            // Row 1 becomes 1, unit_1, 101, 1.5, True, "1,2,3", [[101,1],[102,1]], 8589934592 and
            // "not bound", with tabs between. The eighth cell is 2 to the power 33, which needs
            // the 64-bit atk field.
            t += std::to_string(i) + "\tunit_" + std::to_string(i) + "\t" + std::to_string(100 + i) + "\t1.5\t" +
                 (i % 2 ? "True" : "False") + "\t1,2,3\t[[101," + std::to_string(i) + "],[102,1]]\t" +
                 std::to_string(int64_t{1} << 33) + "\tnot bound\r\n";
        }
        return t;
    }();
    return text;
}

void Tokenize(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        // The tokenizer moves forward through the text, so each pass needs a new one.
        TableTokenizer lines(text);
        std::string_view line;
        size_t cells = 0, bytes = 0;
        while (lines.NextLine(line)) {
            TableTokenizer::ForEachCell(line, [&](std::string_view c) {
                ++cells;
                bytes += c.size();
                return true;
            });
        }
        benchmark::DoNotOptimize(cells);
        benchmark::DoNotOptimize(bytes);
    }
    // Counts the whole text, separators included, as TokenizeBase does, so the two rates can be
    // compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Tokenize)->Name("Tokenize/ours");

// The least a splitter can do: memchr for line feeds, then for tabs within each line.
void TokenizeBase(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        size_t cells = 0, bytes = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            // Text after the last line feed would not be counted; TableText ends every line with
            // CR LF, so nothing is left over.
            if (!nl) break;
            // The test nl > p keeps an empty first line from reading the byte before the buffer.
            const char* lineEnd = nl > p && nl[-1] == '\r' ? nl - 1 : nl;
            const char* c = p;
            while (true) {
                // At the end of a line the search length is 0 and memchr gives null, so a trailing
                // tab still yields one last empty cell: "a" and a tab count as 2 cells and 1 byte.
                const char* tab = static_cast<const char*>(std::memchr(c, '\t', static_cast<size_t>(lineEnd - c)));
                const char* cellEnd = tab ? tab : lineEnd;
                // The 2001 lines of 9 cells give 18009 per pass.
                ++cells;
                bytes += static_cast<size_t>(cellEnd - c);
                if (!tab) break;
                c = tab + 1;
            }
            p = nl + 1;
        }
        benchmark::DoNotOptimize(cells);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(TokenizeBase)->Name("Tokenize/base");

void FullLoad(benchmark::State& state) {
    engine::Log::SetStderr(false);
    // A small language table, so the text cells go through a real lookup.
    TableSource::SetReader([](const std::string& path) -> std::optional<std::string> {
        // Only the language table has content; any other path the loader asks for reads as an
        // empty text, so no disk access enters the timing.
        if (path == "tables/ui/language/Language.tab")
            return std::string("ID\tLocID\tSimpleCN\tTranditionalCN\tEnglish\r\n1\t开始\t开始\t開始\tStart\r\n");
        return std::string();
    });
    const std::string& text = TableText();
    for (auto _ : state) {
        auto t = TableDatabase::LoadByString(BenchDeploy::StaticType(), text, "bench/units", "");
        benchmark::DoNotOptimize(t);
    }
    // Must match the number of data rows in TableText; the heading line is not counted.
    state.SetItemsProcessed(state.iterations() * 2000);
    // The reader is set for the whole process, so it is put back once the loop is done.
    TableSource::ResetReader();
}
BENCHMARK(FullLoad)->Name("TableLoad")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
