// Crowd intensity and league environment of a game.
#include "crowd.h"

#include <algorithm>
#include <cmath>

#include "attendance.h"
#include "game.h"
#include "league.h"
#include "rating_rates.h"
#include "rating_scales_world.h"
#include "scheduled_game.h"
#include "team.h"
#include "team_stats.h"

namespace {

// "Automatically control in-game engine to match league totals": the
// environment comes from the totals and the average ratings. The auto-calc
// option is not this flag: it calibrates the stored modifiers, which the
// environment must then read.
bool default_environment_flag(const LEAGUE* league)
{
  return league && league->auto_in_game_engine != 0;
}

int default_percentage_setting(const LEAGUE* league)
{
  return league ? league->baserunning_xb_pct : 42;
}

int default_visitor_crowd_value(const TEAM*)
{
  return 30;
}

double ratio(double a, double b)
{
  return b != 0.0 ? a / b : 0.0;
}

double deviation(double p)
{
  const double q = std::clamp(p, 0.0, 1.0);
  return std::sqrt(q * (1.0 - q));
}

bool usable(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

}  // namespace

bool (*LEAGUE_ENVIRONMENT_SERVICES::environment_flag)(const LEAGUE*) = default_environment_flag;
int (*LEAGUE_ENVIRONMENT_SERVICES::percentage_setting)(const LEAGUE*) = default_percentage_setting;
AVERAGE_PLAYER_RATES (*LEAGUE_ENVIRONMENT_SERVICES::average_player_rates)(const LEAGUE*) =
    average_player_rates_from_ratings;
int (*CROWD_SERVICES::visitor_crowd_value)(const TEAM*) = default_visitor_crowd_value;

int crowd_intensity(const CROWD_INPUT& in)
{
  int b;
  switch (in.game_type) {
    case GT_EXHIBITION:
    case GT_SPRING:
      b = 5;
      break;
    case GT_ALLSTAR:
    case GT_HR_DERBY:
    case GT_PROSPECTS:
      b = 20;
      break;
    case GT_TOURNAMENT:
    case GT_TOURNAMENT_PLAYOFF:
      b = 15;
      break;
    case GT_PLAYOFF:
      b = 25;
      break;
    default: {
      const int q = in.games_per_team / 3;
      const bool settled = in.home_games > q;
      if (in.home_pct > 0.600 && settled)
        b = 35;
      else if (in.home_pct < 0.400 && settled)
        b = 20;
      else if (in.home_pct < 0.450 && settled)
        b = 25;
      else
        b = 30;
      if (in.game_type == GT_REGULAR && in.home_undecided)
        b += 5;
      b = (b + in.visitor_crowd_value) / 2;
      break;
    }
  }
  int c = in.at_away_park ? b - 10 : b;
  c += (in.attendance - 4000) / 1000 + 5 * in.home_importance;
  return std::clamp(c, 10, 90);
}

AVERAGE_PLAYER_RATES average_player_rates_from_ratings(const LEAGUE* league)
{
  AVERAGE_PLAYER_RATES out;
  if (league == nullptr)
    return out;
  const double ab = league->league_totals_ab;
  const int hp_rating =
      ab > 0 ? std::clamp(static_cast<int>(std::lround(league->league_totals_hp / ab * 550.0)), 0, 255)
             : 0;
  RATE_PLAYER_TRAITS traits;
  traits.throws = 1;
  traits.running_speed = 100;
  traits.ground_fly = 54;
  traits.height = 183;

  BATTING_RATINGS bat;
  bat.contact = static_cast<int16>(
      std::min(league->avg_rating_contact + league->avg_rating_contact / 10, 550));
  bat.gap = static_cast<uint8>(std::clamp(league->avg_rating_gap, 0, 255));
  bat.power = static_cast<int16>(std::lround(league->avg_rating_power * 1.05));
  bat.eye = static_cast<uint8>(
      std::clamp(league->avg_rating_eye + league->avg_rating_eye / 20, 0, 255));
  bat.strikeouts = static_cast<uint8>(
      std::clamp(league->avg_rating_strikeouts + league->avg_rating_strikeouts / 20, 0, 255));
  bat.hp = static_cast<uint8>(hp_rating);
  bat.babip = league->avg_rating_babip;
  BATTING_RATES b;
  batting_ratings_to_rates(&b, bat, 550, &traits);

  PITCHING_RATINGS pitch;
  pitch.stuff = static_cast<int16>(
      std::clamp(league->avg_rating_stuff + league->avg_rating_stuff / 10, 0, 550));
  pitch.control = static_cast<uint8>(
      std::clamp(league->avg_rating_control + league->avg_rating_control / 10, 0, 255));
  pitch.movement = static_cast<uint8>(
      std::clamp(league->avg_rating_movement + league->avg_rating_movement / 20, 0, 255));
  pitch.balk = 3;
  pitch.wild_pitch = 3;
  pitch.hp = static_cast<uint8>(hp_rating);
  const int babip_rating =
      league->avg_rating_babip > 0
          ? league->avg_rating_babip
          : calc_expected_babip(traits, pitch.stuff, pitch.control, pitch.movement, 0);
  PITCHING_RATES p;
  pitching_ratings_to_rates(&p, pitch, babip_rating, traits.ground_fly);

  out.b_ab = b.ab > 0 ? b.ab : 550.0;
  out.b_pa = b.pa;
  out.b_hr = b.hr;
  out.b_bb = b.bb;
  out.b_k = b.k;
  out.b_babip = b.babip;
  out.hb = b.hp;
  out.p_ab = p.ab > 0 ? p.ab : 550.0;
  out.p_pa = p.bf;
  out.p_hr = p.hr;
  out.p_bb = p.bb;
  out.p_k = p.k;
  out.p_babip = p.babip;
  out.hp = p.hp;
  return out;
}

void compute_league_environment(const LEAGUE* league, bool card_mode, LEAGUE_ENVIRONMENT* out)
{
  if (league == nullptr || out == nullptr)
    return;
  double AB = league->league_totals_ab, H = league->league_totals_h, D = league->league_totals_d;
  double T3 = league->league_totals_t, HR = league->league_totals_hr, BB = league->league_totals_bb;
  double HP = league->league_totals_hp, K = league->league_totals_k, PA = league->league_totals_pa;

  double babip = 0.0;
  if (AB != 0.0 && AB - K - HR > 0.0)
    babip = std::min(1.0, (H - HR) / (AB - K - HR));

  const bool flag = LEAGUE_ENVIRONMENT_SERVICES::environment_flag(league);
  if (flag && AB > 0 && babip > 0 && league->feeding_league_id == 0 && league->avg_rating_power > 0) {
    const AVERAGE_PLAYER_RATES r = LEAGUE_ENVIRONMENT_SERVICES::average_player_rates(league);
    // Rates of zero plate appearances give no usable scale: the totals stay.
    if (r.b_pa > 0 && r.p_pa > 0 && r.b_ab > 0 && r.p_ab > 0) {
      double Q = PA;
      if (HR > 0) {
        const double v = AB * (r.b_hr / r.b_ab) * (r.p_hr / r.p_ab) / (1.1 * HR / AB);
        if (usable(v))
          HR = v;
      }
      if (BB > 0 && PA > 0) {
        const double q = AB / (1.0 - (r.b_bb / r.b_pa) * (r.p_bb / r.p_pa) / (0.9 * BB / PA)) + HP;
        if (usable(q) && q - HP - AB >= 0) {
          Q = q;
          BB = Q - HP - AB;
        }
      }
      if (HP > 0 && Q > 0) {
        const double q = AB / (1.0 - (r.hb / r.b_pa) * (r.hp / r.p_pa) / (HP / Q)) + BB;
        if (usable(q) && q - BB - AB >= 0) {
          Q = q;
          HP = Q - BB - AB;
        }
      }
      if (K > 0 && Q > 0) {
        const double v = Q * (r.b_k / r.b_pa) * (r.p_k / r.p_pa) / (K / Q);
        if (usable(v))
          K = v;
      }
      PA = BB + AB + HP;
      const double new_babip = r.p_babip * r.b_babip / babip;
      if (usable(new_babip))
        babip = new_babip;
      const double new_h = (AB - K) * babip + HR;
      if (H > 0 && usable(new_h)) {
        D = D * new_h / H;
        T3 = T3 * new_h / H;
      }
      if (usable(new_h))
        H = new_h;
    }
  }

  out->double_factor = out->triple_factor = out->strikeout_factor = out->home_run_factor = 1.0;
  out->hit_by_pitch_factor = out->walk_factor = out->hit_factor = 1.0;
  if (!flag || card_mode) {
    auto take = [](double stored, double& factor) {
      if (stored > 0)
        factor = stored;
    };
    take(league->league_totals_mod_h, out->hit_factor);
    take(league->league_totals_mod_d, out->double_factor);
    take(league->league_totals_mod_t, out->triple_factor);
    take(league->league_totals_mod_hr, out->home_run_factor);
    take(league->league_totals_mod_bb, out->walk_factor);
    take(league->league_totals_mod_hp, out->hit_by_pitch_factor);
    take(league->league_totals_mod_k, out->strikeout_factor);
  }

  const int setting = LEAGUE_ENVIRONMENT_SERVICES::percentage_setting(league);
  const double w = setting < 20 || setting > 80 ? 0.9523809523809524 : setting / 100.0 / 0.42;
  out->percentage_factor = 2.0 * w - 1.0;

  out->league_babip = league->league_totals_babip;
  if (league->avg_rating_stuff < 110)
    out->league_babip -= (league->avg_rating_stuff - 110) / 2000.0 * 0.5;

  const double E = AB * 0.1 + PA - BB - HP;
  out->double_share = ratio(D, H);
  out->triple_share = ratio(T3, H);
  out->strikeout_rate = ratio(K, E);
  out->walk_rate = ratio(BB, PA);
  out->home_run_rate = ratio(HR, E);
  out->hit_by_pitch_rate = ratio(HP, E);
  out->babip = babip;
  out->double_share_sd = deviation(out->double_share);
  out->triple_share_sd = deviation(out->triple_share);
  out->strikeout_rate_sd = deviation(out->strikeout_rate);
  out->walk_rate_sd = deviation(out->walk_rate);
  out->home_run_rate_sd = deviation(out->home_run_rate);
  out->hit_by_pitch_rate_sd = deviation(out->hit_by_pitch_rate);
  out->babip_sd = deviation(out->babip);
}

void GAME::set_crowd_intensity()
{
  if (sim_output || quick_sim)
    return;
  CROWD_INPUT in;
  if (scheduled_game) {
    in.game_type = scheduled_game->game_type;
    in.at_away_park = scheduled_game->at_away_park;
  }
  in.attendance = attendance;
  in.home_importance = std::max(importance[1], 0);
  const int32 league_id = league ? league->league_id : 0;
  in.games_per_team = league ? league->rules_schedule_games_per_team : 0;
  if (const TEAM* home = teams[1]) {
    const TEAM_STATS_STRUCT& stats = home->get_team_stats(league_id);
    in.home_pct = stats.pct;
    in.home_games = stats.g;
    const WON_LOST record = team_record_by_split(home, league_id, SPLIT_OVERALL);
    in.home_undecided = record.wins + record.losses == 0;
  }
  in.visitor_crowd_value = CROWD_SERVICES::visitor_crowd_value(teams[0]);
  crowd_size = static_cast<uint8>(crowd_intensity(in));
  crowd_excitement = 0;
}

void GAME::calibrate_league_environment()
{
  if (league == nullptr)
    return;
  compute_league_environment(league, is_card_mode_running(), &environment);
}
