// The slip inquiry condition dialog and its three frames, driven through
// their controls and exit handlers without showing the dialog.
#include <QCoreApplication>
#include "SlipInquiryFixture.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssTabControl.h"
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBMBAPSLIP.h"
#include "support/ComboEnterWalk.h"
#include "support/KeyCaps.h"
#include "support/RadioEntryWalk.h"
#include "support/WidgetFixture.h"
#include "inquiry/QBAPSlipDen.h"
#include "inquiry/QBAPSlipMei.h"
#include "inquiry/qbapslipinp.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

class SlipConditionDialog : public SlipInquiryFixture {
protected:
    void SetUp() override
    {
        SlipInquiryFixture::SetUp();
        if (HasFatalFailure())
            return;
        Dlg = std::make_unique<TFMQBAPSLIP>(nullptr);
    }
    void TearDown() override
    {
        Dlg.reset();
        SlipInquiryFixture::TearDown();
    }
    void Open(const TLK_APIPDT& R) { Dlg->Prepare(20240401, 20240630, R, R); }
    TLK_APIPDT Work() const
    {
        TLK_APIPDT r;
        Dlg->GetRec(r);
        return r;
    }
    std::unique_ptr<TFMQBAPSLIP> Dlg;
};

TEST_F(SlipConditionDialog, FreshRecordIsRefusedWithTheDateError)
{
    TLK_APIPDT r;
    DMQB_MASTER->InitializeLK_APIPDT(r);
    StrToFixed(r.Menu, 2, QStringLiteral("UR"));
    Open(r);
    Dlg->btnOKClick();
    EXPECT_EQ(Dlg->wKey, 3);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.at(0), QStringLiteral("日付の指定に誤りがあります。"));
    EXPECT_EQ(Dlg->CurrentTab(), TTabSet::DENINFO);
}

TEST_F(SlipConditionDialog, PartnerRequiredOnlyWithoutNeedCstm)
{
    TLK_APIPDT r = Cond();
    Open(r);
    Dlg->btnOKClick();
    EXPECT_EQ(Dlg->wKey, 3) << "no partner: refused";
    EXPECT_TRUE(Messages.isEmpty()) << "and silently";

    r.Is_Need_Cstm = true;
    Dlg = std::make_unique<TFMQBAPSLIP>(nullptr);
    Open(r);
    Dlg->btnOKClick();
    EXPECT_EQ(Dlg->wKey, 13);

    // A partner that is not in the master (53 on the sales side).
    r.Is_Need_Cstm = false;
    r.Cstm_CD = 999;
    Dlg = std::make_unique<TFMQBAPSLIP>(nullptr);
    Open(r);
    Dlg->btnOKClick();
    EXPECT_EQ(Dlg->wKey, 3);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.at(0), QStringLiteral("該当する得意先がありません。"));
}

TEST_F(SlipConditionDialog, OkChecksInOrder)
{
    struct Case {
        const char* What;
        std::function<void(TLK_APIPDT&)> Change;
        const char* Msg;
        TTabSet Tab;
    } cases[] = {
        {"start outside", [](TLK_APIPDT& r) { r.St_Trd_YMD = 20240301; }, "日付の指定に誤りがあります。", TTabSet::DENINFO},
        {"start after end", [](TLK_APIPDT& r) { r.Ed_Trd_YMD = 20240401; r.St_Trd_YMD = 20240410; }, "大小関係に誤りがあります。", TTabSet::DENINFO},
        {"unknown account", [](TLK_APIPDT& r) { r.Real_CD = 9876; }, "該当する科目がありません。", TTabSet::MEIINFO},
        {"input dates", [](TLK_APIPDT& r) { r.St_Inp_YMD = 20240410; r.Ed_Inp_YMD = 20240401; }, "大小関係に誤りがあります。", TTabSet::INPINFO},
        {"amounts", [](TLK_APIPDT& r) { r.St_Trd_Gak = Currency(500); r.Ed_Trd_Gak = Currency(100); }, "大小関係に誤りがあります。", TTabSet::DENINFO},
    };
    for (const Case& c : cases) {
        Messages.clear();
        TLK_APIPDT r = Cond();
        r.Is_Need_Cstm = true;
        c.Change(r);
        Dlg = std::make_unique<TFMQBAPSLIP>(nullptr);
        Open(r);
        Dlg->btnOKClick();
        EXPECT_EQ(Dlg->wKey, 3) << c.What;
        EXPECT_EQ(Messages.value(0), QString::fromUtf8(c.Msg)) << c.What;
        EXPECT_EQ(Dlg->CurrentTab(), c.Tab) << c.What;
    }
    // One open end of an amount range always passes.
    TLK_APIPDT r = Cond();
    r.Is_Need_Cstm = true;
    r.Ed_Trd_Gak = Currency(100);
    Dlg = std::make_unique<TFMQBAPSLIP>(nullptr);
    Open(r);
    Dlg->btnOKClick();
    EXPECT_EQ(Dlg->wKey, 13);
}

TEST_F(SlipConditionDialog, PurchaseSideWritesOnlyPurchaseKindsAndMissingKindBecomesAll)
{
    TradeKind(9301, 601, QStringLiteral("掛仕入A"));
    Exec(QStringLiteral("UPDATE QB_TRADKIND SET KND_SEL_TRADE = 6 WHERE TRADE_SEQ = 9301"));
    TLK_APIPDT r = Cond(false);
    r.Is_Need_Cstm = true;
    r.Is_Kakeuri = true; // left over from elsewhere
    r.Kakesi_Trade_Seq = 9301;
    r.Gensi_Trade_Seq = 4711; // no longer a trade kind
    r.Is_Order = false;
    StrToFixed(r.Order, 12, QStringLiteral("TRD_YMD"));
    r.Is_Asc = false;
    Open(r);
    EXPECT_EQ(Dlg->ckbKind1->Caption(), QStringLiteral("掛仕入"));
    EXPECT_EQ(Dlg->ckbKind2->Caption(), QStringLiteral("現金仕入"));
    EXPECT_EQ(Dlg->ckbKind3->Caption(), QStringLiteral("支払"));
    EXPECT_EQ(Dlg->cmbKind1->Text(), QStringLiteral("掛仕入A"));
    EXPECT_EQ(Dlg->cmbKind2->ItemIndex(), 0);
    EXPECT_FALSE(Dlg->cmbOrder->isEnabled());
    Dlg->ckbKind3->SetChecked(false);
    Dlg->btnOKClick();
    ASSERT_EQ(Dlg->wKey, 13);
    const TLK_APIPDT w = Work();
    EXPECT_FALSE(w.Is_Kakeuri || w.Is_Genuri || w.Is_Nyukin);
    EXPECT_TRUE(w.Is_Kakesi && w.Is_Gensi);
    EXPECT_FALSE(w.Is_Siharai);
    EXPECT_EQ(w.Kakesi_Trade_Seq, 9301);
    EXPECT_EQ(w.Gensi_Trade_Seq, 9999);
    EXPECT_EQ(QBFixedText(w.Order), QStringLiteral("TRD_YMD")) << "unchanged though disabled";
    EXPECT_FALSE(w.Is_Asc);
}

TEST_F(SlipConditionDialog, ClearReturnsToTheInitialRecordAndCancelLeavesTheCaller)
{
    TLK_APIPDT r = Cond();
    r.Is_Need_Cstm = true;
    Open(r);
    ASSERT_TRUE(Dlg->ChangeTab(1));
    TLK_APIPDT w = Work();
    w.Goods_Gr = 5;
    w.St_Trd_YMD = 20240410;
    Dlg->SetRec(w);
    Dlg->btnClearClick();
    EXPECT_EQ(Dlg->CurrentTab(), TTabSet::DENINFO);
    EXPECT_EQ(Work().Goods_Gr, -1);
    EXPECT_EQ(Work().St_Trd_YMD, 20240401);
    EXPECT_EQ(TFRMApSlipBase::DateOf(Dlg->ApSlipDenFrame->ipdStTrd), 20240401);

    Dlg->SetRec(w);
    Dlg->btnCancelClick();
    EXPECT_EQ(Dlg->wKey, 3);
    // Execute replaced for callers: the record passes through it.
    auto old = TFMQBAPSLIP::SetExecuteFunc([](int, int, TLK_APIPDT& R, const TLK_APIPDT&) {
        R.Cstm_CD = 101;
        return Word(13);
    });
    TLK_APIPDT c = Cond();
    EXPECT_EQ(TFMQBAPSLIP::Execute(20240401, 20240630, c, c), 13);
    EXPECT_EQ(c.Cstm_CD, 101);
    TFMQBAPSLIP::SetExecuteFunc(old);
}

// F8 while a condition field still holds what was typed in it: the clear
// wins, the field and the record show the initial condition, and the
// field's own check does not complain about the text that went.
TEST_F(SlipConditionDialog, F8InAFieldBeingTypedClearsThatFieldToo)
{
    Open(Cond());
    Dlg->show();
    ASSERT_TRUE(WaitForWindowActive(Dlg.get()));
    TssEdit* e = Dlg->ApSlipDenFrame->edtStSlipNo;
    e->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->hasFocus());
    QTest::keyClicks(e, QStringLiteral("123"));
    Messages.clear();
    QTest::keyClick(e, Qt::Key_F8);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(FixedToStr(Work().St_Slip_No).trimmed().isEmpty());
    EXPECT_TRUE(e->Text().trimmed().isEmpty());
    EXPECT_TRUE(Messages.isEmpty());
    Dlg->hide();
}

TEST_F(SlipConditionDialog, TabsByCaption)
{
    Open(Cond());
    // Shown, the frames lie below the tab row (the date row is not hidden
    // by it).
    Dlg->show();
    QCoreApplication::processEvents();
    EXPECT_GT(Dlg->ApSlipDenFrame->geometry().top(), 10);
    EXPECT_EQ(Dlg->ApSlipDenFrame->geometry().top(), Dlg->tabMain->DisplayRect().Top);
    // The inquiry period reads whole: its text fits its label, the label
    // lies inside its row and every row inside the frame.
    TLabel* period = Dlg->ApSlipDenFrame->lblPeriod;
    EXPECT_TRUE(period->Caption().startsWith(QStringLiteral("（問合せ可能期間："))) << period->Caption().toStdString();
    EXPECT_LE(QFontMetrics(period->font()).horizontalAdvance(period->Caption()), period->width());
    EXPECT_TRUE(QRect(QPoint(0, 0), period->parentWidget()->size()).contains(period->geometry()));
    for (QWidget* w : Dlg->ApSlipDenFrame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) {
            EXPECT_LE(w->geometry().bottom(), Dlg->ApSlipDenFrame->height()) << w->objectName().toStdString();
        }
    Dlg->hide();
    EXPECT_EQ(Dlg->GetTabKind(0), TTabSet::DENINFO);
    EXPECT_EQ(Dlg->GetTabKind(2), TTabSet::INPINFO);
    EXPECT_EQ(Dlg->GetTabKind(-1), TTabSet::NONE);
    EXPECT_EQ(Dlg->GetTabIndex(QStringLiteral("明細情報")), 1);
    EXPECT_EQ(Dlg->GetTabIndex(QStringLiteral("なし")), 0);
    Dlg->SetTab({TTabSet::MEIINFO});
    EXPECT_EQ(Dlg->tabMain->TabCount(), 1);
    EXPECT_EQ(Dlg->GetTabKind(0), TTabSet::MEIINFO);
}

// ---------------------------------------------------------------- the frames

TEST_F(SlipConditionDialog, EndDateBeforeStartIsRefusedAndTheOldEndComesBack)
{
    TLK_APIPDT r = Cond();
    r.St_Trd_YMD = 20240420;
    r.Ed_Trd_YMD = 20240425;
    Open(r);
    TFRMApSlipDen* f = Dlg->ApSlipDenFrame;
    f->ipdEdTrd->Date()->SetSeirekiINT(20240410);
    f->EdTrdExit();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.at(0), QStringLiteral("大小関係に誤りがあります。"));
    EXPECT_EQ(Work().Ed_Trd_YMD, 20240425);
    EXPECT_EQ(TFRMApSlipBase::DateOf(f->ipdEdTrd), 20240425);

    // A start outside the period is kept (error 56); OK refuses it (42).
    Messages.clear();
    f->ipdStTrd->Date()->SetSeirekiINT(20240301);
    f->StTrdExit();
    EXPECT_EQ(Messages.value(0), QStringLiteral("日付の指定に誤りがあります。"));
    EXPECT_EQ(Work().St_Trd_YMD, 20240301);
    EXPECT_EQ(TFRMApSlipBase::DateOf(f->ipdStTrd), 20240301);

    // F1 drops what was typed.
    Messages.clear();
    f->ipdEdTrd->Date()->SetSeirekiINT(20240415);
    Dlg->SetLastKey(VK_F1);
    f->EdTrdExit();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Work().Ed_Trd_YMD, 20240425);
}

TEST_F(SlipConditionDialog, PartnerCodeChecksFollowNeedCstm)
{
    TLK_APIPDT r = Cond();
    r.Is_Need_Cstm = true;
    Open(r);
    TFRMApSlipDen* f = Dlg->ApSlipDenFrame;
    f->edtCstmCd->SetText(QStringLiteral("555"));
    f->CstmCdExit();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Work().Cstm_CD, 555);
    EXPECT_EQ(QBFixedText(Work().Cstm_Nm), QString());

    r.Is_Need_Cstm = false;
    r.Cstm_CD = 101;
    Dlg = std::make_unique<TFMQBAPSLIP>(nullptr);
    Open(r);
    f = Dlg->ApSlipDenFrame;
    EXPECT_EQ(f->edtCstmNm->Text(), QStringLiteral("青木商店"));
    f->edtCstmCd->SetText(QStringLiteral("555"));
    f->CstmCdExit();
    EXPECT_EQ(Messages.value(0), QStringLiteral("該当する得意先がありません。"));
    EXPECT_EQ(Work().Cstm_CD, 101);
    EXPECT_EQ(TFRMApSlipBase::CodeOf(f->edtCstmCd), 101) << "the previous code comes back";

    Messages.clear();
    f->edtCstmCd->SetText(QString());
    f->CstmCdExit();
    EXPECT_EQ(Messages.value(0), QStringLiteral("取引先の省略はできません。"));
}

// An emptied partner code writes -1 and empties the looked-up name, so the
// name of an earlier code does not stay behind as a "contains" condition.
TEST_F(SlipConditionDialog, AnEmptiedPartnerCodeEmptiesItsName)
{
    TLK_APIPDT r = Cond();
    r.Is_Need_Cstm = true;
    r.Cstm_CD = 101;
    Open(r);
    TFRMApSlipDen* f = Dlg->ApSlipDenFrame;
    f->edtCstmCd->SetText(QStringLiteral("101"));
    f->CstmCdExit();
    EXPECT_EQ(QBFixedText(Work().Cstm_Nm), QStringLiteral("青木商店"));
    f->edtCstmCd->SetText(QString());
    f->CstmCdExit();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Work().Cstm_CD, -1);
    EXPECT_EQ(QBFixedText(Work().Cstm_Nm), QString());
    EXPECT_EQ(f->edtCstmNm->Text(), QString());
    // The name typed after it is the condition.
    f->edtCstmNm->SetText(QStringLiteral("青木"));
    f->CstmNmExit();
    EXPECT_EQ(QBFixedText(Work().Cstm_Nm), QStringLiteral("青木"));
}

TEST_F(SlipConditionDialog, TaxKindAndRate)
{
    TLK_APIPDT r = Cond();
    r.QB_Wtax = 1;
    r.Cmtx_Rit = 800;
    Open(r);
    ASSERT_TRUE(Dlg->ChangeTab(1));
    TFRMApSlipMei* f = Dlg->ApSlipMeiFrame;
    EXPECT_EQ(f->cmbRitu->Text(), QStringLiteral("  8.0"));
    f->cmbWtax->SetItemIndex(2);
    f->WtaxExit();
    EXPECT_EQ(Work().QB_Wtax, 2);
    EXPECT_EQ(Work().Cmtx_Rit, -1);
    EXPECT_FALSE(f->cmbRitu->isEnabled());
    EXPECT_EQ(f->cmbRitu->Text(), QString());
    f->cmbWtax->SetItemIndex(0);
    f->WtaxExit();
    EXPECT_TRUE(f->cmbRitu->isEnabled());

    // Entering the rate switches the input method off. Two decimals are
    // written as typed; the list shows one, and leaving it again writes the
    // rate shown.
    SetWindowImeMode(f->cmbRitu, TImeMode::imHira);
    f->cmbRitu->OnEnter(nullptr);
    EXPECT_FALSE(TssIme(f->cmbRitu).IsImeOpen());
    f->cmbRitu->SetText(QStringLiteral("6.24"));
    f->RituExit();
    EXPECT_EQ(Work().Cmtx_Rit, 624);
    EXPECT_EQ(f->cmbRitu->Text(), QStringLiteral("  6.2"));
    f->cmbRitu->OnEnter(nullptr);
    f->RituExit();
    EXPECT_EQ(Work().Cmtx_Rit, 620);

    struct {
        const char* Text;
        int Rate;
        bool Ok;
    } cases[] = {{"8", 800, true}, {" 8.0", 800, true}, {"6.24", 624, true}, {"", -1, true}, {"%", 0, false}};
    for (const auto& c : cases) {
        int rate = 0;
        EXPECT_EQ(TFRMApSlipMei::ReadRate(QString::fromUtf8(c.Text), rate), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(rate, c.Rate) << c.Text;
        }
    }

    f->edtSitmCd->SetText(QStringLiteral("ab1"));
    f->SitmCdExit();
    EXPECT_EQ(QBFixedText(Work().Sitm_CD), QStringLiteral("AB1"));
}

TEST_F(SlipConditionDialog, BankSearchMatchesTypedWildcardsLiterally)
{
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM) VALUES (1, 'みずほ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM) VALUES (2, '100%銀行')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (1, 1, '本店')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (2, 1, '本店')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KOUZA_NO) VALUES (11, 1, 1, '123')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KOUZA_NO) VALUES (12, 2, 1, '456')"));
    EXPECT_EQ(TFRMApSlipMei::FindBankSeq(QStringLiteral("%"), QString(), QString()), 12);
    EXPECT_EQ(TFRMApSlipMei::FindBankSeq(QStringLiteral("_"), QString(), QString()), 0);
    EXPECT_EQ(TFRMApSlipMei::FindBankSeq(QString(), QStringLiteral("本"), QStringLiteral("123")), 11);
}

TEST_F(SlipConditionDialog, InputFrameRangesAndDeletedSlips)
{
    TLK_APIPDT r = Cond();
    r.Is_Need_Del = false;
    Open(r);
    ASSERT_TRUE(Dlg->ChangeTab(2));
    TFRMAPSlipInp* f = Dlg->ApSlipInpFrame;
    EXPECT_FALSE(f->ckbMuko->isEnabled());
    f->edtStRSeq->SetText(QStringLiteral("50"));
    f->StRSeqExit();
    f->edtEdRSeq->SetText(QStringLiteral("10"));
    f->EdRSeqExit();
    EXPECT_EQ(Messages.value(0), QStringLiteral("大小関係に誤りがあります。"));
    EXPECT_EQ(Work().St_R_SeqNo, 50);
    EXPECT_EQ(Work().Ed_R_SeqNo, -1);
    f->rdoCsv->SetChecked(true);
    f->CsvClick();
    EXPECT_TRUE(Work().Is_From_CSV);
    // Without peer PCs the row is absent.
    EXPECT_FALSE(f->pnlPcRow->isVisibleTo(f));
}

// Entering a check box of the input page switches the input method off,
// whichever field left it open. The peer-PC box is there on a peer PC.
TEST_F(SlipConditionDialog, EnteringAnInputCheckBoxClosesTheInputMethod)
{
    struct RoleKept {
        int Role = TLK_EXEINFO.PcRole;
        ~RoleKept() { TLK_EXEINFO.PcRole = Role; }
    } kept;
    TLK_EXEINFO.PcRole = 1;
    TLK_APIPDT r = Cond();
    r.Is_Need_Del = true;
    Dlg = std::make_unique<TFMQBAPSLIP>(nullptr);
    Open(r);
    Dlg->show();
    ActivateShownWindow(Dlg.get());
    ASSERT_TRUE(Dlg->ChangeTab(2));
    TFRMAPSlipInp* f = Dlg->ApSlipInpFrame;
    const struct {
        const char* What;
        TssCheckBox* Box;
    } cases[] = {{"削除伝票", f->ckbMuko}, {"未送信の取引", f->ckbQBPC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        f->edtStRSeq->SetFocus();
        QApplication::processEvents();
        SetWindowImeMode(c.Box, TImeMode::imHira);
        TssIme ime(c.Box);
        ASSERT_TRUE(ime.IsImeOpen());
        c.Box->SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.Box);
        EXPECT_FALSE(ime.IsImeOpen());
    }
    Dlg->hide();
}

// An empty input date offers today's era (the era of every day since
// 2019-05-01), ready for the year to be typed; a date shows its own era.
TEST_F(SlipConditionDialog, EmptyInputDatesOfferTodaysEra)
{
    TLK_APIPDT r = Cond();
    r.Ed_Inp_YMD = 20180301;
    Open(r);
    ASSERT_TRUE(Dlg->ChangeTab(2));
    TFRMAPSlipInp* f = Dlg->ApSlipInpFrame;
    ASSERT_NE(f->ipdStInp->NengoCombo(), nullptr);
    EXPECT_EQ(f->ipdStInp->NengoCombo()->Text(), QStringLiteral("令和"));
    EXPECT_TRUE(f->ipdStInp->YearEdit()->Text().isEmpty());
    EXPECT_EQ(f->ipdEdInp->NengoCombo()->Text(), QStringLiteral("平成"));
    // Leaving the empty date still writes no date.
    f->StInpExit();
    EXPECT_EQ(Work().St_Inp_YMD, -1);
    EXPECT_EQ(f->ipdStInp->NengoCombo()->Text(), QStringLiteral("令和"));
}

// Every input row of the three pages is drawn with the form's row
// border: grey lines down its right and left edges and along its bottom.
TEST_F(SlipConditionDialog, InputRowsShowTheRowBorder)
{
    Open(Cond());
    Dlg->show();
    ActivateShownWindow(Dlg.get());
    const QColor border(187, 187, 187);
    int rows = 0;
    for (int i = 0; i < Dlg->tabMain->TabCount(); ++i) {
        ASSERT_TRUE(Dlg->ChangeTab(i));
        QApplication::processEvents();
        for (QWidget* child : Dlg->findChildren<QWidget*>()) {
            auto* p = dynamic_cast<TssPanel*>(child);
            if (!p || !p->Name().startsWith(QLatin1String("pnlInput")) || !p->isVisible())
                continue;
            SCOPED_TRACE(p->Name().toStdString());
            ++rows;
            const QImage img = p->grab().toImage();
            const int w = img.width(), h = img.height();
            ASSERT_GT(w, 2);
            ASSERT_GT(h, 2);
            EXPECT_EQ(img.pixelColor(w - 1, h / 2), border) << "right";
            EXPECT_EQ(img.pixelColor(0, h / 2), border) << "left";
            EXPECT_EQ(img.pixelColor(w - 2, h - 1), border) << "bottom";
        }
    }
    EXPECT_GE(rows, 20);
    Dlg->hide();
}

// The "QB" prefix of a journal-number edit takes the user's focus colour
// while its edit has the focus, and white otherwise.
TEST_F(SlipConditionDialog, JournalPrefixTakesTheFocusColour)
{
    Open(Cond());
    ASSERT_TRUE(Dlg->ChangeTab(2));
    TFRMAPSlipInp* f = Dlg->ApSlipInpFrame;
    TssUIConfig* ui = TssUIConfig::GetInstance();
    const TColor kept = ui->ActiveEditBackColor();
    ui->SetActiveEditBackColor(TColor(0x80FF80));
    const struct {
        TssEdit* Edit;
        TLabel* Label;
    } cases[] = {{f->edtStJido, f->lblStJido}, {f->edtEdJido, f->lblEdJido}};
    for (const auto& c : cases) {
        c.Edit->OnEnter(nullptr);
        EXPECT_EQ(c.Label->palette().color(QPalette::Window), ColorToQColor(TColor(0x80FF80)));
        c.Edit->OnExit(nullptr);
        EXPECT_EQ(c.Label->palette().color(QPalette::Window), ColorToQColor(clWhite));
    }
    ui->SetActiveEditBackColor(kept);
}

// The buttons the keys press name their keys as the bars do: "検索実行"
// F4, "条件取消" F8, "閉じる" F10, in the condition dialog and in its
// e-book twin.
TEST_F(SlipConditionDialog, TheKeyedButtonsShowTheirKeys)
{
    TFMQBMBAPSLIP book(nullptr);
    const struct {
        const char* Dialog;
        TssButton* Button;
        const char* Key;
    } cases[] = {
        {"TFMQBAPSLIP", Dlg->btnOK, "F4"},    {"TFMQBAPSLIP", Dlg->btnClear, "F8"},
        {"TFMQBAPSLIP", Dlg->btnCancel, "F10"}, {"TFMQBMBAPSLIP", book.btnOK, "F4"},
        {"TFMQBMBAPSLIP", book.btnClear, "F8"}, {"TFMQBMBAPSLIP", book.btnClose, "F10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Dialog) + " " + c.Key);
        ASSERT_NE(c.Button, nullptr);
        EXPECT_EQ(c.Button->Glyph(), TWGPR_KeyGlyph(QString::fromLatin1(c.Key)));
        EXPECT_TRUE(CaptionFitsButton(c.Button)) << c.Button->Caption().toStdString();
    }
}

// Page by page, as a keyboard user goes: Enter leaves every editable combo
// (the tax rate, ...) and every radio group is entered on its checked
// button.
TEST_F(SlipConditionDialog, EnterLeavesEveryComboAndRadioGroupsAreEnteredOnTheirCheckedButtonOnEveryPage)
{
    Open(Cond());
    Dlg->show();
    ActivateShownWindow(Dlg.get());
    int combos = 0;
    for (int i = 0; i < Dlg->tabMain->TabCount(); ++i) {
        SCOPED_TRACE(Dlg->tabMain->TabText(i).toStdString());
        ASSERT_TRUE(Dlg->ChangeTab(i));
        QApplication::processEvents();
        // A rate is typed as a rate (another text is refused, and stays).
        const auto typed = [](TComboBox* C) { return C->Name() == QLatin1String("cmbRitu") ? QStringLiteral("8") : QString(); };
        const auto again = [this, i] {
            if (Dlg->tabMain->TabIndex() != i)
                Dlg->ChangeTab(i);
        };
        for (const ComboEnterStep& st : WalkEnterThroughCombos(Dlg.get(), nullptr, typed, again)) {
                ++combos;
            EXPECT_TRUE(st.Stuck.isEmpty()) << st.Combo.toStdString() << ", " << st.Way.toStdString() << ": "
                                            << st.Stuck.toStdString();
        }
        for (const RadioEntryStep& st : WalkEntryIntoRadioGroups(Dlg.get()))
            EXPECT_TRUE(st.Wrong.isEmpty()) << st.Group.toStdString() << ", " << st.Way.toStdString() << ": "
                                            << st.Wrong.toStdString();
    }
    EXPECT_GE(combos, 3) << "the tax rate, three ways";
    Dlg->hide();
}
