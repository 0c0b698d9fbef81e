#include "ReplayRun.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <tuple>
#include <utility>

#include "game/RoundReport.h"
#include "platform/config/GameVersion.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "replay/SimulationVersion.h"

namespace {

// The run's choices a replay carries in its header, each as (option, header field): recording
// copies them into the header, replaying back into the options. A choice that decides the
// rounds joins here once, for both ways.
constexpr auto kCarried = std::make_tuple(
    std::pair{&AppOptions::seed, &ReplayFile::seed}, std::pair{&AppOptions::mapLevel, &ReplayFile::mapLevel},
    std::pair{&AppOptions::rounds, &ReplayFile::rounds}, std::pair{&AppOptions::autoplay, &ReplayFile::autoplay},
    std::pair{&AppOptions::adTest, &ReplayFile::adTest}, std::pair{&AppOptions::watchAd, &ReplayFile::watchAd});

template <class Copy>
void ForEachCarried(Copy copy) {
  std::apply([&](auto... pair) { (copy(pair.first, pair.second), ...); }, kCarried);
}

}  // namespace

bool ReplayRun::Prepare(AppOptions& options, std::unique_ptr<ReplayRun>* run, std::string* error) {
  run->reset();
  if (options.record.empty() && options.replay.empty()) return true;
  std::unique_ptr<ReplayRun> made(new ReplayRun());
  made->m_options = options;
  if (!options.replay.empty()) {
    made->m_path = options.replay;
    made->m_player = ReplayPlayer::Load(options.replay, error);
    if (!made->m_player) return false;
    const ReplayFile& file = made->m_player->File();
    // Any build of the same simulation plays the same rounds; another simulation would not.
    if (file.simulationVersion != kSimulationVersion) {
      *error = options.replay + ": it was recorded by Beamtown " + file.gameVersion + ", whose rounds play by simulation version " +
               std::to_string(file.simulationVersion) + "; this build plays by version " +
               std::to_string(kSimulationVersion) + ", so the recorded inputs would play another round";
      return false;
    }
    ForEachCarried([&](auto option, auto field) { options.*option = file.*field; });
    options.frames = made->m_player->FrameCount();
    options.seconds = -1.0f;
    // A window replay opens at the recorded size.
    if (!file.frames.empty())
      for (const ReplayEvent& ev : file.frames.front().events)
        if (ev.kind == ReplayEvent::Kind::ScreenSize && ev.value.x >= 64 && ev.value.y >= 64) {
          options.width = static_cast<int>(ev.value.x);
          options.height = static_cast<int>(ev.value.y);
          options.sizeGiven = true;
        }
    // The replayed run's files (analytics, notifications) go to a folder of its own, removed at
    // the end: a replay leaves nothing in the player's data.
    std::error_code ec;
    const auto scratch = std::filesystem::temp_directory_path(ec) /
                         ("beamtown-replay-" + std::to_string(std::random_device{}()));  // not play: a scratch folder's name
    std::filesystem::create_directories(scratch, ec);
    made->m_scratch = options.dataDir = scratch.string();
    made->m_options = options;
  } else {
    made->m_path = options.record;
  }
  *run = std::move(made);
  return true;
}

// The subscription holds this, and a headless run whose boot fails returns without calling Finish,
// so it is dropped here as well.
ReplayRun::~ReplayRun() {
  RoundReport::OnReport.Unsubscribe(this);
  std::error_code ignored;
  if (!m_scratch.empty()) std::filesystem::remove_all(m_scratch, ignored);
}

void ReplayRun::Attach(bt::Engine& engine) {
  m_engine = &engine;
  if (m_player) {
    m_player->Attach(engine);
  } else {
    ReplayFile header;
    header.simulationVersion = kSimulationVersion;
    header.gameVersion = bt::GameVersion();
    ForEachCarried([&](auto option, auto field) { header.*field = m_options.*option; });
    m_recorder = std::make_unique<ReplayRecorder>(engine, std::move(header));
  }
  RoundReport::OnReport.Subscribe(this, [this](const std::string& line) {
    if (m_player) m_player->AddLine(line);
    else m_recorder->AddLine(line);
  });
}

void ReplayRun::StoreReady() {
  if (m_recorder) m_recorder->TakeStore();
}

void ReplayRun::SettingsLoaded(bt::Config& config) {
  if (m_player) m_player->ShapeSettings(config);
  else m_recorder->TakeSettings(config);
}

bool ReplayRun::Unattended(bool own) {
  if (m_player) return m_player->File().unattended;
  m_recorder->SetUnattended(own);
  return own;
}

// A replay ignores dt and steps by the time the player hands out.
float ReplayRun::BeginFrame(float dt) {
  if (m_player) return m_player->BeginFrame();
  m_recorder->BeginFrame(dt);
  return dt;
}

void ReplayRun::EndFrame() {
  if (m_player) m_player->EndFrame();
  else m_recorder->EndFrame();
}

bool ReplayRun::EmitAtEnd(bool own) {
  if (m_player) return m_player->File().emitAtEnd;
  m_recorder->SetEmitAtEnd(own);
  return own;
}

// Call it last: it releases the recorder, which BeginFrame and EndFrame use unchecked. Returns 0
// for a written or matching replay, 1 when writing fails and 3 when the replay differs.
int ReplayRun::Finish() {
  RoundReport::OnReport.Unsubscribe(this);
  if (m_recorder) {
    std::string error;
    const bool written = m_recorder->Write(m_path, &error);
    m_recorder.reset();  // stops listening while the engine is still there
    if (!written) {
      std::fprintf(stderr, "beamtown: the replay was not written: %s\n", error.c_str());
      return 1;
    }
    bt::Log::Info("replay written to {}", m_path);
    return 0;
  }
  // The replayed round lines, as an autoplay run prints them.
  if (!m_options.autoplay)
    for (const std::string& line : m_player->Lines()) std::puts(line.c_str());
  std::string report;
  const bool same = m_player->Compare(&report);
  std::fprintf(same ? stdout : stderr, "replay %s: %s\n", same ? "matches" : "differs", report.c_str());
  return same ? 0 : 3;
}
