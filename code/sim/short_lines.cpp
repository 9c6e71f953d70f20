// Short play lines of the play events, the foul line and the lineup lines.
#include "short_lines.h"

#include <cmath>

#include "game.h"
#include "game_delays.h"
#include "game_pbp.h"
#include "narration.h"
#include "number_texts.h"
#include "play_common.h"
#include "player.h"
#include "team.h"
#include "translation.h"

uint8 use_metric_units = 0;

namespace {

const char* tr(const char* text, const char* comment = nullptr) { return translate(1, text, comment); }

// Replaces the first match of pattern (searched from the start).
void replace_first(RUFT_STRING& text, const char* pattern, const char* replacement)
{
  int position = 0;
  text.replace_next(pattern, replacement, &position);
}

void replace_first_int(RUFT_STRING& text, const char* pattern, int value)
{
  replace_first(text, pattern, get_temp_string_of_int(value)->c_str());
}

// Appends a translated text, its placeholder %s replaced by value.
void append_with_s(RUFT_STRING& out, const char* translated, const char* value)
{
  RUFT_STRING piece(translated);
  replace_first(piece, "%s", value);
  out.append(piece);
}

void append_with_d(RUFT_STRING& out, const char* translated, int value)
{
  RUFT_STRING piece(translated);
  replace_first_int(piece, "%d", value);
  out.append(piece);
}

RUFT_STRING ordinal(int n)
{
  char buffer[16];
  if (n <= 0) {
    RUFT_STRING plain;
    plain.append_int(n);
    return plain;
  }
  return RUFT_STRING(inning_ordinal(n, buffer));
}

// The translated long name of a fielding position 1..10; "-" otherwise.
const char* position_name(int position)
{
  static const char* const names[] = {"Pitcher",   "Catcher",    "First Base",   "Second Base", "Third Base",
                                      "Shortstop", "Left Field", "Center Field", "Right Field", "Designated Hitter"};
  if (position < 1 || position > 10)
    return "-";
  return tr(names[position - 1], "used for player position selection menus");
}

const char* pitcher_hand_abbreviation(int hand)
{
  switch (hand) {
    case 1: return tr("RHP", "Abbreviation for right-handed pitcher");
    case 2: return tr("LHP", "Abbreviation for left-handed pitcher");
    case 3: return tr("SHP", "Abbreviation for switch-handed pitcher");
    default: return "";
  }
}

const char* batter_hand_abbreviation(int hand)
{
  switch (hand) {
    case 1: return tr("RHB", "Abbreviation for right-handed batter");
    case 2: return tr("LHB", "Abbreviation for left-handed batter");
    case 3: return tr("SHB", "Abbreviation for switch hitting batter");
    default: return "";
  }
}

const char* team_name(const GAME* game, int side, bool with_nickname)
{
  const TEAM* team = game->get_team(side);
  return team ? team->get_name_text(with_nickname)->c_str() : "";
}

// The batter swung at the pitch being narrated: the pitch's recorded result,
// else the game's, is a swinging strike or a foul.
bool batter_swung(const GAME* game)
{
  // Pitch results: 1 swinging strike, 3 foul, 4 the plate appearance ends.
  int result = game->pitch_result;
  if (game->pitches.has_current && game->pitches.current.result != 4)
    result = game->pitches.current.result;
  return result == 1 || result == 3;
}

void cue(GAME* game, int sound_id)
{
  if (game->short_detail)
    queue_game_sound(game, sound_id, 0);
}

void hard_hit_cue(GAME* game) { cue(game, game->ball_speed_class == 2 ? SOUND_HIT_HARD : SOUND_HIT_NORMAL); }

void emit(GAME* game, const RUFT_STRING& text, int line_kind) { add_short_line(game, text.c_str(), line_kind); }

// "%bp1", "%bp2", "%bp3": fielder, receiver, relay fielder.
void replace_fielder_notation(GAME* game, RUFT_STRING& text)
{
  replace_first_int(text, "%bp1", game->fielder);
  replace_first_int(text, "%bp2", game->receiver);
  replace_first_int(text, "%bp3", game->relay_fielder);
}

const char* location_notation(const GAME* game) { return short_line_notation(game->ball_location); }

// Appends text (with "%s" replaced by the ball's notation) in its "to %s"
// form when the ball has a location, else its plain form.
void append_located(GAME* game, RUFT_STRING& out, const char* plain, const char* located)
{
  if (game->ball_location >= 0)
    append_with_s(out, tr(located), location_notation(game));
  else
    out.append(tr(plain));
}

void strikeout_text(GAME* game, RUFT_STRING& text, int how)
{
  static const char* const swinging[] = {
      "Strikes out swinging <b>wild pitch, reaches first!</b>",
      "Strikes out swinging <b>passed ball, reaches first!</b>",
      "Strikes out swinging, 2-3 out at first.",
      "Strikes out swinging and he physically ARGUES THE CALL AND IS TOSSED!",
      "Strikes out swinging and he ARGUES THE CALL AND IS TOSSED!",
  };
  static const char* const looking[] = {
      "Strikes out looking <b>wild pitch, reaches first!</b>",
      "Strikes out looking <b>passed ball, reaches first!</b>",
      "Strikes out looking, 2-3 out at first.",
      "Strikes out looking and he physically ARGUES THE CALL AND IS TOSSED!",
      "Strikes out looking and he ARGUES THE CALL AND IS TOSSED!",
  };
  const bool swung = batter_swung(game);
  // Appended as it stands: a translated text is never used as a format.
  if (how >= 1 && how <= 5)
    text.append(tr(swung ? swinging[how - 1] : looking[how - 1]));
  else
    text.append(tr(swung ? "Strikes out swinging" : "Strikes out looking"));
}

void ground_out_line(GAME* game, RUFT_STRING& text, int code, int base, int safe)
{
  if (base == 1) {
    text.append(tr("Ground out "));
  } else if (safe == 1) {
    if (base == 4)
      text.append(tr("Fielders Choice attempt at home, Runner SAFE. "));
    else
      append_with_s(text, tr("Fielders Choice attempt at %s, Runner SAFE. "), ordinal(base).c_str());
  } else {
    if (base == 4)
      text.append(tr("Fielders Choice at home, "));
    else
      append_with_s(text, tr("Fielders Choice at %s, "), ordinal(base).c_str());
  }
  const int f = game->fielder;
  const int r = game->receiver;
  if (r == 0 || r == f || code == 3 || code == 5 || code == 11 || code == 12 || code == 13) {
    text.append("U");
    text.append_int(f);
  } else if (code == 4) {
    text.append_format("1-%d-%d", f, r);
  } else {
    text.append_format("%d-%d", f, r);
  }
}

// False: no line.
bool double_play_line(GAME* game, RUFT_STRING& text, int code, int base, int detail, int alternative)
{
  if (code != 26 && code != 27) {
    hard_hit_cue(game);
    append_count_prefix(game, &text);
  }
  const bool unassisted = game->fielder == game->receiver;
  const char* piece = nullptr;
  RUFT_STRING based;
  switch (code) {
    case 18:
    case 19:
    case 21:
    case 25:
      if (alternative == 1 && code == 18)
        piece = unassisted ? "Grounds into fielders choice U%bp1" : "Grounds into fielders choice %bp1-%bp2";
      else if (alternative == 1)
        piece = unassisted ? "Fielders Choice at 2nd, U%bp1" : "Fielders Choice at 2nd, %bp1-%bp2";
      else
        piece = unassisted ? "Grounds into double play, %bp1-%bp3" : "Grounds into double play, %bp1-%bp2-%bp3";
      break;
    case 20:
    case 23:
      if (alternative == 1) {
        based.set(tr("Fielders Choice at %base, U%bp1"));
        replace_first(based, "%base", ordinal(base).c_str());
      } else {
        piece = "Grounds into double play, U%bp1-3";
      }
      break;
    case 22: piece = alternative == 1 ? "Grounds out, U%bp1" : "Grounds into double play, U%bp1-6"; break;
    case 24: break;
    case 26:
      if (detail == 1)
        return false;
      piece = "Lined into DP, U%bp1";
      break;
    case 27:
      if (detail == 1)
        return false;
      piece = "Lined into DP, %bp1-%bp2";
      break;
    default: break;
  }
  if (piece)
    text.append(tr(piece));
  else
    text.append(based);
  replace_fielder_notation(game, text);
  append_batted_ball_detail(game, &text);
  return true;
}

void triple_play_line(GAME* game, RUFT_STRING& text, int code, int only_double)
{
  cue(game, SOUND_HIT_HARD);
  append_count_prefix(game, &text);
  if (code == 29) {
    text.append(tr("Lines into TRIPLE play, U%bp1"));
  } else if (code == 28) {
    text.append(tr(game->fielder == game->receiver ? "Lines into TRIPLE play, %bp1-%bp3"
                                                   : "Lines into TRIPLE play, %bp1-%bp2-%bp3"));
  } else if (code == 24) {
    if (only_double == 1) {
      text.append(tr("Grounds into DOUBLE play, U%bp1-%bp2"));
      text.append("-");
      text.append_int(game->relay_fielder);
    } else {
      text.append(tr("Grounds into TRIPLE play, %bp1-%bp2"));
    }
  }
  replace_fielder_notation(game, text);
  append_batted_ball_detail(game, &text);
}

// False: no line.
bool error_line(GAME* game, RUFT_STRING& text, int kind, int position, int base, int thrower)
{
  hard_hit_cue(game);
  switch (kind) {
    case 0:
    case 1:
      append_count_prefix(game, &text);
      append_with_d(text, tr("Reached on error, E%d"), position);
      append_batted_ball_detail(game, &text);
      return true;
    case 2:
      make_foul_line(game, &text);
      append_with_d(text, tr(", Error on foul ball, E%d"), position);
      return true;
    case 3: {
      append_count_prefix(game, &text);
      RUFT_STRING piece(tr("Reached via error on a dropped throw from %s, E%d",
                           "EX: Reached via error on a dropped throw from First Base, E3"));
      replace_first(piece, "%s", position_name(thrower != 0 ? thrower : game->fielder));
      replace_first_int(piece, "%d", position);
      text.append(piece);
      append_batted_ball_detail(game, &text);
      return true;
    }
    case 4:
      append_count_prefix(game, &text);
      append_with_d(text, tr("Single, Error in OF, E%d, batter to second base"), position);
      append_batted_ball_detail(game, &text);
      return true;
    case 5: append_with_d(text, tr("Throwing error, E%d"), position); return true;
    case 6: {
      const PLAYER* runner = base > 0 && base <= 2 ? game->runners[base] : nullptr;
      if (runner) {
        append_with_s(text, tr(base == 1 ? "%s steals 2nd" : "%s steals 3rd"), player_html_link(runner).c_str());
        append_with_d(text, tr(", throwing error, E%d"), position);
      } else {
        append_with_d(text, tr("Throwing error on steal attempt, SB - E%d"), position);
      }
      return true;
    }
    default: return false;
  }
}

// False: no line.
bool runner_line(GAME* game, RUFT_STRING& text, int base, int bases)
{
  const char* form = nullptr;
  const PLAYER* runner = base >= 0 && base <= 2 ? game->runners[base] : nullptr;
  if (!runner)
    return false;
  if (base == 2) {
    form = "<b>%s scores</b>";
  } else if (base == 1) {
    form = bases == 2 ? "<b>%s scores</b>" : bases == 1 ? "%s to third" : nullptr;
  } else {
    form = bases == 3 ? "<b>%s scores</b>" : bases == 2 ? "%s to third" : bases == 1 ? "%s to second" : nullptr;
  }
  if (!form)
    return false;
  const char* example = form[0] == '<' ? "EX: <b>Jone scores</b>" : bases == 1 && base == 0 ? "EX: Jone to second"
                                                                                              : "EX: Jone to third";
  append_with_s(text, tr(form, example), player_html_link(runner).c_str());
  return true;
}

// The text of a tag-up or extra-base result: "by %s" and the forms ending in
// "by " name the fielder's position when there is a fielder.
void tag_up_text(GAME* game, RUFT_STRING& text, int base, int out, int tag_up, int thrown, int trailing_to_third)
{
  const bool by = game->fielder != 0;
  const char* position = position_name(game->fielder);
  auto pick = [&](const char* with_fielder, const char* without) {
    if (by)
      append_with_s(text, tr(with_fielder), position);
    else
      text.append(tr(without));
  };
  auto pick_by = [&](const char* stem) {
    // "<stem>" or "<stem> by " + position
    if (by) {
      RUFT_STRING long_form(stem);
      long_form.append(" by ");
      text.append(tr(long_form.c_str()));
      text.append(position);
    } else {
      text.append(tr(stem));
    }
  };
  if (base == 1) {
    if (!game->runners[0])
      return;
    text.append(tr(out != 0 ? "Runner from 1st tags up, OUT at 2nd!_t_" : "Runner from 1st tags up, SAFE at 2nd"));
  } else if (base == 2) {
    if (!game->runners[1])
      return;
    if (tag_up == 1) {
      if (out != 0)
        text.append(tr("Runner from 2nd tags up, OUT at 3rd!_t_"));
      else if (thrown == 1)
        pick_by("Runner from 2nd tags up, SAFE at 3rd with throw");
      else
        pick_by("Runner from 2nd tags up, SAFE at 3rd, no throw");
    } else if (out == 1) {
      text.append(tr("Runner from 2nd tries for 3rd, OUT!_t_"));
    } else if (thrown == 0) {
      pick_by("Runner from 2nd tries for 3rd, SAFE, no throw");
    } else if (thrown == 1) {
      pick("Runner from 2nd tries for 3rd, SAFE, throw by %s made to third",
           "Runner from 2nd tries for 3rd, SAFE, no throw");
    } else if (thrown == 2) {
      pick("Runner from 2nd tries for 3rd, SAFE, throw by %s made at trailing runner, SAFE!",
           "Runner from 2nd tries for 3rd, SAFE, throw made at trailing runner, SAFE!");
    } else if (thrown == 3) {
      pick("Runner from 2nd tries for 3rd, SAFE, throw by %s made at trailing runner, OUT!_t_",
           "Runner from 2nd tries for 3rd, SAFE, throw made at trailing runner, OUT!_t_");
    }
  } else if (base == 3) {
    if (tag_up == 1) {
      if (out != 0)
        text.append(tr("Runner from 3rd tags up, OUT at HOME!_t_"));
      else if (thrown == 1)
        pick("<b>Runner from 3rd tags up, SCORES, throw by %s</b>", "<b>Runner from 3rd tags up, SCORES, throw</b>");
      else if (thrown == 0)
        pick("<b>Runner from 3rd tags up, SCORES, no throw by %s</b>",
             "<b>Runner from 3rd tags up, SCORES, no throw</b>");
    } else if (out == 1) {
      if (thrown == 3)
        pick("<b>Runner from 2nd tries for 3rd, throw by %s and ERROR! Runner scores!</b>",
             "<b>Runner from 2nd tries for 3rd, throw and ERROR! Runner scores!</b>");
      else if (thrown == 2)
        pick("Runner from 2nd tries for 3rd, throw by %s and OUT!_t_ Double Play!",
             "Runner from 2nd tries for 3rd, throw and OUT!_t_ Double Play!");
      else if (thrown == 1)
        pick("Runner from 2nd tries for 3rd, throw by %s and SAFE!", "Runner from 2nd tries for 3rd, throw and SAFE!");
      else
        pick("Runner from 3rd tries for Home, throw by %s and OUT!_t_",
             "Runner from 3rd tries for Home, throw and OUT!_t_");
    } else if (trailing_to_third == 0 || trailing_to_third == 1) {
      if (thrown == 0)
        pick("<b>Runner from 3rd tries for Home, SAFE, no throw by %s</b>",
             "<b>Runner from 3rd tries for Home, SAFE, no throw</b>");
      else if (thrown == 1)
        pick("<b>Runner from 3rd tries for Home, SAFE, throw by %s to home</b>",
             "<b>Runner from 3rd tries for Home, SAFE, throw to home</b>");
      else if (thrown == 2 && trailing_to_third == 1)
        pick("<b>Runner from 3rd tries for Home, SAFE, throw by %s to trailing runner, SAFE at third!</b>",
             "<b>Runner from 3rd tries for Home, SAFE, throw to trailing runner, SAFE at third!</b>");
      else if (thrown == 3 && trailing_to_third == 1)
        pick("<b>Runner from 3rd tries for Home, SAFE, throw by %s to trailing runner, OUT at third!_t_</b>",
             "<b>Runner from 3rd tries for Home, SAFE, throw to trailing runner, OUT at third!_t_</b>");
      else if (thrown == 2)
        pick("<b>Runner from 3rd tries for Home, SAFE, throw by %s to trailing runner, SAFE at second!</b>",
             "<b>Runner from 3rd tries for Home, SAFE, throw to trailing runner, SAFE at second!</b>");
      else if (thrown == 3)
        pick("<b>Runner from 3rd tries for Home, SAFE, throw by %s to trailing runner, OUT at second!_t_</b>",
             "<b>Runner from 3rd tries for Home, SAFE, throw to trailing runner, OUT at second!_t_</b>");
    }
  }
}

void steal_lines(GAME* game, int base, int caught, int no_throw, int strikeout)
{
  if (base < 1 || base > 3)
    return;
  const PLAYER* runner = game->runners[base - 1];
  RUFT_STRING text;
  if (runner) {
    const RUFT_STRING link = player_html_link(runner);
    if (base == 3) {
      const bool squeeze = game->bunt_on_play != 0;
      if (caught == 0)
        append_with_s(text, tr(squeeze ? "Squeeze bunt is on, %s is safe" : "<b>Steal of home, %s is safe</b>"),
                      link.c_str());
      else if (caught == 1)
        append_with_s(text, tr(squeeze ? "Squeeze bunt is on, %s is out" : "<b>Steal of home, %s is out</b>"),
                      link.c_str());
    } else {
      const bool third = base == 2;
      if (caught == 1) {
        append_with_s(text, tr(third ? "%s is caught stealing 3rd base 2-%d" : "%s is caught stealing 2nd base 2-%d"),
                      link.c_str());
        replace_first_int(text, "%d", game->receiver);
      } else if (caught == 0) {
        if (third)
          append_with_s(text,
                        no_throw == 0 ? tr("%s steals 3rd base", "EX: Jone steals 3rd base")
                                      : tr("%s steals 3rd base (no throw)", "EX: Jone steals 3rd base (no throw)"),
                        link.c_str());
        else
          append_with_s(text,
                        no_throw == 0 ? tr("%s steals 2nd base", "EX: Jone steals 2nd base")
                                      : tr("%s steals 2nd base (no throw)", "EX: Jone steals 2nd base (no throw)"),
                        link.c_str());
      }
    }
    if (!text.is_empty())
      emit(game, text, SHORT_LINE_PLAY);
    if (base == 1 && game->runner_going[1] && game->runners[1]) {
      text.clear();
      append_with_s(text,
                    tr(caught == 1 ? "%s advances to 3rd base" : "%s steals 3rd base",
                       caught == 1 ? nullptr : "EX: Jone steals 3rd base"),
                    player_html_link(game->runners[1]).c_str());
      emit(game, text, SHORT_LINE_PLAY);
    }
  }
  if (strikeout == 1) {
    text.set(tr("Batter strikes out."));
    emit(game, text, SHORT_LINE_PLAY);
  }
}

// False: no line.
bool pickoff_line(GAME* game, RUFT_STRING& text, int base, int outcome, int caught_stealing)
{
  if (base < 0 || base > 2 || !game->runners[base])
    return false;
  static const char* const errors[] = {"Pickoff Throw to First - Error! E1", "Pickoff Throw to Second - Error! E1",
                                       "Pickoff Throw to Third - Error! E1"};
  static const char* const outs[] = {"Pickoff Throw to First - Out!", "Pickoff Throw to Second - Out!",
                                     "Pickoff Throw to Third - Out!"};
  static const char* const holds[] = {"Pickoff Throw to First - No movement.", "Pickoff Throw to Second - No movement.",
                                      "Pickoff Throw to Third - No movement."};
  if (outcome == 2) {
    text.append(tr(errors[base]));
  } else if (outcome == 1) {
    text.append(tr(outs[base]));
    if (base == 0 && caught_stealing == 1)
      text.append_format(" 1-%d CS", game->receiver);
  } else if (outcome == 0) {
    if (game->quick_sim)
      return false;
    text.append(tr(holds[base]));
  } else {
    return false;
  }
  return true;
}

// False: no line.
bool bunt_line(GAME* game, RUFT_STRING& text, int kind, int play, int result)
{
  if (kind < 0 || kind > 4)
    return false;
  append_count_prefix(game, &text);
  switch (kind) {
    case 0: text.append(tr("Ball")); return true;
    case 1: text.append(tr(play == 0 ? "Bunt missed!" : "Bunt missed, Strikeout!")); return true;
    case 2:
      cue(game, SOUND_BUNT);
      text.append(tr("Bunted foul"));
      if (play == 1)
        text.append(tr(", Strikeout!"));
      return true;
    case 4:
      cue(game, SOUND_BUNT);
      if (play == 1) {
        append_located(game, text, "Bunt - Flyout - DP at third!", "Bunt - Flyout to %s - DP at third!");
        append_out_notation(game, &text);
      } else {
        append_located(game, text, "Bunt - Flyout!", "Bunt - Flyout to %s!");
        text.append(" F");
        text.append_int(game->fielder);
      }
      return true;
    default: break;
  }
  cue(game, SOUND_BUNT);
  // [play][result]: plain and located forms; result 0 safe, 1 out, 2 double play.
  struct FORMS {
    const char* plain;
    const char* located;
  };
  static const FORMS table[5][3] = {
      {{"Bunt for hit - play at first, batter safe!", "Bunt for hit to %s - play at first, batter safe!"},
       {"Bunt for hit - play at first, batter OUT!", "Bunt for hit to %s - play at first, batter OUT!"},
       {nullptr, nullptr}},
      {{"Sac Bunt - play at first, batter safe!", "Sac Bunt to %s - play at first, batter safe!"},
       {"Sac Bunt - play at first, batter OUT!", "Sac Bunt to %s - play at first, batter OUT!"},
       {nullptr, nullptr}},
      {{"Sac Bunt - play at second, runner safe!", "Sac Bunt to %s - play at second, runner safe!"},
       {"Sac Bunt - play at second, runner OUT!", "Sac Bunt to %s - play at second, runner OUT!"},
       {"Sac Bunt - play at second, runner OUT -> throw to first, DP!",
        "Sac Bunt - play at second, runner OUT -> throw to first, DP!"}},
      {{"Sac Bunt - play at third, runner safe!", "Sac Bunt by %s - play at third, runner safe!"},
       {"Sac Bunt - play at third, runner OUT!", "Sac Bunt to %s - play at third, runner OUT!"},
       {"Sac Bunt - play at third, runner OUT -> throw to first, DP!",
        "Sac Bunt to %s - play at third, runner OUT -> throw to first, DP!"}},
      {{"Squeeze Bunt - play at first, runner scores, batter safe!",
        "Squeeze Bunt to %s - play at first, runner scores, batter safe!"},
       {"Squeeze Bunt - play at first, runner scores, batter OUT!",
        "Squeeze Bunt to %s - play at first, runner scores, batter OUT!"},
       {"<b>Squeeze Bunt - play home, runner scores, batter safe!</b>",
        "<b>Squeeze Bunt to %s - play home, runner scores, batter safe!</b>"}},
  };
  if (play < 0 || play > 4)
    return true;
  if (result >= 0 && result <= 2) {
    const FORMS& forms = table[play][result];
    if (forms.plain)
      append_located(game, text, forms.plain, forms.located);
    if (result == 1)
      append_out_notation(game, &text);
  } else if (play == 4) {
    append_located(game, text, "Squeeze Bunt - play home, runner OUT, batter safe!",
                   "Squeeze Bunt to %s - play home, runner OUT, batter safe!");
    append_out_notation(game, &text);
  }
  return true;
}

// False: no line.
bool odd_play_line(RUFT_STRING& text, int kind, int out)
{
  switch (kind) {
    case 0: text.append(tr("Hidden ball trick at third base, runner out!")); return true;
    case 1: text.append(tr("SINGLE, but batter called out on appeal for missing first base!")); return true;
    case 2: text.append(tr(out == 1 ? "SINGLE, rundown, out at 1st!" : "SINGLE, rundown, safe at 1st")); return true;
    case 3:
      text.append(tr(out == 1 ? "Runner from 2nd tries for 3rd, OUT after rundown."
                              : "Runner from 2nd tries for 3rd, SAFE after rundown."));
      return true;
    case 4:
      text.append(tr(out == 1 ? "Pickoff Play to 1st, Runner tries for 2nd, OUT after rundown."
                              : "Pickoff Play to 1st, Runner tries for 2nd, SAFE after rundown."));
      return true;
    default: return false;
  }
}

void half_inning_summary(GAME* game, RUFT_STRING& text)
{
  const bool top = game->batting_team == 0;
  append_with_s(text,
                top ? tr("Top of the %s over - ", "EX: Top of the 2nd over - ")
                    : tr("Bottom of the %s over - ", "Bottom of the 2nd over - "),
                ordinal(game->get_inning()).c_str());
  auto count_piece = [&](int n, const char* one, const char* one_comment, const char* many, const char* many_comment) {
    if (n == 1)
      text.append(tr(one, one_comment));
    else
      append_with_d(text, tr(many, many_comment), n);
  };
  count_piece(game->half_inning_runs, "1 run, ", "EX : 1 run, ", "%d runs, ", "EX : 2 runs, ");
  count_piece(game->half_inning_hits, "1 hit, ", nullptr, "%d hits, ", nullptr);
  count_piece(game->half_inning_errors, "1 error, ", nullptr, "%d errors, ", nullptr);
  append_with_d(text, tr("%d left on base; ", "EX: 2 left on base; "), game->half_inning_left_on_base);
  int runs[2] = {game->get_runs(0), game->get_runs(1)};
  if (game->batting_team == 0 || game->batting_team == 1)
    runs[game->batting_team] += game->scoring_runners.count;
  text.append(team_name(game, 0, false));
  text.append(" ");
  text.append_int(runs[0]);
  text.append(" - ");
  text.append(team_name(game, 1, false));
  text.append(" ");
  text.append_int(runs[1]);
}

void half_inning_opening(GAME* game, RUFT_STRING& text)
{
  RUFT_STRING piece(game->batting_team == 0
                        ? tr("Top of the %number - %teamname1 batting - Pitching for %teamname2 : ",
                             "Top of the 2nd - AAA team batting - Pitching for BBB team : ")
                        : tr("Bottom of the %number - %teamname1 batting - Pitching for %teamname2 : ",
                             "Bottom of the 2nd - AAA team batting - Pitching for BBB team : "));
  // Longer placeholders first.
  RUFT_STRING batting_name(team_name(game, game->batting_team, true));
  RUFT_STRING fielding_name(team_name(game, game->fielding_team, true));
  replace_first(piece, "%teamname1", batting_name.c_str());
  replace_first(piece, "%teamname2", fielding_name.c_str());
  replace_first(piece, "%number", ordinal(game->get_inning()).c_str());
  text.append(piece);
  if (game->pitcher) {
    text.append(pitcher_hand_abbreviation(game->pitcher->throws));
    text.append(" ");
    text.append(player_html_link(game->pitcher));
  }
}

}  // namespace

const char* short_line_notation(int location_code)
{
  static const char* const notation[] = {
      "13",    "13S",   "15",    "15S",   "23",    "23F",   "25",    "25F",   "2L",    "2LF",   "2R",    "2RF",
      "3",     "34",    "34D",   "34S",   "3D",    "3DF",   "3F",    "3L",    "3S",    "3SF",   "4",     "4D",
      "4M",    "4MD",   "4MS",   "4S",    "5",     "56",    "56D",   "56S",   "5D",    "5DF",   "5F",    "5L",
      "5S",    "5SF",   "6",     "6D",    "6M",    "6MD",   "6MS",   "6S",    "78D",   "78M",   "78S",   "78XD",
      "7D",    "7LD",   "7LDF",  "7LM",   "7LMF",  "7LS",   "7LSF",  "7",     "7S",    "89D",   "89M",   "89S",
      "89XD",  "8LD",   "8LM",   "8LS",   "8LXD",  "8RD",   "8RM",   "8RS",   "8RXD",  "9D",    "9LD",   "9LDF",
      "9LM",   "9LMF",  "9LS",   "9LSF",  "9",     "9S",    "HP",    "W LL",  "W L",   "W LC",  "W C",   "W RC",
      "W R",   "W RL",  "2F",    "P",     "7LDFS", "9LDFS", "S1",    "S2",    "S3",    "S4",    "S5",    "S6",
      "S7",    "S8",    "BS1",   "BS2",   "BS3",   "BS4",   "BS5",   "BS6",   "BS7",   "BS8",   "B1",    "B2",
      "B3",    "DUG",   "LBOX",  "RBOX",  "PM",    "OP1",   "OP2",   "OP3",   "OP4",   "OP5",   "OP6",   "OP7",
      "CA",    "7LDFF", "7LMFF", "7LSFF", "5DFF",  "5FF",   "5SFF",  "25FF",  "2LFF",  "2FF",   "2RFF",  "23FF",
      "3SFF",  "3FF",   "3DFF",  "9LSFF", "9LMFF", "9LDFF",
  };
  static_assert(sizeof(notation) / sizeof(notation[0]) == 138);
  if (location_code < 0 || location_code > 137)
    return "";
  if (location_code == 78)
    return tr("HP", "Abbreviation for statistic Hit by Pitch");
  return notation[location_code];
}

RUFT_STRING format_exit_velocity(int kmh, bool metric)
{
  RUFT_STRING text;
  if (metric) {
    text.append_int(kmh);
    text.append(" KM/H");
    return text;
  }
  const int tenths = kmh == 0 ? 0 : static_cast<int>(std::trunc(kmh / static_cast<double>(1.6f) * 10.0 + 0.5));
  text.append_format("%d.%d MPH", tenths / 10, std::abs(tenths % 10));
  return text;
}

RUFT_STRING format_home_run_distance(int feet, bool metric)
{
  RUFT_STRING text;
  if (metric) {
    text.append_int(round_half_away(feet / static_cast<double>(3.28f)));
    text.append(" mt");
  } else {
    text.append_int(feet);
    text.append(" ft");
  }
  return text;
}

void append_count_prefix(GAME* game, RUFT_STRING* text)
{
  text->append_format("%d-%d", game->balls, game->strikes);
  text->append(game->short_detail ? tr(" Pitch: ") : ": ");
}

void append_count_after_pitch(GAME* game, RUFT_STRING* text, int balls, int strikes)
{
  if (!game->short_detail)
    return;
  RUFT_STRING piece(tr(", count goes to %ball-%strike", "EX: , count goes to 3-2"));
  replace_first_int(piece, "%strike", strikes);
  replace_first_int(piece, "%ball", balls);
  text->append(piece);
}

void append_batted_ball_detail(GAME* game, RUFT_STRING* text)
{
  static const char* const types[] = {"Groundball", "Line Drive", "Flyball", "Popup"};
  text->append(" (");
  const int type = game->batted_ball_type;
  text->append(tr(type >= 0 && type <= 3 ? types[type] : "UNKNOWN!"));
  text->append(", ");
  text->append(short_line_notation(game->ball_location));
  text->append(", EV ");
  text->append(format_exit_velocity(game->exit_velocity, use_metric_units != 0));
  text->append(")");
}

void append_out_notation(GAME* game, RUFT_STRING* text)
{
  if (game->fielder == game->receiver)
    text->append_format(" U%d", game->fielder);
  else
    text->append_format(" %d-%d", game->fielder, game->receiver);
}

RUFT_STRING make_throw_notation(GAME* game)
{
  RUFT_STRING text;
  if (game->relay_fielder == 0)
    text.append_format(" %d-%d", game->fielder, game->receiver);
  else
    text.append_format(" %d-%d-%d", game->fielder, game->relay_fielder, game->receiver);
  return text;
}

void make_foul_line(GAME* game, RUFT_STRING* text)
{
  if (!game || !text)
    return;
  text->clear();
  append_count_prefix(game, text);
  append_with_s(*text, tr("Foul Ball, location: %s"), short_line_notation(game->ball_location));
  if (game->strikes <= 1)
    append_count_after_pitch(game, text, game->balls, game->strikes + 1);
}

void make_short_line(GAME* game, int kind, int value1, int value2, int value3, int value4, int value5)
{
  if (!game)
    return;
  RUFT_STRING& text = game->pbp_text;
  text.clear();
  int line_kind = SHORT_LINE_PLAY;
  switch (kind) {
    case PLAY_EVENT_CALLED_STRIKE:
    case PLAY_EVENT_SWINGING_STRIKE:
      append_count_prefix(game, &text);
      text.append(tr(kind == PLAY_EVENT_CALLED_STRIKE ? "Called Strike" : "Swinging Strike"));
      append_count_after_pitch(game, &text, game->balls, game->strikes + 1);
      break;
    case PLAY_EVENT_BALL:
      append_count_prefix(game, &text);
      text.append(tr("Ball"));
      append_count_after_pitch(game, &text, game->balls + 1, game->strikes);
      break;
    case PLAY_EVENT_FOUL_BALL: make_foul_line(game, &text); break;
    case PLAY_EVENT_STRIKEOUT:
      append_count_prefix(game, &text);
      strikeout_text(game, text, value1);
      break;
    case PLAY_EVENT_WALK:
      append_count_prefix(game, &text);
      text.append(tr(value1 == 1 ? "Intentional Walk" : "Base on Balls"));
      break;
    case PLAY_EVENT_CATCHER_INTERFERENCE:
      append_count_prefix(game, &text);
      text.append(tr("Reaches on Catchers interference"));
      break;
    case PLAY_EVENT_HIT_BY_PITCH:
      append_count_prefix(game, &text);
      text.append(tr(value1 == 1 ? "Hit by Pitch, AND HE CHARGES THE MOUND! The benches clear!" : "Hit by Pitch"));
      break;
    case PLAY_EVENT_SINGLE:
      cue(game, SOUND_HIT_NORMAL);
      append_count_prefix(game, &text);
      text.append(tr("<b>SINGLE</b> "));
      append_batted_ball_detail(game, &text);
      if (value1 == 1)
        text.append(tr(" - OUT at second base trying to stretch hit."));
      else if (value1 == 2 || value1 == 3)
        text.append(tr(" - runner OUT being hit by batted ball."));
      if (game->infield_hit_candidate)
        text.append(tr(" (infield hit)"));
      break;
    case PLAY_EVENT_DOUBLE:
      cue(game, SOUND_HIT_HARD);
      append_count_prefix(game, &text);
      text.append(tr("<b>DOUBLE</b> "));
      append_batted_ball_detail(game, &text);
      if (value1 == 1)
        text.append(tr(" - OUT at third base trying to stretch hit."));
      break;
    case PLAY_EVENT_TRIPLE:
      cue(game, SOUND_HIT_HARD);
      append_count_prefix(game, &text);
      text.append(tr("<b>TRIPLE</b> "));
      append_batted_ball_detail(game, &text);
      break;
    case PLAY_EVENT_HOME_RUN: {
      static const char* const kinds[] = {" <b>SOLO HOME RUN</b> ", " <b>2-RUN HOME RUN</b> ",
                                          " <b>3-RUN HOME RUN</b> ", " <b>GRAND SLAM HOME RUN</b> "};
      cue(game, SOUND_HIT_HARD);
      append_count_prefix(game, &text);
      const int on_base = (game->runners[0] ? 1 : 0) + (game->runners[1] ? 1 : 0) + (game->runners[2] ? 1 : 0);
      text.append(tr(kinds[on_base]));
      append_batted_ball_detail(game, &text);
      if (value1 == 1) {
        text.append(tr(" (Inside the Park)"));
      } else {
        text.append(tr(", Distance : "));
        text.append(format_home_run_distance(game->hit_distance, use_metric_units != 0));
      }
      break;
    }
    case PLAY_EVENT_GROUND_OUT_OR_FIELDERS_CHOICE:
      hard_hit_cue(game);
      append_count_prefix(game, &text);
      ground_out_line(game, text, value1, value2, value3);
      append_batted_ball_detail(game, &text);
      break;
    case PLAY_EVENT_FLY_OUT:
      cue(game, game->ball_speed_class == 2 || game->flight_class >= 3 ? SOUND_HIT_HARD : SOUND_HIT_NORMAL);
      append_count_prefix(game, &text);
      text.append(" ");
      append_with_d(text, tr("Fly out, F%d "), game->fielder);
      append_batted_ball_detail(game, &text);
      break;
    case PLAY_EVENT_DOUBLE_PLAY:
      if (!double_play_line(game, text, value1, value2, value3, value4))
        return;
      break;
    case PLAY_EVENT_TRIPLE_PLAY: triple_play_line(game, text, value1, value2); break;
    case PLAY_EVENT_ERROR:
      if (!error_line(game, text, value1, value2, value3, value4))
        return;
      break;
    case PLAY_EVENT_RUNNER_ADVANCES:
      if (!runner_line(game, text, value1, value2))
        return;
      break;
    case PLAY_EVENT_TAG_UP_OR_EXTRA_BASE_RESULT: {
      tag_up_text(game, text, value1, value2, value3, value4, value5);
      int position = 0;
      text.replace_next("_t_", make_throw_notation(game).c_str(), &position);
      position = 0;
      while (text.replace_next("_t_", "", &position))
        position = 0;
      if (text.is_empty())
        return;
      break;
    }
    case PLAY_EVENT_STEAL: steal_lines(game, value1, value2, value3, value4); return;
    case PLAY_EVENT_BALK: text.append(tr("Balk!")); break;
    case PLAY_EVENT_WILD_PITCH: text.append(tr("Wild Pitch!")); break;
    case PLAY_EVENT_PASSED_BALL:
      if (value1 == 1)
        return;
      text.append(tr("Passed Ball!"));
      break;
    case PLAY_EVENT_PICKOFF_THROW:
      if (!pickoff_line(game, text, value1, value2, value3))
        return;
      break;
    case PLAY_EVENT_CATCHER_PICKOFF_THROW:
      if (value1 != 0 || !game->runners[0] || (value2 != 1 && value2 != 2))
        return;
      text.append(tr(value2 == 1 ? "Pickoff Throw by Catcher to First - Out!"
                                 : "Pickoff Throw by Catcher to First - Error! E2"));
      break;
    case PLAY_EVENT_BUNT:
      if (!bunt_line(game, text, value1, value2, value3))
        return;
      break;
    case PLAY_EVENT_HALF_INNING_OVER:
      half_inning_summary(game, text);
      line_kind = SHORT_LINE_FOOTER;
      break;
    case PLAY_EVENT_HALF_INNING_START:
      half_inning_opening(game, text);
      line_kind = SHORT_LINE_TITLE;
      break;
    case PLAY_EVENT_ODD_PLAY:
      if (!odd_play_line(text, value1, value2))
        return;
      break;
    case PLAY_EVENT_EXTRA_INNING_RUNNER:
      if (!game->runners[1])
        return;
      text.append(game->runners[1]->get_full_name(false));
      text.append(tr(" starts the inning at 2nd base.", "EX: Jone starts the inning at 2nd base."));
      line_kind = SHORT_LINE_LINEUP;
      break;
    default: return;
  }
  emit(game, text, line_kind);
}

void add_new_fielder_line(GAME* game, int position)
{
  if (!game)
    return;
  const PLAYER* player = game->get_fielder(position);
  if (!player)
    return;
  RUFT_STRING& text = game->pbp_text;
  text.set(position < 7 ? tr("Now at %position: %playername", "Now at Second Base: Jone")
                        : tr("Now in %position: %playername", "Now in Left Field: Jone"));
  replace_first(text, "%playername", player_html_link(player).c_str());
  replace_first(text, "%position", position_name(position));
  emit(game, text, SHORT_LINE_LINEUP);
}

void add_batter_line(GAME* game, int base)
{
  if (!game || base < 0 || base > 3)
    return;
  RUFT_STRING& text = game->pbp_text;
  text.clear();
  if (base == 0) {
    PLAYER* batter = game->batter;
    if (!batter)
      return;
    const BASIC_BATTING_STATS* line = batter->current_game_batting_line;
    const bool first_time_up = !line || line->pa == 0;
    int position = 0;
    if (const GAME_SIDE* side = game->get_side(game->batting_team)) {
      for (const GAME_LINEUP_SLOT& slot : side->batting_order)
        if (slot.player_id == batter->id)
          position = slot.position;
    }
    text.append(tr(first_time_up && position == 11 ? "Pinch Hitting: " : "Batting: "));
    text.append(batter_hand_abbreviation(batter->bats));
    text.append(" ");
    text.append(player_html_link(batter));
  } else {
    const PLAYER* runner = game->runners[base - 1];
    if (!runner)
      return;
    text.append(tr("Pinch Runner at ", "EX: Pinch Runner at 2nd"));
    text.append(ordinal(base));
    text.append(" ");
    text.append(player_html_link(runner));
    text.append(": ");
  }
  emit(game, text, SHORT_LINE_LINEUP);
}

void add_pitcher_line(GAME* game)
{
  if (!game || !game->save_game_log || !game->pitcher)
    return;
  RUFT_STRING& text = game->pbp_text;
  text.set(tr("Pitching: "));
  text.append(pitcher_hand_abbreviation(game->pitcher->throws));
  text.append(" ");
  text.append(player_html_link(game->pitcher));
  emit(game, text, SHORT_LINE_LINEUP);
}

void install_short_lines() { NARRATION_HOOKS::make_short_line = &make_short_line; }
