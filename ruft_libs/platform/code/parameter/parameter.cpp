// PARAMETER: typed, range-limited value (see parameter.h).
#include "parameter.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "data_fields.h"

namespace {

const char* const TYPE_NAMES[] = {
    "8bit_int",  "8bit_unsigned_int", "16bit_int",   "16bit_unsigned_int", "32bit_int",
    "32bit_unsigned_int", "32bit_float", "64bit_float", "string", "pointer"};
constexpr int32 TYPE_COUNT = 10;
constexpr size_t NUMBER_TEXT_SIZE = 50;

bool valid_slot(int slot)
{
    return slot >= PARAMETER_VALUE && slot <= PARAMETER_MAXIMUM;
}

char* copy_text(const char* text)
{
    if (text == nullptr)
        text = "";
    size_t n = std::strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (copy != nullptr)
        std::memcpy(copy, text, n + 1);
    return copy;
}

// Saturating truncation toward zero (NaN gives 0).
template <typename T>
T truncate_float(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// Decimal integer as "%d"-style formats read it: leading blanks, optional sign,
// digits. False when there is no number.
bool parse_integer(const char* text, long long* out)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    *out = value;
    return true;
}

bool parse_real(const char* text, double* out)
{
    if (text == nullptr)
        return false;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || std::isnan(value))
        return false;
    *out = value;
    return true;
}

// Stores an integer in one of the six integer formats, which keep its low
// bits (the rest of the slot cleared). False for the other formats.
bool store_integer(PARAMETER_SLOT& s, int32 type, long long value)
{
    switch (type) {
    case PARAMETER_8BIT_INT: s.u64 = 0; s.i8 = static_cast<int8>(value); return true;
    case PARAMETER_8BIT_UNSIGNED_INT: s.u64 = 0; s.u8 = static_cast<uint8>(value); return true;
    case PARAMETER_16BIT_INT: s.u64 = 0; s.i16 = static_cast<int16>(value); return true;
    case PARAMETER_16BIT_UNSIGNED_INT: s.u64 = 0; s.u16 = static_cast<uint16>(value); return true;
    case PARAMETER_32BIT_INT: s.u64 = 0; s.i32 = static_cast<int32>(value); return true;
    case PARAMETER_32BIT_UNSIGNED_INT: s.u64 = 0; s.u32 = static_cast<uint32>(value); return true;
    default: return false;
    }
}

// A new text buffer for a number in place of the slot's text; null (and no
// text) when out of memory.
char* renew_number_text(PARAMETER_SLOT& s)
{
    char* text = new (std::nothrow) char[NUMBER_TEXT_SIZE];
    delete[] s.text;
    s.text = text;
    return text;
}

// An int32 or uint32 into a slot of any format. True when a number was
// stored (the caller clamps it); texts are not clamped.
template <typename T>
bool store_whole_number(PARAMETER_SLOT& s, int32 type, T value)
{
    if (type == PARAMETER_STRING) {
        if (char* text = renew_number_text(s)) {
            if constexpr (std::is_signed_v<T>)
                std::snprintf(text, NUMBER_TEXT_SIZE, "%d", value);
            else
                std::snprintf(text, NUMBER_TEXT_SIZE, "%u", value);
        }
        return false;
    }
    if (store_integer(s, type, value))
        return true;
    switch (type) {
    case PARAMETER_32BIT_FLOAT: s.u64 = 0; s.f32 = static_cast<float>(value); return true;
    case PARAMETER_64BIT_FLOAT: s.f64 = static_cast<double>(value); return true;
    case PARAMETER_POINTER: s.u64 = static_cast<uint64>(static_cast<int64>(value)); return true;
    default: return false;
    }
}

template <typename T>
void clamp_value(T& value, T minimum, T maximum)
{
    if (value < minimum)
        value = minimum;
    if (value > maximum)
        value = maximum;
}

}  // namespace

PARAMETER::PARAMETER(const char* text) : type(PARAMETER_STRING)
{
    std::memset(slots, 0, sizeof(slots));
    slots[PARAMETER_VALUE].text = copy_text(text);
}

PARAMETER::~PARAMETER()
{
    free_texts();
}

PARAMETER::PARAMETER(const PARAMETER& other) : DATA_DEVICE_CLIENT(other), type(other.type)
{
    std::memcpy(slots, other.slots, sizeof(slots));
    if (type == PARAMETER_STRING)
        for (PARAMETER_SLOT& slot : slots)
            if (slot.text != nullptr)
                slot.text = copy_text(slot.text);
}

PARAMETER& PARAMETER::operator=(const PARAMETER& other)
{
    if (this == &other)
        return *this;
    free_texts();
    type = other.type;
    std::memcpy(slots, other.slots, sizeof(slots));
    if (type == PARAMETER_STRING)
        for (PARAMETER_SLOT& slot : slots)
            if (slot.text != nullptr)
                slot.text = copy_text(slot.text);
    return *this;
}

int32 PARAMETER::type_from_name(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int32 code = 0; code < TYPE_COUNT; ++code)
        if (std::strcmp(name, TYPE_NAMES[code]) == 0)
            return code;
    return -1;
}

const char* PARAMETER::type_name(int32 code)
{
    return code >= 0 && code < TYPE_COUNT ? TYPE_NAMES[code] : nullptr;
}

void PARAMETER::free_texts()
{
    if (type != PARAMETER_STRING)
        return;
    for (PARAMETER_SLOT& slot : slots) {
        delete[] slot.text;
        slot.text = nullptr;
    }
}

bool PARAMETER::replace_text(int slot, const char* text)
{
    char* copy = copy_text(text);
    delete[] slots[slot].text;
    slots[slot].text = copy;
    return copy != nullptr;
}

void PARAMETER::set_type(int32 code)
{
    free_texts();
    std::memset(slots, 0, sizeof(slots));
    type = code;
    const int order[3] = {PARAMETER_MINIMUM, PARAMETER_MAXIMUM, PARAMETER_VALUE};
    if (code == PARAMETER_STRING) {
        for (int slot : order)
            replace_text(slot, "");
    } else if (code >= 0 && code < TYPE_COUNT) {
        for (int slot : order)
            set_int_value(slot, 0);
    }
}

void PARAMETER::set_int_value(int slot, int32 value)
{
    if (valid_slot(slot) && store_whole_number(slots[slot], type, value))
        clamp();
}

void PARAMETER::set_unsigned_value(int slot, uint32 value)
{
    if (valid_slot(slot) && store_whole_number(slots[slot], type, value))
        clamp();
}

void PARAMETER::set_double_value(int slot, double value)
{
    if (!valid_slot(slot) || std::isnan(value))
        return;
    PARAMETER_SLOT& s = slots[slot];
    switch (type) {
    case PARAMETER_STRING:
        if (char* text = renew_number_text(s))
            std::snprintf(text, NUMBER_TEXT_SIZE, "%g", value);
        return;
    case PARAMETER_8BIT_INT: s.u64 = 0; s.i8 = truncate_float<int8>(value); break;
    case PARAMETER_8BIT_UNSIGNED_INT: s.u64 = 0; s.u8 = truncate_float<uint8>(value); break;
    case PARAMETER_16BIT_INT: s.u64 = 0; s.i16 = truncate_float<int16>(value); break;
    case PARAMETER_16BIT_UNSIGNED_INT: s.u64 = 0; s.u16 = truncate_float<uint16>(value); break;
    case PARAMETER_32BIT_INT: s.u64 = 0; s.i32 = truncate_float<int32>(value); break;
    case PARAMETER_32BIT_UNSIGNED_INT: s.u64 = 0; s.u32 = truncate_float<uint32>(value); break;
    case PARAMETER_32BIT_FLOAT: s.u64 = 0; s.f32 = static_cast<float>(value); break;
    case PARAMETER_64BIT_FLOAT: s.f64 = value; break;
    default: return;  // pointers are not numbers
    }
    clamp();
}

bool PARAMETER::set_from_string(int slot, const char* text)
{
    if (!valid_slot(slot))
        return false;
    PARAMETER_SLOT& s = slots[slot];
    long long integer = 0;
    double real = 0;
    switch (type) {
    case PARAMETER_8BIT_INT:
    case PARAMETER_8BIT_UNSIGNED_INT:
    case PARAMETER_16BIT_INT:
    case PARAMETER_16BIT_UNSIGNED_INT:
    case PARAMETER_32BIT_INT:
    case PARAMETER_32BIT_UNSIGNED_INT:
        if (!parse_integer(text, &integer))
            return false;
        // The narrow formats keep the low bits of what they read.
        store_integer(s, type, integer);
        break;
    case PARAMETER_32BIT_FLOAT:
        if (!parse_real(text, &real))
            return false;
        s.u64 = 0;
        s.f32 = static_cast<float>(real);
        break;
    case PARAMETER_64BIT_FLOAT:
        if (!parse_real(text, &real))
            return false;
        s.f64 = real;
        break;
    case PARAMETER_STRING:
        return replace_text(slot, text);
    case PARAMETER_POINTER:
        s.u64 = static_cast<uint64>(reinterpret_cast<uintptr_t>(text));
        return true;
    default:
        return false;
    }
    clamp();
    return true;
}

bool PARAMETER::set_pointer_value(int slot, void* pointer)
{
    if (!valid_slot(slot) || type != PARAMETER_POINTER)
        return false;
    slots[slot].u64 = static_cast<uint64>(reinterpret_cast<uintptr_t>(pointer));
    return true;
}

int32 PARAMETER::get_int_value(int slot) const
{
    if (!valid_slot(slot))
        return 0;
    const PARAMETER_SLOT& s = slots[slot];
    long long integer = 0;
    switch (type) {
    case PARAMETER_8BIT_INT: return s.i8;
    case PARAMETER_8BIT_UNSIGNED_INT: return s.u8;
    case PARAMETER_16BIT_INT: return s.i16;
    case PARAMETER_16BIT_UNSIGNED_INT: return s.u16;
    case PARAMETER_32BIT_INT: return s.i32;
    case PARAMETER_32BIT_UNSIGNED_INT: return static_cast<int32>(s.u32);
    case PARAMETER_32BIT_FLOAT: return truncate_float<int32>(s.f32);
    case PARAMETER_64BIT_FLOAT: return truncate_float<int32>(s.f64);
    case PARAMETER_STRING:
        return parse_integer(s.text, &integer) ? static_cast<int32>(integer) : 0;
    case PARAMETER_POINTER: return static_cast<int32>(static_cast<uint32>(s.u64));
    default: return 0;
    }
}

uint32 PARAMETER::get_unsigned_value(int slot) const
{
    if (!valid_slot(slot))
        return 0;
    switch (type) {
    case PARAMETER_32BIT_UNSIGNED_INT: return slots[slot].u32;
    case PARAMETER_32BIT_FLOAT: return truncate_float<uint32>(slots[slot].f32);
    case PARAMETER_64BIT_FLOAT: return truncate_float<uint32>(slots[slot].f64);
    default: return static_cast<uint32>(get_int_value(slot));
    }
}

double PARAMETER::get_double_value(int slot) const
{
    if (!valid_slot(slot))
        return 0;
    const PARAMETER_SLOT& s = slots[slot];
    double real = 0;
    switch (type) {
    case PARAMETER_32BIT_UNSIGNED_INT: return s.u32;
    case PARAMETER_32BIT_FLOAT: return s.f32;
    case PARAMETER_64BIT_FLOAT: return s.f64;
    case PARAMETER_STRING: return parse_real(s.text, &real) ? real : 0;
    case PARAMETER_POINTER: return static_cast<double>(s.u64);
    default: return get_int_value(slot);
    }
}

const char* PARAMETER::get_text(int slot) const
{
    return valid_slot(slot) && type == PARAMETER_STRING ? slots[slot].text : nullptr;
}

void* PARAMETER::get_pointer_value(int slot) const
{
    if (!valid_slot(slot) || type != PARAMETER_POINTER)
        return nullptr;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(slots[slot].u64));
}

void PARAMETER::clamp()
{
    PARAMETER_SLOT& v = slots[PARAMETER_VALUE];
    const PARAMETER_SLOT& lo = slots[PARAMETER_MINIMUM];
    const PARAMETER_SLOT& hi = slots[PARAMETER_MAXIMUM];
    switch (type) {
    case PARAMETER_8BIT_INT: clamp_value(v.i8, lo.i8, hi.i8); break;
    case PARAMETER_8BIT_UNSIGNED_INT: clamp_value(v.u8, lo.u8, hi.u8); break;
    case PARAMETER_16BIT_INT: clamp_value(v.i16, lo.i16, hi.i16); break;
    case PARAMETER_16BIT_UNSIGNED_INT: clamp_value(v.u16, lo.u16, hi.u16); break;
    case PARAMETER_32BIT_INT: clamp_value(v.i32, lo.i32, hi.i32); break;
    case PARAMETER_32BIT_UNSIGNED_INT: clamp_value(v.u32, lo.u32, hi.u32); break;
    case PARAMETER_32BIT_FLOAT: clamp_value(v.f32, lo.f32, hi.f32); break;
    case PARAMETER_64BIT_FLOAT: clamp_value(v.f64, lo.f64, hi.f64); break;
    default: break;  // texts and pointers have no range
    }
}

bool PARAMETER::put_to_data_device(DATA_DEVICE* device)
{
    return device != nullptr && transfer(device, true);
}

bool PARAMETER::get_from_data_device(DATA_DEVICE* device)
{
    if (device == nullptr)
        return false;
    free_texts();
    std::memset(slots, 0, sizeof(slots));
    if (!transfer(device, false))
        return false;
    if (type >= 0 && type < TYPE_COUNT)
        clamp();
    return true;
}

bool PARAMETER::transfer(DATA_DEVICE* device, bool writing)
{
    DATA_FIELDS f(device, writing);
    uint8 code = static_cast<uint8>(type);
    if (!f.u8(code).ok())
        return false;
    if (!writing)
        type = code;
    // An unknown type stores no values.
    if (type < 0 || type >= TYPE_COUNT)
        return true;
    for (PARAMETER_SLOT& s : slots) {
        switch (type) {
        case PARAMETER_8BIT_INT:
        case PARAMETER_8BIT_UNSIGNED_INT: f.u8(s.u8); break;
        case PARAMETER_16BIT_INT:
        case PARAMETER_16BIT_UNSIGNED_INT: f.i16(s.u16); break;
        case PARAMETER_32BIT_INT:
        case PARAMETER_32BIT_UNSIGNED_INT: f.i32(s.u32); break;
        case PARAMETER_32BIT_FLOAT: f.f32(s.f32); break;
        case PARAMETER_64BIT_FLOAT: f.f64(s.f64); break;
        case PARAMETER_STRING: f.counted_text(s.text); break;
        case PARAMETER_POINTER: f.u64(s.u64); break;
        }
    }
    return f.ok();
}
