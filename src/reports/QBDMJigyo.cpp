/*
 * Totals the sales of one tax rate and period by business kind, split into cash and credit.
 * AddUpMonthly fills a plain table of ten fixed columns, while the grid result has one column per
 * trade kind. The grid calls must run in order: MakeTradeKindList reads the columns,
 * LayoutKindGrid writes them with three lookup rows under the totals, and AddUpKind finds its
 * columns through those rows. Both results hold two rows per kind, cash first, then a pair of
 * totals, all sized by KindCount. The statements share one query object, which is closed before
 * each new text is set.
 */
#include "reports/QBDMJigyo.h"

#include "core/QBKindRec.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "util/ssRound.h"

#include <cmath>

namespace QBJigyo {

// The kinds are read for one fixed day, not for the report period, so the row count does not move
// with the period. Six applies when the master module is missing or its list is empty; it matches
// the 14 row labels below (2 x 6 + 2 totals).
int KindCount()
{
    if (DMQB_MASTER) {
        TKindRec r;
        DMQB_MASTER->Get_KindArray(20150401, r);
        if (!r.KIND_ARRAY.empty())
            return static_cast<int>(r.KIND_ARRAY.size());
    }
    return 6;
}

// Even rows are cash and odd rows credit: row 5 is kind 3 on credit, rows 12 and 13 are the
// totals. A row outside 0..13 gives a null string.
QString ScreenRowText(int Row)
{
    static const char16_t* t[14] = {u"第１種事業　　現金", u"(卸売り分)　　 掛 ", u"第２種事業　　現金", u"(小売り分)　　 掛 ",
                                    u"第３種事業　　現金", u"(製造建設)　　 掛 ", u"第４種事業　　現金", u"(そ の 他)　　 掛 ",
                                    u"第５種事業　　現金", u"(ｻｰﾋﾞｽ 等)　　 掛 ", u"第６種事業　　現金", u"(不 動 産)　　 掛 ",
                                    u"　合　計　　　現金", u"　　　　　　　 掛 "};
    return Row >= 0 && Row < 14 ? QString::fromUtf16(t[Row]) : QString();
}

QString PrintRowText(int Row)
{
    static const char16_t* t[14] = {
        u"第 １ 種 事 業           現金", u"     (卸売り分)　        掛 ", u"第 ２ 種 事 業           現金",
        u"     (小売り分)　        掛 ", u"第 ３ 種 事 業           現金", u"     (製造建設)　        掛 ",
        u"第 ４ 種 事 業           現金", u"     (そ の 他)　        掛 ", u"第 ５ 種 事 業      　   現金",
        u"     (ｻｰﾋﾞｽ 等)　        掛 ", u"第 ６ 種 事 業      　   現金", u"     (不 動 産)　        掛 ",
        u"　合　計　　          　 現金", u"　     　　　　　        掛 "};
    return Row >= 0 && Row < 14 ? QString::fromUtf16(t[Row]) : QString();
}

QString PrintRowText2(int Row)
{
    static const char16_t* t[14] = {u"第 １ 種 事 業    現金", u"     (卸売り分)     掛", u"第 ２ 種 事 業    現金",
                                    u"     (小売り分)　   掛", u"第 ３ 種 事 業    現金", u"     (製造建設)　   掛",
                                    u"第 ４ 種 事 業    現金", u"     (そ の 他)　   掛", u"第 ５ 種 事 業    現金",
                                    u"     (ｻｰﾋﾞｽ 等)　   掛", u"第 ６ 種 事 業    現金", u"     (不 動 産)　   掛",
                                    u"　合　計　　   　 現金", u"　  　　　　        掛"};
    return Row >= 0 && Row < 14 ? QString::fromUtf16(t[Row]) : QString();
}

int RateRit(float Zeiritsu)
{
    // A float rate can lie just under its decimal value: 0.08f x 100 is about 7.9999998, which a
    // plain cast would cut to 7, and the :ZEI condition would then miss the 8 percent lines.
    return static_cast<int>(std::lround(static_cast<double>(Zeiritsu) * 100.0));
}

TList EmptyList()
{
    const int n = KindCount();
    // Columns 0 to 5 take the trade types told apart in AddUpMonthly, 6 the tax, 7 the remaining
    // types, 8 the row total and 9 the share of the side's total.
    return TList(2 * n + 2, QVector<double>(10, 0.0));
}

bool HasData(const TList& List)
{
    for (const QVector<double>& r : List)
        for (double v : r)
            if (v != 0)
                return true;
    return false;
}

// Only the kind rows and the columns left of the tax column are tested, so tax alone does not
// count as data.
bool HasKindData(const TQBWorkGrid& Grid, bool Report)
{
    const int first = FirstRow(Report);
    const int n = KindCount();
    for (int r = first; r < first + 2 * n; ++r)
        for (int c = 1; c < TaxCol(Grid); ++c)
            if (Grid.Number(c, r) != 0)
                return true;
    return false;
}

} // namespace QBJigyo

using namespace QBJigyo;

TDMJigyo::TDMJigyo(TComponent* AOwner) : TDM_001(AOwner)
{
    qryJigyoAddUp = new TFDQuery(this);
    qryJigyoAddUp->SetName(QStringLiteral("qryJigyoAddUp"));
    DataModuleCreate(this);
}

TDMJigyo::~TDMJigyo() = default;

namespace {

const QString kJigyoFrom = QStringLiteral(
    " FROM QB_URMEISAI M INNER JOIN QB_URDENPYO D ON (D.DENPYO_ID = M.DENPYO_ID)");
const QString kJigyoWhere = QStringLiteral(
    " WHERE D.IS_MUKO = 0 AND D.TRD_YMD BETWEEN :STRTYMD AND :ENDYMD AND M.CMTX_RIT = :ZEI AND M.KIND <> 0 AND "
    "M.QB_WTAX = 1");

// Parameter values belong to the current statement text, so this has to follow each SetText;
// AddUpMonthly therefore calls it twice.
void BindJigyo(TFDQuery* Q, const TAPJigyoRec& Rec)
{
    Q->ParamByName(QStringLiteral("STRTYMD"))->Value = Rec.BeginYMD;
    Q->ParamByName(QStringLiteral("ENDYMD"))->Value = Rec.EndYMD;
    Q->ParamByName(QStringLiteral("ZEI"))->Value = RateRit(Rec.Zeiritsu);
}

// A line group without a row of the table is left out and noted in the
// trace log.
void SkipLine(int Kind, int TradeType)
{
    WriteTraceLog(QStringLiteral("事業区分別集計表: 事業区分 %1 取引種別 %2 の明細は集計できません").arg(Kind).arg(TradeType),
                  tlkText);
}

} // namespace

void TDMJigyo::AddUpMonthly(const TAPJigyoRec& Rec, TList& List)
{
    const int n = KindCount();
    List = EmptyList();
    TFDQuery* q = qryJigyoAddUp;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(QStringLiteral("SELECT M.KIND, K.TRADE_TYPE, SUM(M.KW_TRD_GAK) AS TRD, SUM(M.KW_CMTX_GAK) AS TAX") +
                    kJigyoFrom + QStringLiteral(" INNER JOIN QB_TRADKIND K ON (K.TRADE_SEQ = M.TRADE_SEQ)") + kJigyoWhere +
                    QStringLiteral(" AND D.KND_DENPYO_INP IN (1, 2) GROUP BY M.KIND, K.TRADE_TYPE"));
    BindJigyo(q, Rec);
    try {
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const int kind = q->FieldByName(QStringLiteral("KIND"))->GetAsInteger();
            const int type = q->FieldByName(QStringLiteral("TRADE_TYPE"))->GetAsInteger();
            const double trd = q->FieldByName(QStringLiteral("TRD"))->GetAsFloat();
            const double tax = q->FieldByName(QStringLiteral("TAX"))->GetAsFloat();
            // The hundreds of the type choose the side: 110 gives 0 (cash), 290 gives 1 (credit).
            // Types below 100 or from 300 up give another value and are skipped here, before they
            // could index a wrong row.
            const int side = type / 100 - 1;
            if (kind < 1 || kind > n || (side != 0 && side != 1)) {
                SkipLine(kind, type);
                continue;
            }
            const int r = 2 * (kind - 1) + side;
            int c = 7;
            double s = 1;
            switch (type % 100) {
            case 1: c = 0; break;
            case 2: c = 1; break;
            case 3: c = 2; break;
            case 10: c = 3; s = -1; break;
            case 20: c = 4; s = -1; break;
            case 30: c = 5; break;
            default: c = 7; break;
            }
            // Types ending in 10 and 20 are shown with the sign turned, and column 8 turns it
            // back. A sum of -300 puts 300 in column 3 and lowers the row total by 300.
            List[r][c] = s * trd;
            if (type != 290)
                List[r][6] += tax;
            List[r][8] += s * List[r][c];
        }
        q->Close();
        // The kind rows must be complete here. Even rows add into row 2n and odd rows into 2n + 1;
        // column 9 is still zero and adds nothing.
        for (int r = 0; r < 2 * n; ++r)
            for (int j = 0; j < 10; ++j)
                List[2 * n + r % 2][j] += List[r][j];
        q->SQL->SetText(QStringLiteral("SELECT SUM(M.KW_TRD_GAK) AS TRD") + kJigyoFrom + kJigyoWhere +
                        QStringLiteral(" AND M.TRADE_TYPE = 290"));
        BindJigyo(q, Rec);
        q->Open();
        // Replaces the column 7 sum of the credit total with the figure of this second statement,
        // while column 8 keeps the sum of its rows.
        List[2 * n + 1][7] = q->Eof() ? 0.0 : q->FieldByName(QStringLiteral("TRD"))->GetAsFloat();
        q->Close();
    } catch (...) {
        // Closes the shared query before passing the error on, so the next caller does not find it
        // open.
        q->Close();
        throw;
    }
    // Shares are in tenths of a percent of the row's own side: 250 of a cash total of 1000 gives
    // 250, meaning 25.0 percent. A side that totals 0 gets 0 instead of a division by zero.
    for (int k = 0; k < n; ++k)
        for (int t = 0; t < 2; ++t) {
            const double side = List[2 * n + t][8];
            List[2 * k + t][9] = side != 0 ? RoundOff(-1, List[2 * k + t][8] * 1000.0 / side) : 0.0;
        }
    for (int t = 0; t < 2; ++t)
        List[2 * n + t][9] = List[2 * n + t][8] != 0 ? 1000.0 : 0.0;
}

TKindLists TDMJigyo::MakeTradeKindList()
{
    TKindLists l;
    TFDQuery* q = qryJigyoAddUp;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT TRADE_SEQ, TRADE_SNM2, IS_MUKO FROM QB_TRADKIND WHERE KND_SEL_TRADE = 1 "
                                   "ORDER BY KND_SEL_TRADE, DSP_ORDER, TRADE_SEQ"));
    q->Open();
    for (; !q->Eof(); q->Next()) {
        l.Titles << q->FieldByName(QStringLiteral("TRADE_SNM2"))->GetAsString();
        l.Seqs << q->FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger();
        l.Muko << QString::number(q->FieldByName(QStringLiteral("IS_MUKO"))->GetAsInteger());
    }
    q->Close();
    // These four closing columns have no trade kind, so Seqs and Muko get zeros to stay as long as
    // Titles.
    l.Titles << QStringLiteral("（内、消費税等）") << QStringLiteral("請求時転嫁") << QStringLiteral("合計")
             << QStringLiteral("構成比");
    for (int i = 0; i < 4; ++i) {
        l.Seqs << 0;
        l.Muko << QStringLiteral("0");
    }
    // Seqs2 holds the credit trade kinds in the same sort order as Seqs. The two lists are paired
    // by position alone, so changing one ORDER BY without the other would send credit amounts to
    // wrong columns.
    q->SQL->SetText(QStringLiteral("SELECT TRADE_SEQ FROM QB_TRADKIND WHERE TRADE_TYPE IN (201, 202, 203, 210, 220, "
                                   "230) ORDER BY KND_SEL_TRADE, DSP_ORDER, TRADE_SEQ"));
    q->Open();
    for (; !q->Eof(); q->Next())
        l.Seqs2 << q->FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger();
    q->Close();
    for (int i = 0; i < 4; ++i)
        l.Seqs2 << 0;
    return l;
}

void TDMJigyo::LayoutKindGrid(const TKindLists& Lists, bool Report, TQBWorkGrid& Grid)
{
    const int n = KindCount();
    const int first = FirstRow(Report);
    const int cols = static_cast<int>(Lists.Titles.size()) + 1;
    const int rows = first + 2 * n + 2 + 3;
    Grid.Clear(cols, rows);
    for (int c = 1; c < cols; ++c)
        Grid.SetCells(c, 0, Lists.Titles.at(c - 1));
    // Counting back from the end, cols - 3 is the 請求時転嫁 column, which gets a second heading line
    // on screen.
    if (!Report)
        Grid.SetCells(cols - 3, 1, QStringLiteral("消費税等"));
    for (int r = first; r < first + 2 * n + 2; ++r) {
        Grid.SetCells(0, r, Report ? PrintRowText2(r - first) : ScreenRowText(r - first));
        for (int c = 1; c < cols; ++c)
            Grid.SetCells(c, r, QStringLiteral("0"));
    }
    // The three lookup rows hold, per column, the cash trade kind, the credit trade kind and the
    // IS_MUKO flag. AddUpKind reads them back from the grid.
    const int hidden = first + 2 * n + 2;
    for (int c = 1; c < cols; ++c) {
        Grid.SetCells(c, hidden, QString::number(Lists.Seqs.value(c - 1)));
        // Columns beyond the credit partners have none.
        Grid.SetCells(c, hidden + 1, QString::number(Lists.Seqs2.value(c - 1)));
        Grid.SetCells(c, hidden + 2, Lists.Muko.value(c - 1, QStringLiteral("0")));
    }
}

// Needs a grid fresh from LayoutKindGrid with the same Report value: amounts are added to the
// preset zeros and columns may be removed at the end, so a second run on the same grid would count
// twice.
void TDMJigyo::AddUpKind(const TAPJigyoRec& Rec, bool Report, TQBWorkGrid& Grid)
{
    const int n = KindCount();
    const int first = FirstRow(Report);
    const int hidden = first + 2 * n + 2;
    const int cashTotal = first + 2 * n;
    TFDQuery* q = qryJigyoAddUp;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(QStringLiteral("SELECT M.KIND, K.TRADE_SEQ, K.TRADE_TYPE, D.KND_DENPYO_INP, SUM(M.KW_TRD_GAK) AS TRD, "
                                   "SUM(M.KW_CMTX_GAK) AS TAX") +
                    kJigyoFrom + QStringLiteral(" INNER JOIN QB_TRADKIND K ON (K.TRADE_SEQ = M.TRADE_SEQ)") + kJigyoWhere +
                    QStringLiteral(" AND D.KND_DENPYO_INP IN (1, 2) GROUP BY M.KIND, K.TRADE_SEQ, K.TRADE_TYPE, "
                                   "D.KND_DENPYO_INP ORDER BY K.TRADE_SEQ"));
    BindJigyo(q, Rec);
    try {
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const int kind = q->FieldByName(QStringLiteral("KIND"))->GetAsInteger();
            const int seq = q->FieldByName(QStringLiteral("TRADE_SEQ"))->GetAsInteger();
            const int type = q->FieldByName(QStringLiteral("TRADE_TYPE"))->GetAsInteger();
            const int slip = q->FieldByName(QStringLiteral("KND_DENPYO_INP"))->GetAsInteger();
            const double trd = q->FieldByName(QStringLiteral("TRD"))->GetAsFloat();
            const double tax = q->FieldByName(QStringLiteral("TAX"))->GetAsFloat();
            if (kind < 1 || kind > n) {
                SkipLine(kind, type);
                continue;
            }
            const bool invoice = type % 100 == 90;
            // Types ending in 90 go to the credit row whatever the slip type. Otherwise slip type
            // 1 is cash: kind 3 with slip type 2 lands in first + 5.
            const int r = first + 2 * (kind - 1) + ((invoice || slip != 1) ? 1 : 0);
            if (invoice) {
                Grid.SetCells(InvoiceCol(Grid), r, TQBWorkGrid::NumberText(trd));
            } else {
                const int hiddenRow = slip == 1 ? hidden : hidden + 1;
                // The first match in the lookup row of the slip's side wins. A trade kind of 0 is
                // refused because 0 there marks a column without a trade kind.
                int c = -1;
                for (int j = 1; j < TaxCol(Grid) && c < 0; ++j)
                    if (Grid.Cells(j, hiddenRow).toInt() == seq && seq != 0)
                        c = j;
                if (c > 0) {
                    const int last = type % 100;
                    Grid.SetCells(c, r, TQBWorkGrid::NumberText((last == 10 || last == 20) ? -trd : trd));
                }
                // Tax and row total are added even when no column matched, so an amount whose
                // trade kind has no column still counts in the total.
                Grid.Add(TaxCol(Grid), r, tax);
            }
            Grid.Add(TotalCol(Grid), r, trd);
        }
        q->Close();
    } catch (...) {
        q->Close();
        throw;
    }
    for (int c = 1; c <= TotalCol(Grid); ++c) {
        double sums[2] = {0, 0};
        for (int r = first; r < first + 2 * n; ++r)
            sums[(r - first) % 2] += Grid.Number(c, r);
        Grid.SetCells(c, cashTotal, TQBWorkGrid::NumberText(sums[0]));
        Grid.SetCells(c, cashTotal + 1, TQBWorkGrid::NumberText(sums[1]));
    }
    for (int r = first; r < first + 2 * n; ++r) {
        const double total = Grid.Number(TotalCol(Grid), r);
        const double side = Grid.Number(TotalCol(Grid), cashTotal + (r - first) % 2);
        if (total != 0 && side != 0)
            Grid.SetCells(RatioCol(Grid), r, TQBWorkGrid::NumberText(RoundOff(-1, total * 1000.0 / side)));
    }
    // On screen the total rows show 1000 even without sales; in print a side that totals 0 keeps
    // its preset 0.
    for (int t = 0; t < 2; ++t)
        if (!Report || Grid.Number(TotalCol(Grid), cashTotal + t) != 0)
            Grid.SetCells(RatioCol(Grid), cashTotal + t, QStringLiteral("1000"));
    // Drops columns flagged IS_MUKO that have no amount on either side. It runs last because the
    // sums need the lookup rows and columns in place, and from right to left so that a deletion
    // does not shift columns still to be tested.
    for (int c = TaxCol(Grid) - 1; c >= 1; --c) {
        if (Grid.Cells(c, hidden + 2) == QStringLiteral("1") && Grid.Number(c, cashTotal) == 0 &&
            Grid.Number(c, cashTotal + 1) == 0 && Grid.ColCount() > 2)
            Grid.DeleteCol(c);
    }
}
