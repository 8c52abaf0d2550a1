// TDMQBPRMSLIP: which slips are handed to the accounting product and which
// of their dates it still accepts; the staleness checks before a stored slip
// is corrected or deleted.
#include "SlipSvcFixture.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <gtest/gtest.h>
#include <memory>

// A company database with the slip model on it; message boxes are recorded
// with their error numbers instead of being shown.
class SlipLinkDb : public SlipSvcMsgDb {
protected:
    // The link in use from 2020 for every kind, checking dates; the
    // accounting product accepts 2024-04-01 .. 2024-06-30.
    void LinkInUse()
    {
        // Names and values pair up by position. The switches for cash, credit and money slips hold
        // 1, 2 and 3; the tests only tell 0 from other values, 0 meaning that the kind is not
        // handed on.
        SetCtrl({QStringLiteral("RENDO_START_YMD"), QStringLiteral("KND_RENDO"), QStringLiteral("KND_UR_CAS_SLIP"),
                 QStringLiteral("KND_UR_URK_SLIP"), QStringLiteral("KND_UR_RCV_SLIP"), QStringLiteral("KND_SI_CAS_SLIP"),
                 QStringLiteral("KND_SI_KAK_SLIP"), QStringLiteral("KND_SI_PAY_SLIP")},
                {20200101, 1, 1, 2, 3, 1, 2, 3});
        // The accepted dates are not in the company database but in the global TLK_EXEINFO, so a
        // test that needs others sets them there after this call.
        TLK_EXEINFO.KwStInpYmd = 20240401;
        TLK_EXEINFO.KwEdInpYmd = 20240630;
    }
    // Sets only kind and date. Everything else is zero, so the link checks below can depend on
    // nothing else in the slip.
    static TSlip_Rec Slip(int Kind, int TrdYmd)
    {
        TSlip_Rec s{};
        s.KND_DENPYO_INP = Kind;
        s.TRD_YMD = TrdYmd;
        return s;
    }
};

// ---- accounting link ---------------------------------------------------------

TEST_F(SlipLinkDb, WithoutALinkStartNoSlipIsHandedOnAndEveryDatePasses)
{
    SetCtrl({QStringLiteral("RENDO_START_YMD"), QStringLiteral("KND_RENDO")}, {0, 1});
    // Input start and now-conversion are set so that they would refuse dates if the link were in
    // use; the passes below therefore come from the link start of 0 alone.
    TLK_EXEINFO.KwStInpYmd = 20240501;
    M()->KwNowConvert = true;
    for (int kind : {1, 2, 4, 5, 6, 8}) {
        EXPECT_FALSE(M()->CheckKWConvert(Slip(kind, 20240415))) << kind;
        EXPECT_TRUE(M()->CheckKWDate(Slip(kind, 20000101))) << kind;
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(SlipLinkDb, SlipsAreHandedOnByTheirKindsSwitchFromTheLinkStart)
{
    LinkInUse();
    // Turns off one switch only. Among the cases kind 5 alone must change, which ties
    // KND_SI_CAS_SLIP to that kind.
    SetCtrl({QStringLiteral("KND_SI_CAS_SLIP")}, {0});
    struct Case {
        int Kind;
        int Ymd;
        bool Converted;
    };
    // The link start itself counts: 20200101 is handed on, the day before is not. Kinds 12, 15 and
    // 0 have no switch and are never handed on, whatever their date.
    const Case cases[] = {
        {1, 20240415, true},  {2, 20240415, true},  {4, 20240415, true},  {6, 20240415, true},
        {8, 20240415, true},  {5, 20240415, false}, // switch 0
        {2, 20191231, false}, // before the link start
        {2, 20200101, true},  {12, 20240415, false}, {15, 20240415, false}, {0, 20240415, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M()->CheckKWConvert(Slip(c.Kind, c.Ymd)), c.Converted) << c.Kind << " " << c.Ymd;
}

TEST_F(SlipLinkDb, ADateBeforeTheInputStartIsRefusedWithCode335)
{
    LinkInUse();
    // The first accepted day is included; 20240331, one day earlier, is refused.
    EXPECT_TRUE(M()->CheckKWDate(Slip(2, 20240401)));
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_FALSE(M()->CheckKWDate(Slip(2, 20240331)));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown.first(), QStringLiteral("当伝票日付は既に「ＫＷ２」では入力できません。"));
    EXPECT_EQ(Codes.first(), 335);

    // Silently while storing.
    M()->NoDispMessage = true;
    EXPECT_FALSE(M()->CheckKWDate(Slip(2, 20240331)));
    EXPECT_EQ(Shown.size(), 1);
    // Messages must be on again here. Otherwise the unchanged count of 1 at the end would say
    // nothing about the calls that follow.
    M()->NoDispMessage = false;

    // The link does not check dates, or the slip is not handed on at all.
    SetCtrl({QStringLiteral("KND_RENDO")}, {0});
    EXPECT_TRUE(M()->CheckKWDate(Slip(2, 20240331)));
    // Date checking is switched on again, so the next two slips pass for their own reasons: one
    // for its kind, the other for its date before the link start.
    SetCtrl({QStringLiteral("KND_RENDO")}, {1});
    EXPECT_TRUE(M()->CheckKWDate(Slip(12, 20240331))); // stock slips are never linked
    EXPECT_TRUE(M()->CheckKWDate(Slip(2, 20191231)));  // before the link start
    EXPECT_EQ(Shown.size(), 1);
}

TEST_F(SlipLinkDb, ReceiptsAndPaymentsAfterTheInputEndOnlyWithNowConversion)
{
    LinkInUse();
    // One day after the input end, and still accepted: the end counts only once KwNowConvert is
    // set, as the next call with the same slip shows.
    EXPECT_TRUE(M()->CheckKWDate(Slip(8, 20240701)));
    M()->KwNowConvert = true;
    EXPECT_FALSE(M()->CheckKWDate(Slip(8, 20240701)));
    ASSERT_EQ(Codes.size(), 1);
    EXPECT_EQ(Codes.first(), 336);
    EXPECT_EQ(Shown.first(), QStringLiteral("将来の日付は入力できません。"));
    // The last accepted day is included, as the first one is.
    EXPECT_TRUE(M()->CheckKWDate(Slip(4, 20240630)));
    EXPECT_TRUE(M()->CheckKWDate(Slip(2, 20240701))); // other kinds: no end
    // A receipt before the start tells only the first message.
    EXPECT_FALSE(M()->CheckKWDate(Slip(4, 20240301)));
    // Exactly one more code: the check ends at the start date and does not go on to the input end.
    ASSERT_EQ(Codes.size(), 2);
    EXPECT_EQ(Codes.last(), 335);
    // An input end that was never read refuses nothing.
    TLK_EXEINFO.KwEdInpYmd = 0;
    EXPECT_TRUE(M()->CheckKWDate(Slip(8, 20240701)));
}

TEST_F(SlipLinkDb, InvoiceDateIsCheckedSilentlyAndTheCallersSettingComesBack)
{
    LinkInUse();
    // The slip's own date lies inside the accepted range, so the results below can only come from
    // the invoice date passed beside it: 20240320 is before 20240401, 20240420 is not.
    const TSlip_Rec s = Slip(2, 20240415);
    EXPECT_FALSE(M()->CheckKWDateForBillPrtYmd(s, 20240320));
    EXPECT_TRUE(M()->CheckKWDateForBillPrtYmd(s, 20240420));
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_FALSE(M()->NoDispMessage);
    // Second round with the flag already set. The call has to put back the value it found; simply
    // clearing the flag at the end would pass the checks above but fail here.
    M()->NoDispMessage = true;
    EXPECT_FALSE(M()->CheckKWDateForBillPrtYmd(s, 20240320));
    EXPECT_TRUE(M()->NoDispMessage);
}

// ---- staleness checks ------------------------------------------------------------

namespace {

// The head columns the staleness check compares, as stored and as read.
struct SlipLinkHead {
    // Not 0, so that a matching head differs from a zeroed record. The other fields start at 0 and
    // a test changes just the one it is about.
    int Seq = 10;
    int Muko = 0;
    int UpdDel = 0;
    int KwCnv = 0;
    int PrtDlv = 0;
    int PrtRct = 0;
    int BilPrtYmd = 0;
    int MotoSeq = 0;
};

} // namespace

// Each test stores a head with Store and builds the workstation's earlier copy with Read. Equal
// heads mean the slip is still as it was read; a single changed field stands for what another
// workstation did in between.
class SlipLinkStale : public SlipLinkDb {
protected:
    // Table: QB_URDENPYO, QB_SIDENPYO or QB_NSDENPYO (this test's literals).
    void Store(const QString& Table, const QString& Id, const SlipLinkHead& H)
    {
        // The old row goes first, so a test can store the same id repeatedly and there is still
        // one row under it. The table name is joined into the text because SQL parameters can
        // stand only for values.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM ") + Table + QStringLiteral(" WHERE DENPYO_ID = :ID"), {Id});
        // Stock slips get only the sequence and the void flag; the other fields of H are ignored
        // for this table.
        if (Table == QLatin1String("QB_NSDENPYO")) {
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, DENPYO_SEQ, IS_MUKO) VALUES (:I, :S, :M)"),
                            {Id, H.Seq, H.Muko});
            return;
        }
        Conn()->ExecSQL(QStringLiteral("INSERT INTO ") + Table +
                            QStringLiteral(" (DENPYO_ID, DENPYO_SEQ, IS_MUKO, KND_UPD_DEL, KND_KW_CNV, KND_PRT_DLV, "
                                           "KND_PRT_RCT, BIL_PRT_YMD, MOTO_SEQ) VALUES (:I, :S, :M, :U, :K, :D, :R, :B, :O)"),
                        {Id, H.Seq, H.Muko, H.UpdDel, H.KwCnv, H.PrtDlv, H.PrtRct, H.BilPrtYmd, H.MotoSeq});
    }
    static TSlip_Rec Read(int Kind, const QString& Id, const SlipLinkHead& H)
    {
        TSlip_Rec s{};
        s.KND_DENPYO_INP = Kind;
        // The ids used here fill all 17 characters, for example U, 20240415 and 00000001.
        StrToFixed(s.DENPYO_ID, 17, Id);
        s.DENPYO_SEQ = H.Seq;
        s.IS_MUKO = H.Muko;
        s.KND_UPD_DEL = H.UpdDel;
        s.KND_KW_CNV = H.KwCnv;
        s.KND_PRT_DLV = H.PrtDlv;
        s.KND_PRT_RCT = H.PrtRct;
        s.BIL_PRT_YMD = H.BilPrtYmd;
        s.MOTO_SEQ = H.MotoSeq;
        return s;
    }
    static QString StaleText() { return QStringLiteral("この伝票はすでに訂正／削除されています。"); }
};

TEST_F(SlipLinkStale, ASlipStillAsReadPassesOnBothSides)
{
    const QString id = QStringLiteral("U2024041500000001");
    Store(QStringLiteral("QB_URDENPYO"), id, SlipLinkHead{});
    EXPECT_TRUE(M()->CheckUpdDel(Read(2, id, SlipLinkHead{})));
    // The shared work query must be closed after the check, whether the slip passed or was
    // refused; later tests look at this after refusals too.
    EXPECT_FALSE(M()->qryWork->Active());

    // The purchase side reads its own table: the same id there is another slip.
    SlipLinkHead other;
    other.Seq = 77;
    Store(QStringLiteral("QB_SIDENPYO"), id, other);
    EXPECT_TRUE(M()->CheckUpdDel(Read(6, id, other)));
    // The purchase table holds sequence 77 under this id and the record says 10. The same record
    // passed as kind 2, so the slip's kind decides which table is read.
    EXPECT_FALSE(M()->CheckUpdDel(Read(6, id, SlipLinkHead{})));
    EXPECT_TRUE(M()->CheckUpdDel(Read(4, id, SlipLinkHead{})));
    EXPECT_EQ(Shown, QStringList{StaleText()});
}

TEST_F(SlipLinkStale, EveryChangeByAnotherWorkstationIsRefused)
{
    const QString id = QStringLiteral("U2024041500000002");
    struct Case {
        const char* Why;
        SlipLinkHead Stored;
        SlipLinkHead AsRead;
        bool Unchanged;
    };
    // Builds a head with one field changed from the defaults, so each case in the table shows only
    // its difference.
    auto head = [](auto f) {
        SlipLinkHead h;
        f(h);
        return h;
    };
    // Each case gives the stored head, the head as read and whether the slip still passes. Most
    // fields must be equal in both, so a slip already printed or corrected when it was read
    // passes. KND_PRT_DLV 9 against 0 passes although the values differ. The invoice date is tried
    // in both directions, since a cancelled invoice changes the slip as much as a new one.
    const Case cases[] = {
        {"another slip under the id", head([](SlipLinkHead& h) { h.Seq = 11; }), SlipLinkHead{}, false},
        {"made void", head([](SlipLinkHead& h) { h.Muko = 1; }), SlipLinkHead{}, false},
        {"replaced by a deletion", head([](SlipLinkHead& h) { h.UpdDel = 2; }), SlipLinkHead{}, false},
        {"replaced by a correction", head([](SlipLinkHead& h) { h.UpdDel = 4; }), SlipLinkHead{}, false},
        {"a corrected slip as read", head([](SlipLinkHead& h) { h.UpdDel = 6; }),
         head([](SlipLinkHead& h) { h.UpdDel = 6; }), true},
        {"handed to the accounting product", head([](SlipLinkHead& h) { h.KwCnv = 2; }), SlipLinkHead{}, false},
        {"delivery note printed meanwhile", head([](SlipLinkHead& h) { h.PrtDlv = 1; }), SlipLinkHead{}, false},
        {"delivery note printed before it was read", head([](SlipLinkHead& h) { h.PrtDlv = 1; }),
         head([](SlipLinkHead& h) { h.PrtDlv = 1; }), true},
        {"receipt printed meanwhile", head([](SlipLinkHead& h) { h.PrtRct = 1; }), SlipLinkHead{}, false},
        {"receipt printed before it was read", head([](SlipLinkHead& h) { h.PrtRct = 1; }),
         head([](SlipLinkHead& h) { h.PrtRct = 1; }), true},
        {"no delivery note any more (9)", head([](SlipLinkHead& h) { h.PrtDlv = 9; }), SlipLinkHead{}, true},
        {"invoiced meanwhile", head([](SlipLinkHead& h) { h.BilPrtYmd = 20240430; }), SlipLinkHead{}, false},
        {"invoice cancelled meanwhile", SlipLinkHead{}, head([](SlipLinkHead& h) { h.BilPrtYmd = 20240430; }), false},
        {"printed on a ledger meanwhile", head([](SlipLinkHead& h) { h.MotoSeq = 3; }), SlipLinkHead{}, false},
    };
    for (const Case& c : cases) {
        // The whole list of messages is compared for each case, so texts from the case before must
        // not remain.
        Shown.clear();
        Store(QStringLiteral("QB_URDENPYO"), id, c.Stored);
        EXPECT_EQ(M()->CheckUpdDel(Read(2, id, c.AsRead)), c.Unchanged) << c.Why;
        EXPECT_EQ(Shown, c.Unchanged ? QStringList() : QStringList{StaleText()}) << c.Why;
        EXPECT_FALSE(M()->qryWork->Active()) << c.Why;
    }

    // Deleted for good: no row - also for a record that reads sequence 0.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO WHERE DENPYO_ID = :ID"), {id});
    EXPECT_FALSE(M()->CheckUpdDel(Read(2, id, SlipLinkHead{})));
    SlipLinkHead zero;
    // With no row a sequence read from the empty result could come out as 0 and equal this record;
    // the missing row itself has to cause the refusal.
    zero.Seq = 0;
    EXPECT_FALSE(M()->CheckUpdDel(Read(2, id, zero)));
}

TEST_F(SlipLinkStale, BillsAreComparedInEdition4Only)
{
    const QString id = QStringLiteral("S2024041500000003");
    // The stored head equals the one read, so from here on only the bill can decide the result.
    Store(QStringLiteral("QB_SIDENPYO"), id, SlipLinkHead{});
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, DRFT_AMNT, KND_STL, KND_DRW) "
                                   "VALUES (501, 2, 120000, 0, 0)"));
    TSlip_Rec s = Read(8, id, SlipLinkHead{});
    // The list copies records of the given size. The slip merely points to it, so the list must
    // live as long as the slip is checked.
    TObj_List bills(sizeof(TTegata_Rec));
    TTegata_Rec b{};
    b.DRFT_SEQ = 501;
    b.KND_DRFT = 2;
    b.DRFT_AMNT = Currency(120000);
    bills.Add(b);
    s.Tegata_List = &bills;

    TLK_EXEINFO.Edition = 4;
    EXPECT_TRUE(M()->CheckUpdDel(s));
    // Settled by another workstation.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_DRFTMSTR SET KND_STL = 1 WHERE DRFT_SEQ = 501"));
    EXPECT_FALSE(M()->CheckUpdDel(s));
    // The query for the bills is closed even when the check ends with a refusal.
    EXPECT_FALSE(M()->qryGettegata->Active());
    // Its amount changed.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_DRFTMSTR SET KND_STL = 0, DRFT_AMNT = 100000 WHERE DRFT_SEQ = 501"));
    // KND_STL is back at 0, so the amount alone differs: 100000 stored against 120000 in the
    // slip's list.
    EXPECT_FALSE(M()->CheckUpdDel(s));
    EXPECT_EQ(Shown.size(), 2);
    // Edition 2 does not look at the bills.
    TLK_EXEINFO.Edition = 2;
    // The amount still differs from the stored one, which edition 4 refused just before; passing
    // now shows that the bills were not compared.
    EXPECT_TRUE(M()->CheckUpdDel(s));
}

TEST_F(SlipLinkStale, StockSlipsCompareSequenceAndVoidFlag)
{
    const QString id = QStringLiteral("N2024041500000004");
    Store(QStringLiteral("QB_NSDENPYO"), id, SlipLinkHead{});
    EXPECT_TRUE(M()->CheckUpdDelNS(Read(12, id, SlipLinkHead{})));
    SlipLinkHead other;
    // The row is stored with sequence 10, so 12 stands for another slip under the same id.
    other.Seq = 12;
    EXPECT_FALSE(M()->CheckUpdDelNS(Read(12, id, other)));
    SlipLinkHead voided;
    voided.Muko = 1;
    Store(QStringLiteral("QB_NSDENPYO"), id, voided);
    // The sequence matches again, so the void flag alone causes this refusal.
    EXPECT_FALSE(M()->CheckUpdDelNS(Read(12, id, SlipLinkHead{})));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_NSDENPYO WHERE DENPYO_ID = :ID"), {id});
    EXPECT_FALSE(M()->CheckUpdDelNS(Read(12, id, SlipLinkHead{})));
    // One message for each of the three refusals: other sequence, void, and no row left.
    EXPECT_EQ(Shown, QStringList({StaleText(), StaleText(), StaleText()}));
    EXPECT_FALSE(M()->qryWork->Active());
}
