/*
 * Describe builds the whole dump as a string: a header, the game's controls in the order UiLayout
 * collects them, the overlays, then the driven vehicle. Frame calls it on the frames that are due
 * and swaps the result into place. The helpers share one output stream and keep no state, so every
 * dump is made afresh from the engine and the app.
 */
#include "app/UiDump.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/GameApp.h"
#include "platform/ads/AdOverlayLayout.h"
#include "platform/ads/OverlayWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/review/ReviewSheetLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/VehicleController.h"

namespace gb {
namespace {

// Tabs and line breaks in a text would break the line format.
std::string OneLine(std::string text) {
  // Each character is replaced by one space, so the text keeps its length and a line its number of
  // columns.
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

void Line(std::ostream& out, const char* kind, const std::string& name, const Rect& r,
          const char* state, const std::string& text) {
  // Rectangles are rounded to whole pixels, so 10.6 is written as 11.
  out << kind << '\t' << OneLine(name) << '\t' << std::lround(r.x) << '\t' << std::lround(r.y)
      << '\t' << std::lround(r.width) << '\t' << std::lround(r.height) << '\t' << state << '\t'
      << OneLine(text) << '\n';
}

/// The text a control shows: its own label, or else the first label among its children.
std::string LabelOf(GameObject& object) {
  // An own label counts only when it is enabled and has text. Among the children, direct ones
  // only, the first enabled Text ends the search even if it is empty.
  if (Text* t = object.GetComponent<Text>(); t && t->enabled() && !t->text.empty()) return t->text;
  for (Transform* child : object.transform().children())
    if (Text* t = child->gameObject().GetComponent<Text>(); t && t->enabled()) return t->text;
  return {};
}

void GameUi(std::ostream& out, EventSystem& events, Vector2 screen) {
  for (const UiElement& e : UiLayout::Collect(events.InputScenes(), screen)) {
    GameObject& o = *e.object;
    auto state = [](bool on) { return on ? "on" : "off"; };
    // The first enabled component in this chain decides the kind, so an object gets one line at
    // most. A Button that also has a Text is a button, and its text goes into the last column. A
    // control that is not interactable is still listed, as "off".
    if (Button* b = o.GetComponent<Button>(); b && b->enabled())
      Line(out, "button", o.name, e.rect, state(b->interactable), LabelOf(o));
    else if (Toggle* t = o.GetComponent<Toggle>(); t && t->enabled())
      Line(out, "toggle", o.name, e.rect, state(t->interactable), LabelOf(o));
    else if (InputField* f = o.GetComponent<InputField>(); f && f->enabled())
      Line(out, "field", o.name, e.rect, state(f->interactable), f->text);
    else if (Slider* s = o.GetComponent<Slider>(); s && s->enabled())
      Line(out, "slider", o.name, e.rect, state(s->interactable), std::to_string(s->value()));
    else if (Text* t = o.GetComponent<Text>(); t && t->enabled() && !t->text.empty())
      Line(out, "label", o.name, e.rect, "-", t->text);
  }
}

void Overlays(std::ostream& out, GameApp& app, Vector2 screen) {
  if (app.review().sheetVisible()) {
    ReviewSheetLayout l = ReviewSheetLayout::For(screen);
    Line(out, "overlay", "review-later", l.notNow, "-", "Not now");
    for (int i = 0; i < ReviewSheetLayout::kStars; ++i)
      Line(out, "overlay", "review-star" + std::to_string(i + 1), l.stars[i], "-", "");
    Line(out, "overlay", "review-submit", l.submit, "-", "Submit");
  }
  // The layout follows from what the ads present now; a close button is listed only for a
  // full-screen one.
  AdOverlayLayout ads = AdOverlayLayout::For(app.ads().Presentation(), screen);
  if (ads.fullScreen) Line(out, "overlay", "ad-close", ads.closeButton, "-", "Close");
}

// What a player reads off the 3D view while driving: where the car is and which way it faces.
void Vehicle(std::ostream& out) {
  VehicleController* car = VehicleController::current();
  if (!car) return;
  Vector3 at = car->transform().position();
  Vector3 ahead = car->transform().forward();
  char line[160];
  // Height is left out: x and z span the ground. The direction gets three decimals because its
  // parts lie between -1 and 1.
  std::snprintf(line, sizeof line, "vehicle\t%s\t%.2f\t%.2f\t%.3f\t%.3f\t%.1f\n",
                OneLine(car->gameObject().name).c_str(), at.x, at.z, ahead.x, ahead.z, car->speed);
  out << line;
}

}  // namespace

std::string UiDump::Describe(Engine& engine, GameApp& app, Vector2 screen, int64_t frame) {
  std::ostringstream out;
  EventSystem* events = engine.FindObjectOfType<EventSystem>();
  // Without an event system there is no focus and no game UI, but the header, overlays and vehicle
  // are still written.
  InputField* focus = events ? events->focusedField() : nullptr;
  out << "frame\t" << frame << "\tscene\t" << engine.activeScene().buildIndex() << "\tfocus\t"
      << (focus ? OneLine(focus->gameObject().name) : "-") << "\tmodal\t"
      << (OverlayWindow::ModalShown() ? "yes" : "no") << '\n';
  if (events) GameUi(out, *events, screen);
  Overlays(out, app, screen);
  Vehicle(out);
  return out.str();
}

void UiDump::Frame(Engine& engine, GameApp& app, Vector2 screen, int64_t frame) {
  // Due on multiples of kEveryFrames: 0, 5, 10 and so on.
  if (frame % kEveryFrames != 0) return;
  std::filesystem::path aside = file_;
  // Appends to the name, "ui.txt" becoming "ui.txt.part", so both files share a folder and the
  // rename stays on one file system.
  aside += ".part";
  {
    std::ofstream out(aside, std::ios::trunc);
    out << Describe(engine, app, screen, frame);
    if (!out) {
      log::error("--ui-dump: cannot write " + aside.string());
      return;
    }
  }
  // The block above has closed the stream by now. With an error code the rename reports a failure
  // instead of throwing, and the next due frame tries again.
  std::error_code error;
  std::filesystem::rename(aside, file_, error);
  if (error) log::error("--ui-dump: cannot replace " + file_.string() + ": " + error.message());
}

}  // namespace gb
