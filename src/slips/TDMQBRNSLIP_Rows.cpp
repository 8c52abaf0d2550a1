// TDMQBRNSLIP: slip rows, ids, counters and the write-back of slips read
// from a peer PC's data.
#include "slips/TDMQBRNSLIP.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBRNSLIPPost.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace {

using TRnRowCols = std::vector<std::pair<const char*, QVariant>>;

// Text parameters: the text up to its terminating zero, tabs as blanks.
QVariant RnRows_Text(const QString& S)
{
    // Works on a copy, as the record's text must keep its tabs; only the value sent to the
    // database changes.
    QString T = S;
    T.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return T;
}
template <std::size_t N>
QVariant RnRows_T(const char16_t (&F)[N])
{
    return RnRows_Text(FixedToStr(F));
}
// Amounts: whole yen (four decimals kept as the column holds them).
QVariant RnRows_Gak(Currency C) { return C.ToDouble(); }
// Quantities and unit prices: ten-thousandths.
QVariant RnRows_Su(Currency C) { return qlonglong(C.Raw()); }
// Rates: hundredths of a percent, truncated toward zero.
QVariant RnRows_Rit(Currency C) { return qlonglong(C.Raw() / 100); }

// The one list of head columns, shared by insert, update, row images and the copy into the work
// table. RnRows_CopyText calls it with an empty record just for the names, so a column must never
// depend on the record's contents. Its order matters too: the copy's parameters follow DENPYO_ID,
// DENPYO_SEQ, EST_SEQ and KND_TEMPDATA as they appear here. A rate of 23.456 is sent as 2345, an
// amount as it is.
TRnRowCols RnRows_Head(const TSlip_Rec& S)
{
    return {{"DENPYO_ID", RnRows_T(S.DENPYO_ID)},
            {"BEFORE_DENPYO_ID", RnRows_T(S.BEFORE_DENPYO_ID)},
            {"GROUP_DENPYO_ID", RnRows_T(S.GROUP_DENPYO_ID)},
            {"DENPYO_SEQ", S.DENPYO_SEQ},
            {"KND_UPD_DEL", S.KND_UPD_DEL},
            {"IS_MUKO", S.IS_MUKO},
            {"IS_FIRST_DENPYO", S.IS_FIRST_DENPYO},
            {"IS_LAST_DENPYO", S.IS_LAST_DENPYO},
            {"IS_CHILD", S.IS_CHILD},
            {"CSTM_CD", S.CSTM_CD},
            {"BIL_CSTM_CD", S.BIL_CSTM_CD},
            {"CSTM_NM", RnRows_T(S.CSTM_NM)},
            {"BRANCH_NM", RnRows_T(S.BRANCH_NM)},
            {"KND_DENPYO_INP", S.KND_DENPYO_INP},
            {"SLIP_NO", RnRows_T(S.SLIP_NO)},
            {"PROC_YM", S.PROC_YM},
            {"TRD_YMD", S.TRD_YMD},
            {"DENPYO_OTLN", RnRows_T(S.DENPYO_OTLN)},
            {"BANK_SEQ", S.BANK_SEQ},
            {"BANK_HIST_SEQ", S.BANK_HIST_SEQ},
            {"CSTM_CAT", S.CSTM_CAT},
            {"CLSS_CD", S.CLSS_CD},
            {"CLSS_NM", RnRows_T(S.CLSS_NM)},
            {"TANTO_CD", S.TANTO_CD},
            {"TANTO_NM", RnRows_T(S.TANTO_NM)},
            {"KIND", S.KIND},
            {"KND_PRT_DLV", S.KND_PRT_DLV},
            {"KND_PRT_RCT", S.KND_PRT_RCT},
            {"IS_PRT_MONI", S.IS_PRT_MONI},
            {"IS_PRT_NIKKEI", S.IS_PRT_NIKKEI},
            {"IS_PRT_TORIHIKI_MEISAI", S.IS_PRT_TORIHIKI_MEISAI},
            {"BIL_PRT_YMD", S.BIL_PRT_YMD},
            {"MOTO_SEQ", S.MOTO_SEQ},
            {"KND_KW_CNV", S.KND_KW_CNV},
            {"KND_CLSS_CD_SLIP", S.KND_CLSS_CD_SLIP},
            {"IS_NOHINJI_ARI", S.IS_NOHINJI_ARI},
            {"IS_SEIKYUJI_ARI", S.IS_SEIKYUJI_ARI},
            {"IS_UTIZEI_ARI", S.IS_UTIZEI_ARI},
            {"IS_HIKAZEI_ARI", S.IS_HIKAZEI_ARI},
            {"EST_SEQ", S.EST_SEQ},
            {"KND_MEISAI_INP", S.KND_MEISAI_INP},
            {"KND_CMTX_SHIFT", S.KND_CMTX_SHIFT},
            {"KND_CMTXACC", S.KND_CMTXACC},
            {"TRD_GAK", RnRows_Gak(S.TRD_GAK)},
            {"KW_TRD_GAK", RnRows_Gak(S.KW_TRD_GAK)},
            {"CMTX_GAK", RnRows_Gak(S.CMTX_GAK)},
            {"KW_CMTX_GAK", RnRows_Gak(S.KW_CMTX_GAK)},
            {"SOTO_TRD_GAK", RnRows_Gak(S.SOTO_TRD_GAK)},
            {"SOTO_CMTX_GAK", RnRows_Gak(S.SOTO_CMTX_GAK)},
            {"UTI_TRD_GAK", RnRows_Gak(S.UTI_TRD_GAK)},
            {"UTI_CMTX_GAK", RnRows_Gak(S.UTI_CMTX_GAK)},
            {"ARARI_GAK", RnRows_Gak(S.ARARI_GAK)},
            {"ARARI_RIT", RnRows_Rit(S.ARARI_RIT)},
            {"BIL_PRT_YOTEI_YMD", S.BIL_PRT_YOTEI_YMD},
            {"RCV_PAY_YOTEI_YMD", S.RCV_PAY_YOTEI_YMD},
            {"INP_DATE", S.INP_DATE},
            {"INP_TIME", S.INP_TIME},
            {"UPD_DATE", S.UPD_DATE},
            {"UPD_TIME", S.UPD_TIME},
            {"DEL_DATE", S.DEL_DATE},
            {"DEL_TIME", S.DEL_TIME},
            {"INP_ID", RnRows_T(S.INP_ID)},
            {"UPD_ID", RnRows_T(S.UPD_ID)},
            {"DEL_ID", RnRows_T(S.DEL_ID)},
            {"R_SEQNO", S.R_SEQNO},
            {"COMPUTER_NM", QString()}, // always written empty
            {"IS_NOW_CNV", S.IS_NOW_CNV},
            {"KND_INP_SYSTEM", S.KND_INP_SYSTEM},
            {"PC_ID", RnRows_T(S.PC_ID)},
            {"KND_TEMPDATA", S.KND_TEMPDATA},
            {"DSP_CSTM_CD", S.DSP_CSTM_CD},
            {"DSP_BIL_CSTM_CD", S.DSP_BIL_CSTM_CD},
            {"DSP_TANTO_CD", S.DSP_TANTO_CD},
            {"DSP_CLSS_CD", S.DSP_CLSS_CD},
            {"AZU_SOKO_CD", S.AZU_SOKO_CD},
            {"AZU_SOKO_NM", RnRows_T(S.AZU_SOKO_NM)},
            {"DSP_AZU_SOKO_CD", S.DSP_AZU_SOKO_CD},
            {"IS_FROM_CSV", S.IS_FROM_CSV}};
}

// Quantities and prices go out as ten-thousandths, so 12.5 is sent as 125000, while amounts keep
// their own value. Mixing up the two helpers would store a number 10000 times too large or too
// small.
TRnRowCols RnRows_Line(const TMeisai_Rec& M)
{
    return {{"DENPYO_ID", RnRows_T(M.DENPYO_ID)},
            {"MEISAI_NO", M.MEISAI_NO},
            {"TRADE_SEQ", M.TRADE_SEQ},
            {"TRADE_TYPE", M.TRADE_TYPE},
            {"GOODS_GR", M.GOODS_GR},
            {"GOODS_NM", RnRows_T(M.GOODS_NM)},
            {"GOODS_TYPE", RnRows_T(M.GOODS_TYPE)},
            {"GOODS_UNIT", RnRows_T(M.GOODS_UNIT)},
            {"TRD_SU", RnRows_Su(M.TRD_SU)},
            {"TRD_PRC1", RnRows_Su(M.TRD_PRC1)},
            {"TRD_GAK", RnRows_Gak(M.TRD_GAK)},
            {"KW_TRD_GAK", RnRows_Gak(M.KW_TRD_GAK)},
            {"TRD_PRC2", RnRows_Su(M.TRD_PRC2)},
            {"ARARI_GAK", RnRows_Gak(M.ARARI_GAK)},
            {"CMTX_GAK", RnRows_Gak(M.CMTX_GAK)},
            {"KW_CMTX_GAK", RnRows_Gak(M.KW_CMTX_GAK)},
            {"MEISAI_OTLN", RnRows_T(M.MEISAI_OTLN)},
            {"KND_KAZEI", M.KND_KAZEI},
            {"KND_CMTX_SHIFT", M.KND_CMTX_SHIFT},
            {"CMTX_RIT", RnRows_Rit(M.CMTX_RIT)},
            {"KIND", M.KIND},
            {"KND_SET_GOODS", M.KND_SET_GOODS},
            {"UR_PRC_CMTX", RnRows_Su(M.UR_PRC_CMTX)},
            {"JIDO_SIWAKE_NO", M.JIDO_SIWAKE_NO},
            {"GOODS_CD", RnRows_T(M.GOODS_CD)},
            {"INP_GOODS_CD", RnRows_T(M.INP_GOODS_CD)},
            {"GOODS_SEQ", M.GOODS_SEQ},
            {"WTAX", RnRows_T(M.WTAX)},
            {"QB_WTAX", M.QB_WTAX},
            {"DC_ITEM_NM", RnRows_T(M.DC_ITEM_NM)},
            {"DC_ITEM_CD", M.DC_ITEM_CD},
            {"DC_SITM_CD", RnRows_T(M.DC_SITM_CD)},
            {"DC_REAL_CD", M.DC_REAL_CD},
            {"CC_ITEM_NM", RnRows_T(M.CC_ITEM_NM)},
            {"CC_ITEM_CD", M.CC_ITEM_CD},
            {"CC_SITM_CD", RnRows_T(M.CC_SITM_CD)},
            {"CC_REAL_CD", M.CC_REAL_CD},
            {"KND_REC", M.KND_REC},
            {"IRI_SU", RnRows_Su(M.IRI_SU)}};
}

// The three numbers at the top together identify a warehouse row; UpdateSlipRows uses them as its
// key.
TRnRowCols RnRows_Soko(const TSokoMeisai_Rec& K)
{
    return {{"DENPYO_ID", RnRows_T(K.DENPYO_ID)},
            {"MEISAI_NO", K.MEISAI_NO},
            {"SOKO_MEISAI_NO", K.SOKO_MEISAI_NO},
            {"FRI_SOKO_CD", K.FRI_SOKO_CD},
            {"FRI_SOKO_NM", RnRows_T(K.FRI_SOKO_NM)},
            {"UKE_SOKO_CD", K.UKE_SOKO_CD},
            {"UKE_SOKO_NM", RnRows_T(K.UKE_SOKO_NM)},
            {"TRD_SU", RnRows_Su(K.TRD_SU)},
            {"DSP_FRI_SOKO_CD", K.DSP_FRI_SOKO_CD},
            {"DSP_UKE_SOKO_CD", K.DSP_UKE_SOKO_CD},
            {"KND_SOKO_FRI", K.KND_SOKO_FRI},
            {"KND_SOKO_UKE", K.KND_SOKO_UKE}};
}

// The same list serves the bill master and the bill work table. DATA_SEQ is not in it, so
// WriteBackWorkRows hands that column to RnRows_Insert separately.
TRnRowCols RnRows_Bill(const TTegata_Rec& T)
{
    return {{"DRFT_SEQ", T.DRFT_SEQ},
            {"KND_DRFT", T.KND_DRFT},
            {"DRFT_REAL_CD", T.DRFT_REAL_CD},
            {"DRFT_SITM_CD", RnRows_T(T.DRFT_SITM_CD)},
            {"CAUSE_REAL_CD", T.CAUSE_REAL_CD},
            {"DRFT_YMD", T.DRFT_YMD},
            {"DRFT_NO", RnRows_T(T.DRFT_NO)},
            {"DRFT_AMNT", RnRows_Gak(T.DRFT_AMNT)},
            {"INP_DENPYO_SEQ", T.INP_DENPYO_SEQ},
            {"ACPT_YMD", T.ACPT_YMD},
            {"CSTM_CD", T.CSTM_CD},
            {"CSTM_NM", RnRows_T(T.CSTM_NM)},
            {"BRANCH_NM", RnRows_T(T.BRANCH_NM)},
            {"PAYEE_CD", T.PAYEE_CD},
            {"PAYEE_NM", RnRows_T(T.PAYEE_NM)},
            {"PAYEE_BRANCH_NM", RnRows_T(T.PAYEE_BRANCH_NM)},
            {"PAY_PLC_REAL_CD", T.PAY_PLC_REAL_CD},
            {"PAY_PLC_SITM_CD", RnRows_T(T.PAY_PLC_SITM_CD)},
            {"PAY_PLC_NM", RnRows_T(T.PAY_PLC_NM)},
            {"DRFT_OTLN", RnRows_T(T.DRFT_OTLN)},
            {"DRW_DENPYO_SEQ", T.DRW_DENPYO_SEQ},
            {"KND_DRW", T.KND_DRW},
            {"DRW_YMD", T.DRW_YMD},
            {"DRW_REAL_CD", T.DRW_REAL_CD},
            {"DRW_SITM_CD", RnRows_T(T.DRW_SITM_CD)},
            {"DRW_BANK_NM", RnRows_T(T.DRW_BANK_NM)},
            {"DRW_CSTM_CD", T.DRW_CSTM_CD},
            {"DRW_CSTM_NM", RnRows_T(T.DRW_CSTM_NM)},
            {"STL_DENPYO_SEQ", T.STL_DENPYO_SEQ},
            {"KND_STL", T.KND_STL},
            {"STL_YMD", T.STL_YMD},
            {"DRW_DRFT_REAL_CD", T.DRW_DRFT_REAL_CD},
            {"DRW_DRFT_SITM_CD", RnRows_T(T.DRW_DRFT_SITM_CD)}};
}

// ":P0,:P1,...,:Pn-1", made once per count.
const QString& RnRows_Markers(int n)
{
    // The cache is indexed by the count itself. A later call with a larger count may resize the
    // vector and move the strings, so the returned reference should be used at once, as
    // RnRows_Insert does.
    static std::vector<QString> made;
    if (static_cast<int>(made.size()) <= n)
        made.resize(static_cast<std::size_t>(n) + 1);
    QString& m = made[static_cast<std::size_t>(n)];
    // An empty entry means the text was not made yet. A count of 0 stays empty, which is also its
    // right text.
    if (m.isEmpty() && n > 0) {
        QStringList Params;
        for (int i = 0; i < n; ++i)
            Params << QStringLiteral(":P%1").arg(i);
        m = Params.join(QLatin1Char(','));
    }
    return m;
}

// Identifiers come only from the fixed lists above and the table names of
// the two sides.
void RnRows_Insert(TFDConnection* C, const QString& Table, const TRnRowCols& Cols,
                   const TRnRowCols& Extra = {})
{
    QString Names;
    QVariantList Values;
    Values.reserve(static_cast<qsizetype>(Extra.size() + Cols.size()));
    // Extra comes before Cols in both the names and the values, and the markers are numbered over
    // the two together. One extra column and two listed ones give :P0 for the extra and :P1,:P2
    // for the rest.
    for (const TRnRowCols* L : {&Extra, &Cols})
        for (const auto& [N, V] : *L) {
            // Values still has its size from before this column, so the comma is left out only
            // ahead of the very first name.
            if (!Values.isEmpty())
                Names += QLatin1Char(',');
            Names += QLatin1String(N);
            Values << V;
        }
    C->ExecSQL(QStringLiteral("INSERT INTO ") + Table + QStringLiteral(" (") + Names + QStringLiteral(") VALUES (")
                   + RnRows_Markers(static_cast<int>(Values.size())) + QLatin1Char(')'),
               Values);
}

void RnRows_Update(TFDConnection* C, const QString& Table, const TRnRowCols& Cols, const QStringList& KeyNames,
                   const QVariantList& KeyValues)
{
    // The SET values are numbered :P0 onward and the keys :K0 onward, and the key values are
    // appended after the column values because that is the order of the markers in the text. Two
    // columns and one key give "A = :P0,B = :P1" and "X = :K0" with three values.
    QStringList Sets;
    QVariantList Values;
    for (const auto& [N, V] : Cols) {
        Sets << QStringLiteral("%1 = :P%2").arg(QString::fromLatin1(N)).arg(Values.size());
        Values << V;
    }
    QStringList Where;
    for (int i = 0; i < KeyNames.size(); ++i) {
        Where << QStringLiteral("%1 = :K%2").arg(KeyNames[i]).arg(i);
        Values << KeyValues[i];
    }
    C->ExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(Table, Sets.join(QLatin1Char(',')), Where.join(QStringLiteral(" AND "))),
               Values);
}

// The column names of a row list, in its order.
QStringList RnRows_Names(const TRnRowCols& Cols)
{
    QStringList L;
    for (const auto& [N, V] : Cols)
        L << QString::fromLatin1(N);
    return L;
}

// The statement that copies the rows of one slip just stored in Table
// (DENPYO_ID = the last parameter) into the work table WkTable under the
// peer's id, every column of the row list Cols makes as stored. The
// parameters: the work rows' DATA_SEQ and the peer's DENPYO_ID; for a head
// also the peer's DENPYO_SEQ, EST_SEQ and KND_TEMPDATA, and the head is
// marked posted with its real ids (ERROR_NO 0, IS_DATA_UPDATE 1). Made once
// per work table.
const QString& RnRows_CopyText(const QString& WkTable, const QString& Table, const std::function<TRnRowCols()>& Cols,
                               bool Head)
{
    // The cache knows only the work table's name. A call for the same work table with another
    // source table, column list or Head value would get the first text back, so these must stay
    // paired as RnRows_Side pairs them.
    static QHash<QString, QString> made;
    QString& text = made[WkTable];
    if (!text.isEmpty())
        return text;
    QStringList targets{QStringLiteral("DATA_SEQ")};
    // A bare parameter in a SELECT list has no column to take its type from, so the engine needs
    // the CAST to prepare the statement.
    QStringList values{QStringLiteral("CAST(:DATA_SEQ AS INTEGER)")};
    if (Head) {
        targets << QStringLiteral("ERROR_NO") << QStringLiteral("IS_DATA_UPDATE") << QStringLiteral("REAL_DENPYO_ID")
                << QStringLiteral("REAL_DENPYO_SEQ");
        values << QStringLiteral("0") << QStringLiteral("1") << QStringLiteral("DENPYO_ID") << QStringLiteral("DENPYO_SEQ");
    }
    // The peer's values, in the order of their columns in every list.
    const QHash<QString, QString> peer{{QStringLiteral("DENPYO_ID"), QStringLiteral("CAST(:READ_ID AS VARCHAR(17))")},
                                       {QStringLiteral("DENPYO_SEQ"), QStringLiteral("CAST(:READ_SEQ AS INTEGER)")},
                                       {QStringLiteral("EST_SEQ"), QStringLiteral("CAST(:READ_EST_SEQ AS INTEGER)")},
                                       {QStringLiteral("KND_TEMPDATA"), QStringLiteral("CAST(:TEMPDATA AS INTEGER)")}};
    // A column is copied as stored unless the peer has its own value for it. In a head, EST_SEQ
    // becomes the cast parameter while CSTM_CD stays the plain column; in line and warehouse rows
    // only DENPYO_ID is replaced. As the markers arise in list order, moving one of the four peer
    // columns in RnRows_Head would shift the caller's values without an error.
    for (const QString& c : RnRows_Names(Cols())) {
        targets << c;
        const auto it = peer.constFind(c);
        values << (it != peer.constEnd() && (Head || c == QLatin1String("DENPYO_ID")) ? *it : c);
    }
    text = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE DENPYO_ID = :REAL_ID")
               .arg(WkTable, targets.join(QLatin1Char(',')), values.join(QLatin1Char(',')), Table);
    return text;
}

struct TRnSide {
    QString Head, Line, Soko, WkHead, WkLine, WkSoko;
};
// Kinds above 4 use the purchase tables, the others the sales tables. GetNextDenpyoID and
// GetNextDenpyoSeq split at the same value, so a slip's numbers and its tables always come from
// the same side.
TRnSide RnRows_Side(int Kind)
{
    if (Kind > 4)
        return {QStringLiteral("QB_SIDENPYO"), QStringLiteral("QB_SIMEISAI"), QStringLiteral("QB_SISOKO"),
                QStringLiteral("QB_WKSIDEN"),  QStringLiteral("QB_WKSIMEI"),  QStringLiteral("QB_WKSISOKO")};
    return {QStringLiteral("QB_URDENPYO"), QStringLiteral("QB_URMEISAI"), QStringLiteral("QB_URSOKO"),
            QStringLiteral("QB_WKURDEN"),  QStringLiteral("QB_WKURMEI"),  QStringLiteral("QB_WKURSOKO")};
}

const QString kRnZeroId = QStringLiteral("00000000000000000");

// An id that is empty or not greater than the zero string counts as none.
bool RnRows_NoId(const QString& Id) { return Id.isEmpty() || Id <= kRnZeroId; }

// Ids are text of 15 digits with leading zeros, so comparing them as text, here and in
// MAX(DENPYO_ID), gives the order of the numbers. After 000000000000041 comes 000000000000042; an
// empty or zero id starts at 1. The padding must keep its width for this to hold.
QString RnRows_NextId(const QString& Last)
{
    const qlonglong n = Last > kRnZeroId ? Last.toLongLong() + 1 : 1;
    return QStringLiteral("%1").arg(n, 15, 10, QLatin1Char('0'));
}

bool RnRows_IsPeer() { return TLK_EXEINFO.PcRole == 1; }

// Slip kinds that share one number sequence are mapped to one code: 1 and 2 to 1, 5 and 6 to 2, 4
// to 3, 8 to 4. Kind 3 falls to the default and so shares its code with kind 4.
int RnRows_SlipNoKind(int Kind)
{
    switch (Kind) {
    case 1:
    case 2:
        return 1;
    case 4:
        return 3;
    case 5:
    case 6:
        return 2;
    case 8:
        return 4;
    default:
        return Kind;
    }
}

} // namespace

// Loads the last ids and numbers into members, from which the SetDenpyoID methods count on in
// memory. It must run before the first GetNext call of a store. A side whose stored counter is not
// positive is taken from the highest values in its table, but only if a slip or old record of that
// side is present.
void TDMQBRNSLIP::GetLastDenpyoID()
{
    TFDConnection* C = Connection();
    TRnCtrlRow& R = CtrlRow();
    UR_ID = R.Str(QStringLiteral("LAST_UR_DENPYO_ID")).trimmed();
    UR_Seq = R.Int(QStringLiteral("LAST_UR_DENPYO_SEQ"));
    SI_ID = R.Str(QStringLiteral("LAST_SI_DENPYO_ID")).trimmed();
    SI_Seq = R.Int(QStringLiteral("LAST_SI_DENPYO_SEQ"));
    Last_RSeqNo = R.Int(QStringLiteral("LAST_R_SEQNO"));
    if (UR_Seq > 0 && SI_Seq > 0)
        return;
    // The flags are needed besides the counters: an empty table leaves the number at 0, and
    // without them the two MAX queries would run again for every further record of that side.
    bool urDone = false;
    bool siDone = false;
    auto fromTable = [C](const QString& Table, QString& Id, int& Seq) {
        Id = C->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM %1").arg(Table)).toString().trimmed();
        Seq = C->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_SEQ) FROM %1").arg(Table)).toInt();
    };
    auto visit = [&](const TSlip_Rec& S) {
        if (UR_Seq <= 0 && !urDone && S.KND_DENPYO_INP <= 4) {
            fromTable(QStringLiteral("QB_URDENPYO"), UR_ID, UR_Seq);
            urDone = true;
        }
        if (SI_Seq <= 0 && !siDone && S.KND_DENPYO_INP > 4) {
            fromTable(QStringLiteral("QB_SIDENPYO"), SI_ID, SI_Seq);
            siDone = true;
        }
    };
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i)
        visit(DMQBPRMSLIP->GetSlipRec(i));
    // Old records take numbers as well, so their side needs its starting values even when it has
    // no slip in the slip list.
    for (int i = 0; i < DMQBPRMSLIP->Get_OldCount(); ++i)
        visit(DMQBPRMSLIP->Get_OldRec(i));
}

// Moves the side's last id on by one and returns it, so two calls never give the same id. Nothing
// reaches the control row until UpdCtrlDenpyoID.
QString TDMQBRNSLIP::GetNextDenpyoID(int Kind)
{
    QString& Id = Kind > 4 ? SI_ID : UR_ID;
    Id = RnRows_NextId(Id);
    return Id;
}

int TDMQBRNSLIP::GetNextDenpyoSeq(int Kind)
{
    int& Seq = Kind > 4 ? SI_Seq : UR_Seq;
    return ++Seq;
}

// Value is the slip's place in this store, counted from 1, and lets several slips stored together
// ask for different numbers. When the control row can answer, the lambda serves the numbering mode
// as a number and the last slip number as text; it borrows mode by reference and so is good only
// during this call.
QString TDMQBRNSLIP::StoreSlipNo(const TSlip_Rec& S, int Value)
{
    const int kind = RnRows_SlipNoKind(S.KND_DENPYO_INP);
    QString mode, last;
    // The numbering columns of sales and purchases come with the store's
    // own read of the control row (inside its transaction, after the
    // serialising lock row); other kinds read them through the model.
    if (!TDMQBPRMSLIP::SlipNoColumns(kind, mode, last) || !TRnCtrlRow::Reads(mode) || !TRnCtrlRow::Reads(last))
        return DMQBPRMSLIP->GetSlipNoRN(FixedToStr(S.SLIP_NO), kind, Value);
    return DMQBPRMSLIP->GetSlipNoRN(FixedToStr(S.SLIP_NO), kind, Value, [this, &mode](const QString& Column) -> QVariant {
        if (Column == mode)
            return CtrlRow().Int(Column);
        return CtrlRow().Str(Column);
    });
}

// Gives new slips their ids, sequence numbers and record numbers in list order. With a last record
// number of 500, three slips get 501, 502 and 503; on a peer PC they get 0.
void TDMQBRNSLIP::SetDenpyoID_RN()
{
    GetLastDenpyoID();
    const bool peer = RnRows_IsPeer();
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        // GetSlipRec's result is changed as a local record, and UpdateSlipRec puts it back into
        // the model. A field set after that call would be lost.
        TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
        StrToFixed(S.DENPYO_ID, 17, GetNextDenpyoID(S.KND_DENPYO_INP));
        S.DENPYO_SEQ = GetNextDenpyoSeq(S.KND_DENPYO_INP);
        S.R_SEQNO = peer ? 0 : Last_RSeqNo + i + 1;
        if (TLK_EXEINFO.Edition == 4)
            StrToFixed(S.SLIP_NO, 6, StoreSlipNo(S, i + 1).left(6));
        DMQBPRMSLIP->UpdateSlipRec(i, S);
    }
}

// The corrected slip keeps the id it was read under, and the old record moves to a new one. If
// slip 41 is corrected and the last id is 50, the old record becomes 51, while the slip points to
// 51 as its predecessor and to 41 as its group. There must be an old record at index 0.
void TDMQBRNSLIP::SetDenpyoID_CR()
{
    GetLastDenpyoID();
    TSlip_Rec O = DMQBPRMSLIP->Get_OldRec(0);
    // Taken before the new id overwrites the field, as it is what the group id falls back to for
    // both the old record and the slips.
    const QString readId = FixedToStr(O.DENPYO_ID);
    const QString newOldId = GetNextDenpyoID(O.KND_DENPYO_INP);
    StrToFixed(O.DENPYO_ID, 17, newOldId);
    // KND_UPD_DEL 0 means no history is kept: the links are emptied instead of set. The slips
    // below follow the same rule, each by its own value.
    if (O.KND_UPD_DEL != 0) {
        if (RnRows_NoId(FixedToStr(O.GROUP_DENPYO_ID)))
            StrToFixed(O.GROUP_DENPYO_ID, 17, readId);
    } else {
        StrToFixed(O.GROUP_DENPYO_ID, 17, QString());
        StrToFixed(O.BEFORE_DENPYO_ID, 17, QString());
    }
    DMQBPRMSLIP->Update_OldRec(0, O);
    const bool peer = RnRows_IsPeer();
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
        // Although its id stays, the slip gets a new sequence number; the old record keeps the one
        // it has.
        S.DENPYO_SEQ = GetNextDenpyoSeq(S.KND_DENPYO_INP);
        S.R_SEQNO = peer ? 0 : Last_RSeqNo + 1;
        if (S.KND_UPD_DEL != 0) {
            StrToFixed(S.BEFORE_DENPYO_ID, 17, newOldId);
            if (RnRows_NoId(FixedToStr(S.GROUP_DENPYO_ID)))
                StrToFixed(S.GROUP_DENPYO_ID, 17, readId);
        } else {
            StrToFixed(S.GROUP_DENPYO_ID, 17, QString());
            StrToFixed(S.BEFORE_DENPYO_ID, 17, QString());
        }
        DMQBPRMSLIP->UpdateSlipRec(i, S);
    }
}

// Here the old record keeps its id and the slips are chained behind it. With old record 41 and
// last id 50, the first slip is 51 with predecessor 41 and the second is 52 with predecessor 51.
// Slips without a group id join group 41, so the order of the slip list decides the chain.
void TDMQBRNSLIP::SetDenpyoID_Past()
{
    GetLastDenpyoID();
    TSlip_Rec O = DMQBPRMSLIP->Get_OldRec(0);
    // A record without a group starts one under its own id; a record already in a group stays in
    // it.
    if (RnRows_NoId(FixedToStr(O.GROUP_DENPYO_ID)))
        StrToFixed(O.GROUP_DENPYO_ID, 17, FixedToStr(O.DENPYO_ID));
    DMQBPRMSLIP->Update_OldRec(0, O);
    QString prev = FixedToStr(O.DENPYO_ID);
    const bool peer = RnRows_IsPeer();
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
        const QString id = GetNextDenpyoID(S.KND_DENPYO_INP);
        StrToFixed(S.DENPYO_ID, 17, id);
        S.DENPYO_SEQ = GetNextDenpyoSeq(S.KND_DENPYO_INP);
        S.R_SEQNO = peer ? 0 : Last_RSeqNo + i + 1;
        StrToFixed(S.BEFORE_DENPYO_ID, 17, prev);
        prev = id;
        if (RnRows_NoId(FixedToStr(S.GROUP_DENPYO_ID)))
            StrToFixed(S.GROUP_DENPYO_ID, 17, FixedToStr(O.DENPYO_ID));
        if (TLK_EXEINFO.Edition == 4)
            StrToFixed(S.SLIP_NO, 6, StoreSlipNo(S, i + 1).left(6));
        DMQBPRMSLIP->UpdateSlipRec(i, S);
    }
}

// Ids are given to the slips first and then to the old records, but sequence and record numbers
// the other way round. With last values of 50, 80 and 500, one slip and one old record of the same
// side give the slip id 51, number 82 and record 502, and the old record id 52, number 81 and
// record 501.
void TDMQBRNSLIP::SetDenpyoID_ReadCR()
{
    GetLastDenpyoID();
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
        StrToFixed(S.DENPYO_ID, 17, GetNextDenpyoID(S.KND_DENPYO_INP));
        DMQBPRMSLIP->UpdateSlipRec(i, S);
    }
    for (int i = 0; i < DMQBPRMSLIP->Get_OldCount(); ++i) {
        TSlip_Rec O = DMQBPRMSLIP->Get_OldRec(i);
        StrToFixed(O.DENPYO_ID, 17, GetNextDenpyoID(O.KND_DENPYO_INP));
        DMQBPRMSLIP->Update_OldRec(i, O);
    }
    int r = Last_RSeqNo;
    for (int i = 0; i < DMQBPRMSLIP->Get_OldCount(); ++i) {
        TSlip_Rec O = DMQBPRMSLIP->Get_OldRec(i);
        O.DENPYO_SEQ = GetNextDenpyoSeq(O.KND_DENPYO_INP);
        O.R_SEQNO = ++r;
        DMQBPRMSLIP->Update_OldRec(i, O);
    }
    // The slips come last so that the final slip holds the highest record number, which is the one
    // UpdCtrlDenpyoID stores.
    for (int i = 0; i < DMQBPRMSLIP->GetSlipCount(); ++i) {
        TSlip_Rec S = DMQBPRMSLIP->GetSlipRec(i);
        S.DENPYO_SEQ = GetNextDenpyoSeq(S.KND_DENPYO_INP);
        S.R_SEQNO = ++r;
        DMQBPRMSLIP->UpdateSlipRec(i, S);
    }
}

// Returns the rows InsertSlipRows would write for this slip, in the same order: head, lines, then
// warehouse rows. It stamps the head's id on copies only, so neither the database nor the model's
// lists change. Bills are not part of the result.
std::vector<TDMQBRNSLIP::TSlipRowImage> TDMQBRNSLIP::SlipRowImages(const TSlip_Rec& S)
{
    std::vector<TSlipRowImage> out;
    const TRnSide Side = RnRows_Side(S.KND_DENPYO_INP);
    auto add = [&out](const QString& Table, const TRnRowCols& Cols) {
        TSlipRowImage R;
        R.Table = Table;
        for (const auto& [N, V] : Cols) {
            R.Names << QString::fromLatin1(N);
            R.Values << V;
        }
        out.push_back(std::move(R));
    };
    add(Side.Head, RnRows_Head(S));
    TObj_List* ML = S.Meisai_List;
    const int n = ML ? ML->Count() : 0;
    for (int i = 0; i < n; ++i) {
        TMeisai_Rec M = MeisaiList_Get(ML, i);
        std::copy(std::begin(S.DENPYO_ID), std::end(S.DENPYO_ID), M.DENPYO_ID);
        add(Side.Line, RnRows_Line(M));
    }
    for (int i = 0; i < n; ++i) {
        const TMeisai_Rec M = MeisaiList_Get(ML, i);
        TObj_List* KL = M.Soko_List;
        for (int j = 0; KL && j < KL->Count(); ++j) {
            // Copied out of the list, unlike in InsertSlipRows, because an image must not change
            // the record it shows.
            TSokoMeisai_Rec K = *static_cast<const TSokoMeisai_Rec*>(KL->ItemPtr(j));
            std::copy(std::begin(S.DENPYO_ID), std::end(S.DENPYO_ID), K.DENPYO_ID);
            add(Side.Soko, RnRows_Soko(K));
        }
    }
    return out;
}

// Writes the slip in Slip_Rec, whose id and DENPYO_SEQ must already be set. Bills go in only on
// request, as they have their own numbering.
void TDMQBRNSLIP::InsertSlipRows(bool WithBills)
{
    TFDConnection* C = Connection();
    const TRnSide Side = RnRows_Side(Slip_Rec.KND_DENPYO_INP);
    RnRows_Insert(C, Side.Head, RnRows_Head(Slip_Rec));
    TObj_List* ML = Slip_Rec.Meisai_List;
    const int n = ML ? ML->Count() : 0;
    for (int i = 0; i < n; ++i) {
        TMeisai_Rec M = MeisaiList_Get(ML, i);
        // The SetDenpyoID methods number the head alone, so the id is carried down to the lines
        // here. Writing the line back to its list matters: the second loop reads the line again
        // and passes that id on to the warehouse rows.
        std::copy(std::begin(Slip_Rec.DENPYO_ID), std::end(Slip_Rec.DENPYO_ID), M.DENPYO_ID);
        MeisaiList_Update(ML, i, M);
        RnRows_Insert(C, Side.Line, RnRows_Line(M));
    }
    for (int i = 0; i < n; ++i) {
        TMeisai_Rec M = MeisaiList_Get(ML, i);
        TObj_List* KL = M.Soko_List;
        for (int j = 0; KL && j < KL->Count(); ++j) {
            // A pointer into the list, so the id stays in the warehouse record after the insert.
            auto* K = static_cast<TSokoMeisai_Rec*>(KL->ItemPtr(j));
            std::copy(std::begin(M.DENPYO_ID), std::end(M.DENPYO_ID), K->DENPYO_ID);
            RnRows_Insert(C, Side.Soko, RnRows_Soko(*K));
        }
    }
    if (!WithBills)
        return;
    TObj_List* TL = Slip_Rec.Tegata_List;
    if (!TL || TL->Count() == 0)
        return;
    // The highest bill number is read once, while DR_Seq is not positive, and then counted on in
    // memory. Later slips handled by this object continue from there without another query.
    if (DR_Seq <= 0)
        DR_Seq = C->ExecSQLScalar(QStringLiteral("SELECT MAX(DRFT_SEQ) FROM QB_DRFTMSTR")).toInt();
    for (int i = 0; i < TL->Count(); ++i) {
        // The new number goes into a copy, so the bill in the slip's list keeps the number it came
        // with. The stored bill is tied to the slip by DENPYO_SEQ, not by the id.
        TTegata_Rec T = *static_cast<TTegata_Rec*>(TL->ItemPtr(i));
        T.DRFT_SEQ = ++DR_Seq;
        T.INP_DENPYO_SEQ = Slip_Rec.DENPYO_SEQ;
        RnRows_Insert(C, QStringLiteral("QB_DRFTMSTR"), RnRows_Bill(T));
    }
}

// Overwrites the stored rows in place: the head by its id, lines by id and MEISAI_NO, warehouse
// rows by SOKO_MEISAI_NO as well. It adds and removes no line rows, so it suits a slip whose line
// numbers are those already stored.
void TDMQBRNSLIP::UpdateSlipRows()
{
    TFDConnection* C = Connection();
    const TRnSide Side = RnRows_Side(Slip_Rec.KND_DENPYO_INP);
    const QString id = FixedToStr(Slip_Rec.DENPYO_ID);
    RnRows_Update(C, Side.Head, RnRows_Head(Slip_Rec), {QStringLiteral("DENPYO_ID")}, {id});
    TObj_List* ML = Slip_Rec.Meisai_List;
    for (int i = 0; ML && i < ML->Count(); ++i) {
        TMeisai_Rec M = MeisaiList_Get(ML, i);
        std::copy(std::begin(Slip_Rec.DENPYO_ID), std::end(Slip_Rec.DENPYO_ID), M.DENPYO_ID);
        MeisaiList_Update(ML, i, M);
        RnRows_Update(C, Side.Line, RnRows_Line(M), {QStringLiteral("DENPYO_ID"), QStringLiteral("MEISAI_NO")},
                      {id, M.MEISAI_NO});
        for (int j = 0; M.Soko_List && j < M.Soko_List->Count(); ++j) {
            auto* K = static_cast<TSokoMeisai_Rec*>(M.Soko_List->ItemPtr(j));
            std::copy(std::begin(M.DENPYO_ID), std::end(M.DENPYO_ID), K->DENPYO_ID);
            RnRows_Update(C, Side.Soko, RnRows_Soko(*K),
                          {QStringLiteral("DENPYO_ID"), QStringLiteral("MEISAI_NO"), QStringLiteral("SOKO_MEISAI_NO")},
                          {id, K->MEISAI_NO, K->SOKO_MEISAI_NO});
        }
    }
    // Bills are not updated in place; the ones in the slip's list are deleted by number.
    DeleteBills();
}

// Removes head, lines and warehouse rows by the id now in Slip_Rec, so that id must be the one the
// rows were stored under. Bills stay; DeleteBills handles them.
void TDMQBRNSLIP::DeleteSlipRows()
{
    TFDConnection* C = Connection();
    const TRnSide Side = RnRows_Side(Slip_Rec.KND_DENPYO_INP);
    const QString id = FixedToStr(Slip_Rec.DENPYO_ID);
    C->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE DENPYO_ID = :OLD_DENPYO_ID").arg(Side.Head), {id});
    // The stored lines go by the slip's id, also when the corrected slip has
    // no lines left: keying them by the first line's id would leave the old
    // lines behind.
    C->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE DENPYO_ID = :OLD_DENPYO_ID").arg(Side.Line), {id});
    C->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE DENPYO_ID = :OLD_DENPYO_ID").arg(Side.Soko), {id});
    // Nothing is deleted in this loop. It only carries the slip's id down to the lines and
    // warehouse records in memory, as the insert and update methods do.
    TObj_List* ML = Slip_Rec.Meisai_List;
    for (int i = 0; ML && i < ML->Count(); ++i) {
        TMeisai_Rec M = MeisaiList_Get(ML, i);
        std::copy(std::begin(Slip_Rec.DENPYO_ID), std::end(Slip_Rec.DENPYO_ID), M.DENPYO_ID);
        MeisaiList_Update(ML, i, M);
        for (int j = 0; M.Soko_List && j < M.Soko_List->Count(); ++j) {
            auto* K = static_cast<TSokoMeisai_Rec*>(M.Soko_List->ItemPtr(j));
            std::copy(std::begin(M.DENPYO_ID), std::end(M.DENPYO_ID), K->DENPYO_ID);
        }
    }
}

// Goes by the DRFT_SEQ that the list's records carry, so it reaches bills that were read with the
// slip. A missing or empty list deletes nothing.
void TDMQBRNSLIP::DeleteBills()
{
    TObj_List* TL = Slip_Rec.Tegata_List;
    for (int i = 0; TL && i < TL->Count(); ++i)
        Connection()->ExecSQL(QStringLiteral("DELETE FROM QB_DRFTMSTR WHERE DRFT_SEQ = :OLD_DRFT_SEQ"),
                              {static_cast<TTegata_Rec*>(TL->ItemPtr(i))->DRFT_SEQ});
}

// Brings the peer's work tables in line with the slip just stored. The slip's rows must already be
// in the real tables, because the head, lines and warehouse rows are copied from there by realId.
// With HeadOnly just the head is renewed, and the work lines and bills stay as the peer sent them.
void TDMQBRNSLIP::WriteBackWorkRows(bool HeadOnly)
{
    TFDConnection* C = Connection();
    const TRnSide Side = RnRows_Side(Slip_Rec.KND_DENPYO_INP);
    const QString readId = FixedToStr(Slip_Rec.WK_READ_DENPYO_ID);
    const QString realId = FixedToStr(Slip_Rec.DENPYO_ID);
    const int dataSeq = Slip_Rec.DATA_SEQ;
    // With an old record, its bills name exactly the work rows to drop. This must happen before
    // the new bills are numbered below, as the highest remaining number is the starting point
    // there.
    if (!HeadOnly && DMQBPRMSLIP->Get_OldCount() > 0) {
        const TSlip_Rec O = DMQBPRMSLIP->Get_OldRec(0);
        for (int i = 0; O.Tegata_List && i < O.Tegata_List->Count(); ++i) {
            const auto* T = static_cast<TTegata_Rec*>(O.Tegata_List->ItemPtr(i));
            C->ExecSQL(QStringLiteral("DELETE FROM QB_WKDRFT WHERE DATA_SEQ = :D AND DRFT_SEQ = :S"),
                       {T->DATA_SEQ, T->DRFT_SEQ});
        }
    } else if (!HeadOnly) {
        // A slip new on the peer keeps no old record here: its bills as the
        // peer sent them go by the slip they belong to, or the bills written
        // back below would stand beside them twice.
        C->ExecSQL(QStringLiteral("DELETE FROM QB_WKDRFT WHERE DATA_SEQ = :D AND INP_DENPYO_SEQ = :S AND KND_DRFT = :K"),
                   {dataSeq, Slip_Rec.WK_READ_DENPYO_SEQ, Slip_Rec.KND_DENPYO_INP < 5 ? 1 : 2});
    }
    // The work copy is the slip as this store wrote it, under the peer's
    // ids: the engine copies the rows just inserted.
    const QString del = QStringLiteral("DELETE FROM %1 WHERE DATA_SEQ = :OLD_DATA_SEQ AND DENPYO_ID = :OLD_DENPYO_ID");
    // The copy is a plain INSERT, so the peer's row has to go first or the work table would hold
    // the slip twice. Lines and warehouse rows below follow the same order.
    C->ExecSQL(del.arg(Side.WkHead), {dataSeq, readId});
    // The values must match the marker order RnRows_CopyText builds: DATA_SEQ, the four peer
    // values in head column order, and last the real id that selects the source row.
    C->ExecSQL(RnRows_CopyText(Side.WkHead, Side.Head, [] { return RnRows_Head(TSlip_Rec{}); }, true),
               {dataSeq, readId, Slip_Rec.WK_READ_DENPYO_SEQ, Slip_Rec.WK_READ_EST_SEQ, Slip_Rec.KND_TEMPDATA, realId});
    // A new slip of a peer PC is posted once: its record makes a second
    // posting of the same slip collide.
    if (Slip_Rec.KND_TEMPDATA == 1 && !FixedToStr(Slip_Rec.PC_ID).isEmpty())
        C->ExecSQL(QStringLiteral("INSERT INTO QB_PCREADSLIP (PC_ID, KND_SLIP, PEER_ID, REAL_ID, DATA_SEQ, READ_DATE) "
                                  "VALUES (:P1, :P2, :P3, :P4, :P5, :P6)"),
                   {FixedToStr(Slip_Rec.PC_ID), Slip_Rec.KND_DENPYO_INP < 5 ? 1 : 2, readId, realId, dataSeq,
                    Slip_Rec.INP_DATE});
    if (HeadOnly)
        return;
    C->ExecSQL(del.arg(Side.WkLine), {dataSeq, readId});
    C->ExecSQL(del.arg(Side.WkSoko), {dataSeq, readId});
    TObj_List* ML = Slip_Rec.Meisai_List;
    // Counted so that a slip without warehouse rows skips the copy statement, which would find
    // nothing to insert.
    int sokoRows = 0;
    for (int i = 0; ML && i < ML->Count(); ++i)
        if (TObj_List* KL = static_cast<const TMeisai_Rec*>(ML->ItemPtr(i))->Soko_List)
            sokoRows += KL->Count();
    if (ML && ML->Count() > 0)
        C->ExecSQL(RnRows_CopyText(Side.WkLine, Side.Line, [] { return RnRows_Line(TMeisai_Rec{}); }, false),
                   {dataSeq, readId, realId});
    if (sokoRows > 0)
        C->ExecSQL(RnRows_CopyText(Side.WkSoko, Side.Soko, [] { return RnRows_Soko(TSokoMeisai_Rec{}); }, false),
                   {dataSeq, readId, realId});
    TObj_List* TL = Slip_Rec.Tegata_List;
    if (!TL || TL->Count() == 0)
        return;
    // Numbers go on after the bills that other slips still have under this DATA_SEQ. If the
    // highest one left is 4, the slip's bills become 5 and 6; with none left they start at 1.
    int n = C->ExecSQLScalar(QStringLiteral("SELECT MAX(DRFT_SEQ) FROM QB_WKDRFT WHERE DATA_SEQ = :D"), {dataSeq})
                .toInt();
    for (int i = 0; i < TL->Count(); ++i) {
        TTegata_Rec T = *static_cast<TTegata_Rec*>(TL->ItemPtr(i));
        T.DRFT_SEQ = ++n;
        // Work bills point to the slip by the peer's number, not by the real one, as the other
        // work rows keep the peer's ids too.
        T.INP_DENPYO_SEQ = Slip_Rec.WK_READ_DENPYO_SEQ;
        RnRows_Insert(C, QStringLiteral("QB_WKDRFT"), RnRows_Bill(T), {{"DATA_SEQ", T.DATA_SEQ}});
    }
}

void TDMQBRNSLIP::CopyDeliveryHistory(const TSlip_Rec& SRec)
{
    // The peer PC's printed delivery notes become history rows of the stored
    // slip; every column of the work row is copied, the keys renumbered.
    TFDConnection* C = Connection();
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT * FROM QB_WKDLV WHERE DATA_SEQ = :D AND DENPYO_SEQ = :S ORDER BY MEISAI_NO"));
    Q.ParamByName(QStringLiteral("D"))->SetAsInteger(SRec.DATA_SEQ);
    Q.ParamByName(QStringLiteral("S"))->SetAsInteger(SRec.WK_READ_DENPYO_SEQ);
    Q.Open();
    // Most slips of a peer had no delivery note printed there.
    if (Q.Eof())
        return;
    // The copied rows continue the numbering of the slip's existing history. With no row yet the
    // result counts as 0 and the first copy gets 1.
    int n = C->ExecSQLScalar(QStringLiteral("SELECT MAX(MEISAI_NO) FROM QB_DVRIREKI WHERE DENPYO_SEQ = :S"),
                             {SRec.DENPYO_SEQ})
                .toInt();
    // The columns are read from the database's own catalogue, once per call, so a column added to
    // QB_DVRIREKI is copied without a change here as long as the work row has it too. TRIM is
    // needed because the catalogue pads its names with blanks.
    const QStringList cols = [C] {
        QStringList L;
        TFDQuery R;
        R.Connection = C;
        R.SQL->SetText(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                      "RDB$RELATION_NAME = 'QB_DVRIREKI' ORDER BY RDB$FIELD_POSITION"));
        R.Open();
        for (; !R.Eof(); R.Next())
            L << R.Fields(0)->GetAsString();
        return L;
    }();
    // Turns a peer's TR_SEQ into the real one. The answer stored in REAL_TR_SEQ comes first;
    // failing that, a matching history row is looked for, then a new one is inserted, and the
    // result is stored. The next row with the same number then finds it and adds no second history
    // row. The result is 0 for number 0, for a missing work row, or without DMQB_MASTER.
    auto realTr = [C, &SRec](int Tr) -> int {
        if (Tr == 0)
            return 0;
        int real = C->ExecSQLScalar(QStringLiteral("SELECT REAL_TR_SEQ FROM QB_WKTOKURI WHERE DATA_SEQ = :D AND TR_SEQ = :T"),
                                    {SRec.DATA_SEQ, Tr})
                       .toInt();
        if (real == 0 && DMQB_MASTER) {
            TFDQuery W;
            W.Connection = C;
            W.SQL->SetText(QStringLiteral("SELECT * FROM QB_WKTOKURI WHERE DATA_SEQ = :D AND TR_SEQ = :T"));
            W.ParamByName(QStringLiteral("D"))->SetAsInteger(SRec.DATA_SEQ);
            W.ParamByName(QStringLiteral("T"))->SetAsInteger(Tr);
            W.Open();
            if (W.Eof())
                return 0;
            real = DMQB_MASTER->GetSeqNo_TKRIREKI_byQry(&W);
            if (real == 0)
                real = DMQB_MASTER->Insert_TKRIREKI_fromWK(&W);
            C->ExecSQL(QStringLiteral("UPDATE QB_WKTOKURI SET REAL_TR_SEQ = :R WHERE DATA_SEQ = :D AND TR_SEQ = :T"),
                       {real, SRec.DATA_SEQ, Tr});
        }
        return real;
    };
    for (; !Q.Eof(); Q.Next()) {
        TRnRowCols row;
        // The row list holds bare char pointers, so these byte arrays must live until
        // RnRows_Insert returns. Taking the pointer straight from a toLatin1() result would leave
        // it dangling.
        std::vector<QByteArray> names;
        names.reserve(cols.size());
        for (const QString& c : cols)
            names.push_back(c.toLatin1());
        const int tr = Q.FindField(QStringLiteral("TR_SEQ")) ? Q.FieldByName(QStringLiteral("TR_SEQ"))->GetAsInteger() : 0;
        const int bilTr =
            Q.FindField(QStringLiteral("BIL_TR_SEQ")) ? Q.FieldByName(QStringLiteral("BIL_TR_SEQ"))->GetAsInteger() : 0;
        const int realT = realTr(tr);
        // If both numbers are the same, the first answer is used again without another lookup.
        // With TR_SEQ 0 the billing number is left as the peer had it, and the tests on tr below
        // let both columns pass as plain copies.
        const int realB = tr == 0 ? bilTr : (bilTr == tr ? realT : realTr(bilTr));
        // Columns that change meaning between the two databases are set first, the rest come from
        // the work row by name. A column the work row lacks is left out of the INSERT and gets the
        // table's default.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const QString c = cols[int(i)];
            QVariant v;
            if (c == QLatin1String("IS_TEISEI_SAKUJO"))
                v = SRec.IS_MUKO != 0 ? 1 : 0;
            else if (c == QLatin1String("DENPYO_SEQ"))
                v = SRec.DENPYO_SEQ;
            else if (c == QLatin1String("MEISAI_NO"))
                v = n + 1;
            else if (c == QLatin1String("KND_TEMPDATA"))
                v = 0;
            else if (c == QLatin1String("TR_SEQ") && tr != 0)
                v = realT;
            else if (c == QLatin1String("BIL_TR_SEQ") && tr != 0)
                v = realB;
            else if (TField* F = Q.FindField(c))
                v = F->GetValue();
            else
                continue;
            row.emplace_back(names[i].constData(), v);
        }
        ++n;
        RnRows_Insert(C, QStringLiteral("QB_DVRIREKI"), row);
    }
}

// Saves the counters that the SetDenpyoID methods advanced, so it has to follow them; run before,
// it would store the old values and the next store would hand out the same ids again.
void TDMQBRNSLIP::UpdCtrlDenpyoID(bool WithRSeqNo)
{
    // Written with the store's other control-row values before the commit.
    TRnCtrlRow& R = CtrlRow();
    R.Set(QStringLiteral("LAST_UR_DENPYO_ID"), UR_ID);
    R.Set(QStringLiteral("LAST_UR_DENPYO_SEQ"), UR_Seq);
    R.Set(QStringLiteral("LAST_SI_DENPYO_ID"), SI_ID);
    R.Set(QStringLiteral("LAST_SI_DENPYO_SEQ"), SI_Seq);
    // The last slip in the list stands for the highest record number, since the numbering methods
    // count up along the list. An empty list leaves the stored number as it is.
    if (WithRSeqNo && DMQBPRMSLIP->GetSlipCount() > 0)
        R.Set(QStringLiteral("LAST_R_SEQNO"), DMQBPRMSLIP->GetSlipRec(DMQBPRMSLIP->GetSlipCount() - 1).R_SEQNO);
}
