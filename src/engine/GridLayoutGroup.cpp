/*
 * Measures a grid of equal cells and places the children in it. The two input methods turn the
 * child count, the constraint and the cell size into the group's own width and height;
 * SetCellsAlongAxis then sizes the children on the horizontal pass and positions them on the
 * vertical one. In Flexible mode the row count comes from the group's current width, so that width
 * has to be settled before the vertical input is computed.
 */
#include "engine/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
}  // namespace

// Callers divide by the result, so it must not be below 1. A bad count is logged once per group,
// because reportedBadCount_ is not cleared again.
int GridLayoutGroup::ValidConstraintCount() {
    if (constraintCount >= 1) return constraintCount;
    if (!reportedBadCount_ && constraint != Constraint::Flexible) {
        reportedBadCount_ = true;
        std::string where = gameObject() ? gameObject()->Path() : std::string("?");
        Log::Error("GridLayoutGroup on " + where + ": constraintCount " + std::to_string(constraintCount) +
                   " is below 1; using 1");
    }
    return 1;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ValidConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows give 2.333 and so 3 columns. Taking off
        // 0.001 keeps a quotient a hair above a whole number from adding an empty column.
        minColumns = preferredColumns = CeilToInt(n / static_cast<float>(ValidConstraintCount()) - 0.001f);
    } else {
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(n)));
    }
    float h = static_cast<float>(padding.horizontal());
    // Each column counts one gap, so the surplus one is taken off: 3 columns of 100 with spacing
    // 10 need 110 * 3 - 10 = 320 plus padding.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          h + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(n / static_cast<float>(ValidConstraintCount()) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = ValidConstraintCount();
    } else {
        float width = rectTransform() ? rectTransform()->size().x : 0;
        float step = cellSize.x + spacing.x;
        // The last column needs no gap after it, hence the added spacing: 320 without padding,
        // cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from being
        // floored to 2. A step of zero or less cannot be divided by, so all children share one
        // row.
        int cellCountX =
            step <= 0 ? std::max(1, n)
                      : std::max(1, FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) / step));
        minRows = CeilToInt(n / static_cast<float>(cellCountX));
    }
    float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions follow on the vertical pass.
        for (RectTransform* child : children) SetChildSize(child, cellSize);
        return;
    }
    RectTransform* self = rectTransform();
    // With no children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (!self || n == 0) return;
    Vector2 size = self->size();

    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = ValidConstraintCount();
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = ValidConstraintCount();
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        if (cellSize.x + spacing.x <= 0)
            cellCountX = INT_MAX;
        else
            cellCountX = std::max(1, FloorToInt((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                (cellSize.x + spacing.x)));
        if (cellSize.y + spacing.y <= 0)
            cellCountY = INT_MAX;
        else
            cellCountY = std::max(
                1, FloorToInt((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y)));
    }

    // The Corner value splits into two flags: LowerLeft = 2 gives cornerX 0 and cornerY 1, so only
    // the rows are mirrored.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;

    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, n);
        // A fixed row count is kept even when not all rows fill: 4 children in 3 rows get 2
        // columns and occupy 2 rows, but the block stays 3 rows high, as in the vertical input.
        if (constraint == Constraint::FixedRowCount)
            actualCellCountY = std::min(cellCountY, n);
        else
            actualCellCountY = std::clamp(cellCountY, 1, CeilToInt(n / static_cast<float>(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, n);
        if (constraint == Constraint::FixedColumnCount)
            actualCellCountX = std::min(cellCountX, n);
        else
            actualCellCountX = std::clamp(cellCountX, 1, CeilToInt(n / static_cast<float>(cellsPerMainAxis)));
    }

    Vector2 requiredSpace{actualCellCountX * cellSize.x + (actualCellCountX - 1) * spacing.x,
                          actualCellCountY * cellSize.y + (actualCellCountY - 1) * spacing.y};
    Vector2 startOffset{GetStartOffset(0, requiredSpace.x, size.x),
                        GetStartOffset(1, requiredSpace.y, size.y)};

    for (int i = 0; i < n; ++i) {
        int positionX, positionY;
        if (startAxis == Axis::Horizontal) {
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Mirrors the index within the block: with 3 columns, column 0 becomes 2, so an incomplete
        // row starts at the right edge.
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        SetChildAlongAxis(children[i], 0, startOffset.x + (cellSize.x + spacing.x) * positionX, cellSize.x);
        SetChildAlongAxis(children[i], 1, startOffset.y + (cellSize.y + spacing.y) * positionY, cellSize.y);
    }
}

}  // namespace engine
