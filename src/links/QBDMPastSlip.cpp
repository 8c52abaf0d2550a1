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

// The columns of a posted line that the per-line work reads.
#define PAST_ROW_FIELDS(X) X(CC_ITEM_CD) X(CLSS_CD) X(CMTX_RIT) X(CSTM_CAT) X(DC_ITEM_CD) X(DENPYO_ID) \
    X(JIDO_SIWAKE_NO) X(KND_CLSS_CD_SLIP) X(KND_CMTXACC) X(KND_DENPYO_INP) X(KND_KW_CNV) X(KND_UPD_DEL) \
    X(KW_CMTX_GAK) X(KW_TRD_GAK) X(MEISAI_NO) X(QB_WTAX) X(SLIP_NO) X(TANTO_CD) X(TRADE_NM) X(TRADE_SEQ) \
    X(TRADE_TYPE) X(TRD_YMD) X(WTAX)
// The columns of a journal's group of lines.
#define PAST_JOURNAL_FIELDS(X) X(BANK_NM) X(CC_ITEM_CD) X(CC_ITEM_NM) X(CC_SITM_CD) X(CMTX_RIT) X(CNT) \
    X(DC_ITEM_CD) X(DC_ITEM_NM) X(DC_SITM_CD) X(DENPYO_ID) X(GAK) X(JIDO_SIWAKE_NO) X(KIND) X(KND_CMTXACC) \
    X(KND_CLSS_CD_SLIP) X(KND_DENPYO_INP) X(KND_KW_CNV) X(KND_UPD_DEL) X(MEISAI_NO) X(QB_WTAX) X(TRADE_TYPE) X(TRD_YMD) \
    X(WTAX) X(ZEI)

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
    // A line of a trade kind deleted since still belongs to its journal.
    return QStringLiteral(
               "SELECT D.DENPYO_ID, D.SLIP_NO, D.TRD_YMD, D.KND_KW_CNV, D.KND_UPD_DEL, D.KND_DENPYO_INP, D.KND_CMTXACC,"
               " D.KND_CLSS_CD_SLIP, D.CLSS_CD, D.CSTM_CAT, D.TANTO_CD, M.TRADE_SEQ, M.TRADE_TYPE,"
               " M.MEISAI_NO, M.KW_TRD_GAK, M.KW_CMTX_GAK, M.CMTX_RIT, M.DC_ITEM_CD, M.CC_ITEM_CD,"
               " M.WTAX, M.QB_WTAX, M.JIDO_SIWAKE_NO, T.TRADE_NM"
               " FROM %1 D INNER JOIN %2 M ON M.DENPYO_ID = D.DENPYO_ID"
               " LEFT JOIN QB_TRADKIND T ON T.TRADE_SEQ = M.TRADE_SEQ%3"
               " ORDER BY M.JIDO_SIWAKE_NO, D.DENPYO_ID, M.MEISAI_NO")
        .arg(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"),
             Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"), PostedLinesWhere(APRec, Restriction));
}

QString TDMPastSlip::JournalSql(bool Sales, const TAPPastMeisaiRec& APRec, const QString& Restriction)
{
    // Summed per journal, slip, trade kind and tax kind: the sign rules of a
    // line depend on nothing else (the slip gives the rest, and its columns
    // come with the group), so each group is signed as a whole. The group's
    // last line gives the descriptive fields;
    // it is joined to the groups as an outer join (each group has it), which
    // keeps the groups in front: the engine then finds each last line by its
    // key instead of sorting every line of the period to merge the two.
    const QString head = Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
    const QString line = Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI");
    return QStringLiteral(
               "SELECT G.JIDO_SIWAKE_NO, G.DENPYO_ID, G.MEISAI_NO, G.GAK, G.ZEI, G.CNT, G.TRD_YMD, G.KND_KW_CNV,"
               " G.KND_UPD_DEL, G.KND_DENPYO_INP, G.KND_CMTXACC, G.KND_CLSS_CD_SLIP, H.BANK_NAME AS BANK_NM, M.TRADE_TYPE, M.KIND, M.CMTX_RIT,"
               " M.DC_ITEM_NM, M.DC_ITEM_CD, M.DC_SITM_CD, M.CC_ITEM_NM, M.CC_ITEM_CD, M.CC_SITM_CD, M.WTAX, M.QB_WTAX"
               " FROM (SELECT M.JIDO_SIWAKE_NO, M.DENPYO_ID, M.TRADE_TYPE, M.WTAX, D.TRD_YMD, D.KND_KW_CNV, D.KND_UPD_DEL,"
               " D.KND_DENPYO_INP, D.KND_CMTXACC, D.KND_CLSS_CD_SLIP, D.BANK_HIST_SEQ, SUM(M.KW_TRD_GAK) AS GAK, SUM(M.KW_CMTX_GAK) AS ZEI,"
               " COUNT(*) AS CNT, MAX(M.MEISAI_NO) AS MEISAI_NO"
               " FROM %1 D INNER JOIN %2 M ON M.DENPYO_ID = D.DENPYO_ID%3"
               " GROUP BY M.JIDO_SIWAKE_NO, M.DENPYO_ID, M.TRADE_TYPE, M.WTAX, D.TRD_YMD, D.KND_KW_CNV, D.KND_UPD_DEL,"
               " D.KND_DENPYO_INP, D.KND_CMTXACC, D.KND_CLSS_CD_SLIP, D.BANK_HIST_SEQ) G"
               " LEFT JOIN %2 M ON M.DENPYO_ID = G.DENPYO_ID AND M.MEISAI_NO = G.MEISAI_NO"
               " LEFT JOIN QB_BANKHIST H ON H.BANK_HIST_SEQ = G.BANK_HIST_SEQ")
        .arg(head, line, PostedLinesWhere(APRec, Restriction));
}

QString TDMPastSlip::PostedLinkRestriction()
{
    // The slips of department kinds 1-3 through the login user's data group
    // (link code -1 without data groups, which every department, category
    // and staff member has); kind 0 is not restricted. Unlike the pending
    // journals this neither depends on the link's access setting nor spares
    // the "none" codes.
    return QStringLiteral(
        " AND (D.KND_CLSS_CD_SLIP = 0"
        " OR (D.KND_CLSS_CD_SLIP = 1 AND EXISTS (SELECT 1 FROM QB_CLSSLINK L WHERE L.LINK_CD = :CD AND L.CLSS_CD = D.CLSS_CD))"
        " OR (D.KND_CLSS_CD_SLIP = 2 AND EXISTS (SELECT 1 FROM QB_CATELINK L WHERE L.LINK_CD = :CD AND L.CSTM_CAT = D.CSTM_CAT))"
        " OR (D.KND_CLSS_CD_SLIP = 3 AND EXISTS (SELECT 1 FROM QB_TANTLINK L WHERE L.LINK_CD = :CD AND L.TANTO_CD = D.TANTO_CD)))");
}

QString TDMPastSlip::PostedLinesWhere(const TAPPastMeisaiRec& APRec, const QString& Restriction)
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
    return QStringLiteral(" WHERE M.JIDO_SIWAKE_NO > 0 AND D.KND_KW_CNV IN (1, 2) AND D.TRD_YMD BETWEEN :ST_YMD AND :ED_YMD") +
           numbers + Restriction;
}

void TDMPastSlip::MakeJournals(const TAPPastMeisaiRec& APRec)
{
    SiwakeList->Clear();
    MeisaiList->Clear();
    FCond = APRec;
    FLinesOf = -1;
    // One statement a side, the department kind of each slip read with it.
    // The journals are made side by side and kind by kind: a number met
    // under two department kinds (or on both sides) is listed once for each,
    // with the sum and the last line of that kind's slips.
    std::map<TPastJournalKey, TPastJournalSum> journals;
    CollectJournals(true, APRec, PostedLinkRestriction(), journals);
    CollectJournals(false, APRec, PostedLinkRestriction(), journals);
    // The lines are listed by journal number first, so a number's first
    // line follows the lines of the numbers before it; a number listed again
    // starts one line further on, as the walk over the lines finds it.
    int top = 0;
    int prevNo = -1;
    int prevTop = 0;
    for (auto& [key, j] : journals) {
        j.Rec.TOP_DENPYO_IDX = key.first == prevNo ? prevTop + 1 : top;
        prevNo = key.first;
        prevTop = j.Rec.TOP_DENPYO_IDX;
        top += j.Lines;
        SiwakeList->Add(j.Rec);
    }
}

void TDMPastSlip::MakeList(const TAPPastMeisaiRec& APRec)
{
    MakeJournals(APRec);
    ReadLines();
    // Each journal's first line is found in the lines as read, searching on
    // from the previous journal's: a slip changed between the two readings
    // cannot shift the lines of the journals after it.
    int k = 0;
    for (int i = 0; i < SiwakeList->Count(); ++i) {
        auto& s = *static_cast<TPastSiwakeRec*>(SiwakeList->ItemPtr(i));
        int at = k;
        while (at < MeisaiList->Count() && static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(at))->JIDO_SIWAKE_NO < s.JIDO_SIWAKE_NO)
            ++at;
        if (at < MeisaiList->Count() && static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(at))->JIDO_SIWAKE_NO == s.JIDO_SIWAKE_NO) {
            s.TOP_DENPYO_IDX = at;
            k = at + 1;
        } else {
            s.TOP_DENPYO_IDX = -1;
        }
    }
}

void TDMPastSlip::ReadLines(int ANo)
{
    if (FLinesOf == 0 || (ANo > 0 && FLinesOf == ANo))
        return;
    MeisaiList->Clear();
    FLinesOf = ANo;
    if (SiwakeList->Count() == 0)
        return;
    CollectLines(true, ANo, PostedLinkRestriction());
    CollectLines(false, ANo, PostedLinkRestriction());
    // each side comes in line order: a sort only where the sides interleave
    MeisaiList->SetCompareItemsOf<TPastMeisaiRec>(PastCmpMeisai);
    bool sorted = true;
    for (int i = 1; sorted && i < MeisaiList->Count(); ++i)
        sorted = PastCmpMeisai(*static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(i - 1)),
                               *static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(i))) <= 0;
    if (!sorted)
        MeisaiList->Sort();
}

void TDMPastSlip::BindConditions(TFDQuery& Q, const TAPPastMeisaiRec& APRec)
{
    Q.ParamByName(QStringLiteral("ST_YMD"))->SetAsInteger(APRec.START_YMD);
    Q.ParamByName(QStringLiteral("ED_YMD"))->SetAsInteger(APRec.END_YMD);
    if (TParam* p = Q.FindParam(QStringLiteral("ST_NO")))
        p->SetAsInteger(APRec.START_NO);
    if (TParam* p = Q.FindParam(QStringLiteral("ED_NO")))
        p->SetAsInteger(APRec.END_NO);
    if (TParam* p = Q.FindParam(QStringLiteral("GAP_ST")))
        p->SetAsInteger(APRec.END_NO + 1);
    if (TParam* p = Q.FindParam(QStringLiteral("GAP_ED")))
        p->SetAsInteger(APRec.START_NO - 1);
    if (TParam* p = Q.FindParam(QStringLiteral("CD")))
        p->SetAsInteger(KwLoginLinkCode());
}

void TDMPastSlip::CollectJournals(bool Sales, const TAPPastMeisaiRec& APRec, const QString& Restriction,
                                  std::map<TPastJournalKey, TPastJournalSum>& Journals)
{
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(JournalSql(Sales, APRec, Restriction));
    BindConditions(*q, APRec);
    q->Open();
    struct {
#define PAST_FIELD_DECL(N) TField* N = nullptr;
        PAST_JOURNAL_FIELDS(PAST_FIELD_DECL)
#undef PAST_FIELD_DECL
    } F;
#define PAST_FIELD_FIND(N) F.N = q->FieldByName(QStringLiteral(#N));
    PAST_JOURNAL_FIELDS(PAST_FIELD_FIND)
#undef PAST_FIELD_FIND

    // The last line of each journal on this side: the descriptive fields
    // come from it, as they would from the last line read in line order.
    struct TLast {
        char16_t Id[18];
        int Line;
        bool Fresh; // no group of this side seen yet
    };
    std::map<TPastJournalKey, TLast> last;
    for (q->First(); !q->Eof(); q->Next()) {
        const int no = F.JIDO_SIWAKE_NO->GetAsInteger();
        const TPastJournalKey at{no, (Sales ? 0 : 4) + F.KND_CLSS_CD_SLIP->GetAsInteger()};
        auto [it, fresh] = Journals.try_emplace(at);
        TPastJournalSum& j = it->second;
        TPastSiwakeRec* cur = &j.Rec;
        if (fresh) {
            std::memset(static_cast<void*>(cur), 0, sizeof *cur);
            cur->JIDO_SIWAKE_NO = no;
        }
        const int tradeType = F.TRADE_TYPE->GetAsInteger();
        const int updDel = F.KND_UPD_DEL->GetAsInteger();
        const int kwCnv = F.KND_KW_CNV->GetAsInteger();
        const QString wtax = F.WTAX->GetAsString();
        // amounts: the journal adds its groups signed
        const Currency gak = F.GAK->GetAsCurrency();
        const Currency zei = (tradeType == 290 || tradeType == 690) ? Currency() : F.ZEI->GetAsCurrency();
        if (PastSlipNegated(tradeType, updDel, kwCnv, wtax)) {
            cur->TRD_GAK -= gak;
            cur->CMTX_GAK -= zei;
        } else {
            cur->TRD_GAK += gak;
            cur->CMTX_GAK += zei;
        }
        j.Lines += F.CNT->GetAsInteger();

        TLast key;
        std::memset(static_cast<void*>(&key), 0, sizeof key);
        StrToFixed(key.Id, 17, F.DENPYO_ID->GetAsString());
        key.Line = F.MEISAI_NO->GetAsInteger();
        auto [lt, first] = last.try_emplace(at, key);
        if (!first) {
            if (KwCompareJournalLines(no, key.Id, key.Line, no, lt->second.Id, lt->second.Line) < 0)
                continue;
            lt->second = key;
        }
        // the descriptive fields of the journal's last line so far
        const QString wtax2 = wtax.left(2);
        cur->TRD_YMD = F.TRD_YMD->GetAsInteger();
        StrToFixed(cur->WTAX, 2, wtax2);
        cur->KIND = (wtax.trimmed() == QLatin1String("1") || wtax == QLatin1String("11")) ? F.KIND->GetAsInteger() : 0;
        const QString bank = F.BANK_NM->GetAsString();
        StrToFixed(cur->DC_ITEM_KOZA, 42, tradeType == 402 ? bank : QString());
        StrToFixed(cur->CC_ITEM_KOZA, 42, tradeType == 802 ? bank : QString());
        cur->CMTX_RIT = F.CMTX_RIT->GetAsCurrency() / Currency(100);
        cur->KND_CMTXACC = F.KND_CMTXACC->GetAsInteger();
        cur->QB_WTAX = F.QB_WTAX->GetAsInteger();
        cur->KND_DENPYO_INP = F.KND_DENPYO_INP->GetAsInteger();
        const bool cross = PastSlipCrosswise(tradeType, updDel, kwCnv, wtax);
        StrToFixed(cur->DC_ITEM_NM, 24, (cross ? F.CC_ITEM_NM : F.DC_ITEM_NM)->GetAsString());
        cur->DC_ITEM_CD = (cross ? F.CC_ITEM_CD : F.DC_ITEM_CD)->GetAsInteger();
        StrToFixed(cur->DC_SITM_CD, 3, (cross ? F.CC_SITM_CD : F.DC_SITM_CD)->GetAsString());
        StrToFixed(cur->CC_ITEM_NM, 24, (cross ? F.DC_ITEM_NM : F.CC_ITEM_NM)->GetAsString());
        cur->CC_ITEM_CD = (cross ? F.DC_ITEM_CD : F.CC_ITEM_CD)->GetAsInteger();
        StrToFixed(cur->CC_SITM_CD, 3, (cross ? F.DC_SITM_CD : F.CC_SITM_CD)->GetAsString());
    }
    q->Close();
}

void TDMPastSlip::CollectLines(bool Sales, int ANo, const QString& Restriction)
{
    TAPPastMeisaiRec cond = FCond;
    QString restriction = Restriction;
    if (ANo > 0)
        restriction += QStringLiteral(" AND M.JIDO_SIWAKE_NO = :ONE_NO");
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = DMConnectionName();
    q->SQL->SetText(SelectionSql(Sales, cond, restriction));
    BindConditions(*q, cond);
    if (TParam* p = q->FindParam(QStringLiteral("ONE_NO")))
        p->SetAsInteger(ANo);
    q->Open();
    struct {
#define PAST_FIELD_DECL(N) TField* N = nullptr;
        PAST_ROW_FIELDS(PAST_FIELD_DECL)
#undef PAST_FIELD_DECL
    } F;
#define PAST_FIELD_FIND(N) F.N = q->FieldByName(QStringLiteral(#N));
    PAST_ROW_FIELDS(PAST_FIELD_FIND)
#undef PAST_FIELD_FIND

    for (q->First(); !q->Eof(); q->Next()) {
        const int tradeType = F.TRADE_TYPE->GetAsInteger();
        const QString wtax = F.WTAX->GetAsString();
        const bool cross = PastSlipCrosswise(tradeType, F.KND_UPD_DEL->GetAsInteger(), F.KND_KW_CNV->GetAsInteger(), wtax);
        const int dcCd = (cross ? F.CC_ITEM_CD : F.DC_ITEM_CD)->GetAsInteger();
        const int ccCd = (cross ? F.DC_ITEM_CD : F.CC_ITEM_CD)->GetAsInteger();

        TPastMeisaiRec m;
        std::memset(static_cast<void*>(&m), 0, sizeof m);
        StrToFixed(m.DENPYO_ID, 17, F.DENPYO_ID->GetAsString());
        m.MEISAI_NO = F.MEISAI_NO->GetAsInteger();
        m.JIDO_SIWAKE_NO = F.JIDO_SIWAKE_NO->GetAsInteger();
        StrToFixed(m.DENPYO_NO, 6, F.SLIP_NO->GetAsString());
        m.TRD_YMD = F.TRD_YMD->GetAsInteger();
        m.TRADE_SEQ = F.TRADE_SEQ->GetAsInteger();
        StrToFixed(m.TRADE_NM, 12, F.TRADE_NM->GetAsString());
        // amounts as stored (the tax of 290 and 690 does not count)
        m.TRD_GAK = F.KW_TRD_GAK->GetAsCurrency();
        m.CMTX_GAK = (tradeType == 290 || tradeType == 690) ? Currency() : F.KW_CMTX_GAK->GetAsCurrency();
        m.CMTX_RIT = F.CMTX_RIT->GetAsCurrency() / Currency(100);
        m.KND_CMTXACC = F.KND_CMTXACC->GetAsInteger();
        m.QB_WTAX = F.QB_WTAX->GetAsInteger();
        m.KND_DENPYO_INP = F.KND_DENPYO_INP->GetAsInteger();
        // a department only on a profit-and-loss side
        m.CLSS_CD = -1;
        const bool profitLoss = (dcCd >= 4000 && dcCd <= 7999) || ccCd >= 4000;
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
}

void TDMPastSlip::GetMeisaiIdx(int ANo, int& SIdx, int& EIdx) const
{
    SIdx = EIdx = -1;
    if (FLinesOf < 0 || (FLinesOf > 0 && FLinesOf != ANo))
        return;
    for (int i = 0; i < SiwakeList->Count(); ++i) {
        const auto& s = *static_cast<const TPastSiwakeRec*>(SiwakeList->ItemPtr(i));
        if (s.JIDO_SIWAKE_NO != ANo)
            continue;
        // only this journal's lines are read: they start the list
        const int top = FLinesOf == ANo ? 0 : s.TOP_DENPYO_IDX;
        for (int k = std::max(0, top); top >= 0 && k < MeisaiList->Count(); ++k) {
            if (static_cast<const TPastMeisaiRec*>(MeisaiList->ItemPtr(k))->JIDO_SIWAKE_NO != ANo)
                break;
            if (SIdx < 0)
                SIdx = k;
            EIdx = k;
        }
        return;
    }
}
