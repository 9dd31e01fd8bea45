// Time to read a metadata blob of 1024 statements, the most a store keeps,
// and to answer every item that the Video Information dialog fills from it.
// The blob puts the movie's items after 200 cast members and filler
// statements, so each lookup walks most of the store. Run with `make bench`.

#include "SampleBlobs.h"
#include "video-info/MetadataSource.h"

#include <benchmark/benchmark.h>

namespace {

using quor::videoinfo::MetadataSource;

// Every item of the dialog's Fill, in its order.
void fill(const MetadataSource& source)
{
    const QString track = QStringLiteral("00dc");
    benchmark::DoNotOptimize(source.getTitle(QStringLiteral("en")));
    benchmark::DoNotOptimize(source.getEncoderName());
    benchmark::DoNotOptimize(source.getEncoderUri());
    benchmark::DoNotOptimize(source.getType());
    benchmark::DoNotOptimize(source.getGenre());
    benchmark::DoNotOptimize(source.getRights(QStringLiteral("en")));
    benchmark::DoNotOptimize(source.getPublisher());
    benchmark::DoNotOptimize(source.getCertLevel());
    benchmark::DoNotOptimize(source.getCreatorTool());
    QString name;
    QString version;
    source.getCodecInfo(track, name, version);
    qint32 width = 0;
    qint32 height = 0;
    source.getVideoResolution(track, width, height);
    quint32 dividend = 0;
    quint32 divisor = 0;
    source.getFrameRate(track, dividend, divisor);
    benchmark::DoNotOptimize(source.getCreators(QStringLiteral("actor")));
    benchmark::DoNotOptimize(source.getCreators(QStringLiteral("director")));
    benchmark::DoNotOptimize(source.getRuntime(track));
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(width);
    benchmark::DoNotOptimize(dividend);
}

void ParseFullStore(benchmark::State& state)
{
    const QByteArray blob = quor::videoinfo::samples::fullStoreBlob();
    MetadataSource source;
    for (auto _ : state) {
        source.loadMetadata(blob);
    }
    state.SetBytesProcessed(state.iterations() * blob.size());
}

void FillFromFullStore(benchmark::State& state)
{
    MetadataSource source;
    source.loadMetadata(quor::videoinfo::samples::fullStoreBlob());
    for (auto _ : state) {
        fill(source);
    }
}

void ParseAndFill(benchmark::State& state)
{
    const QByteArray blob = quor::videoinfo::samples::fullStoreBlob();
    MetadataSource source;
    for (auto _ : state) {
        source.loadMetadata(blob);
        fill(source);
    }
}

BENCHMARK(ParseFullStore)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(FillFromFullStore)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(ParseAndFill)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
