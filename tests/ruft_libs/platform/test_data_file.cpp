// DATA_FILE: the byte-order byte, caching and positions, gzip streams, the
// cache pool, and damaged files.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "data_file.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"

namespace {

class DataFile : public ::testing::Test {
protected:
    std::string dir;
    FOLDER folder;

    void SetUp() override
    {
        char tmpl[] = "/tmp/varo_data_file_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            setenv(var, dir.c_str(), 1);
        ASSERT_TRUE(folder.set_path(dir.c_str()));
        DATA_FILE::set_buffer_pool(0);
    }
    void TearDown() override
    {
        DATA_FILE::set_buffer_pool(0);
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }

    std::string path(const char* name) const { return dir + "/" + name; }
    std::vector<uint8> raw(const char* name) const
    {
        std::vector<uint8> bytes;
        FILE* f = fopen(path(name).c_str(), "rb");
        if (!f)
            return bytes;
        int c;
        while ((c = fgetc(f)) != EOF)
            bytes.push_back(static_cast<uint8>(c));
        fclose(f);
        return bytes;
    }
    void put_raw(const char* name, const std::vector<uint8>& bytes) const
    {
        FILE* f = fopen(path(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty())
            fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    std::vector<uint8> gunzip(const char* name) const
    {
        std::vector<uint8> out;
        gzFile g = gzopen(path(name).c_str(), "rb");
        if (!g)
            return out;
        uint8 buf[4096];
        int n;
        while ((n = gzread(g, buf, sizeof buf)) > 0)
            out.insert(out.end(), buf, buf + n);
        gzclose(g);
        return out;
    }
};

// Mixed records: a 32-bit index, a 16-bit value, a double and a counted text.
void write_records(DATA_FILE* f, int32 count)
{
    for (int32 i = 0; i < count; ++i) {
        ASSERT_TRUE(f->put_32bit(i));
        ASSERT_TRUE(f->put_16bit(int16(i * 3)));
        ASSERT_TRUE(f->put_double(i * 0.5));
        ASSERT_TRUE(f->put_counted_string(i % 7 ? "record" : nullptr));
    }
}

// Number of records read back intact before the first failure.
int32 read_records(DATA_FILE* f, int32 count)
{
    for (int32 i = 0; i < count; ++i) {
        int32 a;
        int16 b;
        double c;
        char* text = nullptr;
        if (!f->get_32bit(a) || !f->get_16bit(b) || !f->get_double(c) ||
            !f->get_counted_string(&text))
            return i;
        bool ok = a == i && b == int16(i * 3) && c == i * 0.5 &&
                  (i % 7 ? text && std::strcmp(text, "record") == 0 : text == nullptr);
        delete[] text;
        if (!ok)
            return i;
    }
    return count;
}

TEST_F(DataFile, CacheSizeIsClamped)
{
    struct CASE {
        int32 asked, got;
    } cases[] = {{10, 1024}, {100000000, 52428800}, {-1, 524288}, {4096, 4096}};
    for (const CASE& c : cases) {
        DATA_FILE f(c.asked);
        EXPECT_EQ(f.get_cache_size(), c.got) << c.asked;
        EXPECT_EQ(f.get_size(), 0u);  // not open
        EXPECT_TRUE(f.is_at_end());
        uint8 b;
        EXPECT_EQ(f.read(&b, 1), 0);
        EXPECT_EQ(f.write(&b, 1), 0);
    }
}

TEST_F(DataFile, OpenFailures)
{
    EXPECT_EQ(open_data_file(&folder, nullptr, DATA_FILE_WRITE), nullptr);
    EXPECT_EQ(open_data_file(&folder, "", DATA_FILE_WRITE), nullptr);
    EXPECT_EQ(open_data_file(&folder, "x.dat", 3), nullptr);
    EXPECT_EQ(open_data_file(nullptr, "x.dat", DATA_FILE_WRITE), nullptr);
    EXPECT_EQ(open_data_file(&folder, "missing.dat", DATA_FILE_READ), nullptr);
    DATA_FILE* none = nullptr;
    EXPECT_TRUE(close_data_file(none));
}

TEST_F(DataFile, NewFileWithOrderByteStartsWithZeroByte)
{
    DATA_FILE* f = open_data_file(&folder, "a.dat", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->tell(), 0);
    EXPECT_EQ(f->get_size(), 0u);
    EXPECT_EQ(f->swap_flag, 0);
    f->put_32bit(0x01020304);
    EXPECT_EQ(f->tell(), 4);
    EXPECT_EQ(f->get_size(), 4u);
    EXPECT_STREQ(f->get_name().c_str(), "a.dat");
    ASSERT_NE(f->get_folder(), nullptr);
    EXPECT_TRUE(f->get_folder()->is_same_folder(folder));
    EXPECT_TRUE(close_data_file(f));
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(raw("a.dat"), (std::vector<uint8>{0, 4, 3, 2, 1}));
}

TEST_F(DataFile, OrderByteOneSwapsEveryValueRead)
{
    put_raw("be.dat", {1, 0x01, 0x02, 0x03, 0x04, 0x3f, 0xf8, 0, 0, 0, 0, 0, 0, 0xab});
    DATA_FILE* f = open_data_file(&folder, "be.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->swap_flag, 1);
    EXPECT_EQ(f->get_size(), 13u);
    int32 v = 0;
    double d = 0;
    uint8 b = 0;
    ASSERT_TRUE(f->get_32bit(v));
    ASSERT_TRUE(f->get_double(d));
    ASSERT_TRUE(f->get_8bit(b));
    EXPECT_EQ(v, 0x01020304);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(b, 0xab);
    EXPECT_TRUE(f->is_at_end());
    EXPECT_FALSE(f->get_8bit(b));
    EXPECT_TRUE(f->has_error());
    close_data_file(f);

    // Without the order byte the same first byte is data.
    f = open_data_file(&folder, "be.dat", DATA_FILE_READ, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->get_size(), 14u);
    ASSERT_TRUE(f->get_8bit(b));
    EXPECT_EQ(b, 1);
    close_data_file(f);
}

TEST_F(DataFile, ReadWriteModeAppendsAndRewrites)
{
    // An empty file gets its 0 byte; later opens stand at the end.
    put_raw("rw.dat", {});
    DATA_FILE* f = open_data_file(&folder, "rw.dat", DATA_FILE_READ_WRITE, DATA_FILE_ORDER_BYTE);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->swap_flag, 0);
    EXPECT_EQ(f->tell(), 0);
    for (int32 i = 0; i < 100; ++i)
        f->put_32bit(i);
    ASSERT_TRUE(close_data_file(f));
    EXPECT_EQ(raw("rw.dat").size(), 401u);

    // A missing file is created.
    f = open_data_file(&folder, "rw.dat", DATA_FILE_READ_WRITE, DATA_FILE_ORDER_BYTE, false, 1024);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->tell(), 400);
    for (int32 i = 100; i < 400; ++i)
        f->put_32bit(i);
    // Back into the middle: read, overwrite, read on across cache refills.
    f->seek(40, false);
    int32 v = 0;
    ASSERT_TRUE(f->get_32bit(v));
    EXPECT_EQ(v, 10);
    ASSERT_TRUE(f->put_32bit(-11));
    for (int32 i = 12; i < 400; ++i) {
        ASSERT_TRUE(f->get_32bit(v));
        ASSERT_EQ(v, i);
    }
    EXPECT_FALSE(f->get_32bit(v));
    f->seek(0, true);
    EXPECT_EQ(f->tell(), 1600);
    f->seek(8, true);
    ASSERT_TRUE(f->get_32bit(v));
    EXPECT_EQ(v, 398);
    ASSERT_TRUE(close_data_file(f));

    f = open_data_file(&folder, "rw.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->get_size(), 1600u);
    for (int32 i = 0; i < 400; ++i) {
        ASSERT_TRUE(f->get_32bit(v));
        ASSERT_EQ(v, i == 11 ? -11 : i);
    }
    close_data_file(f);

    f = open_data_file(&folder, "new.dat", DATA_FILE_READ_WRITE, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->get_size(), 0u);
    close_data_file(f);
}

TEST_F(DataFile, RecordsSurviveCacheBoundariesPlainAndCompressed)
{
    for (bool compressed : {false, true}) {
        for (uint8 order : {uint8(0), DATA_FILE_ORDER_BYTE}) {
            SCOPED_TRACE(std::string(compressed ? "gzip" : "plain") + (order ? " order" : ""));
            DATA_FILE* f =
                open_data_file(&folder, "r.dat", DATA_FILE_WRITE, order, compressed, 1024);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->is_compressed(), compressed);
            write_records(f, 5000);
            int64 size = f->tell();
            EXPECT_EQ(static_cast<int64>(f->get_size()), size);
            ASSERT_TRUE(close_data_file(f));
            if (compressed) {
                std::vector<uint8> bytes = raw("r.dat");
                ASSERT_GE(bytes.size(), 2u);
                EXPECT_EQ(bytes[0], 0x1f);  // gzip magic
                EXPECT_EQ(gunzip("r.dat").size(), static_cast<size_t>(size) + (order ? 1 : 0));
            } else {
                EXPECT_EQ(raw("r.dat").size(), static_cast<size_t>(size) + (order ? 1 : 0));
            }

            f = open_data_file(&folder, "r.dat", DATA_FILE_READ, order, compressed, 1024);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(static_cast<int64>(f->get_size()), size);
            EXPECT_EQ(read_records(f, 5000), 5000);
            EXPECT_EQ(f->tell(), size);
            EXPECT_TRUE(f->is_at_end());
            // Backwards in a gzip stream too.
            f->seek(6, false);
            double d = 0;
            ASSERT_TRUE(f->get_double(d));
            EXPECT_EQ(d, 0.0);
            f->seek(size - 10, false);
            char* text = nullptr;
            ASSERT_TRUE(f->get_counted_string(&text));
            EXPECT_STREQ(text, "record");
            delete[] text;
            EXPECT_FALSE(f->had_stream_error());
            ASSERT_TRUE(close_data_file(f));
        }
    }
}

TEST_F(DataFile, TransfersLargerThanTheCache)
{
    std::vector<uint8> big(5000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8>(i * 7);
    DATA_FILE* f = open_data_file(&folder, "big.dat", DATA_FILE_WRITE, 0, false, 1024);
    ASSERT_NE(f, nullptr);
    f->put_8bit(9);
    ASSERT_EQ(f->write(big.data(), 5000), 5000);
    f->put_8bit(10);
    ASSERT_TRUE(close_data_file(f));

    f = open_data_file(&folder, "big.dat", DATA_FILE_READ, 0, false, 1024);
    ASSERT_NE(f, nullptr);
    std::vector<uint8> back(5002);
    EXPECT_EQ(f->read(back.data(), 5010), 5002);  // short at the end
    EXPECT_EQ(back[0], 9);
    EXPECT_EQ(std::memcmp(back.data() + 1, big.data(), 5000), 0);
    EXPECT_EQ(back[5001], 10);
    close_data_file(f);
}

TEST_F(DataFile, SeekInsideTheCacheLeavesTheStreamAlone)
{
    put_raw("s.dat", std::vector<uint8>(3000, 5));
    DATA_FILE* f = open_data_file(&folder, "s.dat", DATA_FILE_READ, 0, false, 1024);
    ASSERT_NE(f, nullptr);
    uint8 b;
    ASSERT_TRUE(f->get_8bit(b));
    off_t before = ftello(f->get_stream());
    EXPECT_EQ(before, 1024);
    for (int64 target : {int64(0), int64(500), int64(1024)}) {
        f->seek(target, false);
        EXPECT_EQ(f->tell(), target);
        EXPECT_EQ(ftello(f->get_stream()), before) << target;
    }
    f->seek(2000, false);  // outside: the stream moves
    EXPECT_EQ(ftello(f->get_stream()), 2000);
    // sync hands the stream over at the logical position.
    ASSERT_TRUE(f->get_8bit(b));
    FILE* s = f->sync();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ftello(s), 2001);
    close_data_file(f);
}

TEST_F(DataFile, WrongDirectionTransfersFailWithAMessage)
{
    put_raw("w.dat", {1, 2, 3, 4});
    struct CASE {
        int32 mode;
        const char* message;
    } cases[] = {{DATA_FILE_WRITE, "Reading from file opened for writing"},
                 {DATA_FILE_READ, "Writing to file opened for reading"}};
    uint16 old_flags = platform_debug_stream.get_flags();
    platform_debug_stream.set_flags(DSF_WRITE_TO_CONSOLE);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.message);
        DATA_FILE* f = open_data_file(&folder, "w.dat", c.mode);
        ASSERT_NE(f, nullptr);
        int32 v = 0;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        bool ok = c.mode == DATA_FILE_WRITE ? f->get_32bit(v) : f->put_32bit(v);
        std::string out = testing::internal::GetCapturedStdout() +
                          testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(f->has_error());
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        close_data_file(f);
    }
    platform_debug_stream.set_flags(old_flags);
}

TEST_F(DataFile, PoolLendsCachesAndAnEleventhFileGetsItsOwn)
{
    DATA_FILE::set_buffer_pool(10);
    EXPECT_EQ(DATA_FILE::get_buffer_pool_count(), 10);
    std::vector<DATA_FILE*> files;
    for (int i = 0; i < 11; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%d.dat", i);
        files.push_back(open_data_file(&folder, name, DATA_FILE_WRITE));
        ASSERT_NE(files.back(), nullptr);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(files[i]->get_pool_slot(), i);
    EXPECT_EQ(files[10]->get_pool_slot(), -1);

    // A freed slot is lent again; a larger request cannot use it.
    close_data_file(files[3]);
    DATA_FILE* again = open_data_file(&folder, "q.dat", DATA_FILE_WRITE);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_pool_slot(), 3);
    close_data_file(files[4]);
    DATA_FILE* larger =
        open_data_file(&folder, "l.dat", DATA_FILE_WRITE, 0, false, DATA_FILE_DEFAULT_CACHE_SIZE * 2);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->get_pool_slot(), -1);
    close_data_file(larger);
    close_data_file(again);
    for (DATA_FILE*& f : files)
        close_data_file(f);
}

TEST_F(DataFile, RebuildingThePoolUnderAnOpenFileKeepsItsCache)
{
    DATA_FILE::set_buffer_pool(2);
    DATA_FILE* old = open_data_file(&folder, "old.dat", DATA_FILE_WRITE, 0, false, 1024);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->get_pool_slot(), 0);
    DATA_FILE::set_buffer_pool(2);
    // The old file still works on its cache.
    write_records(old, 200);

    DATA_FILE* a = open_data_file(&folder, "a.dat", DATA_FILE_WRITE, 0, false, 1024);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->get_pool_slot(), 0);
    ASSERT_TRUE(close_data_file(old));
    // Ending the old file must not free slot 0 of the new pool, which a holds.
    DATA_FILE* b = open_data_file(&folder, "b.dat", DATA_FILE_WRITE, 0, false, 1024);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->get_pool_slot(), 1);
    write_records(a, 200);
    write_records(b, 200);
    close_data_file(a);
    close_data_file(b);

    DATA_FILE* r = open_data_file(&folder, "a.dat", DATA_FILE_READ);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(read_records(r, 200), 200);
    close_data_file(r);
    r = open_data_file(&folder, "old.dat", DATA_FILE_READ);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(read_records(r, 200), 200);
    close_data_file(r);
}

TEST_F(DataFile, DeletingAnOpenFileStillWritesItsData)
{
    DATA_FILE* f = open_data_file(&folder, "d.dat", DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE);
    ASSERT_NE(f, nullptr);
    f->put_32bit(7);
    delete f;
    EXPECT_EQ(raw("d.dat"), (std::vector<uint8>{0, 7, 0, 0, 0}));
}

TEST_F(DataFile, CompressedReadWriteFileReadsButRefusesWrites)
{
    DATA_FILE* f = open_data_file(&folder, "z.dat", DATA_FILE_WRITE, 1, true);
    ASSERT_NE(f, nullptr);
    f->put_32bit(0x01020304);
    ASSERT_TRUE(close_data_file(f));
    put_raw("o.dat", {});
    // A gzip file that starts with the order byte 1, written by hand.
    gzFile g = gzopen(path("o.dat").c_str(), "wb");
    ASSERT_NE(g, nullptr);
    const uint8 body[] = {1, 0, 0, 0, 9};
    gzwrite(g, body, sizeof body);
    gzclose(g);

    f = open_data_file(&folder, "o.dat", DATA_FILE_READ_WRITE, DATA_FILE_ORDER_BYTE, true);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->swap_flag, 1);
    EXPECT_EQ(f->tell(), 4);  // at the end
    EXPECT_EQ(f->get_size(), 4u);
    f->seek(0, false);
    int32 v = 0;
    ASSERT_TRUE(f->get_32bit(v));
    EXPECT_EQ(v, 9);
    // Bytes that could never reach the file are refused, not cached.
    EXPECT_FALSE(f->put_32bit(5));
    EXPECT_TRUE(f->had_stream_error());
    close_data_file(f);
    EXPECT_EQ(gunzip("o.dat"), (std::vector<uint8>{1, 0, 0, 0, 9}));
}

TEST_F(DataFile, WriteFailuresReachTheCaller)
{
    FOLDER dev;
    if (access("/dev/full", W_OK) != 0 || !dev.set_path("/dev"))
        GTEST_SKIP() << "no /dev/full";
    DATA_FILE* f = open_data_file(&dev, "full", DATA_FILE_WRITE, 0, false, 1024);
    ASSERT_NE(f, nullptr);
    for (int32 i = 0; i < 100; ++i)
        f->put_32bit(i);  // cached
    EXPECT_FALSE(f->flush());
    EXPECT_TRUE(f->had_stream_error());
    EXPECT_FALSE(close_data_file(f));
    EXPECT_EQ(f, nullptr);
}

TEST_F(DataFile, DamagedFilesFailCleanly)
{
    for (bool compressed : {false, true}) {
        DATA_FILE* f = open_data_file(&folder, "good.dat", DATA_FILE_WRITE,
                                      DATA_FILE_ORDER_BYTE, compressed);
        ASSERT_NE(f, nullptr);
        write_records(f, 3000);
        ASSERT_TRUE(close_data_file(f));
        const std::vector<uint8> good = raw("good.dat");
        ASSERT_GT(good.size(), 100u);

        struct CASE {
            const char* name;
            std::vector<uint8> bytes;
        };
        std::vector<CASE> cases;
        for (size_t keep : {size_t(0), size_t(1), size_t(3), size_t(10), good.size() / 2,
                            good.size() - 1, good.size() - 5}) {
            cases.push_back({"cut", std::vector<uint8>(good.begin(), good.begin() + keep)});
        }
        std::vector<uint8> flipped = good;
        for (size_t i = flipped.size() / 3; i < flipped.size() / 3 + 16; ++i)
            flipped[i] ^= 0x5a;
        cases.push_back({"corrupt middle", flipped});
        std::vector<uint8> bad_trailer = good;
        bad_trailer[bad_trailer.size() - 6] ^= 0xff;  // gzip CRC / plain last text
        cases.push_back({"corrupt trailer", bad_trailer});

        for (const CASE& c : cases) {
            SCOPED_TRACE(std::string(compressed ? "gzip " : "plain ") + c.name + " " +
                         std::to_string(c.bytes.size()));
            put_raw("bad.dat", c.bytes);
            f = open_data_file(&folder, "bad.dat", DATA_FILE_READ, DATA_FILE_ORDER_BYTE,
                               compressed);
            if (!f)
                continue;  // refusing to open is a clear failure too
            int32 intact = read_records(f, 3000);
            bool clean = intact == 3000 && !f->had_stream_error();
            EXPECT_FALSE(clean) << "damage went unnoticed";
            // Reading on after the failure stays harmless.
            uint8 buffer[100];
            f->read(buffer, sizeof buffer);
            close_data_file(f);
        }
    }
}

} // namespace
