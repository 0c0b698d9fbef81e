/*
 * Reduces a study's rows to one ordered JSON object and words that object as a paragraph. Make
 * splits the rows by whether they belong to a career, runs RoundFigures over each part that has
 * rows, and adds CareerFigures for the careers. Text works from the JSON alone, so the key names
 * written by the builders and read there have to agree. The builders hold pointers into the
 * caller's vector, which must stay unchanged while Make runs.
 */
#include "simulate/SimSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace SimSummary {

namespace {

double Round2(double value) { return std::round(value * 100.0) / 100.0; }

// The value below which `share` of `values` lie (nearest rank); 0 for none.
double Quantile(std::vector<double> values, double share) {
  // Takes its own copy of the values, because sorting would otherwise reorder the caller's list.
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // The rank is rounded up, so the result is one of the values and not an average: a share of 0.5
  // picks the second of four and the third of five.
  size_t at = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
  // Ranks count from 1. A share of 0 gives rank 0, which the clamp lifts to the smallest value; a
  // share of 1 gives the largest.
  return values[std::clamp<size_t>(at, 1, values.size()) - 1];
}

// Running totals for one difficulty row or one map level; `wins` equals the count held under place
// 1.
struct Cell {
  int rounds = 0, wins = 0;
  double score = 0.0;
  // Rounds by finishing place. Place 0 collects rounds whose report named no place.
  std::map<int, int> places;
};

// `key` names the grouping the value belongs to. The win rate is a fraction of 1 rounded to two
// places, so 1 win in 3 rounds is stored as 0.33; a cell without rounds gets 0 and no division.
nlohmann::ordered_json CellJson(const char* key, int value, const Cell& cell) {
  nlohmann::ordered_json out;
  out[key] = value;
  out["rounds"] = cell.rounds;
  out["wins"] = cell.wins;
  out["win_rate"] = cell.rounds ? Round2(static_cast<double>(cell.wins) / cell.rounds) : 0.0;
  out["mean_score"] = cell.rounds ? Round2(cell.score / cell.rounds) : 0.0;
  nlohmann::ordered_json places = nlohmann::ordered_json::object();
  // JSON keys are text, but the map is walked by number, so place 2 still comes before place 10.
  for (const auto& [place, count] : cell.places) places[std::to_string(place)] = count;
  out["places"] = places;
  return out;
}

nlohmann::ordered_json RoundFigures(const std::vector<const SimRow*>& rounds) {
  nlohmann::ordered_json out;
  std::map<int, Cell> byRow, byMap;
  std::map<std::string, int> results;
  std::map<std::string, double> abducted;
  std::vector<double> idle;
  double botOnBot = 0.0;
  for (const SimRow* row : rounds) {
    // A row counts once in each grouping. Indexing creates a zeroed cell on first use, and map
    // insertion does not move existing cells, so the pointers stay valid.
    for (Cell* cell : {&byRow[row->difficulty], &byMap[row->mapLevel]}) {
      ++cell->rounds;
      cell->wins += row->place == 1 ? 1 : 0;
      cell->score += row->score;
      ++cell->places[row->place];
    }
    ++results[row->result];
    for (const auto& [kind, count] : row->abducted) abducted[kind] += count;
    // Spans are pooled over all bots of all rounds, so the quantiles weigh each bot equally and a
    // round with more bots counts for more.
    idle.insert(idle.end(), row->botIdle.begin(), row->botIdle.end());
    botOnBot += row->botOnBotKills;
  }
  // At least 1, so an empty list divides by 1 and not by zero.
  const double n = std::max<double>(1.0, static_cast<double>(rounds.size()));
  out["rounds"] = rounds.size();
  out["results"] = results;
  nlohmann::ordered_json rows = nlohmann::ordered_json::array(), maps = nlohmann::ordered_json::array();
  for (const auto& [row, cell] : byRow) rows.push_back(CellJson("difficulty", row, cell));
  for (const auto& [level, cell] : byMap) maps.push_back(CellJson("map_level", level, cell));
  out["by_difficulty"] = rows;
  out["by_map_level"] = maps;
  nlohmann::ordered_json perRound = nlohmann::ordered_json::object();
  // Divides by all rounds, including those without this kind: 5 abductions of a kind over 2 rounds
  // give 2.5.
  for (const auto& [kind, total] : abducted) perRound[kind] = Round2(total / n);
  out["abducted_per_round"] = perRound;
  nlohmann::ordered_json bots;
  bots["idle_max_s"] = {{"p50", Quantile(idle, 0.5)}, {"p90", Quantile(idle, 0.9)}, {"p99", Quantile(idle, 0.99)},
                        {"max", Quantile(idle, 1.0)}};
  bots["bot_on_bot_kills_per_round"] = Round2(botOnBot / n);
  out["bots"] = bots;
  return out;
}

nlohmann::ordered_json CareerFigures(const std::vector<const SimRow*>& rows, const std::vector<std::string>& rankNames) {
  // The groups in ladder order, each with the lowest level that belongs to it.
  std::vector<std::pair<std::string, int>> groups;
  for (size_t level = 0; level < rankNames.size(); ++level) {
    std::string group = RankGroup(rankNames[level]);
    // Neighbouring levels of one group collapse into its first: BRONZE II, BRONZE I, SILVER II
    // give BRONZE from level 0 and SILVER from level 2.
    if (groups.empty() || groups.back().first != group) groups.emplace_back(group, static_cast<int>(level));
  }
  std::map<int, std::vector<const SimRow*>> careers;
  for (const SimRow* row : rows) careers[row->career].push_back(row);
  nlohmann::ordered_json detail = nlohmann::ordered_json::array();
  std::map<std::string, std::vector<double>> reached;
  for (auto& [career, played] : careers) {
    // Rows may come in any order. Both the final level, read from the last element, and the search
    // for the first round at a level depend on this sort.
    std::sort(played.begin(), played.end(), [](const SimRow* a, const SimRow* b) { return a->round < b->round; });
    nlohmann::ordered_json entry;
    entry["career"] = career;
    entry["rounds"] = played.size();
    entry["final_level"] = played.back()->playerLevel;
    entry["final_rank"] = played.back()->rank;
    nlohmann::ordered_json to = nlohmann::ordered_json::object();
    for (const auto& [group, level] : groups) {
      if (level == 0) {
        to[group] = 0;  // where every career starts
        reached[group].push_back(0.0);
        continue;
      }
      // At least the level, not equal to it, since a career may jump past a group's lowest level:
      // with levels 1 then 4, a group from level 3 is reached in round 2.
      auto first = std::find_if(played.begin(), played.end(), [at = level](const SimRow* r) { return r->playerLevel >= at; });
      // A group not reached is left out of the career's entry and adds nothing to the spread.
      if (first == played.end()) continue;
      to[group] = (*first)->round;
      reached[group].push_back((*first)->round);
    }
    entry["rounds_to_group"] = to;
    detail.push_back(std::move(entry));
  }
  nlohmann::ordered_json spread = nlohmann::ordered_json::array();
  for (const auto& [group, level] : groups) {
    // Indexing adds an empty list for a group that no career reached, which then reports 0 careers
    // and no quantiles.
    const std::vector<double>& r = reached[group];
    nlohmann::ordered_json g;
    g["group"] = group;
    g["from_level"] = level;
    g["careers_reached"] = r.size();
    g["careers"] = careers.size();
    // The spread covers only the careers that got there; read it beside the two counts above.
    if (!r.empty()) {
      g["min"] = Quantile(r, 0.0);
      g["median"] = Quantile(r, 0.5);
      g["max"] = Quantile(r, 1.0);
    }
    spread.push_back(std::move(g));
  }
  nlohmann::ordered_json out;
  out["careers"] = careers.size();
  out["rounds"] = rows.size();
  out["rank_groups"] = spread;
  out["by_career"] = detail;
  return out;
}

}  // namespace

// A name without a space is its own group.
std::string RankGroup(const std::string& rankName) {
  size_t space = rankName.find(' ');
  return space == std::string::npos ? rankName : rankName.substr(0, space);
}

nlohmann::ordered_json Make(const std::vector<SimRow>& rows, const std::vector<std::string>& rankNames) {
  std::vector<const SimRow*> rounds, careers;
  double wall = 0.0, sim = 0.0;
  // Career 0 is a real career; only a negative number marks an independent round.
  for (const SimRow& row : rows) {
    (row.career >= 0 ? careers : rounds).push_back(&row);
    wall += row.wallSeconds;
    sim += row.simSeconds;
  }
  nlohmann::ordered_json out;
  out["rows"] = rows.size();
  out["wall_s_per_round"] = rows.empty() ? 0.0 : Round2(wall / static_cast<double>(rows.size()));
  // A ratio of totals, not a mean of ratios: 60 simulated seconds in 1 s and 60 in 3 s give 120 /
  // 4 = 30, not 40.
  out["realtime_factor"] = wall > 0.0 ? Round2(sim / wall) : 0.0;
  // A part without rows gets no key at all, which Text tests for before reading it.
  if (!rounds.empty()) out["independent"] = RoundFigures(rounds);
  if (!careers.empty()) {
    out["career_rounds"] = RoundFigures(careers);
    out["careers"] = CareerFigures(careers, rankNames);
  }
  return out;
}

std::string Text(const nlohmann::ordered_json& summary) {
  std::string text;
  // Reused for each formatted piece, which is cut at 255 characters; the growing lists are kept in
  // strings.
  char buffer[256];
  auto add = [&](const std::string& piece) { text += (text.empty() ? "" : " ") + piece; };
  std::snprintf(buffer, sizeof buffer, "%d rounds, %.2f s of wall time each (%.0fx real time).",
                summary.value("rows", 0), summary.value("wall_s_per_round", 0.0), summary.value("realtime_factor", 0.0));
  add(buffer);
  for (const char* part : {"independent", "career_rounds"}) {
    if (!summary.contains(part)) continue;
    const auto& figures = summary[part];
    std::string rates;
    for (const auto& row : figures["by_difficulty"]) {
      std::snprintf(buffer, sizeof buffer, "%srow %d %.0f%%", rates.empty() ? "" : ", ", row.value("difficulty", 0),
                    100.0 * row.value("win_rate", 0.0));
      rates += buffer;
    }
    std::string ends;
    for (const auto& [result, count] : figures["results"].items())
      ends += (ends.empty() ? "" : ", ") + result + " " + std::to_string(count.get<int>());
    const auto& bots = figures["bots"];
    // `buffer` has to keep this sentence until the add below, so the rates were copied out of it
    // first.
    std::snprintf(buffer, sizeof buffer,
                  "the bots' longest idle span has a median of %.2f s (p90 %.2f s, max %.2f s), and they took %.2f "
                  "saucers from one another per round.",
                  bots["idle_max_s"].value("p50", 0.0), bots["idle_max_s"].value("p90", 0.0),
                  bots["idle_max_s"].value("max", 0.0), bots.value("bot_on_bot_kills_per_round", 0.0));
    add(std::string(part[0] == 'i' ? "Independent rounds" : "Career rounds") + ": the autopilot's win rate by difficulty row: " +
        rates + "; rounds ended " + ends + "; " + buffer);
  }
  if (summary.contains("careers")) {
    const auto& careers = summary["careers"];
    std::string groups;
    for (const auto& g : careers["rank_groups"]) {
      // The starting group takes no rounds to reach, so it is not worth a mention.
      if (g.value("from_level", 0) == 0) continue;
      const int reached = g.value("careers_reached", 0), of = g.value("careers", 0);
      // A group nobody reached has no median or range and needs its own wording. The others read
      // like "SILVER after 6 rounds (4-9, 8 of 10 careers)".
      if (reached == 0) std::snprintf(buffer, sizeof buffer, "%s%s never", groups.empty() ? "" : "; ",
                                      g.value("group", std::string()).c_str());
      else
        std::snprintf(buffer, sizeof buffer, "%s%s after %.0f rounds (%.0f-%.0f, %d of %d careers)",
                      groups.empty() ? "" : "; ", g.value("group", std::string()).c_str(), g.value("median", 0.0),
                      g.value("min", 0.0), g.value("max", 0.0), reached, of);
      groups += buffer;
    }
    add("Careers (" + std::to_string(careers.value("careers", 0)) + "): median rounds to reach " + groups + ".");
  }
  return text;
}

}  // namespace SimSummary
