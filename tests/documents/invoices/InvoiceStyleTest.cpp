// The invoice style selection: what it shows, what OK, a layout switch and
// the preview store, the trade-name groups and the bank accounts.
#include "InvoiceFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "documents/QBPRHARAIKOMI.h"
#include "documents/TDMQBSTFURIKOMI.h"
#include "documents/invoices/QBAPSeikyu.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/RadioButton.h"
#include "report/ssqrprntr.h"
#include "shell/QBPrintState.h"
#include "shell/QBMessage.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Tests on this fixture set the dialog's controls and lists directly, call its handlers, and then
// read the tables and the company ini back. Open builds the dialog without showing it. Questions
// the dialog asks are logged in Asked and answered with Answer, so no window waits for a user.
// Rows a test needs in another style kind have to be changed or inserted after SetUp and before
// Open, because LoadStyle reads them there.
class InvoiceStyle : public InvoiceFixture {
protected:
    // Turns the styles the base fixture made into kind 2, under which both sales and receipt trade
    // names are stored, and takes over the dialog's yes/no question.
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // update below would run on a half-made database.
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("UPDATE QB_BLSTYLE SET KND_BIL_STYLE = 2"));
        // The hook is static and the lambda holds this fixture, so it has to be taken out again
        // before the fixture object goes away. TearDown does that.
        TFMQBAPSeikyu::SetConfirmFunc([this](const QString& T) {
            Asked << T;
            return Answer;
        });
    }
    // The hooks are static and outlive a test, while their lambdas refer to this fixture or to
    // locals of a finished test body. They are cleared before the base class takes its own part
    // down. The colour hook is not among them, so the test that sets it clears it itself.
    void TearDown() override
    {
        TFMQBAPSeikyu::SetConfirmFunc(nullptr);
        TFMQBAPSeikyu::SetTestPrintFunc(nullptr);
        InvoiceFixture::TearDown();
    }
    // Sets up the dialog in the order it depends on: the layout and the update right first, then
    // the style rows, then LoadStyle, which fills the controls from those rows. Layout 0 is the
    // normal mode, in which LoadStyle picks the usual layout (iCurrLayout becomes kLayout). Any
    // other number limits the dialog to that layout. The caller owns the dialog, and tests that
    // need focus, mouse events or a settled window call show() themselves.
    std::unique_ptr<TFMQBAPSeikyu> Open(int Layout = 0, bool CanUpdate = true)
    {
        auto f = std::make_unique<TFMQBAPSeikyu>(nullptr);
        f->iLayout = Layout;
        f->iChangeLay = f->iCurrLayout = Layout;
        f->FIsCanUpdate = CanUpdate;
        f->EnsureStyleRows(0);
        f->LoadStyle();
        return f;
    }
    // Reads a single value as text. A NULL column comes out as an empty string, so a comparison
    // with QString() does not tell NULL from ''.
    QString Str(const QString& Sql, const QVariantList& V = {}) { return Scalar(Sql, V).toString(); }
    // Reads only the dialog's own ini section. The balance-update tick is kept in the section
    // TDMQBDMSEIKYU, so tests read that one with ReadCompanyIni directly.
    QString Ini(const char* Key) { return ReadCompanyIni(QStringLiteral("FMQBAPSeikyu"), QString::fromLatin1(Key)); }

    // Every question text in the order asked, so comparing the whole list also proves that nothing
    // else was asked.
    QStringList Asked;
    // Read at the moment of each question, so a test may change it after Open. GoogleTest makes a
    // new fixture object per test, which brings it back to true.
    bool Answer = true;
};

// Changes one control of each sort, presses OK and reads both rows of the usual layout: row 0, the
// style in force, and row 1, the layout's own row.
TEST_F(InvoiceStyle, OkStoresTheUsualStyleAndEveryRowOfItsLayout)
{
    auto f = Open();
    EXPECT_EQ(f->iCurrLayout, kLayout);
    EXPECT_EQ(f->CbxLayoutName->ItemIndex(), 0);
    EXPECT_EQ(f->edtZisha1->Text(), QStringLiteral("見本商事"));
    // The sales grid never offers the last sales kind.
    EXPECT_EQ(f->slTrdSeqUri, (QStringList{"10", "11"}));
    // The lists hold trade numbers as text, and the name lists run parallel to them: slDspNMUri[0]
    // belongs to trade 10 and slDspNMNyu[1] to trade 21. Later tests rely on these positions.
    EXPECT_EQ(f->slTrdSeqNyu, (QStringList{"20", "21", "22"}));
    f->edtZisha1->SetText(QStringLiteral("新見本商事"));
    f->chxZero->setChecked(false);
    f->rbKei3->SetChecked(true);
    f->chxIncludeNoBilPrt->setChecked(false);
    f->btnOKClick(nullptr);
    // 13 is the result of a completed OK. It is 0 while the dialog has not been finished and 3
    // after the cancel button.
    EXPECT_EQ(f->Retkey, 13);
    for (int seq : {0, 1}) {
        EXPECT_EQ(Str(QStringLiteral("SELECT JISYA_NM1 FROM QB_BLSTYLE WHERE BIL_SEQ = :S"), {seq}),
                  QStringLiteral("新見本商事"));
        // The column holds the opposite of the tick: chxZero was unticked above, and 1 is stored.
        EXPECT_EQ(Int(QStringLiteral("SELECT IS_ZERO_SUP FROM QB_BLSTYLE WHERE BIL_SEQ = :S"), {seq}), 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT KND_PRT_DENPYO_KEI FROM QB_BLSTYLE WHERE BIL_SEQ = :S"), {seq}), 3);
        EXPECT_EQ(Int(QStringLiteral("SELECT KND_BIL_STYLE FROM QB_BLSTYLE WHERE BIL_SEQ = :S"), {seq}), 2);
    }
    // The tick goes to the company ini rather than to a style row, which is why a failed save has
    // to be checked for it separately.
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TDMQBDMSEIKYU"), QStringLiteral("UpdNoBilPrt")), QStringLiteral("0"));
}

// A style row the database refuses is told with the store's own error
// code: 34 for a key violation while making the style row, 38 while
// saving the style; the save keeps nothing of its transaction.
TEST_F(InvoiceStyle, RefusedStoresNameTheirErrorCodes)
{
    std::vector<TQBMessageRequest> boxes;
    // The lambda collects the requests in a local vector and answers OK at once. The former hook
    // is kept so that it can be put back before the test ends.
    const TQBMessageDialogHook old = SetMessageDialogHook([&boxes](const TQBMessageRequest& R) {
        boxes.push_back(R);
        return dmrOk;
    });
    // Making style row 77 meets a key that already exists (row 0).
    Exec(QStringLiteral("CREATE TRIGGER T_BLSTYLE_INS_TEST FOR QB_BLSTYLE BEFORE INSERT AS BEGIN IF (NEW.BIL_SEQ = 77) "
                        "THEN INSERT INTO QB_BLSTYLE (BIL_SEQ) VALUES (0); END"));
    {
        auto f = Open();
        // Forgets anything raised while opening, so the count below belongs to EnsureStyleRows(77)
        // alone.
        boxes.clear();
        f->EnsureStyleRows(77);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text, QStringLiteral("すでに登録されています。"));
        EXPECT_EQ(boxes[0].ErrorCode, 34);
        // The print-settings row is still made.
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = 77")), 1);
    }
    // This one fires on any update of a style row, so the dialog can still insert and read but not
    // save. The text of the box is the same as before, and only the code 38 tells that the save
    // failed and not the making of a row.
    Exec(QStringLiteral("CREATE TRIGGER T_BLSTYLE_UPD_TEST FOR QB_BLSTYLE BEFORE UPDATE AS BEGIN "
                        "INSERT INTO QB_BLSTYLE (BIL_SEQ) VALUES (0); END"));
    auto f = Open();
    f->edtZisha1->SetText(QStringLiteral("新見本商事"));
    boxes.clear();
    // SaveStyle is called directly to see its return value, which btnOKClick does not pass on.
    EXPECT_FALSE(f->SaveStyle(0, f->iCurrLayout));
    SetMessageDialogHook(old);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("すでに登録されています。"));
    EXPECT_EQ(boxes[0].ErrorCode, 38);
    EXPECT_EQ(Str(QStringLiteral("SELECT JISYA_NM1 FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), QStringLiteral("見本商事"));
}

// Proves that it is the style kind that keeps names from being stored: a name is changed in the
// list although its group box is hidden, and still no group comes into being.
TEST_F(InvoiceStyle, StyleKindOneStoresNoTradeNameGroup)
{
    // Replaces the kind 2 from SetUp and has to come before Open, since the dialog takes the kind
    // over when it loads.
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET KND_BIL_STYLE = 1"));
    auto f = Open();
    EXPECT_TRUE(f->gbxTrdUri->isHidden());
    f->slDspNMUri[0] = QStringLiteral("お買上");
    ASSERT_TRUE(f->SaveStyle(0, f->iCurrLayout));
    // A maximum of 0 means that no style row at all points to a group.
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX(TRD_GR_SEQ) FROM QB_BLSTYLE")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME")), 0);
}

// Follows the group number through three saves. The highest number in use is 7, held by another
// document kind, so the first changed names get 8. Saving without a change keeps 8, and one
// further change gives 9, while the rows of 8 stay.
TEST_F(InvoiceStyle, AChangedNameMakesANewGroupAboveEveryDocumentsGroups)
{
    // A delivery-note group already uses number 7.
    Exec(QStringLiteral("INSERT INTO QB_TRADNAME (KND_DOC, TRD_GR_SEQ, TRADE_SEQ, DSP_NM_MEI) VALUES (1, 7, 10, 'x')"));
    auto f = Open();
    f->slDspNMUri[0] = QStringLiteral("お買上");
    f->slDspNMNyu[1] = QStringLiteral("手数料");
    ASSERT_TRUE(f->SaveStyle(0, f->iCurrLayout));
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_GR_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 1")), 8);
    EXPECT_EQ(Str(QStringLiteral("SELECT DSP_NM_MEI FROM QB_TRADNAME WHERE KND_DOC = 2 AND TRD_GR_SEQ = 8 AND "
                                 "TRADE_SEQ = 21")),
              QStringLiteral("手数料"));
    // Two rows, for trades 10 and 21: names left as they were get no row of their own.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME WHERE KND_DOC = 2 AND TRD_GR_SEQ = 8")), 2);
    // Unchanged names keep the group; the screen shows them again.
    auto g = Open();
    // value(0) gives an empty string if the list came back empty, so the test fails here and does
    // not read past its end.
    EXPECT_EQ(g->slDspNMUri.value(0), QStringLiteral("お買上"));
    ASSERT_TRUE(g->SaveStyle(0, g->iCurrLayout));
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_GR_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 1")), 8);
    // One changed name: the next group; the old one stays.
    g->slDspNMUri[1] = QStringLiteral("返品");
    ASSERT_TRUE(g->SaveStyle(0, g->iCurrLayout));
    EXPECT_EQ(Int(QStringLiteral("SELECT TRD_GR_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 1")), 9);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME WHERE KND_DOC = 2 AND TRD_GR_SEQ = 8")), 2);
    // The new group is complete in itself: the two names of group 8 are copied over and trade 11
    // is added, which makes three rows.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME WHERE KND_DOC = 2 AND TRD_GR_SEQ = 9")), 3);
}

// Saves a new choice of accounts and checks where it goes: to both style rows, and to customers
// without accounts of their own.
TEST_F(InvoiceStyle, BankAccountsGoToEveryStyleAndCustomersWithoutTheirOwn)
{
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_HIST_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO) VALUES "
                        "(5, 50, '見本銀行', 1, '1234567')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_HIST_SEQ, BANK_NAME, KND_YOKIN, KOUZA_NO) VALUES "
                        "(6, 60, '第二銀行', 2, '7654321')"));
    // Account 77 no longer exists.
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET BANK_SEQ1 = 5, BANK_SEQ2 = 77, BANK_SEQ3 = 6"));
    AddCstm(1);
    // IS_BANK_KOBETU = 1 marks a customer with accounts of its own. The number 9 matches none of
    // the accounts used here, so an overwrite would show at once.
    AddCstm(2, 20, 0, kPrev, QStringLiteral("IS_BANK_KOBETU = 1, BIL_BANK_NO1 = 9, BIL_BANK_NO3 = 9"));
    auto f = Open();
    // The list ends with "0" for the empty entry, so index 0 is account 5, index 1 account 6 and
    // index 2 no account. The boxes show these positions and not the account numbers.
    EXPECT_EQ(f->BankSeqList, (QStringList{"5", "6", "0"}));
    EXPECT_EQ(f->cbx1->ItemIndex(), 0);
    EXPECT_EQ(f->cbx2->ItemIndex(), 2); // the empty entry
    EXPECT_EQ(f->cbx3->ItemIndex(), 1);
    // Box 1 goes to the empty entry and box 3 to account 5. Box 2 is not touched: it already shows
    // the empty entry because account 77 was not found, and saving turns the stale 77 into 0.
    f->cbx1->SetItemIndex(2);
    f->cbx3->SetItemIndex(0);
    ASSERT_TRUE(f->SaveStyle(0, f->iCurrLayout));
    // Each account is stored with its history number, taken from the bank master. Account 5 gives
    // 5/50, and the empty entry gives 0/0.
    for (int seq : {0, 1})
        EXPECT_EQ(Str(QStringLiteral("SELECT BANK_SEQ1 || '/' || BANK_HIST_SEQ1 || ' ' || BANK_SEQ2 || '/' || "
                                     "BANK_HIST_SEQ2 || ' ' || BANK_SEQ3 || '/' || BANK_HIST_SEQ3 FROM QB_BLSTYLE "
                                     "WHERE BIL_SEQ = :S"),
                      {seq}),
                  QStringLiteral("0/0 0/0 5/50"));
    // Customer 1 has no accounts of its own and gets the three numbers of the style: 0, 0 and 5.
    EXPECT_EQ(Str(QStringLiteral("SELECT BIL_BANK_NO1 || ' ' || BIL_BANK_NO2 || ' ' || BIL_BANK_NO3 FROM QB_TOKUMSTR "
                                 "WHERE CSTM_CD = 1")),
              QStringLiteral("0 0 5"));
    EXPECT_EQ(Str(QStringLiteral("SELECT BIL_BANK_NO1 || ' ' || BIL_BANK_NO3 FROM QB_TOKUMSTR WHERE CSTM_CD = 2")),
              QStringLiteral("9 9"));
}

// Saves the settings kept in the print-settings row and in the company ini, then opens a second
// dialog to see that they are read back the same way.
TEST_F(InvoiceStyle, ListAndTransferFormSettingsAndTheirIniKeys)
{
    // A value that is neither "V" nor "H", to see what the dialog falls back to. The branch key is
    // not written at all.
    WriteCompanyIni(QStringLiteral("FMQBAPSeikyu"), QStringLiteral("PRT_HARA_ORIENTATION"), QStringLiteral("x"));
    auto f = Open();
    // Anything but "V" reads as landscape, anything but "1" as not printed.
    EXPECT_TRUE(f->rbOrientH->Checked());
    EXPECT_TRUE(f->rbBranchNo->Checked());
    EXPECT_TRUE(f->rbZeroKariPrt->Checked());
    // "No" is the choice that is stored as 1 here, as the column marks the suppression and not the
    // printing.
    f->rbZeroKariNo->SetChecked(true);
    f->rbTantoHozonYes->SetChecked(true);
    f->rbHaraKozaPrt->SetChecked(true);
    f->edtFuriNm->SetText(QStringLiteral("見本商事"));
    // The edits count from 0 and the columns from 1, so edtHaraOtln[4] is HARA_OTLN5.
    f->edtHaraOtln[4]->SetText(QStringLiteral("五行目"));
    f->rbOrientV->SetChecked(true);
    f->rbBranchPrt->SetChecked(true);
    ASSERT_TRUE(f->SaveStyle(0, f->iCurrLayout));
    // The expected text is the three flags 1, 1 and 1 followed by the two texts. In SQL a NULL in
    // a || chain makes the whole result NULL, so one column left unset would fail the comparison.
    EXPECT_EQ(Str(QStringLiteral("SELECT IS_BIL_PRT_ZERO_SUP_KARI || IS_BIL_PRT_TANTO_HOZON || IS_HARA_PRT_KOZA || "
                                 "FURI_JISYA_NM1 || HARA_OTLN5 FROM QB_PRTSTYLE WHERE REC_NO = 0")),
              QStringLiteral("111見本商事五行目"));
    EXPECT_EQ(Ini("PRT_HARA_ORIENTATION"), QStringLiteral("V"));
    EXPECT_EQ(Ini("IsPrt_Branch_Harai"), QStringLiteral("1"));
    auto g = Open();
    EXPECT_TRUE(g->rbZeroKariNo->Checked());
    EXPECT_TRUE(g->rbOrientV->Checked());
    EXPECT_EQ(g->edtHaraOtln[4]->Text(), QStringLiteral("五行目"));
}

// The print hook runs in the middle of the preview, the only time the session's rows can be read.
// It collects what a printout would use, and after the click the tables must look as if nothing
// had happened.
TEST_F(InvoiceStyle, PreviewPrintsFromSessionRowsAndLeavesTheRowsInForce)
{
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_HIST_SEQ, BANK_NAME) VALUES (5, 50, '見本銀行')"));
    // A customer without own accounts would receive account 5 if the preview spread the accounts
    // as a real save does. Its number is checked to be still 0 below.
    AddCstm(1);
    auto f = Open();
    f->edtZisha1->SetText(QStringLiteral("試し刷り"));
    f->slDspNMUri[0] = QStringLiteral("お買上");
    f->cbx1->SetItemIndex(0);
    f->rbOrientV->SetChecked(true);
    int printed = 0;
    QString shown;
    TFMQBAPSeikyu::SetTestPrintFunc([&](TFMQBAPSeikyu*, int Page, int Seq) {
        ++printed;
        EXPECT_EQ(Page, 0);
        // The session's rows are numbered below -1, which keeps them apart from the stored rows
        // and from a row -1 that another workstation may hold.
        EXPECT_LT(Seq, -1);
        // Joins the pieces from three tables, all found under the same number: the style's name,
        // account and layout, the trade name, and the name of the copied layout.
        shown = Str(QStringLiteral("SELECT JISYA_NM1 || BANK_SEQ1 || LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = :S"), {Seq})
              + Str(QStringLiteral("SELECT DSP_NM_MEI FROM QB_TRADNAME WHERE TRD_GR_SEQ = :S"), {Seq})
              + Str(QStringLiteral("SELECT LAYOUT_NM FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq});
        // The scratch style has to point to the scratch layout, otherwise the print would use the
        // layout in force.
        EXPECT_EQ(Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = :S"), {Seq}), Seq);
    });
    f->btnPreViewClick(nullptr);
    ASSERT_EQ(printed, 1);
    // In order: the typed name, account 5, the session's number as the layout, the changed trade
    // name and the copied layout name.
    EXPECT_EQ(shown, QStringLiteral("試し刷り5") + QString::number(TFMQBAPSeikyu::SessionScratchSeq())
                         + QStringLiteral("お買上請求書（明細）"));
    // Nothing in force changed, and the session's rows are gone again.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE WHERE JISYA_NM1 = '試し刷り'")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX(BANK_SEQ1) FROM QB_BLSTYLE")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_BANK_NO1 FROM QB_TOKUMSTR WHERE CSTM_CD = 1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE WHERE BIL_SEQ < -1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ < -1")), 0);
    // Portrait was ticked, yet the key is still missing: orientation is written by a real save
    // only.
    EXPECT_EQ(Ini("PRT_HARA_ORIENTATION"), QString());
}

// Lets the database refuse the update and checks every place OK would have written to: the trade
// names, the two ini sections and the dialog's result.
TEST_F(InvoiceStyle, AFailedSaveKeepsTheDialogOpenAndStoresNothing)
{
    Exec(QStringLiteral("CREATE EXCEPTION E_BLSTYLE_TEST 'style refused'"));
    // Raises an error of its own kind and not a key violation, so this covers the general way a
    // save can fail.
    Exec(QStringLiteral("CREATE TRIGGER T_BLSTYLE_TEST FOR QB_BLSTYLE BEFORE UPDATE AS BEGIN "
                        "EXCEPTION E_BLSTYLE_TEST; END"));
    auto f = Open();
    // A changed name makes the save want a new trade-name group. Finding no row afterwards shows
    // that the group does not outlive the failed style update.
    f->slDspNMUri[0] = QStringLiteral("お買上");
    f->chxIncludeNoBilPrt->setChecked(false);
    f->btnOKClick(nullptr);
    // Retkey is still 0, so the caller does not take the dialog as finished and the user can
    // correct and try again.
    EXPECT_EQ(f->Retkey, 0);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TDMQBDMSEIKYU"), QStringLiteral("UpdNoBilPrt")), QStringLiteral("1"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME")), 0);
    EXPECT_EQ(Ini("PRT_HARA_ORIENTATION"), QString());
    // The failure has to be told in one way or the other: this fails only when both lists are
    // empty.
    EXPECT_FALSE(Errors.isEmpty() && Boxes.isEmpty());
}

// A preview whose store fails prints nothing and leaves none of its
// scratch rows behind (the style and print-settings rows it inserted first
// included).
TEST_F(InvoiceStyle, AFailedPreviewLeavesNoScratchRows)
{
    Exec(QStringLiteral("CREATE EXCEPTION E_BLSTYLE_PREV 'style refused'"));
    // Refuses updates but not inserts, so the preview gets as far as making its scratch rows
    // before it fails. That is the state from which it has to clean up.
    Exec(QStringLiteral("CREATE TRIGGER T_BLSTYLE_PREV FOR QB_BLSTYLE BEFORE UPDATE AS BEGIN "
                        "EXCEPTION E_BLSTYLE_PREV; END"));
    auto f = Open();
    bool printed = false;
    TFMQBAPSeikyu::SetTestPrintFunc([&](TFMQBAPSeikyu*, int, int) { printed = true; });
    f->btnPreViewClick(nullptr);
    EXPECT_FALSE(printed);
    EXPECT_FALSE(Errors.isEmpty() && Boxes.isEmpty());
    // One check for each table the preview puts scratch rows in: the style, the print settings and
    // the copied layout.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLSTYLE WHERE BIL_SEQ < -1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO < -1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRLAYOUT WHERE LAYOUT_SEQ < -1")), 0);
}

// The own company's labels and edits on "鑑部" are set two points smaller
// than the form, so its long names and addresses fit; its buttons keep the
// form's size.
TEST_F(InvoiceStyle, TheOwnCompanyBlockIsTwoPointsSmaller)
{
    auto f = Open();
    // The form's font may be set in pixels: two points are three pixels.
    const bool points = f->font().pointSizeF() > 0;
    // Qt gives -1 as the point size of a font set in pixels, so the unit is chosen once from the
    // form and used for all widgets.
    auto size = [points](const QWidget* W) { return points ? W->font().pointSizeF() : qreal(W->font().pixelSize()); };
    // A form of 10 points expects 8 in the block, and one of 16 pixels expects 13.
    const qreal form = size(f.get()), smaller = form - (points ? 2 : 3);
    ASSERT_GT(smaller, 0.0);
    QWidget* group = f->edtZisha1->parentWidget();
    for (TssEdit* e : {f->edtZisha1, f->edtZisha2, f->edtDaihyo, f->edtPost, f->edtAdd1, f->edtTel, f->edtFax})
        EXPECT_DOUBLE_EQ(size(e), smaller) << e->objectName().toStdString();
    int labels = 0;
    // Only direct children are taken, so labels inside a nested box are not held to the smaller
    // size.
    for (QLabel* l : group->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        ++labels;
        EXPECT_DOUBLE_EQ(size(l), smaller) << l->text().toStdString();
    }
    // Without a minimum the loop above would also pass if it had found no labels at all.
    EXPECT_GE(labels, 7);
    EXPECT_DOUBLE_EQ(size(f->btnKihon), form);
}

TEST_F(InvoiceStyle, WithoutTheUpdateRightTheStyleIsOnlyShown)
{
    auto f = Open(0, false);
    // The form is not shown in this test, so isVisible() would be false for any child. isVisibleTo
    // asks whether the button would appear together with the form.
    EXPECT_FALSE(f->btnOK->isVisibleTo(f.get()));
    EXPECT_EQ(f->BtnCancel->Caption(), QStringLiteral("確認終了"));
    for (TssTabSheet* p : f->Pages)
        EXPECT_FALSE(p->isEnabled());
    f->chxIncludeNoBilPrt->setChecked(false);
    // Calls the handler although its button is hidden: the handler itself has to refuse, leaving
    // both the result and the ini as they were.
    f->btnOKClick(nullptr);
    EXPECT_EQ(f->Retkey, 0);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TDMQBDMSEIKYU"), QStringLiteral("UpdNoBilPrt")), QStringLiteral("1"));
    f->BtnCancelClick(nullptr);
    EXPECT_EQ(f->Retkey, 3);
}

// Opens the dialog for layout 22 alone. Its style is shown and saved in row 2, and row 0 with the
// usual layout has to stay untouched.
TEST_F(InvoiceStyle, LayoutModeEditsOnlyThatLayoutsStyle)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (22, 2, '請求書（合計）', 2, 1)"));
    // Inserted after SetUp has set all rows to kind 2, so this row keeps its kind 3.
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES (2, 22, 3, '二')"));
    auto f = Open(22);
    // These are the pages that do not belong to a single layout's style: sizes, and the three
    // list, transfer and payment pages are left out in this mode.
    for (int p : {1, 6, 7, 8})
        EXPECT_FALSE(f->Pages[p]->TabVisible()) << p;
    EXPECT_FALSE(f->gbxLayout->isEnabled());
    EXPECT_EQ(f->edtZisha1->Text(), QStringLiteral("二"));
    // The totals style: the receipt names only, no goods-name position.
    EXPECT_TRUE(f->gbxTrdUri->isHidden());
    EXPECT_FALSE(f->gbxTrdNyu->isHidden());
    EXPECT_TRUE(f->gbxGoodsPos->isHidden());
    f->edtZisha1->SetText(QStringLiteral("二号"));
    ASSERT_TRUE(f->SaveStyle(0, 22));
    EXPECT_EQ(Str(QStringLiteral("SELECT JISYA_NM1 FROM QB_BLSTYLE WHERE BIL_SEQ = 2")), QStringLiteral("二号"));
    // In this mode saving does not make layout 22 the usual one. In the normal mode OK does, as
    // the layout switch test shows.
    EXPECT_EQ(Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), kLayout);
    EXPECT_EQ(Str(QStringLiteral("SELECT JISYA_NM1 FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), QStringLiteral("見本商事"));
}

// The order matters: the edit belongs to the layout being left, so it has to be stored before
// LoadStyle puts the other layout's values into the same controls.
TEST_F(InvoiceStyle, ALayoutSwitchAsksAndStoresBeforeShowingTheOther)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (22, 2, '請求書（合計）', 2, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES (2, 22, 3, '二')"));
    auto f = Open();
    f->edtZisha1->SetText(QStringLiteral("変更後"));
    f->CbxLayoutName->SetItemIndex(1);
    // The handler is called by hand after the index is set, in the place of a user's choice from
    // the list.
    f->CbxLayoutNameClick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("更新しますか？")});
    EXPECT_EQ(f->iCurrLayout, 22);
    EXPECT_EQ(f->edtZisha1->Text(), QStringLiteral("二"));
    // The changed name went to the row of the layout that was left, not to the one now shown.
    EXPECT_EQ(Str(QStringLiteral("SELECT JISYA_NM1 FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), QStringLiteral("変更後"));
    // Storing now makes the shown layout the usual one.
    f->btnOKClick(nullptr);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), 22);
    // Row 0 takes over the whole style shown, so the name stored a moment ago is replaced by that
    // of layout 22.
    EXPECT_EQ(Str(QStringLiteral("SELECT JISYA_NM1 FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), QStringLiteral("二"));
}

// The size captions follow the style kind of the layout shown: the totals
// wording for a totals invoice, the designed one again for a cover-only one.
TEST_F(InvoiceStyle, TheSizeCaptionsFollowTheLayoutsStyleKind)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (22, 2, '請求書（合計）', 2, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (23, 2, '請求書（鑑のみ）', 3, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE) VALUES (2, 22, 3)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE) VALUES (3, 23, 1)"));
    auto f = Open();
    // Reads the labels anew on each call, so the same lambda gives the captions before and after a
    // switch.
    const auto captions = [&f] {
        return QStringList{f->lblKagamiSize->text(), f->lblOthSize->text(), f->lblOtlnSize->text(),
                           f->lblNumSize->text()};
    };
    const QStringList designed = captions();
    EXPECT_EQ(designed.last(), QStringLiteral("数量・単価・金額（標準10ﾎﾟｲﾝﾄ）"));
    f->CbxLayoutName->SetItemIndex(1);
    f->CbxLayoutNameClick();
    ASSERT_EQ(f->iCurrLayout, 22);
    EXPECT_EQ(captions().last(), QStringLiteral("お買上高・ご入金高（標準10ﾎﾟｲﾝﾄ）"));
    f->CbxLayoutName->SetItemIndex(2);
    f->CbxLayoutNameClick();
    ASSERT_EQ(f->iCurrLayout, 23);
    // The whole list is compared, so a caption that kept its totals wording would be found,
    // whichever of the four it is.
    EXPECT_EQ(captions(), designed);
}

// The slip-kind names carry their captions beside their edits, and each
// caption is shown exactly when its edit is: none on a cover-only invoice,
// the receipts name alone on a detailed one, both on a totals one.
TEST_F(InvoiceStyle, TheSlipKindNamesShowTheirCaptionsWithTheirEdits)
{
    struct Case {
        int Kind;
        bool Group, Sales, Receipts;
    };
    // One line per style kind: the group box, the sales name and the receipts name, each shown or
    // not.
    const Case cases[] = {{1, false, false, false}, {2, true, false, true}, {3, true, true, true}};
    for (const Case& c : cases) {
        // The kinds 1 to 3 get the layouts 31 to 33, and the same number serves as the style row,
        // so the rounds do not meet each other's rows.
        const int layout = 30 + c.Kind;
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                            "VALUES (:L, 2, :N, :L, 1)"),
             {layout, QStringLiteral("様式%1").arg(c.Kind)});
        Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE) VALUES (:L, :L, :K)"),
             {layout, c.Kind});
        auto f = Open(layout);
        ASSERT_EQ(f->iKnd_Bil_Style, c.Kind);
        // isHidden tells a widget's own state, whether or not the form is on screen. It does not
        // look at the parent, so under kind 1 the labels and edits must be hidden themselves and
        // not just lie in a hidden group.
        EXPECT_EQ(f->gbxDspNm->isHidden(), !c.Group) << c.Kind;
        const struct {
            QLabel* Caption;
            QWidget* Edit;
            QString Text;
            bool Shown;
        } names[] = {{f->lblDspUri, f->edtDspUri, QStringLiteral("売上"), c.Sales},
                     {f->lblDspNyu, f->edtDspNyu, QStringLiteral("入金"), c.Receipts}};
        for (const auto& n : names) {
            ASSERT_NE(n.Caption, nullptr);
            EXPECT_EQ(n.Caption->text(), n.Text) << c.Kind;
            // Positions are relative to the parent widget, so the comparisons below hold only if
            // the caption lies in the same group as its edit.
            EXPECT_EQ(n.Caption->parentWidget(), f->gbxDspNm) << n.Text.toStdString();
            EXPECT_EQ(n.Caption->isHidden(), !n.Shown) << c.Kind << " " << n.Text.toStdString();
            EXPECT_EQ(n.Edit->isHidden(), !n.Shown) << c.Kind << " " << n.Text.toStdString();
            // Left of its own edit on the same row, clear of the other field.
            const QRect cap = n.Caption->geometry(), edit = n.Edit->geometry();
            EXPECT_LE(cap.right(), edit.left()) << n.Text.toStdString();
            EXPECT_LE(edit.left() - cap.right(), 12) << n.Text.toStdString();
            // The two rectangles overlap in height, which is how "on the same row" is measured
            // without asking for equal tops.
            EXPECT_TRUE(cap.top() < edit.bottom() && edit.top() < cap.bottom()) << n.Text.toStdString();
        }
        EXPECT_LE(f->edtDspUri->geometry().right(), f->lblDspNyu->geometry().left());
    }
}

// The balance-update tick is shown once when the dialog opens: a change
// of layout, answered either way, keeps what the user ticked.
TEST_F(InvoiceStyle, TheBalanceTickStaysAcrossALayoutSwitch)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (22, 2, '請求書（合計）', 2, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE, JISYA_NM1) VALUES (2, 22, 3, '二')"));
    // Both answers are tried with a new dialog each. The first round only closes its dialog
    // without OK, so the second must again start with the tick set.
    for (bool answer : {false, true}) {
        Answer = answer;
        auto f = Open();
        f->show();
        QApplication::processEvents();
        ASSERT_TRUE(f->chxIncludeNoBilPrt->isChecked()) << answer;
        f->chxIncludeNoBilPrt->setChecked(false);
        f->CbxLayoutName->SetItemIndex(1);
        f->CbxLayoutNameClick();
        // "No" drops the changes but not the switch: the other layout is shown after either
        // answer.
        EXPECT_EQ(f->iCurrLayout, 22) << answer;
        EXPECT_FALSE(f->chxIncludeNoBilPrt->isChecked()) << answer;
        f->close();
    }
}

// A double click on the colour sample picks a colour as "色選択" does, only
// while colour printing is ticked.
TEST_F(InvoiceStyle, TheColourSampleAnswersADoubleClickWhileColourIsChosen)
{
    int asked = 0;
    // Replaces the colour dialog, counts how often it is asked for and gives back a fixed colour.
    TFMQBAPSeikyu::SetColorPickFunc([&](const QColor&) {
        ++asked;
        return QColor(10, 20, 30);
    });
    auto f = Open();
    f->show();
    QApplication::processEvents();
    // Enabled by hand, so the test does not depend on whether the layout offers colour printing.
    f->chxIsColorOvl->setEnabled(true);
    // setChecked signals only a change. Ticking and then unticking makes sure the switch to off
    // really happens, whatever state the box started in.
    f->chxIsColorOvl->setChecked(true);
    f->chxIsColorOvl->setChecked(false);
    const int before = f->FOvlColor;
    QTest::mouseDClick(f->pnlOvlColor, Qt::LeftButton);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(f->FOvlColor, before);
    f->chxIsColorOvl->setChecked(true);
    QTest::mouseDClick(f->pnlOvlColor, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // Red is in the lowest byte, then green, then blue: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(f->FOvlColor, 10 | (20 << 8) | (30 << 16));
    TFMQBAPSeikyu::SetColorPickFunc(nullptr);
    f->close();
}

TEST_F(InvoiceStyle, LargeSizesOnAFixedFormAreQuestioned)
{
    struct Case {
        int Vrm;
        // A pointer to member picks the combo box, so one table can serve the three size lists of
        // a dialog that does not exist yet.
        TComboBox* TFMQBAPSeikyu::*Box;
        int Size;
        bool Asks;
    };
    // The limits differ by box: on a fixed form the cover size is questioned from 10 and the
    // number size from 11, while the outline size is questioned at 8 already. Without the fixed
    // form even 12 passes.
    const Case cases[] = {
        {1, &TFMQBAPSeikyu::cmbKagamiSize, 9, false}, {1, &TFMQBAPSeikyu::cmbKagamiSize, 10, true},
        {1, &TFMQBAPSeikyu::cmbNumSize, 10, false},   {1, &TFMQBAPSeikyu::cmbNumSize, 11, true},
        {1, &TFMQBAPSeikyu::cmbOtlnSize, 8, true},    {0, &TFMQBAPSeikyu::cmbKagamiSize, 12, false},
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_VRM_FORM = :V WHERE LAYOUT_SEQ = :L"), {c.Vrm, kLayout});
        auto f = Open();
        (f.get()->*c.Box)->SetItemIndex(c.Size - 7);
        // An empty text means there is nothing to ask.
        EXPECT_EQ(!f->SizeWarning().isEmpty(), c.Asks) << c.Vrm << " " << c.Size;
    }
    // Answering No keeps the screen open on the size page.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_VRM_FORM = 1 WHERE LAYOUT_SEQ = :L"), {kLayout});
    Answer = false;
    auto f = Open();
    // The size lists start at 7 points, so 12 is entry 5.
    f->cmbKagamiSize->SetItemIndex(12 - 7);
    f->btnOKClick(nullptr);
    EXPECT_EQ(f->Retkey, 0);
    // Page 1 holds the size boxes, so the user lands where the questioned value can be changed.
    EXPECT_EQ(f->pcStyle->ActivePage(), f->Pages[1]);
}

TEST_F(InvoiceStyle, AMissingUsualLayoutShowsTheStandardSettings)
{
    // Marks the usual layout as invalid while row 0 still names it, so the dialog finds no entry
    // for it in its list.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_MUKO = 1 WHERE LAYOUT_SEQ = :L"), {kLayout});
    auto f = Open();
    EXPECT_EQ(f->CbxLayoutName->ItemIndex(), -1);
    EXPECT_EQ(f->cmbFont->ItemIndex(), 1);
    EXPECT_EQ(f->cmbNumSize->ItemIndex(), 10 - 7);
    EXPECT_TRUE(f->chxZero->isChecked());
    EXPECT_TRUE(f->rbKei1->Checked());
    EXPECT_TRUE(f->rbGoodsUp->Checked());
    // Row 0 still holds a company name, but the style of a layout that cannot be found is not
    // shown, not even in part.
    EXPECT_TRUE(f->edtZisha1->Text().isEmpty());
}

// The three item groups carry an always-ticked sample box in the gap of
// their captions.
TEST_F(InvoiceStyle, ItemCaptionsCarryATickedSampleBox)
{
    auto f = Open();
    f->show();
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QGroupBox* g = f->gbxItems[i];
        TssCheckBox* c = f->chxSample[i];
        ASSERT_NE(g, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parentWidget(), g);
        // Measures a full-width W. If it is wider than 17 pixels, one full-width space makes a gap
        // large enough for the box, otherwise a half-width space is added.
        const bool wide = QFontMetrics(g->font()).horizontalAdvance(QChar(0xFF37)) > 17;
        EXPECT_EQ(g->title(), wide ? QStringLiteral("印刷項目(印刷する項目に　印)")
                                   : QStringLiteral("印刷項目(印刷する項目に　 印)"));
        EXPECT_EQ(c->size(), QSize(17, 17));
        // In the caption's gap: after "…項目に", before "印)".
        const QFontMetrics fm(g->font());
        const int head = fm.horizontalAdvance(QStringLiteral("印刷項目(印刷する項目に"));
        EXPECT_GT(c->geometry().center().x(), head);
        EXPECT_LT(c->geometry().top(), 17);
        EXPECT_TRUE(c->Checked());
        // A click must not take the tick away, as the box is only a sample of what a tick looks
        // like.
        c->click();
        EXPECT_TRUE(c->Checked());
    }
    f->close();
}

TEST_F(InvoiceStyle, PreviewOnTheTransferPagePrintsTheSampleForm)
{
    auto f = Open();
    // The active page decides what a preview prints. Page 7 gives the transfer form, reported
    // below as kind 3.
    f->pcStyle->SetActivePage(f->Pages[7]);
    f->edtFuriNm->SetText(QStringLiteral("試し加入者"));
    QList<int> kinds;
    QString name;
    int rec = 0;
    // Another workstation's test row: a preview here leaves it alone.
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_PRTSTYLE (REC_NO, FURI_JISYA_NM1) VALUES (-1, 'よその試し') "
                        "MATCHING (REC_NO)"));
    // Takes the place of the report. The row has to be read in here, because the preview removes
    // it before the click returns.
    TDMQBSTFURIKOMI::SetReportFunc([&](TDMQBSTFURIKOMI* M, int Kind) {
        kinds << Kind;
        rec = M->TestRecNo;
        name = Str(QStringLiteral("SELECT FURI_JISYA_NM1 FROM QB_PRTSTYLE WHERE REC_NO = :R"), {M->TestRecNo});
        return Word(0);
    });
    f->btnPreViewClick(nullptr);
    TDMQBSTFURIKOMI::SetReportFunc(nullptr);
    EXPECT_EQ(kinds, QList<int>{3});
    EXPECT_EQ(rec, TFMQBAPSeikyu::SessionScratchSeq());
    EXPECT_EQ(name, QStringLiteral("試し加入者"));
    EXPECT_EQ(Str(QStringLiteral("SELECT FURI_JISYA_NM1 FROM QB_PRTSTYLE WHERE REC_NO = 0")), QString());
    EXPECT_EQ(Str(QStringLiteral("SELECT FURI_JISYA_NM1 FROM QB_PRTSTYLE WHERE REC_NO = -1")), QStringLiteral("よその試し"));
    // The check leaves out -1 on purpose, since that row is the other workstation's and has to
    // survive.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO < -1")), 0);
}

// The transfer and payment samples print on the printers the screen shows,
// standalone and on a server alike, and this computer's printers in use
// stay as they were after the preview.
TEST_F(InvoiceStyle, ASlipListPreviewPrintsTheShownPrinterAndKeepsThePrintersInUse)
{
    struct Case {
        int Edition, Page, Kind;
    };
    const Case cases[] = {{2, 7, 3}, {2, 8, 4}, {4, 7, 3}, {4, 8, 4}};
    // Looks a printer up by its form kind alone, without the layout and record numbers a sample
    // adds. That gives the printer in use.
    auto inUse = [](int Kind) {
        TPrinter_Rec P;
        P.KND_FORM = Kind;
        DMQB_MASTER->GetPrinter(P);
        return P;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " kind " << c.Kind);
        // Set before Open, so that the dialog is built under the edition being tried.
        TLK_EXEINFO.Edition = c.Edition;
        auto f = Open();
        for (int kind : {3, 4}) {
            TPrinter_Rec P;
            P.KND_FORM = kind;
            // The name is a fixed-length field of the record, so it is written with QBSetFixed and
            // read back with QBFixedText.
            QBSetFixed(P.SOFU_PRINTER, QStringLiteral("Counter Printer"));
            P.POSITION_X = 25;
            ASSERT_TRUE(DMQB_MASTER->SetPrinter(P));
        }
        // The caption begins with a space for display. The printer name expected below has none,
        // so the preview has to take it off.
        f->pnlPrtSL1->SetCaption(QStringLiteral(" Transfer Printer"));
        f->pnlPrtSL2->SetCaption(QStringLiteral(" Payment Printer"));
        f->pcStyle->SetActivePage(f->Pages[c.Page]);
        int printed = 0;
        TPrinter_Rec seen;
        TDMQBSTFURIKOMI::SetReportFunc([&](TDMQBSTFURIKOMI* M, int Kind) {
            ++printed;
            // The record the sample form looks its printer up in.
            seen.KND_FORM = Kind;
            seen.LAYOUT_SEQ = M->TestLayoutSeq;
            seen.WK_REC_NO = M->TestRecNo;
            DMQB_MASTER->GetPrinter(seen);
            return Word(0);
        });
        f->btnPreViewClick(nullptr);
        TDMQBSTFURIKOMI::SetReportFunc(nullptr);
        ASSERT_EQ(printed, 1);
        EXPECT_EQ(seen.KND_FORM, c.Kind);
        EXPECT_EQ(QBFixedText(seen.SOFU_PRINTER),
                  c.Kind == 3 ? QStringLiteral("Transfer Printer") : QStringLiteral("Payment Printer"));
        // The screen changes only the printer's name. The offset 25 comes from the stored printer
        // and has to reach the sample as well.
        EXPECT_EQ(seen.POSITION_X, 25);
        for (int kind : {3, 4})
            EXPECT_EQ(QBFixedText(inUse(kind).SOFU_PRINTER), QStringLiteral("Counter Printer")) << kind;
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRINTER WHERE LAYOUT_SEQ < -1")), 0);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO < -1")), 0);
    }
}

// The payment slip's orientation and branch name are company settings a
// preview may not write: the sample takes them from the screen, the stored
// ones stay until OK stores the screen's.
TEST_F(InvoiceStyle, APaymentSlipPreviewPrintsTheScreensOrientationAndBranchName)
{
    struct Case {
        const char *Orient, *Branch;
        bool ScreenV, ScreenBranch;
    };
    const Case cases[] = {
        {"H", "0", true, true},
        {"V", "1", false, false},
    };
    const auto oldPreview = TssQRPrinter::StandardPreviewFunc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Orient);
        WriteCompanyIni(QStringLiteral("FMQBAPSeikyu"), QStringLiteral("PRT_HARA_ORIENTATION"),
                        QString::fromLatin1(c.Orient));
        WriteCompanyIni(QStringLiteral("FMQBAPSeikyu"), QStringLiteral("IsPrt_Branch_Harai"),
                        QString::fromLatin1(c.Branch));
        auto f = Open();
        f->pcStyle->SetActivePage(f->Pages[8]);
        (c.ScreenV ? f->rbOrientV : f->rbOrientH)->SetChecked(true);
        (c.ScreenBranch ? f->rbBranchPrt : f->rbBranchNo)->SetChecked(true);
        int shown = 0;
        // Both start at the wrong value, so they cannot match by chance if the report is not
        // found.
        bool landscape = !c.ScreenV, branch = !c.ScreenBranch;
        double width = 0;
        // The preview window is not shown; the report it would show is read.
        TssQRPrinter::StandardPreviewFunc = [&](TssQRPrinter*) {
            // The report form is found among the components the dialog owns, and it has to be read
            // while the preview hook runs.
            for (int i = 0; i < f->ComponentCount(); ++i)
                if (auto* r = dynamic_cast<TFMQBPRHARAIKOMI*>(f->Components(i))) {
                    ++shown;
                    landscape = r->Landscape;
                    branch = r->PrtBranch;
                    width = r->qrpBase->Page()->NativeValue(3);
                }
        };
        f->btnPreViewClick(nullptr);
        // Put back before the assertion, as a failed ASSERT leaves the test at once and would keep
        // a lambda that refers to its locals.
        TssQRPrinter::StandardPreviewFunc = oldPreview;
        ASSERT_EQ(shown, 1);
        // The report's Landscape flag is set for the choice rbOrientV, and the page is then 112.4
        // mm wide.
        EXPECT_EQ(landscape, c.ScreenV);
        EXPECT_EQ(branch, c.ScreenBranch);
        // 縦 takes the page of 185.2 by 112.4 mm.
        EXPECT_NEAR(width, c.ScreenV ? 1124 : 1852, 0.5);
        // Read before the save below: at this point the preview alone must not have changed the
        // ini.
        EXPECT_EQ(Ini("PRT_HARA_ORIENTATION"), QString::fromLatin1(c.Orient));
        EXPECT_EQ(Ini("IsPrt_Branch_Harai"), QString::fromLatin1(c.Branch));
        // OK stores what the screen shows.
        ASSERT_TRUE(f->SaveStyle(0, f->iCurrLayout));
        EXPECT_EQ(Ini("PRT_HARA_ORIENTATION"), QLatin1String(c.ScreenV ? "V" : "H"));
        EXPECT_EQ(Ini("IsPrt_Branch_Harai"), QLatin1String(c.ScreenBranch ? "1" : "0"));
    }
}

TEST_F(InvoiceStyle, ThePaymentSlipTakesTheTradeNameByColumns)
{
    const QString before = TLK_EXEINFO.TradeName();
    struct Case {
        QString Name, Line1, Line2;
    };
    // 39 single-width characters leave one column of the 40 in the first line. The next character
    // needs two, so it fits neither there nor in the second line, which begins with the character
    // after it.
    const QString a39 = QString(39, QLatin1Char('a'));
    const Case cases[] = {
        {QStringLiteral("見本商事"), QStringLiteral("見本商事"), QString()},
        // A full-width character on columns 40 and 41 is in neither line.
        {a39 + QStringLiteral("株式会社"), a39, QStringLiteral("式会社")},
    };
    auto f = Open();
    for (const Case& c : cases) {
        // The trade name is shared by the whole program, so the former one is kept at the start
        // and put back at the end.
        TLK_EXEINFO.SetTradeName(c.Name);
        f->btnHaraKihon->Click();
        EXPECT_EQ(f->edtHaraNm1->Text(), c.Line1);
        EXPECT_EQ(f->edtHaraNm2->Text(), c.Line2);
    }
    TLK_EXEINFO.SetTradeName(before);
}

// On a dot form the kept copy cannot be set up on its own, so its controls are disabled and saving
// copies the sent one's settings to it.
TEST_F(InvoiceStyle, ADotFormPrintsTheKeptCopyLikeTheSentOne)
{
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_DOT = 1, IS_VRM_FORM = 1 WHERE LAYOUT_SEQ = :L"), {kLayout});
    auto f = Open();
    EXPECT_FALSE(f->rbHikaePre->isEnabled());
    EXPECT_FALSE(f->btnPrt2->isEnabled());
    EXPECT_FALSE(f->chxJisyaOvl->isEnabled());
    f->rbSofuBlank->SetChecked(true);
    ASSERT_TRUE(f->SaveStyle(0, f->iCurrLayout));
    TPrinter_Rec P;
    P.KND_FORM = 2;
    P.LAYOUT_SEQ = kLayout;
    DMQB_MASTER->GetPrinter(P);
    // The choice was made for the sent copy only. The same 1 in the next line and the equal
    // printer names show that it was carried over.
    EXPECT_EQ(P.IS_PRT_OVL_SOFU, 1);
    EXPECT_EQ(P.IS_PRT_OVL_HIKAE, 1);
    EXPECT_EQ(QBFixedText(P.HIKAE_PRINTER), QBFixedText(P.SOFU_PRINTER));
}

TEST_F(InvoiceStyle, KeysWalkThePagesAndF1PutsAnEditBack)
{
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // Two rounds of events, so that work queued while the first one runs is done as well. The
    // result tells whether the focus stayed on the widget or was moved on.
    auto focusOn = [&](QWidget* W) {
        W->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
        return QApplication::focusWidget() == W;
    };
    f->pcStyle->SetActivePage(f->Pages[3]);
    QApplication::processEvents();
    ASSERT_TRUE(focusOn(f->edtZisha2));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));
    // F1 undoes the entry and goes back in a single key press: "xyz" is dropped and the edit has
    // its former empty text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The text of the entry is back and the focus one field earlier.
    EXPECT_EQ(f->edtZisha2->Text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->edtZisha1);
    // F1 on the first control of a page opens the previous page at its end.
    // (On a designed layout the first cover item that can be changed is the
    // tax-rate item.)
    ASSERT_EQ(f->PageControls(3).value(0), f->chxCmtxBetu);
    // Index 1 is meant to be the page's last control, which is where F1 from the following page
    // has to arrive.
    ASSERT_EQ(f->PageControls(2).value(1), f->chxIncludeNoBilPrt);
    ASSERT_TRUE(focusOn(f->chxCmtxBetu));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(f->pcStyle->ActivePage(), f->Pages[2]);
    EXPECT_EQ(QApplication::focusWidget(), f->chxIncludeNoBilPrt);
    // Enter on the last control of a page opens the next one; F6 too.
    ASSERT_TRUE(focusOn(f->chxIncludeNoBilPrt));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->pcStyle->ActivePage(), f->Pages[3]);
    EXPECT_EQ(QApplication::focusWidget(), f->chxCmtxBetu);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(f->pcStyle->ActivePage(), f->Pages[4]);
    // F1 on the layout list leaves for the cancel button.
    f->pcStyle->SetActivePage(f->Pages[0]);
    ASSERT_TRUE(focusOn(f->CbxLayoutName));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), f->BtnCancel);
    f->hide();
}

// Enter on a button that ends a page opens the next page at its first
// control instead of pressing the button; Space still presses it and stays.
TEST_F(InvoiceStyle, EnterOnAButtonEndingAPageOpensTheNextPage)
{
    // An overlay with colour printing, so "標準色" ends "印刷ﾌｫｰﾑ".
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET FORM_OVERLAY = 'ovl', IS_COLOR_OVL = 1 WHERE LAYOUT_SEQ = :L"),
         {kLayout});
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    struct Case {
        int Page;
        TssButton* Button;
        int Next;
        QWidget* First;
    };
    // On a designed layout "文字ｻｲｽﾞ" has nothing to enter and is passed,
    // and the message page starts at the bank accounts.
    const Case cases[] = {{0, f->btnDefOvlColor, 2, f->chxPrtZero},
                          {4, f->btnChgDspNM2, 5, f->cbx1},
                          {7, f->btnPrtSL1, 8, f->edtHaraNm1}};
    for (const Case& c : cases) {
        const std::string at = "page " + std::to_string(c.Page);
        int pressed = 0;
        // Replaces the button's own action with a counter, so no colour or printer dialog opens
        // and a press can be told from a mere page change.
        c.Button->OnClick = [&pressed](TObject*) { ++pressed; };
        f->pcStyle->SetActivePage(f->Pages[c.Page]);
        QApplication::processEvents();
        // Makes sure the button really ends its page. If it did not, Enter would only move on
        // within the page and prove nothing here.
        ASSERT_EQ(f->PageControls(c.Page).value(f->PageControls(c.Page).size() - 1), c.Button) << at;
        ASSERT_EQ(f->PageControls(c.Next).value(0), c.First) << at;
        c.Button->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.Button) << at;
        QTest::keyClick(c.Button, Qt::Key_Space);
        EXPECT_EQ(pressed, 1) << at;
        EXPECT_EQ(f->pcStyle->ActivePage(), f->Pages[c.Page]) << at;
        QTest::keyClick(c.Button, Qt::Key_Return);
        // Still 1 from the space key: Enter changed the page without pressing the button.
        EXPECT_EQ(pressed, 1) << at;
        EXPECT_EQ(f->pcStyle->ActivePage(), f->Pages[c.Next]) << at;
        EXPECT_EQ(QApplication::focusWidget(), c.First) << at;
    }
    f->hide();
}

// The own company's postal code takes single-byte characters only, typed
// or committed through the input method, and OK stores them so; the
// address beside it still takes full-width text.
TEST_F(InvoiceStyle, TheOwnCompanyPostalCodeIsHalfWidthInput)
{
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->pcStyle->SetActivePage(f->Pages[3]);
    struct Case {
        TssEdit* Edit;
        const char16_t* Committed;
        const char16_t* Shown;
    };
    // Full-width characters are dropped, not converted: the leading １２３ disappears and only
    // 100-0001 is left. The address edit gets the same sort of text and keeps it, which shows that
    // the limit belongs to the one field.
    const Case cases[] = {{f->edtPost, u"１２３100-0001", u"100-0001"},
                          {f->edtPost, u"〒ひゃく5-6", u"5-6"},
                          {f->edtAdd1, u"東京都１丁目", u"東京都１丁目"}};
    for (const Case& c : cases) {
        const QString committed = QString::fromUtf16(c.Committed);
        c.Edit->SetText(QString());
        c.Edit->setFocus();
        QApplication::processEvents();
        // An event with only a commit string is what a widget receives when the input method
        // finishes, so this path is tried without an input method running.
        QInputMethodEvent ime;
        ime.setCommitString(committed);
        QApplication::sendEvent(c.Edit, &ime);
        EXPECT_EQ(c.Edit->Text(), QString::fromUtf16(c.Shown)) << committed.toStdString();
    }
    f->edtPost->SetText(QString());
    f->edtPost->setFocus();
    QApplication::processEvents();
    // The second way in: single key presses, which do not pass through the input method event.
    QTest::keyClicks(f->edtPost, QStringLiteral("530-0001"));
    EXPECT_EQ(f->edtPost->Text(), QStringLiteral("530-0001"));
    f->btnOKClick(nullptr);
    EXPECT_EQ(Str(QStringLiteral("SELECT JISYA_POSTNO FROM QB_BLSTYLE WHERE BIL_SEQ = 0")), QStringLiteral("530-0001"));
}

TEST_F(InvoiceStyle, FixedDotFormsOfferTheUnitAndTheMessageOnlyOnTheirLayouts)
{
    struct Case {
        int Layout;
        bool Unit, Message;
    };
    // Of the three fixed dot layouts, 17 offers the unit, 20 the message and 18 neither.
    const Case cases[] = {{17, true, false}, {20, false, true}, {18, false, false}};
    for (const Case& c : cases) {
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE, IS_DOT, "
                            "IS_VRM_FORM) VALUES (:L, 2, :N, 5, 1, 1, 1)"),
             {c.Layout, QStringLiteral("ドット%1").arg(c.Layout)});
        // The style row gets the layout's number plus 100, for example 117 for layout 17, which
        // keeps it clear of the rows 0 and 1.
        Exec(QStringLiteral("INSERT INTO QB_BLSTYLE (BIL_SEQ, LAYOUT_SEQ, KND_BIL_STYLE) VALUES (:S, :L, 2)"),
             {c.Layout + 100, c.Layout});
        auto f = Open(c.Layout);
        // On a fixed dot form the unit item stays in view and is only disabled where the layout
        // has no use for it.
        EXPECT_FALSE(f->chxUnit->isHidden()) << c.Layout;
        EXPECT_EQ(f->chxUnit->isEnabled(), c.Unit) << c.Layout;
        EXPECT_EQ(f->edtBilMsg->isEnabled(), c.Message) << c.Layout;
    }
    // On a designed layout the unit item is not shown at all.
    auto f = Open();
    EXPECT_TRUE(f->chxUnit->isHidden());
}

} // namespace
