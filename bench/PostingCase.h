#pragma once
// The posting case that the posting benchmarks and the server tests share:
// a company with one customer (10), one warehouse and ten goods with their
// month rows for April to June 2024 and a purchase price (the stock value
// follows every stock move), and a credit sale of ten lines to that
// customer, stored by the posting frame one store each.
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "platform/db/FDConnection.h"
#include "shell/QBTextUtils.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssAppDate.h"

#include <QString>

constexpr int kPostingCaseLines = 10;
constexpr int kPostingCaseCustomer = 10;

// The company's rows (after its month rows).
inline void PostingCase_Fill(TFDConnection& c)
{
    c.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_DSP_GOODS_RIREKI = 1 WHERE REC_NO = 1"));
    c.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (:C, 'A', :C)"),
              {kPostingCaseCustomer});
    // The schema seeds the collecting warehouse; an older database may lack it.
    c.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (999999, 'X', 1)"
                             " MATCHING (SOKO_CD)"));
    for (int ym : {202404, 202405, 202406}) {
        c.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM) VALUES (:C, :M)"), {kPostingCaseCustomer, ym});
        for (int n = 1; n <= kPostingCaseLines; ++n) {
            c.ExecSQL(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM) VALUES (:G, 999999, :M)"),
                      {n, ym});
            c.ExecSQL(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM) VALUES (:G, :M)"), {n, ym});
        }
    }
    for (int n = 1; n <= kPostingCaseLines; ++n)
        c.ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, SI_NUKI_PRC, SI_KOMI_PRC) VALUES (:S, :C, "
                                 ":N, :K)"),
                  {n, QStringLiteral("G%1").arg(n), qlonglong(300) * 10000, qlonglong(330) * 10000});
}

// The model's slip list becomes one credit sale of ten goods lines (each
// 2 x 500 + 10 % tax; 11,000 a slip).
inline void PostingCase_Slip(TDMQBPRMSLIP* M)
{
    M->ClearSlipList();
    TSlip_Rec S{};
    S.KND_DENPYO_INP = 2;
    S.CSTM_CD = S.BIL_CSTM_CD = kPostingCaseCustomer;
    S.TRD_YMD = 20240415;
    S.PROC_YM = 202404;
    S.KND_MEISAI_INP = 1;
    S.TANTO_CD = 999999;
    S.CLSS_CD = 999;
    S.CSTM_CAT = 999;
    S.RCV_PAY_YOTEI_YMD = 20240531;
    S.KND_KW_CNV = 3;
    M->AddSlipRec(S);
    S = M->GetSlipRec(0);
    Currency Total;
    for (int n = 1; n <= kPostingCaseLines; ++n) {
        TMeisai_Rec L{};
        L.MEISAI_NO = n;
        L.TRADE_TYPE = 201;
        L.GOODS_SEQ = n;
        L.GOODS_GR = 999;
        StrToFixed(L.GOODS_CD, 16, QStringLiteral("G%1").arg(n));
        L.KND_CMTX_SHIFT = 1;
        L.CMTX_RIT = Currency(10);
        L.TRD_SU = Currency(2);
        L.TRD_PRC1 = Currency(500);
        L.TRD_GAK = Currency(1000);
        L.CMTX_GAK = Currency(100);
        L.KW_TRD_GAK = Currency(1100);
        L.KW_CMTX_GAK = Currency(100);
        L.ARARI_GAK = Currency(300);
        MeisaiList_Add(S.Meisai_List, L);
        Total += Currency(1100);
    }
    S.TRD_GAK = S.KW_TRD_GAK = Total;
    M->UpdateSlipRec(0, S);
}

// The log line of a store as the program writes it (QBStartup), inside the
// store's transaction: the slip log writer of edition 4.
inline void PostingCase_Log(const QString& UserID, const QString& MenuID, int Obj, const QString& Note, int ProcKind)
{
    WriteMenuLogLine(UserID, MenuID, Obj, Note, ProcKind, GetNow());
}
