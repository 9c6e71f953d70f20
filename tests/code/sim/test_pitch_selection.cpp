// Pitch selection: the count tables, plate appearances that end as their
// drawn result says, the orders, the batter's eye, pitch type and speed,
// checked swings, framing and the introductions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game_setup.h"
#include "narration.h"
#include "test_pitch_fixture.h"

using pitch_test::END_PITCH;
using pitch_test::END_STRIKEOUT;
using pitch_test::END_WALK;
using pitch_test::PA_PLAYED;
using pitch_test::play_plate_appearance;

// Every table row: bounds rise to n; the strikeout never gives ball four or
// ends the plate appearance in play; the walk never gives strike three.
TEST(PitchTables, RowsAreOrderedAndFitTheirResult)
{
  for (int pa : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    for (int power : {50, 100, 150}) {
      for (int balls = 0; balls <= 3; ++balls) {
        for (int strikes = 0; strikes <= 2; ++strikes) {
          const PITCH_TABLE_ROW row = pitch_table_row(pa, balls, strikes, power, 100);
          ASSERT_GT(row.n, 0) << pa << " " << balls << "-" << strikes;
          // Ball, swinging, called and foul bounds rise; every draw 1..n has
          // a result (at 3-0 a small n can stop below the foul bound, so the
          // plate appearance then never ends on the pitch).
          int last = 0;
          for (int k = 0; k < 4; ++k) {
            if (row.bound[k] < 0)
              continue;
            EXPECT_GE(row.bound[k], last) << pa << " " << balls << "-" << strikes;
            last = row.bound[k];
          }
          EXPECT_GE(std::max(last, row.bound[PITCH_RESULT_PA_ENDS]), row.n) << pa << " " << balls << "-" << strikes;
          EXPECT_GE(pitch_result_from_row(row, 1), 0);
          EXPECT_GE(pitch_result_from_row(row, row.n), 0);
          if (pa == PA_STRIKEOUT || pa == PA_WALK) {
            EXPECT_LT(row.bound[PITCH_RESULT_PA_ENDS], 0);
          }
          if (pa == PA_STRIKEOUT && balls == 3) {
            EXPECT_LT(row.bound[PITCH_RESULT_BALL], 0);
          }
          if (pa == PA_WALK && strikes == 2) {
            EXPECT_LT(row.bound[PITCH_RESULT_SWINGING_STRIKE], 0);
            EXPECT_LT(row.bound[PITCH_RESULT_CALLED_STRIKE], 0);
          }
        }
      }
    }
  }
  // The 3-0 rows of balls in play grow with the batter's power.
  EXPECT_EQ(pitch_table_row(PA_SINGLE, 3, 0, 150, 50).n, 870);
  EXPECT_EQ(pitch_table_row(PA_SINGLE, 3, 0, 120, 50).n, 770);
  EXPECT_EQ(pitch_table_row(PA_SINGLE, 3, 0, 50, 130).n, 770);
  EXPECT_EQ(pitch_table_row(PA_SINGLE, 3, 0, 50, 50).n, 659);
  EXPECT_EQ(pitch_table_row(PA_GROUND_OUT, 3, 0, 100, 50).n, 1800);
  EXPECT_EQ(pitch_table_row(PA_FLY_OUT, 3, 0, 50, 50).n, 1433);
  EXPECT_EQ(pitch_table_row(0, 0, 0, 50, 50).n, 0);
  EXPECT_EQ(pitch_table_row(PA_SINGLE, 4, 0, 50, 50).n, 0);
}

// Each result's plate appearances end as it says: the walk on ball four,
// the strikeout on strike three, the others on an ending pitch; for
// batters of low, neutral and high eye and both sides of the plate.
TEST_F(PitchFixture, PlateAppearancesEndAsTheirResultSays)
{
  league()->avg_rating_eye = 100;
  for (int eye : {40, 100, 180}) {
    player(1)->ratings.batting.eye = static_cast<uint8>(eye);
    game->half_inning_pitches = 0;
    int pitches = 0;
    for (int pa : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
      for (int i = 0; i < 400; ++i) {
        game->batter_bats_left = static_cast<uint8>(i % 2);
        const PA_PLAYED played = play_plate_appearance(game.get(), pa);
        pitches += played.pitches;
        ASSERT_EQ(played.pa_result, pa) << "result changed without orders or framing";
        const pitch_test::PA_END expected = pa == PA_STRIKEOUT ? END_STRIKEOUT : pa == PA_WALK ? END_WALK : END_PITCH;
        ASSERT_EQ(played.end, expected) << "pa " << pa << " eye " << eye << " after " << played.pitches;
        if (pa == PA_STRIKEOUT) {
          EXPECT_TRUE(played.last_result == PITCH_RESULT_SWINGING_STRIKE ||
                      played.last_result == PITCH_RESULT_CALLED_STRIKE);
        }
      }
    }
    EXPECT_EQ(game->half_inning_pitches, pitches);
  }
}

// The pitch record of a thrown pitch: its result byte, strike flag, a type
// the pitcher throws and a speed; without a batter a strike down the middle.
TEST_F(PitchFixture, PitchRecordDescribesThePitch)
{
  for (int i = 0; i < 500; ++i) {
    game->balls = static_cast<int16>(i % 4);
    game->strikes = static_cast<int16>(i % 3);
    game->pa_result = 1 + i % 11;
    game->throw_pitch();
    const PITCH_RECORD& p = game->pitches.current;
    EXPECT_EQ(pitch_result_of(p), game->pitch_result);
    EXPECT_EQ(pitch_is_strike(p), game->pitch_result >= 1 && game->pitch_result <= 3);
    const int type = pitch_type_of(p);
    EXPECT_TRUE(type == PITCH_FASTBALL || type == PITCH_SLIDER || type == PITCH_CHANGEUP) << type;
    EXPECT_TRUE(pitch_speed_of(p) >= 60 && pitch_speed_of(p) <= 100) << pitch_speed_of(p);
    game->archive_pitches();
  }
  // A result never drawn is drawn before the pitch.
  game->pa_result = -1;
  game->throw_pitch();
  EXPECT_TRUE(game->pa_result >= PA_STRIKEOUT && game->pa_result <= PA_CATCHER_INTERFERENCE) << game->pa_result;

  game->batter = nullptr;
  const int before = game->half_inning_pitches;
  game->throw_pitch();
  EXPECT_EQ(game->pitch_result, PITCH_RESULT_CALLED_STRIKE);
  EXPECT_EQ(pitch_column_of(game->pitches.current), 3);
  EXPECT_EQ(pitch_row_of(game->pitches.current), 4);
  EXPECT_EQ(pitch_result_of(game->pitches.current), PITCH_RESULT_CALLED_STRIKE);
  EXPECT_EQ(game->half_inning_pitches, before);
}

// "Intentional Walk": no pitch from 2017 on; before, four balls far outside
// in row 7. "Pitch Out": a ball in row 7. "Hit Batter": the first pitch ends.
TEST_F(PitchFixture, FieldingOrders)
{
  game->defense_order = DEFENSE_INTENTIONAL_WALK;
  game->pa_result = PA_SINGLE;
  game->throw_pitch();
  EXPECT_EQ(game->pitch_result, PITCH_RESULT_PA_ENDS);
  EXPECT_EQ(game->pa_result, PA_WALK);
  EXPECT_FALSE(game->pitches.has_current);
  EXPECT_EQ(game->half_inning_pitches, 0);

  league()->historical_year = 1990;
  for (bool left : {false, true}) {
    game->batter_bats_left = left ? 1 : 0;
    // The batter does not swing at an intentional ball, even on a hit and run.
    game->offense_order = left ? OFFENSE_HIT_AND_RUN : OFFENSE_SWING_AWAY;
    const PA_PLAYED played = play_plate_appearance(game.get(), PA_SINGLE);
    EXPECT_EQ(played.end, END_WALK);
    EXPECT_EQ(played.pitches, 4);
    const PITCH_LIST* pitches = game->get_pitches_previous_pa();
    ASSERT_EQ(pitches->count(), 4);
    for (const PITCH_RECORD& p : pitches->records) {
      EXPECT_EQ(pitch_row_of(p), 7);
      EXPECT_EQ(pitch_column_of(p), left ? 0 : 6);
      EXPECT_EQ(pitch_type_of(p), PITCH_FASTBALL);
      const PITCH_CELL_RANGE cx = pitch_column_range(pitch_column_of(p));
      const int shift = left ? -30 : 30;
      EXPECT_TRUE(pitch_offset_x_of(p) >= cx.lo - shift && pitch_offset_x_of(p) < cx.hi - shift) << pitch_offset_x_of(p);
    }
  }

  game->offense_order = OFFENSE_SWING_AWAY;
  game->defense_order = DEFENSE_PITCH_OUT;
  for (int balls = 0; balls <= 3; ++balls) {
    game->balls = static_cast<int16>(balls);
    game->strikes = 1;
    game->pa_result = PA_OUT_IN_PLAY;
    game->throw_pitch();
    EXPECT_EQ(game->pitch_result, PITCH_RESULT_BALL);
    EXPECT_EQ(game->pa_result, balls == 3 ? PA_WALK : PA_OUT_IN_PLAY);
    EXPECT_EQ(pitch_row_of(game->pitches.current), 7);
  }

  game->defense_order = DEFENSE_HIT_BATTER;
  // At every count the pitch that hits the batter is on his side, rows 2-4
  // (at 3-0 too, where strikes come down the middle).
  for (int i = 0; i < 48; ++i) {
    game->batter_bats_left = static_cast<uint8>(i % 2);
    game->balls = static_cast<int16>((i / 2) % 4);
    game->strikes = static_cast<int16>((i / 8) % 3);
    game->pa_result = PA_HIT_BY_PITCH;
    game->throw_pitch();
    ASSERT_EQ(game->pitch_result, PITCH_RESULT_PA_ENDS);
    EXPECT_EQ(pitch_column_of(game->pitches.current), i % 2 ? 6 : 0) << game->balls << "-" << game->strikes;
    EXPECT_TRUE(pitch_row_of(game->pitches.current) >= 2 && pitch_row_of(game->pitches.current) <= 4);
    game->archive_pitches();
  }
  for (int pa : {PA_HIT_BY_PITCH, PA_CATCHER_INTERFERENCE}) {
    for (int i = 0; i < 50; ++i) {
      const PA_PLAYED played = play_plate_appearance(game.get(), pa);
      EXPECT_EQ(played.pitches, 1);
      EXPECT_EQ(played.end, END_PITCH);
    }
  }
}

// "Take Pitch" and steals: the batter never swings, so no swinging strike
// and no foul; a hit by pitch still ends the plate appearance.
// "Hit & Run": the batter swings at everything.
TEST_F(PitchFixture, BattingOrders)
{
  for (int order : {static_cast<int>(OFFENSE_TAKE_PITCH), static_cast<int>(OFFENSE_STEAL_SECOND), 10}) {
    game->offense_order = order;
    for (int i = 0; i < 1500; ++i) {
      game->balls = static_cast<int16>(i % 3);
      game->strikes = static_cast<int16>(i % 2);
      game->pa_result = i % 2 ? PA_OUT_IN_PLAY : PA_HOME_RUN;
      game->throw_pitch();
      EXPECT_TRUE(game->pitch_result == PITCH_RESULT_BALL || game->pitch_result == PITCH_RESULT_CALLED_STRIKE)
          << order << ": " << game->pitch_result;
      game->archive_pitches();
    }
  }
  game->offense_order = OFFENSE_TAKE_PITCH;
  game->defense_order = DEFENSE_HIT_BATTER;
  game->balls = 0;
  game->strikes = 0;
  game->pa_result = PA_HIT_BY_PITCH;
  game->throw_pitch();
  EXPECT_EQ(game->pitch_result, PITCH_RESULT_PA_ENDS);
  // Take with two strikes: a called strike is the strikeout; with three
  // balls a ball is the walk.
  game->defense_order = 1;
  int strikeouts = 0, walks = 0;
  for (int i = 0; i < 400; ++i) {
    game->balls = static_cast<int16>(i % 2 ? 3 : 0);
    game->strikes = static_cast<int16>(i % 2 ? 0 : 2);
    game->pa_result = PA_SINGLE;
    game->throw_pitch();
    if (game->strikes == 2 && game->pitch_result == PITCH_RESULT_CALLED_STRIKE) {
      EXPECT_EQ(game->pa_result, PA_STRIKEOUT);
      ++strikeouts;
    }
    if (game->balls == 3 && game->pitch_result == PITCH_RESULT_BALL) {
      EXPECT_EQ(game->pa_result, PA_WALK);
      ++walks;
    }
  }
  EXPECT_GT(strikeouts, 0);
  EXPECT_GT(walks, 0);

  game->offense_order = OFFENSE_HIT_AND_RUN;
  int contact = 0;
  for (int i = 0; i < 1000; ++i) {
    game->balls = 0;
    game->strikes = static_cast<int16>(i % 3);
    game->pa_result = PA_WALK;
    game->throw_pitch();
    EXPECT_TRUE(game->pitch_result == PITCH_RESULT_PA_ENDS || game->pitch_result == PITCH_RESULT_SWINGING_STRIKE ||
                game->pitch_result == PITCH_RESULT_FOUL)
        << game->pitch_result;
    if (game->pitch_result == PITCH_RESULT_PA_ENDS) {
      ++contact;
      EXPECT_TRUE(game->pa_result == PA_SINGLE || game->pa_result == PA_OUT_IN_PLAY);
    }
    if (game->pitch_result == PITCH_RESULT_SWINGING_STRIKE && game->strikes == 2) {
      EXPECT_EQ(game->pa_result, PA_STRIKEOUT);
    }
  }
  EXPECT_GT(contact, 100);
}

// A patient batter takes or fouls off pitches that would have ended the
// plate appearance; an impatient one ends it early.
TEST_F(PitchFixture, BattersEyeMovesTheEndingPitch)
{
  league()->avg_rating_eye = 100;
  auto ending_share = [&](int eye) {
    player(1)->ratings.batting.eye = static_cast<uint8>(eye);
    int ends = 0;
    for (int i = 0; i < 6000; ++i) {
      game->balls = 0;
      game->strikes = 0;
      game->pa_result = PA_SINGLE;
      game->throw_pitch();
      ends += game->pitch_result == PITCH_RESULT_PA_ENDS;
      game->archive_pitches();
    }
    return ends / 6000.0;
  };
  const double neutral = ending_share(100);
  EXPECT_NEAR(neutral, (36533.0 - 30023.0) / 36533.0, 0.02);
  EXPECT_LT(ending_share(200), neutral - 0.05);
  EXPECT_GT(ending_share(30), neutral + 0.05);
  EXPECT_EQ(game->get_eye_index(player(1)), 30);
  league()->avg_rating_eye = 0;
  EXPECT_EQ(game->get_eye_index(player(1)), 100);
}

// Pitch types and speeds: a knuckleball is always 65-73 mph; a pitcher
// past his limit throws slower; a one-pitch pitcher throws that pitch.
TEST_F(PitchFixture, PitchTypeAndSpeed)
{
  PLAYER* mound = player(6);
  mound->ratings.pitches = PITCH_RATINGS();
  mound->ratings.pitches.knuckleball = 80;
  mound->ratings.pitches.fastball = 40;
  int knuckleballs = 0;
  for (int i = 0; i < 2000; ++i) {
    game->balls = static_cast<int16>(i % 4);
    game->strikes = static_cast<int16>(i % 3);
    game->pa_result = PA_OUT_IN_PLAY;
    game->throw_pitch();
    if (pitch_type_of(game->pitches.current) == PITCH_KNUCKLEBALL) {
      ++knuckleballs;
      EXPECT_TRUE(pitch_speed_of(game->pitches.current) >= 65 && pitch_speed_of(game->pitches.current) <= 73);
    }
    game->archive_pitches();
  }
  EXPECT_GT(knuckleballs, 1000);

  mound->ratings.pitches = PITCH_RATINGS();
  mound->ratings.pitches.fastball = 70;
  mound->ratings.pitching_misc.velocity = 16;
  auto average_speed = [&](int thrown) {
    mound_state()->pitch_count = static_cast<int16>(thrown);
    long total = 0;
    for (int i = 0; i < 2000; ++i) {
      game->balls = 0;
      game->strikes = 0;
      game->pa_result = PA_OUT_IN_PLAY;
      game->throw_pitch();
      EXPECT_EQ(pitch_type_of(game->pitches.current), PITCH_FASTBALL);
      total += pitch_speed_of(game->pitches.current);
      game->archive_pitches();
    }
    return total / 2000.0;
  };
  const double fresh = average_speed(0);
  EXPECT_NEAR(fresh, 97.0, 1.5);
  EXPECT_LT(average_speed(130), fresh - 5.0);

  // No rated pitch: the fastball.
  mound->ratings.pitches = PITCH_RATINGS();
  game->throw_pitch();
  EXPECT_EQ(pitch_type_of(game->pitches.current), PITCH_FASTBALL);
  EXPECT_EQ(pitch_repertoire_of(mound).count, 0);
  // The repertoire's first pitch is the primary one of the game pitch list.
  mound->ratings.pitches.slider = 90;
  mound->ratings.pitches.fastball = 50;
  mound->ratings.pitches.sinker = 40;
  mound->ratings.pitching_misc.ground_fly = 70;
  const PITCH_REPERTOIRE list = pitch_repertoire_of(mound);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.type[0], PITCH_SINKER);
  EXPECT_EQ(list.type[1], PITCH_FASTBALL);
  EXPECT_EQ(list.type[2], PITCH_SLIDER);
}

// A pitcher past his limit who has given up more than five runs in a
// blowout gives in: about half his pitches end the plate appearance, 5 mph
// slower; never for a strikeout or a walk, nor in a close game.
TEST_F(PitchFixture, TiredPitcherInABlowoutGivesIn)
{
  BASIC_PITCHING_STATS line;
  line.r = 6;
  player(6)->current_game_pitching_line = &line;
  mound_state()->pitch_count = 120;
  double speed[2] = {};
  int pitches[2] = {};
  auto ending_share = [&](int pa) {
    int ends = 0;
    for (int i = 0; i < 4000; ++i) {
      game->balls = 1;
      game->strikes = 1;
      game->pa_result = pa;
      game->throw_pitch();
      ends += game->pitch_result == PITCH_RESULT_PA_ENDS;
      speed[game->give_up_pitch] += pitch_speed_of(game->pitches.current);
      ++pitches[game->give_up_pitch];
      game->archive_pitches();
    }
    return ends / 4000.0;
  };
  scheduled.runs0 = 2;
  scheduled.runs1 = 5;
  const double close = ending_share(PA_OUT_IN_PLAY);
  EXPECT_EQ(game->give_up_pitch, 0);
  scheduled.runs1 = 9;
  const double blowout = ending_share(PA_OUT_IN_PLAY);
  EXPECT_NEAR(blowout, close + 0.5 * (1.0 - close), 0.04);
  ASSERT_GT(pitches[1], 1000);
  EXPECT_NEAR(speed[0] / pitches[0] - speed[1] / pitches[1], 5.0, 1.0);
  EXPECT_EQ(ending_share(PA_STRIKEOUT), 0.0);
  EXPECT_EQ(ending_share(PA_WALK), 0.0);
  player(6)->current_game_pitching_line = nullptr;
}

// Checked swings: only on pitches that do not end the plate appearance, never
// with a runner going or on an intentional ball; a keener eye checks more.
TEST_F(PitchFixture, CheckedSwings)
{
  auto checked_share = [&](int eye2) {
    player(1)->ratings.batting_talent_2.eye = static_cast<uint8>(eye2);
    int checked = 0;
    for (int i = 0; i < 6000; ++i) {
      game->balls = static_cast<int16>(i % 3);
      game->strikes = static_cast<int16>(i % 2);
      game->pa_result = i % 3 == 0 ? PA_STRIKEOUT : PA_OUT_IN_PLAY;
      game->throw_pitch();
      if (game->checked_swing) {
        ++checked;
        EXPECT_TRUE(game->pitch_result != PITCH_RESULT_PA_ENDS || game->pa_result == PA_STRIKEOUT ||
                    game->pa_result == PA_WALK);
      }
      game->archive_pitches();
    }
    return checked;
  };
  const int plain = checked_share(0);
  const int keen = checked_share(250);
  EXPECT_GT(plain, 0);
  EXPECT_GT(keen, plain);
  game->runner_going[0] = 1;
  EXPECT_EQ(checked_share(250), 0);
  game->runner_going[0] = 0;
  game->defense_order = DEFENSE_INTENTIONAL_WALK;
  league()->historical_year = 1990;
  EXPECT_EQ(checked_share(250), 0);
}

// Framing: only on taken balls and called strikes on the edge (classes 2
// and 3), never on a checked swing or an edge-moved pitch nor with the
// impact off; the call redraws the result (the walk or strikeout at full
// count) and is credited to the catcher; a good catcher gains more than
// he loses.
TEST_F(PitchFixture, FramingSwaysTheCallOnTheEdge)
{
  league()->avg_rating_fielding[2] = 100;
  GAME_PLAYER_STATE* catcher = game->find_player_state(player(7));
  auto run = [&](int strength, int* gained, int* lost) {
    catcher->position_ratings[2] = static_cast<int16>(strength);
    *gained = *lost = 0;
    for (int i = 0; i < 20000; ++i) {
      game->balls = static_cast<int16>(i % 4);
      game->strikes = static_cast<int16>((i / 4) % 3);
      game->pa_result = i % 2 ? PA_WALK : PA_STRIKEOUT;
      game->throw_pitch();
      if (game->framing_changed) {
        EXPECT_EQ(game->checked_swing, 0);
        EXPECT_EQ(game->edge_pitch, 0);
        EXPECT_TRUE(game->pitch_location_class == LOCATION_EDGE_OUTSIDE ||
                    game->pitch_location_class == LOCATION_EDGE_INSIDE);
        if (game->pitch_result == PITCH_RESULT_CALLED_STRIKE) {
          ++*gained;
          EXPECT_TRUE(pitch_is_strike(game->pitches.current));
          if (game->strikes == 2) {
            EXPECT_EQ(game->pa_result, PA_STRIKEOUT);
          }
        } else {
          EXPECT_EQ(game->pitch_result, PITCH_RESULT_BALL);
          ++*lost;
          EXPECT_FALSE(pitch_is_strike(game->pitches.current));
          EXPECT_EQ(pitch_result_of(game->pitches.current), PITCH_RESULT_BALL);
          if (game->balls == 3) {
            EXPECT_EQ(game->pa_result, PA_WALK);
          }
        }
        EXPECT_TRUE(game->pa_result >= PA_STRIKEOUT && game->pa_result <= PA_CATCHER_INTERFERENCE);
      }
      game->archive_pitches();
    }
  };
  int gained = 0, lost = 0;
  run(150, &gained, &lost);
  EXPECT_EQ(gained + lost, 0) << "framing with the impact off";

  league()->catcher_framing = 8;
  BASIC_FIELDING_STATS* line = catcher->get_game_fielding(true);
  line->framing = 0.0f;
  // The developer tally sees every change (developer tools on).
  static int tallied[2];
  tallied[0] = tallied[1] = 0;
  bool (*saved_tools)() = GAME_SETUP_SERVICES::developer_tools;
  GAME_SETUP_SERVICES::developer_tools = [] { return true; };
  PITCH_SELECTION_SERVICES::developer_tally = [](GAME*, int kind, int value) {
    if (kind == PITCH_TALLY_FRAMING_CHANGE)
      ++tallied[value];
  };
  run(200, &gained, &lost);
  PITCH_SELECTION_SERVICES::developer_tally = nullptr;
  GAME_SETUP_SERVICES::developer_tools = saved_tools;
  EXPECT_EQ(tallied[1], gained);
  EXPECT_EQ(tallied[0], lost);
  EXPECT_GT(gained, 50);
  EXPECT_GT(gained, lost);
  EXPECT_NEAR(line->framing, 0.135 * (gained - lost), 0.01);
  EXPECT_NEAR(game->position_totals.fielding[2].framing, 0.135 * (gained - lost), 0.01);
  int weak_gained = 0, weak_lost = 0;
  run(10, &weak_gained, &weak_lost);
  EXPECT_GT(weak_lost, weak_gained);

  // No catcher: no framing.
  game->sides[1].defense_by_position[2] = nullptr;
  run(200, &gained, &lost);
  EXPECT_EQ(gained + lost, 0);
}

namespace {
std::vector<std::pair<int, int>> events;
void record_event(GAME*, int event, int v1, int, int, int, int) { events.emplace_back(event, v1); }
}  // namespace

// Introductions: the game once, then each player on the field once; none
// in a quick game without text.
TEST_F(PitchFixture, IntroductionsComeOncePerPlayer)
{
  events.clear();
  NARRATION_HOOKS::generate_movement = record_event;
  game->view_3d = 1;
  game->sides[1].defense_by_position[3] = player(8);
  game->runners[1] = player(2);

  game->quick_sim = 1;
  game->introduce_new_players();
  EXPECT_TRUE(events.empty());

  game->quick_sim = 0;
  game->introduce_new_players();
  const std::vector<std::pair<int, int>> expected = {
      {PLAY_EVENT_GAME_INTRO, 0},          {PLAY_EVENT_NEW_PITCHER, 0},          {PLAY_EVENT_NEW_FIELDER, 2},
      {PLAY_EVENT_NEW_FIELDER, 3},         {PLAY_EVENT_NEW_BATTER_OR_RUNNER, 2}, {PLAY_EVENT_NEW_BATTER_OR_RUNNER, 0}};
  EXPECT_EQ(events, expected);
  events.clear();
  game->introduce_new_players();
  EXPECT_TRUE(events.empty());
  // A new batter is introduced; the one who became a runner is not again.
  game->runners[0] = player(1);
  game->batter = player(3);
  game->introduce_new_players();
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{PLAY_EVENT_NEW_BATTER_OR_RUNNER, 0}}));
  NARRATION_HOOKS::generate_movement = nullptr;
}
