// The web page's way into the core: plain C functions over the composer's tick and the form's
// layout, so that the page runs the very rules the desktop windows run.
#include <emscripten/emscripten.h>

#include "form_layout.h"
#include "start_place.h"
#include "tick.h"

namespace {

apology::ApologyState state;  // kept from tick to tick, as the windows keep theirs
apology::Tick last;
apology::layout::Point start;

}  // namespace

// Exported by name: the page calls each one, and nothing else is kept.
#define WEB_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE

// One tick at a local time of day on a screen (the page's viewport) of width x height; the
// accessors below read it.
WEB_EXPORT void apology_tick(int hour, int minute, int second, int hundredths, int width,
                             int height) {
  last = apology::RunTick(state, {hour, minute, second, hundredths}, {width, height});
}
WEB_EXPORT int apology_top() {
  return last.top;
}
WEB_EXPORT int apology_left() {
  return last.left;
}
// Draw `index` (0-9) of the tick, or -1 for no such draw.
WEB_EXPORT int apology_draw(int index) {
  return index >= 0 && index < static_cast<int>(last.draws.size()) ? last.draws[index] : -1;
}
WEB_EXPORT const char* apology_sentence() {
  return last.sentence.data();
}
WEB_EXPORT int apology_sentence_length() {
  return static_cast<int>(last.sentence.size());
}

// Where the window starts on a screen of width x height: {left, top}.
WEB_EXPORT const apology::layout::Point* apology_start_place(int width, int height) {
  start = apology::layout::StartPlace(apology::layout::kFormStart, apology::layout::kFormClientSize,
                                      {width, height});
  return &start;
}

// The form's layout: sizes as {width, height}, boxes as {left, top, width, height}, colours as
// {red, green, blue} bytes.
WEB_EXPORT const apology::layout::Size* apology_form_size() {
  return &apology::layout::kFormClientSize;
}
WEB_EXPORT const apology::layout::Box* apology_image_box() {
  return &apology::layout::kImage1Box;
}
WEB_EXPORT const apology::layout::Box* apology_label_box() {
  return &apology::layout::kSpchBox;
}
WEB_EXPORT const apology::layout::Box* apology_accept_box() {
  return &apology::layout::kAcceptBox;
}
WEB_EXPORT const apology::layout::Colour* apology_form_colour() {
  return &apology::layout::kFormColour;
}
WEB_EXPORT const apology::layout::Colour* apology_label_colour() {
  return &apology::layout::kSpchTextColour;
}
WEB_EXPORT int apology_label_font_size() {
  return apology::layout::kSpchFont.pixelSize;
}
WEB_EXPORT int apology_form_font_size() {
  return apology::layout::kFormFont.pixelSize;
}
WEB_EXPORT int apology_interval_ms() {
  return static_cast<int>(apology::layout::kTimer1Interval.count());
}

// Texts, each ending in a NUL: the credit in UTF-8, the rest ASCII.
WEB_EXPORT const char* apology_caption() {
  return apology::layout::kFormCaption;
}
WEB_EXPORT const char* apology_label_caption() {
  return apology::layout::kSpchCaption;
}
WEB_EXPORT const char* apology_accept_caption() {
  return apology::layout::kAcceptCaption;
}
WEB_EXPORT const char* apology_portrait_name() {
  return apology::layout::kImage1AccessibleName;
}
WEB_EXPORT const char* apology_portrait_description() {
  return apology::layout::kImage1AccessibleDescription;
}
WEB_EXPORT const char* apology_credit_text() {
  return apology::layout::kCreditText;
}
