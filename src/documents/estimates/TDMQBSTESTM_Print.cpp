// TDMQBSTESTM: printing the estimate of the input screen.
#include "documents/estimates/TDMQBSTESTM.h"

#include "documents/estimates/QBPRESTM.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssStrUtils.h"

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

namespace {

// The sample estimate of the test print: four lines of goods, the last
// one with tax included.
void EsFillSample(TDMQBPRMSLIP* M)
{
    TSlip_Rec s{};
    s.EST_SEQ = 0;
    StrToFixed(s.EST_NO, 6, QStringLiteral("123456"));
    s.EST_YMD = 20010331;
    s.DLV_YMD = 20010425;
    s.CSTM_CD = 999999;
    StrToFixed(s.CSTM_NM, 32, QStringLiteral("得意先名□□□□□□□□□□□□"));
    StrToFixed(s.BRANCH_NM, 32, QStringLiteral("事業所名□□□□□□□□□□□□"));
    StrToFixed(s.TANTO_NM, 24, QStringLiteral("担当者□□□□□□□□□"));
    StrToFixed(s.AITE_TANTO, 32, QStringLiteral("先方担当□□□□□□□"));
    s.AITE_KEISHO = 2;
    StrToFixed(s.EST_KENMEI, 32, QStringLiteral("件名□□□□□□□□□□□□□□"));
    StrToFixed(s.DLV_PLACE, 20, QStringLiteral("□□□□□□□□□□"));
    StrToFixed(s.PAY_STYLE, 20, QStringLiteral("□□□□□□□□□□"));
    StrToFixed(s.YUKO_YMD, 20, QStringLiteral("平成13年 4月15日"));
    s.EST_GOKEI_GAK = Currency(61320);
    s.KW_EST_GOKEI_GAK = Currency(1110500);
    s.KW_EST_CMTX_GAK = Currency(500);
    s.SOTO_TRD_GAK = Currency(26400);
    s.SOTO_CMTX_GAK = Currency(1320);
    s.UTI_TRD_GAK = Currency(33600);
    s.UTI_CMTX_GAK = Currency(1600);
    s.EST_CMTX_GAK = Currency(2920);
    M->AddSlipRec(s);
    const TSlip_Rec r = M->GetSlipRec(0);
    const struct {
        const char* Cd;
        int Su, Prc, Gak, Iri, Shift;
    } lines[] = {{"001001", 10, 440, 4400, 100, 1}, {"001002", 20, 440, 8800, 200, 1},
                 {"001003", 30, 440, 13200, 24, 1}, {"001004", 40, 840, 33600, 50, 4}};
    int no = 0;
    for (const auto& l : lines) {
        TMeisai_Rec L{};
        L.MEISAI_NO = ++no;
        StrToFixed(L.INP_GOODS_CD, 16, QString::fromLatin1(l.Cd));
        StrToFixed(L.GOODS_CD, 16, QString::fromLatin1(l.Cd));
        StrToFixed(L.GOODS_NM, 40, QStringLiteral("商品名□□□□□□□□□□□□□"));
        StrToFixed(L.GOODS_TYPE, 20, QStringLiteral("規格□□□□□□□□"));
        StrToFixed(L.GOODS_UNIT, 6, QStringLiteral("□□□"));
        StrToFixed(L.MEISAI_OTLN, 40, QStringLiteral("行摘要□□□□□□□□□□"));
        L.KND_KAZEI = 1;
        L.CMTX_RIT = Currency(5);
        L.KND_SET_GOODS = 1;
        L.TRD_SU = Currency(l.Su);
        L.TRD_PRC1 = Currency(l.Prc);
        L.TRD_GAK = Currency(l.Gak);
        L.IRI_SU = Currency(l.Iri);
        L.KND_CMTX_SHIFT = l.Shift;
        MeisaiList_Add(r.Meisai_List, L);
    }
}

} // namespace

Word TDMQBSTESTM::TestPrint(bool IsHyosi, int /*Est_Seq*/, int Layout_Seq)
{
    RetKey = 0;
    DesignedLayoutMissing = false;
    std::unique_ptr<TDMQBPRMSLIP> M(new TDMQBPRMSLIP(this));
    M->Initialize();
    EsFillSample(M.get());
    // The fixed forms' test print reads the style's work row itself.
    if (!EsFixedForm(Connection(), Layout_Seq)) {
        DesignedLayoutMissing = true;
    } else if (IsHyosi) {
        std::unique_ptr<TFMQBPRESTMHYOSI> r(TFMQBPR_001::Create<TFMQBPRESTMHYOSI>(this));
        r->SetIsNeedLog(false);
        RetKey = r->Execute(M.get(), QStringLiteral("TEST"));
    } else {
        std::unique_ptr<TFMQBPRESTM> r(TFMQBPR_001::Create<TFMQBPRESTM>(this));
        r->SetIsNeedLog(false);
        RetKey = r->Execute(M.get(), QStringLiteral("TEST"));
    }
    M->ClearSlipList();
    return 13;
}
