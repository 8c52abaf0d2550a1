/*
 * Seeds a database for ledger tests and drives a ledger builder, DM, against it. SetUp extends the
 * base fixture's database with its own trade kinds and publishes a master module through the
 * global DMQB_MASTER before it creates DM. A test then writes its rows with the Add helpers, sets
 * DM's conditions and, for printed output, calls BeginPdf first. TearDown undoes the globals
 * before the base fixture closes down, so a derived fixture should call both base methods.
 */
#pragma once
// A company with customers, trade kinds, sales-side slips and monthly totals
// written straight into the tables, and a ledger builder on it acting for
// menu E1_2. Trade kinds use sequences from 9001 on, customers codes from
// 101 on, so the seeded rows never meet them.
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "support/PrintTestFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

class LedgerFixture : public PrintDbFixture {
protected:
    // Trade kinds: credit sale 101 (debit), cash sale 1 (debit), receipt 401
    // (credit), return 210 (credit).
    static constexpr int kSeqKake = 9001, kSeqGen = 9002, kSeqNyu = 9003, kSeq210 = 9004;

    void SetUp() override
    {
        PrintDbFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked for here before the connection is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(FDir.isValid());
        if (qEnvironmentVariableIsSet("QB_KEEP_LEDGER_PDF")) {
            FDir.setAutoRemove(false);
            qInfo("ledgers in %s", qPrintable(FDir.path()));
        }
        // The handler captures this, so TearDown must put the old one back before the fixture
        // dies.
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Messages << Msg; });
        FMaster = std::make_unique<TDMQB_MASTER>(nullptr);
        // The global is a plain pointer; FMaster keeps the ownership.
        DMQB_MASTER = FMaster.get();
        PdfPath = FDir.filePath(QStringLiteral("ledger.pdf"));
        // The ledgers' own trade kinds in place of the company's standard ones.
        Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
        // The literal sequences here must stay equal to the kSeq constants, which the tests put
        // into their slip lines.
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9001, 101, '掛売上', 1)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9002, 1, '現金売上', 1)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9003, 401, '現金入金', 2)"));
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9004, 210, '売上値引', 2)"));
        DM = std::make_unique<TDMQBSTMOTO>(nullptr);
        DM->SetMenuString(QStringLiteral("E1_2"));
    }
    void TearDown() override
    {
        TDMQBSTMOTO::SetReportFunc(nullptr);
        // DM goes first, while DMQB_MASTER still points to a live object.
        DM.reset();
        DMQB_MASTER = nullptr;
        FMaster.reset();
        SetQBErrorBoxFunc(FOldErrorBox);
        PrintDbFixture::TearDown();
    }

    // Values follow the order of the placeholders in the SQL; a value needed twice is listed twice
    // under two names.
    void Exec(const QString& Sql, const QVariantList& Values = {}) { Conn()->ExecSQL(Sql, Values); }
    QVariant Scalar(const QString& Sql, const QVariantList& Values = {}) { return Conn()->ExecSQLScalar(Sql, Values); }

    void AddCustomer(int Cd, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, INITIAL_WORD, BIL_DAY1, SIGHT1, "
                            "RCV_PAY_DAY1) VALUES (:C, :N, :B, :W, 99, 1, 10)"),
             {Cd, Name, Cd, Name.left(1)});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, 1)"), {Cd});
    }
    // One line of a slip: trade kind sequence, its type, amount and tax.
    struct Line {
        int Seq;
        int Type;
        qint64 Gak;
        // Stored beside the amount and not added to it: {kSeqKake, 101, 11000, 1000} gives a slip
        // total of 11000 with tax 1000.
        qint64 Tax = 0;
    };
    // LastLineFirst stores the lines from the last to the first.
    void AddSlip(const QString& Id, int Cstm, int Kind, int Ymd, const QList<Line>& Lines, bool LastLineFirst = false)
    {
        qint64 total = 0, tax = 0;
        for (const Line& l : Lines) {
            total += l.Gak;
            tax += l.Tax;
        }
        // Numbers the slips from 1 in the order they are added: the first gets SLIP_NO "000001"
        // and the remark "摘要1".
        ++FSeq;
        // The processing month is the date without its day: 20240410 / 100 = 202404.
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, "
                            "BIL_CSTM_CD, KND_DENPYO_INP, TRD_GAK, KW_TRD_GAK, KW_CMTX_GAK, DENPYO_OTLN, R_SEQNO, INP_DATE) "
                            "VALUES (:I, :S, :Y, :P, :NO, :C, :B, :K, :G, :G2, :T, :O, :R, :D)"),
             {Id, FSeq, Ymd, Ymd / 100, QStringLiteral("%1").arg(FSeq, 6, 10, QLatin1Char('0')), Cstm, Cstm, Kind,
              double(total), double(total), double(tax), QStringLiteral("摘要%1").arg(FSeq), FSeq, Ymd});
        for (int k = 0; k < Lines.size(); ++k) {
            // Only the insertion order changes. With three lines reversed, i runs 2, 1, 0, and
            // MEISAI_NO is still i + 1, so a reader that relies on storage order is caught.
            const int i = LastLineFirst ? int(Lines.size()) - 1 - k : k;
            const Line& l = Lines[i];
            // Quantity and price are fixed whatever the amount, so they need not multiply out to
            // it.
            Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, INP_GOODS_CD, GOODS_NM, "
                                "GOODS_UNIT, TRD_SU, TRD_PRC1, TRD_GAK, KW_TRD_GAK, KW_CMTX_GAK, CMTX_RIT, QB_WTAX, "
                                "KND_REC) VALUES (:I, :M, :S, :T, 'G001', '商品', '個', 20000, 10000000, :G, :G2, :X, 1000, "
                                "1, 1)"),
                 {Id, i + 1, l.Seq, l.Type, double(l.Gak), double(l.Gak), double(l.Tax)});
        }
    }
    void AddAmnt(int Cstm, int Ym, qint64 Zan)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (:C, :Y, :Z)"),
             {Cstm, Ym, double(Zan)});
    }
    void AddHistory(int Seq, int Cstm, int Close, int Need, qint64 Zan = 0, int EdPage = 1)
    {
        // Close fills both the closing date and the print date.
        Exec(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, ST_PAGE, ED_PAGE, TOU_ZAN, KISHU_YMD, "
                            "KND_NEED_PRT, CLOSE_YMD, PRT_YMD) VALUES (:S, 1, :C, 1, :E, :Z, 20240401, :N, :Y, :Y2)"),
             {Seq, Cstm, EdPage, double(Zan), Need, Close, Close});
    }
    // The builder for unprinted issues of every customer up to Ymd.
    void Unprinted(int Ymd, int Chohyo = 1)
    {
        DM->IS_TOKUISAKI = 1;
        DM->KND_PRT = 2;
        DM->KND_CHOHYO = Chohyo;
        // Zero lies below every yyyymmdd date, so the period has no real start.
        DM->ST_TRD_YMD = 0;
        DM->ED_TRD_YMD = Ymd;
        DM->IS_CSTM_ALL = true;
        DM->IS_PRT_SOKATU = false;
    }
    void BeginPdf()
    {
        // A file left by an earlier run in the same test cannot pass for the new output.
        QFile::remove(PdfPath);
        BeginPdfOutputState(PdfPath);
    }

    QTemporaryDir FDir;
    std::unique_ptr<TDMQB_MASTER> FMaster;
    std::unique_ptr<TDMQBSTMOTO> DM;
    TQBErrorBoxFunc FOldErrorBox;
    // Each test gets a fresh fixture object, so slip numbers start over.
    int FSeq = 0;
};
