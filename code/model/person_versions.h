// The versions of the person part's stored form (the person slot of the
// record version table) and of the names file, and what each one changed.
#pragma once

#include "ruft_types.h"

// The person part of players, coaches and managers.
constexpr int32 PERSON_V_NO_SPARE = 2;            // an old 16-bit field after the facial type dropped
constexpr int32 PERSON_V_REPORT_FLAG = 3;         // "needs report update" kept
constexpr int32 PERSON_V_PICTURE_SOURCE = 5;      // the picture's source kept
constexpr int32 PERSON_V_PICTURE_LOCKED = 6;      // "picture locked" kept
constexpr int32 PERSON_V_WEIGHT_CHANGE = 7;       // weight change kept
constexpr int32 PERSON_V_HOME_LEAGUE = 8;         // home league kept
constexpr int32 PERSON_V_LOAN_LEAGUE = 9;         // loan league kept
constexpr int32 PERSON_V_LOAN_TEAM = 10;          // loan team kept
constexpr int32 PERSON_V_NARROW_FIELDS = 11;      // gender, languages, experience, picture source narrowed
constexpr int32 PERSON_V_COMPACT = 12;            // fixed fields first, the rest an optional (packed) block

// PERSON_NAME in the names file.
constexpr int32 NAME_V_PACKED = 3;                // a name is a packed record (was plain)
constexpr int32 NAME_V_LOCAL_SPELLING = 4;        // a name keeps its local spelling
constexpr int32 NAME_V_ORIGIN_LIST = 5;           // one origin in the record became a list of origins after it
