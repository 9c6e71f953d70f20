// The game engine factors of engine.cfg: 32 integer percentages (100 leaves
// an event at the league's own rate), read at start-up and on request.
#pragma once

#include "config_file.h"
#include "folder.h"
#include "ruft_types.h"

constexpr int ENGINE_FACTOR_COUNT = 32;
constexpr int ENGINE_FACTORS_WRITTEN = 28;  // keys in a default engine.cfg

enum : int {
  EF_GROUNDBALL_FLYBALL_FACTOR, EF_DEFENSE_INFLUENCE, EF_FIELDING_ERROR_FREQUENCY,
  EF_THROWING_ERROR_FREQUENCY, EF_DOUBLE_PLAY_FREQUENCY, EF_LINE_DOUBLE_PLAY_FREQUENCY,
  EF_TRIPLE_PLAY_FREQUENCY, EF_STEALING_SUCCESS, EF_BUNTING_SUCCESS, EF_BUNT_FOR_HIT_SUCCESS,
  EF_HIT_RUN_SUCCESS, EF_TAGUP_FIRST_FREQUENCY, EF_TAGUP_FIRST_SUCCESS,
  EF_TAGUP_SECOND_FREQUENCY, EF_TAGUP_SECOND_SUCCESS, EF_TAGUP_THIRD_FREQUENCY,
  EF_TAGUP_THIRD_SUCCESS, EF_EXTRA_BASE_FROM_SECOND_FREQUENCY,
  EF_EXTRA_BASE_FROM_SECOND_SUCCESS, EF_EXTRA_BASE_FROM_THIRD_FREQUENCY,
  EF_EXTRA_BASE_FROM_THIRD_SUCCESS, EF_WILD_PITCH_FREQUENCY, EF_PASSED_BALL_FREQUENCY,
  EF_BALK_FREQUENCY, EF_PICKOFF_FREQUENCY, EF_PICKOFF_SUCCESS,
  EF_HISTORICAL_SP_STAMINA_IPGS_WEIGHT, EF_HISTORICAL_SP_STAMINA_CGP_WEIGHT,
  EF_SHIFT_OUT_FREQUENCY, EF_SHIFT_HIT_FREQUENCY, EF_IFH_FREQUENCY, EF_FRAMING_INFLUENCE
};

struct ENGINE_FACTOR_INFO {
  const char* key;    // engine.cfg key
  int32 default_value;
  bool written;       // part of a default engine.cfg
};
// The 32 factors in table order.
extern const ENGINE_FACTOR_INFO engine_factor_info[ENGINE_FACTOR_COUNT];
// The written keys in the order of a default engine.cfg (indices into the table).
extern const int engine_factor_written_order[ENGINE_FACTORS_WRITTEN];

extern int32 engine_factors[ENGINE_FACTOR_COUNT];

// Reads all 32 keys (a missing or unreadable key gives the default).
void read_engine_factors();
void read_engine_factors_from(CONFIG_FILE& config, const FOLDER& folder);
