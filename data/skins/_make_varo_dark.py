# Writes the default skin "varo dark" beside this script: style sets,
# layout constants, colours and the generated pictures. Run it again after
# changing the palette; the game rebuilds skin.bin with its skin reload.
import os, struct, zlib, shutil
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "varo dark")
if os.path.exists(root): shutil.rmtree(root)
for d in ["style_sets", "constants", "colours", "images"]:
    os.makedirs(os.path.join(root, d))

def cfg(path, entries):
    with open(path, "w") as f:
        for k, v in entries:
            f.write(f"{k}\n\t{v}\n")

cfg(os.path.join(root, "defaults.cfg"), [("font_name", "BabelSans"), ("font_x_sz", 14), ("font_y_sz", 14)])

# Palette of the dark skin (#AARRGGBB).
INK = "#FF16191E"; PANEL = "#FF22262D"; PANEL_LIGHT = "#FF2C313A"; EDGE = "#FF3A404B"
TEXT = "#FFE8EAED"; MUTED = "#FF9AA0A8"; ACCENT = "#FF2F80ED"; ACCENT_LIGHT = "#FF5B9DF2"
NEG = "#FF4A4F57"; NEG_LIGHT = "#FF5C626B"; GOLD = "#FFF2C94C"; GREEN = "#FF27AE60"; RED = "#FFEB5757"
CLEAR = "#00000000"

FLAGS_SSF = ["ssf_draw_border","ssf_indent_border","ssf_outstanding_border","ssf_hfading","ssf_vfading",
  "ssf_darkened_background","ssf_blured_background","ssf_left_justify_text","ssf_right_justify_text",
  "ssf_top_align_text","ssf_bottom_align_text","ssf_use_text_colour_for_outline","ssf_shadow_text",
  "ssf_inset_text","ssf_chiseled_text","ssf_disabled","ssf_icon_left","ssf_icon_right","ssf_icon_top",
  "ssf_icon_bottom","ssf_icon_attach_to_text","ssf_icon_scale_to_height","ssf_wrap_text",
  "ssf_dont_resize_image","ssf_reflect_text","ssf_greyed_background","ssf_icon_position_in_xgap",
  "ssf_icon_position_in_ygap"]

def style(file, name, fg=TEXT, bg=PANEL, font=14, gaps=(4, 4, 4, 4), cells=(0, 0, 0, 0), shading=1,
          flags=("ssf_draw_border",), shading_flags=15, highlight=CLEAR, highlight_text=CLEAR,
          active=CLEAR, active_text=CLEAR, over=CLEAR, over_text=CLEAR, disabled=CLEAR, disabled_text=CLEAR):
    e = [("name", name), ("image_filename", ""), ("image_path", ""), ("shading_type", shading),
         ("fg_colour", fg), ("bg_colour", bg), ("fading_colour", CLEAR), ("highlight_colour", highlight),
         ("highlight_text_colour", highlight_text), ("active_colour", active), ("active_text_colour", active_text),
         ("shading_base_colour", CLEAR), ("mouse_over_colour", over), ("mouse_over_text_colour", over_text),
         ("flashing_colour", CLEAR), ("flashing_text_colour", CLEAR), ("disabled_colour", disabled),
         ("disabled_text_colour", disabled_text), ("underline_colour", CLEAR), ("visible", 1),
         ("shading_flags", shading_flags), ("font_id", -1), ("font_x_sz", font), ("font_y_sz", font),
         ("font_name", "BabelSans"),
         ("border_left_gap", gaps[0]), ("border_right_gap", gaps[1]), ("border_top_gap", gaps[2]),
         ("border_bottom_gap", gaps[3]), ("cell_left_gap", cells[0]), ("cell_right_gap", cells[1]),
         ("cell_top_gap", cells[2]), ("cell_bottom_gap", cells[3]), ("x_spacing", 1), ("y_spacing", 1),
         ("scrollbar_button_width", 15), ("scrollbar_slider_width", 10), ("grid_scrollbar_width", 15),
         ("grid_two_tone_value", 20)]
    for f in FLAGS_SSF:
        e.append((f, 1 if f in flags else 0))
    cfg(os.path.join(root, "style_sets", file), e)

# Text and backgrounds.
style("default.ss", "DEFAULT", fg=TEXT, bg=CLEAR, flags=("ssf_left_justify_text",), gaps=(2, 2, 2, 2))
style("default_bold.ss", "DEFAULT_BOLD", fg=TEXT, bg=CLEAR, flags=("ssf_left_justify_text",), gaps=(2, 2, 2, 2))
style("default_small.ss", "DEFAULT_SMALL", fg=MUTED, bg=CLEAR, font=12, flags=("ssf_left_justify_text",), gaps=(2, 2, 2, 2))
style("page_background.ss", "PAGE_BACKGROUND", fg=TEXT, bg=INK, flags=(), gaps=(0, 0, 0, 0))
style("default_headline.ss", "DEFAULT_HEADLINE", fg=TEXT, bg=CLEAR, font=18, flags=("ssf_left_justify_text",))
for file, name, bg in [("white_background.ss", "WHITE_BACKGROUND", "#FFFFFFFF"),
                       ("black_background.ss", "BLACK_BACKGROUND", "#FF000000"),
                       ("grey_background.ss", "GREY_BACKGROUND", "#FF808080"),
                       ("light_grey_background.ss", "LIGHT_GREY_BACKGROUND", "#FFC0C0C0"),
                       ("green_background.ss", "GREEN_BACKGROUND", GREEN),
                       ("yellow_background.ss", "YELLOW_BACKGROUND", GOLD),
                       ("blue_background.ss", "BLUE_BACKGROUND", ACCENT)]:
    style(file, name, fg=TEXT, bg=bg, flags=(), gaps=(0, 0, 0, 0))

# Dialogs.
style("dialog_background.ss", "DIALOG_BACKGROUND", fg=TEXT, bg=PANEL, gaps=(6, 6, 6, 6), cells=(4, 4, 4, 4), shading=4)
style("dialog_background_fullscreen.ss", "DIALOG_BACKGROUND_FULLSCREEN", fg=TEXT, bg=INK, gaps=(4, 4, 4, 4), cells=(4, 4, 4, 4), shading=4)
style("dialog_background_fullscreen_notch.ss", "DIALOG_BACKGROUND_FULLSCREEN_NOTCH", fg=TEXT, bg=INK, gaps=(40, 40, 4, 4), cells=(4, 4, 4, 4), shading=4)
style("fullscreen_dialog_background.ss", "FULLSCREEN_DIALOG_BACKGROUND", fg=TEXT, bg=INK, gaps=(4, 4, 4, 4), cells=(4, 4, 4, 4), shading=4)
style("dialog_background_progress.ss", "DIALOG_BACKGROUND_PROGRESS", fg=TEXT, bg=PANEL, gaps=(6, 6, 6, 6), cells=(4, 4, 4, 4), shading=4)
style("dialog_title.ss", "DIALOG_TITLE", fg=TEXT, bg=PANEL_LIGHT, font=16, gaps=(8, 8, 6, 6))
style("dialog_title_full.ss", "DIALOG_TITLE_FULL", fg=TEXT, bg=PANEL_LIGHT, font=18, gaps=(8, 8, 6, 6))
style("fullscreen_dialog_title.ss", "FULLSCREEN_DIALOG_TITLE", fg=TEXT, bg=PANEL_LIGHT, font=18, gaps=(8, 8, 6, 6))
style("dialog_label.ss", "DIALOG_LABEL", fg=TEXT, bg=CLEAR, flags=("ssf_left_justify_text", "ssf_wrap_text", "ssf_top_align_text"), gaps=(2, 2, 2, 2))
style("dialog_label_left_aligned.ss", "DIALOG_LABEL_LEFT_ALIGNED", fg=TEXT, bg=CLEAR, flags=("ssf_left_justify_text",), gaps=(2, 2, 2, 2))
style("dialog_label_centre_aligned.ss", "DIALOG_LABEL_CENTRE_ALIGNED", fg=TEXT, bg=CLEAR, flags=(), gaps=(2, 2, 2, 2))
style("dialog_text_edit.ss", "DIALOG_TEXT_EDIT", fg=TEXT, bg=INK, highlight=ACCENT, highlight_text=TEXT, gaps=(4, 4, 3, 3), flags=("ssf_draw_border", "ssf_indent_border", "ssf_left_justify_text"))
style("dialog_button_positive_action.ss", "DIALOG_BUTTON_POSITIVE_ACTION", fg=TEXT, bg=ACCENT, over=ACCENT_LIGHT, over_text=TEXT, active=ACCENT, active_text=TEXT, disabled=NEG, disabled_text=MUTED, gaps=(12, 12, 5, 5))
style("dialog_button_negative_action.ss", "DIALOG_BUTTON_NEGATIVE_ACTION", fg=TEXT, bg=NEG, over=NEG_LIGHT, over_text=TEXT, active=NEG, active_text=TEXT, disabled=PANEL_LIGHT, disabled_text=MUTED, gaps=(12, 12, 5, 5))
style("dialog_button_other_action.ss", "DIALOG_BUTTON_OTHER_ACTION", fg=TEXT, bg=PANEL_LIGHT, over=EDGE, over_text=TEXT, active=PANEL_LIGHT, active_text=TEXT, disabled=PANEL, disabled_text=MUTED, gaps=(12, 12, 5, 5))
style("dialog_button_acknowledge.ss", "DIALOG_BUTTON_ACKNOWLEDGE", fg=TEXT, bg=ACCENT, over=ACCENT_LIGHT, over_text=TEXT, active=ACCENT, active_text=TEXT, disabled=NEG, disabled_text=MUTED, gaps=(12, 12, 5, 5))
style("dialog_button_cancel.ss", "DIALOG_BUTTON_CANCEL", fg=TEXT, bg=NEG, over=NEG_LIGHT, over_text=TEXT, active=NEG, active_text=TEXT, disabled=PANEL_LIGHT, disabled_text=MUTED, gaps=(12, 12, 5, 5))
style("dialog_button_help.ss", "DIALOG_BUTTON_HELP", fg=TEXT, bg=PANEL_LIGHT, over=EDGE, over_text=TEXT, active=PANEL_LIGHT, active_text=TEXT, disabled=PANEL, disabled_text=MUTED, gaps=(12, 12, 5, 5))
style("dialog_button_icon_close.ss", "DIALOG_BUTTON_ICON_CLOSE", fg=TEXT, bg=NEG, over=RED, over_text=TEXT, gaps=(2, 2, 2, 2))
style("dialog_button.ss", "DIALOG_BUTTON", fg=TEXT, bg=PANEL_LIGHT, over=EDGE, over_text=TEXT, gaps=(10, 10, 4, 4))
style("dialog_progress_bar.ss", "DIALOG_PROGRESS_BAR", fg=TEXT, bg=INK, highlight=ACCENT, highlight_text=TEXT, gaps=(2, 2, 2, 2))

# Page frame, grids and banners that follow the team colours.
style("banner_score.ss", "BANNER_SCORE", fg=TEXT, bg=PANEL_LIGHT, font=16)
for n in ["GRID_TITLE", "GRID_TITLE_CORNER_LEFT", "GRID_TITLE_CORNER_RIGHT", "GRID_TITLE_LEFT", "GRID_TITLE_LEFT_FIRST",
          "GRID_TITLE_SMALL", "GRID_TITLE_SMALL_LEFT", "GRID_TITLE_SMALL_RIGHT", "GRID_TITLE_RIGHT", "GRID_TITLE_READOUT"]:
    style(n.lower() + ".ss", n, fg=TEXT, bg=PANEL_LIGHT, font=12 if "SMALL" in n else 13, gaps=(4, 4, 3, 3))
style("grid_entry.ss", "GRID_ENTRY", fg=TEXT, bg=CLEAR, font=13, flags=("ssf_left_justify_text",), gaps=(4, 4, 2, 2))
style("grid_default.ss", "GRID_DEFAULT", fg=TEXT, bg=PANEL, font=13, gaps=(2, 2, 2, 2))
for n in ["PANEL_FRAME_TAB_FIRST", "PANEL_FRAME_TAB_FIRST_SELECTED", "PANEL_FRAME_TAB_MID", "PANEL_FRAME_TAB_MID_SELECTED",
          "PANEL_FRAME_TAB_MID_SELECTED_NOGAP", "PANEL_FRAME_TAB_LAST", "PANEL_FRAME_TAB_LAST_SELECTED",
          "PANEL_FRAME_SUB_FIRST", "PANEL_FRAME_SUB_FIRST_SELECTED", "PANEL_FRAME_SUB_MID", "PANEL_FRAME_SUB_MID_SELECTED",
          "PANEL_FRAME_SUB_LAST", "PANEL_FRAME_SUB_LAST_SELECTED"]:
    sel = "SELECTED" in n
    style(n.lower() + ".ss", n, fg=TEXT, bg=ACCENT if sel else PANEL_LIGHT, font=13, gaps=(10, 10, 8, 8))
for n in ["PANEL_FRAME_BACKGROUND_TOP_COLOR", "PANEL_FRAME_BACKGROUND_TOP_NOSUB_COLOR"]:
    style(n.lower() + ".ss", n, fg=TEXT, bg=PANEL_LIGHT, gaps=(0, 0, 0, 0))
for n in ["TABLE_HEADING_FIRST_NON_SORTABLE", "TABLE_HEADING_MIDDLE_NON_SORTABLE", "TABLE_HEADING_LAST_NON_SORTABLE",
          "TABLE_HEADING_FIRST_SORTING", "TABLE_HEADING_MIDDLE_SORTING", "TABLE_HEADING_LAST_SORTING",
          "TABLE_HEADING_FIRST", "TABLE_HEADING_MIDDLE", "TABLE_HEADING_LAST"]:
    style(n.lower() + ".ss", n, fg=TEXT, bg=PANEL_LIGHT, font=13, over=EDGE, over_text=TEXT, gaps=(4, 4, 3, 3))
style("title_bar_main.ss", "TITLE_BAR_MAIN", fg=TEXT, bg=CLEAR, font=20, flags=("ssf_left_justify_text",))
style("title_bar_sub.ss", "TITLE_BAR_SUB", fg=MUTED, bg=CLEAR, font=14, flags=("ssf_left_justify_text",))
style("hint.ss", "HINT", fg=MUTED, bg=CLEAR, font=12, flags=("ssf_left_justify_text", "ssf_wrap_text"))
style("panel_button.ss", "PANEL_BUTTON", fg=TEXT, bg=PANEL_LIGHT, over=EDGE, over_text=TEXT, gaps=(10, 10, 4, 4))
style("drag_button.ss", "DRAG_BUTTON", fg=TEXT, bg=CLEAR, over=CLEAR, over_text=ACCENT_LIGHT, flags=("ssf_left_justify_text",), gaps=(2, 2, 2, 2))

# Text boxes, hyper texts, menus and grids of the screens built so far.
for prefix in ["", "DIALOG_MESSAGE_", "DIALOG_INPUT_"]:
    input_box = prefix == "DIALOG_INPUT_"
    style((prefix + "TEXT_BOX_BACKGROUND").lower() + ".ss", prefix + "TEXT_BOX_BACKGROUND", fg=TEXT,
          bg=INK if input_box else CLEAR, flags=("ssf_draw_border", "ssf_indent_border") if input_box else (),
          gaps=(4, 4, 3, 3))
    style((prefix + "TEXT_BOX_WORD").lower() + ".ss", prefix + "TEXT_BOX_WORD", fg=TEXT, bg=CLEAR,
          highlight=ACCENT, highlight_text=TEXT, flags=("ssf_left_justify_text",), gaps=(0, 0, 0, 0))
    style((prefix + "TEXT_BOX_SCROLLBAR").lower() + ".ss", prefix + "TEXT_BOX_SCROLLBAR", fg=MUTED, bg=PANEL,
          highlight=EDGE, gaps=(1, 1, 1, 1))
style("blank.ss", "BLANK", fg=TEXT, bg=CLEAR, flags=(), gaps=(0, 0, 0, 0))
style("hyper_text_background.ss", "HYPER_TEXT_BACKGROUND", fg=TEXT, bg=CLEAR, flags=(), gaps=(2, 2, 2, 2))
style("hyper_text_button.ss", "HYPER_TEXT_BUTTON", fg=ACCENT_LIGHT, bg=CLEAR, over=CLEAR, over_text=TEXT,
      flags=("ssf_left_justify_text",), gaps=(0, 0, 0, 0))
for n, col in [("HYPER_TEXT_SCRIPT", TEXT), ("HYPER_TEXT_SCRIPT_VERY_HIGH_VALUE", "#FF6FCF97"),
               ("HYPER_TEXT_SCRIPT_HIGH_VALUE", GREEN), ("HYPER_TEXT_SCRIPT_MEDIUM_VALUE", GOLD),
               ("HYPER_TEXT_SCRIPT_LOW_VALUE", "#FFF2994A"), ("HYPER_TEXT_SCRIPT_VERY_LOW_VALUE", RED),
               ("HYPER_TEXT_SCRIPT_BOLD", TEXT)]:
    style(n.lower() + ".ss", n, fg=col, bg=CLEAR, flags=("ssf_left_justify_text",), gaps=(0, 0, 0, 0))
for n, bg in [("FLOATING_MENU_POPUP", PANEL), ("FLOATING_MENU_TITLE", PANEL_LIGHT), ("FLOATING_MENU_ITEM", PANEL),
              ("FLOATING_MENU_ITEM_ALTERNATE", PANEL_LIGHT), ("FLOATING_MENU_SEPARATOR", EDGE),
              ("FLOATING_MENU_SCROLL_UP", PANEL_LIGHT), ("FLOATING_MENU_SCROLL_DOWN", PANEL_LIGHT)]:
    style(n.lower() + ".ss", n, fg=TEXT, bg=bg, over=ACCENT, over_text=TEXT, font=13,
          flags=("ssf_left_justify_text",) if "ITEM" in n else ("ssf_draw_border",), gaps=(6, 6, 3, 3))
style("grid_background.ss", "GRID_BACKGROUND", fg=TEXT, bg=PANEL, flags=(), gaps=(0, 0, 0, 0))
style("grid_background_transparent.ss", "GRID_BACKGROUND_TRANSPARENT", fg=TEXT, bg=CLEAR, flags=(), gaps=(0, 0, 0, 0))
style("grid_blank.ss", "GRID_BLANK", fg=TEXT, bg=CLEAR, flags=(), gaps=(0, 0, 0, 0))
style("grid_entry_left.ss", "GRID_ENTRY_LEFT", fg=TEXT, bg=CLEAR, font=13, flags=("ssf_left_justify_text",), gaps=(4, 4, 2, 2))
style("grid_entry_small_right.ss", "GRID_ENTRY_SMALL_RIGHT", fg=TEXT, bg=CLEAR, font=12, flags=("ssf_right_justify_text",), gaps=(4, 4, 2, 2))
style("grid_headline.ss", "GRID_HEADLINE", fg=TEXT, bg=CLEAR, font=15, flags=("ssf_left_justify_text",), gaps=(4, 4, 3, 3))
style("grid_headline_small.ss", "GRID_HEADLINE_SMALL", fg=MUTED, bg=CLEAR, font=13, flags=("ssf_left_justify_text",), gaps=(4, 4, 2, 2))
style("table_scrollbar.ss", "TABLE_SCROLLBAR", fg=MUTED, bg=PANEL, highlight=EDGE, gaps=(1, 1, 1, 1))
style("dialog_check_box.ss", "DIALOG_CHECK_BOX", fg=TEXT, bg=CLEAR, highlight=ACCENT, flags=("ssf_left_justify_text",), gaps=(2, 2, 2, 2))

# Layout constants.
constants = [
 ("ATTRIBUTE_COACH_FILTER_DIALOG_NUMBER_OF_COLUMNS", 3), ("ATTRIBUTE_COACH_FILTER_DIALOG_NUMBER_OF_ROWS", 12),
 ("BOOKMARKS_DIALOG_HEIGHT", 560), ("BOOKMARKS_DIALOG_NUMBER_OF_COLUMNS", 2), ("BOOKMARKS_DIALOG_NUMBER_OF_ROWS", 16),
 ("BOOKMARKS_DIALOG_WIDTH", 720), ("BOX_SHADOW", 6), ("BOX_SHADOW_BOTTOM", 6), ("BOX_SHADOW_LEFT", 3), ("BOX_SHADOW_RIGHT", 6),
 ("COACH_FILTER_DIALOG_NUMBER_OF_ROWS", 12), ("CREDITS_DIALOG_HEIGHT", 560), ("CREDITS_DIALOG_NUMBER_OF_ROWS", 20),
 ("CREDITS_DIALOG_TOTAL_TIME", 30000), ("CREDITS_DIALOG_WIDTH", 640), ("DIALOG_DEFAULT_CONTROL_HEIGHT", 26),
 ("DIALOG_DEFAULT_CONTROL_WIDTH", 200), ("ENTER_TEXT_DIALOG_HEIGHT", 200), ("ENTER_TEXT_DIALOG_WIDTH", 440),
 ("LOAD_GAME_DIALOG_NUMBER_OF_COLUMNS", 4), ("LOAD_GAME_DIALOG_NUMBER_OF_ROWS", 14), ("LOWER_AREA_HEIGHT", 40),
 ("MESSAGE_BOX_HEIGHT", 220), ("MESSAGE_BOX_WIDTH", 460), ("MIDDLE_AREA_BORDER_BOTTOM_GAP", 8),
 ("MIDDLE_AREA_BORDER_LEFT_GAP", 8), ("MIDDLE_AREA_BORDER_RIGHT_GAP", 8), ("MIDDLE_AREA_BORDER_TOP_GAP", 8),
 ("PANEL_FRAME_MAIN_TAB_START_X", 12), ("PANEL_FRAME_MAIN_TAB_X_GAP", 2), ("PANEL_FRAME_SUB_TAB_X_GAP", 2),
 ("PLAYER_FILTER_DIALOG_HEIGHT", 600), ("PLAYER_FILTER_DIALOG_NUMBER_OF_ROWS", 16), ("PLAYER_FILTER_DIALOG_WIDTH", 760),
 ("PROFILE_PANEL_PICTURE_IMAGE_BORDER_SIZE", 2), ("PROGRESS_BAR_DIALOG_HEIGHT", 180), ("PROGRESS_BAR_DIALOG_WIDTH", 480),
 ("SELECT_FILE_DIALOG_WIDTH", 720), ("TABLE_DEFAULT_ROW_HEIGHT", 22), ("TABLE_FILTERS_DIALOG_WIDTH", 640),
 ("TABLE_VIEWS_DIALOG_WIDTH", 640), ("UPPER_AREA_GLOBAL_FIND_ICON_X_GAP", 6), ("UPPER_AREA_GLOBAL_FIND_ICON_Y_GAP", 6),
 ("UPPER_AREA_GLOBAL_FIND_TEXT_EDIT_HEIGHT", 24), ("UPPER_AREA_GLOBAL_FIND_TEXT_EDIT_WIDTH", 180),
 ("UPPER_AREA_GLOBAL_FIND_X_OFFSET", 220), ("UPPER_AREA_HEIGHT", 96), ("UPPER_AREA_MANAGER_INFO_WIDTH", 260),
 ("UPPER_AREA_MANAGER_INFO_X_OFFSET", 500), ("UPPER_AREA_MANAGER_INFO_Y_OFFSET", 8), ("UPPER_AREA_MENU_BAR_BUTTON_HEIGHT", 30),
 ("UPPER_AREA_MENU_BAR_BUTTON_START_X", 8), ("UPPER_AREA_MENU_BAR_BUTTON_X_GAP", 2), ("UPPER_AREA_MENU_BAR_HEIGHT", 34),
 ("UPPER_AREA_MENU_BAR_HISTORY_WIDTH", 90), ("UPPER_AREA_SELECT_LEAGUE_WIDTH", 220), ("UPPER_AREA_SELECT_LEAGUE_X_OFFSET", 260),
 ("UPPER_AREA_SELECT_LEAGUE_Y_OFFSET", 8), ("UPPER_AREA_TITLE_LEFT_IMAGE_ALPHA", 255), ("UPPER_AREA_TITLE_LEFT_IMAGE_X_OFFSET", 8),
 ("UPPER_AREA_TITLE_LEFT_IMAGE_X_SIZE", 48), ("UPPER_AREA_TITLE_LEFT_IMAGE_Y_OFFSET", 40), ("UPPER_AREA_TITLE_LEFT_IMAGE_Y_SIZE", 48),
 ("UPPER_AREA_TITLE_RIGHT_IMAGE_ALPHA", 255), ("UPPER_AREA_TITLE_RIGHT_IMAGE_X_OFFSET", 56), ("UPPER_AREA_TITLE_RIGHT_IMAGE_X_SIZE", 48),
 ("UPPER_AREA_TITLE_RIGHT_IMAGE_Y_OFFSET", 40), ("UPPER_AREA_TITLE_RIGHT_IMAGE_Y_SIZE", 48), ("USE_TEAM_COLORS", 1)]
assert len(constants) == 69
cfg(os.path.join(root, "constants", "layout.cfg"), [(k, f"16bit_int {v}" if v < 32768 else f"32bit_int {v}") for k, v in constants])

colours = [
 ("CONTENT_TEXT_COLOUR_DARK_BG", TEXT), ("CONTENT_TEXT_COLOUR_LIGHT_BG", "#FF16191E"), ("DARK_SUBSTITUTE", "#FF3A404B"),
 ("DEFAULT_BACKGROUND_COLOUR", INK), ("DEFAULT_LISTBOX_COLOUR", PANEL), ("DEFAULT_LISTBOX_TEXT_COLOUR", TEXT),
 ("DEFAULT_PRIMARY_COLOUR", "#FF1F4E8C"), ("DEFAULT_PRIMARY_TEXT_COLOUR", TEXT), ("DEFAULT_KX_PRIMARY_COLOUR", "#FF6A3FB5"),
 ("DEFAULT_KX_PRIMARY_TEXT_COLOUR", TEXT), ("DEFAULT_KX_SECONDARY_COLOUR", "#FF2C313A"), ("DEFAULT_KX_SECONDARY_TEXT_COLOUR", TEXT),
 ("DEFAULT_SECONDARY_COLOUR", "#FF2C313A"), ("DEFAULT_SECONDARY_TEXT_COLOUR", TEXT), ("DEFAULT_TEXT_COLOUR", TEXT),
 ("DIALOG_BACKGROUND_COLOUR", PANEL), ("SCOREBOARD_YELLOW", GOLD), ("TEAM_COLOR_BLACK", "#FF000000"),
 ("TEAM_COLOR_BLUE_1", "#FF0C2340"), ("TEAM_COLOR_BLUE_2", "#FF1F4E8C"), ("TEAM_COLOR_BLUE_3", "#FF6CACE4"),
 ("TEAM_COLOR_CYAN_1", "#FF00A3AD"), ("TEAM_COLOR_CYAN_2", "#FF5CC6D0"), ("TEAM_COLOR_GOLD_1", "#FFC99700"),
 ("TEAM_COLOR_GREEN_1", "#FF0B5E3B"), ("TEAM_COLOR_GREEN_2", "#FF3F9C35"), ("TEAM_COLOR_ORANGE_1", "#FFE86A10"),
 ("TEAM_COLOR_PURPLE_1", "#FF4B2E83"), ("TEAM_COLOR_RED_1", "#FFB3001B"), ("TEAM_COLOR_RED_2", "#FFD22030"),
 ("TEAM_COLOR_RED_3", "#FF8A1538"), ("TEAM_COLOR_RED_4", "#FFE4572E"), ("TEAM_COLOR_SILVER_1", "#FFA5ACAF"),
 ("TEAM_COLOR_WHITE", "#FFFFFFFF"), ("TEAM_COLOR_YELLOW_1", "#FFFFC72C"), ("TEAM_COLOR_YELLOW_2", "#FFF7E967"),
 ("WPA_BACKGROUND_COLOUR", "#FF1B2A3A"), ("WPA_BACKGROUND_COLOUR2", "#FF2A1B1B")]
assert len(colours) == 38
cfg(os.path.join(root, "colours", "colours.cfg"), colours)


# The start screen. An entry is a title button with its description button
# laid over it at the same place: the title button (drawn first) carries the
# hover fill, the description button is transparent in every state so that
# the title always shows through. Both are 35 pixels high (font + top and
# bottom gap), so that nine entries fit the box at the tightest spacing.
for kind in ["CONTINUE", "LOAD", "TUTORIAL", "STANDARD", "HISTORICAL", "CUSTOM", "QUICK", "IMPORT", "EXHIBITION"]:
    style(f"entry_screen_button_{kind.lower()}.ss", f"ENTRY_SCREEN_BUTTON_{kind}", fg=TEXT, bg=CLEAR, font=18,
          over=PANEL_LIGHT, over_text=ACCENT_LIGHT, disabled=CLEAR, disabled_text=NEG_LIGHT,
          flags=("ssf_left_justify_text", "ssf_top_align_text"), gaps=(12, 12, 2, 15))
style("entry_screen_button_sub.ss", "ENTRY_SCREEN_BUTTON_SUB", fg=MUTED, bg=CLEAR, font=14, over=CLEAR,
      over_text=TEXT, disabled=CLEAR, disabled_text=NEG_LIGHT, flags=("ssf_left_justify_text", "ssf_bottom_align_text"),
      gaps=(12, 12, 19, 2))
style("entry_screen_button_more.ss", "ENTRY_SCREEN_BUTTON_MORE", fg=ACCENT_LIGHT, bg=CLEAR, font=16, over=CLEAR,
      over_text=TEXT, flags=("ssf_left_justify_text",), gaps=(12, 12, 4, 4))
style("entry_screen_button_small.ss", "ENTRY_SCREEN_BUTTON_SMALL", fg=MUTED, bg=CLEAR, font=16, over=CLEAR,
      over_text=TEXT, flags=(), gaps=(4, 4, 4, 4))
style("entry_screen_button_exit.ss", "ENTRY_SCREEN_BUTTON_EXIT", fg=TEXT, bg=NEG, font=14, over=RED, over_text=TEXT,
      flags=("ssf_draw_border",), gaps=(10, 10, 3, 3))
style("entry_screen_box.ss", "ENTRY_SCREEN_BOX", fg=TEXT, bg="#E022262D", flags=("ssf_draw_border",), gaps=(0, 0, 0, 0))
style("entry_screen_headline_background.ss", "ENTRY_SCREEN_HEADLINE_BACKGROUND", fg=TEXT, bg=ACCENT, flags=(), gaps=(0, 0, 0, 0))
style("entry_screen_kx_headline_background.ss", "ENTRY_SCREEN_KX_HEADLINE_BACKGROUND", fg=TEXT, bg="#FF8E44AD", flags=(), gaps=(0, 0, 0, 0))
style("entry_screen_kx_text.ss", "ENTRY_SCREEN_KX_TEXT", fg=TEXT, bg=CLEAR, font=14, flags=("ssf_left_justify_text",), gaps=(0, 0, 0, 0))
style("entry_screen_version_text.ss", "ENTRY_SCREEN_VERSION_TEXT", fg=MUTED, bg=CLEAR, font=12, flags=(), gaps=(0, 0, 0, 0))
style("kp_button.ss", "KP_BUTTON", fg=INK, bg=GOLD, font=12, flags=("ssf_draw_border",), gaps=(0, 0, 0, 0))
for name, colour in [("FACEBOOK", "#FF3B5998"), ("TWITTER", "#FF1DA1F2"), ("YOUTUBE", "#FFE62117"),
                     ("TWITCH", "#FF6441A5"), ("DISCORD", "#FF5865F2"), ("NAVER", "#FF03C75A")]:
    style(f"social_{name.lower()}.ss", f"SOCIAL_{name}", fg=TEXT, bg=colour, over=ACCENT_LIGHT, over_text=TEXT,
          flags=("ssf_draw_border",), gaps=(0, 0, 0, 0))

# Generated pictures (plain PNG, RGBA).
def png(path, w, h, pixel):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)

def disc(r, g, b, size=16):
    c = (size - 1) / 2
    def p(x, y):
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        a = 255 if d <= c - 0.5 else (0 if d >= c + 0.5 else int(255 * (c + 0.5 - d)))
        return (r, g, b, a)
    return p

img = os.path.join(root, "images")
png(os.path.join(img, "loading.png"), 64, 8, lambda x, y: (47, 128, 237, 255) if x < 40 else (58, 64, 75, 255))
png(os.path.join(img, "red_dot.png"), 12, 12, disc(235, 87, 87, 12))
png(os.path.join(img, "yellow_dot.png"), 12, 12, disc(242, 201, 76, 12))
png(os.path.join(img, "baseball.png"), 16, 16, disc(240, 240, 240, 16))
png(os.path.join(img, "dummy_picture.png"), 32, 32, lambda x, y: (44, 49, 58, 255) if (x // 8 + y // 8) % 2 else (58, 64, 75, 255))
for n, col in [("ball_black.png", (20, 20, 20)), ("ball_blue.png", (47, 128, 237)), ("ball_green.png", (39, 174, 96)),
               ("ball_orange.png", (242, 153, 74)), ("ball_red.png", (235, 87, 87))]:
    png(os.path.join(img, n), 10, 10, disc(*col, 10))

# Block letters for the generated headline pictures (5 x 7 cells).
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    " ": ["00000"] * 7,
}

def lettering(text, cell, colour, pad=0):
    w = (len(text) * 6 - 1) * cell + 2 * pad
    h = 7 * cell + 2 * pad
    def p(x, y):
        x -= pad; y -= pad
        if x < 0 or y < 0 or y >= 7 * cell:
            return (0, 0, 0, 0)
        i, cx = divmod(x // cell, 6)
        if i >= len(text) or cx == 5:
            return (0, 0, 0, 0)
        return colour + (255,) if GLYPHS[text[i]][y // cell][cx] == "1" else (0, 0, 0, 0)
    return w, h, p

def field(w, h):
    # Night sky over an outfield: dark blue fading to green near the bottom.
    def p(x, y):
        t = y / (h - 1)
        if t < 0.7:
            k = t / 0.7
            return (int(14 + 10 * k), int(20 + 16 * k), int(34 + 18 * k), 255)
        k = (t - 0.7) / 0.3
        stripe = 6 if (x // 40) % 2 else 0
        return (int(18 + 6 * k), int(62 + 30 * k + stripe), int(36 + 10 * k), 255)
    return p

png(os.path.join(img, "es_background.png"), 480, 300, field(480, 300))
for file, text, cell, colour in [("big_logo.png", "VARO", 14, (232, 234, 237)), ("varo_headline.png", "VARO", 2, (232, 234, 237)),
                                 ("kx_headline.png", "KELVARA TEAM", 2, (232, 234, 237)),
                                 ("all_tournaments_headline.png", "TOURNAMENTS", 2, (232, 234, 237)),
                                 ("your_tournaments_headline.png", "TOURNAMENTS", 2, (242, 201, 76))]:
    if "TOURNAMENTS" in text:
        GLYPHS.update({"N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
                       "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
                       "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"]})
    w, h, p = lettering(text, cell, colour)
    png(os.path.join(img, file), w, h, p)
w, h, p = lettering("X", 2, (232, 234, 237), pad=2)
png(os.path.join(img, "exit.png"), w, h, p)
png(os.path.join(img, "bullet_point.png"), 5, 5, disc(47, 128, 237, 5))
png(os.path.join(img, "kx_icon_pack_shiny.png"), 48, 48, lambda x, y: (142, 68, 173, 255) if 6 <= x < 42 and 2 <= y < 46 else (0, 0, 0, 0))
png(os.path.join(img, "entry_screen_new_user.png"), 22, 22, disc(39, 174, 96, 22))

cfg(os.path.join(img, "images.cfg"), [("loading", "loading.png"), ("RED_DOT", "red_dot.png"), ("YELLOW_DOT", "yellow_dot.png"),
    ("BASEBALL", "baseball.png"), ("DUMMY_PICTURE", "dummy_picture.png"), ("BALL_BLACK", "ball_black.png"),
    ("BALL_BLUE", "ball_blue.png"), ("BALL_GREEN", "ball_green.png"), ("BALL_ORANGE", "ball_orange.png"), ("BALL_RED", "ball_red.png"),
    ("ES_BACKGROUND", "es_background.png"), ("BIG_LOGO", "big_logo.png"), ("VARO_HEADLINE", "varo_headline.png"),
    ("KX_HEADLINE", "kx_headline.png"), ("ALL_TOURNAMENTS_HEADLINE", "all_tournaments_headline.png"),
    ("YOUR_TOURNAMENTS_HEADLINE", "your_tournaments_headline.png"), ("EXIT", "exit.png"), ("BULLET_POINT", "bullet_point.png"),
    ("KX_ICON_PACK_SHINY", "kx_icon_pack_shiny.png"), ("ENTRY_SCREEN_NEW_USER", "entry_screen_new_user.png")])
print("ok")
