// The statistics' context of the open game: the leagues, teams and players
// of current_database as the advanced statistics read them. Every league
// lookup copies the league's current totals, so lines are measured against
// the season as it stands, games just played included.
#pragma once

class STATS_CONTEXT;

// The program's one instance (never null); start-up installs it with
// set_stats_context(). Without an open game it finds no league.
STATS_CONTEXT* game_stats_context();
