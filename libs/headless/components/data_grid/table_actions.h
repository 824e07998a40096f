// The keyboard commands a host may bind in a data grid's key context "DataGrid", registered as
// "table::<Name>". The grid binds no key to them and gives them no behaviour of its own.
#pragma once

#include "dore/action/action.h"

namespace headless::table {

DORE_ACTION(table, SelectNextRow);
DORE_ACTION(table, SelectNextColumn);
DORE_ACTION(table, SelectPreviousRow);
DORE_ACTION(table, SelectPreviousColumn);
DORE_ACTION(table, Cancel);

}  // namespace headless::table
