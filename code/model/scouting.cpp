#include "scouting.h"

#include "database_save_io.h"
#include "record_transfer.h"

void SCOUTING_REPORT::init(int32 player, int32 scout)
{
  player_id = player;
  scout_id = scout;
  team_id = 0;
}

void SCOUTING_SET::add(SCOUTING_REPORT* report)
{
  if (!report)
    return;
  auto [it, inserted] = reports.emplace(report->player_id, report);
  if (!inserted && it->second != report) {
    delete it->second;
    it->second = report;
  }
}

SCOUTING_REPORT* SCOUTING_SET::find(int32 player_id) const
{
  auto it = reports.find(player_id);
  return it == reports.end() ? nullptr : it->second;
}

void SCOUTING_SET::remove_player(int32 player_id)
{
  auto it = reports.find(player_id);
  if (it == reports.end())
    return;
  delete it->second;
  reports.erase(it);
}

void SCOUTING_SET::clear()
{
  for (auto& entry : reports)
    delete entry.second;
  reports.clear();
}

namespace {
void transfer_report_fields(SCOUTING_REPORT& r, RECORD_FIELDS& f)
{
  f.i32(r.player_id).i32(r.scout_id).i32(r.team_id);
}
}  // namespace

RECORD_IO_FROM_FIELDS(SCOUTING_REPORT, transfer_report_fields)

bool SCOUTING_SET::transfer(DATA_DEVICE* device, bool writing)
{
  if (!writing)
    clear();
  RECORD_FIELDS f(device, writing);
  int32 count = static_cast<int32>(reports.size());
  f.i32(owner_id).i32(second_id);
  if (writing)
    f.i32(count);
  if (!f.ok() || (!writing && !device->get_count(count, 1)))
    return false;
  if (writing) {
    for (auto& entry : reports)
      if (!entry.second->put_to_data_device(device))
        return false;
    return true;
  }
  for (int32 i = 0; i < count; ++i) {
    auto* report = new SCOUTING_REPORT;
    if (!report->get_from_data_device(device)) {
      delete report;
      return false;
    }
    add(report);
  }
  return true;
}

bool SCOUTING_SET::get_from_data_device(DATA_DEVICE* device) { return transfer(device, false); }

bool SCOUTING_SET::put_to_data_device(DATA_DEVICE* device) { return transfer(device, true); }

void SCOUTING_SET::take_reports(SCOUTING_SET& other)
{
  for (auto& entry : other.reports)
    add(entry.second);
  other.reports.clear();
}
