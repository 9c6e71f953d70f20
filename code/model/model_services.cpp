#include "model_services.h"

#include "database_save.h"
#include "league.h"
#include "player.h"
#include "schedule_generator.h"
#include "team.h"
#include "world.h"

namespace {

constexpr const char* k_reference_data = "the reference-data import (default world, weather, injuries) is not built";
constexpr const char* k_stories = "the ongoing stories of old saves belong to the storyline code, not built";
constexpr const char* k_pictures = "the picture kit (flags, logos, picture checks) is not built";
constexpr const char* k_reports = "the report viewer and its templates are not built";
constexpr const char* k_text_engine = "the text engine is not built";
constexpr const char* k_storylines = "the storyline XML import and validation are not built";
constexpr const char* k_conversion = "the league conversion code is not built";
constexpr const char* k_mail = "the mail categories and filters are not built";
constexpr const char* k_trades = "the trade evaluation code is not built";
constexpr const char* k_contracts = "the contract and free-agency code is not built";

// A single hook variable, not a table's slot.
template <typename HOOK>
SERVICE_SLOT single_hook(const char* name, HOOK hook, const char* reason)
{
  return SERVICE_SLOT{name, hook != nullptr, reason};
}

}  // namespace

SERVICE_SLOTS model_service_slots()
{
  return {
      // Filled by the application framework.
      SERVICE_SLOT_REQUIRED(database_app_services, clear_bookmark_page_links),
      SERVICE_SLOT_REQUIRED(database_app_services, clear_recent_page_links),
      SERVICE_SLOT_NOT_BUILT(database_app_services, clear_download_tasks, "screen objects download no pictures yet"),
      SERVICE_SLOT_NOT_BUILT(database_app_services, write_storyline_statistics, k_storylines),
      SERVICE_SLOT_REQUIRED(load_services, load_page_links),
      SERVICE_SLOT_NOT_BUILT(load_services, refresh_frame, "the frame's bottom bar and main menu are not built"),
      // Filled by the game simulation.
      SERVICE_SLOT_REQUIRED(load_services, read_game_in_progress),
      SERVICE_SLOT_REQUIRED(load_services, link_games_in_progress),
      SERVICE_SLOT_REQUIRED(load_services, describe_game_in_progress),
      SERVICE_SLOT_REQUIRED(load_services, write_game_in_progress),
      SERVICE_SLOT_REQUIRED(world_record_deleters, game),
      // Subsystems not built yet.
      SERVICE_SLOT_NOT_BUILT(world_record_deleters, association, "associations are not built"),
      SERVICE_SLOT_NOT_BUILT(load_services, import_default_world_data, k_reference_data),
      SERVICE_SLOT_NOT_BUILT(load_services, update_saved_games_entry, "the saved-games list is not built"),
      SERVICE_SLOT_NOT_BUILT(load_services, import_weather, k_reference_data),
      SERVICE_SLOT_NOT_BUILT(load_services, load_injuries, k_reference_data),
      SERVICE_SLOT_NOT_BUILT(load_services, sort_contract_offers, k_contracts),
      SERVICE_SLOT_NOT_BUILT(load_services, count_ongoing_stories, k_stories),
      SERVICE_SLOT_NOT_BUILT(load_services, clear_ongoing_stories, k_stories),
      SERVICE_SLOT_NOT_BUILT(load_services, read_ongoing_story, k_stories),
      SERVICE_SLOT_NOT_BUILT(load_services, link_ongoing_stories, k_stories),
      SERVICE_SLOT_NOT_BUILT(load_services, check_all_picture_files, k_pictures),
      SERVICE_SLOT_NOT_BUILT(load_services, translate_world_if_needed, "the world translation import is not built"),
      SERVICE_SLOT_NOT_BUILT(load_services, load_flag_images, k_pictures),
      SERVICE_SLOT_NOT_BUILT(load_services, load_report_templates, k_reports),
      SERVICE_SLOT_NOT_BUILT(load_services, load_report_pictures, k_reports),
      SERVICE_SLOT_NOT_BUILT(load_services, load_text_engine, k_text_engine),
      SERVICE_SLOT_NOT_BUILT(load_services, import_storylines_xml, k_storylines),
      SERVICE_SLOT_NOT_BUILT(load_services, validate_storylines, k_storylines),
      SERVICE_SLOT_NOT_BUILT(load_services, renew_converted_league, k_conversion),
      SERVICE_SLOT_NOT_BUILT(load_services, assign_random_birthplace, k_conversion),
      SERVICE_SLOT_NOT_BUILT(load_services, message_in_category, k_mail),
      SERVICE_SLOT_NOT_BUILT(load_services, message_concerns_league, k_mail),
      SERVICE_SLOT_NOT_BUILT(load_services, passes_trade_frequency, k_trades),
      SERVICE_SLOT_NOT_BUILT(load_services, trade_sides_ok, k_trades),
      SERVICE_SLOT_NOT_BUILT(load_services, compare_trades, k_trades),
      SERVICE_SLOT_NOT_BUILT(load_services, manager_may_see_trade, k_trades),
      SERVICE_SLOT_NOT_BUILT(load_services, is_free_agency_eligible, k_contracts),
      SERVICE_SLOT_NOT_BUILT(load_services, is_foreigner_in_league, k_contracts),
      SERVICE_SLOT_NOT_BUILT(load_services, injury_days_left,
                             "the off-field injury code (days left without day-to-day injuries) is not built"),
      SERVICE_SLOT_NOT_BUILT(beard_style_access, count, k_pictures),
      SERVICE_SLOT_NOT_BUILT(beard_style_access, get, k_pictures),
      SERVICE_SLOT_NOT_BUILT(beard_style_access, set_weight, k_pictures),
      single_hook("team_legacy_reader", team_legacy_reader, "the team records' legacy layout reader is not built"),
      single_hook("verify_social_credentials_hook", verify_social_credentials_hook,
                  "the online subsystem is not built"),
      single_hook("world_closing_hook", world_closing_hook, "the tutorial keeps no current topic yet"),
      single_hook("schedule_file_loader", schedule_file_loader, "schedule files are not built"),
      single_hook("season_events_creator", season_events_creator, "the season events are not built"),
      single_hook("set_busy_text_hook", set_busy_text_hook, "this platform shows no busy text"),
      single_hook("league_clear_manager_ballots", league_clear_manager_ballots,
                  "the managers' all-star ballots are not built"),
      single_hook("player_calc_overall_ratings_hook", player_calc_overall_ratings_hook,
                  "the split-rating code is not built"),
  };
}
