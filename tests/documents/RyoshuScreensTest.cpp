// The screens of receipts and transfer forms: the receipt style, the
// settings of receipt-slip and invoice receipts, the receipt menu and the
// transfer form print screen, driven as a user would.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "core/TDM_MOSINFO.h"
#include "documents/QBMCRYOSHU.h"
#include "documents/QBPSFURIKOMI.h"
#include "masters/QBSLKOZA.h"
#include "documents/QBPSRYOSHUNYUKIN.h"
#include "documents/QBPSRYOSHUSEIKYU.h"
#include "controls/ssEditBase.h"
#include "documents/QBMENUSLIPPRINT.h"
#include "documents/QBSLRYOSHU.h"
#include "documents/QBSLRYOSHUSTYLE2.h"
#include "documents/RyoshuFixture.h"
#include "controls/ssPageControl.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "support/WidgetFixture.h"
#include "platform/vcl/RadioButton.h"

#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RyoshuScreens : public RyoshuFixture {
protected:
    void SetUp() override
    {
        RyoshuFixture::SetUp();
        if (HasFatalFailure())
            return;
        AddCstm(11, QStringLiteral("青葉商店"));
    }
    QString RowText(const char* Col)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM QB_PRTSTYLE WHERE REC_NO = 0").arg(QString::fromLatin1(Col)))
            .toString();
    }
};

TEST_F(RyoshuScreens, StyleOnAnEmptyDatabaseInsertsRowZeroOnOk)
{
    Exec(QStringLiteral("DELETE FROM QB_PRTSTYLE"));
    TFMQBSLRYOSHUSTYLE2 S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    EXPECT_FALSE(S.ckxKingaku->isChecked());
    EXPECT_EQ(S.cmbFont->ItemIndex(), 0);
    EXPECT_EQ(S.FOvlColor, 0);
    EXPECT_TRUE(S.edtNm1->Text().isEmpty());
    S.ckxKingaku->setChecked(true);
    S.ckxRcvDay->setChecked(true);
    S.cmbFont->SetItemIndex(1);
    S.edtNm1->SetText(QStringLiteral("見本商事"));
    S.edtMsg->SetText(QStringLiteral("毎度ありがとうございます"));
    ASSERT_TRUE(S.StoreStyle());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_RCT_PRT_KINGAKU FROM QB_PRTSTYLE WHERE REC_NO = 0")).toInt(), 1);
    EXPECT_EQ(RowText("RCT_FONT"), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(RowText("RCT_JISYA_NM1"), QStringLiteral("見本商事"));
    EXPECT_EQ(RowText("RCT_MSG"), QStringLiteral("毎度ありがとうございます"));
    // Shown again as stored.
    TFMQBSLRYOSHUSTYLE2 S2;
    S2.FIsCanUpdate = true;
    S2.LoadStyle();
    EXPECT_TRUE(S2.ckxKingaku->isChecked());
    EXPECT_TRUE(S2.ckxRcvDay->isChecked());
    EXPECT_EQ(S2.cmbFont->ItemIndex(), 1);
}

TEST_F(RyoshuScreens, StylePreviewTouchesNoRowAndWithoutRightNothingIsStored)
{
    StyleRow(0, QStringLiteral("RCT_JISYA_NM1 = '元の名前'"));
    bool ran = false;
    TDMQBSTRYOSHU::SetReportFunc([&ran](TDMQBSTRYOSHU* M, const QString&, bool Sample) {
        ran = true;
        EXPECT_TRUE(Sample);
        EXPECT_EQ(QBFixedText(M->JISYA_NM1), QStringLiteral("試しの名前"));
        return false;
    });
    TFMQBSLRYOSHUSTYLE2 S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    S.edtNm1->SetText(QStringLiteral("試しの名前"));
    S.btnPreview->click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(RowText("RCT_JISYA_NM1"), QStringLiteral("元の名前"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_PRTSTYLE WHERE REC_NO = -1")).toInt(), 0);
    // A user without the right sees the settings but cannot store them.
    TLK_EXEINFO.UpdateMenuIdList->Delete(TLK_EXEINFO.UpdateMenuIdList->IndexOf(QStringLiteral("C2_2")));
    TFMQBSLRYOSHUSTYLE2 R;
    R.FIsCanUpdate = false;
    R.LoadStyle();
    EXPECT_FALSE(R.btnOk->isVisibleTo(&R));
    EXPECT_EQ(R.btnCancel->Caption(), QStringLiteral("確認終了"));
    EXPECT_FALSE(R.tsKan->isEnabled());
    R.edtNm1->SetText(QStringLiteral("書き換え"));
    EXPECT_FALSE(R.StoreStyle());
    EXPECT_EQ(RowText("RCT_JISYA_NM1"), QStringLiteral("元の名前"));
}

TEST_F(RyoshuScreens, StylePagesAreWalkedWithEnterF1AndF6)
{
    TFMQBSLRYOSHUSTYLE2 S;
    S.FIsCanUpdate = true;
    S.show();
    ASSERT_TRUE(WaitForWindowActive(&S));
    S.LoadStyle();
    S.cmbFont->setFocus();
    Word key = VK_RETURN;
    S.FormKeyDown(&S, key, TShiftState());
    EXPECT_EQ(S.pcStyle->ActivePage(), S.tsKan);
    EXPECT_TRUE(S.ckxPostMark->hasFocus());
    key = VK_F1;
    S.FormKeyDown(&S, key, TShiftState());
    EXPECT_EQ(S.pcStyle->ActivePage(), S.tsForm);
    EXPECT_TRUE(S.cmbFont->hasFocus());
    key = VK_F6;
    S.FormKeyDown(&S, key, TShiftState());
    key = VK_F6;
    S.FormKeyDown(&S, key, TShiftState());
    EXPECT_EQ(S.pcStyle->ActivePage(), S.tsMsg);
    // F1 in an edit brings back what it held when it was entered.
    S.edtMsg->setFocus();
    QApplication::processEvents();
    S.edtMsg->SetText(QStringLiteral("打ち間違い"));
    key = VK_F1;
    S.FormKeyDown(&S, key, TShiftState());
    EXPECT_TRUE(S.edtMsg->Text().isEmpty());
    S.hide();
}

// The text F1 puts back is the one of the last entry into the edit: the
// message line left by F6 and entered again keeps what was typed before.
TEST_F(RyoshuScreens, StyleF1PutsBackTheTextOfTheLastEntry)
{
    TFMQBSLRYOSHUSTYLE2 S;
    S.FIsCanUpdate = true;
    S.show();
    ASSERT_TRUE(WaitForWindowActive(&S));
    S.LoadStyle();
    auto press = [](Qt::Key Key) {
        QTest::keyClick(QApplication::focusWidget(), Key);
        QApplication::processEvents();
    };
    S.pcStyle->SetActivePage(S.tsMsg);
    S.edtMsg->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(S.edtMsg, QStringLiteral("A"));
    // Round the three pages back to the message line.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_F6);
    ASSERT_EQ(S.pcStyle->ActivePage(), S.tsMsg);
    ASSERT_TRUE(S.edtMsg->hasFocus());
    // (An edit entered holds its text chosen: typing replaces it.)
    QTest::keyClicks(S.edtMsg, QStringLiteral("B"));
    ASSERT_EQ(S.edtMsg->Text(), QStringLiteral("B"));
    press(Qt::Key_F1);
    EXPECT_EQ(S.edtMsg->Text(), QStringLiteral("A"));
    // Left for OK and entered again.
    S.edtMsg->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(S.edtMsg, QStringLiteral("C"));
    S.btnOk->setFocus();
    QApplication::processEvents();
    S.edtMsg->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(S.edtMsg, QStringLiteral("D"));
    press(Qt::Key_F1);
    EXPECT_EQ(S.edtMsg->Text(), QStringLiteral("C"));
    S.hide();
}

TEST_F(RyoshuScreens, StyleColourSamplePicksOnDoubleClickOnlyWhileColourIsTicked)
{
    int asked = 0;
    TFMQBStyleSelect::SetColorPickFunc([&asked](const QColor&) {
        ++asked;
        return QColor(1, 2, 3);
    });
    TFMQBSLRYOSHUSTYLE2 S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    auto doubleClick = [&S] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(S.pnlColor, &e);
    };
    doubleClick();
    EXPECT_EQ(asked, 0) << "colour printing is not ticked";
    EXPECT_EQ(S.FOvlColor, 0);
    S.ckxColor->setChecked(true);
    doubleClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(S.FOvlColor, 1 | (2 << 8) | (3 << 16));
    TFMQBStyleSelect::SetColorPickFunc(nullptr);
}

TEST_F(RyoshuScreens, CopyFromCompanyInfoFillsTheOwnBlock)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET DAIHYO_POST_NM = '代表取締役', DAIHYO_NM = '見本太郎', "
                        "POSTNO = '100-0005', PHONENO = '03-1111-2222', FAXNO = '03-1111-3333'"));
    TFMQBSLRYOSHUSTYLE2 S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    S.edtNm2->SetText(QStringLiteral("消える"));
    S.btnCopyKihon->click();
    EXPECT_TRUE(S.edtNm2->Text().isEmpty());
    EXPECT_EQ(S.edtPostNm->Text(), QStringLiteral("代表取締役"));
    EXPECT_EQ(S.edtDaihyo->Text(), QStringLiteral("見本太郎"));
    EXPECT_EQ(S.edtTel->Text(), QStringLiteral("03-1111-2222"));
    EXPECT_EQ(S.edtFax->Text(), QStringLiteral("03-1111-3333"));
}

// The own block's postal code, telephone and fax start in half-width
// input; names, titles, addresses and the message in the usual input.
// Each edit takes its own number of characters.
TEST_F(RyoshuScreens, StyleEditsStartInTheirInputAndTakeTheirLength)
{
    TFMQBSLRYOSHUSTYLE2 S;
    const struct {
        TssEdit* Edit;
        TInputMode Mode;
        int Length;
    } cases[] = {{S.edtNm1, imX_Konzai, 40},  {S.edtNm2, imX_Konzai, 40},
                 {S.edtPostNm, imX_Konzai, 20}, {S.edtDaihyo, imX_Konzai, 24},
                 {S.edtPost, imX_KonzaiHankakuStart, 8}, {S.edtAdd1, imX_Konzai, 40},
                 {S.edtAdd2, imX_Konzai, 40}, {S.edtTel, imX_KonzaiHankakuStart, 20},
                 {S.edtFax, imX_KonzaiHankakuStart, 20}, {S.edtMsg, imX_Konzai, 80}};
    for (const auto& c : cases) {
        EXPECT_EQ(int(c.Edit->InputMode()), int(c.Mode)) << c.Edit->Name().toStdString();
        EXPECT_EQ(c.Edit->MaxLenMoji(), c.Length) << c.Edit->Name().toStdString();
    }
}

// The own-company group's labels and edits stand two points smaller than
// the screen; the group's caption, its copy button and the message keep the
// screen's font.
TEST_F(RyoshuScreens, StyleOwnCompanyFieldsStandTwoPointsSmaller)
{
    TFMQBSLRYOSHUSTYLE2 S;
    // The screen's fonts are set in pixels: two points are three pixels.
    auto px = [](const QWidget* w) { return QFontInfo(w->font()).pixelSize(); };
    const int screen = px(&S);
    ASSERT_GT(screen, 6);
    QWidget* group = S.edtNm1->parentWidget();
    int labels = 0;
    for (QWidget* w : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == S.btnCopyKihon)
            continue;
        labels += qobject_cast<QLabel*>(w) != nullptr;
        EXPECT_EQ(px(w), screen - 3) << w->metaObject()->className();
    }
    EXPECT_EQ(labels, 8);
    EXPECT_EQ(px(group), screen);
    EXPECT_EQ(px(S.btnCopyKihon), screen);
    EXPECT_EQ(px(S.edtMsg), screen);
}

TEST_F(RyoshuScreens, CashSalesScreenOffersOnlyCashSalesAndRefusesItUnticked)
{
    TDMQBSTRYOSHU M;
    TFMQBPSRYOSHUNYUKIN S;
    S.Execute(QStringLiteral("GENURI"), &M);
    S.FormActivate(nullptr);
    EXPECT_EQ(S.Caption(), QStringLiteral("現金売上額の領収書"));
    EXPECT_EQ(S.ckxGenkin->Caption(), QStringLiteral("現金売上"));
    EXPECT_TRUE(S.ckxGenkin->isChecked());
    EXPECT_FALSE(S.ckxYokin->isVisibleTo(&S));
    EXPECT_TRUE(S.rabMiinsatu->Checked());
    S.ckxGenkin->setChecked(false);
    EXPECT_FALSE(S.StoreConditions());
    S.ckxGenkin->setChecked(true);
    ASSERT_TRUE(S.StoreConditions());
    EXPECT_TRUE(M.IS_TRD_GENURI);
    EXPECT_FALSE(M.IS_TRD_GENKIN);
    EXPECT_TRUE(M.IS_MIINSATU_ALL);
    S.Close();
}

TEST_F(RyoshuScreens, RangeNeedsCustomersAndDatesWithinTheOpenMonths)
{
    TDMQBSTRYOSHU M;
    M.IS_TRD_YOKIN = true;
    TFMQBPSRYOSHUNYUKIN S;
    S.Execute(QStringLiteral("NYUKIN"), &M);
    S.FormActivate(nullptr);
    EXPECT_TRUE(S.ckxYokin->isChecked());
    S.rabRange->click();
    EXPECT_TRUE(S.pnlRange->isEnabled());
    EXPECT_TRUE(S.rabAllCstm->Checked());
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), CoreDbFixture::kWorkYmd);
    // "一覧より選択" with nothing chosen is refused.
    S.rabListCstm->SetChecked(true);
    S.FCodes.clear();
    EXPECT_FALSE(S.StoreConditions());
    S.rabAllCstm->SetChecked(true);
    ASSERT_TRUE(S.StoreConditions());
    EXPECT_EQ(M.ST_TRD_YMD, CoreDbFixture::kWorkYmd);
    // An end after the current open month is refused.
    QBPSDoc::ShowDate(S.ipdEymd, S.chkEymd + 1);
    EXPECT_FALSE(S.StoreConditions());
    EXPECT_TRUE(S.DateAccepted(S.chkEymd));
    // An inverted range too.
    QBPSDoc::ShowDate(S.ipdSymd, 20240420);
    QBPSDoc::ShowDate(S.ipdEymd, 20240415);
    EXPECT_FALSE(S.StoreConditions());
    S.Close();
}

// The screen opens on the conditions its module holds: a held range comes
// back as the range, and a module that asks for everything unprinted opens
// on that choice (the very switch that choice stores).
TEST_F(RyoshuScreens, TheSettingsOpenOnTheConditionsTheModuleHolds)
{
    struct Case { bool miinsatu, both; int st, ed; bool range; };
    for (const Case c : {Case{false, false, 0, 0, false}, Case{true, false, 0, 0, false},
                         Case{false, true, 20240401, 20240415, true}, Case{false, false, 20240402, 0, true},
                         Case{true, false, 20240401, 20240415, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.miinsatu).arg(c.both).arg(c.st).arg(c.ed).toStdString());
        TDMQBSTRYOSHU M;
        M.IS_TRD_GENKIN = true;
        M.IS_MIINSATU_ALL = c.miinsatu;
        M.IS_PRT_BOTH = c.both;
        M.ST_TRD_YMD = c.st;
        M.ED_TRD_YMD = c.ed;
        TFMQBPSRYOSHUNYUKIN S;
        S.Execute(QStringLiteral("NYUKIN"), &M);
        S.FormActivate(nullptr);
        EXPECT_EQ(S.rabRange->Checked(), c.range);
        EXPECT_EQ(S.rabMiinsatu->Checked(), !c.range);
        EXPECT_EQ(S.pnlRange->isEnabled(), c.range);
        if (c.range) {
            EXPECT_EQ(S.ckxBoth->isChecked(), c.both);
            EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), c.st);
            EXPECT_EQ(QBPSDoc::DateOf(S.ipdEymd), c.ed);
        }
        S.Close();
    }
}

// Only a switch between the two options starts the range afresh: a click
// or Space on "範囲を指定して印刷" while it is in force keeps the customers
// chosen, the tick and the dates typed; an arrow onto it from the other
// option is a switch.
TEST_F(RyoshuScreens, TheRangeIsStartedAfreshOnlyBySwitchingTheOption)
{
    TDMQBSTRYOSHU M;
    TFMQBPSRYOSHUNYUKIN S;
    S.Execute(QStringLiteral("NYUKIN"), &M);
    ASSERT_TRUE(WaitForWindowActive(&S));
    QTest::mouseClick(S.rabRange, Qt::LeftButton, {}, QPoint(8, S.rabRange->height() / 2));
    ASSERT_TRUE(S.rabRange->Checked());
    ASSERT_TRUE(S.pnlRange->isEnabled());
    S.rabListCstm->SetChecked(true);
    S.FCodes = QStringList{QStringLiteral("000011"), QStringLiteral("000012")};
    S.ckxBoth->setChecked(true);
    QBPSDoc::ShowDate(S.ipdSymd, 20240401);
    QBPSDoc::ShowDate(S.ipdEymd, 20240410);
    QTest::mouseClick(S.rabRange, Qt::LeftButton, {}, QPoint(8, S.rabRange->height() / 2));
    S.rabRange->setFocus();
    QTest::keyClick(S.rabRange, Qt::Key_Space);
    EXPECT_TRUE(S.rabRange->Checked());
    EXPECT_FALSE(S.rabMiinsatu->Checked());
    EXPECT_TRUE(S.rabListCstm->Checked());
    EXPECT_EQ(S.FCodes.size(), 2);
    EXPECT_TRUE(S.ckxBoth->isChecked());
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), 20240401);
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdEymd), 20240410);
    // Up to the first option and Down back: the range starts afresh.
    QTest::keyClick(S.rabRange, Qt::Key_Up);
    EXPECT_TRUE(S.rabMiinsatu->Checked());
    EXPECT_FALSE(S.pnlRange->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(S.rabRange->Checked());
    EXPECT_TRUE(S.pnlRange->isEnabled());
    EXPECT_TRUE(S.rabAllCstm->Checked());
    EXPECT_TRUE(S.FCodes.isEmpty());
    EXPECT_FALSE(S.ckxBoth->isChecked());
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), CoreDbFixture::kWorkYmd);
    S.Close();
}

TEST_F(RyoshuScreens, NothingFoundSaysSoAndPreviewAsksNoDialog)
{
    TDMQBSTRYOSHU M;
    TFMQBPSRYOSHUNYUKIN S;
    S.Execute(QStringLiteral("NYUKIN"), &M);
    S.FormActivate(nullptr);
    S.ckxGenkin->setChecked(true);
    S.btnPrev->click();
    EXPECT_TRUE(Dialogs.isEmpty());
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_EQ(Messages.last(), QStringLiteral("該当する得意先はありませんでした。"));
    S.btnPrint->click();
    EXPECT_EQ(Dialogs, QStringList{QStringLiteral("RYOSHU")});
    S.Close();
}

TEST_F(RyoshuScreens, InvoiceReceiptScreenAcceptsAnEmptyClosingDate)
{
    AddBil(2, 11, 20240331, 60000);
    TDMQBSTRYOSHU M;
    TFMQBPSRYOSHUSEIKYU S;
    S.Execute(&M);
    S.FormActivate(nullptr);
    EXPECT_TRUE(S.rabSeikyu->Checked());
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdClose), CoreDbFixture::kWorkYmd);
    S.ipdClose->Clear();
    int receipts = -1;
    TDMQBSTRYOSHU::SetReportFunc([&receipts](TDMQBSTRYOSHU* D, const QString&, bool) {
        receipts = int(D->List_Ryoshu.size());
        return false;
    });
    S.btnPrev->click();
    EXPECT_EQ(M.CLOSE_YMD, 0);
    EXPECT_EQ(receipts, 1); // the latest issued invoice
    S.rabListCstm->SetChecked(true);
    S.FCodes.clear();
    EXPECT_FALSE(S.StoreConditions());
    S.Close();
}

// A choice, by number or by button, opens its screen while the menu stays
// up behind it; a number out of range opens nothing; only 0 and F10 end
// the menu.
TEST_F(RyoshuScreens, ReceiptMenuNumbersOpenTheirChoices)
{
    QStringList opened;
    TFMQBSLRYOSHU::SetOpenFunc([&opened](TComponent* Owner, const QString& W) {
        EXPECT_NE(qobject_cast<TFMQBSLRYOSHU*>(dynamic_cast<QObject*>(Owner)), nullptr);
        opened << W;
    });
    struct Case {
        const char* Typed;
        QStringList Opened;
    };
    const Case cases[] = {
        {"2", {QStringLiteral("GENURI")}},
        {"9", {}},
        {"3", {QStringLiteral("SEIKYU")}},
    };
    for (const Case& c : cases) {
        for (bool byF10 : {false, true}) {
            opened.clear();
            TFMQBSLRYOSHU F;
            bool stillOpen = false;
            QTimer::singleShot(0, [&] {
                EXPECT_TRUE(WaitForWindowActive(&F));
                F.edtMenu->SetText(QString::fromLatin1(c.Typed));
                QTest::keyClick(F.edtMenu, Qt::Key_Return);
                QApplication::processEvents();
                stillOpen = F.isVisible() && QApplication::activeModalWidget() == &F;
                EXPECT_TRUE(F.edtMenu->Text().isEmpty()) << c.Typed;
                if (byF10) {
                    QTest::keyClick(F.edtMenu, Qt::Key_F10);
                } else {
                    F.edtMenu->SetText(QStringLiteral("0"));
                    QTest::keyClick(F.edtMenu, Qt::Key_Return);
                }
            });
            F.Execute();
            EXPECT_TRUE(stillOpen) << c.Typed;
            EXPECT_FALSE(F.isVisible());
            EXPECT_EQ(opened, c.Opened) << c.Typed << " F10 " << byF10;
        }
    }
    TFMQBSLRYOSHU::SetOpenFunc(nullptr);
    EXPECT_EQ(TFMQBSLRYOSHU::ChoiceWord(1), QStringLiteral("NYUKIN"));
    EXPECT_EQ(TFMQBSLRYOSHU::ChoiceWord(3), QStringLiteral("SEIKYU"));
}

// Along the real road the chosen settings screen takes the input over the
// modal menu; once it is closed the user is back at the menu and can open
// another choice from it.
TEST_F(RyoshuScreens, ReceiptMenuStaysOpenBehindTheScreenItOpened)
{
    TFMQBSLRYOSHU F;
    QString first, second;
    bool usable = false, backAtMenu = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&F));
        F.btnSeikyu->Click();
        QApplication::processEvents();
        auto* s = F.findChild<TFMQBPSRYOSHUSEIKYU*>();
        if (s) {
            first = s->Caption();
            usable = s->isVisible() && WaitForWindowActive(s);
            s->Close();
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents();
        }
        backAtMenu = F.isVisible() && QApplication::activeModalWidget() == &F;
        F.activateWindow(); // as the window system does for the window left
        EXPECT_TRUE(WaitForWindowActive(&F));
        F.edtMenu->setFocus();
        F.edtMenu->SetText(QStringLiteral("1"));
        QTest::keyClick(F.edtMenu, Qt::Key_Return);
        QApplication::processEvents();
        if (auto* n = F.findChild<TFMQBPSRYOSHUNYUKIN*>())
            second = n->Caption();
        F.btnF10->Click();
    });
    F.Execute();
    EXPECT_EQ(first, QStringLiteral("請求額の領収書"));
    EXPECT_TRUE(usable) << "the screen is blocked by the menu";
    EXPECT_TRUE(backAtMenu);
    EXPECT_EQ(second, QStringLiteral("入金額の領収書"));
}

// The number field of the menus takes digits only, two of them.
TEST_F(RyoshuScreens, NumberMenusTakeDigitsOnly)
{
    TFMQBSLRYOSHU receipts;
    TFMQBMENUSLIPPRINT slipPrint;
    for (TFMQBNumberMenu* m : std::initializer_list<TFMQBNumberMenu*>{&receipts, &slipPrint}) {
        m->show();
        ASSERT_TRUE(WaitForWindowActive(m));
        m->edtMenu->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a1x23"));
        QApplication::processEvents();
        EXPECT_EQ(m->edtMenu->Text(), QStringLiteral("12"));
        m->hide();
    }
}

TEST_F(RyoshuScreens, NumberMenusTakeTheActiveEditColourOfTheSettings)
{
    TssUIConfig* ui = TssUIConfig::GetInstance();
    const TColor kept = ui->ActiveEditBackColor();
    ui->SetActiveEditBackColor(TColor(0x00336699));
    TFMQBSLRYOSHU receipts;
    TFMQBMENUSLIPPRINT slipPrint;
    for (TFMQBNumberMenu* m : std::initializer_list<TFMQBNumberMenu*>{&receipts, &slipPrint}) {
        m->show();
        ASSERT_TRUE(WaitForWindowActive(m));
        m->edtMenu->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(m->pnlMenu->styleSheet().contains(QStringLiteral("#996633"))) << m->pnlMenu->styleSheet().toStdString();
        m->findChildren<TssButton*>().first()->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(m->pnlMenu->styleSheet().isEmpty());
        m->hide();
    }
    ui->SetActiveEditBackColor(kept);
}

// The closing date passes empty or as a valid date of the open years; a
// date typed only in part is no empty date: "印刷" keeps the focus on it
// and prints nothing.
TEST_F(RyoshuScreens, TransferScreenRefusesAPartlyTypedClosingDate)
{
    auto* S = TFMWGPR_001::Create<TFMQBPSFURIKOMI>(nullptr);
    S->Execute();
    S->FormActivate(nullptr);
    const struct {
        const char* Case;
        int Year, Month, Day;
        bool Accepted;
    } cases[] = {
        {"empty", 0, 0, 0, true},
        {"the working date", -1, -1, -1, true},
        {"the year only", 6, 0, 0, false},
        {"no day", 6, 4, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        if (c.Year >= 0) {
            S->ipdClose->Clear();
            if (c.Year > 0)
                S->ipdClose->SetInputYear(c.Year);
            if (c.Month > 0)
                S->ipdClose->SetInputMonth(c.Month);
            if (c.Day > 0)
                S->ipdClose->SetInputDay(c.Day);
        } else {
            QBPSDoc::ShowDate(S->ipdClose, CoreDbFixture::kWorkYmd);
        }
        EXPECT_EQ(S->CloseDateAccepted(), c.Accepted);
        if (!c.Accepted) {
            // Refused at the date: nothing reaches the module.
            S->DM->CLOSE_YMD = -7;
            S->rabAllCstm->SetChecked(true);
            S->btnPrintClick(nullptr);
            EXPECT_EQ(S->DM->CLOSE_YMD, -7);
        }
    }
    delete S;
}

TEST_F(RyoshuScreens, TransferScreenStartsWithWorkingDateAllAndOwnAccounts)
{
    AddAccount(5, 2, QStringLiteral("7654321"));
    auto* S = TFMWGPR_001::Create<TFMQBPSFURIKOMI>(nullptr);
    S->Execute();
    S->FormActivate(nullptr);
    EXPECT_EQ(QBPSDoc::DateOf(S->ipdClose), CoreDbFixture::kWorkYmd);
    EXPECT_TRUE(S->rabAllCstm->Checked());
    EXPECT_TRUE(S->rabKouzaToku->Checked());
    // Choosing an account, then cancelling the list keeps it.
    int answer = 13;
    TFMQBPSFURIKOMI::SetAccountListFunc([&answer](QWidget*, int& Seq) {
        if (answer == 13)
            Seq = 5;
        return Word(answer);
    });
    S->OpenKouza();
    EXPECT_EQ(S->FBankSeq, 5);
    EXPECT_TRUE(S->pnlKouzaNm->Caption().contains(QStringLiteral("みずほ銀行")));
    answer = 3;
    S->OpenKouza();
    EXPECT_EQ(S->FBankSeq, 5);
    EXPECT_TRUE(S->rabKouzaList->Checked());
    TFMQBPSFURIKOMI::SetAccountListFunc(nullptr);
    // Without a hook the company's own bank account list opens on the
    // account chosen so far; leaving it with F7 keeps that account.
    bool listed = false;
    int current = 0;
    QTimer::singleShot(0, [&] {
        auto* l = dynamic_cast<TFMQBSLKOZA*>(QApplication::activeModalWidget());
        ASSERT_NE(l, nullptr);
        listed = true;
        current = l->FNo;
        l->CloseWith(115);
    });
    S->OpenKouza();
    EXPECT_TRUE(listed);
    EXPECT_EQ(current, 5);
    EXPECT_EQ(S->FBankSeq, 5);
    // Nothing qualifies: the information.
    S->btnPrint->click();
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_EQ(Messages.last(), QStringLiteral("該当する得意先はありませんでした。"));
    S->Close();
    QApplication::processEvents();
}

TEST_F(RyoshuScreens, AfterStoreReceiptsOfGivenSlipsPrintAfterTheDialog)
{
    AddRct(QStringLiteral("R1"), 1, 11, 101, 1000, 1, 20240415, QString(), 1); // printed before: printed again
    AddRct(QStringLiteral("R2"), 2, 11, 401, 2000);
    QStringList printed;
    TDMQBSTRYOSHU::SetReportFunc([&printed](TDMQBSTRYOSHU* M, const QString& Mode, bool) {
        EXPECT_EQ(Mode, QStringLiteral("P"));
        EXPECT_FALSE(M->DspProgress);
        for (const TRyoshu_Rec& r : M->List_Ryoshu)
            printed << QString::number(r.Slip_Seq);
        return true;
    });
    {
        DialogAnswer = 3;
        std::unique_ptr<TFMQBMCRYOSHU> C(TFMWGPR_001::Create<TFMQBMCRYOSHU>(nullptr));
        C->Execute_DENPYO({QStringLiteral("R1")});
        EXPECT_TRUE(printed.isEmpty());
    }
    DialogAnswer = 13;
    std::unique_ptr<TFMQBMCRYOSHU> C(TFMWGPR_001::Create<TFMQBMCRYOSHU>(nullptr));
    C->Execute_DENPYO({QStringLiteral("R1")});
    EXPECT_EQ(printed, QStringList{QStringLiteral("1")});
    EXPECT_TRUE(C->DMQBSTRYOSHU->DspProgress);
    EXPECT_EQ(PrtRct(QStringLiteral("R2")), 0);
    Messages.clear();
    C->Execute_DENPYO({QStringLiteral("NONE")});
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("該当する伝票はありませんでした"));
}

} // namespace
