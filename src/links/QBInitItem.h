#pragma once
// TDMInitItem: puts the account items, the account codes of the trade kinds
// and of the control row, and the banks' account codes back to the initial
// settings when the link leaves the newest generation (whose account codes
// differ). The initial settings are the program's standard accounts: a
// template database is made from the program's schema with them in a
// folder of this run's own, opened as the second connection "DB_QBSUB",
// read and removed again.
// Execute runs inside the caller's transaction on the company connection
// and lets every error pass to it, so that a failed reset stores nothing.
//
// The reset takes from the template only what it holds: a template without
// account items leaves the company's own in place, a trade kind keeps its
// accounts unless the template's names an account that the template holds, and the control row keeps its
// receivable and payable codes unless the template gives some. The company
// never loses its account settings to an empty template.
#include "util/TDM_001.h"

#include <QString>
#include <functional>

class TDMInitItem : public TDM_001 {
public:
    explicit TDMInitItem(TComponent* AOwner = nullptr);
    ~TDMInitItem() override;

    // Raises Exception when the template cannot be made or opened.
    void Execute();

    // Makes the template database file (a new company's database with the
    // standard accounts); the tests put a template of their own in its place.
    std::function<void(const QString& File)> MakeTemplate;
};
