// Forwards named events to the analytics service. It lives for the whole run; a failing or
// absent service never disturbs the game.
#pragma once

#include <string>

#include "platform/engine/Bindings.h"
#include "platform/engine/Component.h"

namespace gb {

class AnalyicsManager : public Component {
 public:
  static constexpr int kSplashScene = 0;
  static inline Ref<AnalyicsManager> Instance;

  void Awake() override;
  void Start() override;

  void LogEventNoParam(std::string eve);
  void LogEventWithParam(std::string eve, std::string Par, int val);
  void ShowLog(std::string eve, int val);

  static void Bind(ClassBinder<AnalyicsManager>& b) {
    b.op("LogEventNoParam", &AnalyicsManager::LogEventNoParam);
    b.op("LogEventWithParam", &AnalyicsManager::LogEventWithParam);
    b.op("ShowLog", &AnalyicsManager::ShowLog);
  }

 private:
  bool duplicate_ = false;
};

}  // namespace gb
