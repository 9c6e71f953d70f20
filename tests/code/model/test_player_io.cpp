// players.dat records: round trips of generated players, retired and
// card-world layouts, the golden record file, cut-short and damaged input.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "database.h"
#include "database_app_services.h"
#include "load_repairs.h"
#include "support/model_test_support.h"
#include "packed_fields.h"
#include "player.h"
#include "saved_game_file.h"
#include "world.h"
#include "support/record_io_support.h"

namespace {

int pick(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// A player with most fields away from their defaults and `seasons` years of
// batting, pitching and fielding lines (ascending by year, as loaded lists are).
PLAYER* make_player(std::mt19937& rng, int id, bool retired, int seasons)
{
  auto* p = new PLAYER;
  p->set_id(id);
  p->retired = retired ? 1 : 0;
  p->first_name_id = pick(rng, 1, 5000);
  p->last_name_id = pick(rng, 1, 5000);
  p->date_of_birth.set(pick(rng, 1, 28), pick(rng, 1, 12), pick(rng, 1960, 2005));
  p->age = static_cast<int16>(pick(rng, 18, 40));
  p->team_id = pick(rng, 0, 30);
  p->league_id = pick(rng, 0, 3);
  p->historical_id.format("h%d", id);
  p->fatigue_state = static_cast<uint8>(pick(rng, 0, 4));
  p->best_contract_offer_id = pick(rng, 0, 9);
  p->injury_flag_1 = static_cast<uint8>(pick(rng, 0, 1));
  p->injury_count_1 = static_cast<int16>(pick(rng, 0, 300));
  p->last_injury_code = pick(rng, 0, 70);
  p->prone_overall = static_cast<uint8>(pick(rng, 1, 200));
  p->prone_arm = static_cast<uint8>(pick(rng, 1, 200));
  p->fatigue_value = static_cast<int16>(pick(rng, -5, 100));
  p->fatigue_played_today = static_cast<uint8>(pick(rng, 0, 1));
  p->fatigue_pitches[2] = static_cast<uint16>(pick(rng, 0, 120));
  p->playing_level = static_cast<uint8>(pick(rng, 0, 6));
  p->is_active = static_cast<uint8>(pick(rng, 0, 1));
  p->pro_service_years = static_cast<uint8>(pick(rng, 0, 15));
  p->pro_service_days = static_cast<int16>(pick(rng, 0, 172));
  p->has_received_qualifying_offer = static_cast<uint8>(pick(rng, 0, 1));
  p->claimed_team_id = pick(rng, 0, 30);
  p->options_used = static_cast<int16>(pick(rng, 0, 3));
  p->arbitration_player_demand = pick(rng, 0, 5000000);
  p->rule_5_former_team_id = pick(rng, 0, 30);
  p->loaned_out = static_cast<uint8>(pick(rng, 0, 1));
  p->roster_count_2 = static_cast<int16>(pick(rng, 0, 14));
  p->days_since_roster_move = static_cast<uint8>(pick(rng, 0, 250));
  p->commit_school = pick(rng, 0, 400);
  p->cached_potential_rating = static_cast<uint8>(pick(rng, 0, 80));
  p->contract.player_id = id;  // a read sets it so
  p->contract.team_id = p->team_id;
  p->contract.years = static_cast<uint8>(pick(rng, 1, 7));
  p->contract.salary[0] = pick(rng, 500000, 30000000);
  p->contract_extension.is_major = 0;
  PLAYER_RATINGS& r = p->ratings;
  r.batting.contact = static_cast<int16>(pick(rng, 1, 450));
  r.batting.power = static_cast<int16>(pick(rng, 1, 550));
  r.batting.gap = static_cast<uint8>(pick(rng, 1, 250));
  r.batting_vsl = r.batting;
  r.batting_talent = r.batting;
  r.batting_talent_2 = r.batting;
  r.batting_misc.gb_hitter_type = static_cast<uint8>(pick(rng, 0, 3));
  r.pitching.stuff = static_cast<int16>(pick(rng, 1, 550));
  r.pitching.control = static_cast<uint8>(pick(rng, 1, 250));
  r.pitching_talent_2 = r.pitching;
  r.pitches.fastball = static_cast<int16>(pick(rng, 0, 250));
  r.pitches.cutter = static_cast<int16>(pick(rng, 0, 250));
  r.pitches_talent.knucklecurve = static_cast<int16>(pick(rng, 0, 250));
  r.pitching_misc.velocity = static_cast<uint8>(pick(rng, 1, 20));
  r.pitching_misc.arm_slot = static_cast<uint8>(pick(rng, 0, 4));
  r.fielding.catcher_arm = static_cast<uint8>(pick(rng, 1, 250));
  r.fielding_experience[6] = static_cast<uint8>(pick(rng, 0, 200));
  r.running.speed = static_cast<uint8>(pick(rng, 1, 250));
  r.split_ratios.gap = 0.9 + pick(rng, 0, 20) / 100.0;
  r.triples_share = pick(rng, 0, 30) / 100.0;
  r.pitching_ratings_babip = static_cast<uint8>(pick(rng, 0, 250));
  r.scouting_coach_id = -3;  // what a read leaves
  p->position = static_cast<uint8>(pick(rng, 1, 9));
  p->role = p->position == 1 ? static_cast<uint8>(pick(rng, 11, 13)) : 0;
  p->card_byte_1 = static_cast<uint8>(pick(rng, 0, 1));
  p->draft_year = static_cast<int16>(pick(rng, 0, 2030));
  p->draft_league_id = pick(rng, 0, 3);
  p->career_flag_1 = static_cast<uint8>(pick(rng, 0, 1));
  p->free_agent_type = static_cast<uint8>(pick(rng, 0, 3));
  p->random_numbers[0] = pick(rng, 1, 10000000);
  p->random_numbers[1] = pick(rng, 1, 10000000);
  p->rust = static_cast<int16>(pick(rng, 0, 50));
  p->retro_id.format("r%d", id);
  p->morale = static_cast<int16>(pick(rng, -500, 500));
  p->morale_player_role = static_cast<int16>(pick(rng, -5000, 5000));
  p->prospect_rank = static_cast<int16>(pick(rng, 0, 100));
  p->signing_bonus_demand = pick(rng, -1, 100000);
  p->person_short = static_cast<int16>(pick(rng, 0, 9));
  p->draft_offer_bonus = pick(rng, 0, 100000);
  p->draft_offer_date.set(pick(rng, 1, 28), 6, 2030);
  p->last_draft_offer_salary = pick(rng, 0, 700000);
  p->draft_overall_pick = static_cast<int16>(pick(rng, 0, 900));
  p->extra_text_1.set(id % 3 ? "" : "extra");
  p->inactive_year = static_cast<int16>(pick(rng, 0, 2030));
  p->duv_id = pick(rng, 0, 1 << 30);
  p->import_value = pick(rng, 0, 50);
  p->popularity_value_2 = static_cast<int16>(pick(rng, 0, 1000));
  p->last_injury_date.set(pick(rng, 1, 28), 4, 2029);
  p->ratings_year = static_cast<int16>(pick(rng, 0, 2030));
  p->is_temporary = 0;
  p->complex_year = static_cast<int16>(pick(rng, 0, 2030));
  p->extra_text_2.set("x2");
  p->posting_fee = pick(rng, 0, 9);
  p->acquired = static_cast<int16>(pick(rng, -1, 6));
  p->acquired_date.set(3, 3, 2028);
  p->morale_team_chemistry = static_cast<int16>(pick(rng, -5000, 5000));
  p->injury_dl_playoff_round = static_cast<uint8>(pick(rng, 0, 3));
  p->twitter.set(id % 2 ? "@p" : "");
  p->manager_relationship = static_cast<int16>(pick(rng, 0, 200));
  p->gracenote_id = pick(rng, 0, 99999);
  p->staff_relationship = static_cast<int16>(pick(rng, 50, 150));
  p->card_bytes[4] = static_cast<uint8>(pick(rng, 0, 255));
  p->redshirt = static_cast<uint8>(pick(rng, 0, 1));
  for (int32& seed : p->random_seeds)
    seed = pick(rng, 1, 10000000);
  p->random_value = static_cast<uint8>(pick(rng, 1, 200));
  p->chadwick_id.set("c");
  p->shoe_color = static_cast<uint8>(pick(rng, 0, 5));
  p->tagged_values.push_back({pick(rng, 1, 99), static_cast<uint8>(pick(rng, 0, 255))});
  p->card_point_earnings.push_back({CALENDAR_DATE(1, 5, 2030), 2, static_cast<int16>(pick(rng, 0, 99))});

  auto* event = new PLAYER_EVENT;
  event->event_date.set(2, 5, 2030);
  event->mood_effect = static_cast<int16>(pick(rng, -20, 20));
  event->event_kind = static_cast<uint8>(pick(rng, 1, 6));
  p->events.add(event);
  auto* streak = new PLAYER_STREAK;
  streak->streak_id = 7;
  streak->length = static_cast<uint8>(pick(rng, 1, 255));
  streak->start_date.set(1, 5, 2030);
  p->streaks.add(streak);
  auto* strategy = new PLAYER_STRATEGY_STRUCT;
  strategy->team_id = p->team_id;
  strategy->strategy_stealing = static_cast<uint8>(pick(rng, 0, 9));
  p->strategies.add(strategy);
  auto* injury = new PLAYER_INJURY;
  injury->injury_id = pick(rng, 1, 60);
  injury->days_left = pick(rng, 0, 90);
  p->injury_history.add(injury);
  auto* salary = new PLAYER_SALARY_HISTORY;
  salary->team_id = p->team_id;
  salary->year = 2029;
  salary->salary = pick(rng, 500000, 900000);
  p->salary_history.add(salary);
  auto* award = new PLAYER_AWARD;
  award->year = 2029;
  award->award_id = 3;
  p->awards.add(award);

  for (int s = 0; s < seasons; ++s) {
    int16 year = static_cast<int16>(2020 + s);
    auto* b = new BASIC_BATTING_STATS;
    b->year = year;
    b->team_id = pick(rng, 1, 30);
    b->league_id = 1;
    b->level_id = 1;
    b->split_id = 1;
    b->g = static_cast<int16>(pick(rng, 1, 162));
    b->gs = static_cast<int16>(pick(rng, 0, b->g));
    b->ab = static_cast<int16>(pick(rng, 0, 650));
    b->h = static_cast<int16>(pick(rng, 0, b->ab));
    b->hr = static_cast<uint8>(pick(rng, 0, 50));
    b->pa = static_cast<int16>(b->ab + pick(rng, 0, 80));
    p->career_batting.add(b);
    auto* pl = new BASIC_PITCHING_STATS;
    pl->year = year;
    pl->team_id = b->team_id;
    pl->league_id = 1;
    pl->level_id = 1;
    pl->split_id = 1;
    pl->g = static_cast<uint8>(pick(rng, 0, 70));
    pl->gs = static_cast<uint8>(pick(rng, 0, pl->g));
    pl->ip = static_cast<int16>(pick(rng, 0, 220));
    pl->k = static_cast<int16>(pick(rng, 0, 250));
    p->career_pitching.add(pl);
    auto* f = new BASIC_FIELDING_STATS;
    f->year = year;
    f->team_id = b->team_id;
    f->league_id = 1;
    f->level_id = 1;
    f->position = p->position;
    f->g = b->g;
    f->gs = b->gs;
    f->po = static_cast<int16>(pick(rng, 0, 400));
    p->career_fielding.add(f);
  }
  return p;
}

std::string write_players(const std::vector<PLAYER*>& players)
{
  MEMORY_DEVICE device;
  for (PLAYER* p : players)
    EXPECT_TRUE(p->put_to_data_device(&device));
  return device.bytes;
}

// Reads `count` records; false at the first failure.
bool read_players(const std::string& bytes, int count, std::vector<PLAYER*>* out)
{
  MEMORY_DEVICE device;
  device.bytes = bytes;
  for (int i = 0; i < count; ++i) {
    auto* p = new PLAYER;
    if (!p->get_from_data_device(&device)) {
      delete p;
      return false;
    }
    out->push_back(p);
  }
  return device.pos == static_cast<int64>(bytes.size());
}


void delete_players(std::vector<PLAYER*>& players)
{
  for (PLAYER* p : players)
    delete p;
  players.clear();
}

#define EXPECT_FIELD(field) EXPECT_EQ(a.field, b.field) << #field << " of player " << a.id
#define EXPECT_TEXT(field) \
  EXPECT_EQ(std::string(a.field.c_str()), std::string(b.field.c_str())) << #field << " of player " << a.id
// Items of an active career, not stored for a retired player.
#define EXPECT_ACTIVE(field) \
  if (!a.retired) {          \
    EXPECT_FIELD(field);     \
  }
void expect_same_player(const PLAYER& a, const PLAYER& b)
{
  EXPECT_FIELD(id);
  EXPECT_FIELD(retired);
  EXPECT_FIELD(first_name_id);
  EXPECT_FIELD(date_of_birth.year);
  EXPECT_TEXT(historical_id);
  EXPECT_FIELD(fatigue_state);
  EXPECT_ACTIVE(best_contract_offer_id);
  EXPECT_ACTIVE(injury_flag_1);
  EXPECT_ACTIVE(injury_count_1);
  EXPECT_ACTIVE(last_injury_code);
  EXPECT_FIELD(prone_overall);
  EXPECT_FIELD(prone_arm);
  EXPECT_ACTIVE(fatigue_value);
  EXPECT_ACTIVE(fatigue_played_today);
  EXPECT_ACTIVE(fatigue_pitches[2]);
  EXPECT_ACTIVE(playing_level);
  EXPECT_ACTIVE(is_active);
  EXPECT_FIELD(pro_service_years);
  EXPECT_FIELD(pro_service_days);
  EXPECT_FIELD(has_received_qualifying_offer);
  EXPECT_ACTIVE(claimed_team_id);
  EXPECT_ACTIVE(options_used);
  EXPECT_ACTIVE(arbitration_player_demand);
  EXPECT_ACTIVE(rule_5_former_team_id);
  EXPECT_ACTIVE(loaned_out);
  EXPECT_ACTIVE(roster_count_2);
  EXPECT_ACTIVE(days_since_roster_move);
  EXPECT_ACTIVE(commit_school);
  EXPECT_ACTIVE(cached_potential_rating);
  EXPECT_ACTIVE(contract.years);
  EXPECT_ACTIVE(contract.salary[0]);
  EXPECT_ACTIVE(contract_extension.is_major);
  EXPECT_FIELD(ratings.batting.contact);
  EXPECT_FIELD(ratings.batting.power);
  EXPECT_FIELD(ratings.batting_vsl.gap);
  EXPECT_FIELD(ratings.batting_talent_2.contact);
  EXPECT_FIELD(ratings.batting_misc.gb_hitter_type);
  EXPECT_FIELD(ratings.pitching.stuff);
  EXPECT_FIELD(ratings.pitching_talent_2.control);
  EXPECT_FIELD(ratings.pitches.fastball);
  EXPECT_FIELD(ratings.pitches.cutter);
  EXPECT_FIELD(ratings.pitches_talent.knucklecurve);
  EXPECT_FIELD(ratings.pitching_misc.velocity);
  EXPECT_FIELD(ratings.pitching_misc.arm_slot);
  EXPECT_FIELD(ratings.fielding.catcher_arm);
  EXPECT_FIELD(ratings.fielding_experience[6]);
  EXPECT_FIELD(ratings.running.speed);
  EXPECT_FIELD(ratings.split_ratios.gap);
  EXPECT_FIELD(ratings.triples_share);
  EXPECT_FIELD(ratings.pitching_ratings_babip);
  EXPECT_FIELD(ratings.scouting_coach_id);
  EXPECT_FIELD(position);
  EXPECT_FIELD(role);
  EXPECT_FIELD(card_byte_1);
  EXPECT_FIELD(draft_year);
  EXPECT_FIELD(career_flag_1);
  EXPECT_ACTIVE(free_agent_type);
  EXPECT_FIELD(random_numbers[1]);
  EXPECT_TEXT(retro_id);
  EXPECT_ACTIVE(morale);
  EXPECT_ACTIVE(morale_player_role);
  EXPECT_ACTIVE(signing_bonus_demand);
  EXPECT_FIELD(person_short);
  EXPECT_ACTIVE(draft_offer_bonus);
  EXPECT_ACTIVE(draft_offer_date.day);
  EXPECT_ACTIVE(last_draft_offer_salary);
  EXPECT_FIELD(draft_overall_pick);
  if (!a.retired) {
    EXPECT_TEXT(extra_text_1);
  }
  EXPECT_FIELD(inactive_year);
  EXPECT_FIELD(duv_id);
  EXPECT_ACTIVE(import_value);
  EXPECT_FIELD(popularity_value_2);
  EXPECT_ACTIVE(last_injury_date.month);
  EXPECT_FIELD(ratings_year);
  EXPECT_FIELD(complex_year);
  EXPECT_TEXT(extra_text_2);
  EXPECT_FIELD(posting_fee);
  EXPECT_ACTIVE(acquired);
  EXPECT_ACTIVE(acquired_date.year);
  EXPECT_ACTIVE(morale_team_chemistry);
  EXPECT_FIELD(injury_dl_playoff_round);
  EXPECT_TEXT(twitter);
  EXPECT_FIELD(manager_relationship);
  EXPECT_FIELD(gracenote_id);
  EXPECT_FIELD(staff_relationship);
  EXPECT_FIELD(card_bytes[4]);
  EXPECT_FIELD(redshirt);
  EXPECT_FIELD(random_seeds[2]);
  EXPECT_FIELD(random_value);
  EXPECT_TEXT(chadwick_id);
  EXPECT_ACTIVE(shoe_color);
  EXPECT_ACTIVE(tagged_values.size());
  EXPECT_FIELD(card_point_earnings.size());
  EXPECT_FIELD(events.count);
  EXPECT_FIELD(streaks.count);
  EXPECT_ACTIVE(strategies.count);
  EXPECT_FIELD(injury_history.count);
  EXPECT_FIELD(salary_history.count);
  EXPECT_FIELD(awards.count);
  EXPECT_FIELD(career_batting.count);
  EXPECT_FIELD(career_pitching.count);
  EXPECT_FIELD(career_fielding.count);
  if (!a.retired && !a.tagged_values.empty() && a.tagged_values.size() == b.tagged_values.size()) {
    EXPECT_EQ(a.tagged_values[0].value, b.tagged_values[0].value);
  }
  for (int i = 0; i < a.career_batting.count && i < b.career_batting.count; ++i) {
    auto* x = static_cast<BASIC_BATTING_STATS*>(a.career_batting.get(i));
    auto* y = static_cast<BASIC_BATTING_STATS*>(b.career_batting.get(i));
    EXPECT_EQ(x->year, y->year);
    EXPECT_EQ(x->h, y->h);
    EXPECT_EQ(x->hr, y->hr);
  }
  for (int i = 0; i < a.career_pitching.count && i < b.career_pitching.count; ++i) {
    EXPECT_EQ(static_cast<BASIC_PITCHING_STATS*>(a.career_pitching.get(i))->k,
              static_cast<BASIC_PITCHING_STATS*>(b.career_pitching.get(i))->k);
  }
  if (a.streaks.count == 1 && b.streaks.count == 1) {
    auto* x = static_cast<PLAYER_STREAK*>(a.streaks.get(0));
    auto* y = static_cast<PLAYER_STREAK*>(b.streaks.get(0));
    EXPECT_EQ(x->length, y->length);
    EXPECT_EQ(x->start_date.day, y->start_date.day);
    EXPECT_FALSE(y->end_date.is_set());
  }
}
#undef EXPECT_ACTIVE
#undef EXPECT_TEXT
#undef EXPECT_FIELD

class PlayerIoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    players_current_file_version = PLAYERS_FILE_VERSION;
    player_card_mode_io = false;
  }
  void TearDown() override
  {
    players_current_file_version = PLAYERS_FILE_VERSION;
    player_card_mode_io = false;
    database_app_services.card_mode_game_open = false;
  }
};

TEST_F(PlayerIoTest, TenThousandPlayersRoundTripFieldByFieldAndByteForByte)
{
  std::mt19937 rng(20260117);
  std::vector<PLAYER*> players;
  for (int i = 0; i < 10000; ++i)
    players.push_back(make_player(rng, i + 1, i % 7 == 6, 1 + i % 4));
  std::string first = write_players(players);

  std::vector<PLAYER*> loaded;
  ASSERT_TRUE(read_players(first, 10000, &loaded));
  ASSERT_EQ(loaded.size(), players.size());
  for (size_t i = 0; i < players.size(); ++i) {
    expect_same_player(*players[i], *loaded[i]);
    if (HasFailure()) {
      break;
    }
  }
  std::string second = write_players(loaded);
  EXPECT_TRUE(first == second) << "save -> load -> save changed the bytes at "
                               << first_difference(first, second) << " of " << first.size();
  delete_players(players);
  delete_players(loaded);
}

TEST_F(PlayerIoTest, RetiredRecordLeavesOutTheActiveCareer)
{
  std::mt19937 rng(5);
  PLAYER* active = make_player(rng, 1, false, 2);
  std::mt19937 same(5);
  PLAYER* retired = make_player(same, 1, true, 2);
  std::string a = write_players({active});
  std::string r = write_players({retired});
  EXPECT_LT(r.size(), a.size());

  std::vector<PLAYER*> loaded;
  ASSERT_TRUE(read_players(r, 1, &loaded));
  PLAYER& p = *loaded[0];
  EXPECT_EQ(p.acquired, -1);
  EXPECT_EQ(p.contract.salary[0], 0);
  EXPECT_EQ(p.contract_extension.is_major, 1);
  EXPECT_EQ(p.morale, 0);
  EXPECT_EQ(p.strategies.count, 0);
  EXPECT_EQ(p.tagged_values.size(), 0u);
  EXPECT_EQ(p.injury_flag_1, 0);
  EXPECT_EQ(p.injury_count_1, 0);
  // The service group stays, the rest of the roster section does not.
  EXPECT_EQ(p.pro_service_days, retired->pro_service_days);
  EXPECT_EQ(p.has_received_qualifying_offer, retired->has_received_qualifying_offer);
  EXPECT_EQ(p.claimed_team_id, 0);
  EXPECT_EQ(p.fatigue_value, 0);
  // Items kept for every player.
  EXPECT_EQ(p.ratings.batting.contact, retired->ratings.batting.contact);
  EXPECT_EQ(p.career_batting.count, 2);
  EXPECT_EQ(p.random_value, retired->random_value);
  delete active;
  delete retired;
  delete_players(loaded);
}

TEST_F(PlayerIoTest, CardWorldMovesTheRosterSectionBehindTheValueCache)
{
  std::mt19937 rng(9);
  PLAYER* p = make_player(rng, 3, false, 1);
  p->has_card = 1;
  p->card_text_1.set("card-3");
  p->card_type = 1;
  p->card_year = 1990;
  p->card_value_6 = 77;
  player_card_mode_io = true;
  std::string card = write_players({p});
  std::vector<PLAYER*> loaded;
  ASSERT_TRUE(read_players(card, 1, &loaded));
  expect_same_player(*p, *loaded[0]);
  EXPECT_STREQ(loaded[0]->card_text_1.c_str(), "card-3");
  EXPECT_EQ(loaded[0]->card_value_6, 77);
  EXPECT_EQ(loaded[0]->card_type, 1);

  // The same bytes read as a normal world are misread: the layouts differ.
  player_card_mode_io = false;
  std::string normal = write_players({p});
  EXPECT_EQ(normal.size(), card.size());
  EXPECT_NE(normal, card);
  delete p;
  delete_players(loaded);
}

TEST_F(PlayerIoTest, RecordEndsWithTwentyZeroBytesAndEmptyListsAreJustACount)
{
  PLAYER fresh;
  fresh.set_id(1);
  std::string bytes = write_players({&fresh});
  ASSERT_GE(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(bytes.size() - 20), std::string(20, '\0'));

  // One event adds its count's worth of bytes: 7 bytes of the event + date.
  PLAYER with_event;
  with_event.set_id(1);
  auto* e = new PLAYER_EVENT;
  with_event.events.add(e);
  std::string more = write_players({&with_event});
  MEMORY_DEVICE date_only;
  CALENDAR_DATE none(0, 0, 0);
  none.put_to_data_device(&date_only);
  EXPECT_EQ(more.size(), bytes.size() + date_only.bytes.size() + 3);

  std::vector<PLAYER*> loaded;
  ASSERT_TRUE(read_players(bytes, 1, &loaded));
  EXPECT_EQ(loaded[0]->acquired, -1);
  EXPECT_EQ(loaded[0]->card_type, -1);
  EXPECT_EQ(loaded[0]->manager_relationship, 100);
  EXPECT_EQ(loaded[0]->ratings.pitching_misc.arm_slot, 0);
  EXPECT_EQ(loaded[0]->ratings.split_ratios.control, 1.0);
  delete_players(loaded);
}

TEST_F(PlayerIoTest, ValueCacheKeepsThirteenDaysAndDropsOlderOnSave)
{
  DATABASE* saved = current_database;
  DATABASE db("Players test");
  db.world = new WORLD;
  db.world->current_date.set(20, 7, 2030);
  current_database = &db;
  PLAYER p;
  p.set_id(1);
  for (int days : {14, 13, 0, 30}) {
    PLAYER_VALUE_CACHE_ITEM item;
    item.date = db.world->current_date;
    item.date.subtract_days(days);
    item.coach_id = days;
    p.add_value_cache_item(item);
  }
  std::string bytes = write_players({&p});
  ASSERT_EQ(p.value_cache.size(), 2u);
  std::vector<PLAYER*> loaded;
  ASSERT_TRUE(read_players(bytes, 1, &loaded));
  ASSERT_EQ(loaded[0]->value_cache.size(), 2u);
  std::vector<int> kept = {loaded[0]->value_cache[0].coach_id, loaded[0]->value_cache[1].coach_id};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<int>{0, 13}));

  // A card-mode game keeps none.
  database_app_services.card_mode_game_open = true;
  write_players({loaded[0]});
  EXPECT_TRUE(loaded[0]->value_cache.empty());
  delete_players(loaded);
  current_database = saved;
}

TEST_F(PlayerIoTest, EveryCutShortRecordFailsWithoutACrash)
{
  std::mt19937 rng(77);
  PLAYER* p = make_player(rng, 12, false, 2);
  p->has_card = 1;
  std::string bytes = write_players({p});
  for (size_t cut = 0; cut + 1 < bytes.size(); ++cut) {
    std::vector<PLAYER*> loaded;
    SCOPED_TRACE(cut);
    EXPECT_FALSE(read_players(bytes.substr(0, cut), 1, &loaded));
    delete_players(loaded);
  }
  delete p;
}

TEST_F(PlayerIoTest, DamagedCountsAndUnknownVersionsFail)
{
  PLAYER p;
  p.set_id(4);
  std::string bytes = write_players({&p});
  std::vector<PLAYER*> loaded;
  // A negative list count (the reserved tail holds zeros, so set the count of
  // the tagged values, the last list, to -1).
  std::string damaged = bytes;
  size_t count_at = damaged.size() - 20 - 2;
  damaged[count_at] = '\xff';
  damaged[count_at + 1] = '\xff';
  EXPECT_FALSE(read_players(damaged, 1, &loaded));
  delete_players(loaded);

  for (int version : {1, 110, 111, 138}) {
    SCOPED_TRACE(version);
    players_current_file_version = version;
    EXPECT_FALSE(read_players(bytes, 1, &loaded));
    delete_players(loaded);
  }
}

// The golden record file: written once by this code at version 137 and
// committed. Set VARO_WRITE_FIXTURES=1 to write it again.
TEST_F(PlayerIoTest, GoldenVersion137RecordsReadAndWriteBackUnchanged)
{
  std::mt19937 rng(137);
  std::vector<PLAYER*> made = {make_player(rng, 1, false, 3), make_player(rng, 2, true, 2)};
  made[0]->has_card = 1;
  made[0]->card_text_2.set("golden");
  const std::string golden = golden_fixture("players_records_v137.dat", write_players(made));
  ASSERT_FALSE(golden.empty());
  std::vector<PLAYER*> loaded;
  ASSERT_TRUE(read_players(golden, 2, &loaded));
  for (size_t i = 0; i < made.size(); ++i)
    expect_same_player(*made[i], *loaded[i]);
  EXPECT_EQ(loaded[1]->acquired, -1);
  EXPECT_STREQ(loaded[0]->card_text_2.c_str(), "golden");
  std::string again = write_players(loaded);
  EXPECT_TRUE(again == golden) << "differs at " << first_difference(again, golden);
  delete_players(made);
  delete_players(loaded);
}

}  // namespace

namespace {
// Records read with ids that cannot take a slot (0, negative, repeated) are
// dropped by the load's repair pass; the others land in their slots.
TEST(PlayerLoadIds, OutOfRangeIdsAreDroppedNotFollowed)
{
  DATABASE* saved = current_database;
  DATABASE db("Player ids");
  current_database = &db;
  for (int32 id : {3, 0, -4, 3, 1}) {
    auto* p = new PLAYER;
    p->set_id(id);
    p->team_id = id == 1 ? 999 : 0;  // a team that does not exist
    db.players.add(p);
  }
  repair_players_after_load(&db);
  ASSERT_EQ(db.players.count, 3);
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ(static_cast<PLAYER*>(db.players.get(slot))->id, slot + 1);
  EXPECT_TRUE(static_cast<PLAYER*>(db.players.get(1))->deleted);  // the gap's placeholder
  current_database = saved;
}
}  // namespace

namespace {
// The salary history's count is one byte: a longer history keeps its newest
// 255 entries instead of failing the whole save.
TEST(PlayerSalaryHistory, OnlyTheNewest255AreStored)
{
  players_current_file_version = PLAYERS_FILE_VERSION;
  PLAYER p;
  p.set_id(8);
  for (int i = 0; i < 300; ++i) {
    auto* entry = new PLAYER_SALARY_HISTORY;
    entry->year = static_cast<int16>(1800 + i);
    p.salary_history.add(entry);
  }
  MEMORY_DEVICE device;
  ASSERT_TRUE(p.put_to_data_device(&device));
  device.pos = 0;
  PLAYER back;
  ASSERT_TRUE(back.get_from_data_device(&device));
  ASSERT_EQ(back.salary_history.count, 255);
  EXPECT_EQ(static_cast<PLAYER_SALARY_HISTORY*>(back.salary_history.get(0))->year, 1845);
  EXPECT_EQ(static_cast<PLAYER_SALARY_HISTORY*>(back.salary_history.get(254))->year, 2099);
}
}  // namespace

namespace {
// What a player keeps when stored at an older file version and read back.
void keep_what_version_stores(PLAYER& p, int v)
{
  if (v <= 136)
    p.card_value_6 = 0;
  if (v <= 135)
    p.tagged_values.clear();
  if (v <= 134)
    for (BATTING_RATINGS* set : {&p.ratings.batting, &p.ratings.batting_vsr, &p.ratings.batting_vsl,
                                 &p.ratings.batting_talent, &p.ratings.batting_talent_2})
      set->contact = static_cast<int16>(set->contact & 0xff);
  if (v <= 133)
    p.shoe_color = 0;
  if (v <= 132) {
    p.usage_position_current = p.usage_position_projected = 0;
    p.best_position_current = p.best_position_potential = 0;
    p.cached_overall_rating = p.cached_potential_rating = 0;
  }
  if (v <= 131)
    p.bat_color = p.wear_high_socks = 0;
  if (v <= 130)
    p.ratings.pitching_ratings_babip = 0;
  if (v <= 127)
    p.chadwick_id.set("");
  if (v <= 126)
    p.days_since_roster_move = p.minors_assignment_days = 0;
  if (v <= 125)
    p.random_value = 0;
  if (v <= 121)
    p.redshirt = 0;
  if (v <= 120)
    std::memset(p.card_bytes, 0, sizeof p.card_bytes);
  if (v <= 117)
    p.staff_relationship = 0;
  if (v <= 112)
    p.hsc_status = 0;
}

// One small record file per older version the reader accepts, written once
// by this code at that version (VARO_WRITE_FIXTURES=1 writes them again).
TEST(PlayerOlderVersions, FixturesOfEveryAcceptedVersionReadBack)
{
  const int versions[] = {112, 113, 117, 118, 120, 121, 122, 124, 125, 126,
                          127, 128, 130, 131, 132, 133, 134, 135, 136};
  for (int v : versions) {
    SCOPED_TRACE(v);
    const std::string name = "players_records_v" + std::to_string(v) + ".dat";
    std::mt19937 rng(static_cast<uint32_t>(v));
    std::vector<PLAYER*> made = {make_player(rng, 1, false, 2), make_player(rng, 2, true, 1)};
    for (PLAYER* p : made) {
      p->has_card = 1;
      p->card_value_6 = 5;
      p->ratings.batting.contact = 300;
      p->hsc_status = 2;
      p->minors_assignment_days = 9;
      p->options_used_this_year = 1;
      // The sub-records' own older forms are their code's business; these
      // fixtures hold the player's own items.
      p->remove_strategies(0);
      p->clear_injury_history();
      p->clear_salary_history();
    }
    MEMORY_DEVICE out;
    for (PLAYER* p : made)
      ASSERT_TRUE(p->write_version(&out, v));
    const std::string golden = golden_fixture(name, out.bytes);
    ASSERT_FALSE(golden.empty()) << model_fixture_path(name);
    players_current_file_version = v;
    std::vector<PLAYER*> loaded;
    ASSERT_TRUE(read_players(golden, 2, &loaded));
    for (size_t i = 0; i < made.size(); ++i) {
      keep_what_version_stores(*made[i], v);
      if (v <= 124) {
        // No seeds stored: every random number is drawn anew on loading.
        EXPECT_GE(loaded[i]->random_seeds[0], 1);
        EXPECT_GE(loaded[i]->random_value, 1);
        std::memcpy(loaded[i]->random_numbers, made[i]->random_numbers, sizeof made[i]->random_numbers);
        std::memcpy(loaded[i]->random_seeds, made[i]->random_seeds, sizeof made[i]->random_seeds);
        loaded[i]->random_value = made[i]->random_value = 0;
      }
      expect_same_player(*made[i], *loaded[i]);
      EXPECT_EQ(loaded[i]->hsc_status, made[i]->retired ? 0 : made[i]->hsc_status);
      EXPECT_EQ(loaded[i]->minors_assignment_days, made[i]->retired ? 0 : made[i]->minors_assignment_days);
      EXPECT_EQ(loaded[i]->options_used_this_year, made[i]->retired ? 0 : 1);
      EXPECT_EQ(loaded[i]->card_value_6, made[i]->card_value_6);
    }
    if (v >= 125) {
      MEMORY_DEVICE again;
      for (PLAYER* p : loaded)
        ASSERT_TRUE(p->write_version(&again, v));
      EXPECT_TRUE(again.bytes == golden) << "differs at " << first_difference(again.bytes, golden);
    }
    players_current_file_version = PLAYERS_FILE_VERSION;
    delete_players(made);
    delete_players(loaded);
  }
}
}  // namespace
