// A simple particle system: camera-facing sprites emitted from the entity, moved by speed and
// gravity, fading and growing or shrinking over their life. Presets give the game's effects:
//   auto* fx = entity->AddBehaviour<bt::ParticleSystem>(bt::ParticlePreset::Fire);
//   fx->SetStartColor(playerColor);    // the fire of a name tag takes the saucer's colour
// Simulated on every frame tick with scaled time, so it runs (and can be tested) headless.
#pragma once

#include <vector>

#include "platform/core/Random.h"
#include "platform/render/Renderer.h"

namespace bt {

enum class ParticlePreset { Dust, Fire, Sparks, Flare, Glow, Mask };

struct ParticleSettings {
  Color StartColor = Color::White();
  /// [units: world units]
  float StartSize = 0.5f;
  /// [units: world units per second]
  float StartSpeed = 1.0f;
  /// [units: seconds, limit: > 0]
  float StartLifetime = 1.0f;
  /// Particles per second while playing.
  float EmissionRate = 10.0f;
  /// Particles emitted at once when playing starts.
  int Burst = 0;
  /// Half-angle of the emission cone around the entity's up axis [units: degrees]; 180 = all around.
  float SpreadAngle = 25.0f;
  /// Radius of the sphere particles start in [units: world units].
  float ShapeRadius = 0.1f;
  /// Acceleration along world y [units: world units per second squared].
  float Gravity = 0.0f;
  /// Speed kept per second (1 = no drag) [limit: 0..1].
  float Damping = 1.0f;
  /// Size at the end of life as a multiple of the start size.
  float EndSizeScale = 1.0f;
  /// Alpha at the end of life as a multiple of the start alpha.
  float EndAlphaScale = 0.0f;
  int MaxParticles = 200;
  bool Looping = true;
  /// Emission time of a non-looping system [units: seconds].
  float Duration = 1.0f;
  bool PlayOnAwake = true;
  /// Additive blending (glowing fire, sparks) rather than alpha blending (dust).
  bool Additive = false;
};

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  Color color;
};

class ParticleSystem : public Renderer {
 public:
  RendererKind Kind() const override { return RendererKind::Particles; }
  ParticleSystem();
  explicit ParticleSystem(ParticlePreset preset);

  /// Replaces the settings with those of a preset.
  void ApplyPreset(ParticlePreset preset);
  ParticleSettings& Settings() { return m_settings; }
  const ParticleSettings& Settings() const { return m_settings; }
  Color GetStartColor() const { return m_settings.StartColor; }
  void SetStartColor(Color c) { m_settings.StartColor = c; }

  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  void Clear() { m_particles.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return m_playing; }
  /// Emitting, or still showing particles.
  bool IsAlive() const { return m_playing || !m_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& Particles() const { return m_particles; }
  /// A particle's size and colour now, after the over-life scaling.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  /// Advances the simulation [dt: seconds].
  void Simulate(float dt);

  void OnEnable() override;
  void Update() override;
  Bounds WorldBounds() const override;

 private:
  void SpawnOne();
  ParticleSettings m_settings;
  std::vector<Particle> m_particles;
  // Effects draw from their own generator so that showing or hiding them never shifts the
  // game's random sequence.
  Random m_random{0x5eed};
  float m_emitDebt = 0.0f;
  float m_playTime = 0.0f;
  bool m_playing = false;
  bool m_awoken = false;
};

}  // namespace bt
