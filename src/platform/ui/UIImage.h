// The UI's image widget: a drawn sprite, tinted by its colour. A sprite is named by its
// image's path below assets/ without ".png" ("icons/skins/classic" is
// assets/icons/skins/classic.png), the way data assets name icons (tools/icongen draws the
// game's own); an empty name draws a plain rectangle of the colour. A filled image shows only
// FillAmount of itself, cut by its fill method.
//
//   auto* bar = entity->AddBehaviour<bt::UIImage>("bar_fill");
//   bar->SetType(bt::ImageType::Filled);
//   bar->SetFillMethod(bt::FillMethod::Horizontal);
//   bar->SetFillAmount(0.66f);
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace bt {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class UIImage : public Graphic {
 public:
  UIImage() : Graphic(true) {}
  explicit UIImage(std::string sprite) : Graphic(true), m_sprite(std::move(sprite)) {}

  const std::string& Sprite() const { return m_sprite; }
  void SetSprite(std::string name) { m_sprite = std::move(name); }
  ImageType Type() const { return m_type; }
  void SetType(ImageType type) { m_type = type; }
  FillMethod GetFillMethod() const { return m_fillMethod; }
  void SetFillMethod(FillMethod method) { m_fillMethod = method; }
  /// Shown part of a filled image [limit: 0..1, clamped].
  float FillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);
  /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  /// Radial90 (the corner it turns about): 0 lower-left, 1 upper-left, 2 upper-right,
  /// 3 lower-right. Radial180 (the edge): 0 bottom, 1 left, 2 top, 3 right.
  /// Radial360 (where the sweep begins): 0 bottom, 1 right, 2 top, 3 left.
  int FillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int origin) { m_fillOrigin = origin; }
  bool FillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool on) { m_fillClockwise = on; }
  bool PreserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool on) { m_preserveAspect = on; }

  std::string TypeName() const override { return "UIImage"; }

 private:
  std::string m_sprite;
  ImageType m_type = ImageType::Simple;
  FillMethod m_fillMethod = FillMethod::Radial360;
  float m_fillAmount = 1.0f;
  int m_fillOrigin = 0;
  bool m_fillClockwise = true;
  bool m_preserveAspect = false;
};

}  // namespace bt
