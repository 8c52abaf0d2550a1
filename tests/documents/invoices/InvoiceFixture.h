#pragma once
// A company to bill: trade kinds, one invoice layout with its style,
// customers with their opening invoice rows and access links, and credit
// sales, receipts and their lines written straight into the tables. The
// engine's boxes are answered and recorded (Errors, Boxes).
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "support/CoreDbFixture.h"

#include <QStringList>
#include <memory>

// One line of a test slip: trade type, record kind, amount, tax, rate
// (hundredths of a percent), tax shift, tax class.
struct TInvLine {
    int Type = 201;
    int Rec = 1;
    double Gak = 0;
    double Cmtx = 0;
    int Rit = 1000;
    int Shift = 1;
    int Wtax = 1;
};

class InvoiceFixture : public CoreDbFixture {
protected:
    static constexpr int kClose = 20240420; // closing date of the runs (day 20)
    static constexpr int kPrev = 20240320;  // the customers' last closing date
    static constexpr int kLayout = 21;      // a designed invoice layout

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        FMaster = std::make_unique<TDMQB_MASTER>(nullptr);
        DMQB_MASTER = FMaster.get();
        FLock = std::make_unique<TDMQB_LOCK>(nullptr);
        DMQB_LOCK = FLock.get();
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Errors << Msg; });
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << R.Text;
            return dmrOk;
        });
        WriteCompanyIni(QStringLiteral("TDMQBDMSEIKYU"), QStringLiteral("UpdNoBilPrt"), QStringLiteral("1"));
        Exec(QStringLiteral("INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM) VALUES (5, '営業五郎')"));
        // The invoices' own trade kinds in place of the standard ones.
        Exec(QStringLiteral("DELETE FROM QB_TRADKIND"));
        for (auto [seq, type, sel, nm] : {std::tuple{10, 201, 2, "掛売上"}, std::tuple{11, 210, 2, "返品"},
                                          std::tuple{20, 401, 4, "現金入金"}, std::tuple{21, 421, 4, "振込手数料"},
                                          std::tuple{22, 422, 4, "入金値引"}, std::tuple{30, 290, 2, "消費税"}})
            Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, WTAX, "
                                "DSP_ORDER) VALUES (:S, :T, :K, :N, '11', 1)"),
                 {seq, type, sel, QString::fromUtf8(nm)});
        // The invoices' own designed sheet in place of the standard ones
        // (a test that prints on a standard sheet brings it back).
        Exec(QStringLiteral("DELETE FROM QB_BLSTYLE"));
        Exec(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE KND_LAYOUT = 2"));
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE, "
                            "CNT_LINES) VALUES (:L, 2, '請求書（明細）', 1, 1, 10)"),
             {kLayout});
        Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, JISYA_NM1) VALUES (0, :L, '見本商事')"),
             {kLayout});
        Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, JISYA_NM1, SOTO_CMTX_TITLE) VALUES "
                            "(1, :L, '見本商事', '消費税')"),
             {kLayout});
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_CMTX_HASU = 1, NEW_CMTX_RIT1 = 1000, OLD_CMTX_RIT1 = 800"));
        DM_CTRLINFO->Refresh();
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.SetComputerName(QStringLiteral("PC01"));
    }
    void TearDown() override
    {
        E.reset();
        TLK_EXEINFO.Edition = 2;
        SetMessageDialogHook(FOldHook);
        SetQBErrorBoxFunc(FOldErrorBox);
        DMQB_LOCK = nullptr;
        FLock.reset();
        DMQB_MASTER = nullptr;
        FMaster.reset();
        CoreDbFixture::TearDown();
    }

    void Exec(const QString& Sql, const QVariantList& V = {}) { Conn()->ExecSQL(Sql, V); }
    QVariant Scalar(const QString& Sql, const QVariantList& V = {}) { return Conn()->ExecSQLScalar(Sql, V); }
    int Int(const QString& Sql, const QVariantList& V = {}) { return Scalar(Sql, V).toInt(); }
    double Dbl(const QString& Sql, const QVariantList& V = {}) { return Scalar(Sql, V).toDouble(); }

    // A billing customer with closing day Day, last billed on Last for
    // Balance, its valid history row and its access link (group -1).
    void AddCstm(int Cd, int Day = 20, double Balance = 0, int Last = kPrev, const QString& Extra = QString())
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, BIL_DAY1, IS_BIL_PRT, "
                            "IS_BIL_SOFU_PRT, BIL_LAST_PRT_YMD, BIL_LAST_PRT_GAK, BIL_LAYOUT_SEQ, INITIAL_WORD, "
                            "RCV_PAY_DAY1, SIGHT1) VALUES (:C, :N, :B, :D, 1, 1, :L, :G, :LY, 'ｱｲ', 10, 1)"),
             {Cd, QStringLiteral("得意先%1").arg(Cd), Cd, Day, Last, Balance, kLayout});
        if (!Extra.isEmpty())
            Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET ") + Extra + QStringLiteral(" WHERE CSTM_CD = :C"), {Cd});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {Cd});
        History(Cd, Last, Balance);
    }
    // A history row: valid, issued (2 for an opening row).
    int History(int Cd, int Ymd, double Amount, int Need = 0, int Last = 1, int CanCancel = 1)
    {
        const int seq = Int(QStringLiteral("SELECT COALESCE(MAX(BIL_SEQ), 0) FROM QB_BLRIREKI")) + 1;
        Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_PRT_YMD, BIL_CSTM_CD, BIL_NOW_PRT_GAK, IS_LAST_BIL, "
                            "IS_CAN_CANCEL, KND_NEED_PRT, ST_BIL_PRT_YMD) VALUES (:S, :Y, :C, :G, :L, :CC, :N, :ST)"),
             {seq, Ymd, Cd, Amount, Last, CanCancel, Need, Ymd > 0 ? Ymd - 100 : 0});
        return seq;
    }
    // A credit sale (Kind 2) or receipt (4) of customer Cstm billed to Bil.
    void AddSlip(const QString& Id, int Seq, int Cstm, QList<TInvLine> Lines, int Kind = 2, int Ymd = 20240410,
                 int Bil = 0)
    {
        double gak = 0, cmtx = 0;
        const int shift = Lines.isEmpty() ? 0 : Lines.first().Shift;
        for (const TInvLine& L : Lines) {
            gak += L.Gak;
            cmtx += L.Cmtx;
        }
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, CSTM_NM, "
                            "BIL_CSTM_CD, KND_DENPYO_INP, TRD_GAK, CMTX_GAK, SOTO_CMTX_GAK, KND_CMTX_SHIFT, "
                            "BIL_PRT_YOTEI_YMD, TANTO_CD, CLSS_CD, CSTM_CAT) VALUES (:I, :S, :Y, 202404, :NO, :C, :NM, "
                            ":B, :K, :G, :T, :T2, :SH, :YT, 999999, 999, 999)"),
             {Id, Seq, Ymd, QStringLiteral("%1").arg(Seq, 6, 10, QLatin1Char('0')), Cstm,
              QStringLiteral("得意先%1").arg(Cstm), Bil ? Bil : Cstm, Kind, gak, cmtx, cmtx, shift, kClose});
        int no = 0;
        for (const TInvLine& L : Lines) {
            const int seq = L.Type == 201 ? 10 : L.Type == 210 ? 11 : L.Type == 401 ? 20 : L.Type == 421 ? 21
                          : L.Type == 422 ? 22 : 30;
            Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, GOODS_NM, TRD_SU, "
                                "TRD_PRC1, TRD_GAK, CMTX_GAK, CMTX_RIT, KND_CMTX_SHIFT, QB_WTAX, KND_REC, KND_KAZEI, "
                                "WTAX) VALUES (:I, :M, :TS, :T, '品', 10000, 0, :G, :X, :R, :SH, :W, :K, 1, '11')"),
                 {Id, ++no, seq, L.Type, L.Gak, L.Cmtx, L.Rit, L.Shift, L.Wtax, L.Rec});
        }
    }
    // A new engine for a run of the menu (a new-invoice run by default).
    TDMQBDMSEIKYU* Engine(const QString& Menu = QStringLiteral("KOUSIN"), int Day = 20, int SimeSt = 0)
    {
        E.reset();
        E = std::make_unique<TDMQBDMSEIKYU>(nullptr);
        E->sSeikyuMenu = Menu;
        E->iPrtKbn = 1;
        E->iSeikyuDate = kClose;
        E->iSimebiKbn = 1;
        E->iSimebi = Day;
        E->iSimeSt = SimeSt;
        E->OnCancelPoll = [] { return false; };
        return E.get();
    }
    QList<int> Codes()
    {
        QList<int> out;
        for (int i = 0; i < E->BilList->Count(); ++i)
            out << E->BilRec(i).iBilCstmCD;
        std::sort(out.begin(), out.end());
        return out;
    }
    int IndexOf(int Cd)
    {
        for (int i = 0; i < E->BilList->Count(); ++i)
            if (E->BilRec(i).iBilCstmCD == Cd)
                return i;
        return -1;
    }
    int Billed(const QString& Id) { return Int(QStringLiteral("SELECT BIL_PRT_YMD FROM QB_URDENPYO WHERE DENPYO_ID = :I"), {Id}); }

    std::unique_ptr<TDMQBDMSEIKYU> E;
    QStringList Errors;
    QStringList Boxes;

private:
    std::unique_ptr<TDMQB_MASTER> FMaster;
    std::unique_ptr<TDMQB_LOCK> FLock;
    TQBErrorBoxFunc FOldErrorBox;
    TQBMessageDialogHook FOldHook;
};
