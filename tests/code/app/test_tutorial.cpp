// Tutorial data: reading tutorial_data.xml, the seen-steps file, the rules
// that pick a page's steps, entering pages during a walkthrough, the box
// geometry and title; and the usage counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "folder.h"
#include "msgbox.h"
#include "tutorial.h"

namespace {

const char* const tutorial_xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<TUTORIAL_DATA fileversion="3">
  <TI i="1" pid="13" tid="2" sf="1" ena="1" nid="0"><EN>League{nl}home</EN><KR>K1</KR><LINK>see more</LINK></TI>
  <TI i="2" pid="13" tid="2" sf="2" ena="1"><EN>Second</EN></TI>
  <TI i="3" pid="13" sf="1" ena="1"><EN>Default tab</EN>
  <TI i="4" pid="3" tid="0" sf="1" ena="1" nid="5"><EN>Walk one</EN><ENGROUP>Quick start</ENGROUP><ESGROUP>Inicio</ESGROUP></TI>
  <TI i="5" pid="4" tid="0" sf="1" ena="1" nid="6"><EN>Walk two</EN><ENGROUP>Quick start</ENGROUP></TI>
  <TI i="6" pid="13" tid="2" sf="3" ena="0"><EN>Disabled</EN></TI>
  <TI i="7" pid="13" tid="2" sf="4" ena="1" im="1"><EN>Hidden</EN></TI>
  <TI i="8" pid="13" tid="2" sf="5" ena="1" kx="1"><EN>Card mode</EN></TI>
  <TI i="9" pid="13" tid="2" sf="6" ena="1"><KR>No English</KR></TI>
  </TI>
  <UNKNOWN/>
</TUTORIAL_DATA>
)";

class Tutorial : public ::testing::Test {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/varo_tutorial_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    ASSERT_TRUE(folder.set_path(pattern));
    std::ofstream(home + "/tutorial_data.xml") << tutorial_xml;
    set_tutorial_card_mode([] { return false; });
    tutorial_state.current_group.clear();
    ASSERT_TRUE(load_tutorial_data(&folder, &folder));
  }
  void TearDown() override
  {
    clear_tutorial_data();
    clear_usage_events();
    set_tutorial_card_mode(nullptr);
    tutorial_state = TUTORIAL_STATE();
    std::system(("rm -rf '" + home + "'").c_str());
  }
  std::string home;
  FOLDER folder;
};

TEST_F(Tutorial, StepsAreReadWithTheirDefaults)
{
  EXPECT_STREQ(tutorial_data.file_version.c_str(), "3");
  ASSERT_EQ(tutorial_data.steps.size(), 8u);  // step 9 has no English text
  const TUTORIAL_STEP* first = tutorial_data.steps[0];
  EXPECT_STREQ(first->get_text(1), "League\nhome");
  EXPECT_STREQ(first->get_text(2), "K1");
  EXPECT_STREQ(first->link, "see more");
  EXPECT_EQ(first->group[TUTORIAL_EN], nullptr);
  const TUTORIAL_STEP* second = tutorial_data.steps[1];
  EXPECT_STREQ(second->get_text(2), "Second");  // no Korean text: English
  EXPECT_EQ(second->link, nullptr);
  // Step 3 is not closed before the next TI and has no tid.
  const TUTORIAL_STEP* third = find_tutorial_step_by_id(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->tab, TUTORIAL_DEFAULT_TAB);
  EXPECT_STREQ(third->get_text(1), "Default tab");
  EXPECT_STREQ(find_tutorial_step_by_id(4)->group[TUTORIAL_ES], "Inicio");
}

TEST_F(Tutorial, PageStepsFollowTabCardModeImAndGroup)
{
  EXPECT_EQ(count_page_tutorial_steps(13, 2), 2);  // not disabled, im or card mode
  EXPECT_EQ(find_page_tutorial_step_id(13, 2, 2), 2);
  EXPECT_EQ(find_page_tutorial_step_id(13, 2, 3), 0);
  EXPECT_EQ(count_page_tutorial_steps(13, TUTORIAL_DEFAULT_TAB), 1);
  EXPECT_EQ(count_page_tutorial_steps(3, 0), 0);  // walkthrough steps only in their group
  tutorial_state.current_group.set("Inicio");
  EXPECT_EQ(count_page_tutorial_steps(3, 0), 1);
  EXPECT_EQ(count_page_tutorial_steps(13, 2), 0);
  set_tutorial_card_mode([] { return true; });
  tutorial_state.current_group.clear();
  EXPECT_EQ(find_page_tutorial_step_id(13, 2, 5), 8);

  EXPECT_TRUE(tutorial_step_in_group(tutorial_data.steps[0], ""));
  EXPECT_FALSE(tutorial_step_in_group(tutorial_data.steps[0], "Quick start"));
  EXPECT_TRUE(tutorial_step_in_group(find_tutorial_step_by_id(5), "Quick start"));
}

TEST_F(Tutorial, SeenStepsRoundTripAndMissingFilesKeepTheTable)
{
  find_tutorial_step_by_id(2)->shown = 1;
  find_tutorial_step_by_id(5)->shown = 1;
  ASSERT_TRUE(save_tutorial_seen_steps(&folder));
  std::ifstream in(home + "/tutorials.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.size(), 1u + 4 + 4 + 8 * 5);

  ASSERT_TRUE(load_tutorial_data(&folder, &folder));
  EXPECT_EQ(find_tutorial_step_by_id(2)->shown, 1);
  EXPECT_EQ(find_tutorial_step_by_id(5)->shown, 1);
  EXPECT_EQ(find_tutorial_step_by_id(1)->shown, 0);

  reset_tutorial_group("Quick start");
  EXPECT_EQ(find_tutorial_step_by_id(5)->shown, 0);
  EXPECT_EQ(find_tutorial_step_by_id(2)->shown, 1);
  reset_page_tutorial_steps(13, 2);
  EXPECT_EQ(find_tutorial_step_by_id(2)->shown, 0);

  // A short file: the steps read before the cut keep their flags.
  std::string cut = bytes.substr(0, 1 + 8 + 5 + 3);
  std::ofstream(home + "/tutorials.dat", std::ios::binary) << cut;
  find_tutorial_step_by_id(1)->shown = 0;
  EXPECT_FALSE(load_tutorial_seen_steps(&folder));

  // A missing data file leaves no tutorial.
  ASSERT_TRUE(folder.delete_file("tutorial_data.xml"));
  EXPECT_FALSE(load_tutorial_data(&folder, &folder));
  EXPECT_TRUE(tutorial_data.steps.empty());
}

TEST_F(Tutorial, EnteringPagesDuringAWalkthrough)
{
  // Per-screen tutorials off and no walkthrough: nothing is shown.
  TUTORIAL_ENTER_RESULT r = tutorial_enter_page(13, 2, 1, false, false);
  EXPECT_FALSE(r.show);
  r = tutorial_enter_page(13, 2, 1, true, false);
  EXPECT_TRUE(r.show);

  // A walkthrough still shows its steps with the tutorials off.
  tutorial_state.current_group.set("Quick start");
  r = tutorial_enter_page(3, 0, 1, false, false);
  EXPECT_TRUE(r.show);
  bool unfinished = false;
  TUTORIAL_STEP* step = tutorial_due_step(3, 0, 1, false, &unfinished);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->step_id, 4);
  step->shown = 1;

  // Leaving for a page that is not the next step warns once ...
  r = tutorial_enter_page(13, 2, 1, false, false);
  EXPECT_TRUE(r.warn);
  EXPECT_TRUE(r.resume);
  EXPECT_FALSE(r.show);
  r = tutorial_enter_page(13, 2, 1, false, r.resume);
  EXPECT_FALSE(r.warn);

  // ... and the page of the next step shows it.
  r = tutorial_enter_page(4, 0, 1, false, false);
  EXPECT_FALSE(r.warn);
  EXPECT_TRUE(r.show);
  step = tutorial_due_step(4, 0, 1, false, &unfinished);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->step_id, 5);

  // Coming back with the resume flag finds the current step's position.
  tutorial_state.current_step = find_tutorial_step_by_id(4);
  r = tutorial_enter_page(3, 0, 1, false, true);
  EXPECT_TRUE(r.show);
  EXPECT_EQ(r.tutorial_step, 1);
}

TEST_F(Tutorial, ShownStepsAreNotDueAgainAndBoxesFitTheScreen)
{
  bool unfinished = false;
  TUTORIAL_STEP* step = tutorial_due_step(13, 2, 1, false, &unfinished);
  ASSERT_NE(step, nullptr);
  step->shown = 1;
  tutorial_state.current_step = nullptr;
  EXPECT_EQ(tutorial_due_step(13, 2, 1, false, &unfinished), nullptr);
  unfinished = true;
  EXPECT_EQ(tutorial_due_step(13, 2, 1, false, &unfinished), step);
  EXPECT_FALSE(unfinished);

  EXPECT_STREQ(tutorial_box_title(1, 1).c_str(), "SCREEN TUTORIAL");
  EXPECT_STREQ(tutorial_box_title(2, 3).c_str(), "SCREEN TUTORIAL (2 of 3)");
  struct BUTTONS {
    int position, count;
    int32 second;
  } buttons[] = {{1, 1, TUTORIAL_EVENT_OK}, {1, 3, TUTORIAL_EVENT_NEXT}, {3, 3, TUTORIAL_EVENT_OK}};
  for (const BUTTONS& b : buttons) {
    TUTORIAL_BOX_BUTTON out[2];
    tutorial_box_buttons(b.position, b.count, out);
    EXPECT_EQ(out[0].event, TUTORIAL_EVENT_DISABLE);
    EXPECT_STREQ(out[0].text, "Disable Tutorial");
    EXPECT_EQ(out[1].event, b.second) << b.position << "/" << b.count;
  }

  TUTORIAL_BOX box = tutorial_box_geometry(1200, 900, 20, false, 0, 0, 0, 0);
  EXPECT_EQ(box.x, 200);
  EXPECT_EQ(box.width, 800);
  EXPECT_EQ(box.height, 160);
  EXPECT_EQ(box.y, 370);
  box = tutorial_box_geometry(1200, 900, 20, true, 500, 400, 100, 40);  // room above
  EXPECT_EQ(box.height, 140);
  EXPECT_EQ(box.y, 400 - 5 - 140);
  EXPECT_EQ(box.x, 550 - 300);
  box = tutorial_box_geometry(1200, 900, 20, true, 1150, 10, 40, 20);  // below, near the edge
  EXPECT_EQ(box.y, 35);
  EXPECT_EQ(box.width, 480);
  EXPECT_LE(box.x + box.width, 1200 - 8);
  box = tutorial_box_geometry(1200, 300, 20, true, 100, 20, 100, 260);  // beside
  EXPECT_EQ(box.height, 180);
  EXPECT_EQ(box.x, 205);
}

TEST_F(Tutorial, UsageCounts)
{
  record_usage_event(USAGE_PAGE, 13002);
  record_usage_event(USAGE_PAGE, 13002);  // the same page twice in a row
  record_usage_event(USAGE_PAGE, 3000);
  record_usage_event(USAGE_PAGE, 13002);
  EXPECT_EQ(get_usage_count(USAGE_PAGE, 13002), 2u);
  EXPECT_EQ(get_usage_count(USAGE_PAGE, 3000), 1u);
  record_usage_event(USAGE_FEATURE, 4);
  record_usage_event(USAGE_FEATURE, 4);  // features count every time
  EXPECT_EQ(get_usage_count(USAGE_FEATURE, 4), 2u);
  ASSERT_EQ(usage_statistics.events.size(), 3u);
  EXPECT_EQ(usage_statistics.events[0]->id, 13002);  // order of first use

  usage_statistics.events[0]->count = USAGE_COUNT_MAX;
  record_usage_event(USAGE_PAGE, 1);
  record_usage_event(USAGE_PAGE, 13002);
  EXPECT_EQ(get_usage_count(USAGE_PAGE, 13002), USAGE_COUNT_MAX);
  clear_usage_events();
  EXPECT_EQ(get_usage_count(USAGE_PAGE, 3000), 0u);
}

}  // namespace
