#pragma once
// The condition dialogs the ledger inquiry opens: the slip inquiry's and the
// e-book ledgers'. An empty entry opens the dialog itself; tests fill them
// in to answer the dialogs.
#include "core/QBMasterRecords.h"
#include "platform/vcl/Classes.h"

#include <functional>

struct TQBLedgerInquiryHooks {
    // TFMQBAPSLIP.Execute(min date, max date, var working record, var
    // initial record): 13 with LK edited, else 3 and LK untouched. Empty:
    // the slip inquiry's condition dialog.
    std::function<Word(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN)> SlipCondition;
    // TFMQBMBAPSLIP.Execute, the condition dialog of the e-book ledgers,
    // with the same arguments and answers. Empty: the dialog of this part.
    std::function<Word(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN)> EBookSlipCondition;
};
TQBLedgerInquiryHooks& QBLedgerInquiryHooks();

// The ordinary slip condition dialog through the hook (see above).
Word QBLedgerSlipCondition(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN);
// The e-book condition dialog (the hook when filled in, else
// TFMQBMBAPSLIP).
Word QBLedgerEBookSlipCondition(TComponent* Owner, int MinYmd, int MaxYmd, TLK_APIPDT& LK, TLK_APIPDT& IN);
