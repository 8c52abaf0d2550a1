#include "links/QBDMPastSlip.h"

#include "core/TDM_MOSINFO.h"
#include "links/QBSTKWSLIP.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"

#include <cstring>
#include <map>
#include <memory>

namespace {

int PastCmpMeisai(const TPastMeisaiRec& A, const TPastMeisaiRec& B)
{
    return KwCompareJournalLines(A.JIDO_SIWAKE_NO, A.DENPYO_ID, A.MEISAI_NO, B.JIDO_SIWAKE_NO, B.DENPYO_ID, B.MEISAI_NO);
}

bool PastLowersTotal(int TradeType, const QString& WTax)
{
    switch (TradeType) {
    case 110: case 120: case 210: case 220: case 510: case 520: case 610: case 620: return true;
    case 290: return WTax == QLatin1String("11");
    default: return false;
    }
}

// The columns of a posted line that the per-row work reads.
#define PAST_ROW_FIELDS(X) X(BANK_NM) X(CC_ITEM_CD) X(CC_ITEM_NM) X(CC_SITM_CD) X(CLSS_CD) X(CMTX_RIT) X(CSTM_CAT) \
    X(DC_ITEM_CD) X(DC_ITEM_NM) X(DC_SITM_CD) X(DENPYO_ID) X(JIDO_SIWAKE_NO) X(KIND) X(KND_CLSS_CD_SLIP) \
    X(KND_CMTXACC) X(KND_DENPYO_INP) X(KND_KW_CNV) X(KND_UPD_DEL) X(KW_CMTX_GAK) X(KW_TRD_GAK) X(MEISAI_NO) \
    X(QB_WTAX) X(SLIP_NO) X(TANTO_CD) X(TRADE_NM) X(TRADE_SEQ) X(TRADE_TYPE) X(TRD_YMD) X(WTAX)

} // namespace

int KwCompareJournalLines(int ANo, const char16_t* AId, int ALine, int BNo, const char16_t* BId, int BLine)
{
    if (ANo != BNo)
        return ANo < BNo ? -1 : 1;
    // code units in order, as QString::compare orders them, without copies
    for (int i = 0; i < 18; ++i) {
        if (AId[i] != BId[i])
            return AId[i] < BId[i] ? -1 : 1;
        if (AId[i] == 0)
            break;
    }
    if (ALine != BLine)
        return ALine < BLine ? -1 : 1;
    return 0;
}

bool PastSlipCrosswise(int TradeType, int UpdDel, int KwCnv, const QString& WTax)
{
    const bool bill = IsBillTradeKind(TradeType) || IsDensaiTradeKind(TradeType);
    return (bill && (UpdDel == 3 || UpdDel == 5 || KwCnv == 1)) || (TradeType == 290 && WTax == QLatin1String("11"));
}

bool PastSlipNegated(int TradeType, int UpdDel, int KwCnv, const QString& WTax)
{
    const bool bill = IsBillTradeKind(TradeType) || IsDensaiTradeKind(TradeType);
    bool neg = bill ? (UpdDel == 3 || UpdDel == 5) : KwCnv == 1;
    if (PastLowersTotal(TradeType, WTax))
        neg = !neg;
    return neg;
}

TDMPastSlip::TDMPastSlip(TComponent* AOwner) : TDM_001(AOwner)
{
    DataModuleCreate(this);
}

TDMPastSlip::~TDMPastSlip()
{
    DataModuleDestroy(this);
}

void TDMPastSlip::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    SiwakeList = new TObj_List(int(sizeof(TPastSiwakeRec)));
    MeisaiList = new TObj_List(int(sizeof(TPastMeisaiRec)));
}

void TDMPastSlip::DataModuleDestroy(TObject* Sender)
{
    TDM_001::DataModuleDestroy(Sender);
    delete SiwakeList;
    delete MeisaiList;
    SiwakeList = MeisaiList = nullptr;
}

void TDMPastSlip::InitAPRec(TAPPastMeisaiRec& ARec) const
{
    ARec = TAPPastMeisaiRec{};
    if (DM_MOSINFO) {
        ARec.START_YMD = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
        ARec.END_YMD = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    }
}

void TDMPastSlip::SetAPRecByRecNO(TAPPastMeisaiRec& ARec) const
{
    const int rec = ARec.REC_NO;
    ARec = TAPPastMeisaiRec{};
    ARec.REC_NO = rec;
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(QStringLiteral("SELECT START_YMD, END_YMD, ST_JIDO_SIWAKE_NO, ED_JIDO_SIWAKE_NO FROM QB_SLIPFILE"
                                   " WHERE REC_NO = :REC_NO"));
    q->ParamByName(QStringLiteral("REC_NO"))->SetAsInteger(rec);
    q->Open();
    if (!q->IsEmpty()) {
        ARec.START_YMD = q->FieldByName(QStringLiteral("START_YMD"))->GetAsInteger();
        ARec.END_YMD = q->FieldByName(QStringLiteral("END_YMD"))->GetAsInteger();
        ARec.START_NO = q->FieldByName(QStringLiteral("ST_JIDO_SIWAKE_NO"))->GetAsInteger();
        ARec.END_NO = q->FieldByName(QStringLiteral("ED_JIDO_SIWAKE_NO"))->GetAsInteger();
    }
    q->Close();
}

QString TDMPastSlip::SelectionSql(bool Sales, const TAPPastMeisaiRec& APRec, const QString& Restriction)
{
    QString numbers;
    if (APRec.REC_NO > 0) {
        // a file whose numbers ran past 999999 and went on with 1 holds the
        // numbers outside the gap between its end and its start
        numbers = APRec.END_NO < APRec.START_NO ? QStringLiteral(" AND M.JIDO_SIWAKE_NO NOT BETWEEN :GAP_ST AND :GAP_ED")
                                                : QStringLiteral(" AND M.JIDO_SIWAKE_NO BETWEEN :ST_NO AND :ED_NO");
    } else {
        if (APRec.START_NO > 0)
            numbers += QStringLiteral(" AND M.JIDO_SIWAKE_NO >= :ST_NO");
        if (APRec.END_NO > 0)
            numbers += QStringLiteral(" AND M.JIDO_SIWAKE_NO <= :ED_NO");
    }
    // A line of a trade kind deleted since still belongs to its journal.
    return QStringLiteral(
               "SELECT D.DENPYO_ID, D.SLIP_NO, D.TRD_YMD, D.KND_KW_CNV, D.KND_UPD_DEL, D.KND_DENPYO_INP, D.KND_CMTXACC,"
               " D.KND_CLSS_CD_SLIP, H.BANK_NAME AS BANK_NM, D.CLSS_CD, D.CSTM_CAT, D.TANTO_CD, M.TRADE_SEQ, M.TRADE_TYPE,"
               " M.MEISAI_NO, M.KIND, M.KW_TRD_GAK, M.KW_CMTX_GAK, M.CMTX_RIT, M.DC_ITEM_NM, M.DC_ITEM_CD, M.DC_SITM_CD,"
               " M.CC_ITEM_NM, M.CC_ITEM_CD, M.CC_SITM_CD, M.WTAX, M.QB_WTAX, M.JIDO_SIWAKE_NO, T.TRADE_NM"
               " FROM %1 D INNER JOIN %2 M ON M.DENPYO_ID = D.DENPYO_ID"
               " LEFT JOIN QB_TRADKIND T ON T.TRADE_SEQ = M.TRADE_SEQ"
               " LEFT JOIN QB_BANKHIST H ON H.BANK_HIST_SEQ = D.BANK_HIST_SEQ"
               " WHERE M.JIDO_SIWAKE_NO > 0 AND D.KND_KW_CNV IN (1, 2) AND D.TRD_YMD BETWEEN :ST_YMD AND :ED_YMD%3%4"
               " ORDER BY M.JIDO_SIWAKE_NO, D.DENPYO_ID, M.MEISAI_NO")
        .arg(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"),
             Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"), numbers, Restriction);
}

void TDMPastSlip::MakeList(const TAPPastMeisaiRec& APRec)
{
    SiwakeList->Clear();
    MeisaiList->Clear();
    // One pass a side: the department kind of each slip is read with it, so
    // a journal whose slips were entered under different kinds stays one
    // journal with its whole sum.
    CollectSide(true, APRec, KwLinkRestriction(true));
    CollectSide(false, APRec, KwLinkRestriction(false));
    // each side comes in line order: a sort only where the sides interleave
    MeisaiList->SetCompareItemsOf<TPastMeisaiRec>(PastCmpMeisai);
    bool sorted = true;
    for (int i = 1; sorted && i < MeisaiList->Count(); ++i)
        sorted = PastCmpMeisai(*static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(i - 1)),
                               *static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(i))) <= 0;
    if (!sorted)
        MeisaiList->Sort();
    // each journal's first line, searching on from the previous match
    int from = 0;
    for (int i = 0; i < SiwakeList->Count(); ++i) {
        auto& s = *static_cast<TPastSiwakeRec*>(SiwakeList->ItemPtr(i));
        s.TOP_DENPYO_IDX = -1;
        for (int k = from; k < MeisaiList->Count(); ++k) {
            const auto& m = *static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(k));
            if (m.JIDO_SIWAKE_NO == s.JIDO_SIWAKE_NO) {
                s.TOP_DENPYO_IDX = k;
                from = k + 1;
                break;
            }
            if (m.JIDO_SIWAKE_NO > s.JIDO_SIWAKE_NO)
                break;
        }
    }
}

void TDMPastSlip::CollectSide(bool Sales, const TAPPastMeisaiRec& APRec, const QString& Restriction)
{
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(SelectionSql(Sales, APRec, Restriction));
    q->ParamByName(QStringLiteral("ST_YMD"))->SetAsInteger(APRec.START_YMD);
    q->ParamByName(QStringLiteral("ED_YMD"))->SetAsInteger(APRec.END_YMD);
    if (TParam* p = q->FindParam(QStringLiteral("ST_NO")))
        p->SetAsInteger(APRec.START_NO);
    if (TParam* p = q->FindParam(QStringLiteral("ED_NO")))
        p->SetAsInteger(APRec.END_NO);
    if (TParam* p = q->FindParam(QStringLiteral("GAP_ST")))
        p->SetAsInteger(APRec.END_NO + 1);
    if (TParam* p = q->FindParam(QStringLiteral("GAP_ED")))
        p->SetAsInteger(APRec.START_NO - 1);
    if (TParam* p = q->FindParam(QStringLiteral("CD")))
        p->SetAsInteger(KwLoginLinkCode());
    q->Open();
    struct {
#define PAST_FIELD_DECL(N) TField* N = nullptr;
        PAST_ROW_FIELDS(PAST_FIELD_DECL)
#undef PAST_FIELD_DECL
    } F;
#define PAST_FIELD_FIND(N) F.N = q->FieldByName(QStringLiteral(#N));
    PAST_ROW_FIELDS(PAST_FIELD_FIND)
#undef PAST_FIELD_FIND

    // The journals of this side in number order; the rows come in that order.
    std::map<int, TPastSiwakeRec> journals;
    for (int i = 0; i < SiwakeList->Count(); ++i) {
        const auto& s = *static_cast<const TPastSiwakeRec*>(SiwakeList->ItemPtr(i));
        journals.emplace(s.JIDO_SIWAKE_NO, s);
    }
    TPastSiwakeRec* cur = nullptr;
    for (q->First(); !q->Eof(); q->Next()) {
        const int no = F.JIDO_SIWAKE_NO->GetAsInteger();
        if (!cur || cur->JIDO_SIWAKE_NO != no) {
            auto [it, fresh] = journals.try_emplace(no);
            cur = &it->second;
            if (fresh) {
                std::memset(static_cast<void*>(cur), 0, sizeof *cur);
                cur->JIDO_SIWAKE_NO = no;
            }
        }
        const int tradeType = F.TRADE_TYPE->GetAsInteger();
        const int updDel = F.KND_UPD_DEL->GetAsInteger();
        const int kwCnv = F.KND_KW_CNV->GetAsInteger();
        const QString wtax = F.WTAX->GetAsString();
        const QString wtax2 = wtax.left(2);
        // the descriptive fields: the journal's last line gives them
        cur->TRD_YMD = F.TRD_YMD->GetAsInteger();
        StrToFixed(cur->WTAX, 2, wtax2);
        cur->KIND = (wtax.trimmed() == QLatin1String("1") || wtax == QLatin1String("11")) ? F.KIND->GetAsInteger() : 0;
        const QString bank = F.BANK_NM->GetAsString();
        StrToFixed(cur->DC_ITEM_KOZA, 42, tradeType == 402 ? bank : QString());
        StrToFixed(cur->CC_ITEM_KOZA, 42, tradeType == 802 ? bank : QString());
        const Currency rit = F.CMTX_RIT->GetAsCurrency() / Currency(100);
        cur->CMTX_RIT = rit;
        cur->KND_CMTXACC = F.KND_CMTXACC->GetAsInteger();
        cur->QB_WTAX = F.QB_WTAX->GetAsInteger();
        cur->KND_DENPYO_INP = F.KND_DENPYO_INP->GetAsInteger();
        const bool cross = PastSlipCrosswise(tradeType, updDel, kwCnv, wtax);
        TField* dcNm = cross ? F.CC_ITEM_NM : F.DC_ITEM_NM;
        TField* dcCd = cross ? F.CC_ITEM_CD : F.DC_ITEM_CD;
        TField* dcSitm = cross ? F.CC_SITM_CD : F.DC_SITM_CD;
        TField* ccNm = cross ? F.DC_ITEM_NM : F.CC_ITEM_NM;
        TField* ccCd = cross ? F.DC_ITEM_CD : F.CC_ITEM_CD;
        TField* ccSitm = cross ? F.DC_SITM_CD : F.CC_SITM_CD;
        StrToFixed(cur->DC_ITEM_NM, 24, dcNm->GetAsString());
        cur->DC_ITEM_CD = dcCd->GetAsInteger();
        StrToFixed(cur->DC_SITM_CD, 3, dcSitm->GetAsString());
        StrToFixed(cur->CC_ITEM_NM, 24, ccNm->GetAsString());
        cur->CC_ITEM_CD = ccCd->GetAsInteger();
        StrToFixed(cur->CC_SITM_CD, 3, ccSitm->GetAsString());
        // amounts: the line keeps them as stored, the journal adds them signed
        const Currency gak = F.KW_TRD_GAK->GetAsCurrency();
        const Currency zei = (tradeType == 290 || tradeType == 690) ? Currency() : F.KW_CMTX_GAK->GetAsCurrency();
        if (PastSlipNegated(tradeType, updDel, kwCnv, wtax)) {
            cur->TRD_GAK -= gak;
            cur->CMTX_GAK -= zei;
        } else {
            cur->TRD_GAK += gak;
            cur->CMTX_GAK += zei;
        }

        TPastMeisaiRec m;
        std::memset(static_cast<void*>(&m), 0, sizeof m);
        StrToFixed(m.DENPYO_ID, 17, F.DENPYO_ID->GetAsString());
        m.MEISAI_NO = F.MEISAI_NO->GetAsInteger();
        m.JIDO_SIWAKE_NO = no;
        StrToFixed(m.DENPYO_NO, 6, F.SLIP_NO->GetAsString());
        m.TRD_YMD = cur->TRD_YMD;
        m.TRADE_SEQ = F.TRADE_SEQ->GetAsInteger();
        StrToFixed(m.TRADE_NM, 12, F.TRADE_NM->GetAsString());
        m.TRD_GAK = gak;
        m.CMTX_GAK = zei;
        m.CMTX_RIT = rit;
        m.KND_CMTXACC = cur->KND_CMTXACC;
        m.QB_WTAX = cur->QB_WTAX;
        m.KND_DENPYO_INP = cur->KND_DENPYO_INP;
        // a department only on a profit-and-loss side
        m.CLSS_CD = -1;
        const bool profitLoss = (cur->DC_ITEM_CD >= 4000 && cur->DC_ITEM_CD <= 7999) || cur->CC_ITEM_CD >= 4000;
        if (profitLoss) {
            switch (F.KND_CLSS_CD_SLIP->GetAsInteger()) {
            case 1: m.CLSS_CD = F.CLSS_CD->GetAsInteger(); break;
            case 2: m.CLSS_CD = F.CSTM_CAT->GetAsInteger(); break;
            case 3: m.CLSS_CD = ZeroPadNumber(F.TANTO_CD->GetAsInteger(), 6).mid(3, 3).toInt(); break;
            default: break;
            }
        }
        MeisaiList->Add(m);
    }
    q->Close();
    SiwakeList->Clear();
    for (const auto& [no, s] : journals)
        SiwakeList->Add(s);
}

void TDMPastSlip::GetMeisaiIdx(int ANo, int& SIdx, int& EIdx) const
{
    SIdx = EIdx = -1;
    for (int i = 0; i < SiwakeList->Count(); ++i) {
        const auto& s = *static_cast<const TPastSiwakeRec*>(SiwakeList->ItemPtr(i));
        if (s.JIDO_SIWAKE_NO != ANo)
            continue;
        for (int k = std::max(0, s.TOP_DENPYO_IDX); s.TOP_DENPYO_IDX >= 0 && k < MeisaiList->Count(); ++k) {
            if (static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(k))->JIDO_SIWAKE_NO != ANo)
                break;
            if (SIdx < 0)
                SIdx = k;
            EIdx = k;
        }
        return;
    }
}
