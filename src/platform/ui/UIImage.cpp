/*
 * Limits the fill amount to 0..1, so 1.3 becomes 1.
 */
#include "platform/ui/UIImage.h"

#include "platform/core/Math.h"

namespace bt {

void UIImage::SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }

}  // namespace bt
