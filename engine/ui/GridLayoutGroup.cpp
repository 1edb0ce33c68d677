/*
 * Sizes and places children in a uniform grid; the children's own sizes play no part.
 * ComputeTotals reports how much room the grid wants on each axis, and SetLayout later divides the
 * rectangle it is given into columns and rows. Both derive the cell counts from the constraint,
 * and a constraintCount below 1 is treated as 1.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int CeilDiv(int a, int b) {
    // Rounds up so that a partly filled line still counts: 7 children in lines of 3 need (7 + 2) /
    // 3 = 3 lines.
    return b <= 0 ? a : (a + b - 1) / b;
}
}  // namespace

LayoutGroup::Totals GridLayoutGroup::ComputeTotals(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    int count = std::max(1, constraintCount);
    Totals t;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minCols = prefCols = CeilDiv(n, count);
        } else {
            // Without a constraint the preferred shape is roughly square: 7 children give
            // ceil(2.65) = 3 columns, while the minimum stays at one column.
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        // Each column brings one spacing, and the last one is taken off again: 3 columns of 100
        // with spacing 10 need 110 * 3 - 10 = 320 plus padding.
        t.min = padding.horizontal() + (cellSize.x + spacing.x) * minCols - spacing.x;
        t.preferred = padding.horizontal() + (cellSize.x + spacing.x) * prefCols - spacing.x;
        return t;
    }
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        // The row count depends on how many columns fit the current width, so the width must be
        // settled before the vertical totals are asked for.
        float width = rectTransform()->rect().width;
        int cellsX =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    std::max(cellSize.x + spacing.x, 0.001f))));
        minRows = CeilDiv(n, cellsX);
    }
    t.min = t.preferred = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    return t;
}

void GridLayoutGroup::SetLayout(const UIRect& rect) {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int count = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        if (n > cellsX) cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        if (n > cellsY) cellsX = CeilDiv(n, cellsY);
    } else {
        auto fit = [&](int axis) {
            float step = cellSize[axis] + spacing[axis];
            if (step <= 0.f) return INT_MAX;
            float pad = axis == 0 ? padding.horizontal() : padding.vertical();
            // Adding one spacing makes up for the last cell having none after it: 320 wide, cell
            // 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps float rounding from losing a
            // cell that fits exactly.
            return std::max(
                1, static_cast<int>(std::floor((rect.size()[axis] - pad + spacing[axis] + 0.001f) / step)));
        };
        cellsX = fit(0);
        cellsY = fit(1);
    }
    // Relies on the order of the Corner values: the remainder is 1 for the right corners, the
    // quotient is 1 for the lower ones.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts the columns really occupied, so 2 children in a grid of 5 fixed columns are
        // aligned as a block 2 wide. perMain keeps the full count, as it decides where a line
        // wraps.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMain));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMain));
    }
    Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x, rect), GetStartOffset(1, required.y, rect));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMain;
            y = i / perMain;
        } else {
            x = i / perMain;
            y = i % perMain;
        }
        // Mirrors the index within the occupied block: with 3 columns, the first child moves from
        // column 0 to column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, rect, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, rect, cellSize.y);
    }
}

}  // namespace engine
