/*
 * Runs two separate processes on a building: a one-way destruction and a reversible fade. OnStart
 * reads the inputs of the destruction, so DestroyBuilding belongs after it; the Destruction
 * routine then moves the entity frame by frame and ends by removing it. ChangeMat saves the
 * current look, sets the direction of the fade and asks for ticks. Update carries m_seeThrough
 * towards 0 or 1, and ApplyFade turns that value into a material.
 */
#include "world/BuildingCollider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "world/AbductedItem.h"
#include "world/TownInputs.h"

namespace {
constexpr float kPersonInterval = 0.15f;

// A see-through copy of the building's own look when none is authored.
std::shared_ptr<bt::Material> SeeThroughOf(const bt::Material& solid) {
  auto m = std::make_shared<bt::Material>(solid);
  m->name = solid.name + " (see-through)";
  m->transparent = true;
  m->color.a = 0.3f;
  return m;
}
}  // namespace

void BuildingCollider::OnStart() {
  _timerDestroy = TownInputs::BuildingDestroyTime();
  VFX = TownInputs::BuildingParticles();
  Human = TownInputs::HumanTemplate();
  int mass = 0;
  if (auto* item = GetEntity().GetBehaviour<AbductedItem>()) mass = item->Mass();
  height = TownInputs::HightChange(mass + 1);
}

void BuildingCollider::DestroyBuilding() {
  if (auto* body = GetEntity().GetBehaviour<bt::Rigidbody>()) {
    body->SetCollisionDetectionMode(bt::CollisionDetectionMode::ContinuousSpeculative);
    // A kinematic body is not moved by gravity or contacts, so physics does not fight the
    // positions the routine sets.
    body->SetIsKinematic(true);
  }
  if (auto* item = GetEntity().GetBehaviour<AbductedItem>()) item->SetIsAbducted(true);
  _routine = StartRoutine(Destruction());
}

bt::Vector3 BuildingCollider::ShakeDirection() {
  bt::Random& random = GetRandom();
  float x = static_cast<float>(random.Range(-1, 1));
  float z = static_cast<float>(random.Range(-1, 1));
  return {x, 0.0f, z};
}

bt::Vector3 BuildingCollider::LaunchDirection() {
  bt::Random& random = GetRandom();
  float x = static_cast<float>(random.Range(-1, 1));
  float z = static_cast<float>(random.Range(-1, 1));
  // The upward 1 keeps the length above zero, so the vector can be normalized whatever x and z
  // are.
  return bt::Vector3{x, 1.0f, z}.Normalized();
}

bt::Routine BuildingCollider::Destruction() {
  bt::Entity& self = GetEntity();
  bt::Scene& scene = GetScene();
  const bt::Vector3 start = self.Position();
  const bt::Vector3 end = start - bt::Vector3{0.0f, height, 0.0f};
  bt::Vector3 shake;
  bt::Vector3 direction = ShakeDirection();
  float personTimer = 0.0f;
  bt::Ref<bt::Entity> dust;
  if (VFX.build) dust = scene.Instantiate(VFX, start, self.Rotation());
  float t = 0.0f;
  while (t < _timerDestroy) {
    // The sinking completes after one second, whatever the length of the destruction.
    self.SetPosition(bt::Vector3::Lerp(start, end, std::min(t, 1.0f)) + shake);
    float dt = GetTime().DeltaTime();
    shake += direction * (dt * shakeSpeed);
    if (shake.Magnitude() >= shakeAmplitude) direction = ShakeDirection();
    // The timer restarts from zero and drops the excess: with frames of 0.1 s a person is thrown
    // every 0.2 s.
    if (personTimer > kPersonInterval && Human.build) {
      bt::Entity* person = scene.Instantiate(Human, start, self.Rotation());
      if (auto* body = person->GetBehaviour<bt::Rigidbody>()) body->SetVelocity(LaunchDirection() * humanSpeed);
      personTimer = 0.0f;
    }
    personTimer += dt;
    t += dt;
    co_await bt::WaitFrame{};
  }
  if (dust) scene.Destroy(dust.Get());
  scene.Destroy(&self);
}

void BuildingCollider::ChangeMat(bool hide) {
  if (hide == _isHide && (hide || m_seeThrough <= 0.0f)) return;  // a second hide keeps the saved look
  _isHide = hide;
  // The look is read only at zero: during a fade the renderer carries m_fading, and saving that
  // would lose the building's own material.
  if (hide && m_seeThrough <= 0.0f) {
    _renderer = GetEntity().GetBehaviourInChildren<bt::Renderer>(true);
    if (auto* r = _renderer.Get()) _material = r->GetMaterial();
    if (!_transparentMaterial && _material) _transparentMaterial = SeeThroughOf(*_material);
  }
  RequestTicks(bt::kTickUpdate);
}

void BuildingCollider::Update() {
  // Real time: the view keeps clearing while a round is paused under its overlay.
  const float step = GetTime().UnscaledDeltaTime() / kFadeSeconds;
  // The clamp lands exactly on 0 or 1, which lets the equality test below stop the ticks. Frames
  // of 0.05 s add 0.2, about five to a fade.
  m_seeThrough = std::clamp(m_seeThrough + (_isHide ? step : -step), 0.0f, 1.0f);
  ApplyFade();
  if (m_seeThrough == (_isHide ? 1.0f : 0.0f)) RequestTicks(0);
}

void BuildingCollider::ApplyFade() {
  bt::Renderer* r = _renderer.Get();
  if (!r || !_material || !_transparentMaterial) return;
  if (m_seeThrough >= 1.0f) return r->SetMaterial(_transparentMaterial);
  if (m_seeThrough <= 0.0f) return r->SetMaterial(_material);
  if (!m_fading) m_fading = std::make_shared<bt::Material>(*_transparentMaterial);
  // The blend starts fully opaque; towards an alpha of 0.3, halfway gives 0.65.
  bt::Color solid = _material->color;
  solid.a = 1.0f;
  m_fading->color = bt::Color::Lerp(solid, _transparentMaterial->color, m_seeThrough);
  r->SetMaterial(m_fading);
}
