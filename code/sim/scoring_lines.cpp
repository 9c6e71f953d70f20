// Scoring lines, the game ticker's items and the outfield-assist notes.
#include "scoring_lines.h"

#include <cstring>

#include "database.h"
#include "game.h"
#include "game_delays.h"
#include "league.h"
#include "number_texts.h"
#include "player.h"
#include "ruft_thread.h"
#include "scheduled_game.h"
#include "team.h"
#include "translation.h"

namespace {

const char* tr(const char* text, const char* comment = nullptr) { return translate(1, text, comment); }

void replace_first(RUFT_STRING& text, const char* pattern, const char* replacement)
{
  int position = 0;
  text.replace_next(pattern, replacement, &position);
}

WORLD* world_of(const GAME* game) { return game && game->database ? game->database->world : nullptr; }

const char* full_name(const PLAYER* player) { return player ? player->get_full_name(false).c_str() : ""; }

// The summary of the play with "%b" (and the runners' "%b1".."%b3") still in
// it; empty when the outcome has none.
RUFT_STRING choose_summary(GAME* game, int outcome, int detail, int a, int b, int runs)
{
  const char* text = nullptr;
  switch (outcome) {
    case 1:
      if (detail == 3)
        text = "%b strikes out, 2-3";
      else if (detail == 2)
        text = "%b strikes out, reaches on PB.";
      else if (detail == 1)
        text = "%b strikes out, reaches on WP.";
      else
        text = game->pitch_result == 1 ? "%b strikes out swinging." : "%b strikes out looking.";
      break;
    case 2: text = detail == 1 ? "%b walks intentionally." : "%b walks."; break;
    case 3:
    case 4:
      if (b == 1)
        text = "%b sacrifices.";
      else if ((game->batter && game->runners[0] == game->batter) || a == 1)
        text = "%b grounds into fielders choice.";
      else if (detail == 2)
        text = "%b grounds into a triple play.";
      else if (detail == 1)
        text = "%b grounds into a double play.";
      else
        text = "%b grounds out.";
      break;
    case 5:
      if (a == 1)
        text = "%b hits a sacrifice fly.";
      else if (detail == 2)
        text = "%b lines into a triple play.";
      else if (detail == 1)
        text = "%b lines into a double play.";
      else if (game->batted_ball_type == 1)
        text = "%b lines out.";
      else if (game->batted_ball_type == 3)
        text = "%b pops out.";
      else if (game->batted_ball_type == 2)
        text = "%b flies out.";
      break;
    case 6:
      text = detail == 2   ? "%b singles, runner hit by batted ball."
             : detail == 1 ? "%b singles, out at second."
                           : "%b singles.";
      break;
    case 7: text = detail == 1 ? "%b doubles, out at third." : "%b doubles."; break;
    case 8: text = "%b triples."; break;
    case 9:
      text = runs == 3   ? "%b hits a 3-run HR."
             : runs == 2 ? "%b hits a 2-run HR."
             : runs == 1 ? "%b hits a solo HR."
                         : "%b hits a GRAND SLAM.";
      break;
    case 10: text = "%b is hit by the pitch."; break;
    case 11: text = "%b reaches on catcher interference"; break;
    case 1017: text = detail == 0 ? "%b reaches on an error." : "%b reaches on fielders choice."; break;
    case 1021:
      if (detail == 1)
        text = a == 1 ? "%b1 is caught stealing at second." : "%b1 steals second base.";
      else if (detail == 2 && a == 1)
        text = "%b2 is caught stealing at third.";
      else if (detail == 2 && game->runner_going[0] && game->outs <= 2 && game->runners[0])
        text = "Double steal.";
      else if (detail == 2)
        text = "%b2 steals third base.";
      else if (detail == 3)
        text = a == 1 ? "%b3 is caught stealing at home." : "%b3 steals home.";
      break;
    case 1022: text = "Runner(s) advance on balk."; break;
    case 1023: text = "Runner(s) advance on wild pitch."; break;
    case 1024: text = "Runner(s) advance on passed ball."; break;
    case 1025:
      if (detail == 1)
        text = "Runners advance on error on pick off throw.";
      else
        text = game->defense_order == 6   ? "Runner picked off at second."
               : game->defense_order == 5 ? "Runner picked off at first."
                                          : "Runner picked off at third.";
      break;
    case 1026:
      text = detail == 1 ? "Runner(s) advance on error on pick off throw." : "Runner picked off by catcher.";
      break;
    case 1036:
      text = detail == 0 ? "%b singles but misses first base."
             : a == 0    ? "%b singles but is thrown out at second."
                         : "%b singles.";
      break;
    default: break;
  }
  RUFT_STRING summary;
  if (text)
    summary.set(tr(text));
  if (outcome == 1021) {
    // A runner who is not on his base leaves no placeholder behind.
    replace_first(summary, "%b3", full_name(game->runners[2]));
    replace_first(summary, "%b2", full_name(game->runners[1]));
    replace_first(summary, "%b1", full_name(game->runners[0]));
  }
  return summary;
}

// Replaces the first translated pattern by its translated abbreviation.
void abbreviate(RUFT_STRING& text, const char* pattern, const char* abbreviation, const char* comment)
{
  RUFT_STRING from(tr(pattern));
  RUFT_STRING to(tr(abbreviation, comment));
  replace_first(text, from.c_str(), to.c_str());
}

void fill_ticker_item(GAME* game, TICKER_ITEM& item, int side, bool scoring_update)
{
  const int batting = game->batting_team == 1 ? 1 : 0;
  int runs[2] = {game->get_runs(0), game->get_runs(1)};
  runs[batting] += game->scoring_runners.count;
  ticker_score(item, 0) = static_cast<int16>(runs[0]);
  ticker_score(item, 1) = static_cast<int16>(runs[1]);
  ticker_side(item) = static_cast<int16>(side);
  for (int t = 0; t < 2; ++t) {
    int32 id = 0;
    if (game->scheduled_game)
      id = t == 0 ? game->scheduled_game->away_team : game->scheduled_game->home_team;
    else if (game->teams[t])
      id = game->teams[t]->team_id;
    ticker_team_id(item, t) = id;
  }
  ticker_league_id(item) = game->scheduled_game ? game->scheduled_game->league_id
                                                : (game->league ? game->league->league_id : 0);
  ticker_inning(item) = static_cast<int16>(game->get_inning());
  ticker_is_scoring_update(item) = scoring_update ? 1 : 0;
}

// Games of a day are played on several workers at once: the world's list
// takes one item at a time.
void append_ticker_item(WORLD* world, TICKER_ITEM* item)
{
  if (world->world_mutex)
    lock_mutex(world->world_mutex);
  const bool added = world->live_ticker.add(item) != 0;
  if (world->world_mutex)
    unlock_mutex(world->world_mutex);
  if (!added)
    delete item;
}

// "<a href="../players/player_12.html">Name</a>" becomes "<Name:player#12>"
// (teams ":team#", coaches ":coach#", managers ":manager#"); other anchors
// keep their display text only.
void convert_links_to_tags(RUFT_STRING* text)
{
  static const struct {
    const char* path;
    const char* kind;
  } kinds[] = {{"player_", "player"}, {"team_", "team"}, {"coach_", "coach"}, {"manager_", "manager"}};
  int from = 0;
  for (;;) {
    const int open = text->find("<a href=\"", from);
    if (open < 0)
      return;
    const int open_end = text->find(">", open);
    const int close = open_end < 0 ? -1 : text->find("</a>", open_end);
    if (close < 0)
      return;
    RUFT_STRING href = RUFT_STRING::construct_substring(*text, open, open_end);
    RUFT_STRING name = RUFT_STRING::construct_substring(*text, open_end + 1, close - 1);
    if (open_end + 1 > close - 1)
      name.clear();
    RUFT_STRING tag;
    for (const auto& k : kinds) {
      const int at = href.find(k.path);
      if (at >= 0) {
        int id = 0;
        const char* digits = href.get_text_from(static_cast<unsigned>(at) + static_cast<unsigned>(strlen(k.path)));
        while (*digits >= '0' && *digits <= '9' && id < 100000000)
          id = id * 10 + (*digits++ - '0');
        tag.append("<");
        tag.append(name);
        tag.append(":");
        tag.append(k.kind);
        tag.append("#");
        tag.append_int(id);
        tag.append(">");
        break;
      }
    }
    if (tag.is_empty())
      tag = name;
    text->remove_range(open, close + 3);
    text->insert(tag, open);
    from = open + tag.get_length();
  }
}

// Every link tag "<text:link>" becomes its display text; a "<" that opens no
// complete tag ends the stripping.
void strip_link_tags(RUFT_STRING* text)
{
  int from = 0;
  for (;;) {
    const int open = text->find("<", from);
    if (open < 0)
      return;
    const int close = text->find(">", open);
    const int colon = text->find(":", open);
    if (close < 0 || colon < 0 || colon > close)
      return;
    text->remove_range(colon, close);
    text->remove_range(open, open);
    from = colon - 1;
  }
}

}  // namespace

bool is_game_ticker_on(const GAME* game)
{
  const WORLD* world = world_of(game);
  return world && world->ticker_on;
}

void add_game_ticker_item(GAME* game, int side, RUFT_STRING* text)
{
  if (!is_game_ticker_on(game) || !text)
    return;
  if (side < 0)
    side = 1;
  if (side > 1)
    side = 1;
  auto* item = new TICKER_ITEM;
  RUFT_STRING final_mark(tr("Final - "));
  if (text->find(final_mark.c_str()) != 0) {
    if (const TEAM* team = game->get_team(side))
      item->text.append(team->abbr);
    item->text.append(": ");
  }
  convert_links_to_tags(text);
  item->text.append(*text);
  strip_link_tags(&item->text);
  fill_ticker_item(game, *item, side, false);
  append_ticker_item(world_of(game), item);
}

void add_scoring_line(GAME* game, int outcome, int detail, int a, int b)
{
  if (!is_game_ticker_on(game))
    return;
  const int runs = game->scoring_runners.count;
  RUFT_STRING text = choose_summary(game, outcome, detail, a, b, runs);
  replace_first(text, "%b", full_name(game->batter));
  if (outcome != 9 && runs > 0) {
    if (runs == 1)
      text.append(tr(" %b1 scores.", "EX:  Jone scores."));
    else if (runs == 2)
      text.append(tr(" %b1 and %b2 score.", "EX: Jone and Tom score."));
    else
      text.append(tr(" %b1, %b2 and %b3 score.", "EX: Jone, Tom and Jack score."));
    static const char* const marks[] = {"%b1", "%b2", "%b3"};
    for (int i = 0; i < 3 && i < runs; ++i)
      replace_first(text, marks[i], full_name(static_cast<const PLAYER*>(game->scoring_runners.get(i))));
  }
  if (text.is_empty())
    return;
  RUFT_STRING line;
  if (const TEAM* team = game->get_team(game->batting_team))
    line.append(team->abbr);
  line.append(": ");
  line.append(text);
  game->last_scoring_line = line;
  abbreviate(line, "double play", "DP", "Abbreviation for statistic Double Plays induced");
  abbreviate(line, "fielders choice", "FC", nullptr);
  abbreviate(line, "triple play", "TP", "Abbreviation for statistic Triple Plays");
  game->last_line_scored = runs > 0 ? 1 : 0;
  if (runs > 0) {
    auto* item = new TICKER_ITEM;
    item->text = line;
    fill_ticker_item(game, *item, game->batting_team, true);
    append_ticker_item(world_of(game), item);
  }

  // Notable games of the batter, from his line before this hit.
  if (outcome < 6 || outcome > 9 || !game->batter)
    return;
  const BASIC_BATTING_STATS* before = game->batter->current_game_batting_line;
  const int hits = before ? before->h : 0;
  const int doubles = before ? before->d : 0;
  const int triples = before ? before->t : 0;
  const int home_runs = before ? before->hr : 0;
  const RUFT_STRING name(full_name(game->batter));
  if (outcome == 9 && home_runs >= 1) {
    RUFT_STRING feat(tr("%n has hit %w home runs in the game."));
    replace_first(feat, "%n", name.c_str());
    replace_first(feat, "%w", get_temp_string_of_int(home_runs + 1)->c_str());
    add_game_ticker_item(game, game->batting_team, &feat);
  }
  if (hits >= 3) {
    const int singles = hits - doubles - triples - home_runs;
    const bool have[4] = {singles > 0, doubles > 0, triples > 0, home_runs > 0};
    const int own = outcome - 6;
    bool cycle = !have[own];
    for (int k = 0; k < 4; ++k)
      if (k != own && !have[k])
        cycle = false;
    RUFT_STRING feat(cycle ? tr("%n has hit for the cycle.") : tr("%n has %w hits in the game."));
    replace_first(feat, "%n", name.c_str());
    replace_first(feat, "%w", get_temp_string_of_int(hits + 1)->c_str());
    add_game_ticker_item(game, game->batting_team, &feat);
  }
}

void add_outfield_assist_note(GAME* game, int fielder_position, PLAYER* runner, int base_index)
{
  if (!game || game->simulated_copy)
    return;
  const int side = game->fielding_team == 1 ? 1 : 0;
  RUFT_STRING& note = game->outfield_assist_notes[side];
  if (game->outfield_assists[side] > 0)
    note.append(", ");
  if (fielder_position != 0) {
    const PLAYER* fielder = game->get_fielder(fielder_position);
    if (fielder && !fielder->get_last_name_text().is_empty())
      note.append(fielder->get_last_name_text());
  }
  if (runner) {
    RUFT_STRING entry;
    if (base_index == 3) {
      entry.set(tr("(%s at home)", "EX: (Jone at home)"));
      replace_first(entry, "%s", runner->get_last_name_text().c_str());
    } else {
      char buffer[16];
      entry.set(tr("(%playername at %number base)", "(Jone at 2nd base)"));
      replace_first(entry, "%playername", runner->get_last_name_text().c_str());
      replace_first(entry, "%number", inning_ordinal(base_index + 1, buffer));
    }
    note.append(entry);
  }
  ++game->outfield_assists[side];
}
