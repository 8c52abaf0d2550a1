/*
 * Sets up the state the schedule tests start from: SetUp puts the user in link group 7 and allows
 * four menu ids, then a test calls Partner and Age to insert its rows before it loads, opens or
 * prints a schedule. Partner's default link code equals the group from SetUp, which is what brings
 * its partners into the user's schedule. Cond gives a condition for the same month as kYm, so rows
 * dated in April 2024 land in the buckets and March rows make the overdue amount.
 */
#pragma once
// A company for the collection and payment schedules: partners of both
// sides with their terms, balances and link rows in the user's group, and
// due-date bucket rows, written straight into the tables the schedules read.
#include "reports/QBDMYotei.h"

#include "ReportsFixture.h"
#include "shell/TLK_EXEINFO.h"

// Tests fill this with positional brace lists, so the order of the fields matters: {..., 1, 20, 1,
// 10, phone} means shown, closing day 20, one month, paying day 10.
struct TYoteiPartner {
    int Cd = 0;
    QString Nm;
    double Zan = 0; // current balance
    int Tanto = 999999;
    QString Initial;
    QString Branch;
    int IsDsp = 1;
    // Closing day, months, paying day.
    int Close = 20;
    int Sight = 1;
    int Pay = 10;
    QString Phone;
};

inline TYoteiPartner Simple(int Cd, const QString& Nm, double Zan, int Tanto = 999999)
{
    TYoteiPartner p;
    p.Cd = Cd;
    p.Nm = Nm;
    p.Zan = Zan;
    p.Tanto = Tanto;
    return p;
}

// The six buckets of a row as numbers.
inline QList<double> Buckets(const TCFYoteiRec& R)
{
    QList<double> b;
    for (Currency c : R.yotei_gak)
        b << c.ToDouble();
    return b;
}

class YoteiFixture : public ReportsFixture {
protected:
    static constexpr int kYm = 202404;
    static constexpr int kFirst = kYm * 100 + 1;
    void SetUp() override
    {
        ReportsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = 7;
        for (const char* m : {"E3_2", "E4_2", "E6_2", "E7_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
    }
    // Writes the master row and its link row together. Sales partners also get a fixed last
    // invoice, 5000 on 20240320, which several tests expect to read back.
    void Partner(bool Sales, const TYoteiPartner& P, int LinkCd = 7)
    {
        if (Sales)
            Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, TODAY_ZAN, "
                                "BIL_DAY1, SIGHT1, RCV_PAY_DAY1, PHONENO, BIL_LAST_PRT_YMD, BIL_LAST_PRT_GAK) "
                                "VALUES (:C, :N, :B, :I, :T, :Z, :CD, :S, :P, :PH, :BY, :BG)"),
                 {P.Cd, P.Nm, P.Branch, P.Initial, P.Tanto, P.Zan, P.Close, P.Sight, P.Pay, P.Phone, 20240320, 5000});
        else
            Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, TODAY_ZAN, "
                                "CLOSE_DAY, SIGHT, RCV_PAY_DAY, PHONENO) VALUES (:C, :N, :B, :I, :T, :Z, :CD, :S, :P, :PH)"),
                 {P.Cd, P.Nm, P.Branch, P.Initial, P.Tanto, P.Zan, P.Close, P.Sight, P.Pay, P.Phone});
        Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, CSTM_CD, IS_DSP) VALUES (:L, :C, :D)")
                 .arg(Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK")),
             {LinkCd, P.Cd, P.IsDsp});
    }
    // A bucket row: IsKaishu 0 scheduled, 1 settled.
    void Age(bool Sales, int Cd, int IsKaishu, int Ymd, double Gak)
    {
        // The month column is derived from the day by integer division: 20240426 / 100 = 202404.
        Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
                            "VALUES (:T, :C, :K, :D, :Y, :G)"),
             {Sales ? 1 : 0, Cd, IsKaishu, Ymd, Ymd / 100, Gak});
    }
    static TAPYoteiRec Cond()
    {
        TAPYoteiRec r;
        InitAPYoteiRec(r);
        r.YYYYMM = kYm;
        r.TantoEnabled = false;
        return r;
    }
    static QString Nm(const TCFYoteiRec& R) { return QString::fromUtf16(R.cstm_nm); }
};
