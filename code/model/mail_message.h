// MAIL_MESSAGE: an inbox or news message, and MESSAGE_RECIPIENT: one
// message's entry for one human manager. The fields the database core uses;
// the mail code grows these classes.
#pragma once

#include "calendar_date.h"
#include "ruft_types.h"

class MAIL_MESSAGE {
 public:
  virtual ~MAIL_MESSAGE() = default;
  int32 id = 0;
  CALENDAR_DATE date{0, 0, 0};
  int32 player_ids[10] = {};
  int32 team_ids[5] = {};
  int32 league_id_0 = 0;
  int32 league_id_1 = 0;
  int16 importance = 0;
  uint8 important = 0;
  int16 message_type = 0;
  int16 hype = 0;
  int16 sender_type = 0;
  int32 reply_id = -1;      // -1 = none
  int32 recipient_id = -1;  // -1 = all managers
  uint8 deleted = 0;
  int32 game_id = 0;        // link to a scheduled game
};

class MESSAGE_RECIPIENT {
 public:
  virtual ~MESSAGE_RECIPIENT() = default;
  int32 id = 0;
  int32 message_id = 0;
  int32 manager_id = 0;
  uint8 read = 0;
  uint8 removed = 0;
};
