// The encoding core against memcpy over the same 1 MiB of mixed printable
// ASCII: the whole Make path with Full ASCII and the check character on.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "code39.h"

namespace {

constexpr std::size_t kSize = 1 << 20;

// Every printable byte but the caret, evenly mixed, so each Full ASCII rule
// and the single-byte path get their share. The caret is left out because a
// caret pair copies the byte after it, which may then be rejected.
const std::string& mixedText() {
  static const std::string text = [] {
    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
      if (c != '^') printable += c;
    std::mt19937 rng(39);
    std::uniform_int_distribution<std::size_t> pick(0, printable.size() - 1);
    std::string s(kSize, ' ');
    for (char& c : s) c = printable[pick(rng)];
    return s;
  }();
  return text;
}

void BM_Memcpy(benchmark::State& state) {
  const std::string& in = mixedText();
  std::string out(in.size(), '\0');
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_Memcpy);

void BM_EncodeBarData(benchmark::State& state) {
  const std::string& in = mixedText();
  for (auto _ : state) {
    code39::MakeResult made = code39::encodeBarData(in, true, true);
    benchmark::DoNotOptimize(made.barData.data());
    if (!made.ok()) state.SkipWithError("the mixed text did not encode");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_EncodeBarData);

}  // namespace

BENCHMARK_MAIN();
