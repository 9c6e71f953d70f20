// Record lists of the saved game on damaged input: stored counts that are
// cut, negative or larger than the data can hold fail the read before
// anything is allocated or looped for them (each case in a child under an
// address-space limit).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../ruft_libs/platform/support/memory_limit.h"
#include "database_save_io.h"
#include "geography.h"
#include "player.h"
#include "record_book.h"
#include "scouting.h"
#include "support/record_io_support.h"
#include "team.h"

namespace {

struct CASE {
  const char* name;
  std::string bytes;
  std::function<bool(DATA_DEVICE*)> read;  // true when the read succeeded
  bool reads;                              // the expected outcome
};

// Reads one record of type T from the device.
template <typename T>
bool read_record(DATA_DEVICE* d)
{
  T record;
  return record.get_from_data_device(d);
}
constexpr auto read_outfits = read_record<OUTFITS>;
constexpr auto read_scouting_set = read_record<SCOUTING_SET>;
constexpr auto read_career_book = read_record<CAREER_RECORD_BOOK>;
constexpr auto read_compressed_report = read_record<COMPRESSED_SCOUTING_REPORT>;

bool read_geography_ids(DATA_DEVICE* d)
{
  int32 count = 0;
  return get_geography_count(d, &count, 4);
}
// A list of int32 pairs behind a RECORD_FIELDS count.
bool read_pair_list(DATA_DEVICE* d)
{
  RECORD_FIELDS f(d, false);
  int32 count = 0;
  if (!f.list_count(count, 8).ok())
    return false;
  for (int32 i = 0; i < count; ++i) {
    int32 a = 0, b = 0;
    if (!f.i32(a).i32(b).ok())
      return false;
  }
  return true;
}

std::string outfits_with(uint32 low, uint32 high)
{
  return BYTES().u8(0).i32(static_cast<int32>(low)).i32(static_cast<int32>(high)).s;
}

TEST(DamagedCounts, ModelRecordListsFailWithinTheInput)
{
  if (!memory_limit_supported())
    GTEST_SKIP() << "address-space limits do not work under sanitizers";
  const std::string report_head = BYTES().i32(7).date(1, 1, 2030).s;
  const CASE cases[] = {
      {"outfits: a count of 2^40", outfits_with(0, 256), read_outfits, false},
      {"outfits: a count with the top bit set", outfits_with(5, 0x80000000u), read_outfits, false},
      {"outfits: cut inside the count", BYTES().u8(0).i32(1).s, read_outfits, false},
      {"scouting set: 100 million reports", BYTES().i32(1).i32(0).i32(100000000).s,
       read_scouting_set, false},
      {"scouting set: a negative count", BYTES().i32(1).i32(0).i32(-5).s, read_scouting_set, false},
      {"career book: 100 million entries", BYTES().i32(100000000).s, read_career_book, false},
      {"compressed report: 30000 bytes announced, 2 stored",
       report_head + BYTES().i16(30000).u8(1).u8(2).s, read_compressed_report, false},
      {"compressed report: 2 announced and stored", report_head + BYTES().i16(2).u8(1).u8(2).s,
       read_compressed_report, true},
      {"geography ids: one more than stored", BYTES().i32(3).i32(1).i32(2).s, read_geography_ids,
       false},
      {"geography ids: as many as stored", BYTES().i32(2).i32(1).i32(2).s, read_geography_ids, true},
      // 12 bytes after the count hold one pair of 8 bytes, not two.
      {"pair list: two pairs in 12 bytes", BYTES().i32(2).i32(1).i32(2).i32(3).s, read_pair_list,
       false},
      {"pair list: one pair and spare bytes", BYTES().i32(1).i32(1).i32(2).i32(3).s,
       read_pair_list, true},
      {"pair list: nearly 2^31 pairs", BYTES().i32(0x7ffffff0).i32(1).i32(2).s, read_pair_list,
       false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = run_with_memory_limit([&c] {
      MEMORY_DEVICE device(c.bytes);
      const bool read = c.read(&device);
      return read == c.reads && device.has_error() != c.reads;
    });
    EXPECT_EQ(problem, "");
  }
}

}  // namespace
