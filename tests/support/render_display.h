#pragma once
// A headless display device for rendering tests: platform up, a window record of the given client
// size, the device made by InitD3D. Tears it all down again.
#include "platform/app.h"

class RenderDisplay {
  public:
    explicit RenderDisplay(int clientW = 1280, int clientH = 960, AppOptions options = Options());
    ~RenderDisplay();
    RenderDisplay(const RenderDisplay&) = delete;
    RenderDisplay& operator=(const RenderDisplay&) = delete;
    static AppOptions Options();
    int InitResult() const { return m_init; }
    bool Ok() const { return m_init == 0; }

  private:
    int m_init = -1;
};
