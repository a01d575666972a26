#include "mainwin/ColumnMoves.h"

#include "util/modValue.h"

#include <utility>

namespace columns {

namespace {
// A row the operator may change: any in use but the fixed first one.
bool changeable(int row, int count) { return row >= 1 && row < count && row < kMaxColumns; }
}  // namespace

bool MoveUp(ColumnList& table, int row, int count) {
    if (!changeable(row - 1, count) || !changeable(row, count)) return false;
    std::swap(table[row - 1], table[row]);
    return true;
}

bool MoveDown(ColumnList& table, int row, int count) {
    if (!changeable(row, count) || !changeable(row + 1, count)) return false;
    std::swap(table[row], table[row + 1]);
    return true;
}

bool SetShown(ColumnList& table, int row, int count, bool shown) {
    if (!changeable(row, count)) return false;
    table[row].Hide = static_cast<int16_t>(val::VbBool(!shown));
    return true;
}

}  // namespace columns
