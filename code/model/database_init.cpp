// DATABASE::init_database and the small operations it uses: current league
// and team, the nation order, the almanac list, the report style sheet, the
// crash check of the last simulated date and the count of deleted data.
#include "database_init.h"
#include "load_services.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>

#include "coach.h"
#include "data_file.h"
#include "database.h"
#include "folder_ops.h"
#include "league.h"
#include "park.h"
#include "player.h"
#include "progress_feedback.h"
#include "team.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

RUFT_STRING current_skin_name("default");
RUFT_STRING last_game_name;
bool nations_sorted_by_name = false;
bool nations_sorted_by_id = true;

namespace {

void init_step(const char* text)
{
  set_progress_bar(translate(1, text), false, -1, true);
  set_progress_bar(nullptr, true, -1, false);
}

}  // namespace

void DATABASE::clear_player_browse_order()
{
  player_browse_next.clear();
  player_browse_previous.clear();
}

bool DATABASE::get_nation_flags_folder(FOLDER* custom_folder, FOLDER* out, bool large)
{
  if (!out)
    return false;
  if (custom_folder) {
    *out = *custom_folder;
    if (out->move_down(large ? "nation_flags_large" : "nation_flags", false))
      return true;
  }
  return out->set("$MYCUSTDATA") && out->move_down("database", false) &&
         out->move_down("nation_flags", false);
}

void DATABASE::update_almanac_list()
{
  clear_almanac_list();
  FOLDER folder;
  if (!folder.set("$SAVEDGAMES") || !folder.move_down(game_folder_name.c_str(), false) ||
      !folder.move_down("news", false))
    return;
  std::vector<std::string> names;
  FOLDER_SCAN* scan = folder.start_scan("almanac_", false, FOLDER_MATCH_STARTS_NOCASE, true);
  if (scan) {
    FOLDER_ENTRY entry;
    while (scan->get_next(entry))
      if (entry.is_folder && !entry.hidden && entry.name)
        names.emplace_back(entry.name);
    FOLDER_SCAN::end_scan(scan);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  for (const std::string& name : names) {
    std::string lower = name;
    for (char& c : lower)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    almanac_list.add(new RUFT_STRING(lower.c_str()));
  }
}

bool DATABASE::copy_html_styles()
{
  FOLDER* html = folders[DBF_HTML];
  FOLDER* images = folders[DBF_IMAGES];
  if (!html || !images)
    return false;
  FOLDER templates;
  if (!templates.set("$MYCUSTDATA") || !templates.move_down("templates", false))
    return true;
  RUFT_STRING name;
  name.format("styles_%s.css", current_skin_name.c_str());
  bool copied = templates.copy_file(name.c_str(), *html, "styles.css");
  if (!templates.move_down("images", false))
    return copied;
  name.format("zav_bg_%s.jpg", current_skin_name.c_str());
  return templates.copy_file(name.c_str(), *images, "zav_bg.jpg") && copied;
}

void DATABASE::count_deleted_data(uint8* has_purgeable_teams, uint8* has_deleted_players,
                                  uint8* has_deleted_coaches, uint8* has_deleted_parks)
{
  const char* tag = "deleted data";
  uint8 unused[4];
  if (!has_purgeable_teams) has_purgeable_teams = &unused[0];
  if (!has_deleted_players) has_deleted_players = &unused[1];
  if (!has_deleted_coaches) has_deleted_coaches = &unused[2];
  if (!has_deleted_parks) has_deleted_parks = &unused[3];
  *has_purgeable_teams = *has_deleted_players = *has_deleted_coaches = *has_deleted_parks = 0;
  RUFT_STRING line;
  auto plus_deleted = [&line](int live, int deleted, const char* label) {
    line.format("%s%d", label, live);
    if (deleted > 0)
      line.append_format(" (plus deleted: %d)", deleted);
  };

  int live = 0, deleted = 0;
  if (world)
    for (int i = 0; i < world->leagues.count; ++i)
      if (auto* league = static_cast<LEAGUE*>(world->leagues.get(i)))
        (league->deleted ? deleted : live)++;
  line.format("Number of Leagues: %d", live);
  if (deleted > 0)
    line.append_format("(plus deleted: %d)", deleted);
  log_trace(tag, line.c_str());

  int all = 0, purgeable = 0, with_history = 0, allstar = 0, regular = 0;
  for (int i = 0; i < teams.count; ++i) {
    auto* team = static_cast<TEAM*>(teams.get(i));
    if (!team)
      continue;
    ++all;
    if (team->deleted && team->count_team_histories() == 0)
      ++purgeable;
    else if (team->deleted)
      ++with_history;
    else if (team->allstar_team)
      ++allstar;
    else
      ++regular;
  }
  *has_purgeable_teams = purgeable > 0;
  for (auto [label, value] : {std::pair{"Total number of teams: ", all},
                              {"Deleted teams without history which can be purged: ", purgeable},
                              {"Deleted teams with history which can NOT be purged: ", with_history},
                              {"All-Star teams: ", allstar},
                              {"Number of regular teams: ", regular}}) {
    line.format("%s%d", label, value);
    log_trace(tag, line.c_str());
  }

  int hidden = 0;
  live = deleted = 0;
  for (int i = 0; i < players.count; ++i) {
    auto* player = static_cast<PLAYER*>(players.get(i));
    if (!player)
      continue;
    if (player->deleted)
      ++deleted;
    else if (player->unlisted)
      ++hidden;
    else
      ++live;
  }
  line.format("Number of Players: %d", live);
  if (deleted > 0 || hidden > 0) {
    line.append(" (plus ");
    if (deleted > 0)
      line.append_format("deleted: %d", deleted);
    if (deleted > 0 && hidden > 0)
      line.append(", ");
    if (hidden > 0)
      line.append_format("hidden: %d", hidden);
    line.append(")");
  }
  log_trace(tag, line.c_str());
  *has_deleted_players = deleted > 0;

  live = deleted = 0;
  for (int i = 0; i < coaches.count; ++i)
    if (auto* coach = static_cast<COACH*>(coaches.get(i)))
      (coach->deleted ? deleted : live)++;
  plus_deleted(live, deleted, "Number of Coaches: ");
  log_trace(tag, line.c_str());
  *has_deleted_coaches = deleted > 0;

  live = deleted = 0;
  for (int i = 0; i < parks.count; ++i)
    if (auto* park = static_cast<PARK*>(parks.get(i)))
      (park->deleted ? deleted : live)++;
  plus_deleted(live, deleted, "Number of Parks: ");
  log_trace(tag, line.c_str());
  *has_deleted_parks = deleted > 0;
}

void DATABASE::init_database()
{
  set_progress_bar(translate(1, "Please wait, initializing database..."), false, 1, true);

  // 2. A stored commissioner password must be entered again.
  if (world)
    world->commissioner_unlocked = 0;

  // 3. Current league.
  LEAGUE* league = world ? world->get_league(current_league_id) : nullptr;
  if (world && (!league || league->deleted)) {
    league = world->get_main_league();
    if (league && league->league_id != 0 && !league->deleted) {
      current_league_id = league->league_id;
    } else {
      current_league_id = 0;
      league = nullptr;
      for (int i = 0; i < world->leagues.count; ++i) {
        auto* l = static_cast<LEAGUE*>(world->leagues.get(i));
        if (l && !l->deleted && l->league_id != 0) {
          league = l;
          current_league_id = l->league_id;
          break;
        }
      }
    }
  }
  // 4-6.
  clear_player_browse_order();
  reference_league_id = current_league_id;
  if (current_team_id == 0 && league) {
    PTRARRAY list;
    league->get_teams(&list, true, this);
    std::vector<TEAM*> sorted;
    for (int i = 0; i < list.count; ++i)
      sorted.push_back(static_cast<TEAM*>(list.get(i)));
    std::sort(sorted.begin(), sorted.end(), [](const TEAM* a, const TEAM* b) {
      int c = std::strcmp(a->name.c_str(), b->name.c_str());
      return c != 0 ? c < 0 : a->team_id < b->team_id;
    });
    if (!sorted.empty())
      current_team_id = sorted.front()->team_id;
  }

  // 7. Nations by name (letter case ignored).
  init_step("Sorting nations");
  if (world && !nations_sorted_by_name) {
    std::vector<void*> items(world->nations.items, world->nations.items + world->nations.count);
    std::stable_sort(items.begin(), items.end(), [](void* a, void* b) {
      return strcasecmp(static_cast<NATION*>(a)->name.c_str(),
                        static_cast<NATION*>(b)->name.c_str()) < 0;
    });
    for (size_t i = 0; i < items.size(); ++i)
      world->nations.items[i] = items[i];
  }
  nations_sorted_by_name = true;
  nations_sorted_by_id = false;
  if (world) {  // the world's id search must not run over the name order
    world->nations_sorted = 0;
    world->nations_sorted_by_name = 1;
  }

  // 8. The flag images are loaded by the pictures code from this folder.
  init_step("Loading nation flags");
  FOLDER flags;
  if (get_nation_flags_folder(folders[DBF_CUSTOM_DATABASE], &flags, false) &&
      load_services.load_flag_images)
    load_services.load_flag_images(this, &flags);

  // 9-10.
  database_loaded = 1;
  init_step("Updating almanac list...");
  update_almanac_list();

  // 12-13.
  init_step("Handling links and bookmarks");
  if (load_services.load_page_links)
    load_services.load_page_links(this);
  if (world)
    world->check_date_simulated();

  // 14-15.
  init_step("Clearing templates cache");
  init_step("Loading basic templates");
  if (load_services.load_report_templates)
    load_services.load_report_templates();

  // 16-17.
  init_step("Loading images");
  copy_html_styles();
  if (load_services.load_report_pictures)
    load_services.load_report_pictures(this);

  // 18.
  if (world && !world->is_historical_exhibition() && game_folder_name.get_length() >= 3) {
    RUFT_STRING ext = RUFT_STRING::construct_right(game_folder_name, 3);
    if (ext.compare_to(RUFT_STRING(".lg"), true) == 0)
      last_game_name = game_folder_name;
  }

  // 19-20.
  if (load_services.load_text_engine)
    load_services.load_text_engine(this);
  if (load_services.refresh_frame)
    load_services.refresh_frame();

  // 21.
  if (protection_mode != 2 && world) {
    set_progress_bar(translate(1, "Fill auto-regions"), false, -1, true);
    world->fill_auto_regions();
  }

  // 22.
  init_step("Finalizing");
  if (protection_mode != 2)
    count_deleted_data(nullptr, nullptr, nullptr, nullptr);
  set_progress_bar(translate(1, "Please wait"), false, -1, true);
}
