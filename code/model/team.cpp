#include "team.h"

#include "database.h"
#include "human_manager.h"
#include "ruft_thread.h"
#include "thread_scratch.h"

TEAM::TEAM() : mutex(create_mutex(true)) {}

TEAM::~TEAM() { destroy_mutex(mutex); }

void TEAM::lock() const { lock_mutex(mutex); }

void TEAM::unlock() const { unlock_mutex(mutex); }

RUFT_STRING* TEAM::get_name_text(bool with_nickname, bool with_article, bool capital_article) const
{
  RUFT_STRING* out = new_temp_string();
  out->clear();
  if (with_article && database_app_services.base_language)
    out->set(capital_article ? "The " : "the ");
  if (!name.is_empty()) {
    out->append(name);
    if (with_nickname && !nickname.is_empty()) {
      out->append(" ");
      out->append(nickname);
    }
  } else {
    out->append(nickname);
  }
  return out;
}

void TEAM::get_abbr_for_year(int year, RUFT_STRING* out) const
{
  (void)year;
  if (out)
    out->set(abbr.c_str());
}

HUMAN_MANAGER* TEAM::get_human_manager() const
{
  DATABASE* db = current_database;
  if (!db || human_id <= 0 || human_id > db->human_managers.count)
    return nullptr;
  auto* manager = static_cast<HUMAN_MANAGER*>(db->human_managers.get(human_id - 1));
  if (!manager || manager->is_deleted())
    return nullptr;
  return manager;
}
