// Conversion of leagues that represent the Japanese professional and
// independent leagues into fictional South African leagues, run on every
// load before the database initialisation.
#pragma once

class DATABASE;
class LEAGUE;

// A text that names a Japanese professional team or league.
bool is_japanese_league_text(const char* text);
// The league counts as Japanese by its name, or by more than five of its
// teams carrying Japanese professional team names.
bool is_japanese_league(DATABASE* db, LEAGUE* league);
// Converts every Japanese league (sub-leagues in the second pass). False
// when every league of the world was converted (or there are none): the
// game cannot be used and the user has been told.
bool convert_japanese_leagues(DATABASE* db);
