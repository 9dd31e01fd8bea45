// Time of one load and one save of the decoder settings with the registry
// file on disk. Run with `make bench`; it prints the median of the repetitions.

#include "core/SettingsStore.h"
#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class RegistryOnDisk : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        const char* base = std::getenv("QUOR_BENCH_DIR");
        dir_ = std::filesystem::path(base != nullptr ? base : ".") / "settings-store-bench";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        registry_ = quor::platform::openSqliteRegistry((dir_ / "registry.sqlite3").string());
        store_ = std::make_unique<quor::core::SettingsStore>(*registry_);
        store_->saveDecoderSettings(); // every value present, as after the first run
    }
    void TearDown(const benchmark::State&) override
    {
        store_.reset();
        registry_.reset();
        std::filesystem::remove_all(dir_);
    }

protected:
    std::filesystem::path dir_;
    std::unique_ptr<quor::platform::Registry> registry_;
    std::unique_ptr<quor::core::SettingsStore> store_;
};

BENCHMARK_DEFINE_F(RegistryOnDisk, LoadDecoderSettings)(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(store_->loadDecoderSettings());
    }
}

BENCHMARK_DEFINE_F(RegistryOnDisk, SaveDecoderSettings)(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(store_->saveDecoderSettings());
    }
}

BENCHMARK_REGISTER_F(RegistryOnDisk, LoadDecoderSettings)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(RegistryOnDisk, SaveDecoderSettings)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
