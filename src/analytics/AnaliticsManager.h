// Builds one analytics event per game moment and hands it on.
// (So far the round and skin events; the analytics services come later, and until then an
// event is written to the log as one line: its name and its parameters as compact JSON.)
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Behaviour.h"

using AnalyticsValue = std::variant<int, bool, std::string>;
/// Parameters in the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnaliticsManager : public bt::Behaviour {
 public:
  static AnaliticsManager* instance() { return s_instance; }

  virtual void Send(const std::string& message, const AnalyticsParams& myEvent);
  void Send(const std::string& myEvent) { Send(myEvent, {}); }

  void SendStartGame();
  void SendEndGame(int place, int score, int time, const std::string& result);
  void SendSkinUnlock(const std::string& name, const std::string& place);
  void SendRankUp();
  void SendTournamentEnd();

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  AnalyticsParams forsend;

 private:
  static inline AnaliticsManager* s_instance = nullptr;
};
