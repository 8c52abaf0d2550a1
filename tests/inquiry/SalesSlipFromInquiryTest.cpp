// The transaction inquiry with the real sales slip screen behind it: a
// stored slip opened from the list through the slip display controller,
// corrected and closed with F10; the list is read again and the cursor
// stands on the corrected slip.
#include "../slips/QBIPSLIP1_Fixture.h"

#include "core/TDM_CTRLINFO.h"
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBCFSLIP.h"
#include "inquiry/QBMCSLIP.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/QBMCSLIPMAIN.h"

#include <QApplication>
#include <QPointer>

class SalesSlipFromInquiry : public SalesSlipKeys {
protected:
    static inline const QString kCorrectMenu = QStringLiteral("Y2_1");
    bool FGranted = false;

    void SetUp() override
    {
        SalesSlipKeys::SetUp();
        if (HasFatalFailure())
            return;
        // The customer bills itself, as the customer screen registers it.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_CSTM_CD = CSTM_CD"));
        RegisterSalesSlipInputScreen();
        // The user may correct slips.
        FGranted = TLK_EXEINFO.UpdateMenuIdList->IndexOf(kCorrectMenu) < 0;
        if (FGranted)
            TLK_EXEINFO.UpdateMenuIdList->Add(kCorrectMenu);
        // The inquiry's condition: April 2024, credit and cash sales.
        TFMQBAPSLIP::SetExecuteFunc([](int, int, TLK_APIPDT& Cond, const TLK_APIPDT&) {
            Cond.St_Trd_YMD = 20240401;
            Cond.Ed_Trd_YMD = 20240430;
            return Word(13);
        });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        Flush();
        TFMQBAPSLIP::SetExecuteFunc(nullptr);
        UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));
        UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP1"));
        if (FGranted) {
            const int i = TLK_EXEINFO.UpdateMenuIdList->IndexOf(kCorrectMenu);
            if (i >= 0)
                TLK_EXEINFO.UpdateMenuIdList->Delete(i);
        }
        SalesSlipKeys::TearDown();
    }
    static void Flush() { FlushScreenEvents(); }
    static void Press(int K)
    {
        SalesKeys::Key(K);
        Flush();
    }
    static void Activate(QWidget* W) { ActivateShownWindow(W); }

    static QStringList Ids(const TFMQBCFSLIP* S)
    {
        QStringList ids;
        for (const auto& r : S->Rows)
            ids << r.DENPYO_ID;
        return ids;
    }
    // The outline column's text on the list's cursor row.
    static QString OutlineOnCursor(TFMQBCFSLIP* S)
    {
        for (int c = 0; c < S->dbgSlip->ColCount(); ++c)
            if (S->dbgSlip->Cells(c, 0) == QStringLiteral("伝票摘要"))
                return S->dbgSlip->Cells(c, S->dbgSlip->Row()).trimmed();
        ADD_FAILURE() << "no outline column";
        return {};
    }
};

TEST_F(SalesSlipFromInquiry, ASlipCorrectedAndClosedWithF10IsFreedAndTheListIsReadAgainOnIt)
{
    const QString first = StoreCreditSlip(20240410, 1);
    const QString middle = StoreCreditSlip(20240411, 2);
    const QString last = StoreCreditSlip(20240412, 3);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(middle.isEmpty());
    ASSERT_FALSE(last.isEmpty());

    QPointer<TFMQBMCSLIP> c = TFMWGPR_001::Create<TFMQBMCSLIP>(nullptr);
    c->SetMenuString(QStringLiteral("A2_3"));
    c->Execute(QStringLiteral("URIAGE"));
    QPointer<TFMQBCFSLIP> s = c->FMQBCFSLIP;
    ASSERT_TRUE(s);
    Activate(s);
    ASSERT_EQ(Ids(s), (QStringList{first, middle, last}));
    ASSERT_EQ(s->CurrentId(), last) << "the cursor starts on the newest slip";
    Press(Qt::Key_Up);
    ASSERT_EQ(s->CurrentId(), middle);
    // Meanwhile another workstation stores a slip and takes the first one
    // out: the slip's row moves up once the list is read again.
    const QString another = StoreCreditSlip(20240413, 4);
    ASSERT_FALSE(another.isEmpty());
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET IS_MUKO = 1 WHERE DENPYO_ID = :I"), {first});
    Activate(s);
    ASSERT_EQ(SalesKeys::Focus(), s->dbgSlip);
    ASSERT_EQ(s->CurrentId(), middle);

    // Enter opens the slip in the sales slip screen, owned by the display
    // controller.
    Press(Qt::Key_Return);
    TFMQBMCSLIPDISP* disp = s->FMQBMCSLIPDISP;
    ASSERT_NE(disp, nullptr);
    QPointer<TFMQBIPSLIP1> f = dynamic_cast<TFMQBIPSLIP1*>(disp->ScreenOnShow());
    ASSERT_TRUE(f) << "the sales slip screen opened";
    EXPECT_EQ(f->parent(), disp);
    Activate(f);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.DENPYO_ID), middle);
    ASSERT_EQ(f->MList->Count(), 1);
    EXPECT_EQ(MeisaiList_Get(f->MList, 0).TRD_GAK, Yen(200));

    // F5 starts the correction; the outline is changed and F4 stores it
    // (from the head to the lines, to the outline, then the store).
    ASSERT_TRUE(f->btnF5->isEnabled()) << "the slip can be corrected";
    Press(Qt::Key_F5);
    ASSERT_EQ(disp->DMQBPRMSLIP->Mode, SMode_Edit) << Texts().join('\n').toStdString();
    const int stored = AfterSlipCalls;
    for (int i = 0; i < 4 && AfterSlipCalls == stored; ++i) {
        if (SalesKeys::Focus() == f->edtOTLN)
            f->edtOTLN->SetText(QStringLiteral("訂正済み"));
        Press(Qt::Key_F4);
    }
    ASSERT_EQ(AfterSlipCalls, stored + 1) << FocusName(f) << Texts().join('\n').toStdString();
    EXPECT_TRUE(f->FIsRN);
    // The correction is stored over the slip, keeping its id.
    EXPECT_EQ(Conn()
                  ->ExecSQLScalar(QStringLiteral("SELECT DENPYO_OTLN FROM QB_URDENPYO WHERE DENPYO_ID = :I AND IS_MUKO = 0"),
                                  {middle})
                  .toString()
                  .trimmed(),
              QStringLiteral("訂正済み"));
    EXPECT_EQ(s->Rows.size(), 3) << "the list is not read while the slip is open";
    EXPECT_EQ(OutlineOnCursor(s), QString());

    // Back in display mode F5 starts another correction, and F10 leaves it
    // and the screen: the screen is freed, the controller tells the list,
    // which reads itself again (the slip moves to its new row) and keeps its
    // cursor on the corrected slip.
    Activate(f);
    ASSERT_EQ(disp->DMQBPRMSLIP->Mode, SMode_Disp);
    Press(Qt::Key_F5);
    ASSERT_EQ(disp->DMQBPRMSLIP->Mode, SMode_Edit);
    ASSERT_TRUE(f->btnF10->isEnabled());
    Press(Qt::Key_F10);
    Flush();
    EXPECT_FALSE(f) << "F10 freed the sales slip screen";
    EXPECT_EQ(disp->ScreenOnShow(), nullptr);
    EXPECT_EQ(Ids(s), (QStringList{middle, last, another}));
    EXPECT_EQ(s->CurrentId(), middle);
    EXPECT_EQ(s->dbgSlip->Row(), 1);
    EXPECT_EQ(OutlineOnCursor(s), QStringLiteral("訂正済み"));
    bool rn = false;
    s->Return(rn);
    EXPECT_TRUE(rn);
    Activate(s);
    EXPECT_EQ(SalesKeys::Focus(), s->dbgSlip);

    // The slip opens again with its correction; F4 "確認終了" closes it
    // with nothing stored: the screen is freed and the list is not read
    // again (a slip stored meanwhile stays out of it).
    Press(Qt::Key_Return);
    f = dynamic_cast<TFMQBIPSLIP1*>(disp->ScreenOnShow());
    ASSERT_TRUE(f);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.DENPYO_ID), middle);
    EXPECT_EQ(FixedToStr(f->Slip_Rec.DENPYO_OTLN).trimmed(), QStringLiteral("訂正済み"));
    ASSERT_FALSE(StoreCreditSlip(20240414, 5).isEmpty());
    Activate(f);
    Press(Qt::Key_F4);
    Flush();
    EXPECT_FALSE(f);
    EXPECT_EQ(disp->ScreenOnShow(), nullptr);
    EXPECT_EQ(Ids(s), (QStringList{middle, last, another}));
    EXPECT_EQ(s->CurrentId(), middle);

    Activate(s);
    Press(Qt::Key_F10);
    Flush();
    EXPECT_FALSE(c);
    EXPECT_FALSE(s);
}

// After a correction the screen shows the valid slip (under a new id when
// the old version is kept), F10 closes the display (no F10 button there),
// and the list's cursor stands on the corrected slip's row.
TEST_F(SalesSlipFromInquiry, ACorrectionWithHistoryKeepsTheCursorOnTheNewSlip)
{
    const QString first = StoreCreditSlip(20240410, 1);
    const QString second = StoreCreditSlip(20240411, 2);
    ASSERT_FALSE(second.isEmpty());
    // A slip entered long ago keeps the version a correction replaces.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET INP_DATE = 20200101 WHERE DENPYO_ID = :I"), {first});

    QPointer<TFMQBMCSLIP> c = TFMWGPR_001::Create<TFMQBMCSLIP>(nullptr);
    c->SetMenuString(QStringLiteral("A2_3"));
    c->Execute(QStringLiteral("URIAGE"));
    QPointer<TFMQBCFSLIP> s = c->FMQBCFSLIP;
    ASSERT_TRUE(s);
    Activate(s);
    Press(Qt::Key_Up);
    ASSERT_EQ(s->CurrentId(), first);
    Press(Qt::Key_Return);
    TFMQBMCSLIPDISP* disp = s->FMQBMCSLIPDISP;
    QPointer<TFMQBIPSLIP1> f = dynamic_cast<TFMQBIPSLIP1*>(disp->ScreenOnShow());
    ASSERT_TRUE(f);
    Activate(f);
    ASSERT_TRUE(f->btnF5->isEnabled());
    Press(Qt::Key_F5);
    ASSERT_EQ(disp->DMQBPRMSLIP->Mode, SMode_Edit) << Texts().join('\n').toStdString();
    const int stored = AfterSlipCalls;
    for (int i = 0; i < 4 && AfterSlipCalls == stored; ++i) {
        if (SalesKeys::Focus() == f->edtOTLN)
            f->edtOTLN->SetText(QStringLiteral("履歴付き訂正"));
        Press(Qt::Key_F4);
    }
    ASSERT_EQ(AfterSlipCalls, stored + 1) << Texts().join('\n').toStdString();
    const QString now = FixedToStr(f->Slip_Rec.DENPYO_ID);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT IS_MUKO FROM QB_URDENPYO WHERE DENPYO_ID = :I"), {now}).toInt(), 0)
        << "the screen shows the valid slip, not the kept version";
    EXPECT_EQ(FixedToStr(f->Slip_Rec.DENPYO_OTLN).trimmed(), QStringLiteral("履歴付き訂正"));

    Activate(f);
    ASSERT_EQ(disp->DMQBPRMSLIP->Mode, SMode_Disp);
    Press(Qt::Key_F10);
    Flush();
    EXPECT_FALSE(f) << "F10 closed the display";
    EXPECT_EQ(s->CurrentId(), now);
    EXPECT_TRUE(Ids(s).contains(second));

    Activate(s);
    Press(Qt::Key_F10);
    Flush();
}
