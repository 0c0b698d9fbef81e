/*
 * Advances the clock and drives scene ticks, routines and services through each frame in a fixed
 * order. Services are kept sorted by Order(), and each phase walks a shared snapshot of that list,
 * which AddService replaces. Scaled time feeds an accumulator that decides how many fixed steps a
 * frame runs. Application events go to the active behaviours outside that loop.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace bt {

// Members are built in declaration order, so time, routines and the service list already exist
// when Scene receives the engine.
Engine::Engine(uint64_t seed) : m_random(seed), m_routines(m_time), m_sceneManager(*this), m_scene(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
  // The scene goes first: its behaviours' OnDestroy may still reach services and routines, and
  // the scene itself (GetScene() stays valid while they run).
  m_scene->DestroyContent(false);
  m_scene.reset();
  // Reverse step order: a service is destroyed while those stepped before it still exist.
  for (auto it = m_services.rbegin(); it != m_services.rend(); ++it) it->second.reset();
}

void Engine::AddService(std::type_index type, std::unique_ptr<EngineService> service) {
  int order = service->Order();
  // Inserts before the first higher order, so equal orders keep creation order: adding 5 to 0, 5,
  // 10 puts it just before 10.
  auto pos = std::find_if(m_services.begin(), m_services.end(),
                          [order](const auto& entry) { return entry.second->Order() > order; });
  m_services.insert(pos, {type, std::move(service)});
  auto steps = std::make_shared<std::vector<EngineService*>>();
  for (auto& entry : m_services) steps->push_back(entry.second.get());
  m_stepOrder = std::move(steps);
}

template <class Fn>
void Engine::ForEachService(Fn&& step) {
  // A service created during this step gets its first call at the next step.
  std::shared_ptr<const std::vector<EngineService*>> order = m_stepOrder;
  for (EngineService* service : *order) step(*service);
}

void Engine::Frame(float realDeltaSeconds) {
  // A frame time that is not a number, infinite or negative would stop every scaled countdown
  // and the physics for good, or run time back: such a frame counts as no time.
  if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0f) {
    Log::Warning("frame time {} s is not a duration; the frame counts 0 s", realDeltaSeconds);
    realDeltaSeconds = 0.0f;
  }
  Time& t = m_time;
  m_inFrame = true;
  t.m_unscaledDeltaTime = realDeltaSeconds;
  t.m_unscaledTime += realDeltaSeconds;
  // The cap applies before the scale: with a maximum of 0.1 s and scale 2, a 1 s frame advances
  // 0.2 s. Unscaled time is not capped.
  t.m_deltaTime = std::min(realDeltaSeconds, t.m_maximumDeltaTime) * t.m_timeScale;
  t.m_time += t.m_deltaTime;
  ++t.m_frameCount;

  ForEachService([](EngineService& s) { s.OnInput(); });

  ForEachService([](EngineService& s) { s.OnBeforeFixedSteps(); });
  t.m_fixedAccumulator += t.m_deltaTime;
  const double step = t.m_fixedDeltaTime;
  // The tolerance lets a step run when rounding leaves the accumulator a hair short. A step of
  // zero or less runs none, as the loop would otherwise never end.
  while (step > 0.0 && t.m_fixedAccumulator + 1e-9 >= step) {
    t.m_fixedAccumulator -= step;
    t.m_fixedTime += step;
    t.m_inFixedStep = true;
    m_scene->RunTicks(TickKind::FixedUpdate);
    ForEachService([&t](EngineService& s) { s.OnPhysicsStep(t.m_fixedDeltaTime); });
    t.m_inFixedStep = false;
  }
  // With a 0.02 s step, 0.05 s accumulated runs two steps and leaves 0.01 s, so alpha is 0.5. The
  // clamp absorbs the slightly negative remainder the tolerance can leave.
  const float alpha = step > 0.0 ? static_cast<float>(std::clamp(t.m_fixedAccumulator / step, 0.0, 1.0)) : 1.0f;
  ForEachService([alpha](EngineService& s) { s.OnAfterFixedSteps(alpha); });

  m_scene->RunPendingStarts();
  m_scene->RunTicks(TickKind::Update);
  m_routines.AdvanceFrame();
  ForEachService([&t](EngineService& s) { s.OnAnimate(t.m_deltaTime); });
  m_scene->RunTicks(TickKind::LateUpdate);
  ForEachService([](EngineService& s) { s.OnRender(); });
  m_routines.AdvanceEndOfFrame();
  m_scene->ProcessDestroys();
  m_sceneManager.ProcessLoads();
  ForEachService([](EngineService& s) { s.OnFrameEnd(); });
  m_inFrame = false;
}

void Engine::RunFrames(int frames, float deltaSeconds) {
  for (int i = 0; i < frames && !m_quitRequested; ++i) Frame(deltaSeconds);
}

void Engine::RunSeconds(float seconds, float deltaSeconds) {
  // Stopping half a frame early keeps rounding from adding an extra frame: 1 s at 1/60 s runs 60
  // frames, not 61.
  double end = m_time.RealSinceStart() + seconds - deltaSeconds * 0.5;
  while (m_time.RealSinceStart() < end && !m_quitRequested) Frame(deltaSeconds);
}

namespace {
template <class Fn>
void ForEachBehaviour(Scene& scene, Fn fn) {
  // Collected before any call, because a callback may change the entity or behaviour lists being
  // walked. One disabled by an earlier callback is still called.
  std::vector<Ref<Behaviour>> all;
  for (auto& e : scene.Entities())
    if (e->IsAlive() && e->ActiveInHierarchy())
      for (auto& b : e->Behaviours())
        if (b->IsActiveAndEnabled()) all.emplace_back(b.get());
  for (auto& r : all)
    if (Behaviour* b = r.Get()) fn(*b);
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
  // The listener hears the event before any behaviour does.
  if (m_applicationListener) m_applicationListener(ApplicationEvent::Pause, paused);
  ForEachBehaviour(*m_scene, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
  if (m_applicationListener) m_applicationListener(ApplicationEvent::Focus, focused);
  ForEachBehaviour(*m_scene, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::SendApplicationQuit() {
  ForEachBehaviour(*m_scene, [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace bt
