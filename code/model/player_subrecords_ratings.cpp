// PLAYER_RATINGS: its stored form is the packed rating section of the player
// record. The section's field list (transfer_packed_section) lives with the
// player's packed rating fields; this unit only runs it and completes a read.
#include "player_subrecords_ratings.h"

#include "packed_fields.h"
#include "player_subrecords.h"
#include "file_versions.h"

PLAYER_RATINGS::~PLAYER_RATINGS() = default;

bool PLAYER_RATINGS::read_version(DATA_DEVICE* device, int32 version)
{
  if (!transfer_packed_record(device, false, -1, [this, version](VARO_BITFIELD_STREAM& s) {
        return transfer_packed_section(s, version);
      }))
    return false;
  fill_second_talent();
  return true;
}

bool PLAYER_RATINGS::write_version(DATA_DEVICE* device, int32 version)
{
  return transfer_packed_record(device, true, -1, [this, version](VARO_BITFIELD_STREAM& s) {
    return transfer_packed_section(s, version);
  });
}

bool PLAYER_RATINGS::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, players_current_file_version);
}

bool PLAYER_RATINGS::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, PLAYER_SUBRECORDS_VERSION);
}
