// Game set-up and restore: construction choices, the pre-game set-up of a
// league game, the rain-out draw, the last lineup checks with the game-start
// accounting, and the file of a game in progress with its restore.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data_file.h"
#include "folder.h"
#include "game_weather.h"
#include "game_setup.h"
#include "message.h"
#include "park.h"
#include "test_game_fixture.h"

namespace {

std::string bytes_of(GAME& game)
{
  MESSAGE out;
  EXPECT_TRUE(game.put_to_data_device(&out));
  return std::string(reinterpret_cast<const char*>(out.get_data()), static_cast<size_t>(out.get_size()));
}

// Captured error boxes and a scripted rain-out draw.
std::vector<std::string> shown_errors;
std::vector<int> scripted_draws;
int draws_made = 0;
void capture_error(const char* text) { shown_errors.emplace_back(text); }
int scripted_draw()
{
  const int value = draws_made < static_cast<int>(scripted_draws.size()) ? scripted_draws[draws_made] : 3;
  ++draws_made;
  return value;
}
void fatigue_settings(const LEAGUE*, int8* starter, int8* reliever)
{
  *starter = 2;
  *reliever = -1;
}
// Batting order: the side's roster after its pitcher, positions 2-9 and 10.
void fill_lineup(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  int slot = 0;
  for (int i = 1; i < side->game_roster.count && slot < 9; ++i) {
    auto* player = static_cast<PLAYER*>(side->game_roster.get(i));
    if (game->dh_in_use[team] == 0 && slot == 8)
      break;
    side->batting_order[slot].player_id = player->id;
    side->batting_order[slot].position = static_cast<uint8>(slot == 8 ? 10 : slot + 2);
    ++slot;
  }
}
// The starter check: the planned starter goes to the mound; fail_check
// makes the home side's check fail.
bool fail_check = false;
bool place_starter(GAME* game, int team, bool)
{
  GAME_SIDE* side = game->get_side(team);
  side->defense_by_position[1] = game->lookup_player(side->starting_pitcher_id);
  return !(fail_check && team == 1);
}
void no_lineup(GAME*, int, bool) {}
// The roster check (its own tests cover it): fail_roster refuses the
// visitors' roster.
bool fail_roster = false;
bool roster_check(GAME*, int team) { return !(fail_roster && team == 0); }
std::vector<int32> taken_out;
bool allow_take_out = false;
bool take_out(GAME*, int, PLAYER* player)
{
  taken_out.push_back(player->id);
  return allow_take_out;
}

class GameSetupTest : public GameFixture {
 public:
  using GameFixture::db;
  using GameFixture::player;
  using GameFixture::scheduled;

  void SetUp() override
  {
    GameFixture::SetUp();
    char pattern[] = "/tmp/game_setup_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_TRUE(folder.set_path(dir.c_str()));

    for (int i = 12; i < 20; ++i)
      db.add_player(new PLAYER);
    league()->league_state = LEAGUE_STATE_REGULAR_SEASON;
    league()->ties = 12;
    league()->rules_schedule_games_per_team = 162;
    auto* park = new PARK;
    park->capacity = 40000;
    for (int m = 0; m < 12; ++m) {
      park->temperature[m] = 70;
      park->rain[m] = 5;
    }
    db.add_park(new PARK);  // the world's first park
    db.add_park(park);
    for (int t = 0; t < 2; ++t) {
      TEAM* club = team(t);
      club->park_id = 2;
      club->finances.fan_interest = 60;
      club->finances.ticket_price = 20.0;
      club->rotation_size = 5;
      for (int i = 0; i < 10; ++i)
        club->active_roster[i] = t * 10 + i + 1;
      club->rotation[0] = t * 10 + 1;
      player(t * 10 + 1)->position = 1;
      player(t * 10 + 2)->position = 1;
    }
    db.world->current_date = CALENDAR_DATE(15, 6, 2023);
    scheduled.day = 15;
    scheduled.month = 6;
    scheduled.year = 2023;

    shown_errors.clear();
    scripted_draws.clear();
    draws_made = 0;
    taken_out.clear();
    allow_take_out = false;
    GAME_SETUP_SERVICES::show_error = capture_error;
    GAME_SETUP_SERVICES::fatigue_settings = fatigue_settings;
    GAME_SETUP_SERVICES::select_game_lineup = fill_lineup;
    GAME_SETUP_SERVICES::rain_out_draw = scripted_draw;  // 3: no rain-out
    GAME_SETUP_SERVICES::check_starting_pitcher = place_starter;
    GAME_SETUP_SERVICES::prepare_lineup = no_lineup;
    GAME_SETUP_SERVICES::check_roster_before_game = roster_check;
    fail_check = false;
    fail_roster = false;
  }
  void TearDown() override
  {
    GAME_SETUP_SERVICES::show_error = saved.show_error;
    GAME_SETUP_SERVICES::fatigue_settings = saved.fatigue_settings;
    GAME_SETUP_SERVICES::select_game_lineup = saved.select_game_lineup;
    GAME_SETUP_SERVICES::rain_out_draw = saved.rain_out_draw;
    GAME_SETUP_SERVICES::take_out_of_game = saved.take_out_of_game;
    GAME_SETUP_SERVICES::output_settings = saved.output_settings;
    GAME_SETUP_SERVICES::check_starting_pitcher = saved.check_starting_pitcher;
    GAME_SETUP_SERVICES::prepare_lineup = saved.prepare_lineup;
    GAME_SETUP_SERVICES::pool_run_active = saved.pool_run_active;
    GAME_SETUP_SERVICES::check_roster_before_game = saved.check_roster_before_game;
    std::filesystem::remove_all(dir);
    GameFixture::TearDown();
  }

  LEAGUE* league() { return db.world->get_league(3); }
  TEAM* team(int t) { return db.get_team(t + 1); }

  GAME* set_up(GAME_SETTINGS settings = GAME_SETTINGS(), bool validate = true)
  {
    GAME* game = construct_game(&scheduled, settings, &db, false);
    EXPECT_TRUE(game->set_up_game(false));
    if (validate)
      game->validate_lineups();
    return game;
  }

  struct SAVED_HOOKS {
    void (*show_error)(const char*) = GAME_SETUP_SERVICES::show_error;
    void (*fatigue_settings)(const LEAGUE*, int8*, int8*) = GAME_SETUP_SERVICES::fatigue_settings;
    void (*select_game_lineup)(GAME*, int, bool) = GAME_SETUP_SERVICES::select_game_lineup;
    int (*rain_out_draw)() = GAME_SETUP_SERVICES::rain_out_draw;
    bool (*take_out_of_game)(GAME*, int, PLAYER*) = GAME_SETUP_SERVICES::take_out_of_game;
    GAME_SETUP_SERVICES::OUTPUT_SETTINGS (*output_settings)(DATABASE*) = GAME_SETUP_SERVICES::output_settings;
    bool (*check_starting_pitcher)(GAME*, int, bool) = GAME_SETUP_SERVICES::check_starting_pitcher;
    void (*prepare_lineup)(GAME*, int, bool) = GAME_SETUP_SERVICES::prepare_lineup;
    bool (*pool_run_active)() = GAME_SETUP_SERVICES::pool_run_active;
    bool (*check_roster_before_game)(GAME*, int) = GAME_SETUP_SERVICES::check_roster_before_game;
    int32 (*base_attendance)(const TEAM*) = GAME_SETUP_SERVICES::base_attendance;
    GAME_PLAYER_FATIGUE (*player_fatigue)(const PLAYER*) = GAME_SETUP_SERVICES::player_fatigue;
    double (*starter_factor)(const GAME*) = GAME_SETUP_SERVICES::starter_factor;
    double (*general_factor)(const GAME*) = GAME_SETUP_SERVICES::general_factor;
    bool (*in_historical_record)(const GAME*, const PLAYER*) = GAME_SETUP_SERVICES::in_historical_record;
  } saved;
  std::string dir;
  FOLDER folder;
};

// ---- Set-up of a league game

TEST_F(GameSetupTest, SetUpFillsTeamsParkWeatherAttendanceCrowdAndRules)
{
  GAME_SETTINGS settings;  // shown game: sim_output 0
  GAME* game = set_up(settings);
  struct CHECK {
    const char* what;
    bool holds;
  } checks[] = {
      {"visiting team", game->teams[0] == team(0)},
      {"home team", game->teams[1] == team(1)},
      {"league", game->league == league()},
      {"home park", game->park == db.get_park(2)},
      {"weather drawn (open park, sky set)", game->weather.weather_kind >= SKY_CLEAR && game->weather.weather_kind <= SKY_STORMY},
      {"temperature copied", scheduled.temperature == static_cast<uint8>(game->weather.temperature)},
      {"sky copied", scheduled.rain == game->weather.weather_kind},
      {"attendance from the model", game->attendance > 0 && game->attendance == scheduled.attendance},
      {"crowd level 0-4", game->crowd_level >= 0 && game->crowd_level <= 4},
      {"crowd intensity 10-90", game->crowd_size >= 10 && game->crowd_size <= 90},
      {"tie inning", game->league_rules.tie_inning == 12},
      {"starter fatigue", game->league_rules.starter_fatigue == 2},
      {"reliever fatigue", game->league_rules.reliever_fatigue == -1},
      {"visitor roster", game->sides[0].game_roster.count == 10},
      {"home roster", game->sides[1].game_roster.count == 10},
      {"visitor starter on the mound", game->sides[0].defense_by_position[1] == player(1)},
      {"home starter on the mound", game->sides[1].defense_by_position[1] == player(11)},
      {"starters stored in the scheduled game", scheduled.starter0 == 1 && scheduled.starter1 == 11},
      {"pitcher bats without DH", game->pitcher_batting_slot[0] == 8 && game->sides[0].batting_order[8].player_id == 1},
      {"pitcher and batter linked", game->pitcher == player(11) && game->batter == player(2)},
      {"home attendance booked", team(1)->finances.attendance == game->attendance},
      {"ready for the first pitch", game->step_state == 1 && game->fresh_start == 0},
      {"state of every rostered player", game->find_player_state(player(20)) != nullptr},
      {"shown game keeps a log", game->save_game_log == 1},
  };
  for (const CHECK& check : checks)
    EXPECT_TRUE(check.holds) << check.what;
  EXPECT_TRUE(shown_errors.empty());
  delete game;
}

TEST_F(GameSetupTest, SetUpRefusals)
{
  struct CASE {
    const char* name;
    void (*arrange)(GameSetupTest*);
    bool quick;
    bool expected;
  } cases[] = {
      {"already played", [](GameSetupTest* t) { t->scheduled.played = true; }, false, false},
      {"trading deadline running", [](GameSetupTest* t) { t->db.world->trading_deadline_day_active = 1; }, false, false},
      {"inactive league", [](GameSetupTest* t) { t->league()->deleted = 1; }, false, false},
      {"regular season outside phase 2",
       [](GameSetupTest* t) { t->league()->league_state = LEAGUE_STATE_PLAYOFFS; }, false, false},
      {"quick sim outside phase 2",
       [](GameSetupTest* t) { t->league()->league_state = LEAGUE_STATE_PLAYOFFS; }, true, true},
      {"exhibition outside phase 2",
       [](GameSetupTest* t) {
         t->league()->league_state = LEAGUE_STATE_OFFSEASON;
         t->scheduled.game_type = GT_EXHIBITION;
       },
       false, true},
      {"no starter for a computer side",
       [](GameSetupTest* t) {
         t->team(1)->rotation[0] = 0;
       },
       false, false},
      {"starting-pitcher check fails", [](GameSetupTest*) { fail_check = true; }, false, false},
      {"roster cannot be made legal", [](GameSetupTest*) { fail_roster = true; }, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fail_check = false;
    fail_roster = false;
    scheduled.played = false;
    scheduled.game_type = GT_REGULAR;
    db.world->trading_deadline_day_active = 0;
    league()->deleted = 0;
    league()->league_state = LEAGUE_STATE_REGULAR_SEASON;
    team(1)->rotation[0] = 11;
    c.arrange(this);
    GAME* game = construct_game(&scheduled, GAME_SETTINGS(), &db, c.quick);
    EXPECT_EQ(game->set_up_game(false), c.expected);
    delete game;
  }
}

TEST_F(GameSetupTest, StarterChoice)
{
  // A named starter for this game wins over the rotation; the rotation slot
  // is set to 1 when it lies beyond the rotation.
  DAILY_LINEUP named;
  named.starting_pitcher_id = 12;
  team(1)->daily_lineups[scheduled.game_id] = named;
  team(0)->next_starter = 9;
  GAME* game = set_up(GAME_SETTINGS(), false);
  EXPECT_EQ(game->sides[1].starting_pitcher_id, 12);
  EXPECT_EQ(game->sides[0].starting_pitcher_id, 1);
  EXPECT_EQ(team(0)->next_starter, 1);
  delete game;

  // A deleted named starter is passed over.
  player(12)->deleted = true;
  game = set_up(GAME_SETTINGS(), false);
  EXPECT_EQ(game->sides[1].starting_pitcher_id, 11);
  delete game;
}

TEST_F(GameSetupTest, ConstructionOutputFlags)
{
  using OUT = GAME_SETUP_SERVICES::OUTPUT_SETTINGS;
  struct CASE {
    const char* name;
    int type;
    bool simulated;
    bool quick;
    int filter;  // every output setting
    int replay, recap, wpa, highlights, movements;
  } cases[] = {
      {"shown regular game", GT_REGULAR, false, false, 5, 1, 1, 0, 1, 1},
      {"shown game with WPA for all", GT_REGULAR, false, false, 0, 1, 1, 1, 1, 1},
      {"simulated, nothing asked", GT_REGULAR, true, false, 5, 0, 0, 0, 0, 0},
      {"simulated, all leagues", GT_REGULAR, true, false, 0, 1, 1, 1, 1, 1},
      {"shown exhibition", GT_EXHIBITION, false, false, 5, 0, 0, 0, 0, 0},
      {"simulated all-star game", GT_ALLSTAR, true, false, 5, 0, 1, 0, 1, 0},
      {"simulated spring game, all leagues", GT_SPRING, true, false, 0, 1, 0, 1, 1, 1},
      {"quick sim", GT_REGULAR, false, true, 0, 0, 0, 0, 0, 0},
  };
  static int filter = 5;
  GAME_SETUP_SERVICES::output_settings = [](DATABASE*) {
    OUT out;
    out.save_replays = out.generate_recaps = out.generate_wpa = out.save_box_scores = filter;
    out.generate_highlights = out.save_movements = out.save_game_logs = filter;
    return out;
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    filter = c.filter;
    scheduled.game_type = static_cast<uint16>(c.type);
    GAME_SETTINGS settings;
    settings.simulated = c.simulated ? 1 : 0;
    GAME* game = construct_game(&scheduled, settings, &db, c.quick);
    EXPECT_EQ(game->save_replay, c.replay);
    EXPECT_EQ(game->generate_recap, c.recap);
    EXPECT_EQ(game->generate_wpa_graph, c.wpa);
    EXPECT_EQ(game->generate_highlights, c.highlights);
    EXPECT_EQ(game->save_movements, c.movements);
    delete game;
  }
}

TEST_F(GameSetupTest, ConstructionResetsAFreshGameAndSetsStatsLevel)
{
  scheduled.attendance = 123;
  scheduled.innings = 5;
  league()->stats_detail = 2;
  GAME* game = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
  EXPECT_EQ(game->fresh_start, 1);
  EXPECT_EQ(scheduled.attendance, 0);
  EXPECT_EQ(scheduled.innings, 1);
  EXPECT_EQ(game->stats_level, 2);
  EXPECT_EQ(game->start_seconds, (5 + 19 * 60) * 60);
  delete game;

  scheduled.game_type = GT_EXHIBITION;
  game = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
  EXPECT_EQ(game->stats_level, 1);
  delete game;
  game = construct_game(&scheduled, GAME_SETTINGS(), &db, true);
  EXPECT_EQ(game->stats_level, 0);
  delete game;

  // A game in progress keeps its attendance and inning.
  scheduled.game_type = GT_REGULAR;
  scheduled.in_progress = true;
  scheduled.attendance = 321;
  scheduled.innings = 4;
  game = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
  EXPECT_EQ(game->fresh_start, 0);
  EXPECT_EQ(scheduled.attendance, 321);
  EXPECT_EQ(scheduled.innings, 4);
  delete game;
}

TEST_F(GameSetupTest, PlayersInGameValues)
{
  static GAME_PLAYER_FATIGUE fatigue;
  GAME_SETUP_SERVICES::player_fatigue = [](const PLAYER*) { return fatigue; };
  GAME_SETUP_SERVICES::starter_factor = [](const GAME*) { return 1.25; };
  GAME_SETUP_SERVICES::general_factor = [](const GAME*) { return 0.5; };
  struct CASE {
    const char* name;
    int32 id;  // 11 is the home starter
    int fatigue, high, rest, fatigue_class, team_threshold;
    bool historical;
    int energy, condition, tired, worn_out;
  } cases[] = {
      {"starter: fatigue x starter factor, rounded", 11, 90, 70, 100, 0, 0, false, 113, 95, 0, 0},
      {"reliever: high fatigue x general factor", 12, 90, 70, 100, 0, 0, false, 35, 85, 0, 0},
      {"rest below 60 is tired", 13, 90, 70, 59, 0, 0, false, 35, 85, 1, 0},
      {"rest below the team's threshold is tired", 12, 90, 70, 70, 0, 75, false, 35, 85, 1, 0},
      {"fatigue class 4 is worn out", 12, 90, 70, 100, 4, 0, false, 35, 85, 0, 1},
      {"historical record: fresh starter", 11, 60, 70, 40, 5, 0, true, 100, 100, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    fatigue = GAME_PLAYER_FATIGUE();
    fatigue.fatigue = c.fatigue;
    fatigue.high_fatigue = c.high;
    fatigue.starter_condition = 95;
    fatigue.reliever_condition = 85;
    fatigue.rest = static_cast<uint8>(c.rest);
    fatigue.fatigue_class = c.fatigue_class;
    team(1)->bench_fatigue_rp = static_cast<int8>(c.team_threshold);
    team(1)->bench_fatigue_batters = static_cast<int8>(c.team_threshold);
    GAME_SETUP_SERVICES::in_historical_record = c.historical ? [](const GAME*, const PLAYER*) { return true; }
                                                              : saved.in_historical_record;
    GAME* game = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
    static int marker = 0;
    game->historical_game = c.historical ? &marker : nullptr;
    game->sides[1].starting_pitcher_id = 11;
    game->prepare_player(player(c.id), 1, false);
    const GAME_PLAYER_STATE* state = game->find_player_state(player(c.id));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->energy, c.energy);
    EXPECT_EQ(state->condition_at_start, c.condition);
    EXPECT_EQ(state->tired_at_start, c.tired);
    EXPECT_EQ(state->needs_rest, c.worn_out);
    EXPECT_EQ(state->game_team_id, 2);
    delete game;
  }
  GAME_SETUP_SERVICES::player_fatigue = saved.player_fatigue;
  GAME_SETUP_SERVICES::starter_factor = saved.starter_factor;
  GAME_SETUP_SERVICES::general_factor = saved.general_factor;
  GAME_SETUP_SERVICES::in_historical_record = saved.in_historical_record;
}

// The set-up rates a player at every position from his own fielding
// ratings: with his experience there, and apart without it.
TEST_F(GameSetupTest, PreparedPlayerGetsHisOwnPositionRatings)
{
  PLAYER* p = player(12);
  p->throws = 1;
  p->ratings.fielding = FIELDING_RATINGS();
  p->ratings.fielding.infield_range = 150;
  p->ratings.fielding.infield_arm = 120;
  p->ratings.fielding.infield_error = 100;
  p->ratings.fielding.turn_double_play = 110;
  std::fill(std::begin(p->ratings.fielding_experience), std::end(p->ratings.fielding_experience), 0);
  p->ratings.fielding_experience[6] = 100;
  GAME* game = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
  game->prepare_player(p, 1, false);
  const GAME_PLAYER_STATE* state = game->find_player_state(p);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->position_ratings[6], 53);   // half the experience: half the rating
  EXPECT_EQ(state->game_values_a[6], 107);
  EXPECT_EQ(state->position_ratings[8], 0);    // no experience in centre field
  EXPECT_EQ(state->game_values_a[8], 0);       // nor the range to play there
  delete game;
}

// ---- Rain-out draw

TEST_F(GameSetupTest, RainOutDraw)
{
  GAME_SETUP_SERVICES::rain_out_draw = scripted_draw;
  struct CASE {
    const char* name;
    int type;
    int32 parent;
    bool roof_closed;
    bool raining;
    uint8 rainouts;
    uint8 historical;
    int innings;
    std::vector<int> draws;
    bool postponed;
    int draws_made;
  } cases[] = {
      {"major league, draw 1", GT_REGULAR, 0, false, true, 1, 0, 1, {1}, true, 1},
      {"major league, draw 2: no second draw", GT_REGULAR, 0, false, true, 1, 0, 1, {2, 1}, false, 1},
      {"major league, draw 3", GT_REGULAR, 0, false, true, 1, 0, 1, {3}, false, 1},
      {"minor league, second draw 1", GT_REGULAR, 1, false, true, 1, 0, 1, {2, 1}, true, 2},
      {"minor league, both miss", GT_REGULAR, 1, false, true, 1, 0, 1, {3, 2}, false, 2},
      {"playoff game never", GT_PLAYOFF, 0, false, true, 1, 0, 1, {1}, false, 1},
      {"exhibition: no draw", GT_EXHIBITION, 0, false, true, 1, 0, 1, {1}, false, 0},
      {"closed roof: no draw", GT_REGULAR, 0, true, true, 1, 0, 1, {1}, false, 0},
      {"no rain falling: no draw", GT_REGULAR, 0, false, false, 1, 0, 1, {1}, false, 0},
      {"already started: no draw", GT_REGULAR, 0, false, true, 1, 0, 2, {1}, false, 0},
      {"rain-outs off", GT_REGULAR, 0, false, true, 0, 0, 1, {1}, false, 1},
      {"historical lineups", GT_REGULAR, 0, false, true, 1, 1, 1, {1}, false, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    scripted_draws = c.draws;
    draws_made = 0;
    scheduled.game_type = static_cast<uint16>(c.type);
    league()->parent_league_id = c.parent;
    league()->rainouts = c.rainouts;
    league()->use_historical_lineups = c.historical;
    GAME* game = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
    scheduled.innings = static_cast<uint8>(c.innings);
    game->weather.weather_kind = SKY_STORMY;
    game->weather.precipitating = c.raining ? 1 : 0;
    game->weather.roof_closed = c.roof_closed ? 1 : 0;
    EXPECT_EQ(game->draw_rain_out(), c.postponed);
    EXPECT_EQ(game->postponed != 0, c.postponed);
    EXPECT_EQ(draws_made, c.draws_made);
    delete game;
  }
}

TEST_F(GameSetupTest, QuickSimIsNeverRainedOut)
{
  GAME_SETUP_SERVICES::rain_out_draw = scripted_draw;
  scripted_draws = {1};
  GAME* game = construct_game(&scheduled, GAME_SETTINGS(), &db, true);
  game->weather.weather_kind = SKY_STORMY;
  game->weather.precipitating = 1;
  EXPECT_FALSE(game->draw_rain_out());
  EXPECT_EQ(draws_made, 0);
  delete game;
}

// ---- Last checks and accounting

TEST_F(GameSetupTest, EmptySlotsAndMissingStarterAreReported)
{
  // With a designated hitter the empty ninth slot stays empty.
  GAME_SETUP_SERVICES::select_game_lineup = [](GAME*, int, bool) {};
  GAME_SETTINGS settings;
  settings.designated_hitter = 1;
  GAME* game = set_up(settings);
  EXPECT_EQ(game->sides[0].batting_order[8].player_id, 0);
  EXPECT_EQ(game->pitcher_batting_slot[0], -1);
  ASSERT_EQ(shown_errors.size(), 18u);  // nine empty slots per side
  EXPECT_NE(shown_errors[0].find(": Empty Lineup Spot"), std::string::npos);
  delete game;

  // Inside a pool run nothing is shown.
  shown_errors.clear();
  GAME_SETUP_SERVICES::pool_run_active = [] { return true; };
  game = set_up(settings);
  GAME_SETUP_SERVICES::pool_run_active = saved.pool_run_active;
  EXPECT_TRUE(shown_errors.empty());
  delete game;

  // A side without a pitcher in its defence.
  shown_errors.clear();
  game = set_up(GAME_SETTINGS(), false);
  game->sides[0].defense_by_position[1] = nullptr;
  game->validate_lineups();
  ASSERT_FALSE(shown_errors.empty());
  EXPECT_NE(shown_errors[0].find(": No starting pitcher found!"), std::string::npos);
  delete game;
}

TEST_F(GameSetupTest, GameStartAccounting)
{
  struct CASE {
    const char* name;
    int type;
    uint8 gate_share;
    int32 home_gate, visitor_gained, home_lost, home_playoff, visitor_playoff;
  } cases[] = {
      {"regular season, no sharing", GT_REGULAR, 0, 1, 0, 0, 0, 0},
      {"regular season, 20 % shared", GT_REGULAR, 20, 1, 2, 2, 0, 0},
      {"playoff gate to both teams", GT_PLAYOFF, 20, 0, 0, 0, 3, 3},
      {"spring training books nothing", GT_SPRING, 20, 0, 0, 0, 0, 0},
      {"crowd below the base attendance, no sharing", GT_REGULAR, 0, 0, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    scheduled.game_type = static_cast<uint16>(c.type);
    league()->gate_share = c.gate_share;
    for (int t = 0; t < 2; ++t) {
      team(t)->finances = TEAM_FINANCES();
      team(t)->finances.ticket_price = 20.0;
    }
    static int32 base = 0;
    base = std::string(c.name).find("below") != std::string::npos ? 1500 : 0;
    GAME_SETUP_SERVICES::base_attendance = [](const TEAM*) { return base; };
    GAME* game = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
    game->attendance = 1000;
    game->book_game_start();
    GAME_SETUP_SERVICES::base_attendance = saved.base_attendance;
    const TEAM_FINANCES& home = team(1)->finances;
    const TEAM_FINANCES& visitor = team(0)->finances;
    auto expect = [](int32 code) { return code == 0 ? 0 : code == 1 ? 20000 : code == 2 ? 4000 : 20000; };
    EXPECT_EQ(home.gate_revenue, expect(c.home_gate));
    EXPECT_EQ(visitor.gate_share_gained, expect(c.visitor_gained));
    EXPECT_EQ(home.gate_share_lost, expect(c.home_lost));
    EXPECT_EQ(home.playoff_revenue, expect(c.home_playoff));
    EXPECT_EQ(visitor.playoff_revenue, expect(c.visitor_playoff));
    EXPECT_EQ(home.attendance, c.type == GT_REGULAR ? 1000 : 0);
    delete game;
  }
}

// ---- The file of a game in progress and its restore

TEST_F(GameSetupTest, GameSavedInTheMiddleIsRestoredWhole)
{
  GAME* game = set_up();
  // The middle of the fourth inning: step state, situation, lineups.
  scheduled.innings = 4;
  scheduled.in_progress = true;
  game->step_state = 7;
  game->batting_team = 1;
  game->fielding_team = 0;
  game->outs = 2;
  game->balls = 3;
  game->strikes = 1;
  game->batting_order_slot[1] = 5;
  game->runners[1] = player(14);
  game->elapsed_seconds = 4321;
  game->pitchers_used[0].add(player(2));
  game->sides[0].defense_by_position[1] = player(2);
  game->pitcher = player(2);
  game->batter = game->lookup_player(game->sides[1].batting_order[5].player_id);
  game->batter_bats_left = GAME::bats_left_against(game->batter, game->pitcher);
  game->find_player_state(player(2))->pitch_count = 37;
  game->start_new_pitch()->result = 4;
  game->add_game_text("Top of the 4th");
  const std::string before = bytes_of(*game);
  ASSERT_TRUE(save_game_in_progress(game, &folder));
  EXPECT_TRUE(std::filesystem::exists(dir + "/game_77.game"));

  GAME* restored = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
  ASSERT_TRUE(restore_game(restored, &folder));
  EXPECT_EQ(bytes_of(*restored), before);
  EXPECT_EQ(restored->step_state, 7);
  EXPECT_EQ(restored->pitcher, player(2));
  EXPECT_EQ(restored->runners[1], player(14));
  EXPECT_EQ(restored->park, db.get_park(2));
  EXPECT_EQ(restored->resume_pending, 0);
  delete restored;
  delete game;
}

TEST_F(GameSetupTest, CurrentSettingsSurviveARestore)
{
  GAME_SETTINGS stored;
  stored.designated_hitter = 0;
  stored.human_team[1] = 1;
  stored.human_offense[1] = 1;
  GAME* game = set_up(stored);
  ASSERT_TRUE(save_game_in_progress(game, &folder));
  delete game;

  scheduled.in_progress = true;
  GAME_SETTINGS now;
  now.designated_hitter = 1;
  now.simulated = 1;
  GAME* restored = construct_game(&scheduled, now, &db, false);
  ASSERT_TRUE(restore_game(restored, &folder));
  EXPECT_EQ(restored->game_settings.designated_hitter, 1);
  EXPECT_EQ(restored->game_settings.human_team[1], 0);
  EXPECT_EQ(restored->game_settings.human_offense[1], 0);
  EXPECT_EQ(restored->sim_output, 1);
  delete restored;
}

TEST_F(GameSetupTest, RestoreFileCases)
{
  GAME* game = set_up();
  scheduled.in_progress = true;
  struct CASE {
    const char* name;
    void (*arrange)(GameSetupTest*, GAME*);
    bool restored;
  } cases[] = {
      {"no file", [](GameSetupTest*, GAME*) {}, false},
      {"empty .game file",
       [](GameSetupTest* t, GAME*) { std::fclose(std::fopen((t->dir + "/game_77.game").c_str(), "wb")); }, false},
      {"header naming another file",
       [](GameSetupTest* t, GAME* g) {
         ASSERT_TRUE(save_game_in_progress(g, &t->folder));
         // The stored name starts after the byte-order byte, magic,
         // generation and four constants.
         FILE* f = std::fopen((t->dir + "/game_77.game").c_str(), "r+b");
         std::fseek(f, 1 + 4 + 4 + 16, SEEK_SET);
         std::fputc('X', f);
         std::fclose(f);
       },
       false},
      {"cut-short record",
       [](GameSetupTest* t, GAME* g) {
         ASSERT_TRUE(save_game_in_progress(g, &t->folder));
         std::filesystem::resize_file(t->dir + "/game_77.game", 300);
       },
       false},
      {"old .gam file without header, version 1",
       [](GameSetupTest* t, GAME* g) {
         DATA_FILE* file = t->folder.open_data_file("game_77.gam", DATA_FILE_WRITE, 0, false);
         ASSERT_NE(file, nullptr);
         ASSERT_TRUE(g->write_version(file, 1));
         close_data_file(file);
       },
       true},
      {"tournament league never",
       [](GameSetupTest* t, GAME* g) {
         ASSERT_TRUE(save_game_in_progress(g, &t->folder));
         t->league()->is_tournament = 1;
       },
       false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir + "/game_77.game");
    std::filesystem::remove(dir + "/game_77.gam");
    league()->is_tournament = 0;
    c.arrange(this, game);
    GAME* restored = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
    EXPECT_EQ(restore_game(restored, &folder), c.restored);
    if (c.restored) {
      EXPECT_EQ(restored->sides[0].game_roster.count, 10);
      EXPECT_EQ(restored->sides[1].batting_order[0].player_id, game->sides[1].batting_order[0].player_id);
    }
    delete restored;
  }
  delete game;
}

TEST_F(GameSetupTest, PlayerWhoLeftTheRosterIsTakenOutOfTheGame)
{
  GAME_SETUP_SERVICES::take_out_of_game = take_out;
  GAME* game = set_up();
  scheduled.in_progress = true;
  ASSERT_TRUE(save_game_in_progress(game, &folder));
  delete game;
  team(1)->active_roster[4] = 0;  // player 15 left the team

  for (bool replaceable : {true, false}) {
    SCOPED_TRACE(replaceable ? "replaced" : "no replacement");
    allow_take_out = replaceable;
    taken_out.clear();
    GAME* restored = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
    ASSERT_TRUE(restore_game(restored, &folder));
    EXPECT_EQ(taken_out, std::vector<int32>{15});
    const bool on_roster = restored->sides[1].game_roster.index_of(player(15)) >= 0;
    EXPECT_EQ(on_roster, !replaceable);
    EXPECT_EQ(restored->find_player_state(player(15)) != nullptr, !replaceable);
    EXPECT_EQ(restored->sides[1].game_roster.count, replaceable ? 9 : 10);
    delete restored;
  }
}

TEST_F(GameSetupTest, BackgroundGameIsSetUpAndValidated)
{
  GAME* game = create_background_game(&scheduled, &db);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->background_game, 1);
  EXPECT_EQ(game->sim_output, 1);
  EXPECT_EQ(game->fresh_start, 0);
  EXPECT_EQ(game->pitcher, player(11));
  delete game;

  // A game marked in progress whose file is gone cannot start.
  scheduled.in_progress = true;
  EXPECT_EQ(create_game_to_play(&scheduled, false, &db), nullptr);
  EXPECT_FALSE(scheduled.in_progress);

  // Already running among the world's games: none.
  GAME* running = construct_game(&scheduled, GAME_SETTINGS(), &db, false);
  db.world->games_in_progress.add(running);
  EXPECT_EQ(create_background_game(&scheduled, &db), nullptr);
  EXPECT_EQ(create_game_to_play(&scheduled, false, &db), running);
  db.world->games_in_progress.remove_all();
  delete running;
}

}  // namespace

namespace {

// With the lineup code's own starter check and lineup choice.
TEST_F(GameSetupTest, SetUpWithTheLineupCode)
{
  GAME_SETUP_SERVICES::check_starting_pitcher = saved.check_starting_pitcher;
  GAME_SETUP_SERVICES::select_game_lineup = saved.select_game_lineup;
  GAME_SETUP_SERVICES::prepare_lineup = saved.prepare_lineup;
  GAME* game = create_background_game(&scheduled, &db);
  ASSERT_NE(game, nullptr);
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(t);
    EXPECT_NE(game->sides[t].defense_by_position[1], nullptr);
    EXPECT_EQ(game->pitchers_used[t].count, 1);
  }
  EXPECT_EQ(game->pitcher, game->sides[1].defense_by_position[1]);
  delete game;
}

}  // namespace
