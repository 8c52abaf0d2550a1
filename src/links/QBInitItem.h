#pragma once
// TDMInitItem: puts the account items, the account codes of the trade kinds
// and of the control row, and the banks' account codes back to the initial
// settings when the link leaves the newest generation (whose account codes
// differ). The initial settings are those of a new company: a template
// database is made from the program's schema in a folder of this run's own,
// opened as the second connection "DB_QBSUB", read and removed again.
// Execute runs inside the caller's transaction on the company connection
// and lets every error pass to it, so that a failed reset stores nothing.
#include "util/TDM_001.h"

#include <QString>

class TDMInitItem : public TDM_001 {
public:
    explicit TDMInitItem(TComponent* AOwner = nullptr);
    ~TDMInitItem() override;

    // Raises Exception when the template cannot be made or opened.
    void Execute();
};
