#include "team.h"

#include "database.h"
#include "database_save_io.h"
#include "human_manager.h"
#include "ruft_thread.h"
#include "thread_scratch.h"

TEAM::TEAM() : mutex(create_mutex(true)) {}

TEAM::~TEAM() { destroy_mutex(mutex); }

void TEAM::lock() const { lock_mutex(mutex); }

void TEAM::unlock() const { unlock_mutex(mutex); }

RUFT_STRING* TEAM::get_name_text(bool with_nickname, bool with_article, bool capital_article) const
{
  RUFT_STRING* out = new_temp_string();
  out->clear();
  if (with_article && database_app_services.base_language)
    out->set(capital_article ? "The " : "the ");
  if (!name.is_empty()) {
    out->append(name);
    if (with_nickname && !nickname.is_empty()) {
      out->append(" ");
      out->append(nickname);
    }
  } else {
    out->append(nickname);
  }
  return out;
}

void TEAM::get_abbr_for_year(int year, RUFT_STRING* out) const
{
  (void)year;
  if (out)
    out->set(abbr.c_str());
}

HUMAN_MANAGER* TEAM::get_human_manager() const
{
  DATABASE* db = current_database;
  if (!db || human_id <= 0 || human_id > db->human_managers.count)
    return nullptr;
  auto* manager = static_cast<HUMAN_MANAGER*>(db->human_managers.get(human_id - 1));
  if (!manager || manager->is_deleted())
    return nullptr;
  return manager;
}

namespace {
void transfer_team_fields(TEAM& t, RECORD_FIELDS& f)
{
  f.i32(t.team_id).u8(t.deleted).u8(t.allstar_team).text(t.name).text(t.nickname).text(t.abbr);
  f.text(t.historical_id).text(t.historical_team_id).text(t.local_name).text(t.local_nickname);
  f.i32(t.league_id).i32(t.nation_id).i32(t.city_id).i32(t.park_id).i32(t.parent_team_id);
  f.u8(t.human_team).i32(t.human_id).i32(t.scout_id).u8(t.added_after_setup);
  f.i32(t.card_park_number).i32(t.division_id).i32(t.level);
  for (colour& value : t.colours)
    f.colour_value(value);
  f.i32_array(t.affiliated_team_ids).text(t.logo_file_name).u8(t.refresh_faces);
  for (RUFT_STRING& text : t.online_transaction_texts)
    f.text(text);
}
}  // namespace

bool TEAM::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_team_fields(*this, fields);
  return fields.ok();
}

bool TEAM::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_team_fields(*this, fields);
  return fields.ok();
}
