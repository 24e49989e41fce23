#pragma once

#include <cstdint>

// What the page does for the web backend (library_page.js and library_boxes.js). Windows,
// boxes and controls are named by the backend's own numbers; texts are UTF-8, lists JSON.
extern "C" {
void web_open_window(int id, int width, int height, const char* caption);
void web_close_window(int id);
void web_show_window(int id, int shown);
void web_set_caption(int id, const char* caption);
void web_set_cursor_shown(int id, int shown);
void web_set_full_screen(int id, int fullScreen);
// `rects` holds `count` rectangles as left, top, right, bottom.
void web_present(int id, const std::uint32_t* pixels, int width, int height, const int* rects,
                 int count);
void web_set_title(const char* title);
int web_active();
int web_key_held(const char* code);

void web_start_beat(int interval);
void web_stop_beat(int interval);
void web_later(int token, int delay);
void web_schedule_pump();
void web_program_ended(int status);

// `icon`: the box type's mark; `buttons` a JSON list of {text, result}.
void web_open_box(int id, const char* caption, const char* text, int icon, const char* buttons,
                  int escape);
void web_open_input_box(int id, const char* caption, const char* prompt, const char* text);
void web_remove_box(int id);
void web_press_box_key(int enter);

void web_open_combo_box(int id, int windowId, int left, int top, int width, int height,
                        int fontSize, int bold, std::uint32_t color);
void web_set_combo_items(int id, const char* items);
void web_set_combo_item_height(int id, int pixels);
// The text, in memory from malloc that the caller frees.
char* web_combo_text(int id);
void web_set_combo_text(int id, const char* text);
void web_open_check_box(int id, int windowId, int left, int top, int width, int height,
                        int fontSize, int bold, std::uint32_t color);
int web_check_box_checked(int id);
void web_set_check_box(int id, int checked, const char* caption, std::uint32_t color);
void web_remove_control(int id);
}
