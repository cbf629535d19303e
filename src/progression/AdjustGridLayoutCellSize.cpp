/*
 * Works out one scale from a measured width and writes it to the children of the grid's object.
 * Start ties that calculation to the screen-change event once, and does nothing when no
 * DeviceScreenChanged exists yet. The listener captures a weak token beside the raw pointer, so a
 * call after this component is gone stops before touching it.
 */
#include "progression/AdjustGridLayoutCellSize.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/DeviceScreenChanged.h"

void AdjustGridLayoutCellSize::Start() {
    if (subscribed_ || !DeviceScreenChanged::instance) return;
    subscribed_ = true;
    std::weak_ptr<bool> alive = alive_;
    DeviceScreenChanged::instance->OnScreenChangedUpdate.AddListener([this, alive] {
        if (!alive.expired() && gameObject()->activeInHierarchy()) OnScreenChangedUpdate();
    });
}

void AdjustGridLayoutCellSize::OnScreenChangedUpdate() {
    if (!rectCaculator || !grid) {
        engine::Log::Error("[AdjustGridLayoutCellSize] " + gameObject()->name +
                           " needs a measuring rect and a grid");
        return;
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectCaculator);
    const float width = rectCaculator->rect().width;
    const int columns = grid->constraint == engine::GridLayoutGroup::Constraint::Flexible
                            ? 1
                            : std::max(1, grid->constraintCount);
    // A zero or negative cell width stops here, before the division, and leaves the last scale in
    // place.
    const float cellWidth = grid->cellSize.x;
    if (cellWidth <= 0) {
        engine::Log::Error("[AdjustGridLayoutCellSize] " + gameObject()->name +
                           ": the grid's cells have no width");
        return;
    }
    // Whole-number division: with padding 20 + 20, width 1000, 4 columns and cells 200 wide, scale
    // is (1000 - 20) / 4 / 200 = 1.225.
    const int margins = (grid->padding.left + grid->padding.right) / 2;
    scale = (width - static_cast<float>(margins)) / static_cast<float>(columns) / cellWidth;
    engine::GameObject* holder = grid->gameObject();
    for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->rectTransform()->SetLocalScale(scale);
}
