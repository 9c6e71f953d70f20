// A player's line of the game in words, for achievement notes and walk-off
// sentences: "3 for 5, 2B, HR, 4 RBI" or "6.2 IP, 5 HA, ..." and the
// opponent, with link tags for the player and the team.
#include "batting_stats.h"
#include "database.h"
#include "date_texts.h"
#include "game_records.h"
#include "number_texts.h"
#include "pitching_stats.h"
#include "player.h"
#include "team.h"
#include "thread_scratch.h"
#include "translation.h"
#include "world.h"

namespace {

const char* tr(const char* text, const char* comment = nullptr) { return translate(1, text, comment); }

void replace_first(RUFT_STRING& text, const char* pattern, const char* replacement)
{
  int position = 0;
  text.replace_next(pattern, replacement, &position);
}

// "n " for 2 or more, else nothing: one double reads 2B, two 2 2B.
RUFT_STRING count_with_space(int n)
{
  RUFT_STRING text;
  if (n >= 2) {
    text.append_int(n);
    text.append(" ");
  }
  return text;
}

// " vs. the <team> on <date>." or " vs. the <team>".
void append_opponent(RUFT_STRING& out, const TEAM* opponent, bool dated)
{
  const RUFT_STRING tag = team_name_tag(opponent);
  if (dated) {
    RUFT_STRING ending(tr(" vs. the %teamname on %date.", "EX: vs. the AAA team on 1/23/2021."));
    replace_first(ending, "%teamname", tag.c_str());
    const WORLD* world = current_database ? current_database->world : nullptr;
    replace_first(ending, "%date", world ? get_date_string(&world->current_date, 18) : "");
    out.append(ending);
  } else {
    RUFT_STRING ending(tr(" vs. the %s", "EX: vs. the AAA team"));
    replace_first(ending, "%s", tag.c_str());
    out.append(ending);
  }
}

}  // namespace

RUFT_STRING person_name_tag(const PLAYER* player)
{
  RUFT_STRING tag;
  if (!player)
    return tag;
  tag.append("<");
  tag.append(player->get_full_name(false));
  tag.append(":player#");
  tag.append_int(player->id);
  tag.append(">");
  return tag;
}

RUFT_STRING team_name_tag(const TEAM* team)
{
  RUFT_STRING tag;
  if (!team)
    return tag;
  tag.append("<");
  tag.append(team->name);
  tag.append(":team#");
  tag.append_int(team->team_id);
  tag.append(">");
  return tag;
}

int pitcher_game_score(int ip, int ipf, int ha, int r, int er, int bb, int k)
{
  const int outs = 3 * ip + ipf;
  return 42 + outs + 2 * ip + k - bb - 2 * ha - 2 * r - 2 * er;
}

RUFT_STRING* make_batter_game_line(PLAYER* batter, TEAM* opponent, bool dated)
{
  RUFT_STRING* out = new_temp_string();
  out->clear();
  if (!dated) {
    out->append(person_name_tag(batter));
    out->append(", ");
  }
  BASIC_BATTING_STATS none;
  const BASIC_BATTING_STATS& line = batter && batter->current_game_batting_line ? *batter->current_game_batting_line : none;

  RUFT_STRING words(tr("%h for %ab"));
  if (line.d > 0)
    words.append(tr(", %d2B", "ex: , 4 2B"));
  if (line.t > 0)
    words.append(tr(", %t3B", "ex: , 4 3B"));
  if (line.hr > 0)
    words.append(tr(", %hrHR", "ex: , 4 HR"));
  if (line.rbi > 0)
    words.append(tr(", %rbiRBI", "ex: , 4 RBI"));
  if (line.r > 0)
    words.append(tr(", %rR", "ex: , 4 R"));
  if (line.sb > 0)
    words.append(tr(", %sbSB", "ex: , 4SB"));
  if (line.bb > 0)
    words.append(tr(", %bbBB", "ex: , 4BB"));
  // Longer placeholders before their prefixes.
  RUFT_STRING home_runs;
  if (line.hr >= 2)
    home_runs.append_int(line.hr);
  replace_first(words, "%hr", home_runs.c_str());
  replace_first(words, "%h", get_temp_string_of_int(line.h)->c_str());
  replace_first(words, "%ab", get_temp_string_of_int(line.ab)->c_str());
  replace_first(words, "%d", count_with_space(line.d).c_str());
  replace_first(words, "%t", count_with_space(line.t).c_str());
  replace_first(words, "%rbi", count_with_space(line.rbi).c_str());
  replace_first(words, "%r", count_with_space(line.r).c_str());
  replace_first(words, "%sb", count_with_space(line.sb).c_str());
  replace_first(words, "%bb", count_with_space(line.bb).c_str());
  out->append(words);
  append_opponent(*out, opponent, dated);
  return out;
}

RUFT_STRING* make_pitcher_game_line(PLAYER* pitcher, TEAM* opponent, bool dated, bool game_score, int pitches)
{
  RUFT_STRING* out = new_temp_string();
  out->clear();
  if (!dated) {
    out->append(person_name_tag(pitcher));
    out->append(", ");
  }
  BASIC_PITCHING_STATS none;
  const BASIC_PITCHING_STATS& line =
      pitcher && pitcher->current_game_pitching_line ? *pitcher->current_game_pitching_line : none;
  if (game_score) {
    out->append_int(pitcher_game_score(line.ip, line.ipf, line.ha, line.r, line.er, line.bb, line.k));
    out->append(tr(" game score"));
  } else {
    RUFT_STRING words(tr("%ip IP, %h HA, %r R, %bb BB, %k K, %pi pitches"));
    RUFT_STRING innings;
    innings.append_int(line.ip);
    innings.append(".");
    innings.append_int(line.ipf);
    replace_first(words, "%ip", innings.c_str());
    replace_first(words, "%h", get_temp_string_of_int(line.ha)->c_str());
    replace_first(words, "%r", get_temp_string_of_int(line.r)->c_str());
    replace_first(words, "%bb", get_temp_string_of_int(line.bb)->c_str());
    replace_first(words, "%k", get_temp_string_of_int(line.k)->c_str());
    replace_first(words, "%pi", get_temp_string_of_int(pitches >= 0 ? pitches : line.pi)->c_str());
    out->append(words);
  }
  append_opponent(*out, opponent, dated);
  return out;
}
