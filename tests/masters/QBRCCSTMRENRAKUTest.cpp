// The contact pages driven by keys: each field stored on exit with its
// limit, F1 putting the entry value back, the postal code storing the first
// address line with it, and the contact-method boxes stored on click.
#include "masters/QBRCCSTMRENRAKU.h"
#include "masters/QBRCCSTMRENRAKUS.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssIme.h"
#include "controls/ssPostEdit.h"
#include "masters/RcCstmTabHost.h"
#include "shell/QBTextUtils.h"

class QBRCCSTMRENRAKUTest : public RcTabTest {
protected:
    // The title is free text, mostly kanji: coming from the contact-method
    // boxes, which close the input method, the title box opens it, and it
    // does so on every entry, also after the user closed it there.
    template <class THost, class TPage>
    void TitleOpensTheInputMethod(const char* Side)
    {
        SCOPED_TRACE(Side);
        auto [host, page] = Open<THost, TPage>(IsEdit);
        for (int pass = 0; pass < 2; ++pass) {
            Enter(page->chkEmail);
            EXPECT_FALSE(TssIme(page->chkEmail).IsImeOpen());
            Enter(page->cmbSenpoKatagaki);
            ASSERT_TRUE(page->cmbSenpoKatagaki->hasFocus());
            EXPECT_TRUE(TssIme(page->cmbSenpoKatagaki).IsImeOpen()) << "entry " << pass + 1;
            SetWindowImeMode(page->cmbSenpoKatagaki, TImeMode::imClose);
        }
        Enter(page->edtSenpoTel1);
        EXPECT_FALSE(TssIme(page->edtSenpoTel1).IsImeOpen()) << "a half-width field keeps it closed";
    }
};

TEST_F(QBRCCSTMRENRAKUTest, FieldsAreStoredOnExitAndF1PutsThemBack)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcRenraku>(IsEdit);
    StrToFixed(host->FRec.CSTM_Rec.TEL1, 20, QStringLiteral("03-1111-2222"));
    StrToFixed(host->FRec.CSTM_Rec.POST_NO, 10, QStringLiteral("100-0001"));
    StrToFixed(host->FRec.CSTM_Rec.ADDRESS1, 40, QStringLiteral("東京都千代田区"));
    host->FRec.CSTM_Rec.IS_FAX = 1;
    page->DspKoumoku(host->FRec);
    EXPECT_EQ(page->edtTel1->Text(), QStringLiteral("03-1111-2222"));
    EXPECT_EQ(page->edtURL->Text(), QStringLiteral("http://")) << "the new partner's default";
    EXPECT_TRUE(page->chkFax->Checked());
    EXPECT_FALSE(page->chkTel->Checked());

    // Address lines 2 and 3, Enter moves on and stores.
    Enter(page->edtAdrs2);
    RcKeys::Type(QStringLiteral("丸の内一丁目"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(RcKeys::Focus(), page->edtAdrs3);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.ADDRESS2), QStringLiteral("丸の内一丁目"));

    // F1 in the telephone: the number on entry, nothing stored.
    Enter(page->edtTel1);
    page->edtTel1->selectAll();
    RcKeys::Type(QStringLiteral("0120"));
    RcKeys::Key(Qt::Key_F1);
    EXPECT_EQ(page->edtTel1->Text(), QStringLiteral("03-1111-2222"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.TEL1), QStringLiteral("03-1111-2222"));
    EXPECT_TRUE(page->edtAdrs3->hasFocus()) << "F1 goes back one field";

    // A home page of more than 128 characters cannot be typed.
    Enter(page->edtURL);
    page->edtURL->selectAll();
    RcKeys::Type(QString(130, QLatin1Char('a')));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.URL).size(), 128);

    // The contact person's title is free text from the list.
    Enter(page->cmbSenpoKatagaki);
    page->cmbSenpoKatagaki->SetText(QStringLiteral("営業課長"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.AITE_POSITION_NM), QStringLiteral("営業課長"));
    EXPECT_EQ(RcKeys::Focus(), page->edtSenpoName);

    // Contact methods on click.
    page->chkTel->click();
    EXPECT_EQ(host->FRec.CSTM_Rec.IS_TEL, 1);
    page->chkFax->click();
    EXPECT_EQ(host->FRec.CSTM_Rec.IS_FAX, 0);
}

TEST_F(QBRCCSTMRENRAKUTest, PostalCodeStoresTheFirstAddressLineWithIt)
{
    // With the first line empty the postal-code field fills it from its
    // dictionary without a question; the record gets both.
    auto [host, page] = Open<TSiireTestHost, TFRMRcRenrakuS>(IsNew);
    Enter(page->edtYubin);
    page->edtYubin->SetZip7(QStringLiteral("1500001"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.POST_NO), QStringLiteral("150-0001"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.ADDRESS1), page->edtAdrs1->Text());
    const QString line1 = page->edtAdrs1->Text();

    // F1 in the code: the code on entry, the address as stored.
    page->edtAdrs1->SetText(QString());
    Enter(page->edtYubin);
    page->edtYubin->SetZip7(QStringLiteral("1000001"));
    RcKeys::Key(Qt::Key_F1);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.POST_NO), QStringLiteral("150-0001"));
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.ADDRESS1), line1);
    EXPECT_EQ(page->edtYubin->Zip7(), QStringLiteral("150-0001"));
    EXPECT_EQ(page->edtAdrs1->Text(), line1);

    // View only: nothing takes input.
    page->SetDspKoumokuEnabled(host->FRec);
    EXPECT_FALSE(page->edtAdrs2->isEnabled());
}

TEST_F(QBRCCSTMRENRAKUTest, ContactPersonTitleOpensTheInputMethodOnEntry)
{
    TitleOpensTheInputMethod<TTokuTestHost, TFRMRcRenraku>("customer");
    TitleOpensTheInputMethod<TSiireTestHost, TFRMRcRenrakuS>("supplier");
}
