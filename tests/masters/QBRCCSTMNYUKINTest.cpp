// The collection- and payment-terms pages driven by keys: closing and
// settlement days with the month end "末", the second condition, the ratio
// split with the bills share as the remainder, the method lists with F1,
// and the supplier's fee calculation.
#include "masters/QBRCCSTMNYUKIN.h"
#include "masters/QBRCCSTMPAY.h"
#include "masters/QBCFCSTMBTBKFE.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "masters/RcCstmTabHost.h"
#include "platform/vcl/ExtCtrls.h"

#include <QTimer>

class QBRCCSTMNYUKINTest : public RcTabTest {};

TEST_F(QBRCCSTMNYUKINTest, ClosingDaysOpenTheirConditionsAndMonthEndIsNinetyNine)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcNyukin>(IsEdit);
    TLK_TokuRec& r = host->FRec;
    r.CSTM_Rec.RCV_CLOSE1 = 0;
    r.CSTM_Rec.RCV_DAY1 = 0;
    page->DspKoumoku(r);
    EXPECT_FALSE(page->cmbSaito1->isEnabled());
    EXPECT_FALSE(page->edtKaisyuDay1->isEnabled());
    EXPECT_FALSE(page->edtSime2->isEnabled());
    EXPECT_EQ(page->cmbSaito1->ItemIndex(), -1);
    // A second condition stored without a first is shown with its day and
    // month open; its closing day follows the first.
    r.CSTM_Rec.RCV_CLOSE2 = 15;
    r.CSTM_Rec.RCV_DAY2 = 10;
    r.CSTM_Rec.RCV_SIGHT2 = 1;
    page->DspKoumoku(r);
    EXPECT_EQ(page->edtSime2->Text().trimmed(), QStringLiteral("15"));
    EXPECT_EQ(page->edtKaisyuDay2->Text().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(page->cmbSaito2->ItemIndex(), 1);
    EXPECT_TRUE(page->edtKaisyuDay2->isEnabled());
    EXPECT_TRUE(page->cmbSaito2->isEnabled());
    EXPECT_FALSE(page->edtSime2->isEnabled());
    r.CSTM_Rec.RCV_CLOSE2 = 0;
    r.CSTM_Rec.RCV_DAY2 = 0;
    r.CSTM_Rec.RCV_SIGHT2 = 0;
    page->DspKoumoku(r);

    // 20 and Enter: stored, the collection day becomes the month end, and
    // the focus goes on to the month list the page has just opened.
    Enter(page->edtSime1);
    RcKeys::Type(QStringLiteral("20"));
    RcKeys::Key(Qt::Key_Return);
    RcKeys::Process();
    EXPECT_EQ(r.CSTM_Rec.RCV_CLOSE1, 20);
    EXPECT_EQ(r.CSTM_Rec.RCV_DAY1, 99);
    EXPECT_EQ(page->edtKaisyuDay1->Text(), QStringLiteral("末"));
    EXPECT_TRUE(page->cmbSaito1->isEnabled());
    EXPECT_EQ(RcKeys::Focus(), page->cmbSaito1);
    page->cmbSaito1->SetItemIndex(1);
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_SIGHT1, 1);
    EXPECT_EQ(RcKeys::Focus(), page->edtKaisyuDay1);
    EXPECT_EQ(page->edtKaisyuDay1->Text(), QStringLiteral("0")) << "entered, the month end reads 0";
    page->edtKaisyuDay1->SetText(QStringLiteral("10"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_DAY1, 10);

    // 31 or 0 as a closing day: the month end.
    for (const QString& typed : {QStringLiteral("31"), QStringLiteral("0")}) {
        r.CSTM_Rec.RCV_CLOSE1 = 25;
        page->DspKoumoku(r);
        EXPECT_EQ(page->edtSime1->Text(), QStringLiteral("25"));
        EXPECT_EQ(page->cmbSaito1->Text(), QStringLiteral("翌月"));
        EXPECT_EQ(page->edtKaisyuDay1->Text(), QStringLiteral("10"));
        Enter(page->edtSime1);
        page->edtSime1->SetText(typed);
        Enter(page->edtTegata);
        EXPECT_EQ(r.CSTM_Rec.RCV_CLOSE1, 99) << typed.toStdString();
        EXPECT_EQ(page->edtSime1->Text(), QStringLiteral("末"));
    }

    // The second condition: set, then cleared by a blank closing day.
    Enter(page->edtSime2);
    RcKeys::Type(QStringLiteral("15"));
    Enter(page->edtTegata);
    EXPECT_EQ(r.CSTM_Rec.RCV_CLOSE2, 15);
    EXPECT_EQ(r.CSTM_Rec.RCV_DAY2, 99);
    EXPECT_TRUE(page->cmbSaito2->isEnabled());
    r.CSTM_Rec.RCV_SIGHT2 = 2;
    Enter(page->edtSime2);
    page->edtSime2->SetText(QString());
    Enter(page->edtTegata);
    EXPECT_EQ(r.CSTM_Rec.RCV_CLOSE2, 0);
    EXPECT_EQ(r.CSTM_Rec.RCV_SIGHT2, 0);
    EXPECT_EQ(r.CSTM_Rec.RCV_DAY2, 0);
    EXPECT_FALSE(page->edtKaisyuDay2->isEnabled());

    // F1 in a closing day: the value on entry.
    Enter(page->edtSime1);
    page->edtSime1->SetText(QStringLiteral("5"));
    RcKeys::Key(Qt::Key_F1);
    EXPECT_EQ(r.CSTM_Rec.RCV_CLOSE1, 99);
    EXPECT_EQ(page->edtSime1->Text(), QStringLiteral("末"));

    // The bill term.
    Enter(page->edtTegata);
    page->edtTegata->SetText(QStringLiteral("120"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_DRFT_DAY, 120);
}

TEST_F(QBRCCSTMNYUKINTest, RatiosLeaveTheRemainderToBills)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcNyukin>(IsEdit);
    TLK_TokuRec& r = host->FRec;
    EXPECT_FALSE(page->pnlRit->isVisible()) << "decided by amount";
    page->rbRcvRit->click();
    EXPECT_EQ(r.CSTM_Rec.IS_RCV_RATE, 1);
    EXPECT_TRUE(page->pnlRit->isVisible());
    EXPECT_FALSE(page->pnlGak->isVisible());
    EXPECT_EQ(page->edtRit2->Text(), QStringLiteral("100"));
    EXPECT_EQ(page->pnlRit4->Caption(), QStringLiteral("0"));

    // Cash 100 with deposit 100: refused, silently, the value back.
    Enter(page->edtRit1);
    page->edtRit1->SetText(QStringLiteral("100"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(RcKeys::Focus(), page->edtRit1);
    EXPECT_EQ(page->edtRit1->Text(), QStringLiteral("0"));
    EXPECT_EQ(r.CSTM_Rec.RCV_1111_RIT, 0);
    EXPECT_TRUE(FMessages.isEmpty());

    // Deposit 50 (bills 50), then cash 30 (bills 20).
    Enter(page->edtRit2);
    page->edtRit2->SetText(QStringLiteral("50"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_1112_RIT, 5000);
    EXPECT_EQ(r.CSTM_Rec.RCV_DRFT_RIT, 5000);
    Enter(page->edtRit1);
    page->edtRit1->SetText(QStringLiteral("30"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(RcKeys::Focus(), page->edtRit2);
    EXPECT_EQ(r.CSTM_Rec.RCV_1111_RIT, 3000);
    EXPECT_EQ(r.CSTM_Rec.RCV_DRFT_RIT, 2000);
    Enter(page->edtRit3);
    // Automatic 30 is refused, 20 leaves bills 0.
    page->edtRit3->SetText(QStringLiteral("30"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(RcKeys::Focus(), page->edtRit3);
    EXPECT_EQ(r.CSTM_Rec.RCV_AUTO_RIT, 0);
    page->edtRit3->SetText(QStringLiteral("20"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_AUTO_RIT, 2000);
    EXPECT_EQ(r.CSTM_Rec.RCV_DRFT_RIT, 0);
    EXPECT_EQ(page->pnlRit4->Caption(), QStringLiteral("0"));
    // Cash down to 10: bills 20.
    Enter(page->edtRit1);
    page->edtRit1->SetText(QStringLiteral("10"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_1111_RIT, 1000);
    EXPECT_EQ(r.CSTM_Rec.RCV_DRFT_RIT, 2000);
    EXPECT_EQ(page->pnlRit4->Caption(), QStringLiteral("20"));

    // By amount: the limit, the methods (position + 1), F1 in a list.
    page->rbRcvGak->click();
    EXPECT_TRUE(page->pnlGak->isVisible());
    Enter(page->edtMaxGak);
    page->edtMaxGak->SetText(QStringLiteral("100000"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_MAX_GAK, Currency(100000));
    EXPECT_EQ(page->pnlMaxGak->Caption(), QStringLiteral("100,000"));
    EXPECT_EQ(RcKeys::Focus(), page->cmbRcvhou1);
    page->cmbRcvhou1->SetItemIndex(0);
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.KND_RCV1, 1);
    page->cmbOverPaySelKnd->SetItemIndex(1);
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.RCV_OVERPAYSELKND, 1);
    page->cmbRcvhou2->SetItemIndex(3);
    RcKeys::Key(Qt::Key_F1);
    EXPECT_EQ(r.CSTM_Rec.KND_RCV2, 2);
    EXPECT_EQ(page->cmbRcvhou2->Text(), QStringLiteral("預金入金"));

    // Fee and holiday groups.
    page->rbTouho->click();
    EXPECT_EQ(r.CSTM_Rec.IS_RCV_AITE_CHARGE, 0);
    page->rbZenEigyo->click();
    EXPECT_EQ(r.CSTM_Rec.KND_RCV_HOLIDAY, 1);
    page->rbYokuEigyo->click();
    EXPECT_EQ(r.CSTM_Rec.KND_RCV_HOLIDAY, 2);
}

TEST_F(QBRCCSTMNYUKINTest, SupplierPageHasOneConditionAndTheFeeCalculation)
{
    auto [host, page] = Open<TSiireTestHost, TFRMRcCstmPay>(IsNew);
    TLK_SiireRec& r = host->FRec;
    EXPECT_EQ(page->edtSime2, nullptr);
    EXPECT_EQ(page->edtSime->Text(), QStringLiteral("末"));
    EXPECT_EQ(page->edtPayDay->Text(), QStringLiteral("末"));
    EXPECT_TRUE(page->rbTouho->Checked()) << "a new supplier: the fee is ours";
    EXPECT_FALSE(page->cmbFEECALCKND->isEnabled());
    EXPECT_EQ(page->cmbFEECALCKND->ItemIndex(), -1);

    r.CSTM_Rec.FEECALCKND = 2;
    page->rbSenpo->click();
    EXPECT_EQ(r.CSTM_Rec.IS_PAY_AITE_CHARGE, 1);
    EXPECT_TRUE(page->cmbFEECALCKND->isEnabled());
    EXPECT_EQ(page->cmbFEECALCKND->Text(), QStringLiteral("以上手数料加算型"));
    EXPECT_TRUE(host->GuideMessage().contains(QStringLiteral("振込手数料")));
    page->rbTouho->click();
    EXPECT_EQ(page->cmbFEECALCKND->ItemIndex(), -1);
    EXPECT_EQ(r.CSTM_Rec.FEECALCKND, 2) << "the stored kind stays";
    page->rbSenpo->click();
    Enter(page->cmbFEECALCKND);
    page->cmbFEECALCKND->SetItemIndex(1);
    Enter(page->edtSime);
    EXPECT_EQ(r.CSTM_Rec.FEECALCKND, 1);

    page->rbDensin->click();
    EXPECT_EQ(r.CSTM_Rec.KND_FURIKOMI, 1);

    // The payment day typed; the ratios through the supplier's check.
    Enter(page->edtPayDay);
    page->edtPayDay->SetText(QStringLiteral("25"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.PAY_DAY, 25);
    page->rbPayRit->click();
    Enter(page->edtRit3);
    page->edtRit3->SetText(QStringLiteral("1"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.PAY_AUTO_RIT, 0) << "deposit 100 leaves nothing";
    Enter(page->edtRit2);
    page->edtRit2->SetText(QStringLiteral("60"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.PAY_DRFT_RIT, 4000);

    // The explanation window: its 22 lines, closed by its button.
    const QStringList lines = TFMQBCSTMBTBKFE::GuideLines();
    EXPECT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.at(2), QStringLiteral("　　　　          10,000円～　　　　　　　　              315円"));
    TFMQBCSTMBTBKFE guide(page);
    QTimer::singleShot(0, [&guide] {
        EXPECT_TRUE(WaitForWindowActive(&guide));
        EXPECT_EQ(guide.btnClose->Caption(), QStringLiteral("閉じる"));
        EXPECT_EQ(guide.lblGuide->x() + guide.lblGuide->width(), guide.btnClose->x() + guide.btnClose->width());
        guide.btnClose->click();
    });
    guide.ShowModal();
    EXPECT_FALSE(guide.isVisible());
}

// Every closing and settlement day of both pages reads a stored month end
// as 0 while it has the focus and "末" again when it is left as it stands
// (the month end kept); it takes a day typed over it; 0 typed is the month
// end again.
TEST_F(QBRCCSTMNYUKINTest, MonthEndReadsZeroWhileTheDayIsEntered)
{
    auto [toku, tokuPage] = Open<TTokuTestHost, TFRMRcNyukin>(IsEdit);
    TLK_TokuRec& t = toku->FRec;
    t.CSTM_Rec.RCV_CLOSE1 = t.CSTM_Rec.RCV_DAY1 = t.CSTM_Rec.RCV_CLOSE2 = t.CSTM_Rec.RCV_DAY2 = 99;
    tokuPage->DspKoumoku(t);
    struct Case {
        const char* Name;
        TssEdit* Edit;
        int32_t* Stored;
        QWidget* Next;  // somewhere else on the page
    };
    const std::vector<Case> tokuCases = {
        {"edtSime1", tokuPage->edtSime1, &t.CSTM_Rec.RCV_CLOSE1, tokuPage->edtTegata},
        {"edtKaisyuDay1", tokuPage->edtKaisyuDay1, &t.CSTM_Rec.RCV_DAY1, tokuPage->edtTegata},
        {"edtSime2", tokuPage->edtSime2, &t.CSTM_Rec.RCV_CLOSE2, tokuPage->edtTegata},
        {"edtKaisyuDay2", tokuPage->edtKaisyuDay2, &t.CSTM_Rec.RCV_DAY2, tokuPage->edtTegata},
    };
    // Into the edit as Tab or Enter bring the focus.
    auto byKey = [](QWidget* W) {
        if (auto* f = dynamic_cast<TFMWGPR_001*>(W->window()))
            f->SetLastKey(0);
        W->setFocus(Qt::TabFocusReason);
        RcKeys::Process();
    };
    auto run = [byKey](const std::vector<Case>& Cases) {
        for (const Case& c : Cases) {
            SCOPED_TRACE(c.Name);
            ASSERT_TRUE(c.Edit->isEnabled());
            EXPECT_EQ(c.Edit->Text(), QStringLiteral("末"));
            byKey(c.Edit);
            EXPECT_EQ(RcKeys::Focus(), c.Edit);
            EXPECT_EQ(c.Edit->Text(), QStringLiteral("0")) << "0 is the month end while typing";
            EXPECT_EQ(c.Edit->selectedText(), QStringLiteral("0")) << "ready to be typed over";
            // Left as it stands: not refused, the month end kept.
            Enter(c.Next);
            EXPECT_EQ(RcKeys::Focus(), c.Next);
            EXPECT_EQ(*c.Stored, 99);
            EXPECT_EQ(c.Edit->Text(), QStringLiteral("末"));
            // A day typed over it, then 0: the month end again.
            Enter(c.Edit);
            c.Edit->selectAll();
            RcKeys::Type(QStringLiteral("15"));
            EXPECT_EQ(c.Edit->Text(), QStringLiteral("15"));
            Enter(c.Next);
            EXPECT_EQ(*c.Stored, 15);
            EXPECT_EQ(c.Edit->Text(), QStringLiteral("15"));
            Enter(c.Edit);
            c.Edit->selectAll();
            RcKeys::Type(QStringLiteral("0"));
            Enter(c.Next);
            EXPECT_EQ(*c.Stored, 99);
            EXPECT_EQ(c.Edit->Text(), QStringLiteral("末"));
            // A digit typed after the 0 (a click put the caret behind it)
            // gives that day.
            Enter(c.Edit);
            c.Edit->deselect();
            c.Edit->end(false);
            RcKeys::Type(QStringLiteral("7"));
            EXPECT_EQ(c.Edit->Text(), QStringLiteral("07"));
            Enter(c.Next);
            EXPECT_EQ(*c.Stored, 7);
        }
    };
    run(tokuCases);
    EXPECT_TRUE(FMessages.isEmpty());

    auto [sire, sirePage] = Open<TSiireTestHost, TFRMRcCstmPay>(IsEdit);
    TLK_SiireRec& r = sire->FRec;
    r.CSTM_Rec.PAY_CLOSE = r.CSTM_Rec.PAY_DAY = 99;
    sirePage->DspKoumoku(r);
    run({{"edtSime", sirePage->edtSime, &r.CSTM_Rec.PAY_CLOSE, sirePage->edtTegata},
         {"edtPayDay", sirePage->edtPayDay, &r.CSTM_Rec.PAY_DAY, sirePage->edtTegata}});
}
