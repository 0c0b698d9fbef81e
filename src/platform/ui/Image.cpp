/*
 * Clamps a new fill amount to the range 0 to 1.
 */
#include "platform/ui/Image.h"

#include "platform/core/Math.h"

namespace bt {

void Image::SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }

}  // namespace bt
