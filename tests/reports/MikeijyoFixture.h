#pragma once
// A company for the unposted consumption tax table: customers of the
// user's access group (link code 7, and -1 as every master has), their
// month totals, credit-sales slips with billing data and invoice history,
// written straight into the tables the table reads. The month is 2024/04
// (1st to 30th); the company rounds tax down and shifts it per slip.
#include "reports/QBDMMikeijyo.h"

#include "ReportsFixture.h"
#include "shell/TLK_EXEINFO.h"

struct TMkCustomer {
    int Cd = 0;
    QString Nm;
    int Shift = 3;   // KND_CMTX_SHIFT: 3 invoice-time
    int Hasu = 0;    // KND_CMTX_HASU: 0 the company's
    int BilDay = 20; // BIL_DAY1
    QString Branch{};
    QString Initial{};
    bool UserGroup = true; // a link row for group 7 besides -1
};

struct TMkLine {
    int Type = 201;
    double Gak = 0; // KW_TRD_GAK (tax included when Tax is set)
    double Tax = 0; // KW_CMTX_GAK
    int Wtax = 1;
    int Rit = 1000;
    int Shift = 3;
    int Kind = 1;
};

class MikeijyoFixture : public ReportsFixture {
protected:
    static constexpr int kYm = 202404;
    void SetUp() override
    {
        ReportsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = 7;
        for (const char* m : {"E3_4", "E6_4"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_CMTX_HASU = 1, KND_CMTX_SHIFT = 1, IS_KIRIAGE_EX = 0"));
        DM_CTRLINFO->Refresh();
    }
    void Customer(const TMkCustomer& C)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, KND_CMTX_SHIFT, "
                            "KND_CMTX_HASU, BIL_DAY1) VALUES (:C, :N, :B, :I, :S, :H, :D)"),
             {C.Cd, C.Nm, C.Branch, C.Initial, C.Shift, C.Hasu, C.BilDay});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, 1)"), {C.Cd});
        if (C.UserGroup)
            Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (7, :C, 1)"), {C.Cd});
    }
    // The month's totals row: month-end balance, credit sales and the
    // receipts in cash.
    void Totals(int Cd, double TouZan = 0, double Sou = 0, double Cash = 0, int Ym = kYm)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN, UR_URK_SOU_GAK, RCV_CAS_GAK) "
                            "VALUES (:C, :Y, :Z, :S, :R)"),
             {Cd, Ym, TouZan, Sou, Cash});
    }
    // A credit-sales slip of billing customer Cd in month Ym.
    void Slip(const QString& Id, int Cd, const QList<TMkLine>& Lines, int BilPrt = 0, int BilYotei = 20240520,
              int Ym = kYm, int Muko = 0)
    {
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, KND_DENPYO_INP, PROC_YM, TRD_YMD, CSTM_CD, BIL_CSTM_CD, "
                            "BIL_PRT_YMD, BIL_PRT_YOTEI_YMD, IS_MUKO) VALUES (:I, 2, :Y, :D, :C, :C2, :B, :BY, :M)"),
             {Id, Ym, Ym * 100 + 25, Cd, Cd, BilPrt, BilYotei, Muko});
        int no = 0;
        for (const TMkLine& l : Lines)
            Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, "
                                "QB_WTAX, CMTX_RIT, KND_CMTX_SHIFT, KIND) VALUES (:I, :N, :T, :G, :X, :W, :R, :H, :K)"),
                 {Id, ++no, l.Type, l.Gak, l.Tax, l.Wtax, l.Rit, l.Shift, l.Kind});
    }
    // An issued invoice (the latest of its customer), flagged NeedPrt.
    void Invoice(int Seq, int Cd, int Ymd, bool NeedPrt = false)
    {
        Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_LAST_BIL, KND_NEED_PRT) "
                            "VALUES (:S, :C, :D, 1, :N)"),
             {Seq, Cd, Ymd, NeedPrt ? 1 : 0});
    }
    static TAPMikeijyoRec Cond()
    {
        TAPMikeijyoRec r;
        InitAPMikeijyoRec(r);
        r.YYYYMM = kYm;
        r.SimebiKbn = 2;
        r.IkkatuOnly = false;
        return r;
    }
    // The list of Cond in a fresh module.
    QList<TCFMikeijyoRec> List(const TAPMikeijyoRec& C = Cond())
    {
        TDMMikeijyo dm;
        dm.JyoukenRec = C;
        dm.MakeMikeijyoList();
        return dm.FList;
    }
    static QList<int> Codes(const QList<TCFMikeijyoRec>& L)
    {
        QList<int> c;
        for (const TCFMikeijyoRec& r : L)
            c << r.CstmCd;
        return c;
    }
    static double D(Currency C) { return C.ToDouble(); }
};
