#include "ambience/GUIManager.h"

#include "platform/ui/Gui.h"

namespace gb {

void GUIManager::OnGUI() {
  // The layout step draws nothing: only the repaint step's draws are shown.
  Gui::DrawTexture(Gui::ScreenRect(x, y, w, h), MiniMapTexture, MiniMapMaterial);
}

}  // namespace gb
