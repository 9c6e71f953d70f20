// FONT_SYSTEM: the process-wide set of loaded font faces (FreeType) and their
// rendered glyphs. Glyphs are rendered on demand as 8-bit coverage bitmaps and
// kept in per-font caches keyed by pixel size. Used from the application
// thread only; no locks. Messages go to the image debug channel.
#pragma once

#include "ruft_types.h"

class FOLDER;
struct PTRARRAY;
struct FT_FaceRec_;

// Font ids 0..FONT_MAX_ID; 0..FONT_BUILTIN_COUNT-1 belong to the built-in files.
constexpr int FONT_MAX_ID = 127;
constexpr int FONT_BUILTIN_COUNT = 23;
constexpr int FONT_DEFAULT_ID = 10;       // the default font of every new IMAGE
constexpr int FONT_SIZE_CACHE_COUNT = 15; // pixel sizes cached per font at a time
constexpr int FONT_DIRECT_GLYPHS = 256;   // codes found by direct index
constexpr int FONT_NAME_SIZE = 128;       // display name buffer (127 characters)
constexpr uint32 FONT_GLYPH_RECORD_BYTES = 40;   // memory counted per glyph record
constexpr uint32 FONT_EXTENDED_ARRAY_BYTES = 32; // memory counted per extended array

// One rendered glyph at one pixel size.
struct FONT_GLYPH {
  int16 advance;        // horizontal advance in pixels
  int16 left;           // bitmap left bearing
  int16 top;            // bitmap rows above the baseline
  int16 bitmap_width;   // columns
  int16 rows;
  int16 pitch;          // bytes per bitmap row (absolute)
  uint8* bitmap;        // rows x pitch coverage bytes; null = not rendered
  int32 code;           // character code
  int16 face_height;    // the face's line height, font units
  int16 face_descender; // negative below the baseline, font units
  int16 line_gap;       // face height - |ascender| - |descender|, font units
};

// The glyphs of one font at one pixel size.
struct FONT_SIZE_CACHE {
  int16 width, height;
  uint32 last_used;     // get_time_msec of its last render; 0 = unused
  uint32 memory;        // bytes held (records, bitmaps, extended array)
  FONT_GLYPH* direct[FONT_DIRECT_GLYPHS];
  PTRARRAY* extended;   // codes 256 and up, sorted by code; null until needed
};

struct FONT_RECORD {
  char name[FONT_NAME_SIZE];
  FT_FaceRec_* face;    // null = slot free
  uint8 maximum_grey;   // coverage that means fully covered (255 once loaded)
  FONT_SIZE_CACHE caches[FONT_SIZE_CACHE_COUNT];
};

class FONT_SYSTEM {
public:
  // Starts FreeType once per process (a second call does nothing) and loads
  // the built-in fonts from "$FONTDATA"; a missing file leaves its slot empty.
  // A font library that cannot start ends the program with "Unable to
  // initialise font system".
  static void init();
  // When started: traces the shutdown and its summary, releases every font,
  // stops the font library. Otherwise nothing.
  static void shutdown();
  // True from a successful init until shutdown.
  static bool is_ready();
  static bool is_initialised() { return is_ready(); }

  // Loads a font file of folder (null = "$FONTDATA") into slot id (-1 or 255 =
  // the first free id from 23 up). Ids 0..22 take only their built-in file.
  // The id, or -1 on failure (the slot stays free); failures write "Loading
  // font face from file %s failed (%d)..." for a file FreeType refuses.
  static int load_font(const char* file_name, const char* display_name = nullptr, int id = -1,
                       const FOLDER* folder = nullptr);
  // Frees the face and every cached glyph of the font; 255 (or -1) = every
  // font. Other ids above 127 and ids beyond the table do nothing.
  static void unload_font(int id);
  static void release_font(int id) { unload_font(id); }

  // Makes *slot point at the glyph of code at width x height of the font,
  // rendering it when its bitmap is missing. When *slot is non-null on entry
  // that record is rendered into directly and no cache is consulted (the
  // temporary-glyph path; free it with free_temporary_glyph). With the
  // non-English switch clear, codes from 256 up must take that path; a
  // cache lookup for them leaves *slot null.
  static void get_glyph(FONT_GLYPH** slot, int32 code, int font_id, int16 width, int16 height);
  // A zeroed record for the temporary path, or null when memory runs out.
  static FONT_GLYPH* new_temporary_glyph();
  static void free_temporary_glyph(FONT_GLYPH* glyph);

  // The record of a font id when the id lies in the table, else null (the
  // record may be free: check face).
  static FONT_RECORD* get_font(int id);
  // The record of a font id that holds a face, else null.
  static FONT_RECORD* get_usable_font(int id);
  static int16 get_font_count();

  // Where codes from 256 up go: on = cached in the extended arrays; off =
  // rendered into a temporary glyph every time. Off by default; the
  // application switches it on for every language but English.
  static void set_non_english_text(bool on);
  static bool get_non_english_text();

  // The built-in file name and display name of ids 0..22, else null.
  static const char* get_builtin_file_name(int id);
  static const char* get_builtin_display_name(int id);

  // Shutdown counters: fonts whose caches held memory, and the bytes they held.
  static int16 get_fonts_used();
  static uint32 get_total_memory();
};
