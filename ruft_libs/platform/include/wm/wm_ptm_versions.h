// Versions of the interface template file (.ptm); WM_PTM_FILE_VERSION is
// written. Each names the version from which the change it describes is stored.
#pragma once

#include "ruft_types.h"

constexpr int16 WM_PTM_V_NONE = 0;               // the earliest form, without number B
constexpr int16 WM_PTM_V_OLD_LABELS = 2;         // old-form objects carry labels 1 and 2
constexpr int16 WM_PTM_V_OLD_BUTTON_IMAGE = 3;   // old-form buttons carry an image name
constexpr int16 WM_PTM_V_OLD_SWITCH_1 = 4;       // old-form buttons carry switch 1
constexpr int16 WM_PTM_V_OLD_BUTTON_FLAGS = 5;   // old-form button flags in 32 bits
constexpr int16 WM_PTM_V_OLD_BUTTON_FONT = 6;    // old-form buttons and scripts carry font and size
constexpr int16 WM_PTM_V_OLD_LABEL_3 = 7;        // old-form buttons carry label 3
constexpr int16 WM_PTM_V_LISTS = 8;              // font, image, colour and constant lists; current object form
constexpr int16 WM_PTM_V_AREAS_LAST = 9;         // the areas follow the lists (before: they come first)
constexpr int16 WM_PTM_V_FOLDER_PATHS = 10;      // font and image folder paths as folder records
constexpr int16 WM_PTM_V_OBJECT_PADDING = 11;    // four padding bytes after an object's placement
constexpr int16 WM_PTM_V_SWITCH_VALUES = 12;     // object switches 2 and 3 stored as they are
constexpr int16 WM_PTM_V_OBJECT_KINDS = 13;      // object kinds stored as they are (before: old codes)
constexpr int16 WM_PTM_V_FONT_ID = 14;           // font records carry their font id
constexpr int16 WM_PTM_V_IMAGE_CACHE = 15;       // the file carries the image cache
constexpr int16 WM_PTM_V_FIXED_PATHS = 16;       // folder paths as fixed 2048-byte texts
constexpr int16 WM_PTM_V_PARAMETERS = 17;        // constants as parameters; app number D; object image index
constexpr int16 WM_PTM_V_SWITCH_F = 18;          // app switch F; two old app bytes and the object padding go
constexpr int16 WM_PTM_V_HOT_KEYS = 19;          // object hot keys
constexpr int16 WM_PTM_V_VALUES_7_8 = 20;        // object values 7 and 8
constexpr int16 WM_PTM_V_SECOND_STYLE = 21;      // object values 4 to 6, label 4 and second style set
constexpr int16 WM_PTM_V_OPTION_BYTE = 22;       // object option byte
constexpr int16 WM_PTM_V_BYTES_B_C = 23;         // app bytes B and C
constexpr int16 WM_PTM_V_DIALOGS = 24;           // dialog list
constexpr int16 WM_PTM_V_DIALOG_ANIMATION = 25;  // full animations, dialog animation and app switch I
constexpr int16 WM_PTM_V_DESCRIPTIONS = 26;      // object descriptions
constexpr int16 WM_PTM_V_KIND_BYTE = 27;         // object kind as a byte
constexpr int16 WM_PTM_V_SWITCH_G = 28;          // app switch G
constexpr int16 WM_PTM_V_WINDOW_SETTINGS = 29;   // app window settings record
