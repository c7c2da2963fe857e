/*
 * Times DoRenderSample alone: the sample buffer and the renderer's media type are set up once,
 * before the measured loop.
 */
#include "render/movie.h"

#include <benchmark/benchmark.h>

#include <vector>

// One 640 x 360 picture copied from a bottom-up 24-bit sample into the movie texture.
static void BM_MovieCopy(benchmark::State& state) {
    // Rows are padded to a multiple of 4 bytes; 640 * 3 = 1920 already is one, so no padding is
    // added here.
    const int w = 640, h = 360, pitch = (w * 3 + 3) & ~3;
    std::vector<uint8_t> data(static_cast<size_t>(pitch) * h);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 31);
    int hr = 0;
    TextureRenderer r(&hr);
    MovieMediaType type{true, true, true, w, h};
    if (r.SetMediaType(&type) != MOVIE_OK) {
        state.SkipWithError("no texture");
        return;
    }
    PlatformMovieSample sample{data.data(), w, h, pitch, 0.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(r.DoRenderSample(&sample));
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_MovieCopy);
