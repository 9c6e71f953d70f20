// What the database needs of the application framework, kept as a small
// table of settings and hooks that the application fills at start-up. The
// database library does not link the application, so every entry has a
// harmless default: no developer tools, not a server run, base language.
#pragma once

#include "ruft_string.h"

class FOLDER;
struct RUFT_MUTEX;

struct DATABASE_APP_SERVICES {
  // The command line or app.cfg switched the developer tools on.
  bool developer_tools_enabled = false;
  // The storyline trace switch of the command line.
  bool storyline_trace_mode = false;
  // A card-mode league or tournament game is open.
  bool card_mode_game_open = false;
  // The program runs as a hosted-league server (no window); its HTML output
  // path (empty unless the server code set one).
  bool server_mode = false;
  RUFT_STRING server_html_output_path;
  // The interface runs in its base language (English).
  bool base_language = true;
  // Page-link lists the framework keeps per open game.
  void (*clear_bookmark_page_links)() = nullptr;
  void (*clear_recent_page_links)() = nullptr;
  // Cancels the picture downloads of every screen object.
  void (*clear_download_tasks)() = nullptr;
  // Writes the storyline debug statistics while the trace mode is on.
  void (*write_storyline_statistics)(class DATABASE* database) = nullptr;
};

extern DATABASE_APP_SERVICES database_app_services;

// The program-wide team-logo and league-logo folders (those of the last
// prepared game; null before).
extern FOLDER* team_logos_folder_global;
extern FOLDER* league_logos_folder_global;

// One pass of the platform's event handling (process_os_events).
void process_application_events();

// The program-wide debug mutex that guards developer counters (recursive).
RUFT_MUTEX* get_debug_mutex();
