// The physics world: keeps the enabled colliders in a grid broad phase, moves simulated
// rigid bodies every physics step, reports trigger and collision contacts, and answers
// overlap and ray queries with layer masks.
//
//   auto& physics = GetEngine().Service<bt::PhysicsWorld>();
//   for (bt::Collider* c : physics.OverlapCapsule(ground, top, 5.0f, itemMask)) ...
//   if (auto hit = physics.Raycast(ray, 1000.0f, bt::kAllLayers)) hit->collider ...
//
// Order of results: queries list colliders in ascending Collider::Serial() (the order in which
// they were first enabled), so the same scene gives the same order; RaycastAll sorts by
// distance, then by serial. Raw pointers in results are valid until something is destroyed;
// keep a Ref<Collider> to hold one across frames.
//
// Seeing moves: the world reads the poses and layers of the entities that changed (it watches
// every collider's entity) at every physics step and before the first query of each frame. Shape changes (radius, size, centre, trigger flag) take effect at
// once; a pose or layer changed since then is seen by the next step, the next frame, or
// SyncTransforms(). A collider destroyed this frame is no longer found.
//
// Which pairs report (after every physics step; exits first, then enters, each in ascending
// pair order, to the behaviours of both sides):
// - A side is the collider's entity, plus the entity of its rigid body when that is another
//   (an ancestor); only enabled behaviours on active entities are called.
// - Both colliders are enabled on active entities, belong to different entities and not to
//   the same rigid body, their layers collide (SetLayerCollision), and they overlap.
// - At least one of the two has a rigid body (kinematic or simulated): two colliders without
//   bodies never report (a respawn point's trigger sees a saucer because the saucer has a body;
//   a laser range on a saucer sees buildings; a saucer's detection volume sees items).
// - Trigger contact (OnTriggerEnter, OnTriggerExit): at least one of the two is a trigger.
// - Collision contact (OnCollisionEnter only): both are solid and at least one belongs to a
//   simulated (non-kinematic) body.
// - Each contact is entered once and, for triggers, left once: when the two part; when one is
//   disabled or deactivated (at that moment, from its OnDisable); when one is destroyed (at the
//   next physics step or the end of the frame, whichever comes first); when the rigid body of
//   one is disabled or destroyed (at that moment: the body's entity hears the exit, and a pair
//   that still reports without the body enters anew at the next step); or when a trigger flag
//   change turns the contact into the other kind.
// A handler may disable, destroy or create colliders; a side that has not heard an enter
// never hears the matching exit, and a collider destroyed by a handler enters nothing more.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"

namespace bt {

class Rigidbody;

/// Whether queries return trigger volumes.
enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld : public EngineService, private EntityWatcher {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  int Order() const override { return -100; }
  void OnPhysicsStep(float dt) override;

  /// [units: world units / s²]
  Vector3 Gravity() const { return m_gravity; }
  void SetGravity(Vector3 gravity) { m_gravity = gravity; }
  /// Whether colliders on layers a and b meet at all (reports only; queries use masks).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Queries. The filling forms clear `results` and reuse its storage.
  std::vector<Collider*> OverlapCapsule(Vector3 p0, Vector3 p1, float radius, uint32_t layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide);
  void OverlapCapsule(Vector3 p0, Vector3 p1, float radius, uint32_t layerMask, QueryTriggers triggers,
                      std::vector<Collider*>& results);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                    uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  /// The nearest hit within maxDistance (ties: lower serial). A ray starting inside a
  /// collider does not hit that collider.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);
  /// Every hit within maxDistance, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  /// As above, into `hits` (cleared first; its room is kept, so a caller asking every frame
  /// allocates nothing once it has grown).
  void RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits, uint32_t layerMask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);

  /// Reads every collider's pose now.
  void SyncTransforms();
  size_t ColliderCount() const { return m_liveProxies; }

 private:
  friend class Collider;
  friend class Rigidbody;
  // The first cache line holds what a hit needs: the life flag, the collider and the round
  // shape's fields.
  struct alignas(64) Proxy {
    const ObjectLife* life = nullptr;  // the collider's, read without touching the collider
    Collider* collider = nullptr;
    uint32_t serial = 0;
    bool trigger = false;
    WorldShape shape;
    Entity* entity = nullptr;
    Entity* parent = nullptr;
    Rigidbody* body = nullptr;
    uint64_t poseVersion = 0;
    int nextOnEntity = -1;  // the entity's next proxy (its first is the entity's watch mark)
    BroadPhase::Handle cells;
    std::shared_ptr<ObjectLife> lifeHold;  // keeps `life` readable after the collider is freed
  };
  // What the candidate loops read first, kept apart and small so that rejecting costs little.
  struct Hot {
    Aabb bounds;
    uint32_t layerBit = 0;  // 0: free slot
    uint32_t stamp = 0;  // ray casts: last ray that looked at it
    int layer = 0;
    bool trigger = false;
    bool hasBody = false;
  };
  enum class ContactKind : uint8_t { Trigger, Collision };
  struct Contact {
    uint64_t key = 0;          // lower serial << 32 | higher serial
    int proxyA = -1, proxyB = -1;  // A has the lower serial
    ContactKind kind = ContactKind::Trigger;
    bool reportedA = false, reportedB = false;  // that side has had its enter report
    bool leaving = false;      // parted this step, exit not yet delivered
  };
  struct Report {
    uint64_t key;
    ContactKind kind;
    bool enter;
  };
  // A trigger contact taken down by EndContacts, with its other side as it was then.
  struct EndedContact {
    Collider* other = nullptr;  // cleared if it is freed before its exit is delivered
    Rigidbody* otherBody = nullptr;
    bool selfReported = false, otherReported = false;  // that side has had its enter report
  };

  void Register(Collider* c);
  void Unregister(Collider* c);
  /// Drops a collider that is being freed: its proxy and contacts, without reports.
  void Forget(Collider* c);
  void ReleaseProxy(int index);
  /// Ends the contacts of the collider `serial` (trigger exits to the sides that heard the
  /// enter); with `keepCollisions` its collision contacts stay.
  void EndContacts(uint32_t serial, Collider* c, Rigidbody* body, bool keepCollisions);
  void Refresh(Collider* c);
  void RegisterBody(Rigidbody* b);
  void UnregisterBody(Rigidbody* b);
  void ResolveBody(Proxy& p);
  void OnEntityChanged(Entity& entity) override;
  void Unlink(int index);
  void UpdateProxy(int index, bool force);
  void EnsureSynced();
  void IntegrateBodies(float dt);
  void RefreshBodyProxies();
  void FindContacts(std::vector<Contact>& out);
  void DeliverReport(const Report& report);
  void DeliverSide(Collider* self, Rigidbody* selfBody, Collider* other, Rigidbody* otherBody, ContactKind kind,
                   bool enter);
  Contact* FindContact(uint64_t key, ContactKind kind);
  bool Accepts(const Hot& h, uint32_t layerMask, QueryTriggers triggers) const;
  bool IsInitiator(size_t index) const;
  void Overlap(const WorldShape& query, uint32_t layerMask, QueryTriggers triggers, std::vector<Collider*>& results);
  /// The ray's hit on proxy `id`, unless this ray (`stamp`) has looked at it already or it is filtered out.
  std::optional<ShapeRayHit> RayTest(uint32_t id, uint32_t stamp, const Ray& ray, float maxDistance,
                                     uint32_t layerMask, QueryTriggers triggers);
  template <class Fn>
  void TraverseRay(const Ray& ray, float maxDistance, Fn&& visitCell);

  Vector3 m_gravity{0.0f, -9.81f, 0.0f};
  uint32_t m_layerCollision[32];
  BroadPhase m_grid;
  std::vector<Proxy> m_proxies;
  std::vector<Hot> m_hot;  // parallel to m_proxies
  std::vector<std::pair<uint32_t, Collider*>> m_sortScratch;
  std::vector<int> m_candidates;
  std::vector<int> m_bodyProxies;  // proxies with a rigid body, ascending
  std::vector<int> m_searchers;    // proxies with a body or a trigger: who may start a contact
  bool m_bodyProxiesDirty = true;
  std::vector<int> m_freeProxies;
  std::vector<int> m_changed;  // proxies whose entity changed since the last sync (may repeat)
  size_t m_liveProxies = 0;
  std::vector<Rigidbody*> m_bodies;  // ascending serial
  std::vector<Contact> m_contacts;   // ascending key
  std::vector<EndedContact> m_ended;  // EndContacts' ended trigger contacts, kept from call to call
  std::vector<int> m_bodyLeaving;     // UnregisterBody's proxies, kept from call to call
  std::vector<Contact> m_scratchContacts;
  std::vector<Contact> m_merged;
  std::vector<Report> m_exits, m_enters;
  uint32_t m_nextSerial = 1;
  uint32_t m_nextBodySerial = 1;
  uint32_t m_stamp = 0;
  int64_t m_syncedFrame = -1;
};

}  // namespace bt
