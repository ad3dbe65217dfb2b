#include "platform/PlatformComponents.h"

#include "platform/engine/Bindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gb {

void RegisterPlatformComponents(BindingRegistry& registry) {
  registry.Add<Text>("Text");
  registry.Add<Slider>("Slider");
  registry.Add<Button>("Button");
  registry.Add<EventSystem>("EventSystem");
}

}  // namespace gb
