// Decoding and encoding one whole memory image: what every load, save and transfer pays.

#include "model/Document.h"

#include <benchmark/benchmark.h>

namespace {

void DecodeAndEncodeImage(benchmark::State& state)
{
    kt57::ImageData data;
    data.image = kt57::defaultImage();
    for (auto _ : state) {
        kt57::unpackImage(data);
        kt57::packImage(data);
        benchmark::DoNotOptimize(data.image);
    }
}
BENCHMARK(DecodeAndEncodeImage);

} // namespace

BENCHMARK_MAIN();
