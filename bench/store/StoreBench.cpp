// What saving costs the main thread: a flushing writer's one-key save (with and without a
// device sync per commit), a periodic save of many keys, a terrain batch, opening a full save,
// and the per-frame write that only touches memory.
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using engine::BlobView;
using engine::KeyValueStore;

namespace {

// The save lives in the system's temporary folder, which is where a test machine's disk is;
// a phone's flash differs, so read these as relative costs.
class SaveFile {
public:
    SaveFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orevein-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _dir = pattern;
    }
    ~SaveFile() {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    engine::StoreSettings Settings(bool syncEveryCommit) const {
        engine::StoreSettings settings;
        settings.m_path = _dir / "save.db";
        settings.m_writeBackSeconds = 0.0f;
        settings.m_syncEveryCommit = syncEveryCommit;
        return settings;
    }

private:
    std::filesystem::path _dir;
};

void SaveChangedKeys(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    const int keys = static_cast<int>(state.range(1));
    SaveFile file;
    auto store = KeyValueStore::Open(file.Settings(sync));
    std::vector<std::string> names;
    for (int i = 0; i < keys; ++i) {
        names.push_back("Ore" + std::to_string(i));
    }
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& name : names) {
            store->SetInt(name, value);
        }
        if (!store->Save()) {
            state.SkipWithError("save failed");
        }
    }
    state.SetLabel(sync ? "sync every commit" : "sync at checkpoints");
}
BENCHMARK(SaveChangedKeys)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Unit(benchmark::kMicrosecond);

void WriteTerrainBatch(benchmark::State& state) {
    const int chunks = static_cast<int>(state.range(0));
    SaveFile file;
    auto store = KeyValueStore::Open(file.Settings(false));
    std::vector<std::uint8_t> payload(16 * 1024, 0x5a); // a compressed chunk's order of size
    std::vector<std::string> keys;
    for (int i = 0; i < chunks; ++i) {
        keys.push_back("chunk " + std::to_string(i));
    }
    std::vector<BlobView> records;
    for (const auto& key : keys) {
        records.push_back({key, payload});
    }
    for (auto _ : state) {
        if (!store->WriteBlobs("terrain", records)) {
            state.SkipWithError("batch failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * chunks *
                            static_cast<std::int64_t>(payload.size()));
}
BENCHMARK(WriteTerrainBatch)->Arg(64)->Unit(benchmark::kMillisecond);

// Start-up: integrity check, layout check and loading every value.
void OpenFullSave(benchmark::State& state) {
    SaveFile file;
    {
        auto store = KeyValueStore::Open(file.Settings(false));
        for (int i = 0; i < 2000; ++i) {
            store->SetString("(" + std::to_string(i) + ", -1, 0)", std::string(24, '0'));
        }
        std::vector<std::uint8_t> payload(16 * 1024, 0x33);
        std::vector<std::string> keys;
        std::vector<BlobView> records;
        for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
            keys.push_back("chunk " + std::to_string(i));
        }
        for (const auto& key : keys) {
            records.push_back({key, payload});
        }
        if (!store->WriteBlobs("terrain", records)) {
            state.SkipWithError("setup failed");
        }
    }
    for (auto _ : state) {
        auto store = KeyValueStore::Open(file.Settings(false));
        benchmark::DoNotOptimize(store->GetInt("user_money"));
    }
    state.SetLabel("2000 keys + " + std::to_string(state.range(0)) + " x 16 KiB records");
}
BENCHMARK(OpenFullSave)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// What a frame pays for a write (battery drain on every dig): memory only.
void SetExistingKey(benchmark::State& state) {
    auto store = KeyValueStore::CreateInMemory();
    store->SetFloat("user_energy", 100.0f);
    float energy = 100.0f;
    for (auto _ : state) {
        energy -= 0.001f;
        store->SetFloat("user_energy", energy);
        benchmark::DoNotOptimize(store->GetFloat("user_energy"));
    }
}
BENCHMARK(SetExistingKey);

} // namespace

BENCHMARK_MAIN();
