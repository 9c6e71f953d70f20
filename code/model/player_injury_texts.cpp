// The texts that describe a player's injuries to screens, news and reports:
// the body part with its side, the injury's name, and the name of his most
// serious current injury.
#include <cctype>
#include <string>

#include "database.h"
#include "injury.h"
#include "player.h"
#include "thread_scratch.h"
#include "translation.h"

int (*injury_type_body_part_hook)(const INJURY_TYPE* type) = nullptr;
int32 player_texts_language = 1;

namespace {
const char* const BODY_PART_TEXTS[12] = {nullptr,        "%s foot", "%s knee",  "%s leg",      "hip", "upper body",
                                         "back",         "%s hand", "%s elbow", "%s shoulder", "%s arm", "head"};

const INJURY_TYPE* injury_type_of(const DATABASE* db, int32 type_id)
{
  if (!db || type_id < 1 || type_id > db->injuries.count)
    return nullptr;
  return static_cast<const INJURY_TYPE*>(db->injuries.get(type_id - 1));
}

void upper_first(RUFT_STRING* text)
{
  if (player_texts_language != 1 || text->is_empty())
    return;
  std::string s(text->c_str());
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  text->set(s.c_str());
}
}  // namespace

const char* injury_body_part_format(int body_part_code)
{
  return body_part_code >= 1 && body_part_code <= 11 ? BODY_PART_TEXTS[body_part_code] : nullptr;
}

void get_injury_body_part_text(const PLAYER_INJURY& injury, bool bracket, RUFT_STRING* out, const DATABASE* db)
{
  out->set("");
  const INJURY_TYPE* type = injury_type_of(db ? db : current_database, injury.injury_id);
  if (!type || !injury_type_body_part_hook)
    return;
  const char* format = injury_body_part_format(injury_type_body_part_hook(type));
  if (!format)
    return;
  std::string text(translate(1, format));
  size_t at = text.find("%s");
  if (at != std::string::npos)
    text.replace(at, 2, translate(1, injury.side == 2 ? "left" : "right"));
  if (bracket && !text.empty())
    text = "(" + text + ")";
  out->set(text.c_str());
}

void get_injury_name(const PLAYER_INJURY& injury, RUFT_STRING* out, const DATABASE* db)
{
  if (injury.pending) {
    out->set(translate(1, "Pending..."));
  } else if (!injury.text.is_empty()) {
    out->set(injury.text.c_str());
  } else if (const INJURY_TYPE* type = injury_type_of(db ? db : current_database, injury.injury_id)) {
    out->set(type->name.c_str());
  } else {
    out->set(translate(1, "Unknown"));
  }
  upper_first(out);
}

const char* get_most_serious_injury_text(const DATABASE* db, const PLAYER* player)
{
  RUFT_STRING* out = get_temp_string(get_thread_scratch(), nullptr, false);
  out->set("");
  if (!player || player->injuries.count == 0)
    return out->c_str();
  const PLAYER_INJURY* chosen = nullptr;
  double worst = -1.0;
  for (int i = 0; i < player->injuries.count; ++i) {
    const auto* injury = static_cast<const PLAYER_INJURY*>(player->injuries.get(i));
    double severity = injury->day_to_day ? injury->days_left / 1000.0 : static_cast<double>(injury->days_left);
    if (severity >= worst) {  // on a tie the later injury wins
      worst = severity;
      chosen = injury;
    }
  }
  if (chosen->pending)
    out->set(translate(1, "Unknown"));
  else
    get_injury_name(*chosen, out, db);
  if (out->is_empty())
    if (const INJURY_TYPE* type = injury_type_of(db ? db : current_database, chosen->injury_id))
      out->set(type->name.c_str());
  if (out->is_empty())
    out->set(" ");
  return out->c_str();
}
