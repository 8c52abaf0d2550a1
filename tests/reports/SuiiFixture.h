#pragma once
// A company for the trend and monthly reports: customers, staff, goods and
// their groups in the user's access group (link code 7), and monthly sales
// totals written straight into QB_MOTHAMNT.
#include "reports/QBDMSuii.h"

#include "ReportsFixture.h"
#include "shell/TLK_EXEINFO.h"

class SuiiFixture : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = 7;
        for (const char* m : {"E3_5", "E6_5", "E3_1", "E4_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        DM_MOSINFO->Refresh();
    }
    // The processing month Delta months after the month of the working
    // index 60 (yyyymm).
    static int Ym(int Idx) { return DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")); }
    // The first month of the fiscal year holding processing index Idx.
    static int KisyuIdx(int Idx) { return DM_MOSINFO->GetKisyuIndex(Idx); }
    void Customer(int Cd, const QString& Nm, int Tanto = 999999, int IsDsp = 1, const QString& Initial = QString(),
                  int Cat = 999)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, TANTO_CD, INITIAL_WORD, CSTM_CAT, BRANCH_NM) "
                            "VALUES (:C, :N, :T, :I, :A, :B)"),
             {Cd, Nm, Tanto, Initial, Cat, Nm + QStringLiteral("支店")});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (7, :C, :D)"), {Cd, IsDsp});
    }
    void Staff(int Cd, const QString& Nm, int Clss = 999)
    {
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:C, :N, :K)"), {Cd, Nm, Clss});
        Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (7, :C)"), {Cd});
    }
    void Goods(int Seq, const QString& Cd, const QString& Nm, int Gr = 999)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR) VALUES (:S, :C, :N, :G)"),
             {Seq, Cd, Nm, Gr});
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (7, :S)"), {Seq});
    }
    void Group(int Gr, const QString& Nm)
    {
        Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:G, :N)"), {Gr, Nm});
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (7, :G)"), {Gr});
    }
    // Sales of a customer (and goods) in a month.
    void Sales(int Cstm, int Ym, double Jun, double Arari = 0, int GoodsSeq = 0, int Tanto = 999999, int GoodsGr = 999)
    {
        Exec(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, "
                            "GOODS_GR, PROC_YM, JUN_GAK, ARARI_GAK) VALUES (1, :C, :T, 999, 999, :S, :G, :Y, :J, :A)"),
             {Cstm, Tanto, GoodsSeq, GoodsGr, Ym, Jun, Arari});
    }
    static TAPSuiiRec Cond(int SelectYm, int Term = 0)
    {
        TAPSuiiRec r;
        InitAPSuiiRec(r);
        r.LK_SelectYM = SelectYm;
        r.LK_Term = Term;
        return r;
    }
};
