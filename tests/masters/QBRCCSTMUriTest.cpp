// The trade-terms pages driven by keys: the opening balance that the
// current balance follows, the unit-price rate and its box, the lists with
// F1, the memo lines, the receivable-class history and the supplier page's
// differences.
#include "masters/QBRCCSTMKai.h"
#include "masters/QBRCCSTMUri.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssIme.h"
#include "masters/RcCstmTabHost.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBTextUtils.h"

class QBRCCSTMUriTest : public RcTabTest {};

TEST_F(QBRCCSTMUriTest, OpeningBalanceCarriesTheCurrentBalanceForANewCustomer)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcCstmUri>(IsNew);
    EXPECT_TRUE(page->pnlZan->isEnabled());
    Enter(page->edtUriZan);
    RcKeys::Type(QStringLiteral("50000"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.START_UR_ZAN, Currency(50000));
    EXPECT_EQ(host->FRec.CSTM_Rec.UR_ZAN, Currency(50000));
    EXPECT_EQ(RcKeys::Focus(), page->edtYosinGak);
    Enter(page->edtUriZan);
    page->edtUriZan->SetText(QStringLiteral("30000"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.START_UR_ZAN, Currency(30000));
    EXPECT_EQ(host->FRec.CSTM_Rec.UR_ZAN, Currency(30000));
    EXPECT_EQ(page->edtSaiken->Text(), QStringLiteral("30,000"));

    // The credit limit.
    RcKeys::Type(QStringLiteral("1000000"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.MAX_SAIKEN_GAK, Currency(1000000));

    // A stored customer shows the current balance, which cannot be entered.
    host->DM->iMode = IsEdit;
    host->FRec.CSTM_Rec.UR_ZAN = Currency(12345);
    host->FRec.CSTM_Rec.UR_DRFT_ZAN = Currency(5);
    page->DspKoumoku(host->FRec);
    EXPECT_EQ(page->edtUriZan->Text(), QStringLiteral("12,345"));
    EXPECT_FALSE(page->pnlZan->isEnabled());
    EXPECT_EQ(page->edtSaiken->Text(), QStringLiteral("12,350"));
}

TEST_F(QBRCCSTMUriTest, RateListsAndMemoLines)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcCstmUri>(IsEdit);
    EXPECT_FALSE(page->ChkTanka->Checked());
    EXPECT_FALSE(page->edtRitu->isEnabled());
    page->ChkTanka->click();
    EXPECT_EQ(host->FRec.CSTM_Rec.IS_USE_PRC_RIT, 1);
    EXPECT_TRUE(page->edtRitu->isEnabled());
    EXPECT_EQ(page->edtRitu->Text(), QStringLiteral("100"));
    Enter(page->edtRitu);
    page->edtRitu->SetText(QStringLiteral("80"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.PRC_RIT, 8000);
    // Blank is 100 %.
    Enter(page->edtRitu);
    page->edtRitu->SetText(QString());
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.PRC_RIT, 10000);
    EXPECT_EQ(page->edtRitu->Text(), QStringLiteral("100"));
    // Unticking resets the rate and closes the field.
    host->FRec.CSTM_Rec.PRC_RIT = 7000;
    page->DspKoumoku(host->FRec);
    page->ChkTanka->click();
    EXPECT_EQ(host->FRec.CSTM_Rec.IS_USE_PRC_RIT, 0);
    EXPECT_EQ(host->FRec.CSTM_Rec.PRC_RIT, 10000);
    EXPECT_TRUE(page->edtRitu->Text().isEmpty());
    EXPECT_FALSE(page->edtRitu->isEnabled());

    // Lists store the position; F1 after a change shows the old one.
    Enter(page->cmbTenka);
    page->cmbTenka->SetItemIndex(3);
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.KND_TOKU_CMTX_SHIFT, 3);
    Enter(page->cmbTaxHasu);
    page->cmbTaxHasu->SetItemIndex(5);
    RcKeys::Key(Qt::Key_F1);
    EXPECT_EQ(host->FRec.CSTM_Rec.KND_TOKU_CMTX_HASU, 0);
    EXPECT_EQ(page->cmbTaxHasu->ItemIndex(), 0);

    // Export trade, trade kinds.
    page->rbKaigai->click();
    EXPECT_EQ(host->FRec.CSTM_Rec.IS_TOKU_JAPAN, 0);
    page->ChkGenkin->click();
    EXPECT_EQ(host->FRec.CSTM_Rec.IS_USE_GENKIN, 0);

    // A memo line keeps 24 characters.
    Enter(page->edtMemo2);
    RcKeys::Type(QStringLiteral("月末締め翌月払いの約束で取引しているお客様ですね。"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.TOKU_MEMO2), QStringLiteral("月末締め翌月払いの約束で取引しているお客様ですね"));
}

TEST_F(QBRCCSTMUriTest, ReceivableClassHistoryKeepsSixTypedClasses)
{
    {
        auto [host, page] = Open<TTokuTestHost, TFRMRcCstmUri>(IsEdit);
        EXPECT_EQ(page->cmbSaikenKbn->Items().size(), 4);
        auto type = [&, page = page](const QString& Text) {
            Enter(page->cmbSaikenKbn);
            page->cmbSaikenKbn->SetText(Text);
            RcKeys::Key(Qt::Key_Return);
        };
        type(QStringLiteral("一般債権"));
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.SAIKEN_KBN), QStringLiteral("一般債権"));
        EXPECT_TRUE(page->SaikenRirekiList.isEmpty()) << "a fixed class is no history";
        for (int i = 1; i <= 7; ++i)
            type(QStringLiteral("区分%1").arg(i));
        EXPECT_EQ(page->SaikenRirekiList,
                  (QStringList{QStringLiteral("区分7"), QStringLiteral("区分6"), QStringLiteral("区分5"),
                               QStringLiteral("区分4"), QStringLiteral("区分3"), QStringLiteral("区分2")}));
        type(QStringLiteral("区分4"));
        EXPECT_EQ(page->SaikenRirekiList.first(), QStringLiteral("区分4"));
        EXPECT_EQ(page->SaikenRirekiList.size(), 6);
        EXPECT_EQ(page->cmbSaikenKbn->Items().size(), 10);
    }
    // The next screen finds the history in the company's settings.
    auto [host2, page2] = Open<TTokuTestHost, TFRMRcCstmUri>(IsEdit);
    EXPECT_EQ(page2->SaikenRirekiList.first(), QStringLiteral("区分4"));
    EXPECT_EQ(page2->cmbSaikenKbn->Items().at(4), QStringLiteral("区分4"));
}

// The receivable class takes 30 characters, whether half- or full-width;
// what is typed beyond them is refused.
TEST_F(QBRCCSTMUriTest, TheReceivableClassTakesThirtyCharactersOfEitherWidth)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcCstmUri>(IsEdit);
    const QString kanji = QStringLiteral("長期滞留債権回収見込額要確認先");
    const QString latin = QStringLiteral("ABCDEFGHIJKLMNO");
    const struct {
        QString Typed, Kept;
    } cases[] = {
        {kanji + kanji + QStringLiteral("残"), kanji + kanji},
        {latin + latin + QStringLiteral("Z"), latin + latin},
        {kanji + latin + QStringLiteral("XY"), kanji + latin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Enter(page->cmbSaikenKbn);
        page->cmbSaikenKbn->SetText(QString());
        RcKeys::Type(c.Typed);
        EXPECT_EQ(page->cmbSaikenKbn->Text(), c.Kept);
        RcKeys::Key(Qt::Key_Return);
        EXPECT_EQ(FixedToStr(host->FRec.CSTM_Rec.SAIKEN_KBN), c.Kept);
    }
}

// The receivable class is typed as free text, mostly kanji: its box opens
// the input method on entry, though the credit-limit edit before it closes it.
TEST_F(QBRCCSTMUriTest, TheReceivableClassOpensTheInputMethodOnEntry)
{
    auto [host, page] = Open<TTokuTestHost, TFRMRcCstmUri>(IsEdit);
    Enter(page->edtYosinGak);
    ASSERT_FALSE(TssIme(page->edtYosinGak).IsImeOpen()) << "the amount edit closes it";
    SetWindowImeMode(page->cmbSaikenKbn, TImeMode::imClose);
    Enter(page->cmbSaikenKbn);
    ASSERT_TRUE(page->cmbSaikenKbn->hasFocus());
    EXPECT_TRUE(TssIme(page->cmbSaikenKbn).IsImeOpen());
}

TEST_F(QBRCCSTMUriTest, SupplierPageHasOnlyItsFields)
{
    auto [host, page] = Open<TSiireTestHost, TFRMRcCstmKai>(IsNew);
    EXPECT_EQ(page->edtYosinGak, nullptr);
    EXPECT_EQ(page->cmbSaikenKbn, nullptr);
    EXPECT_EQ(page->cmbJigyo, nullptr);
    EXPECT_EQ(page->ChkTanka, nullptr);
    EXPECT_EQ(page->rbKaigai->Caption(), QStringLiteral("輸入"));
    Enter(page->edtKaiZan);
    RcKeys::Type(QStringLiteral("2000"));
    RcKeys::Key(Qt::Key_Return);
    EXPECT_EQ(host->FRec.CSTM_Rec.START_SI_ZAN, Currency(2000));
    EXPECT_EQ(host->FRec.CSTM_Rec.SI_ZAN, Currency(2000));
    EXPECT_EQ(RcKeys::Focus(), page->cmbTenka);
    page->SetDspKoumokuEnabled(host->FRec);
    EXPECT_FALSE(page->cmbTenka->isEnabled());
}
