// The small records a LEAGUE keeps in its lists: tie-break games, rating
// values, accomplishments, transaction log lines and the real-life
// transactions and lineups of historical leagues. Each stores every field at
// full width in a fixed order; the league writes the count of each list.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_string.h"
#include "ruft_types.h"

class DEBUG_STREAM;

// The debug channel of the league records and their saved forms.
DEBUG_STREAM& league_io_channel();

// One participant slot of a tie-break game.
class TIEBREAK_TEAM : public DATA_DEVICE_CLIENT {
 public:
  TIEBREAK_TEAM() = default;
  ~TIEBREAK_TEAM() override = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // True when the slot is filled from an earlier tie-breaker of a list of
  // `game_count` games (source_game in range); else the team is fixed.
  bool has_source(int game_count) const { return source_game >= 0 && source_game < game_count; }

  int32 team_id = 0;        // 0 = not yet known
  int32 source_game = -1;   // index of the earlier tie-breaker; -1 = fixed team
  bool source_winner = true;  // takes the winner (true) or the loser of source_game
  int32 work_value_1 = 0;   // working values, not saved
  int32 work_value_2 = 0;
};

// One game of a tie-break playoff between teams tied in the standings.
class TIEBREAKER : public DATA_DEVICE_CLIENT {
 public:
  TIEBREAKER() = default;
  ~TIEBREAKER() override = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  int32 game_id = 0;  // scheduled game playing it; 0 = not yet scheduled
  TIEBREAK_TEAM teams[2];
};

// A position-keyed rating value of the league's rating averages.
class LEAGUE_VALUE : public DATA_DEVICE_CLIENT {
 public:
  LEAGUE_VALUE() = default;
  LEAGUE_VALUE(uint8 at_position, int32 with_value) : position(at_position), value(with_value) {}
  ~LEAGUE_VALUE() override = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  uint8 position = 0;
  int32 value = 0;
};

// A player's feat or milestone in the league.
class LEAGUE_ACCOMPLISHMENT : public DATA_DEVICE_CLIENT {
 public:
  // Types whose player-history text is fixed (9 triple crown, 10-16 career
  // milestones); 1-8, 17 and 18 are game and season feats.
  enum : uint8 {
    TRIPLE_CROWN = 9,
    MILESTONE_HITS = 10,
    MILESTONE_HOME_RUNS = 11,
    MILESTONE_RBI = 12,
    MILESTONE_RUNS = 13,
    MILESTONE_WINS = 14,
    MILESTONE_STRIKEOUTS = 15,
    MILESTONE_SAVES = 16,
  };

  LEAGUE_ACCOMPLISHMENT() = default;
  ~LEAGUE_ACCOMPLISHMENT() override = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // The untranslated player-history template of a type ("%n" player name,
  // "%l" league name, "%m" the first value as an ordinal); null for types
  // without one.
  static const char* history_template(int type);
  // The template of this record's type with "%n", "%l" and "%m" filled in;
  // false (out untouched) for types without a template.
  bool format_history_text(const char* player_name, const char* league_name, RUFT_STRING* out) const;

  int32 player_id = 0;
  int32 team_id = 0;
  CALENDAR_DATE date{0, 0, 0};
  uint8 type = 0;
  int16 year = 0;
  int16 values[5] = {};  // details; for milestones values[0] is the count
};

// One line of the league's transaction log.
class LEAGUE_TRANS : public DATA_DEVICE_CLIENT {
 public:
  // Dated with the current world's date and time (unset without a world).
  LEAGUE_TRANS();
  ~LEAGUE_TRANS() override = default;

  // Reads the form of the league record version being read
  // (league_current_version); writes the current form.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  // Reads or writes the form of a given league record version.
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);

  CALENDAR_DATE date{0, 0, 0};
  uint8 type = 0;
  int32 player_id = 0;
  int32 team_id = 0;
  int32 other_team_id = 0;  // 0 = none
  RUFT_STRING text;
  uint8 flag = 0;
};

// One real-life transaction replayed in a historical league.
class LEAGUE_HISTORICAL_TRANSACTION : public DATA_DEVICE_CLIENT {
 public:
  enum : uint8 {
    FREE_AGENT_SIGNING = 0,
    RULE5_PICK = 1,
    RULE5_RETURN = 2,
    ADDITION_IN = 3,
    ADDITION_IA = 4,
    OTHER_ASSIGNMENT = 5,
    ASSIGNMENT_RETURN = 6,
    PURCHASE_OR_LOAN = 7,
    PURCHASE_RETURN = 8,
    TRADE = 9,
    TRADE_VOIDED = 10,
    WAIVER_CLAIM = 11,
    WAIVER_RETURN = 12,
    EXPANSION_PICK = 13,
    FREE_AGENCY_GRANTED = 14,
    RELEASE = 15,
    RETIREMENT = 16,
  };

  LEAGUE_HISTORICAL_TRANSACTION() = default;
  ~LEAGUE_HISTORICAL_TRANSACTION() override = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // The kind of a source code of the historical transactions file; -1 for a
  // code the loader drops.
  static int kind_from_code(const char* code);
  // Fills the record from one line of the historical file: kind from code,
  // the date at time 0 (an expansion pick is dated 1 November of its year),
  // the keys, status 0. False (record untouched) for a dropped code.
  bool set_from_source(const char* code, const CALENDAR_DATE& day, const char* player,
                       const char* from_team, const char* to_team);

  CALENDAR_DATE date{0, 0, 0};
  uint8 type = 0;
  RUFT_STRING player_key;
  RUFT_STRING from_team_key;
  RUFT_STRING to_team_key;
  uint8 status = 0;  // 0 when loaded; the executing step's result code
};

// One real-life starting lineup pair of a game day.
class LEAGUE_HISTORICAL_LINEUP : public DATA_DEVICE_CLIENT {
 public:
  LEAGUE_HISTORICAL_LINEUP() = default;
  ~LEAGUE_HISTORICAL_LINEUP() override = default;

  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // A team key equal to team_key_1 or team_key_2 (empty keys never match).
  bool has_team_key(const char* key) const;
  // A player key equal to a pitcher key or one of the eighteen lineup keys.
  bool has_player_key(const char* key) const;

  CALENDAR_DATE date{0, 0, 0};
  uint8 game_number = 0;
  RUFT_STRING team_key_1;
  RUFT_STRING team_key_2;
  RUFT_STRING pitcher_key_1;
  RUFT_STRING pitcher_key_2;
  RUFT_STRING lineup_1_players[9];
  RUFT_STRING lineup_2_players[9];
  uint8 lineup_1_positions[9] = {};
  uint8 lineup_2_positions[9] = {};
  uint8 used = 0;
};
