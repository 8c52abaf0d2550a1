/*
 * Builds the slip extract as CSV: one title row, then one row for each record the query returns. A
 * column is known by its cell number, 0 to 69, and the title table, the layouts and the row buffer
 * all share that numbering. KRBuildSlipRows takes the layout that fits the request, has
 * KRSlipSelect complete the SQL, and fills the cells of each record before writing them in layout
 * order. The small naming functions turn stored codes into Japanese text. Partner terms are
 * fetched through the request's Slip object, to tell agreed dates from individually set ones.
 */
#include "links/QBKRDENPYO_Rows.h"

#include "core/TDMQB_MASTER.h"
#include "links/QBKRBase.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "masters/QBSlipRecords.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssCSV.h"

#include <QHash>

#include <array>
#include <memory>

namespace {

// Sizes the row buffer and the need flags. It must match the number of titles in KRSlipFullTitles,
// since the numbers in a layout index all three without a further check here.
constexpr int kKrSlipCells = 70;

// Kinds 2 and 6 have two names: with SlipShift 0 the slip is a lump consumption tax slip,
// otherwise a credit sale or credit purchase. A kind not listed, such as 3, gives an empty cell.
QString KrSlipSlipKindName(int Kind, int SlipShift)
{
    switch (Kind) {
    case 1:
        return QStringLiteral("現金売上");
    case 2:
        return SlipShift == 0 ? QStringLiteral("一括消費税（売上）") : QStringLiteral("掛売上");
    case 4:
        return QStringLiteral("入金");
    case 5:
        return QStringLiteral("現金仕入");
    case 6:
        return SlipShift == 0 ? QStringLiteral("一括消費税（仕入）") : QStringLiteral("掛仕入");
    case 8:
        return QStringLiteral("支払");
    }
    return QString();
}

// The four codes fold into two names: 1 and 3 are tax-exclusive, 2 and 4 tax-inclusive. Anything
// else, 0 included, stays blank.
QString KrSlipTaxShiftName(int V)
{
    if (V == 1 || V == 3)
        return QStringLiteral("外税");
    if (V == 2 || V == 4)
        return QStringLiteral("内税");
    return QString();
}

// Codes 2 and 4 read as export on the sales side and import on the purchase side. WTax matters for
// code 2 of a purchase alone, where it singles out the specified taxable imports.
QString KrSlipTaxClassName(int V, bool Purchase, const QString& WTax)
{
    switch (V) {
    case 1:
        return QStringLiteral("課税");
    case 2:
        if (!Purchase)
            return QStringLiteral("輸出");
        return IsTaxCodeX7X8(WTax) ? QStringLiteral("輸入（特定課税）") : QStringLiteral("輸入");
    case 3:
        return QStringLiteral("非課税");
    case 4:
        return Purchase ? QStringLiteral("輸入（非課）") : QStringLiteral("輸出（非課）");
    case 5:
    case 6:
        return QStringLiteral("不課税");
    }
    return QString();
}

// Any value other than 1 and 9 counts as not printed, so 0 does too.
QString KrSlipPrintStateName(int V)
{
    return V == 1 ? QStringLiteral("印刷済") : V == 9 ? QStringLiteral("対象外") : QStringLiteral("未印刷");
}

// The planned date is tested first: without one the slip is 対象外 even when a print date is stored.
// With a planned date, a non-zero print date means printed.
QString KrSlipInvoiceStateName(int BilPrtYmd, int BilPrtYoteiYmd)
{
    if (BilPrtYoteiYmd <= 0)
        return QStringLiteral("対象外");
    return BilPrtYmd != 0 ? QStringLiteral("印刷済") : QStringLiteral("未印刷");
}

QString KrSlipJournalStateName(int V)
{
    return V == 2 ? QStringLiteral("計上済") : V == 3 ? QStringLiteral("対象外") : QStringLiteral("未計上");
}

// 101 and 102 carry names of their own beside 3 and 4, so the codes must not be folded together.
// An unlisted code, such as 6, gives an empty cell.
QString KrSlipKouzaLongName(int V)
{
    switch (V) {
    case 1:
        return QStringLiteral("当座預金");
    case 2:
        return QStringLiteral("普通預金");
    case 3:
        return QStringLiteral("振替貯金(振替口座)");
    case 4:
        return QStringLiteral("通常･振替貯金(総合口座)");
    case 5:
        return QStringLiteral("貯蓄預金");
    case 9:
        return QStringLiteral("その他");
    case 101:
        return QStringLiteral("郵便貯金(振替口座)");
    case 102:
        return QStringLiteral("郵便貯金(総合口座)");
    }
    return QString();
}

// The result columns, in select order.
enum KrSlipCol {
    // These are positions in the query result, not cell numbers. The order must equal that of
    // kKrSlipSelect: a column added or moved in one has to change at the same place in the other,
    // or every later cell reads the wrong field. cColCount stays last, as it is the count.
    cDenpyoId, cTrdYmd, cSlipNo, cKndDenpyoInp, cCstmNm, cBranchNm, cDenpyoOtln, cRSeqno, cCstmCd, cBilCstmCd,
    cTantoNm, cCstmCat, cClssCd, cTantoCd, cInpId, cDenTrdGak, cDenKind, cDenCmtxGak, cClssNm, cBilPrtYoteiYmd,
    cBilPrtYmd, cRcvPayYoteiYmd, cKndPrtDlv, cKndPrtRct, cKndKwCnv, cKndMeisaiInp, cDenArariGak, cDenArariRit,
    cSotoTrdGak, cSotoCmtxGak, cUtiTrdGak, cUtiCmtxGak, cDenShift, cBankNm, cKndYokin, cKouzaNo, cKouzaNm, cTradeNm,
    cTradeType, cJidoSiwakeNo, cMeiArariGak, cMeiKwTrdGak, cMeiKind, cGoodsCd, cGoodsNm, cTrdSu, cKndRec, cTrdPrc1,
    cTrdPrc2, cMeisaiNo, cQbWtax, cWtax, cGoodsType, cGoodsUnit, cMeisaiOtln, cKndCmtxShift, cCmtxRit, cGoodsGr,
    cMeiTrdGak, cMeiCmtxGak, cColCount
};

// Only the select list. The aliases D, H, K and M must be defined by the text that DMQB_MASTER
// returns, which KRSlipSelect puts behind it. Slip and line columns of the same name get DEN_ and
// MEI_ aliases where both are read.
const char* const kKrSlipSelect =
    "SELECT D.DENPYO_ID, D.TRD_YMD, D.SLIP_NO, D.KND_DENPYO_INP, D.CSTM_NM, D.BRANCH_NM, D.DENPYO_OTLN, D.R_SEQNO,"
    " D.CSTM_CD, D.BIL_CSTM_CD, D.TANTO_NM, D.CSTM_CAT, D.CLSS_CD, D.TANTO_CD, D.INP_ID, D.TRD_GAK AS DEN_TRD_GAK,"
    " D.KIND AS DEN_KIND, D.CMTX_GAK AS DEN_CMTX_GAK, D.CLSS_NM, D.BIL_PRT_YOTEI_YMD, D.BIL_PRT_YMD,"
    " D.RCV_PAY_YOTEI_YMD, D.KND_PRT_DLV, D.KND_PRT_RCT, D.KND_KW_CNV, D.KND_MEISAI_INP,"
    " D.ARARI_GAK AS DEN_ARARI_GAK, D.ARARI_RIT AS DEN_ARARI_RIT, D.SOTO_TRD_GAK, D.SOTO_CMTX_GAK, D.UTI_TRD_GAK,"
    " D.UTI_CMTX_GAK, D.KND_CMTX_SHIFT AS DEN_KND_CMTX_SHIFT, H.BANK_NAME AS BANK_NM, H.KND_YOKIN, H.KOUZA_NO,"
    " H.KOUZA_NM, K.TRADE_NM, K.TRADE_TYPE, M.JIDO_SIWAKE_NO, M.ARARI_GAK AS MEI_ARARI_GAK,"
    " M.KW_TRD_GAK AS MEI_KW_TRD_GAK, M.KIND AS MEI_KIND, M.GOODS_CD, M.GOODS_NM, M.TRD_SU, M.KND_REC, M.TRD_PRC1,"
    " M.TRD_PRC2, M.MEISAI_NO, M.QB_WTAX, M.WTAX, M.GOODS_TYPE, M.GOODS_UNIT, M.MEISAI_OTLN, M.KND_CMTX_SHIFT,"
    " M.CMTX_RIT, M.GOODS_GR, M.TRD_GAK AS MEI_TRD_GAK, M.CMTX_GAK AS MEI_CMTX_GAK";

}  // namespace

const QStringList& KRSlipFullTitles()
{
    // The position in this list is the cell number. Titles repeat because the same heading can
    // have different sources: 22 is the sales amount of the line, 24 that of the slip. Look cells
    // up by number, never by title, and do not insert in the middle without renumbering the
    // layouts and the cells set in KRBuildSlipRows.
    static const QStringList t = {
        QStringLiteral("伝票番号"),   QStringLiteral("取引年月日"), QStringLiteral("地域"),       QStringLiteral("部門ｺｰﾄﾞ"),
        QStringLiteral("担当者ｺｰﾄﾞ"), QStringLiteral("得意先ｺｰﾄﾞ"), QStringLiteral("仕入先ｺｰﾄﾞ"), QStringLiteral("得意先名"),
        QStringLiteral("仕入先名"),   QStringLiteral("営業所名"),   QStringLiteral("伝票区分"),   QStringLiteral("取引区分"),
        QStringLiteral("商品組ｺｰﾄﾞ"), QStringLiteral("商品ｺｰﾄﾞ"),   QStringLiteral("商品名"),     QStringLiteral("商品規格"),
        QStringLiteral("単位"),       QStringLiteral("売上数量"),   QStringLiteral("仕入数量"),   QStringLiteral("税区分"),
        QStringLiteral("売上単価"),   QStringLiteral("仕入単価"),   QStringLiteral("売上金額"),   QStringLiteral("仕入金額"),
        QStringLiteral("売上金額"),   QStringLiteral("仕入金額"),   QStringLiteral("入金額"),     QStringLiteral("支払額"),
        QStringLiteral("仕入単価"),   QStringLiteral("粗利益額"),   QStringLiteral("課税区分"),   QStringLiteral("事業区分"),
        QStringLiteral("事業区分"),   QStringLiteral("消費税率"),   QStringLiteral("消費税率"),   QStringLiteral("消費税額"),
        QStringLiteral("消費税額"),   QStringLiteral("行摘要"),     QStringLiteral("伝票摘要"),   QStringLiteral("国内外区分"),
        QStringLiteral("入力担当"),   QStringLiteral("入金額"),     QStringLiteral("支払額"),     QStringLiteral("請求先ｺｰﾄﾞ"),
        QString(),                    QStringLiteral("金融機関名／支店名"), QStringLiteral("口座種目"), QStringLiteral("口座番号"),
        QStringLiteral("口座名義"),   QStringLiteral("部門名"),     QStringLiteral("担当者名"),   QStringLiteral("外税商品計"),
        QStringLiteral("内税商品計"), QStringLiteral("消費税(外税)"), QStringLiteral("消費税(内税)"), QStringLiteral("粗利益額"),
        QStringLiteral("粗利益率"),   QStringLiteral("請求予定日"), QStringLiteral("請求日"),     QStringLiteral("請求約定"),
        QStringLiteral("入金予定日"), QStringLiteral("入金約定"),   QStringLiteral("支払予定日"), QStringLiteral("支払約定"),
        QStringLiteral("仕入金額"),   QStringLiteral("納品書"),     QStringLiteral("領収書"),     QStringLiteral("請求書"),
        QStringLiteral("仕訳データ"), QStringLiteral("自動仕訳番号")};
    return t;
}

// The order of the numbers is the column order in the file. Every form other than ksfSlip uses the
// lines layout, so all lines and matching lines give the same columns. The returned reference is
// to a static list and stays valid.
const std::vector<int>& KRSlipLayout(bool Purchase, bool Money, TKRSlipForm Form)
{
    static const std::vector<int> urLines = {0,  1,  2,  3,  4,  5,  7,  9,  10, 11, 12, 13, 14, 15, 16,
                                             17, 19, 20, 22, 28, 29, 30, 31, 33, 35, 37, 38, 39, 40, 43,
                                             49, 50, 64, 57, 58, 59, 60, 61, 65, 66, 67, 68, 69};
    static const std::vector<int> urSlip = {0,  1,  2,  3,  4,  5,  7,  9,  10, 24, 32, 34, 36, 38, 39, 40, 43,
                                            49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 65, 66, 67, 68};
    static const std::vector<int> nyLines = {1, 4, 5, 7, 9, 10, 11, 41, 33, 35, 38, 39, 40, 3, 45, 46, 47, 48, 49, 50, 66, 67, 68, 69};
    // Differs from nyLines in two places: the slip amount 26 replaces the line amount 41, and 44
    // replaces the journal number 69. Cell 44 has an empty title and is never filled, so the last
    // column is blank but the column count stays equal. shSlip does the same with 27 and 44.
    static const std::vector<int> nySlip = {1, 4, 5, 7, 9, 10, 11, 26, 33, 35, 38, 39, 40, 3, 45, 46, 47, 48, 49, 50, 66, 67, 68, 44};
    static const std::vector<int> siLines = {0,  1,  2,  3,  4,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18,
                                             19, 21, 23, 30, 33, 35, 37, 38, 39, 40, 49, 50, 62, 63, 68, 69};
    static const std::vector<int> siSlip = {0, 1, 2, 3, 4, 6, 8, 9, 10, 25, 34, 36, 38, 39, 40, 49, 50, 51, 52, 53, 54, 62, 63, 68};
    static const std::vector<int> shLines = {1, 4, 6, 8, 9, 10, 11, 42, 33, 35, 38, 39, 40, 3, 45, 46, 47, 48, 49, 50, 68, 69};
    static const std::vector<int> shSlip = {1, 4, 6, 8, 9, 10, 11, 27, 33, 35, 38, 39, 40, 3, 45, 46, 47, 48, 49, 50, 68, 44};
    const bool slip = Form == ksfSlip;
    if (!Purchase)
        return Money ? (slip ? nySlip : nyLines) : (slip ? urSlip : urLines);
    return Money ? (slip ? shSlip : shLines) : (slip ? siSlip : siLines);
}

TQBSqlText KRSlipSelect(const TKRSlipRequest& Request)
{
    // Only the matching-lines form lets the line conditions choose single lines; the other two
    // start from the slips selected.
    TQBSqlText w = Request.Form == ksfMatchingLines ? DMQB_MASTER->MakeMeisaiSql(1, Request.Cond, true)
                                                    : DMQB_MASTER->MakeSlipSql(2, 1, Request.Cond, true);
    // The select list goes in front of the returned text while the bind values stay in w, so the
    // caller can still bind them after this change.
    w.Text = QString::fromLatin1(kKrSlipSelect) + w.Text;
    if (Request.Form == ksfSlip)
        w.Text += QStringLiteral(" AND (M.MEISAI_NO = 1)");
    // Any order other than TRD_YMD falls back to sorting by slip ID.
    const bool trd = QBFixedText(Request.Cond.Order) == u"TRD_YMD";
    const bool asc = Request.Cond.Is_Asc;
    // The slip ID follows the date so that the lines of one slip stay together when several slips
    // share a day. Descending order turns the date and the ID but not MEISAI_NO: lines still run
    // 1, 2, 3 within a slip.
    if (trd)
        w.Text += asc ? QStringLiteral(" ORDER BY D.TRD_YMD, D.DENPYO_ID, M.MEISAI_NO")
                      : QStringLiteral(" ORDER BY D.TRD_YMD DESC, D.DENPYO_ID DESC, M.MEISAI_NO");
    else
        w.Text += asc ? QStringLiteral(" ORDER BY D.DENPYO_ID, M.MEISAI_NO")
                      : QStringLiteral(" ORDER BY D.DENPYO_ID DESC, M.MEISAI_NO");
    return w;
}

void KRBuildSlipRows(const TKRSlipRequest& Request, TssCSVData& Out)
{
    const bool purchase = Request.Purchase;
    const std::vector<int>& layout = KRSlipLayout(purchase, Request.Money, Request.Form);
    const QStringList& titles = KRSlipFullTitles();
    for (int c : layout)
        Out.PutCsvStr(titles.at(c));
    // The title row is finished before the query runs, so a request that finds nothing still
    // yields the titles.
    Out.PutCsvEol();
    // Marks the cells in the layout, so that values nobody will see need not be read or formatted.
    std::array<bool, kKrSlipCells> need{};
    for (int c : layout)
        need[c] = true;

    const TQBSqlText w = KRSlipSelect(Request);
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->ConnectionName = QStringLiteral("DB_QB2");
    q->SQL->SetText(w.Text);
    w.BindTo(q.get());
    q->Open();
    // The fields are fetched once, in select order, and then show the current record as the query
    // moves on. The short readers below index this list by KrSlipCol without a bounds check, so
    // the result must hold all the columns.
    std::vector<TField*> f;
    for (int i = 0; i < q->FieldCount() && i < cColCount; ++i)
        f.push_back(q->Fields(i));
    auto I = [&f](int c) { return f[c]->GetAsInteger(); };
    auto D = [&f](int c) { return f[c]->GetAsFloat(); };
    auto S = [&f](int c) { return f[c]->GetAsString(); };
    auto L = [&f](int c) { return f[c]->GetAsLargeInt(); };

    // The partners' terms, read once per extraction.
    QHash<int, TSlip_Rec> partners;
    // Keyed by partner code; the side of the request decides which list is asked. Without a Slip
    // object a zeroed record is stored. The returned reference points into the hash and a later
    // insert may invalidate it, so finish with it before asking for another code.
    auto partner = [&](int Code) -> const TSlip_Rec& {
        auto it = partners.find(Code);
        if (it == partners.end()) {
            TSlip_Rec r{};
            if (Request.Slip)
                r = purchase ? Request.Slip->GetInfo_SireByList(Code) : Request.Slip->GetInfo_TokuByList(Code);
            it = partners.insert(Code, r);
        }
        return it.value();
    };

    // One buffer serves all rows. It has to be emptied for each record because many cells are set
    // only under a condition and would otherwise keep the previous row's text.
    std::array<QString, kKrSlipCells> cell;
    // The six names are looked up once, not per row. Index 0 is unused, and kindName returns an
    // empty text outside 1 to 6.
    QString kindNames[7];
    for (int k = 1; k <= 6; ++k)
        kindNames[k] = KRKindLongName(k);
    auto kindName = [&kindNames](int K) { return K >= 1 && K <= 6 ? kindNames[K] : QString(); };
    for (; !q->Eof(); q->Next()) {
        for (QString& s : cell)
            s.clear();
        const bool taxLine = I(cKndRec) == 5;
        const int kind = I(cKndDenpyoInp);
        const int qbWtax = I(cQbWtax);
        const int tradeType = I(cTradeType);
        // Value is a function, not a text, so the field is read only if the layout has the cell.
        auto set = [&](int C, auto&& Value) {
            if (need[C])
                cell[C] = Value();
        };
        set(0, [&] { return S(cSlipNo); });
        set(1, [&] { return KRDateText(I(cTrdYmd)); });
        set(2, [&] { return KRCode3(I(cCstmCat)); });
        set(3, [&] { return KRCode3(I(cClssCd)); });
        set(4, [&] { return KRCode6(I(cTantoCd)); });
        set(5, [&] { return KRCode6(I(cCstmCd)); });
        set(6, [&] { return KRCode6(I(cCstmCd)); });
        set(7, [&] { return S(cCstmNm); });
        set(8, [&] { return S(cCstmNm); });
        set(9, [&] { return S(cBranchNm); });
        set(10, [&] { return KrSlipSlipKindName(kind, I(cDenShift)); });
        set(11, [&] { return S(cTradeNm); });
        set(12, [&] { return KRCode3(I(cGoodsGr)); });
        set(13, [&] { return QChar(0x2019) + S(cGoodsCd); });
        set(14, [&] { return S(cGoodsNm); });
        set(15, [&] { return S(cGoodsType); });
        set(16, [&] { return S(cGoodsUnit); });
        set(17, [&] { return KRFormQ(L(cTrdSu), Request.UrSuKeta); });
        set(18, [&] { return KRFormQ(L(cTrdSu), Request.SiSuKeta); });
        set(19, [&] { return KrSlipTaxShiftName(I(cKndCmtxShift)); });
        set(20, [&] { return KRFormQ(L(cTrdPrc1), Request.UrPrcKeta); });
        set(21, [&] { return KRFormQ(L(cTrdPrc1), Request.SiPrcKeta); });
        set(22, [&] { return KRAmount(D(cMeiTrdGak)); });
        set(23, [&] { return KRAmount(D(cMeiTrdGak)); });
        set(24, [&] { return KRAmount(D(cDenTrdGak)); });
        set(25, [&] { return KRAmount(D(cDenTrdGak)); });
        set(26, [&] { return KRAmount(D(cDenTrdGak)); });
        set(27, [&] { return KRAmount(D(cDenTrdGak)); });
        set(28, [&] { return KRFormQ(L(cTrdPrc2), Request.SiPrcKeta); });
        set(29, [&] { return KRAmount(D(cMeiArariGak)); });
        set(30, [&] { return KrSlipTaxClassName(qbWtax, purchase, S(cWtax)); });
        set(31, [&] { return kindName(I(cMeiKind)); });
        set(32, [&] { return kindName(I(cDenKind)); });
        // Rate and tax of a line appear only for taxable codes. Code 2 counts on the purchase
        // side, where it is an import, but not on the sales side, where it is an export: the same
        // code 2 fills cells 33 and 35 for a purchase and leaves them blank for a sale.
        const bool taxed = qbWtax == 1 || (purchase && qbWtax == 2);
        set(33, [&] { return taxed ? KRRate(I(cCmtxRit)) : QString(); });
        set(34, [&] { return taxLine ? KRRate(I(cCmtxRit)) : QString(); });
        set(35, [&] { return taxed ? KRAmount(D(cMeiCmtxGak)) : QString(); });
        set(36, [&] { return KRAmount(D(cDenCmtxGak)); });
        set(37, [&] { return S(cMeisaiOtln); });
        set(38, [&] { return S(cDenpyoOtln); });
        set(39, [&] { return qbWtax == 1 || qbWtax == 3 || qbWtax == 5 ? QStringLiteral("国内取引") : QStringLiteral("海外取引"); });
        set(40, [&] { return S(cInpId); });
        set(41, [&] { return KRAmount(D(cMeiTrdGak)); });
        set(42, [&] { return KRAmount(D(cMeiTrdGak)); });
        set(43, [&] { return QString::number(I(cBilCstmCd)); });
        set(45, [&] { return S(cBankNm); });
        set(46, [&] { return KrSlipKouzaLongName(I(cKndYokin)); });
        set(47, [&] { return S(cKouzaNo); });
        set(48, [&] { return S(cKouzaNm); });
        set(49, [&] { return S(cClssNm); });
        set(50, [&] { return S(cTantoNm); });
        set(51, [&] { return KRAmount(D(cSotoTrdGak)); });
        set(52, [&] { return KRAmount(D(cUtiTrdGak)); });
        set(53, [&] { return KRAmount(D(cSotoCmtxGak)); });
        set(54, [&] { return KRAmount(D(cUtiCmtxGak)); });
        // Slip profit is shown for sales slips with KND_MEISAI_INP 1 only. The rate is stored in
        // hundredths: 2550 becomes 25.5 before formatting.
        if (!purchase && I(cKndMeisaiInp) == 1) {
            set(55, [&] { return KRAmount(D(cDenArariGak)); });
            set(56, [&] { return KRAmount(D(cDenArariRit) / 100.0); });
        }
        // b is the invoice print date, y its planned date, t the trade date and r the planned date
        // of receipt or payment. Zero means not set.
        const int b = I(cBilPrtYmd), y = I(cBilPrtYoteiYmd), t = I(cTrdYmd), r = I(cRcvPayYoteiYmd);
        if (!purchase) {
            // The block writes straight into the cells, without set. That does no harm, as only
            // cells of the layout are output; the test just avoids partner lookups when none of
            // the five is wanted.
            if (need[57] || need[58] || need[59] || need[60] || need[61]) {
                if (b > 0)
                    cell[58] = KRDateText(b);
                // d is the invoice date the receipt date is worked out from. It starts as the
                // stored date and stays so for trade type 290, which leaves 57 and 59 blank but
                // can still fill 60 and 61.
                int d = y;
                if (y > 0 && tradeType != 290) {
                    const TSlip_Rec& rec = partner(I(cBilCstmCd));
                    // A planned date equal to the trade date is taken as following the partner's
                    // terms, and the date shown is then computed from those terms. Any other date
                    // was set individually and is shown as stored.
                    if (y == t) {
                        cell[59] = QStringLiteral("約定通り");
                        int no = 0;
                        if (Request.Slip)
                            d = Request.Slip->Get_BIL_PRT_YOTEI_YMD(t, rec, no);
                    } else {
                        cell[59] = QStringLiteral("個別指定");
                    }
                    cell[57] = KRDateText(d);
                }
                if (r > 0 && d > 0) {
                    // The terms are applied to d, so d must be settled first. Without a Slip
                    // object the result is 0, which never equals r here, and the receipt date
                    // counts as individually set.
                    const int r2 = Request.Slip ? Request.Slip->Get_RCV_PAY_YOTEI_YMD(d, partner(I(cBilCstmCd))) : 0;
                    if (r == r2) {
                        cell[61] = QStringLiteral("約定通り");
                        cell[60] = KRDateText(r2);
                    } else {
                        cell[61] = QStringLiteral("個別指定");
                        cell[60] = KRDateText(r);
                    }
                }
            }
            // Cost is derived, not read: KW_TRD_GAK less tax less gross profit, for example 1100 -
            // 100 - 300 = 700. It is left blank for the three trade types and for slips that are
            // neither cash nor credit sales.
            if (tradeType != 130 && tradeType != 230 && tradeType != 290 && (kind == 1 || kind == 2))
                set(64, [&] { return KRAmount(D(cMeiKwTrdGak) - D(cMeiCmtxGak) - D(cMeiArariGak)); });
            set(65, [&] { return KrSlipPrintStateName(I(cKndPrtDlv)); });
            // A credit sale shows no receipt state, and a cash sale, just below, no invoice state.
            // Receipts of money, kind 4, show both.
            if (kind != 2)
                set(66, [&] { return KrSlipPrintStateName(I(cKndPrtRct)); });
            if (kind != 1)
                set(67, [&] { return KrSlipInvoiceStateName(b, y); });
        } else if (r > 0 && (need[62] || need[63])) {
            const TSlip_Rec& rec = partner(I(cBilCstmCd));
            int no = 0;
            // Purchases use the stored date only if it lies after the trade date; an unset, equal
            // or earlier one is replaced by the date the terms give. Unlike the sales side, this
            // date is not output and serves only to check r.
            const int d = y > t ? y : (Request.Slip ? Request.Slip->Get_BIL_PRT_YOTEI_YMD(t, rec, no) : 0);
            const int r2 = Request.Slip ? Request.Slip->Get_RCV_PAY_YOTEI_YMD(d, rec) : 0;
            if (r == r2) {
                cell[63] = QStringLiteral("約定通り");
                cell[62] = KRDateText(r2);
            } else {
                cell[63] = QStringLiteral("個別指定");
                cell[62] = KRDateText(r);
            }
        }
        set(68, [&] { return KrSlipJournalStateName(I(cKndKwCnv)); });
        set(69, [&] { return I(cJidoSiwakeNo) != 0 ? QString::asprintf("QB%6.6d", I(cJidoSiwakeNo)) : QString(); });
        if (taxLine)
            for (int c : {11, 12, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30})
                cell[c].clear();
        // Same walk over the layout as for the titles, which keeps values under their headings.
        // Cells left unset go out as empty columns and are not skipped.
        for (int c : layout)
            Out.PutCsvStr(cell[c]);
        Out.PutCsvEol();
    }
    q->Close();
}
