// Registers the platform's own component classes (UI controls and the like) for scene data.
#pragma once

namespace gb {

class BindingRegistry;
void RegisterPlatformComponents(BindingRegistry& registry);

}  // namespace gb
