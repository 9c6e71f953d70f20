// DATA_FILE throughput: one million small records written and read back
// through the cache (plain file, byte-order byte, default cache).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "data_file.h"
#include "folder.h"

namespace {

constexpr int32 RECORDS = 1000000;
constexpr int64 RECORD_BYTES = 16;  // 4 + 4 + 4 + 2 + 1 + 1

struct TEMP_FOLDER {
    std::string dir;
    FOLDER folder;
    TEMP_FOLDER()
    {
        char tmpl[] = "/tmp/varo_bench_data_XXXXXX";
        if (mkdtemp(tmpl))
            dir = tmpl;
        folder.set_path(dir.c_str());
    }
    ~TEMP_FOLDER()
    {
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0)
            std::abort();
    }
};

bool write_file(const FOLDER& folder, bool compressed)
{
    DATA_FILE* f = open_data_file(&folder, "records.dat", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE,
                                  compressed);
    if (!f)
        return false;
    for (int32 i = 0; i < RECORDS; ++i) {
        f->put_32bit(i);
        f->put_32bit(i ^ 0x5a5a5a5a);
        f->put_float(static_cast<float>(i) * 0.25f);
        f->put_16bit(static_cast<int16>(i));
        f->put_8bit(static_cast<uint8>(i));
        f->put_8bit(static_cast<uint8>(i >> 8));
    }
    return close_data_file(f);
}

void BM_DataFileWrite(benchmark::State& state)
{
    TEMP_FOLDER temp;
    DATA_FILE::set_buffer_pool(10);
    bool compressed = state.range(0) != 0;
    for (auto _ : state) {
        if (!write_file(temp.folder, compressed))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * RECORDS * RECORD_BYTES);
    DATA_FILE::set_buffer_pool(0);
}

void BM_DataFileRead(benchmark::State& state)
{
    TEMP_FOLDER temp;
    DATA_FILE::set_buffer_pool(10);
    bool compressed = state.range(0) != 0;
    if (!write_file(temp.folder, compressed)) {
        state.SkipWithError("write failed");
        return;
    }
    int64 sum = 0;
    for (auto _ : state) {
        DATA_FILE* f = open_data_file(&temp.folder, "records.dat", DATA_FILE_READ,
                                      DATA_FILE_ORDER_BYTE, compressed);
        if (!f) {
            state.SkipWithError("open failed");
            break;
        }
        int32 a, b;
        float c;
        int16 d;
        uint8 e, g;
        for (int32 i = 0; i < RECORDS; ++i) {
            if (!(f->get_32bit(a) && f->get_32bit(b) && f->get_float(c) && f->get_16bit(d) &&
                  f->get_8bit(e) && f->get_8bit(g))) {
                state.SkipWithError("read failed");
                break;
            }
            sum += a + d + e;
        }
        close_data_file(f);
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * RECORDS * RECORD_BYTES);
    DATA_FILE::set_buffer_pool(0);
}

} // namespace

BENCHMARK(BM_DataFileWrite)->Arg(0)->ArgName("gzip")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFileRead)->Arg(0)->ArgName("gzip")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFileWrite)->Arg(1)->ArgName("gzip")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFileRead)->Arg(1)->ArgName("gzip")->Unit(benchmark::kMillisecond);
