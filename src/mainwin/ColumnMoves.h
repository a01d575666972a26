#pragma once
// The edits of the column dialog on its copy of the column table. The first column (the camera
// name) is fixed: it neither moves nor hides, and no column takes its place. A column's key,
// caption, width and hide flag always move together. Each returns false, changing nothing, when
// the edit cannot apply to the row (count: the columns in use).
#include "settings/modGlobal.h"

namespace columns {

bool MoveUp(ColumnList& table, int row, int count);                // rows 2 and on
bool MoveDown(ColumnList& table, int row, int count);              // rows 1 to the last but one
bool SetShown(ColumnList& table, int row, int count, bool shown);  // rows 1 and on

}  // namespace columns
