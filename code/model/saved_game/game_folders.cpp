// DATABASE::prepare_game_folders: the folders of one saved game, the report
// site alias $HTML, the default template files and the game's db.cfg.
#include "database.h"
#include "game_files.h"
#include "trace_log.h"

namespace {

// Replaces a folder member with a new folder.
FOLDER* renew(FOLDER*& member)
{
  delete member;
  member = new FOLDER;
  return member;
}

// A folder below the game's folder: Game/<first>/<second>/<third> (created).
bool below_game(FOLDER* folder, const RUFT_STRING& game, const char* first,
                const char* second = nullptr, const char* third = nullptr)
{
  if (!goto_saved_games_folder(folder, game.c_str(), true))
    return false;
  for (const char* part : {first, second, third})
    if (part && !folder->move_down(part, true))
      return false;
  return true;
}

// A folder below an alias: <alias>/<first>/<second> (created). False when
// the alias cannot be set; a failing component leaves the folder where it got.
bool below_alias(FOLDER* folder, const char* alias, const char* first,
                 const char* second = nullptr)
{
  if (!folder->set(alias, true))
    return false;
  if (first)
    folder->move_down(first, true);
  if (second)
    folder->move_down(second, true);
  return true;
}

void copy_if_needed(FOLDER& source, const char* name, FOLDER* target, bool force)
{
  if (target && (force || !target->file_exists(name)))
    source.copy_file(name, *target, name);
}

}  // namespace

bool DATABASE::prepare_game_folders()
{
  // No game named: nothing to prepare.
  if (game_folder_name.is_empty() || game_folder_name == ".lg")
    return true;
  const RUFT_STRING& game = game_folder_name;

  // The game folder, import/export and temp (emptied of plain files).
  renew(game_folder);
  goto_saved_games_folder(game_folder, game.c_str(), true);
  below_game(renew(folders[DBF_IMPORT_EXPORT]), game, "import_export");
  // Only a temp folder actually reached is emptied: after a failed move the
  // folder stands somewhere else (the saved-games folder, $APP).
  if (below_game(renew(folders[DBF_TEMP]), game, "temp"))
    delete_files_matching(folders[DBF_TEMP], nullptr, 0);

  // Ballcaps with their two default files (kept when present).
  below_game(renew(folders[DBF_BALLCAPS]), game, "ballcaps");
  {
    FOLDER source;
    if (source.set("$MYCUSTDATA/ballcaps")) {
      for (const char* name : {"default_ballcap_texture.png", "readme.txt"})
        copy_if_needed(source, name, folders[DBF_BALLCAPS], false);
    }
  }

  // Uniform parts.
  below_game(renew(folders[DBF_JERSEYS]), game, "jerseys");
  below_game(renew(folders[DBF_PANTS]), game, "pants");
  below_game(renew(folders[DBF_COLORS]), game, "colors");
  below_game(renew(folders[DBF_SETTINGS]), game, "settings");

  // The report site and its alias $HTML.
  bool ok = false;
  FOLDER* html = renew(folders[DBF_HTML]);
  if (database_app_services.server_mode) {
    const RUFT_STRING& path = database_app_services.server_html_output_path;
    if (!path.is_empty() && goto_absolute_path(path.c_str(), html, true)) {
      register_path_alias("$HTML", *html);
      ok = true;
    }
  } else if (below_game(html, game, "news", "html")) {
    register_path_alias("$HTML", *html);
    ok = true;
  }
  bool html_ok = html->set("$HTML", true);

  // The real-time simulation pages below $HTML.
  if (renew(folders[DBF_REAL_TIME_SIM])->set("$HTML", true)) {
    folders[DBF_REAL_TIME_SIM]->move_down("real_time_sim", true);
    ok = ok && html_ok;
  } else {
    ok = false;
  }

  // Report folders below $HTML (and the replays below the game).
  struct SITE_FOLDER {
    DATABASE_FOLDER member;
    const char* name;
  };
  for (SITE_FOLDER f : {SITE_FOLDER{DBF_HTML_PLAYERS, "players"}, {DBF_HTML_TEAMS, "teams"},
                        {DBF_HTML_COACHES, "coaches"}, {DBF_HTML_LEAGUES, "leagues"},
                        {DBF_BOX_SCORES, "box_scores"}})
    if (!below_alias(renew(folders[f.member]), "$HTML", f.name))
      ok = false;
  below_game(renew(folders[DBF_REPLAYS]), game, "replays");
  for (SITE_FOLDER f : {SITE_FOLDER{DBF_GAME_LOGS, "game_logs"}, {DBF_REPORTS, "reports"},
                        {DBF_HTML_TEMP, "temp"}, {DBF_HISTORY, "history"}})
    if (!below_alias(renew(folders[f.member]), "$HTML", f.name))
      ok = false;

  // Text logs and messages.
  below_game(renew(folders[DBF_TXT_LEAGUES]), game, "news", "txt", "leagues");
  below_game(renew(folders[DBF_TXT_TEAMS]), game, "news", "txt", "teams");
  below_game(renew(folders[DBF_TXT_PLAYERS]), game, "news", "txt", "players");
  below_game(renew(folders[DBF_MESSAGES]), game, "messages");

  // Images and shared folders, results not checked.
  below_alias(renew(folders[DBF_IMAGES]), "$HTML", "images");
  below_alias(renew(folders[DBF_TEAM_LOGOS]), "$HTML", "images", "team_logos");
  team_logos_folder_global = folders[DBF_TEAM_LOGOS];
  below_alias(renew(folders[DBF_WPA]), "$HTML", "images", "wpa");
  below_alias(renew(folders[DBF_BACKGROUNDS]), "$MYCUSTDATA", "backgrounds");
  below_alias(renew(folders[DBF_LEAGUE_LOGOS]), "$HTML", "images", "league_logos");
  league_logos_folder_global = folders[DBF_LEAGUE_LOGOS];
  below_alias(renew(folders[DBF_PERSON_PICTURES]), "$HTML", "images", "person_pictures");
  below_alias(renew(folders[DBF_HOF]), "$HTML", "images", "hof");
  below_alias(renew(folders[DBF_BB_CARDS]), "$HTML", "images", "bb_cards");
  below_alias(renew(folders[DBF_PROFILE_PICTURES]), "$HTML", "images", "profile_pictures");
  below_alias(renew(folders[DBF_LIVE_START]), "$MYCUSTDATA", "live_start");
  below_alias(renew(folders[DBF_KML]), "$HTML", "kml");

  // Scripts below $HTML.
  FOLDER* scripts = renew(folders[DBF_SCRIPTS]);
  bool scripts_ok = scripts->set("$HTML", true);
  scripts->move_down("scripts", true);

  // The game's own photos folder when it has one, else the shared one.
  FOLDER* photos = renew(folders[DBF_PHOTOS]);
  if (!goto_saved_games_folder(photos, game.c_str(), false) || !photos->move_down("photos", false))
    below_alias(photos, "$MYCUSTDATA", "photos");

  // Templates; refresh_game_files overwrites what the game has.
  bool force = refresh_game_files != 0;
  FOLDER source;
  if (below_alias(&source, "$MYCUSTDATA", "templates", "images")) {
    copy_report_images(&source, folders[DBF_IMAGES], force);
    if (source.move_up() && source.move_down("scripts", true)) {
      copy_if_needed(source, "sorttable.js", scripts, force);
      copy_if_needed(source, "datecheck.js", scripts, force);
    }
  }
  if (below_alias(&source, "$MYCUSTDATA", "pictures")) {
    copy_if_needed(source, "default_player_photo.png", folders[DBF_IMAGES], force);
    copy_if_needed(source, "default_player_photo.png", folders[DBF_PERSON_PICTURES], force);
    copy_if_needed(source, "default_profile_picture.png", folders[DBF_IMAGES], force);
    copy_if_needed(source, "default_profile_picture.png", folders[DBF_PROFILE_PICTURES], force);
  }

  // Logo templates.
  below_alias(&source, "$MYCUSTDATA", "logo_templates");

  // The game's db.cfg, entries kept in memory.
  delete config_file;
  config_file = new CONFIG_FILE(true);
  config_file->set_file("db.cfg", true);
  config_file->folder = *folders[DBF_SETTINGS];

  return ok && scripts_ok;
}
