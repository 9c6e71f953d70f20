// MAIL_MESSAGE and MESSAGE_RECIPIENT: stored forms. A message's subject and
// body are kept in its text file, not here.
#include "mail_message.h"

#include "record_transfer.h"

namespace {
void transfer_fields(MAIL_MESSAGE& r, RECORD_FIELDS& f)
{
  f.i32(r.id).date(r.date).i32_array(r.player_ids).i32_array(r.team_ids);
  f.i32(r.league_id_0).i32(r.league_id_1).i16(r.importance).u8(r.important);
  f.i16(r.message_type).i16(r.hype).i16(r.sender_type).i32(r.reply_id).i32(r.recipient_id);
  f.u8(r.deleted).u8(r.hidden).i32(r.game_id);
}
}  // namespace

RECORD_IO_FROM_FIELDS(MAIL_MESSAGE, transfer_fields)

namespace {
void transfer_recipient_fields(MESSAGE_RECIPIENT& r, RECORD_FIELDS& f)
{
  f.i32(r.id).i32(r.message_id).i32(r.manager_id).u8(r.read).u8(r.removed);
}
}  // namespace

RECORD_IO_FROM_FIELDS(MESSAGE_RECIPIENT, transfer_recipient_fields)
