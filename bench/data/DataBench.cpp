// What the data reader adds to parsing, on the generated ore map (data/generated/ore_map.json,
// the largest designer file, read once at the start of the game scene):
// - BM_BareParse: nlohmann::json::parse of the text, the reference.
// - BM_ReaderParse: DataReader::Parse of the same text: the nesting-depth scan, then the
//   same parse.
// - BM_ReaderWalk: the parsed map walked as the ore map reader walks it, each chunk an
//   object view with its keys checked and every ore position read as a checked number.
// Compare BM_ReaderParse with BM_BareParse for the cost of the depth scan, and BM_ReaderWalk
// with either for the cost of checking every field.
#include "engine/data/DataObject.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using engine::data::DataObject;
using engine::data::DataReader;
using engine::data::Json;

const std::string& MapText() {
    static const std::string text = [] {
        std::ifstream in(std::string(OREVEIN_SOURCE_DIR) + "/data/generated/ore_map.json");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        Json doc = Json::parse(MapText());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MapText().size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_ReaderParse(benchmark::State& state) {
    for (auto _ : state) {
        DataReader r("ore_map.json");
        Json doc;
        if (!r.Parse(MapText(), doc)) {
            state.SkipWithError(r.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MapText().size()));
}
BENCHMARK(BM_ReaderParse)->Unit(benchmark::kMillisecond);

void BM_ReaderWalk(benchmark::State& state) {
    const Json doc = Json::parse(MapText());
    std::size_t ores = 0;
    for (auto _ : state) {
        DataReader r("ore_map.json");
        DataObject root(r, doc);
        float sum = 0.0f;
        ores = 0;
        root.Objects("chunks", [&](DataObject& chunk, std::size_t) {
            engine::IVec3 pos{0};
            const Json* list = chunk.Only({"pos", "ores"}) && chunk.IVec3("pos", pos)
                                   ? chunk.Array("ores")
                                   : nullptr;
            if (list == nullptr) {
                return false;
            }
            const std::string path = chunk.Path("ores");
            for (std::size_t k = 0; k < list->size(); ++k) {
                const std::string at = DataReader::Path(path, k);
                for (std::size_t a = 1; a < 4; ++a) {
                    float v = 0.0f;
                    if (!r.Float((*list)[k][a], DataReader::Path(at, a), v)) {
                        return false;
                    }
                    sum += v;
                }
                ++ores;
            }
            return true;
        });
        if (!r.ok()) {
            state.SkipWithError(r.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ores"] = static_cast<double>(ores);
}
BENCHMARK(BM_ReaderWalk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
