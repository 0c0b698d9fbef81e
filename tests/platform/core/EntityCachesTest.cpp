// What entities keep between calls: a kept behaviour lookup and the pose-change reports.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/BehaviourCache.h"
#include "platform/core/Engine.h"

namespace {

using bt::Engine;
using bt::Entity;

struct Marker : bt::Behaviour {};
struct OtherMarker : bt::Behaviour {};

TEST(BehaviourCache, FollowsBehavioursAttachedAndDestroyed) {
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("e");
  e->AddBehaviour<OtherMarker>();
  bt::BehaviourCache<Marker> cache;
  EXPECT_EQ(cache.Get(*e), nullptr);

  auto* first = e->AddBehaviour<Marker>();
  EXPECT_EQ(cache.Get(*e), first) << "a behaviour attached after a miss is found";
  auto* second = e->AddBehaviour<Marker>();
  EXPECT_EQ(cache.Get(*e), first);

  engine.GetScene().Destroy(first);
  EXPECT_EQ(cache.Get(*e), second) << "destroyed reads as gone at once, before the frame ends";
  engine.Frame(0.016f);
  EXPECT_EQ(cache.Get(*e), second);

  Entity* other = engine.GetScene().CreateEntity("other");
  EXPECT_EQ(cache.Get(*other), nullptr) << "another entity is looked up on its own";
  engine.GetScene().Destroy(e);
  EXPECT_EQ(cache.Get(*e), nullptr) << "an entity being destroyed has no live behaviours";
}

TEST(BehaviourCache, EntityMadeWhereAnotherWasIsLookedUpAgain) {
  // Entities freed and made again often land on the same address: the cache must not answer
  // for the new one with what the old one had.
  Engine engine;
  bt::BehaviourCache<Marker> cache;
  bool sawReuse = false;
  for (int i = 0; i < 64 && !sawReuse; ++i) {
    Entity* old = engine.GetScene().CreateEntity("old");
    old->AddBehaviour<Marker>();
    ASSERT_NE(cache.Get(*old), nullptr);
    engine.GetScene().Destroy(old);
    engine.Frame(0.016f);
    Entity* fresh = engine.GetScene().CreateEntity("fresh");
    sawReuse = fresh == old;
    EXPECT_EQ(cache.Get(*fresh), nullptr);
    engine.GetScene().Destroy(fresh);
    engine.Frame(0.016f);
  }
}

// Counts the change reports an entity gives its watcher.
struct CountingWatcher : bt::EntityWatcher {
  void OnEntityChanged(Entity& entity) override {
    ++reports;
    entity.ChangeSeen();
  }
  int reports = 0;
};

TEST(PoseChange, SettingThePoseItHasTellsNoOneAndTheSmallestChangeTellsAll) {
  Engine engine;
  Entity* parent = engine.GetScene().CreateEntity("parent");
  Entity* child = engine.GetScene().CreateEntity("child", parent);
  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(bt::Quaternion::Euler(0, 30, 0));
  parent->SetLocalScale({2, 2, 2});
  CountingWatcher watcher;
  child->SetWatcher(&watcher);
  const uint64_t version = child->PoseVersion();

  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(parent->LocalRotation());
  parent->SetLocalScale({2, 2, 2});
  parent->SetPosition(parent->Position());
  EXPECT_EQ(child->PoseVersion(), version);
  EXPECT_EQ(watcher.reports, 0);

  const float nudged = std::nextafter(3.0f, 4.0f);
  parent->SetLocalPosition({1, 2, nudged});
  EXPECT_GT(child->PoseVersion(), version);
  EXPECT_EQ(watcher.reports, 1);
  EXPECT_EQ(child->Position(), parent->TransformPoint({0, 0, 0}));
  EXPECT_EQ(child->Position().z, nudged);

  parent->SetLocalScale({2, 2, std::nextafter(2.0f, 3.0f)});
  parent->SetLocalRotation(bt::Quaternion::Euler(0, 31, 0));
  EXPECT_EQ(watcher.reports, 3);
}

}  // namespace
