// A game at the plate for the pitch tests: batter 1 (visitors) against
// pitcher 6, catcher 7 behind the plate, league framing off unless a test
// turns it on, and a helper that plays a plate appearance pitch by pitch
// with throw_pitch, keeping the count as the game step does.
#pragma once

#include <memory>

#include "pitch_selection.h"
#include "random_numbers.h"
#include "test_game_fixture.h"

namespace pitch_test {

// How a plate appearance played by play_plate_appearance ended.
enum PA_END { END_NONE = 0, END_WALK, END_STRIKEOUT, END_PITCH };

struct PA_PLAYED {
  PA_END end = END_NONE;
  int pitches = 0;
  int pa_result = 0;     // pa_result when it ended
  int last_result = -1;  // the last pitch_result
};

// Applies a pitch's result to the count; the end when it ends the plate
// appearance.
inline PA_END apply_count(GAME* game)
{
  switch (game->pitch_result) {
    case PITCH_RESULT_BALL:
      return ++game->balls >= 4 ? END_WALK : END_NONE;
    case PITCH_RESULT_SWINGING_STRIKE:
    case PITCH_RESULT_CALLED_STRIKE:
      return ++game->strikes >= 3 ? END_STRIKEOUT : END_NONE;
    case PITCH_RESULT_FOUL:
      if (game->strikes < 2)
        ++game->strikes;
      return END_NONE;
    default:
      return END_PITCH;
  }
}

// Plays one plate appearance from 0-0 with the result drawn in advance.
inline PA_PLAYED play_plate_appearance(GAME* game, int pa_result, int max_pitches = 200)
{
  PA_PLAYED played;
  game->balls = 0;
  game->strikes = 0;
  game->pa_result = pa_result;
  while (played.end == END_NONE && played.pitches < max_pitches) {
    game->throw_pitch();
    ++played.pitches;
    played.last_result = game->pitch_result;
    played.end = apply_count(game);
  }
  played.pa_result = game->pa_result;
  game->archive_pitches();
  return played;
}

}  // namespace pitch_test

class PitchFixture : public GameFixture {
 protected:
  void SetUp() override
  {
    GameFixture::SetUp();
    get_thread_rng()->seed(20261217);
    game.reset(make_game());
    game->league = league();
    league()->catcher_framing = 0;
    league()->avg_rating_eye = 0;
    league()->historical_year = 2023;
    game->batting_team = 0;
    game->fielding_team = 1;
    game->batter = player(1);
    game->pitcher = player(6);
    game->sides[1].defense_by_position[1] = player(6);
    game->sides[1].defense_by_position[2] = player(7);
    game->quick_sim = 1;

    BATTING_RATINGS& bat = player(1)->ratings.batting;
    bat.contact = 100;
    bat.power = 80;
    bat.strikeouts = 100;
    bat.eye = 100;
    PLAYER* mound = player(6);
    mound->ratings.pitching.control = 100;
    mound->ratings.pitching.stuff = 100;
    mound->ratings.pitching_misc.velocity = 10;
    mound->ratings.pitching_misc.ground_fly = 50;
    mound->ratings.pitches.fastball = 60;
    mound->ratings.pitches.slider = 50;
    mound->ratings.pitches.changeup = 40;
    mound->random_numbers[0] = 1234;
    mound->random_numbers[1] = 5678;
    GAME_PLAYER_STATE* state = game->find_player_state(mound);
    state->energy = 100;
    state->pitch_count = 0;
    state->game_values_b[2] = 3;
  }
  void TearDown() override
  {
    game.reset();
    GameFixture::TearDown();
  }

  LEAGUE* league() { return db.world->get_league(3); }
  GAME_PLAYER_STATE* mound_state() { return game->find_player_state(player(6)); }

  std::unique_ptr<GAME> game;
};
