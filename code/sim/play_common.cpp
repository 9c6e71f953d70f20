// What the play-resolution files share (see play_common.h).
#include "play_common.h"

#include "game_delays.h"
#include "game_setup.h"
#include "game_steps.h"
#include "league.h"
#include "player.h"
#include "scheduled_game.h"
#include "team.h"

int play_engine_percent(const char* key)
{
  return GAME_STEP_SERVICES::engine_setting ? GAME_STEP_SERVICES::engine_setting(key) : 100;
}

bool play_card_mode(bool (*own)())
{
  if (own)
    return own();
  if (GAME_SETUP_SERVICES::card_mode)
    return GAME_SETUP_SERVICES::card_mode();
  return card_mode_game;
}

int play_game_type(const GAME* game)
{
  return game && game->scheduled_game ? game->scheduled_game->game_type : static_cast<int>(GT_REGULAR);
}

bool play_developer_tools(bool (*own)())
{
  if (own)
    return own();
  return GAME_SETUP_SERVICES::developer_tools && GAME_SETUP_SERVICES::developer_tools();
}

void play_tally(void (*tally)(GAME*, const char*, int), bool (*own_tools)(), GAME* game, const char* name, int key)
{
  if (tally && play_developer_tools(own_tools))
    tally(game, name, key);
}

RUFT_STRING play_team_tag(const GAME* game, int side, RUFT_STRING (*own)(const GAME*, int))
{
  if (own)
    return own(game, side);
  RUFT_STRING name;
  if (const TEAM* team = game ? game->get_team(side) : nullptr)
    name.set(team->get_name_text(false)->c_str());
  return name;
}

int batter_lineup_position(const GAME* game)
{
  const int side = game->batting_team;
  if (side != 0 && side != 1)
    return 0;
  const int slot = game->batting_order_slot[side];
  return slot >= 0 && slot < 9 ? game->sides[side].batting_order[slot].position : 0;
}

RUFT_STRING player_html_link(const PLAYER* player)
{
  RUFT_STRING link;
  if (!player)
    return link;
  link.append("<a href=\"../players/player_");
  link.append_int(player->id);
  link.append(".html\">");
  link.append(player->get_full_name(false));
  link.append("</a>");
  return link;
}

RUFT_STRING ordinal_text(int n)
{
  char buffer[16];
  return RUFT_STRING(inning_ordinal(n, buffer));
}

void credit_ground_out_plate_appearance(GAME* game, bool double_play)
{
  game->start_plate_appearance_lines();
  game->work_batting.ab = 1;
  game->work_batting.pa = 1;
  game->work_pitching.ab = 1;
  game->work_pitching.bf = 1;
  game->work_pitching.gb = 1;
  if (double_play) {
    game->work_batting.gdp = 1;
    game->work_pitching.dp = 1;
  }
  game->credit_plate_appearance();
}
