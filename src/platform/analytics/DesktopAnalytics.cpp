/*
 * Keeps analytics in local files and posts metrics from there to a collector. Both event writers
 * build their lines with AnalyticsEventJson: product events go to a log that rotates by size,
 * metrics to a capped spool. SendEventsBuffer posts the oldest spooled lines, and Accepted removes
 * them only after the collector has taken them, so a failed post loses nothing. Attribution only
 * logs its start. InstallDesktopAnalytics hands all three adapters to the engine's Analytics
 * service.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/assets/Files.h"
#include "platform/clock/Clock.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/net/HttpClient.h"

namespace bt {

namespace {

// The time must already be UTC, since the Z is fixed text. Ticks become whole milliseconds, and
// the remainder keeps those within the second: 12345 ms prints as .345.
std::string IsoTime(const DateTime& utc) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.Year(), utc.Month(), utc.Day(),
                utc.Hour(), utc.Minute(), utc.Second(),
                static_cast<int>(utc.Ticks() / (DateTime::kTicksPerSecond / 1000) % 1000));
  return text;
}

nlohmann::ordered_json ToJson(const AnalyticsParams& params) {
  // Created as an object so that no parameters give {} and not null. Keys keep their sending
  // order; a repeated key overwrites the earlier value in its place.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    const auto& name = key;  // a lambda may not capture a structured binding in every compiler (clang 14)
    std::visit([&](const auto& v) { object[name] = v; }, value);
  }
  return object;
}

// An error creating the folder is not checked, because opening the file then fails and the result
// reports it. The flush comes before the state is read, so a failed write shows in the result.
// Binary mode keeps the line end at one byte, as RotateIfFull counts it.
bool AppendLine(const std::string& path, const std::string& line) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  return static_cast<bool>(out);
}

// A file that cannot be read gives no lines, and blank lines are skipped, so the size of the
// result is the number of events.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  const std::optional<std::string> text = ReadFileBytes(path, nullptr);
  if (!text) return lines;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::string AnalyticsEventJson(const std::string& name, const AnalyticsParams& parameters) {
  nlohmann::ordered_json event;
  // Stamped when the event is reported, so an event that waits in the spool keeps its own time.
  event["time"] = IsoTime(Clock::UtcNow());
  event["name"] = name;
  event["parameters"] = ToJson(parameters);
  return JsonText(event);
}

// ---- Product analytics --------------------------------------------------------------------

void JsonLinesProductAnalytics::Initialize(const std::string& apiKey) {
  m_initialized = !apiKey.empty();
  if (m_logging) Log::Info("Product analytics: writing events to {}", m_path);
}

void JsonLinesProductAnalytics::LogEvent(const std::string& name, const AnalyticsParams& properties) {
  // The shared text is parsed back to add the user properties as they stand now; later changes do
  // not touch lines already written.
  nlohmann::ordered_json event = nlohmann::ordered_json::parse(AnalyticsEventJson(name, properties));
  event["user_properties"] = ToJson(m_userProperties);
  const std::string line = JsonText(event);
  RotateIfFull(line.size() + 1);
  // The append is tried for every event, even after a failure; only the warning is limited to the
  // first one.
  if (AppendLine(m_path, line) || m_writeFailed) return;
  m_writeFailed = true;
  Log::Warning("Product analytics: cannot write {}; events are lost until it can be written", m_path);
}

void JsonLinesProductAnalytics::RotateIfFull(size_t adding) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(m_path, ec);
  // A missing file gives an error and needs no rotation. With a limit of 1000 and 950 bytes
  // present, 50 more still fit and 51 rotate. The rename replaces an earlier ".1", so one older
  // file is kept.
  if (ec || size + adding <= m_rotateBytes) return;
  std::filesystem::rename(m_path, m_path + ".1", ec);
  if (ec) Log::Warning("Product analytics: cannot rotate {} ({}); it keeps growing", m_path, ec.message());
}

void JsonLinesProductAnalytics::SetUserProperty(const std::string& name, const AnalyticsValue& value) {
  for (auto& [key, kept] : m_userProperties)
    if (key == name) {
      // Replacing in place keeps each name once, at the position where it was first set.
      kept = value;
      return;
    }
  m_userProperties.emplace_back(name, value);
}

// ---- Metrics ------------------------------------------------------------------------------

SpoolingMetrics::SpoolingMetrics(Engine& engine, std::string spoolPath, std::string collectorUrl, size_t cap)
    : m_engine(&engine), m_path(std::move(spoolPath)), m_collectorUrl(std::move(collectorUrl)), m_cap(cap) {
  // Events left by an earlier run count towards the cap, and their dropped count carries on; a
  // missing or unreadable count starts at 0.
  m_spooled = ReadLines(m_path).size();
  std::ifstream dropped(m_path + ".dropped");
  if (!(dropped >> m_dropped)) m_dropped = 0;
}

void SpoolingMetrics::SaveDropped() const {
  std::ofstream out(m_path + ".dropped", std::ios::trunc);
  out << m_dropped << '\n';
}

void SpoolingMetrics::ReportEvent(const std::string& name, const AnalyticsParams& parameters) {
  // A full spool keeps its oldest events and refuses new ones. The count is saved at every drop so
  // that it survives a restart, and the warning appears only when it leaves 0.
  if (m_spooled >= m_cap) {
    if (m_dropped == 0) Log::Warning("Metrics: the spool holds {} events; newer events are dropped and counted", m_cap);
    ++m_dropped;
    SaveDropped();
    return;
  }
  if (AppendLine(m_path, AnalyticsEventJson(name, parameters))) ++m_spooled;
}

void SpoolingMetrics::SendEventsBuffer() {
  // Only one post runs at a time: a second would send the same first lines, and both answers would
  // then remove a batch.
  if (m_collectorUrl.empty() || m_posting || m_spooled == 0) return;
  std::vector<std::string> lines = ReadLines(m_path);
  // Counts lines, not parsed events, so a line that is not valid JSON is left out of the body but
  // still removed with its batch.
  const size_t count = std::min(lines.size(), kBatch);
  nlohmann::ordered_json body;
  body["events"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < count; ++i) {
    nlohmann::ordered_json event = nlohmann::ordered_json::parse(lines[i], nullptr, false);
    if (!event.is_discarded()) body["events"].push_back(std::move(event));
  }
  body["dropped"] = m_dropped;
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = m_collectorUrl;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = JsonText(body);
  request.timeoutSeconds = 15.0f;
  m_posting = true;
  // The answer may arrive after this object is gone, so the callback tests the token before it
  // touches a member.
  std::weak_ptr<char> alive = m_alive;
  m_engine->Service<HttpClient>().Send(std::move(request), [this, alive, count](const HttpResponse& response) {
    if (alive.expired()) return;
    m_posting = false;
    if (response.Succeeded()) {
      Accepted(count);
      return;
    }
    if (m_warned) return;
    // One warning covers a run of failures; Accepted arms it again.
    m_warned = true;
    Log::Warning("Metrics: the collector did not take the events ({}); they stay spooled",
                 response.completed ? "status " + std::to_string(response.status) : response.error);
  });
}

void SpoolingMetrics::Accepted(size_t events) {
  m_warned = false;
  // Read again because events may have been appended while the post ran; they stand behind the
  // sent ones. With 50 sent and 53 lines now, the last 3 stay.
  std::vector<std::string> lines = ReadLines(m_path);
  const std::string temp = m_path + ".tmp";
  {
    // The remainder goes to a second file that then replaces the spool, so an interrupted write
    // leaves the old one whole. The block closes the file before the rename.
    std::ofstream out(temp, std::ios::trunc | std::ios::binary);
    for (size_t i = std::min(events, lines.size()); i < lines.size(); ++i) out << lines[i] << '\n';
  }
  std::error_code ec;
  std::filesystem::rename(temp, m_path, ec);
  if (ec) {
    Log::Warning("Metrics: the spool could not be shortened ({}); its events may be sent again", ec.message());
    // The counters stay as they were, matching the spool that is still in place.
    return;
  }
  m_spooled = lines.size() > events ? lines.size() - events : 0;
  m_dropped = 0;
  SaveDropped();
}

// ---- Attribution --------------------------------------------------------------------------

void LoggedAttribution::Init(const std::string& developerKey, const std::string& callbackObject) {
  // Only the presence of the key matters here, and the key itself is not logged.
  m_started = !developerKey.empty();
  if (!m_started) {
    Log::Warning("Attribution: no developer key; not started");
    return;
  }
  Log::Info("Attribution started (callbacks to {})", callbackObject);
}

void InstallDesktopAnalytics(Engine& engine, const Config& config, const std::string& dataDir) {
  const std::filesystem::path dir(dataDir);
  Analytics& analytics = engine.Service<Analytics>();
  analytics.UseProductAnalytics(std::make_unique<JsonLinesProductAnalytics>((dir / "analytics.jsonl").string()));
  // With an empty collector address nothing is posted, and events gather in the spool up to its
  // cap.
  analytics.UseMetrics(std::make_unique<SpoolingMetrics>(engine, (dir / "metrics_spool.jsonl").string(),
                                                         config.Get("metrics_collector_url")));
  analytics.UseAttribution(std::make_unique<LoggedAttribution>());
}

}  // namespace bt
