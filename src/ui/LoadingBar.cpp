#include "ui/LoadingBar.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/SceneLoader.h"

namespace Ravelin {

void LoadingBar::Update() {
  SceneLoader* loader = SceneLoader::Instance();
  if (!loader) return;
  const float target = loader->Progress();
  // Never back: a later load's report cannot empty a bar that has filled.
  if (target > m_shown) m_shown = std::min(target, m_shown + kFillRate * GetTime().UnscaledDeltaTime());
  if (!fill) return;
  // Empty, no fill is drawn: its round ends alone would read as a first step done.
  fill->SetEnabled(m_shown > 0.0f);
  bt::RectTransform& rect = fill->GetRectTransform();
  rect.SetSizeDelta({minWidth + (fullWidth - minWidth) * m_shown, rect.SizeDelta().y});
}

}  // namespace Ravelin
