#pragma once
// A company for the balance lists: partners of both sides with their link
// rows in the user's group and one month of totals, written straight into
// the tables the lists read.
#include "reports/QBDMKakekin.h"

#include "ReportsFixture.h"
#include "shell/TLK_EXEINFO.h"

struct TTestPartner {
    int Cd = 0;
    QString Nm;
    QString Branch{};
    QString Initial{};
    int Tanto = 999999;
    int IsDsp = 1;
};

// One month of totals of a customer (payables use the same figures).
struct TTestTotals {
    double TouZan = 0;  // month-end balance
    double Sou = 0;     // credit sales
    double Nm = 0;      // returns and discounts
    double SouSoto = 0; // outer tax on the sales
    double NmSoto = 0;
    double SouUti = 0;  // inner tax
    double Cas = 0;     // collected in cash
    double Yokin = 0;   // collected by bank
};

class KakekinFixture : public ReportsFixture {
protected:
    static constexpr int kYm = 202404;
    void SetUp() override
    {
        ReportsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.LinkCd = 7;
        for (const char* m : {"F1_3", "E3_1", "E4_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
    }
    void Partner(bool Sales, const TTestPartner& P)
    {
        Exec(QStringLiteral("INSERT INTO %1 (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD) VALUES (:C, :N, :B, :I, :T)")
                 .arg(Sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR")),
             {P.Cd, P.Nm, P.Branch, P.Initial, P.Tanto});
        Exec(QStringLiteral("INSERT INTO %1 (LINK_CD, CSTM_CD, IS_DSP) VALUES (7, :C, :D)")
                 .arg(Sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK")),
             {P.Cd, P.IsDsp});
    }
    void Totals(bool Sales, int Cd, const TTestTotals& T, int Ym = kYm)
    {
        if (Sales)
            Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN, UR_URK_SOU_GAK, URNM_URK_GAK, "
                                "UR_URK_SOU_SOTO_GAK, URNM_URK_SOTO_GAK, UR_URK_SOU_UTI_GAK, RCV_CAS_GAK, RCV_YOKIN_GAK) "
                                "VALUES (:C, :Y, :Z, :S, :N, :SS, :NS, :SU, :CA, :YO)"),
                 {Cd, Ym, T.TouZan, T.Sou, T.Nm, T.SouSoto, T.NmSoto, T.SouUti, T.Cas, T.Yokin});
        else
            Exec(QStringLiteral("INSERT INTO QB_SIREAMNT (CSTM_CD, PROC_YM, KAK_TOU_ZAN, SI_KAK_SOU_GAK, SINM_KAK_GAK, "
                                "SI_KAK_SOU_SOTO_GAK, SINM_KAK_SOTO_GAK, SI_KAK_SOU_UTI_GAK, PAY_CAS_GAK, PAY_YOKIN_GAK) "
                                "VALUES (:C, :Y, :Z, :S, :N, :SS, :NS, :SU, :CA, :YO)"),
                 {Cd, Ym, T.TouZan, T.Sou, T.Nm, T.SouSoto, T.NmSoto, T.SouUti, T.Cas, T.Yokin});
    }
    static TAPKakekinRec Cond()
    {
        TAPKakekinRec r;
        InitAPKakekinRec(r);
        r.YYYYMM = kYm;
        r.TantoEnabled = false;
        return r;
    }
};
