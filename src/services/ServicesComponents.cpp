/*
 * Makes the service components known to scene data and scripts: one function adds the classes to
 * the registry under their names, then adds two checks on play counts. Both checks come from one
 * factory, which ties a static count map to a function that parses the script's words when it
 * runs.
 */
#include "services/ServicesComponents.h"

#include <charconv>
#include <map>
#include <optional>

#include "core/GameRegistry.h"
#include "services/AdsManager.h"
#include "services/AnalyicsManager.h"
#include "services/RateUsHandler.h"
#include "services/Review_Manager.h"
#include "services/VoiceDialogs.h"
#include "services/_audioClips.h"
#include "services/appreview.h"
#include "services/failads.h"

namespace gb {
namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit, so the end test is what rejects "4x".
  // Empty text, "+4" and numbers too large for int fail through the error code.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// expect voice|clip N count M: cue N of the voice dialogs (or menu sound N) played M times so
/// far this run.
ScenarioCommands::Check PlayCountCheck(const std::map<int, int>& counts) {
  // The map is held by reference, so a check sees the counts of the moment it runs. It must
  // outlive the returned function, as the static maps passed in below do.
  return [&counts](Engine&, const std::vector<std::string>& words) {
    // words[0] is the check's own name: "voice 4 count 2" gives cue 4 and n 2.
    std::optional<int> cue =
        words.size() == 4 && words[2] == "count" ? WholeNumber(words[1]) : std::nullopt;
    std::optional<int> n = words.size() == 4 ? WholeNumber(words[3]) : std::nullopt;
    if (!cue || !n) throw ScenarioError("usage: expect voice|clip N count M");
    // A cue that has no entry counts as 0, so "count 0" holds for a number never played.
    int count = counts.count(*cue) ? counts.at(*cue) : 0;
    return ScenarioCommands::Outcome{count == *n, std::to_string(count)};
  };
}

}  // namespace

void RegisterServicesComponents(GameRegistry& game) {
  game.classes.Add<AdsManager>("AdsManager");
  game.classes.Add<AnalyicsManager>("AnalyicsManager");
  game.classes.Add<Review_Manager>("Review_Manager");
  game.classes.Add<appreview>("appreview");
  game.classes.Add<RateUsHandler>("RateUsHandler");
  game.classes.Add<failads>("failads");
  game.classes.Add<_audioClips>("_audioClips");
  game.classes.Add<VoiceDialogs>("VoiceDialogs");
  game.scenario.AddCheck("voice", PlayCountCheck(VoiceDialogs::playCounts));
  game.scenario.AddCheck("clip", PlayCountCheck(_audioClips::playCounts));
}

}  // namespace gb
