// PARAMETER: a small typed value (integer of 8-32 bits, float, double, owned text
// or raw pointer) kept with a minimum and a maximum. After every change the value
// is clamped into its range (numbers only), so callers set the range first.
#pragma once

#include "data_device.h"
#include "ruft_types.h"

enum : int32 {
    PARAMETER_8BIT_INT = 0,
    PARAMETER_8BIT_UNSIGNED_INT = 1,
    PARAMETER_16BIT_INT = 2,
    PARAMETER_16BIT_UNSIGNED_INT = 3,
    PARAMETER_32BIT_INT = 4,
    PARAMETER_32BIT_UNSIGNED_INT = 5,
    PARAMETER_32BIT_FLOAT = 6,
    PARAMETER_64BIT_FLOAT = 7,
    PARAMETER_STRING = 8,
    PARAMETER_POINTER = 9
};

// Slot indices.
enum : int {
    PARAMETER_VALUE = 0,
    PARAMETER_MINIMUM = 1,
    PARAMETER_MAXIMUM = 2
};

// One 8-byte slot: the value in the type's width at its start, or an owned text.
union PARAMETER_SLOT {
    int8 i8;
    uint8 u8;
    int16 i16;
    uint16 u16;
    int32 i32;
    uint32 u32;
    float f32;
    double f64;
    uint64 u64;
    char* text;  // string type: owned zero-terminated text (new[]), may be null
};
static_assert(sizeof(PARAMETER_SLOT) == 8);

class PARAMETER : public DATA_DEVICE_CLIENT {
public:
    // A string parameter holding a copy of text (null = empty), no min/max texts.
    explicit PARAMETER(const char* text = nullptr);
    ~PARAMETER() override;
    PARAMETER(const PARAMETER& other);
    PARAMETER& operator=(const PARAMETER& other);

    // "8bit_int" ... "pointer" (case-sensitive) -> code; -1 for any other name.
    static int32 type_from_name(const char* name);
    // Name of a code, or null for an unknown code.
    static const char* type_name(int32 code);

    // Frees the texts of a string parameter, sets the type and resets minimum,
    // maximum and value (0 for numbers and pointers, empty texts for strings).
    void set_type(int32 code);
    int32 get_type() const { return type; }

    // Store a number converted to the type (strings get its decimal text), then clamp.
    void set_int_value(int slot, int32 value);
    void set_unsigned_value(int slot, uint32 value);
    void set_double_value(int slot, double value);
    // Parses text by the type's format (string: copy; pointer: the text's address),
    // then clamps. False (slot unchanged) for a bad slot or an unparsable text.
    bool set_from_string(int slot, const char* text);
    // Pointer type only: stores the address. False for other types.
    bool set_pointer_value(int slot, void* pointer);
    // The slot read by the type: integers extended by signedness, 32-bit and pointer
    // values as their low 32 bits, floats truncated toward zero, strings parsed as
    // "%d" (0 without a number); 0 for an unknown type or slot.
    int32 get_int_value(int slot) const;
    uint32 get_unsigned_value(int slot) const;
    double get_double_value(int slot) const;
    // String type: the slot's text (may be null); null for other types.
    const char* get_text(int slot) const;
    // Pointer type: the stored address; null for other types.
    void* get_pointer_value(int slot) const;

    // Stored form: type byte, then value, minimum and maximum in the type's width
    // (strings as int32 length + bytes, 0 = no text).
    bool get_from_data_device(DATA_DEVICE* device) override;
    bool put_to_data_device(DATA_DEVICE* device) override;

    int32 type;
    PARAMETER_SLOT slots[3];  // value, minimum, maximum

private:
    void free_texts();
    void clamp();
    // Replaces a string slot's text with a copy (null text -> empty); false when
    // memory runs out (the slot's text is then null).
    bool replace_text(int slot, const char* text);
    // The stored form, both directions.
    bool transfer(DATA_DEVICE* device, bool writing);
};
