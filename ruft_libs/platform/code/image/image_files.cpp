// IMAGE files: loading by extension or by trying every reader, PNG (libpng)
// and JPEG (libjpeg) read and write, PCX read, and the raw image format plain
// or gzip-compressed. The libraries read and write through the DATA_DEVICE,
// so buffered and compressed data files work the same way.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "data_file.h"
#include "folder.h"
#include "image.h"

// Text chunks written into every saved PNG.
const char* image_png_author = "VARO platform library";
const char* image_png_website = "https://varo.invalid/";
// Display gamma that PNG files are corrected to (the file gamma defaults to sRGB's).
double image_png_screen_gamma = 2.2;

namespace {

bool ends_with_nocase(const char* name, const char* ext)
{
  const size_t n = std::strlen(name), e = std::strlen(ext);
  if (n < e)
    return false;
  for (size_t i = 0; i < e; ++i) {
    char a = name[n - e + i], b = ext[i];
    if (a >= 'A' && a <= 'Z')
      a = (char)(a - 'A' + 'a');
    if (a != b)
      return false;
  }
  return true;
}

// ---- PNG through the device ----

void png_read_from_device(png_structp png, png_bytep data, png_size_t length)
{
  DATA_DEVICE* device = static_cast<DATA_DEVICE*>(png_get_io_ptr(png));
  size_t done = 0;
  while (done < length) {
    int32 chunk = (int32)((length - done) > 0x40000000u ? 0x40000000u : (length - done));
    int32 got = device->read(data + done, chunk);
    if (got <= 0)
      png_error(png, "read failed");
    done += (size_t)got;
  }
}

void png_write_to_device(png_structp png, png_bytep data, png_size_t length)
{
  DATA_DEVICE* device = static_cast<DATA_DEVICE*>(png_get_io_ptr(png));
  if (device->write(data, (int32)length) != (int32)length)
    png_error(png, "write failed");
}

void png_flush_device(png_structp) {}

// libpng reports through longjmp; messages are not written anywhere.
void png_quiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_quiet_warning(png_structp, png_const_charp) {}

// ---- JPEG through the device ----

struct JPEG_ERROR {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpeg_error_exit(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<JPEG_ERROR*>(info->err)->jump, 1);
}

void jpeg_no_message(j_common_ptr) {}

constexpr size_t k_jpeg_buffer = 16384;

struct JPEG_SOURCE {
  jpeg_source_mgr manager;
  DATA_DEVICE* device;
  JOCTET buffer[k_jpeg_buffer];
};

void jpeg_source_init(j_decompress_ptr) {}

boolean jpeg_source_fill(j_decompress_ptr info)
{
  JPEG_SOURCE* src = reinterpret_cast<JPEG_SOURCE*>(info->src);
  int32 got = src->device->read(src->buffer, (int32)k_jpeg_buffer);
  if (got <= 0) {
    // A truncated file ends with a fake end-of-image marker (the library warns).
    src->buffer[0] = 0xFF;
    src->buffer[1] = JPEG_EOI;
    got = 2;
  }
  src->manager.next_input_byte = src->buffer;
  src->manager.bytes_in_buffer = (size_t)got;
  return TRUE;
}

void jpeg_source_skip(j_decompress_ptr info, long count)
{
  JPEG_SOURCE* src = reinterpret_cast<JPEG_SOURCE*>(info->src);
  while (count > 0) {
    if ((long)src->manager.bytes_in_buffer >= count) {
      src->manager.next_input_byte += count;
      src->manager.bytes_in_buffer -= (size_t)count;
      return;
    }
    count -= (long)src->manager.bytes_in_buffer;
    jpeg_source_fill(info);
  }
}

void jpeg_source_term(j_decompress_ptr) {}

struct JPEG_DEST {
  jpeg_destination_mgr manager;
  DATA_DEVICE* device;
  JOCTET buffer[k_jpeg_buffer];
};

void jpeg_dest_init(j_compress_ptr info)
{
  JPEG_DEST* dst = reinterpret_cast<JPEG_DEST*>(info->dest);
  dst->manager.next_output_byte = dst->buffer;
  dst->manager.free_in_buffer = k_jpeg_buffer;
}

boolean jpeg_dest_empty(j_compress_ptr info)
{
  JPEG_DEST* dst = reinterpret_cast<JPEG_DEST*>(info->dest);
  if (dst->device->write(dst->buffer, (int32)k_jpeg_buffer) != (int32)k_jpeg_buffer)
    std::longjmp(reinterpret_cast<JPEG_ERROR*>(info->err)->jump, 1);
  dst->manager.next_output_byte = dst->buffer;
  dst->manager.free_in_buffer = k_jpeg_buffer;
  return TRUE;
}

void jpeg_dest_term(j_compress_ptr info)
{
  JPEG_DEST* dst = reinterpret_cast<JPEG_DEST*>(info->dest);
  const int32 n = (int32)(k_jpeg_buffer - dst->manager.free_in_buffer);
  if (n > 0 && dst->device->write(dst->buffer, n) != n)
    std::longjmp(reinterpret_cast<JPEG_ERROR*>(info->err)->jump, 1);
}

inline colour jpeg_pixel(const JSAMPLE* sample, int components)
{
  if (components == 1)
    return (colour)sample[0] | ((colour)sample[0] << 8) | ((colour)sample[0] << 16) | 0xFF000000u;
  return (colour)sample[0] | ((colour)sample[1] << 8) | ((colour)sample[2] << 16) | 0xFF000000u;
}

// Converts one source scanline into a destination row of dest_width pixels,
// mapping source column j to j * (dest_width - 1) / (source_width - 1): the
// first source pixel of a column wins, gaps repeat the previous pixel.
void jpeg_map_row(const JSAMPLE* line, int components, int source_width, colour* out, int dest_width)
{
  if (dest_width == source_width) {
    for (int x = 0; x < dest_width; ++x)
      out[x] = jpeg_pixel(line + (size_t)x * components, components);
    return;
  }
  int last = -1;
  for (int j = 0; j < source_width; ++j) {
    const int c = source_width > 1 ? (int)((long long)j * (dest_width - 1) / (source_width - 1)) : 0;
    if (c <= last)
      continue;
    for (int k = last + 1; k < c; ++k)
      out[k] = out[k - 1];
    out[c] = jpeg_pixel(line + (size_t)j * components, components);
    last = c;
  }
  for (int k = last + 1; k < dest_width; ++k)
    out[k] = k > 0 ? out[k - 1] : 0;
}

// Everything the JPEG reader allocates, so that an error exit can release it.
struct JPEG_READ_STATE {
  jpeg_decompress_struct info;
  JPEG_ERROR error;
  JPEG_SOURCE source;
  JSAMPLE* line = nullptr;
};

struct JPEG_WRITE_STATE {
  jpeg_compress_struct info;
  JPEG_ERROR error;
  JPEG_DEST dest;
  JSAMPLE* line = nullptr;
};

}  // namespace

// ---- loading by name ----

bool IMAGE::load_file(const FOLDER* folder, const char* name, int16 w, int16 h)
{
  if (!folder || !name || !*name)
    return false;
  const size_t length = std::strlen(name);
  bool loaded = false;
  if (length > 4 && folder->file_exists(name)) {
    if (ends_with_nocase(name, ".png"))
      loaded = load_png_file(folder, name, true);
    else if (ends_with_nocase(name, ".pcx"))
      loaded = load_pcx_file(folder, name, true);
    else if (ends_with_nocase(name, ".jpg"))
      loaded = load_jpeg_file(folder, name, w, h, true);
    else if (ends_with_nocase(name, ".raw"))
      loaded = load_raw_file(folder, name, true);
    else if (length > 6 && ends_with_nocase(name, ".gzraw"))
      loaded = load_gzraw_file(folder, name, true);
  }
  if (!loaded) {
    static const char* const extensions[] = {".png", ".jpg", ".pcx", ".raw", ".gzraw"};
    for (int i = 0; i < 5 && !loaded; ++i) {
      const std::string full = std::string(name) + extensions[i];
      if (!folder->file_exists(full.c_str()))
        continue;
      switch (i) {
      case 0: loaded = load_png_file(folder, full.c_str(), true); break;
      case 1: loaded = load_jpeg_file(folder, full.c_str(), w, h, true); break;
      case 2: loaded = load_pcx_file(folder, full.c_str(), true); break;
      case 3: loaded = load_raw_file(folder, full.c_str(), true); break;
      default: loaded = load_gzraw_file(folder, full.c_str(), true); break;
      }
    }
  }
  if (!loaded) {
    if (!folder->file_exists(name))
      return false;
    loaded = load_png_file(folder, name, true) || load_jpeg_file(folder, name, w, h, true) ||
             load_pcx_file(folder, name, true) || load_raw_file(folder, name, true) ||
             load_gzraw_file(folder, name, true);
    if (!loaded)
      return false;
  }
  if ((w != -1 && w != width) || (h != -1 && h != height))
    scale(w, h, !image_fast_scaling, nullptr);
  return true;
}

namespace {

template <typename F>
bool with_file(const FOLDER* folder, const char* name, bool skip_check, uint8 byte_order, bool compressed, F&& read)
{
  if (!folder || !name || !*name)
    return false;
  if (!skip_check && !folder->file_exists(name))
    return false;
  DATA_FILE* file = open_data_file(folder, name, DATA_FILE_READ, byte_order, compressed);
  if (!file)
    return false;
  const bool ok = read(file);
  close_data_file(file);
  return ok;
}

}  // namespace

bool IMAGE::load_png_file(const FOLDER* folder, const char* name, bool skip_check)
{
  return with_file(folder, name, skip_check, 0, false, [this](DATA_FILE* f) { return load_png(f); });
}

bool IMAGE::load_pcx_file(const FOLDER* folder, const char* name, bool skip_check)
{
  return with_file(folder, name, skip_check, 0, false, [this](DATA_FILE* f) { return load_pcx(f); });
}

bool IMAGE::load_raw_file(const FOLDER* folder, const char* name, bool skip_check)
{
  return with_file(folder, name, skip_check, DATA_FILE_ORDER_BYTE, false,
                   [this](DATA_FILE* f) { return get_from_data_device(f); });
}

bool IMAGE::load_gzraw_file(const FOLDER* folder, const char* name, bool skip_check)
{
  return with_file(folder, name, skip_check, DATA_FILE_ORDER_BYTE, true,
                   [this](DATA_FILE* f) { return get_from_data_device(f); });
}

bool IMAGE::load_jpeg_file(const FOLDER* folder, const char* name, int16 w, int16 h, bool skip_check)
{
  return with_file(folder, name, skip_check, 0, false, [&](DATA_FILE* f) { return load_jpeg(f, w, h); });
}

bool IMAGE::save_png_file(const FOLDER* folder, const char* name) const
{
  if (!folder || !name || !*name)
    return false;
  DATA_FILE* file = open_data_file(folder, name, DATA_FILE_WRITE, 0, false);
  if (!file)
    return false;
  const bool ok = save_png(file);
  return close_data_file(file) && ok;
}

// ---- PNG ----

bool IMAGE::load_png(DATA_DEVICE* device)
{
  if (!device)
    return false;
  png_byte signature[4];
  if (device->read(signature, 4) != 4 || png_sig_cmp(signature, 0, 4) != 0)
    return false;
  png_structp png = png_create_read_struct("1.6.37", nullptr, png_quiet, png_quiet_warning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, device, png_read_from_device);
  png_set_sig_bytes(png, 4);
  png_read_info(png, info);

  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  if (depth == 16)
    png_set_strip_16(png);
  if (depth < 8)
    png_set_packing(png);
  if (type == PNG_COLOR_TYPE_PALETTE)
    png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_tRNS_to_alpha(png);
  double file_gamma = 0.45455;
  int intent = 0;
  if (!png_get_sRGB(png, info, &intent))
    png_get_gAMA(png, info, &file_gamma);
  png_set_gamma(png, image_png_screen_gamma, file_gamma);
  if (depth == 16)
    png_set_swap(png);
  // Grey is widened to red, green and blue.
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA))
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);

  if (w < 1 || h < 1 || w > 32767 || h > 32767 || png_get_rowbytes(png, info) != (png_size_t)w * 4)
    png_longjmp(png, 1);
  setup((int16)w, (int16)h);
  if (!pixels || width != (int16)w || height != (int16)h)
    png_longjmp(png, 1);
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!rows)
    png_longjmp(png, 1);
  for (png_uint_32 y = 0; y < h; ++y)
    rows[y] = reinterpret_cast<png_bytep>(pixels + (size_t)y * row_length);
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
  return true;
}

bool IMAGE::save_png(DATA_DEVICE* device) const
{
  if (!device || !pixels || width < 1 || height < 1)
    return false;
  png_structp png = png_create_write_struct("1.6.37", nullptr, png_quiet, png_quiet_warning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(rows);
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, device, png_write_to_device, png_flush_device);
  png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_8 bits;
  bits.red = bits.green = bits.blue = bits.alpha = 8;
  bits.gray = 0;
  png_set_sBIT(png, info, &bits);
  png_text text[2];
  std::memset(text, 0, sizeof text);
  text[0].compression = PNG_TEXT_COMPRESSION_NONE;
  text[0].key = const_cast<char*>("Author");
  text[0].text = const_cast<char*>(image_png_author ? image_png_author : "");
  text[1].compression = PNG_TEXT_COMPRESSION_NONE;
  text[1].key = const_cast<char*>("Website");
  text[1].text = const_cast<char*>(image_png_website ? image_png_website : "");
  png_set_text(png, info, text, 2);
  png_write_info(png, info);
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (size_t)height));
  if (!rows)
    png_longjmp(png, 1);
  for (int y = 0; y < height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(pixels + (size_t)y * row_length);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  std::free(rows);
  png_destroy_write_struct(&png, &info);
  return true;
}

// ---- PCX ----

bool IMAGE::load_pcx(DATA_DEVICE* device)
{
  if (!device)
    return false;
  device->seek(769, true);
  const int64 palette_at = device->tell();
  uint8 marker = 0;
  uint8 palette[768];
  if (palette_at < 128 || !device->get_bytes(&marker, 1) || marker != 12 || !device->get_bytes(palette, 768))
    return false;
  device->seek(0, false);
  uint8 manufacturer = 0, version = 0, encoding = 0, bits = 0, reserved = 0, planes = 0;
  int16 x_min = 0, y_min = 0, x_max = 0, y_max = 0, h_res = 0, v_res = 0, bytes_per_line = 0, palette_info = 0;
  uint8 colour_map[48], filler[58];
  if (!device->get_8bit(manufacturer) || !device->get_8bit(version) || !device->get_8bit(encoding) ||
      !device->get_8bit(bits) || !device->get_16bit(x_min) || !device->get_16bit(y_min) ||
      !device->get_16bit(x_max) || !device->get_16bit(y_max) || !device->get_16bit(h_res) ||
      !device->get_16bit(v_res) || !device->get_bytes(colour_map, 48) || !device->get_8bit(reserved) ||
      !device->get_8bit(planes) || !device->get_16bit(bytes_per_line) || !device->get_16bit(palette_info) ||
      !device->get_bytes(filler, 58))
    return false;
  if (manufacturer != 10)
    return false;
  const int w = x_max - x_min + 1, h = y_max - y_min + 1;
  if (w < 1 || h < 1 || w > 32767 || h > 32767 || bytes_per_line < 1)
    return false;

  // The run-length data lies between the header and the palette.
  const int64 data_length = palette_at - 128;
  std::vector<uint8> data((size_t)data_length);
  if (data_length > 0 && !device->get_bytes(data.data(), (int32)data_length))
    return false;

  colour lookup[256];
  for (int i = 0; i < 256; ++i) {
    const uint8 r = palette[i * 3], g = palette[i * 3 + 1], b = palette[i * 3 + 2];
    const bool key = r == 139 && g == 154 && b == 37;
    lookup[i] = (colour)r | ((colour)g << 8) | ((colour)b << 16) | (key ? 0u : 0xFF000000u);
  }
  setup((int16)w, (int16)h);
  if (!pixels || width != w || height != h)
    return false;

  size_t at = 0;
  int run = 0;
  uint8 run_index = 0;
  for (int y = 0; y < h; ++y) {
    colour* row = pixels + (size_t)y * row_length;
    for (int x = 0; x < bytes_per_line; ++x) {
      if (run == 0) {
        if (at >= data.size())
          return false;
        const uint8 b = data[at++];
        if (b >= 192) {
          if (at >= data.size())
            return false;
          run = b & 0x3F;
          run_index = data[at++];
          if (run == 0)
            continue;  // an empty run writes nothing
        } else {
          run = 1;
          run_index = b;
        }
      }
      --run;
      if (x < w)
        row[x] = lookup[run_index];
    }
  }
  add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
  return true;
}

// ---- JPEG ----

bool IMAGE::load_jpeg(DATA_DEVICE* device, int16 w, int16 h)
{
  if (!device)
    return false;
  JPEG_READ_STATE* state = new (std::nothrow) JPEG_READ_STATE();
  if (!state)
    return false;
  jpeg_decompress_struct& info = state->info;
  info.err = jpeg_std_error(&state->error.manager);
  state->error.manager.error_exit = jpeg_error_exit;
  state->error.manager.output_message = jpeg_no_message;
  if (setjmp(state->error.jump)) {
    jpeg_destroy_decompress(&info);
    std::free(state->line);
    delete state;
    return false;
  }
  jpeg_create_decompress(&info);
  state->source.device = device;
  state->source.manager.init_source = jpeg_source_init;
  state->source.manager.fill_input_buffer = jpeg_source_fill;
  state->source.manager.skip_input_data = jpeg_source_skip;
  state->source.manager.resync_to_restart = jpeg_resync_to_restart;
  state->source.manager.term_source = jpeg_source_term;
  state->source.manager.bytes_in_buffer = 0;
  state->source.manager.next_input_byte = nullptr;
  info.src = &state->source.manager;

  jpeg_read_header(&info, TRUE);
  if (info.num_components == 1)
    info.out_color_space = JCS_GRAYSCALE;
  else if (info.num_components == 3)
    info.out_color_space = JCS_RGB;
  else
    longjmp(state->error.jump, 1);
  jpeg_start_decompress(&info);
  const int sw = (int)info.output_width, sh = (int)info.output_height, components = info.output_components;
  if (sw < 1 || sh < 1 || sw > 32767 || sh > 32767)
    longjmp(state->error.jump, 1);
  const int dw = w > 0 ? w : sw, dh = h > 0 ? h : sh;
  setup((int16)dw, (int16)dh);
  if (!pixels || width != dw || height != dh)
    longjmp(state->error.jump, 1);
  state->line = static_cast<JSAMPLE*>(std::malloc((size_t)sw * (size_t)components));
  if (!state->line)
    longjmp(state->error.jump, 1);

  // Source row s goes to destination row s * (dh - 1) / (sh - 1); skipped rows
  // repeat the row above and a row already written drops later source rows.
  int last_row = -1;
  for (int s = 0; s < sh; ++s) {
    JSAMPROW line = state->line;
    jpeg_read_scanlines(&info, &line, 1);
    const int d = dh == sh ? s : (sh > 1 ? (int)((long long)s * (dh - 1) / (sh - 1)) : 0);
    if (d <= last_row)
      continue;
    for (int k = last_row + 1; k < d; ++k)
      std::memcpy(pixels + (size_t)k * row_length, pixels + (size_t)(k - 1) * row_length, (size_t)dw * sizeof(colour));
    jpeg_map_row(state->line, components, sw, pixels + (size_t)d * row_length, dw);
    last_row = d;
  }
  for (int k = last_row + 1; k < dh; ++k)
    std::memcpy(pixels + (size_t)k * row_length, pixels + (size_t)(k - 1) * row_length, (size_t)dw * sizeof(colour));
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(state->line);
  delete state;
  add_dirty_rect(origin_x, origin_y, (int16)(origin_x + width - 1), (int16)(origin_y + height - 1));
  return true;
}

bool IMAGE::save_jpeg(DATA_DEVICE* device, int quality, bool progressive) const
{
  if (!device || quality > 100 || quality < 0 || !pixels || width < 1 || height < 1)
    return false;
  JPEG_WRITE_STATE* state = new (std::nothrow) JPEG_WRITE_STATE();
  if (!state)
    return false;
  jpeg_compress_struct& info = state->info;
  info.err = jpeg_std_error(&state->error.manager);
  state->error.manager.error_exit = jpeg_error_exit;
  state->error.manager.output_message = jpeg_no_message;
  if (setjmp(state->error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(state->line);
    delete state;
    return false;
  }
  jpeg_create_compress(&info);
  state->dest.device = device;
  state->dest.manager.init_destination = jpeg_dest_init;
  state->dest.manager.empty_output_buffer = jpeg_dest_empty;
  state->dest.manager.term_destination = jpeg_dest_term;
  info.dest = &state->dest.manager;
  info.image_width = (JDIMENSION)width;
  info.image_height = (JDIMENSION)height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive)
    jpeg_simple_progression(&info);
  state->line = static_cast<JSAMPLE*>(std::malloc((size_t)width * 3));
  if (!state->line)
    longjmp(state->error.jump, 1);
  jpeg_start_compress(&info, TRUE);
  for (int y = 0; y < height; ++y) {
    const colour* row = pixels + (size_t)y * row_length;
    for (int x = 0; x < width; ++x) {
      state->line[x * 3] = (JSAMPLE)(row[x] & 0xFF);
      state->line[x * 3 + 1] = (JSAMPLE)((row[x] >> 8) & 0xFF);
      state->line[x * 3 + 2] = (JSAMPLE)((row[x] >> 16) & 0xFF);
    }
    JSAMPROW line = state->line;
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::free(state->line);
  delete state;
  return true;
}
