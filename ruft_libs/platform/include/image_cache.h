// IMAGE_CACHE: shared pictures keyed by folder path + file name and size.
// Each picture is loaded once and handed out with a reference count; users
// that need a different size or colouring get their own derived entry, so a
// shared picture is never changed. One global cache serves every IBOX.
#pragma once

#include "data_device.h"
#include "image.h"
#include "ruft_types.h"
#include "string_trie.h"

constexpr int IMAGE_CACHE_FOLDER_SIZE = 2048;

// get_image flags.
enum : uint8 {
  IMAGE_CACHE_NO_FAILED_ENTRY = 1,  // a picture that fails to load keeps no entry
  IMAGE_CACHE_RELOAD = 2,           // reload a matching entry from its file
  IMAGE_CACHE_NATURAL_SIZE = 4,     // an entry at its natural size matches
  IMAGE_CACHE_LOOKUP_ONLY = 8,      // never load
};

struct IMAGE_CACHE_ENTRY {
  char folder[IMAGE_CACHE_FOLDER_SIZE] = {};
  char* file_name = nullptr;  // owned (malloc)
  int16 width = -1, height = -1;
  int16 natural_width = -1, natural_height = -1;
  IMAGE* image = nullptr;     // owned; image->cache_entry points back here
  int16 ref_count = 0;
  bool modified = false;      // changed for one user: never shared, never stored
  bool orphaned = false;      // flushed while in use: deleted at its last release
  IMAGE_CACHE_ENTRY* source = nullptr;   // the entry this one was resized from
  IMAGE_CACHE_ENTRY* derived = nullptr;  // the last entry resized from this one
};

class IMAGE_CACHE : public DATA_DEVICE_CLIENT {
public:
  IMAGE_CACHE();
  ~IMAGE_CACHE() override;
  IMAGE_CACHE(const IMAGE_CACHE&) = delete;
  IMAGE_CACHE& operator=(const IMAGE_CACHE&) = delete;

  // Stored record: version byte 2, int32 count, then per shareable entry
  // (newest first) the 2048-byte folder, counted file name, four int16 sizes
  // and the image's stored form. Reading flushes first.
  bool get_from_data_device(DATA_DEVICE* device) override;
  bool put_to_data_device(DATA_DEVICE* device) override;

  // The shared picture (one more user); null when there is none.
  IMAGE* get_image(const char* folder, const char* file_name, int16 width = -1, int16 height = -1,
                   uint8 flags = 0);
  // One more user of a cached image; null for an uncached one.
  IMAGE* add_ref(IMAGE* image);
  // One user fewer; a modified or orphaned entry goes at its last user.
  void release(IMAGE_CACHE_ENTRY* entry);
  void release_entry(IMAGE_CACHE_ENTRY* entry) { release(entry); }
  // Hands an image back: cached ones are released, others deleted; *image becomes null.
  void release_image(IMAGE** image);
  IMAGE_CACHE_ENTRY* get_entry(const IMAGE* image) const;
  IMAGE_CACHE_ENTRY* find_entry(const IMAGE* image) const { return get_entry(image); }
  int16 get_natural_width(const IMAGE* image) const;
  // A version of *image at width x height (*image may be replaced).
  void resize(IMAGE** image, int16 width, int16 height, bool always_copy);
  // Makes *image the caller's own entry and marks it modified.
  void make_private(IMAGE** image);
  void recolour_image(IMAGE** image, colour value);
  void trialpha_image(IMAGE** image, colour colour1, colour colour2, colour colour3, bool keep_alpha);
  // Entries in use become orphaned; unused ones are deleted.
  void flush();
  void drop_unused() { flush(); }
  // Deletes every entry (images' cache links cleared first).
  void delete_all();
  void clear() { delete_all(); }

  int32 get_entry_count() const { return index.entry_count; }

private:
  IMAGE_CACHE_ENTRY* new_entry(const char* folder, const char* file_name);
  void add_to_index(IMAGE_CACHE_ENTRY* entry);
  void remove_entry(IMAGE_CACHE_ENTRY* entry);  // out of the index, then deleted
  static void delete_entry(IMAGE_CACHE_ENTRY* entry);

  STRING_TRIE index;
};

// The window manager's global cache (every IBOX of the window manager is bound to it).
extern IMAGE_CACHE* global_image_cache;

// The image part of the window manager's static initialisation: creates the
// global image cache (once; its deletion registered for exit) and sets the
// frame colours. Called by init_window_manager_globals.
void init_image_globals();

// Frame colours of the style-set frames (in-memory form).
extern colour frame_dark_colour;   // grey
extern colour frame_light_colour;  // white
extern colour groove_colour;       // black
extern colour outline_colour;      // yellow
