// The play-by-play record: line writer, sound cues, short-line sink, stored
// form with its older versions, the commentary dump and the game log file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../ruft_libs/platform/support/memory_limit.h"
#include "../model/support/record_io_support.h"
#include "box_score.h"
#include "database.h"
#include "folder.h"
#include "game.h"
#include "game_pbp.h"
#include "saved_game_file.h"
#include "scheduled_game.h"
#include "support/sim_test_support.h"

namespace {

std::string fixture_path(const std::string& name)
{
  return std::string(VARO_SOURCE_DIR) + "/tests/fixtures/sim/" + name;
}

std::string read_all(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The committed fixture's bytes; VARO_WRITE_FIXTURES writes made there first.
std::string golden(const std::string& name, const std::string& made)
{
  const std::string path = fixture_path(name);
  if (std::getenv("VARO_WRITE_FIXTURES")) {
    std::ofstream out(path, std::ios::binary);
    out << made;
  }
  return read_all(path);
}

class PbpTest : public testing::Test {
 protected:
  void SetUp() override
  {
    PBP_SETTINGS::pbp_detail = PBP_DETAIL_FULL;
    PBP_SETTINGS::game_sound = 1;
    PBP_SETTINGS::dump_in_game_commentary_to_file = 0;
    PBP_SETTINGS::dump_folder = nullptr;
    scheduled.game_id = 77;
    game = new GAME(&scheduled, GAME_SETTINGS(), nullptr, false);
  }
  void TearDown() override
  {
    delete game;
    PBP_SETTINGS::dump_in_game_commentary_to_file = 0;
    PBP_SETTINGS::dump_folder = nullptr;
  }

  std::string line(int i) const
  {
    GAME_PBP* l = game->pbp_lines.line(i);
    return l ? l->text.c_str() : "<none>";
  }

  SCHEDULED_GAME scheduled;
  GAME* game = nullptr;
};

GAME_PBP make_sample_line()
{
  GAME_PBP pbp(RUFT_STRING("<b>Smith</b> lines a single to left."));
  pbp.sounds.push_back(std::make_shared<GAME_PBP_SOUND>(SOUND_HIT_HARD, 12));
  pbp.sounds.push_back(std::make_shared<GAME_PBP_SOUND>(SOUND_CHEER_LIGHT, -7));
  pbp.show_time = 1.5f;
  pbp.entry_index = 3;
  return pbp;
}

}  // namespace

TEST(GamePbpSounds, NamesByIdWithEmptyOutsideTheList)
{
  const struct {
    int id;
    const char* name;
  } cases[] = {{1, "crowd_main"},   {7, "catch_ball"},           {9, "hit_normal"}, {29, "crowd_background"},
               {35, "fire_works_crackle_1"}, {40, "cheer_0"}, {45, "cheer_5"},    {46, "strikeout"},
               {0, ""},             {47, ""},                     {-3, ""}};
  for (const auto& c : cases)
    EXPECT_STREQ(get_game_sound_name(c.id), c.name) << c.id;
}

TEST_F(PbpTest, LineIsTidiedAndEndsWithEllipsisUnlessPunctuated)
{
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"  Ball  one,   low    and away ", "Ball one, low and away..."},
               {"What a catch!", "What a catch!"},
               {"He said \"no\"", "He said \"no\""},
               {"Safe at first,", "Safe at first,"},
               {"Is he out?", "Is he out?"},
               {"Strike.", "Strike."},
               {"Runners' legs'", "Runners' legs'"},
               {"ab", "ab..."}};
  for (const auto& c : cases) {
    clear_pbp(game);
    EXPECT_EQ(add_pbp_line(game, c.in), 1) << c.in;
    EXPECT_EQ(line(0), c.out) << c.in;
  }
}

TEST_F(PbpTest, MarkersSplitTheLineAndPendingCuesRideOnTheFirstPart)
{
  queue_game_sound(game, SOUND_HIT_NORMAL, 5);
  queue_game_sound(game, SOUND_OOH, -3);
  ASSERT_EQ(game->pending_sounds.size(), 2u);
  EXPECT_EQ(add_pbp_line(game, "Swung on.(nl)Lined to right(nl)Caught by Jones."), 3);
  ASSERT_EQ(game->pbp_lines.count, 3);
  EXPECT_EQ(line(0), "Swung on.");
  EXPECT_EQ(line(1), "Lined to right");
  EXPECT_EQ(line(2), "Caught by Jones.");
  EXPECT_EQ(game->pbp_lines.line(0)->sounds.size(), 2u);
  EXPECT_EQ(game->pbp_lines.line(0)->sounds[0]->sound_id, SOUND_HIT_NORMAL);
  EXPECT_TRUE(game->pbp_lines.line(1)->sounds.empty());
  EXPECT_TRUE(game->pending_sounds.empty());

  // A marker first makes an empty first line; the ellipsis goes on the last part.
  clear_pbp(game);
  EXPECT_EQ(add_pbp_line(game, "(nl)Two away"), 2);
  EXPECT_EQ(line(0), "");
  EXPECT_EQ(line(1), "Two away...");
}

TEST_F(PbpTest, ShortNullOrUnwantedTextsMakeNoLine)
{
  queue_game_sound(game, SOUND_CATCH_BALL, 0);
  EXPECT_EQ(add_pbp_line(game, "x"), 0);
  EXPECT_EQ(add_pbp_line(game, "   y   "), 0);
  EXPECT_EQ(add_pbp_line(game, nullptr), 0);
  EXPECT_EQ(add_pbp_line(game, ""), 0);
  EXPECT_EQ(game->pbp_lines.count, 0);
  EXPECT_EQ(game->pending_sounds.size(), 1u);  // still pending

  // A quick game writes text only for a replay, highlights or the dump.
  game->quick_sim = 1;
  EXPECT_EQ(add_pbp_line(game, "Ball one"), 0);
  game->generate_highlights = 1;
  EXPECT_EQ(add_pbp_line(game, "Ball one"), 1);
  game->generate_highlights = 0;
  game->save_replay = 1;
  EXPECT_EQ(add_pbp_line(game, "Ball two"), 1);
  EXPECT_EQ(add_pbp_line(nullptr, "Ball two"), 0);
}

TEST_F(PbpTest, LinesAttachToMovementEntriesOnlyWithA3dView)
{
  add_movement_entry(game);
  add_movement_entry(game);
  ASSERT_EQ(game->movement_entry_count, 2);
  game->current_entry_index = 1;

  add_pbp_line(game, "No view here.");
  EXPECT_EQ(game->pbp_lines.line(0)->entry_index, 0);
  EXPECT_TRUE(game->movement_entries.get(1)->lines.empty());

  game->view_3d = 1;
  add_pbp_line(game, "At the current entry.");
  EXPECT_EQ(game->pbp_lines.line(1)->entry_index, 1);
  ASSERT_EQ(game->movement_entries.get(1)->lines.size(), 1u);
  EXPECT_EQ(game->movement_entries.get(1)->lines[0], game->pbp_lines.line(1));

  add_pbp_line(game, "At entry zero.", 0);
  EXPECT_EQ(game->movement_entries.get(0)->lines.size(), 1u);

  add_pbp_line(game, "Past the last entry.", 2);
  ASSERT_EQ(game->pbp_lines.count, 4);
  EXPECT_EQ(game->pbp_lines.line(3)->entry_index, 0);
  EXPECT_EQ(game->movement_entries.get(0)->lines.size(), 1u);
  EXPECT_EQ(game->movement_entries.get(1)->lines.size(), 1u);

  const int live = GAME_PBP::get_live_count();
  game->delivery_line_index = 2;
  clear_pbp(game);
  EXPECT_EQ(GAME_PBP::get_live_count(), live - 4);
  EXPECT_EQ(game->pbp_lines.count, 0);
  EXPECT_TRUE(game->movement_entries.get(0)->lines.empty());
  EXPECT_TRUE(game->movement_entries.get(1)->lines.empty());
  EXPECT_EQ(game->delivery_line_index, -1);
}

TEST_F(PbpTest, RemovingALineTakesItOutOfEveryEntry)
{
  game->view_3d = 1;
  add_movement_entry(game);
  add_pbp_line(game, "Delivery.(nl)Runners go.(nl)Pitch.");
  ASSERT_EQ(game->movement_entries.get(0)->lines.size(), 3u);
  GAME_PBP* last = game->pbp_lines.line(2);
  for (int bad : {-1, 3})
    EXPECT_FALSE(remove_pbp_line(game, bad));
  EXPECT_TRUE(remove_pbp_line(game, 1));
  ASSERT_EQ(game->pbp_lines.count, 2);
  EXPECT_EQ(line(0), "Delivery.");
  EXPECT_EQ(line(1), "Pitch.");
  ASSERT_EQ(game->movement_entries.get(0)->lines.size(), 2u);
  EXPECT_EQ(game->movement_entries.get(0)->lines[1], last);
}

TEST_F(PbpTest, SoundCuesFollowTheGameSoundAndTextSettings)
{
  const struct {
    uint8 sound_setting, quick, replay, building, view;
    int id, level;
    bool made, queued;
    int stored_level;
  } cases[] = {
      // Sound on: any id, level within -30..30, queued unless a movement is built.
      {1, 0, 0, 0, 0, SOUND_CATCH_BALL, 50, true, true, 30},
      {3, 0, 0, 0, 0, SOUND_OOH, -45, true, true, -30},
      {1, 1, 1, 0, 0, SOUND_OUT, 4, true, true, 4},
      {1, 0, 0, 1, 1, SOUND_CHEER_HEAVY, 9, true, false, 9},
      // Sound off: only the bat sounds, at level 0.
      {0, 0, 0, 0, 0, SOUND_HIT_NORMAL, 20, true, true, 0},
      {2, 0, 0, 0, 0, SOUND_BUNT, 20, true, true, 0},
      {0, 0, 0, 0, 0, SOUND_CATCH_BALL, 20, false, false, 0},
      {0, 0, 0, 1, 1, SOUND_HIT_HARD, 20, false, false, 0},
      // No text wanted: nothing.
      {1, 1, 0, 0, 0, SOUND_HIT_NORMAL, 5, false, false, 0},
      {0, 1, 0, 0, 0, SOUND_HIT_NORMAL, 5, false, false, 0},
      {1, 0, 0, 1, 0, SOUND_HIT_NORMAL, 5, false, false, 0},
  };
  for (const auto& c : cases) {
    const int row = static_cast<int>(&c - cases);
    PBP_SETTINGS::game_sound = c.sound_setting;
    game->quick_sim = c.quick;
    game->save_replay = c.replay;
    game->building_3d_movement = c.building;
    game->view_3d = c.view;
    game->pending_sounds.clear();
    GAME_PBP_SOUND_PTR out = std::make_shared<GAME_PBP_SOUND>();
    queue_game_sound(out, game, c.id, c.level);
    EXPECT_EQ(out != nullptr, c.made) << row;
    EXPECT_EQ(game->pending_sounds.size(), c.queued ? 1u : 0u) << row;
    if (out) {
      EXPECT_EQ(out->sound_id, c.id) << row;
      EXPECT_EQ(out->level, c.stored_level) << row;
    }
  }
}

TEST_F(PbpTest, ShortLinesGoToTheGameLogTaggedOrToThePlayByPlay)
{
  const struct {
    int kind;
    const char* expected;
  } cases[] = {{1, "[%T]\tTop of the 1st"}, {2, "[%B]\tTop of the 1st"}, {3, "[%N]\tTop of the 1st"},
               {4, "[%F]\tTop of the 1st"}, {0, "Top of the 1st"},      {7, "Top of the 1st"}};
  for (const auto& c : cases)
    add_short_line(game, "Top of the 1st", c.kind);
  ASSERT_EQ(game->game_texts.count, 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_STREQ(static_cast<RUFT_STRING*>(game->game_texts.get(i))->c_str(), cases[i].expected);
  EXPECT_EQ(game->pbp_lines.count, 0);

  game->short_detail = 1;
  add_short_line(game, "<b>SINGLE</b> ", 3);
  add_short_line(game, "", 3);
  add_short_line(game, nullptr, 3);
  ASSERT_EQ(game->pbp_lines.count, 1);
  EXPECT_EQ(line(0), "SINGLE...");
  EXPECT_EQ(game->game_texts.count, 6);

  // A long line is cut to 2048 characters before its markup goes: the tag
  // that the cut leaves open takes the rest.
  std::string long_text(3000, 'a');
  long_text[2046] = '<';
  long_text[2050] = '>';
  const std::string before(long_text);
  add_short_line(game, long_text.c_str(), 3);
  EXPECT_EQ(long_text, before);  // the caller's text is left alone
  ASSERT_EQ(game->pbp_lines.count, 2);
  EXPECT_EQ(line(1), std::string(2046, 'a') + "...");
}

TEST(GamePbpText, StripTagsDropsEveryBracketedRun)
{
  RUFT_STRING out;
  strip_tags("<a href=\"x\">Smith</a> hits <b>a double</b>", out);
  EXPECT_STREQ(out.c_str(), "Smith hits a double");
  strip_tags("open <tag never closed", out);
  EXPECT_STREQ(out.c_str(), "open ");
  strip_tags(nullptr, out);
  EXPECT_STREQ(out.c_str(), "");
}

// ---- Stored form

TEST(GamePbpStored, RoundTripIsByteIdentical)
{
  game_current_file_version = GAME_FILE_VERSION;
  GAME_PBP original = make_sample_line();
  const std::string first = bytes_of(original);
  MEMORY_DEVICE device(first);
  GAME_PBP read;
  ASSERT_TRUE(read.get_from_data_device(&device));
  EXPECT_EQ(device.pos, static_cast<int64>(first.size()));
  EXPECT_STREQ(read.text.c_str(), "<b>Smith</b> lines a single to left.");
  ASSERT_EQ(read.sounds.size(), 2u);
  EXPECT_EQ(read.sounds[1]->sound_id, SOUND_CHEER_LIGHT);
  EXPECT_EQ(read.sounds[1]->level, -7);
  EXPECT_FLOAT_EQ(read.show_time, 1.5f);
  EXPECT_EQ(read.entry_index, 3);
  EXPECT_EQ(bytes_of(read), first);

  // Swapped byte order round-trips too.
  MEMORY_DEVICE swapped;
  swapped.set_swap(1);
  ASSERT_TRUE(original.put_to_data_device(&swapped));
  MEMORY_DEVICE back(swapped.bytes);
  back.set_swap(1);
  GAME_PBP read_swapped;
  ASSERT_TRUE(read_swapped.get_from_data_device(&back));
  EXPECT_EQ(bytes_of(read_swapped), first);
}

TEST(GamePbpStored, OlderVersionsMatchTheirFixtures)
{
  GAME_PBP original = make_sample_line();
  const struct {
    int32 version;
    const char* fixture;
    float show_time;
    int32 entry_index;
    int8 level_of_first;
  } cases[] = {
      {GAME_FILE_VERSION, "game_pbp_current.bin", 1.5f, 3, 12},
      {GAME_PBP_SOUND_BYTE_VERSION - 1, "game_pbp_v50.bin", 1.5f, 3, -20},  // positive levels read -80
      {1, "game_pbp_v1.bin", 0.0f, 0, -20},
  };
  for (const auto& c : cases) {
    const std::string made = written_by([&](DATA_DEVICE* d) { return original.write_version(d, c.version); });
    const std::string stored = golden(c.fixture, made);
    ASSERT_EQ(stored, made) << c.fixture;
    // A following value must stay unread.
    MEMORY_DEVICE device(stored + std::string("\x7f\x7f\x7f\x7f", 4));
    GAME_PBP read;
    ASSERT_TRUE(read.read_version(&device, c.version)) << c.fixture;
    EXPECT_EQ(device.pos, static_cast<int64>(stored.size())) << c.fixture;
    EXPECT_FLOAT_EQ(read.show_time, c.show_time) << c.fixture;
    EXPECT_EQ(read.entry_index, c.entry_index) << c.fixture;
    ASSERT_EQ(read.sounds.size(), 2u);
    EXPECT_EQ(read.sounds[0]->sound_id, SOUND_HIT_HARD);
    EXPECT_EQ(read.sounds[0]->level, c.level_of_first) << c.fixture;
    EXPECT_EQ(read.sounds[1]->level, -7);
    // Through the process-wide version too.
    game_current_file_version = c.version;
    MEMORY_DEVICE again(stored);
    GAME_PBP read_again;
    EXPECT_TRUE(read_again.get_from_data_device(&again));
    EXPECT_EQ(again.pos, static_cast<int64>(stored.size()));
  }
  game_current_file_version = GAME_FILE_VERSION;
}

TEST(GamePbpStored, SoundLevelsAreKeptWithinTwentyWhenRead)
{
  const struct {
    int32 version;
    int level;
    int8 read;
  } cases[] = {{65, 25, 20}, {65, -30, -20}, {65, 19, 19}, {50, -25, -20}, {50, 0, 0}, {50, 3, -20}, {50, -5, -5}};
  for (const auto& c : cases) {
    GAME_PBP_SOUND cue(SOUND_OUT, c.level);
    MEMORY_DEVICE device;
    ASSERT_TRUE(cue.write_version(&device, c.version));
    EXPECT_EQ(device.bytes.size(), c.version >= 51 ? 2u : 12u);
    MEMORY_DEVICE in(device.bytes);
    GAME_PBP_SOUND read;
    ASSERT_TRUE(read.read_version(&in, c.version));
    EXPECT_EQ(read.sound_id, SOUND_OUT);
    EXPECT_EQ(read.level, c.read) << c.version << " " << c.level;
  }
}

// Sound counts that are negative or larger than the data fail the read before
// anything is made for them (in a child under an address-space limit).
TEST(GamePbpStored, DamagedSoundCountsFailWithinTheInput)
{
  if (!memory_limit_supported())
    GTEST_SKIP() << "address-space limits do not work under sanitizers";
  // Text, sound count, then two stored sounds of two bytes each (version 65).
  auto stored = [](int32 count) {
    return BYTES().text("Ball one").i32(count).u8(1).u8(0).u8(2).u8(0).f32(0).i32(0).s;
  };
  const struct {
    const char* name;
    int32 count;
    bool reads;
  } cases[] = {
      {"the two sounds stored", 2, true},
      {"100 million sounds", 100000000, false},
      {"nearly 2^31 sounds", 0x7ffffff0, false},
      {"a negative count", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = run_with_memory_limit([&] {
      MEMORY_DEVICE device(stored(c.count));
      GAME_PBP read(RUFT_STRING("kept"));
      return read.read_version(&device, 65) == c.reads;
    });
    EXPECT_EQ(problem, "");
  }
}

TEST(GamePbpStored, BadInputFailsCleanly)
{
  GAME_PBP original = make_sample_line();
  for (int32 version : {1, 50, 65}) {
    const std::string full = written_by([&](DATA_DEVICE* d) { return original.write_version(d, version); });
    for (size_t cut = 0; cut < full.size(); ++cut) {
      MEMORY_DEVICE device(full.substr(0, cut));
      GAME_PBP read(RUFT_STRING("kept"));
      EXPECT_FALSE(read.read_version(&device, version)) << version << " cut " << cut;
      EXPECT_TRUE(device.has_error()) << version << " cut " << cut;
      EXPECT_STREQ(read.text.c_str(), "kept");
      EXPECT_TRUE(read.sounds.empty());
    }
  }
  // A negative sound count.
  MEMORY_DEVICE device;
  device.put_32bit(2);
  device.put_bytes("ab", 2);
  device.put_32bit(-1);
  MEMORY_DEVICE in(device.bytes);
  GAME_PBP read;
  EXPECT_FALSE(read.read_version(&in, 65));
  EXPECT_TRUE(in.has_error());
  EXPECT_FALSE(read.read_version(nullptr, 65));
}

TEST(GamePbpStored, StoredSurroundingWhiteSpaceIsDropped)
{
  GAME_PBP padded(RUFT_STRING("   Ball four.  "));
  MEMORY_DEVICE device(bytes_of(padded));
  GAME_PBP read;
  ASSERT_TRUE(read.read_version(&device, 65));
  EXPECT_STREQ(read.text.c_str(), "Ball four.");
  read.set_text(nullptr);
  EXPECT_STREQ(read.text.c_str(), "");
}

// ---- Files

class PbpFileTest : public PbpTest {
 protected:
  void SetUp() override
  {
    PbpTest::SetUp();
    home = make_test_home("pbp_files");
    ASSERT_FALSE(home.empty());
    folder = new FOLDER;
    folder->set_path(home.c_str());
    db.game_folder = folder;
    db.folders[DBF_GAME_LOGS] = new FOLDER(*folder);
    game->database = &db;
  }
  void TearDown() override
  {
    game->database = nullptr;
    PbpTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  std::string dump_text() const { return read_all(home + "/in_game_77.txt"); }

  std::string home;
  FOLDER* folder = nullptr;  // owned by db
  DATABASE db{"Pbp Test"};
};

TEST_F(PbpFileTest, CommentaryDumpAppendsPlainLinesAcrossGames)
{
  EXPECT_STREQ(get_commentary_dump_name(game).c_str(), "in_game_77.txt");
  PBP_SETTINGS::dump_in_game_commentary_to_file = 1;
  add_pbp_line(game, "<b>Smith</b> grounds out.(nl)Two down");
  dump_commentary(game, "");
  dump_commentary(game, nullptr);
  EXPECT_EQ(dump_text(), "Smith grounds out.\nTwo down...\n");

  // Another game with the same id appends.
  GAME second(&scheduled, GAME_SETTINGS(), nullptr, false);
  second.database = &db;
  dump_commentary(&second, "Next game");
  EXPECT_EQ(dump_text(), "Smith grounds out.\nTwo down...\nNext game\n");
  second.database = nullptr;

  // The line writer dumps only for the exact value 1.
  PBP_SETTINGS::dump_in_game_commentary_to_file = 3;
  add_pbp_line(game, "Not dumped.");
  EXPECT_EQ(dump_text(), "Smith grounds out.\nTwo down...\nNext game\n");
}

TEST_F(PbpFileTest, GamesOnSeveralThreadsDumpWholeLines)
{
  constexpr int kThreads = 4;
  constexpr int kLines = 150;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      GAME own(&scheduled, GAME_SETTINGS(), nullptr, false);
      own.database = &db;
      const std::string text = "thread " + std::to_string(t) + " says a fairly long line of commentary";
      for (int i = 0; i < kLines; ++i)
        dump_commentary(&own, text.c_str());
      own.database = nullptr;
    });
  for (std::thread& th : threads)
    th.join();
  std::istringstream in(dump_text());
  int count = 0;
  for (std::string l; std::getline(in, l); ++count)
    EXPECT_EQ(l.find(" says a fairly long line of commentary"), 8u) << l;
  EXPECT_EQ(count, kThreads * kLines);
}

TEST_F(PbpFileTest, DumpWithoutAFolderWritesNothing)
{
  game->database = nullptr;
  PBP_SETTINGS::dump_in_game_commentary_to_file = 1;
  EXPECT_EQ(add_pbp_line(game, "Nowhere to go."), 1);
  EXPECT_FALSE(std::ifstream(home + "/in_game_77.txt").good());
}

TEST_F(PbpFileTest, GameLogFileHoldsTheTaggedShortLines)
{
  add_short_line(game, "Top of the 1st", 1);
  add_short_line(game, "Batting: Smith", 2);
  add_short_line(game, "0-0: Ball", 3);
  add_short_line(game, "0 R, 0 H, 0 E", 4);
  write_log(game);
  EXPECT_EQ(read_all(home + "/log_77.txt"),
            "[%T]\tTop of the 1st\n[%B]\tBatting: Smith\n[%N]\t0-0: Ball\n[%F]\t0 R, 0 H, 0 E\n");
}
