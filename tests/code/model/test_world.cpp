// The world record: defaults of a new world, the settings reset, the world
// tag, beard weights and the construction hooks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database.h"
#include "saved_game_file.h"
#include "small_text_helpers.h"
#include "support/model_test_support.h"
#include "world.h"

namespace {

// A fake picture kit of n beard styles with ids 100, 101, ...
std::vector<int16> fake_beard_weights;

void install_fake_beards(int n)
{
  fake_beard_weights.assign(n, -7);
  beard_style_access.count = [] { return static_cast<int>(fake_beard_weights.size()); };
  beard_style_access.get = [](int index, int32* id, int16* weight) {
    *id = 100 + index;
    *weight = fake_beard_weights[index];
    return true;
  };
  beard_style_access.set_weight = [](int index, int16 weight) { fake_beard_weights[index] = weight; };
}

void remove_fake_beards()
{
  beard_style_access = BEARD_STYLE_ACCESS();
  fake_beard_weights.clear();
}

struct OPTION_DEFAULT {
  const char* name;
  double value;
};

std::vector<OPTION_DEFAULT> option_values(const WORLD& w)
{
  return {
      {"use_scouts", double(w.use_scouts)},
      {"use_coaches", double(w.use_coaches)},
      {"coach_hiring", double(w.coach_hiring)},
      {"use_base_coaches", double(w.use_base_coaches)},
      {"coaching_effect", double(w.coaching_effect)},
      {"coaching_extensions", double(w.coaching_extensions)},
      {"use_owner_goals", double(w.use_owner_goals)},
      {"gm_controls_lineups", double(w.gm_controls_lineups)},
      {"keep_scouting", double(w.keep_scouting)},
      {"keep_scouting_vsa", double(w.keep_scouting_vsa)},
      {"update_scouting", double(w.update_scouting)},
      {"keep_scouting_after_retirement", double(w.keep_scouting_after_retirement)},
      {"scouting_stats", double(w.scouting_stats)},
      {"scouting_accuracy", double(w.scouting_accuracy)},
      {"injuries", double(w.injuries)},
      {"injury_frequency_short", double(w.injury_frequency_short)},
      {"injury_frequency_long", double(w.injury_frequency_long)},
      {"delayed_injuries", double(w.delayed_injuries)},
      {"hide_injury_rating", double(w.hide_injury_rating)},
      {"position_player_fatigue", double(w.position_player_fatigue)},
      {"suspensions", double(w.suspensions)},
      {"suspension_frequency", double(w.suspension_frequency)},
      {"drug_suspensions", double(w.drug_suspensions)},
      {"personality", double(w.personality)},
      {"personality_visible", double(w.personality_visible)},
      {"use_morale", double(w.use_morale)},
      {"use_chemistry", double(w.use_chemistry)},
      {"show_nicknames", double(w.show_nicknames)},
      {"batter_aging", w.batter_aging},
      {"batter_developing", w.batter_developing},
      {"pitcher_aging", w.pitcher_aging},
      {"pitcher_developing", w.pitcher_developing},
      {"development_target", double(w.development_target)},
      {"aging_target", double(w.aging_target)},
      {"talent_randomness", double(w.talent_randomness)},
      {"disable_development", double(w.disable_development)},
      {"disable_development_draft", double(w.disable_development_draft)},
      {"delete_minor_leaguers", double(w.delete_minor_leaguers)},
      {"dont_reuse_ids", double(w.dont_reuse_ids)},
      {"keep_splits", double(w.keep_splits)},
      {"keep_fielding", double(w.keep_fielding)},
      {"keep_postseason", double(w.keep_postseason)},
      {"keep_batter_vs_pitcher", double(w.keep_batter_vs_pitcher)},
      {"rating_scale", double(w.rating_scale)},
      {"talent_rating_scale", double(w.talent_rating_scale)},
      {"other_rating_scale", double(w.other_rating_scale)},
      {"coach_rating_scale", double(w.coach_rating_scale)},
      {"overall_ratings", double(w.overall_ratings)},
      {"talent_ratings", double(w.talent_ratings)},
      {"cut_ratings", double(w.cut_ratings)},
      {"relative_ratings", double(w.relative_ratings)},
      {"overall_all", double(w.overall_all)},
      {"lock_league_average_ratings", double(w.lock_league_average_ratings)},
      {"current_year_stats_weight", double(w.current_year_stats_weight)},
      {"previous_year_stats_weight", double(w.previous_year_stats_weight)},
      {"two_years_ago_stats_weight", double(w.two_years_ago_stats_weight)},
      {"ratings_weight", double(w.ratings_weight)},
      {"traditional_lineups", double(w.traditional_lineups)},
      {"trading_frequency", double(w.trading_frequency)},
      {"trading_difficulty", double(w.trading_difficulty)},
      {"trading_preference", double(w.trading_preference)},
      {"trading_hard_mode", double(w.trading_hard_mode)},
      {"human_trading_reputation", double(w.human_trading_reputation)},
      {"trading_deadline_minutes", double(w.trading_deadline_minutes)},
      {"auto_save", double(w.auto_save)},
      {"box_mode", double(w.box_mode)},
      {"recap_mode", double(w.recap_mode)},
      {"log_mode", double(w.log_mode)},
      {"wpa_mode", double(w.wpa_mode)},
      {"replay_mode", double(w.replay_mode)},
      {"highlights", double(w.highlights)},
      {"store_3d", double(w.store_3d)},
      {"delay_wpa", double(w.delay_wpa)},
      {"keep_news", double(w.keep_news)},
      {"keep_injuries", double(w.keep_injuries)},
      {"keep_transactions", double(w.keep_transactions)},
      {"dynamic_prospects", double(w.dynamic_prospects)},
      {"disable_predictions", double(w.disable_predictions)},
      {"dump_monthly_csv", double(w.dump_monthly_csv)},
      {"dump_yearly_mysql", double(w.dump_yearly_mysql)},
      {"archive_reports_annually", double(w.archive_reports_annually)},
      {"yearly_colors_outfits_updates", double(w.yearly_colors_outfits_updates)},
      {"use_year_colors_xml_file_export", double(w.use_year_colors_xml_file_export)},
      {"player_pictures", double(w.player_pictures)},
      {"create_player_pictures", double(w.create_player_pictures)},
      {"update_player_pictures", double(w.update_player_pictures)},
      {"coach_pictures", double(w.coach_pictures)},
      {"facegen_color_mode", double(w.facegen_color_mode)},
      {"facegen_background_mode", double(w.facegen_background_mode)},
      {"no_beard_frequency", double(w.no_beard_frequency)},
      {"online", double(w.online)},
      {"online_league_client", double(w.online_league_client)},
      {"online_allow_fire_human", double(w.online_allow_fire_human)},
  };
}

const OPTION_DEFAULT EXPECTED_OPTIONS[] = {
    {"use_scouts", 1}, {"use_coaches", 1}, {"coach_hiring", 1}, {"use_base_coaches", 1},
    {"coaching_effect", 3}, {"coaching_extensions", 1}, {"use_owner_goals", 1},
    {"gm_controls_lineups", 0}, {"keep_scouting", 1}, {"keep_scouting_vsa", 1},
    {"update_scouting", 1}, {"keep_scouting_after_retirement", 0}, {"scouting_stats", 1},
    {"scouting_accuracy", 0}, {"injuries", 1}, {"injury_frequency_short", 0},
    {"injury_frequency_long", 0}, {"delayed_injuries", 1}, {"hide_injury_rating", 0},
    {"position_player_fatigue", 2}, {"suspensions", 1}, {"suspension_frequency", 0},
    {"drug_suspensions", 0}, {"personality", 1}, {"personality_visible", 0},
    {"use_morale", 1}, {"use_chemistry", 1}, {"show_nicknames", 1}, {"batter_aging", 1.0},
    {"batter_developing", 1.0}, {"pitcher_aging", 1.0}, {"pitcher_developing", 1.0},
    {"development_target", 0}, {"aging_target", 0}, {"talent_randomness", 100},
    {"disable_development", 0}, {"disable_development_draft", 0},
    {"delete_minor_leaguers", 0}, {"dont_reuse_ids", 0}, {"keep_splits", 1},
    {"keep_fielding", 1}, {"keep_postseason", 1}, {"keep_batter_vs_pitcher", 0},
    {"rating_scale", 5}, {"talent_rating_scale", 5}, {"other_rating_scale", 5},
    {"coach_rating_scale", 2}, {"overall_ratings", 0}, {"talent_ratings", 0},
    {"cut_ratings", 1}, {"relative_ratings", 1}, {"overall_all", 1},
    {"lock_league_average_ratings", 0}, {"current_year_stats_weight", 30},
    {"previous_year_stats_weight", 15}, {"two_years_ago_stats_weight", 5},
    {"ratings_weight", 50}, {"traditional_lineups", 1}, {"trading_frequency", 0},
    {"trading_difficulty", 4}, {"trading_preference", 0}, {"trading_hard_mode", 0},
    {"human_trading_reputation", 1}, {"trading_deadline_minutes", 4}, {"auto_save", 1},
    {"box_mode", 4}, {"recap_mode", 3}, {"log_mode", 3}, {"wpa_mode", 3}, {"replay_mode", 3},
    {"highlights", 3}, {"store_3d", 0}, {"delay_wpa", 1}, {"keep_news", 0},
    {"keep_injuries", 0}, {"keep_transactions", 0}, {"dynamic_prospects", 0},
    {"disable_predictions", 0}, {"dump_monthly_csv", 0}, {"dump_yearly_mysql", 0},
    {"archive_reports_annually", 0}, {"yearly_colors_outfits_updates", 1},
    {"use_year_colors_xml_file_export", 0}, {"player_pictures", 2},
    {"create_player_pictures", 0}, {"update_player_pictures", 1}, {"coach_pictures", 1},
    {"facegen_color_mode", 0}, {"facegen_background_mode", 1}, {"no_beard_frequency", 30},
    {"online", 0}, {"online_league_client", 0}, {"online_allow_fire_human", 0},
};

void expect_default_options(const WORLD& world)
{
  std::vector<OPTION_DEFAULT> actual = option_values(world);
  ASSERT_EQ(actual.size(), std::size(EXPECTED_OPTIONS));
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_STREQ(actual[i].name, EXPECTED_OPTIONS[i].name);
    EXPECT_EQ(actual[i].value, EXPECTED_OPTIONS[i].value) << actual[i].name;
  }
}

TEST(WorldRecord, NewWorldHasEveryOptionAtItsDefault)
{
  WORLD world;
  expect_default_options(world);
}

TEST(WorldRecord, NewWorldIdentityDatesListsAndOtherDefaults)
{
  world_current_file_version = 138;
  MODEL_TEST_FOLDERS dirs;
  DATABASE owner("My League.lg");
  WORLD world(&owner);
  EXPECT_EQ(world.database, &owner);
  EXPECT_STREQ(world.league_file_name.c_str(), owner.game_folder_name.c_str());
  EXPECT_STREQ(world.game_folder_text.c_str(), owner.game_folder_name.c_str());
  EXPECT_EQ(world_current_file_version, -1);  // no world file read or written yet

  for (const PTRARRAY* list :
       {&world.languages, &world.continents, &world.nations, &world.states, &world.regions,
        &world.schools, &world.ethnicities, &world.leagues, &world.scheduled_games,
        &world.league_events, &world.associations, &world.cities, &world.games_in_progress,
        &world.score_updates})
    EXPECT_EQ(list->count, 0);
  EXPECT_TRUE(world.league_map.empty());
  EXPECT_TRUE(world.city_map.empty());
  EXPECT_TRUE(world.tournaments.empty());
  EXPECT_TRUE(world.rescheduled_games.empty());
  EXPECT_EQ(world.main_league, nullptr);
  EXPECT_EQ(world.league_map.max_load_factor(), 1.0f);
  EXPECT_GE(world.nations.grow_step, 50);
  EXPECT_GE(world.nations.initial_size, 100);
  EXPECT_GE(world.states.grow_step, 50);
  EXPECT_GE(world.regions.initial_size, 100);
  EXPECT_GE(world.schools.grow_step, 100);
  EXPECT_GE(world.scheduled_games.grow_step, 100);
  EXPECT_GE(world.cities.initial_size, 100);
  EXPECT_NE(world.games_in_progress_mutex, nullptr);
  EXPECT_NE(world.world_mutex, nullptr);
  ASSERT_NE(world.social_poster, nullptr);
  EXPECT_TRUE(world.social_poster->access_token.is_empty());

  EXPECT_FALSE(world.current_date.is_set());
  EXPECT_FALSE(world.start_date.is_set());
  EXPECT_FALSE(world.last_backup_game_date.is_set());
  EXPECT_FALSE(world.last_backup_time.is_set());
  EXPECT_EQ(world.last_scouting_date.day, 1);
  EXPECT_EQ(world.last_scouting_date.month, 1);
  EXPECT_EQ(world.last_scouting_date.year, 1);
  EXPECT_TRUE(world.time_stamp.is_set());

  EXPECT_EQ(world.world_start_year, 2023);
  EXPECT_EQ(world.world_record_version, 0);
  EXPECT_EQ(world.new_world, 0);
  EXPECT_TRUE(world.main_commissioner_password.is_empty());
  EXPECT_EQ(world.commissioner_unlocked, 0);
  EXPECT_EQ(world.data_language, 0);
  EXPECT_EQ(world.financial_coefficient, 1.0);
  EXPECT_EQ(world.score_update_cursor, -1);
  EXPECT_EQ(world.picture_search_mode, world_default_picture_search_mode);
  EXPECT_EQ(world.beards_in_use, 1);

  EXPECT_STREQ(world.real_time_sim_path.c_str(), "/html/real_time_sim/");
  const uint8 automator[] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < WORLD_AUTOMATOR_STEPS; ++i)
    EXPECT_EQ(world.automator_steps[i], automator[i]) << i;
  EXPECT_EQ(world.dfa_release_days, 3);
  EXPECT_EQ(world.broadcast_interval, 60);
  EXPECT_EQ(world.broadcast_box_scores, 1);
  EXPECT_EQ(world.broadcast_game_logs, 0);
  EXPECT_EQ(world.broadcast_active, 0);
  EXPECT_EQ(world.rts_speed, 1);
  EXPECT_EQ(world.rts_resume_speed, 1);
  EXPECT_EQ(world.rts_value_4, 60);
  EXPECT_EQ(world.extra_flag_3, 1);
  EXPECT_EQ(world.extra_flag_8, 1);
  EXPECT_EQ(world.extra_flag_9, 0);
  const int16 numbers[] = {200, 50, 35, 20};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(world.option_numbers[i], numbers[i]);

  EXPECT_TRUE(std::string(world.league_files_url.c_str()).ends_with("/your-league/files/"));
  EXPECT_STREQ(world.accounts.league_upload.path.c_str(), "/http-docs/your-league/files/");
  EXPECT_STREQ(world.accounts.league_download.path.c_str(), "/http-docs/your-league/files/");
  EXPECT_STREQ(world.accounts.report_upload.path.c_str(), "/http-docs/your-league/reports/");
  EXPECT_STREQ(world.accounts.team_transfer.path.c_str(), "/http-docs/your-league/team-files/");
  EXPECT_STREQ(world.accounts.mail_user_name.c_str(), "your-email-login-name");
  EXPECT_STREQ(world.accounts.mail_sender_name.c_str(), "Your Name");
  EXPECT_EQ(world.accounts.mail_smtp_port, 25);
  EXPECT_EQ(world.accounts.mail_use_ssl, 0);
  EXPECT_STREQ(world.accounts.mysql_database.c_str(), "your-mysql-db");
  EXPECT_STREQ(world.accounts.mysql_port.c_str(), "3306");
  EXPECT_STREQ(world.accounts.mysql_user.c_str(), "db-user-name");
  EXPECT_STREQ(world.accounts.mysql_reports_path.c_str(), "/your-league/reports/");
  EXPECT_STREQ(world.accounts.mysql_table.c_str(), "your-league-reports");
}

TEST(WorldRecord, WorldTagIsFiftyCharactersFromTheClockAndVersion)
{
  CALENDAR_DATE before;
  before.set_to_now();
  WORLD world;
  WORLD other;
  const std::string tag = world.world_tag.c_str();
  ASSERT_EQ(tag.size(), 50u);
  EXPECT_EQ(world.world_tag.get_length(), WORLD_TAG_LENGTH);
  // "YYYY-MM-DD hh:mm:ss_24_11_85_" then random characters.
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d ", before.year, before.month, before.day);
  EXPECT_EQ(tag.substr(0, 11), date);
  EXPECT_EQ(tag[13], ':');
  EXPECT_EQ(tag[16], ':');
  EXPECT_EQ(tag.substr(19, 10), "_24_11_85_");
  for (char c : tag.substr(29))
    EXPECT_NE(std::string(RANDOM_STRING_ALPHABET).find(c), std::string::npos) << c;
  EXPECT_NE(tag.substr(29), std::string(other.world_tag.c_str()).substr(29));
}

TEST(WorldRecord, ResetSettingsRestoresDefaultsAndChoosesTheWeights)
{
  WORLD world;
  world.use_scouts = 0;
  world.box_mode = 0;
  world.rating_scale = 1;
  world.no_beard_frequency = 90;
  world.batter_aging = 2.5;
  world.online = 1;
  world.injury_frequency_long = -4;
  world.reset_settings(false);
  expect_default_options(world);

  world.reset_settings(true);
  EXPECT_EQ(world.current_year_stats_weight, 25);
  EXPECT_EQ(world.previous_year_stats_weight, 10);
  EXPECT_EQ(world.two_years_ago_stats_weight, 5);
  EXPECT_EQ(world.ratings_weight, 60);
}

TEST(WorldRecord, BeardWeightsSpreadFromTheNoBeardShare)
{
  struct CASE {
    int styles;
    int share;
    int16 weight;
  };
  const CASE cases[] = {
      {7, 30, 1000},   // 70 * 100 / 7
      {7, 100, 0},     // nobody has a beard
      {7, 120, 0},
      {1000, 99, 1},   // 100 / 1000 rounds to 0, raised to 1
      {3, 0, 3333},
  };
  for (const CASE& c : cases) {
    install_fake_beards(c.styles);
    spread_beard_weights(c.share);
    for (int16 weight : fake_beard_weights)
      ASSERT_EQ(weight, c.weight) << c.styles << " styles, share " << c.share;
  }

  // A new world spreads its default share (30) over the kit's styles.
  install_fake_beards(7);
  {
    WORLD world;
    EXPECT_EQ(fake_beard_weights[3], 1000);
  }
  EXPECT_TRUE(set_beard_weight_by_id(102, 55));
  EXPECT_EQ(fake_beard_weights[2], 55);
  EXPECT_FALSE(set_beard_weight_by_id(999, 1));
  remove_fake_beards();
  spread_beard_weights(30);  // no kit: nothing happens
  EXPECT_FALSE(set_beard_weight_by_id(100, 1));
}

TEST(WorldRecord, StoredSocialAuthorisationIsCheckedAtConstruction)
{
  static int calls = 0;
  static std::string seen;
  calls = 0;
  verify_social_credentials_hook = [](SOCIAL_POSTER* poster, const char* token, const char* secret) {
    ++calls;
    seen = std::string(token) + "/" + secret;
    poster->access_token.set(token);
    return false;  // the answer is ignored
  };
  { WORLD without; }
  EXPECT_EQ(calls, 0);

  stored_social_access_token.set("tok");
  stored_social_token_secret.set("sec");
  {
    WORLD world;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "tok/sec");
    EXPECT_STREQ(world.social_poster->access_token.c_str(), "tok");
  }
  verify_social_credentials_hook = nullptr;
  stored_social_access_token.clear();
  stored_social_token_secret.clear();
}

}  // namespace
