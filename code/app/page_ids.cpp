#include "page_ids.h"

#include <iterator>

namespace {

// Area -1: several areas (the frame pages) or none.
const PAGE_ID_INFO page_id_table[] = {
    {0, "UPPER_AREA_PAGE", false, -1, 0, false},
    {1, "DATABASE_INFO_PAGE", true, 0, 1, false},
    {2, nullptr, false, -1, 2, false},
    {3, "TEAM_PAGE", true, 0, 3, false},
    {4, "PLAYER_PAGE", true, 0, 4, false},
    {5, "MANAGER_HOME_PAGE", true, 0, 5, false},
    {6, "MANAGER_HOME_PAGE", true, 0, 5, false},
    {7, "MANAGER_OWNER_CONFIDENCE_PAGE", true, 0, 7, false},
    {8, "MANAGER_PLAYER_SEARCH_PAGE", true, 0, 8, false},
    {9, "MANAGER_STAFF_SEARCH_PAGE", true, 0, 9, false},
    {10, "MANAGER_GENERAL_MANAGER_STATS_PAGE", true, 0, 10, false},
    {11, "MANAGER_HISTORY_PAGE", true, 0, 11, false},
    {12, "MANAGER_AVAILABLE_JOBS_PAGE", true, 0, 12, false},
    {13, "LEAGUE_HOME_PAGE", true, 0, 13, false},
    {14, "LEAGUE_NEWS_PAGE", true, 0, 14, false},
    {15, "LEAGUE_STANDINGS_PAGE", true, 0, 15, false},
    {16, "LEAGUE_SCHEDULE_PAGE", true, 0, 16, false},
    {17, "LEAGUE_STATS_PAGE", true, 0, 17, false},
    {18, "LEAGUE_TRANSACTIONS_PAGE", true, 0, 18, false},
    {19, "LEAGUE_HISTORY_PAGE", true, 0, 19, false},
    {20, "GAME_GENERAL_MANAGER_STATUS_PAGE", true, 0, 20, false},
    {21, "GAME_SETUP_PAGE", true, 0, 21, false},
    {22, "GAME_CREATE_NEW_GAME_PAGE", true, 0, 22, false},
    {23, "GAME_CREDITS_PAGE", true, 0, 23, false},
    {24, "GAME_COMMUNITY_PAGE", true, 0, 24, false},
    {25, "GAME_HELP_PAGE", true, 0, 25, false},
    {26, "BROWSER_PAGE", true, 0, 26, false},
    {27, "COACH_PAGE", true, 0, 27, false},
    {28, "DRAFT_PAGE", true, 0, 28, false},
    {29, "GAME_PAGE", false, 3, 29, false},
    {30, "NATION_PAGE", true, 0, 30, false},
    {31, "WORLD_PAGE", true, 0, 31, false},
    {32, "GLOBAL_FIND_PAGE", true, 0, 32, false},
    {33, "SIM_PAGE", false, 0, 33, false},
    {34, "PLAYER_CONTRACT_PAGE", true, 0, 34, false},
    {35, "DRAFT_PAGE", true, 0, 28, false},
    {36, "PARK_PAGE", true, 0, 36, false},
    {37, "LEAGUE_CONFIGURATION_PAGE", true, 0, 37, false},
    {38, "EDIT_SCHEDULE_PAGE", true, 0, 38, false},
    {39, "SPRING_PAGE", true, 0, 39, false},
    {40, "CREDITS_PAGE", true, 0, 40, false},
    {41, "VOTE_PAGE", true, 0, 41, false},
    {42, "REPLAY_PAGE", false, 3, 42, false},
    {43, "ARBITRATION_PAGE", true, 0, 43, false},
    {44, "DRAFT_NEGOTIATION_PAGE", true, 0, 44, false},
    {45, "ASSOCIATION_PAGE", true, 0, 45, false},
    {46, "EXAMPLE_PAGE", true, 0, 46, false},
    {47, "EXHIBITION_PAGE", false, 5, 47, false},
    {48, "LEAGUE_TRANSACTIONS_PAGE", true, 0, 18, false},
    {49, "LEAGUE_PROMOTION_RELEGATION_PAGE", true, 0, 49, false},
    {50, "KX_HOME_PAGE", true, 0, 50, true},
    {51, nullptr, false, -1, 51, false},
    {52, "KX_OPEN_PACK_PAGE", false, 5, 52, false},
    {53, "KX_MARKET_PAGE", true, 0, 53, true},
    {54, "DRAFT_PAGE", true, 0, 28, false},
    {55, "SELECT_PLAYER_PAGE", true, 0, 55, false},
    {56, "CONSTRUCTION_KIT_PAGE", false, 7, 56, false},
    {57, "HR_DERBY_PAGE", false, 3, 57, false},
    {59, "VARO_NEWS_PAGE", false, 0, 59, false},
};

}  // namespace

const PAGE_ID_INFO* get_page_id_info(int32 page_id)
{
  for (const PAGE_ID_INFO& info : page_id_table)
    if (info.id == page_id)
      return &info;
  return nullptr;
}

bool is_buildable_page_id(int32 page_id)
{
  if (page_id < 1 || page_id > PAGE_ID_FACTORY_MAX)
    return false;
  const PAGE_ID_INFO* info = get_page_id_info(page_id);
  return info && info->buildable;
}

int32 get_built_page_id(int32 page_id)
{
  const PAGE_ID_INFO* info = get_page_id_info(page_id);
  return info ? info->built_id : page_id;
}

const char* get_page_class_name(int32 page_id)
{
  const PAGE_ID_INFO* info = get_page_id_info(page_id);
  return info && info->class_name ? info->class_name : "";
}

const PAGE_ID_INFO* get_page_id_table(int* count)
{
  if (count)
    *count = static_cast<int>(std::size(page_id_table));
  return page_id_table;
}
