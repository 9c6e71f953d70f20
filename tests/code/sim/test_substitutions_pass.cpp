// The computer manager's substitution pass: lineup repair, late-inning
// defensive replacements, double switches, defensive chains, spring-training
// changes, and a legal lineup after every pass.
#include <gtest/gtest.h>

#include <string>

#include "test_substitutions_support.h"

namespace {

class SubstitutionPass : public SubstitutionFixture {
 protected:
  // The home side fields with a lead; the bench player p is the depth
  // chart's defensive substitute in left field and defends better there.
  PLAYER* prepare_left_field_sub(int inning, int lead, int def_sub_inning, int def_sub_lead)
  {
    start_game(false, 13, inning);
    set_score(lead < 0 ? -lead : 0, lead > 0 ? lead : 0);
    team(1)->def_sub_inning = static_cast<int8>(def_sub_inning);
    team(1)->def_sub_lead = static_cast<int8>(def_sub_lead);
    PLAYER* sub = bench_player(1, 3);
    set_defensive_sub(1, 7, sub);
    state(sub)->position_ratings[7] = 140;
    const int lf = slot_with_position(1, 7);
    state(at(1, lf))->position_ratings[7] = 60;
    state(at(1, lf))->plate_appearances = 2;
    game->batting_order_slot[1] = static_cast<int16>((lf + 5) % 9);  // not due soon
    return sub;
  }
  bool plays(int side, PLAYER* p, int position)
  {
    const int k = slot_with_position(side, position);
    return k >= 0 && at(side, k) == p;
  }
};

TEST_F(SubstitutionPass, LineupStaysLegalAfterRepairs)
{
  enum { NEW_PITCHER, FIELDER_LEAVES, DH_LEAVES, NO_PITCHER, NO_BENCH, PINCH_HITTER_STAYS };
  struct CASE {
    const char* name;
    int kind;
    bool dh;
    int fielders;
  } cases[] = {
      {"new pitcher", NEW_PITCHER, false, 13},   {"new pitcher, DH", NEW_PITCHER, true, 13},
      {"fielder leaves", FIELDER_LEAVES, false, 13}, {"fielder leaves, DH", FIELDER_LEAVES, true, 13},
      {"DH leaves", DH_LEAVES, true, 13},        {"no pitcher", NO_PITCHER, false, 13},
      {"no pitcher, DH", NO_PITCHER, true, 13},  {"no bench", NO_BENCH, false, 8},
      {"pinch hitter stays in", PINCH_HITTER_STAYS, false, 13},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    start_game(c.dh, c.fielders, 5);
    PLAYER* new_pitcher = nullptr;
    PLAYER* leaving = nullptr;
    switch (c.kind) {
      case NEW_PITCHER:
        new_pitcher = free_reliever(1);
        break;
      case FIELDER_LEAVES:
      case NO_BENCH:
        leaving = at(1, slot_with_position(1, 6));
        state(leaving)->game_flags[GAME_FLAG_MUST_LEAVE] = 1;
        // No bench: nor any unused pitcher, who would otherwise play the field.
        if (c.kind == NO_BENCH)
          for (PLAYER* p : created[1])
            if (p->position == 1 && game->pitchers_used[1].index_of(p) < 0)
              game->pitchers_used[1].add(p);
        break;
      case DH_LEAVES:
        leaving = at(1, slot_with_position(1, 10));
        state(leaving)->game_flags[GAME_FLAG_MUST_LEAVE] = 1;
        break;
      case NO_PITCHER: {
        PLAYER* sp = game->sides[1].defense_by_position[1];
        game->remove_player(1, sp, true);
        break;
      }
      case PINCH_HITTER_STAYS: {
        const int k = slot_with_position(1, 4);
        ASSERT_TRUE(game->insert_player_lineup(1, bench_player(1, 4), k, 11));
        break;
      }
    }
    game->make_substitutions(1, new_pitcher);
    EXPECT_EQ(play_fault(1), "");
    if (new_pitcher) {
      EXPECT_EQ(game->sides[1].defense_by_position[1], new_pitcher);
    }
    if (leaving) {
      EXPECT_FALSE(game->is_in_batting_order(1, leaving->id));
    }
    if (c.kind == NO_BENCH) {
      const int k = slot_with_position(1, 6);
      ASSERT_GE(k, 0);
      EXPECT_LT(game->sides[1].batting_order[k].player_id, 0);  // a temporary player
    }
    reset();
  }
}

TEST_F(SubstitutionPass, LateInningDefensiveReplacementFollowsTheLeadSetting)
{
  struct CASE {
    int inning;
    int lead;
    int def_sub_lead;
    bool replaced;
  } cases[] = {
      {8, 3, 2, false},   // "Leading by 2 runs or less"
      {8, 3, -2, true},   // "Leading by 2 runs or more"
      {8, 3, 0, true},    // any lead
      {7, 3, 0, false},   // before the setting's inning
      {8, 0, 0, false},   // no lead
      {8, -1, 0, false},  // trailing
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.inning * 100 + c.lead * 10 + c.def_sub_lead);
    PLAYER* sub = prepare_left_field_sub(c.inning, c.lead, 8, c.def_sub_lead);
    game->make_substitutions(1, nullptr);
    EXPECT_EQ(plays(1, sub, 7), c.replaced);
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
}

TEST_F(SubstitutionPass, RegularDueToBatSoonStaysUntilTheNinth)
{
  for (int inning : {8, 9}) {
    SCOPED_TRACE(inning);
    PLAYER* sub = prepare_left_field_sub(inning, 2, 7, 0);
    const int lf = slot_with_position(1, 7);
    game->batting_order_slot[1] = static_cast<int16>((lf + 7) % 9);  // two batters before him
    game->make_substitutions(1, nullptr);
    EXPECT_EQ(plays(1, sub, 7), inning == 9);
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
}

TEST_F(SubstitutionPass, TiredDefensiveCatcherStaysOnTheBenchOnceTheRegularHasBatted)
{
  for (int freshness : {94, 95}) {
    SCOPED_TRACE(freshness);
    start_game(false, 13, 8);
    set_score(0, 2);
    team(1)->def_sub_inning = 8;
    team(1)->def_sub_lead = 0;
    PLAYER* sub = bench_player(1, 2);
    set_defensive_sub(1, 2, sub);
    state(sub)->position_ratings[2] = 150;
    state(sub)->condition_now = static_cast<uint8>(freshness);
    const int c = slot_with_position(1, 2);
    state(at(1, c))->position_ratings[2] = 80;
    state(at(1, c))->plate_appearances = 3;
    game->batting_order_slot[1] = static_cast<int16>((c + 5) % 9);
    game->make_substitutions(1, nullptr);
    EXPECT_EQ(plays(1, sub, 2), freshness == 95);
    reset();
  }
}

TEST_F(SubstitutionPass, DoubleSwitchOnlyEarlyOrForALateInningReliever)
{
  struct CASE {
    int inning;
    bool late_entry;
    bool double_switch;
  } cases[] = {
      {8, false, false},
      {8, true, true},
      {6, false, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.inning * 10 + c.late_entry);
    start_game(false, 13, c.inning);
    game->outs = 1;
    const int ps = game->pitcher_batting_slot[1];
    game->batting_order_slot[1] = static_cast<int16>((ps + 7) % 9);  // two batters before the pitcher
    PLAYER* reliever = free_reliever(1);
    state(reliever)->energy = 40;
    state(reliever)->late_inning_entry = c.late_entry ? 1 : 0;
    game->make_substitutions(1, reliever);
    EXPECT_EQ(play_fault(1), "");
    EXPECT_EQ(game->sides[1].defense_by_position[1], reliever);
    EXPECT_EQ(at(1, ps) != reliever, c.double_switch);
    reset();
  }
}

TEST_F(SubstitutionPass, DefensiveSubstitutesPointingAtEachOthersPositionsAreNotMoved)
{
  start_game(false, 13, 8);
  set_score(0, 2);
  team(1)->def_sub_inning = 7;
  team(1)->def_sub_lead = 0;
  const int k2b = slot_with_position(1, 4), kss = slot_with_position(1, 6);
  PLAYER* second = at(1, k2b);
  PLAYER* short_stop = at(1, kss);
  set_defensive_sub(1, 4, short_stop);
  set_defensive_sub(1, 6, second);
  state(short_stop)->position_ratings[4] = 200;
  state(second)->position_ratings[6] = 200;
  game->make_substitutions(1, nullptr);
  EXPECT_TRUE(plays(1, second, 4));
  EXPECT_TRUE(plays(1, short_stop, 6));
  EXPECT_EQ(play_fault(1), "");
}

TEST_F(SubstitutionPass, DefensiveChainMovesABetterFielderOver)
{
  start_game(false, 13, 8);
  set_score(0, 2);
  team(1)->def_sub_inning = 7;
  team(1)->def_sub_lead = 0;
  const int k2b = slot_with_position(1, 4), kss = slot_with_position(1, 6);
  PLAYER* second = at(1, k2b);
  PLAYER* short_stop = at(1, kss);
  PLAYER* bench_ss = bench_player(1, 6);
  ASSERT_NE(bench_ss, nullptr);
  // The second baseman is the better shortstop; a bench shortstop can play
  // second.
  set_defensive_sub(1, 6, second);
  state(second)->position_ratings[6] = 180;
  state(second)->position_ratings[4] = 60;
  state(short_stop)->position_ratings[6] = 60;
  state(bench_ss)->position_ratings[4] = 150;
  state(at(1, kss))->plate_appearances = 2;
  game->batting_order_slot[1] = static_cast<int16>((kss + 5) % 9);
  game->make_substitutions(1, nullptr);
  EXPECT_TRUE(plays(1, second, 6));
  const GAME::SUB_PLAYER_MARKS* m = game->get_sub_marks(second, false);
  ASSERT_NE(m, nullptr);
  ASSERT_GT(m->entry_code_count, 0);
  EXPECT_EQ(m->entry_codes[0], SUB_CODE_CHAIN);
  EXPECT_EQ(play_fault(1), "");
}

TEST_F(SubstitutionPass, SpringTrainingRegularsLeaveOnlyInTheMiddleInnings)
{
  for (int inning : {6, 8}) {
    SCOPED_TRACE(inning);
    scheduled.game_type = GT_SPRING;
    start_game(false, 13, inning);
    game->inning_start = 1;
    // Rusty regulars always leave when the rule applies.
    for (int k = 0; k < 9; ++k) {
      PLAYER* p = at(1, k);
      if (p == game->sides[1].defense_by_position[1])
        continue;
      state(p)->started_game = 1;
      state(p)->plate_appearances = 2;
      p->rust = 30;
    }
    PLAYER* regulars[9];
    for (int k = 0; k < 9; ++k)
      regulars[k] = at(1, k);
    game->make_substitutions(1, nullptr);
    int changed = 0;
    for (int k = 0; k < 9; ++k)
      changed += at(1, k) != regulars[k] ? 1 : 0;
    if (inning == 8) {
      EXPECT_EQ(changed, 0);
    } else {
      EXPECT_GT(changed, 0);
    }
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
  scheduled.game_type = GT_REGULAR;
}

TEST_F(SubstitutionPass, RemovingTheComputersInjuredPitcherBringsInAReliever)
{
  start_game(false, 13, 5);
  PLAYER* sp = game->sides[1].defense_by_position[1];
  state(sp)->game_flags[GAME_FLAG_MUST_LEAVE] = 1;
  game->remove_player(1, sp, false);
  PLAYER* now = game->sides[1].defense_by_position[1];
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, sp);
  EXPECT_EQ(game->pitcher, now);
  EXPECT_EQ(play_fault(1), "");
}

TEST_F(SubstitutionPass, FinalSwapNeedsAClearDefensiveGain)
{
  // The defensive replacement in left field also plays right; swapping him
  // with the right fielder gains 0.6 x his rating in right - 82 weighted points.
  struct CASE {
    int rating_in_right;
    bool swapped;
  } cases[] = {{150, false}, {160, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.rating_in_right);
    PLAYER* sub = prepare_left_field_sub(8, 3, 8, 0);
    const int rf = slot_with_position(1, 9);
    PLAYER* right = at(1, rf);
    state(sub)->position_ratings[9] = static_cast<int16>(c.rating_in_right);
    state(right)->position_ratings[9] = 100;
    state(right)->position_ratings[7] = 100;
    game->make_substitutions(1, nullptr);
    EXPECT_EQ(plays(1, sub, 9), c.swapped);
    EXPECT_EQ(plays(1, right, 7), c.swapped);
    EXPECT_EQ(plays(1, sub, 7), !c.swapped);
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
}

TEST_F(SubstitutionPass, LongGameOfChangesKeepsTheLineupLegal)
{
  // Injuries, pitching changes and changing scores over many passes, until
  // the bench is used up and temporary players fill in.
  for (bool dh : {false, true}) {
    SCOPED_TRACE(dh);
    start_game(dh, 13, 1);
    team(1)->def_sub_inning = 7;
    team(1)->def_sub_lead = 0;
    for (int round = 0; round < 40; ++round) {
      SCOPED_TRACE(round);
      scheduled.innings = static_cast<uint8>(1 + round % 12);
      set_score(round % 4, round % 7);
      game->batting_order_slot[1] = static_cast<int16>(round % 9);
      game->outs = static_cast<int16>(round % 3);
      PLAYER* new_pitcher = nullptr;
      if (round % 3 == 0) {
        const int k = slot_with_position(1, 2 + round % 8);
        ASSERT_GE(k, 0);
        state(at(1, k))->game_flags[GAME_FLAG_MUST_LEAVE] = 1;
      } else if (round % 3 == 1) {
        new_pitcher = free_reliever(1);
      }
      for (int k = 0; k < 9; ++k)
        if (PLAYER* p = at(1, k))
          state(p)->plate_appearances = static_cast<uint8>(round % 4);
      game->make_substitutions(1, new_pitcher);
      ASSERT_EQ(play_fault(1), "");
    }
    reset();
  }
}

TEST_F(SubstitutionPass, ThreeWayRotationNeedsAGainAboveForty)
{
  // A weak defensive replacement in left field, a right fielder who plays
  // center and a center fielder who plays left: the rotation gains
  // 0.6 x the replacement's rating in right - 29.75 weighted points.
  struct CASE {
    int rating_in_right;
    bool rotated;
  } cases[] = {{110, false}, {120, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.rating_in_right);
    PLAYER* sub = prepare_left_field_sub(8, 3, 8, 0);
    PLAYER* left = at(1, slot_with_position(1, 7));
    PLAYER* right = at(1, slot_with_position(1, 9));
    PLAYER* center = at(1, slot_with_position(1, 8));
    state(sub)->position_ratings[7] = 45;
    state(sub)->position_ratings[9] = static_cast<int16>(c.rating_in_right);
    state(left)->position_ratings[7] = 30;
    state(right)->position_ratings[9] = 100;
    state(right)->position_ratings[8] = 100;
    state(center)->position_ratings[8] = 100;
    state(center)->position_ratings[7] = 100;
    game->make_substitutions(1, nullptr);
    EXPECT_EQ(plays(1, sub, 9), c.rotated);
    EXPECT_EQ(plays(1, right, 8), c.rotated);
    EXPECT_EQ(plays(1, center, 7), c.rotated);
    EXPECT_EQ(plays(1, sub, 7), !c.rotated);
    EXPECT_EQ(play_fault(1), "");
    reset();
  }
}

}  // namespace
