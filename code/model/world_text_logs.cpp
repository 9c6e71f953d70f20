// The simulated-date marker and the clean-up of the dated text logs after a
// game stopped between simulating days and saving them.
#include <string>

#include "calendar_date.h"
#include "data_file.h"
#include "database.h"
#include "database_init.h"
#include "date_texts.h"
#include "file_helpers.h"
#include "folder.h"
#include "league.h"
#include "player.h"
#include "progress_feedback.h"
#include "team.h"
#include "text_file.h"
#include "trace_log.h"
#include "translation.h"
#include "world.h"

namespace {

// The date a text-log line starts with ("YYYYMMDD\t"); false for a line that
// carries none (too short, no tab in the ninth place, a non-digit, or a day
// that its month does not have).
bool line_date(const char* line, CALENDAR_DATE* date)
{
  for (int i = 0; i < 8; ++i)
    if (line[i] < '0' || line[i] > '9')
      return false;
  if (line[8] != '\t')
    return false;
  auto number = [line](int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i)
      value = value * 10 + (line[i] - '0');
    return value;
  };
  const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in_month(month, year))
    return false;
  date->set(day, month, year);
  return true;
}

void cut_log(WORLD* world, const CALENDAR_DATE& date, FOLDER* folder, const char* pattern,
             int32 id)
{
  RUFT_STRING name;
  name.format(pattern, static_cast<int>(id));
  world->delete_inconsistent_data(date, folder, name.c_str());
}

}  // namespace

void WORLD::write_last_date_simulated()
{
  FOLDER* settings = database ? database->get_folder(DBF_SETTINGS) : nullptr;
  if (!settings)
    return;
  DATA_FILE* file = open_data_file_savely(settings, LAST_DATE_SIMULATED_FILE_NAME,
                                          DATA_FILE_WRITE, false);
  if (!file)
    return;
  if (!current_date.put_to_data_device(file))
    file->set_error(true);
  close_data_file(file);
}

void WORLD::delete_inconsistent_data(const CALENDAR_DATE& date, FOLDER* folder, const char* file)
{
  if (!folder || !file || !*file)
    return;
  TEXT_FILE* in = folder->open_text_file(file, TEXT_FILE_READ);
  if (!in)
    return;
  // Find the first line dated after date. Whole lines are read so that a
  // long kept line is copied back unchanged.
  RUFT_STRING line;
  int32 first_cut = 0;  // 1-based line number; 0 = none
  for (int32 number = 1; in->read_whole_line(line); ++number) {
    CALENDAR_DATE dated{0, 0, 0};
    if (line.get_byte_length() >= 9 && line_date(line.c_str(), &dated) && dated.is_later_than(date)) {
      first_cut = number;
      break;
    }
  }
  close_text_file(in);
  if (first_cut == 0)
    return;

  std::string temp_name = std::string(file) + ".tmp";
  in = folder->open_text_file(file, TEXT_FILE_READ);
  TEXT_FILE* out = in ? folder->open_text_file(temp_name.c_str(), TEXT_FILE_WRITE) : nullptr;
  if (!out) {
    close_text_file(in);
    return;
  }
  int32 removed = 0;
  bool written = true;
  for (int32 number = 1; in->read_whole_line(line); ++number) {
    if (number < first_cut)
      written = out->write_string(line.c_str()) && out->write_string("\n") && written;
    else
      ++removed;
  }
  close_text_file(in);
  close_text_file(out);
  // A temporary copy that could not be written whole must not replace the log.
  if (written && folder->copy_file(temp_name.c_str(), *folder, file)) {
    RUFT_STRING count;
    count.format("%d", static_cast<int>(removed));
    log_trace("WORLD::delete_inconsistent_data", "Deleted", count.c_str(), "lines from", file,
              "because the game date of that line has been greater than the database game "
              "date.");
  }
  folder->delete_file(temp_name.c_str());
}

void WORLD::check_date_simulated()
{
  const CALENDAR_DATE today = current_date;
  FOLDER* settings = database ? database->get_folder(DBF_SETTINGS) : nullptr;
  if (!settings || !settings->file_exists(LAST_DATE_SIMULATED_FILE_NAME))
    return;
  DATA_FILE* file =
      open_data_file_savely(settings, LAST_DATE_SIMULATED_FILE_NAME, DATA_FILE_READ, false);
  if (!file)
    return;
  CALENDAR_DATE last{0, 0, 0};
  const bool read = last.get_from_data_device(file);
  close_data_file(file);
  if (!read || !last.is_set() || !last.is_later_than(today))
    return;

  set_progress_bar(translate(1, "Cleaning up text files..."), false, -1, true);
  const RUFT_STRING last_text(get_date_string(&last, 2));
  const RUFT_STRING today_text(get_date_string(&today, 2));
  log_trace("WORLD::check_date_simulated",
            "Looks like the game or the OS crashed w/o saving the database! Last simulated date =",
            last_text.c_str(), ", last game date in database =", today_text.c_str());

  static const char* const league_logs[] = {"league_%d_transactions.txt",
                                            "league_%d_all_transactions.txt",
                                            "league_%d_news.txt", "league_%d_injuries.txt"};
  static const char* const team_logs[] = {"team_%d_transactions.txt",
                                          "team_%d_all_transactions.txt", "team_%d_news.txt",
                                          "team_%d_injuries.txt"};
  FOLDER* leagues_folder = database->get_folder(DBF_TXT_LEAGUES);
  for (int i = 0; i < leagues.count; ++i) {
    auto* league = static_cast<LEAGUE*>(leagues.get(i));
    if (!league || league->deleted)
      continue;
    for (const char* pattern : league_logs)
      cut_log(this, today, leagues_folder, pattern, league->league_id);
  }
  FOLDER* teams_folder = database->get_folder(DBF_TXT_TEAMS);
  for (int i = 0; i < database->teams.count; ++i) {
    auto* team = static_cast<TEAM*>(database->teams.get(i));
    if (!team)
      continue;
    for (const char* pattern : team_logs)
      cut_log(this, today, teams_folder, pattern, team->team_id);
  }
  FOLDER* players_folder = database->get_folder(DBF_TXT_PLAYERS);
  for (int i = 0; i < database->players.count; ++i) {
    auto* player = static_cast<PLAYER*>(database->players.get(i));
    if (player)
      cut_log(this, today, players_folder, "player_%d_history.txt", player->id);
  }
  write_last_date_simulated();
}
