/*
 * Gives inquiry tests a ledger holding one sales partner (101) and one purchase partner (201), and
 * lets each case add the slips it needs. Head and Line fill default columns, let the caller's
 * columns override them, and pass the result to Insert, which builds the SQL. Cond supplies a
 * matching search condition, and MeiColumn reads the detail rows back through Slip.
 */
#pragma once
// Slips of both sides written straight into the tables, with any columns a
// case needs, and an inquiry data module acting for menu A2_3.
#include "LedgerFixture.h"
#include "inquiry/QBSTSLIP.h"

#include <QVariantMap>

class SlipInquiryFixture : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // A fatal assertion leaves only the function it fails in, so the base set-up can return
        // here half done; the inserts below must not run then.
        if (HasFatalFailure())
            return;
        Slip = std::make_unique<TFMQBSTSLIP>(nullptr);
        AddCustomer(101, QStringLiteral("青木商店"));
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (201, '北村製作所')"));
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 201, 1)"));
    }
    void TearDown() override
    {
        // Released before the base tears down, the reverse of the order in SetUp.
        Slip.reset();
        LedgerFixture::TearDown();
    }

    // A head of the sales (Sales) or purchase side: Id, partner, slip kind,
    // trade date, then any further columns.
    void Head(bool Sales, const QString& Id, int Kind, int Ymd, QVariantMap More = {})
    {
        // The braced list is evaluated left to right, so the increment in DENPYO_SEQ is seen by
        // the entries after it: the first head gets sequence 1, slip number 000001 and R_SEQNO 1.
        // A date of 20240410 gives PROC_YM 202404.
        QVariantMap v{{QStringLiteral("DENPYO_ID"), Id},
                      {QStringLiteral("DENPYO_SEQ"), ++FHeadSeq},
                      {QStringLiteral("TRD_YMD"), Ymd},
                      {QStringLiteral("PROC_YM"), Ymd / 100},
                      {QStringLiteral("SLIP_NO"), QStringLiteral("%1").arg(FHeadSeq, 6, 10, QLatin1Char('0'))},
                      {QStringLiteral("CSTM_CD"), Sales ? 101 : 201},
                      {QStringLiteral("BIL_CSTM_CD"), Sales ? 101 : 201},
                      {QStringLiteral("CSTM_NM"), Sales ? QStringLiteral("青木商店") : QStringLiteral("北村製作所")},
                      {QStringLiteral("KND_DENPYO_INP"), Kind},
                      {QStringLiteral("R_SEQNO"), FHeadSeq},
                      {QStringLiteral("INP_DATE"), Ymd}};
        // Inserting an existing key replaces its value, so a column in More wins over the default
        // above.
        for (auto it = More.cbegin(); it != More.cend(); ++it)
            v.insert(it.key(), it.value());
        Insert(Sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO"), v);
    }
    void Line(bool Sales, const QString& Id, int No, int TradeSeq, int TradeType, double Gak, QVariantMap More = {})
    {
        QVariantMap v{{QStringLiteral("DENPYO_ID"), Id},       {QStringLiteral("MEISAI_NO"), No},
                      {QStringLiteral("TRADE_SEQ"), TradeSeq}, {QStringLiteral("TRADE_TYPE"), TradeType},
                      {QStringLiteral("KW_TRD_GAK"), Gak},     {QStringLiteral("TRD_GAK"), Gak}};
        for (auto it = More.cbegin(); it != More.cend(); ++it)
            v.insert(it.key(), it.value());
        Insert(Sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI"), v);
    }
    void TradeKind(int Seq, int Type, const QString& Name)
    {
        Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (:S, :T, :N, 1)"),
             {Seq, Type, Name});
    }
    void Insert(const QString& Table, const QVariantMap& Values)
    {
        QStringList cols, marks;
        QVariantList vals;
        for (auto it = Values.cbegin(); it != Values.cend(); ++it) {
            cols << it.key();
            // The size is read before the value is appended, so :P0 names the first value, :P1 the
            // second.
            marks << QStringLiteral(":P%1").arg(vals.size());
            vals << it.value();
        }
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, cols.join(u','), marks.join(u',')), vals);
    }

    // A condition of the sales (Menu "UR") or purchase side over April 2024.
    TLK_APIPDT Cond(bool Sales = true)
    {
        TLK_APIPDT c;
        DMQB_MASTER->InitializeLK_APIPDT(c);
        StrToFixed(c.Menu, 2, Sales ? QStringLiteral("UR") : QStringLiteral("SI"));
        if (Sales)
            c.Is_Kakeuri = c.Is_Genuri = c.Is_Nyukin = true;
        else
            c.Is_Kakesi = c.Is_Gensi = c.Is_Siharai = true;
        c.St_Trd_YMD = 20240401;
        c.Ed_Trd_YMD = 20240430;
        return c;
    }

    // The texts of one column of qryMei, row by row.
    QStringList MeiColumn(const QString& Field)
    {
        QStringList out;
        // Leaves qryMei at its end, so a caller must move it before reading a current row.
        for (Slip->qryMei->First(); !Slip->qryMei->Eof(); Slip->qryMei->Next())
            out << Slip->MeiText(Field);
        return out;
    }

    std::unique_ptr<TFMQBSTSLIP> Slip;
    // Counts heads of both sides together; googletest builds a new fixture for each test, so it
    // starts again from 0.
    int FHeadSeq = 0;
};
