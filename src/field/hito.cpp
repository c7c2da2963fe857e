// The unit record: set-up, character pictures, frame choice and painting.
#include "field/hito.h"

#include "platform/gfx.h"

Hito::~Hito() {
    if (pOwnTex) GfxReleaseTexture(pOwnTex);
    pOwnTex = nullptr;
}
