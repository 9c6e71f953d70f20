// narrate: forwarding of play events to the 3D view, the game log, the
// play-by-play of each detail mode and the commentary dump; say_phrase and
// the text engine behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database.h"
#include "folder.h"
#include "game.h"
#include "game_pbp.h"
#include "game_steps.h"
#include "narration.h"
#include "play_resolution.h"
#include "scheduled_game.h"
#include "support/sim_test_support.h"
#include "text_engine.h"

namespace {

// What the hooks saw, in order: "3d:1002", "short:1002:0" (short_detail at
// the call), "full:1002", "builder:new_batter:2"...
std::vector<std::string>& calls()
{
  static std::vector<std::string> list;
  return list;
}

std::string tag(const char* what, int event) { return std::string(what) + ":" + std::to_string(event); }

int runs_seen_by_builder = -1;

void record_movement(GAME*, int event, int, int, int, int, int) { calls().push_back(tag("3d", event)); }
// Writes a line for the events that have one, as the short lines do.
void record_short_line(GAME* game, int event, int, int, int, int, int)
{
  calls().push_back(tag("short", event) + ":" + std::to_string(game->short_detail));
  if (event == PLAY_EVENT_SINGLE)
    add_short_line(game, "<b>SINGLE</b> ", 3);
  else if (event == PLAY_EVENT_HALF_INNING_START)
    add_short_line(game, "Top of the 2nd", 1);
}
void record_full(GAME* game, int event, int, int, int, int, int)
{
  calls().push_back(tag("full", event));
  add_pbp_line(game, "Long commentary.");
}
float reading_time = 0.0f;
float record_timing(GAME*, int mode)
{
  calls().push_back(tag("timing", mode));
  return reading_time;
}

class NarrationTest : public testing::Test {
 protected:
  void SetUp() override
  {
    calls().clear();
    PBP_SETTINGS::pbp_detail = PBP_DETAIL_FULL;
    PBP_SETTINGS::game_sound = 1;
    PBP_SETTINGS::dump_in_game_commentary_to_file = 0;
    NARRATION_HOOKS::generate_movement = record_movement;
    NARRATION_HOOKS::make_short_line = record_short_line;
    NARRATION_HOOKS::full_detail = record_full;
    NARRATION_HOOKS::line_timing = record_timing;
    PBP_PHRASE_BUILDERS::new_batter = [](GAME*, int base) { calls().push_back(tag("builder:new_batter", base)); };
    PBP_PHRASE_BUILDERS::new_pitcher = [](GAME*) { calls().push_back("builder:new_pitcher"); };
    PBP_PHRASE_BUILDERS::new_fielder = [](GAME*, int p) { calls().push_back(tag("builder:new_fielder", p)); };
    PBP_PHRASE_BUILDERS::game_intro = [](GAME*) { calls().push_back("builder:game_intro"); };
    PBP_PHRASE_BUILDERS::half_inning_end = [](GAME* g) {
      runs_seen_by_builder = g->half_inning_runs;
      calls().push_back("builder:half_inning_end");
    };
    PBP_PHRASE_BUILDERS::game_over = [](GAME*) { calls().push_back("builder:game_over"); };
    PBP_PHRASE_BUILDERS::round_won = [](GAME*) { calls().push_back("builder:round_won"); };
    PBP_PHRASE_BUILDERS::play_remark = [](GAME*, int c) { calls().push_back(tag("builder:play_remark", c)); };
    PBP_PHRASE_BUILDERS::extra_inning_runner = [](GAME*) { calls().push_back("builder:extra_inning_runner"); };
    scheduled.game_id = 77;
    scheduled.innings = 1;
    game = new GAME(&scheduled, GAME_SETTINGS(), nullptr, false);
  }
  void TearDown() override
  {
    delete game;
    NARRATION_HOOKS::generate_movement = nullptr;
    NARRATION_HOOKS::make_short_line = nullptr;
    NARRATION_HOOKS::full_detail = nullptr;
    NARRATION_HOOKS::line_timing = nullptr;
    PBP_PHRASE_BUILDERS::new_batter = nullptr;
    PBP_PHRASE_BUILDERS::new_pitcher = nullptr;
    PBP_PHRASE_BUILDERS::new_fielder = nullptr;
    PBP_PHRASE_BUILDERS::game_intro = nullptr;
    PBP_PHRASE_BUILDERS::half_inning_end = nullptr;
    PBP_PHRASE_BUILDERS::game_over = nullptr;
    PBP_PHRASE_BUILDERS::round_won = nullptr;
    PBP_PHRASE_BUILDERS::play_remark = nullptr;
    PBP_PHRASE_BUILDERS::extra_inning_runner = nullptr;
    PBP_SETTINGS::dump_in_game_commentary_to_file = 0;
    PBP_SETTINGS::pbp_detail = PBP_DETAIL_FULL;
    PBP_SETTINGS::dump_folder = nullptr;
  }

  std::vector<std::string> narrated(int event, int v1 = 0)
  {
    calls().clear();
    narrate(game, event, v1);
    return calls();
  }

  SCHEDULED_GAME scheduled;
  GAME* game = nullptr;
};

using LIST = std::vector<std::string>;

}  // namespace

TEST_F(NarrationTest, EventsReachTheirWritersInEachDetailMode)
{
  game->save_game_log = 1;
  game->view_3d = 1;
  const struct {
    uint8 detail;
    int event;
    int v1;
    LIST expected;
  } cases[] = {
      {PBP_DETAIL_FULL, PLAY_EVENT_BALL, 0, {"3d:1002", "short:1002:0", "full:1002"}},
      {PBP_DETAIL_SHORT, PLAY_EVENT_BALL, 0, {"3d:1002", "short:1002:0", "short:1002:1"}},
      {PBP_DETAIL_FULL, PLAY_EVENT_GAME_RECORD, 0, {"3d:1037", "short:1037:0", "full:1037"}},
      // Introductions: no game-log line, a builder in both modes.
      {PBP_DETAIL_FULL, PLAY_EVENT_NEW_BATTER_OR_RUNNER, 2, {"3d:1028", "builder:new_batter:2"}},
      {PBP_DETAIL_SHORT, PLAY_EVENT_NEW_BATTER_OR_RUNNER, 0, {"3d:1028", "builder:new_batter:0"}},
      {PBP_DETAIL_FULL, PLAY_EVENT_NEW_PITCHER, 0, {"3d:1029", "builder:new_pitcher"}},
      {PBP_DETAIL_SHORT, PLAY_EVENT_NEW_FIELDER, 6, {"3d:1030", "builder:new_fielder:6"}},
      {PBP_DETAIL_FULL, PLAY_EVENT_GAME_INTRO, 0, {"3d:1031", "builder:game_intro"}},
      // Remarks and the extra-inning runner: the log line and a builder.
      {PBP_DETAIL_SHORT, PLAY_EVENT_PLAY_REMARK, 9, {"3d:1035", "short:1035:0", "builder:play_remark:9"}},
      {PBP_DETAIL_FULL, PLAY_EVENT_EXTRA_INNING_RUNNER, 0,
       {"3d:1040", "short:1040:0", "builder:extra_inning_runner"}},
      // A half-inning start has only its log line; a runner holding only the view.
      {PBP_DETAIL_SHORT, PLAY_EVENT_HALF_INNING_START, 0, {"3d:1034", "short:1034:0"}},
      {PBP_DETAIL_FULL, PLAY_EVENT_HALF_INNING_START, 0, {"3d:1034", "short:1034:0"}},
      {PBP_DETAIL_FULL, PLAY_EVENT_RUNNER_HOLDS, 0, {"3d:1039", "short:1039:0"}},
      {PBP_DETAIL_FULL, PLAY_EVENT_HALF_INNING_OVER, 0, {"3d:1033", "short:1033:0", "builder:half_inning_end"}},
  };
  for (const auto& c : cases) {
    PBP_SETTINGS::pbp_detail = c.detail;
    EXPECT_EQ(narrated(c.event, c.v1), c.expected) << c.event << " detail " << int(c.detail);
    EXPECT_EQ(game->short_detail, 0);
  }

  // Without the view and the log only the play-by-play path is left.
  game->save_game_log = 0;
  game->view_3d = 0;
  PBP_SETTINGS::pbp_detail = PBP_DETAIL_FULL;
  EXPECT_EQ(narrated(PLAY_EVENT_RUNNER_HOLDS), LIST{});
  EXPECT_EQ(narrated(PLAY_EVENT_STRIKEOUT, 4), LIST{"full:1004"});
}

TEST_F(NarrationTest, ShortModeWritesTheShortLineAsPlayByPlay)
{
  PBP_SETTINGS::pbp_detail = PBP_DETAIL_SHORT;
  game->save_game_log = 1;
  narrate(game, PLAY_EVENT_SINGLE);
  ASSERT_EQ(game->pbp_lines.count, 1);
  EXPECT_STREQ(game->pbp_lines.line(0)->text.c_str(), "SINGLE...");
  ASSERT_EQ(game->game_texts.count, 1);
  EXPECT_STREQ(static_cast<RUFT_STRING*>(game->game_texts.get(0))->c_str(), "[%N]\t<b>SINGLE</b> ");

  // The half-inning title exists only in the game log.
  narrate(game, PLAY_EVENT_HALF_INNING_START);
  EXPECT_EQ(game->pbp_lines.count, 1);
  ASSERT_EQ(game->game_texts.count, 2);
  EXPECT_STREQ(static_cast<RUFT_STRING*>(game->game_texts.get(1))->c_str(), "[%T]\tTop of the 2nd");
}

TEST_F(NarrationTest, QuickGameWithoutReplayOrDumpWritesOnlyTheLogAndTheView)
{
  game->quick_sim = 1;
  game->save_game_log = 1;
  game->view_3d = 1;
  EXPECT_EQ(narrated(PLAY_EVENT_SINGLE), (LIST{"3d:1008", "short:1008:0"}));
  EXPECT_EQ(game->pbp_lines.count, 0);
  EXPECT_EQ(game->game_texts.count, 1);
  EXPECT_EQ(narrated(PLAY_EVENT_GAME_INTRO), LIST{"3d:1031"});  // no intro hold either

  // A recorded replay brings the play-by-play back.
  game->save_replay = 1;
  EXPECT_EQ(narrated(PLAY_EVENT_SINGLE), (LIST{"3d:1008", "short:1008:0", "full:1008"}));
  EXPECT_EQ(game->pbp_lines.count, 1);
}

TEST_F(NarrationTest, HalfInningSummaryCountsTheRunsOfTheLastPlay)
{
  PLAYER a, b;
  game->half_inning_runs = 1;
  game->scoring_runners.add(&a);
  game->scoring_runners.add(&b);
  narrate(game, PLAY_EVENT_HALF_INNING_OVER);
  EXPECT_EQ(runs_seen_by_builder, 3);
  EXPECT_EQ(game->half_inning_runs, 3);

  // When the game is over the game-over and round-won phrases replace it.
  game->game_over = 1;
  EXPECT_EQ(narrated(PLAY_EVENT_HALF_INNING_OVER), (LIST{"builder:game_over", "builder:round_won"}));
}

TEST_F(NarrationTest, IntroductionsHoldTheirMovementEntry)
{
  game->view_3d = 1;
  add_movement_entry(game);
  add_movement_entry(game);
  const struct {
    int event;
    int intro_entry;
    float reading;
    float hold;        // of entry 1
    float first_delay;  // of entry 0
  } cases[] = {
      {PLAY_EVENT_GAME_INTRO, 1, 3.0f, 8.0f, 0.0f},
      {PLAY_EVENT_NEW_BATTER_OR_RUNNER, 1, 12.5f, 12.5f, 0.0f},
      {PLAY_EVENT_NEW_BATTER_OR_RUNNER, -1, 4.0f, 0.0f, 4.0f},
      {PLAY_EVENT_NEW_BATTER_OR_RUNNER, 2, 6.0f, 0.0f, 6.0f},  // not below the count: no hold
      {PLAY_EVENT_NEW_BATTER_OR_RUNNER, -1, 2.0f, 0.0f, 2.0f},
      {PLAY_EVENT_NEW_PITCHER, 1, 20.0f, 0.0f, 0.0f},  // other events set nothing
  };
  for (const auto& c : cases) {
    MOVEMENT_ENTRY* first = game->movement_entries.get(0);
    MOVEMENT_ENTRY* second = game->movement_entries.get(1);
    first->start_delay = 0.0f;
    second->hold_time = 0.0f;
    game->intro_entry_index = static_cast<int8>(c.intro_entry);
    reading_time = c.reading;
    narrate(game, c.event);
    EXPECT_FLOAT_EQ(second->hold_time, c.hold) << c.event << " " << c.intro_entry;
    EXPECT_FLOAT_EQ(first->start_delay, c.first_delay) << c.event << " " << c.intro_entry;
  }
  // The start delay only grows.
  game->movement_entries.get(0)->start_delay = 9.0f;
  game->intro_entry_index = -1;
  reading_time = 1.0f;
  narrate(game, PLAY_EVENT_GAME_INTRO);
  EXPECT_FLOAT_EQ(game->movement_entries.get(0)->start_delay, 9.0f);
}

class NarrationDumpTest : public NarrationTest {
 protected:
  void SetUp() override
  {
    NarrationTest::SetUp();
    home = make_test_home("narration_dump");
    ASSERT_FALSE(home.empty());
    folder = new FOLDER;
    folder->set_path(home.c_str());
    db.game_folder = folder;
    game->database = &db;
    PBP_SETTINGS::dump_in_game_commentary_to_file = 1;
  }
  void TearDown() override
  {
    game->database = nullptr;
    NarrationTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  std::string dump_text() const
  {
    std::ifstream in(home + "/in_game_77.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string home;
  FOLDER* folder = nullptr;  // owned by db
  DATABASE db{"Narration Test"};
};

TEST_F(NarrationDumpTest, EveryEventStartsTheDumpAndAQuickGameKeepsNoLines)
{
  game->quick_sim = 1;
  narrate(game, PLAY_EVENT_HALF_INNING_START);  // writes no line
  narrate(game, PLAY_EVENT_BALL);
  EXPECT_EQ(dump_text(), "-----------\n-----------\nLong commentary.\n");
  EXPECT_EQ(game->pbp_lines.count, 0);  // in a quick game the lines only go to the dump

  // A game on screen keeps its lines.
  game->quick_sim = 0;
  narrate(game, PLAY_EVENT_BALL);
  EXPECT_EQ(game->pbp_lines.count, 1);
  EXPECT_EQ(dump_text(), "-----------\n-----------\nLong commentary.\n-----------\nLong commentary.\n");
}

TEST_F(NarrationTest, StepEventsAreTranslatedIntoPlayEvents)
{
  NARRATION_HOOKS::full_detail = [](GAME*, int event, int v1, int v2, int, int, int) {
    calls().push_back(tag("full", event) + ":" + std::to_string(v1) + ":" + std::to_string(v2));
  };
  NARRATION_HOOKS::make_short_line = nullptr;
  const struct {
    int32 event, value;
    LIST expected;
  } cases[] = {
      {EVENT_PICKOFF, 11, {"full:1025:1:1"}},   // out at second
      {EVENT_PICKOFF, 2, {"full:1025:2:0"}},    // safe at third
      {EVENT_PICKOFF, 21, {"full:1022:0:0"}},   // a balk on the throw
      {EVENT_BALK, 0, {"full:1022:0:0"}},
      {EVENT_EXTRA_INNING_RUNNER, 12345, {"builder:extra_inning_runner"}},
      {EVENT_APPEAR_FIELDER, 4, {"builder:new_fielder:4"}},
  };
  install_narration();
  for (const auto& c : cases) {
    calls().clear();
    GAME_STEP_SERVICES::play_event(game, c.event, c.value);
    EXPECT_EQ(calls(), c.expected) << c.event << " " << c.value;
  }
  GAME_STEP_SERVICES::play_event = nullptr;
  narrate(nullptr, PLAY_EVENT_BALL);  // no game: nothing
}

TEST(NarrationInstall, TheEngineInstallerWiresNarration)
{
  GAME_STEP_SERVICES::play_event = nullptr;
  NARRATION_HOOKS::make_short_line = nullptr;
  install_play_resolution();
  EXPECT_EQ(GAME_STEP_SERVICES::play_event, &narrate_step_event);
  EXPECT_NE(NARRATION_HOOKS::make_short_line, nullptr);
  GAME_STEP_SERVICES::play_event = nullptr;
  NARRATION_HOOKS::make_short_line = nullptr;
}

// ---- say_phrase and the text engine

class SayPhraseTest : public NarrationTest {
 protected:
  void SetUp() override
  {
    NarrationTest::SetUp();
    engine.add_text(100, "Strike one on the corner.");
    engine.add_text(100, "Called strike!");
    engine.add_text(101, "");
    text_engine = &engine;
  }
  void TearDown() override
  {
    text_engine = nullptr;
    NarrationTest::TearDown();
  }
  TEXT_ENGINE engine;
};

TEST_F(SayPhraseTest, PhrasesBecomeLinesUnlessTheTextIsAnError)
{
  EXPECT_TRUE(say_phrase(game, 100));
  EXPECT_TRUE(say_phrase(game, 100));
  EXPECT_TRUE(say_phrase(game, 100));
  ASSERT_EQ(game->pbp_lines.count, 3);
  EXPECT_STREQ(game->pbp_lines.line(0)->text.c_str(), "Strike one on the corner.");
  EXPECT_STREQ(game->pbp_lines.line(1)->text.c_str(), "Called strike!");
  EXPECT_STREQ(game->pbp_lines.line(2)->text.c_str(), "Strike one on the corner.");

  EXPECT_FALSE(say_phrase(game, 999));  // no such category
  EXPECT_FALSE(say_phrase(game, 101));  // an empty text makes no line
  text_engine = nullptr;
  EXPECT_FALSE(say_phrase(game, 100));
  EXPECT_EQ(game->pbp_lines.count, 3);
  EXPECT_FALSE(say_phrase(nullptr, 100));
}

TEST_F(SayPhraseTest, QuickGamesSayPhrasesOnlyForARecordedReplay)
{
  game->view_3d = 1;
  add_movement_entry(game);
  add_movement_entry(game);
  const struct {
    uint8 quick, replay, dump;
    int type;
    bool said;
  } cases[] = {{0, 0, 0, 0, true},  {1, 0, 0, 0, false}, {1, 1, 0, 0, true},
               {1, 1, 0, 1, false}, {1, 0, 3, 1, true},  {0, 0, 0, 1, true}};
  for (const auto& c : cases) {
    game->quick_sim = c.quick;
    game->save_replay = c.replay;
    PBP_SETTINGS::dump_in_game_commentary_to_file = c.dump;
    scheduled.game_type = static_cast<uint16>(c.type);
    EXPECT_EQ(say_phrase(game, 100, nullptr, TEXT_OBJECT_NONE, nullptr, TEXT_OBJECT_NONE, nullptr,
                         TEXT_OBJECT_NONE, nullptr, TEXT_OBJECT_NONE, 1),
              c.said)
        << static_cast<int>(&c - cases);
  }
  // The line is placed at the entry asked for.
  EXPECT_EQ(game->pbp_lines.line(0)->entry_index, 1);
  EXPECT_FALSE(game->movement_entries.get(1)->lines.empty());
}

TEST(TextEngine, ReadsCategoriesFromATextFile)
{
  const std::string home = make_test_home("text_engine");
  ASSERT_FALSE(home.empty());
  {
    std::ofstream out(home + "/english.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<TEXT_FILE fileversion=\"7.2\">\n"
           " <CAT id=\"5\" gid=\"1\"><OBJ id=\"1\" text='He said \\\"go\\\"'/>"
           "  <OBJ id=\"2\"><TXT>A long &amp; winding line</TXT></OBJ></CAT>\n"
           " <CAT id=\"6\"><OBJ id=\"3\" text=\"Kept\"><TXT></TXT></OBJ></CAT>\n"
           " <CAT id=\"5\"><OBJ id=\"4\" text=\"Third of five\"/></CAT>\n"
           " <CAT id=\"-1\"><OBJ id=\"9\" text=\"Ignored\"/></CAT>\n"
           "</TEXT_FILE>\n";
  }
  {
    std::ofstream out(home + "/broken.xml");
    out << "<TEXT_FILE><CAT id=\"1\"><OBJ text=\"x\"></CAT>";
  }
  FOLDER folder;
  folder.set_path(home.c_str());
  TEXT_ENGINE engine;
  ASSERT_TRUE(engine.load_text_file(&folder, "english.xml"));
  EXPECT_TRUE(engine.loaded);
  EXPECT_STREQ(engine.file_version.c_str(), "7.2");
  ASSERT_NE(engine.find_category(5), nullptr);
  ASSERT_EQ(engine.find_category(5)->texts.size(), 3u);
  EXPECT_STREQ(engine.find_category(5)->texts[0].c_str(), "He said \"go\"");
  EXPECT_STREQ(engine.find_category(5)->texts[1].c_str(), "A long & winding line");
  EXPECT_STREQ(engine.find_category(5)->texts[2].c_str(), "Third of five");
  ASSERT_NE(engine.find_category(6), nullptr);
  EXPECT_STREQ(engine.find_category(6)->texts[0].c_str(), "Kept");
  EXPECT_EQ(engine.categories.size(), 2u);

  EXPECT_STREQ(TEXT_CATEGORY::get_text(&engine, 5, nullptr, 0, 2)->c_str(), "A long & winding line");
  EXPECT_STREQ(TEXT_CATEGORY::get_text(&engine, 42)->c_str(), "#ERROR: category not found");
  EXPECT_STREQ(TEXT_CATEGORY::get_text(&engine, 42, nullptr, 0, -1, true)->c_str(), "");
  EXPECT_STREQ(TEXT_CATEGORY::get_text(nullptr, 5)->c_str(), "#ERROR: category not found");

  EXPECT_FALSE(engine.load_text_file(&folder, "broken.xml"));
  EXPECT_FALSE(engine.loaded);
  EXPECT_FALSE(engine.load_text_file(&folder, "missing.xml"));
  EXPECT_FALSE(engine.load_text_file(nullptr, "english.xml"));
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
}
