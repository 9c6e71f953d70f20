// The runner send question and the run values of baserunning decisions.
#include "runner_send.h"

#include <algorithm>
#include <cmath>

#include "baserunning.h"
#include "batting_stats.h"
#include "fielding_stats.h"
#include "player.h"
#include "rating_scales.h"
#include "rating_scales_world.h"
#include "translation.h"

int (*RUNNER_SEND_SERVICES::ask_user)(GAME*, const char*, const char*) = nullptr;
void (*RUNNER_SEND_SERVICES::prepare_view_pause)(GAME*, double) = nullptr;
int (*RUNNER_SEND_SERVICES::rating_scale)(const GAME*) = nullptr;

namespace {

// Runs expected by base state (rows) and outs (columns).
constexpr double RUN_EXPECTANCY[8][3] = {
    {0.481, 0.254, 0.098},  // empty
    {0.859, 0.509, 0.224},  // first
    {1.100, 0.664, 0.319},  // second
    {1.437, 0.884, 0.429},  // first, second
    {1.350, 0.950, 0.353},  // third
    {1.784, 1.130, 0.478},  // first, third
    {1.964, 1.376, 0.580},  // second, third
    {2.292, 1.541, 0.751},  // loaded
};

constexpr int REFERENCE_CAP = 98000;

int runner_base_of(PLAYER* const runners[3], const PLAYER* runner)
{
  for (int b = 0; b < 3; ++b)
    if (runners[b] && runners[b] == runner)
      return b;
  return -1;
}

int display_scale(const GAME* game)
{
  if (RUNNER_SEND_SERVICES::rating_scale)
    return RUNNER_SEND_SERVICES::rating_scale(game);
  const WORLD_RATING_SETTINGS* settings = get_open_world_settings();
  return settings ? settings->rating_scale : 0;
}

// Replaces every "%s" of a translated sentence with the name (the sentence
// is outside input: never used as a format).
void append_with_name(RUFT_STRING& text, const char* sentence, const char* name)
{
  RUFT_STRING part(sentence);
  int at = 0;
  while (part.replace_next("%s", name, &at)) {
  }
  text.append(part);
}

void credit_delta(GAME* game, PLAYER* runner, int fielder_position, double delta, double arm_share)
{
  add_runner_ubr(game, runner, delta);
  if (fielder_position >= 1 && fielder_position <= 9)
    if (PLAYER* fielder = game->get_fielder(fielder_position))
      add_fielder_arm(game, fielder, -delta * arm_share);
}

bool ask_hook(GAME* game, const BASERUNNING_SEND_QUESTION& question)
{
  if (!game || game->quick_sim)
    return true;
  RUFT_STRING text;
  build_send_question(game, text, question.runner, question.destination);
  return ask_send_question(game, text);
}

}  // namespace

double run_expectancy(int base_state, int outs)
{
  if (base_state < 0 || base_state > 7 || outs < 0 || outs > 2)
    return 0.0;
  return RUN_EXPECTANCY[base_state][outs];
}

int base_state_of(PLAYER* const runners[3])
{
  return (runners[0] ? 1 : 0) | (runners[1] ? 2 : 0) | (runners[2] ? 4 : 0);
}

RUN_VALUE_PARTS compute_run_value_parts(int base_state, int runner_base, int outs, int attempt, int safe_value)
{
  RUN_VALUE_PARTS p;
  const int bit = 1 << std::clamp(runner_base, 0, 2);
  const int without = base_state & ~bit;
  const int runs = runner_base >= 2 ? 1 : 0;
  const int advanced = runner_base >= 2 ? without : without | (bit << 1);
  if (outs <= 2) {
    p.hold = run_expectancy(advanced, outs);
    p.safe = runs + run_expectancy(advanced, outs);
  } else {
    p.safe = runs;
  }
  p.out = outs <= 1 ? run_expectancy(without, outs + 1) : 0.0;
  const int t = std::min(std::max(static_cast<int>(0.95 * safe_value), 0), REFERENCE_CAP);
  const int a = std::min(std::max(attempt, 0), REFERENCE_CAP);
  p.safe_rate = t / 100000.0;
  p.attempt_rate = a / 100000.0;
  p.expected = (p.out * (1.0 - p.safe_rate) + p.safe * p.safe_rate) * p.attempt_rate +
               p.hold * (1.0 - p.attempt_rate);
  return p;
}

double run_value_delta(const RUN_VALUE_PARTS& parts, bool went, bool safe)
{
  const double actual = !went ? parts.hold : safe ? parts.safe : parts.out;
  return actual - parts.expected;
}

void add_runner_ubr(GAME* game, PLAYER* runner, double delta)
{
  (void)game;
  if (!runner)
    return;
  if (runner->current_game_batting_line)
    runner->current_game_batting_line->ubr += static_cast<float>(delta);
  else if (runner->open_batting_row)
    runner->open_batting_row->ubr += static_cast<float>(delta);
}

void add_fielder_arm(GAME* game, PLAYER* fielder, double delta)
{
  if (!fielder)
    return;
  GAME_PLAYER_STATE* state = game ? game->find_player_state(fielder) : nullptr;
  if (BASIC_FIELDING_STATS* line = state ? state->get_game_fielding(true) : nullptr)
    line->arm += static_cast<float>(delta);
  else if (fielder->open_fielding_row)
    fielder->open_fielding_row->arm += static_cast<float>(delta);
}

void credit_run_value(GAME* game, PLAYER* runner, bool went, bool safe, int attempt, int safe_value,
                      int fielder_position)
{
  if (!game || !runner)
    return;
  const int base = runner_base_of(game->runners, runner);
  if (base < 0)
    return;
  const RUN_VALUE_PARTS parts =
      compute_run_value_parts(base_state_of(game->runners), base, game->outs, attempt, safe_value);
  credit_delta(game, runner, fielder_position, run_value_delta(parts, went, safe), 0.5);
}

void credit_run_value_on_error(GAME* game, PLAYER* runner, int attempt, int safe_value, int fielder_position,
                               PLAYER* const runners_at_start[3])
{
  if (!game || !runner || !runners_at_start)
    return;
  const int base = runner_base_of(runners_at_start, runner);
  if (base < 0)
    return;
  const RUN_VALUE_PARTS parts =
      compute_run_value_parts(base_state_of(runners_at_start), base, game->outs, attempt, safe_value);
  credit_delta(game, runner, fielder_position, parts.safe - parts.expected, 1.0);
}

// ---- The question.

const char* runner_send_runner_text(int band, bool speed_over_baserunning)
{
  switch (band) {
    case 1: return ", %s is an awful runner";
    case 2: return speed_over_baserunning ? ", %s is a slow runner" : ", %s is a bad runner";
    case 3: return ", %s is an average runner";
    case 4: return speed_over_baserunning ? ", %s is a fast runner" : ", %s is a good runner";
    case 5: return ", %s is a fantastic runner";
    default: return ", %s is a normal runner";
  }
}

const char* runner_send_arm_text(int band, bool and_form)
{
  switch (band) {
    case 1: return and_form ? ", and %s has a poor arm." : ", but %s has a poor arm.";
    case 2: return and_form ? ", and %s has a below-average arm." : ", but %s has a below-average arm.";
    case 4: return and_form ? ", and %s has a great arm." : ", but %s has a great arm.";
    case 5: return and_form ? ", and %s has a cannon for an arm." : ", but %s has a cannon for an arm.";
    default: return and_form ? ", and %s has a normal arm." : ", but %s has a normal arm.";
  }
}

const char* runner_send_depth_text(bool very_deep, int flight_class)
{
  if (very_deep)
    return "The ball is very deep";
  switch (flight_class) {
    case 1: return "The ball is shallow";
    case 2: return "The ball is in average outfield depth";
    case 3: return "The ball is deep";
    case 4: return "The ball is very deep";
    default: return "The ball is very shallow";
  }
}

namespace {

const char* translated_runner_text(int band, bool speed_over)
{
  // EX: , Smith is an awful runner
  return translate(1, runner_send_runner_text(band, speed_over), band == 1 ? "EX: , Smith is an awful runner" : nullptr);
}

const char* translated_arm_text(int band, bool and_form)
{
  // EX: , but Jones has a poor arm.
  return translate(1, runner_send_arm_text(band, and_form),
                   band == 1 && !and_form ? "EX: , but Jones has a poor arm." : nullptr);
}

}  // namespace

void build_send_question(GAME* game, RUFT_STRING& text, const PLAYER* runner, const char* destination)
{
  text = translate(1, "Do you want to signal %playername to %destination. ");
  const bool very_deep = game && (game->ball_very_deep[0] || game->ball_very_deep[1]);
  text.append(translate(1, runner_send_depth_text(very_deep, game ? game->flight_class : 0)));
  const char* runner_name = runner ? runner->get_full_name(false).c_str() : "";
  RUFT_STRING name(runner_name);
  // The destination first: a name that holds a placeholder stays as it is.
  int at = 0;
  text.replace_next("%destination", destination ? translate(1, destination) : "", &at);
  at = 0;
  text.replace_next("%playername", name.c_str(), &at);
  if (!game || !runner)
    return;

  const int scale = display_scale(game);
  const BASERUNNING_PLAYER_VALUES values = get_baserunning_player_values(game, runner);
  const int shown = get_rating_on_scale(running_value(values.speed, values.baserunning), scale);
  const int band = get_rating_band(shown, scale);
  append_with_name(text, translated_runner_text(band, values.speed > values.baserunning), name.c_str());

  const int holder = game->fielder;
  if (PLAYER* fielder = holder >= 1 && holder <= 9 ? game->get_fielder(holder) : nullptr) {
    const int arm = get_rating_on_scale(get_baserunning_player_values(game, fielder).outfield_arm, scale);
    RUFT_STRING fielder_name(fielder->get_full_name(false).c_str());
    append_with_name(text, translated_arm_text(get_rating_band(arm, scale), arm >= shown), fielder_name.c_str());
  }

  if (game->view_3d) {
    const bool extra_base_hit = game->pa_result == 7 || game->pa_result == 8;
    if (RUNNER_SEND_SERVICES::prepare_view_pause)
      RUNNER_SEND_SERVICES::prepare_view_pause(game, very_deep || extra_base_hit ? -0.75 : -0.5);
    game->play_text = "...";
  }
}

bool ask_send_question(GAME* game, const RUFT_STRING& text)
{
  if (!game || game->quick_sim || !RUNNER_SEND_SERVICES::ask_user)
    return true;
  const int answer = RUNNER_SEND_SERVICES::ask_user(game, translate(1, RUNNER_SEND_TITLE), text.c_str());
  return answer != 0;
}

void install_runner_send()
{
  BASERUNNING_SERVICES::ask_send_question = ask_hook;
  BASERUNNING_SERVICES::credit_run_value = credit_run_value;
  BASERUNNING_SERVICES::credit_run_value_on_error = credit_run_value_on_error;
}
