#pragma once
// Lays its children out in a grid of equal cells (cellSize, spacing between cells), row by row or column
// by column from startCorner. The block of used cells is placed inside the padding by childAlignment; an
// incomplete last row or column starts at the block's start edge like the others.
// Its own min / preferred size: with FixedColumnCount that many columns and as many rows as needed;
// with FixedRowCount the reverse; Flexible prefers a square-ish block and fits its width.
#include <string>

#include "engine/LayoutGroup.h"
#include "engine/Math.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Sizes of the cells on the horizontal pass, positions of both axes on the vertical pass (only
    // positions, which no child's layout depends on).
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    std::string TypeName() const override { return "GridLayoutGroup"; }

  private:
    int ValidConstraintCount();
    void SetCellsAlongAxis(int axis);
    bool reportedBadCount_ = false;
};

}  // namespace engine
