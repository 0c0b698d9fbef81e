/*
 * Ties one callback to an item's abduction event and remembers the item, so that Release can undo
 * the subscription.
 */
#include "world/MoverLiftSwitch.h"

#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"

void MoverLiftSwitch::Listen(bt::Behaviour& mover, std::function<void()> switchOff) {
  // Without this, a second Listen would leave the earlier subscription behind.
  Release();
  AbductedItem* item = mover.GetEntity().GetBehaviourInParent<AbductedItem>();
  if (!item) return;
  item->AbductedChange.Subscribe(this, std::move(switchOff));
  m_item = item;
}

void MoverLiftSwitch::Release() {
  if (AbductedItem* item = m_item.Get()) item->AbductedChange.Unsubscribe(this);
  m_item.Reset();
}
