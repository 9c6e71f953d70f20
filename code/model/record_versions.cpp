#include "record_versions.h"

#include "league.h"
#include "person.h"
#include "player_subrecords.h"
#include "file_versions.h"
#include "stats_context.h"
#include "team.h"
#include "trace_log.h"

const int32 record_versions_written[RECORD_VERSION_COUNT] = {
    2,   33,  2,  15, 52, 8,  5,  10, 15, 13,  // world .. park
    137, 24,  118, 11, 2,  224, 12, 11, 10, 3,  // player .. individual batting
    3,   12,  15, 2,  2,  2,  5,  9,  12, 6,   // award .. ongoing story
    2,   2,   2,  3,  5,  3,  5,  15, 65, 2,   // unused 31 .. unused 40
    7,   1,   13, 6,  0,  0,  0,  0,  0,  0};  // tournament options .. reserved

bool old_file_flag = false;

namespace {

int32 versions_in_force[RECORD_VERSION_COUNT] = {
    2,   33,  2,  15, 52, 8,  5,  10, 15, 13,
    137, 24,  118, 11, 2,  224, 12, 11, 10, 3,
    3,   12,  15, 2,  2,  2,  5,  9,  12, 6,
    2,   2,   2,  3,  5,  3,  5,  15, 65, 2,
    7,   1,   13, 6,  0,  0,  0,  0,  0,  0};

// Slots whose stored value is read and ignored.
bool slot_is_unused(int slot)
{
  return slot == RV_UNUSED_24 || slot == RV_UNUSED_25 || slot == RV_UNUSED_26 ||
         slot == RV_UNUSED_31 || slot == RV_UNUSED_40 || slot >= RV_RESERVED_45;
}

}  // namespace

int32 record_version(RECORD_VERSION_SLOT slot)
{
  if (slot < 0 || slot >= RECORD_VERSION_COUNT)
    return 0;
  return versions_in_force[slot];
}

void set_record_version(RECORD_VERSION_SLOT slot, int32 version)
{
  if (slot < 0 || slot >= RECORD_VERSION_COUNT)
    return;
  versions_in_force[slot] = version;
  apply_record_versions();
}

void set_all_record_versions(int32 value)
{
  for (int i = 0; i < RECORD_VERSION_COUNT; ++i)
    if (!slot_is_unused(i))
      versions_in_force[i] = value;
  apply_record_versions();
}

void set_written_record_versions()
{
  for (int i = 0; i < RECORD_VERSION_COUNT; ++i)
    versions_in_force[i] = record_versions_written[i];
  apply_record_versions();
}

bool read_record_version_table(DATA_DEVICE* device)
{
  if (!device)
    return false;
  int32 values[RECORD_VERSION_COUNT] = {};
  for (int i = 0; i < RECORD_VERSION_COUNT; ++i)
    if (!device->get_32bit(values[i]))
      return false;
  // A version this program cannot read (newer, or not a version at all)
  // would send the readers of every other file down a wrong branch.
  for (int i = 0; i < RECORD_VERSION_COUNT; ++i) {
    if (slot_is_unused(i))
      continue;
    if (values[i] < 0 || values[i] > record_versions_written[i]) {
      log_trace("WORLD::get_from_data_device", "Invalid record version in world file, entry ",
                std::to_string(i + 1).c_str());
      device->set_error(true);
      return false;
    }
  }
  for (int i = 0; i < RECORD_VERSION_COUNT; ++i)
    if (!slot_is_unused(i))
      versions_in_force[i] = values[i];
  apply_record_versions();
  return true;
}

bool write_record_version_table(DATA_DEVICE* device)
{
  if (!device)
    return false;
  set_written_record_versions();
  for (int i = 0; i < RECORD_VERSION_COUNT; ++i)
    if (!device->put_32bit(record_versions_written[i]))
      return false;
  return true;
}

void apply_record_versions()
{
  person_current_version = versions_in_force[RV_PERSON];
  player_award_current_version = versions_in_force[RV_PLAYER_AWARD];
  STATS_FILE_VERSIONS& stats = stats_file_versions();
  stats.batting = versions_in_force[RV_BATTING_STATS];
  stats.short_batting = versions_in_force[RV_SHORT_BATTING_STATS];
  stats.individual = versions_in_force[RV_INDIVIDUAL_BATTING_STATS];
  stats.pitching = versions_in_force[RV_PITCHING_STATS];
  stats.fielding = versions_in_force[RV_FIELDING_STATS];
  stats.league = versions_in_force[RV_LEAGUE];
  team_current_version = versions_in_force[RV_TEAM];
  uniform_set_version = versions_in_force[RV_OUTFIT];
  league_current_version = versions_in_force[RV_LEAGUE];
  // The record files' own variables; each file's header confirms them.
  players_current_file_version = versions_in_force[RV_PLAYER];
  coaches_current_file_version = versions_in_force[RV_COACH];
  teams_current_file_version = versions_in_force[RV_TEAM];
  parks_current_file_version = versions_in_force[RV_PARK];
  names_current_file_version = versions_in_force[RV_PERSON_NAME];
  offers_current_file_version = versions_in_force[RV_CONTRACT];
  trades_current_file_version = versions_in_force[RV_TRADE];
  messages_current_file_version = versions_in_force[RV_MAIL_MESSAGE];
  human_managers_current_file_version = versions_in_force[RV_HUMAN_MANAGER];
  faces_current_file_version = versions_in_force[RV_PERSON_FACE];
  scouting_current_file_version = versions_in_force[RV_SCOUTING_REPORT];
  storylines_current_file_version = versions_in_force[RV_STORYLINE];
  ongoing_stories_current_file_version = versions_in_force[RV_ONGOING_STORY];
  saved_games_current_file_version = versions_in_force[RV_SAVED_GAME_FILE];
  game_current_file_version = versions_in_force[RV_GAME_PBP];
  kx_current_file_version = versions_in_force[RV_PROTECTED_FILES];
}
