// The program's start-up, as main() runs it but without a window, leaves no
// service of a lower layer empty that built code provides; the slots still
// empty are exactly those whose code is not built, each with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ruft_libs/platform/support/shell_test_display.h"
#include "app_fatal.h"
#include "app_framework.h"
#include "app_settings.h"
#include "loading_sequence.h"
#include "model_services.h"
#include "msgbox.h"
#include "mytools_services.h"
#include "platform.h"
#include "sim_services.h"

namespace {

std::vector<std::string> fatal_stops;
void keep_stop(const char* text, int) { fatal_stops.push_back(text ? text : ""); }
void no_message_box(const char*, const char*) {}

class StartupServices : public ::testing::Test {
 protected:
  void SetUp() override
  {
    home = shell_test::make_private_home();
    reset_app_settings();
    reset_loading_sequence();
    FATAL_STARTUP_HOOKS hooks;
    hooks.show_message = no_message_box;
    hooks.stop = keep_stop;
    set_fatal_startup_hooks(&hooks);
    server_mode = true;
  }
  void TearDown() override
  {
    if (application)
      destroy_application();
    EXPECT_TRUE(fatal_stops.empty()) << fatal_stops.front();
    set_fatal_startup_hooks(nullptr);
    set_msgbox_hook(nullptr);
    reset_app_settings();
    server_mode = false;
    shell_test::remove_tree(home);
  }
  // main() without the shell's window: the installers, then the application.
  void start()
  {
    install_sim_services();
    std::string program = "varo";
    char* argv[] = {program.data(), nullptr};
    create_application(1, argv);
    ASSERT_NE(application, nullptr);
    ASSERT_TRUE(application->is_started());
  }
  std::string home;
};

void expect_slots_as_built(const char* layer, const SERVICE_SLOTS& slots)
{
  ASSERT_FALSE(slots.empty()) << layer;
  for (const SERVICE_SLOT& slot : slots) {
    if (slot.left_empty_because)
      EXPECT_FALSE(slot.filled) << layer << ": " << slot.name
                                << " is filled now; its reason to stay empty is out of date ("
                                << slot.left_empty_because << ")";
    else
      EXPECT_TRUE(slot.filled) << layer << ": start-up leaves " << slot.name << " empty";
  }
}

}  // namespace

TEST_F(StartupServices, EveryServiceOfTheBuiltCodeIsInstalled)
{
  start();
  expect_slots_as_built("mytools", mytools_service_slots());
  expect_slots_as_built("model", model_service_slots());
}
