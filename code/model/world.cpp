#include "world.h"

#include <cstdio>
#include <ctime>

#include "database.h"
#include "database_save_io.h"
#include "league.h"
#include "ruft_thread.h"
#include "file_versions.h"
#include "small_text_helpers.h"
#include "storyline_engine.h"
#include "trace_log.h"
#include "translation.h"

bool (*verify_social_credentials_hook)(SOCIAL_POSTER*, const char*, const char*) = nullptr;
RUFT_STRING stored_social_access_token;
RUFT_STRING stored_social_token_secret;
BEARD_STYLE_ACCESS beard_style_access;
int32 world_default_picture_search_mode = 1;
void (*world_closing_hook)() = nullptr;

// ---- Beard styles

void spread_beard_weights(int no_beard_share)
{
  if (!beard_style_access.count || !beard_style_access.set_weight)
    return;
  int styles = beard_style_access.count();
  if (styles <= 0)
    return;
  int weight = 0;
  if (no_beard_share < 100) {
    weight = (100 - no_beard_share) * 100 / styles;
    if (weight < 1)
      weight = 1;
  }
  for (int i = 0; i < styles; ++i)
    beard_style_access.set_weight(i, static_cast<int16>(weight));
}

bool set_beard_weight_by_id(int32 id, int16 weight)
{
  if (!beard_style_access.count || !beard_style_access.get || !beard_style_access.set_weight)
    return false;
  int styles = beard_style_access.count();
  for (int i = 0; i < styles; ++i) {
    int32 style_id = 0;
    int16 unused = 0;
    if (beard_style_access.get(i, &style_id, &unused) && style_id == id) {
      beard_style_access.set_weight(i, weight);
      return true;
    }
  }
  return false;
}

// ---- Construction

namespace {

constexpr int WORLD_TAG_VERSION[3] = {24, 11, 85};

void raise_room(PTRARRAY& list, int16 grow_step, int32 room)
{
  if (list.grow_step < grow_step)
    list.grow_step = grow_step;
  if (list.initial_size < room)
    list.initial_size = room;
}

void make_world_tag(RUFT_STRING* tag)
{
  CALENDAR_DATE now;
  now.set_to_now();
  tag->format("%04d-%02d-%02d %02d:%02d:%02d_", now.year, now.month, now.day, now.hour,
              now.minute, now.second);
  for (int part : WORLD_TAG_VERSION)
    tag->append_format("%d_", part);
  RUFT_STRING tail;
  make_random_string(WORLD_TAG_LENGTH - tag->get_length(), &tail);
  tag->append(tail);
}

void set_transfer_defaults(ONLINE_LEAGUE_ACCOUNTS& a)
{
  a.league_upload.host.set("ftp.your-league-host.example");
  a.league_upload.path.set("/http-docs/your-league/files/");
  a.league_upload.text_2.set("http://www.your-league-host.example/your-league/files/");
  a.league_download.host.set("ftp.your-league-host.example");
  a.league_download.path.set("/http-docs/your-league/files/");
  a.league_download.text_2.set("http://www.your-league-host.example/your-league/files/");
  a.report_upload.host.set("ftp.your-league-host.example");
  a.report_upload.path.set("/http-docs/your-league/reports/");
  a.report_upload.text_2.set("http://www.your-league-host.example/your-league/reports/");
  a.team_transfer.host.set("ftp.your-league-host.example");
  a.team_transfer.path.set("/http-docs/your-league/team-files/");
  a.mail_sender_address.set("your-email@your-league-host.example");
  a.mail_user_name.set("your-email-login-name");
  a.mail_password.set(translate(1, "password"));
  a.mail_smtp_server.set("smtp.your-league-host.example");
  a.mail_sender_name.set(translate(1, "Your Name"));
  a.mail_smtp_port = 25;
  a.mail_use_ssl = 0;
  a.mysql_database.set("your-mysql-db");
  a.mysql_host.set("localhost");
  a.mysql_port.set("3306");
  a.mysql_user.set(translate(1, "db-user-name"));
  a.mysql_password.set(translate(1, "password"));
  a.mysql_reports_url.set("http://www.your-league-host.example/your-league/reports/");
  a.mysql_reports_path.set("/your-league/reports/");
  a.mysql_table.set("your-league-reports");
}

}  // namespace

WORLD::WORLD(DATABASE* owner) : database(owner)
{
  raise_room(nations, 50, 100);
  raise_room(states, 50, 100);
  raise_room(regions, 50, 100);
  raise_room(schools, 100, 100);
  raise_room(scheduled_games, 100, 100);
  raise_room(cities, 100, 100);
  league_map.max_load_factor(1.0f);
  games_in_progress_mutex = create_mutex(false);
  world_mutex = create_mutex(true);

  make_world_tag(&world_tag);

  time_stamp.set_to_now();
  last_scouting_date.set(1, 1, 1);
  world_current_file_version = -1;
  commissioner_unlocked = 0;
  if (database) {
    league_file_name = database->game_folder_name;
    game_folder_text = database->game_folder_name;
  }
  league_files_url.set("http://www.your-league-host.example/your-league/files/");
  set_transfer_defaults(accounts);
  score_update_cursor = -1;
  trading_deadline_minutes = 4;

  reset_settings(false);

  real_time_sim_path.set("/html/real_time_sim/");
  world_start_year = 2023;
  new_world = 0;
  main_league = nullptr;
  nations_sorted = 0;
  nations_sorted_by_name = 0;
  states_sorted = 0;
  static const uint8 automator_defaults[WORLD_AUTOMATOR_STEPS] = {1, 1, 1, 1, 1, 1, 1,
                                                                  0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < WORLD_AUTOMATOR_STEPS; ++i)
    automator_steps[i] = automator_defaults[i];
  dfa_release_days = 3;
  broadcast_interval = 60;
  broadcast_box_scores = 1;
  broadcast_game_logs = 0;
  broadcast_active = 0;

  beards_in_use = 1;
  spread_beard_weights(no_beard_frequency);
  picture_search_mode = world_default_picture_search_mode;

  social_poster = new SOCIAL_POSTER;
  if (verify_social_credentials_hook && !stored_social_access_token.is_empty() &&
      !stored_social_token_secret.is_empty())
    verify_social_credentials_hook(social_poster, stored_social_access_token.c_str(),
                                   stored_social_token_secret.c_str());

  extra_flag_8 = 1;
  data_language = 0;
  card_mode_value = 0;
  card_mode_number = 0;
  card_mode_flag_1 = 0;
  card_mode_flag_2 = 0;
}

void WORLD::reset_settings(bool alternative_weights)
{
  // Scouting, coaching and owners
  use_scouts = 1;
  use_coaches = 1;
  coach_hiring = 1;
  use_base_coaches = 1;
  coaching_effect = 3;
  coaching_extensions = 1;
  use_owner_goals = 1;
  gm_controls_lineups = 0;
  keep_scouting = 1;
  keep_scouting_vsa = 1;
  update_scouting = 1;
  keep_scouting_after_retirement = 0;
  scouting_stats = 1;
  scouting_accuracy = 0;
  // Injuries, personality, development and statistics
  injuries = 1;
  injury_frequency_short = 0;
  injury_frequency_long = 0;
  delayed_injuries = 1;
  hide_injury_rating = 0;
  position_player_fatigue = 2;
  suspensions = 1;
  suspension_frequency = 0;
  drug_suspensions = 0;
  personality = 1;
  personality_visible = 0;
  use_morale = 1;
  use_chemistry = 1;
  show_nicknames = 1;
  batter_aging = batter_developing = pitcher_aging = pitcher_developing = 1.0;
  development_target = 0;
  aging_target = 0;
  talent_randomness = 100;
  disable_development = 0;
  disable_development_draft = 0;
  delete_minor_leaguers = 0;
  dont_reuse_ids = 0;
  keep_splits = keep_fielding = keep_postseason = 1;
  keep_batter_vs_pitcher = 0;
  // Ratings and the computer's judgement
  rating_scale = talent_rating_scale = other_rating_scale = 5;
  coach_rating_scale = 2;
  overall_ratings = 0;
  talent_ratings = 0;
  cut_ratings = 1;
  relative_ratings = 1;
  overall_all = 1;
  lock_league_average_ratings = 0;
  if (alternative_weights) {
    current_year_stats_weight = 25;
    previous_year_stats_weight = 10;
    two_years_ago_stats_weight = 5;
    ratings_weight = 60;
  } else {
    current_year_stats_weight = 30;
    previous_year_stats_weight = 15;
    two_years_ago_stats_weight = 5;
    ratings_weight = 50;
  }
  traditional_lineups = 1;
  trading_frequency = 0;
  trading_difficulty = 4;
  trading_preference = 0;
  trading_hard_mode = 0;
  human_trading_reputation = 1;
  trading_deadline_minutes = 4;
  // Logs, archives and saving
  auto_save = 1;
  box_mode = 4;
  recap_mode = log_mode = wpa_mode = replay_mode = highlights = 3;
  store_3d = 0;
  delay_wpa = 1;
  keep_news = keep_injuries = keep_transactions = 0;
  dynamic_prospects = 0;
  disable_predictions = 0;
  dump_monthly_csv = dump_monthly_access = dump_monthly_mysql = 0;
  dump_yearly_csv = dump_yearly_access = dump_yearly_mysql = 0;
  archive_reports_annually = 0;
  yearly_colors_outfits_updates = 1;
  use_year_colors_xml_file_export = 0;
  // Pictures
  player_pictures = 2;
  create_player_pictures = 0;
  update_player_pictures = 1;
  coach_pictures = 1;
  facegen_color_mode = 0;
  facegen_background_mode = 1;
  no_beard_frequency = 30;
  // Online league and hosted league
  online = 0;
  online_league_client = 0;
  online_allow_fire_human = 0;
  auto_schedule_sim_days = auto_schedule_sim_days_offseason = 0;
  auto_schedule_frequency = auto_schedule_frequency_offseason = 0;
}
