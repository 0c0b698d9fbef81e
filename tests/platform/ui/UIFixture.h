// A screen-space canvas on a 1000 x 1000 pixel screen, and a helper that places widgets on it.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    input.SetScreenSize(1000, 1000);
    canvasEntity = engine.GetScene().CreateEntity("Canvas");
    canvas = canvasEntity->AddBehaviour<bt::Canvas>();
  }

  /// An entity with a rectangle centred at `center`, measured from the parent's lower-left
  /// corner (pixels, for widgets directly on the unscaled canvas).
  bt::Entity* Widget(const char* name, bt::Vector2 center, bt::Vector2 size, bt::Entity* parent = nullptr) {
    bt::Entity* e = engine.GetScene().CreateEntity(name, parent ? parent : canvasEntity);
    auto* rt = e->AddBehaviour<bt::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(center);
    rt->SetSizeDelta(size);
    return e;
  }

  bt::Engine engine;
  bt::Input& input = engine.Service<bt::Input>();
  bt::UISystem& ui = engine.Service<bt::UISystem>();
  bt::Entity* canvasEntity = nullptr;
  bt::Canvas* canvas = nullptr;
};
