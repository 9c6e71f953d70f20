// WM_GRID: the render pass (scroll bar, odd space, filler rows, backgrounds,
// cell placement) and the draw pass (cells clipped to the inner area, the
// fixed top row over the scrolled rows).
#include <algorithm>

#include "image.h"
#include "image_cache.h"
#include "input.h"
#include "wm/wm_draw.h"
#include "wm/wm_grid.h"
#include "wm/wm_page_manager.h"
#include "wm/wm_scrollbar.h"
#include "wm/wm_style_set_frame.h"
#include "wm_internal.h"

namespace {

// Corner radius of a rounded background filling the rectangle.
int16 background_radius(int x1, int y1, int x2, int y2)
{
  const int q = std::min(x2 - x1 + 1, y2 - y1 + 1) / 3;
  if (q > 39)
    return 20;
  if (q >= 6)
    return int16(q / 2);
  return 2;
}

}  // namespace

void WM_GRID::place_row_cells(ROW* row, int16 row_top_y, int16 extra)
{
  if (!row || !row->cells)
    return;
  const bool with_bar = scroll_bar != nullptr;
  for (int16 c = 0; c < row->cell_count; ++c) {
    WM_SCREEN_OBJECT* cell = row->cells[c];
    if (!cell)
      continue;
    const int left = with_bar ? row->cell_left_x_sb[c] : row->cell_left_x[c];
    int right = with_bar ? row->cell_right_x_sb[c] : row->cell_right_x[c];
    if (c == row->cell_count - 1)
      right += row->last_cell_extra_width;
    cell->move_to(int16(x + left), int16(row_top_y + row->cell_top));
    cell->resize(int16(right - left + 1), int16(row->cell_bottom + extra - row->cell_top + 1), true);
  }
}

void WM_GRID::render()
{
  IMAGE* screen = wm_get_back_buffer();
  if (!screen)
    return;
  lock_input_state();
  const uint32 ef = style.ssef_flags;
  const bool fixed = (ef & ssef_grid_fix_top_row) && row_count > 0;

  // 1.
  if (ef & ssef_grid_dont_scroll)
    set_scroll_position(0);

  // 2.
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(screen);
  const int bl = style.border_left_gap, br = style.border_right_gap;
  const int bt = style.border_top_gap, bb = style.border_bottom_gap;
  const int sp = spacing(), sw = style.grid_scrollbar_width, m = extra_scroll_bar_margin;

  // 3-5.
  ROW templ;
  init_row(&templ, int16(row_height + sp), 0);
  const LAYOUT layout = compute_layout(templ);
  if (!layout.scrolling) {
    delete_scroll_bar();
    if (fixed)
      rows[0]->last_cell_extra_width = 0;
  } else {
    int bar_top = y + bt;
    if (fixed && !(ef & (ssef_grid_no_scrollbar | ssef_grid_dont_shorten_scrollbar))) {
      rows[0]->last_cell_extra_width = int16(sw + 1);
      bar_top = y + bt + rows[0]->height + sp;
    } else if (fixed) {
      rows[0]->last_cell_extra_width = 0;
    }
    if (!(ef & ssef_grid_no_scrollbar) && !scroll_bar) {
      WM_SCROLLBAR* bar = new (std::nothrow)
          WM_SCROLLBAR(int16(x + width - br - 1 - sw), int16(bar_top), int16(x + width - br - 1),
                       int16(y + height - bb - 1), &scroll_state, &scroll_bar_style, nullptr, nullptr, nullptr);
      if (bar) {
        scroll_bar = bar;
        bar->set_parent(this);
        const float multiplier = effective_multiplier();
        const int32 line = int32(float(row_height) / 2.0f * multiplier);
        if (multiplier == 0.0f)
          bar->line_step = 1;
        else if (line != 0)
          bar->line_step = line;
        // Wheel units scroll as far as on a grid without a bar.
        bar->wheel_multiplier = int16(wheel_step());
        bar->set_layer(layer);
        bar->owner = this;
        bar->step_callback = &WM_GRID::get_scroll_step;
        update_scroll_bar_slider();
        if (visible && bar->visible)
          bar->show(false);
      }
    } else if (scroll_bar) {
      scroll_bar->move_to(int16(x + width - br - 1 - sw), int16(bar_top));
    }
  }
  const int bar_room = scroll_bar ? m + sw : 0;

  // 6. The grid background.
  draw_row_background(nullptr, -1, x, y, int16(x + width - 1), int16(y + height - 1));

  // 7.
  int32 d = 0;
  if (layout.scrolling && !(ef & ssef_grid_scroll_by_line))
    d = row_top(first_visible_row) - get_scroll_offset();

  // 8. Rows and fillers.
  const bool only_used = (ef & ssef_grid_only_draw_used_lines) != 0;
  const int end = only_used ? last_visible_row : last_visible_row + layout.fillers;
  const int16 inner_left = int16(x + bl), inner_top = int16(y + bt);
  const int16 inner_right = int16(x + width - br - 1), inner_bottom = int16(y + height - bb - 1);
  for (int index = first_visible_row; index <= end; ++index) {
    ROW* row = (index <= last_visible_row && index < row_count) ? rows[index] : nullptr;
    if (only_used && row && row->is_empty())
      continue;
    ROW* used = row ? row : &templ;
    const int32 e = extra_pixels(index, layout);
    const int x1 = x + bl;
    const int x2 = x + width - br - 1 - bar_room + used->last_cell_extra_width;
    const int y1 = y + bt + d;
    const int y2 = y1 + used->height + e - 1;
    if (index == first_visible_row && fixed) {
      top_row_backdrop.setup(int16(width - bl - br - bar_room), rows[0]->height);
      top_row_backdrop.grab(int16(x + bl), int16(y + bt), screen, IMAGE_BLIT_COPY);
    }
    wm_detail::restore_clip(screen, saved);
    screen->narrow_clip_window(inner_left, inner_top, inner_right, inner_bottom);
    draw_row_background(used, int16(index), int16(x1), int16(y1), int16(x2), int16(y2));
    d += used->height + e + sp;
    if (row)
      place_row_cells(row, int16(y1), int16(e));
  }
  if (fixed) {
    ROW* row0 = rows[0];
    wm_detail::restore_clip(screen, saved);
    screen->narrow_clip_window(inner_left, inner_top, inner_right, inner_bottom);
    draw_row_background(row0, 0, int16(x + bl), int16(y + bt),
                        int16(x + width - br - 1 - bar_room + row0->last_cell_extra_width),
                        int16(y + bt + row0->height - 1));
    place_row_cells(row0, int16(y + bt), 0);
  }

  // 9.
  wm_detail::restore_clip(screen, saved);
  unlock_input_state();
}

void WM_GRID::draw()
{
  if (!has_draw_rect() || !visible)
    return;
  IMAGE* screen = wm_get_back_buffer();
  if (!screen)
    return;
  const wm_detail::SAVED_CLIP saved = wm_detail::save_clip(screen);
  const WM_DIRTY_RECT& dirty = dirty_rects[draw_index];
  screen->narrow_clip_window(dirty.left, dirty.top, dirty.right, dirty.bottom);
  const wm_detail::SAVED_CLIP outer = wm_detail::save_clip(screen);

  // 1.
  if (in_draw_rect(this) && width > 0 && height > 0)
    render();
  needs_redraw = false;
  drawn = true;

  // 2. Cells of the visible rows, below the fixed top row.
  const bool fixed = (style.ssef_flags & ssef_grid_fix_top_row) && row_count > 0;
  const int16 inner_left = int16(x + style.border_left_gap);
  const int16 inner_top = int16(y + style.border_top_gap);
  const int16 inner_right = int16(x + width - style.border_right_gap - 1);
  const int16 inner_bottom = int16(y + height - style.border_bottom_gap - 1);
  screen->narrow_clip_window(inner_left, int16(inner_top + (fixed ? spacing() + rows[0]->height : 0)), inner_right,
                             inner_bottom);
  if (screen->clip_left != -1)
    for (int16 r = first_visible_row; r <= last_visible_row && r < row_count; ++r)
      for (int16 c = 0; c < rows[r]->cell_count; ++c)
        if (WM_SCREEN_OBJECT* cell = rows[r]->cells[c])
          cell->draw();

  // 3. The fixed top row over the scrolled ones.
  if (fixed) {
    wm_detail::restore_clip(screen, outer);
    screen->narrow_clip_window(inner_left, inner_top, inner_right, inner_bottom);
    if (screen->clip_left != -1) {
      if (top_row_backdrop.has_pixels()) {
        top_row_backdrop.put_to(inner_left, inner_top, screen, IMAGE_BLIT_COPY);
        draw_row_background(rows[0], 0, inner_left, inner_top, int16(inner_left + top_row_backdrop.width - 1),
                            int16(inner_top + top_row_backdrop.height - 1));
      }
      for (int16 c = 0; c < rows[0]->cell_count; ++c)
        if (WM_SCREEN_OBJECT* cell = rows[0]->cells[c])
          cell->draw();
    }
  }

  // 4.
  wm_detail::restore_clip(screen, outer);
  if (scroll_bar)
    scroll_bar->draw();
  for (LLIST_NODE* node = children.first; node;) {
    LLIST_NODE* next = node->next;
    WM_SCREEN_OBJECT* child = wm_detail::object_of(node);
    if (!is_popup(child))
      child->draw();
    node = next;
  }
  top_row_backdrop.setup(-1, -1);
  wm_detail::restore_clip(screen, saved);
}

void WM_GRID::draw_row_background(ROW* row, int16 index, int16 x1, int16 y1, int16 x2, int16 y2)
{
  IMAGE* screen = wm_get_back_buffer();
  if (!screen)
    return;
  // 1.
  if (row) {
    row->screen_left = x1;
    row->screen_top = y1;
    row->screen_right = x2;
    row->screen_bottom = y2;
  }
  const uint32 ssf = style.ssf_flags, ef = style.ssef_flags;
  const int corners = (style.shading_flags & WM_SHADE_CORNERS) >> 4;
  const bool over = row && index == mouse_over_row;
  const bool highlighted = row && row->highlighted;
  const int extra = row ? (y2 - y1 + 1) - row->height : 0;

  // 2. Passes.
  struct RECT {
    int16 x1, y1, x2, y2;
  };
  RECT single{x1, y1, x2, y2};
  const RECT* passes = nullptr;
  int pass_count = 0;
  RECT* cell_rects = nullptr;
  if (ef & ssef_grid_type_lines) {
    if (row) {
      passes = &single;
      pass_count = 1;
    }
  } else if (ef & ssef_grid_type_cells) {
    if (row && row->cell_count > 0) {
      cell_rects = new (std::nothrow) RECT[row->cell_count];
      if (cell_rects) {
        const bool with_bar = scroll_bar != nullptr;
        for (int16 c = 0; c < row->cell_count; ++c) {
          int right = with_bar ? row->cell_right_x_sb[c] : row->cell_right_x[c];
          if (c == row->cell_count - 1)
            right += row->last_cell_extra_width;
          cell_rects[c] = RECT{int16(x + (with_bar ? row->cell_left_x_sb[c] : row->cell_left_x[c])),
                               int16(y1 + row->cell_top), int16(x + right),
                               int16(y1 + row->cell_bottom + extra)};
        }
        passes = cell_rects;
        pass_count = row->cell_count;
      }
    }
  } else if (!row) {
    passes = &single;
    pass_count = 1;
  }

  const bool image_mode = state_images[IMAGE_BASE].is_loaded();
  ROW_IMAGE* row_image = (row && index >= 0 && index < row_images.count)
                             ? static_cast<ROW_IMAGE*>(row_images.items[index])
                             : nullptr;
  auto loaded = [](const IBOX* box) { return box && box->is_loaded(); };
  const ::colour* row_colour = nullptr;
  if (row) {
    if ((style.mouse_over_colour >> 24) && over)
      row_colour = &style.mouse_over_colour;
    else if ((style.highlight_colour >> 24) && highlighted)
      row_colour = &style.highlight_colour;
  }

  for (int i = 0; i < pass_count; ++i) {
    const RECT& r = passes[i];
    const int16 radius = background_radius(r.x1, r.y1, r.x2, r.y2);
    if (image_mode) {
      // 3.
      IBOX* image = &state_images[IMAGE_BASE];
      if (row_image) {
        if (loaded(row_image->over_highlighted) && over && highlighted)
          image = row_image->over_highlighted;
        else if (loaded(row_image->over) && over)
          image = row_image->over;
        else if (loaded(row_image->highlighted) && highlighted)
          image = row_image->highlighted;
        else if (row_image->base)
          image = row_image->base;
      } else if (row) {
        if (state_images[IMAGE_OVER_HIGHLIGHTED].is_loaded() && over && highlighted)
          image = &state_images[IMAGE_OVER_HIGHLIGHTED];
        else if (state_images[IMAGE_OVER].is_loaded() && over)
          image = &state_images[IMAGE_OVER];
        else if (state_images[IMAGE_HIGHLIGHTED].is_loaded() && highlighted)
          image = &state_images[IMAGE_HIGHLIGHTED];
        else if ((index & 1) && state_images[IMAGE_ALTERNATE].is_loaded())
          image = &state_images[IMAGE_ALTERNATE];
      }
      image->draw(r.x1, r.y1, r.x2, r.y2);
      continue;
    }
    // 4. Colours.
    if (row_colour) {
      if (corners)
        screen->fill_round_rect(r.x1, r.y1, r.x2, r.y2, radius, corners, row_colour, nullptr, 0,
                                IMAGE_ROUND_FILL_SOLID, true);
      else
        screen->fill_rect(r.x1, r.y1, r.x2, r.y2, row_colour, true);
    } else if (ssf & ssf_darkened_background) {
      if (corners)
        screen->fill_round_rect(r.x1, r.y1, r.x2, r.y2, radius, corners, &style.bg_colour, nullptr, 50,
                                IMAGE_ROUND_FILL_SHADE, true);
      else
        screen->shade_rect(r.x1, r.y1, r.x2, r.y2, 50);
    } else if (!row && (ssf & ssf_hfading)) {
      if (corners)
        screen->fill_round_rect(r.x1, r.y1, r.x2, r.y2, radius, corners, &style.bg_colour, &style.fading_colour, 0,
                                IMAGE_ROUND_FILL_GRADIENT_X, true);
      else
        screen->fill_gradient_x(r.x1, r.y1, r.x2, r.y2, &style.bg_colour, &style.fading_colour, true);
    } else if (!row && (ssf & ssf_vfading)) {
      if (corners)
        screen->fill_round_rect(r.x1, r.y1, r.x2, r.y2, radius, corners, &style.bg_colour, &style.fading_colour, 0,
                                IMAGE_ROUND_FILL_GRADIENT_Y, true);
      else
        screen->fill_gradient_y(r.x1, r.y1, r.x2, r.y2, &style.bg_colour, &style.fading_colour, true);
    } else if (!row && (style.bg_colour >> 24)) {
      if (corners)
        screen->fill_round_rect(r.x1, r.y1, r.x2, r.y2, radius, corners, &style.bg_colour, nullptr, 0,
                                IMAGE_ROUND_FILL_SOLID, true);
      else
        screen->fill_rect(r.x1, r.y1, r.x2, r.y2, &style.bg_colour, true);
    }
  }
  delete[] cell_rects;

  const int16 radius = background_radius(x1, y1, x2, y2);
  // 5.
  if (row) {
    if (!(ef & (ssef_grid_type_lines | ssef_grid_type_cells)) && highlighted) {
      if (image_mode) {
        if (over && state_images[IMAGE_OVER_HIGHLIGHTED].is_loaded())
          state_images[IMAGE_OVER_HIGHLIGHTED].draw(x1, y1, x2, y2);
        else if (state_images[IMAGE_HIGHLIGHTED].is_loaded())
          state_images[IMAGE_HIGHLIGHTED].draw(x1, y1, x2, y2);
      } else if (row_colour) {
        if (corners)
          screen->fill_round_rect(x1, y1, x2, y2, radius, corners, row_colour, nullptr, 0, IMAGE_ROUND_FILL_SOLID,
                                  true);
        else
          screen->fill_rect(x1, y1, x2, y2, row_colour, true);
      }
    } else if ((ef & ssef_grid_two_tone) && (index & 1) && !highlighted) {
      if (corners)
        screen->fill_round_rect(x1, y1, x2, y2, radius, corners, &style.bg_colour, nullptr, two_tone_strength,
                                IMAGE_ROUND_FILL_SHADE, true);
      else
        screen->shade_rect(x1, y1, x2, y2, two_tone_strength);
    }
    const int sp = spacing();
    if (sp > 0) {
      if (state_images[IMAGE_Y_SPACING].is_loaded())
        state_images[IMAGE_Y_SPACING].draw(x1, int16(y2 + 1), x2, int16(y2 + sp));
      else if ((ef & ssef_grid_underline_y_spacing) && (style.underline_colour >> 24))
        screen->fill_rect(x1, int16(y2 + 1), x2, int16(y2 + sp), &style.underline_colour, true);
    }
    return;
  }

  // 6. Border of the grid background.
  if (!image_mode && (ssf & ssf_draw_border)) {
    const ::colour saved_outline = outline_colour;
    if (ssf & ssf_use_text_colour_for_outline)
      outline_colour = style.fg_colour;
    uint16 flags = uint16(style.shading_flags & ~WM_SHADE_SUNKEN);
    if (ssf & ssf_indent_border)
      flags |= WM_SHADE_SUNKEN;
    wm_draw_frame(screen, this, x1, y1, x2, y2, flags, &style.bg_colour, shading_type, radius);
    outline_colour = saved_outline;
  }
}
