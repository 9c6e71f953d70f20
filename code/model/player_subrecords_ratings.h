// A player's rating sets and their container. BATTING_RATINGS,
// PITCHING_RATINGS and PITCH_RATINGS are plain value sets (contact 1..450,
// power and stuff 1..550, the byte ratings 1..250; hp, balk and wild_pitch
// are expected counts per 550 at-bats, used directly). PLAYER_RATINGS holds
// the shown sets (what the user sees after scouting) and the true sets (what
// the simulation uses); only the true sets are stored, as the packed rating
// section of the player record.
#pragma once

#include "calendar_date.h"
#include "data_device.h"
#include "ruft_types.h"

class VARO_BITFIELD_STREAM;

struct BATTING_RATINGS {
  uint8 gap = 0;         // doubles and triples power
  uint8 eye = 0;         // walks
  uint8 strikeouts = 0;  // avoiding strikeouts: high = few
  uint8 hp = 0;          // times hit by pitch per 550 at-bats
  uint8 babip = 0;       // 0 = not set, derived from contact
  int16 contact = 0;     // batting average, 1..450
  int16 power = 0;       // home runs, 1..550

  // Replaces contact by the value a round trip through the event rates gives
  // and returns what the back conversion returned (defined with the rates).
  double refresh_contact();
};

struct PITCHING_RATINGS {
  int16 stuff = 0;     // strikeouts, 1..550
  uint8 control = 0;   // walks
  uint8 movement = 0;  // home runs
  uint8 balk = 0;
  uint8 hp = 0;
  uint8 wild_pitch = 0;
};

// Pitch type codes, also the in-memory order of PITCH_RATINGS.
enum : int {
  PITCH_FASTBALL = 1,
  PITCH_SLIDER = 2,
  PITCH_CURVEBALL = 3,
  PITCH_SCREWBALL = 4,
  PITCH_FORKBALL = 5,
  PITCH_CHANGEUP = 6,
  PITCH_SINKER = 7,
  PITCH_SPLITTER = 8,
  PITCH_KNUCKLEBALL = 9,
  PITCH_CUTTER = 10,
  PITCH_CIRCLECHANGE = 11,
  PITCH_KNUCKLECURVE = 12,
  PITCH_TYPE_COUNT = 12
};

// Twelve pitch ratings; 0 = the pitcher does not throw the pitch.
struct PITCH_RATINGS {
  int16 fastball = 0;
  int16 slider = 0;
  int16 curveball = 0;
  int16 screwball = 0;
  int16 forkball = 0;
  int16 changeup = 0;
  int16 sinker = 0;
  int16 splitter = 0;
  int16 knuckleball = 0;
  int16 cutter = 0;
  int16 circlechange = 0;
  int16 knucklecurve = 0;

  // The rating of a pitch type code 1..12; any other code gives the fastball.
  int16& get_pitch(int code);
  int16 get_pitch(int code) const { return const_cast<PITCH_RATINGS*>(this)->get_pitch(code); }
};

// Misc pitching bytes in stored order: velocity, stamina, ground/fly, hold,
// two further bytes, arm slot (1 submarine .. 4 over the top).
struct PITCHING_MISC_RATINGS {
  uint8 velocity = 0;
  uint8 stamina = 0;
  uint8 ground_fly = 0;
  uint8 hold = 0;
  uint8 extra_1 = 0;
  uint8 extra_2 = 0;
  uint8 arm_slot = 0;
};

struct BATTING_MISC_RATINGS {
  uint8 bunt = 0;
  uint8 bunt_for_hit = 0;
  uint8 gb_hitter_type = 0;  // ground-ball hitter type
  uint8 fb_hitter_type = 0;  // fly-ball hitter type
};

struct FIELDING_RATINGS {
  uint8 infield_range = 0;
  uint8 infield_arm = 0;
  uint8 turn_double_play = 0;
  uint8 outfield_range = 0;
  uint8 outfield_arm = 0;
  uint8 catcher_arm = 0;
  uint8 catcher_ability = 0;
  uint8 infield_error = 0;
  uint8 outfield_error = 0;
};

struct RUNNING_RATINGS {
  uint8 speed = 0;
  uint8 stealing = 0;
  uint8 baserunning = 0;
};

// Split ratios (vs left / vs right against overall) in memory order; the
// stored order differs (the packed section's own list).
struct SPLIT_RATIOS {
  double contact = 1.0;
  double babip = 1.0;
  double power = 1.0;
  double strikeouts = 1.0;
  double gap = 1.0;
  double eye = 1.0;
  double stuff = 1.0;
  double movement = 1.0;
  double control = 1.0;
};

// The container of the player's rating sets, fields in declared order. The
// player constructor sets every rating to 0 and the ratios to 1.0.
class PLAYER_RATINGS : public DATA_DEVICE_CLIENT {
 public:
  PLAYER_RATINGS() = default;
  ~PLAYER_RATINGS() override;
  PLAYER_RATINGS(const PLAYER_RATINGS&) = default;
  PLAYER_RATINGS& operator=(const PLAYER_RATINGS&) = default;

  // Both run the packed rating section at players_current_file_version
  // (reading also fills empty second-talent ratings, fill_second_talent).
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;
  bool read_version(DATA_DEVICE* device, int32 version);
  bool write_version(DATA_DEVICE* device, int32 version);
  // The packed field list of the section for a file version, walked by the
  // counting and the value pass alike. Defined with the player's packed
  // rating fields (the player record's code).
  bool transfer_packed_section(VARO_BITFIELD_STREAM& stream, int32 version);
  // Each second-talent rating that is 0 takes the talent rating: batting
  // gap, eye, strikeouts, babip, contact, power; pitching stuff, control,
  // movement (batting hp is left alone).
  void fill_second_talent();

  // Shown batting sets.
  BATTING_RATINGS shown_batting;
  BATTING_RATINGS shown_batting_vsr;
  BATTING_RATINGS shown_batting_vsl;
  BATTING_RATINGS shown_batting_copy;
  BATTING_RATINGS shown_batting_talent;
  BATTING_RATINGS shown_batting_talent_copy;
  // True batting sets.
  BATTING_RATINGS batting;
  BATTING_RATINGS batting_vsr;
  BATTING_RATINGS batting_vsl;
  BATTING_RATINGS batting_talent;
  BATTING_RATINGS batting_talent_2;
  // Misc batting, true then shown.
  BATTING_MISC_RATINGS batting_misc;
  BATTING_MISC_RATINGS shown_batting_misc;
  // Shown pitching sets.
  PITCHING_RATINGS shown_pitching;
  PITCHING_RATINGS shown_pitching_vsr;
  PITCHING_RATINGS shown_pitching_vsl;
  PITCHING_RATINGS shown_pitching_copy;
  PITCHING_RATINGS shown_pitching_talent;
  PITCHING_RATINGS shown_pitching_talent_copy;
  // True pitching sets.
  PITCHING_RATINGS pitching;
  PITCHING_RATINGS pitching_vsr;
  PITCHING_RATINGS pitching_vsl;
  PITCHING_RATINGS pitching_talent;
  PITCHING_RATINGS pitching_talent_2;
  // Shown pitch sets.
  PITCH_RATINGS shown_pitches;
  PITCH_RATINGS shown_pitches_talent;
  // True pitch sets.
  PITCH_RATINGS pitches;
  PITCH_RATINGS pitches_talent;
  PITCH_RATINGS pitches_talent_2;
  PITCH_RATINGS pitches_copy;
  PITCH_RATINGS pitches_talent_copy;
  // Misc pitching, true then shown.
  PITCHING_MISC_RATINGS pitching_misc;
  PITCHING_MISC_RATINGS shown_pitching_misc;
  // Fielding, shown then true.
  FIELDING_RATINGS shown_fielding;
  FIELDING_RATINGS fielding;
  // Fielding experience at positions 0..9.
  uint8 fielding_experience[10] = {};
  // Running, shown then true.
  RUNNING_RATINGS shown_running;
  RUNNING_RATINGS running;
  // Split ratios, triples share, pitcher's babip rating.
  SPLIT_RATIOS split_ratios;
  double triples_share = 0.0;
  uint8 pitching_ratings_babip = 0;
  // Scouting state of the shown sets.
  int32 scouting_coach_id = 0;
  uint8 scouting_accuracy_1 = 0;
  uint8 scouting_accuracy_2 = 0;
  CALENDAR_DATE scouting_date{0, 0, 0};
};
