#include "league_records.h"

#include <cstring>

#include "database.h"
#include "database_save_io.h"
#include "league.h"
#include "world.h"
#include "record_transfer.h"

namespace {

// League record version from which a transaction line carries its second
// team and text, and from which it carries its flag.
constexpr int32 TRANS_VERSION_TEXT = 49;
constexpr int32 TRANS_VERSION_FLAG = 50;

void transfer_tiebreak_team(TIEBREAK_TEAM& t, RECORD_FIELDS& f)
{
  f.i32(t.team_id).i32(t.source_game).u8(t.source_winner);
}

void transfer_value(LEAGUE_VALUE& v, RECORD_FIELDS& f) { f.u8(v.position).i32(v.value); }

void transfer_tiebreaker(TIEBREAKER& t, RECORD_FIELDS& f)
{
  f.i32(t.game_id).record(t.teams[0]).record(t.teams[1]);
}

void transfer_accomplishment(LEAGUE_ACCOMPLISHMENT& a, RECORD_FIELDS& f)
{
  f.i32(a.player_id).i32(a.team_id).date(a.date).u8(a.type).i16(a.year);
  for (int16& v : a.values)
    f.i16(v);
}

void transfer_trans(LEAGUE_TRANS& t, RECORD_FIELDS& f, int32 version)
{
  f.i32(t.player_id).i32(t.team_id).u8(t.type).date(t.date);
  if (version >= TRANS_VERSION_TEXT)
    f.i32(t.other_team_id).text(t.text);
  if (version >= TRANS_VERSION_FLAG)
    f.u8(t.flag);
}

void transfer_historical_transaction(LEAGUE_HISTORICAL_TRANSACTION& t, RECORD_FIELDS& f)
{
  f.text(t.player_key).text(t.from_team_key).text(t.to_team_key).u8(t.type).date(t.date).u8(t.status);
}

void transfer_historical_lineup(LEAGUE_HISTORICAL_LINEUP& l, RECORD_FIELDS& f)
{
  f.date(l.date).u8(l.used).u8(l.game_number);
  f.text(l.pitcher_key_1).text(l.team_key_1).text(l.pitcher_key_2).text(l.team_key_2);
  for (int i = 0; i < 9; ++i) {
    f.u8(l.lineup_2_positions[i]).text(l.lineup_2_players[i]);
    f.u8(l.lineup_1_positions[i]).text(l.lineup_1_players[i]);
  }
}

// English ordinal of n ("1st", "2nd", "3rd", "11th", "22nd", ...).
void append_ordinal(RUFT_STRING& out, int n)
{
  const int last_two = (n < 0 ? -n : n) % 100;
  const int last = last_two % 10;
  const char* suffix = "th";
  if (last_two < 11 || last_two > 13) {
    if (last == 1)
      suffix = "st";
    else if (last == 2)
      suffix = "nd";
    else if (last == 3)
      suffix = "rd";
  }
  out.append_format("%d%s", n, suffix);
}

}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(TIEBREAK_TEAM, transfer_tiebreak_team)

RECORD_IO_FROM_FIELDS_FLAGGED(TIEBREAKER, transfer_tiebreaker)

RECORD_IO_FROM_FIELDS_FLAGGED(LEAGUE_VALUE, transfer_value)

RECORD_IO_FROM_FIELDS_FLAGGED(LEAGUE_ACCOMPLISHMENT, transfer_accomplishment)

const char* LEAGUE_ACCOMPLISHMENT::history_template(int type)
{
  switch (type) {
    case TRIPLE_CROWN: return "Wins the %l triple-crown!!";
    case MILESTONE_HITS: return "Collects his %m career %l hit!";
    case MILESTONE_HOME_RUNS: return "Hits his %m career %l home run!";
    case MILESTONE_RBI: return "Collects his %m career %l RBI!";
    case MILESTONE_RUNS: return "Scores his %m career %l run!";
    case MILESTONE_WINS: return "Earns his %m career %l victory!";
    case MILESTONE_STRIKEOUTS: return "Collects his %m career %l strikeout!";
    case MILESTONE_SAVES: return "Earns his %m career %l save!";
    default: return nullptr;
  }
}

bool LEAGUE_ACCOMPLISHMENT::format_history_text(const char* player_name, const char* league_name,
                                                RUFT_STRING* out) const
{
  const char* pattern = history_template(type);
  if (!pattern || !out)
    return false;
  RUFT_STRING text;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && (p[1] == 'n' || p[1] == 'l' || p[1] == 'm')) {
      if (p[1] == 'n')
        text.append(player_name ? player_name : "");
      else if (p[1] == 'l')
        text.append(league_name ? league_name : "");
      else
        append_ordinal(text, values[0]);
      ++p;
    } else {
      const char one[2] = {*p, 0};
      text.append(one);
    }
  }
  *out = text;
  return true;
}

LEAGUE_TRANS::LEAGUE_TRANS()
{
  if (current_database && current_database->world)
    date = current_database->world->current_date;
}

bool LEAGUE_TRANS::get_from_data_device(DATA_DEVICE* device)
{
  return read_version(device, league_current_version);
}

bool LEAGUE_TRANS::put_to_data_device(DATA_DEVICE* device)
{
  return write_version(device, LEAGUE_SAVE_VERSION);
}

DEFINE_RECORD_TRANSFER_VERSION_IO(LEAGUE_TRANS, transfer_trans)

RECORD_IO_FROM_FIELDS_FLAGGED(LEAGUE_HISTORICAL_TRANSACTION, transfer_historical_transaction)

int LEAGUE_HISTORICAL_TRANSACTION::kind_from_code(const char* code)
{
  struct CODE_KIND {
    const char* code;
    int kind;
  };
  static const CODE_KIND table[] = {
      {"F", FREE_AGENT_SIGNING}, {"FA", FREE_AGENT_SIGNING}, {"FB", FREE_AGENT_SIGNING},
      {"FC", FREE_AGENT_SIGNING}, {"FO", FREE_AGENT_SIGNING}, {"VG", FREE_AGENT_SIGNING},
      {"D", RULE5_PICK},          {"DR", RULE5_RETURN},      {"IN", ADDITION_IN},
      {"IA", ADDITION_IA},        {"J", OTHER_ASSIGNMENT},   {"M", OTHER_ASSIGNMENT},
      {"TP", OTHER_ASSIGNMENT},   {"U", OTHER_ASSIGNMENT},   {"WF", OTHER_ASSIGNMENT},
      {"MR", ASSIGNMENT_RETURN},  {"XR", ASSIGNMENT_RETURN}, {"P", PURCHASE_OR_LOAN},
      {"L", PURCHASE_OR_LOAN},    {"C", PURCHASE_OR_LOAN},   {"PR", PURCHASE_RETURN},
      {"LR", PURCHASE_RETURN},    {"CR", PURCHASE_RETURN},   {"T", TRADE},
      {"TR", TRADE_VOIDED},       {"W", WAIVER_CLAIM},       {"WR", WAIVER_RETURN},
      {"X", EXPANSION_PICK},      {"XM", EXPANSION_PICK},    {"XP", EXPANSION_PICK},
      {"FG", FREE_AGENCY_GRANTED}, {"R", RELEASE},           {"V", RELEASE},
      {"Z", RETIREMENT},
  };
  if (!code)
    return -1;
  for (const CODE_KIND& entry : table)
    if (std::strcmp(entry.code, code) == 0)
      return entry.kind;
  return -1;
}

bool LEAGUE_HISTORICAL_TRANSACTION::set_from_source(const char* code, const CALENDAR_DATE& day,
                                                    const char* player, const char* from_team,
                                                    const char* to_team)
{
  const int kind = kind_from_code(code);
  if (kind < 0)
    return false;
  type = static_cast<uint8>(kind);
  if (kind == EXPANSION_PICK)
    date.set(1, 11, day.year);
  else
    date.set(day.day, day.month, day.year);
  date.hour = date.minute = date.second = 0;
  player_key.set(player);
  from_team_key.set(from_team);
  to_team_key.set(to_team);
  status = 0;
  return true;
}

RECORD_IO_FROM_FIELDS_FLAGGED(LEAGUE_HISTORICAL_LINEUP, transfer_historical_lineup)

bool LEAGUE_HISTORICAL_LINEUP::has_team_key(const char* key) const
{
  if (!key || !*key)
    return false;
  return team_key_1 == key || team_key_2 == key;
}

bool LEAGUE_HISTORICAL_LINEUP::has_player_key(const char* key) const
{
  if (!key || !*key)
    return false;
  if (pitcher_key_1 == key || pitcher_key_2 == key)
    return true;
  for (int i = 0; i < 9; ++i)
    if (lineup_1_players[i] == key || lineup_2_players[i] == key)
      return true;
  return false;
}
