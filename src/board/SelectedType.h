#pragma once
// The direction of a board selection. On this board "Horizontal" means the tiles share the column y
// (the row x changes), "Vertical" that they share the row x (y changes), and "Diagonal" that both
// change by the same amount.
enum class SelectedType { None = 0, Horizontal = 1, Vertical = 2, Diagonal = 3 };
