// Saved form of TEAM in teams.dat (packed versions 90-118) and of the small
// records the team stores inside it: draft-list entries, trade needs and the
// uniform set.
#include <algorithm>
#include <cstring>
#include <limits>

#include "database.h"
#include "database_save_io.h"
#include "packed_fields.h"
#include "player.h"
#include "team.h"
#include "team_history.h"
#include "team_versions.h"
#include "trace_log.h"
#include "record_transfer.h"

int32 uniform_set_version = UNIFORM_SET_VERSION;

// ---- DRAFT_LIST

namespace {
void transfer_draft_list(DRAFT_LIST& d, RECORD_FIELDS& f)
{
  f.i32(d.player_id).i32(d.round).i32(d.position).u8(d.or_next);
}
}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(DRAFT_LIST, transfer_draft_list)

// ---- TRADE_TEAM_NEED

namespace {
void transfer_need(TRADE_TEAM_NEED& n, RECORD_FIELDS& f)
{
  f.u8(n.position).i16(n.min_age).i16(n.max_age).i16(n.reserved_1).i16(n.reserved_2);
  f.i32(n.min_salary).i32(n.max_salary).u8(n.hand).u8(n.potential).u8(n.level).u8(n.quality);
  f.u8(n.player_type);
}
}  // namespace

RECORD_IO_FROM_FIELDS_FLAGGED(TRADE_TEAM_NEED, transfer_need)

bool TRADE_TEAM_NEED::is_empty() const
{
  return position == 0 && min_age == -1 && max_age == -1 && reserved_1 == -1 &&
         reserved_2 == -1 && min_salary == -1 && max_salary == -1 && hand == 0 &&
         potential == 0 && level == 0 && quality == 0 && player_type == -1;
}

// ---- Uniforms

OUTFIT_ITEM::OUTFIT_ITEM(int32 part_number) : part(part_number) {}

bool OUTFIT_ITEM::set_color(int32 slot, colour value)
{
  auto it = colors.find(slot);
  if (it != colors.end()) {
    it->second = value;
    return true;
  }
  if (colors.size() >= 3) {
    log_trace("outfit::OUTFITS", "ERROR: the number of colors of this item is already at 3!");
    return false;
  }
  colors[slot] = value;
  return true;
}

bool OUTFIT_ITEM::get_from_data_device(DATA_DEVICE* device)
{
  RECORD_FIELDS f(device, false);
  f.i16(template_id).text(file_name);
  std::map<int32, colour> read_colors;
  for (int i = 0; i < 3 && f.ok(); ++i) {
    uint8 slot = 0;
    int32 value = 0;
    f.u8(slot).i32(value);
    if (f.ok())
      read_colors[slot] = static_cast<colour>(value);
  }
  if (f.ok() && uniform_set_version >= UNIFORM_V_ITEM_PART)
    f.u8(part);
  if (!f.ok()) {
    device->set_error(true);
    return false;
  }
  colors = read_colors;
  return true;
}

bool OUTFIT_ITEM::put_to_data_device(DATA_DEVICE* device)
{
  if (colors.size() != 3)
    log_trace("OUTFIT_ITEM", "ERROR: WRONG number of colors in put_to_data_device!");
  RECORD_FIELDS f(device, true);
  f.i16(template_id).text(file_name);
  // Always three entries, so that the reader finds what it expects: missing
  // ones take the lowest free slots and the default colour.
  std::map<int32, colour> stored = colors;
  for (int32 slot = 0; stored.size() < 3; ++slot)
    stored.emplace(slot, TEAM_DEFAULT_COLOUR);
  int written = 0;
  for (auto& [slot, value] : stored) {
    if (written++ == 3)
      break;
    uint8 slot_byte = static_cast<uint8>(slot);
    int32 colour_value = static_cast<int32>(value);
    f.u8(slot_byte).i32(colour_value);
  }
  f.u8(part);
  if (!f.ok())
    device->set_error(true);
  return f.ok();
}

OUTFIT::OUTFIT() = default;

namespace {
// The outfit at a uniform set version: written always at UNIFORM_SET_VERSION.
void transfer_outfit(OUTFIT& o, RECORD_FIELDS& f, int32 v)
{
  if (v >= UNIFORM_V_HOME_AWAY)
    f.u8(o.home).u8(o.away);
  f.u8_array(o.weekdays);
  if (v < UNIFORM_V_HOME_AWAY)
    f.skip(403);
  f.record(o.cap).record(o.jersey).record(o.pants);
  if (v >= UNIFORM_V_NAME_NUMBER)
    f.u8(o.showname).u8(o.shownumber);
  if (v >= UNIFORM_V_HIGH_SOCKS)
    f.u8(o.highsocks);
  if (v >= UNIFORM_V_FONT)
    f.text(o.font);
}
}  // namespace

bool OUTFIT::get_from_data_device(DATA_DEVICE* device)
{
  return run_record_transfer(*this, device, false, transfer_outfit, uniform_set_version);
}

bool OUTFIT::put_to_data_device(DATA_DEVICE* device)
{
  return run_record_transfer(*this, device, true, transfer_outfit, UNIFORM_SET_VERSION);
}

bool OUTFITS::reset()
{
  outfits.clear();
  reserved = 0;
  return make_default_outfits();
}

bool OUTFITS::make_default_outfits()
{
  for (const char* name : {"Away", "Home"})
    if (outfits.find(name) == outfits.end())
      outfits[name] = std::make_shared<OUTFIT>();
  return true;
}

bool OUTFITS::outfit_exists(const RUFT_STRING& name) const
{
  return outfits.find(name.c_str()) != outfits.end();
}

std::shared_ptr<OUTFIT> OUTFITS::get_outfit(const RUFT_STRING& name) const
{
  auto it = outfits.find(name.c_str());
  return it == outfits.end() ? nullptr : it->second;
}

OUTFIT_ITEM* OUTFITS::get_outfit_item(const char* name, int part) const
{
  auto it = outfits.find(name ? name : "");
  if (it == outfits.end())
    return nullptr;
  switch (part) {
    case 0:
      return &it->second->cap;
    case 1:
      return &it->second->jersey;
    case 2:
      return &it->second->pants;
    default:
      return nullptr;
  }
}

bool OUTFITS::is_default_outfit_name(const RUFT_STRING& name)
{
  return name == "Away" || name == "Home";
}

bool OUTFITS::get_from_data_device(DATA_DEVICE* device)
{
  uint8 reserved_byte = 0;
  if (!device->get_8bit(reserved_byte))
    return false;
  reserved = reserved_byte;
  outfits.clear();
  // Each entry starts with its name's count.
  uint64 count = 0;
  if (!device->get_count(count, 4))
    return false;
  for (uint64 i = 0; i < count; ++i) {
    RUFT_STRING name;
    if (!name.get_from_data_device(device)) {
      device->set_error(true);
      return false;
    }
    if (name == "away")
      name.set("Away");
    else if (name == "home")
      name.set("Home");
    auto& slot = outfits[name.c_str()];
    if (!slot)
      slot = std::make_shared<OUTFIT>();
    if (!slot->get_from_data_device(device))
      return false;
  }
  return true;
}

bool OUTFITS::put_to_data_device(DATA_DEVICE* device)
{
  if (!device->put_8bit(static_cast<uint8>(reserved)) ||
      !device->put_64bit(static_cast<uint64>(outfits.size())))
    return false;
  for (auto& [name, outfit] : outfits) {
    RUFT_STRING text(name.c_str());
    if (!text.put_to_data_device(device) || !outfit->put_to_data_device(device))
      return false;
  }
  return true;
}

// ---- TEAM: packed fields

namespace {

// One pass over the packed field list: wraps the stream with the kinds the
// list needs and remembers the first failure.
class TEAM_PACKER {
 public:
  TEAM_PACKER(VARO_BITFIELD_STREAM& s, int32 record_version) : stream(s), version(record_version) {}

  bool ok() const { return good; }
  bool reading() const { return !stream.writing; }
  bool data_pass() const { return !stream.bitmap_pass; }

  TEAM_PACKER& i8(int8& v)
  {
    return step([&] { return stream.transfer_int8(&v, 0, false); });
  }
  TEAM_PACKER& i16(int16& v)
  {
    return step([&] { return stream.transfer_int16(&v, 0, false); });
  }
  TEAM_PACKER& i32(int32& v)
  {
    return step([&] { return stream.transfer_int32(&v, 0, false); });
  }
  template <int N>
  TEAM_PACKER& i32s(int32 (&values)[N])
  {
    for (int32& v : values)
      i32(v);
    return *this;
  }
  // An int32 member stored as one signed byte.
  TEAM_PACKER& i32_as_i8(int32& v) { return as<int8>(v, &TEAM_PACKER::i8); }
  TEAM_PACKER& i64(int64& v);
  TEAM_PACKER& f64(double& v)
  {
    return step([&] { return stream.transfer_double(&v, 0.0); });
  }
  TEAM_PACKER& flag(bool& v)
  {
    return step([&] { return stream.transfer_bool(&v); });
  }
  TEAM_PACKER& text(RUFT_STRING& v)
  {
    return step([&] { return stream.transfer_string_default(&v, ""); });
  }
  TEAM_PACKER& date(CALENDAR_DATE& v)
  {
    return step([&] { return stream.transfer_date(&v); });
  }
  TEAM_PACKER& color(colour& v) { return as<int32>(v, &TEAM_PACKER::i32); }
  // One byte from TEAM_V_BYTE_SCOUTING_SHARES on; before, an int32 whose low
  // byte is the value.
  TEAM_PACKER& vbyte(uint8& v)
  {
    if (version >= TEAM_V_BYTE_SCOUTING_SHARES)
      return step([&] { return stream.transfer_uint8(&v, 0, false); });
    return as<int32>(v, &TEAM_PACKER::i32);
  }
  // A field the older layouts carried and the team no longer keeps.
  TEAM_PACKER& drop_i32()
  {
    int32 scratch = 0;
    return i32(scratch);
  }
  TEAM_PACKER& drop_pair()
  {
    int32 id = 0;
    int8 value = 0;
    return i32(id).i8(value);
  }
  TEAM_PACKER& spot(LINEUP_SPOT& s) { return i32(s.player_id).i8(s.position); }
  TEAM_PACKER& lineup(LINEUP& l)
  {
    for (LINEUP_SPOT& s : l.spots)
      spot(s);
    return *this;
  }

  VARO_BITFIELD_STREAM& stream;
  int32 version;

 private:
  // Runs one transfer unless an earlier one failed.
  template <typename TRANSFER>
  TEAM_PACKER& step(TRANSFER transfer)
  {
    if (good)
      good = transfer();
    return *this;
  }
  // Moves a member through a field of another kind, taking it back on a read.
  template <typename WIRE, typename T>
  TEAM_PACKER& as(T& v, TEAM_PACKER& (TEAM_PACKER::*field)(WIRE&))
  {
    WIRE wire = static_cast<WIRE>(v);
    (this->*field)(wire);
    if (good && reading() && data_pass())
      v = static_cast<T>(wire);
    return *this;
  }

  bool good = true;
};

// The stream offers no 64-bit kind; this one follows the same rules through
// the stream's public state (bit claimed like every optional field).
TEAM_PACKER& TEAM_PACKER::i64(int64& v)
{
  if (!good)
    return *this;
  VARO_BITFIELD_STREAM& s = stream;
  if (s.grow) {
    const int32 wanted = (s.cursor / 8) * 8 + 8;
    if (wanted > s.presence.count) {
      if (s.presence.get_storage_size() <= wanted)
        s.presence.reserve_bits(2 * wanted);
      s.presence.count = wanted;
    }
  }
  if (s.cursor >= s.presence.count || s.device == nullptr) {
    if (s.device)
      s.device->set_error(true);
    good = false;
    return *this;
  }
  const int32 bit = s.cursor++;
  if (s.bitmap_pass) {
    if (s.writing)
      s.presence.set_bit(bit, v != 0);
    return *this;
  }
  if (!s.presence.get_bit(bit)) {
    if (!s.writing)
      v = 0;
    return *this;
  }
  good = s.writing ? s.device->put_64bit(v) : s.device->get_64bit(v);
  return *this;
}

// Colour slot of an outfit item as the inline outfit fields use it: a
// missing slot is filled with the default colour first.
colour& item_slot(OUTFIT_ITEM* item, int32 slot, colour& scratch)
{
  if (!item)
    return scratch;
  if (item->colors.find(slot) == item->colors.end() &&
      !item->set_color(slot, TEAM_DEFAULT_COLOUR))
    return scratch;
  return item->colors[slot];
}

void transfer_finances(TEAM_PACKER& p, TEAM_FINANCES& fin)
{
  const int32 v = p.version;
  // Before TEAM_V_GATE_SHARE one net gate share follows, folded on reading into the gate
  // revenue and one share field; the older writer stores the gate revenue
  // with the net share added back so that the reader restores it.
  const int32 net_share = fin.gate_share_gained - fin.gate_share_lost;
  int32 stored_gate = fin.gate_revenue + (v < TEAM_V_GATE_SHARE ? net_share : 0);
  p.i32(p.reading() ? fin.gate_revenue : stored_gate);
  p.i32(fin.playoff_revenue).i32(fin.media_revenue).i32(fin.merchandising_revenue);
  if (v >= TEAM_V_GATE_SHARE) {
    p.i32(fin.gate_share_gained).i32(fin.gate_share_lost);
  } else {
    int32 net = net_share;
    p.i32(net);
    if (p.ok() && p.reading() && p.data_pass()) {
      fin.gate_revenue -= net;
      if (net <= 0)
        fin.gate_share_lost -= net;
      else
        fin.gate_share_gained += net;
    }
  }
  p.i32(fin.revenue_sharing).i32(fin.cash).f64(fin.ticket_price);
  p.i32(fin.player_expenses).i32(fin.staff_expenses).i32(fin.stadium_expenses);
  p.i16(fin.fan_interest).i16(fin.fan_loyalty).i16(fin.fan_modifier);
  p.i32(fin.national_media_contract).i32(fin.national_media_contract_expires);
  p.i16(fin.market).i32(fin.budget).i32(fin.attendance).i16(fin.owner_expectation);
  p.i32(fin.intl_fa_budget);
  if (v >= TEAM_V_INTL_FA_CAP)
    p.i32(fin.int_fa_cap).i32(fin.next_int_fa_cap);
  if (v >= TEAM_V_LUXURY_SHARING)
    p.i32(fin.luxury_sharing);
  if (v >= TEAM_V_INTL_FA_CAP_BASE)
    p.i32(fin.int_fa_cap_base).i32(fin.next_int_fa_cap_base);
  p.i32(fin.spent_in_intl).i32(fin.previous_balance).i32(fin.scouting_budget);
  p.vbyte(fin.major_league_scouting_share).vbyte(fin.minor_league_scouting_share);
  p.vbyte(fin.amateur_scouting_share).vbyte(fin.international_scouting_share);
  p.i32(fin.cash_owner).i32(fin.cash_trades).i32(fin.local_media_contract);
  p.i32(fin.local_media_contract_expires).i32(fin.development_budget);
  p.i32(fin.draft_budget).i32(fin.draft_expenses);
  p.i32s(fin.misc_player_expenses);
  p.i32(fin.season_ticket_revenue).i32(fin.season_tickets);
}

// Byte order of a strategy cell in the packed list (byte 9 follows from
// TEAM_V_STRATEGY_3X5).
constexpr int STRATEGY_BYTE_ORDER[23] = {11, 10, 7,  21, 18, 12, 13, 17, 6,  5, 19, 16,
                                         8,  20, 4,  3,  2,  15, 1,  22, 23, 14, 0};

}  // namespace

bool TEAM::transfer_packed_fields(VARO_BITFIELD_STREAM& stream, int32 version, bool card_mode)
{
  TEAM_PACKER p(stream, version);
  const int32 v = version;

  // Identity, place, colours, organisation, historical data, pending texts.
  p.i32(team_id).flag(deleted).text(name).text(aux_text_3).text(abbr).text(nickname);
  p.text(logo_file_name).text(alt_logo_file_name).flag(allow_beards);
  p.i32(gender).i32(city_id).i32(park_id).i32(league_id).i32(sub_league_id).i32(nation_id);
  p.flag(human_team).i32(human_id).flag(prevent_any_moves);
  p.color(background_color_id).color(aux_color).color(text_color_id);
  p.i32(level).i32(parent_team_id).i32s(affiliate_ids);
  p.i8(pitching_coach_just_fired).i8(hitting_coach_just_fired).i8(manager_just_fired);
  p.i8(gm_just_fired).flag(allstar_team);
  p.text(historical_id).text(franchise_id).text(aux_text_11).text(aux_text_12).text(aux_text_10);
  p.i16(aux_short_1).flag(aux_flag_3).flag(new_franchise_a).i8(mode).flag(mode_chosen);
  p.date(export_timestamp);
  p.text(pending_team_major_transactions).text(pending_team_minor_transactions);
  p.text(pending_league_minor_transactions).text(pending_league_major_transactions);
  p.flag(pending_transactions_written);

  // The inline outfit fields of the older layouts.
  OUTFIT_ITEM* home_cap = outfits.get_outfit_item("Home", 0);
  OUTFIT_ITEM* home_jersey = outfits.get_outfit_item("Home", 1);
  OUTFIT_ITEM* away_cap = outfits.get_outfit_item("Away", 0);
  OUTFIT_ITEM* away_jersey = outfits.get_outfit_item("Away", 1);
  colour scratch_colour = 0;
  int16 scratch_short = 0;
  RUFT_STRING scratch_text;
  if (v < TEAM_V_UNIFORM_SET) {
    p.color(item_slot(home_cap, 0, scratch_colour)).color(item_slot(home_cap, 2, scratch_colour));
    p.color(item_slot(home_jersey, 0, scratch_colour));
    p.color(item_slot(away_jersey, 0, scratch_colour));
    p.color(item_slot(home_jersey, 1, scratch_colour)).color(item_slot(home_jersey, 4, scratch_colour));
    p.i16(home_jersey ? home_jersey->template_id : scratch_short);
    p.i16(away_jersey ? away_jersey->template_id : scratch_short);
    p.i16(home_cap ? home_cap->template_id : scratch_short);
    p.i16(away_cap ? away_cap->template_id : scratch_short);
    p.text(home_jersey ? home_jersey->file_name : scratch_text);
    p.text(home_cap ? home_cap->file_name : scratch_text);
  }
  // Logo texts, then budgets, morale and historical choice.
  p.text(logo_text_1).text(logo_text_2).text(aux_text_13).text(aux_text_14);
  if (v < TEAM_V_UNIFORM_SET) {
    p.text(away_jersey ? away_jersey->file_name : scratch_text);
    p.text(away_cap ? away_cap->file_name : scratch_text);
  }
  p.flag(logo_flag).text(aux_text_1).i32_as_i8(logo_mode);
  p.i32(aux_value_4).i32(aux_value_5).flag(aux_flag_18).flag(new_franchise_b).i8(aux_byte_1);
  p.i32(projected_budget).i32(intl_spent_this_period).i32(intl_spent_last_period);
  p.i32(random_value_1).i32(random_value_2).i32(team_morale).i16(first_year);
  p.i32(aux_value_1).flag(aux_flag_6).i8(aux_byte_20).i32(fallback_league_id);
  p.i32(historical_year).i32(historical_team_choice);

  // Depth charts, the four main lineups, the dropped opener block.
  for (auto& kind : depth_charts)
    for (DEPTH_CHART_ENTRY& entry : kind) {
      p.i32(entry.starter_id);
      for (DEPTH_CHART_SLOT& slot : entry.slots)
        p.i32(slot.player_id).i8(slot.value);
    }
  for (int kind = 0; kind < 4; ++kind)
    p.lineup(lineups[kind]);
  if (v < TEAM_V_DAILY_LINEUPS)
    for (int i = 0; i < 72; ++i)
      p.drop_pair();

  // Rotation, strategy, team-wide bytes.
  p.i32s(rotation).i8(next_starter).i8(rotation_mode).i8(rotation_size);
  const int timings = v >= TEAM_V_STRATEGY_3X5 ? 3 : 4;
  const int scores = v >= TEAM_V_STRATEGY_3X5 ? 5 : 9;
  for (int t = 0; t < timings; ++t)
    for (int s = 0; s < scores; ++s) {
      STRATEGY_CELL& cell = strategy_grid[t][s];
      for (int b : STRATEGY_BYTE_ORDER)
        p.i8(cell.values[b]);
      if (v >= TEAM_V_STRATEGY_3X5)
        p.i8(cell.values[9]);
      else if (p.reading() && p.data_pass())
        cell.values[9] = cell.values[8];
    }
  p.i8(aux_byte_8).i8(aux_byte_9).i8(aux_byte_7).i8(aux_byte_11).i8(aux_byte_10);
  p.i8(aux_byte_6).i8(aux_byte_5).i8(opener_use).flag(base_lineup_on_opener);

  // Dropped old blocks, then the team-wide flags and pitch counts.
  if (v < TEAM_V_DAILY_LINEUPS)
    for (int i = 0; i < 54; ++i)
      p.drop_pair();
  p.flag(aux_flag_9).flag(aux_flag_10).flag(aux_flag_11);
  if (v < TEAM_V_DAILY_LINEUPS) {
    bool dropped = false;
    p.flag(dropped);
    for (int i = 0; i < 14; ++i)
      p.drop_i32();
  }
  p.flag(aux_flag_8);
  if (v < TEAM_V_NO_OLD_I32)
    p.drop_i32();
  p.flag(starters_may_relieve).i16(rp_max_pitch_count).i16(sp_max_pitch_count);
  p.flag(lock_strategy).i8(def_sub_inning).i8(def_sub_lead);
  if (p.ok() && p.reading() && p.data_pass() && def_sub_lead > 19)
    def_sub_lead = 0;

  // Finances, rosters, staff, card id.
  transfer_finances(p, finances);
  transfer_finances(p, last_finances);
  for (int slot = 0; slot < 200; ++slot) {
    p.i32(active_roster[slot]).i32(secondary_roster[slot]).i32(injured_list[slot]);
    p.i32(roster[slot]).i32(playoff_roster[slot]).i32(international_complex[slot]);
  }
  p.i32(head_scout).i32(manager).i32(general_manager).i32(pitching_coach).i32(hitting_coach);
  p.i32(bench_coach).i32(owner).i32(doctor).i32(roster_move_count);
  p.text(card_team_id_text);

  // The card-mode group.
  if (card_mode) {
    p.i16(card_import_result).i8(card_byte).date(card_client_timestamp);
    p.date(card_league_timestamp).i64(card_int64);
  }

  // Fields added version by version.
  if (v >= TEAM_V_STRATEGY_3X5)
    p.i8(pinch_hit_inning);
  if (v >= TEAM_V_AUX_SHORTS)
    p.i16(aux_short_2).i16(aux_short_3);
  if (v >= TEAM_V_INSTRUCTORS)
    p.i8(catching_instructor_role).i8(infield_instructor_role).i8(outfield_instructor_role);
  if (v >= TEAM_V_INSTRUCTORS)
    p.i8(baserunning_instructor_role);
  if (v >= TEAM_V_BASE_COACHES)
    p.i32(first_base_coach).i32(third_base_coach);
  if (v >= TEAM_V_AUX_VALUE_2)
    p.i32(aux_value_2);
  if (v >= TEAM_V_AUX_FLAG_14)
    p.flag(aux_flag_14);
  if (v >= TEAM_V_OPENER_LINEUPS)
    p.flag(use_opener_lineups);
  if (v >= TEAM_V_LOCAL_NAMES)
    p.text(local_name).text(aux_text_2).text(local_nickname);
  if (v >= TEAM_V_EXTRA_LINEUPS)
    for (int slot = 5; slot <= 8; ++slot)
      p.lineup(lineups[slot]);
  if (v >= TEAM_V_BENCH_FATIGUE)
    p.i8(bench_fatigue_batters).i8(bench_fatigue_sp).i8(bench_fatigue_rp);
  if (v >= TEAM_V_AUX_FLAG_16)
    p.flag(aux_flag_16);
  if (v >= TEAM_V_AUX_FLAG_17)
    p.flag(aux_flag_17);
  if (v >= TEAM_V_AUX_INT64)
    p.i64(aux_int64);
  if (v >= TEAM_V_CARD_PARK)
    p.i32(card_park_number);
  return p.ok();
}

// ---- TEAM: trailing sections

namespace {

constexpr int32 RESERVED_BYTES = 20;

bool fail(DATA_DEVICE* device, const char* what)
{
  device->set_error(true);
  log_trace("TEAM::get_from_data_device", what);
  return false;
}

// An int16 count: the writer caps it, the reader refuses a negative one and
// one the data left cannot hold (every item takes at least a byte).
bool put_count16(DATA_DEVICE* device, size_t count, int32* stored)
{
  *stored = static_cast<int32>(std::min<size_t>(count, std::numeric_limits<int16>::max()));
  return device->put_16bit(static_cast<int16>(*stored));
}

bool get_count16(DATA_DEVICE* device, int32* count)
{
  int16 value = 0;
  if (!device->get_16bit(value))
    return false;
  if (value < 0)
    return fail(device, "negative count");
  if (!device->can_hold(value, 1))
    return fail(device, "count beyond the data");
  *count = value;
  return true;
}

template <typename T>
bool put_records(DATA_DEVICE* device, const PTRARRAY& list, int32 count)
{
  for (int32 i = 0; i < count; ++i) {
    auto* record = static_cast<T*>(list.get(i));
    if (!record || !record->put_to_data_device(device))
      return device->set_error(true), false;
  }
  return true;
}

template <typename T>
bool get_records(DATA_DEVICE* device, PTRARRAY& list, int32 count)
{
  if (!device->can_hold(count, 1))
    return fail(device, "count beyond the data");
  for (int32 i = 0; i < count; ++i) {
    auto* record = new T;
    if (!record->get_from_data_device(device)) {
      delete record;
      return device->set_error(true), false;
    }
    list.add(record);
  }
  return true;
}

// An int16 count, then that many records each read by read(record); a record
// that fails is dropped and the read fails naming what.
template <typename T, typename READ>
bool get_counted_records(DATA_DEVICE* device, PTRARRAY& list, const char* what, READ read)
{
  int32 count = 0;
  if (!get_count16(device, &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* record = new T;
    if (!read(*record)) {
      delete record;
      return fail(device, what);
    }
    list.add(record);
  }
  return true;
}

bool transfer_lineup(RECORD_FIELDS& f, LINEUP_SPOT (&spots)[9])
{
  for (LINEUP_SPOT& spot : spots)
    f.i32(spot.player_id).u8(spot.position);
  return f.ok();
}

}  // namespace

bool TEAM::write_version(DATA_DEVICE* device, int32 version, bool card_mode)
{
  if (!device)
    return false;
  if (version < TEAM_PACKED_VERSION_MIN || version > TEAM_VERSION) {
    device->set_error(true);
    log_trace("TEAM::put_to_data_device", "unsupported team record version");
    return false;
  }
  const bool packed = transfer_packed_record(device, true, -1, [&](VARO_BITFIELD_STREAM& s) {
    return transfer_packed_fields(s, version, card_mode);
  });
  if (!packed)
    return device->set_error(true), false;

  // Statistics lines, lowest league ids first, at most 255.
  const int32 stats_count = static_cast<int32>(std::min<size_t>(team_stats.size(), 255));
  if (!device->put_8bit(static_cast<uint8>(stats_count)))
    return false;
  int32 written = 0;
  for (auto& [id, line] : team_stats) {
    if (written++ == stats_count)
      break;
    if (!device->put_32bit(id) || !line.write_version(device, version))
      return device->set_error(true), false;
  }
  // Results and histories.
  int32 count = 0;
  if (!put_count16(device, static_cast<size_t>(game_results.count), &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* result = static_cast<GAME_RESULT*>(game_results.get(i));
    if (!result || !result->write_version(device, version))
      return device->set_error(true), false;
  }
  if (!put_count16(device, static_cast<size_t>(team_histories.count), &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* history = static_cast<TEAM_HISTORY*>(team_histories.get(i));
    if (!history || !history->write_version(device, version, card_mode))
      return device->set_error(true), false;
  }
  // Scouting reports.
  {
    TEAM_LOCK hold(this);
    const auto& reports = scouting_set.get_reports();
    const bool counted = version >= TEAM_V_WIDE_REPORT_COUNT
                             ? device->put_32bit(static_cast<int32>(reports.size()))
                             : put_count16(device, reports.size(), &count);
    if (!counted)
      return false;
    int32 left = version >= TEAM_V_WIDE_REPORT_COUNT ? static_cast<int32>(reports.size()) : count;
    for (auto& entry : reports) {
      if (left-- <= 0)
        break;
      if (!entry.second->put_to_data_device(device))
        return device->set_error(true), false;
    }
  }
  // Draft lists, unsigned picks.
  const int32 draft_count = std::min<int32>(draft_lists.count, 65535);
  if (!device->put_16bit(static_cast<uint16>(draft_count)) ||
      !put_records<DRAFT_LIST>(device, draft_lists, draft_count))
    return false;
  if (!put_count16(device, unsigned_pick_ids.size(), &count))
    return false;
  for (int32 i = 0; i < count; ++i)
    if (!device->put_32bit(unsigned_pick_ids[static_cast<size_t>(i)]))
      return false;
  // Record book, further ids.
  if (!record_book.put_to_data_device(device))
    return device->set_error(true), false;
  if (!put_count16(device, aux_id_list.size(), &count))
    return false;
  for (int32 i = 0; i < count; ++i)
    if (!device->put_32bit(aux_id_list[static_cast<size_t>(i)]))
      return false;
  // Retired numbers, custom lineups.
  if (!put_count16(device, static_cast<size_t>(retired_numbers.count), &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* number = static_cast<RETIRED_NUMBER*>(retired_numbers.get(i));
    RECORD_FIELDS f(device, true);
    if (number)
      f.i32(number->number).text(number->text);
    if (!number || !f.ok())
      return device->set_error(true), false;
  }
  if (!put_count16(device, static_cast<size_t>(custom_lineups.count), &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    auto* lineup = static_cast<CUSTOM_LINEUP*>(custom_lineups.get(i));
    RECORD_FIELDS f(device, true);
    if (lineup)
      f.text(lineup->name);
    if (!lineup || !transfer_lineup(f, lineup->spots))
      return device->set_error(true), false;
  }
  // Trade needs, retained salary shares.
  if (!put_count16(device, static_cast<size_t>(trade_needs.count), &count) ||
      !put_records<TRADE_TEAM_NEED>(device, trade_needs, count))
    return false;
  {
    TEAM_LOCK hold(this);
    if (!put_count16(device, retained_salary_shares.size(), &count))
      return false;
    for (auto& [player_id, percent] : retained_salary_shares) {
      if (count-- <= 0)
        break;
      if (!device->put_32bit(player_id) || !device->put_8bit(percent))
        return false;
    }
  }
  // Scouting priorities, daily lineups, uniforms.
  if (version >= TEAM_V_SCOUTING_PRIORITIES) {
    const int32 priorities = std::min<int32>(scouting_priorities.count, 255);
    if (!device->put_8bit(static_cast<uint8>(priorities)) ||
        !put_records<TRADE_TEAM_NEED>(device, scouting_priorities, priorities))
      return false;
  }
  if (version >= TEAM_V_DAILY_LINEUPS) {
    if (!put_count16(device, daily_lineups.size(), &count))
      return false;
    // Ascending game ids: the same lineups always give the same bytes.
    std::vector<int32> game_ids;
    for (auto& entry : daily_lineups)
      game_ids.push_back(entry.first);
    std::sort(game_ids.begin(), game_ids.end());
    for (int32 game_id : game_ids) {
      if (count-- <= 0)
        break;
      DAILY_LINEUP& daily = daily_lineups[game_id];
      RECORD_FIELDS f(device, true);
      int32 id = game_id;
      f.i32(id).i32(daily.starting_pitcher_id).u8(daily.flag_a).u8(daily.flag_b);
      if (daily.flag_a == 1)
        transfer_lineup(f, daily.lineup_a.spots);
      if (daily.flag_b == 1)
        transfer_lineup(f, daily.lineup_b.spots);
      if (!f.ok())
        return device->set_error(true), false;
    }
  }
  // The uniform set always goes out in the current uniform layout.
  if (version >= TEAM_V_UNIFORM_SET && !outfits.put_to_data_device(device))
    return device->set_error(true), false;
  const uint8 zeros[RESERVED_BYTES] = {};
  return device->put_bytes(zeros, RESERVED_BYTES);
}

bool TEAM::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  return write_version(device, TEAM_VERSION, team_card_mode_active());
}

// Reader of the records older than version 90; set by the legacy reader.
bool (*team_legacy_reader)(TEAM* team, DATA_DEVICE* device, int32 version) = nullptr;

bool TEAM::get_from_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  const int32 version = team_current_version;
  if (version < TEAM_PACKED_VERSION_MIN) {
    if (version >= 1 && team_legacy_reader)
      return team_legacy_reader(this, device, version);
    return fail(device, "team record version not readable");
  }
  return read_version(device, version, team_card_mode_active());
}

bool TEAM::read_version(DATA_DEVICE* device, int32 version, bool card_mode)
{
  if (!device)
    return false;
  if (version < TEAM_PACKED_VERSION_MIN || version > TEAM_VERSION)
    return fail(device, "unsupported team record version");
  const bool packed = transfer_packed_record(device, false, -1, [&](VARO_BITFIELD_STREAM& s) {
    return transfer_packed_fields(s, version, card_mode);
  });
  if (!packed)
    return fail(device, "packed fields");

  // Statistics lines.
  uint8 stats_count = 0;
  if (!device->get_8bit(stats_count))
    return false;
  for (int32 i = 0; i < stats_count; ++i) {
    int32 id = 0;
    TEAM_STATS_STRUCT line;
    if (!device->get_32bit(id) || !line.read_version(device, version))
      return fail(device, "statistics line");
    team_stats[id] = line;
  }
  // Results and histories.
  if (!get_counted_records<GAME_RESULT>(
          device, game_results, "game result",
          [&](GAME_RESULT& result) { return result.read_version(device, version); }) ||
      !get_counted_records<TEAM_HISTORY>(
          device, team_histories, "team history",
          [&](TEAM_HISTORY& history) { return history.read_version(device, version, card_mode); }))
    return false;
  int32 count = 0;
  // Scouting reports.
  if (version >= TEAM_V_WIDE_REPORT_COUNT) {
    if (!device->get_32bit(count))
      return false;
    if (count < 0)
      return fail(device, "negative count");
    if (!device->can_hold(count, 1))
      return fail(device, "count beyond the data");
  } else if (!get_count16(device, &count)) {
    return false;
  }
  for (int32 i = 0; i < count; ++i) {
    auto* report = new SCOUTING_REPORT;
    if (!report->get_from_data_device(device)) {
      delete report;
      return fail(device, "scouting report");
    }
    if (report->player_id < 1) {
      delete report;
      continue;
    }
    TEAM_LOCK hold(this);
    scouting_set.add(report);
  }
  // Draft lists, unsigned picks.
  uint16 draft_count = 0;
  if (!device->get_16bit(draft_count) || !get_records<DRAFT_LIST>(device, draft_lists, draft_count))
    return false;
  if (!get_count16(device, &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    int32 id = 0;
    if (!device->get_32bit(id))
      return false;
    unsigned_pick_ids.push_back(id);
  }
  // Record book, further ids (positive ones among the first 32,000).
  if (!record_book.get_from_data_device(device))
    return fail(device, "record book");
  if (!get_count16(device, &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    int32 id = 0;
    if (!device->get_32bit(id))
      return false;
    if (i < 32000 && id > 0)
      aux_id_list.push_back(id);
  }
  // Retired numbers, custom lineups.
  if (!get_counted_records<RETIRED_NUMBER>(device, retired_numbers, "retired number",
                                           [&](RETIRED_NUMBER& number) {
                                             RECORD_FIELDS f(device, false);
                                             return f.i32(number.number).text(number.text).ok();
                                           }) ||
      !get_counted_records<CUSTOM_LINEUP>(device, custom_lineups, "custom lineup",
                                          [&](CUSTOM_LINEUP& lineup) {
                                            RECORD_FIELDS f(device, false);
                                            f.text(lineup.name);
                                            return transfer_lineup(f, lineup.spots);
                                          }))
    return false;
  // Trade needs, retained salary shares.
  if (!get_count16(device, &count) || !get_records<TRADE_TEAM_NEED>(device, trade_needs, count))
    return false;
  if (!get_count16(device, &count))
    return false;
  for (int32 i = 0; i < count; ++i) {
    int32 player_id = 0;
    int8 percent = 0;
    if (!device->get_32bit(player_id) || !device->get_8bit(percent))
      return false;
    set_retained_salary_share(player_id, percent);
  }
  // Scouting priorities, daily lineups, uniforms.
  if (version >= TEAM_V_SCOUTING_PRIORITIES) {
    uint8 priorities = 0;
    if (!device->get_8bit(priorities) ||
        !get_records<TRADE_TEAM_NEED>(device, scouting_priorities, priorities))
      return false;
  }
  if (version >= TEAM_V_DAILY_LINEUPS) {
    if (!get_count16(device, &count))
      return false;
    for (int32 i = 0; i < count; ++i) {
      int32 game_id = 0;
      DAILY_LINEUP daily;
      RECORD_FIELDS f(device, false);
      f.i32(game_id).i32(daily.starting_pitcher_id).u8(daily.flag_a).u8(daily.flag_b);
      if (daily.flag_a == 1)
        transfer_lineup(f, daily.lineup_a.spots);
      if (daily.flag_b == 1)
        transfer_lineup(f, daily.lineup_b.spots);
      if (!f.ok())
        return fail(device, "daily lineup");
      if (game_id > 0)
        daily_lineups[game_id] = daily;
    }
  }
  if (version >= TEAM_V_UNIFORM_SET && !outfits.get_from_data_device(device))
    return fail(device, "uniforms");
  uint8 reserved[RESERVED_BYTES];
  return device->get_bytes(reserved, RESERVED_BYTES);
}
