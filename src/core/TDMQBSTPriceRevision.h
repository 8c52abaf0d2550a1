#pragma once
// TDMQBSTPriceRevision: the storing of a reserved price revision. The
// company sets one revision date (QB_CTRLINFO.NEXT_PRC_REVISION_YMD) and
// reserves new selling prices of goods (QB_GODSRSVU, one row per goods and
// price number) and new customer prices (QB_GODSRSVT, one row per customer
// and goods). Once the working date has reached the revision date the main
// menu creates this module and calls Execute, which asks the user and then,
// in one transaction, moves the reserved prices into the goods master and
// QB_GODSPRCE, deletes the reservations, records the run in QB_GODSPREV and
// sets the revision date back to 0.
//
// All prices are stored times 10000.
#include "util/TDM_001.h"

#include <QString>
#include <functional>

// How the module talks to the user. Question: Yes/No, answers true for Yes;
// Info and Error: an OK box, the answer is ignored. Tests install their own
// to read the texts and answer; an empty function restores the message
// boxes of the shell. The module never asks while its transaction is open.
enum class TPriceRevisionMsgKind { Question, Info, Error };
using TPriceRevisionMessageFunc = std::function<bool(TPriceRevisionMsgKind Kind, const QString& Msg)>;
void SetPriceRevisionMessageFunc(TPriceRevisionMessageFunc Func);

// The operation-log entry of a run ("単価改定(%S分)" with the revision
// date), written inside the storing transaction so that a rollback leaves
// no entry. The operation log comes with a later part; until one is
// installed nothing is written.
using TPriceRevisionLogFunc = std::function<void(const QString& Note)>;
TPriceRevisionLogFunc SetPriceRevisionLogFunc(TPriceRevisionLogFunc Func);

class TDMQBSTPriceRevision : public TDM_001 {
public:
    explicit TDMQBSTPriceRevision(TComponent* AOwner = nullptr);
    ~TDMQBSTPriceRevision() override;

    // Whether the logged-in role may apply a revision: an update right in
    // one of the goods menus "H3_1", "H3_3", "H3_4", "H3_7".
    static bool CanExecute();

    // The revision date when it is set and the working date
    // (TLK_EXEINFO.WorkYmd) has reached it, else 0.
    int DueRevisionYmd();

    // Without the update right nothing happens. When a revision is due:
    // asks; No tells when the question comes again; Yes stores (Apply) and
    // tells "単価を更新しました。", or rolls back and tells the failure.
    // True only when the revision was stored.
    bool Execute();

    // The storing itself, in one transaction of its own under the
    // serialising lock row; RevisionYmd: the revision date the user
    // confirmed. Raises after rolling back when anything fails (also when
    // the lock row cannot be taken or the date changed meanwhile).
    void Apply(int RevisionYmd);
};
