// Registers every component class of the game for scene data and scenario scripts.
#pragma once

namespace gb {

class BindingRegistry;
void RegisterGameComponents(BindingRegistry& registry);

}  // namespace gb
