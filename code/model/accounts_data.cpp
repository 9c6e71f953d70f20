// The online-league accounts data files: DATABASE::save_accounts_data, the
// keyed scramble of their texts and the reader of the accounts import.
#include "accounts_data.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "config_file.h"
#include "data_file.h"
#include "database.h"
#include "human_manager.h"
#include "saved_game_file.h"
#include "trace_log.h"
#include "world.h"

RUFT_STRING accounts_key_suffix("K7pX2mQ9vZ");

void read_accounts_key_suffix(CONFIG_FILE* config, const FOLDER& folder)
{
  char buffer[1024];
  if (config && config->read(folder, "accounts_key_suffix", buffer) && buffer[0]) {
    accounts_key_suffix.set(buffer);
    accounts_key_suffix.trim_left();
    accounts_key_suffix.trim_right();
  }
}

namespace {

constexpr const char* check_word = "VRLG";
constexpr int32 group_end = 1234;

uint8 key_byte(const char* key, size_t length, size_t i)
{
  return static_cast<uint8>((length ? static_cast<uint8>(key[i % length]) : 0) + i * 7);
}

}  // namespace

void get_encrypted_string(RUFT_STRING* out, const char* text, const char* key)
{
  if (!out)
    return;
  std::string scrambled;
  size_t key_length = key ? std::strlen(key) : 0;
  size_t length = text ? std::strlen(text) : 0;
  char cell[4];
  for (size_t i = 0; i < length; ++i) {
    uint8 value = static_cast<uint8>(text[i]) ^ key_byte(key, key_length, i);
    std::snprintf(cell, sizeof cell, "%02X ", value);
    scrambled += cell;
  }
  out->set(scrambled.c_str());
}

bool get_decrypted_string(RUFT_STRING* out, const char* text, const char* key)
{
  if (!out)
    return false;
  out->clear();
  size_t length = text ? std::strlen(text) : 0;
  if (length % 3 != 0)
    return false;
  size_t key_length = key ? std::strlen(key) : 0;
  std::string plain;
  for (size_t i = 0; i < length / 3; ++i) {
    const char* cell = text + i * 3;
    if (!std::isxdigit(static_cast<unsigned char>(cell[0])) ||
        !std::isxdigit(static_cast<unsigned char>(cell[1])) || cell[2] != ' ')
      return false;
    unsigned value = 0;
    std::sscanf(cell, "%2X", &value);
    plain += static_cast<char>(static_cast<uint8>(value) ^ key_byte(key, key_length, i));
  }
  out->set(plain.c_str());
  return true;
}

namespace {

// Builds the scrambling key from the configuration key (its default written
// first when missing) and the fixed suffix.
bool make_scrambling_key(DATABASE* db, bool commissioner_file, RUFT_STRING* key)
{
  CONFIG_FILE* config = db->config_file;
  FOLDER* settings = db->get_folder(DBF_SETTINGS);
  if (!config || !settings)
    return false;
  const char* name = commissioner_file ? "key_commish" : "key_gms";
  char buffer[1024] = {};
  RUFT_STRING value;
  if (config->read(*settings, name, buffer))
    value.set(buffer);
  value.trim_left();
  value.trim_right();
  if (value.is_empty()) {
    value.set(commissioner_file ? ACCOUNTS_DEFAULT_KEY_COMMISH : ACCOUNTS_DEFAULT_KEY_GMS);
    config->write(*settings, name, value.c_str());
  }
  *key = value;
  key->append(accounts_key_suffix);
  return true;
}

// Reads or writes the body of one accounts file.
class ACCOUNTS_IO {
 public:
  ACCOUNTS_IO(DATA_DEVICE* on_device, bool write, const RUFT_STRING& scrambling_key)
      : device(on_device), writing(write), key(scrambling_key)
  {
  }
  bool ok() const { return good; }

  ACCOUNTS_IO& text(RUFT_STRING& value)
  {
    if (!good)
      return *this;
    RUFT_STRING stored;
    if (writing) {
      get_encrypted_string(&stored, value.c_str(), key.c_str());
      good = stored.put_to_data_device(device);
    } else {
      good = stored.get_from_data_device(device) &&
             get_decrypted_string(&value, stored.c_str(), key.c_str());
    }
    return *this;
  }
  ACCOUNTS_IO& number(int32& value)
  {
    if (good)
      good = writing ? device->put_32bit(value) : device->get_32bit(value);
    return *this;
  }
  ACCOUNTS_IO& byte(uint8& value)
  {
    if (good)
      good = writing ? device->put_8bit(value) : device->get_8bit(value);
    return *this;
  }
  ACCOUNTS_IO& end_marker()
  {
    int32 marker = group_end;
    number(marker);
    if (good && marker != group_end)
      good = false;
    return *this;
  }
  ACCOUNTS_IO& group(ONLINE_LEAGUE_FTP_ACCOUNT& a)
  {
    text(a.host).text(a.user_name).text(a.password).text(a.path).text(a.text_1).text(a.text_2);
    return number(a.port).number(a.number).byte(a.flag).byte(a.connection_mode).byte(a.security);
  }

 private:
  DATA_DEVICE* device;
  bool writing;
  const RUFT_STRING& key;
  bool good = true;
};

// Both files' bodies after the check word and the world key.
void transfer_body(ACCOUNTS_IO& io, ONLINE_LEAGUE_ACCOUNTS& a, bool commissioner_file)
{
  if (!commissioner_file) {
    io.group(a.league_download).end_marker();
    io.group(a.team_transfer).end_marker();
    return;
  }
  io.group(a.league_upload).end_marker();
  io.group(a.report_upload).end_marker();
  io.text(a.mail_user_name).text(a.mail_password).text(a.mail_sender_address);
  io.text(a.mail_smtp_server).text(a.mail_sender_name).number(a.mail_smtp_port);
  io.byte(a.mail_use_ssl).end_marker();
  io.text(a.mysql_database).text(a.mysql_host).text(a.mysql_port).text(a.mysql_user);
  io.text(a.mysql_password).text(a.mysql_reports_url).text(a.mysql_reports_path);
  io.text(a.mysql_table).end_marker();
}

}  // namespace

bool DATABASE::save_accounts_data(bool commissioner_file, bool force)
{
  if (!force && !(current_manager && current_manager->is_commish()))
    return false;
  const char* name = commissioner_file ? ACCOUNTS_COMMISH_FILE_NAME : ACCOUNTS_GMS_FILE_NAME;
  int version = commissioner_file ? ACCOUNTS_COMMISH_FILE_VERSION : ACCOUNTS_GMS_FILE_VERSION;
  FOLDER* settings = get_folder(DBF_SETTINGS);
  if (!settings)
    return false;
  RUFT_STRING key;
  if (!make_scrambling_key(this, commissioner_file, &key) || !world)
    return false;
  DATA_FILE* file = settings->open_data_file(name, DATA_FILE_WRITE, DATA_FILE_ORDER_BYTE, false);
  if (!file)
    return false;
  if (!write_saved_game_file_header(file, name, version, 0, &world->current_date)) {
    close_data_file(file);
    log_trace("save_accounts_data", "Could not write file header!");
    return false;
  }
  ACCOUNTS_IO io(file, true, key);
  RUFT_STRING word(check_word);
  io.text(word).text(world->world_tag);
  transfer_body(io, world->accounts, commissioner_file);
  return close_data_file(file) && io.ok();
}

bool read_accounts_data(DATABASE* db, bool commissioner_file)
{
  const char* tag = "load_accounts_data";
  const char* name = commissioner_file ? ACCOUNTS_COMMISH_FILE_NAME : ACCOUNTS_GMS_FILE_NAME;
  FOLDER* settings = db ? db->get_folder(DBF_SETTINGS) : nullptr;
  RUFT_STRING key;
  if (!settings || !db->world || !make_scrambling_key(db, commissioner_file, &key))
    return false;
  if (!settings->file_exists(name))
    return true;
  DATA_FILE* file = settings->open_data_file(name, DATA_FILE_READ, DATA_FILE_ORDER_BYTE, false);
  if (!file)
    return true;
  if (file->get_size() == 0) {
    log_trace(tag,
              "Could not load file. It exists but does not contain any data (file size = 0 bytes).");
    close_data_file(file);
    return true;
  }
  int version = 0;
  if (!read_saved_game_file_header(file, name, &version, nullptr)) {
    log_trace(tag, "Could not read file header!");
    close_data_file(file);
    return false;
  }
  ACCOUNTS_IO io(file, false, key);
  RUFT_STRING word, world_key;
  io.text(word).text(world_key);
  bool ok = io.ok() && word == check_word;
  int key_version = commissioner_file ? 4 : 2;
  if (ok && version >= key_version && world_key != db->world->world_tag.c_str()) {
    log_trace(tag, "Incorrect file key!");
    ok = false;
  }
  ONLINE_LEAGUE_ACCOUNTS read = db->world->accounts;
  if (ok) {
    transfer_body(io, read, commissioner_file);
    ok = io.ok();
  }
  close_data_file(file);
  if (ok)
    db->world->accounts = read;
  return ok;
}
