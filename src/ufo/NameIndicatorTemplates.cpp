#include "ufo/NameIndicatorTemplates.h"

#include "platform/core/Entity.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ufo/LookAtCamera.h"
#include "ufo/UFO_NameIndicator_Element.h"
#include "ufo/UFO_NameIndicator_Logic.h"
#include "world/FX_Fire.h"
#include "world/StreetTemplates.h"

namespace NameIndicatorTemplates {

namespace {

/// World units per tag unit: the tag is laid out like a screen widget, then shrunk.
constexpr float kTagScale = 0.028f;
constexpr bt::Vector2 kTagSize{330, 120};
constexpr float kBarWidth = 250.0f;
/// Where a tag sits from the ground under its saucer: towards the camera, so it shows below
/// the saucer on the screen [units: world units].
const bt::Vector3 kOffset{0.0f, 1.0f, -3.5f};
/// The camera rig's own distance to its pivot at scale 1 [units: world units].
constexpr float kCamDistance = 29.4f;

bt::UIImage* Picture(bt::WidgetBuilder& ui, bt::Entity* parent, const char* name, bt::Vector2 anchor,
                     bt::Vector2 position, bt::Vector2 size, const char* sprite, bt::Color color) {
  bt::UIImage* image = ui.AddImage(parent, name, anchor, position, size, sprite, color);
  image->SetRaycastTarget(false);
  return image;
}

}  // namespace

bt::Template Indicator() {
  return {"NameIndicator", [](bt::Entity& root) {
            bt::WidgetBuilder ui(root.GetScene());
            root.AddBehaviour<bt::RectTransform>()->SetSizeDelta(kTagSize * kTagScale);
            auto* element = root.AddBehaviour<UFO_NameIndicator_Element>();
            bt::Entity* content = ui.AddRect(&root, "Content", {0.5f, 0.5f}, {0, 0}, kTagSize);
            content->SetLocalScale(bt::Vector3::One() * kTagScale);

            element->rankIcon = Picture(ui, content, "Rank", {0.5f, 0.5f}, {-130, 16}, {64, 64}, "", bt::Color::White());
            element->rankIcon->SetPreserveAspect(true);
            bt::Text* label = ui.AddLabel(content, "Name", {0.5f, 0.5f}, {36, 16}, {260, 64}, "", 44,
                                          bt::TextAnchor::MiddleCenter);
            label->SetRichText(false);
            label->SetBestFit(true);
            label->SetBestFitRange(24, 44);
            label->SetOutline(bt::Color(0.0f, 0.0f, 0.0f, 0.9f), 3.0f);
            element->name = label;

            bt::UIImage* back = Picture(ui, content, "ProgressBack", {0.5f, 0.5f}, {0, -36}, {kBarWidth, 20}, "",
                                        bt::Color(0.0f, 0.0f, 0.0f, 0.6f));
            element->progressBack = &back->GetRectTransform();
            bt::UIImage* fill = Picture(ui, &back->GetEntity(), "Progress", {0, 0.5f}, {0, 0}, {0, 14}, "",
                                        bt::Color::White());
            fill->GetRectTransform().SetPivot({0, 0.5f});
            fill->GetRectTransform().SetAnchoredPosition({3, 0});
            element->progress = &fill->GetRectTransform();
            element->progressImage = fill;

            // The fire burns beside the rank icon, facing the camera.
            bt::Entity* fire = root.GetScene().Instantiate(StreetTemplates::Fire(), &root);
            fire->SetLocalPosition({-5.4f, 0.5f, 0.0f});  // left of the rank icon, which draws over the world
            // No dark smoke mask: a tag without kills shows no fire at all.
            if (bt::Entity* mask = fire->FindChild("Mask")) root.GetScene().Destroy(mask);
            fire->AddBehaviour<LookAtCamera>();
            element->fire = fire->GetBehaviour<FX_Fire>();
            for (bt::ParticleSystem* system : fire->GetBehavioursInChildren<bt::ParticleSystem>()) {
              system->Settings().StartSize *= 1.6f;
              system->Settings().ShapeRadius *= 1.6f;
            }
          }};
}

UFO_NameIndicator_Logic* BuildNameIndicators(bt::Scene& scene) {
  bt::Entity* root = scene.CreateEntity("NameIndicators");
  auto* canvas = root->AddBehaviour<bt::Canvas>();
  canvas->SetRenderMode(bt::RenderMode::WorldSpace);
  auto* logic = root->AddBehaviour<UFO_NameIndicator_Logic>();
  logic->canvas = canvas;
  logic->IndicatorTemplate = Indicator();
  logic->Offset = kOffset;
  logic->defaultCamDistance = kCamDistance;
  return logic;
}

}  // namespace NameIndicatorTemplates
