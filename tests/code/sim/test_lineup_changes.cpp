// Lineup changes during a game: insert_lineup keeping runners, batter,
// pitcher's spot, DH and entry records consistent; the bench choice; the
// two-way starter kept as DH; the first baseman's hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lineup_changes.h"
#include "pinch.h"
#include "prepitch_decisions.h"
#include "test_substitutions_support.h"

namespace {

class LineupChanges : public SubstitutionFixture {
 protected:
  void TearDown() override
  {
    LINEUP_SERVICES::error_message = saved_message;
    SubstitutionFixture::TearDown();
  }
  std::vector<PLAYER*> bench_fielders(int side)
  {
    std::vector<PLAYER*> out;
    for (PLAYER* p : created[side])
      if (p->position != 1 && !game->is_in_batting_order(side, p->id))
        out.push_back(p);
    return out;
  }
  decltype(LINEUP_SERVICES::error_message) saved_message = LINEUP_SERVICES::error_message;
};

TEST_F(LineupChanges, BadInputIsRefusedAndReported)
{
  start_game(false);
  static std::vector<std::string> shown;
  LINEUP_SERVICES::error_message = [](const char* text) { shown.push_back(text); };
  PLAYER* bench = bench_player(0, 3);
  GAME_LINEUP_SLOT before[9];
  std::copy(game->sides[0].batting_order, game->sides[0].batting_order + 9, before);
  struct CASE {
    PLAYER* player;
    int spot;
    const char* message;
  } cases[] = {
      {nullptr, 2, "No Player in insert_lineup"},
      {bench, 9, "Invalid spot in insert_player_lineup!"},
      {bench, -1, "Invalid spot in insert_player_lineup!"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.spot);
    shown.clear();
    insert_lineup(game, 0, c.player, c.spot, 11);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], c.message);
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(game->sides[0].batting_order[k].player_id, before[k].player_id);
      EXPECT_EQ(game->sides[0].batting_order[k].position, before[k].position);
    }
    EXPECT_EQ(game->substitution_count[0], 0);
  }
  // Nobody bats in two spots.
  EXPECT_FALSE(game->insert_player_lineup(0, at(0, 1), 2, 11));
}

TEST_F(LineupChanges, PinchHitterAtTheCurrentSpotBecomesTheBatterWithHisEntryRecords)
{
  start_game(false);
  game->quick_sim = 1;
  game->batting_order_slot[0] = 4;
  PLAYER* old = at(0, 4);
  game->batter = old;
  game->pa_result_stale = 0;
  PLAYER* ph = bench_player(0, 3);
  insert_lineup(game, 0, ph, 4, 11);
  EXPECT_EQ(game->batter, ph);
  EXPECT_EQ(game->pa_result_stale, 1);
  EXPECT_EQ(game->sides[0].batting_order[4].player_id, ph->id);
  EXPECT_EQ(game->sides[0].batting_order[4].position, 11);
  EXPECT_TRUE(game->get_sub_marks(old, false)->removed);
  const GAME::LINEUP_ENTRY* e = game->get_lineup_entry(ph);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->substitution_number, 1);
  EXPECT_EQ(e->entry_position, 11);
  EXPECT_EQ(e->entry_inning, 3);
  EXPECT_EQ(e->replaced_id, old->id);
  EXPECT_EQ(state(ph)->game_position, 11);
  EXPECT_EQ(state(ph)->started_game, 0);
  PTRARRAY& history = game->slot_history[0][4];
  EXPECT_EQ(history.get(history.count - 1), ph);
  EXPECT_FALSE(game->is_available_at_position(0, ph, 11, false, false, 0));  // he has appeared

  // A second substitute in another spot is number 2; the plate appearance
  // is left alone in a quick game for a computer side.
  game->pa_result_stale = 0;
  PLAYER* other = bench_player(0, 4);
  insert_lineup(game, 0, other, 6, 11);
  EXPECT_EQ(game->get_lineup_entry(other)->substitution_number, 2);
  EXPECT_EQ(game->batter, ph);
  EXPECT_EQ(game->pa_result_stale, 0);
  // A side the user manages redraws it whenever its lineup changes.
  game->quick_sim = 0;
  game->control_substitutions[0] = 1;
  insert_lineup(game, 0, bench_player(0, 5), 7, 11);
  EXPECT_EQ(game->pa_result_stale, 1);
}

TEST_F(LineupChanges, PinchRunnerTakesTheLeavingRunnersBaseAndResponsiblePitcher)
{
  for (bool new_spot : {false, true}) {
    SCOPED_TRACE(new_spot);
    start_game(false);
    PLAYER* runner = at(0, 2);
    PLAYER* pr = bench_player(0, 4);
    PLAYER* charged = game->sides[1].defense_by_position[1];
    game->runners[1] = runner;
    state(runner)->responsible_pitcher = charged;
    state(runner)->game_flags[GAME_FLAG_MUST_LEAVE] = 1;
    game->get_sub_marks(runner, true)->removed = 1;
    game->sides[0].batting_order[2].player_id = 0;
    if (new_spot)
      game->slot_history[0][2].remove_all();
    game->pitcher = nullptr;  // would be the fallback when nobody had left
    ASSERT_TRUE(game->insert_player_lineup(0, pr, 2, 12));
    EXPECT_EQ(game->runners[1], pr);
    EXPECT_EQ(state(pr)->responsible_pitcher, charged);
    ASSERT_NE(game->get_lineup_entry(pr), nullptr);
    EXPECT_EQ(game->get_lineup_entry(pr)->replaced_id, new_spot ? pr->id : runner->id);
    reset();
  }
}

TEST_F(LineupChanges, WhoeverReplacesTheDesignatedHitterBecomesTheDh)
{
  start_game(true);
  const int dh_slot = slot_with_position(0, 10);
  ASSERT_GE(dh_slot, 0);
  PLAYER* ph = bench_player(0, 3);
  insert_lineup(game, 0, ph, dh_slot, 11);
  EXPECT_EQ(game->sides[0].batting_order[dh_slot].position, 10);
  EXPECT_EQ(game->sides[0].defense_by_position[10], ph);
  EXPECT_EQ(state(ph)->game_position, 10);
  EXPECT_EQ(game->get_lineup_entry(ph)->entry_position, 10);
  EXPECT_EQ(game->dh_in_use[0], 1);
  EXPECT_EQ(play_fault(0), "");
}

TEST_F(LineupChanges, PitchersBattingSpot)
{
  // A reliever entering without a DH takes the pitcher's batting spot.
  start_game(false);
  const int spot = game->pitcher_batting_slot[1];
  PLAYER* reliever = free_reliever(1);
  game->pa_result_stale = 0;
  game->quick_sim = 1;
  insert_lineup(game, 1, reliever, spot, 1);
  EXPECT_EQ(game->pitcher_batting_slot[1], spot);
  EXPECT_EQ(game->sides[1].defense_by_position[1], reliever);
  EXPECT_EQ(game->pitcher, reliever);
  EXPECT_EQ(game->pa_result_stale, 1);
  EXPECT_EQ(game->substitution_count[1], 0);
  EXPECT_EQ(game->pitcher_spot_taken[1], 0);
  reset();

  // A pinch hitter in the pitcher's spot takes it over.
  start_game(false);
  const int batting_spot = game->pitcher_batting_slot[0];
  insert_lineup(game, 0, bench_player(0, 3), batting_spot, 11);
  EXPECT_EQ(game->pitcher_spot_taken[0], 1);
  EXPECT_EQ(game->needs_new_pitcher[0], 1);
}

TEST_F(LineupChanges, RelievedTwoWayStarterKeepsHisSpotAsDh)
{
  start_game(false);
  game->game_settings.designated_hitter = 1;
  league()->sp_stay = 1;
  PLAYER* starter = game->sides[1].defense_by_position[1];
  find_player_strategy(starter, team(1)->team_id)->strategy_two_way = true;
  const int spot = game->pitcher_batting_slot[1];
  PLAYER* reliever = free_reliever(1);
  insert_lineup(game, 1, reliever, spot, 1);
  EXPECT_EQ(at(1, spot), starter);
  EXPECT_EQ(game->sides[1].batting_order[spot].position, 10);
  EXPECT_EQ(game->sides[1].defense_by_position[10], starter);
  EXPECT_EQ(game->sides[1].defense_by_position[1], reliever);
  EXPECT_EQ(game->pitcher, reliever);
  EXPECT_EQ(game->dh_in_use[1], 1);
  EXPECT_EQ(game->pitcher_batting_slot[1], -1);
  EXPECT_EQ(game->pitcher_spot_taken[1], 0);
  EXPECT_EQ(game->get_lineup_entry(starter)->entry_position, 10);
  EXPECT_EQ(state(starter)->game_position, 10);
  EXPECT_EQ(play_fault(1), "");
  // Only once: the side now uses a DH.
  EXPECT_FALSE(keep_starter_as_dh(game, 1, team(1)));
}

TEST_F(LineupChanges, PinchHitterForATwoWayStarterTakesHimOut)
{
  start_game(false);
  game->game_settings.designated_hitter = 1;
  league()->sp_stay = 1;
  PLAYER* starter = game->sides[0].defense_by_position[1];
  find_player_strategy(starter, team(0)->team_id)->strategy_two_way = true;
  const int spot = game->pitcher_batting_slot[0];
  PLAYER* ph = bench_player(0, 3);
  insert_lineup(game, 0, ph, spot, 11);
  EXPECT_EQ(at(0, spot), ph);
  EXPECT_EQ(game->sides[0].batting_order[spot].position, 11);
  EXPECT_EQ(game->dh_in_use[0], 0);
  EXPECT_EQ(game->pitcher_spot_taken[0], 1);
  EXPECT_TRUE(game->get_sub_marks(starter, false)->removed);
}

TEST_F(LineupChanges, BeforeTheFirstPitchOnlyTheLineupChanges)
{
  start_game(false);
  game->lineup_setup = 1;
  PLAYER* old = at(0, 3);
  game->runners[0] = old;
  const int position = game->sides[0].batting_order[3].position;
  PLAYER* p = bench_player(0, 4);
  insert_lineup(game, 0, p, 3, position);
  EXPECT_EQ(at(0, 3), p);
  EXPECT_EQ(game->sides[0].defense_by_position[position], p);
  EXPECT_EQ(game->runners[0], old);
  EXPECT_EQ(game->substitution_count[0], 0);
  EXPECT_EQ(game->slot_history[0][3].index_of(p), -1);
  EXPECT_EQ(game->get_sub_marks(old, false), nullptr);
  EXPECT_EQ(game->get_lineup_entry(p), nullptr);
}

TEST_F(LineupChanges, HitterScoreWeights)
{
  struct CASE {
    int value, place, fatigue, injury;
    bool pitcher;
    int score;
  } cases[] = {
      {60, -1, 80, 0, false, 48}, {55, -1, 100, 0, false, 55}, {100, 0, 100, 0, false, 150},
      {100, 1, 100, 0, false, 125}, {100, 2, 100, 0, false, 115}, {100, 3, 100, 0, false, 105},
      {100, -1, 95, 0, false, 100}, {100, -1, 94, 0, false, 94}, {100, -1, 100, 2, false, 70},
      {100, -1, 100, 0, true, 75},
      // each product rounded half away from zero: 91.5 -> 92, 82.8 -> 83, 70.55 -> 71, 53.25 -> 53
      {61, 0, 90, 1, true, 53},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(substitute_hitter_score(c.value, c.place, c.fatigue, c.injury, c.pitcher), c.score)
        << c.value << " " << c.place << " " << c.fatigue << " " << c.injury << " " << c.pitcher;
}

TEST_F(LineupChanges, PinchHitterChoiceSavesTheBestUntilLate)
{
  struct CASE {
    int inning;
    int visitors, home;
    int runners;
    bool best;
  } cases[] = {
      {5, 0, 0, 0, false}, {9, 0, 0, 0, true}, {7, 2, 0, 1, true}, {7, 2, 0, 0, false},
      {8, 0, 0, 0, true},  {8, 3, 0, 0, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.inning);
    start_game(false, 13, c.inning);
    set_score(c.visitors, c.home);
    std::vector<PLAYER*> bench = bench_fielders(0);
    PLAYER* strong = bench[1];
    PLAYER* weak = bench[2];
    keep_bench(0, {strong, weak});
    strong->value.offensive_value_vsr = 90;
    weak->value.offensive_value_vsr = 70;
    for (int b = 0; b < c.runners; ++b)
      game->runners[b] = at(0, b);
    EXPECT_EQ(choose_substitute(game, 0, 11, false, nullptr), c.best ? strong : weak);
    reset();
  }
}

TEST_F(LineupChanges, TiredOrListedPinchHittersScoreAccordingly)
{
  start_game(false, 13, 9);
  std::vector<PLAYER*> bench = bench_fielders(0);
  PLAYER* tired = bench[1];
  PLAYER* fresh = bench[2];
  keep_bench(0, {tired, fresh});
  tired->value.offensive_value_vsr = 60;
  fresh->value.offensive_value_vsr = 55;
  state(tired)->condition_now = 80;
  EXPECT_EQ(choose_substitute(game, 0, 11, false, nullptr), fresh);
  // The first listed pinch hitter gets half as much again.
  team(0)->depth_charts[0][11].slots[0].player_id = tired->id;
  EXPECT_EQ(choose_substitute(game, 0, 11, false, nullptr), tired);
  // Against a left-hander his value against left-handers counts.
  game->sides[1].defense_by_position[1]->throws = 2;
  tired->value.offensive_value_vsl = 10;
  fresh->value.offensive_value_vsl = 50;
  team(0)->depth_charts[1][11].slots[0].player_id = 0;
  EXPECT_EQ(choose_substitute(game, 0, 11, false, nullptr), fresh);
}

TEST_F(LineupChanges, FielderChoice)
{
  // Depth chart first, first listed first; the excluded are skipped.
  start_game(false);
  std::vector<PLAYER*> bench = bench_fielders(1);
  PLAYER* first = bench[1];
  PLAYER* second = bench[2];
  PLAYER* rated = bench[3];
  state(rated)->position_ratings[7] = 200;
  for (int kind = 0; kind < 4; ++kind) {
    team(1)->depth_charts[kind][7].slots[0].player_id = first->id;
    team(1)->depth_charts[kind][7].slots[1].player_id = second->id;
  }
  EXPECT_EQ(choose_substitute(game, 1, 7, false, nullptr), first);
  PTRARRAY skip;
  skip.add(first);
  EXPECT_EQ(choose_substitute(game, 1, 7, false, &skip), second);
  EXPECT_EQ(game->get_sub_marks(second, false)->depth_chart_used, 1);
  skip.add(second);
  // Then the best rating at the position.
  EXPECT_EQ(choose_substitute(game, 1, 7, false, &skip), rated);
  skip.add(rated);
  // Nobody else rates there: null, unless forced.
  EXPECT_EQ(choose_substitute(game, 1, 7, false, &skip), nullptr);
  PLAYER* forced = choose_substitute(game, 1, 7, true, &skip);
  ASSERT_NE(forced, nullptr);
  EXPECT_EQ(skip.index_of(forced), -1);
  EXPECT_FALSE(game->is_in_batting_order(1, forced->id));
}

TEST_F(LineupChanges, LateDefensiveReplacementWhenLeading)
{
  for (bool leading : {true, false}) {
    SCOPED_TRACE(leading);
    start_game(false, 13, 8);
    team(1)->def_sub_inning = 9;
    set_score(leading ? 1 : 3, 2);
    std::vector<PLAYER*> bench = bench_fielders(1);
    PLAYER* listed = bench[1];
    set_defensive_sub(1, 7, bench[2]);
    for (int kind = 0; kind < 4; ++kind)
      team(1)->depth_charts[kind][7].slots[0].player_id = listed->id;
    // The home side leads 2-1: its replacement; trailing 2-3: the substitute.
    EXPECT_EQ(choose_substitute(game, 1, 7, false, nullptr), leading ? bench[2] : listed);
    reset();
  }
}

TEST_F(LineupChanges, BlowoutRestsPlayersWhoHaveNotPlayedLately)
{
  start_game(false, 13, 6);
  set_score(0, 9);
  std::vector<PLAYER*> bench = bench_fielders(1);
  PLAYER* listed = bench[1];
  PLAYER* idle = bench[2];
  for (int kind = 0; kind < 4; ++kind)
    team(1)->depth_charts[kind][7].slots[0].player_id = listed->id;
  idle->value.defensive_value_talent[7] = 90;
  // A natural rating far above the depth chart's score wins in a blowout.
  EXPECT_EQ(choose_substitute(game, 1, 7, false, nullptr), idle);
  // Not in a copy of the game made for a simulation.
  game->simulated_copy = 1;
  EXPECT_EQ(choose_substitute(game, 1, 7, false, nullptr), listed);
}

// The blowout's rested players come in where they have a natural rating: at
// designated hitter nobody has one, so the bench is searched as usual and a
// player who played yesterday is not passed over for a rested one.
TEST_F(LineupChanges, BlowoutRestsOnlyPlayersWithANaturalRatingThere)
{
  start_game(true, 13, 9);
  set_score(0, 9);
  ASSERT_NE(db.world, nullptr);
  db.world->current_date = CALENDAR_DATE(15, 6, 2023);
  std::vector<PLAYER*> bench = bench_fielders(1);
  static PLAYER* played_yesterday = nullptr;
  played_yesterday = bench[1];
  PLAYER* rested = bench[2];
  keep_bench(1, {played_yesterday, rested});
  played_yesterday->value.offensive_value_vsr = 90;
  rested->value.offensive_value_vsr = 50;
  played_yesterday->value.defensive_value_talent[7] = 80;
  rested->value.defensive_value_talent[7] = 80;
  const auto saved_last = PINCH_SERVICES::last_game_date;
  PINCH_SERVICES::last_game_date = [](const PLAYER* p, CALENDAR_DATE* date) {
    if (p != played_yesterday)
      return false;
    *date = CALENDAR_DATE(14, 6, 2023);
    return true;
  };
  EXPECT_EQ(choose_substitute(game, 1, 10, false, nullptr), played_yesterday);
  // In the field the natural rating still brings the rested player in.
  EXPECT_EQ(choose_substitute(game, 1, 7, false, nullptr), rested);
  PINCH_SERVICES::last_game_date = saved_last;
}

TEST_F(LineupChanges, FirstBasemanHoldsAFastRunnerAlone)
{
  start_game(false);
  PLAYER* runner = at(0, 0);
  game->runners[0] = runner;
  runner->ratings.running.speed = 10;
  runner->ratings.running.stealing = 10;
  runner->ratings.running.baserunning = 30;
  const int bar = 40 - 2 * game->get_strategy_value(1, game->pitcher, 24);
  runner->ratings.running.baserunning = static_cast<uint8>(bar + 1);
  EXPECT_TRUE(decide_first_baseman_holds(game));
  runner->ratings.running.baserunning = static_cast<uint8>(bar);
  EXPECT_FALSE(decide_first_baseman_holds(game));
  runner->ratings.running.baserunning = static_cast<uint8>(bar + 1);
  // The values of this game count: a running injury halves them.
  const auto saved_values = PREPITCH_SERVICES::running_values;
  PREPITCH_SERVICES::running_values = [](const GAME*, const PLAYER* p) {
    GAME_RUNNING_VALUES v;
    v.speed = p->ratings.running.speed / 2;
    v.stealing = p->ratings.running.stealing / 2;
    v.baserunning = p->ratings.running.baserunning / 2;
    return v;
  };
  EXPECT_FALSE(decide_first_baseman_holds(game));
  runner->ratings.running.speed = static_cast<uint8>(2 * bar + 2);
  EXPECT_TRUE(decide_first_baseman_holds(game));
  PREPITCH_SERVICES::running_values = saved_values;
  game->runners[1] = at(0, 1);
  EXPECT_FALSE(decide_first_baseman_holds(game));
}

}  // namespace
