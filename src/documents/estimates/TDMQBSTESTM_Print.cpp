// TDMQBSTESTM: printing the estimate of the input screen.
#include "documents/estimates/TDMQBSTESTM.h"

#include "documents/estimates/QBPRESTM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "slips/TDMQBPRMSLIP.h"

#include <memory>

namespace {

// Whether layout Seq prints on the maker's fixed form. A layout without a
// row counts as the fixed form: the company's own designed layouts are
// the rows that say otherwise.
bool EsFixedForm(TFDConnection* C, int Seq)
{
    const QVariant v = C->ExecSQLScalar(QStringLiteral("SELECT IS_VRM_FORM FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq});
    return !v.isValid() || v.isNull() || v.toInt() == 1;
}

} // namespace

void TDMQBSTESTM::PrtEstm(TDMQBPRMSLIP* LK_PRMSLIP, int /*IsHyosi*/)
{
    RetKey = 0;
    DesignedLayoutMissing = false;
    if (!LK_PRMSLIP || LK_PRMSLIP->GetSlipCount() == 0)
        return;
    TFDConnection* C = Connection();
    int layout = 0, hyosiLayout = 0;
    bool hyosi = false;
    {
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->Connection = C;
        q->SQL->SetText(QStringLiteral(
            "SELECT LAYOUT_SEQ, IS_EST_PRT_HYOSI, HYOSI_LAYOUT_SEQ FROM QB_ESSTYLE WHERE EST_SEQ = 0"));
        q->Open();
        if (!q->Eof()) {
            layout = q->Fields(0)->GetAsInteger();
            hyosi = q->Fields(1)->GetAsInteger() == 1;
            hyosiLayout = q->Fields(2)->GetAsInteger();
        }
    }
    // The cover sheet's designed layout is the only thing of the cover
    // step this version cannot print: it is reported and the estimate
    // follows.
    if (hyosi) {
        if (EsFixedForm(C, hyosiLayout)) {
            std::unique_ptr<TFMQBPRESTMHYOSI> r(TFMQBPR_001::Create<TFMQBPRESTMHYOSI>(this));
            RetKey = r->Execute(LK_PRMSLIP, QStringLiteral("REAL"));
        } else {
            DesignedLayoutMissing = true;
        }
        if (RetKey == 3)
            return;
    }
    if (!EsFixedForm(C, layout)) {
        DesignedLayoutMissing = true;
        return;
    }
    std::unique_ptr<TFMQBPRESTM> r(TFMQBPR_001::Create<TFMQBPRESTM>(this));
    RetKey = r->Execute(LK_PRMSLIP, QStringLiteral("REAL"));
}
