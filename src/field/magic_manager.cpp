// Least effect pool: no effects yet.
#include "field/magic_manager.h"

void MagicManager::move() {}
void MagicManager::paint() {}
