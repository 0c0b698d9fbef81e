/*
 * Holds the notification schedule in memory, rewrites the whole JSON file after scheduling,
 * cancelling or delivering, and passes due entries to a replaceable delivery function. UseFile
 * sets the path and appends the stored entries; until then Save does nothing and the schedule
 * lives in memory alone. At the end of a frame a throttled check calls DeliverDue, which drops
 * one-shots and moves repeating entries forward. Channels are kept in memory and are not part of
 * the file.
 */
#include "platform/notify/Notifications.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/assets/Files.h"
#include "platform/clock/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace bt {

namespace {

nlohmann::json ToJson(const ScheduledNotification& n) {
  return {{"title", n.title},         {"text", n.text},           {"fireTime", n.fireTime.Ticks()},
          {"repeatSeconds", n.repeatSeconds}, {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
          {"channelId", n.channelId}};
}

ScheduledNotification FromJson(const nlohmann::json& j) {
  ScheduledNotification n;
  n.title = j.value("title", "");
  n.text = j.value("text", "");
  // The file stores bare ticks, so the local kind has to be put back here.
  n.fireTime = DateTime(j.value("fireTime", int64_t{0}), DateTimeKind::Local);
  // A negative interval read from the file becomes 0, which means the entry fires once.
  n.repeatSeconds = std::max<int64_t>(0, j.value("repeatSeconds", int64_t{0}));
  n.smallIcon = j.value("smallIcon", "");
  n.largeIcon = j.value("largeIcon", "");
  n.channelId = j.value("channelId", "");
  return n;
}

}  // namespace

Notifications::Notifications(Engine& engine) : EngineService(engine), m_delivery(ShowDesktopNotification) {}

int Notifications::UseFile(const std::string& path) {
  m_path = path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return 0;
  constexpr size_t kMaxScheduleBytes = 1u << 20;
  const std::optional<std::string> text = ReadFileBytes(path, nullptr, kMaxScheduleBytes);
  // Parsing runs with exceptions off, so malformed text yields a discarded value; an unreadable
  // file is given the same value and takes the same branch below.
  nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
  if (root.is_discarded() || !root.is_object() || !root.contains("notifications") ||
      !root["notifications"].is_array()) {
    Log::Warning("The notification schedule {} cannot be read; it is written anew", path);
    return 0;
  }
  const DateTime now = Clock::Now();
  int missed = 0;
  for (const nlohmann::json& entry : root["notifications"]) {
    if (!entry.is_object()) continue;
    ScheduledNotification n = FromJson(entry);
    // Overdue entries are counted but stay in the schedule, so the next DeliverDue hands them out.
    if (n.fireTime <= now) ++missed;
    m_scheduled.push_back(std::move(n));
  }
  return missed;
}

void Notifications::CancelAll() {
  m_scheduled.clear();
  Save();
}

void Notifications::AddChannel(const NotificationChannel& channel) {
  for (NotificationChannel& c : m_channels)
    if (c.id == channel.id) {
      c = channel;
      return;
    }
  m_channels.push_back(channel);
}

void Notifications::Schedule(const ScheduledNotification& notification) {
  m_scheduled.push_back(notification);
  Save();
}

void Notifications::DeliverDue(const DateTime& now) {
  bool changed = false;
  // The index advances only when an entry stays: erasing moves the next entry into slot i.
  for (size_t i = 0; i < m_scheduled.size();) {
    ScheduledNotification& n = m_scheduled[i];
    if (n.fireTime > now) {
      ++i;
      continue;
    }
    if (m_delivery && m_delivery(n)) ++m_delivered;
    changed = true;
    if (n.repeatSeconds > 0) {
      // Missed firings are not repeated: the next one after now.
      const int64_t step = n.repeatSeconds * DateTime::kTicksPerSecond;
      const int64_t behind = now.Ticks() - n.fireTime.Ticks();
      // Whole intervals are skipped so the result lies after now. With a 60 s interval and an
      // entry 150 s late, 150 / 60 + 1 = 3 steps move it 180 s on; an entry exactly on time moves
      // one step.
      n.fireTime = n.fireTime.AddTicks((behind / step + 1) * step);
      ++i;
    } else {
      m_scheduled.erase(m_scheduled.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (changed) Save();
}

void Notifications::OnFrameEnd() {
  if (m_scheduled.empty()) return;
  const double real = GetEngine().GetTime().RealSinceStart();
  if (real < m_nextCheck) return;
  m_nextCheck = real + 1.0;
  DeliverDue(Clock::Now());
}

void Notifications::Save() const {
  if (m_path.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const ScheduledNotification& n : m_scheduled) list.push_back(ToJson(n));
  const nlohmann::json root = {{"notifications", list}};
  const std::string temp = m_path + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << JsonText(root, 1) << '\n';
    // Flushing brings write errors to light before the rename, so a failed write leaves the
    // previous schedule file in place. The enclosing block closes the stream before the file is
    // moved.
    out.flush();
    if (!out) {
      Log::Warning("The notification schedule cannot be written to {}", temp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, m_path, ec);
  if (ec) Log::Warning("The notification schedule cannot be moved to {}: {}", m_path, ec.message());
}

}  // namespace bt
