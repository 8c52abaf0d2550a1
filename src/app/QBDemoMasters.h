#pragma once
// The small set of masters the demo company starts with, so that a slip can
// be entered at once (the trade kinds are those every new company has):
// customers with their closing days, suppliers, staff, one warehouse and goods with prices and stock,
// each visible to the access group of the demo administrator, and the
// month rows the posting adds to.
class TFDConnection;

// Writes the masters inside the caller's transaction on Db (the month rows
// QB_MOSINFO must be there already). Raises on a database error.
void FillDemoMasters(TFDConnection* Db);
