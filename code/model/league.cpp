#include "league.h"

#include "database.h"
#include "database_save_io.h"
#include "team.h"

void LEAGUE::get_teams(PTRARRAY* list, bool clear_first, DATABASE* db, int sub_league) const
{
  (void)sub_league;
  if (!db)
    db = current_database;
  if (!list)
    return;
  if (clear_first)
    list->remove_all();
  if (!db)
    return;
  for (int i = 0; i < db->teams.count; ++i) {
    auto* team = static_cast<TEAM*>(db->teams.get(i));
    if (team && team->league_id == id)
      list->add(team);
  }
}

namespace {
void transfer_league_fields(LEAGUE& l, RECORD_FIELDS& f)
{
  f.i32(l.id).u8(l.deleted).i32(l.parent_league_id).text(l.name).text(l.abbr).text(l.name_2);
  f.text(l.name_3).i32(l.nation_id).i32(l.league_level).text(l.logo_file_name);
  f.text(l.mvp_award_name).text(l.pitcher_award_name).u8(l.is_tournament);
  f.u8(l.tournament_kind).i16(l.season_year);
}
}  // namespace

bool LEAGUE::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_league_fields(*this, fields);
  return fields.ok();
}

bool LEAGUE::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_league_fields(*this, fields);
  return fields.ok();
}
