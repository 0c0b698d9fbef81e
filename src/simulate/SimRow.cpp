/*
 * Builds a row from a round's JSON line and the job that played it, and carries it through a CSV
 * line and back. FromRoundLine fills the row, Csv writes it and FromCsv reads it. The header text,
 * the writer's chain and the reader's cell indices each spell out the same 25-column order by
 * hand, so a column added or moved has to change in all three and in the column count. Lists share
 * one cell, joined by semicolons, and decimals keep two places, so a row read back can differ
 * slightly from the one written.
 */
#include "simulate/SimRow.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/TextParse.h"

namespace {

// FromCsv checks this count before it indexes cells up to 24.
constexpr int kColumns = 25;

// Two decimals, so 3.14159 becomes 3.14. Text beyond 31 characters is cut, not written past the
// buffer.
std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A text cell as CSV: quoted when it holds a comma, a quote or a line break.
std::string Quote(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string out = "\"";
  // A quote inside the text is doubled, so a"b is written as "a""b".
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Starts with one empty cell, so an empty line gives one cell, not none. Gives nothing when a
// quote is still open at the end. A carriage return is dropped outside quotes and kept inside
// them.
std::optional<std::vector<std::string>> SplitCsv(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // The doubled quote has to be tested before the single one, which would otherwise close the
      // cell. The extra step of i skips the second quote of the pair.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') cells.back() += '"', ++i;
      else if (c == '"') quoted = false;
      else cells.back() += c;
    } else if (c == '"') quoted = true;
    else if (c == ',') cells.emplace_back();
    else if (c != '\r') cells.back() += c;
  }
  if (quoted) return std::nullopt;
  return cells;
}

// An empty `out` can stand for "first value" because a formatted number is never empty text.
// Decimals 1.5 and 2 give 1.50;2.00.
template <class T>
std::string Join(const std::vector<T>& values) {
  std::string out;
  for (const T& v : values) {
    if (!out.empty()) out += ';';
    if constexpr (std::is_floating_point_v<T>) out += Fixed(v);
    else out += std::to_string(v);
  }
  return out;
}

// The map iterates in key order, so equal counts give equal text, such as cow:3;tree:1.
std::string JoinMap(const std::map<std::string, int>& values) {
  std::string out;
  for (const auto& [key, count] : values) {
    if (!out.empty()) out += ';';
    out += key + ":" + std::to_string(count);
  }
  return out;
}

// The parts of a list field; an empty field is an empty list.
std::vector<std::string> ListParts(const std::string& text) {
  return text.empty() ? std::vector<std::string>{} : bt::Split(text, ';');
}

// Appends as it goes: 3;x leaves the 3 in `out` and returns false, so the caller has to drop the
// result on failure.
template <class T>
bool ParseList(const std::string& text, std::vector<T>& out) {
  for (const std::string& part : ListParts(text)) {
    T value{};
    if (!bt::ParseNumber(part, value)) return false;
    out.push_back(value);
  }
  return true;
}

bool ParseMap(const std::string& text, std::map<std::string, int>& out) {
  for (const std::string& part : ListParts(text)) {
    // The last colon splits the pair, so a:b:2 is key a:b with count 2. A pair without a key
    // fails, and a repeated key keeps its last count.
    size_t colon = part.rfind(':');
    int count = 0;
    if (colon == std::string::npos || colon == 0 || !bt::ParseNumber(part.substr(colon + 1), count)) return false;
    out[part.substr(0, colon)] = count;
  }
  return true;
}

}  // namespace

std::optional<SimRow> SimRow::FromRoundLine(const std::string& line, const SimJob& job, int round,
                                            double wallSeconds, std::string* error) {
  // With exceptions off, unparsable text yields a discarded value, which is not an object and so
  // falls into the same error branch.
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("result") || !j.contains("bots")) {
    *error = "not a round's result line: " + line.substr(0, 80);
    return std::nullopt;
  }
  SimRow row;
  row.job = job.index;
  row.career = job.career;
  row.round = round;
  row.seed = job.seed;
  // These two fall back to what the job asked for; the other reported fields fall back to zero or
  // empty.
  row.mapLevel = j.value("map_level", job.mapLevel);
  row.difficulty = j.value("difficulty", job.difficulty);
  row.place = j.value("place", 0);
  row.score = j.value("score", 0);
  row.result = j.value("result", std::string());
  row.kills = j.value("kills", 0);
  row.deaths = j.value("deaths", 0);
  for (const char* field : {"boosters", "abducted"})
    if (j.contains(field) && j[field].is_object())
      for (const auto& [kind, count] : j[field].items())
        if (count.is_number_integer()) (field[0] == 'b' ? row.boosters : row.abducted)[kind] = count.get<int>();
  row.stepSeconds = j.value("step_s", 0.0);
  row.sizeByTime = j.value("size_by_time", std::vector<int>{});
  row.scoreByTime = j.value("score_by_time", std::vector<int>{});
  row.botKills = j.value("bot_kills", 0);
  // 7 bot kills with 2 player deaths leave 5; the floor keeps 1 kill with 2 deaths at 0 instead of
  // -1.
  row.botOnBotKills = std::max(0, row.botKills - row.deaths);
  for (const auto& bot : j["bots"]) {
    double idle = bot.value("idle_max_s", 0.0);
    row.botIdle.push_back(idle);
    row.botIdleMax = std::max(row.botIdleMax, idle);
  }
  // Counted from the list just filled, so it matches the number of idle spans.
  row.bots = static_cast<int>(row.botIdle.size());
  row.playerLevel = j.value("player_level", 0);
  row.rank = j.value("rank", std::string());
  row.simSeconds = j.value("seconds", 0.0);
  row.wallSeconds = wallSeconds;
  return row;
}

const char* SimRow::CsvHeader() {
  return "job,career,round,seed,map_level,difficulty,bots,place,score,result,kills,deaths,boosters,abducted,"
         "step_s,size_by_time,score_by_time,bot_kills,bot_on_bot_kills,bot_idle_max_s,bot_idle_s,player_level,"
         "rank,sim_s,wall_s";
}

// An independent round leaves the career cell empty, which FromCsv turns back into -1. No line
// break is added at the end.
std::string SimRow::Csv() const {
  std::ostringstream out;
  out << job << ',' << (career >= 0 ? std::to_string(career) : std::string()) << ',' << round << ',' << seed << ','
      << mapLevel << ',' << difficulty << ',' << bots << ',' << place << ',' << score << ',' << Quote(result) << ','
      << kills << ',' << deaths << ',' << JoinMap(boosters) << ',' << JoinMap(abducted) << ',' << Fixed(stepSeconds)
      << ',' << Join(sizeByTime) << ',' << Join(scoreByTime) << ',' << botKills << ',' << botOnBotKills << ','
      << Fixed(botIdleMax) << ',' << Join(botIdle) << ',' << playerLevel << ',' << Quote(rank) << ','
      << Fixed(simSeconds) << ',' << Fixed(wallSeconds);
  return out.str();
}

std::optional<SimRow> SimRow::FromCsv(const std::string& line, std::string* error) {
  auto cells = SplitCsv(line);
  if (!cells || cells->size() != kColumns) {
    *error = "a row of rounds.csv has " + std::to_string(kColumns) + " cells: " + line.substr(0, 80);
    return std::nullopt;
  }
  const std::vector<std::string>& c = *cells;
  SimRow row;
  using bt::ParseNumber;
  // The chain stops at the first bad cell. Cells 9 and 22 are text and cannot fail, so they are
  // missing here and copied afterwards.
  bool ok = ParseNumber(c[0], row.job) && (c[1].empty() || ParseNumber(c[1], row.career)) &&
            ParseNumber(c[2], row.round) && ParseNumber(c[3], row.seed) && ParseNumber(c[4], row.mapLevel) &&
            ParseNumber(c[5], row.difficulty) && ParseNumber(c[6], row.bots) && ParseNumber(c[7], row.place) &&
            ParseNumber(c[8], row.score) && ParseNumber(c[10], row.kills) && ParseNumber(c[11], row.deaths) &&
            ParseMap(c[12], row.boosters) && ParseMap(c[13], row.abducted) && ParseNumber(c[14], row.stepSeconds) &&
            ParseList(c[15], row.sizeByTime) && ParseList(c[16], row.scoreByTime) &&
            ParseNumber(c[17], row.botKills) && ParseNumber(c[18], row.botOnBotKills) &&
            ParseNumber(c[19], row.botIdleMax) && ParseList(c[20], row.botIdle) &&
            ParseNumber(c[21], row.playerLevel) && ParseNumber(c[23], row.simSeconds) &&
            ParseNumber(c[24], row.wallSeconds);
  if (!ok) {
    *error = "a row of rounds.csv has a malformed cell: " + line.substr(0, 80);
    return std::nullopt;
  }
  row.result = c[9];
  row.rank = c[22];
  return row;
}
