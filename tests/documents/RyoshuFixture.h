/*
 * Builds the database rows and test hooks that the receipt and transfer form tests start from.
 * SetUp runs the base setup first, then answers the print dialog and grants the menu rights. The
 * Add helpers insert rows with plain SQL, customers before their slips, and the tests then drive
 * the program's code over those rows. The hooks are static and outlive a test, so TearDown clears
 * them before the base teardown.
 */
#pragma once
// A company with receipts and transfer forms to print: customers, receipt
// and cash-sales slips, issued invoices and own accounts written straight
// into the tables; the print dialog answered by a function (its kind words
// counted in Dialogs); PDF output into a file of the test's own folder.
#include "documents/NohinFixture.h"
#include "documents/QBDLGPRINT.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "documents/TDMQBSTRYOSHU.h"

#include <QStringList>

class RyoshuFixture : public NohinFixture {
protected:
    void SetUp() override
    {
        NohinFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        Dialogs.clear();
        DialogAnswer = 13;
        // The lambda holds this fixture's pointer and reads DialogAnswer at each call, so a test
        // may change the answer between two prints: 13 lets the print go ahead, 3 stops it.
        TFMQBDLGPRINT::SetDialogFunc([this](const QString&, const QString& Shurui) {
            Dialogs << Shurui;
            return Word(DialogAnswer);
        });
        // Ids are added only where absent, so no duplicates pile up; a test that deletes C2_2
        // finds it again after the next SetUp.
        for (const char* id : {"C2_1", "C2_2", "A5_1", "A5_2"}) {
            const QString m = QString::fromLatin1(id);
            for (TStringList* l :
                 {TLK_EXEINFO.OutputMenuIdList, TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.UseMenuIdList})
                if (l->IndexOf(m) < 0)
                    l->Add(m);
        }
    }
    void TearDown() override
    {
        // Report functions set by tests capture local variables by reference and must not outlive
        // them. Hooks of other classes are not reset here; the test that sets one clears it.
        TFMQBDLGPRINT::SetDialogFunc(nullptr);
        TDMQBSTRYOSHU::SetReportFunc(nullptr);
        TDMQBSTFURIKOMI::SetReportFunc(nullptr);
        NohinFixture::TearDown();
    }

    // A customer with its own data; Keisho 1 "御中", 2 "様".
    void AddCstm(int Cd, const QString& Name, const QString& Initial = QString(), int Keisho = 1, int Tanto = 0,
                 int BankSeq = 0, int Furi = 1)
    {
        // Cd is bound twice, making the customer its own billing customer. Without Initial the
        // first character of the name is used: 青葉商店 gives 青.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, POSTNO, ADDRESS1, ADDRESS2, PHONENO, "
                            "BIL_CSTM_CD, INITIAL_WORD, KND_KEISHO, TANTO_CD, FURIKOMI_IRAI_BANK_SEQ, "
                            "IS_FURIKOMI_IRAI_PRT, FURIKOMI_IRAI_KANA) VALUES (:C, :N, '100-0001', "
                            "'東京都千代田区1-1', '丸の内ビル', '03-1234-5678', :B, :W, :K, :T, :BS, :F, 'ﾃｽﾄ')"),
             {Cd, Name, Cd, Initial.isEmpty() ? Name.left(1) : Initial, Keisho, Tanto, BankSeq, Furi});
    }
    // A slip of kind Kind (1 cash sales, else a receipt slip) whose first
    // line has trade type Trade.
    void AddRct(const QString& Id, int Seq, int Cstm, int Trade, double Amount, int Kind = 5, int Ymd = 20240415,
                const QString& Branch = QString(), int Printed = 0, int Muko = 0)
    {
        // The name is looked up from the customer row, so AddCstm must come first or it is NULL.
        // Seq 2 becomes slip number 000002. PROC_YM stays 202404 whatever Ymd is.
        Exec(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD, "
                            "CSTM_NM, BRANCH_NM, BIL_CSTM_CD, KND_DENPYO_INP, TRD_GAK, KW_TRD_GAK, KND_PRT_RCT, "
                            "IS_MUKO, INP_DATE) VALUES (:I, :S, :Y, 202404, :NO, :C, (SELECT CSTM_NM FROM QB_TOKUMSTR "
                            "WHERE CSTM_CD = :C2), :BR, :B, :K, :G, :G2, :P, :M, 20240415)"),
             {Id, Seq, Ymd, QStringLiteral("%1").arg(Seq, 6, 10, QLatin1Char('0')), Cstm, Cstm, Branch, Cstm, Kind,
              Amount, Amount, Printed, Muko});
        Exec(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, TRD_GAK, KND_REC) "
                            "VALUES (:I, 1, 1, :T, :G, 1)"),
             {Id, Trade, Amount});
    }
    // An invoice of a billing customer.
    void AddBil(int Seq, int Cstm, int Ymd, double Billed, double Sales = 0, double Tax = 0, int Utizei = 0,
                int Printed = 1, int Last = 1, int NeedPrt = 0)
    {
        // The bound values follow the column order, not the parameter order: NeedPrt comes fourth,
        // and Last goes before Printed.
        Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_PRT_YMD, BIL_CSTM_CD, KND_NEED_PRT, "
                            "BIL_NOW_PRT_GAK, UR_GAK1, CMTX_GAK1, IS_UTIZEI1, IS_LAST_BIL, IS_PRT_BIL_SOFU) VALUES "
                            "(:S, :Y, :C, :N, :G, :U, :T, :Z, :L, :P)"),
             {Seq, Ymd, Cstm, NeedPrt, Billed, Sales, Tax, Utizei, Last, Printed});
    }
    void AddAccount(int Seq, int Kind, const QString& No, const QString& Bank = QStringLiteral("みずほ銀行／本店"))
    {
        Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO, KANCHO_NM, KOUZA_KANA, "
                            "ITEM_CD, SITM_CD) VALUES (:S, :B, :K, :N, '東京', 'ｼﾞｼｬ', :S2, '001')"),
             {Seq, Bank, Kind, No, Seq});
    }
    void StyleRow(int RecNo, const QString& Sets)
    {
        // The row is created first because an UPDATE of a missing row changes nothing. Sets is
        // pasted into the SQL as it stands, so text values need their own quotes; an empty Sets
        // just ensures the row.
        if (Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = :R"), {RecNo}).toInt() == 0)
            Exec(QStringLiteral("INSERT INTO QB_PRTSTYLE (REC_NO) VALUES (:R)"), {RecNo});
        if (!Sets.isEmpty())
            Exec(QStringLiteral("UPDATE QB_PRTSTYLE SET ") + Sets + QStringLiteral(" WHERE REC_NO = :R"), {RecNo});
    }
    int PrtRct(const QString& Id)
    {
        return Scalar(QStringLiteral("SELECT KND_PRT_RCT FROM QB_URDENPYO WHERE DENPYO_ID = :I"), {Id}).toInt();
    }

    QStringList Dialogs;
    int DialogAnswer = 13;
};
