// MS-NRBF: writing and reading a save-sized graph (seven records, one a list of five
// characters) with engine_nrbf, and the same graph through Mono's BinaryFormatter.
// BM_ReadSave reads as the game does when it loads again (class layouts known from the
// last read on the thread); BM_ReadSaveCold forgets them first, as the first read does.
// BM_ReadManyLibraries reads a crafted stream of 320,000 libraries.
// BM_MonoBinaryFormatter compiles the interop peer with mcs, times BinaryFormatter in mono
// and ours on the same graph (best of five rounds each) and reports ns per operation and the
// speed-up of ours (target: 20x or more).
#include <benchmark/benchmark.h>

#include "MonoTiming.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/serialization/nrbf/LayoutCache.h"
#include "engine/serialization/nrbf/Nrbf.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::nrbf;

const fs::path kSource = fs::path(__FILE__).parent_path().parent_path();
const fs::path kSave = kSource / "tests/engine/serialization/nrbf/fixtures/save.bin";

std::vector<std::uint8_t> SaveBytes() {
    std::ifstream in(kSave, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_WriteSave(benchmark::State& state) {
    const Value graph = Read(SaveBytes());
    for (auto _ : state) benchmark::DoNotOptimize(Write(graph));
}
BENCHMARK(BM_WriteSave);

void BM_ReadSave(benchmark::State& state) {
    const auto bytes = SaveBytes();
    for (auto _ : state) benchmark::DoNotOptimize(Read(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSave);

void BM_ReadSaveCold(benchmark::State& state) {
    const auto bytes = SaveBytes();
    for (auto _ : state) {
        LayoutCache::ForThisThread().Clear();
        benchmark::DoNotOptimize(Read(bytes));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSaveCold);

// A crafted stream of 320,000 libraries and one object of the last (about 1.9 MB): finding a
// library by its id must not walk all the others.
std::vector<std::uint8_t> ManyLibraries(int count) {
    std::vector<std::uint8_t> s = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
    auto i32 = [&s](std::int32_t v) {
        for (int k = 0; k < 4; ++k) s.push_back(static_cast<std::uint8_t>(std::uint32_t(v) >> (8 * k)));
    };
    auto str = [&s](const std::string& text) {
        s.push_back(static_cast<std::uint8_t>(text.size()));
        s.insert(s.end(), text.begin(), text.end());
    };
    for (int i = 0; i < count; ++i) {
        s.push_back(12);
        i32(i + 2);
        str("Library" + std::to_string(i));
    }
    s.push_back(5);
    i32(1);
    str("Last");
    i32(1);
    str("v");
    s.push_back(0);
    s.push_back(8);
    i32(count + 1);
    i32(7);
    s.push_back(11);
    return s;
}

void BM_ReadManyLibraries(benchmark::State& state) {
    const auto bytes = ManyLibraries(320000);
    for (auto _ : state) benchmark::DoNotOptimize(Read(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadManyLibraries)->Unit(benchmark::kMillisecond);

void BM_MonoBinaryFormatter(benchmark::State& state) {
    const int n = 2000;
    const auto mono = benchmono::TimeMono(kSource, kSave, n);
    if (!mono) {
        state.SkipWithError("could not time Mono's BinaryFormatter (mono-mcs and mono-runtime installed?)");
        for (auto _ : state) {
        }
        return;
    }
    const double monoWrite = mono->writeNs, monoRead = mono->readNs;
    const auto bytes = SaveBytes();
    const Value graph = Read(bytes);
    double oursWrite = 0, oursRead = 0;
    for (auto _ : state) {
        oursWrite = benchmono::NanosPerCall(n, [&] { benchmark::DoNotOptimize(Write(graph)); });
        oursRead = benchmono::NanosPerCall(n, [&] { benchmark::DoNotOptimize(Read(bytes)); });
    }
    state.counters["mono_write_ns"] = monoWrite;
    state.counters["mono_read_ns"] = monoRead;
    state.counters["ours_write_ns"] = oursWrite;
    state.counters["ours_read_ns"] = oursRead;
    state.counters["write_speedup"] = monoWrite / oursWrite;
    state.counters["read_speedup"] = monoRead / oursRead;
}
BENCHMARK(BM_MonoBinaryFormatter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
