/*
 * Sets up an import environment for tests: SetUp stores master data through SQL, refreshes what
 * was already read from the control table, and only then creates the import module DM. A test puts
 * files into Folder with Write, runs Read, and looks at the outcome through Result, Marked, Slip
 * and Scalar. The computer name, working date and Today are fixed so that results do not depend on
 * the machine or the day. TearDown undoes this in reverse, ending with the base fixture.
 */
#pragma once
// A company for the trade import: an import folder of this workstation,
// trade kinds with their second short names, a customer, a supplier, a
// goods and the rates 10 and 8 %; helpers that write code page 932 files
// into the folder and run the reading pass.
#include "slips/TDMQBPRMSLIP_Fixture.h"

#include "shell/QBDBErrors.h"
#include "links/QBDMImpTrade.h"
#include "support/TestFiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <memory>

class TradeImportDb : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the rows below would be written to a company that was not set up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Dir.isValid());
        // Has to equal the COMPUTER_NM of the QB_PCINFO row below, which holds the import folder
        // per workstation.
        TLK_EXEINFO.SetComputerName(QStringLiteral("PC-A"));
        TLK_EXEINFO.UserID = QStringLiteral("user1");
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.WorkYmd = 20240415;
        // A subfolder rather than Dir itself, so that tests can place other folders beside it.
        Folder = Dir.filePath(QStringLiteral("in"));
        QDir().mkpath(Folder);
        Row("QB_PCINFO", {{"COMPUTER_NM", "PC-A"}, {"IMPORT_TRD_CSV_PATH", Folder}});
        const struct {
            int Seq, Sel, Cls, No, Type;
            const char *Nm, *Snm2, *Wtax;
        } kinds[] = {
            {1, 1, 1, 0, 101, "現金売上", "現売", "11"},   {2, 2, 1, 0, 201, "掛売上", "掛売", "11"},
            {3, 2, 3, 0, 210, "掛返品", "返品", "11"},     {4, 4, 1, 0, 401, "現金入金", "現金", ""},
            {5, 4, 2, 0, 402, "預金入金", "預金", ""},     {6, 4, 4, 1, 421, "振込料", "振込料", ""},
            {7, 6, 1, 0, 601, "掛仕入", "掛仕", "61"},     {8, 5, 1, 0, 501, "現金仕入", "現仕", "61"},
            {9, 8, 1, 0, 801, "現金支払", "現支", ""},     {10, 4, 3, 0, 410, "手形入金", "手形", ""},
        };
        for (const auto& k : kinds)
            Row("QB_TRADKIND", {{"TRADE_SEQ", k.Seq}, {"KND_SEL_TRADE", k.Sel}, {"KND_TRADE", k.Cls}, {"TRADE_NO", k.No},
                                {"TRADE_TYPE", k.Type}, {"TRADE_NM", QString::fromUtf8(k.Nm)},
                                {"TRADE_SNM2", QString::fromUtf8(k.Snm2)}, {"WTAX", QString::fromUtf8(k.Wtax)}});
        Row("QB_TOKUMSTR", {{"CSTM_CD", 1}, {"CSTM_NM", "得意先A"}, {"BIL_CSTM_CD", 1}, {"KND_CMTX_SHIFT", 1}});
        Row("QB_SIREMSTR", {{"CSTM_CD", 2}, {"CSTM_NM", "仕入先B"}, {"KND_CMTX_SHIFT", 1}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 7}, {"GOODS_CD", "G7"}, {"GOODS_NM", "商品"}, {"UR_SURYO_KETA", 0},
                            {"SI_SURYO_KETA", 0}, {"UR_PRICE_KETA", 1}, {"SI_PRICE_KETA", 1}, {"KND_UR_KAZEI", 1},
                            {"KND_SI_KAZEI", 1}});
        // Prices are stored times 10000 and rates times 100: price 1000 becomes 10000000, its tax
        // of 80 becomes 800000, and 8 % becomes 800. The tax fits the rate, as 8 % of 1000 is 80.
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 8}, {"GOODS_CD", "UZ"}, {"GOODS_NM", "内税商品"}, {"IS_UTIZEI", 1},
                            {"UR_HONTAI_PRC", qlonglong(1000) * 10000}, {"UR_PRC_CMTX", qlonglong(80) * 10000},
                            {"IS_USE_UR_CMTX_NO", 0}, {"UR_FIX_CMTX_RIT", qlonglong(8) * 100}, {"KND_UR_KAZEI", 1},
                            {"KND_SI_KAZEI", 1}});
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_TOKUAMNT", {{"CSTM_CD", 1}, {"PROC_YM", ym}});
            Row("QB_SIREAMNT", {{"CSTM_CD", 2}, {"PROC_YM", ym}});
            Row("QB_GODSAMNT", {{"GOODS_SEQ", 7}, {"PROC_YM", ym}});
            Row("QB_GODSAMNT", {{"GOODS_SEQ", 8}, {"PROC_YM", ym}});
        }
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800,"
                                       " IS_IMPORT_CSV_UR = 1, IS_IMPORT_CSV_SI = 1, IS_IMPORT_CSV_RCV = 1, IS_IMPORT_CSV_PAY = 1,"
                                       " IS_IMPORT_TRD_CSV = 1, KND_UR_INP = 1, KND_SI_INP = 1"));
        // The statements above changed the tables directly, so data sets and the control record
        // must be read anew before DM works with them.
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        // The handler captures this fixture, so TearDown has to put the former one back before the
        // object goes.
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { DbErrors << Msg; });
        DM = std::make_unique<TDMQBImpTrade>(nullptr);
        // Fixes the date used in the names of files moved after storing, such as
        // a_20250630-001.csv.
        DM->Today = [] { return 20250630; };
    }
    void TearDown() override
    {
        DM.reset();
        SetQBErrorBoxFunc(FOldErrorBox);
        SlipModelDb::TearDown();
    }
    void Write(const QString& Name, const QString& Text)
    {
        QStringEncoder enc("windows-31j");
        TouchTestFile(QDir(Folder).filePath(Name), enc.encode(Text));
    }
    // The reading pass over the folder; the error text.
    QString Read()
    {
        // The list is rebuilt on each call, so files written since the last pass are included.
        DM->MakeFileList();
        QString err;
        DM->Execute_ReadCSV(err);
        return err;
    }
    QString Result(int i) const { return TradeResultText(DM->GetTradeRec(i)); }
    // IS_DATA_UPDATE of every result record.
    QList<int> Marked() const
    {
        QList<int> m;
        for (int i = 0; i < DM->GetResultCount(); ++i)
            m << DM->GetTradeRec(i).IS_DATA_UPDATE;
        return m;
    }
    // i counts result records, not slips; INDEX of the record leads to its slip.
    TSlip_Rec Slip(int i) const { return DM->GetSlipRec(DM->GetTradeRec(i).INDEX); }
    // A NULL, such as a SUM over no rows, comes back as 0.
    double Scalar(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toDouble(); }

    // A sales line: kind, date, customer, trade kind, category, goods, pieces
    // per case, cases, loose pieces, quantity, price, amount, rate, business
    // kind, slip tax; the other columns empty.
    static QString SalesLine(const QString& Start, int Kind, const QString& Goods, const QString& Iri, const QString& Cases,
                             const QString& Bara, const QString& Qty, const QString& Price, const QString& Amount,
                             const QString& Rate = QStringLiteral("10"), const QString& Jigyo = QString(),
                             const QString& SlipTax = QString(), int Ymd = 20240410, const QString& Trade = QStringLiteral("掛売"))
    {
        // Columns left unset stay empty but keep their commas, so a line has 29 of them. Values
        // are not quoted: a comma inside an argument would shift the columns after it. No line end
        // is added; callers append it.
        QStringList c(30);
        c[0] = Start;
        c[1] = QString::number(Kind);
        c[2] = QString::number(Ymd);
        c[3] = QStringLiteral("1");
        c[6] = QStringLiteral("1");
        // The default is the TRADE_SNM2 of the kind with TRADE_SEQ 2, type 201.
        c[11] = Trade;
        c[12] = QStringLiteral("1");
        c[13] = Goods;
        c[17] = Iri;
        c[18] = Cases;
        c[19] = Bara;
        c[20] = Qty;
        c[22] = Price;
        c[23] = Amount;
        c[25] = Rate;
        c[26] = Jigyo;
        c[28] = SlipTax;
        return c.join(QLatin1Char(','));
    }

    QTemporaryDir Dir;
    QString Folder;
    QStringList DbErrors; // database errors shown by the error box
    TQBErrorBoxFunc FOldErrorBox;
    std::unique_ptr<TDMQBImpTrade> DM;
};
