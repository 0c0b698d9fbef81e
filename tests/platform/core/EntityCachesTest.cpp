// What entities keep between calls: kept behaviour look-ups, remembered casts and pose-change reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/BehaviourCache.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeCast.h"

namespace {

using bt::Engine;
using bt::Entity;

// Two empty, unrelated types: a look-up for one must not be answered with the other.
struct Marker : bt::Behaviour {};
struct OtherMarker : bt::Behaviour {};

TEST(BehaviourCache, FollowsBehavioursAttachedAndDestroyed) {
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("e");
  // An unrelated behaviour is there first, so the opening look-up is a miss on an entity that does
  // have behaviours.
  e->AddBehaviour<OtherMarker>();
  bt::BehaviourCache<Marker> cache;
  EXPECT_EQ(cache.Get(*e), nullptr);

  auto* first = e->AddBehaviour<Marker>();
  EXPECT_EQ(cache.Get(*e), first) << "a behaviour attached after a miss is found";
  // With two of the type attached, the one attached first stays the answer, and the second takes
  // over only once the first is destroyed.
  auto* second = e->AddBehaviour<Marker>();
  EXPECT_EQ(cache.Get(*e), first);

  engine.GetScene().Destroy(first);
  EXPECT_EQ(cache.Get(*e), second) << "destroyed reads as gone at once, before the frame ends";
  // The frame's end carries out the deferred destroy, and the answer must be the same before and
  // after it.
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
  // Declared outside the loop, so what it kept for an old entity is still there when the fresh one
  // is looked up.
  bt::BehaviourCache<Marker> cache;
  bool sawReuse = false;
  // Whether an address is used again is up to the allocator, hence up to 64 tries, ending at the
  // first reuse. The fresh entity has no Marker, so null is the right answer on each pass, reuse
  // or not.
  for (int i = 0; i < 64 && !sawReuse; ++i) {
    Entity* old = engine.GetScene().CreateEntity("old");
    old->AddBehaviour<Marker>();
    ASSERT_NE(cache.Get(*old), nullptr);
    engine.GetScene().Destroy(old);
    // Destroy only marks the entity. This frame has to end before its storage can go to the next
    // one.
    engine.Frame(0.016f);
    Entity* fresh = engine.GetScene().CreateEntity("fresh");
    sawReuse = fresh == old;
    EXPECT_EQ(cache.Get(*fresh), nullptr);
    engine.GetScene().Destroy(fresh);
    engine.Frame(0.016f);
  }
}

// A behaviour with a second polymorphic base, which sits at an offset inside it.
struct Listener {
  virtual ~Listener() = default;
  // Written through a Listener pointer and read back through the whole object, which works only if
  // the cast moved the pointer to the right base.
  int heard = 0;
};
struct ListeningMarker : Marker, Listener {};

TEST(BehaviourCast, AnswersAsDynamicCastDoesTheFirstTimeAndAfter) {
  Engine engine;
  Entity* e = engine.GetScene().CreateEntity("e");
  // Four actual types: the plain target, an unrelated one, one with a second base and the bare
  // base class. The checks after the loop rely on index 2 being the ListeningMarker.
  std::vector<bt::Behaviour*> all = {e->AddBehaviour<Marker>(), e->AddBehaviour<OtherMarker>(),
                                     e->AddBehaviour<ListeningMarker>(), e->AddBehaviour<bt::Behaviour>()};
  // Pass 0 asks each pairing of target and actual type for the first time in this test. Pass 1
  // repeats them, so a remembered answer is held against dynamic_cast too, misses included.
  for (int pass = 0; pass < 2; ++pass) {
    for (bt::Behaviour* b : all) {
      SCOPED_TRACE(std::string(typeid(*b).name()) + (pass ? ", remembered" : ", first"));
      EXPECT_EQ(bt::BehaviourCast<Marker>(b), dynamic_cast<Marker*>(b));
      EXPECT_EQ(bt::BehaviourCast<OtherMarker>(b), dynamic_cast<OtherMarker*>(b));
      EXPECT_EQ(bt::BehaviourCast<ListeningMarker>(b), dynamic_cast<ListeningMarker*>(b));
      // A sideways cast: Listener does not derive from Behaviour. The ListeningMarker gives a
      // pointer that differs from b, the other three give null.
      EXPECT_EQ(bt::BehaviourCast<Listener>(b), dynamic_cast<Listener*>(b));
      EXPECT_EQ(bt::BehaviourCast<const bt::Behaviour>(b), b);
    }
  }
  Listener* listener = e->GetBehaviour<Listener>();
  ASSERT_NE(listener, nullptr);
  EXPECT_NE(static_cast<void*>(listener), static_cast<void*>(all[2])) << "the case needs a base at an offset";
  listener->heard = 3;
  EXPECT_EQ(dynamic_cast<ListeningMarker*>(all[2])->heard, 3);
  EXPECT_EQ(bt::BehaviourCast<Marker>(nullptr), nullptr);
}

// Counts the change reports an entity gives its watcher.
struct CountingWatcher : bt::EntityWatcher {
  // Calls ChangeSeen within each report; the test below then expects one report per change.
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
  // The watcher sits on the child while the changes are made to the parent, so each report also
  // shows that a change travels down. It is set after the poses, which keeps the setup out of the
  // count.
  child->SetWatcher(&watcher);
  const uint64_t version = child->PoseVersion();

  parent->SetLocalPosition({1, 2, 3});
  parent->SetLocalRotation(parent->LocalRotation());
  parent->SetLocalScale({2, 2, 2});
  // The parent is a root, so its world position is its local one and setting it back changes
  // nothing.
  parent->SetPosition(parent->Position());
  EXPECT_EQ(child->PoseVersion(), version);
  EXPECT_EQ(watcher.reports, 0);

  // The next float above 3 is only about 0.00000024 away, so a comparison with a tolerance would
  // miss this change.
  const float nudged = std::nextafter(3.0f, 4.0f);
  parent->SetLocalPosition({1, 2, nudged});
  EXPECT_GT(child->PoseVersion(), version);
  EXPECT_EQ(watcher.reports, 1);
  // The child's local position was never set, so it stands at its parent's origin and takes the
  // nudged z exactly.
  EXPECT_EQ(child->Position(), parent->TransformPoint({0, 0, 0}));
  EXPECT_EQ(child->Position().z, nudged);

  // One report from the nudge, one from this scale and one from the rotation below make 3.
  parent->SetLocalScale({2, 2, std::nextafter(2.0f, 3.0f)});
  parent->SetLocalRotation(bt::Quaternion::Euler(0, 31, 0));
  EXPECT_EQ(watcher.reports, 3);
}

// Local poses of a three-level chain; the world values derived from them must not depend on
// which of them were read before a change.
struct Chain {
  // The levels mix turns with uneven scales, so a stale value at one level shows in the world
  // values of those below.
  bt::Vector3 position[3] = {{1, 2, 3}, {-4, 0.5f, 2}, {0.25f, -1, 7}};
  bt::Quaternion rotation[3] = {bt::Quaternion::Euler(10, 40, 0), bt::Quaternion::Euler(0, -70, 15),
                                bt::Quaternion::Euler(5, 5, 5)};
  bt::Vector3 scale[3] = {{2, 2, 2}, {1, 0.5f, 1}, {3, 1, 1}};

  std::vector<Entity*> Build(bt::Scene& scene) const {
    std::vector<Entity*> chain;
    for (int i = 0; i < 3; ++i) {
      // The argument is worked out before the vector grows, so back() is still the previous level.
      // The first level has no parent.
      chain.push_back(scene.CreateEntity("level", i ? chain.back() : nullptr));
      chain.back()->SetLocalPosition(position[i]);
      chain.back()->SetLocalRotation(rotation[i]);
      chain.back()->SetLocalScale(scale[i]);
    }
    return chain;
  }
};

// Compares for equality without a tolerance: both chains hold the same local poses, so the same
// arithmetic should give the same floats.
void ExpectSameWorld(const Entity& a, const Entity& b) {
  EXPECT_EQ(a.Position(), b.Position());
  EXPECT_EQ(a.Rotation(), b.Rotation());
  EXPECT_EQ(a.LossyScale(), b.LossyScale());
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(a.LocalToWorld().m[i][j], b.LocalToWorld().m[i][j]);
  EXPECT_EQ(a.InverseTransformPoint({1, 2, 3}), b.InverseTransformPoint({1, 2, 3}));
}

// Reads part of the kept chain's world values, changes one level, then compares it with a chain
// built from the changed poses, of which nothing was read before. Three levels times three kinds
// of change make nine cases, each in its own engine.
TEST(PoseChange, WorldValuesReadBeforeAChangeAreWorkedOutAgainWhereItReaches) {
  enum Kind { kMove, kTurn, kScale };
  for (int level = 0; level < 3; ++level) {
    for (Kind kind : {kMove, kTurn, kScale}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", change " + std::to_string(kind));
      Engine engine;
      Chain chain;
      std::vector<Entity*> kept = chain.Build(engine.GetScene());
      // Some values read, some not, before the change.
      for (Entity* e : kept) (void)e->Position();
      (void)kept[2]->Rotation();
      (void)kept[1]->LossyScale();
      (void)kept[2]->InverseTransformPoint({0, 0, 0});
      switch (kind) {
        case kMove: chain.position[level] = {9, -3, 0.5f}; break;
        case kTurn: chain.rotation[level] = bt::Quaternion::Euler(0, 120, 30); break;
        case kScale: chain.scale[level] = {0.5f, 4, 1}; break;
      }
      // All three setters are called whatever the kind. Two of them pass the value already held,
      // so only the third brings a change.
      kept[static_cast<size_t>(level)]->SetLocalPosition(chain.position[level]);
      kept[static_cast<size_t>(level)]->SetLocalRotation(chain.rotation[level]);
      kept[static_cast<size_t>(level)]->SetLocalScale(chain.scale[level]);
      std::vector<Entity*> fresh = chain.Build(engine.GetScene());
      for (size_t i = 0; i < 3; ++i) ExpectSameWorld(*kept[i], *fresh[i]);
    }
  }
}

}  // namespace
