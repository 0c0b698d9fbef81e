// A UI widget that shows a 3D model inside its rectangle (a skin in the shop, a chest and what
// came out of it): the model is an entity tree below the widget's entity, kept out of the
// scene's own drawing, and drawn by the renderer with the UI, in the widget's place, with a
// camera framing the model's box. The model turns about its up axis while shown.
//
//   auto* view = plate->AddBehaviour<bt::UIModelView>();
//   view->SetModel(scene.Instantiate(skinPreview, &view->GetEntity()));
//   view->SetSpinSpeed(40.0f);
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace bt {

class Entity;

class UIModelView : public Graphic {
 public:
  /// The layer of every entity of a shown model: the scene's camera does not draw it.
  static constexpr int kModelLayer = 30;

  UIModelView();
  void Update() override;

  /// Shows `model` (an entity below this widget's entity, or none); the model's tree moves to
  /// kModelLayer. A model shown before stays where it is; its owner removes it.
  void SetModel(Entity* model);
  Entity* Model() const { return m_model.Get(); }
  /// Turning of the model about its up axis [units: degrees per second of real time].
  float SpinSpeed() const { return m_spinSpeed; }
  void SetSpinSpeed(float degreesPerSecond) { m_spinSpeed = degreesPerSecond; }
  /// Angle the camera looks down at the model from [units: degrees, limit: -89..89].
  float Pitch() const { return m_pitch; }
  void SetPitch(float degrees) { m_pitch = Mathf::Clamp(degrees, -89.0f, 89.0f); }
  /// Share of the rectangle the model's box fills [limit: > 0].
  float Fill() const { return m_fill; }
  void SetFill(float share) { m_fill = share > 0.0f ? share : m_fill; }

  std::string TypeName() const override { return "UIModelView"; }

 private:
  Ref<Entity> m_model;
  float m_spinSpeed = 0.0f;
  float m_pitch = 25.0f;
  float m_fill = 0.8f;
};

}  // namespace bt
