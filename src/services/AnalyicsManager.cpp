/*
 * Keeps one event sender alive across scenes and turns its logging calls into events that hold a
 * name and at most one name-number pair. The calls end in one local function, which looks the
 * service up anew for each event. The first instance claims the static reference in Awake; a later
 * one marks itself as a duplicate and has its object destroyed.
 */
#include "services/AnalyicsManager.h"

#include <exception>

#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Engine.h"

namespace gb {
namespace {

void Send(Engine& engine, AnalyticsEvent event) {
  // Analytics must never break play: a missing or throwing service is ignored.
  try {
    if (auto* service = engine.services().Find<AnalyticsService>()) service->CustomEvent(event);
  } catch (const std::exception&) {
  }
}

}  // namespace

void AnalyicsManager::Awake() {
  if (Instance) {
    duplicate_ = true;
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
}

void AnalyicsManager::Start() {
  // The flag keeps a duplicate from logging a second Splash should its Start still run after
  // Destroy.
  if (!duplicate_ && engine().activeScene().buildIndex() == kSplashScene) LogEventNoParam("Splash");
}

void AnalyicsManager::LogEventNoParam(std::string eve) {
  Send(engine(), {std::move(eve), std::nullopt});
}

void AnalyicsManager::LogEventWithParam(std::string eve, std::string Par, int val) {
  Send(engine(), {std::move(eve), std::make_pair(std::move(Par), val)});
}

void AnalyicsManager::ShowLog(std::string eve, int val) {
  // Copied before eve is moved from. The event's name doubles as the parameter's name: ("Level",
  // 3) is sent as event Level with Level = 3.
  std::string name = eve;
  Send(engine(), {std::move(eve), std::make_pair(std::move(name), val)});
}

}  // namespace gb
