// The beard and hair textures of the face pictures, read from the facegen
// folder of the customizable data at the face kit's texture level.
#pragma once

#include "image.h"
#include "ptrarray.h"
#include "ruft_string.h"
#include "ruft_types.h"

struct BEARD_TEXTURE {
  int32 id = 0;
  int32 kind = 0;                // 1 to 5
  int32 third_underscore = 0;    // positions in the file name
  int32 second_underscore = 0;
  int16 weight = 0;              // 7000 / number of beards, at least 1
  RUFT_STRING display_name;
  RUFT_STRING file_name;
};

struct HAIR_TEXTURE {
  int32 id = 0;
  int32 weight = 100;
  IMAGE picture;
  RUFT_STRING name;
};

constexpr int HAIR_COLOUR_COUNT = 5;
extern PTRARRAY beard_textures;                       // BEARD_TEXTURE*, by display name
extern PTRARRAY hair_textures[HAIR_COLOUR_COUNT];     // HAIR_TEXTURE* per colour 1-5

// Level 1 "facial_hair_med", 2 "facial_hair_hi", else "facial_hair_low" (and
// "hair_med", "hair_hi", "hair_low"). False when the folder is missing.
bool load_beards(int texture_level);
bool load_hairs(int texture_level);
// Id, kind (or colour) and the positions of the second and third "_" of a
// name "<prefix>_<id>_<kind>_<name>"; false when the name does not qualify.
bool parse_face_texture_name(const char* name, const char* prefix, int32* id, int32* kind,
                             int32* second_underscore, int32* third_underscore);
void clear_face_textures();
