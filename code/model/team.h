// TEAM: a team. The fields and operations the database core uses; the team
// model grows this class.
#pragma once

#include "colour/colour.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"
#include "scouting.h"

class HUMAN_MANAGER;
struct RUFT_MUTEX;

class TEAM : public DATA_DEVICE_CLIENT {
 public:
  TEAM();
  ~TEAM() override;
  TEAM(const TEAM&) = delete;
  TEAM& operator=(const TEAM&) = delete;

  // Name followed by a blank and the nickname when wanted and set, with the
  // article "the"/"The" in front when wanted and the interface is English;
  // else the name, else the nickname. A temporary string.
  RUFT_STRING* get_name_text(bool with_nickname, bool with_article = false,
                             bool capital_article = false) const;
  // The abbreviation of that year (the current one until histories exist).
  void get_abbr_for_year(int year, RUFT_STRING* out) const;
  // The human manager who runs the team (of the current database), or null.
  HUMAN_MANAGER* get_human_manager() const;
  bool is_deleted() const { return deleted != 0; }
  void lock() const;
  void unlock() const;
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 team_id = 0;
  uint8 deleted = 0;
  uint8 allstar_team = 0;
  RUFT_STRING name;
  RUFT_STRING nickname;
  RUFT_STRING abbr;
  RUFT_STRING historical_id;
  RUFT_STRING historical_team_id;  // the second historical id text
  RUFT_STRING local_name;
  RUFT_STRING local_nickname;
  int32 league_id = 0;
  int32 nation_id = 0;
  int32 city_id = 0;
  int32 park_id = 0;
  int32 parent_team_id = 0;
  uint8 human_team = 0;
  int32 human_id = 0;
  int32 scout_id = 0;  // coach id of the team's scout
  uint8 added_after_setup = 0;
  int32 card_park_number = 0;
  int32 division_id = 0;
  int32 level = 0;
  colour colours[3] = {};
  int32 affiliated_team_ids[40] = {};
  RUFT_STRING logo_file_name;
  uint8 refresh_faces = 0;
  // The online-league transaction-log texts that each save empties.
  RUFT_STRING online_transaction_texts[4];
  SCOUTING_SET scouting_set;  // guarded by the team's recursive mutex

 private:
  RUFT_MUTEX* mutex = nullptr;  // recursive
};
