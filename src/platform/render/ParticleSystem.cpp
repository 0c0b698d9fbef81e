/*
 * Emits, moves and expires sprites in world space, so particles already in flight don't follow the
 * entity. Each Update passes the frame's time to Simulate, which ages and moves the live
 * particles, drops the expired ones and then emits new ones while playing. Play's burst, Emit and
 * the steady emission all go through SpawnOne, which enforces the particle limit. Size and colour
 * over life are worked out on request from a particle's age and are not stored.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Time.h"

namespace bt {

ParticleSystem::ParticleSystem() { RequestTicks(kTickUpdate); }

ParticleSystem::ParticleSystem(ParticlePreset preset) : ParticleSystem() { ApplyPreset(preset); }

// Starts from default settings, so fields a preset doesn't list go back to their defaults and
// earlier changes, such as a start colour, are lost. Live particles keep their own colour, size
// and lifetime but follow the new gravity, damping and end scales.
void ParticleSystem::ApplyPreset(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::Dust:
      s.StartColor = Color(0.62f, 0.55f, 0.45f, 0.7f);
      s.StartSize = 1.2f, s.StartSpeed = 1.5f, s.StartLifetime = 1.6f, s.EmissionRate = 14.0f, s.Burst = 12;
      s.SpreadAngle = 80.0f, s.ShapeRadius = 1.0f, s.Gravity = -0.3f, s.Damping = 0.5f, s.EndSizeScale = 2.5f;
      break;
    case ParticlePreset::Fire:
      s.StartColor = Color(1.0f, 0.55f, 0.15f, 0.9f);
      s.StartSize = 0.5f, s.StartSpeed = 1.2f, s.StartLifetime = 0.8f, s.EmissionRate = 30.0f;
      s.SpreadAngle = 15.0f, s.ShapeRadius = 0.15f, s.Gravity = 0.8f, s.EndSizeScale = 0.2f, s.Additive = true;
      break;
    case ParticlePreset::Sparks:
      s.StartColor = Color(1.0f, 0.85f, 0.4f, 1.0f);
      s.StartSize = 0.08f, s.StartSpeed = 3.0f, s.StartLifetime = 0.6f, s.EmissionRate = 12.0f;
      s.SpreadAngle = 40.0f, s.Gravity = -4.0f, s.EndSizeScale = 0.5f, s.Additive = true;
      break;
    case ParticlePreset::Flare:
      s.StartColor = Color(1.0f, 0.8f, 0.5f, 0.8f);
      s.StartSize = 1.2f, s.StartSpeed = 0.0f, s.StartLifetime = 0.5f, s.EmissionRate = 4.0f;
      s.ShapeRadius = 0.0f, s.EndSizeScale = 1.3f, s.Additive = true;
      break;
    case ParticlePreset::Glow:
      s.StartColor = Color(1.0f, 0.6f, 0.3f, 0.35f);
      s.StartSize = 2.0f, s.StartSpeed = 0.0f, s.StartLifetime = 1.0f, s.EmissionRate = 2.0f;
      s.ShapeRadius = 0.0f, s.EndAlphaScale = 1.0f, s.MaxParticles = 4, s.Additive = true;
      break;
    case ParticlePreset::Mask:
      s.StartColor = Color(0.1f, 0.05f, 0.02f, 0.5f);
      s.StartSize = 0.8f, s.StartSpeed = 0.6f, s.StartLifetime = 0.9f, s.EmissionRate = 8.0f;
      s.SpreadAngle = 10.0f, s.Gravity = 0.5f, s.EndSizeScale = 1.5f;
      break;
  }
  m_settings = s;
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Play on awake counts for the first enable only; a system stopped later stays stopped when it
  // is enabled again.
  if (!m_awoken) {
    m_awoken = true;
    if (m_settings.PlayOnAwake) Play();
  }
}

void ParticleSystem::Play() {
  // Without this, a repeated call would fire the burst again and restart the play time.
  if (m_playing) return;
  m_playing = true;
  m_playTime = 0.0f;
  m_emitDebt = 0.0f;
  Emit(m_settings.Burst);
}

void ParticleSystem::Stop() { m_playing = false; }

// Works whether or not the system is playing; particles beyond MaxParticles are dropped.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  if (static_cast<int>(m_particles.size()) >= m_settings.MaxParticles) return;
  const Entity& e = GetEntity();
  // A direction inside the cone around the entity's up axis.
  float spread = std::clamp(m_settings.SpreadAngle, 0.0f, 180.0f) * kDeg2Rad;
  // Picking the cosine evenly, not the angle, avoids crowding around the axis. At a spread of 90
  // degrees a draw of 0.5 gives cosine 0.5, or 60 degrees; at 180 the range covers the whole
  // sphere.
  float cosTheta = 1.0f - m_random.Value() * (1.0f - Mathf::Cos(spread));
  float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  float phi = m_random.Range(0.0f, 6.2831853f);
  Vector3 local{sinTheta * Mathf::Cos(phi), cosTheta, sinTheta * Mathf::Sin(phi)};
  Particle p;
  p.position = e.Position() + m_random.InsideUnitSphere() * m_settings.ShapeRadius;
  p.velocity = e.Rotation() * local * m_settings.StartSpeed * m_random.Range(0.7f, 1.0f);
  // The lower limit keeps the age / lifetime divisions away from zero.
  p.lifetime = std::max(0.01f, m_settings.StartLifetime * m_random.Range(0.8f, 1.0f));
  p.size = m_settings.StartSize * m_random.Range(0.8f, 1.0f);
  p.color = m_settings.StartColor;
  m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Raising to the power dt makes drag independent of the frame rate: damping 0.5 leaves half the
  // speed after one second, however many steps it took.
  const float drag = Mathf::Pow(std::clamp(m_settings.Damping, 0.0f, 1.0f), dt);
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity.y += m_settings.Gravity * dt;
    p.velocity *= drag;
    p.position += p.velocity * dt;
  }
  // Runs before emission, so expired particles free their places under the limit within the same
  // step.
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!m_playing) return;
  m_playTime += dt;
  if (!m_settings.Looping && m_playTime >= m_settings.Duration) {
    m_playing = false;
    return;
  }
  // Carries the fraction between steps: 14 per second at dt 0.02 adds 0.28, so the fourth step
  // reaches 1.12, spawns one and keeps 0.12. At the limit the debt is still paid off, so no
  // backlog builds up.
  m_emitDebt += m_settings.EmissionRate * dt;
  while (m_emitDebt >= 1.0f) {
    m_emitDebt -= 1.0f;
    SpawnOne();
  }
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * Mathf::Lerp(1.0f, m_settings.EndSizeScale, p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = p.color;
  c.a *= Mathf::Lerp(1.0f, m_settings.EndAlphaScale, p.age / p.lifetime);
  return c;
}

void ParticleSystem::Update() { Simulate(GetTime().DeltaTime()); }

Bounds ParticleSystem::WorldBounds() const {
  Bounds b{GetEntity().Position(), {0, 0, 0}};
  float pad = 0.0f;
  for (const Particle& p : m_particles) {
    b.Encapsulate(p.position);
    // Takes the larger of start and end size so the padding holds for the whole life: size 1.2
    // with end scale 2.5 pads by 3 on every side.
    pad = std::max(pad, p.size * std::max(1.0f, m_settings.EndSizeScale));
  }
  b.extents += Vector3{pad, pad, pad};
  return b;
}

}  // namespace bt
