// MAIL_MESSAGE and MESSAGE_RECIPIENT: stored forms. A message's subject and
// body are kept in its text file, not here.
#include "mail_message.h"

#include "database_save_io.h"

namespace {
void transfer_fields(MAIL_MESSAGE& r, RECORD_FIELDS& f)
{
  f.i32(r.id).date(r.date).i32_array(r.player_ids).i32_array(r.team_ids);
  f.i32(r.league_id_0).i32(r.league_id_1).i16(r.importance).u8(r.important);
  f.i16(r.message_type).i16(r.hype).i16(r.sender_type).i32(r.reply_id).i32(r.recipient_id);
  f.u8(r.deleted).u8(r.hidden).i32(r.game_id);
}
}  // namespace

bool MAIL_MESSAGE::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool MAIL_MESSAGE::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  transfer_fields(*this, fields);
  return fields.ok();
}

bool MESSAGE_RECIPIENT::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, false);
  fields.i32(id).i32(message_id).i32(manager_id).u8(read).u8(removed);
  return fields.ok();
}

bool MESSAGE_RECIPIENT::put_to_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS fields(device, true);
  fields.i32(id).i32(message_id).i32(manager_id).u8(read).u8(removed);
  return fields.ok();
}
