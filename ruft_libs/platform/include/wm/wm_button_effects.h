// WM_BUTTON_EFFECTS: a WM_BUTTON that animates the change from one look to
// the next. When the state picture chosen by the button render (state_index)
// changes, the old picture is laid over the new one for a short time and
// either faded out or opened by a transparent disc that grows from the
// pointer. Input, events and the drawing of each state are the button's.
#pragma once

#include "image.h"
#include "ruft_types.h"
#include "wm/wm_button.h"

// Effect kinds (values of the transition table).
enum : uint8 { WM_EFFECT_NONE = 0, WM_EFFECT_FADE = 1, WM_EFFECT_CIRCLE = 2 };

constexpr int WM_EFFECT_STATE_COUNT = 11;        // state indices 0-10 of the button render
constexpr uint32 WM_EFFECT_DEFAULT_DURATION = 300;  // ms

// Row = previous state index, column = new state index, value = effect kind.
typedef uint8 WM_EFFECT_TABLE[WM_EFFECT_STATE_COUNT][WM_EFFECT_STATE_COUNT];

// Pressing and releasing wipe from the pointer, hovering and leaving fade;
// nothing animates into or out of the disabled, highlighted and flashing states.
extern const WM_EFFECT_TABLE wm_button_effects_default_table;

class WM_BUTTON_EFFECTS : public WM_BUTTON {
public:
  // The style-set button form (style null = a default style set).
  WM_BUTTON_EFFECTS(int16 left, int16 top, int16 right, int16 bottom, WM_STYLE_SET* style, const char* title,
                    const char* tooltip, WM_CALLBACK callback, void* data1, void* data2, uint8 event_mask);
  ~WM_BUTTON_EFFECTS() override;

  int animate(bool popups) override;  // 5: redraws every frame while an effect runs
  void render() override;             // 25

  // Copies the process-wide working table into this button and resets the effect.
  void init_effects();
  bool effect_running() const { return effect_start != 0; }

  // The process-wide working table: a copy of the default table made on first
  // use. Changes to it reach buttons whose init_effects runs afterwards.
  static WM_EFFECT_TABLE& working_table();

  // --- fields ---
  IMAGE before_image;                 // the button as last drawn while no effect ran
  int16 effect_origin_x = 0, effect_origin_y = 0;  // screen coordinates; -1, -1 = fade
  uint32 effect_start = 0;            // ms; 0 = no effect running
  uint32 effect_duration = WM_EFFECT_DEFAULT_DURATION;
  int16 previous_state_index = 0;
  uint8 effect_kind = WM_EFFECT_NONE;
  WM_EFFECT_TABLE transition_table = {};

private:
  void draw_effect_frame(IMAGE* target, uint32 now);
};
