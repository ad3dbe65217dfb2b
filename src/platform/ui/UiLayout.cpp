/*
 * Flattens the object trees under the root canvases into one list of screen rectangles and answers
 * pointer queries from that list. Collect gathers and sorts the canvases, then Walk descends each
 * tree, handing every child the rectangle and scale it is placed in. Raycast reads the finished
 * list backwards, so the order in which elements are appended also decides which control gets a
 * pointer.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace gb {
namespace {

void Walk(GameObject& object, Canvas& canvas, const Rect& parent, float scale, Vector2 screen,
          std::vector<UiElement>& out) {
  // Returning before the children are visited drops the whole subtree from the list, and so from
  // Raycast.
  if (!object.activeSelf()) return;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  // Without an enabled RectTransform an object takes its parent's rectangle whole, so a plain
  // grouping object leaves its children's layout unchanged.
  Rect rect = rt && rt->enabled() ? rt->Place(parent, scale) : parent;
  out.push_back({&object, &canvas, rect, scale});
  Rect within = rect;
  if (const SafeArea* safe = object.GetComponent<SafeArea>(); safe && safe->enabled()) {
    // The element pushed above keeps its full rectangle; only the children are confined to the
    // free area. FitScale needs that area, so it comes second, and `scale` is this call's own
    // copy, so siblings keep theirs.
    within = SafeArea::Free(rect, safe->Covered(screen), safe->contentSize);
    scale = SafeArea::FitScale(safe->contentSize, within, scale);
  }
  for (Transform* child : object.transform().children())
    Walk(child->gameObject(), canvas, within, scale, screen, out);
}

template <class T>
bool Live(const GameObject& object) {
  T* c = object.GetComponent<T>();
  return c && c->enabled();
}

// An image with raycastTarget off does not settle the answer: another component on the object may
// still take the pointer. A Toggle counts whenever it is enabled, even with interactable off, so
// it still stops the press from reaching what lies below.
bool TakesPointer(const GameObject& object) {
  if (Image* image = object.GetComponent<Image>();
      image && image->enabled() && image->raycastTarget)
    return true;
  if (Text* text = object.GetComponent<Text>(); text && text->enabled() && text->raycastTarget)
    return true;
  if (Slider* slider = object.GetComponent<Slider>();
      slider && slider->enabled() && slider->interactable)
    return true;
  if (Scrollbar* bar = object.GetComponent<Scrollbar>(); bar && bar->enabled() && bar->interactable)
    return true;
  return Live<Button>(object) || Live<Toggle>(object);
}

// Each enabled filter on the object itself must accept, and an object without filters accepts
// every point. Filters on parents are not asked.
bool FiltersAccept(const UiElement& e, Vector2 point) {
  for (auto& component : e.object->components()) {
    if (!component->enabled()) continue;
    if (auto* filter = dynamic_cast<const RaycastFilter*>(component.get()))
      if (!filter->IsRaycastLocationValid(point, e.rect)) return false;
  }
  return true;
}

}  // namespace

std::vector<UiElement> UiLayout::Collect(const std::vector<Scene*>& scenes, Vector2 screen) {
  std::vector<UiElement> elements;
  std::vector<Canvas*> canvases;
  Collect(scenes, screen, elements, canvases);
  return elements;
}

void UiLayout::Collect(const std::vector<Scene*>& scenes, Vector2 screen,
                       std::vector<UiElement>& elements, std::vector<Canvas*>& canvases) {
  elements.clear();
  canvases.clear();
  size_t objects = 0;
  for (Scene* scene : scenes) {
    objects += scene->objects().size();
    for (auto& object : scene->objects())
      if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
        canvases.push_back(canvas);
  }
  // Room for every object, shown or not: a panel that opens later takes no block.
  elements.reserve(objects);
  // Nested canvases are laid out by their outer canvas; only roots start a walk.
  std::erase_if(canvases, [](Canvas* c) {
    for (Transform* up = c->transform().parent(); up; up = up->parent())
      if (up->gameObject().GetComponent<Canvas>()) return true;
    return false;
  });
  // By sorting order, equal orders as found: an insertion sort, stable without the buffer a
  // stable_sort asks for, and quick for the handful of canvases a screen has.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j)
      std::swap(canvases[j - 1], canvases[j]);
  // Elements under a nested canvas carry the root canvas, since Walk passes the same one all the
  // way down.
  for (Canvas* canvas : canvases) {
    Rect screenRect{0, 0, screen.x, screen.y};
    float scale = canvas->ScaleFor(screen);
    GameObject& root = canvas->gameObject();
    // The canvas itself covers the screen; its children are laid out inside.
    elements.push_back({&root, canvas, screenRect, scale});
    for (Transform* child : root.transform().children())
      Walk(child->gameObject(), *canvas, screenRect, scale, screen, elements);
  }
}

// The result points into `elements`, so it holds only until that vector is refilled or destroyed.
// An element failing a test does not block the search; the ones beneath it are still tried.
const UiElement* UiLayout::Raycast(const std::vector<UiElement>& elements, Vector2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->rect.Contains(point) && TakesPointer(*it->object) && FiltersAccept(*it, point))
      return &*it;
  return nullptr;
}

}  // namespace gb
