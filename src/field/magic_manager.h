#pragma once
// The effect pool: projectiles, spells and special actions.

class MagicManager {
  public:
    MagicManager() = default;
    MagicManager(const MagicManager&) = delete;
    MagicManager& operator=(const MagicManager&) = delete;

    // One frame of every live effect.
    void move();
    void paint();
};
