// IMAGE scaling: target size with aspect and limits, nearest-pixel scaling in
// 16.16 fixed point, and the two-pass bilinear resampler.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "image.h"

bool image_fast_scaling = true;
IMAGE_SMOOTH_SCALE_HOOK image_smooth_scale_hook = nullptr;

namespace {

struct CONTRIBUTION {
  int first = 0, last = -1;
  std::vector<double> weights;  // one per source index first..last
};

// Contribution table for n destination samples from m source samples at scale s.
bool build_contributions(std::vector<CONTRIBUTION>& table, int n, int m, double s)
{
  table.clear();
  table.resize((size_t)n);
  const double f = s < 1.0 ? 1.0 / s : 1.0;
  const int window = 2 * (int)std::ceil(f) + 2;
  const double t = s < 1.0 ? s : 1.0;
  for (int u = 0; u < n; ++u) {
    const double c = u / s;
    int first = (int)std::floor(c - f);
    if (first < 0)
      first = 0;
    int last = (int)std::ceil(c + f);
    if (last > m - 1)
      last = m - 1;
    if (last - first >= window) {
      if (first < (m - 1) / 2)
        ++first;
      else
        --last;
    }
    CONTRIBUTION& e = table[(size_t)u];
    e.first = first;
    e.last = last;
    if (last < first)
      continue;
    e.weights.assign((size_t)(last - first + 1), 0.0);
    double sum = 0.0;
    for (int j = first; j <= last; ++j) {
      double x = std::fabs(t * (c - j));
      double w = x < 1.0 ? t * (1.0 - x) : 0.0;
      e.weights[(size_t)(j - first)] = w;
      sum += w;
    }
    if (sum < 0.0)
      return false;
    if (sum > 0.0)
      for (double& w : e.weights)
        w /= sum;
  }
  return true;
}

// Accumulators are clamped to 0..255 at every step but kept at full precision
// and truncated once at the end: truncating at every step as well lost up to
// one level per contributing sample, darkening strongly reduced pictures.
inline double accumulate(double acc, uint32 channel, double weight)
{
  double v = (double)channel * weight + acc;
  return v < 0.0 ? 0.0 : v > 255.0 ? 255.0 : v;
}

inline colour channel_byte(double v, int shift) { return (colour)(uint32)(v + 1e-9 > 255.0 ? 255.0 : v + 1e-9) << shift; }

// One row or column: source samples at src[i * src_step], results at dst[k * dst_step].
void resample_line(const colour* src, int src_step, colour* dst, int dst_step,
                   const std::vector<CONTRIBUTION>& table)
{
  for (size_t k = 0; k < table.size(); ++k) {
    const CONTRIBUTION& e = table[k];
    double r = 0, g = 0, b = 0, a = 0;
    for (int j = e.first; j <= e.last; ++j) {
      const double w = e.weights[(size_t)(j - e.first)];
      const colour p = src[(size_t)j * src_step];
      r = accumulate(r, p & 0xFFu, w);
      g = accumulate(g, (p >> 8) & 0xFFu, w);
      b = accumulate(b, (p >> 16) & 0xFFu, w);
      a = accumulate(a, p >> 24, w);
    }
    dst[k * dst_step] = channel_byte(r, 0) | channel_byte(g, 8) | channel_byte(b, 16) | channel_byte(a, 24);
  }
}

// The vertical pass along rows: each destination row gathers its source rows
// in table order, so every pixel sees the same sums as resample_line down its
// column, while memory is read along rows. Blocks of columns keep the
// accumulators in the first-level cache.
void resample_rows(const colour* src, int src_stride, colour* dst, int dst_stride, int width,
                   const std::vector<CONTRIBUTION>& table)
{
  constexpr int block = 512;
  double acc[block * 4];
  for (int x0 = 0; x0 < width; x0 += block) {
    const int count = std::min(block, width - x0);
    for (size_t k = 0; k < table.size(); ++k) {
      const CONTRIBUTION& e = table[k];
      std::fill(acc, acc + count * 4, 0.0);
      for (int j = e.first; j <= e.last; ++j) {
        const double w = e.weights[(size_t)(j - e.first)];
        const colour* row = src + (size_t)j * src_stride + x0;
        double* a = acc;
        for (int x = 0; x < count; ++x, a += 4) {
          const colour p = row[x];
          a[0] = accumulate(a[0], p & 0xFFu, w);
          a[1] = accumulate(a[1], (p >> 8) & 0xFFu, w);
          a[2] = accumulate(a[2], (p >> 16) & 0xFFu, w);
          a[3] = accumulate(a[3], p >> 24, w);
        }
      }
      colour* out = dst + k * (size_t)dst_stride + x0;
      const double* a = acc;
      for (int x = 0; x < count; ++x, a += 4)
        out[x] = channel_byte(a[0], 0) | channel_byte(a[1], 8) | channel_byte(a[2], 16) | channel_byte(a[3], 24);
    }
  }
}

}  // namespace

colour* C2PassScale::scale(const colour* source, int source_width, int source_row_length, int source_height,
                           colour* dest, int dest_width, int dest_row_length, int dest_height)
{
  aborted = false;
  if (!source || !dest || source_width < 1 || source_height < 1 || dest_width < 1 || dest_height < 1)
    return nullptr;
  colour* temp = static_cast<colour*>(std::calloc((size_t)source_height * (size_t)dest_row_length, sizeof(colour)));
  if (!temp)
    return nullptr;
  std::vector<CONTRIBUTION> table;
  bool ok = build_contributions(table, dest_width, source_width, (double)dest_width / source_width);
  for (int row = 0; ok && row < source_height; ++row) {
    if (progress && !progress(row * 50 / source_height)) {
      aborted = true;
      break;
    }
    resample_line(source + (size_t)row * source_row_length, 1, temp + (size_t)row * dest_row_length, 1, table);
  }
  if (ok && !aborted)
    ok = build_contributions(table, dest_height, source_height, (double)dest_height / source_height);
  if (ok && !aborted && !progress) {
    // Without a progress report (per column) the rows are quicker.
    resample_rows(temp, dest_row_length, dest, dest_row_length, dest_width, table);
    std::free(temp);
    return dest;
  }
  for (int column = 0; ok && !aborted && column < dest_width; ++column) {
    if (progress && !progress(50 + column * 50 / dest_width)) {
      aborted = true;
      break;
    }
    resample_line(temp + column, dest_row_length, dest + column, dest_row_length, table);
  }
  std::free(temp);
  if (aborted || !ok)
    return nullptr;
  return dest;
}

void IMAGE::scale(int16 new_width, int16 new_height, bool smooth, const IMAGE* source)
{
  if (fixed_buffer)
    return;
  if (source == this)
    source = nullptr;
  // The current size is the size of the picture being scaled.
  const int cw = source ? source->width : width;
  const int ch = source ? source->height : height;
  if (cw <= 0 || ch <= 0)
    return;

  int nw = new_width, nh = new_height;
  bool width_leads = true;
  if (!keep_aspect) {
    if (nw == -1)
      nw = cw;
    if (nh == -1)
      nh = ch;
  } else if (nw == -1) {
    nw = cw;
    if (nh == -1)
      nh = ch;
    width_leads = false;
  } else if (nh == -1) {
    nh = ch;
    width_leads = true;
  } else {
    width_leads = nw != 0 && nh != 0 ? (double)cw / nw > (double)ch / nh : nw != 0;
  }
  if (nw < 0 || nh < 0)
    return;

  // Limits; with keep aspect the led side gives the other, and a derived side
  // beyond its own limit takes the lead.
  for (int round = 0; round < 4; ++round) {
    if (maximum_width > 0 && nw > maximum_width)
      nw = maximum_width;
    if (maximum_height > 0 && nh > maximum_height)
      nh = maximum_height;
    if (!keep_aspect)
      break;
    if (width_leads) {
      nh = (int)((long long)nw * ch / cw);
      if (maximum_height > 0 && nh > maximum_height) {
        width_leads = false;
        continue;
      }
    } else {
      nw = (int)((long long)nh * cw / ch);
      if (maximum_width > 0 && nw > maximum_width) {
        width_leads = true;
        continue;
      }
    }
    break;
  }
  if (nw > 32767 || nh > 32767)
    return;

  if (nw == cw && nh == ch) {
    if (source)
      copy_from(source);
    else if (width > 0 && height > 0)
      add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
    return;
  }

  const colour* src;
  int src_stride;
  colour* detached = nullptr;
  if (source) {
    if (!source->pixels)
      return;
    src = source->pixels;
    src_stride = source->row_length;
  } else {
    if (!pixels)
      return;
    detached = pixels;
    src = detached;
    src_stride = row_length;
    pixels = nullptr;  // setup allocates a fresh buffer
  }
  const int16 keep_max_w = maximum_width, keep_max_h = maximum_height;
  setup((int16)nw, (int16)nh);
  maximum_width = keep_max_w;
  maximum_height = keep_max_h;
  if (!pixels || width != nw || height != nh) {
    std::free(detached);
    return;
  }

  if (smooth) {
    if (image_smooth_scale_hook) {
      image_smooth_scale_hook(src, cw, src_stride, ch, pixels, nw, row_length, nh);
    } else {
      C2PassScale scaler;
      scaler.scale(src, cw, src_stride, ch, pixels, nw, row_length, nh);
    }
  } else {
    const uint32 x_step = (uint32)(((uint64)cw << 16) / (uint64)nw);
    const uint32 y_step = (uint32)(((uint64)ch << 16) / (uint64)nh);
    const colour* row = src;
    uint32 y_fraction = 0;
    for (int y = 0; y < nh; ++y) {
      colour* d = pixels + (size_t)y * row_length;
      uint32 x_position = 0;
      for (int x = 0; x < nw; ++x) {
        d[x] = row[x_position >> 16];
        x_position += x_step;
      }
      y_fraction += y_step;
      row += (size_t)(y_fraction >> 16) * src_stride;
      y_fraction &= 0xFFFFu;
    }
  }
  add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
  std::free(detached);
}
