/*
 * Keeps one proxy slot per registered collider, holding its cached world shape, and uses the grid
 * of those slots for both contact reports and spatial queries. Entities report changes into a
 * queue, which a step, or the first query of a frame, turns into refreshed shapes and grid
 * entries. A step then moves the bodies, finds the touching pairs, compares them with those of the
 * previous step and reports the differences. Handlers may switch colliders and bodies on or off
 * during reports, so contacts are identified by collider serials, which outlast slots, and are
 * looked up again before each call.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/InlineList.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Visibility.h"

namespace bt {

namespace {
// Contacts count from this gap on, so that a body resting on another keeps touching it.
constexpr float kContactSkin = 0.01f;

// The smaller serial goes into the high half, so both orders give one key: 7 and 3 make 3 << 32 |
// 7. Sorting by key therefore sorts by the lower serial first.
uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (static_cast<uint64_t>(a) << 32 | b) : (static_cast<uint64_t>(b) << 32 | a);
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : EngineService(engine) {
  std::fill(std::begin(m_layerCollision), std::end(m_layerCollision), kAllLayers);
  // Bodies switch on and off by what the cameras see: that pass comes with physics.
  engine.Service<Visibility>();
}

// Colliders, bodies and entities can outlive the world; clearing their back pointers keeps their
// own teardown from calling into it.
PhysicsWorld::~PhysicsWorld() {
  for (auto& p : m_proxies)
    if (p.collider) {
      p.collider->m_world = nullptr;
      p.entity->SetWatcher(nullptr);
    }
  for (Rigidbody* b : m_bodies) b->m_world = nullptr;
}

// Both rows are written to keep the table symmetric: FindContacts reads just the row of the
// collider that searches, whichever of the two that is.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (collide) {
    m_layerCollision[a] |= 1u << b;
    m_layerCollision[b] |= 1u << a;
  } else {
    m_layerCollision[a] &= ~(1u << b);
    m_layerCollision[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (m_layerCollision[a] >> b) & 1u;
}

// ---- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
  if (c->m_world) return;
  // The serial survives disabling and enabling again, while the slot index may differ each time;
  // result order therefore stays the same.
  if (c->m_serial == 0) c->m_serial = m_nextSerial++;
  int index;
  if (!m_freeProxies.empty()) {
    index = m_freeProxies.back();
    m_freeProxies.pop_back();
  } else {
    index = static_cast<int>(m_proxies.size());
    m_proxies.emplace_back();
    // m_hot runs parallel to m_proxies: one index addresses both, so they must grow together.
    m_hot.emplace_back();
  }
  Proxy& p = m_proxies[static_cast<size_t>(index)];
  p = Proxy{};
  m_hot[static_cast<size_t>(index)] = Hot{};
  p.collider = c;
  // The proxy shares ownership of the life flag, so the flag can still be read through the plain
  // pointer after the collider is destroyed.
  p.lifeHold = c->Life();
  p.life = p.lifeHold.get();
  p.entity = &c->GetEntity();
  p.serial = c->m_serial;
  c->m_world = this;
  c->m_proxy = index;
  ++m_liveProxies;
  // Watched from now on; setting the watcher again makes the next change report every proxy
  // of the entity, this one included.
  p.nextOnEntity = p.entity->WatchMark();
  p.entity->SetWatchMark(index);
  p.entity->SetWatcher(this);
  ResolveBody(p);
  // Forced, because a fresh slot has no shape yet and its pose version means nothing.
  UpdateProxy(index, true);
}


// Takes the slot out of its entity's list. With the list 5, 2, 9, removing 2 links 5 to 9;
// removing 5 makes 2 the head. When the list runs empty the entity is no longer watched.
void PhysicsWorld::Unlink(int index) {
  Proxy& p = m_proxies[static_cast<size_t>(index)];
  Entity* e = p.entity;
  if (e->WatchMark() == index) {
    e->SetWatchMark(p.nextOnEntity);
  } else {
    for (int i = e->WatchMark(); i >= 0; i = m_proxies[static_cast<size_t>(i)].nextOnEntity)
      if (m_proxies[static_cast<size_t>(i)].nextOnEntity == index) {
        m_proxies[static_cast<size_t>(i)].nextOnEntity = p.nextOnEntity;
        break;
      }
  }
  if (e->WatchMark() < 0) e->SetWatcher(nullptr);
}

// Just queues the slots, so a change costs little however often it happens; SyncTransforms drops
// the duplicates and skips slots freed since.
void PhysicsWorld::OnEntityChanged(Entity& entity) {
  for (int i = entity.WatchMark(); i >= 0; i = m_proxies[static_cast<size_t>(i)].nextOnEntity) m_changed.push_back(i);
}

// The order matters: unlinking needs the proxy's entity and link, and the grid needs its cell
// handle, all of which the reset wipes. The slot can be taken by another collider right
// afterwards, so callers must copy what they still need beforehand.
void PhysicsWorld::ReleaseProxy(int index) {
  Proxy& p = m_proxies[static_cast<size_t>(index)];
  Unlink(index);
  m_grid.Remove(static_cast<uint32_t>(index), p.cells);
  p.collider->m_world = nullptr;
  p.collider->m_proxy = -1;
  p = Proxy{};
  m_hot[static_cast<size_t>(index)] = Hot{};
  m_bodyProxiesDirty = true;
  m_freeProxies.push_back(index);
  --m_liveProxies;
}

// The quiet way out: contacts vanish without exit reports. Entries of an EndContacts call still in
// progress are blanked rather than erased, because that call walks them by index.
void PhysicsWorld::Forget(Collider* c) {
  if (c->m_world != this || c->m_proxy < 0) return;
  uint32_t serial = c->m_serial;
  ReleaseProxy(c->m_proxy);
  std::erase_if(m_contacts, [serial](const Contact& k) {
    return static_cast<uint32_t>(k.key >> 32) == serial || static_cast<uint32_t>(k.key) == serial;
  });
  for (EndedContact& e : m_ended)
    if (e.other == c) e.other = nullptr;
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->m_world != this || c->m_proxy < 0) return;
  int index = c->m_proxy;
  // Serial and body are read before ReleaseProxy clears the slot. The exits go out afterwards,
  // when the collider no longer belongs to the world, so a handler that unregisters it again hits
  // the early return.
  uint32_t serial = m_proxies[static_cast<size_t>(index)].serial;
  Rigidbody* body = m_proxies[static_cast<size_t>(index)].body;
  ReleaseProxy(index);
  EndContacts(serial, c, body, false);
}

// Removes the contacts of one collider and sends the trigger exits. Collision contacts have no
// exit report: they are dropped silently, or kept when keepCollisions is set because the collider
// itself stays, so that a lasting touch is not reported as a new one at the next step.
void PhysicsWorld::EndContacts(uint32_t serial, Collider* c, Rigidbody* body, bool keepCollisions) {
  // Every trigger contact ends now, while both sides exist to be named. The other side is taken
  // down here, before any report: a handler may switch it off too, and then its own leaving no
  // longer finds this contact, so both exits are delivered from here. The reports may end more
  // contacts: each call keeps to its own part of m_ended.
  const size_t first = m_ended.size();
  std::erase_if(m_contacts, [&](const Contact& k) {
    bool cIsA = static_cast<uint32_t>(k.key >> 32) == serial;
    if (!cIsA && static_cast<uint32_t>(k.key) != serial) return false;
    if (k.kind != ContactKind::Trigger) return !keepCollisions;
    const Proxy& other = m_proxies[static_cast<size_t>(cIsA ? k.proxyB : k.proxyA)];
    uint32_t otherSerial = cIsA ? static_cast<uint32_t>(k.key) : static_cast<uint32_t>(k.key >> 32);
    // The contact stores slot indices, and a slot may have been given to a different collider
    // since; the serial from the key tells whether it is still the same one.
    if (other.collider && other.serial == otherSerial) {
      bool cReported = cIsA ? k.reportedA : k.reportedB;
      bool oReported = cIsA ? k.reportedB : k.reportedA;
      m_ended.push_back({other.collider, other.body, cReported, oReported});
    }
    return true;
  });
  const size_t last = m_ended.size();
  for (size_t i = first; i < last; ++i) {
    const EndedContact e = m_ended[i];  // a copy: the reports may add entries
    if (!e.other) continue;  // freed meanwhile
    // Only a side that heard the enter hears the exit.
    if (e.otherReported) DeliverSide(e.other, e.otherBody, c, body, ContactKind::Trigger, false);
    // Read from m_ended again, not from the copy: the report just made may have freed the other
    // collider, and Forget then blanked this entry.
    if (m_ended[i].other && e.selfReported) DeliverSide(c, body, e.other, e.otherBody, ContactKind::Trigger, false);
  }
  // Calls nested in the reports have already removed their own parts, so what remains from first
  // on belongs to this call.
  m_ended.erase(m_ended.begin() + static_cast<std::ptrdiff_t>(first), m_ended.end());
}

// Forced, because a changed size or centre does not show in the entity's pose version.
void PhysicsWorld::Refresh(Collider* c) {
  if (c->m_world == this && c->m_proxy >= 0) UpdateProxy(c->m_proxy, true);
}

void PhysicsWorld::RegisterBody(Rigidbody* b) {
  if (b->m_world) return;
  if (b->m_serial == 0) b->m_serial = m_nextBodySerial++;
  b->m_world = this;
  // Bodies stay sorted by serial, so a body switched off and on again is integrated at its old
  // place in the order.
  auto pos = std::lower_bound(m_bodies.begin(), m_bodies.end(), b,
                              [](const Rigidbody* x, const Rigidbody* y) { return x->m_serial < y->m_serial; });
  m_bodies.insert(pos, b);
  // Colliders registered before their body had none, or a body further up; they look it up again
  // now.
  for (Collider* c : b->GetEntity().GetBehavioursInChildren<Collider>(true))
    if (c->m_world == this) ResolveBody(m_proxies[static_cast<size_t>(c->m_proxy)]);
}

void PhysicsWorld::UnregisterBody(Rigidbody* b) {
  if (b->m_world != this) return;
  b->m_world = nullptr;
  std::erase(m_bodies, b);
  // The body's colliders leave their trigger contacts now, while the body's entity, which
  // heard the enters, can still hear the exits; a contact that still counts without the body
  // enters anew at the next step. The reports may switch off more bodies: each call keeps to
  // its own part of m_bodyLeaving.
  const size_t first = m_bodyLeaving.size();
  for (size_t i = 0; i < m_proxies.size(); ++i)
    if (m_proxies[i].collider && m_proxies[i].body == b) m_bodyLeaving.push_back(static_cast<int>(i));
  const size_t last = m_bodyLeaving.size();
  for (size_t i = first; i < last; ++i) {
    const Proxy& p = m_proxies[static_cast<size_t>(m_bodyLeaving[i])];
    // The slot is checked again because an earlier report may have unregistered the collider or
    // attached it to another body.
    if (p.collider && p.body == b) EndContacts(p.serial, p.collider, b, true);
  }
  // Bodies are resolved in a second pass, after the exits: until then the proxies must still name
  // b, since the reports go to the behaviours of its entity too.
  for (size_t i = first; i < last; ++i) {
    Proxy& p = m_proxies[static_cast<size_t>(m_bodyLeaving[i])];
    if (p.collider && p.body == b) ResolveBody(p);
  }
  m_bodyLeaving.erase(m_bodyLeaving.begin() + static_cast<std::ptrdiff_t>(first), m_bodyLeaving.end());
}

// Caches the body and also the parent, by which UpdateProxy notices a move in the hierarchy. The
// collider's proxy index must already be set, as it selects the hot entry written here.
void PhysicsWorld::ResolveBody(Proxy& p) {
  m_bodyProxiesDirty = true;
  p.body = p.collider->AttachedRigidbody();
  p.parent = p.entity->Parent();
  m_hot[static_cast<size_t>(p.collider->m_proxy)].hasBody = p.body != nullptr;
}

void PhysicsWorld::UpdateProxy(int index, bool force) {
  Proxy& p = m_proxies[static_cast<size_t>(index)];
  Hot& h = m_hot[static_cast<size_t>(index)];
  const Entity* e = p.entity;
  int layer = Mathf::Clamp(e->Layer(), 0, 31);
  // The layer is clamped to 0..31, so a filled slot has a nonzero bit; a zero bit marks one not
  // filled yet. A layer change has to get past the early return below because the grid filters by
  // that bit.
  bool relayered = layer != h.layer || !h.layerBit;
  h.layer = layer;
  h.layerBit = LayerMask::Of(layer);
  if (!force && !relayered && e->PoseVersion() == p.poseVersion) return;
  if (e->Parent() != p.parent) ResolveBody(p);
  p.shape = p.collider->ComputeWorldShape();
  p.poseVersion = e->PoseVersion();
  h.bounds = p.shape.bounds;
  // Triggers belong to the list of searchers even without a body, so switching the kind makes that
  // list outdated.
  if (h.trigger != p.collider->IsTrigger()) m_bodyProxiesDirty = true;
  h.trigger = p.collider->IsTrigger();
  p.trigger = h.trigger;
  m_grid.Update(static_cast<uint32_t>(index), p.shape.bounds, h.layerBit, p.cells);
}

void PhysicsWorld::SyncTransforms() {
  // Only proxies of entities that reported a change, in ascending order as a full pass would
  // visit them, so the grid's buckets come out the same. A slot freed and taken again since
  // the report is read once more, which changes nothing.
  std::sort(m_changed.begin(), m_changed.end());
  m_changed.erase(std::unique(m_changed.begin(), m_changed.end()), m_changed.end());
  for (int index : m_changed) {
    Proxy& p = m_proxies[static_cast<size_t>(index)];
    if (!p.collider) continue;
    p.entity->ChangeSeen();
    // A destroyed collider's entity may already be on its way out: its pose is not read.
    if (p.life->alive) UpdateProxy(index, false);
  }
  m_changed.clear();
  m_syncedFrame = GetEngine().GetTime().FrameCount();
}

// Syncs at most once per frame on behalf of queries. An entity moved after that is seen at its old
// pose by further queries of the same frame, unless a step or a forced refresh comes in between.
void PhysicsWorld::EnsureSynced() {
  if (m_syncedFrame != GetEngine().GetTime().FrameCount()) SyncTransforms();
}

// ---- the step ------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float dt) {
  // Pending changes come first, since integration measures the bodies' lowest points from the
  // cached shapes; contacts are searched last, at the poses the bodies have moved to.
  SyncTransforms();
  IntegrateBodies(dt);
  FindContacts(m_scratchContacts);

  // Compare with the contacts of the last step: ended ones leave, new ones enter.
  // The lists are members so that a steady step allocates nothing; handlers cannot step again.
  std::vector<Contact>& now = m_scratchContacts;
  std::vector<Report>& exits = m_exits;
  std::vector<Report>& enters = m_enters;
  std::vector<Contact>& merged = m_merged;
  exits.clear();
  enters.clear();
  merged.clear();
  // Room grows by doubling: an exact fit would grow (and allocate) again each time a step
  // has one contact more than any before.
  const size_t room = now.size() + m_contacts.size();
  if (merged.capacity() < room) merged.reserve(std::max(room, 2 * merged.capacity()));
  // Both lists are sorted alike, so one merge pass finds the differences. With old keys 1, 2 and
  // new keys 2, 3, contact 1 ends, 2 is kept and 3 enters.
  size_t i = 0, j = 0;
  auto less = [](const Contact& a, const Contact& b) { return a.key < b.key || (a.key == b.key && a.kind < b.kind); };
  while (i < m_contacts.size() || j < now.size()) {
    if (j >= now.size() || (i < m_contacts.size() && less(m_contacts[i], now[j]))) {
      Contact old = m_contacts[i++];
      // An ended trigger contact stays in the list, marked as leaving, because DeliverReport must
      // find it there. Ended collisions, and triggers nobody heard of, are dropped at once.
      if (old.kind == ContactKind::Trigger && (old.reportedA || old.reportedB)) {
        old.leaving = true;
        exits.push_back({old.key, old.kind, false});
        merged.push_back(old);
      }
    } else if (i >= m_contacts.size() || less(now[j], m_contacts[i])) {
      enters.push_back({now[j].key, now[j].kind, true});
      merged.push_back(now[j++]);
    } else {
      // The new record is used for its current slot indices; what each side has heard is carried
      // over from the old one.
      Contact kept = now[j++];
      kept.reportedA = m_contacts[i].reportedA;
      kept.reportedB = m_contacts[i].reportedB;
      ++i;
      merged.push_back(kept);
    }
  }
  // The swap comes before the reports, so a collider unregistered by a handler is removed from the
  // list that DeliverReport searches.
  m_contacts.swap(merged);
  for (const Report& r : exits) DeliverReport(r);
  for (const Report& r : enters) DeliverReport(r);
  std::erase_if(m_contacts, [](const Contact& k) { return k.leaving; });
  m_syncedFrame = GetEngine().GetTime().FrameCount();
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (Rigidbody* b : m_bodies) {
    // Starts at the largest float so that the first solid collider sets the minimum below.
    b->m_bottom = std::numeric_limits<float>::max();
    b->m_hasColliders = false;
    b->m_moved = false;
  }
  RefreshBodyProxies();
  for (int index : m_bodyProxies) {
    Proxy& p = m_proxies[static_cast<size_t>(index)];
    if (p.collider->IsTrigger() || p.body->m_isKinematic) continue;
    // Height of the collider's lowest point relative to the body's origin: a box reaching down to
    // y = 4 on a body at y = 5 gives -1. Triggers do not hold a body up and were skipped.
    float bottom = p.shape.bounds.min.y - p.body->GetEntity().Position().y;
    p.body->m_bottom = std::min(p.body->m_bottom, bottom);
    p.body->m_hasColliders = true;
  }
  for (Rigidbody* b : m_bodies) {
    if (b->m_isKinematic || !b->IsAlive()) {
      b->m_grounded = false;
      continue;
    }
    Vector3 v = b->m_velocity;
    // Velocity is updated before the position, so this step's gravity already affects the
    // movement.
    if (b->m_useGravity) v += m_gravity * dt;
    // The factor stops at zero: drag 2 at dt 0.02 keeps 0.96 of the velocity, while drag * dt
    // above 1 would otherwise reverse it.
    if (b->m_drag > 0.0f) v *= std::max(0.0f, 1.0f - b->m_drag * dt);
    Entity& e = b->GetEntity();
    Vector3 before = e.Position();
    Vector3 pos = before + v * dt;
    float bottom = b->m_hasColliders ? b->m_bottom : 0.0f;
    b->m_grounded = false;
    // The ground is the plane y = 0. With bottom = -1 the body lands once its origin reaches about
    // y = 1 and is set to exactly 1; the small tolerance keeps a resting body grounded.
    if (pos.y + bottom <= 1e-4f) {
      pos.y = -bottom;
      // Only downward speed is removed, so an upward push given on the ground is kept.
      if (v.y < 0.0f) v.y = 0.0f;
      b->m_grounded = true;
      Vector3 flat = v.Flat();
      float speed = flat.Magnitude();
      // Friction takes a fixed amount of horizontal speed and cannot turn it around: speed 3 with
      // friction 10 at dt 0.02 becomes 2.8. The position was computed before this, so the slowing
      // shows from the next step on.
      float slowed = std::max(0.0f, speed - b->m_groundFriction * dt);
      if (speed > 0.0f) {
        flat *= slowed / speed;
        v.x = flat.x;
        v.z = flat.z;
      }
    }
    b->m_velocity = v;
    // A resting body is not written, which spares its colliders a new shape.
    if (pos != before) {
      e.SetPosition(pos);
      b->m_moved = true;
    }
  }
  // Colliders of moved bodies are refreshed at once, because the contact search of this same step
  // reads their shapes.
  for (int index : m_bodyProxies)
    if (m_proxies[static_cast<size_t>(index)].body->m_moved) UpdateProxy(index, false);
}

// Rebuilds both lists in slot order when a registration, body or trigger kind has changed.
// Kinematic bodies stay among the searchers; IsInitiator sorts them out at each step by their
// state at that moment.
void PhysicsWorld::RefreshBodyProxies() {
  if (!m_bodyProxiesDirty) return;
  m_bodyProxies.clear();
  m_searchers.clear();
  for (size_t i = 0; i < m_proxies.size(); ++i) {
    if (!m_proxies[i].collider) continue;
    if (m_proxies[i].body) m_bodyProxies.push_back(static_cast<int>(i));
    if (m_proxies[i].body || m_hot[i].trigger) m_searchers.push_back(static_cast<int>(i));
  }
  m_bodyProxiesDirty = false;
}

bool PhysicsWorld::IsInitiator(size_t index) const {
  // Every pair that can report has a trigger or a simulated body in it: only those look for
  // partners, so kinematic buildings and static props never search.
  const Hot& h = m_hot[index];
  if (h.trigger) return true;
  const Rigidbody* body = m_proxies[index].body;
  return body && !body->m_isKinematic;
}

void PhysicsWorld::FindContacts(std::vector<Contact>& out) {
  out.clear();
  RefreshBodyProxies();
  for (int index : m_searchers) {
    size_t i = static_cast<size_t>(index);
    if (!IsInitiator(i) || !m_proxies[i].life->alive) continue;
    const Proxy& p = m_proxies[i];
    const Hot ph = m_hot[i];
    uint32_t meets = m_layerCollision[ph.layer];
    bool pSimulated = p.body && !p.body->m_isKinematic;
    // The box grows by the same skin as the exact test, or pairs within the gap would be turned
    // away before reaching it.
    Aabb reach = ph.bounds.Expanded(kContactSkin);
    m_grid.Query(reach, meets, [&](const BroadPhase::Entry& entry) {
      uint32_t id = entry.id;
      if (id == i) return;
      const Hot& qh = m_hot[id];
      if (!BroadPhase::FootprintsMeet(qh.bounds, reach)) return;
      // A pair without any rigid body reports nothing, even if one side is a trigger.
      if (!p.body && !qh.hasBody) return;
      const Proxy& q = m_proxies[id];
      // Of two searching colliders the one with the lower serial adds the pair, so it is listed
      // once. If serial 3 is a kinematic building and 8 a trigger, 3 does not search and 8 adds
      // the pair.
      if (q.serial < p.serial && IsInitiator(id)) return;  // that one's own search finds the pair
      // Colliders of one entity or one body do not touch each other.
      if (q.entity == p.entity || (p.body && q.body == p.body)) return;
      ContactKind kind;
      if (ph.trigger || qh.trigger) kind = ContactKind::Trigger;
      else if (pSimulated || (q.body && !q.body->m_isKinematic)) kind = ContactKind::Collision;
      else return;
      // The exact shape test is the costliest, so it comes after all the cheap rejections.
      if (!q.life->alive || !ShapeMath::OverlapNear(p.shape, q.shape, kContactSkin)) return;
      Contact k;
      k.key = PairKey(p.serial, q.serial);
      // Side A is the collider with the lower serial, matching the high half of the key;
      // EndContacts relies on this to tell the sides apart.
      bool pFirst = p.serial < q.serial;
      k.proxyA = pFirst ? static_cast<int>(i) : static_cast<int>(id);
      k.proxyB = pFirst ? static_cast<int>(id) : static_cast<int>(i);
      k.kind = kind;
      out.push_back(k);
    });
  }
  // The merge in the step and the binary search in FindContact both need this order.
  std::sort(out.begin(), out.end(),
            [](const Contact& a, const Contact& b) { return a.key < b.key || (a.key == b.key && a.kind < b.kind); });
}

// Returns null when the contact is gone. The pointer holds only until the contact list changes, so
// it must not be used after a report.
PhysicsWorld::Contact* PhysicsWorld::FindContact(uint64_t key, ContactKind kind) {
  auto it = std::lower_bound(m_contacts.begin(), m_contacts.end(), std::make_pair(key, kind),
                             [](const Contact& c, const std::pair<uint64_t, ContactKind>& k) {
                               return c.key < k.first || (c.key == k.first && c.kind < k.second);
                             });
  if (it == m_contacts.end() || it->key != key || it->kind != kind) return nullptr;
  return &*it;
}

void PhysicsWorld::DeliverReport(const Report& r) {
  // Handlers may disable or add colliders: look everything up again before each side.
  for (int side = 0; side < 2; ++side) {
    Contact* k = FindContact(r.key, r.kind);
    // An enter needs a contact that is staying and an exit one that is leaving. If the first
    // side's handler disables the other collider, EndContacts removes the contact and sends that
    // first side its exit; the second side then stops here, having heard neither.
    if (!k || k->leaving == r.enter) return;
    bool& done = side == 0 ? k->reportedA : k->reportedB;
    // Skips a side that already heard the enter, or an exit for a side that never did.
    if (r.enter == done) continue;
    Proxy& self = m_proxies[static_cast<size_t>(side == 0 ? k->proxyA : k->proxyB)];
    Proxy& other = m_proxies[static_cast<size_t>(side == 0 ? k->proxyB : k->proxyA)];
    if (!self.collider || !other.collider) return;
    // A collider destroyed by an earlier report of this step enters nothing more; its
    // registered contacts end when it is taken down.
    if (r.enter && (!self.life->alive || !other.life->alive)) return;
    // Marked before the call: the handler may remove the contact, leaving this reference dangling,
    // and EndContacts needs the mark to send the matching exit.
    done = r.enter;
    DeliverSide(self.collider, self.body, other.collider, other.body, r.kind, r.enter);
  }
}

void PhysicsWorld::DeliverSide(Collider* self, Rigidbody* selfBody, Collider* other, Rigidbody* otherBody,
                               ContactKind kind, bool enter) {
  InlineList<Ref<Behaviour>, 16> targets;  // handlers may add behaviours: a checked copy
  Entity& own = self->GetEntity();
  for (auto& b : own.Behaviours()) targets.Add(Ref<Behaviour>(b.get()));
  // A body on a parent entity hears the reports of its child colliders as well; when both share
  // one entity the check prevents a second call.
  if (selfBody && &selfBody->GetEntity() != &own)
    for (auto& b : selfBody->GetEntity().Behaviours()) targets.Add(Ref<Behaviour>(b.get()));
  Collision collision;
  if (kind == ContactKind::Collision) {
    collision.collider = other;
    collision.rigidbody = otherBody;
    collision.entity = &other->GetEntity();
    Vector3 vo = otherBody ? otherBody->Velocity() : Vector3::Zero();
    Vector3 vs = selfBody ? selfBody->Velocity() : Vector3::Zero();
    // The other side's velocity minus this one's: 2 against 5 along an axis gives -3. A side
    // without a body counts as standing still.
    collision.relativeVelocity = vo - vs;
  }
  for (size_t i = 0; i < targets.Size(); ++i) {
    // Checked just before each call, since an earlier handler in this loop may have destroyed or
    // disabled the behaviour.
    Behaviour* b = targets[i].Get();
    if (!b || !b->IsActiveAndEnabled()) continue;
    if (kind == ContactKind::Collision) b->OnCollisionEnter(collision);
    else if (enter) b->OnTriggerEnter(*other);
    else b->OnTriggerExit(*other);
  }
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Hot& h, uint32_t layerMask, QueryTriggers triggers) const {
  return (h.layerBit & layerMask) && (triggers == QueryTriggers::Collide || !h.trigger);
}

// The shared path of the overlap queries. The result holds living colliders in ascending serial
// order, which makes it independent of the grid's layout.
void PhysicsWorld::Overlap(const WorldShape& query, uint32_t layerMask, QueryTriggers triggers,
                           std::vector<Collider*>& results) {
  results.clear();
  EnsureSynced();
  // Three passes, each asking memory for the next one's data ahead: the candidates' proxies,
  // then the life flags of those that overlap. The misses then overlap instead of queueing.
  m_candidates.clear();
  m_grid.Query(query.bounds, layerMask, [&](const BroadPhase::Entry& entry) {
    if (!BroadPhase::FootprintsMeet(m_hot[entry.id].bounds, query.bounds)) return;
    m_candidates.push_back(static_cast<int>(entry.id));
    __builtin_prefetch(&m_proxies[entry.id]);
  });
  size_t hits = 0;
  for (int id : m_candidates) {
    const Proxy& p = m_proxies[static_cast<size_t>(id)];
    if (triggers == QueryTriggers::Ignore && p.trigger) continue;
    if (!ShapeMath::OverlapNear(query, p.shape)) continue;
    __builtin_prefetch(p.life);
    // Survivors are packed to the front of the same list; hits cannot overtake the reading
    // position, so nothing unread is overwritten.
    m_candidates[hits++] = id;
  }
  m_sortScratch.clear();
  for (size_t i = 0; i < hits; ++i) {
    const Proxy& p = m_proxies[static_cast<size_t>(m_candidates[i])];
    // A destroyed collider can still be registered for a while and must not be handed out.
    if (p.life->alive) m_sortScratch.emplace_back(p.serial, p.collider);
  }
  std::sort(m_sortScratch.begin(), m_sortScratch.end());
  for (auto& entry : m_sortScratch) results.push_back(entry.second);
}

// This form fills the caller's vector, so repeated queries can reuse its capacity; the forms that
// return a vector start with a new one each time.
void PhysicsWorld::OverlapCapsule(Vector3 p0, Vector3 p1, float radius, uint32_t layerMask, QueryTriggers triggers,
                                  std::vector<Collider*>& results) {
  Overlap(WorldShape::Capsule(p0, p1, radius), layerMask, triggers, results);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 p0, Vector3 p1, float radius, uint32_t layerMask,
                                                    QueryTriggers triggers) {
  std::vector<Collider*> results;
  Overlap(WorldShape::Capsule(p0, p1, radius), layerMask, triggers, results);
  return results;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> results;
  Overlap(WorldShape::Sphere(center, radius), layerMask, triggers, results);
  return results;
}

// Takes half extents, unlike BoxCollider's full size: (5, 10, 5) covers a box of 10 by 20 by 10.
std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> results;
  Overlap(WorldShape::Box(center, rotation, halfExtents), layerMask, triggers, results);
  return results;
}

// The direction must have unit length, as both ray casts ensure, so that t is a distance in world
// units comparable with maxDistance and hit distances.
template <class Fn>
void PhysicsWorld::TraverseRay(const Ray& ray, float maxDistance, Fn&& visitCell) {
  // Clip the ray to the box that holds every collider, then walk the cells it crosses on the
  // ground plane in order; visitCell(cx, cz, tEntry) returns false to stop.
  if (m_grid.Empty()) return;
  const Aabb& box = m_grid.ContentBounds();
  Vector3 o = ray.origin, d = ray.direction;
  float t0 = 0.0f, t1 = maxDistance;
  for (int a = 0; a < 3; ++a) {
    float s = o[a], v = d[a], lo = box.min[a], hi = box.max[a];
    // A ray parallel to this pair of faces either misses the box altogether or is not limited by
    // them; dividing by v would be meaningless.
    if (std::fabs(v) < 1e-12f) {
      if (s < lo || s > hi) return;
      continue;
    }
    float ta = (lo - s) / v, tb = (hi - s) / v;
    // With a negative direction the far face is met first, so the two distances change places.
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return;
  }
  float cs = m_grid.CellSize();
  Vector3 start = o + d * t0;
  int cx = m_grid.CellOf(start.x), cz = m_grid.CellOf(start.z);
  int stepX = d.x > 0 ? 1 : -1, stepZ = d.z > 0 ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  // Ray length between two cell borders along x; infinity for a ray that does not move along x, so
  // that this axis is not stepped.
  float tDeltaX = std::fabs(d.x) > 1e-12f ? cs / std::fabs(d.x) : inf;
  float tDeltaZ = std::fabs(d.z) > 1e-12f ? cs / std::fabs(d.z) : inf;
  // The next border in the direction of travel: from cell 2 of size 8 that is x = 24 going up and
  // x = 16 going down. Starting at x = 20 with d.x = 0.5 and t0 = 0, it is reached at t = 8 and
  // the following one at t = 24.
  float nextX = (d.x > 0 ? (cx + 1) * cs : cx * cs);
  float nextZ = (d.z > 0 ? (cz + 1) * cs : cz * cs);
  float tMaxX = std::fabs(d.x) > 1e-12f ? t0 + (nextX - start.x) / d.x : inf;
  float tMaxZ = std::fabs(d.z) > 1e-12f ? t0 + (nextZ - start.z) / d.z : inf;
  float tEntry = t0;
  // The count bounds the walk should the exit distance not be reached.
  for (int guard = 0; guard < 100000; ++guard) {
    if (!visitCell(cx, cz, tEntry)) return;
    // Crosses whichever border comes first, and the walk ends once that border lies beyond the
    // clipped ray.
    if (tMaxX < tMaxZ) {
      if (tMaxX > t1) return;
      tEntry = tMaxX;
      tMaxX += tDeltaX;
      cx += stepX;
    } else {
      if (tMaxZ > t1) return;
      tEntry = tMaxZ;
      tMaxZ += tDeltaZ;
      cz += stepZ;
    }
  }
}

std::optional<ShapeRayHit> PhysicsWorld::RayTest(uint32_t id, uint32_t stamp, const Ray& ray, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  // A collider spanning several cells is met once per ray: the stamp marks it as looked at.
  Hot& h = m_hot[id];
  if (h.stamp == stamp) return std::nullopt;
  // Stamped before the filters, so a rejected collider is not examined again in later cells
  // either.
  h.stamp = stamp;
  if (!Accepts(h, layerMask, triggers)) return std::nullopt;
  const Proxy& p = m_proxies[id];
  auto hit = ShapeMath::Raycast(p.shape, ray.origin, ray.direction, maxDistance);
  if (!hit || !p.life->alive) return std::nullopt;
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers) {
  EnsureSynced();
  Ray r{ray.origin, ray.direction.Normalized()};
  std::optional<RaycastHit> best;
  uint32_t bestSerial = 0;
  uint32_t stamp = ++m_stamp;
  auto test = [&](uint32_t id) {
    auto hit = RayTest(id, stamp, r, maxDistance, layerMask, triggers);
    if (!hit) return;
    const Proxy& p = m_proxies[id];
    // At equal distance the lower serial wins, so the result does not depend on the order in which
    // cells and buckets are visited.
    if (best && (hit->distance > best->distance || (hit->distance == best->distance && p.serial > bestSerial))) return;
    best = RaycastHit{p.collider, r.GetPoint(hit->distance), hit->normal, hit->distance};
    bestSerial = p.serial;
  };
  // Oversized colliders are in no cell and need their own pass. Going first, they may also supply
  // a hit that shortens the walk.
  m_grid.ForEachOversized(layerMask, test);
  TraverseRay(r, maxDistance, [&](int cx, int cz, float tEntry) {
    // A hit alone does not end the walk: a wide collider found in this cell may be struck further
    // on, behind one filed in a later cell. With the best hit at 12, a cell entered at 14 cannot
    // improve on it.
    if (best && best->distance < tEntry) return false;
    m_grid.ForEachInCell(cx, cz, layerMask, test);
    return true;
  });
  return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(ray, maxDistance, hits, layerMask, triggers);
  return hits;
}

// Fills the caller's vector with every hit, so unlike Raycast the walk goes on to the end of the
// clipped ray.
void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits, uint32_t layerMask,
                              QueryTriggers triggers) {
  EnsureSynced();
  Ray r{ray.origin, ray.direction.Normalized()};
  hits.clear();
  uint32_t stamp = ++m_stamp;
  auto test = [&](uint32_t id) {
    if (auto hit = RayTest(id, stamp, r, maxDistance, layerMask, triggers))
      hits.push_back({m_proxies[id].collider, r.GetPoint(hit->distance), hit->normal, hit->distance});
  };
  m_grid.ForEachOversized(layerMask, test);
  TraverseRay(r, maxDistance, [&](int cx, int cz, float) {
    m_grid.ForEachInCell(cx, cz, layerMask, test);
    return true;
  });
  // Cells are met in ray order but their colliders are not, so the hits are sorted by distance,
  // with the serial deciding ties.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.collider->Serial() < b.collider->Serial());
  });
}

}  // namespace bt
