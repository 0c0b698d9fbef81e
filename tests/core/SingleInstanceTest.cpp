#include <gtest/gtest.h>

#include "core/SingleInstance.h"
#include "platform/core/Engine.h"

namespace {

// A manager held by a raw pointer whose second copy takes its entity with it, and one held by
// a checked reference whose second copy goes alone.
struct RawManager : bt::Behaviour {
  static inline RawManager* s_instance = nullptr;
  void OnCreate() override { SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity); }
  void OnDestroy() override {
    if (s_instance == this) s_instance = nullptr;
  }
};

struct RefManager : bt::Behaviour {
  static inline bt::Ref<RefManager> s_instance;
  void OnCreate() override { SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour); }
};

template <class T>
void SecondInstanceIsRemoved(bool entityGoes) {
  bt::Engine engine;
  bt::Scene& scene = engine.GetScene();
  T* first = scene.CreateEntity("first")->template AddBehaviour<T>();
  bt::Ref<bt::Entity> other = scene.CreateEntity("second");
  bt::Ref<T> second = other->template AddBehaviour<T>();
  engine.Frame(0.016f);
  EXPECT_EQ(SingleInstance::Current(T::s_instance), first);
  EXPECT_FALSE(second);
  EXPECT_EQ(static_cast<bool>(other), !entityGoes);

  // Once the first is gone, the next one made takes its place.
  scene.Destroy(&first->GetEntity());
  engine.Frame(0.016f);
  T* next = scene.CreateEntity("next")->template AddBehaviour<T>();
  EXPECT_EQ(SingleInstance::Current(T::s_instance), next);
}

TEST(SingleInstance, SecondInstanceTakesItsEntityWhenAskedTo) { SecondInstanceIsRemoved<RawManager>(true); }

TEST(SingleInstance, SecondInstanceGoesAloneOtherwise) { SecondInstanceIsRemoved<RefManager>(false); }

}  // namespace
