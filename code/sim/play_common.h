// What the play-resolution files share: the engine's percent settings, the
// card-mode and developer-tools questions with the developer tallies, a
// batting side's name tag, ordinals, the player values a subsystem reads
// and the plate appearance of a ground out.
#pragma once

#include "game.h"
#include "ruft_string.h"

// The engine setting of a key ("GAME_..."), 100 when no setting hook is in.
int play_engine_percent(const char* key);

// Card mode: the subsystem's own hook when set, else the game set-up's, else
// the saved game's flag.
bool play_card_mode(bool (*own)() = nullptr);
// The scheduled game's type (regular season without one).
int play_game_type(const GAME* game);

// Developer tools: the subsystem's own hook when set, else the game
// set-up's; off without either.
bool play_developer_tools(bool (*own)() = nullptr);

// A developer tally through the subsystem's tally hook, counted only with
// the developer tools on (own_tools as in play_developer_tools).
void play_tally(void (*tally)(GAME*, const char*, int), bool (*own_tools)(), GAME* game, const char* name,
                int key);

// The name a side goes by in play notes: the subsystem's own hook when set,
// else the team's name (its nickname when it has none).
RUFT_STRING play_team_tag(const GAME* game, int side, RUFT_STRING (*own)(const GAME*, int) = nullptr);

// The batter's position code in the batting side's lineup (1 a pitcher
// batting .. 12 a pinch runner), 0 when there is none.
int batter_lineup_position(const GAME* game);

// A player's web link: an anchor to his page with his full name; empty for
// no player.
RUFT_STRING player_html_link(const PLAYER* player);

// "1st", "2nd", "3rd", "4th", ... "11th", "21st".
RUFT_STRING ordinal_text(int n);

// The values a subsystem reads of a player: its own hook's answer when set,
// else fill(values) from the player; the defaults for no player.
template <typename VALUES, typename FILL>
VALUES play_player_values(void (*hook)(const GAME*, const PLAYER*, VALUES*), const GAME* game, const PLAYER* player,
                          FILL&& fill)
{
  VALUES values;
  if (hook) {
    hook(game, player, &values);
    return values;
  }
  if (player)
    fill(values);
  return values;
}

// The batter's plate appearance on a ground ball he is out on: an at-bat
// and a ground ball against the pitcher, and the double play grounded into
// when there was one.
void credit_ground_out_plate_appearance(GAME* game, bool double_play);
