// Font system start and stop on FreeType.
#include "font_system.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "image.h"

namespace {

// One loaded font. Faces are added by the font loader; the start/stop code
// here only needs to release what is held.
struct FONT_SLOT {
  FT_Face face = nullptr;
  uint32 memory = 0;  // bytes its glyph caches hold
};

FT_Library font_library = nullptr;
bool font_system_initialised = false;
FONT_SLOT* font_table = nullptr;
int16 font_record_count = 0;
int16 fonts_used = 0;
uint32 total_memory = 0;

// Frees one slot's face and glyphs; counts it when its caches held memory.
void release_slot(FONT_SLOT& slot)
{
  if (slot.face) {
    FT_Done_Face(slot.face);
    slot.face = nullptr;
  }
  if (slot.memory > 0) {
    ++fonts_used;
    total_memory += slot.memory;
  }
  slot.memory = 0;
}

}  // namespace

void FONT_SYSTEM::init()
{
  if (font_system_initialised)
    return;
  if (FT_Init_FreeType(&font_library) != 0) {
    font_library = nullptr;
    report_fatal_error(&image_debug_stream, "Unable to initialise font system");
  }
  font_system_initialised = true;
}

void FONT_SYSTEM::shutdown()
{
  if (!font_system_initialised)
    return;
  format_message(&image_debug_stream, "Shutting down font system:\n");
  fonts_used = 0;
  total_memory = 0;
  for (int16 i = 0; i < font_record_count; ++i)
    release_slot(font_table[i]);
  format_message(&image_debug_stream, "Summary: Fonts used: %d Total memory used: %d bytes\n",
                 (int)fonts_used, (int)total_memory);
  delete[] font_table;
  font_table = nullptr;
  font_record_count = 0;
  if (font_library) {
    FT_Done_FreeType(font_library);
    font_library = nullptr;
  }
  font_system_initialised = false;
}

bool FONT_SYSTEM::is_ready()
{
  return font_system_initialised;
}

int16 FONT_SYSTEM::get_fonts_used()
{
  return fonts_used;
}

uint32 FONT_SYSTEM::get_total_memory()
{
  return total_memory;
}
