// SOUND_BUFFER: loading (Ogg Vorbis, MP3, plain files), playback control,
// tags, and the WAV / Ogg length probe.
#include "sound_buffer.h"

#include <mpg123.h>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "data_file.h"
#include "debug_tools/debug_stream.h"
#include "folder.h"
#include "sound_engine.h"
#include "text_encoding.h"

DEBUG_STREAM wav_loading_debug_stream("WAV file loading debug");
DEBUG_STREAM sound_manager_debug_stream("Sound Manager Debug");

int16 sound_buffer_count = 0;

namespace {

const char* const genre_names[ID3_GENRE_COUNT] = {
    "Blues ", "Classic Rock ", "Country ", "Dance ", "Disco ", "Funk ", "Grunge ", "Hip-Hop ",
    "Jazz ", "Metal ", "New Age ", "Oldies ", "Other ", "Pop ", "Rhythm and Blues ", "Rap ",
    "Reggae ", "Rock ", "Techno ", "Industrial ", "Alternative ", "Ska ", "Death Metal ",
    "Pranks ", "Soundtrack ", "Euro-Techno ", "Ambient ", "Trip-Hop ", "Vocal ", "Jazz+Funk ",
    "Fusion ", "Trance ", "Classical ", "Instrumental ", "Acid ", "House ", "Game ",
    "Sound Clip ", "Gospel ", "Noise ", "Alternative Rock ", "Bass ", "Soul ", "Punk ", "Space ",
    "Meditative ", "Instrumental Pop ", "Instrumental Rock ", "Ethnic ", "Gothic ", "Darkwave ",
    "Techno-Industrial ", "Electronic ", "Pop-Folk ", "Eurodance ", "Dream ", "Southern Rock ",
    "Comedy ", "Cult ", "Gangsta ", "Top 40 ", "Christian Rap ", "Pop/Funk ", "Jungle ",
    "Native US ", "Cabaret ", "New Wave ", "Psychedelic ", "Rave ", "Showtunes ", "Trailer ",
    "Lo-Fi ", "Tribal ", "Acid Punk ", "Acid Jazz ", "Polka ", "Retro ", "Musical ",
    "Rock & Roll ", "Hard Rock", "Folk ", "Folk-Rock ", "National Folk ", "Swing ",
    "Fast Fusion ", "Bebop ", "Latin ", "Revival ", "Celtic ", "Bluegrass ", "Avantgarde ",
    "Gothic Rock ", "Progressive Rock ", "Psychedelic Rock ", "Symphonic Rock ", "Slow Rock ",
    "Big Band ", "Chorus ", "Easy Listening ", "Acoustic ", "Humour ", "Speech ", "Chanson ",
    "Opera ", "Chamber Music ", "Sonata ", "Symphony ", "Booty Bass ", "Primus ", "Porn Groove ",
    "Satire ", "Slow Jam ", "Club ", "Tango ", "Samba ", "Folklore ", "Ballad ", "Power Ballad ",
    "Rhythmic Soul ", "Freestyle ", "Duet ", "Punk Rock ", "Drum Solo ", "A capella ",
    "Euro-House ", "Dance Hall ", "Goa ", "Drum & Bass ", "Club-House ", "Hardcore Techno ",
    "Terror ", "Indie ", "BritPop ", "Afro-Punk ", "Polsk Punk ", "Beat ",
    "Christian Gangsta Rap ", "Heavy Metal ", "Black Metal ", "Crossover ",
    "Contemporary Christian ", "Christian Rock ", "Merengue ", "Salsa ", "Thrash Metal ",
    "Anime ", "JPop ", "Synthpop ", "Abstract ", "Art Rock ", "Baroque ", "Bhangra ",
    "Big Beat ", "Breakbeat ", "Chillout ", "Downtempo ", "Dub ", "EBM ", "Eclectic ",
    "Electro ", "Electroclash ", "Emo ", "Experimental ", "Garage ", "Global ", "IDM ",
    "Illbient ", "Industro-Goth ", "Jam Band ", "Krautrock ", "Leftfield ", "Lounge ",
    "Math Rock ", "New Romantic ", "Nu-Breakz ", "Post-Punk ", "Post-Rock ", "Psytrance ",
    "Shoegaze ", "Space Rock ", "Trop Rock ", "World Music ", "Neoclassical ", "Audiobook ",
    "Audio Theatre ", "Neue Deutsche Welle ", "Podcast ", "Indie Rock ", "G-Funk ", "Dubstep ",
    "Garage Rock ", "Psybient "};

uint32 le32(const uint8* p) { return uint32(p[0]) | (uint32(p[1]) << 8) | (uint32(p[2]) << 16) | (uint32(p[3]) << 24); }
uint32 be32(const uint8* p) { return (uint32(p[0]) << 24) | (uint32(p[1]) << 16) | (uint32(p[2]) << 8) | uint32(p[3]); }
uint32 syncsafe32(const uint8* p) { return (uint32(p[0] & 0x7F) << 21) | (uint32(p[1] & 0x7F) << 14) | (uint32(p[2] & 0x7F) << 7) | uint32(p[3] & 0x7F); }

void put16(uint8* p, uint32 v) { p[0] = uint8(v); p[1] = uint8(v >> 8); }
void put32(uint8* p, uint32 v) { p[0] = uint8(v); p[1] = uint8(v >> 8); p[2] = uint8(v >> 16); p[3] = uint8(v >> 24); }

// A path for the C library: the folder's path converted to UTF-8.
std::string utf8_path(const FOLDER* folder, const char* name)
{
    const char* internal = folder->get_file_path(name);
    int size = get_converted_size(internal, TEXT_ENCODING_INTERNAL, TEXT_ENCODING_UTF8);
    if (size < 0)
        return std::string();
    std::string out(size_t(size) + 1, '\0');
    convert_text(internal, TEXT_ENCODING_INTERNAL, out.data(), TEXT_ENCODING_UTF8, 0, size + 1);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// The whole file from its start (false when a read comes up short).
bool read_whole_file(DATA_FILE* file, std::vector<uint8>& bytes)
{
    uint64 size = file->get_size();
    if (size > 0x7FFFFFFFull)
        return false;
    try {
        bytes.resize(size_t(size));
    } catch (...) {
        return false;
    }
    file->seek(0);
    if (size == 0)
        return true;
    return file->read(bytes.data(), int32(size)) == int32(size);
}

// Latin-1 bytes (up to a zero or the end) without trailing blanks, into text.
void set_latin1(RUFT_STRING& text, const uint8* bytes, size_t length)
{
    char buffer[256];
    size_t n = 0;
    while (n < length && n < sizeof(buffer) - 1 && bytes[n] != 0) {
        buffer[n] = char(bytes[n]);
        n++;
    }
    while (n > 0 && buffer[n - 1] == ' ')
        n--;
    buffer[n] = 0;
    text.set_from_encoding(buffer, TEXT_ENCODING_8BIT, TEXT_MODE_PLAIN);
}

bool starts_with_ignoring_case(const char* text, const char* prefix)
{
    return strncmpi(text, prefix, int(std::strlen(prefix))) == 0;
}

// ---- MPEG audio frame headers, to tell an MP3 stream from other data.

struct MPEG_HEADER {
    int version;  // 1, 2 (MPEG-2) or 25 (MPEG-2.5)
    int layer;
    int sample_rate;
    uint32 frame_bytes;
};

bool parse_mpeg_header(const uint8* p, MPEG_HEADER& header)
{
    static const int bitrates[2][3][16] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    static const int rates[3] = {44100, 48000, 32000};
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    int version_bits = (p[1] >> 3) & 3;
    int layer_bits = (p[1] >> 1) & 3;
    int bitrate_index = p[2] >> 4;
    int rate_index = (p[2] >> 2) & 3;
    if (version_bits == 1 || layer_bits == 0 || bitrate_index == 0 || bitrate_index == 15 ||
        rate_index == 3)
        return false;
    header.version = version_bits == 3 ? 1 : (version_bits == 2 ? 2 : 25);
    header.layer = 4 - layer_bits;
    int rate = rates[rate_index];
    if (header.version == 2)
        rate /= 2;
    else if (header.version == 25)
        rate /= 4;
    header.sample_rate = rate;
    int bitrate = bitrates[header.version == 1 ? 0 : 1][header.layer - 1][bitrate_index] * 1000;
    int padding = (p[2] >> 1) & 1;
    if (header.layer == 1)
        header.frame_bytes = uint32((12 * bitrate / rate + padding) * 4);
    else if (header.layer == 3 && header.version != 1)
        header.frame_bytes = uint32(72 * bitrate / rate + padding);
    else
        header.frame_bytes = uint32(144 * bitrate / rate + padding);
    return header.frame_bytes >= 4;
}

// Offset of the first MPEG audio frame: after an ID3v2 tag, within a short
// stretch, and followed by a second frame of the same stream (or the end of
// the data, or an ID3v1 tag). -1 when the data is not an MPEG audio stream.
int64 find_first_mpeg_frame(const uint8* bytes, uint64 length)
{
    // PCM sample data can hold what looks like a run of frames; a WAV file
    // is MPEG audio only when its format says so (tag 0x55).
    if (length >= 12 && std::memcmp(bytes, "FORM", 4) == 0)
        return -1;
    if (length >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0) {
        bool mpeg = false;
        for (uint64 at = 12; at + 10 <= length;) {
            uint64 size = le32(bytes + at + 4);
            if (std::memcmp(bytes + at, "fmt ", 4) == 0) {
                mpeg = (bytes[at + 8] | (bytes[at + 9] << 8)) == 0x55;
                break;
            }
            at += 8 + size + (size & 1);
        }
        if (!mpeg)
            return -1;
    }
    uint64 start = 0;
    if (length >= 10 && std::memcmp(bytes, "ID3", 3) == 0) {
        start = 10 + uint64(syncsafe32(bytes + 6));
        if (bytes[5] & 0x10)
            start += 10;  // footer
    }
    uint64 limit = start + 4096;
    for (uint64 at = start; at + 4 <= length && at < limit; at++) {
        MPEG_HEADER first;
        if (!parse_mpeg_header(bytes + at, first))
            continue;
        uint64 next = at + first.frame_bytes;
        if (next == length)
            return int64(at);
        if (next + 3 <= length && std::memcmp(bytes + next, "TAG", 3) == 0)
            return int64(at);
        MPEG_HEADER second;
        if (next + 4 <= length && parse_mpeg_header(bytes + next, second) &&
            second.version == first.version && second.layer == first.layer &&
            second.sample_rate == first.sample_rate)
            return int64(at);
    }
    return -1;
}

// The Ogg Vorbis decoder trusts the lengths inside the comment header; a
// damaged one makes it write outside its memory. The header packet is put
// together from its pages here and every length in it checked first.
bool ogg_comment_header_is_sound(const uint8* bytes, uint64 length)
{
    std::vector<uint8> packet;
    int packet_index = 0;
    uint64 at = 0;
    while (at + 27 <= length && std::memcmp(bytes + at, "OggS", 4) == 0) {
        int segments = bytes[at + 26];
        uint64 body = at + 27 + uint64(segments);
        if (body > length)
            return false;
        const uint8* table = bytes + at + 27;
        for (int i = 0; i < segments; i++) {
            if (body + table[i] > length)
                return false;
            if (packet_index == 1)
                packet.insert(packet.end(), bytes + body, bytes + body + table[i]);
            body += table[i];
            if (table[i] == 255)
                continue;
            if (packet_index == 1) {
                // Type 3, "vorbis", vendor text, comment count, comments.
                uint64 size = packet.size();
                if (size < 11 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0)
                    return false;
                uint64 p = 7;
                uint64 vendor = le32(packet.data() + p);
                p += 4;
                if (vendor > size - p)
                    return false;
                p += vendor;
                if (size - p < 4)
                    return false;
                uint64 count = le32(packet.data() + p);
                p += 4;
                if (count > (size - p) / 4)
                    return false;
                for (uint64 c = 0; c < count; c++) {
                    if (size - p < 4)
                        return false;
                    uint64 n = le32(packet.data() + p);
                    p += 4;
                    if (n > size - p)
                        return false;
                    p += n;
                }
                return true;
            }
            packet_index++;
        }
        at = body;
    }
    return false;
}

std::once_flag mpg123_ready;

// Reads a text of an ID3v2 text frame (first byte: its encoding) into out.
bool read_id3v2_text(const uint8* data, uint32 size, RUFT_STRING& out)
{
    if (size < 1)
        return false;
    uint8 encoding = data[0];
    const uint8* text = data + 1;
    uint32 length = size - 1;
    if (encoding == 0 || encoding == 3) {
        std::string copy;
        for (uint32 i = 0; i < length && text[i] != 0; i++)
            copy.push_back(char(text[i]));
        out.set_from_encoding(copy.c_str(), encoding == 0 ? TEXT_ENCODING_8BIT : TEXT_ENCODING_UTF8,
                              TEXT_MODE_PLAIN);
        return true;
    }
    if (encoding == 1) {
        // The byte-order mark tells the order of the 16-bit units.
        bool big_endian = false;
        if (length >= 2) {
            big_endian = text[0] == 0xFE && text[1] == 0xFF;
            text += 2;
            length -= 2;
        }
        std::vector<uint16> units;
        for (uint32 i = 0; i + 1 < length; i += 2) {
            uint16 unit = big_endian ? uint16((text[i] << 8) | text[i + 1])
                                     : uint16(text[i] | (text[i + 1] << 8));
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        units.push_back(0);
        out.set_from_encoding(units.data(), TEXT_ENCODING_UTF16, TEXT_MODE_PLAIN);
        return true;
    }
    if (encoding == 2)
        format_message(&sound_manager_debug_stream, "\tUTF16BE text is not supported... skipping\n");
    else
        format_message(&sound_manager_debug_stream, "\tUnknown text format... skipping\n");
    return false;
}

// The genre text of ID3v2 "TCON": "(n)" stands for list entry n.
void set_genre_text(RUFT_STRING& genre)
{
    const char* text = genre.text != nullptr ? genre.text : "";
    if (text[0] != '(')
        return;
    char* end = nullptr;
    long n = std::strtol(text + 1, &end, 10);
    const char* name = end != text + 1 ? get_id3_genre_name(int(n)) : nullptr;
    genre.set(name != nullptr ? name : "");
}

}  // namespace

const char* get_id3_genre_name(int index)
{
    if (index < 0 || index >= ID3_GENRE_COUNT)
        return nullptr;
    return genre_names[index];
}

bool write_wav_file(FOLDER* folder, const char* name, const int16* samples, uint64 frames,
                    int channels, int sample_rate)
{
    if (folder == nullptr || name == nullptr || channels <= 0 || channels > 0xFFFF ||
        sample_rate <= 0 || (frames > 0 && samples == nullptr))
        return false;
    uint64 data_size = frames * uint64(channels) * 2;
    if (data_size > 0xFFFFFFFFull - 36)
        return false;
    uint8 header[44];
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, uint32(36 + data_size));
    std::memcpy(header + 8, "WAVE", 4);
    std::memcpy(header + 12, "fmt ", 4);
    put32(header + 16, 16);
    put16(header + 20, 1);
    put16(header + 22, uint32(channels));
    put32(header + 24, uint32(sample_rate));
    put32(header + 28, uint32(sample_rate) * uint32(channels) * 2);
    put16(header + 32, uint32(channels) * 2);
    put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, uint32(data_size));

    DATA_FILE* file = folder->open_data_file(name, DATA_FILE_WRITE);
    if (file == nullptr)
        return false;
    bool ok = file->write(header, 44) == 44;
    // Samples go out little-endian whatever the machine order.
    const uint64 chunk_values = 16384;
    std::vector<uint8> chunk(chunk_values * 2);
    uint64 total = frames * uint64(channels);
    for (uint64 at = 0; ok && at < total; at += chunk_values) {
        uint64 n = total - at < chunk_values ? total - at : chunk_values;
        for (uint64 i = 0; i < n; i++)
            put16(chunk.data() + i * 2, uint16(samples[at + i]));
        ok = file->write(chunk.data(), int32(n * 2)) == int32(n * 2);
    }
    if (!close_data_file(file))
        ok = false;
    if (!ok)
        folder->delete_file(name);
    return ok;
}

// ---- SOUND_BUFFER

SOUND_BUFFER::SOUND_BUFFER() : effect(new SOUND_EFFECT_HANDLE{0, false}), loop(false), loaded(false)
{
    format_message(&sound_manager_debug_stream, "Buffer index %d created\n", int(sound_buffer_count));
    if (sound_buffer_count++ == 0)
        sound_engine_init();
}

SOUND_BUFFER::~SOUND_BUFFER()
{
    unload();
    delete effect;
    effect = nullptr;
    if (--sound_buffer_count == 0)
        sound_engine_shutdown();
    format_message(&sound_manager_debug_stream, "Buffer index %d destoyed\n", int(sound_buffer_count));
}

void SOUND_BUFFER::unload()
{
    if (effect != nullptr && effect->ready) {
        sound_engine_stop_effect(effect->id, false);
        sound_engine_unload_effect(effect->id);
        effect->ready = false;
        effect->id = 0;
    }
    loaded = false;
    title.clear();
    artist.clear();
    genre.clear();
    album.clear();
    year.clear();
}

bool SOUND_BUFFER::load(FOLDER* folder, const char* name)
{
    unload();
    if (folder == nullptr || name == nullptr || name[0] == 0)
        return false;
    DATA_FILE* file = folder->open_data_file(name, DATA_FILE_READ);
    if (file == nullptr) {
        format_message(&sound_manager_debug_stream, "SOUND_BUFFER::load - cannot open %s\n", name);
        return false;
    }
    loaded = load_ogg(file) || load_mp3(file) || load_plain(file);
    close_data_file(file);
    return loaded;
}

bool SOUND_BUFFER::load_engine_path(const char* path)
{
    uint32 id = 0;
    int result = loop ? sound_engine_load_loop_effect(path, nullptr, nullptr, &id)
                      : sound_engine_load_effect(path, &id);
    if (result != SOUND_ENGINE_OK) {
        format_message(&sound_manager_debug_stream, "SOUND_BUFFER::load - engine result %d\n", result);
        return false;
    }
    effect->id = id;
    effect->ready = true;
    return true;
}

bool SOUND_BUFFER::load_plain(DATA_FILE* file)
{
    unload();
    if (file->get_folder() == nullptr)
        return false;
    std::string path = utf8_path(file->get_folder(), file->get_name().text);
    return !path.empty() && load_engine_path(path.c_str());
}

bool SOUND_BUFFER::load_samples(const int16* samples, uint64 frames, int channels, int sample_rate)
{
    FOLDER temp;
    if (!temp.set("$TEMP"))
        return false;
    char name[64];
    if (!temp.make_unique_file_name(name, int(sizeof(name)), ".wav"))
        return false;
    if (!write_wav_file(&temp, name, samples, frames, channels, sample_rate))
        return false;
    std::string path = utf8_path(&temp, name);
    bool ok = load_engine_path(path.c_str());
    // The engine holds the samples now; the file is not needed either way.
    temp.delete_file(name);
    return ok;
}

bool SOUND_BUFFER::load_ogg(DATA_FILE* file)
{
    unload();
    std::vector<uint8> bytes;
    if (!read_whole_file(file, bytes) || bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return false;
    if (!ogg_comment_header_is_sound(bytes.data(), bytes.size()))
        return false;
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &output);
    if (frames <= 0 || output == nullptr || channels <= 0 || rate <= 0) {
        std::free(output);
        return false;
    }
    bool ok = load_samples(output, uint64(frames), channels, rate);
    std::free(output);
    if (ok)
        read_ogg_tags(bytes.data(), bytes.size());
    return ok;
}

void SOUND_BUFFER::read_ogg_tags(const uint8* bytes, uint64 length)
{
    // First page: the identification header, skipped whole.
    if (length < 27 || std::memcmp(bytes, "OggS", 4) != 0)
        return;
    uint64 at = 27 + bytes[26];
    if (at > length)
        return;
    uint64 body = 0;
    for (int i = 0; i < bytes[26]; i++)
        body += bytes[27 + i];
    at += body;

    // Second page: find the segment that opens the comment header.
    if (at + 27 > length || std::memcmp(bytes + at, "OggS", 4) != 0)
        return;
    int segments = bytes[at + 26];
    const uint8* table = bytes + at + 27;
    uint64 segment_at = at + 27 + uint64(segments);
    if (segment_at > length)
        return;
    uint64 page_end = segment_at;
    for (int i = 0; i < segments; i++)
        page_end += table[i];
    if (page_end > length)
        page_end = length;
    uint64 comment_at = 0;
    for (int i = 0; i < segments; i++) {
        if (table[i] >= 7 && segment_at + 7 <= page_end && bytes[segment_at] == 3 &&
            strncmpi(reinterpret_cast<const char*>(bytes + segment_at + 1), "vorbis", 6) == 0) {
            comment_at = segment_at + 7;
            break;
        }
        segment_at += table[i];
    }
    if (comment_at == 0)
        return;

    // Fields run on over segment boundaries up to the end of the page.
    uint64 p = comment_at;
    auto read_u32 = [&](uint32& value) {
        if (p + 4 > page_end)
            return false;
        value = le32(bytes + p);
        p += 4;
        return true;
    };
    auto read_text = [&](char* out) {
        uint32 n = 0;
        if (!read_u32(n) || uint64(n) > page_end - p)
            return false;
        uint32 keep = n < 255 ? n : 255;
        std::memcpy(out, bytes + p, keep);
        out[keep] = 0;
        p += n;
        return true;
    };
    char text[256];
    if (!read_text(text))
        return;
    format_message(&sound_manager_debug_stream, "OGG Vendor: %s\n", text);
    uint32 count = 0;
    if (!read_u32(count))
        return;
    static const char* const prefixes[5] = {"title=", "artist=", "genre=", "album=", "date="};
    RUFT_STRING* fields[5] = {&title, &artist, &genre, &album, &year};
    for (uint32 i = 0; i < count; i++) {
        if (!read_text(text))
            return;
        format_message(&sound_manager_debug_stream, "\t%s\n", text);
        for (int k = 0; k < 5; k++) {
            if (starts_with_ignoring_case(text, prefixes[k])) {
                fields[k]->set_from_encoding(text + std::strlen(prefixes[k]), TEXT_ENCODING_UTF8,
                                             TEXT_MODE_PLAIN);
                break;
            }
        }
    }
}

bool SOUND_BUFFER::load_mp3(DATA_FILE* file)
{
    unload();
    std::vector<uint8> bytes;
    if (!read_whole_file(file, bytes))
        return false;
    int64 first = find_first_mpeg_frame(bytes.data(), bytes.size());
    if (first < 0)
        return false;

    std::call_once(mpg123_ready, [] { mpg123_init(); });
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr)
        return false;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(decoder);
    const long* rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    for (size_t i = 0; i < rate_count; i++)
        mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    std::vector<int16> samples;
    long rate = 0;
    int channels = 0;
    bool ok = mpg123_open_feed(decoder) == MPG123_OK &&
              mpg123_feed(decoder, bytes.data() + first, bytes.size() - size_t(first)) == MPG123_OK;
    while (ok) {
        off_t frame_number = 0;
        unsigned char* audio = nullptr;
        size_t audio_bytes = 0;
        int result = mpg123_decode_frame(decoder, &frame_number, &audio, &audio_bytes);
        if (result == MPG123_NEW_FORMAT) {
            long new_rate = 0;
            int new_channels = 0;
            int encoding = 0;
            mpg123_getformat(decoder, &new_rate, &new_channels, &encoding);
            // A stream that changes its layout midway keeps its first part.
            if (!samples.empty() && (new_rate != rate || new_channels != channels))
                break;
            rate = new_rate;
            channels = new_channels;
            continue;
        }
        if (result == MPG123_OK) {
            if (audio != nullptr && audio_bytes > 0 && channels > 0) {
                size_t n = audio_bytes / 2;
                size_t old = samples.size();
                samples.resize(old + n);
                std::memcpy(samples.data() + old, audio, n * 2);
            }
            continue;
        }
        // MPG123_NEED_MORE or MPG123_DONE: the data is used up; anything
        // else is damage, after which what was decoded is kept.
        break;
    }
    mpg123_delete(decoder);
    if (!ok || channels <= 0 || rate <= 0 || samples.size() < size_t(channels))
        return false;

    uint64 frames = samples.size() / size_t(channels);
    format_message(&platform_debug_stream, "MP3: Total Samples: %d\n", int(frames));
    format_message(&platform_debug_stream, "MP3: Channels: %d\n", channels);
    format_message(&platform_debug_stream, "MP3: Freq: %d\n", int(rate));
    if (!load_samples(samples.data(), frames, channels, int(rate)))
        return false;
    read_mp3_tags(bytes.data(), bytes.size());
    return true;
}

void SOUND_BUFFER::read_mp3_tags(const uint8* bytes, uint64 length)
{
    if (read_id3v1(bytes, length))
        return;
    if (read_id3v2(bytes, length))
        return;
    if (sound_manager_debug_stream.is_enabled())
        sound_manager_debug_stream.write(nullptr, 0, "Metadata is either missing or of unknown format",
                                         true);
}

bool SOUND_BUFFER::read_id3v1(const uint8* bytes, uint64 length)
{
    if (length < 128)
        return false;
    const uint8* tag = bytes + length - 128;
    if (std::memcmp(tag, "TAG", 3) != 0)
        return false;
    bool v11 = tag[125] == 0 && tag[126] != 0;
    if (sound_manager_debug_stream.is_enabled())
        sound_manager_debug_stream.write(nullptr, 0, v11 ? "Got MP3 ID3v1.1 tag" : "Got MP3 ID3v1 tag",
                                         true);
    set_latin1(title, tag + 3, 30);
    set_latin1(artist, tag + 33, 30);
    set_latin1(album, tag + 63, 30);
    set_latin1(year, tag + 93, 4);
    RUFT_STRING comment;
    set_latin1(comment, tag + 97, 30);
    format_message(&sound_manager_debug_stream, "\ttitle: %s\n", title.get_text_from(0));
    format_message(&sound_manager_debug_stream, "\tartist: %s\n", artist.get_text_from(0));
    format_message(&sound_manager_debug_stream, "\talbum: %s\n", album.get_text_from(0));
    format_message(&sound_manager_debug_stream, "\tyear: %s\n", year.get_text_from(0));
    format_message(&sound_manager_debug_stream, "\tcomment: %s\n", comment.get_text_from(0));
    if (v11)
        format_message(&sound_manager_debug_stream, "\ttrack: %d\n", int(tag[126]));
    const char* name = get_id3_genre_name(tag[127]);
    genre.set(name != nullptr ? name : "");
    format_message(&sound_manager_debug_stream, "\tgenre: %s\n", genre.get_text_from(0));
    return true;
}

bool SOUND_BUFFER::read_id3v2(const uint8* bytes, uint64 length)
{
    if (length < 10 || std::memcmp(bytes, "ID3", 3) != 0)
        return false;
    int major = bytes[3];
    format_message(&sound_manager_debug_stream, "Got ID3v2.%d.%d tag\n", major, int(bytes[4]));
    if (major != 3 && major != 4) {
        sound_manager_debug_stream.write(nullptr, 0, "Metadata version not supported!", true);
        return true;
    }
    uint8 flags = bytes[5];
    uint64 end = 10 + uint64(syncsafe32(bytes + 6));
    if (end > length)
        end = length;
    uint64 at = 10;
    if (flags & 0x40) {
        if (at + 4 > end)
            return true;
        uint64 extended = major == 4 ? syncsafe32(bytes + at) : 4 + uint64(be32(bytes + at));
        at += extended;
    }

    bool have[5] = {false, false, false, false, false};
    while (at + 10 <= end && !(have[0] && have[1] && have[2] && have[3] && have[4])) {
        const uint8* frame = bytes + at;
        if (frame[0] == 0)
            break;  // padding
        uint64 size = major == 4 ? syncsafe32(frame + 4) : be32(frame + 4);
        uint64 data_at = at + 10;
        if (size > end - data_at)
            break;
        at = data_at + size;
        if (size > 1023)
            continue;
        const uint8* data = bytes + data_at;
        RUFT_STRING text;
        if (std::memcmp(frame, "TIT2", 4) == 0 && read_id3v2_text(data, uint32(size), text)) {
            title = text;
            have[0] = true;
            format_message(&sound_manager_debug_stream, "\tTitle: %s\n", title.get_text_from(0));
        } else if (std::memcmp(frame, "TPE1", 4) == 0 && read_id3v2_text(data, uint32(size), text)) {
            artist = text;
            have[1] = true;
            format_message(&sound_manager_debug_stream, "\tArtist: %s\n", artist.get_text_from(0));
        } else if (std::memcmp(frame, "TCON", 4) == 0 && read_id3v2_text(data, uint32(size), text)) {
            genre = text;
            set_genre_text(genre);
            have[2] = true;
            format_message(&sound_manager_debug_stream, "\tGenre: %s\n", genre.get_text_from(0));
        } else if (std::memcmp(frame, "TALB", 4) == 0 && read_id3v2_text(data, uint32(size), text)) {
            album = text;
            have[3] = true;
            format_message(&sound_manager_debug_stream, "\tAlbum: %s\n", album.get_text_from(0));
        } else if ((std::memcmp(frame, "TYER", 4) == 0 || std::memcmp(frame, "TDRC", 4) == 0) &&
                   read_id3v2_text(data, uint32(size), text)) {
            year = text;
            have[4] = true;
            format_message(&sound_manager_debug_stream, "\tYear: %s\n", year.get_text_from(0));
        }
    }
    return true;
}

void SOUND_BUFFER::play()
{
    if (effect == nullptr || !effect->ready)
        return;
    sound_engine_stop_effect(effect->id, false);
    sound_engine_start_effect(effect->id);
}

void SOUND_BUFFER::stop()
{
    if (effect != nullptr && effect->ready)
        sound_engine_stop_effect(effect->id, false);
}

bool SOUND_BUFFER::is_playing()
{
    return effect != nullptr && effect->ready && sound_engine_is_playing(effect->id);
}

void SOUND_BUFFER::set_volume(int volume)
{
    if (effect == nullptr || !effect->ready)
        return;
    if (volume > 100)
        volume = 100;
    if (volume < 0)
        volume = 0;
    sound_engine_set_volume(effect->id, float(volume) / 100.0f);
}

void SOUND_BUFFER::set_pan(int pan)
{
    if (effect == nullptr || !effect->ready)
        return;
    if (pan < -100)
        pan = -100;
    if (pan > 100)
        pan = 100;
    sound_engine_set_position(effect->id, float(pan) / 100.0f);
}

// ---- Length probe

double get_sound_length(FOLDER* folder, const char* name)
{
    if (folder == nullptr || name == nullptr)
        return 0.0;
    DATA_FILE* file = folder->open_data_file(name, DATA_FILE_READ);
    if (file == nullptr)
        return 0.0;
    DEBUG_STREAM* channel = &wav_loading_debug_stream;
    format_message(channel, "Looking for WAV load\n");
    uint8 head[8];
    int32 got = file->read(head, 8);
    double length = 0.0;

    if (got < 8 || std::memcmp(head, "RIFF", 4) != 0) {
        format_message(channel, "RIFF header missing... Not WAV\n");
        format_message(channel, "Trying OGG file...\n");
        std::vector<uint8> bytes;
        stb_vorbis* ogg = nullptr;
        if (read_whole_file(file, bytes) && ogg_comment_header_is_sound(bytes.data(), bytes.size())) {
            int error = 0;
            ogg = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
        }
        if (ogg != nullptr) {
            length = stb_vorbis_stream_length_in_seconds(ogg);
            stb_vorbis_close(ogg);
            format_message(channel, "Got OGG %lf seconds long\n", length);
        } else {
            format_message(channel, "Not an OGG either\n");
        }
        close_data_file(file);
        return length;
    }

    format_message(channel, "Found RIFF header\n");
    uint8 wave[4];
    if (file->read(wave, 4) != 4 || std::memcmp(wave, "WAVE", 4) != 0) {
        format_message(channel, "RIFF format is not WAVE\n");
        close_data_file(file);
        return 0.0;
    }
    format_message(channel, "Got WAVE format RIFF\n");

    uint32 byte_rate = 0;
    uint64 data_size = 0;
    bool have_data = false;
    uint64 file_size = file->get_size();
    for (;;) {
        int64 offset = file->tell();
        if (offset < 0 || uint64(offset) >= file_size)
            break;
        format_message(channel, "Reading subchunk from file offset %ld\n", long(offset));
        uint8 chunk[8];
        got = file->read(chunk, 8);
        if (got < 8) {
            format_message(channel,
                           "Incompete subchunk header (most likely trailing bytes at end of file)\n\t");
            for (int32 i = 0; i < got; i++)
                format_message(channel, "0x%X ", unsigned(chunk[i]));
            format_message(channel, "\n");
            break;
        }
        format_message(channel, "Got '%c%c%c%c' subchunk\n", chunk[0], chunk[1], chunk[2], chunk[3]);
        uint32 size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8 fmt[16];
            if (size < 16 || file->read(fmt, 16) != 16) {
                format_message(channel, "\tFormat subchunk does not contain enough byes!\n");
                close_data_file(file);
                return 0.0;
            }
            byte_rate = le32(fmt + 8);
            if (size > 16) {
                format_message(channel,
                               "\tMalformed format subchunk which contains extra byes! (is %d bytes "
                               "should be 16 bytes)\n\tWill continue assuming start of fmt chunk is "
                               "valid.\n\tSkipping %d bytes.\n",
                               int(size), int(size - 16));
                file->seek(file->tell() + int64(size - 16) + int64(size & 1));
            }
            format_message(channel, "\tFormat subchunk read in\n");
            continue;
        }
        file->seek(file->tell() + int64(size) + int64(size & 1));
        if (std::memcmp(chunk, "data", 4) == 0) {
            data_size = size;
            have_data = true;
            format_message(channel, "\tData offset stored (length %ld)\n", long(size));
        } else {
            format_message(channel, "\tSubchunk skipped (length %ld)\n", long(size));
        }
    }
    format_message(channel, "Complete\n\n");
    close_data_file(file);
    if (have_data && byte_rate > 0)
        length = double(data_size) / double(byte_rate);
    return length;
}
