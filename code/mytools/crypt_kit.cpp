// Digests, encodings and AES-CBC on OpenSSL EVP; the kit's string object,
// verbose switch, version text and log.
#include "crypt_kit.h"

#include <json/version.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include "config_file.h"
#include "folder.h"
#include "text_encoding.h"

CRYPT_KIT shared_crypt;

namespace {

std::atomic<bool> verbose_logging{false};
std::atomic<KIT_LOG*> active_log{nullptr};
std::mutex log_mutex;

bool equals_nocase(const RUFT_STRING& a, const char* b) { return strcmpi(a.c_str(), b) == 0; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_known_encoding(const char* name) {
  return name != nullptr && (strcmpi(name, "hex") == 0 || strcmpi(name, "hex_lower") == 0 ||
                             strcmpi(name, "base64") == 0);
}

const EVP_CIPHER* aes_cbc(int32 bits) {
  switch (bits) {
    case 128: return EVP_aes_128_cbc();
    case 192: return EVP_aes_192_cbc();
    case 256: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

struct CIPHER_CONTEXT {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CIPHER_CONTEXT() { EVP_CIPHER_CTX_free(ctx); }
};

void trimmed_setting(CONFIG_FILE* config, const FOLDER& folder, const char* key,
                     RUFT_STRING* out) {
  out->clear();
  char buffer[CONFIG_VALUE_MAX + 1] = {};
  if (config->read(folder, key, buffer)) {
    out->set(buffer);
    out->trim_left();
    out->trim_right();
  }
}

}  // namespace

// ---- Encodings -------------------------------------------------------------------------

bool kit_encode_bytes(const void* data, size_t length, const char* encoding, RUFT_STRING* out) {
  if (out == nullptr || !is_known_encoding(encoding)) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (strcmpi(encoding, "base64") == 0) {
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes,
                                  static_cast<int>(length));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    out->set(text.c_str());
    return true;
  }
  const char* digits = strcmpi(encoding, "hex") == 0 ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (size_t i = 0; i < length; ++i) {
    text.push_back(digits[bytes[i] >> 4]);
    text.push_back(digits[bytes[i] & 15]);
  }
  out->set(text.c_str());
  return true;
}

bool kit_decode_bytes(const char* text, const char* encoding, std::string* bytes) {
  if (text == nullptr || bytes == nullptr || !is_known_encoding(encoding)) return false;
  bytes->clear();
  const size_t n = std::strlen(text);
  if (strcmpi(encoding, "base64") == 0) {
    if (n % 4 != 0) return false;
    if (n == 0) return true;
    std::string out(n / 4 * 3, '\0');
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text),
                                        static_cast<int>(n));
    if (decoded < 0) return false;
    size_t padding = 0;
    if (text[n - 1] == '=') ++padding;
    if (n >= 2 && text[n - 2] == '=') ++padding;
    out.resize(static_cast<size_t>(decoded) - padding);
    *bytes = std::move(out);
    return true;
  }
  if (n % 2 != 0) return false;
  bytes->reserve(n / 2);
  for (size_t i = 0; i < n; i += 2) {
    const int high = hex_value(text[i]), low = hex_value(text[i + 1]);
    if (high < 0 || low < 0) {
      bytes->clear();
      return false;
    }
    bytes->push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

bool kit_text_bytes(const char* text, const char* charset, std::string* bytes) {
  if (bytes == nullptr) return false;
  bytes->clear();
  int encoding = 0, mode = TEXT_MODE_PLAIN;
  if (charset == nullptr || strcmpi(charset, "utf-8") == 0 || strcmpi(charset, "utf8") == 0) {
    encoding = TEXT_ENCODING_UTF8;
  } else if (strcmpi(charset, "ansi") == 0 || strcmpi(charset, "latin1") == 0 ||
             strcmpi(charset, "iso-8859-1") == 0 || strcmpi(charset, "windows-1252") == 0) {
    encoding = TEXT_ENCODING_8BIT;
    mode = TEXT_MODE_LATIN1;
  } else {
    return false;
  }
  if (text == nullptr || text[0] == 0) return true;
  const int size = get_converted_size(text, TEXT_ENCODING_INTERNAL, encoding);
  if (size <= 0) return true;
  std::string out(static_cast<size_t>(size) + 1, '\0');
  const int written =
      convert_text(text, TEXT_ENCODING_INTERNAL, out.data(), encoding, mode, size + 1);
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  *bytes = std::move(out);
  return true;
}

// ---- Hash object ----------------------------------------------------------------------------

bool HASH_KIT::set_algorithm(const char* name) {
  if (name == nullptr) return false;
  if (strcmpi(name, "md5") == 0) {
    algorithm.set("md5");
    return true;
  }
  if (strcmpi(name, "sha1") == 0 || strcmpi(name, "sha-1") == 0) {
    algorithm.set("sha1");
    return true;
  }
  return false;
}

bool HASH_KIT::set_encoding(const char* name) {
  if (!is_known_encoding(name)) return false;
  encoding.set(name);
  return true;
}

bool HASH_KIT::set_charset(const char* name) {
  std::string probe;
  if (name == nullptr || !kit_text_bytes("", name, &probe)) return false;
  charset.set(name);
  return true;
}

bool HASH_KIT::hash_string(const char* text, RUFT_STRING* out) const {
  std::string bytes;
  if (!kit_text_bytes(text != nullptr ? text : "", charset.c_str(), &bytes)) return false;
  return hash_bytes(bytes.data(), bytes.size(), out);
}

bool HASH_KIT::hash_bytes(const void* data, size_t length, RUFT_STRING* out) const {
  if (out == nullptr) return false;
  out->clear();
  const EVP_MD* md = equals_nocase(algorithm, "md5") ? EVP_md5() : EVP_sha1();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_length = 0;
  if (EVP_Digest(data != nullptr ? data : "", data != nullptr ? length : 0, digest,
                 &digest_length, md, nullptr) != 1) {
    kit_log("hash", "Digest failed");
    return false;
  }
  return kit_encode_bytes(digest, digest_length, encoding.c_str(), out);
}

bool HASH_KIT::encode_string(const char* text, const char* charset, const char* encoding,
                             RUFT_STRING* out) {
  if (out == nullptr) return false;
  out->clear();
  std::string bytes;
  if (!kit_text_bytes(text, charset, &bytes)) return false;
  return kit_encode_bytes(bytes.data(), bytes.size(), encoding, out);
}

// ---- Crypt object ------------------------------------------------------------------------------

bool CRYPT_KIT::fail(const char* text) {
  last_error.set(text);
  kit_log("crypt", text);
  return false;
}

bool CRYPT_KIT::set_algorithm(const char* name) {
  return name != nullptr && strcmpi(name, "aes") == 0 ? true : fail("Unsupported algorithm");
}

bool CRYPT_KIT::set_cipher_mode(const char* name) {
  return name != nullptr && strcmpi(name, "cbc") == 0 ? true : fail("Unsupported cipher mode");
}

bool CRYPT_KIT::set_key_length(int32 bits) {
  if (aes_cbc(bits) == nullptr) return fail("Unsupported key length");
  if (bits != key_bits) key.clear();  // a key of the old length no longer fits
  key_bits = bits;
  return true;
}

bool CRYPT_KIT::set_padding_scheme(int32 scheme) {
  return scheme == 0 ? true : fail("Unsupported padding scheme");
}

bool CRYPT_KIT::set_encoding_mode(const char* name) {
  if (!is_known_encoding(name)) return fail("Unsupported encoding mode");
  encoding.set(name);
  return true;
}

bool CRYPT_KIT::set_encoded_iv(const char* text, const char* text_encoding) {
  std::string bytes;
  if (!kit_decode_bytes(text, text_encoding != nullptr ? text_encoding : encoding.c_str(),
                        &bytes) ||
      bytes.size() != 16)
    return fail("Malformed initialisation vector");
  iv = std::move(bytes);
  return true;
}

bool CRYPT_KIT::set_encoded_key(const char* text, const char* text_encoding) {
  std::string bytes;
  if (!kit_decode_bytes(text, text_encoding != nullptr ? text_encoding : encoding.c_str(),
                        &bytes) ||
      bytes.size() != static_cast<size_t>(key_bits / 8))
    return fail("Malformed key");
  key = std::move(bytes);
  return true;
}

bool CRYPT_KIT::decrypt_string_encoded(const char* encoded, RUFT_STRING* out) {
  if (out == nullptr) return false;
  out->clear();
  last_error.clear();
  if (!has_key_material()) return fail("No key material set");
  std::string cipher;
  if (encoded == nullptr || !kit_decode_bytes(encoded, encoding.c_str(), &cipher))
    return fail("Malformed cipher text");
  if (cipher.empty() || cipher.size() % 16 != 0) return fail("Malformed cipher text");
  CIPHER_CONTEXT context;
  if (context.ctx == nullptr) return fail("Out of memory");
  std::string plain(cipher.size() + 16, '\0');
  int n = 0, final_n = 0;
  auto* plain_bytes = reinterpret_cast<unsigned char*>(plain.data());
  if (EVP_DecryptInit_ex(context.ctx, aes_cbc(key_bits), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(iv.data())) != 1 ||
      EVP_DecryptUpdate(context.ctx, plain_bytes, &n,
                        reinterpret_cast<const unsigned char*>(cipher.data()),
                        static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(context.ctx, plain_bytes + n, &final_n) != 1)
    return fail("Decryption failed (wrong key or damaged text)");
  plain.resize(static_cast<size_t>(n + final_n));
  out->set_from_encoding(plain.c_str(), TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN);
  return true;
}

bool CRYPT_KIT::encrypt_string_encoded(const char* text, RUFT_STRING* out) {
  if (out == nullptr) return false;
  out->clear();
  last_error.clear();
  if (!has_key_material()) return fail("No key material set");
  std::string plain;
  kit_text_bytes(text, "utf-8", &plain);
  CIPHER_CONTEXT context;
  if (context.ctx == nullptr) return fail("Out of memory");
  std::string cipher(plain.size() + 32, '\0');
  int n = 0, final_n = 0;
  auto* cipher_bytes = reinterpret_cast<unsigned char*>(cipher.data());
  if (EVP_EncryptInit_ex(context.ctx, aes_cbc(key_bits), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(iv.data())) != 1 ||
      EVP_EncryptUpdate(context.ctx, cipher_bytes, &n,
                        reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.ctx, cipher_bytes + n, &final_n) != 1)
    return fail("Encryption failed");
  return kit_encode_bytes(cipher.data(), static_cast<size_t>(n + final_n), encoding.c_str(), out);
}

void decrypt_string(RUFT_STRING* out, CRYPT_KIT* crypt, const char* hex_text) {
  if (out == nullptr) return;
  out->clear();
  if (crypt == nullptr) return;
  crypt->decrypt_string_encoded(hex_text, out);
}

void read_crypt_kit_settings(CONFIG_FILE* config, const FOLDER& folder, CRYPT_KIT_SETTINGS* out) {
  if (config == nullptr || out == nullptr) return;
  trimmed_setting(config, folder, "crypt_bootstrap_iv", &out->bootstrap_iv);
  trimmed_setting(config, folder, "crypt_bootstrap_key", &out->bootstrap_key);
  trimmed_setting(config, folder, "crypt_stored_iv", &out->stored_iv);
  trimmed_setting(config, folder, "crypt_stored_key", &out->stored_key);
}

bool configure_crypt_kit(CRYPT_KIT* crypt, const CRYPT_KIT_SETTINGS& settings) {
  if (crypt == nullptr) return false;
  bool ok = crypt->set_algorithm("aes") && crypt->set_cipher_mode("cbc") &&
            crypt->set_key_length(256) && crypt->set_padding_scheme(0) &&
            crypt->set_encoding_mode("hex");
  if (!ok) return false;
  if (settings.bootstrap_iv.is_empty() || settings.bootstrap_key.is_empty()) {
    kit_log("crypt", "No bootstrap key material configured");
    return false;
  }
  if (!crypt->set_encoded_iv(settings.bootstrap_iv.c_str()) ||
      !crypt->set_encoded_key(settings.bootstrap_key.c_str()))
    return false;
  // The final IV and key are stored enciphered with the bootstrap pair; both
  // are deciphered before either replaces it.
  if (settings.stored_iv.is_empty() && settings.stored_key.is_empty()) return true;
  RUFT_STRING final_iv, final_key;
  decrypt_string(&final_iv, crypt, settings.stored_iv.c_str());
  decrypt_string(&final_key, crypt, settings.stored_key.c_str());
  if (final_iv.is_empty() || final_key.is_empty()) return false;
  CRYPT_KIT probe = *crypt;
  if (!probe.set_encoded_iv(final_iv.c_str()) || !probe.set_encoded_key(final_key.c_str()))
    return false;
  *crypt = probe;
  return true;
}

// ---- Kit-wide switch, version, log ----------------------------------------------------------------

void kit_set_verbose_logging(bool on) { verbose_logging = on; }
bool kit_get_verbose_logging() { return verbose_logging; }

const char* kit_get_version() {
  static std::string version = [] {
    char text[256];
    std::snprintf(text, sizeof(text), "VARO kit 1.0 (libzip %s, %s, jsoncpp %s)",
                  zip_libzip_version(), OpenSSL_version(OPENSSL_VERSION), JSONCPP_VERSION_STRING);
    return std::string(text);
  }();
  return version.c_str();
}

KIT_LOG::~KIT_LOG() {
  KIT_LOG* self = this;
  active_log.compare_exchange_strong(self, nullptr);
}

bool KIT_LOG::set_log_file(const char* full_path) {
  if (full_path == nullptr || full_path[0] == 0) return false;
  file_path.set(full_path);
  return true;
}

bool KIT_LOG::log_entry(const char* tag, const char* text) {
  if (file_path.is_empty()) return false;
  std::string utf8_path, line_bytes;
  kit_text_bytes(file_path.c_str(), "utf-8", &utf8_path);
  RUFT_STRING line;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  line.format("%04d-%02d-%02d %02d:%02d:%02d ", local.tm_year + 1900, local.tm_mon + 1,
              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  line.append(tag != nullptr ? tag : "");
  line.append(": ");
  line.append(text != nullptr ? text : "");
  line.append("\n");
  kit_text_bytes(line.c_str(), "utf-8", &line_bytes);
  std::lock_guard<std::mutex> lock(log_mutex);
  FILE* file = std::fopen(utf8_path.c_str(), "ab");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(line_bytes.data(), 1, line_bytes.size(), file) == line_bytes.size();
  return std::fclose(file) == 0 && ok;
}

void KIT_LOG::set_active(KIT_LOG* log) { active_log = log; }
KIT_LOG* KIT_LOG::get_active() { return active_log; }

void kit_log(const char* tag, const char* text, bool verbose_only) {
  if (verbose_only && !verbose_logging) return;
  KIT_LOG* log = active_log;
  if (log != nullptr) log->log_entry(tag, text);
}
