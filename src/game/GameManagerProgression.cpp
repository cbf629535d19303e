// The controller's theme operations and the win popup's hand-offs.
#include "game/GameManager.h"

void GameManager::ChangeTheme(int position) {
    UpdateTheme.Invoke(position);
}
