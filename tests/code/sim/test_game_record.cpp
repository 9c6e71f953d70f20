// The saved form of a game in progress: round trips, older versions, bad input.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "message.h"
#include "test_game_fixture.h"

namespace {

std::string bytes_of(MESSAGE& message)
{
  return std::string(reinterpret_cast<const char*>(message.get_data()), static_cast<size_t>(message.get_size()));
}

std::string write_game(GAME& game, int32 version = GAME_RECORD_VERSION)
{
  MESSAGE out;
  EXPECT_TRUE(game.write_version(&out, version));
  return bytes_of(out);
}

// Offset of the first differing byte, or -1 when equal (keeps failures short).
long first_difference(const std::string& a, const std::string& b)
{
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i])
      return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(n);
}

bool read_game(GAME& game, const std::string& bytes, int32 version = GAME_RECORD_VERSION)
{
  MESSAGE in;
  in.set_data(bytes.data(), static_cast<int32>(bytes.size()), 0);
  return game.read_version(&in, version);
}

// A recording that stores one int32.
class TestReplay : public GAME_REPLAY {
 public:
  bool get_from_data_device(DATA_DEVICE* device) override { return device->get_32bit(value); }
  bool put_to_data_device(DATA_DEVICE* device) override { return device->put_32bit(value); }
  int32 value = 0;
};

GAME_REPLAY* make_test_replay() { return new TestReplay; }

}  // namespace

class GameRecordTest : public GameFixture {
 protected:
  // A game in the middle of the 5th: every kind of field set.
  GAME* make_busy_game()
  {
    GAME_SETTINGS settings;
    settings.human_team[1] = settings.human_offense[1] = 1;
    settings.designated_hitter = 1;
    settings.park_id = 2;
    GAME* game = make_game(settings);
    for (int t = 0; t < 2; ++t) {
      GAME_SIDE& side = game->sides[t];
      for (int pos = 1; pos <= 9; ++pos)
        side.defense_by_position[pos] = player(t * 5 + 1 + pos % 5);
      for (int slot = 0; slot < 9; ++slot)
        side.batting_order[slot] = {t * 5 + 1 + slot % 5, static_cast<uint8>(slot + 2)};
      side.starting_pitcher_id = t * 5 + 1;
      game->pitchers_used[t].add(player(t * 5 + 1));
      game->slot_history[t][3].add(player(t * 5 + 2));
      game->slot_history[t][3].add(player(t * 5 + 3));
    }
    GAME_PLAYER_STATE* state = game->find_player_state(player(6));
    state->responsible_pitcher = player(1);
    state->pitch_count = 71;
    state->energy = 95;
    state->condition_at_start = 88;
    state->condition_now = 64;
    state->must_leave() = 1;
    state->leader_ranks[6] = 3;
    state->events[9].value_d = -12345;
    state->get_game_fielding(true)->po = 7;
    state->starter_like = 1;
    state->inning_entered = 4;
    game->scoring_runners.add(player(2));
    game->tracked_runners.add(player(3));
    game->batting_team = 1;
    game->fielding_team = 0;
    game->outs = 2;
    game->balls = 3;
    game->strikes = 1;
    game->pitcher = player(1);
    game->batter = player(7);
    game->runners[2] = player(8);
    game->winning_pitcher = player(6);
    game->planned_follower[1] = player(9);
    game->weather.temperature = -3;
    game->crowd_excitement = -20;
    game->delay_minutes = 47;
    game->recent_play_codes[1][9] = 1005;
    game->elapsed_seconds = 5400;
    game->game_double_a = 0.625;
    game->game_notes = "Called in the 5th.";
    game->team_texts[1][2] = "third line";
    game->game_value_d = -2;
    game->weather.rain_chance = -1;
    for (int i = 0; i < 4; ++i) {
      PITCH_RECORD* pitch = game->start_new_pitch();
      pitch->pitch_type = static_cast<uint8>(i + 2);
      pitch->result = static_cast<uint8>(10 + i);
    }
    game->add_game_text("Top of the 1st");
    game->add_game_text("Bottom of the 1st");
    game->position_totals.batting[4].ab = 3;
    game->position_totals.batting[4].pa = 3;
    game->position_totals.fielding[6].po = 2;
    return game;
  }
};

TEST_F(GameRecordTest, BusyGameRoundTripsByteIdentically)
{
  std::unique_ptr<GAME> game(make_busy_game());
  const std::string first = write_game(*game);

  GAME back(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(back, first));
  EXPECT_EQ(first_difference(write_game(back), first), -1);

  EXPECT_EQ(back.sides[1].game_roster.count, 5);
  EXPECT_EQ(back.sides[0].batting_order[4].position, 6);
  EXPECT_EQ(back.game_settings.park_id, 2);
  EXPECT_EQ(back.control_offense[1], 1);
  const GAME_PLAYER_STATE* state = back.find_player_state(player(6));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->responsible_pitcher, player(1));
  EXPECT_EQ(state->condition_now, 64);
  EXPECT_EQ(state->events[9].value_d, -12345);
  ASSERT_NE(state->game_fielding, nullptr);
  EXPECT_EQ(state->game_fielding->po, 7);
  EXPECT_EQ(back.find_player_state(player(7))->game_fielding, nullptr);
  EXPECT_EQ(back.slot_history[1][3].count, 2);
  EXPECT_EQ(back.runners[2], player(8));
  EXPECT_EQ(back.planned_follower[1], player(9));
  EXPECT_EQ(back.weather.temperature, -3);
  EXPECT_EQ(back.crowd_excitement, -20);
  EXPECT_EQ(back.strikes, 1);
  EXPECT_EQ(back.weather.rain_chance, -1);
  EXPECT_STREQ(back.team_texts[1][2].c_str(), "third line");
  ASSERT_EQ(back.game_texts.count, 2);
  EXPECT_STREQ(static_cast<RUFT_STRING*>(back.game_texts.get(1))->c_str(), "Bottom of the 1st");
  EXPECT_EQ(back.position_totals.batting[4].ab, 3);

  // Three earlier pitches and a current one: k = 4, the fourth is current.
  ASSERT_EQ(back.pitches.this_pa.count(), 3);
  ASSERT_NE(back.get_current_pitch(), nullptr);
  EXPECT_EQ(back.get_current_pitch()->pitch_type, 5);
  EXPECT_EQ(back.get_current_pitch_outcome(), 13);
  EXPECT_EQ(back.get_previous_pitch_outcome(), 12);
}

TEST_F(GameRecordTest, GameBeforeFirstPitchHasNoCurrentPitch)
{
  std::unique_ptr<GAME> game(make_game());
  const std::string bytes = write_game(*game);
  GAME back(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(back, bytes));
  EXPECT_EQ(back.get_current_pitch(), nullptr);
  EXPECT_EQ(back.pitches.this_pa.count(), 0);
  EXPECT_EQ(back.step_state, 1);
  EXPECT_EQ(back.pitcher_batting_slot[0], -1);
  EXPECT_EQ(first_difference(write_game(back), bytes), -1);
}

// The record's widths, added up by hand from its layout, for a game with empty
// rosters: the newest form and the oldest (which ends after the game log).
TEST_F(GameRecordTest, EmptyGameHasTheLayoutsSize)
{
  GAME game(&scheduled, GAME_SETTINGS(), &db, false);
  MESSAGE lines;
  for (BASIC_BATTING_STATS& line : game.position_totals.batting)
    ASSERT_TRUE(line.put_to_data_device(&lines));
  ASSERT_TRUE(game.position_totals.pitching.put_to_data_device(&lines));
  for (FIELDING_STATS& line : game.position_totals.fielding)
    ASSERT_TRUE(line.put_to_data_device(&lines));
  EXPECT_EQ(write_game(game).size(), 799u + static_cast<size_t>(lines.get_size()) + 70u);
  EXPECT_EQ(write_game(game, 1).size(), 892u);
}

TEST_F(GameRecordTest, TemporaryPlayersOnTheRosterComeBack)
{
  std::unique_ptr<GAME> game(make_game());
  const int32 id = game->add_temporary_player(nullptr, 0, 5, -1);
  ASSERT_EQ(id, -1);
  EXPECT_EQ(game->sides[0].game_roster.count, 6);
  EXPECT_EQ(db.get_player_by_id(-1)->team_id, 1);
  game->add_player_state(db.get_player_by_id(-1))->pitch_count = 12;
  const std::string bytes = write_game(*game);

  GAME back(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(back, bytes));
  EXPECT_EQ(back.sides[0].game_roster.count, 6);
  EXPECT_EQ(back.find_player_state(-1)->pitch_count, 12);
  EXPECT_EQ(first_difference(write_game(back), bytes), -1);
}

// A stored temporary player id beyond what games can make (a damaged
// record) fails the read without making players; one within it is made
// alone, without the players of the ids before it.
TEST_F(GameRecordTest, StoredTemporaryPlayerIdsAreChecked)
{
  std::unique_ptr<GAME> game(make_game());
  ASSERT_EQ(game->add_temporary_player(nullptr, 0, 5, -77), -77);
  const std::string bytes = write_game(*game);
  const int32 stored = -77;
  const std::string stored_bytes(reinterpret_cast<const char*>(&stored), 4);
  // The id is stored twice: on the roster and at the head of his in-game block.
  ASSERT_NE(bytes.find(stored_bytes), bytes.rfind(stored_bytes));
  // The players made so far, set aside and handed back to the database at the end.
  std::vector<void*> kept;
  auto set_aside = [&] {
    for (int i = 0; i < db.temporary_players.count; ++i)
      if (void* p = db.temporary_players.get(i))
        kept.push_back(p);
    db.temporary_players.remove_all();
  };

  struct CASE {
    const char* name;
    int32 id;
    bool reads;
  };
  const CASE cases[] = {
      {"lowest int32", INT32_MIN, false},
      {"just beyond the limit", -TEMPORARY_PLAYER_LIMIT - 1, false},
      {"within the limit", -300, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    set_aside();
    std::string damaged = bytes;
    // Every copy of the id: the roster entry and the in-game block.
    for (size_t at = damaged.find(stored_bytes); at != std::string::npos; at = damaged.find(stored_bytes, at + 4))
      damaged.replace(at, 4, reinterpret_cast<const char*>(&c.id), 4);
    GAME back(&scheduled, GAME_SETTINGS(), &db, false);
    EXPECT_EQ(read_game(back, damaged), c.reads);
    if (c.reads) {
      EXPECT_EQ(db.temporary_players.count, 300);
      EXPECT_EQ(db.get_player_by_id(-300), back.sides[0].game_roster.get(5));
      EXPECT_EQ(db.get_player_by_id(-299), nullptr);
      EXPECT_EQ(db.get_player_by_id(-1), nullptr);
    } else {
      EXPECT_EQ(db.temporary_players.count, 0);
    }
  }
  set_aside();
  for (void* p : kept)
    db.temporary_players.add(p);
}

TEST_F(GameRecordTest, ReplayIsSavedInsideTheRecord)
{
  std::unique_ptr<GAME> game(make_game());
  auto* replay = new TestReplay;
  replay->value = 4242;
  game->game_replay = replay;
  const std::string bytes = write_game(*game);

  GAME_REPLAY::factory = nullptr;
  GAME without(&scheduled, GAME_SETTINGS(), &db, false);
  EXPECT_FALSE(read_game(without, bytes)) << "a replay nobody can read fails the record";

  GAME_REPLAY::factory = make_test_replay;
  GAME back(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(back, bytes));
  ASSERT_NE(back.game_replay, nullptr);
  EXPECT_EQ(static_cast<TestReplay*>(back.game_replay)->value, 4242);
  EXPECT_EQ(first_difference(write_game(back), bytes), -1);
  GAME_REPLAY::factory = nullptr;
}

// Older versions, written by the same transfer code at that version.
TEST_F(GameRecordTest, OlderVersionsReadBackAtTheirVersion)
{
  for (int32 version : {1, 2, 13, 20, 21, 36, 37, 49, 50, 52, 59, 60, 63, 64}) {
    SCOPED_TRACE(version);
    std::unique_ptr<GAME> game(make_busy_game());
    const std::string bytes = write_game(*game, version);
    GAME back(&scheduled, GAME_SETTINGS(), &db, false);
    ASSERT_TRUE(read_game(back, bytes, version));
    EXPECT_EQ(back.find_player_state(player(6))->pitch_count, 71);
    EXPECT_EQ(back.game_texts.count, 2);
    EXPECT_EQ(back.weather.temperature, -3);
    // Steps that a version does not have keep their construction values.
    EXPECT_EQ(back.position_totals.batting[4].ab, version >= 2 ? 3 : 0);
    EXPECT_STREQ(back.team_texts[1][2].c_str(), version >= 36 ? "third line" : "");
    EXPECT_EQ(back.planned_follower[1], version >= 37 ? player(9) : nullptr);
    EXPECT_EQ(back.game_value_d, version >= 2 ? -2 : 0);
    // Before 21 the file has no current condition: it starts as at the start.
    EXPECT_EQ(back.find_player_state(player(6))->condition_now, version >= 21 ? 64 : 88);
    EXPECT_EQ(back.find_player_state(player(6))->condition_at_start, 88);
  }
}

TEST_F(GameRecordTest, OldPitchScalesAreConverted)
{
  std::unique_ptr<GAME> game(make_game());
  PITCH_RECORD* pitch = game->start_new_pitch();
  pitch->offset_x = 50;
  pitch->offset_y = 10;
  pitch->result = 0x81;
  const std::string bytes = write_game(*game, 59);
  GAME back(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(back, bytes, 59));
  ASSERT_NE(back.get_current_pitch(), nullptr);
  EXPECT_EQ(back.get_current_pitch()->offset_x, 43);     // (50 - 20) * 21.5 / 15
  EXPECT_EQ(back.get_current_pitch()->offset_y, 33);  // (30 - 10) * 33 / 20
  EXPECT_EQ(back.get_current_pitch()->result, 0x81);
}

TEST_F(GameRecordTest, Version13StepFlagIsMadeBoolean)
{
  std::unique_ptr<GAME> game(make_game());
  game->step_flag_10 = 7;
  const std::string old_bytes = write_game(*game, 12);
  const std::string new_bytes = write_game(*game, 13);
  GAME old_game(&scheduled, GAME_SETTINGS(), &db, false);
  GAME new_game(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(old_game, old_bytes, 12));
  ASSERT_TRUE(read_game(new_game, new_bytes, 13));
  EXPECT_EQ(old_game.step_flag_10, 1);
  EXPECT_EQ(new_game.step_flag_10, 7);
}

TEST_F(GameRecordTest, UnknownPlayersAreDroppedOrFailTheRead)
{
  std::unique_ptr<GAME> game(make_game());
  game->pitcher = player(11);
  game->tracked_runners.add(player(12));
  std::string bytes = write_game(*game);

  // Player 11 and 12 are deleted: links and lists lose them.
  player(11)->set_deleted(true);
  player(12)->set_deleted(true);
  GAME back(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(back, bytes));
  EXPECT_EQ(back.pitcher, nullptr);
  EXPECT_EQ(back.tracked_runners.count, 0);

  // A roster id nobody has is skipped while no in-game block names it.
  std::string stale = bytes;
  const int32 count = 6, unknown = 9999;
  std::memcpy(&stale[0], &count, 4);
  stale.insert(4 + 5 * 4, reinterpret_cast<const char*>(&unknown), 4);
  GAME skipped(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(skipped, stale));
  EXPECT_EQ(skipped.sides[0].game_roster.count, 5);
  EXPECT_EQ(first_difference(write_game(skipped), write_game(back)), -1);

  // A roster player deleted since: his in-game block names him, the read fails.
  player(3)->set_deleted(true);
  GAME failed(&scheduled, GAME_SETTINGS(), &db, false);
  EXPECT_FALSE(read_game(failed, bytes));
}

TEST_F(GameRecordTest, BadInputFailsCleanly)
{
  std::unique_ptr<GAME> game(make_busy_game());
  const std::string bytes = write_game(*game);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    GAME back(&scheduled, GAME_SETTINGS(), &db, false);
    EXPECT_FALSE(read_game(back, bytes.substr(0, cut))) << "cut at " << cut;
  }

  struct Case {
    const char* name;
    int32 version;
    size_t offset;  // where a negative count is put; npos: none
  };
  const int32 minus_one = -1;
  const size_t roster_count = 0;
  const Case cases[] = {
      {"version 0", 0, std::string::npos},
      {"version 66", 66, std::string::npos},
      {"negative roster count", GAME_RECORD_VERSION, roster_count},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string broken = bytes;
    if (c.offset != std::string::npos)
      std::memcpy(&broken[c.offset], &minus_one, 4);
    GAME back(&scheduled, GAME_SETTINGS(), &db, false);
    EXPECT_FALSE(read_game(back, broken, c.version));
  }
}

TEST_F(GameRecordTest, IndexValuesAreKeptInRangeOnReading)
{
  std::unique_ptr<GAME> game(make_game());
  game->batting_team = 7;
  game->fielding_team = -2;
  game->infield_alignment = 40;
  game->outfield_alignment = -1;
  game->batting_order_slot[1] = 12;
  game->pitcher_batting_slot[0] = -5;
  game->sides[0].batting_order[0].position = 200;
  game->find_player_state(player(2))->game_position = 99;
  GAME back(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(read_game(back, write_game(*game)));
  EXPECT_EQ(back.batting_team, 1);
  EXPECT_EQ(back.fielding_team, 0);
  EXPECT_EQ(back.infield_alignment, 17);
  EXPECT_EQ(back.outfield_alignment, 0);
  EXPECT_EQ(back.batting_order_slot[1], 8);
  EXPECT_EQ(back.pitcher_batting_slot[0], -1);
  EXPECT_EQ(back.sides[0].batting_order[0].position, 12);
  EXPECT_EQ(back.find_player_state(player(2))->game_position, 12);
}

TEST_F(GameRecordTest, DestructionHandsBackTemporaryPlayersAndEmptiesRosters)
{
  static std::vector<int32> cleaned;
  cleaned.clear();
  GAME::remove_temporary_players_hook = [](TEAM* team) { cleaned.push_back(team->team_id); };
  const int32 live_before = GAME::get_live_count();
  {
    std::unique_ptr<GAME> game(make_busy_game());
    EXPECT_EQ(GAME::get_live_count(), live_before + 1);
  }
  EXPECT_EQ(GAME::get_live_count(), live_before);
  EXPECT_EQ(cleaned, (std::vector<int32>{1, 2}));
  GAME::remove_temporary_players_hook = nullptr;
}
