// The online-league accounts data files: keys, scrambling, and the reader's
// checks of the check word and the world key.
#include <gtest/gtest.h>

#include "accounts_data.h"
#include "config_file.h"
#include "database.h"
#include "human_manager.h"
#include "support/model_test_support.h"
#include "world.h"

namespace {

class AccountsTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    DATABASE::use_sql_db_in_newly_created_databases = false;
    db = new DATABASE("Online");
    ASSERT_TRUE(db->prepare_game_folders());
    db->world = new WORLD;
    db->world->world_tag.set("KEY-OF-THIS-WORLD");
    db->world->accounts.league_upload.host.set("ftp.example.org");
    db->world->accounts.league_upload.password.set("secret");
    db->world->accounts.league_download.port = 2121;
    db->world->accounts.mysql_table.set("reports");
    auto* manager = new HUMAN_MANAGER;
    manager->commissioner = 1;
    db->add_human_manager(manager);
  }
  void TearDown() override
  {
    delete db;
    DATABASE::use_sql_db_in_newly_created_databases = true;
  }
  std::string config_value(const char* key)
  {
    char buffer[1024] = {};
    db->config_file->read(*db->get_folder(DBF_SETTINGS), key, buffer);
    return buffer;
  }
  void set_config(const char* key, const char* value)
  {
    db->config_file->write(*db->get_folder(DBF_SETTINGS), key, value);
  }
  std::string file_bytes(const char* name)
  {
    return read_file_bytes(db->get_folder(DBF_SETTINGS)->get_full_path(name));
  }

  MODEL_TEST_FOLDERS dirs;
  DATABASE* db = nullptr;
};

}  // namespace

TEST(AccountsScramble, ThreeCharactersPerByteAndReversible)
{
  RUFT_STRING scrambled, plain;
  get_encrypted_string(&scrambled, "pass word", "key");
  EXPECT_EQ(scrambled.get_length(), 27);
  EXPECT_EQ(scrambled.c_str()[2], ' ');
  EXPECT_TRUE(get_decrypted_string(&plain, scrambled.c_str(), "key"));
  EXPECT_EQ(plain, "pass word");
  EXPECT_TRUE(get_decrypted_string(&plain, scrambled.c_str(), "other"));
  EXPECT_NE(plain, "pass word");
  EXPECT_FALSE(get_decrypted_string(&plain, "4G ", "key"));
}

TEST_F(AccountsTest, CommissionerFileWritesDefaultKeyAndReadsBack)
{
  EXPECT_EQ(config_value("key_commish"), "");
  ASSERT_TRUE(db->save_accounts_data(true, false));
  EXPECT_EQ(config_value("key_commish"), ACCOUNTS_DEFAULT_KEY_COMMISH);
  EXPECT_EQ(file_bytes(ACCOUNTS_COMMISH_FILE_NAME).find("secret"), std::string::npos);

  db->world->accounts.league_upload.host.set("changed");
  ASSERT_TRUE(read_accounts_data(db, true));
  EXPECT_STREQ(db->world->accounts.league_upload.host.c_str(), "ftp.example.org");
  EXPECT_STREQ(db->world->accounts.league_upload.password.c_str(), "secret");
  EXPECT_STREQ(db->world->accounts.mysql_table.c_str(), "reports");
}

TEST_F(AccountsTest, KeysDecideWhoCanReadTheGmFile)
{
  set_config("key_gms", "FirstKeyFirstKey1234");
  ASSERT_TRUE(db->save_accounts_data(false, false));
  std::string first = file_bytes(ACCOUNTS_GMS_FILE_NAME);
  // White space around the key scrambles like the key without it.
  set_config("key_gms", "  FirstKeyFirstKey1234 ");
  ASSERT_TRUE(db->save_accounts_data(false, false));
  EXPECT_EQ(file_bytes(ACCOUNTS_GMS_FILE_NAME).substr(111), first.substr(111));

  set_config("key_gms", "OtherKeyOtherKey5678");
  EXPECT_FALSE(read_accounts_data(db, false));  // check word does not unscramble
  ASSERT_TRUE(db->save_accounts_data(false, false));
  EXPECT_NE(file_bytes(ACCOUNTS_GMS_FILE_NAME).substr(173), first.substr(173));
  EXPECT_TRUE(read_accounts_data(db, false));

  // A file of another league fails the world-key check.
  db->world->world_tag.set("ANOTHER-WORLD");
  EXPECT_FALSE(read_accounts_data(db, false));
}

TEST_F(AccountsTest, OnlyTheCommissionerWritesUnlessForced)
{
  static_cast<HUMAN_MANAGER*>(db->human_managers.get(0))->commissioner = 0;
  EXPECT_FALSE(db->save_accounts_data(true, false));
  EXPECT_FALSE(db->save_accounts_data(false, false));
  EXPECT_FALSE(path_exists(db->get_folder(DBF_SETTINGS)->get_full_path(ACCOUNTS_GMS_FILE_NAME)));
  EXPECT_TRUE(db->save_accounts_data(false, true));
  EXPECT_TRUE(path_exists(db->get_folder(DBF_SETTINGS)->get_full_path(ACCOUNTS_GMS_FILE_NAME)));
}
