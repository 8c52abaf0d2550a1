// What the posting stores, row by row: a day of varied slips is posted on a
// fresh small company through the store calls' own preparation and the
// posting frames (TDMQBRNSLIP, TDMQBRNSLIPNS), once as edition 2 without log
// and once as edition 4 with its lock rows and the stores' log lines; then
// every table of the company database is written out as text (every row,
// every column, rows in order of their text) and compared with the copy kept
// beside this test in data/posting_day_ed2.txt and data/posting_day_ed4.txt.
// A change of the stores that is meant to be faster only must leave both
// exactly as they are; the first differences are printed by table and row,
// with the columns that differ.
//
// The kept copies are what the stores wrote when they were made. After a
// change that is meant to store something else (or a schema step that adds
// a table or column), make them again and read their diff before committing:
//   QB_WRITE_POSTING_DAY=1 build-test/tests/test_slips --gtest_filter='PostingStoredRows.*'
// writes both files into tests/slips/data/ of the source tree (the test then
// reports itself skipped).
//
// Left out of the comparison: the lock tables (QB_LOCKCSTM, QB_LOCKAGE,
// QB_LOCKMENU, QB_LOCKDUMY, QB_LOGINMARK), which hold who works on what
// rather than business data; instead no partner or due-date lock may still
// be held after any store of the day (a partner row freed in place, with an
// empty menu, is not held). QB_SCHEMAVER, the schema's version record (the
// moment the company's template was made and the last schema step; a step
// that changes the tables compared shows in them). Every other table and
// column stays: the stamps of the preparation (entry, correction, deletion)
// and the log lines' times are the test's own moments (the preparation
// reads the clock once per store, and the stamps it wrote from that reading
// are replaced by the moment; the log writer is handed the moment as the
// program's hands its clock).
#include "TDMQBPRMSLIP_Fixture.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBRNSLIP.h"
#include "slips/TDMQBRNSLIPNS.h"
#include "util/ssAppDate.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Tables that are no business data of the stores: the lock tables (who
// works on what) and the schema's version record (when the company's
// template was made, and which schema step it reached).
const char* const kLeftOutTables[] = {"QB_LOCKCSTM", "QB_LOCKAGE", "QB_LOCKMENU", "QB_LOCKDUMY", "QB_LOGINMARK", "QB_SCHEMAVER"};

// One table as text: its columns and its rows, each row the texts of its
// columns joined by '|', the rows sorted.
struct TStoredTable {
    QStringList Cols;
    QStringList Rows;
};
using TStoredRows = QMap<QString, TStoredTable>;

QString StoredText(const QVariant& V)
{
    if (V.isNull())
        return QStringLiteral("\\N");
    QString s;
    switch (V.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("0x") + QString::fromLatin1(V.toByteArray().toHex());
    case QMetaType::Double: {
        const double d = V.toDouble();
        s = QString::number(d, 'f', 4);
        if (s.toDouble() != d)
            s = QString::number(d, 'g', 17);
        return s;
    }
    case QMetaType::QDateTime:
        return V.toDateTime().toString(Qt::ISODateWithMs);
    default:
        s = V.toString();
    }
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return s;
}

QString StoredRowsText(const TStoredRows& R)
{
    QString out;
    for (auto it = R.begin(); it != R.end(); ++it) {
        out += QStringLiteral("## %1 (%2 rows): %3\n").arg(it.key()).arg(it->Rows.size()).arg(it->Cols.join(QLatin1Char('|')));
        for (const QString& row : it->Rows)
            out += row + QLatin1Char('\n');
    }
    return out;
}

TStoredRows ParseStoredRows(const QString& Text)
{
    TStoredRows R;
    TStoredTable* cur = nullptr;
    for (const QString& line : Text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("## "))) {
            const qsizetype sp = line.indexOf(QLatin1Char(' '), 3);
            const qsizetype colon = line.indexOf(QLatin1String("): "));
            const QString name = line.mid(3, sp - 3);
            cur = &R[name];
            cur->Cols = colon < 0 ? QStringList() : line.mid(colon + 3).split(QLatin1Char('|'));
        } else if (cur) {
            cur->Rows << line;
        }
    }
    return R;
}

// The texts of a row's columns ('|' inside a text is written "\|").
QStringList RowCells(const QString& Row)
{
    QStringList cells;
    QString cell;
    for (qsizetype i = 0; i < Row.size(); ++i) {
        const QChar c = Row.at(i);
        if (c == QLatin1Char('\\') && i + 1 < Row.size()) {
            cell += c;
            cell += Row.at(++i);
        } else if (c == QLatin1Char('|')) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

// The first differences of Actual from Expected, at most Max lines: a table
// missing or extra, its columns changed, rows missing or extra; a missing
// row and an extra one of the same table are shown together with the
// columns in which they differ.
QStringList StoredRowsDiff(const TStoredRows& Expected, const TStoredRows& Actual, int Max = 12)
{
    QStringList out;
    QStringList names = Expected.keys();
    for (const QString& n : Actual.keys())
        if (!Expected.contains(n))
            names << n;
    std::sort(names.begin(), names.end());
    for (const QString& n : names) {
        if (out.size() >= Max)
            break;
        if (!Actual.contains(n)) {
            out << QStringLiteral("%1: table not stored any more").arg(n);
            continue;
        }
        if (!Expected.contains(n)) {
            out << QStringLiteral("%1: new table (%2 rows)").arg(n).arg(Actual[n].Rows.size());
            continue;
        }
        const TStoredTable& E = Expected[n];
        const TStoredTable& A = Actual[n];
        if (E.Cols != A.Cols) {
            out << QStringLiteral("%1: columns %2 are now %3").arg(n, E.Cols.join(QLatin1Char('|')), A.Cols.join(QLatin1Char('|')));
            continue;
        }
        QStringList missing, extra;
        std::set_difference(E.Rows.begin(), E.Rows.end(), A.Rows.begin(), A.Rows.end(), std::back_inserter(missing));
        std::set_difference(A.Rows.begin(), A.Rows.end(), E.Rows.begin(), E.Rows.end(), std::back_inserter(extra));
        const qsizetype pairs = std::min(missing.size(), extra.size());
        for (qsizetype i = 0; i < pairs && out.size() < Max; ++i) {
            const QStringList e = RowCells(missing[i]), a = RowCells(extra[i]);
            QStringList cols;
            for (qsizetype c = 0; c < E.Cols.size() && c < e.size() && c < a.size(); ++c)
                if (e[c] != a[c])
                    cols << QStringLiteral("%1 %2 -> %3").arg(E.Cols[c], e[c], a[c]);
            out << QStringLiteral("%1: row [%2] is now [%3]; %4").arg(n, missing[i], extra[i], cols.join(QStringLiteral(", ")));
        }
        for (qsizetype i = pairs; i < missing.size() && out.size() < Max; ++i)
            out << QStringLiteral("%1: row missing [%2]").arg(n, missing[i]);
        for (qsizetype i = pairs; i < extra.size() && out.size() < Max; ++i)
            out << QStringLiteral("%1: row extra [%2]").arg(n, extra[i]);
    }
    return out;
}

} // namespace

class PostingStoredRows : public SlipModelDb {
protected:
    static constexpr int kCstmA = 1;   // bills itself
    static constexpr int kCstmC = 3;   // billed to A
    static constexpr int kSire = 2;
    static constexpr int kGoods7 = 7;
    static constexpr int kGoods8 = 8;
    static constexpr int kOwn = 3;     // own warehouse
    static constexpr int kCust = 5;    // customer stock warehouse
    static constexpr int kAll = 999999;

    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        Row("QB_TOKUMSTR", {{"CSTM_CD", kCstmA}, {"CSTM_NM", "得意先A"}, {"BIL_CSTM_CD", kCstmA}, {"TODAY_ZAN", 50000},
                            {"KND_RCV1", 1}, {"RCV_1111_RIT", 10000}});
        Row("QB_TOKUMSTR", {{"CSTM_CD", kCstmC}, {"CSTM_NM", "得意先C"}, {"BIL_CSTM_CD", kCstmA}, {"KND_RCV1", 1},
                            {"RCV_1111_RIT", 10000}});
        Row("QB_SIREMSTR", {{"CSTM_CD", kSire}, {"CSTM_NM", "仕入先B"}, {"TODAY_ZAN", 40000},
                            {"KND_PAY1", 1}, {"PAY_1111_RIT", 6000}, {"PAY_DRFT_RIT", 4000}});
        Row("QB_SOKOMSTR", {{"SOKO_CD", kOwn}, {"SOKO_NM", "本社"}, {"KND_SOKO", 1}});
        Row("QB_SOKOMSTR", {{"SOKO_CD", kCust}, {"SOKO_NM", "預り"}, {"KND_SOKO", 2}});
        const struct {
            int Seq;
            const char* Cd;
            const char* Nm;
            int Nuki, Komi;
        } goods[] = {{kGoods7, "G7", "商品7", 600, 660}, {kGoods8, "G8", "商品8", 500, 550}};
        for (const auto& g : goods) {
            Row("QB_GODSMSTR", {{"GOODS_SEQ", g.Seq}, {"GOODS_CD", g.Cd}, {"GOODS_NM", g.Nm},
                                {"SI_NUKI_PRC", qlonglong(g.Nuki) * 10000}, {"SI_KOMI_PRC", qlonglong(g.Komi) * 10000},
                                {"JI_STOCK_SU", qlonglong(100) * 10000}});
            for (int ym : {202404, 202405, 202406}) {
                for (int soko : {kOwn, kCust, kAll})
                    Row("QB_SOKOAMNT", {{"GOODS_SEQ", g.Seq}, {"SOKO_CD", soko}, {"PROC_YM", ym},
                                        {"STOCK_SU", qlonglong(soko == kOwn ? 40 : soko == kAll ? 60 : 0) * 10000}});
                Row("QB_GODSAMNT", {{"GOODS_SEQ", g.Seq}, {"PROC_YM", ym}, {"STOCK_GAK_NUKI", 100 * g.Nuki},
                                    {"STOCK_GAK_KOMI", 100 * g.Komi}});
            }
        }
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_TOKUAMNT", {{"CSTM_CD", kCstmA}, {"PROC_YM", ym}, {"URK_TOU_ZAN", 50000}});
            Row("QB_SIREAMNT", {{"CSTM_CD", kSire}, {"PROC_YM", ym}, {"KAK_TOU_ZAN", 40000}});
        }
        Ctrl("IS_DSP_GOODS_RIREKI", 1);
        Ctrl("IS_AUTO_CSTMPRC", 1);
        Ctrl("KND_STOCK_PRC", 2);
        Ctrl("UR_SLIPNO", QStringLiteral("000100"));
        Ctrl("SI_SLIPNO", QStringLiteral("000200"));
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.PcRole = 2;
        FMoment = 0;
    }
    void TearDown() override
    {
        TDMQBRNSLIP::SetSlipLogWriter(nullptr);
        TLK_EXEINFO.Edition = 2;
        TSingleton::FreeCICManager();
        TSingleton::FreeCICManagerCOM();
        FInternal.reset();
        SlipModelDb::TearDown();
    }

    // The history term: a correction or deletion is kept as history when
    // more days than the term have passed since the slip's entry stamp, as
    // the preparation counts them up to the PC's clock. The stamps are the
    // test's moments and the clock is the PC's, so the terms are the
    // extremes that decide it whatever day the test runs on (even a day
    // before the test's own, when the company's -1 would keep nothing).
    static constexpr int kEveryChangeKept = INT_MIN;
    static constexpr int kNoChangeKept = INT_MAX;

    // ---- the test's clock: store n of the day happens at 9:00 + n minutes
    // of 16 April 2024.
    static constexpr int kDay = 20240416;
    int MomentHms() const { return 90000 + FMoment / 60 * 10000 + FMoment % 60 * 100; }
    TDateTime MomentTime() const
    {
        const int hms = MomentHms();
        return YmdToDate(kDay) + (hms / 10000 * 3600 + hms / 100 % 100 * 60 + hms % 100) / 86400.0;
    }

    // ---- slips as the screens hand them to their store
    TSlip_Rec NewSlip(int Kind, int Cstm, int Bil, int Ymd = kDay)
    {
        TSlip_Rec S{};
        S.KND_DENPYO_INP = Kind;
        S.CSTM_CD = Cstm;
        S.BIL_CSTM_CD = Bil;
        S.TRD_YMD = Ymd;
        S.PROC_YM = Ymd / 100;
        S.KND_MEISAI_INP = 1;
        S.TANTO_CD = 999999;
        S.CLSS_CD = 999;
        S.CSTM_CAT = 999;
        S.RCV_PAY_YOTEI_YMD = Kind == 2 || Kind == 6 ? 20240531 : 0;
        StrToFixed(S.CSTM_NM, 32, Cstm == kCstmA ? QStringLiteral("得意先A")
                                  : Cstm == kCstmC ? QStringLiteral("得意先C")
                                  : Cstm == kSire  ? QStringLiteral("仕入先B")
                                                   : QString());
        return S;
    }
    struct TGoodsLine {
        int Type;
        int Goods;
        int Qty;
        int Price;
        QList<TSokoMeisai_Rec> Soko = {};
    };
    // A slip of goods lines (10 % tax outside the price) appended to the
    // model's slip list.
    void AddGoodsSlip(TSlip_Rec S, const QList<TGoodsLine>& Lines, const QString& SlipNo = {})
    {
        StrToFixed(S.SLIP_NO, 6, SlipNo);
        M->AddSlipRec(S);
        const int idx = M->GetSlipCount() - 1;
        S = M->GetSlipRec(idx);
        Currency total, tax;
        int no = 0;
        for (const TGoodsLine& G : Lines) {
            TMeisai_Rec L{};
            L.MEISAI_NO = ++no;
            L.TRADE_TYPE = G.Type;
            L.GOODS_SEQ = G.Goods;
            L.GOODS_GR = 999;
            StrToFixed(L.GOODS_CD, 16, QStringLiteral("G%1").arg(G.Goods));
            StrToFixed(L.GOODS_NM, 40, QStringLiteral("商品%1").arg(G.Goods));
            L.KND_CMTX_SHIFT = 1;
            L.CMTX_RIT = Currency(10);
            L.QB_WTAX = 1;
            L.TRD_SU = Currency(G.Qty);
            L.TRD_PRC1 = Currency(G.Price);
            L.TRD_GAK = Currency(G.Qty * G.Price);
            L.CMTX_GAK = Currency(G.Qty * G.Price / 10);
            L.KW_TRD_GAK = L.TRD_GAK + L.CMTX_GAK;
            L.KW_CMTX_GAK = L.CMTX_GAK;
            L.ARARI_GAK = Currency(G.Qty * (G.Price - 500));
            MeisaiList_Add(S.Meisai_List, L);
            for (TSokoMeisai_Rec W : G.Soko) {
                W.MEISAI_NO = no;
                L.Soko_List->Add(&W);
            }
            MeisaiList_Update(S.Meisai_List, no - 1, L);
            total += L.TRD_GAK + L.CMTX_GAK;
            tax += L.CMTX_GAK;
        }
        S.TRD_GAK = total;
        S.CMTX_GAK = tax;
        M->UpdateSlipRec(idx, S);
    }
    // A receipt (4) or payment (8): lines of trade type and amount; a bill
    // line first makes the slip's bill.
    void AddMoneySlip(int Kind, const QList<std::pair<int, int>>& Lines, const QString& BillNo = {}, int BillYmd = 0)
    {
        TSlip_Rec S = NewSlip(Kind, Kind == 4 ? kCstmA : kSire, Kind == 4 ? kCstmA : kSire);
        S.RCV_PAY_YOTEI_YMD = 20240531;
        StrToFixed(S.WKD_DRFT_NO, 8, BillNo);
        S.WKD_DRFT_YMD = BillYmd;
        M->AddSlipRec(S);
        const int idx = M->GetSlipCount() - 1;
        S = M->GetSlipRec(idx);
        Currency total;
        int no = 0;
        for (auto [type, gak] : Lines) {
            TMeisai_Rec L{};
            L.MEISAI_NO = ++no;
            L.TRADE_TYPE = type;
            L.TRD_GAK = Currency(gak);
            L.KW_TRD_GAK = L.TRD_GAK;
            MeisaiList_Add(S.Meisai_List, L);
            total += L.TRD_GAK;
        }
        S.TRD_GAK = total;
        M->UpdateSlipRec(idx, S);
    }
    static TSokoMeisai_Rec Soko(int Fri, int Uke, int Qty)
    {
        TSokoMeisai_Rec W{};
        W.FRI_SOKO_CD = Fri;
        W.UKE_SOKO_CD = Uke;
        W.KND_SOKO_FRI = Fri == kCust ? 2 : Fri == 0 ? 0 : 1;
        W.KND_SOKO_UKE = Uke == kCust ? 2 : Uke == 0 ? 0 : 1;
        W.TRD_SU = Currency(Qty);
        return W;
    }
    // A stock slip (issue 11/12, receipt 13/14, transfer 15) of one line.
    void AddStockSlip(int Kind, int Cstm, int Goods, const QList<TSokoMeisai_Rec>& Rows)
    {
        TSlip_Rec S = NewSlip(Kind, Cstm, Cstm);
        S.KND_MEISAI_INP = 0;
        S.CSTM_CAT = 0;
        StrToFixed(S.DENPYO_OTLN, 52, QStringLiteral("在庫移動"));
        M->AddSlipRec(S);
        S = M->GetSlipRec(M->GetSlipCount() - 1);
        TMeisai_Rec L{};
        L.MEISAI_NO = 1;
        L.GOODS_SEQ = Goods;
        L.GOODS_GR = 999;
        StrToFixed(L.GOODS_CD, 16, QStringLiteral("G%1").arg(Goods));
        MeisaiList_Add(S.Meisai_List, L);
        Currency total;
        for (TSokoMeisai_Rec W : Rows) {
            W.MEISAI_NO = 1;
            L.Soko_List->Add(&W);
            total += W.TRD_SU;
        }
        L.TRD_SU = total;
        MeisaiList_Update(S.Meisai_List, 0, L);
        M->UpdateSlipRec(M->GetSlipCount() - 1, S);
    }

    // ---- the stores, as the model's store calls run them: the preparation
    // (whose clock reading is replaced by the test's moment), the model's
    // datasets closed, one posting frame for the call.
    enum TOp { opRN, opCR, opDL };
    void Restamp()
    {
        const int d = DateToYmd(M->SlipTime), t = TimeToHms(M->SlipTime);
        auto fix = [&](int& Date, int& Time) {
            if (Date == d && Time == t) {
                Date = kDay;
                Time = MomentHms();
            }
        };
        for (int i = 0; i < M->GetSlipCount(); ++i) {
            TSlip_Rec S = M->GetSlipRec(i);
            fix(S.INP_DATE, S.INP_TIME);
            fix(S.UPD_DATE, S.UPD_TIME);
            fix(S.DEL_DATE, S.DEL_TIME);
            M->UpdateSlipRec(i, S);
        }
        for (int i = 0; i < M->Get_OldCount(); ++i) {
            TSlip_Rec S = M->Get_OldRec(i);
            fix(S.INP_DATE, S.INP_TIME);
            fix(S.UPD_DATE, S.UPD_TIME);
            fix(S.DEL_DATE, S.DEL_TIME);
            M->Update_OldRec(i, S);
        }
    }
    // Menu: the menu of the screen that stores (its lock rows and log line).
    bool Store(TOp Op, bool StockSlip, const char* Menu)
    {
        static const char* const kKbn[] = {"NEW", "CR", "DL"};
        ++FMoment;
        M->SetSlipInfo_PUB(QString::fromLatin1(kKbn[Op]));
        Restamp();
        M->CloseDataSets();
        M->FLG_MosInfo = false;
        bool ok = false;
        if (StockSlip) {
            std::unique_ptr<TDMQBRNSLIPNS> F(new TDMQBRNSLIPNS(M));
            F->MenuID = QString::fromLatin1(Menu);
            ok = Op == opRN ? F->ExecuteRN(M) : Op == opCR ? F->ExecuteCR(M) : F->ExecuteDL(M);
        } else {
            std::unique_ptr<TDMQBRNSLIP> F(new TDMQBRNSLIP(M));
            F->MenuID = QString::fromLatin1(Menu);
            ok = Op == opRN ? F->ExecuteRN(M) : Op == opCR ? F->ExecuteCR(M) : F->ExecuteDL(M);
        }
        if (M->FLG_MosInfo && DM_MOSINFO)
            DM_MOSINFO->Refresh();
        // Every store frees the locks it took itself: looked at only after
        // the day, a lock left behind would be freed by the next stock
        // slip's store, which frees all of its user's.
        EXPECT_EQ(HeldLocks(), 0) << "after store " << FMoment << " under " << Menu;
        return ok;
    }
    QString LastId(const char* Table)
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM %1").arg(QString::fromLatin1(Table))).toString();
    }
    void ReadBack(const QString& Id, bool Sales)
    {
        M->ClearSlipList();
        M->ReadSlipData(Id, Sales);
        ASSERT_EQ(M->GetSlipCount(), 1) << Id.toStdString();
        ASSERT_EQ(M->Get_OldCount(), 1) << Id.toStdString();
    }
    void ReadBackNS(const QString& Id)
    {
        M->ClearSlipList();
        M->Read_NSSlipData(Id);
        ASSERT_EQ(M->GetSlipCount(), 1) << Id.toStdString();
        ASSERT_EQ(M->Get_OldCount(), 1) << Id.toStdString();
    }
    // Line Idx of slip 0 gets quantity Qty (amounts at its price).
    void ChangeQty(int Idx, int Qty)
    {
        TSlip_Rec S = M->GetSlipRec(0);
        TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, Idx);
        const Currency old = L.TRD_GAK + L.CMTX_GAK;
        L.TRD_SU = Currency(Qty);
        L.TRD_GAK = L.TRD_PRC1 * Currency(Qty);
        L.CMTX_GAK = Currency(L.TRD_GAK.ToDouble() / 10);
        L.KW_TRD_GAK = L.TRD_GAK + L.CMTX_GAK;
        L.KW_CMTX_GAK = L.CMTX_GAK;
        if (L.Soko_List && L.Soko_List->Count() == 1)
            static_cast<TSokoMeisai_Rec*>(L.Soko_List->ItemPtr(0))->TRD_SU = Currency(Qty);
        MeisaiList_Update(S.Meisai_List, Idx, L);
        S.TRD_GAK = S.TRD_GAK - old + L.TRD_GAK + L.CMTX_GAK;
        M->UpdateSlipRec(0, S);
    }

    // The day: every store must commit.
    void PostTheDay()
    {
        // 1. A credit sale of two goods, one of them from the own warehouse.
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(2, kCstmA, kCstmA),
                     {{201, kGoods7, 3, 1000, {Soko(kOwn, 0, 3)}}, {201, kGoods8, 2, 800}}, QStringLiteral("000101"));
        ASSERT_TRUE(Store(opRN, false, "A2_1"));
        const QString sale1 = LastId("QB_URDENPYO");
        // 2. A cash sale, number left to the store.
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(1, kCstmA, kCstmA), {{101, kGoods8, 1, 900}});
        ASSERT_TRUE(Store(opRN, false, "A2_2"));
        const QString cash = LastId("QB_URDENPYO");
        // 3. A credit sale to C, who is billed through A, with a discount.
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(2, kCstmC, kCstmA), {{201, kGoods7, 4, 1200}, {210, 0, 1, -200}});
        ASSERT_TRUE(Store(opRN, false, "A2_1"));
        // 4. A credit purchase of both goods into the own warehouse.
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(6, kSire, kSire),
                     {{601, kGoods7, 10, 600, {Soko(0, kOwn, 10)}}, {601, kGoods8, 5, 500}}, QStringLiteral("000201"));
        ASSERT_TRUE(Store(opRN, false, "B1_1"));
        const QString purchase = LastId("QB_SIDENPYO");
        // 5. A cash purchase.
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(5, kSire, kSire), {{501, kGoods8, 2, 480}});
        ASSERT_TRUE(Store(opRN, false, "B1_2"));
        // 6. Returns: one piece back from A, two back to the supplier.
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(2, kCstmA, kCstmA), {{220, kGoods7, -1, 1000}});
        ASSERT_TRUE(Store(opRN, false, "A2_1"));
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(6, kSire, kSire), {{620, kGoods8, -2, 500}});
        ASSERT_TRUE(Store(opRN, false, "B1_1"));
        // 7. Two credit sales in one store (a run of slips).
        M->ClearSlipList();
        AddGoodsSlip(NewSlip(2, kCstmA, kCstmA, 20240417), {{201, kGoods8, 1, 800}});
        AddGoodsSlip(NewSlip(2, kCstmC, kCstmA, 20240417), {{201, kGoods7, 2, 1000}});
        ASSERT_TRUE(Store(opRN, false, "A2_1"));
        // 8. The receipt from A (a bill of 5,000 and cash) and the payment to
        // the supplier (cash, transfer and its fee).
        M->ClearSlipList();
        AddMoneySlip(4, {{410, 5000}, {401, 3000}}, QStringLiteral("A0001"), 20240630);
        ASSERT_TRUE(Store(opRN, false, "C1_3"));
        M->ClearSlipList();
        AddMoneySlip(8, {{801, 2000}, {802, 4000}, {804, 440}});
        ASSERT_TRUE(Store(opRN, false, "D1_2"));
        // 9. Corrections: the first sale kept as history (every change is
        // kept), the purchase without history (none is kept).
        Ctrl("RIREKI_TERM", kEveryChangeKept);
        ReadBack(sale1, true);
        ChangeQty(0, 5);
        ASSERT_TRUE(Store(opCR, false, "A2_1"));
        Ctrl("RIREKI_TERM", kNoChangeKept);
        ReadBack(purchase, false);
        ChangeQty(1, 7);
        {
            TSlip_Rec S = M->GetSlipRec(0);
            S.RCV_PAY_YOTEI_YMD = 20240630; // due a month later now
            M->UpdateSlipRec(0, S);
        }
        ASSERT_TRUE(Store(opCR, false, "B1_1"));
        // 10. The cash sale deleted (kept as history).
        Ctrl("RIREKI_TERM", kEveryChangeKept);
        ReadBack(cash, true);
        ASSERT_TRUE(Store(opDL, false, "A2_2"));
        // 11. Stock slips: a receipt from the supplier into the own
        // warehouse, an issue to A from it, a transfer to the customer
        // stock warehouse; the issue corrected, the receipt deleted.
        M->ClearSlipList();
        AddStockSlip(13, kSire, kGoods7, {Soko(0, kOwn, 6)});
        ASSERT_TRUE(Store(opRN, true, "B4_2"));
        const QString nyu = LastId("QB_NSDENPYO");
        M->ClearSlipList();
        AddStockSlip(12, kCstmA, kGoods8, {Soko(kOwn, 0, 4)});
        ASSERT_TRUE(Store(opRN, true, "B4_1"));
        const QString syu = LastId("QB_NSDENPYO");
        M->ClearSlipList();
        AddStockSlip(15, 0, kGoods7, {Soko(kOwn, kCust, 2)});
        ASSERT_TRUE(Store(opRN, true, "B4_3"));
        ReadBackNS(syu);
        ChangeQty(0, 3);
        ASSERT_TRUE(Store(opCR, true, "B4_1"));
        ReadBackNS(nyu);
        ASSERT_TRUE(Store(opDL, true, "B4_2"));
    }

    // ---- the stored rows
    TStoredRows StoredRows()
    {
        TStoredRows R;
        QStringList tables;
        {
            TFDQuery Q;
            Q.Connection = Conn();
            Q.SQL->SetText(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                          "AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
            Q.Open();
            for (; !Q.Eof(); Q.Next())
                tables << Q.Fields(0)->GetAsString();
        }
        for (const QString& t : tables) {
            if (std::any_of(std::begin(kLeftOutTables), std::end(kLeftOutTables),
                            [&](const char* L) { return t == QLatin1String(L); }))
                continue;
            QStringList cols;
            {
                TFDQuery Q;
                Q.Connection = Conn();
                Q.SQL->SetText(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                                              "ORDER BY RDB$FIELD_POSITION"));
                Q.ParamByName(QStringLiteral("T"))->SetAsString(t);
                Q.Open();
                for (; !Q.Eof(); Q.Next())
                    cols << Q.Fields(0)->GetAsString();
            }
            TStoredTable& T = R[t];
            T.Cols = cols;
            // The names come from the database's own catalogue.
            QStringList quoted;
            for (const QString& c : cols)
                quoted << QLatin1Char('"') + c + QLatin1Char('"');
            TFDQuery Q;
            Q.Connection = Conn();
            Q.SQL->SetText(QStringLiteral("SELECT %1 FROM \"%2\"").arg(quoted.join(QLatin1Char(',')), t));
            Q.Open();
            for (; !Q.Eof(); Q.Next()) {
                QStringList v;
                for (int i = 0; i < Q.FieldCount(); ++i)
                    v << StoredText(Q.Fields(i)->GetIsNull() ? QVariant() : Q.Fields(i)->GetValue());
                T.Rows << v.join(QLatin1Char('|'));
            }
            std::sort(T.Rows.begin(), T.Rows.end());
        }
        return R;
    }

    // The partner and due-date locks held (a freed partner row may stay
    // with an empty menu).
    int HeldLocks()
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE MENU_ID <> ''")).toInt()
               + Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKAGE")).toInt();
    }

    // Compares the stored rows with the kept copy Name in data/ (or writes
    // it when asked to).
    void CompareWithKept(const QString& Name)
    {
        const TStoredRows actual = StoredRows();
        const QString path = QStringLiteral(QB_TEST_SLIPS_DIR "/data/") + Name;
        if (qEnvironmentVariableIsSet("QB_WRITE_POSTING_DAY")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            f.write(StoredRowsText(actual).toUtf8());
            GTEST_SKIP() << "written " << path.toStdString();
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing (QB_WRITE_POSTING_DAY=1 writes it)";
        const TStoredRows expected = ParseStoredRows(QString::fromUtf8(f.readAll()));
        // The text written is the text read back: the comparison is of the
        // rows, not of their writing.
        ASSERT_EQ(ParseStoredRows(StoredRowsText(actual)).keys(), actual.keys());
        const QStringList diff = StoredRowsDiff(expected, actual);
        EXPECT_TRUE(diff.isEmpty()) << "the stored rows differ from " << Name.toStdString() << ":\n"
                                    << diff.join(QLatin1Char('\n')).toStdString()
                                    << "\n(only after a change meant to store otherwise: QB_WRITE_POSTING_DAY=1 "
                                       "writes the kept copies anew)";
    }

    int FMoment = 0;
    std::unique_ptr<TDMInternalControl> FInternal;
};

TEST_F(PostingStoredRows, Edition2WithoutLog)
{
    TLK_EXEINFO.Edition = 2;
    M->FIsNeedLog = false;
    ASSERT_FALSE(TDMQB_LOCK::IsLockActive());
    PostTheDay();
    if (HasFatalFailure())
        return;
    CompareWithKept(QStringLiteral("posting_day_ed2.txt"));
}

// Edition 4 takes the partner and due-date lock rows and writes each store's
// log line inside its transaction, through the writer the program installs
// (its time the test's moment).
TEST_F(PostingStoredRows, Edition4WithLocksAndLog)
{
    TLK_EXEINFO.Edition = 4;
    ASSERT_TRUE(TDMQB_LOCK::IsLockActive());
    FInternal = std::make_unique<TDMInternalControl>(nullptr);
    M->FIsNeedLog = true;
    TDMQBRNSLIP::SetSlipLogWriter([this](const QString& UserID, const QString& MenuID, int Obj, const QString& Note, int ProcKind) {
        WriteMenuLogLine(UserID, MenuID, Obj, Note, ProcKind, MomentTime());
    });
    PostTheDay();
    if (HasFatalFailure())
        return;
    EXPECT_GT(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")).toInt(), 0);
    CompareWithKept(QStringLiteral("posting_day_ed4.txt"));
}
