// Fixed-size integer names used throughout the platform and the game.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::int8_t int8;
typedef std::uint8_t uint8;
typedef std::int16_t int16;
typedef std::uint16_t uint16;
typedef std::int32_t int32;
typedef std::uint32_t uint32;
typedef std::int64_t int64;
typedef std::uint64_t uint64;

// 32-bit colour: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31
// (the byte order of every image pixel). Alpha 0 means "no colour".
typedef std::uint32_t colour;
