// kill -9 on the preference store: a writer process writes preferences (ints, floats, long
// strings, deletes) and records each write in a journal once the call has returned; this
// harness kills it at a random moment, reopens the store, runs SQLite's integrity check and
// verifies that every recorded write is there. The store carries over from kill to kill.
//
//   beamtown_kill_store [--kills N] [--seed S] [--dir DIR]
//
// Exit status 0 when no store was damaged and no recorded write was lost. The write that was
// in flight at the kill may have landed or not; either is sound.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, bt::PreferenceValue>;

/// One write of the sequence; a pure function of the seed and its index.
struct Op {
  enum Kind { Int, Float, String, Delete } kind;
  std::string key;
  bt::PreferenceValue value;
};

Op MakeOp(uint64_t seed, uint64_t index) {
  std::mt19937_64 random(seed * 0x9e3779b97f4a7c15ull + index);
  Op op;
  op.key = std::string("key").append(std::to_string(random() % 48));
  switch (random() % 10) {
    case 0: case 1: case 2: op.kind = Op::Int; op.value = static_cast<int>(random()); break;
    case 3: case 4: {
      op.kind = Op::Float;
      float f = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
      op.value = f;
      break;
    }
    case 5: case 6: case 7: case 8: {
      // Mostly short texts, now and then a long one (up to 256 KB) that takes longer to commit.
      size_t length = random() % 8 == 0 ? random() % (256 * 1024) : random() % 200;
      std::string text(length, ' ');
      for (char& c : text) c = static_cast<char>('a' + random() % 26);
      text.append("#").append(std::to_string(index));
      op.kind = Op::String;
      op.value = std::move(text);
      break;
    }
    default: op.kind = Op::Delete; break;
  }
  return op;
}

void Apply(const Op& op, Values& values) {
  if (op.kind == Op::Delete) values.erase(op.key);
  else values[op.key] = op.value;
}

bool Apply(const Op& op, bt::PreferenceStore& store) {
  switch (op.kind) {
    case Op::Int: return store.SetInt(op.key, std::get<int>(op.value));
    case Op::Float: return store.SetFloat(op.key, std::get<float>(op.value));
    case Op::String: return store.SetString(op.key, std::get<std::string>(op.value));
    case Op::Delete: return store.DeleteKey(op.key);
  }
  return false;
}

/// The writer: ops from `first` on, each recorded in the journal after its call returned.
[[noreturn]] void Write(const std::string& store, const std::string& journal, uint64_t seed, uint64_t first) {
  auto prefs = bt::SqlitePreferenceStore::Open(store);
  if (!prefs) _exit(3);
  FILE* out = std::fopen(journal.c_str(), "w");
  if (!out) _exit(4);
  for (uint64_t i = first;; ++i) {
    if (!Apply(MakeOp(seed, i), *prefs)) _exit(5);
    // write(2) has handed the line to the kernel when fflush returns: a kill cannot lose it.
    std::fprintf(out, "%llu\n", static_cast<unsigned long long>(i));
    std::fflush(out);
  }
}

/// Indices of the complete journal lines, in order.
std::vector<uint64_t> ReadJournal(const std::string& journal) {
  std::ifstream in(journal);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint64_t> out;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(std::stoull(text.substr(start, end - start)));
  return out;
}

std::string Describe(const Values& values, const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return "absent";
  if (auto* i = std::get_if<int>(&it->second)) return std::string("int ").append(std::to_string(*i));
  if (auto* f = std::get_if<float>(&it->second)) return std::string("float ").append(std::to_string(*f));
  return std::string("text of ").append(std::to_string(std::get<std::string>(it->second).size())).append(" bytes");
}

struct Totals {
  int kills = 0;
  uint64_t writes = 0;
  int inFlightLanded = 0;
  int corrupt = 0;
  int lost = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int kills = 50;
  uint64_t seed = std::random_device{}();
  std::string dir = (fs::temp_directory_path() / ("beamtown-kill-store-" + std::to_string(::getpid()))).string();
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--kills") kills = std::atoi(argv[i + 1]);
    else if (flag == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (flag == "--dir") dir = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: %s [--kills N] [--seed S] [--dir DIR]\n", argv[0]);
      return 2;
    }
  }
  bt::Log::SetConsoleLevel(bt::LogLevel::Error);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string store = dir + "/preferences.sqlite";
  const std::string journal = dir + "/journal";
  std::printf("kill store: %d kills, seed %llu, in %s\n", kills, static_cast<unsigned long long>(seed), dir.c_str());

  std::mt19937 timing(static_cast<uint32_t>(seed));
  Values expected;
  uint64_t next = 0;
  Totals totals;
  for (int round = 0; round < kills; ++round) {
    fs::remove(journal);  // a writer killed before it opens its journal has written nothing
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) Write(store, journal, seed, next);
    // Anywhere from inside the open to well into the writes.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(timing)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "round %d: the writer ended by itself (status %d)\n", round, status);
      return 1;
    }
    ++totals.kills;

    std::vector<uint64_t> done = ReadJournal(journal);
    for (uint64_t index : done) {
      if (index != next) {
        std::fprintf(stderr, "round %d: journal skips from %llu to %llu\n", round,
                     static_cast<unsigned long long>(next), static_cast<unsigned long long>(index));
        return 1;
      }
      Apply(MakeOp(seed, index), expected);
      ++next;
    }
    totals.writes += done.size();

    auto prefs = bt::SqlitePreferenceStore::Open(store);
    if (!prefs || !prefs->MovedAsidePath().empty()) {
      std::fprintf(stderr, "round %d: the store did not open as it was (moved aside: %s)\n", round,
                   prefs ? prefs->MovedAsidePath().c_str() : "no store");
      ++totals.corrupt;
      break;
    }
    if (std::string verdict = prefs->IntegrityCheck(); verdict != "ok") {
      std::fprintf(stderr, "round %d: integrity check: %s\n", round, verdict.c_str());
      ++totals.corrupt;
    }
    // The write in flight (index `next`) may or may not be in; if it is, it counts as done.
    Values landed = expected;
    Op inFlight = MakeOp(seed, next);
    Apply(inFlight, landed);
    const Values& actual = prefs->Values();
    if (actual == landed && landed != expected) {
      expected = landed;
      ++next;
      ++totals.inFlightLanded;
    } else if (actual != expected) {
      std::set<std::string> keys;
      for (const auto& entry : expected) keys.insert(entry.first);
      for (const auto& entry : actual) keys.insert(entry.first);
      for (const std::string& key : keys) {
        auto want = expected.find(key);
        auto got = actual.find(key);
        bool same = (want == expected.end()) == (got == actual.end()) && (want == expected.end() || want->second == got->second);
        if (same) continue;
        std::fprintf(stderr, "round %d: %s is %s, expected %s\n", round, key.c_str(), Describe(actual, key).c_str(),
                     Describe(expected, key).c_str());
        ++totals.lost;
      }
      expected = actual;  // go on from what is there, so one fault is counted once
    }
  }
  std::printf("kill store: %d kills, %llu recorded writes, %d in-flight writes landed, %d corrupt stores, "
              "%d lost or wrong values\n",
              totals.kills, static_cast<unsigned long long>(totals.writes), totals.inFlightLanded, totals.corrupt,
              totals.lost);
  if (totals.corrupt == 0 && totals.lost == 0) fs::remove_all(dir);
  return totals.corrupt == 0 && totals.lost == 0 ? 0 : 1;
}
