#pragma once
// The in-game user interface painter and tool bar.

#include <cstdint>

class GameUi {
  public:
    GameUi() = default;
    GameUi(const GameUi&) = delete;
    GameUi& operator=(const GameUi&) = delete;
};

extern uint8_t StatusShow;

// The per-frame painter of the map screen.
void GameUi_Paint();
