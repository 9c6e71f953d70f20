// The online-league connection settings a world holds, and the scrambling of
// the two accounts data files (accountsdata_commish.dat for the
// commissioner, accountsdata_gms.dat for the general managers), which
// DATABASE::save_accounts_data writes and read_accounts_data reads.
#pragma once

#include "ruft_string.h"
#include "ruft_types.h"

class CONFIG_FILE;
class DATABASE;
class FOLDER;

// One FTP account group.
struct ONLINE_LEAGUE_FTP_ACCOUNT {
  RUFT_STRING host;
  RUFT_STRING user_name;
  RUFT_STRING password;
  RUFT_STRING path;
  RUFT_STRING text_1;  // league file name, or a further text of the group
  RUFT_STRING text_2;  // league file URL, reports URL, or a further text
  int32 port = 21;
  int32 number = 0;
  uint8 flag = 0;             // for the download: use FTP for the league file
  uint8 connection_mode = 2;  // 1 active, 2 passive
  uint8 security = 0;         // 0 standard FTP, 1 SSL, 2 TLS
};

struct ONLINE_LEAGUE_ACCOUNTS {
  ONLINE_LEAGUE_FTP_ACCOUNT league_upload;    // commissioner: league file upload
  ONLINE_LEAGUE_FTP_ACCOUNT report_upload;    // commissioner: reports
  ONLINE_LEAGUE_FTP_ACCOUNT league_download;  // general managers: league file
  ONLINE_LEAGUE_FTP_ACCOUNT team_transfer;    // general managers: team files
  RUFT_STRING mail_user_name;
  RUFT_STRING mail_password;
  RUFT_STRING mail_sender_address;
  RUFT_STRING mail_smtp_server;
  RUFT_STRING mail_sender_name;
  int32 mail_smtp_port = 25;
  uint8 mail_use_ssl = 0;
  RUFT_STRING mysql_database;
  RUFT_STRING mysql_host;
  RUFT_STRING mysql_port;
  RUFT_STRING mysql_user;
  RUFT_STRING mysql_password;
  RUFT_STRING mysql_reports_url;
  RUFT_STRING mysql_reports_path;
  RUFT_STRING mysql_table;
};

constexpr const char* ACCOUNTS_COMMISH_FILE_NAME = "accountsdata_commish.dat";
constexpr const char* ACCOUNTS_GMS_FILE_NAME = "accountsdata_gms.dat";
constexpr const char* ACCOUNTS_DEFAULT_KEY_COMMISH = "Qm3pWv8xRt2nLc6yBe4k";
constexpr const char* ACCOUNTS_DEFAULT_KEY_GMS = "Ty5hNc2wPd9uKm7rVa3j";

// The fixed text that completes a file's scrambling key. A setting of the
// application configuration ("accounts_key_suffix"); its default keeps
// existing files readable.
extern RUFT_STRING accounts_key_suffix;
void read_accounts_key_suffix(CONFIG_FILE* config, const FOLDER& folder);

// Keyed scramble of a text: three characters per byte ("%02X "), reversible
// with the same key. An empty key leaves the bytes as they are.
void get_encrypted_string(RUFT_STRING* out, const char* text, const char* key);
// The reverse; false for a text that is not in the scrambled form.
bool get_decrypted_string(RUFT_STRING* out, const char* text, const char* key);

// Reads one accounts file of the game's settings folder into the world
// (the accounts import of the maintenance functions). A missing or empty
// file succeeds without changing anything; a wrong check word or another
// world's key fails.
bool read_accounts_data(DATABASE* db, bool commissioner_file);
