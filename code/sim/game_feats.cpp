// The notices of a finished game's feats and their game-note mails.
#include "game_feats.h"

#include <algorithm>
#include <initializer_list>

#include "batting_stats.h"
#include "box_score.h"
#include "database.h"
#include "database_app_services.h"
#include "fielding_stats.h"
#include "game.h"
#include "game_records.h"
#include "league.h"
#include "league_records.h"
#include "mail_message.h"
#include "pitching_stats.h"
#include "play_common.h"
#include "player.h"
#include "player_subrecords.h"
#include "post_game.h"
#include "scheduled_game.h"
#include "scoring_lines.h"
#include "team.h"
#include "text_engine.h"
#include "translation.h"
#include "world.h"

namespace {

const char* tr(const char* text, const char* comment = nullptr) { return translate(1, text, comment); }

// One placeholder and its value.
struct FILL {
  const char* mark;
  RUFT_STRING value;
};

FILL number(const char* mark, int n)
{
  RUFT_STRING text;
  text.set_int(n);
  return {mark, text};
}

FILL text_fill(const char* mark, const RUFT_STRING& value) { return {mark, value}; }

// The translated template with each placeholder replaced once, from the
// start of the text, in the order given (longer placeholders first).
RUFT_STRING compose(const char* english, const char* comment, std::initializer_list<FILL> fills)
{
  RUFT_STRING text(tr(english, comment));
  for (const FILL& fill : fills) {
    int position = 0;
    text.replace_next(fill.mark, fill.value.c_str(), &position);
  }
  return text;
}

int game_type(const GAME* game)
{
  return game->scheduled_game ? game->scheduled_game->game_type : static_cast<int>(GT_REGULAR);
}

int game_innings(const GAME* game) { return game->scheduled_game ? game->scheduled_game->innings : 0; }

bool exempt(const GAME* game, const PLAYER* player)
{
  return POST_GAME_SERVICES::record_exempt && POST_GAME_SERVICES::record_exempt(game, player);
}

WORLD* world_of(const GAME* game) { return game && game->database ? game->database->world : nullptr; }

const CALENDAR_DATE* today_of(const GAME* game)
{
  const WORLD* world = world_of(game);
  return world ? &world->current_date : nullptr;
}

// The league of a team (the game's league when the world has no other).
LEAGUE* league_of_team(const GAME* game, const TEAM* team)
{
  const WORLD* world = world_of(game);
  if (team && world && team->league_id != 0)
    if (LEAGUE* league = world->get_league(team->league_id))
      return league;
  return game->league;
}

void change_morale(PLAYER* player, int amount)
{
  player->morale_player_performance =
      static_cast<int16>(std::clamp(player->morale_player_performance + amount, -32768, 32767));
}

RUFT_STRING full_name(const PLAYER* player)
{
  return player ? RUFT_STRING(player->get_full_name(false).c_str()) : RUFT_STRING();
}

void ticker(GAME* game, int side, RUFT_STRING text) { add_game_ticker_item(game, side, &text); }

void news(TEAM* team, const RUFT_STRING& text, bool to_messages)
{
  if (team && GAME_FEATS_SERVICES::add_news_line)
    GAME_FEATS_SERVICES::add_news_line(team, text.c_str(), to_messages);
}

void history(PLAYER* player, const RUFT_STRING& text)
{
  if (player && GAME_FEATS_SERVICES::add_history_entry)
    GAME_FEATS_SERVICES::add_history_entry(player, 1, text.c_str());
}

void transaction_note(GAME* game, const TEAM* team, const RUFT_STRING& text)
{
  if (team && GAME_FEATS_SERVICES::add_transaction_note)
    GAME_FEATS_SERVICES::add_transaction_note(team->team_id, today_of(game), text.c_str());
}

void accomplishment(GAME* game, LEAGUE* league, int type, PLAYER* player, const TEAM* team,
                    std::initializer_list<int> list)
{
  if (!league || !GAME_FEATS_SERVICES::add_accomplishment)
    return;
  int values[5] = {};
  int i = 0;
  for (int v : list)
    if (i < 5)
      values[i++] = v;
  GAME_FEATS_SERVICES::add_accomplishment(game, league, type, player, team ? team->team_id : player->team_id,
                                          values);
}

void storyline(GAME* game, int code, PLAYER* player, int side)
{
  if (POST_GAME_SERVICES::storyline_event)
    POST_GAME_SERVICES::storyline_event(game, code, game->league, player, game->get_team(side));
}

int32 team_id_of(const TEAM* team) { return team ? team->team_id : 0; }

// Enters id into the first free slot of an array unless it is there already.
template <size_t N>
void enter_id(int32 (&slots)[N], int32 id)
{
  if (id == 0)
    return;
  for (int32 slot : slots)
    if (slot == id)
      return;
  for (int32& slot : slots)
    if (slot == 0) {
      slot = id;
      return;
    }
}

void enter_league(MAIL_MESSAGE* mail, int32 id)
{
  if (id == 0 || mail->league_id_0 == id || mail->league_id_1 == id)
    return;
  if (mail->league_id_0 == 0)
    mail->league_id_0 = id;
  else if (mail->league_id_1 == 0)
    mail->league_id_1 = id;
}

// The player's scratch statistics hold this game's line only, for the text
// engine's figures.
void load_scratch_statistics(PLAYER* player, bool pitching)
{
  if (pitching) {
    player->work_pitching_line = PITCHING_STATS();
    if (player->current_game_pitching_line)
      player->work_pitching_line.add_game_line(*player->current_game_pitching_line);
  } else {
    player->work_batting_line = BATTING_STATS();
    if (player->current_game_batting_line)
      player->work_batting_line.add_game_line(*player->current_game_batting_line);
  }
}

RUFT_STRING plate_appearances_text(GAME* game, PLAYER* player)
{
  return GAME_FEATS_SERVICES::plate_appearances_text ? GAME_FEATS_SERVICES::plate_appearances_text(game, player)
                                                      : RUFT_STRING();
}

RUFT_STRING season_text(PLAYER* player, LEAGUE* league)
{
  if (GAME_FEATS_SERVICES::season_text)
    return GAME_FEATS_SERVICES::season_text(player, league);
  if (season_summary_hook)
    return season_summary_hook(player, league);
  return RUFT_STRING();
}

// ---- Batting feats.

// The placeholders of the batting news texts.
RUFT_STRING batting_text(const char* english, const char* comment, const RUFT_STRING& name, const RUFT_STRING& opponent,
                         const BASIC_BATTING_STATS& b)
{
  return compose(english, comment,
                 {text_fill("%n", name), text_fill("%ot", opponent), number("%hr", b.hr), number("%h", b.h),
                  number("%ab", b.ab), number("%bi", b.rbi), number("%r", b.r), number("%d", b.d),
                  number("%t", b.t)});
}

// "... with 2 2B, 1 HR, 4 RBI and 3 R." of the five-hit news.
RUFT_STRING five_hit_text(const char* lead, const RUFT_STRING& name, const RUFT_STRING& opponent,
                          const BASIC_BATTING_STATS& b)
{
  RUFT_STRING text(tr(lead));
  if (b.d > 0)
    text.append(tr("%d 2B, "));
  if (b.t > 0)
    text.append(tr("%t 3B, "));
  if (b.hr > 0)
    text.append(tr("%hr HR, "));
  text.append(tr("%bi RBI and %r R."));
  for (const FILL& fill : {text_fill("%n", name), text_fill("%ot", opponent), number("%hr", b.hr), number("%h", b.h),
                           number("%ab", b.ab), number("%bi", b.rbi), number("%r", b.r), number("%d", b.d),
                           number("%t", b.t)}) {
    int position = 0;
    text.replace_next(fill.mark, fill.value.c_str(), &position);
  }
  return text;
}

// ---- Defaults of the services.

void default_add_news_line(TEAM* team, const char* text, bool to_messages)
{
  if (GAME_RECORD_SERVICES::add_team_news_line)
    GAME_RECORD_SERVICES::add_team_news_line(team, RUFT_STRING(text), to_messages);
}

void default_add_transaction_note(int32 team_id, const CALENDAR_DATE* date, const char* text)
{
  if (GAME_RECORD_SERVICES::add_to_txt_files)
    GAME_RECORD_SERVICES::add_to_txt_files(11, team_id, date, text, false);
}

// ---- Hooks.

void (*next_player_feats)(GAME*, int, PLAYER*, HUMAN_MANAGER*) = nullptr;

// The feats, then, while this is the installed hook, whatever per-player
// step another part installed before. Called as another part's earlier step
// (that part was installed after this one) only the feats run, so neither
// step runs twice; a chain back into the running call is cut by the guard.
void player_feats_hook(GAME* game, int side, PLAYER* player, HUMAN_MANAGER* manager)
{
  thread_local bool inside = false;
  if (inside)
    return;
  inside = true;
  announce_player_feats(game, side, player, manager);
  if (next_player_feats && POST_GAME_SERVICES::player_feats == player_feats_hook)
    next_player_feats(game, side, player, manager);
  inside = false;
}

}  // namespace

void (*GAME_FEATS_SERVICES::add_news_line)(TEAM*, const char*, bool) = default_add_news_line;
void (*GAME_FEATS_SERVICES::add_history_entry)(PLAYER*, int, const char*) = nullptr;
void (*GAME_FEATS_SERVICES::add_transaction_note)(int32, const CALENDAR_DATE*, const char*) =
    default_add_transaction_note;
void (*GAME_FEATS_SERVICES::add_accomplishment)(GAME*, LEAGUE*, int, PLAYER*, int32, const int[5]) =
    add_league_accomplishment;
void (*GAME_FEATS_SERVICES::add_game_achievement)(PLAYER*, int, const char*, const LEAGUE*) =
    add_player_game_achievement;
bool (*GAME_FEATS_SERVICES::file_mail)(DATABASE*, MAIL_MESSAGE*) = add_game_message;
RUFT_STRING (*GAME_FEATS_SERVICES::plate_appearances_text)(GAME*, PLAYER*) = nullptr;
RUFT_STRING (*GAME_FEATS_SERVICES::season_text)(PLAYER*, LEAGUE*) = nullptr;
int (*GAME_FEATS_SERVICES::hitting_streak)(const PLAYER*, int32) = running_hitting_streak;

// ---- Small helpers of the model.

RUFT_STRING team_html_link(const TEAM* team, bool with_article)
{
  RUFT_STRING link;
  if (!team)
    return link;
  if (with_article && database_app_services.base_language)
    link.set("the ");
  link.append("<a href=\"../teams/team_");
  link.append_int(team->team_id);
  link.append(".html\">");
  link.append(*team->get_name_text(false));
  link.append("</a>");
  return link;
}

int running_hitting_streak(const PLAYER* player, int32 league_id)
{
  if (!player)
    return 0;
  for (int i = 0; i < player->streaks.count; ++i) {
    const auto* streak = static_cast<const PLAYER_STREAK*>(player->streaks.get(i));
    if (streak && streak->streak_kind == 0 && streak->streak_id == league_id && !streak->finished)
      return streak->length;
  }
  return 0;
}

void add_league_accomplishment(GAME* game, LEAGUE* league, int type, PLAYER* player, int32 team_id,
                               const int values[5])
{
  if (!league || !player || exempt(game, player))
    return;
  auto* record = new LEAGUE_ACCOMPLISHMENT;
  record->player_id = player->id;
  record->team_id = team_id;
  if (const CALENDAR_DATE* today = today_of(game))
    record->date = *today;
  record->type = static_cast<uint8>(type);
  record->year = static_cast<int16>(league->season_year);
  for (int i = 0; i < 5; ++i)
    record->values[i] = static_cast<int16>(std::clamp(values[i], -32768, 32767));
  {
    LEAGUE_LOCK hold(league);
    league->accomplishments.add(record);
  }
  change_morale(player, type < 4 ? 50 : 150);
}

void add_player_game_achievement(PLAYER* player, int code, const char* text, const LEAGUE* league)
{
  if (!player)
    return;
  auto* entry = new PLAYER_GAME_ACHIEVEMENT;
  entry->kind = static_cast<uint8>(code);
  entry->league_id = league ? league->league_id : 0;
  entry->text.set(text);
  entry->text.append(tr(" (League: "));
  entry->text.append(league ? league->name.c_str() : "");
  entry->text.append(")");
  player->game_achievements.add(entry);
}

// ---- Tests on game lines.

bool is_perfect_complete_game(const BASIC_PITCHING_STATS& line, int innings, int side_errors)
{
  return line.ha == 0 && line.bf == 3 * innings && line.hp == 0 && line.bb == 0 && side_errors == 0;
}

bool is_perfect_game(const BASIC_PITCHING_STATS& line, int innings, int side_errors)
{
  return line.ip >= 9 && is_perfect_complete_game(line, innings, side_errors);
}

bool is_cycle(const BASIC_BATTING_STATS& line)
{
  return line.d >= 1 && line.t >= 1 && line.hr >= 1 && line.d + line.t + line.hr < line.h;
}

void game_achievement_codes(const BASIC_BATTING_STATS* batting, const BASIC_PITCHING_STATS* pitching, bool perfect,
                            int* codes, int* count)
{
  int n = 0;
  if (batting) {
    if (batting->hr >= 3)
      codes[n++] = FEAT_THREE_HOME_RUNS;
    else if (batting->h >= 5)
      codes[n++] = FEAT_FIVE_HITS;
    else if (batting->rbi >= 6)
      codes[n++] = FEAT_SIX_RBI;
    else if (batting->r >= 4)
      codes[n++] = FEAT_FOUR_RUNS;
    if (batting->sb >= 4)
      codes[n++] = FEAT_FOUR_STEALS;
  }
  if (pitching) {
    if (pitching->k >= 10)
      codes[n++] = FEAT_TEN_STRIKEOUTS;
    if (pitching->cg > 0) {
      if (perfect)
        codes[n++] = FEAT_PERFECT_COMPLETE_GAME;
      else if (pitching->ha == 0)
        codes[n++] = FEAT_NO_HIT_COMPLETE_GAME;
      else if (pitching->ha <= 3)
        codes[n++] = FEAT_LOW_HIT_COMPLETE_GAME;
    }
  }
  *count = n;
}

// ---- The game-note mail.

bool send_game_note_mail(GAME* game, const GAME_NOTE_MAIL& note)
{
  PLAYER* player = note.player;
  if (!game || !player)
    return false;
  auto* mail = new MAIL_MESSAGE;
  mail->message_type = GAME_NOTE_MESSAGE_TYPE;
  mail->importance = GAME_NOTE_SUB_KIND;
  mail->important = static_cast<uint8>(note.grade);
  mail->sender_type = GAME_NOTE_SENDER_TYPE;
  mail->recipient_id = -1;
  if (const CALENDAR_DATE* today = today_of(game))
    mail->date = *today;
  // T first: the mail is tied to the player's team.
  enter_id(mail->team_ids, team_id_of(note.team));
  enter_id(mail->player_ids, player->id);
  enter_id(mail->team_ids, team_id_of(note.opponent));
  LEAGUE* league = league_of_team(game, note.team);
  enter_league(mail, note.team ? note.team->league_id : 0);
  enter_league(mail, note.opponent ? note.opponent->league_id : 0);

  load_scratch_statistics(player, note.pitching);
  const TEXT_OBJECT_PAIR league_object{league, TEXT_OBJECT_LEAGUE};
  const TEXT_OBJECT_PAIR fifth = note.extra_text ? TEXT_OBJECT_PAIR{note.extra_text, TEXT_OBJECT_TEXT} : league_object;
  TEXT_OBJECT_PAIR pairs[5] = {{player, TEXT_OBJECT_PLAYER_SECOND},
                               {note.team, TEXT_OBJECT_TEAM},
                               {note.opponent, TEXT_OBJECT_TEAM},
                               {game, TEXT_OBJECT_GAME},
                               note.subject_takes_league ? league_object : fifth};
  RUFT_STRING subject(*TEXT_CATEGORY::get_text(text_engine, note.subject_category, pairs, 5, -1));
  pairs[4] = fifth;
  RUFT_STRING body(*TEXT_CATEGORY::get_text(text_engine, note.body_category, pairs, 5, -1));
  if (note.body_insert) {
    body.append("(nl)");
    body.append(note.body_insert);
  }
  body.append("(nl)(nl)");
  body.append(season_text(player, league));
  mail->set_subject(subject.c_str());
  mail->set_body(body.c_str());

  if (note.sets_story && game_type(game) != GT_PLAYOFF && !(note.only_when_no_headline && !game->headline.is_empty())) {
    game->headline = subject;
    game->recap_text = body;
  }
  if (note.links)
    add_game_links(mail, game);
  if (!GAME_FEATS_SERVICES::file_mail || !GAME_FEATS_SERVICES::file_mail(game->database, mail)) {
    delete mail;
    return false;
  }
  return true;
}

// ---- News of pitching gems.

void post_no_hitter_news(GAME* game, PLAYER* pitcher, TEAM* own, TEAM* other)
{
  const BASIC_PITCHING_STATS* line = pitcher ? pitcher->current_game_pitching_line : nullptr;
  if (!game || !line)
    return;
  const RUFT_STRING link = player_html_link(pitcher);
  const RUFT_STRING opponent = team_html_link(other, false);
  news(own, compose("%n pitches a NO-HITTER against the %ot with %k strikeouts and %bb BB allowed!", nullptr,
                    {text_fill("%n", link), text_fill("%ot", opponent), number("%k", line->k), number("%bb", line->bb)}),
       true);
  history(pitcher, compose("Pitches a NO-HITTER against the %ot with %k strikeouts and %bb BB allowed!", nullptr,
                           {text_fill("%ot", opponent), number("%k", line->k), number("%bb", line->bb)}));
}

void post_strikeout_game_news(GAME* game, PLAYER* pitcher, int side)
{
  const BASIC_PITCHING_STATS* line = pitcher ? pitcher->current_game_pitching_line : nullptr;
  if (!game || !line)
    return;
  const RUFT_STRING opponent = team_html_link(game->get_team(1 - side), false);
  news(game->get_team(side),
       compose("%n strikes out %k against the %ot.", nullptr,
               {text_fill("%n", player_html_link(pitcher)), text_fill("%ot", opponent), number("%k", line->k)}),
       true);
  history(pitcher, compose("Strikes out %k against the %ot.", nullptr,
                           {text_fill("%ot", opponent), number("%k", line->k)}));
}

// ---- Complete-game feats of the winning pitcher.

void announce_complete_game_feats(GAME* game, PLAYER* pitcher, int side)
{
  const BASIC_PITCHING_STATS* line = pitcher ? pitcher->current_game_pitching_line : nullptr;
  if (!game || !line || (side != 0 && side != 1))
    return;
  TEAM* own = game->get_team(side);
  TEAM* other = game->get_team(1 - side);
  const RUFT_STRING name = full_name(pitcher);
  const RUFT_STRING link = player_html_link(pitcher);
  const RUFT_STRING opponent = team_html_link(other, false);

  if (is_perfect_game(*line, game_innings(game), game->get_errors(side))) {
    GAME_NOTE_MAIL note;
    note.player = pitcher;
    note.team = own;
    note.opponent = other;
    note.grade = 3;
    note.subject_category = GNC_PERFECT_GAME_SUBJECT;
    note.body_category = GNC_PERFECT_GAME_BODY;
    note.pitching = true;
    note.sets_story = note.links = true;
    send_game_note_mail(game, note);
    accomplishment(game, league_of_team(game, own), FEAT_ACC_PERFECT_GAME, pitcher, own,
                   {line->ip, line->bf, line->k, 1, team_id_of(other)});
    news(own, compose("%n pitches a PERFECT GAME against the %ot, striking out %k hitters!", nullptr,
                      {text_fill("%n", link), text_fill("%ot", opponent), number("%k", line->k)}),
         true);
    history(pitcher, compose("Pitches a PERFECT GAME against the %ot, striking out %k hitters!", nullptr,
                             {text_fill("%ot", opponent), number("%k", line->k)}));
    change_morale(pitcher, 200);
    ticker(game, side, compose("%n has pitched a PERFECT GAME.", nullptr, {text_fill("%n", name)}));
    return;
  }
  if (line->ha == 0) {
    if (POST_GAME_SERVICES::no_hitter_news)
      POST_GAME_SERVICES::no_hitter_news(game, pitcher, own, other);
    ticker(game, side, compose("%n has pitched a NO-HITTER.", nullptr, {text_fill("%n", name)}));
    return;
  }
  if (line->r == 0) {
    ticker(game, side,
           compose("%n has pitched a %h-hit shutout.", nullptr, {text_fill("%n", name), number("%h", line->ha)}));
    GAME_NOTE_MAIL note;
    note.player = pitcher;
    note.team = own;
    note.opponent = other;
    note.subject_category = GNC_SHUTOUT_SUBJECT;
    note.body_category = GNC_SHUTOUT_BODY;
    note.pitching = true;
    note.sets_story = note.only_when_no_headline = note.links = true;
    send_game_note_mail(game, note);
    news(own,
         compose("%n pitches a %h-hit shutout against the %ot with %k strikeouts and %bb BB allowed!", nullptr,
                 {text_fill("%n", link), number("%h", line->ha), text_fill("%ot", opponent), number("%k", line->k),
                  number("%bb", line->bb)}),
         true);
    history(pitcher, compose("Pitches a %h-hit shutout against the %ot with %k strikeouts and %bb BB allowed!",
                             nullptr,
                             {number("%h", line->ha), text_fill("%ot", opponent), number("%k", line->k),
                              number("%bb", line->bb)}));
    change_morale(pitcher, 50);
    return;
  }
  if (line->k >= 15) {
    ticker(game, side,
           compose("%n strikes out %k hitters.", nullptr, {text_fill("%n", name), number("%k", line->k)}));
    if (POST_GAME_SERVICES::strikeout_news)
      POST_GAME_SERVICES::strikeout_news(game, pitcher, side);
  }
}

// ---- Pitcher notes of the per-pitcher pass.

void announce_pitcher_notes(GAME* game, int side, PLAYER* pitcher)
{
  const BASIC_PITCHING_STATS* line = pitcher ? pitcher->current_game_pitching_line : nullptr;
  if (!game || !line || (side != 0 && side != 1))
    return;
  if (line->bb >= 10)
    storyline(game, FEAT_STORY_PITCHER_WALKS, pitcher, side);
  const int type = game_type(game);
  if (pitcher == game->winning_pitcher || line->k < 15 || (type != GT_REGULAR && type != GT_PLAYOFF))
    return;
  const RUFT_STRING opponent = team_html_link(game->get_team(1 - side), false);
  news(game->get_team(side),
       compose("%playername strikes out %numberk against the %teamname.", "EX: Jone strikes out 2 against the AAA team.",
               {text_fill("%playername", player_html_link(pitcher)), number("%numberk", line->k),
                text_fill("%teamname", opponent)}),
       true);
  history(pitcher, compose("Strikes out %d against the %s.", "EX: Jone strikes out 2 against the AAA team.",
                           {number("%d", line->k), text_fill("%s", opponent)}));
}

// ---- The per-player pass.

void give_player_game_achievements(GAME* game, int side, PLAYER* player)
{
  if (!game || !player || !game_counts_for_achievements(game))
    return;
  const BASIC_BATTING_STATS* batting = player->current_game_batting_line;
  const BASIC_PITCHING_STATS* pitching = player->current_game_pitching_line;
  const bool perfect = pitching && is_perfect_complete_game(*pitching, game_innings(game), game->get_errors(side));
  int codes[4] = {};
  int count = 0;
  game_achievement_codes(batting, pitching, perfect, codes, &count);
  TEAM* opponent = game->get_team(1 - side);
  const LEAGUE* league = game->league;
  for (int i = 0; i < count && GAME_FEATS_SERVICES::add_game_achievement; ++i) {
    const bool pitcher_line = codes[i] <= FEAT_PERFECT_COMPLETE_GAME;
    RUFT_STRING* text = pitcher_line ? make_pitcher_game_line(player, opponent, true, false)
                                     : make_batter_game_line(player, opponent, true);
    const RUFT_STRING copy(text ? text->c_str() : "");
    GAME_FEATS_SERVICES::add_game_achievement(player, codes[i], copy.c_str(), league);
  }
}

void announce_batting_feats(GAME* game, int side, PLAYER* player)
{
  const BASIC_BATTING_STATS* line = player ? player->current_game_batting_line : nullptr;
  if (!game || !line || !game_counts_for_achievements(game) || exempt(game, player))
    return;
  const BASIC_BATTING_STATS b = *line;
  TEAM* own = game->get_team(side);
  TEAM* other = game->get_team(1 - side);
  LEAGUE* league = game->league;
  const RUFT_STRING link = player_html_link(player);
  const RUFT_STRING opponent = team_html_link(other, false);
  const RUFT_STRING none;
  const int32 other_id = team_id_of(other);
  bool note_made = false;

  GAME_NOTE_MAIL note;
  note.player = player;
  note.team = own;
  note.opponent = other;
  note.subject_takes_league = true;
  RUFT_STRING plate_appearances;
  auto batting_mail = [&](int grade, int subject, int body, bool story) {
    plate_appearances = plate_appearances_text(game, player);
    note.grade = grade;
    note.subject_category = subject;
    note.body_category = body;
    note.extra_text = plate_appearances.c_str();
    note.sets_story = note.links = story;
    send_game_note_mail(game, note);
  };

  if (b.hr >= 3)
    accomplishment(game, league, FEAT_ACC_MULTI_HOMER, player, own, {b.h, b.ab, b.hr, b.rbi, other_id});
  if (b.hr == 2) {
    transaction_note(game, own,
                     batting_text("%n hits 2 home runs against the %ot, going %h-%ab with %bi RBI and %r runs scored.",
                                  nullptr, link, opponent, b));
    note_made = true;
  } else if (b.hr == 3) {
    batting_mail(2, GNC_THREE_HOME_RUNS_SUBJECT, GNC_THREE_HOME_RUNS_BODY, false);
    news(own,
         batting_text("%n hits three home runs against the %ot, going %h-%ab with %bi RBI and %r runs scored!", nullptr,
                      link, opponent, b),
         true);
    history(player, batting_text("Hits three home runs against the %ot, going %h-%ab with %bi RBI and %r runs scored!",
                                 nullptr, none, opponent, b));
    note_made = true;
  } else if (b.hr >= 4) {
    // Four and more home runs share the rarest notice.
    batting_mail(3, GNC_FOUR_HOME_RUNS_SUBJECT, GNC_FOUR_HOME_RUNS_BODY, true);
    news(own,
         batting_text("%n hits %hr home runs against the %ot, going %h-%ab with %bi RBI and %r runs scored!", nullptr,
                      link, opponent, b),
         true);
    history(player, batting_text("Hits %hr home runs against the %ot, going %h-%ab with %bi RBI and %r runs scored!",
                                 nullptr, none, opponent, b));
    note_made = true;
  }
  if (is_cycle(b)) {
    batting_mail(2, GNC_CYCLE_SUBJECT, GNC_CYCLE_BODY, true);
    accomplishment(game, league, FEAT_ACC_CYCLE, player, own, {b.h, b.ab, b.hr, b.rbi, other_id});
    news(own,
         batting_text("%n hits for the CYCLE, going %h-%ab against the %ot, with %bi RBI and %r runs scored.", nullptr,
                      link, opponent, b),
         true);
    history(player, batting_text("Hits for the CYCLE, going %h-%ab against the %ot, with %bi RBI and %r runs scored.",
                                 nullptr, none, opponent, b));
  }
  if (b.h == 4) {
    transaction_note(game, own,
                     batting_text("%n goes %h-%ab against the %ot, with %bi RBI and %r runs scored.", nullptr, link,
                                  opponent, b));
  } else if (b.h < 4 && !note_made && b.rbi >= 6) {
    news(own,
         batting_text("%n drives in %bi runs against the %ot, going %h-%ab with %hr HR.", nullptr, link, opponent, b),
         b.rbi >= 8);
  } else if (b.h >= 5) {
    batting_mail(2, GNC_FIVE_HITS_SUBJECT, GNC_FIVE_HITS_BODY, true);
    if (b.h >= 6)
      accomplishment(game, league, FEAT_ACC_SIX_HITS, player, own, {b.h, b.ab, b.hr, b.rbi, other_id});
    news(own, five_hit_text("%n goes %h-%ab against the %ot, with ", link, opponent, b), true);
    history(player, five_hit_text("Goes %h-%ab against the %ot, with ", none, opponent, b));
    change_morale(player, 50);
  }
}

void announce_hitting_streak(GAME* game, int side, PLAYER* player)
{
  const BASIC_BATTING_STATS* line = player ? player->current_game_batting_line : nullptr;
  const int type = game ? game_type(game) : -1;
  if (!line || (type != GT_REGULAR && type != GT_TOURNAMENT) || line->pa < 1 || exempt(game, player) ||
      !GAME_FEATS_SERVICES::hitting_streak)
    return;
  const int32 league_id = game->league ? game->league->league_id : 0;
  const int s = GAME_FEATS_SERVICES::hitting_streak(player, league_id);
  TEAM* own = game->get_team(side);
  TEAM* other = game->get_team(1 - side);
  const RUFT_STRING name = full_name(player);
  const RUFT_STRING link = player_html_link(player);
  const RUFT_STRING opponent = team_html_link(other, true);

  GAME_NOTE_MAIL note;
  note.player = player;
  note.team = own;
  note.opponent = other;
  if (line->h == 0 && line->ab >= 1 && s >= 20) {
    ticker(game, side,
           compose("%s: Hitting streak ends at %d games.", "Jone: Hitting streak ends at 3 games.",
                   {text_fill("%s", name), number("%d", s)}));
    RUFT_STRING length;
    length.set_int(s);
    note.grade = 3;
    note.subject_category = GNC_STREAK_ENDED_SUBJECT;
    note.body_category = GNC_STREAK_ENDED_BODY;
    note.extra_text = length.c_str();
    send_game_note_mail(game, note);
    news(own,
         compose("%player goes %d1-%d2 against %team, ending his hitting streak at %d3 games.",
                 "Jone goes 0-4 against the Braves, ending his hitting streak at 20 games.",
                 {text_fill("%player", link), number("%d1", line->h), number("%d2", line->ab),
                  text_fill("%team", opponent), number("%d3", s)}),
         true);
    history(player, compose("Goes %d1-%d2 against %team, ending his hitting streak at %d3 games.",
                            "Goes 0-4 against the Braves, ending his hitting streak at 20 games.",
                            {number("%d1", line->h), number("%d2", line->ab), text_fill("%team", opponent),
                             number("%d3", s)}));
    change_morale(player, -50);
    accomplishment(game, game->league, FEAT_ACC_HITTING_STREAK_ENDED, player, own, {s});
    return;
  }
  if (line->h < 1 || s < 19)
    return;
  const int length = s + 1;
  ticker(game, side,
         compose("%s extends hitting streak to %d games.", "Jone extends hitting streak to 12 games.",
                 {text_fill("%s", name), number("%d", length)}));
  const bool round = length % 5 == 0;
  if (s >= 30 || round) {
    RUFT_STRING length_text;
    length_text.set_int(length);
    const RUFT_STRING plate_appearances = plate_appearances_text(game, player);
    note.grade = 2;
    note.subject_category = GNC_STREAK_EXTENDED_SUBJECT;
    note.body_category = GNC_STREAK_EXTENDED_BODY;
    note.extra_text = length_text.c_str();
    note.body_insert = plate_appearances.c_str();
    send_game_note_mail(game, note);
  }
  if (round) {
    news(own,
         compose("%s1 goes %d2-%d3 against %s4, extending his hitting streak to %d5 games!",
                 "Jone goes 0-4 against the Braves, extending his hitting streak to 20 games!",
                 {text_fill("%s1", link), number("%d2", line->h), number("%d3", line->ab),
                  text_fill("%s4", opponent), number("%d5", length)}),
         true);
    change_morale(player, 50);
  }
}

void announce_player_feats(GAME* game, int side, PLAYER* player, HUMAN_MANAGER*)
{
  if (!game || !player || (side != 0 && side != 1))
    return;
  give_player_game_achievements(game, side, player);
  if (player->current_game_fielding_line && player->current_game_fielding_line->e > 2)
    storyline(game, FEAT_STORY_FIELDING_ERRORS, player, side);
  const BASIC_PITCHING_STATS* pitching = player->current_game_pitching_line;
  if (pitching && pitching->k >= 15 && game_counts_for_achievements(game))
    accomplishment(game, game->league, FEAT_ACC_FIFTEEN_STRIKEOUTS, player, game->get_team(side),
                   {pitching->ip, pitching->bb, pitching->k, pitching->ipf, team_id_of(game->get_team(1 - side))});
  announce_batting_feats(game, side, player);
  announce_hitting_streak(game, side, player);
}

void install_game_feats()
{
  POST_GAME_SERVICES::complete_game_feats = announce_complete_game_feats;
  POST_GAME_SERVICES::no_hitter_news = post_no_hitter_news;
  POST_GAME_SERVICES::strikeout_news = post_strikeout_game_news;
  POST_GAME_SERVICES::pitcher_notes = announce_pitcher_notes;
  if (POST_GAME_SERVICES::player_feats != player_feats_hook)
    next_player_feats = POST_GAME_SERVICES::player_feats;
  POST_GAME_SERVICES::player_feats = player_feats_hook;
}
