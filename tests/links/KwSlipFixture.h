/*
 * Seeds a core test database and steers the modules under test without a user at the screen. SetUp
 * writes the trade kinds and the control row, then puts in a dialog hook that records each message
 * and replies with Answer. A test next adds slips with AddSlip, runs a TDMQBSTKWSLIP and reads
 * what it built through Entries. The helpers change process-wide state (TLK_EXEINFO, DMQB_MASTER,
 * the dialog hooks), so TearDown has to run its steps before the fixture's own members go away.
 */
#pragma once
// A company with slips waiting for the accounting link: the link on from
// 2024-04-01, posting rules set per test, and helpers that add sales-side
// and purchase-side slips of one line each.
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBSTKWSLIP.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Drives.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "support/CoreDbFixture.h"

#include <QFile>
#include <QString>
#include <initializer_list>
#include <vector>

// The defaults make a complete credit sale of 1000 with tax 100 at 10 percent. No field is worked
// out from another: a test that changes Gak sets Zei too, as TwoEntries does with 234 and 23.
struct TKwTestSlip {
    QString Id;
    int Ymd = 20240410;
    int Inp = 2; // credit sales
    int Cstm = 1;
    QString CstmNm = QStringLiteral("得意先");
    int TradeSeq = 9002;
    int TradeType = 201;
    qint64 Gak = 1000;
    qint64 Zei = 100;
    int Rit = 10;
    QString WTax = QStringLiteral("11");
    int Dc = 1122, Cc = 4111;
    // Set apart from Dc and Cc, so a test can move a slip to another real account while the item
    // code stays 4111.
    int DcReal = 11220000, CcReal = 41110000;
    int KwCnv = 0;
    int UpdDel = 0;
    int ClssSlip = 0;
    int Clss = 0;
    int Tanto = 0;
    int MeisaiNo = 1;
    QString Otln = QStringLiteral("明細摘要");
    QString DenOtln = QStringLiteral("伝票摘要");
};

class KwSlipFixture : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure is
        // asked for here before the connection is used.
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.CompanyCd = 7;
        TLK_EXEINFO.OfficeCd = 1234;
        const struct {
            int Seq, Type, Sel, Order;
            const char* Name;
            const char* Otln;
        } kinds[] = {
            {9001, 101, 1, 1, "現金売上", "現金売上摘要"}, {9002, 201, 2, 1, "掛売上", "掛売上摘要"},
            {9003, 210, 2, 2, "掛返品", "掛返品摘要"},     {9004, 410, 4, 1, "手形入金", "手形入金摘要"},
            {9005, 601, 6, 1, "掛仕入", "掛仕入摘要"},
        };
        // Matching on TRADE_SEQ overwrites a row that already has the number, so the seeding works
        // with or without such rows.
        for (const auto& k : kinds)
            Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, "
                                           "KND_SEL_TRADE, OTLN, DSP_ORDER) VALUES (:S, :S2, :T, :N, :K, :O, :D) MATCHING (TRADE_SEQ)"),
                            {k.Seq, k.Seq, k.Type, QString::fromUtf8(k.Name), k.Sel, QString::fromUtf8(k.Otln), k.Order});
        SetCtrl(QStringLiteral("RENDO_START_YMD = 20240401, KND_RENDO = 2, LAST_PROC_YMD = 20240630, KND_RENDO_SYSTEM = 2,"
                               " LAST_JIDOSIWAKE_NO = 0, KND_RENDO_LINK = 0, IS_KYOYU_RENDO = 0, URK_ITEM_CD = 1122"));
        SetRules(1);
        // Answer is read when a dialog comes up, so a test may change it between two calls. The
        // hook holds this and must not outlive the fixture.
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages.push_back(R);
            return Answer;
        });
    }
    void TearDown() override
    {
        // Without AllowOutput nothing was saved, and putting back FOldOutput would replace the
        // login's list with null.
        if (FOutputSet)
            TLK_EXEINFO.OutputMenuIdList = FOldOutput;
        if (FMaster) {
            // The global is cleared first, so that it does not point at a deleted object.
            DMQB_MASTER = nullptr;
            delete FMaster;
            FMaster = nullptr;
        }
        ResetQBDialogHooks();
        SetMessageDialogHook(FOldHook);
        CoreDbFixture::TearDown();
    }
    void SetCtrl(const QString& Assignments)
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET ") + Assignments);
        // The row was changed by plain SQL behind the module's back, so the module is told to
        // refresh.
        DM_CTRLINFO->Refresh();
    }
    void SetRules(int Rule)
    {
        // A single arg call fills every %1, which gives all the posting rules the same value.
        SetCtrl(QStringLiteral("KND_UR_CAS_SLIP = %1, KND_UR_URK_SLIP = %1, KND_UR_RCV_SLIP = %1, KND_SI_CAS_SLIP = %1,"
                               " KND_SI_KAK_SLIP = %1, KND_SI_PAY_SLIP = %1")
                    .arg(Rule));
    }
    void AddSlip(const TKwTestSlip& S)
    {
        // Input kinds 1, 2 and 4 go to the sales tables and any other value to the purchase
        // tables.
        const bool sales = S.Inp == 1 || S.Inp == 2 || S.Inp == 4;
        const QString hd = sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO");
        const QString ln = sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI");
        // Slip lines share one header, so only the first line inserts it. SLIP_NO is the end of
        // the Id: U000000000000001 gives 000001.
        if (S.MeisaiNo == 1)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (DENPYO_ID, TRD_YMD, KND_DENPYO_INP, CSTM_CD, CSTM_NM, SLIP_NO, KND_KW_CNV,"
                                           " KND_UPD_DEL, KND_CLSS_CD_SLIP, CLSS_CD, TANTO_CD, BIL_CSTM_CD, DENPYO_OTLN)"
                                           " VALUES (:ID, :Y, :I, :C, :CN, :SN, :K, :U, :CS, :CL, :T, :C2, :O)")
                                .arg(hd),
                            {S.Id, S.Ymd, S.Inp, S.Cstm, S.CstmNm, S.Id.right(6), S.KwCnv, S.UpdDel, S.ClssSlip, S.Clss, S.Tanto,
                             S.Cstm, S.DenOtln});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK,"
                                       " CMTX_RIT, WTAX, KIND, DC_ITEM_CD, DC_ITEM_NM, CC_ITEM_CD, CC_ITEM_NM, DC_REAL_CD,"
                                       " CC_REAL_CD, MEISAI_OTLN) VALUES (:ID, :M, :S, :T, :G, :Z, :R, :W, 1, :DC, '売掛金', :CC,"
                                       " '売上高', :DR, :CR, :O)")
                            .arg(ln),
                        {S.Id, S.MeisaiNo, S.TradeSeq, S.TradeType, S.Gak, S.Zei, S.Rit, S.WTax, S.Dc, S.Cc, S.DcReal, S.CcReal,
                         S.Otln});
    }
    std::vector<TKW_SLIP> Entries(TDMQBSTKWSLIP& DM) const
    {
        std::vector<TKW_SLIP> v;
        // The entries are copied into the vector, so a test can compare them after the module's
        // list has changed.
        for (int i = 0; i < DM.lstSiwak->Count(); ++i)
            v.push_back(DM.lstSiwak->Item<TKW_SLIP>(i));
        return v;
    }
    // The PC clock the files are stamped with.
    void Clock(TDMQBSTKWSLIP& DM)
    {
        // The PC date and the application date differ by two days, so a stamp taken from the wrong
        // one shows.
        DM.NowDate = [] { return 20241218; };
        DM.NowTime = [] { return 12345600; };
        DM.AppDate = [] { return 20241220; };
        DM.AppTime = [] { return 9300000; };
    }
    // Rule 1: slips A and C of 2024-04-10 on one account pair form one
    // entry of 1234 over departments 1 and 2 (staff 1001 and 1002 on a
    // profit-and-loss account); slip B of 04-11 is the second entry.
    void TwoEntries()
    {
        SetRules(1);
        TKwTestSlip a;
        a.Id = QStringLiteral("U000000000000001");
        a.CcReal = 51110000;
        a.ClssSlip = 3;
        a.Tanto = 1001;
        AddSlip(a);
        // The copy keeps a's date, customer, class and accounts. The amounts add up to 1000 + 234
        // = 1234 and the tax to 100 + 23 = 123.
        TKwTestSlip c = a;
        c.Id = QStringLiteral("U000000000000003");
        c.Tanto = 1002;
        c.Gak = 234;
        c.Zei = 23;
        AddSlip(c);
        // Starts from the defaults, so its credit account stays 41110000. It goes in last though
        // its Id lies between the other two.
        TKwTestSlip b;
        b.Id = QStringLiteral("U000000000000002");
        b.Ymd = 20240411;
        b.Cstm = 2;
        AddSlip(b);
    }
    // The drive dialog answers Letter; the medium is the drive's root.
    void UseMedium(const QString& Letter)
    {
        // A file left by an earlier run is removed, so one found afterwards was written by this
        // test.
        QFile::remove(ToLocalPath(Letter + QStringLiteral(":\\Kw1jidos.mfl")));
        QBDialogHooks().SelectDrive = [Letter](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
            Drive = Letter;
            return true;
        };
        QBDialogHooks().DriveWriteCheck = [](const QString&) { return true; };
    }
    int CtrlInt(const char* Column)
    {
        // A column name cannot be a bound parameter, so it goes into the SQL text. The table is
        // read directly, not through DM_CTRLINFO; a null column gives 0.
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM QB_CTRLINFO WHERE REC_NO = 1").arg(QLatin1String(Column))).toInt();
    }
    // The master lookups (DMQB_MASTER) for the rest of the test.
    void UseMasterCache()
    {
        // A second call keeps the first object, which FMaster owns until TearDown.
        if (!FMaster)
            DMQB_MASTER = FMaster = new TDMQB_MASTER(nullptr);
    }
    // The login may output from these menu ids (the rest of the test).
    void AllowOutput(std::initializer_list<const char*> Ids)
    {
        // Only the first call saves the login's list; a later one would save FOutput itself. Ids
        // add up over the calls.
        if (!FOutputSet)
            FOldOutput = TLK_EXEINFO.OutputMenuIdList;
        FOutputSet = true;
        for (const char* id : Ids)
            FOutput.Add(QString::fromLatin1(id));
        TLK_EXEINFO.OutputMenuIdList = &FOutput;
    }
    std::vector<TQBMessageRequest> Messages;
    TssMDialogModalResult Answer = dmrOk;

private:
    TStringList FOutput;
    TStringList* FOldOutput = nullptr;
    bool FOutputSet = false;
    TDMQB_MASTER* FMaster = nullptr;
    TQBMessageDialogHook FOldHook;
};
