/*
 * Passes the shot length to the Vibrate overload that checks the switch.
 */
#include "audio/VibrationProcessor.h"

#include "audio/Vibration.h"

void VibrationProcessor::Shot() const { Vibration::Vibrate(kShotMilliseconds); }
