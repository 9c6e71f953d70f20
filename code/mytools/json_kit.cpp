// JSON objects on jsoncpp.
#include "json_kit.h"

#include <json/json.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "crypt_kit.h"
#include "text_encoding.h"

namespace {

std::string utf8_of(const char* internal) {
  std::string out;
  kit_text_bytes(internal != nullptr ? internal : "", "utf-8", &out);
  return out;
}

void set_internal(RUFT_STRING* out, const std::string& utf8) {
  out->set_from_encoding(utf8.c_str(), TEXT_ENCODING_UTF8, TEXT_MODE_PLAIN);
}

// True when text is well-formed UTF-8 without the internal run marker.
bool is_plain_utf8(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    if (*p == static_cast<unsigned char>(TEXT_RUN_MARKER)) return false;
    int follow = 0;
    if (*p < 0x80)
      follow = 0;
    else if ((*p & 0xE0) == 0xC0)
      follow = 1;
    else if ((*p & 0xF0) == 0xE0)
      follow = 2;
    else if ((*p & 0xF8) == 0xF0)
      follow = 3;
    else
      return false;
    ++p;
    for (int i = 0; i < follow; ++i, ++p)
      if ((*p & 0xC0) != 0x80) return false;
  }
  return true;
}

// Numbers written without their leading 0 (".25", "-.5") get it back, so the
// strict reader accepts them; string contents are left alone.
std::string with_leading_zeros(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  bool in_string = false;
  char last_significant = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      out.push_back(c);
      if (c == '\\' && i + 1 < text.size())
        out.push_back(text[++i]);
      else if (c == '"')
        in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    if (c == '.' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
      const char previous = out.empty() ? 0 : out.back();
      if (previous == '-' || ((previous < '0' || previous > '9') &&
                              (last_significant == ':' || last_significant == ',' ||
                               last_significant == '[')))
        out.push_back('0');
    }
    out.push_back(c);
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') last_significant = c;
  }
  return out;
}

// strtod over the whole text, also of ".25".
bool parse_number(const char* text, double* out) {
  if (text == nullptr || text[0] == 0) return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != 0 || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

}  // namespace

JSON_KIT_OBJECT::JSON_KIT_OBJECT()
    : document(std::make_shared<Json::Value>(Json::objectValue)), node(document.get()) {}

JSON_KIT_OBJECT::JSON_KIT_OBJECT(std::shared_ptr<Json::Value> document_in, Json::Value* node_in)
    : document(std::move(document_in)), node(node_in) {}

JSON_KIT_OBJECT::~JSON_KIT_OBJECT() = default;

bool JSON_KIT_OBJECT::load(const char* text) {
  document = std::make_shared<Json::Value>(Json::objectValue);
  node = document.get();
  if (text == nullptr) return false;
  const std::string source = with_leading_zeros(is_plain_utf8(text) ? std::string(text)
                                                                    : utf8_of(text));
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["failIfExtra"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  if (!reader->parse(source.data(), source.data() + source.size(), &parsed, &errors)) {
    kit_log("json", errors.c_str());
    return false;
  }
  if (!parsed.isObject()) {
    kit_log("json", "The root of the JSON text is not an object");
    return false;
  }
  *document = std::move(parsed);
  return true;
}

void JSON_KIT_OBJECT::emit(RUFT_STRING* out, bool compact) const {
  if (out == nullptr) return;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = compact ? "" : "  ";
  builder["emitUTF8"] = true;
  builder["precision"] = 16;
  set_internal(out, Json::writeString(builder, *node));
}

bool JSON_KIT_OBJECT::has_member(const char* name) const {
  return name != nullptr && node->isObject() && node->isMember(utf8_of(name));
}

bool JSON_KIT_OBJECT::is_null_member(const char* name) const {
  if (!has_member(name)) return false;
  return (*node)[utf8_of(name)].isNull();
}

bool JSON_KIT_OBJECT::get_string(const char* name, RUFT_STRING* out) const {
  if (out == nullptr || !has_member(name)) return false;
  const Json::Value& value = (*node)[utf8_of(name)];
  if (value.isString() || value.isNumeric() || value.isBool()) {
    set_internal(out, value.asString());
    return true;
  }
  return false;
}

bool JSON_KIT_OBJECT::get_number(const char* name, double* out) const {
  if (out == nullptr || !has_member(name)) return false;
  const Json::Value& value = (*node)[utf8_of(name)];
  if (value.isNumeric() && !value.isBool()) {
    *out = value.asDouble();
    return true;
  }
  if (value.isString()) return parse_number(value.asCString(), out);
  return false;
}

bool JSON_KIT_OBJECT::get_int(const char* name, int32* out) const {
  double value = 0;
  if (out == nullptr || !get_number(name, &value)) return false;
  if (value < std::numeric_limits<int32>::min() || value > std::numeric_limits<int32>::max())
    return false;
  *out = static_cast<int32>(value);
  return true;
}

bool JSON_KIT_OBJECT::get_bool(const char* name, bool* out) const {
  if (out == nullptr || !has_member(name)) return false;
  const Json::Value& value = (*node)[utf8_of(name)];
  if (!value.isBool()) return false;
  *out = value.asBool();
  return true;
}

bool JSON_KIT_OBJECT::update_string(const char* name, const char* value) {
  if (name == nullptr || !node->isObject()) return false;
  (*node)[utf8_of(name)] = utf8_of(value);
  return true;
}

bool JSON_KIT_OBJECT::update_number(const char* name, double value) {
  if (name == nullptr || !node->isObject() || !std::isfinite(value)) return false;
  (*node)[utf8_of(name)] = value;
  return true;
}

bool JSON_KIT_OBJECT::update_number_text(const char* name, const char* text) {
  double value = 0;
  if (!parse_number(text, &value)) return false;
  return update_number(name, value);
}

bool JSON_KIT_OBJECT::update_int(const char* name, int32 value) {
  if (name == nullptr || !node->isObject()) return false;
  (*node)[utf8_of(name)] = Json::Int(value);
  return true;
}

bool JSON_KIT_OBJECT::update_bool(const char* name, bool value) {
  if (name == nullptr || !node->isObject()) return false;
  (*node)[utf8_of(name)] = value;
  return true;
}

bool JSON_KIT_OBJECT::add_object(const char* name) {
  if (name == nullptr || !node->isObject()) return false;
  (*node)[utf8_of(name)] = Json::Value(Json::objectValue);
  return true;
}

JSON_KIT_OBJECT* JSON_KIT_OBJECT::get_object(const char* name) const {
  if (!has_member(name)) return nullptr;
  Json::Value& member = (*node)[utf8_of(name)];
  if (!member.isObject()) return nullptr;
  return new (std::nothrow) JSON_KIT_OBJECT(document, &member);
}

int32 JSON_KIT_OBJECT::get_member_count() const {
  return node->isObject() ? static_cast<int32>(node->size()) : 0;
}

RUFT_STRING JSON_KIT_OBJECT::get_member_name(int32 index) const {
  RUFT_STRING out;
  if (!node->isObject() || index < 0) return out;
  const Json::Value::Members names = node->getMemberNames();
  if (static_cast<size_t>(index) < names.size()) set_internal(&out, names[static_cast<size_t>(index)]);
  return out;
}
