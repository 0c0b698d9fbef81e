#include "core/EventAggregator.h"

#include "platform/core/Engine.h"

namespace Orbitra {

namespace {
// Tied to the scene manager the bus is attached to: the subscription holds the token, so it
// expires with that manager (and its engine).
struct AttachToken {};
bt::SceneManager* s_attachedTo = nullptr;
std::weak_ptr<AttachToken> s_attachment;
}  // namespace

std::vector<EventAggregator::Entry>& EventAggregator::Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}

void EventAggregator::AttachToScenesOf(const bt::Object* listener) {
  const bt::Scene* scene = nullptr;
  if (auto* behaviour = dynamic_cast<const bt::Behaviour*>(listener)) scene = &behaviour->GetScene();
  else if (auto* entity = dynamic_cast<const bt::Entity*>(listener)) scene = &entity->GetScene();
  if (!scene) return;
  bt::SceneManager& scenes = scene->GetEngine().Scenes();
  if (s_attachedTo == &scenes && !s_attachment.expired()) return;
  auto token = std::make_shared<AttachToken>();
  scenes.SceneUnloaded.Subscribe(&s_attachment, [token](const std::string& name) { ClearGlobalListeners(name); });
  s_attachedTo = &scenes;
  s_attachment = token;
}

std::string EventAggregator::DebugInfo() {
  std::string out;
  for (const Entry& e : Listeners())
    out += "тип на который подписаны объекты " + e.typeName + "\n" + e.container->DebugInfo() + "\n";
  return out;
}

void EventAggregator::ClearGlobalListeners(const std::string& /*unloadedScene*/) { Listeners().clear(); }

}  // namespace Orbitra
