#pragma once
// A company for collection and payment management: partners of both sides
// with their terms, balances and link rows in the user's group (7), and
// due-month bucket rows, written straight into the tables the lists read.
// The selected month is the open processing month (index 60).
#include "reports/QBDMKaishu.h"

#include "ReportsFixture.h"
#include "shell/TLK_EXEINFO.h"

struct TKaishuPartner {
    int Cd = 0;
    QString Nm;
    double Zan = 100; // current balance
    int Tanto = 999999;
    QString Initial;
    QString Branch;
    int IsDsp = 1;
    int Close = 20;
    int Sight = 1;
    int Pay = 10;
};

inline TKaishuPartner KPartner(int Cd, const QString& Nm, int Tanto = 999999, double Zan = 100)
{
    TKaishuPartner p;
    p.Cd = Cd;
    p.Nm = Nm;
    p.Tanto = Tanto;
    p.Zan = Zan;
    return p;
}

class KaishuFixture : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = 7;
        for (const char* m : {"E3_3", "E4_3", "E6_3", "E7_3"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        FIdx = DM_MOSINFO->Tougetu();
        FYm = YmAt(0);
        TLK_EXEINFO.WorkYmd = FYm * 100 + 1;
    }
    // The processing month Offset months after the selected one.
    int YmAt(int Offset) const { return DM_MOSINFO->AsInteger(FIdx + Offset, QStringLiteral("PROC_YM")); }
    void Partner(bool Sales, const TKaishuPartner& P, int LinkCd = 7)
    {
        if (Sales)
            Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, TODAY_ZAN, "
                                "BIL_DAY1, SIGHT1, RCV_PAY_DAY1) VALUES (:C, :N, :B, :I, :T, :Z, :CD, :S, :P)"),
                 {P.Cd, P.Nm, P.Branch, P.Initial, P.Tanto, P.Zan, P.Close, P.Sight, P.Pay});
        else
            Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, TODAY_ZAN, "
                                "CLOSE_DAY, SIGHT, RCV_PAY_DAY) VALUES (:C, :N, :B, :I, :T, :Z, :CD, :S, :P)"),
                 {P.Cd, P.Nm, P.Branch, P.Initial, P.Tanto, P.Zan, P.Close, P.Sight, P.Pay});
        Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, CSTM_CD, IS_DSP) VALUES (:L, :C, :D)")
                 .arg(Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK")),
             {LinkCd, P.Cd, P.IsDsp});
    }
    // A bucket Offset months after the selected month: IsKaishu 0 due, 1
    // collected.
    void Age(bool Sales, int Cd, int IsKaishu, int Offset, double Gak)
    {
        const int ym = YmAt(Offset);
        Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
                            "VALUES (:T, :C, :K, :D, :Y, :G)"),
             {Sales ? 1 : 0, Cd, IsKaishu, ym * 100 + 10 + Offset % 10 + 5 * IsKaishu, ym, Gak});
    }
    // Amounts due before, due in and collected in the selected month.
    void Netting(bool Sales, int Cd, double Kurikoshi, double Togetu, double Jisseki)
    {
        if (Kurikoshi != 0)
            Age(Sales, Cd, Kurikoshi > 0 ? 0 : 1, -1, Kurikoshi > 0 ? Kurikoshi : -Kurikoshi);
        if (Togetu != 0)
            Age(Sales, Cd, 0, 0, Togetu);
        if (Jisseki != 0)
            Age(Sales, Cd, 1, 0, Jisseki);
    }
    TAPKaishuRec Cond() const
    {
        TAPKaishuRec r;
        InitAPKaishuRec(r);
        r.YYYYMM = FYm;
        r.TantoEnabled = false;
        return r;
    }
    QList<TKaishuRec> Rows(int Mode = 100)
    {
        TDMKaishu dm;
        return dm.LoadKaishuRows(Mode, Cond(), FIdx);
    }
    static QString Nm(const TKaishuRec& R) { return QString::fromUtf16(R.CstmNm); }
    static double D(Currency C) { return C.ToDouble(); }
    int FIdx = 60;
    int FYm = 0;
};
