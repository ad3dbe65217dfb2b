#include "parking/MirrorView.h"

#include "platform/engine/GameObject.h"

namespace gb {

void MirrorView::Open() {
  if (view) view->SetActive(true);
  if (button) button->SetActive(false);
}

void MirrorView::Close() {
  if (view) view->SetActive(false);
  if (button) button->SetActive(true);
}

}  // namespace gb
