// The invoicing page driven by keys: the own accounts and the standard
// invoice style, the print choices, and the billing party that must bill
// itself and, when typed anew, lie in the user's link group.
#include "masters/QBRCCSTMSEIKYU.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "masters/RcCstmTabHost.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBTextUtils.h"

#include <QTest>

class QBRCCSTMSEIKYUTest : public RcTabTest {
protected:
    void AddCustomer(int Code, const QString& Name, const QString& Branch, int BilCode, int Link)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, BIL_CSTM_CD) VALUES (:C, :N, :B, :P)"),
             {Code, Name, Branch, BilCode});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, 1)"), {Code});
        if (Link != -1)
            Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (:L, :C, 1)"), {Link, Code});
    }
};

TEST_F(QBRCCSTMSEIKYUTest, AccountsFollowTheStandardStyleOrTheCustomersChoice)
{
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO) VALUES (3, '青葉銀行', 1, '1234567')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO) VALUES (5, '若草信金', 2, '7654321')"));
    auto [host, page] = Open<TTokuTestHost, TFRMRcSeikyu>(IsEdit);
    TLK_TokuRec& r = host->FRec;
    r.BIL_JISYA_BANK1_SEQ = 3;
    r.BIL_JISYA_BANK2_SEQ = 5;
    r.CSTM_Rec.BIL_BANK_NO1 = 5;
    r.CSTM_Rec.BIL_BANK_NO2 = 7; // no longer an own account
    r.CSTM_Rec.IS_BANK_KOBETU = 1;
    page->DspKoumoku(r);
    EXPECT_EQ(page->cmbFuriKouza1->Items().size(), 3) << "two accounts and the empty item";
    EXPECT_EQ(page->cmbFuriKouza1->ItemIndex(), 1);
    EXPECT_EQ(page->cmbFuriKouza2->ItemIndex(), 2);
    EXPECT_TRUE(page->cmbFuriKouza2->Text().isEmpty());
    EXPECT_TRUE(page->pnlKouza->isEnabled());

    // Leaving the list on the empty item stores 0; another account its number.
    Enter(page->cmbFuriKouza2);
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.BIL_BANK_NO2, 0);
    EXPECT_EQ(RcKeys::Focus(), page->cmbFuriKouza3);
    page->cmbFuriKouza3->SetItemIndex(0);
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.BIL_BANK_NO3, 3);

    // Back to the standard style: its accounts, the lists closed.
    page->rbJisyaYes->click();
    EXPECT_EQ(r.CSTM_Rec.IS_BANK_KOBETU, 0);
    EXPECT_EQ(r.CSTM_Rec.BIL_BANK_NO1, 3);
    EXPECT_EQ(r.CSTM_Rec.BIL_BANK_NO2, 5);
    EXPECT_EQ(r.CSTM_Rec.BIL_BANK_NO3, 0);
    EXPECT_FALSE(page->pnlKouza->isEnabled());

    // The print choices.
    r.IS_PRT_BIL_HIKAE = 1;
    page->DspKoumoku(r);
    EXPECT_TRUE(page->cbSoufuyou->isEnabled());
    page->cbSoufuyou->click();
    EXPECT_EQ(r.CSTM_Rec.IS_BIL_SOFU_PRT, 0);
    page->rbPrnNo->click();
    EXPECT_EQ(r.CSTM_Rec.IS_BIL_PRT, 0);
    EXPECT_FALSE(page->cbSoufuyou->isEnabled());
    page->rbPrnYes->click();
    r.IS_PRT_BIL_HIKAE = 0;
    page->DspKoumoku(r);
    EXPECT_FALSE(page->cbSoufuyou->isEnabled()) << "no file copies, no choice";

    // The transfer request: its account and kana only while it is printed.
    EXPECT_FALSE(page->cmbIraiKouza->isEnabled());
    page->rbIraiYes->click();
    EXPECT_EQ(r.CSTM_Rec.IS_FURIKOMI_IRAI_PRT, 1);
    EXPECT_TRUE(page->edtIrainin->isEnabled());
    Enter(page->edtIrainin);
    RcKeys::Type(QStringLiteral("ｱｵｿﾞﾗｼｮｳｼﾞ"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(FixedToStr(r.CSTM_Rec.FURIKOMI_IRAI_KANA), QStringLiteral("ｱｵｿﾞﾗｼｮｳｼﾞ"));

    // A company without accounts: only the empty item.
    Exec(QStringLiteral("DELETE FROM QB_BANKMSTR"));
    page->DspKoumoku(r);
    EXPECT_EQ(page->cmbIraiKouza->Items(), QStringList{QString()});
}

TEST_F(QBRCCSTMSEIKYUTest, BillingPartyMustBillItselfAndBeVisibleWhenTypedAnew)
{
    AddCustomer(40, QStringLiteral("親商事"), QString(), 40, -1);             // outside group 5
    AddCustomer(41, QStringLiteral("子商店"), QString(), 40, 5);              // billed to 40
    AddCustomer(42, QStringLiteral("本社"), QStringLiteral("東京"), 42, 5); // bills itself, group 5
    TLK_EXEINFO.LinkCd = 5;
    auto [host, page] = Open<TTokuTestHost, TFRMRcSeikyu>(IsEdit);
    TLK_TokuRec& r = host->FRec;
    r.CSTM_Rec.QB_TOKU_CD = 43;
    page->DspKoumoku(r);
    Enter(page->edtOyaCode);
    EXPECT_EQ(host->btnF2->Caption().trimmed(), QStringLiteral("一覧"));

    // A child customer: refused, the focus stays, the last key is reset.
    RcKeys::Type(QStringLiteral("41"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(RcKeys::Focus(), page->edtOyaCode);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 0);
    EXPECT_TRUE(page->edtOyaCode->Text().isEmpty()) << "the stored party shown again";
    EXPECT_EQ(host->LastKey(), 0);
    // A billing party outside the group, typed anew: refused.
    RcKeys::Type(QStringLiteral("40"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 0);
    // Within the group: taken with its name.
    page->edtOyaCode->SetText(QStringLiteral("42"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 42);
    EXPECT_EQ(page->pnlOyaName->Caption(), QStringLiteral("本社／東京"));
    EXPECT_EQ(page->edtOyaCode->Text(), QStringLiteral("000042"));
    EXPECT_FALSE(host->btnF2->isEnabled()) << "F2 cleared once the field is left";

    // Stored already: accepted again without the group restriction.
    r.CSTM_Rec.BIL_CSTM_CD = 40;
    page->DspKoumoku(r);
    Enter(page->edtOyaCode);
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 40);
    EXPECT_EQ(r.BIL_TOKU_NM, QStringLiteral("親商事"));

    // Cleared: the customer bills itself.
    Enter(page->edtOyaCode);
    page->edtOyaCode->SetText(QString());
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 0);
    EXPECT_TRUE(r.BIL_TOKU_NM.isEmpty());
    EXPECT_TRUE(page->pnlOyaName->Caption().isEmpty());

    // F2: the list of the customers that bill themselves; the choice is
    // taken at once.
    QBReportCondsPickList = [](const QString& List, TComponent*, QString& Code) {
        EXPECT_EQ(List, QStringLiteral("TFMQBSLTOKU/OYA"));
        Code = QStringLiteral("42");
        return 13;
    };
    Enter(page->edtOyaCode);
    RcKeys::Key(Qt::Key_F2);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 42);
    EXPECT_EQ(RcKeys::Focus(), page->edtOyaCode);
    // Cancelled: only the focus comes back.
    QBReportCondsPickList = [](const QString&, TComponent*, QString&) { return 3; };
    RcKeys::Key(Qt::Key_F2);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 42);
    // Cancelled with a code typed: the code stays as typed.
    Enter(page->edtOyaCode);
    page->edtOyaCode->SetText(QStringLiteral("7"));
    RcKeys::Key(Qt::Key_F2);
    EXPECT_EQ(page->edtOyaCode->Text().trimmed(), QStringLiteral("7")) << "still typed";
    EXPECT_EQ(RcKeys::Focus(), page->edtOyaCode);
    // A click on 一覧 leaves the code first: the emptied code is stored
    // before the list opens.
    page->edtOyaCode->SetText(QString());
    QTest::mouseClick(page->btnSeikyusaki, Qt::LeftButton);
    RcKeys::Process();
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 0) << "the exit ran first";
    EXPECT_EQ(RcKeys::Focus(), page->edtOyaCode);

    // View only: the page and its list button are off.
    page->SetDspKoumokuEnabled(r);
    EXPECT_FALSE(page->edtOyaCode->isEnabled());
    EXPECT_FALSE(page->btnSeikyusaki->isEnabled());
}

// A customer viewed and then modified: the page is kept between customers,
// so the input mode switches the list button on again (left off by the view,
// the billing party's list would never come back in this window); F2 is
// offered as "一覧" and opens it.
TEST_F(QBRCCSTMSEIKYUTest, AViewedCustomerModifiedGetsItsListButtonBack)
{
    AddCustomer(42, QStringLiteral("本社"), QString(), 42, -1);
    auto [host, page] = Open<TTokuTestHost, TFRMRcSeikyu>(IsDsp);
    TLK_TokuRec& r = host->FRec;
    r.CSTM_Rec.QB_TOKU_CD = 43;
    EXPECT_FALSE(page->btnSeikyusaki->isEnabled());

    host->DM->iMode = IsEdit;
    page->DspKoumoku(r);
    page->SetInpKoumokuEnabled(r);
    EXPECT_TRUE(page->edtOyaCode->isEnabled());
    EXPECT_TRUE(page->btnSeikyusaki->isEnabled());
    int lists = 0;
    QBReportCondsPickList = [&lists](const QString&, TComponent*, QString& Code) {
        ++lists;
        Code = QStringLiteral("42");
        return 13;
    };
    Enter(page->edtOyaCode);
    EXPECT_EQ(host->btnF2->Caption().trimmed(), QStringLiteral("一覧"));
    RcKeys::Key(Qt::Key_F2);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(r.CSTM_Rec.BIL_CSTM_CD, 42);
}
