// The save codec on a full record (ten top-ten entries, every table filled), and Mono's
// BinaryFormatter on the same record, timed in the same run by the C# interop program.

#include "../tests/persistence/MonoPeer.h"
#include "../tests/persistence/SampleRecords.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gm
{
namespace
{
namespace fs = std::filesystem;

std::vector<uint8_t> FullBytes()
{
    std::vector<uint8_t> bytes;
    std::string error;
    EncodeSaveData(test::FullRecord(), bytes, error);
    return bytes;
}

void BM_SaveEncodeFullRecord(benchmark::State& state)
{
    const SaveData record = test::FullRecord();
    std::vector<uint8_t> bytes;
    std::string error;
    for (auto _ : state)
    {
        EncodeSaveData(record, bytes, error);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveEncodeFullRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveDecodeFullRecord(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = FullBytes();
    std::string error;
    for (auto _ : state)
    {
        SaveData record;
        DecodeSaveData(bytes, record, error);
        benchmark::DoNotOptimize(record.Coins);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecodeFullRecord)->Unit(benchmark::kMicrosecond);

// Microseconds per call of `body`, averaged over enough calls to take a good fraction of a second.
template <typename F> double MicrosPerCall(F body)
{
    using Clock = std::chrono::steady_clock;
    int calls = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(300))
        for (int i = 0; i < 100; ++i, ++calls)
            body();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

// One iteration: Mono times its own serialise and deserialise loops (JIT warmed up first), we
// time ours the same way, and the counters compare them: ratio = our time / Mono's time.
void BM_SaveCodecVersusMonoBinaryFormatter(benchmark::State& state)
{
    std::error_code ec;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    const fs::path source =
        fs::path(__FILE__).parent_path() / ".." / "tests" / "persistence" / "mono" / "SaveInterop.cs";
    test::MonoPeer peer(source, exeDir / "mono");
    if (!peer.Usable())
    {
        state.SkipWithError(peer.error.c_str());
        return;
    }
    const std::vector<uint8_t> bytes = FullBytes();
    const fs::path input = exeDir / "mono" / "bench-record.bin";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    double monoEncode = 0, monoDecode = 0, monoBytes = 0;
    for (auto _ : state)
    {
        std::string output;
        if (!peer.Run({"bench", input.string(), "5000"}, output))
        {
            state.SkipWithError(("SaveInterop.exe bench failed: " + output).c_str());
            return;
        }
        std::istringstream(output) >> monoEncode >> monoDecode >> monoBytes;
    }
    const SaveData record = test::FullRecord();
    std::vector<uint8_t> scratch;
    std::string error;
    const double ourEncode = MicrosPerCall([&] { EncodeSaveData(record, scratch, error); });
    const double ourDecode = MicrosPerCall(
        [&]
        {
            SaveData decoded;
            DecodeSaveData(bytes, decoded, error);
            benchmark::DoNotOptimize(decoded.Coins);
        });
    state.counters["our_encode_us"] = ourEncode;
    state.counters["our_decode_us"] = ourDecode;
    state.counters["our_bytes"] = static_cast<double>(bytes.size());
    state.counters["mono_encode_us"] = monoEncode;
    state.counters["mono_decode_us"] = monoDecode;
    state.counters["mono_bytes"] = monoBytes;
    state.counters["ratio_encode"] = ourEncode / monoEncode;
    state.counters["ratio_decode"] = ourDecode / monoDecode;
    state.counters["ratio"] = (ourEncode + ourDecode) / (monoEncode + monoDecode);
}
BENCHMARK(BM_SaveCodecVersusMonoBinaryFormatter)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace gm
