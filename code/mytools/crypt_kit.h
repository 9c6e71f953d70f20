// Digests, text encodings and AES decryption (on OpenSSL EVP), the kit's
// string object, and the kit-wide verbose switch, version text and log.
#pragma once

#include <cstddef>
#include <string>

#include "ruft_string.h"
#include "ruft_types.h"

class CONFIG_FILE;
class FOLDER;

// ---- Binary <-> text encodings ("hex" upper-case, "hex_lower", "base64")

// out = the bytes encoded; false for an unknown encoding name.
bool kit_encode_bytes(const void* data, size_t length, const char* encoding, RUFT_STRING* out);
// bytes = the decoded text; false for an unknown encoding or a malformed text.
bool kit_decode_bytes(const char* text, const char* encoding, std::string* bytes);
// The bytes of a text in a character set: "ansi"/"latin1"/"iso-8859-1" (one
// byte per character, '?' above 255) or "utf-8" (the default for null).
bool kit_text_bytes(const char* text, const char* charset, std::string* bytes);

// ---- Hash object

class HASH_KIT {
 public:
  // "md5" or "sha1" (also "sha-1"), letter case ignored; false otherwise.
  bool set_algorithm(const char* name);
  // "hex" (upper-case, the default), "hex_lower" or "base64".
  bool set_encoding(const char* name);
  // Character set the texts are hashed in ("utf-8" default, or "ansi").
  bool set_charset(const char* name);

  // out = the digest of the text (null counts as empty) in the encoding.
  bool hash_string(const char* text, RUFT_STRING* out) const;
  bool hash_bytes(const void* data, size_t length, RUFT_STRING* out) const;
  // The text's bytes in charset, written in encoding ("ansi" -> "hex").
  static bool encode_string(const char* text, const char* charset, const char* encoding,
                            RUFT_STRING* out);

  const RUFT_STRING& get_algorithm() const { return algorithm; }

 private:
  RUFT_STRING algorithm{"sha1"};
  RUFT_STRING encoding{"hex"};
  RUFT_STRING charset{"utf-8"};
};

// ---- Crypt object: AES in CBC mode with PKCS#7 padding (scheme 0)

class CRYPT_KIT {
 public:
  // "aes" only.
  bool set_algorithm(const char* name);
  // "cbc" only.
  bool set_cipher_mode(const char* name);
  // 128, 192 or 256 bits.
  bool set_key_length(int32 bits);
  // 0 only (PKCS#7 padding).
  bool set_padding_scheme(int32 scheme);
  // Encoding of cipher texts and of the IV/key texts: "hex" or "base64".
  bool set_encoding_mode(const char* name);
  // IV (16 bytes) and key (key length / 8 bytes) as encoded texts; the
  // encoding null means the encoding mode. False for a malformed text or a
  // wrong length (the old value kept).
  bool set_encoded_iv(const char* text, const char* encoding = nullptr);
  bool set_encoded_key(const char* text, const char* encoding = nullptr);
  bool has_key_material() const { return iv.size() == 16 && key.size() == size_t(key_bits / 8); }

  // out = the text deciphered from an encoded cipher text (UTF-8 bytes taken
  // into the internal encoding). False, with out empty and the last error
  // set, for a malformed text, missing key material or a bad padding.
  bool decrypt_string_encoded(const char* encoded, RUFT_STRING* out);
  // The reverse: the text's UTF-8 bytes enciphered and encoded.
  bool encrypt_string_encoded(const char* text, RUFT_STRING* out);

  const char* get_last_error() const { return last_error.c_str(); }

 private:
  bool fail(const char* text);

  int32 key_bits = 256;
  RUFT_STRING encoding{"hex"};
  std::string iv;   // raw bytes
  std::string key;  // raw bytes
  RUFT_STRING last_error;
};

// The program's one shared crypt object.
extern CRYPT_KIT shared_crypt;

// out = the text deciphered from a hex (encoding mode) text by crypt; "" on
// failure (the reason goes to the kit log).
void decrypt_string(RUFT_STRING* out, CRYPT_KIT* crypt, const char* hex_text);

// Key material of the shared crypt object, kept as settings (app.cfg keys
// below); every default is empty, i.e. no key material is built in.
struct CRYPT_KIT_SETTINGS {
  RUFT_STRING bootstrap_iv;    // 32 hex digits        "crypt_bootstrap_iv"
  RUFT_STRING bootstrap_key;   // 64 hex digits        "crypt_bootstrap_key"
  RUFT_STRING stored_iv;       // enciphered, hex      "crypt_stored_iv"
  RUFT_STRING stored_key;      // enciphered, hex      "crypt_stored_key"
};
// Reads the four keys of the configuration file (missing keys stay empty,
// values are trimmed).
void read_crypt_kit_settings(CONFIG_FILE* config, const FOLDER& folder, CRYPT_KIT_SETTINGS* out);
// The start-up configuration: "aes", "cbc", 256 bits, padding 0, "hex"; the
// bootstrap IV and key; then, when the stored values are set, both are
// deciphered with the bootstrap pair and the results (hex texts) become the
// final IV and key. False when the bootstrap pair is missing or any value is
// malformed (the crypt then keeps what it had before that step).
bool configure_crypt_kit(CRYPT_KIT* crypt, const CRYPT_KIT_SETTINGS& settings);

// ---- String object

// Stores a text and gives it back; the character mode is the program's
// internal encoding, so a round trip is a copy.
class KIT_STRING {
 public:
  void append(const char* text) { value.append(text); }
  void set(const char* text) { value.set(text); }
  const char* get() const { return value.c_str(); }

 private:
  RUFT_STRING value;
};

// ---- Kit-wide switch, version and log

void kit_set_verbose_logging(bool on);
bool kit_get_verbose_logging();
// "VARO kit 1.0 (libzip x, OpenSSL y, jsoncpp z)".
const char* kit_get_version();

// A log file of tagged entries. While a log is the active one, failures of
// the kit's objects are written to it too (and, with verbose logging, their
// successes).
class KIT_LOG {
 public:
  KIT_LOG() = default;
  ~KIT_LOG();
  KIT_LOG(const KIT_LOG&) = delete;
  KIT_LOG& operator=(const KIT_LOG&) = delete;

  // Absolute path (internal encoding) of the log file; entries are appended.
  bool set_log_file(const char* full_path);
  const char* get_log_file() const { return file_path.c_str(); }
  // One line "<tag>: <text>"; false when no file is set or it cannot be written.
  bool log_entry(const char* tag, const char* text);
  // Makes this log (null: none) the one the kit's objects report to.
  static void set_active(KIT_LOG* log);
  static KIT_LOG* get_active();

 private:
  RUFT_STRING file_path;
};

// Writes to the active log (nothing without one). verbose_only entries are
// written only with verbose logging.
void kit_log(const char* tag, const char* text, bool verbose_only = false);
