// IBOX: the pictures of one skin base name drawn into any rectangle as a
// nine-piece frame, a three-piece bar, a single centred picture or a picture
// cut at draw time, with overlays; pictures shared through the image cache.
#include "ibox.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "back_buffer.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "image_cache.h"
#include "platform.h"

bool ibox_render_cache = false;

namespace {

constexpr int k_slot_count = 14;
constexpr size_t k_name_size = 256;

bool set_folder(FOLDER& folder, const char* path)
{
  if (!path || !*path)
    return false;
  if (path[0] == '/')
    return folder.set_path(path);
  return folder.set(path, false);
}

bool has_alpha_at(const IMAGE* image, int x, int y)
{
  if (!image || !image->pixels || x < 0 || y < 0 || x >= image->width || y >= image->height)
    return false;
  return (image->pixels[(size_t)y * image->row_length + x] >> 24) != 0;
}

// A rectangle of the picture as a new owned image.
IMAGE* cut(const IMAGE* picture, int x, int y, int w, int h)
{
  IMAGE* piece = new (std::nothrow) IMAGE();
  if (!piece)
    return nullptr;
  piece->setup((int16)w, (int16)h);
  if (piece->pixels)
    piece->blit(picture, (int16)x, (int16)y, 0, 0, (int16)w, (int16)h, IMAGE_BLIT_COPY);
  return piece;
}

// Proportional shrink of two side sizes to a smaller total.
void shrink(int& a, int& b, int total)
{
  if (total >= a + b)
    return;
  if (a + b < 1 || total < 0) {
    debug_break();
    a = b = 0;
    return;
  }
  const int sum = a + b;
  a = a * total / sum;
  b = b * total / sum;
}

// A split coordinate mapped onto the uncut picture (first half stays, the tail
// maps onto the picture's end, the rest onto the middle pixel).
int map_split(int v, int box, int picture)
{
  const int half = picture / 2, tail = picture - half - 1;
  if (v < half)
    return v;
  if (v >= box - tail)
    return picture - (box - v);
  return half;
}

}  // namespace

IBOX::IBOX(IMAGE_CACHE* image_cache) : cache(image_cache) {}

IBOX::~IBOX()
{
  release();
}

IMAGE** IBOX::slot(int index)
{
  IMAGE** slots[k_slot_count] = {&left,        &centre,       &right, &top,   &bottom, &top_left, &top_right,
                                 &bottom_left, &bottom_right, &colay, &lolay, &rolay,  &solay,    &tolay};
  return slots[index];
}

void IBOX::release_piece(IMAGE** piece)
{
  if (!piece || !*piece)
    return;
  IMAGE_CACHE_ENTRY* entry = cache ? cache->get_entry(*piece) : nullptr;
  if (entry)
    cache->release(entry);
  else
    delete *piece;
  *piece = nullptr;
}

void IBOX::release()
{
  for (int i = 0; i < k_slot_count; ++i)
    release_piece(slot(i));
  delete render_cache;
  render_cache = nullptr;
  split_mode = 0;
  piece_flags = 0;
  applied = 0;
}

IMAGE* IBOX::load_piece(const char* folder, const char* base, const char* suffix, uint8 cache_flags)
{
  char name[k_name_size];
  const int n = std::snprintf(name, sizeof name, "%s%s", base, suffix);
  if (n < 0 || (size_t)n >= sizeof name)
    return nullptr;
  if (cache)
    return cache->get_image(folder, name, -1, -1, cache_flags);
  FOLDER f;
  if (!set_folder(f, folder))
    return nullptr;
  IMAGE* image = new (std::nothrow) IMAGE();
  if (!image)
    return nullptr;
  if (!image->load_file(&f, name, -1, -1) || image->width <= 0) {
    delete image;
    return nullptr;
  }
  return image;
}

bool IBOX::load(const char* folder, const char* base, uint8 cache_flags)
{
  release();
  if (!base || !*base)
    return false;
  colay = load_piece(folder, base, "_colay", cache_flags);
  lolay = load_piece(folder, base, "_lolay", cache_flags);
  rolay = load_piece(folder, base, "_rolay", cache_flags);
  solay = load_piece(folder, base, "_solay", cache_flags);
  tolay = load_piece(folder, base, "_tolay", cache_flags);

  // Loads the first of two names into *target; the second sets flag.
  auto either = [&](IMAGE** target, const char* first, const char* second, uint8 flag) {
    *target = load_piece(folder, base, first, cache_flags);
    if (!*target) {
      *target = load_piece(folder, base, second, cache_flags);
      if (*target)
        piece_flags |= flag;
    }
    return *target != nullptr;
  };

  top_left = load_piece(folder, base, "_top_left", cache_flags);
  if (top_left) {
    top = load_piece(folder, base, "_top_mid", cache_flags);
    top_right = load_piece(folder, base, "_top_right", cache_flags);
    left = load_piece(folder, base, "_mid_left", cache_flags);
    either(&centre, "_mid_mid", "_smid_smid", IBOX_STRETCH_CENTRE);
    right = load_piece(folder, base, "_mid_right", cache_flags);
    bottom_left = load_piece(folder, base, "_bottom_left", cache_flags);
    bottom = load_piece(folder, base, "_bottom_mid", cache_flags);
    bottom_right = load_piece(folder, base, "_bottom_right", cache_flags);
    return top && top_right && left && centre && right && bottom_left && bottom && bottom_right;
  }
  if (either(&left, "_left", "_leftr", IBOX_LEFT_ASPECT)) {
    either(&centre, "_mid", "_smid", IBOX_STRETCH_CENTRE);
    either(&right, "_right", "_rightr", IBOX_RIGHT_ASPECT);
    return centre && right;
  }
  if (either(&top, "_top", "_topr", IBOX_TOP_ASPECT)) {
    either(&centre, "_mid", "_smid", IBOX_STRETCH_CENTRE);
    either(&bottom, "_bottom", "_bottomr", IBOX_BOTTOM_ASPECT);
    return centre && bottom;
  }
  centre = load_piece(folder, base, "", cache_flags);
  if (centre)
    return true;
  static const char* const strips[] = {"_9way", "_3wayh", "_3wayv"};
  for (int i = 0; i < 3; ++i) {
    centre = load_piece(folder, base, strips[i], cache_flags);
    if (centre) {
      split_mode = (uint8)(i + 1);
      return true;
    }
  }
  return false;
}

void IBOX::assign(const IBOX& other)
{
  if (&other == this)
    return;
  release();
  cache = other.cache;
  split_mode = other.split_mode;
  piece_flags = other.piece_flags;
  applied = other.applied;
  IBOX& source = const_cast<IBOX&>(other);
  for (int i = 0; i < k_slot_count; ++i) {
    IMAGE* picture = *source.slot(i);
    if (!picture)
      continue;
    if (cache && cache->get_entry(picture)) {
      *slot(i) = cache->add_ref(picture);
    } else {
      IMAGE* copy = new (std::nothrow) IMAGE();
      if (copy)
        copy->copy_from(picture);
      *slot(i) = copy;
    }
  }
}

void IBOX::recolour(const colour* value)
{
  if (!value)
    return;
  if ((applied & IBOX_APPLIED_RECOLOUR) && modules_debug_stream.is_enabled())
    DEBUG_MESSAGE(&modules_debug_stream, "IBOX WARNING: recolour() called twice on the same IBOX!");
  for (int i = 0; i < k_slot_count; ++i) {
    IMAGE** piece = slot(i);
    if (!*piece)
      continue;
    if (cache && cache->get_entry(*piece))
      cache->recolour_image(piece, *value);
    else
      (*piece)->recolour(value);
  }
  applied |= IBOX_APPLIED_RECOLOUR;
  render_dirty = true;
}

void IBOX::trialpha(const colour* colour1, const colour* colour2, const colour* colour3, bool keep_alpha)
{
  if (applied & IBOX_APPLIED_TRIALPHA) {
    if (modules_debug_stream.is_enabled())
      DEBUG_MESSAGE(&modules_debug_stream, "IBOX WARNING: trialpha() called twice on the same IBOX!");
    return;
  }
  applied |= IBOX_APPLIED_TRIALPHA;
  render_dirty = true;
  const colour a = colour1 ? *colour1 : 0, b = colour2 ? *colour2 : 0, c = colour3 ? *colour3 : 0;
  for (int i = 0; i < k_slot_count; ++i) {
    IMAGE** piece = slot(i);
    if (!*piece)
      continue;
    if (cache && cache->get_entry(*piece))
      cache->trialpha_image(piece, a, b, c, keep_alpha);
    else
      (*piece)->trialpha(&a, &b, &c, keep_alpha);
  }
}

void IBOX::resize_piece(IMAGE** piece, int16 width, int16 height)
{
  if (!piece || !*piece || width < 0 || height < 0)
    return;
  if (cache && cache->get_entry(*piece)) {
    cache->resize(piece, width, height, copy_on_resize);
  } else if ((*piece)->width != width || (*piece)->height != height) {
    const uint8 keep = (*piece)->keep_aspect;
    (*piece)->keep_aspect = 0;
    (*piece)->scale(width, height, !image_fast_scaling, nullptr);
    (*piece)->keep_aspect = keep;
  }
}

void IBOX::draw(int16 x1, int16 y1, int16 x2, int16 y2, bool stretch_single, IMAGE* target, int blit_mode,
                bool direct)
{
  if (!target)
    target = get_back_buffer(0);
  if (!target)
    return;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (!direct && ibox_render_cache) {
    if (w < 1 || h < 1)
      return;
    if (render_cache && render_cache->width == w && render_cache->height == h && !render_dirty) {
      target->blit(render_cache, 0, 0, x1, y1, (int16)w, (int16)h, blit_mode);
      return;
    }
    if (!render_cache)
      render_cache = new (std::nothrow) IMAGE();
    if (!render_cache)
      return;
    render_cache->setup((int16)w, (int16)h);
    render_dirty = false;
    const colour transparent = 0;
    render_cache->clear(&transparent, true);
    draw_pieces(0, 0, (int16)(w - 1), (int16)(h - 1), stretch_single, render_cache, IMAGE_BLIT_COPY);
    target->blit(render_cache, 0, 0, x1, y1, (int16)w, (int16)h, blit_mode);
    return;
  }
  draw_pieces(x1, y1, x2, y2, stretch_single, target, blit_mode);
}

void IBOX::draw_pieces(int16 x1, int16 y1, int16 x2, int16 y2, bool stretch_single, IMAGE* target, int mode)
{
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;

  // Split forms: cut the single picture into pieces that stand in for this call.
  if (split_mode >= IBOX_SPLIT_9WAY && split_mode <= IBOX_SPLIT_3WAYV && centre) {
    IMAGE* picture = centre;
    const int W = picture->width, H = picture->height, a = W / 2, b = H / 2;
    const uint8 mode_kept = split_mode, flags_kept = piece_flags;
    IMAGE** frame[9] = {&top_left, &top, &top_right, &left, &centre, &right, &bottom_left, &bottom, &bottom_right};
    if (split_mode == IBOX_SPLIT_9WAY) {
      const int xs[3] = {0, a, a + 1}, ws[3] = {a, 1, W - a - 1}, ys[3] = {0, b, b + 1}, hs[3] = {b, 1, H - b - 1};
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          *frame[r * 3 + c] = cut(picture, xs[c], ys[r], ws[c], hs[r]);
    } else if (split_mode == IBOX_SPLIT_3WAYH) {
      left = cut(picture, 0, 0, a, H);
      centre = cut(picture, a, 0, 1, H);
      right = cut(picture, a + 1, 0, W - a - 1, H);
    } else {
      top = cut(picture, 0, 0, W, b);
      centre = cut(picture, 0, b, W, 1);
      bottom = cut(picture, 0, b + 1, W, H - b - 1);
    }
    split_mode = 0;
    piece_flags = 0;
    draw_pieces(x1, y1, x2, y2, stretch_single, target, mode);
    for (IMAGE** piece : frame) {
      delete *piece;  // owned temporaries
      *piece = nullptr;
    }
    centre = picture;
    split_mode = mode_kept;
    piece_flags = flags_kept;
    return;
  }

  const bool nine = left && centre && right && top && bottom && top_left && top_right && bottom_left && bottom_right;
  if (nine) {
    int L = left->width, R = right->width, T = top->height, B = bottom->height;
    shrink(L, R, w);
    shrink(T, B, h);
    if (L) {
      resize_piece(&top_left, (int16)L, top_left->height);
      resize_piece(&left, (int16)L, left->height);
      resize_piece(&bottom_left, (int16)L, bottom_left->height);
    }
    if (R) {
      resize_piece(&top_right, (int16)R, top_right->height);
      resize_piece(&right, (int16)R, right->height);
      resize_piece(&bottom_right, (int16)R, bottom_right->height);
    }
    const int CW = w - L - R, CH = h - T - B;
    if ((piece_flags & IBOX_STRETCH_CENTRE) && CW > 0)
      resize_piece(&centre, (int16)CW, centre->height);
    if (T) {
      resize_piece(&top_left, top_left->width, (int16)T);
      resize_piece(&top, top->width, (int16)T);
      resize_piece(&top_right, top_right->width, (int16)T);
    }
    if (B) {
      resize_piece(&bottom_left, bottom_left->width, (int16)B);
      resize_piece(&bottom, bottom->width, (int16)B);
      resize_piece(&bottom_right, bottom_right->width, (int16)B);
    }
    if ((piece_flags & IBOX_STRETCH_CENTRE) && CH > 0)
      resize_piece(&centre, centre->width, (int16)CH);

    if (L) {
      if (T)
        target->blit(top_left, 0, 0, x1, y1, (int16)L, (int16)T, mode);
      if (B)
        target->blit(bottom_left, 0, 0, x1, (int16)(y2 - B + 1), (int16)L, (int16)B, mode);
    }
    if (R) {
      if (T)
        target->blit(top_right, 0, 0, (int16)(x2 - R + 1), y1, (int16)R, (int16)T, mode);
      if (B)
        target->blit(bottom_right, 0, 0, (int16)(x2 - R + 1), (int16)(y2 - B + 1), (int16)R, (int16)B, mode);
    }
    if (CW > 0 && CH > 0 && centre->width > 0 && centre->height > 0) {
      const int16 cl = target->clip_left, cr = target->clip_right, ct = target->clip_top, cb = target->clip_bottom;
      target->narrow_clip_window((int16)(x1 + L), (int16)(y1 + T), (int16)(x1 + L + CW - 1), (int16)(y1 + T + CH - 1));
      for (int y = y1 + T; y < y1 + T + CH; y += centre->height)
        for (int x = x1 + L; x < x1 + L + CW; x += centre->width)
          target->blit(centre, 0, 0, (int16)x, (int16)y, centre->width, centre->height, mode);
      target->clip_left = cl;
      target->clip_right = cr;
      target->clip_top = ct;
      target->clip_bottom = cb;
    }
    if (CW > 0 && top->width > 0) {
      for (int x = x1 + L; x < x1 + L + CW; x += top->width) {
        const int remaining = x1 + L + CW - x;
        if (T)
          target->blit(top, 0, 0, (int16)x, y1, (int16)(top->width < remaining ? top->width : remaining), (int16)T, mode);
        if (B)
          target->blit(bottom, 0, 0, (int16)x, (int16)(y2 - B + 1),
                       (int16)(bottom->width < remaining ? bottom->width : remaining), (int16)B, mode);
      }
    }
    if (CH > 0 && left->height > 0) {
      for (int y = y1 + T; y < y1 + T + CH; y += left->height) {
        const int remaining = y1 + T + CH - y;
        if (L)
          target->blit(left, 0, 0, x1, (int16)y, (int16)L, (int16)(left->height < remaining ? left->height : remaining),
                       mode);
        if (R)
          target->blit(right, 0, 0, (int16)(x2 - R + 1), (int16)y, (int16)R,
                       (int16)(right->height < remaining ? right->height : remaining), mode);
      }
    }
  } else if (left && centre && right) {
    int L = left->width, R = right->width;
    if ((piece_flags & IBOX_LEFT_ASPECT) && left->height > 0)
      L = left->width * h / left->height;
    if ((piece_flags & IBOX_RIGHT_ASPECT) && right->height > 0)
      R = right->width * h / right->height;
    shrink(L, R, w);
    if (L)
      resize_piece(&left, (int16)L, (int16)h);
    if (R)
      resize_piece(&right, (int16)R, (int16)h);
    const int CW = w - L - R;
    if ((piece_flags & IBOX_STRETCH_CENTRE) && CW > 0)
      resize_piece(&centre, (int16)CW, (int16)h);
    else
      resize_piece(&centre, centre->width, (int16)h);
    if (L)
      target->blit(left, 0, 0, x1, y1, (int16)L, (int16)h, mode);
    if (R)
      target->blit(right, 0, 0, (int16)(x2 - R + 1), y1, (int16)R, (int16)h, mode);
    if (centre->width > 0)
      for (int x = x1 + L; x < x1 + L + CW; x += centre->width) {
        const int remaining = x1 + L + CW - x;
        target->blit(centre, 0, 0, (int16)x, y1, (int16)(centre->width < remaining ? centre->width : remaining),
                     (int16)h, mode);
      }
  } else if (top && centre && bottom) {
    int T = top->height, B = bottom->height;
    if ((piece_flags & IBOX_TOP_ASPECT) && top->width > 0)
      T = w * top->height / top->width;
    if ((piece_flags & IBOX_BOTTOM_ASPECT) && bottom->width > 0)
      B = w * bottom->height / bottom->width;
    shrink(T, B, h);
    if (T)
      resize_piece(&top, (int16)w, (int16)T);
    if (B)
      resize_piece(&bottom, (int16)w, (int16)B);
    const int CH = h - T - B;
    if ((piece_flags & IBOX_STRETCH_CENTRE) && CH > 0)
      resize_piece(&centre, (int16)w, (int16)CH);
    else
      resize_piece(&centre, (int16)w, centre->height);
    if (T)
      target->blit(top, 0, 0, x1, y1, (int16)w, (int16)T, mode);
    if (B)
      target->blit(bottom, 0, 0, x1, (int16)(y2 - B + 1), (int16)w, (int16)B, mode);
    if (centre->height > 0)
      for (int y = y1 + T; y < y1 + T + CH; y += centre->height) {
        const int remaining = y1 + T + CH - y;
        target->blit(centre, 0, 0, x1, (int16)y, (int16)w,
                     (int16)(centre->height < remaining ? centre->height : remaining), mode);
      }
  } else if (centre) {
    if (stretch_single && w > 0 && h > 0)
      resize_piece(&centre, (int16)w, (int16)h);
    target->blit(centre, 0, 0, (int16)(x1 + (w - centre->width) / 2), (int16)(y1 + (h - centre->height) / 2),
                 centre->width, centre->height, mode);
  }

  // Overlays, each laid over by alpha.
  if (mode != IMAGE_BLIT_BLEND && mode != IMAGE_BLIT_COPY)
    return;
  if (colay)
    target->blit(colay, 0, 0, (int16)(x1 + (w - colay->width) / 2 + overlay_x),
                 (int16)(y1 + (h - colay->height) / 2 + overlay_y), colay->width, colay->height, IMAGE_BLIT_BLEND);
  if (lolay)
    target->blit(lolay, 0, 0, (int16)(x1 + overlay_x), (int16)(y1 + (h - lolay->height) / 2 + overlay_y), lolay->width,
                 lolay->height, IMAGE_BLIT_BLEND);
  if (rolay)
    target->blit(rolay, 0, 0, (int16)(x1 + w + overlay_x - rolay->width),
                 (int16)(y1 + (h - rolay->height) / 2 + overlay_y), rolay->width, rolay->height, IMAGE_BLIT_BLEND);
  if (solay && w - overlay_x > 0 && h - overlay_y > 0) {
    IMAGE shaped;
    shaped.copy_from(solay);
    shaped.scale((int16)(w - overlay_x), (int16)(h - overlay_y), !image_fast_scaling, nullptr);
    // The copy's alpha takes the frame's shape.
    draw_pieces(overlay_x, overlay_y, (int16)(w - 1), (int16)(h - 1), stretch_single, &shaped, IMAGE_BLIT_MULTIPLY);
    target->blit(&shaped, 0, 0, x1, y1, shaped.width, shaped.height, IMAGE_BLIT_BLEND);
  }
  if (tolay && tolay->width > 0 && tolay->height > 0 && w > 0 && h > 0) {
    IMAGE textured;
    textured.setup((int16)w, (int16)h);
    if (textured.pixels) {
      textured.grab((int16)(x1 - target->origin_x), (int16)(y1 - target->origin_y), target, IMAGE_BLIT_COPY);
      for (int y = -overlay_y; y < h; y += tolay->height)
        for (int x = -overlay_x; x < w; x += tolay->width)
          textured.blit(tolay, 0, 0, (int16)x, (int16)y, tolay->width, tolay->height, IMAGE_BLIT_BLEND);
      draw_pieces(0, 0, (int16)(w - 1), (int16)(h - 1), stretch_single, &textured, IMAGE_BLIT_MULTIPLY);
      target->blit(&textured, 0, 0, x1, y1, (int16)w, (int16)h, IMAGE_BLIT_BLEND);
    }
  }
}

bool IBOX::hit_test(int16 x, int16 y, int16 width, int16 height) const
{
  if (split_mode >= IBOX_SPLIT_9WAY && split_mode <= IBOX_SPLIT_3WAYV && centre) {
    const int W = centre->width, H = centre->height;
    if (width <= 0 || height <= 0)
      return false;
    int mx, my;
    if (split_mode == IBOX_SPLIT_9WAY) {
      mx = map_split(x, width, W);
      my = map_split(y, height, H);
    } else if (split_mode == IBOX_SPLIT_3WAYH) {
      mx = map_split(x, width, W);
      my = y * H / height;
    } else {
      mx = x * W / width;
      my = map_split(y, height, H);
    }
    return has_alpha_at(centre, mx, my);
  }
  if (left && centre && right && top && bottom && top_left && top_right && bottom_left && bottom_right) {
    const int bottom_from = height - bottom->height, right_from = width - right->width;
    if (x < left->width) {
      if (y < top->height)
        return has_alpha_at(top_left, x, y);
      if (y >= bottom_from)
        return has_alpha_at(bottom_left, x, y - bottom_from);
      return has_alpha_at(left, x, 0);
    }
    if (x >= right_from) {
      if (y < top->height)
        return has_alpha_at(top_right, x - right_from, y);
      if (y >= bottom_from)
        return has_alpha_at(bottom_right, x - right_from, y - bottom_from);
      return has_alpha_at(right, x - right_from, 0);
    }
    if (y < top->height)
      return has_alpha_at(top, 0, y);
    if (y >= bottom_from)
      return has_alpha_at(bottom, 0, y - bottom_from);
    return has_alpha_at(centre, 0, 0);
  }
  if (left && centre && right) {
    if (x < left->width)
      return has_alpha_at(left, x, y);
    if (x >= width - right->width)
      return has_alpha_at(right, x - (width - right->width), y);
    return has_alpha_at(centre, 0, y);
  }
  if (top && centre && bottom) {
    if (y < top->height)
      return has_alpha_at(top, x, y);
    if (y >= height - bottom->height)
      return has_alpha_at(bottom, x, y - (height - bottom->height));
    return has_alpha_at(centre, x, 0);
  }
  if (centre)
    return has_alpha_at(centre, x - (width - centre->width) / 2, y - (height - centre->height) / 2);
  return false;
}
