/*
 * Draws a duration once at the start, then counts it down by frame time until the activity
 * succeeds.
 */
#include "bots/BotStayActivity.h"
#include "platform/core/Engine.h"

#include "platform/core/Random.h"

void BotStayActivity::SetStay() {
  stayTimer = GetRandom().Range(m_minStayTime, m_maxStayTime);
  MarkStarted();
}

void BotStayActivity::Stay() {
  if (stayTimer > 0.0f) stayTimer -= GetTime().DeltaTime();
  if (stayTimer <= 0.0f) Succeed();
}
