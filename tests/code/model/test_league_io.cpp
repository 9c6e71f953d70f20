// LEAGUE saved form: save -> load -> save, the read-time repairs, the older
// versions the reader takes (golden fixtures written by this code), list
// limits, nested records, the historical database check and damaged input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database.h"
#include "league.h"
#include "league_history.h"
#include "league_records.h"
#include "record_book.h"
#include "support/model_test_support.h"
#include "team_stats.h"
#include "support/record_io_support.h"
#include "world.h"


namespace {

template <typename T>
T* add_to(PTRARRAY& list, T* item)
{
  list.add(item);
  return item;
}

LEAGUE_HISTORY* make_history(int year, int marker)
{
  auto* h = new LEAGUE_HISTORY(0);
  h->league_id = 2;
  h->year = year;
  h->best_hitter_id[0] = marker;
  h->games_per_team = 140;
  h->hall_of_fame_ballot.push_back({marker, 50.0});
  return h;
}

// A league with most members away from their defaults and every list filled.
LEAGUE* make_league()
{
  auto* l = new LEAGUE;
  l->league_id = 2;
  l->nation_id = 7;
  l->language_id = 3;
  l->gender = 1;
  l->name.set("Harbor League");
  l->abbr.set("HL");
  l->historical_league = 1;
  l->historical_year = 1968;
  l->season_year = 2031;
  l->league_state = LEAGUE_STATE_PLAYOFFS;
  l->league_level = 2;
  l->parent_league_id = 1;
  l->market_factor = 1.25;
  l->rules_revenue_sharing_tax = 33;
  l->rules_luxury_sharing_cap = 150;
  l->rules_fa_compensation = 2;
  l->rules_minimum_salary = 600000;
  l->rules_fa_minimum_years = 5;
  l->rules_salary_arbitration_minimum_years = 2;
  l->rules_foreigner_limit = -1;
  l->baserunning_xb_pct = 45;
  l->allstar_date = CALENDAR_DATE(14, 7, 2031);
  l->start_date = CALENDAR_DATE(1, 4, 2031);
  l->rules_player_salary[7] = 31000000;
  l->use_of_relievers = -2;
  l->rotation_size = 4;
  l->sp_hook = -5;
  l->rp_hook = 4;
  l->infield_shifts = -2;
  l->ml_equivalencies_hp = 0.75;
  l->player_creation_modifier_fielding = 1.1;
  l->league_totals_ab = 5500;
  l->league_totals_bb = 500;
  l->league_totals_hp = 60;
  l->league_totals_pa = 6060;
  l->league_totals_mod_t = 0.9;
  l->avg_rating_fielding[9] = 61;
  l->slot_rating_averages[2][13] = 77;
  l->slot_rating_averages[4][0] = -5;
  l->slot_rating_deviations[1][3] = 2.5;
  l->slot_rating_deviations[4][13] = 3.5;
  l->batting_totals[12].ab = 900;
  l->batting_totals[12].pa = 1000;
  l->pitching_totals.ip = 1400;
  l->fielding_totals[9].po = 88;
  l->player_creation_modifier_stamina = 1.5;
  l->historical_import_path.set("/nowhere/stats");
  l->error_modifier = 1.1;
  l->position_error_modifiers[4] = 0.8;
  l->position_range_modifiers[9] = 1.3;
  l->custom_award_name.set("Iron Glove");
  for (int i = 0; i < LEAGUE_NEWS_SEEDS; ++i)
    l->news_seeds[i] = 9999995 + i;
  l->evolution_option_flags[28] = 1;
  l->evolution_last_change_years[28] = 2029;
  l->milestone_sb_career = 444;
  l->reputation = 7;
  l->hof_date = CALENDAR_DATE(20, 1, 2032);
  l->super2_cutoff_days = 130;
  l->untranslated_name.set("Hafenliga");
  l->rules_luxury_tax = 15;
  l->rules_luxury_sharing = 1;
  l->rules_luxury_sharing_cap = 150;
  l->intl_bonus_base = 300000;
  l->aux_short_2 = -7;
  l->avg_talent_babip = 33;
  l->avg_rating_babip = 44;
  l->real_life_league = 1;
  l->intl_cap_trading = 0;
  l->hard_intl_fa_cap = 1;
  l->intl_practice_limit = 12;

  for (int s = 0; s < 2; ++s) {
    SUB_LEAGUE* sub = l->add_sub_league();
    sub->sub_league_id = s;
    sub->name.format("Sub %d", s);
    sub->abbr.format("S%d", s);
    sub->designated_hitter = static_cast<uint8>(s);
    DIVISION* division = sub->add_division();
    division->name.set("Only");
    division->team_ids = {s * 2 + 1, s * 2 + 2};
  }
  l->amateur_draft.draft_type = 3;  // set back to 0 by the writer
  l->special_draft.draft_type = DRAFT_TYPE_EXPANSION;
  l->special_draft.association_id = 6;
  l->free_agent_draft.association_id = 6;  // the reader copies the special draft's
  l->rule5_draft.following = 9;
  add_to(l->league_values, new LEAGUE_VALUE(3, 55));
  add_to(l->league_values, new LEAGUE_VALUE(11, -2));
  add_to(l->league_values_2, new LEAGUE_VALUE(1, 70));
  auto* feat = add_to(l->accomplishments, new LEAGUE_ACCOMPLISHMENT());
  feat->player_id = 41;
  feat->type = 11;
  feat->values[0] = 500;
  l->history[1999] = make_history(1999, 11);
  l->history[2000] = make_history(2000, 12);
  l->history[2005] = nullptr;  // a year without a record is not written
  auto* trans = add_to(l->transactions, new LEAGUE_TRANS());
  trans->text.set("Signed");
  trans->flag = 1;
  auto* real = add_to(l->historical_transactions, new LEAGUE_HISTORICAL_TRANSACTION());
  real->player_key.set("aaron01");
  auto* lineup = add_to(l->historical_lineups, new LEAGUE_HISTORICAL_LINEUP());
  lineup->team_key_1.set("ATL");
  auto* tie = add_to(l->tiebreaker_games, new TIEBREAKER());
  tie->teams[1].source_game = 0;
  auto* note = add_to(l->history_notes, new LEAGUE_HISTORY_NOTE());
  note->description.set("Expansion");
  note->value_2 = 200;
  auto* vote = add_to(l->allstar_votes[1][13], new ALLSTAR_VOTE());
  vote->player_id = 5;
  vote->votes = 123456;
  auto* origin = add_to(l->intl_origins, new LEAGUE_ORIGIN());
  origin->nation_id = 44;
  origin->share = 0.125;
  l->aux_pairs.push_back({3, 0.5});
  l->draft_round_values = {9, 8, 7};
  l->player_restrictions = {2, 4};
  l->lotto_teams = 3;
  l->lotto_odds = {250, 200, 150};
  l->derby = new HR_DERBY();
  // The reader gives the books the league's id.
  for (RECORD_BOOK* book : {l->record_book_1, l->record_book_2})
    if (book)
      book->league_id = 2;
  return l;
}

std::string write_league(LEAGUE& league, int32 version = LEAGUE_SAVE_VERSION)
{
  MEMORY_DEVICE device;
  EXPECT_TRUE(league.write_version(&device, version));
  return device.bytes;
}

// Reads bytes into a fresh league at version; the league (owned by the
// caller) or null on failure.
LEAGUE* read_league(const std::string& bytes, int32 version = LEAGUE_SAVE_VERSION, int64* consumed = nullptr)
{
  MEMORY_DEVICE device(bytes);
  auto* league = new LEAGUE;
  league_current_version = version;
  const bool ok = league->get_from_data_device(&device);
  league_current_version = LEAGUE_SAVE_VERSION;
  if (consumed)
    *consumed = device.pos;
  if (!ok) {
    EXPECT_TRUE(device.has_error());
    delete league;
    return nullptr;
  }
  return league;
}

class LeagueIoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    league_short_record_mode = false;
    league_full_load = true;
    league_pending_message.kind = 0;
    league_pending_message.text.clear();
    LEAGUE::legacy_item_reader = nullptr;
  }
  void TearDown() override
  {
    current_database = nullptr;
    LEAGUE::legacy_item_reader = nullptr;
    league_short_record_mode = false;
  }
};

TEST_F(LeagueIoTest, SaveLoadSaveIsByteIdentical)
{
  LEAGUE* made = make_league();
  const std::string bytes = write_league(*made);
  int64 consumed = 0;
  LEAGUE* read = read_league(bytes, LEAGUE_SAVE_VERSION, &consumed);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(consumed, static_cast<int64>(bytes.size()));
  const std::string again = write_league(*read);
  EXPECT_TRUE(again == bytes) << "differs at " << first_difference(again, bytes);

  // A sample of members from every part of the record.
  EXPECT_EQ(read->league_id, 2);
  EXPECT_STREQ(read->name.c_str(), "Harbor League");
  EXPECT_EQ(read->rules_foreigner_limit, -1);
  EXPECT_EQ(read->sp_hook, -5);
  EXPECT_EQ(read->rp_hook, 4);
  EXPECT_EQ(read->slot_rating_deviations[1][3], 2.5);
  EXPECT_EQ(read->slot_rating_averages[4][0], -5);
  EXPECT_EQ(read->batting_totals[12].ab, 900);
  EXPECT_EQ(read->fielding_totals[9].po, 88);
  EXPECT_EQ(read->evolution_last_change_years[28], 2029);
  EXPECT_EQ(read->news_seeds[4], 9999999);
  EXPECT_STREQ(read->untranslated_name.c_str(), "Hafenliga");
  EXPECT_EQ(read->intl_bonus_base, 300000);
  EXPECT_EQ(read->aux_short_2, -7);
  ASSERT_EQ(read->sub_league_count(), 2);
  EXPECT_EQ(read->get_sub_league(1)->get_division(0)->team_ids, (std::vector<int32>{3, 4}));
  EXPECT_EQ(read->league_values.count, 2);
  EXPECT_EQ(static_cast<LEAGUE_VALUE*>(read->league_values.get(1))->value, -2);
  ASSERT_EQ(read->history.size(), 2u);
  EXPECT_EQ(read->history.at(2000)->best_hitter_id[0], 12);
  EXPECT_STREQ(static_cast<LEAGUE_TRANS*>(read->transactions.get(0))->text.c_str(), "Signed");
  EXPECT_EQ(static_cast<TIEBREAKER*>(read->tiebreaker_games.get(0))->teams[1].source_game, 0);
  EXPECT_EQ(static_cast<ALLSTAR_VOTE*>(read->allstar_votes[1][13].get(0))->votes, 123456);
  EXPECT_EQ(read->draft_round_values, (std::vector<uint8>{9, 8, 7}));
  EXPECT_EQ(read->player_restrictions, (std::vector<uint8>{2, 4}));
  EXPECT_EQ(read->lotto_odds, (std::vector<int16>{250, 200, 150}));
  EXPECT_NE(read->derby, nullptr);
  delete made;
  delete read;
}

TEST_F(LeagueIoTest, FreshLeagueSurvivesSaveLoadSave)
{
  LEAGUE fresh;
  fresh.league_id = 1;
  const std::string bytes = write_league(fresh);
  LEAGUE* read = read_league(bytes);
  ASSERT_NE(read, nullptr);
  const std::string again = write_league(*read);
  EXPECT_TRUE(again == bytes) << "differs at " << first_difference(again, bytes) << " sizes " << bytes.size()
                              << " " << again.size();
  delete read;
}

// Nested records after reading: drafts typed and tied to the league, books
// carrying the league id.
TEST_F(LeagueIoTest, NestedRecordsAreTiedToTheLeagueOnReading)
{
  LEAGUE* made = make_league();
  const std::string bytes = write_league(*made);
  EXPECT_EQ(made->amateur_draft.draft_type, DRAFT_TYPE_FIRST_YEAR);  // set before writing
  EXPECT_EQ(made->rule5_draft.league_id, 2);
  LEAGUE* read = read_league(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->amateur_draft.draft_type, DRAFT_TYPE_FIRST_YEAR);
  EXPECT_EQ(read->special_draft.draft_type, DRAFT_TYPE_EXPANSION);
  EXPECT_EQ(read->rule5_draft.draft_type, DRAFT_TYPE_RULE_5);
  EXPECT_EQ(read->rule5_draft.following, 9);
  EXPECT_EQ(read->free_agent_draft.draft_type, DRAFT_TYPE_FREE_AGENT);
  EXPECT_EQ(read->free_agent_draft.association_id, 6);
  for (const DRAFT* d : {&read->amateur_draft, &read->special_draft, &read->rule5_draft, &read->free_agent_draft})
    EXPECT_EQ(d->league_id, 2);
  ASSERT_NE(read->record_book_1, nullptr);
  ASSERT_NE(read->record_book_2, nullptr);
  EXPECT_EQ(read->record_book_1->league_id, 2);
  EXPECT_EQ(read->record_book_2->league_id, 2);
  EXPECT_EQ(read->career_record_book->owner_league_id, 2);

  // Stored ids that disagree with the league's (a league given a new id):
  // the reader ties drafts and books to the league read.
  std::string moved = bytes;
  poke32(moved, 0, 5);
  LEAGUE* renumbered = read_league(moved);
  ASSERT_NE(renumbered, nullptr);
  EXPECT_EQ(renumbered->league_id, 5);
  for (const DRAFT* d : {&renumbered->amateur_draft, &renumbered->special_draft, &renumbered->rule5_draft,
                         &renumbered->free_agent_draft})
    EXPECT_EQ(d->league_id, 5);
  EXPECT_EQ(renumbered->record_book_1->league_id, 5);
  EXPECT_EQ(renumbered->record_book_2->league_id, 5);
  EXPECT_EQ(renumbered->career_record_book->owner_league_id, 5);
  delete renumbered;

  // The writer gives the free-agent draft the special draft's association,
  // as the reader does.
  made->free_agent_draft.association_id = 0;
  write_league(*made);
  EXPECT_EQ(made->free_agent_draft.association_id, 6);
  delete made;
  delete read;
}

// Every read-time repair: a league set up to need it, written, read back.
TEST_F(LeagueIoTest, ReadTimeRepairs)
{
  struct CASE {
    const char* name;
    std::function<void(LEAGUE&)> set;
    std::function<void(const LEAGUE&)> check;
  };
  const CASE cases[] = {
      {"market factor 0", [](LEAGUE& l) { l.market_factor = 0.0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.market_factor, 1.0); }},
      {"error modifier 0", [](LEAGUE& l) { l.error_modifier = 0.0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.error_modifier, 1.0); }},
      {"service days 0", [](LEAGUE& l) { l.rules_min_service_days = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_min_service_days, 172); }},
      {"draft pool reveal 0", [](LEAGUE& l) { l.draft_pool_reveal = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.draft_pool_reveal, 90); }},
      {"batter IL 0", [](LEAGUE& l) { l.batter_il = 0; }, [](const LEAGUE& l) { EXPECT_EQ(l.batter_il, 10); }},
      {"years max 0", [](LEAGUE& l) { l.years_max = 0; }, [](const LEAGUE& l) { EXPECT_EQ(l.years_max, 15); }},
      {"stamina modifier 2.5", [](LEAGUE& l) { l.player_creation_modifier_stamina = 2.5; },
       [](const LEAGUE& l) { EXPECT_EQ(l.player_creation_modifier_stamina, 1.0); }},
      {"stamina modifier 0.05", [](LEAGUE& l) { l.player_creation_modifier_stamina = 0.05; },
       [](const LEAGUE& l) { EXPECT_EQ(l.player_creation_modifier_stamina, 1.0); }},
      {"stamina modifier 2.0 kept", [](LEAGUE& l) { l.player_creation_modifier_stamina = 2.0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.player_creation_modifier_stamina, 2.0); }},
      {"extra base 10 in 2020", [](LEAGUE& l) { l.baserunning_xb_pct = 10; l.season_year = 2020; },
       [](const LEAGUE& l) { EXPECT_EQ(l.baserunning_xb_pct, 40); }},
      {"extra base 90 in 1900", [](LEAGUE& l) { l.baserunning_xb_pct = 90; l.season_year = 1900; },
       [](const LEAGUE& l) { EXPECT_EQ(l.baserunning_xb_pct, 55); }},
      {"extra base 0 in 1950", [](LEAGUE& l) { l.baserunning_xb_pct = 0; l.season_year = 1950; },
       [](const LEAGUE& l) { EXPECT_EQ(l.baserunning_xb_pct, 49); }},
      {"extra base 19, no season", [](LEAGUE& l) { l.baserunning_xb_pct = 19; l.season_year = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.baserunning_xb_pct, 42); }},
      {"extra base 80 kept", [](LEAGUE& l) { l.baserunning_xb_pct = 80; },
       [](const LEAGUE& l) { EXPECT_EQ(l.baserunning_xb_pct, 80); }},
      {"plate appearances recomputed", [](LEAGUE& l) { l.league_totals_pa = 1; },
       [](const LEAGUE& l) { EXPECT_EQ(l.league_totals_pa, 5500 + 500 + 60); }},
      {"arbitration above free agency",
       [](LEAGUE& l) { l.rules_salary_arbitration_minimum_years = 7; l.rules_fa_minimum_years = 6; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_salary_arbitration_minimum_years, 0); }},
      {"arbitration equal kept",
       [](LEAGUE& l) { l.rules_salary_arbitration_minimum_years = 6; l.rules_fa_minimum_years = 6; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_salary_arbitration_minimum_years, 6); }},
      {"luxury tax 0, cap 0",
       [](LEAGUE& l) { l.rules_luxury_sharing = 1; l.rules_luxury_tax = 0; l.rules_luxury_sharing_cap = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_luxury_tax, 20); EXPECT_EQ(l.rules_luxury_sharing_cap, 120); }},
      {"luxury tax 0, cap set",
       [](LEAGUE& l) { l.rules_luxury_sharing = 1; l.rules_luxury_tax = 0; l.rules_luxury_sharing_cap = 130; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_luxury_tax, 20); EXPECT_EQ(l.rules_luxury_sharing_cap, 130); }},
      {"luxury cap 0",
       [](LEAGUE& l) { l.rules_luxury_sharing = 1; l.rules_luxury_tax = 15; l.rules_luxury_sharing_cap = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_luxury_tax, 15); EXPECT_EQ(l.rules_luxury_sharing_cap, 120); }},
      {"no luxury sharing",
       [](LEAGUE& l) { l.rules_luxury_sharing = 0; l.rules_luxury_tax = 0; l.rules_luxury_sharing_cap = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_luxury_tax, 0); EXPECT_EQ(l.rules_luxury_sharing_cap, 0); }},
      {"revenue share 0", [](LEAGUE& l) { l.rules_revenue_sharing = 1; l.rules_revenue_sharing_tax = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_revenue_sharing_tax, 48); }},
      {"no revenue sharing", [](LEAGUE& l) { l.rules_revenue_sharing = 0; l.rules_revenue_sharing_tax = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.rules_revenue_sharing_tax, 0); }},
      {"salary step 500", [](LEAGUE& l) { l.rules_minimum_salary = 500; },
       [](const LEAGUE& l) { EXPECT_EQ(l.salary_step, 1); }},
      {"salary step 501", [](LEAGUE& l) { l.rules_minimum_salary = 501; },
       [](const LEAGUE& l) { EXPECT_EQ(l.salary_step, 10); }},
      {"salary step 250,000", [](LEAGUE& l) { l.rules_minimum_salary = 250000; },
       [](const LEAGUE& l) { EXPECT_EQ(l.salary_step, 5000); }},
      {"salary step unsigned", [](LEAGUE& l) { l.rules_minimum_salary = -1; },
       [](const LEAGUE& l) { EXPECT_EQ(l.salary_step, 10000); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    LEAGUE* made = make_league();
    c.set(*made);
    LEAGUE* read = read_league(write_league(*made));
    ASSERT_NE(read, nullptr);
    c.check(*read);
    delete made;
    delete read;
  }
  EXPECT_EQ(league_salary_step(20000), 100);
  EXPECT_EQ(league_salary_step(20001), 200);
  EXPECT_EQ(league_salary_step(50001), 1000);
  EXPECT_EQ(league_salary_step(100000), 1000);
}

TEST_F(LeagueIoTest, ListLimitsOfTheWriter)
{
  LEAGUE* made = make_league();
  made->draft_round_values.assign(300, 4);
  made->lotto_teams = 5;
  made->lotto_odds = {1, 2};
  for (int i = 0; i < 299; ++i)
    made->tiebreaker_games.add(new TIEBREAKER());
  made->player_restrictions.assign(260, 1);
  const std::string bytes = write_league(*made);
  EXPECT_EQ(made->draft_round_values.size(), 250u);  // shortened in the league itself
  EXPECT_EQ(made->lotto_odds, (std::vector<int16>{1, 2, 0, 0, 0}));
  LEAGUE* read = read_league(bytes);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->draft_round_values.size(), 250u);
  EXPECT_EQ(read->lotto_odds.size(), 5u);
  EXPECT_EQ(read->tiebreaker_games.count, 255);
  EXPECT_EQ(read->player_restrictions.size(), 255u);
  delete made;
  delete read;
}

TEST_F(LeagueIoTest, ReaderReplacesWhatAFreshLeagueHolds)
{
  LEAGUE* made = make_league();
  // Two records of one year: the second read is kept.
  made->history[2000]->year = 1999;
  made->history[2000]->best_hitter_id[0] = 99;
  std::string with_derby = write_league(*made);
  delete made->derby;
  made->derby = nullptr;
  made->player_restrictions.clear();
  std::string without_derby = write_league(*made);

  MEMORY_DEVICE device(with_derby);
  LEAGUE target;
  target.player_restrictions = {7, 7, 7};
  target.derby = new HR_DERBY();
  ASSERT_TRUE(target.get_from_data_device(&device));
  ASSERT_EQ(target.history.size(), 1u);
  EXPECT_EQ(target.history.at(1999)->best_hitter_id[0], 99);
  EXPECT_EQ(target.player_restrictions, (std::vector<uint8>{2, 4}));
  EXPECT_NE(target.derby, nullptr);

  MEMORY_DEVICE device2(without_derby);
  LEAGUE second;
  second.derby = new HR_DERBY();
  second.player_restrictions = {7};
  ASSERT_TRUE(second.get_from_data_device(&device2));
  EXPECT_EQ(second.derby, nullptr);
  EXPECT_TRUE(second.player_restrictions.empty());
  delete made;
}

// Older versions the reader takes on its own, from committed fixtures written
// by this code (VARO_WRITE_FIXTURES=1 writes them again), with the values set
// for the items each lacks.
TEST_F(LeagueIoTest, OlderVersionsFromGoldenFixtures)
{
  for (int32 version : {217, 218, 221, 222, 223, 224}) {
    SCOPED_TRACE(version);
    LEAGUE* made = make_league();
    const std::string name = "league_v" + std::to_string(version) + ".dat";
    const std::string bytes = write_league(*made, version);
    const std::string golden = golden_fixture(name, bytes);
    ASSERT_FALSE(golden.empty()) << model_fixture_path(name);
    EXPECT_TRUE(golden == bytes) << "writer drifted at " << first_difference(golden, bytes);
    // Reserved zero bytes end the record.
    const int reserved = league_reserved_bytes(version);
    EXPECT_EQ(reserved, version >= 223 ? 10 : version == 222 ? 12 : 13);
    EXPECT_EQ(golden.substr(golden.size() - static_cast<size_t>(reserved)), std::string(reserved, '\0'));

    int64 consumed = 0;
    LEAGUE* read = read_league(golden, version, &consumed);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(consumed, static_cast<int64>(golden.size()));
    EXPECT_EQ(read->intl_practice_limit, version >= 218 ? 12 : 10);
    EXPECT_EQ(read->intl_cap_trading, version >= 219 ? 0 : 1);  // else the hard cap's value
    EXPECT_EQ(read->intl_cap_revenue_adjust, 1);
    EXPECT_EQ(read->real_life_league, version >= 221 ? 1 : 0);
    EXPECT_EQ(read->avg_talent_babip, version >= 222 ? 33 : 44);
    EXPECT_EQ(read->aux_short_2, version >= 223 ? -7 : 0);
    EXPECT_EQ(read->intl_bonus_base, version >= 224 ? 300000 : 250000);
    EXPECT_EQ(read->history.size(), 2u);
    EXPECT_EQ(read->rules_luxury_tax, 15);
    const std::string again = write_league(*read, version);
    EXPECT_TRUE(again == golden) << "differs at " << first_difference(again, golden);
    delete made;
    delete read;
  }
  // Zero bytes by version across the older versions too.
  const int32 versions[] = {100, 166, 167, 168, 191, 192, 193, 194, 221, 222, 223, 224};
  const int bytes[] = {0, 0, 20, 16, 16, 15, 14, 13, 13, 12, 10, 10};
  for (size_t i = 0; i < std::size(versions); ++i)
    EXPECT_EQ(league_reserved_bytes(versions[i]), bytes[i]) << versions[i];
}

// Records older than the reader's own range go through the legacy item
// reader, by item number; without one they fail cleanly. The test writer of
// older forms leaves those items out, so a reader that reads nothing for them
// takes its bytes.
void install_pass_through_reader(std::vector<int>* items)
{
  static std::vector<int>* seen = nullptr;
  seen = items;
  LEAGUE::legacy_item_reader = [](LEAGUE*, DATA_DEVICE*, int32, int item, int32*) {
    if (seen)
      seen->push_back(item);
    return true;
  };
}

TEST_F(LeagueIoTest, OlderRecordsNeedTheLegacyItemReader)
{
  LEAGUE* made = make_league();
  const std::string bytes = write_league(*made, 216);
  EXPECT_EQ(read_league(bytes, 216), nullptr);

  std::vector<int> items;
  install_pass_through_reader(&items);
  int64 consumed = 0;
  LEAGUE* read = read_league(bytes, 216, &consumed);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(items, (std::vector<int>{68, 363}));
  EXPECT_EQ(consumed, static_cast<int64>(bytes.size()));
  delete read;

  items.clear();
  read = read_league(write_league(*made, 100), 100);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(items, (std::vector<int>{36, 68, 98, 100, 104, 156, 205, 207, 212, 250, 363}));
  delete read;
  delete made;
}

// The older forms of current items that the record layout itself names, and
// the values set for items an older record lacks.
TEST_F(LeagueIoTest, OlderFormsOfCurrentItems)
{
  install_pass_through_reader(nullptr);
  struct CASE {
    const char* name;
    int32 version;
    std::function<void(LEAGUE&)> set;
    std::function<void(const LEAGUE&)> check;
  } cases[] = {
      {"level 8 stored one lower up to 76", 76, [](LEAGUE& l) { l.league_level = 8; },
       [](const LEAGUE& l) { EXPECT_EQ(l.league_level, 8); }},
      {"level 7 kept from 77", 77, [](LEAGUE& l) { l.league_level = 7; },
       [](const LEAGUE& l) { EXPECT_EQ(l.league_level, 7); }},
      {"tendencies as 16-bit values up to 203", 203,
       [](LEAGUE& l) { l.use_of_relievers = -2; l.sp_hook = -5; l.infield_shifts = -1; l.rotation_mode = 3; },
       [](const LEAGUE& l) {
         EXPECT_EQ(l.use_of_relievers, -2);
         EXPECT_EQ(l.sp_hook, -5);
         EXPECT_EQ(l.infield_shifts, -1);
         EXPECT_EQ(l.rotation_mode, 3);
       }},
      {"evolution years as 32-bit values up to 200", 200,
       [](LEAGUE& l) { l.evolution_last_change_years[5] = 2027; },
       [](const LEAGUE& l) {
         EXPECT_EQ(l.evolution_last_change_years[5], 2027);
         EXPECT_EQ(l.milestone_sb_season, l.milestone_hr_season);  // before 201
       }},
      {"recent-draft trading flag up to 147", 147, [](LEAGUE& l) { l.trading_recent_draft = 1; },
       [](const LEAGUE& l) { EXPECT_EQ(l.trading_recent_draft, 2); }},
      {"recent-draft trading flag clear", 147, [](LEAGUE& l) { l.trading_recent_draft = 0; },
       [](const LEAGUE& l) { EXPECT_EQ(l.trading_recent_draft, 0); }},
      {"recent-draft trading byte from 148", 148, [](LEAGUE& l) { l.trading_recent_draft = 1; },
       [](const LEAGUE& l) { EXPECT_EQ(l.trading_recent_draft, 1); }},
      {"dropped values up to 94", 94, [](LEAGUE& l) { l.use_precalculated_modifiers = 1; },
       [](const LEAGUE& l) { EXPECT_EQ(l.use_precalculated_modifiers, 1); }},
      {"dropped bytes 168 to 207", 180, [](LEAGUE& l) { l.card_team_cap = 77; },
       [](const LEAGUE& l) { EXPECT_EQ(l.card_team_cap, 77); }},
      {"items a version-76 record lacks", 76, [](LEAGUE& l) { l.years_max = 9; l.spring_limit = 20; },
       [](const LEAGUE& l) {
         EXPECT_EQ(l.years_max, 15);
         EXPECT_EQ(l.spring_limit, 60);
         EXPECT_EQ(l.milestone_hr_career, 300);
         EXPECT_EQ(l.milestone_sb_career, 500);
         EXPECT_STREQ(l.offense_award_name.c_str(), "Platinum Stick Award");
         EXPECT_EQ(l.asg_roster, 0);
         EXPECT_EQ(l.draft_negotiate, 5);
         EXPECT_EQ(l.qo_value, l.rules_player_salary[6]);
         EXPECT_EQ(l.intl_practice_limit, 10);
         EXPECT_EQ(l.intl_bonus_base, 250000);
       }},
      {"items a version-7 record lacks", 7, [](LEAGUE& l) { l.batter_il = 3; },
       [](const LEAGUE& l) {
         EXPECT_EQ(l.batter_il, 15);
         EXPECT_EQ(l.pitcher_il, 15);
         EXPECT_EQ(l.position_error_modifiers[4], l.error_modifier);
         EXPECT_EQ(l.random_rookies_min_year, 1876);
         EXPECT_EQ(l.random_rookies_max_year, 2022);
         for (int32 seed : l.news_seeds) {
           EXPECT_GE(seed, 1);
           EXPECT_LE(seed, 10000000);
         }
       }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    LEAGUE* made = make_league();
    c.set(*made);
    const std::string bytes = write_league(*made, c.version);
    int64 consumed = 0;
    LEAGUE* read = read_league(bytes, c.version, &consumed);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(consumed, static_cast<int64>(bytes.size()));
    c.check(*read);
    EXPECT_EQ(read->history.size(), 2u);
    delete made;
    delete read;
  }
}

// World files of version 3 or less end the league record after its histories.
TEST_F(LeagueIoTest, ShortRecordModeEndsAfterTheHistories)
{
  LEAGUE* made = make_league();
  made->scouting_baseline = 123;
  const std::string bytes = write_league(*made);
  league_short_record_mode = true;
  int64 consumed = 0;
  LEAGUE* read = read_league(bytes, LEAGUE_SAVE_VERSION, &consumed);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->history.size(), 2u);
  EXPECT_EQ(read->scouting_baseline, LEAGUE().scouting_baseline);
  EXPECT_LT(consumed, static_cast<int64>(bytes.size()));
  // The next item in the data is the baseline.
  int32 next = 0;
  std::memcpy(&next, bytes.data() + consumed, 4);
  EXPECT_EQ(next, 123);
  delete made;
  delete read;
}

// Bad input: cut short at every byte, negative counts, out-of-range league
// ids and unknown versions all fail with the device's error flag set.
TEST_F(LeagueIoTest, DamagedInputFailsCleanly)
{
  LEAGUE* made = make_league();
  const std::string whole = write_league(*made);
  for (size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_EQ(read_league(whole.substr(0, cut)), nullptr) << "cut at " << cut;

  struct CASE {
    const char* name;
    std::function<void(LEAGUE&)> mark;  // puts 0x5A5A5A.. after the count
    int32 mark_value;
    int back;
  } cases[] = {
      {"league value count", [](LEAGUE& l) { static_cast<LEAGUE_VALUE*>(l.league_values.get(0))->position = 0x5B;
                                             static_cast<LEAGUE_VALUE*>(l.league_values.get(0))->value = 0x5A5A5A11; },
       0x5A5A5A11, 5},
      {"sub-league count", [](LEAGUE& l) { l.get_sub_league(0)->sub_league_id = 0x5A5A5A12; }, 0x5A5A5A12, 4},
      {"accomplishment count",
       [](LEAGUE& l) { static_cast<LEAGUE_ACCOMPLISHMENT*>(l.accomplishments.get(0))->player_id = 0x5A5A5A13; },
       0x5A5A5A13, 4},
      {"history count", [](LEAGUE& l) { l.history[1999]->league_id = 0x5A5A5A14; }, 0x5A5A5A14, 4},
      {"transaction count",
       [](LEAGUE& l) { static_cast<LEAGUE_TRANS*>(l.transactions.get(0))->player_id = 0x5A5A5A15; }, 0x5A5A5A15, 4},
      {"all-star vote count",
       [](LEAGUE& l) { static_cast<ALLSTAR_VOTE*>(l.allstar_votes[1][13].get(0))->player_id = 0x5A5A5A16; },
       0x5A5A5A16, 4},
      {"league id -1", [](LEAGUE& l) { l.league_id = 0x5A5A5A17; }, 0x5A5A5A17, -1},
      {"league id -3", [](LEAGUE& l) { l.league_id = 0x5A5A5A18; }, 0x5A5A5A18, -2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    LEAGUE* l = make_league();
    c.mark(*l);
    std::string bytes = write_league(*l);
    const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&c.mark_value), 4));
    ASSERT_NE(at, std::string::npos);
    if (c.back == -1)
      poke32(bytes, at, -1);
    else if (c.back == -2)
      poke32(bytes, at, -3);
    else
      poke32(bytes, at - static_cast<size_t>(c.back), -1);
    EXPECT_EQ(read_league(bytes), nullptr);
    delete l;
  }

  for (int32 version : {0, -4, 225, 1000}) {
    MEMORY_DEVICE device(whole);
    LEAGUE target;
    EXPECT_FALSE(target.read_version(&device, version)) << version;
    EXPECT_TRUE(device.has_error());
    MEMORY_DEVICE out;
    EXPECT_FALSE(target.write_version(&out, version)) << version;
  }
  delete made;
}

// The historical database check after the histories.
TEST_F(LeagueIoTest, HistoricalDatabaseCheck)
{
  namespace fs = std::filesystem;
  MODEL_TEST_FOLDERS folders;
  const std::string own = folders.root() + "/own_stats";
  const std::string cust_stats = folders.cust_data() + "/stats";
  const std::string app_stats = folders.root() + "/app_data/stats";

  struct CASE {
    const char* name;
    bool own_folder, own_file, cust_folder, cust_file, app_folder;
    bool online, full_load, historical;
    const char* expected_path;  // "own", "cust", "app" or "keep"
    bool message;
  } cases[] = {
      {"own folder with the file", true, true, true, true, true, false, true, true, "own", false},
      {"own folder without the file", true, false, true, true, true, false, true, true, "own", true},
      {"missing path, custom stats", false, false, true, true, true, false, true, true, "cust", false},
      {"missing path, custom stats lacks the file", false, false, true, false, true, false, true, true, "cust", true},
      {"missing path, app stats", false, false, false, false, true, false, true, true, "app", true},
      {"nothing at all", false, false, false, false, false, false, true, true, "keep", false},
      {"online league", false, false, false, false, false, true, true, true, "keep", false},
      {"world template", false, false, false, false, false, false, false, true, "keep", false},
      {"not historical", false, false, false, false, false, false, true, false, "keep", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    for (const std::string& p : {own, cust_stats, app_stats})
      fs::remove_all(p, ignored);
    if (c.own_folder)
      fs::create_directories(own);
    if (c.own_file)
      write_file_bytes(own + "/historical_database.odb", "x");
    if (c.cust_folder)
      fs::create_directories(cust_stats);
    if (c.cust_file)
      write_file_bytes(cust_stats + "/historical_database.odb", "x");
    if (c.app_folder)
      fs::create_directories(app_stats);

    DATABASE db(nullptr);
    db.world = new WORLD;
    db.world->online = c.online;
    current_database = &db;
    league_full_load = c.full_load;
    league_pending_message.kind = 0;
    league_pending_message.text.clear();

    LEAGUE* made = make_league();
    made->historical_league = c.historical;
    made->rules_historical_import_rookies = 1;
    const std::string stored = c.own_folder ? own : folders.root() + "/gone";
    made->historical_import_path.set(stored.c_str());
    LEAGUE* read = read_league(write_league(*made));
    ASSERT_NE(read, nullptr);
    const std::string expected = std::string(c.expected_path) == "own"    ? own
                                 : std::string(c.expected_path) == "cust" ? cust_stats
                                 : std::string(c.expected_path) == "app"  ? app_stats
                                                                          : stored;
    EXPECT_EQ(fs::path(read->historical_import_path.c_str()), fs::path(expected));
    if (c.message) {
      EXPECT_EQ(league_pending_message.kind, 21);
      const std::string text = league_pending_message.text.c_str();
      EXPECT_EQ(text, "Unable to open the historical database file historical_database.odb in '" +
                          std::string(read->historical_import_path.c_str()) +
                          "'! Please check your database path in Game Options/League Setup/Historical!");
    } else {
      EXPECT_EQ(league_pending_message.kind, 0);
    }
    delete made;
    delete read;
    current_database = nullptr;
  }
  league_full_load = true;

  // A message already waiting stays.
  EXPECT_TRUE(post_league_pending_message(5, "first"));
  EXPECT_FALSE(post_league_pending_message(21, "second"));
  EXPECT_STREQ(league_pending_message.text.c_str(), "first");
}

}  // namespace
