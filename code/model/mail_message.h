// MAIL_MESSAGE: an inbox or news message, and MESSAGE_RECIPIENT: one
// message's entry for one human manager.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class MAIL_MESSAGE : public DATA_DEVICE_CLIENT {
 public:
  ~MAIL_MESSAGE() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Subject and body live in "message%d.txt", not in messages.dat.
  const RUFT_STRING& get_subject() const { return subject; }
  const RUFT_STRING& get_body() const { return body; }
  void set_subject(const char* text) { subject.set(text ? text : ""); changed = 1; }
  void set_body(const char* text) { body.set(text ? text : ""); changed = 1; }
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
  int32 sender_id = 0;      // the sender's team or league id; not stored yet
  int32 reply_id = -1;      // -1 = none
  int32 recipient_id = -1;  // -1 = all managers
  uint8 deleted = 0;
  int32 game_id = 0;        // link to a scheduled game
  uint8 hidden = 0;         // stored beside the deleted flag
  uint8 changed = 0;        // subject or body not yet in its text file
  RUFT_STRING subject;
  RUFT_STRING body;
};

class MESSAGE_RECIPIENT : public DATA_DEVICE_CLIENT {
 public:
  ~MESSAGE_RECIPIENT() override = default;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 id = 0;
  int32 message_id = 0;
  int32 manager_id = 0;
  uint8 read = 0;
  uint8 removed = 0;
};
