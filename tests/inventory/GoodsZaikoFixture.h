/*
 * Builds a small company in the test database and gives tests short helpers to add goods,
 * warehouse rows and settings. Inserts pass through Row and Exec on the connection of the base
 * fixture; quantities are stated in whole units, Goods and Move scale them by 10,000 and Units
 * scales results back. A test usually calls Goods, adds movements for the same number and takes
 * its condition from Cond. Item makes a report row in memory for tests that skip the query. SetUp
 * also fills shared program objects, which TearDown has to empty again for the next test.
 */
#pragma once
// A company for the monthly goods stock report: goods groups 1, 2 and 999,
// warehouses 1 and 2 (own) and 5 (a customer's), goods written straight
// into the master, the goods totals of March and April 2024 and the stock
// rows of April, all in the user's link group (-1).
#include "inventory/QBDMGoodsZaiko.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "support/PrintTestFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantList>
#include <QVariantMap>

// Movements of one warehouse row, in whole units (stored x 10,000).
struct TZkMove {
    // All default to 0, so a test names only what moves. UrMo, SiMo and TokuMo are returns, which
    // net counting takes off their own side.
    qlonglong UrSou = 0, UrMo = 0, SiSou = 0, SiMo = 0, SireSou = 0, SireMo = 0, TokuSou = 0, TokuMo = 0;
    qlonglong TaNyu = 0, TaSyu = 0, Loss = 0, Stock = 0;
};

class GoodsZaikoDb : public PrintDbFixture {
protected:
    static constexpr int kYm = 202404;
    static constexpr int kLastYm = 202403;

    void SetUp() override
    {
        PrintDbFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so this one has to
        // stop by itself before it uses the connection.
        if (HasFatalFailure())
            return;
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        TLK_EXEINFO.LinkCd = -1;
        for (const char* m : {"E5_1", "E8_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        // The three groups replace whatever the table held; tests rely on group 7 having no row,
        // and likewise on warehouse 9 below.
        Exec(QStringLiteral("DELETE FROM QB_GODSGRUP"));
        for (auto [gr, nm] : {std::pair{1, "食品"}, {2, "雑貨"}, {999, "未分類"}})
            Row("QB_GODSGRUP", {{"GOODS_GR", gr}, {"GOODS_GR_NM", QString::fromUtf8(nm)}});
        Exec(QStringLiteral("DELETE FROM QB_SOKOMSTR"));
        for (auto [cd, knd] : {std::pair{1, 1}, {2, 1}, {5, 2}})
            Row("QB_SOKOMSTR", {{"SOKO_CD", cd}, {"SOKO_NM", QStringLiteral("倉庫%1").arg(cd)}, {"KND_SOKO", knd}});
        Ctrl("KND_CALC_NYU_SYU_SU", 1);
        Ctrl("IS_DSP_STOCK_KOMI", 0);
        Ctrl("UR_SU_KETA", 2);
    }
    void TearDown() override
    {
        // Released before the base TearDown, and set to null so that the global does not keep
        // pointing to a deleted object.
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        PrintDbFixture::TearDown();
    }
    void Exec(const QString& Sql, const QVariantList& Params = {}) { Conn()->ExecSQL(Sql, Params); }
    void Row(const QString& Table, const QVariantMap& Cols)
    {
        // Names, marks and values grow in one loop, so the nth column, :Pn and the nth value
        // belong together; the map hands the columns over in key order, not as written. Two
        // columns A and B give (A,B) VALUES (:P1,:P2).
        QStringList names, params;
        QVariantList values;
        for (auto it = Cols.begin(); it != Cols.end(); ++it) {
            names << it.key();
            params << QStringLiteral(":P%1").arg(names.size());
            values << it.value();
        }
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
             values);
    }
    void Ctrl(const QString& Column, const QVariant& Value)
    {
        // There is no WHERE, so the setting changes in the whole table; the refresh lets
        // DM_CTRLINFO pick up the new value.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V").arg(Column), {Value});
        DM_CTRLINFO->Refresh();
    }
    // A stock-managed goods item with totals for both months (stock amount
    // of the month Gak, of March LastGak) and no warehouse rows.
    void Goods(int Seq, const QString& Code, int Gr = 1, qlonglong Max = 0, qlonglong Hattyu = 0, int Stock = 1,
               int Link = -1, double Gak = 0, double LastGak = 0)
    {
        Row("QB_GODSMSTR", {{"GOODS_SEQ", Seq}, {"GOODS_CD", Code}, {"GOODS_NM", QStringLiteral("品%1").arg(Code)},
                            {"GOODS_INI", QStringLiteral("ｼ")}, {"GOODS_TYPE", QStringLiteral("規格%1").arg(Seq)},
                            {"GOODS_UNIT", QStringLiteral("個")}, {"GOODS_GR", Gr}, {"IS_STOCK_SU", Stock},
                            {"MAX_STOCK_SU", Max * 10000}, {"HATTYU_STOCK_SU", Hattyu * 10000},
                            {"SI_NUKI_PRC", qlonglong(1000000)}, {"SI_KOMI_PRC", qlonglong(1100000)}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", Seq}, {"LINK_CD", Link}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", Seq}, {"PROC_YM", kYm}, {"STOCK_GAK_NUKI", Gak}, {"STOCK_GAK_KOMI", Gak * 1.1},
                            {"SI_LAST_PRC_NUKI", qlonglong(900000)}, {"SI_LAST_PRC_KOMI", qlonglong(990000)},
                            {"SI_LAST_YMD", 20240410}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", Seq}, {"PROC_YM", kLastYm}, {"STOCK_GAK_NUKI", LastGak},
                            {"STOCK_GAK_KOMI", LastGak * 1.1}});
    }
    // A warehouse row of April.
    void Move(int Seq, int Soko, const TZkMove& M)
    {
        const qlonglong k = 10000;
        Row("QB_SOKOAMNT", {{"GOODS_SEQ", Seq}, {"SOKO_CD", Soko}, {"PROC_YM", kYm}, {"UR_SOU_SU", M.UrSou * k},
                            {"UR_MO_SU", M.UrMo * k}, {"SI_SOU_SU", M.SiSou * k}, {"SI_MO_SU", M.SiMo * k},
                            {"SIRE_NYU_SOU_SU", M.SireSou * k}, {"SIRE_NYU_MO_SU", M.SireMo * k},
                            {"TOKU_SYU_SOU_SU", M.TokuSou * k}, {"TOKU_SYU_MO_SU", M.TokuMo * k},
                            {"TASOKO_NYU_SU", M.TaNyu * k}, {"TASOKO_SYU_SU", M.TaSyu * k}, {"LOSS_SU", M.Loss * k},
                            {"STOCK_SU", M.Stock * k}});
    }
    // Stock only.
    void StockOf(int Seq, qlonglong Stock)
    {
        TZkMove m;
        m.Stock = Stock;
        Move(Seq, 1, m);
    }
    // Stock and one unit sold.
    void Sold(int Seq, qlonglong Stock)
    {
        // With one unit out, the previous month-end stock comes to Stock + 1.
        TZkMove m;
        m.Stock = Stock;
        m.UrSou = 1;
        Move(Seq, 1, m);
    }
    static TAPZaikoRec Cond()
    {
        TAPZaikoRec r;
        InitAPZaikoRec(r);
        r.YYYYMM = kYm;
        // Off by default, because group mode outside the menu lists the start group only.
        r.GroupEnabled = false;
        return r;
    }
    // A row for the pure composition tests.
    static TCFZaikoRec Item(const QString& Code, qlonglong Stock, int Gr = 1)
    {
        TCFZaikoRec r = QBGoodsZaiko::EmptyZaikoRec();
        StrToFixed(r.goods_cd, 16, Code);
        StrToFixed(r.goods_nm, 40, Code);
        r.goods_gr = Gr;
        r.stock_su = Currency(Stock * 10000);
        // One unit sold keeps the row visible under ekZeroDisable even with stock 0; a test of a
        // motionless row has to clear it.
        r.ur_su = Currency(10000);
        return r;
    }
    static QString Code(const TCFZaikoRec& R) { return FixedToStr(R.goods_cd); }
    static QString Name(const TCFZaikoRec& R) { return FixedToStr(R.goods_nm); }
    // Whole units of a scaled quantity.
    static double Units(Currency V) { return V.ToDouble() / 10000.0; }
    bool Render(const QString& Pdf, int Page, const QString& Base)
    {
        const bool ok = RenderTestPdfPage(Pdf, Page, Base);
        // The copy is an extra for looking at the pages: it is tried only when the variable is
        // set, and has no effect on the result.
        const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
        if (ok && !keep.isEmpty())
            QFile::copy(Base + QStringLiteral(".png"),
                        keep + QLatin1Char('/') + QFileInfo(Base).fileName() + QStringLiteral(".png"));
        return ok;
    }
};
