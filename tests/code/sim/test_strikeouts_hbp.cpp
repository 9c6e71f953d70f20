// Strikeouts and hit batsmen: the dropped third strike (wild pitch, passed
// ball, the catcher's throw), the argued strike call with its ejection and
// suspension, the brawl after a hit batter and the hit batter's injury
// check.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bases_outs.h"
#include "game_steps.h"
#include "league.h"
#include "narration.h"
#include "pitching_stats.h"
#include "play_resolution.h"
#include "process_play.h"
#include "random_numbers.h"
#include "scheduled_game.h"
#include "strikeouts_hbp.h"
#include "support/play_situation.h"
#include "test_substitutions_support.h"

using play_test::events;
using play_test::find_event;
using play_test::percents;

namespace {

constexpr int SURE = 1000000;

STRIKEOUT_PLAYER_VALUES values;
void player_values(const GAME*, const PLAYER*, STRIKEOUT_PLAYER_VALUES* v) { *v = values; }
bool card_on = false;
bool card_mode() { return card_on; }
bool suspensions = true;
bool suspensions_enabled(const GAME*) { return suspensions; }
int frequency = 0;
int suspension_frequency(const GAME*) { return frequency; }
bool replay = false;
int replay_year = 2023;
bool historical_replay(const GAME*, bool, int* year)
{
  *year = replay_year;
  return replay;
}
int rotation_size(const GAME*) { return 5; }

std::vector<std::string> history, news;
std::vector<int> mails, storylines, messages, record_kinds, steals;
std::vector<std::pair<PLAYER*, int>> injuries;
void add_history(GAME*, PLAYER*, const RUFT_STRING& text, int) { history.push_back(text.c_str()); }
void add_news(GAME*, int, PLAYER*, const RUFT_STRING& text) { news.push_back(text.c_str()); }
void send_mail(PLAYER*, bool drug_test) { mails.push_back(drug_test ? 1 : 0); }
void storyline(GAME*, int event, PLAYER*, PLAYER*) { storylines.push_back(event); }
void message(GAME*, int kind, PLAYER*, PLAYER*, int, int) { messages.push_back(kind); }
void record_check(GAME*, PLAYER*, int kind) { record_kinds.push_back(kind); }
void steal(GAME*, int value) { steals.push_back(value); }
void injury(GAME*, PLAYER* player, int kind) { injuries.push_back({player, kind}); }

int event_value(int kind)
{
  const auto* e = find_event(kind);
  return e ? (*e)[1] : -1;
}

}  // namespace

class StrikeoutsHbpTest : public SubstitutionFixture {
 protected:
  void SetUp() override
  {
    SubstitutionFixture::SetUp();
    saved_movement = NARRATION_HOOKS::generate_movement;
    NARRATION_HOOKS::generate_movement = play_test::record_event;
    saved_setting = GAME_STEP_SERVICES::engine_setting;
    GAME_STEP_SERVICES::engine_setting = play_test::engine_setting;
    using S = STRIKEOUT_HBP_SERVICES;
    S::player_values = player_values;
    S::card_mode = card_mode;
    S::suspensions_enabled = suspensions_enabled;
    S::suspension_frequency = suspension_frequency;
    S::historical_replay = historical_replay;
    S::rotation_size = rotation_size;
    S::add_history_line = add_history;
    S::add_team_news = add_news;
    S::send_suspension_mail = send_mail;
    S::trigger_storyline_event = storyline;
    S::file_suspension_message = message;
    BASES_SERVICES::check_game_records = record_check;
    BASES_SERVICES::steal_on_pitch = steal;
    PLAY_HOOKS::check_in_game_injury = injury;
    percents.clear();
    values = STRIKEOUT_PLAYER_VALUES();
    card_on = false;
    suspensions = true;
    frequency = 0;
    replay = false;
    start_game(false);
    game->view_3d = 1;
    game->batting_order_slot[0] = 0;
    game->batter = at(0, 0);
    pitcher_line = new BASIC_PITCHING_STATS;
    game->pitcher->game_pitching.add(pitcher_line);
    game->pitcher->current_game_pitching_line = pitcher_line;
  }
  void TearDown() override
  {
    NARRATION_HOOKS::generate_movement = saved_movement;
    GAME_STEP_SERVICES::engine_setting = saved_setting;
    using S = STRIKEOUT_HBP_SERVICES;
    S::player_values = nullptr;
    S::card_mode = nullptr;
    S::suspensions_enabled = nullptr;
    S::suspension_frequency = nullptr;
    S::historical_replay = nullptr;
    S::rotation_size = nullptr;
    S::add_history_line = nullptr;
    S::add_team_news = nullptr;
    S::send_suspension_mail = nullptr;
    S::trigger_storyline_event = nullptr;
    S::file_suspension_message = nullptr;
    BASES_SERVICES::check_game_records = nullptr;
    BASES_SERVICES::steal_on_pitch = nullptr;
    PLAY_HOOKS::check_in_game_injury = nullptr;
    SubstitutionFixture::TearDown();
  }

  // A fresh plate appearance: outs, runners (visitors' slots 5-7; 2 going),
  // the third strike's kind, the game type.
  void prepare(int outs, int o1, int o2, int o3, int pitch, uint32 seed, int type = GT_REGULAR)
  {
    events.clear();
    history.clear();
    news.clear();
    mails.clear();
    storylines.clear();
    messages.clear();
    record_kinds.clear();
    steals.clear();
    injuries.clear();
    scheduled.game_type = static_cast<uint16>(type);
    game->outs = outs;
    const int on[3] = {o1, o2, o3};
    for (int b = 0; b < 3; ++b) {
      game->runners[b] = on[b] ? at(0, 5 + b) : nullptr;
      game->runner_going[b] = on[b] == 2 ? 1 : 0;
    }
    game->pitches.has_current = false;
    game->pitch_result = pitch;
    game->scoring_runners.remove_all();
    game->game_notes.set("");
    game->position_totals.pitching = BASIC_PITCHING_STATS();
    *pitcher_line = BASIC_PITCHING_STATS();
    for (int pos = 0; pos < 10; ++pos)
      game->position_totals.fielding[pos] = FIELDING_STATS();
    game->half_inning_baserunners = 0;
    game->half_inning_errors_for_earned_runs = 0;
    game->no_rbi_on_play = 0;
    game->defense_order = 1;
    game->injured_player = nullptr;
    for (int i = 0; i < 10; ++i)
      game->recent_play_codes[0][i] = PA_GROUND_OUT;
    for (PLAYER* p : {game->batter, game->pitcher}) {
      p->is_suspended = 0;
      p->games_suspended = 0;
      p->suspended_this_game = 0;
      state(p)->must_leave() = 0;
    }
    get_thread_rng()->seed(seed);
  }
  int putouts(int pos) { return game->position_totals.fielding[pos].po; }
  bool left(PLAYER* p) { return state(p)->must_leave() != 0; }
  bool notes_have(const char* text) { return std::string(game->game_notes.c_str()).find(text) != std::string::npos; }

  BASIC_PITCHING_STATS* pitcher_line = nullptr;
  void (*saved_movement)(GAME*, int, int, int, int, int, int) = nullptr;
  int (*saved_setting)(const char*) = nullptr;
};

TEST_F(StrikeoutsHbpTest, PureParts)
{
  // Retaliation factor: frequency -2..2, with and without the order.
  EXPECT_EQ(brawl_retaliation_factor(-2, false), 20);
  EXPECT_EQ(brawl_retaliation_factor(2, false), 180);
  EXPECT_EQ(brawl_retaliation_factor(-2, true), 220);
  EXPECT_EQ(brawl_retaliation_factor(2, true), 380);

  // The batter's length after his personality.
  const int fixed[][3] = {{4, 7, 6}, {2, 7, 4}, {5, 7, 5}, {9, 1, 4}, {6, 3, 3}, {5, 1, 5}, {4, 0, 4}};
  for (const auto& f : fixed)
    EXPECT_EQ(adjust_batter_suspension(f[0], f[1]), f[2]) << f[0] << "/" << f[1];
  bool raised = false, kept = false;
  for (uint32 seed = 1; seed <= 40; ++seed) {
    get_thread_rng()->seed(seed);
    const int g = adjust_batter_suspension(3, 1);
    EXPECT_TRUE(g == 3 || g == 5);
    raised = raised || g == 5;
    kept = kept || g == 3;
  }
  EXPECT_TRUE(raised && kept);

  // A starter's length is at least the rotation size + 1; others 2..12.
  bool short_seen = false;
  for (uint32 seed = 1; seed <= 200; ++seed) {
    get_thread_rng()->seed(seed);
    const BRAWL_SUSPENSIONS starter = draw_brawl_suspensions(true, 5, 0);
    EXPECT_GE(starter.pitcher_games, 6);
    EXPECT_LE(starter.pitcher_games, 12);
    get_thread_rng()->seed(seed);
    const BRAWL_SUSPENSIONS reliever = draw_brawl_suspensions(false, 5, 0);
    EXPECT_GE(reliever.pitcher_games, 2);
    EXPECT_LE(reliever.pitcher_games, 12);
    short_seen = short_seen || reliever.pitcher_games <= 5;
    if (reliever.pitcher_games > 5) {
      EXPECT_EQ(starter.pitcher_games, reliever.pitcher_games);
    }
  }
  EXPECT_TRUE(short_seen);

  // The catcher's throw with the bases loaded can never succeed.
  bool out = false, safe = false;
  for (uint32 seed = 1; seed <= 40; ++seed) {
    get_thread_rng()->seed(seed);
    EXPECT_FALSE(dropped_third_strike_throw_out(3));
    const bool o = dropped_third_strike_throw_out(0);
    out = out || o;
    safe = safe || !o;
  }
  EXPECT_TRUE(out && safe);
}

TEST_F(StrikeoutsHbpTest, DroppedThirdStrikeTable)
{
  struct CASE {
    const char* name;
    int outs, on[3], pitch;
    bool on_bunt, card;
    int wild, passed;    // engine percents
    int value;           // 1004's value
    int outs_after;
    bool batter_on_first;
    int runs;
  };
  const int S = PITCH_RESULT_SWINGING_STRIKE, C = PITCH_RESULT_CALLED_STRIKE;
  const CASE cases[] = {
      {"first occupied, no out: ordinary", 0, {1, 0, 0}, S, false, false, SURE, SURE, 0, 1, false, 0},
      {"first occupied, one out: ordinary", 1, {1, 1, 0}, S, false, false, SURE, SURE, 0, 2, false, 0},
      {"first empty: wild pitch", 0, {0, 1, 0}, S, false, false, SURE, 0, 1, 0, true, 0},
      {"first occupied, two outs: wild pitch", 2, {1, 1, 1}, S, false, false, SURE, 0, 1, 2, true, 1},
      {"passed ball scores the runner on third", 1, {0, 0, 1}, S, false, false, 0, SURE, 2, 1, true, 1},
      {"called third strike: ordinary", 0, {0, 0, 0}, C, false, false, SURE, SURE, 0, 1, false, 0},
      {"bunt strikeout: ordinary", 0, {0, 0, 0}, S, true, false, SURE, SURE, 0, 1, false, 0},
      {"loaded, two outs, no WP/PB: never thrown out", 2, {1, 1, 1}, S, false, false, 0, 0, 0, 3, false, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    percents[SETTING_WILD_PITCH_FREQUENCY] = c.wild;
    percents[SETTING_PASSED_BALL_FREQUENCY] = c.passed;
    card_on = c.card;
    for (uint32 seed = 1; seed <= 10; ++seed) {
      prepare(c.outs, c.on[0], c.on[1], c.on[2], c.pitch, seed);
      handle_strikeout(game, c.on_bunt);
      EXPECT_EQ(event_value(PLAY_EVENT_STRIKEOUT), c.value);
      EXPECT_EQ(game->outs, c.outs_after);
      EXPECT_EQ(game->runners[0] == game->batter, c.batter_on_first);
      EXPECT_EQ(game->scoring_runners.count, c.runs);
      EXPECT_EQ(game->position_totals.pitching.k, 1);
      EXPECT_EQ(game->position_totals.pitching.wp, c.value == 1 ? 1 : 0);
      EXPECT_EQ(game->position_totals.fielding[2].pb, c.value == 2 ? 1 : 0);
      EXPECT_EQ(putouts(2), c.value == 0 ? 1 : 0);
      EXPECT_EQ(game->half_inning_baserunners, c.batter_on_first ? 1 : 0);
      EXPECT_EQ(game->no_rbi_on_play, c.value == 1 || c.value == 2 ? 1 : 0);
      EXPECT_EQ(event_value(PLAY_EVENT_PLAY_REMARK), c.value == 0 && !c.on_bunt ? 1 : -1);
      EXPECT_EQ(record_kinds, std::vector<int>{1});
      if (c.value == 2) {
        EXPECT_EQ(game->half_inning_errors_for_earned_runs, 1);
        EXPECT_EQ(game->get_bases_marks(game->batter, false)->reached_on_error, 1);
      }
    }
  }
}

TEST_F(StrikeoutsHbpTest, CatchersThrowAndTheCardModeGate)
{
  percents[SETTING_WILD_PITCH_FREQUENCY] = 0;
  percents[SETTING_PASSED_BALL_FREQUENCY] = 0;
  int thrown = 0, plain = 0;
  for (uint32 seed = 1; seed <= 40; ++seed) {
    prepare(0, 0, 0, 0, PITCH_RESULT_SWINGING_STRIKE, seed);
    handle_strikeout(game, false);
    EXPECT_EQ(game->outs, 1);
    if (event_value(PLAY_EVENT_STRIKEOUT) == STRIKEOUT_THROWN_OUT) {
      ++thrown;
      EXPECT_EQ(game->position_totals.fielding[2].a, 1);
      EXPECT_EQ(putouts(3), 1);
      EXPECT_EQ(putouts(2), 0);
      EXPECT_EQ(find_event(PLAY_EVENT_PLAY_REMARK), nullptr);
    } else {
      ++plain;
      EXPECT_EQ(putouts(2), 1);
    }
  }
  EXPECT_GT(thrown, plain);  // three in four
  EXPECT_GT(plain, 0);

  // A pitch low in the zone is thrown at only in a quick game.
  prepare(0, 0, 0, 0, PITCH_RESULT_SWINGING_STRIKE, 3);
  game->pitches.has_current = true;
  set_pitch_cell(game->pitches.current, 3, 4);
  set_pitch_result(game->pitches.current, PITCH_RESULT_SWINGING_STRIKE);
  game->quick_sim = 0;
  for (uint32 seed = 1; seed <= 20; ++seed) {
    prepare(0, 0, 0, 0, PITCH_RESULT_SWINGING_STRIKE, seed);
    game->pitches.has_current = true;
    handle_strikeout(game, false);
    EXPECT_EQ(event_value(PLAY_EVENT_STRIKEOUT), STRIKEOUT_PLAIN);
  }

  // The card mode: a weak catcher after a strikeout holds the third strike.
  percents[SETTING_WILD_PITCH_FREQUENCY] = SURE;
  card_on = true;
  PLAYER* catcher = game->get_fielder(2);
  state(catcher)->position_ratings[2] = 10;
  for (uint32 seed = 1; seed <= 10; ++seed) {
    prepare(0, 0, 0, 0, PITCH_RESULT_SWINGING_STRIKE, seed);
    game->recent_play_codes[0][9] = PA_STRIKEOUT;
    handle_strikeout(game, false);
    EXPECT_EQ(event_value(PLAY_EVENT_STRIKEOUT), STRIKEOUT_PLAIN);
  }
  state(catcher)->position_ratings[2] = 150;
  values.catcher_ability = 120;
  prepare(0, 0, 0, 0, PITCH_RESULT_SWINGING_STRIKE, 1);
  game->recent_play_codes[0][9] = PA_STRIKEOUT;
  handle_strikeout(game, false);
  EXPECT_EQ(event_value(PLAY_EVENT_STRIKEOUT), STRIKEOUT_WILD_PITCH);
}

TEST_F(StrikeoutsHbpTest, StealCheckFollowsAnOrdinaryStrikeout)
{
  prepare(0, 2, 0, 0, PITCH_RESULT_CALLED_STRIKE, 1);
  handle_strikeout(game, false);
  EXPECT_EQ(steals, std::vector<int>{1});
  prepare(2, 2, 0, 0, PITCH_RESULT_CALLED_STRIKE, 1);  // the third out
  handle_strikeout(game, false);
  EXPECT_TRUE(steals.empty());
  prepare(0, 1, 0, 0, PITCH_RESULT_CALLED_STRIKE, 1);  // nobody going
  handle_strikeout(game, false);
  EXPECT_TRUE(steals.empty());
}

TEST_F(StrikeoutsHbpTest, ArguedStrikeCallEjectsAndSuspends)
{
  values.personality_type = 7;
  values.morale_score = 10;  // 3 in 400
  frequency = 2;
  struct CASE {
    int type;
    bool enabled;
    bool suspends;  // a physical argument brings a suspension
  };
  const CASE cases[] = {{GT_REGULAR, true, true}, {GT_PLAYOFF, true, true}, {GT_EXHIBITION, true, false},
                        {GT_REGULAR, false, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    suspensions = c.enabled;
    int seen[2] = {};
    for (uint32 seed = 1; seed <= 6000 && (!seen[0] || !seen[1]); ++seed) {
      prepare(0, 0, 0, 0, PITCH_RESULT_CALLED_STRIKE, seed, c.type);
      handle_strikeout(game, false);
      const int v = event_value(PLAY_EVENT_STRIKEOUT);
      EXPECT_EQ(game->outs, 1);
      EXPECT_EQ(record_kinds, std::vector<int>{1});
      if (v == STRIKEOUT_PLAIN) {
        EXPECT_FALSE(left(game->batter));
        EXPECT_EQ(event_value(PLAY_EVENT_PLAY_REMARK), 1);
        continue;
      }
      ASSERT_TRUE(v == STRIKEOUT_EJECTED_PHYSICAL || v == STRIKEOUT_EJECTED_VERBAL) << v;
      ++seen[v == STRIKEOUT_EJECTED_PHYSICAL ? 1 : 0];
      EXPECT_TRUE(left(game->batter));
      EXPECT_EQ(find_event(PLAY_EVENT_PLAY_REMARK), nullptr);
      EXPECT_TRUE(notes_have("was ejected in the 3rd inning for arguing a strike call."));
      const bool suspended = v == STRIKEOUT_EJECTED_PHYSICAL && c.suspends;
      EXPECT_EQ(game->batter->is_suspended, suspended ? 1 : 0);
      if (!suspended) {
        EXPECT_TRUE(history.empty());
        EXPECT_TRUE(storylines.empty());
        continue;
      }
      const int n = game->batter->games_suspended;
      EXPECT_GE(n, 2);
      EXPECT_LE(n, 4);
      EXPECT_EQ(game->batter->suspended_this_game, 1);
      const std::string number = std::to_string(n);
      EXPECT_EQ(history, std::vector<std::string>{"Suspended " + number +
                                                  " games after ejection following arguing a strike call."});
      EXPECT_EQ(news, std::vector<std::string>{" got suspended " + number +
                                               " games after ejection following arguing a strike call."});
      EXPECT_EQ(mails, std::vector<int>{0});
      EXPECT_EQ(messages, std::vector<int>{0});
      EXPECT_EQ(storylines, std::vector<int>{STORYLINE_ARGUMENT_EJECTION});
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
  }
}

TEST_F(StrikeoutsHbpTest, NeverArguedWhereTheRulesForbidIt)
{
  values.personality_type = 7;
  values.morale_score = 10;
  struct CASE {
    const char* name;
    int outs, inning, going, type;
    bool pitcher_bats, card;
  };
  const CASE cases[] = {
      {"ninth inning, third out", 2, 9, 0, GT_REGULAR, false, false},
      {"runner going", 0, 3, 2, GT_REGULAR, false, false},
      {"pitcher batting", 0, 3, 0, GT_REGULAR, true, false},
      {"all-star game", 0, 3, 0, GT_ALLSTAR, false, false},
      {"card mode", 0, 3, 0, GT_REGULAR, false, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    scheduled.innings = static_cast<uint8>(c.inning);
    card_on = c.card;
    const uint8 position = game->sides[0].batting_order[0].position;
    if (c.pitcher_bats)
      game->sides[0].batting_order[0].position = 1;
    for (uint32 seed = 1; seed <= 2000; ++seed) {
      prepare(c.outs, c.going, 0, 0, PITCH_RESULT_CALLED_STRIKE, seed, c.type);
      handle_strikeout(game, false);
      ASSERT_EQ(event_value(PLAY_EVENT_STRIKEOUT), STRIKEOUT_PLAIN) << seed;
      ASSERT_FALSE(left(game->batter));
    }
    game->sides[0].batting_order[0].position = position;
    scheduled.innings = 3;
  }
}

TEST_F(StrikeoutsHbpTest, HitByPitchWithoutBrawl)
{
  prepare(0, 1, 0, 1, PITCH_RESULT_PA_ENDS, 1);
  PLAYER* on_first = game->runners[0];
  PLAYER* on_third = game->runners[2];
  EXPECT_FALSE(handle_hit_by_pitch(game));
  EXPECT_EQ(event_value(PLAY_EVENT_HIT_BY_PITCH), 0);
  EXPECT_EQ(event_value(PLAY_EVENT_PLAY_REMARK), 10);
  EXPECT_EQ(game->runners[0], game->batter);
  EXPECT_EQ(game->runners[1], on_first);
  EXPECT_EQ(game->runners[2], on_third);  // not forced
  EXPECT_EQ(game->position_totals.pitching.hp, 1);
  EXPECT_EQ(game->half_inning_baserunners, 1);
  ASSERT_EQ(injuries.size(), 1u);
  EXPECT_EQ(injuries[0].first, game->batter);
  EXPECT_EQ(injuries[0].second, 8);
  // The injury check's answer is the handler's.
  PLAY_HOOKS::check_in_game_injury = [](GAME* g, PLAYER* p, int) { g->injured_player = p; };
  prepare(0, 0, 0, 0, PITCH_RESULT_PA_ENDS, 1);
  EXPECT_TRUE(handle_hit_by_pitch(game));
}

TEST_F(StrikeoutsHbpTest, BrawlEjectsAndSuspendsBothPlayers)
{
  struct CASE {
    const char* name;
    int type;
    bool historical;
    bool consequences;
    bool suspensions;
  };
  const CASE cases[] = {
      {"regular season", GT_REGULAR, false, true, true},
      {"exhibition: ejections only", GT_EXHIBITION, false, true, false},
      {"playoff: ejections only", GT_PLAYOFF, false, true, false},
      {"all-star game: nothing follows", GT_ALLSTAR, false, false, false},
      {"historical replay before 2023: nothing follows", GT_REGULAR, true, false, false},
  };
  replay_year = 1990;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    replay = c.historical;
    int charged = 0, not_charged = 0;
    for (uint32 seed = 1; seed <= 40; ++seed) {
      prepare(0, 0, 0, 0, PITCH_RESULT_PA_ENDS, seed, c.type);
      game->defense_order = DEFENSE_HIT_BATTER;
      pitcher_line->hp = 1;  // he hit one already: a coin decides
      handle_hit_by_pitch(game);
      PLAYER* batter = game->batter;
      PLAYER* pitcher = game->pitcher;
      EXPECT_EQ(game->runners[0], batter);
      if (event_value(PLAY_EVENT_HIT_BY_PITCH) != 1) {
        ++not_charged;
        EXPECT_EQ(injuries.size(), 1u);
        EXPECT_FALSE(left(batter));
        continue;
      }
      ++charged;
      if (!c.consequences) {
        EXPECT_EQ(event_value(PLAY_EVENT_PLAY_REMARK), 10);
        EXPECT_EQ(injuries.size(), 1u);
        EXPECT_FALSE(left(batter));
        EXPECT_FALSE(left(pitcher));
        continue;
      }
      EXPECT_TRUE(injuries.empty());
      EXPECT_EQ(find_event(PLAY_EVENT_PLAY_REMARK), nullptr);
      EXPECT_TRUE(left(batter));
      EXPECT_TRUE(left(pitcher));
      EXPECT_TRUE(notes_have("were ejected in the 3rd inning for igniting a bench-clearing brawl."));
      EXPECT_EQ(batter->is_suspended, c.suspensions ? 1 : 0);
      EXPECT_EQ(pitcher->is_suspended, c.suspensions ? 1 : 0);
      if (!c.suspensions) {
        EXPECT_TRUE(storylines.empty());
        continue;
      }
      // The starter is suspended past his next start (rotation of five).
      EXPECT_GE(pitcher->games_suspended, 6);
      EXPECT_GE(batter->games_suspended, 2);
      EXPECT_EQ(batter->suspended_this_game, 1);
      EXPECT_EQ(pitcher->suspended_this_game, 1);
      EXPECT_EQ(history.size(), 2u);
      EXPECT_EQ(news.size(), 2u);
      EXPECT_EQ(mails, (std::vector<int>{0, 0}));
      EXPECT_EQ(messages, std::vector<int>{1});
      EXPECT_EQ(storylines, std::vector<int>{STORYLINE_BRAWL});
      EXPECT_EQ(news[1], " was suspended " + std::to_string(pitcher->games_suspended) +
                             " games after ejection following a brawl.");
    }
    EXPECT_GT(charged, 0);
    EXPECT_GT(not_charged, 0);
  }
  replay = false;
}

TEST_F(StrikeoutsHbpTest, RetaliationAfterAHomeRunOrTwoHitBatters)
{
  frequency = 2;  // f = 180 of 400
  int charged = 0;
  for (uint32 seed = 1; seed <= 60; ++seed) {
    prepare(0, 0, 0, 0, PITCH_RESULT_PA_ENDS, seed);
    game->recent_play_codes[0][9] = PA_HOME_RUN;
    handle_hit_by_pitch(game);
    charged += event_value(PLAY_EVENT_HIT_BY_PITCH) == 1 ? 1 : 0;
  }
  EXPECT_GT(charged, 10);
  EXPECT_LT(charged, 45);
  // One hit batter before is not enough; a walk between breaks the pair.
  for (uint32 seed = 1; seed <= 60; ++seed) {
    prepare(0, 0, 0, 0, PITCH_RESULT_PA_ENDS, seed);
    game->recent_play_codes[0][9] = PA_HIT_BY_PITCH;
    game->recent_play_codes[0][8] = PA_WALK;
    handle_hit_by_pitch(game);
    EXPECT_EQ(event_value(PLAY_EVENT_HIT_BY_PITCH), 0);
  }
}

TEST_F(StrikeoutsHbpTest, NoBrawlWithoutSubstitutesOrInTheCardModesPlayoffs)
{
  struct CASE {
    const char* name;
    bool card;
    int league_state;
    bool relievers_used;
    bool may_charge;
  };
  const CASE cases[] = {
      {"card mode, regular season", true, LEAGUE_STATE_REGULAR_SEASON, false, true},
      {"card mode, playoffs", true, LEAGUE_STATE_PLAYOFFS, false, false},
      {"no pitcher left to come in", false, LEAGUE_STATE_REGULAR_SEASON, true, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    card_on = c.card;
    league()->league_state = static_cast<uint8>(c.league_state);
    if (c.relievers_used)
      for (PLAYER* p : created[1])
        if (p->position == 1 && game->pitchers_used[1].index_of(p) < 0)
          game->pitchers_used[1].add(p);
    int charged = 0;
    for (uint32 seed = 1; seed <= 30; ++seed) {
      prepare(0, 0, 0, 0, PITCH_RESULT_PA_ENDS, seed);
      game->defense_order = DEFENSE_HIT_BATTER;
      pitcher_line->hp = 1;
      handle_hit_by_pitch(game);
      if (event_value(PLAY_EVENT_HIT_BY_PITCH) == 1) {
        ++charged;
        continue;
      }
      EXPECT_EQ(event_value(PLAY_EVENT_PLAY_REMARK), 10);
      EXPECT_EQ(injuries.size(), 1u);
      EXPECT_FALSE(left(game->pitcher));
    }
    EXPECT_EQ(charged > 0, c.may_charge);
  }
}

TEST_F(StrikeoutsHbpTest, InstalledAsTheHandlers)
{
  install_play_resolution();
  EXPECT_NE(PLAY_HOOKS::result_handlers[PA_STRIKEOUT], plain_strikeout);
  EXPECT_NE(PLAY_HOOKS::result_handlers[PA_HIT_BY_PITCH], plain_hit_by_pitch);
  prepare(0, 0, 0, 0, PITCH_RESULT_PA_ENDS, 1);
  PLAY_HOOKS::result_handlers[PA_HIT_BY_PITCH](game);
  EXPECT_EQ(event_value(PLAY_EVENT_HIT_BY_PITCH), 0);
  reset_play_hooks();
}
