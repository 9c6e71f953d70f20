// IMAGE_CACHE: shared, reference-counted pictures keyed by folder path and
// file name, derived entries for resized or recoloured copies, and the
// cache's stored record. Application thread only.
#include "image_cache.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "colour/colour.h"
#include "folder.h"

IMAGE_CACHE* global_image_cache = nullptr;
colour frame_dark_colour = colour_from_argb(COLOUR_GREY);
colour frame_light_colour = colour_from_argb(COLOUR_WHITE);
colour groove_colour = colour_from_argb(COLOUR_BLACK);
colour outline_colour = colour_from_argb(COLOUR_YELLOW);

namespace {

constexpr uint8 k_record_version = 2;
constexpr int32 k_max_stored_name = 65536;

void destroy_global_image_cache()
{
  delete global_image_cache;
  global_image_cache = nullptr;
}

// Points a folder at a path given as an alias path ("$APPDATA/skin") or an
// absolute one.
bool set_folder(FOLDER& folder, const char* path)
{
  if (!path || !*path)
    return false;
  if (path[0] == '/')
    return folder.set_path(path);
  return folder.set(path, false);
}

bool at_natural_size(const IMAGE_CACHE_ENTRY* e)
{
  return e->width == e->natural_width && e->height == e->natural_height;
}

// Scales to an exact size, or with -1 on one side keeping the aspect ratio.
void scale_image(IMAGE* image, int16 width, int16 height)
{
  const uint8 keep = image->keep_aspect;
  image->keep_aspect = (width == -1 || height == -1) ? 1 : 0;
  image->scale(width, height, !image_fast_scaling, nullptr);
  image->keep_aspect = keep;
}

}  // namespace

void init_image_globals()
{
  if (!global_image_cache) {
    global_image_cache = new (std::nothrow) IMAGE_CACHE();
    if (global_image_cache)
      std::atexit(destroy_global_image_cache);
  }
  frame_dark_colour = colour_from_argb(COLOUR_GREY);
  frame_light_colour = colour_from_argb(COLOUR_WHITE);
  groove_colour = colour_from_argb(COLOUR_BLACK);
  outline_colour = colour_from_argb(COLOUR_YELLOW);
}

IMAGE_CACHE::IMAGE_CACHE() = default;

IMAGE_CACHE::~IMAGE_CACHE()
{
  delete_all();
}

IMAGE_CACHE_ENTRY* IMAGE_CACHE::new_entry(const char* folder, const char* file_name)
{
  IMAGE_CACHE_ENTRY* e = new (std::nothrow) IMAGE_CACHE_ENTRY();
  if (!e)
    return nullptr;
  if (folder) {
    std::strncpy(e->folder, folder, IMAGE_CACHE_FOLDER_SIZE - 1);
    e->folder[IMAGE_CACHE_FOLDER_SIZE - 1] = 0;
  }
  const char* name = file_name ? file_name : "";
  e->file_name = static_cast<char*>(std::malloc(std::strlen(name) + 1));
  e->image = new (std::nothrow) IMAGE();
  if (!e->file_name || !e->image) {
    std::free(e->file_name);
    delete e->image;
    delete e;
    return nullptr;
  }
  std::strcpy(e->file_name, name);
  return e;
}

void IMAGE_CACHE::add_to_index(IMAGE_CACHE_ENTRY* entry)
{
  entry->image->cache_entry = entry;
  index.add(entry, entry->folder, entry->file_name);
}

void IMAGE_CACHE::delete_entry(IMAGE_CACHE_ENTRY* entry)
{
  if (!entry)
    return;
  if (entry->image) {
    entry->image->cache_entry = nullptr;
    delete entry->image;
  }
  std::free(entry->file_name);
  delete entry;
}

void IMAGE_CACHE::remove_entry(IMAGE_CACHE_ENTRY* entry)
{
  index.remove(entry, entry->folder, entry->file_name);
  // Several entries may have been derived from this one: clear every link to it.
  for (STRING_TRIE_ENTRY* it = index.first_entry; it; it = it->next) {
    IMAGE_CACHE_ENTRY* other = static_cast<IMAGE_CACHE_ENTRY*>(it->value);
    if (other->source == entry)
      other->source = nullptr;
    if (other->derived == entry)
      other->derived = nullptr;
  }
  delete_entry(entry);
}

namespace {

std::vector<IMAGE_CACHE_ENTRY*> entries_of(STRING_TRIE& index, const char* folder, const char* file_name)
{
  std::vector<IMAGE_CACHE_ENTRY*> out;
  STRING_TRIE_NODE* node = index.find_node(folder, file_name, nullptr, nullptr);
  if (node)
    for (int32 i = 0; i < node->value_count; ++i)
      out.push_back(static_cast<IMAGE_CACHE_ENTRY*>(node->values[i]->value));
  return out;
}

std::vector<IMAGE_CACHE_ENTRY*> all_entries(const STRING_TRIE& index)
{
  std::vector<IMAGE_CACHE_ENTRY*> out;
  for (STRING_TRIE_ENTRY* it = index.first_entry; it; it = it->next)
    out.push_back(static_cast<IMAGE_CACHE_ENTRY*>(it->value));
  return out;
}

}  // namespace

IMAGE* IMAGE_CACHE::get_image(const char* folder, const char* file_name, int16 width, int16 height, uint8 flags)
{
  if (!file_name || !*file_name)
    return nullptr;
  if (!folder)
    folder = "";

  IMAGE_CACHE_ENTRY* taken = nullptr;
  IMAGE_CACHE_ENTRY* source = nullptr;
  for (IMAGE_CACHE_ENTRY* p : entries_of(index, folder, file_name)) {
    if (p->modified || p->orphaned)
      continue;
    if ((width == -1 || width == p->width) && (height == -1 || height == p->height)) {
      if (flags & IMAGE_CACHE_RELOAD) {
        FOLDER f;
        if (set_folder(f, folder) && !p->image->load_file(&f, p->file_name, width, height))
          p->image->setup(0, 0);
      }
      taken = p;
      break;
    }
    if (at_natural_size(p)) {
      if (flags & IMAGE_CACHE_NATURAL_SIZE) {
        taken = p;
        break;
      }
      if (!source)
        source = p;
    } else if (p->width == -1 && p->height == -1) {
      if (!source)
        source = p;
      if (flags & IMAGE_CACHE_NATURAL_SIZE) {
        taken = p;
        break;
      }
    }
  }
  if (taken) {
    ++taken->ref_count;
    return taken->image->width > 0 ? taken->image : nullptr;
  }
  if (flags & IMAGE_CACHE_LOOKUP_ONLY)
    return nullptr;

  IMAGE_CACHE_ENTRY* e = new_entry(folder, file_name);
  if (!e)
    return nullptr;
  e->width = e->natural_width = width;
  e->height = e->natural_height = height;
  e->ref_count = 1;
  IMAGE* image = e->image;
  if (source) {
    image->copy_from(source->image);
    e->natural_width = source->width;
    e->natural_height = source->height;
    if (!(width == -1 && height == -1) && !(image->width == width && image->height == height))
      scale_image(image, width, height);
  } else {
    FOLDER f;
    bool loaded = set_folder(f, folder) && image->load_file(&f, file_name, -1, -1);
    if (loaded) {
      e->natural_width = image->width;
      e->natural_height = image->height;
      if ((flags & IMAGE_CACHE_NATURAL_SIZE) || width == -1 || height == -1) {
        e->width = e->natural_width;
        e->height = e->natural_height;
      }
      if (e->width != e->natural_width || e->height != e->natural_height)
        image->load_file(&f, file_name, e->width, e->height);
    } else if (flags & IMAGE_CACHE_NO_FAILED_ENTRY) {
      delete_entry(e);
      return nullptr;
    } else {
      // Kept empty, so that later requests answer null without loading again.
      image->setup(0, 0);
    }
  }
  add_to_index(e);
  return image->width > 0 ? image : nullptr;
}

IMAGE* IMAGE_CACHE::add_ref(IMAGE* image)
{
  IMAGE_CACHE_ENTRY* e = get_entry(image);
  if (!e)
    return nullptr;
  ++e->ref_count;
  return image;
}

void IMAGE_CACHE::release(IMAGE_CACHE_ENTRY* entry)
{
  if (!entry)
    return;
  if (entry->ref_count > 0)
    --entry->ref_count;
  if (entry->ref_count == 0 && (entry->modified || entry->orphaned))
    remove_entry(entry);
}

void IMAGE_CACHE::release_image(IMAGE** image)
{
  if (!image || !*image)
    return;
  IMAGE_CACHE_ENTRY* e = get_entry(*image);
  if (e)
    release(e);
  else
    delete *image;
  *image = nullptr;
}

IMAGE_CACHE_ENTRY* IMAGE_CACHE::get_entry(const IMAGE* image) const
{
  if (!image || index.entry_count == 0)
    return nullptr;
  return image->cache_entry;
}

int16 IMAGE_CACHE::get_natural_width(const IMAGE* image) const
{
  if (!image)
    return 0;
  IMAGE_CACHE_ENTRY* e = get_entry(image);
  return e ? e->natural_width : image->width;
}

void IMAGE_CACHE::resize(IMAGE** image, int16 width, int16 height, bool always_copy)
{
  if (!image || !*image || width < 0 || height < 0 || index.entry_count == 0)
    return;
  IMAGE_CACHE_ENTRY* p = get_entry(*image);
  if (!p)
    return;
  const int16 current_w = p->width == -1 ? (*image)->width : p->width;
  const int16 current_h = p->height == -1 ? (*image)->height : p->height;
  if (current_w == width && current_h == height)
    return;

  if (!p->modified) {
    for (IMAGE_CACHE_ENTRY* q : entries_of(index, p->folder, p->file_name)) {
      if (q != p && q->width == width && q->height == height && !q->modified && !q->orphaned) {
        ++q->ref_count;
        *image = q->image;
        release(p);
        return;
      }
    }
  }
  if (p->ref_count > 1 || always_copy || at_natural_size(p)) {
    IMAGE_CACHE_ENTRY* n = new_entry(p->folder, p->file_name);
    if (!n)
      return;
    n->ref_count = 1;
    n->modified = p->modified;
    n->orphaned = p->orphaned;
    n->natural_width = p->natural_width;
    n->natural_height = p->natural_height;
    n->width = p->width;
    n->height = p->height;
    n->image->copy_from(p->image);
    n->source = p;
    p->derived = n;
    add_to_index(n);
    release(p);
    *image = n->image;
    p = n;
  }
  // Scaling always starts from the picture this entry was derived from.
  if (p->source)
    (*image)->copy_from(p->source->image);
  const uint8 keep = (*image)->keep_aspect;
  (*image)->keep_aspect = 0;
  (*image)->scale(width, height, !image_fast_scaling, nullptr);
  (*image)->keep_aspect = keep;
  p->width = width;
  p->height = height;
}

void IMAGE_CACHE::make_private(IMAGE** image)
{
  if (!image || !*image || index.entry_count == 0)
    return;
  IMAGE_CACHE_ENTRY* p = get_entry(*image);
  if (!p)
    return;
  if (p->ref_count > 1 || at_natural_size(p)) {
    IMAGE_CACHE_ENTRY* n = new_entry(p->folder, p->file_name);
    if (!n)
      return;
    n->width = p->width;
    n->height = p->height;
    n->natural_width = p->natural_width;
    n->natural_height = p->natural_height;
    n->modified = p->modified;
    n->orphaned = p->orphaned;
    n->ref_count = 1;
    n->image->copy_from(p->image);
    add_to_index(n);
    release(p);
    *image = n->image;
    p = n;
  }
  p->modified = true;
}

void IMAGE_CACHE::recolour_image(IMAGE** image, colour value)
{
  if (!image || !*image)
    return;
  make_private(image);
  (*image)->recolour(&value);
}

void IMAGE_CACHE::trialpha_image(IMAGE** image, colour colour1, colour colour2, colour colour3, bool keep_alpha)
{
  if (!image || !*image)
    return;
  make_private(image);
  (*image)->trialpha(&colour1, &colour2, &colour3, keep_alpha);
}

void IMAGE_CACHE::flush()
{
  for (IMAGE_CACHE_ENTRY* e : all_entries(index)) {
    if (e->ref_count > 0)
      e->orphaned = true;
    else
      remove_entry(e);
  }
}

void IMAGE_CACHE::delete_all()
{
  std::vector<IMAGE_CACHE_ENTRY*> entries = all_entries(index);
  for (IMAGE_CACHE_ENTRY* e : entries)
    if (e->image)
      e->image->cache_entry = nullptr;
  index.clear();
  for (IMAGE_CACHE_ENTRY* e : entries)
    delete_entry(e);
}

bool IMAGE_CACHE::put_to_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  std::vector<IMAGE_CACHE_ENTRY*> stored;
  for (IMAGE_CACHE_ENTRY* e : all_entries(index))
    if (!e->modified && !e->orphaned)
      stored.push_back(e);
  bool ok = device->put_8bit(k_record_version) && device->put_32bit((int32)stored.size());
  char folder[IMAGE_CACHE_FOLDER_SIZE];
  for (size_t i = 0; ok && i < stored.size(); ++i) {
    const IMAGE_CACHE_ENTRY* e = stored[i];
    std::memset(folder, 0, sizeof folder);
    std::memcpy(folder, e->folder, strnlen(e->folder, IMAGE_CACHE_FOLDER_SIZE - 1));
    const int32 name_length = e->file_name ? (int32)std::strlen(e->file_name) : 0;
    ok = device->put_bytes(folder, IMAGE_CACHE_FOLDER_SIZE) && device->put_32bit(name_length) &&
         (name_length == 0 || device->put_bytes(e->file_name, name_length)) && device->put_16bit(e->width) &&
         device->put_16bit(e->height) && device->put_16bit(e->natural_width) &&
         device->put_16bit(e->natural_height) && e->image->put_to_data_device(device);
  }
  if (!ok)
    device->set_error(true);
  return ok;
}

bool IMAGE_CACHE::get_from_data_device(DATA_DEVICE* device)
{
  if (!device)
    return false;
  flush();
  uint8 version = 0;
  int32 count = 0;
  // An entry takes at least its name length, four sizes and an image head
  // (tag, version, width, height) besides its folder: 4 + 8 + 15 bytes.
  if (!device->get_8bit(version) || version > k_record_version || !device->get_count(count, 27)) {
    device->set_error(true);
    return false;
  }
  for (int32 i = 0; i < count; ++i) {
    IMAGE_CACHE_ENTRY* e = new_entry("", "");
    if (!e) {
      device->set_error(true);
      return false;
    }
    bool ok = true;
    if (version < 2) {
      FOLDER f;
      ok = f.get_from_data_device(device);
      if (ok) {
        // Cut to the entry's size, always terminated.
        std::snprintf(e->folder, IMAGE_CACHE_FOLDER_SIZE, "%s", f.get_path());
      }
    } else {
      ok = device->read_fully(e->folder, IMAGE_CACHE_FOLDER_SIZE);
      e->folder[IMAGE_CACHE_FOLDER_SIZE - 1] = 0;
    }
    int32 name_length = 0;
    ok = ok && device->get_32bit_whole(name_length) && name_length >= 0 && name_length <= k_max_stored_name;
    if (ok && name_length > 0) {
      char* name = static_cast<char*>(std::malloc((size_t)name_length + 1));
      ok = name && device->read_fully(name, name_length);
      if (name) {
        name[ok ? name_length : 0] = 0;
        std::free(e->file_name);
        e->file_name = name;
      }
    }
    ok = ok && device->get_16bit(e->width) && device->get_16bit(e->height) && device->get_16bit(e->natural_width) &&
         device->get_16bit(e->natural_height) && e->image->get_from_data_device(device);
    if (!ok) {
      delete_entry(e);
      device->set_error(true);
      return false;
    }
    e->ref_count = 0;
    add_to_index(e);
  }
  return true;
}
