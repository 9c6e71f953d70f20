// Font system on FreeType: loaded faces by id and their per-size glyph caches.
#include "font_system.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "debug_tools/debug_stream.h"
#include "debug_tools/fatal_error.h"
#include "folder.h"
#include "image.h"
#include "platform.h"
#include "ptrarray.h"
#include "text_encoding.h"

namespace {

struct BUILTIN_FONT {
  const char* file;
  const char* name;
};

const BUILTIN_FONT builtin_fonts[FONT_BUILTIN_COUNT] = {
    {"Achafexp.ttf", "Charming Font Expanded"},
    {"Achafita.ttf", "Charming Font Italic"},
    {"Achaflft.ttf", "Charming Font Left Leaning"},
    {"Achafont.ttf", "Charming Font"},
    {"Achafout.ttf", "Charming Font Outline"},
    {"Achafsex.ttf", "Charming Font Super Extended"},
    {"AdineKirnberg-Script.ttf", "Adine Kirnberg Script"},
    {"BabelSans-BoldOblique.ttf", "Babel Sans Bold Italic"},
    {"BabelSans-Bold.ttf", "Babel Sans Bold"},
    {"BabelSans-Oblique.ttf", "Babel Sans Italic"},
    {"BabelSans.ttf", "Babel Sans"},
    {"Impressed Metal.ttf", "Impressed Metal"},
    {"WeekdaysRomanSlant.ttf", "Weekdays Roman Slant"},
    {"whipsnap.ttf", "Shipper Snapper BRK"},
    {"ZendaEmbossed.ttf", "Zenda Embossed"},
    {"zenda.ttf", "Zenda"},
    {"ZenFraxFreestyleCondensed.ttf", "Zen Frax Freestyle Condensed"},
    {"ZenFrax.ttf", "Zen Frax"},
    {"zxspectr.ttf", "ZX Spectrum"},
    {"LinLibertine_Bd-4.1.0.ttf", "Libertine Bold"},
    {"LinLibertine_BI-4.0.5.ttf", "Libertine Bold Italic"},
    {"LinLibertine_It-4.0.6.ttf", "Libertine Italic"},
    {"LinLibertine_Re-4.4.1.ttf", "Libertine Regular"},
};

FT_Library font_library = nullptr;
bool font_system_initialised = false;
FONT_RECORD* font_table = nullptr;  // calloc'd, font_record_count records
int16 font_record_count = 0;
bool non_english_text = false;
int16 fonts_used = 0;
uint32 total_memory = 0;

[[noreturn]] void out_of_font_memory()
{
  report_fatal_error(&image_debug_stream, "Unable to allocate font memory");
}

int compare_glyph_codes(const void* first, const void* second, void*)
{
  int32 a = static_cast<const FONT_GLYPH*>(first)->code;
  int32 b = static_cast<const FONT_GLYPH*>(second)->code;
  return a < b ? -1 : (a > b ? 1 : 0);
}

// find_sorted passes the key first: a pointer to the code.
int compare_code_to_glyph(const void* key, const void* item, void*)
{
  int32 a = *static_cast<const int32*>(key);
  int32 b = static_cast<const FONT_GLYPH*>(item)->code;
  return a < b ? -1 : (a > b ? 1 : 0);
}

void free_glyph_record(void* item)
{
  FONT_GLYPH* glyph = static_cast<FONT_GLYPH*>(item);
  if (glyph) {
    std::free(glyph->bitmap);
    std::free(glyph);
  }
}

// Frees the bitmaps of a cache; the records stay to be rendered again.
void drop_cache_bitmaps(FONT_SIZE_CACHE& cache)
{
  for (FONT_GLYPH* glyph : cache.direct) {
    if (glyph && glyph->bitmap) {
      std::free(glyph->bitmap);
      glyph->bitmap = nullptr;
    }
  }
  if (cache.extended) {
    for (int32 i = 0; i < cache.extended->count; ++i) {
      FONT_GLYPH* glyph = static_cast<FONT_GLYPH*>(cache.extended->items[i]);
      if (glyph && glyph->bitmap) {
        std::free(glyph->bitmap);
        glyph->bitmap = nullptr;
      }
    }
  }
}

// Renders code into glyph at the face's current size. A failed render leaves
// an empty glyph (advance 0) that the next request tries again.
void render_glyph(FONT_RECORD& font, FONT_GLYPH* glyph, int32 code, int16 width, int16 height,
                  FONT_SIZE_CACHE* cache)
{
  FT_Face face = font.face;
  // A size the face cannot take (a bitmap-only font) fails this glyph only:
  // font files come from outside and must not stop the program.
  FT_Error error = FT_Set_Pixel_Sizes(face, (FT_UInt)width, (FT_UInt)height);
  if (error != 0)
    format_message(&image_debug_stream, "Unable to set font pixel size\n");
  else
    error = FT_Load_Char(face, (FT_ULong)code, FT_LOAD_RENDER);
  const FT_GlyphSlot slot = face->glyph;
  if (error == 0) {
    const FT_Bitmap& bitmap = slot->bitmap;
    // 16-bit record fields and 8-bit coverage only.
    if (bitmap.rows > (unsigned)INT16_MAX || bitmap.width > (unsigned)INT16_MAX ||
        std::abs(bitmap.pitch) > INT16_MAX ||
        (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY &&
         bitmap.pixel_mode != FT_PIXEL_MODE_MONO))
      error = -1;
  }
  if (error != 0) {
    format_message(&image_debug_stream, "  render for '%c' failed with code 0x%2X\n", (char)code,
                   (unsigned)error);
    std::memset(glyph, 0, sizeof(FONT_GLYPH));
    glyph->code = code;
    return;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph->code = code;
  glyph->advance = (int16)(slot->advance.x >> 6);
  glyph->left = (int16)slot->bitmap_left;
  glyph->top = (int16)slot->bitmap_top;
  glyph->bitmap_width = (int16)bitmap.width;
  glyph->rows = (int16)bitmap.rows;
  // One-bit bitmaps (bitmap fonts) become full coverage bytes.
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  const int source_pitch = std::abs(bitmap.pitch);
  glyph->pitch = mono ? (int16)bitmap.width : (int16)source_pitch;
  size_t bytes = (size_t)glyph->pitch * (size_t)glyph->rows;
  std::free(glyph->bitmap);
  glyph->bitmap = static_cast<uint8*>(std::malloc(bytes ? bytes : 1));
  if (!glyph->bitmap)
    out_of_font_memory();
  if (glyph->rows != 0 && glyph->pitch != 0) {
    // Rows top-down whatever the sign of FreeType's pitch.
    for (int16 row = 0; row < glyph->rows; ++row) {
      const uint8* source = bitmap.pitch >= 0
                                ? bitmap.buffer + (size_t)row * source_pitch
                                : bitmap.buffer + (size_t)(glyph->rows - 1 - row) * source_pitch;
      uint8* target = glyph->bitmap + (size_t)row * glyph->pitch;
      if (mono) {
        for (int column = 0; column < glyph->pitch; ++column)
          target[column] = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
      } else {
        std::memcpy(target, source, (size_t)glyph->pitch);
      }
    }
  }
  if (cache)
    cache->memory += (uint32)bytes;
  // Bitmap-only faces have no design units: their size metrics (pixels) stand in.
  long face_height = face->height, face_ascender = face->ascender, face_descender = face->descender;
  if (!FT_IS_SCALABLE(face) && face->size) {
    face_height = face->size->metrics.height >> 6;
    face_ascender = face->size->metrics.ascender >> 6;
    face_descender = face->size->metrics.descender >> 6;
  }
  long ascender = face_ascender < 0 ? -face_ascender : face_ascender;
  long descender = face_descender < 0 ? -face_descender : face_descender;
  glyph->face_height = (int16)face_height;
  glyph->face_descender = (int16)face_descender;
  glyph->line_gap = (int16)(face_height - ascender - descender);
  if (cache)
    cache->last_used = get_time_msec();
}

// The face's path for FreeType (UTF-8).
bool system_path(const FOLDER& folder, const char* file_name, char* out, int out_size)
{
  const char* path = folder.get_full_path(file_name);
  return convert_text(path, TEXT_ENCODING_INTERNAL, out, TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN,
                      out_size) >= 0;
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
  for (int id = 0; id < FONT_BUILTIN_COUNT; ++id)
    load_font(builtin_fonts[id].file, builtin_fonts[id].name, id, nullptr);
  font_system_initialised = true;
}

void FONT_SYSTEM::shutdown()
{
  if (!font_system_initialised)
    return;
  format_message(&image_debug_stream, "Shutting down font system:\n");
  fonts_used = 0;
  total_memory = 0;
  unload_font(255);
  format_message(&image_debug_stream, "Summary: Fonts used: %d Total memory used: %d bytes\n",
                 (int)fonts_used, (int)total_memory);
  std::free(font_table);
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

int FONT_SYSTEM::load_font(const char* file_name, const char* display_name, int id,
                           const FOLDER* folder)
{
  if (!font_library || !file_name || !*file_name)
    return -1;
  if (id == 255)
    id = -1;  // the byte form of "any free id"
  if (id != -1 && (id < 0 || id > FONT_MAX_ID))
    return -1;
  if (id != -1 && id < FONT_BUILTIN_COUNT && std::strcmp(file_name, builtin_fonts[id].file) != 0)
    return -1;

  int slot = id;
  if (slot == -1)
    slot = font_record_count > FONT_BUILTIN_COUNT ? font_record_count : FONT_BUILTIN_COUNT;

  FOLDER default_folder;
  if (!folder) {
    default_folder.set("$FONTDATA");
    folder = &default_folder;
  }
  if (!folder->file_exists(file_name))
    return -1;

  if (slot < font_record_count && font_table[slot].face)
    return -1;
  if (slot >= font_record_count) {
    if (id == -1 && font_record_count >= FONT_BUILTIN_COUNT + 1) {
      for (int i = FONT_BUILTIN_COUNT; i < font_record_count; ++i) {
        if (!font_table[i].face) {
          slot = i;
          break;
        }
      }
    }
    if (slot > FONT_MAX_ID)
      return -1;
    if (slot >= font_record_count) {
      FONT_RECORD* grown = static_cast<FONT_RECORD*>(
          std::realloc(font_table, sizeof(FONT_RECORD) * (size_t)(slot + 1)));
      if (!grown)
        out_of_font_memory();
      std::memset(grown + font_record_count, 0,
                  sizeof(FONT_RECORD) * (size_t)(slot + 1 - font_record_count));
      font_table = grown;
      font_record_count = (int16)(slot + 1);
    }
  }

  char path[FOLDER_PATH_SIZE * 3];
  FT_Face face = nullptr;
  FT_Error error = system_path(*folder, file_name, path, (int)sizeof(path))
                       ? FT_New_Face(font_library, path, 0, &face)
                       : FT_Err_Cannot_Open_Resource;
  if (error != 0) {
    format_message(&image_debug_stream, "Loading font face from file %s failed (%d)...\n",
                   folder->get_full_path(file_name), (int)error);
    return -1;
  }
  FONT_RECORD& record = font_table[slot];
  record.face = face;
  record.maximum_grey = 255;
  const char* name = display_name ? display_name : file_name;
  std::strncpy(record.name, name, FONT_NAME_SIZE - 1);
  record.name[FONT_NAME_SIZE - 1] = 0;
  return slot;
}

void FONT_SYSTEM::unload_font(int id)
{
  if (id == 255 || id == -1) {
    for (int i = 0; i < font_record_count; ++i)
      unload_font(i);
    return;
  }
  if (id < 0 || id > FONT_MAX_ID || id >= font_record_count)
    return;
  FONT_RECORD& font = font_table[id];
  if (font.face) {
    FT_Done_Face(font.face);
    font.face = nullptr;
  }
  uint32 sum = 0;
  for (FONT_SIZE_CACHE& cache : font.caches) {
    sum += cache.memory;
    cache.last_used = 0;
    cache.memory = 0;
    for (FONT_GLYPH*& glyph : cache.direct) {
      free_glyph_record(glyph);
      glyph = nullptr;
    }
    if (cache.extended) {
      cache.extended->item_callback = free_glyph_record;
      cache.extended->delete_all();
      delete cache.extended;
      cache.extended = nullptr;
    }
  }
  if (sum > 0) {
    ++fonts_used;
    total_memory += sum;
  }
}

FONT_GLYPH* FONT_SYSTEM::new_temporary_glyph()
{
  return static_cast<FONT_GLYPH*>(std::calloc(1, sizeof(FONT_GLYPH)));
}

void FONT_SYSTEM::free_temporary_glyph(FONT_GLYPH* glyph)
{
  free_glyph_record(glyph);
}

void FONT_SYSTEM::get_glyph(FONT_GLYPH** slot, int32 code, int font_id, int16 width, int16 height)
{
  if (!slot)
    return;
  FONT_RECORD* font = get_usable_font(font_id);
  if (!font || width < 1 || height < 1 || code < 0) {
    if (!*slot)
      return;
    FONT_GLYPH* glyph = *slot;
    std::free(glyph->bitmap);
    std::memset(glyph, 0, sizeof(FONT_GLYPH));
    glyph->code = code;
    return;
  }
  if (*slot) {
    // Temporary record: rendered on its own, no cache.
    if (!(*slot)->bitmap)
      render_glyph(*font, *slot, code, width, height, nullptr);
    return;
  }
  const bool extended = non_english_text && code >= FONT_DIRECT_GLYPHS;
  if (!extended && code >= FONT_DIRECT_GLYPHS)
    return;

  int found = -1;
  for (int i = 0; i < FONT_SIZE_CACHE_COUNT; ++i) {
    const FONT_SIZE_CACHE& cache = font->caches[i];
    if (cache.last_used != 0 && cache.width == width && cache.height == height) {
      found = i;
      break;
    }
  }
  int oldest = 0;
  if (found < 0) {
    // The least recently used cache: the first below the smallest time seen,
    // starting a second ahead of now (an unused cache, time 0, always wins).
    uint32 oldest_time = get_time_msec() + 1000;
    for (int i = 0; i < FONT_SIZE_CACHE_COUNT; ++i) {
      if (font->caches[i].last_used < oldest_time) {
        oldest_time = font->caches[i].last_used;
        oldest = i;
      }
    }
  }
  const int cache_number = found >= 0 ? found : oldest;
  FONT_SIZE_CACHE& cache = font->caches[cache_number];

  FONT_GLYPH* glyph = nullptr;
  if (extended) {
    if (!cache.extended) {
      format_message(&image_debug_stream, "Allocating extended cache %d: id=%d x=%d y=%d\n",
                     found >= 0 ? found : FONT_SIZE_CACHE_COUNT, font_id, (int)width, (int)height);
      cache.extended = new (std::nothrow) PTRARRAY();
      if (!cache.extended)
        out_of_font_memory();
      cache.memory += FONT_EXTENDED_ARRAY_BYTES;
    }
    int index = cache.extended->find_sorted(&code, compare_code_to_glyph, nullptr);
    if (index >= 0) {
      glyph = static_cast<FONT_GLYPH*>(cache.extended->items[index]);
    } else {
      format_message(&image_debug_stream,
                     "Allocating extended cache entry %d: id=%d x=%d y=%d char=%c size=%d\n",
                     (int)cache.extended->count, font_id, (int)width, (int)height, (char)code,
                     (int)FONT_GLYPH_RECORD_BYTES);
      glyph = static_cast<FONT_GLYPH*>(std::calloc(1, sizeof(FONT_GLYPH)));
      if (!glyph || !cache.extended->add(glyph))
        out_of_font_memory();
      glyph->code = code;
      cache.memory += FONT_GLYPH_RECORD_BYTES;
      cache.extended->sort(compare_glyph_codes, nullptr);
    }
  } else {
    glyph = cache.direct[code];
    if (!glyph) {
      glyph = static_cast<FONT_GLYPH*>(std::calloc(1, sizeof(FONT_GLYPH)));
      if (!glyph)
        out_of_font_memory();
      glyph->code = code;
      cache.direct[code] = glyph;
      cache.memory += FONT_GLYPH_RECORD_BYTES;
    }
  }

  if (found < 0) {
    if (cache.last_used != 0) {
      format_message(&image_debug_stream, "WARNING: Reusing font cache %d: id=%d x=%d y=%d\n",
                     cache_number, font_id, (int)width, (int)height);
      drop_cache_bitmaps(cache);
      cache.last_used = 0;
      cache.memory = 0;
    }
    format_message(&image_debug_stream, "Allocating font cache %d: id=%d x=%d y=%d\n", cache_number,
                   font_id, (int)width, (int)height);
  }
  cache.width = width;
  cache.height = height;

  if (!glyph->bitmap)
    render_glyph(*font, glyph, code, width, height, &cache);
  *slot = glyph;
}

FONT_RECORD* FONT_SYSTEM::get_font(int id)
{
  if (id < 0 || id > FONT_MAX_ID || id >= font_record_count || !font_table)
    return nullptr;
  return &font_table[id];
}

FONT_RECORD* FONT_SYSTEM::get_usable_font(int id)
{
  FONT_RECORD* font = get_font(id);
  return font && font->face ? font : nullptr;
}

int16 FONT_SYSTEM::get_font_count()
{
  return font_record_count;
}

void FONT_SYSTEM::set_non_english_text(bool on)
{
  non_english_text = on;
}

bool FONT_SYSTEM::get_non_english_text()
{
  return non_english_text;
}

const char* FONT_SYSTEM::get_builtin_file_name(int id)
{
  return id >= 0 && id < FONT_BUILTIN_COUNT ? builtin_fonts[id].file : nullptr;
}

const char* FONT_SYSTEM::get_builtin_display_name(int id)
{
  return id >= 0 && id < FONT_BUILTIN_COUNT ? builtin_fonts[id].name : nullptr;
}

int16 FONT_SYSTEM::get_fonts_used()
{
  return fonts_used;
}

uint32 FONT_SYSTEM::get_total_memory()
{
  return total_memory;
}
