// The print form of each customer: which customers each layout lists, the
// code entered on the new row, the customer list, the way back to the
// company's own setting and the rights.
#include "controls/ssStringGrid.h"
#include "documents/NohinFixture.h"
#include "documents/QBRCForm.h"
#include "controls/ssButtons.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QComboBox>
#include <QTabBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RCForm : public NohinFixture {
protected:
    void SetUp() override
    {
        NohinFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (TStringList* l : {TLK_EXEINFO.OutputMenuIdList, TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.UseMenuIdList})
            if (l->IndexOf(QStringLiteral("H1_4")) < 0)
                l->Add(QStringLiteral("H1_4"));
        // Layouts 1..3 are seeded; the company's own setting names 3.
        Exec(QStringLiteral("UPDATE QB_DVSTYLE SET LAYOUT_SEQ = 3 WHERE DENPYO_SEQ = 0"));
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                            "VALUES (50, 1, '自作A', 10, 1)"));
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE, "
                            "IS_MUKO) VALUES (51, 1, '無効', 11, 1, 1)"));
        AddVisible(1, 0);
        AddCustomer(2, QStringLiteral("二番商店"), 3);
        Link(2);
        AddCustomer(3, QStringLiteral("三番商店"), 50);
        Link(3);
        AddCustomer(4, QStringLiteral("見えない商店"), 0);
        AddCustomer(999999, QStringLiteral("諸口"), 0);
        Link(999999);
        FForm.reset(new TFMQBRCForm(nullptr));
        FForm->FIsCanUpdate = true;
        FForm->FillCombo();
        FForm->FillGrid();
    }
    void TearDown() override
    {
        FForm.reset();
        TFMQBRCForm::SetSelectFunc(nullptr);
        TFMQBRCForm::SetShowModalFunc(nullptr);
        NohinFixture::TearDown();
    }
    void Link(int Cd)
    {
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (:L, :C)"),
             {GetMenuLinkCode(QStringLiteral("H1_4")), Cd});
    }
    void AddVisible(int Cd, int Layout)
    {
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET DLV_LAYOUT_SEQ = :L WHERE CSTM_CD = :C"), {Layout, Cd});
        Link(Cd);
    }
    QList<int> Codes() const
    {
        QList<int> l;
        for (const auto& r : FForm->List)
            l << r.CSTM_CD;
        return l;
    }
    int Column(int Cd) { return Scalar(QStringLiteral("SELECT DLV_LAYOUT_SEQ FROM QB_TOKUMSTR WHERE CSTM_CD = :C"), {Cd}).toInt(); }
    void Choose(int Item)
    {
        FForm->cmbForm->setCurrentIndex(Item);
    }
    std::unique_ptr<TFMQBRCForm> FForm;
};

TEST_F(RCForm, TheComboNamesTheOwnSettingAndListsUsableLayouts)
{
    QStringList items;
    for (int i = 0; i < FForm->cmbForm->count(); ++i)
        items << FForm->cmbForm->itemText(i);
    EXPECT_EQ(items.value(0), QStringLiteral("(自社設定)　納品書 10行（白紙）"));
    EXPECT_TRUE(items.contains(QStringLiteral("自作A")));
    EXPECT_FALSE(items.contains(QStringLiteral("無効")));
    // Item 0 lists the customers on 0, not those naming the default.
    EXPECT_EQ(Codes(), QList<int>{1});
    Choose(items.indexOf(QStringLiteral("納品書 10行（白紙）")));
    EXPECT_EQ(Codes(), QList<int>{2});
    Choose(items.indexOf(QStringLiteral("自作A")));
    EXPECT_EQ(FForm->LayoutInUse(), 50);
    EXPECT_EQ(Codes(), QList<int>{3});
    // Without the default among the layouts item 0 stands alone.
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET LAYOUT_SEQ = 51 WHERE DENPYO_SEQ = 0"));
    FForm->FillCombo();
    EXPECT_EQ(FForm->cmbForm->itemText(0), QStringLiteral("(自社設定)　"));
    // The index chosen last comes back after a tab change.
    EXPECT_EQ(FForm->cmbForm->currentIndex(), items.indexOf(QStringLiteral("自作A")));
}

TEST_F(RCForm, CodesOnTheNewRow)
{
    const int a = FForm->cmbForm->findText(QStringLiteral("自作A"));
    Choose(a);
    EXPECT_TRUE(FForm->AddCode(1));
    EXPECT_EQ(Column(1), 50);
    EXPECT_EQ(Codes(), (QList<int>{3, 1}));
    EXPECT_EQ(FForm->grdCstm->Cells(0, 2), QStringLiteral("000001"));
    // Already on the layout, not visible, the sundry customer, unknown:
    // nothing is written and no message comes.
    for (int cd : {3, 4, 999999, 777})
        EXPECT_FALSE(FForm->AddCode(cd)) << cd;
    EXPECT_EQ(Column(4), 0);
    EXPECT_EQ(Column(999999), 0);
    EXPECT_TRUE(Messages.isEmpty());
    // Typed on the screen: the focus starts in the combo, Enter goes to the
    // new row, the code and Enter store it.
    FForm->show();
    ASSERT_TRUE(WaitForWindowActive(FForm.get()));
    ASSERT_TRUE(FForm->cmbForm->hasFocus());
    EXPECT_EQ(FForm->GuideMessage(), QStringLiteral("印刷フォームを選択してください。"));
    QTest::keyClick(FForm->cmbForm, Qt::Key_Return);
    ASSERT_TRUE(FForm->edtCode->hasFocus());
    EXPECT_EQ(FForm->grdCstm->Row(), FForm->NewRow());
    EXPECT_EQ(FForm->GuideMessage(), QStringLiteral("得意先コードを入力してください。"));
    // The code takes digits only: letters and full-width digits are
    // refused as typed, so they never clear the row.
    QTest::keyClicks(FForm->edtCode, QStringLiteral("ab"));
    {
        QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("２"));
        QApplication::sendEvent(FForm->edtCode, &wide);
    }
    EXPECT_EQ(FForm->edtCode->Text(), QString());
    QTest::keyClicks(FForm->edtCode, QStringLiteral("x2"));
    EXPECT_EQ(FForm->edtCode->Text(), QStringLiteral("2"));
    QTest::keyClick(FForm->edtCode, Qt::Key_Return);
    EXPECT_EQ(Column(2), 50);
    // Showing read the list again in code order; the new one follows.
    EXPECT_EQ(Codes(), (QList<int>{1, 3, 2}));
    EXPECT_EQ(FForm->grdCstm->Row(), FForm->NewRow());
    EXPECT_TRUE(FForm->edtCode->hasFocus());
    EXPECT_TRUE(FForm->btnF5->Caption().startsWith(QStringLiteral("一覧")));
    EXPECT_TRUE(FForm->btnTb3->Caption().isEmpty()); // not on the new row
    // Up to a customer's row: its code is read-only, "削除" is offered.
    QTest::keyClick(FForm->edtCode, Qt::Key_Up);
    EXPECT_EQ(FForm->grdCstm->Row(), FForm->NewRow() - 1);
    EXPECT_TRUE(FForm->edtCode->isReadOnly());
    EXPECT_EQ(FForm->btnTb3->Caption(), QStringLiteral("削除"));
    EXPECT_EQ(FForm->GuideMessage(), QStringLiteral("削除ボタンを押すと、自社で設定した印刷フォームに変更できます。"));
    FForm->hide();
}

// The buttons "前頁" and "次頁" page the grid as F2 and F3 do.
TEST_F(RCForm, ThePageButtonsPageTheGrid)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    ASSERT_TRUE(FForm->AddCode(1));
    ASSERT_TRUE(FForm->AddCode(2));
    FForm->show();
    ASSERT_TRUE(WaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm->cmbForm, Qt::Key_Return);
    ASSERT_TRUE(FForm->edtCode->hasFocus());
    ASSERT_EQ(FForm->grdCstm->Row(), FForm->NewRow());
    FForm->btnF2->click();
    EXPECT_EQ(FForm->grdCstm->Row(), 1);
    EXPECT_TRUE(FForm->edtCode->hasFocus());
    FForm->btnF3->click();
    EXPECT_EQ(FForm->grdCstm->Row(), FForm->NewRow());
    FForm->hide();
}

// Reached with the mouse, the combo and the grid take their keys and
// messages as with the keys: the combo blanks the grid's keys, a click on
// a customer's row puts the code edit there.
TEST_F(RCForm, TheMouseEntersTheComboAndTheGridAsTheKeysDo)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    ASSERT_TRUE(FForm->AddCode(1));
    FForm->show();
    ASSERT_TRUE(WaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm->cmbForm, Qt::Key_Return);
    ASSERT_TRUE(FForm->edtCode->hasFocus());
    ASSERT_FALSE(FForm->btnF1->Caption().isEmpty());
    FForm->cmbForm->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(FForm->btnF1->Caption().isEmpty());
    EXPECT_TRUE(FForm->btnF5->Caption().isEmpty());
    EXPECT_EQ(FForm->GuideMessage(), QStringLiteral("印刷フォームを選択してください。"));
    EXPECT_FALSE(FForm->edtCode->isVisible());
    // A click on the first customer's code cell.
    const TRect r = FForm->grdCstm->CellRect(0, 1);
    const QPoint p = FForm->grdCstm->ClientOrigin() + QPoint(r.Left + 4, r.Top + 4);
    QTest::mouseClick(FForm->grdCstm, Qt::LeftButton, {}, p);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(FForm->grdCstm->Row(), 1);
    EXPECT_TRUE(FForm->edtCode->hasFocus());
    EXPECT_TRUE(FForm->edtCode->isReadOnly());
    EXPECT_FALSE(FForm->btnF1->Caption().isEmpty());
    EXPECT_EQ(FForm->btnTb3->Caption(), QStringLiteral("削除"));
    EXPECT_EQ(FForm->GuideMessage(), QStringLiteral("削除ボタンを押すと、自社で設定した印刷フォームに変更できます。"));
    FForm->hide();
}

// Ctrl with a function key presses the tool buttons from a customer's row
// as from the combo: Ctrl+F3 "削除", Ctrl+F5 "ﾌｧｲﾙ切出"; Ctrl+F10 has no
// button and closes nothing.
TEST_F(RCForm, CtrlFunctionKeysPressTheToolButtonsFromTheGrid)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    int lists = 0, saves = 0;
    TFMQBRCForm::SetSelectFunc([&lists](QList<int>&) {
        ++lists;
        return Word(3);
    });
    SetExportFileDialogFunc([&saves](const QString&, const QString&, QString&) {
        ++saves;
        return false;
    });
    struct Restore {
        ~Restore() { SetExportFileDialogFunc({}); }
    } restore;
    FForm->show();
    ASSERT_TRUE(WaitForWindowActive(FForm.get()));
    QTest::keyClick(FForm->cmbForm, Qt::Key_Return);
    QTest::keyClick(FForm->edtCode, Qt::Key_Up);
    ASSERT_EQ(FForm->grdCstm->Row(), 1);
    ASSERT_EQ(FForm->btnTb3->Caption(), QStringLiteral("削除"));
    QTest::keyClick(FForm->edtCode, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(saves, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ControlModifier);
    EXPECT_TRUE(FForm->isVisible());
    Answer = 1;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("三番商店（000003）の印刷フォームを"))) << Messages[0].toStdString();
    EXPECT_EQ(Column(3), 0);
    EXPECT_TRUE(FForm->List.isEmpty());
    FForm->hide();
}

// Only the code column is chosen: a click on a customer's name chooses the
// row's code, a drag over several cells keeps one cell chosen.
TEST_F(RCForm, OnlyTheCodeColumnIsChosen)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    ASSERT_TRUE(FForm->AddCode(1));
    FForm->show();
    ASSERT_TRUE(WaitForWindowActive(FForm.get()));
    TssStringGrid* g = FForm->grdCstm;
    auto at = [g](int Col, int Row) {
        const TRect r = g->CellRect(Col, Row);
        return g->ClientOrigin() + QPoint(r.Left + 4, r.Top + 4);
    };
    QTest::mouseClick(g, Qt::LeftButton, {}, at(1, 2));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_TRUE(FForm->edtCode->hasFocus());
    // Showing read the list again in code order.
    EXPECT_EQ(FForm->edtCode->Text(), QStringLiteral("000003"));
    // A drag from a name to a telephone number of the row above.
    QTest::mousePress(g, Qt::LeftButton, {}, at(1, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(at(3, 1)), g->mapToGlobal(QPointF(at(3, 1))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &move);
    QTest::mouseRelease(g, Qt::LeftButton, {}, at(3, 1));
    QApplication::processEvents();
    const TGridRect sel = g->Selection();
    EXPECT_EQ(sel.Left, 0);
    EXPECT_EQ(sel.Right, 0);
    EXPECT_EQ(sel.Top, sel.Bottom);
    EXPECT_EQ(g->Col(), 0);
    FForm->hide();
}

TEST_F(RCForm, TheListAddsSeveralAndWritesEveryOne)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    TFMQBRCForm::SetSelectFunc([](QList<int>& Codes) {
        Codes = {2, 3, 1};
        return Word(13);
    });
    Word k = VK_F5;
    FForm->grdCstm->setFocus();
    FForm->PlaceCodeEdit();
    FForm->FormKeyDown(FForm.get(), k, TShiftState());
    EXPECT_EQ(Codes(), (QList<int>{3, 1, 2}));
    EXPECT_EQ(Column(1), 50);
    EXPECT_EQ(Column(2), 50);
}

// A customer that comes back from the list twice gets one row, so sending
// it back to the own setting leaves no row of it behind.
TEST_F(RCForm, ACustomerChosenTwiceIsListedOnce)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    TFMQBRCForm::SetSelectFunc([](QList<int>& Codes) {
        Codes = {2, 1, 2};
        return Word(13);
    });
    Word k = VK_F5;
    FForm->grdCstm->setFocus();
    FForm->PlaceCodeEdit();
    FForm->FormKeyDown(FForm.get(), k, TShiftState());
    ASSERT_EQ(Codes(), (QList<int>{3, 1, 2}));
    EXPECT_EQ(FForm->grdCstm->RowCount(), 5) << "three customers and the new row";
    EXPECT_EQ(Column(2), 50);
    Answer = 1;
    ASSERT_TRUE(FForm->ResetRow(3));
    EXPECT_EQ(Column(2), 0);
    EXPECT_EQ(Codes(), (QList<int>{3, 1}));
    for (int r = 1; r < FForm->grdCstm->RowCount(); ++r)
        EXPECT_NE(FForm->grdCstm->Cells(0, r), QStringLiteral("000002")) << r;
}

TEST_F(RCForm, DeleteSendsBackToTheOwnSettingAfterTheQuestion)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    Answer = 2; // cancel
    EXPECT_FALSE(FForm->ResetRow(1));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("三番商店（000003）の印刷フォームを\n(自社設定)　納品書 10行（白紙）に変更しますか？"));
    EXPECT_EQ(Column(3), 50);
    Answer = 1;
    EXPECT_TRUE(FForm->ResetRow(1));
    EXPECT_EQ(Column(3), 0);
    EXPECT_TRUE(FForm->List.isEmpty());
    // Not offered on item 0.
    Choose(0);
    EXPECT_FALSE(FForm->ResetRow(1));
    EXPECT_EQ(Column(1), 0);
}

// A customer another workstation deleted while the screen lists it: sending
// it back to the own setting writes nothing and says so (the row stays, no
// operation log is written).
TEST_F(RCForm, ACustomerDeletedMeanwhileIsToldAndKept)
{
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    ASSERT_EQ(Codes(), (QList<int>{3}));
    Exec(QStringLiteral("DELETE FROM QB_TOKULINK WHERE CSTM_CD = 3"));
    Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD = 3"));
    const int logs = Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")).toInt();
    Answer = 1;
    EXPECT_FALSE(FForm->ResetRow(1));
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[1], QStringLiteral("すでに他のクライアントで修正／削除されています。"));
    EXPECT_EQ(Codes(), (QList<int>{3}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")).toInt(), logs);
}

TEST_F(RCForm, WithoutTheUpdateRightNothingIsWritten)
{
    FForm->FIsCanUpdate = false;
    FForm->FillGrid();
    EXPECT_EQ(FForm->NewRow(), -1);
    EXPECT_EQ(FForm->grdCstm->Row(), 1);
    EXPECT_FALSE(FForm->AddCode(2));
    // The right is read again before a write: taken away meanwhile, the
    // write does not happen.
    FForm->FIsCanUpdate = true;
    TLK_EXEINFO.UpdateMenuIdList->Delete(TLK_EXEINFO.UpdateMenuIdList->IndexOf(QStringLiteral("H1_4")));
    Choose(FForm->cmbForm->findText(QStringLiteral("自作A")));
    EXPECT_FALSE(FForm->AddCode(2));
    EXPECT_EQ(Column(2), 3);
}

TEST_F(RCForm, TheInvoiceTabWritesTheInvoiceColumn)
{
    // The company's own sheet after the three standard sheets every
    // company has.
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, DSP_ORDER, IS_AVAILABLE) "
                        "VALUES (60, 2, '請求書A', 9, 1)"));
    FForm->tabKind->setCurrentIndex(1);
    EXPECT_EQ(FForm->Tab(), 1);
    ASSERT_EQ(FForm->cmbForm->count(), 5);
    EXPECT_EQ(FForm->cmbForm->itemText(1), QStringLiteral("請求書（事前確認用）"));
    EXPECT_EQ(FForm->cmbForm->itemText(4), QStringLiteral("請求書A"));
    Choose(4);
    EXPECT_TRUE(FForm->AddCode(2));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BIL_LAYOUT_SEQ FROM QB_TOKUMSTR WHERE CSTM_CD = 2")).toInt(), 60);
    EXPECT_EQ(Column(2), 3);
}

} // namespace
