// Least definitions until the real ones land.
#include "audio/audio.h"

bool HasAuditionSwitch() { return false; }
void PlaySe_Decide() {}
void PlaySe_Cancel() {}
void PlaySe6_Throttled() {}
void PlaySe9_Throttled() {}
