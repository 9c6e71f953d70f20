// IBOX: the set of pictures one skin provides under one base name, drawn into
// any rectangle: a nine-piece frame, a horizontal or vertical three-piece
// bar, a single centred picture, or a single picture cut into nine or three
// pieces at draw time ("_9way", "_3wayh", "_3wayv"), plus up to five
// overlays. Pictures come from an IMAGE_CACHE (or are owned when it is null).
#pragma once

#include "image.h"
#include "ruft_types.h"

class IMAGE_CACHE;

// Renders each IBOX once into its render cache and copies that (set by start-up).
extern bool ibox_render_cache;

enum : uint8 {
  IBOX_SPLIT_NONE = 0, IBOX_SPLIT_9WAY = 1, IBOX_SPLIT_3WAYH = 2, IBOX_SPLIT_3WAYV = 3,
};
enum : uint8 {
  IBOX_STRETCH_CENTRE = 1, IBOX_LEFT_ASPECT = 2, IBOX_RIGHT_ASPECT = 4, IBOX_TOP_ASPECT = 8,
  IBOX_BOTTOM_ASPECT = 16,
};
enum : uint16 { IBOX_APPLIED_RECOLOUR = 2, IBOX_APPLIED_TRIALPHA = 4 };

class IBOX {
public:
  explicit IBOX(IMAGE_CACHE* image_cache = nullptr);
  ~IBOX();
  IBOX(const IBOX&) = delete;
  IBOX& operator=(const IBOX&) = delete;

  // Releases everything, then loads the pieces named after base from folder
  // (an alias path such as "$APPDATA/skin"); true when the set is complete.
  bool load(const char* folder, const char* base, uint8 cache_flags);
  // Gives every picture back, deletes the rendering, clears the split mode,
  // piece flags and applied marks. The cache binding stays.
  void release();
  // release, then shares the other's pictures (copies of uncached ones).
  void assign(const IBOX& other);
  void copy_from(const IBOX* other) { if (other && other != this) assign(*other); }
  bool is_loaded() const { return centre != nullptr; }
  // Draws the set into the inclusive rectangle of target (null = back buffer).
  void draw(int16 x1, int16 y1, int16 x2, int16 y2, bool stretch_single = false,
            IMAGE* target = nullptr, int blit_mode = 0, bool direct = false);
  // Whether (x, y), relative to a width x height box, falls on a pixel with alpha.
  bool hit_test(int16 x, int16 y, int16 width, int16 height) const;
  void recolour(const colour* value);
  void trialpha(const colour* colour1, const colour* colour2, const colour* colour3, bool keep_alpha);
  void resize_piece(IMAGE** piece, int16 width, int16 height);
  void release_piece(IMAGE** piece);
  void release_image(IMAGE** piece) { release_piece(piece); }

  // Fields, in declared order.
  IMAGE_CACHE* cache;
  IMAGE* left = nullptr;
  IMAGE* centre = nullptr;
  IMAGE* right = nullptr;
  IMAGE* top = nullptr;
  IMAGE* bottom = nullptr;
  IMAGE* top_left = nullptr;
  IMAGE* top_right = nullptr;
  IMAGE* bottom_left = nullptr;
  IMAGE* bottom_right = nullptr;
  IMAGE* colay = nullptr;
  IMAGE* lolay = nullptr;
  IMAGE* rolay = nullptr;
  IMAGE* solay = nullptr;
  IMAGE* tolay = nullptr;
  IMAGE* render_cache = nullptr;
  uint8 split_mode = 0;
  int16 overlay_x = 0, overlay_y = 0;
  bool render_dirty = false;
  bool copy_on_resize = false;
  uint8 piece_flags = 0;
  uint16 applied = 0;

private:
  IMAGE** slot(int index);
  IMAGE* load_piece(const char* folder, const char* base, const char* suffix, uint8 cache_flags);
  void draw_pieces(int16 x1, int16 y1, int16 x2, int16 y2, bool stretch_single, IMAGE* target, int mode);
};
