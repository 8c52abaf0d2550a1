// The purchase slip screen's line area and footer, offscreen: the line
// editor lies over the current row and follows row clicks and the cursor
// keys, the row menu opens on the row number, the enlarged layout scales
// the controls by 9/12 and F3 shows the totals in it, the display mode shows
// the slip's print and posting states, the slip memo is underlined for the
// accounting link, the dictionary method starts from the supplier's goods,
// and the ledger and supplier information wait behind their entries.
#include "QBIPSLIP2_Fixture.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "masters/QBSLGOODS.h"
#include "slips/QBIPRCVBase.h"
#include "support/DrawnTexts.h"
#include "util/ssStrUtils.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <algorithm>

namespace {

// Rows of the grid as points in the grid widget (middle of the cell).
QPoint Sire2Cell(TssStringGrid* G, int Col, int Row)
{
    const TRect r = G->CellRect(Col, Row);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + G->ClientOrigin();
}

} // namespace

class QBIPSLIP2LayoutTest : public QBIPSLIP2Test {
protected:
    // One line of goods A1 with the quantity Qty; Enter on the price ends it.
    void AddLine(const char* Qty)
    {
        ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
        Sire2Keys::Type(QStringLiteral("1"));
        Enter();
        Sire2Keys::Process();
        TypeEnter(QStringLiteral("A1"));
        Sire2Keys::Process();
        TypeEnter(QString::fromLatin1(Qty));
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtPrice1);
        Enter();
        Sire2Keys::Process();
    }
    // The line editor's place in the grid: the row whose cell it covers,
    // -1 when it covers none.
    int EditorRow() const
    {
        if (!F->pnlLine->isVisible())
            return -1;
        for (int r = F->sgrMeisai->TopRow(); r < F->sgrMeisai->RowCount(); ++r) {
            const TRect c = F->sgrMeisai->CellRect(1, r);
            if (c.Width() <= 0)
                break;
            const QPoint at = F->sgrMeisai->mapTo(F->pnlSlip, QPoint(c.Left, c.Top) + F->sgrMeisai->ClientOrigin());
            if (F->pnlLine->geometry() == QRect(at.x(), at.y(), c.Width(), c.Height()))
                return r;
        }
        return -1;
    }
};

TEST_F(QBIPSLIP2LayoutTest, LineEditorLiesOverTheCurrentRowAndFollowsClicksAndKeys)
{
    EnterSupplier();
    GoToLines();
    EXPECT_EQ(EditorRow(), 0);
    AddLine("3");
    AddLine("5");
    ASSERT_EQ(F->Calc.MList->Count(), 2);
    EXPECT_EQ(F->CurrentRow(), 2);
    EXPECT_EQ(EditorRow(), 2) << "the new row below the two lines";
    EXPECT_EQ(F->sgrMeisai->RowHeights(2), F->pnlLine->height());

    // A click on the first line moves the editor there.
    QTest::mouseClick(F->sgrMeisai, Qt::LeftButton, {}, Sire2Cell(F->sgrMeisai, 1, 0));
    Sire2Keys::Process();
    EXPECT_EQ(F->CurrentRow(), 0);
    EXPECT_EQ(EditorRow(), 0);
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSuu) << "a new slip's goods line is entered after the goods";
    EXPECT_EQ(F->CurrRec->TRD_SU, Currency(3));
    // Rows below the new row take nothing.
    QTest::mouseClick(F->sgrMeisai, Qt::LeftButton, {}, Sire2Cell(F->sgrMeisai, 1, 5));
    Sire2Keys::Process();
    EXPECT_EQ(F->CurrentRow(), 0);

    // Down and Page Up keep the field and change the row.
    F->edtSuu->setFocus();
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_Down);
    Sire2Keys::Process();
    EXPECT_EQ(F->CurrentRow(), 1);
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSuu);
    EXPECT_EQ(F->edtSuu->AsCurrency(), Currency(5));
    EXPECT_EQ(EditorRow(), 1);
    Sire2Keys::Key(Qt::Key_PageUp);
    Sire2Keys::Process();
    EXPECT_EQ(F->CurrentRow(), 0);
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSuu);
    // A quantity typed before the move is stored by leaving the row.
    Sire2Keys::Type(QStringLiteral("7"));
    Sire2Keys::Key(Qt::Key_PageDown);
    Sire2Keys::Process();
    EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).TRD_SU, Currency(7));
    EXPECT_EQ(F->CurrentRow(), 2) << "Page Down stops at the new row";
    EXPECT_EQ(Sire2Keys::Focus(), F->cbxTrade) << "a row without a trade kind starts at its trade kind";
}

TEST_F(QBIPSLIP2LayoutTest, RowMenuOpensOnTheRowNumber)
{
    EnterSupplier();
    GoToLines();
    AddLine("3");
    AddLine("5");
    QStringList enabled;
    bool opened = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || opened)
            return;
        opened = true;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                enabled << a->text();
        QTest::keyClick(menu, Qt::Key_C); // 行複写(&C)
    });
    watch.start();
    QTest::mouseClick(F->sgrMeisai, Qt::RightButton, {}, Sire2Cell(F->sgrMeisai, 0, 1));
    for (int i = 0; i < 20 && !opened; ++i) {
        Sire2Keys::Process();
        QTest::qWait(20);
    }
    watch.stop();
    ASSERT_TRUE(opened);
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("行移動(&M)"), QStringLiteral("行複写(&C)"),
                                    QStringLiteral("行挿入(&I)"), QStringLiteral("行削除(&D)")}))
        << "no paste while nothing is marked";
    EXPECT_EQ(F->CurrentRow(), 1) << "the clicked row is entered first";
    EXPECT_EQ(F->FCopyMode, 2);
    EXPECT_EQ(F->FCopyRow, 1);
    // A right click on the line part of a row opens nothing.
    opened = false;
    watch.start();
    QTest::mouseClick(F->sgrMeisai, Qt::RightButton, {}, Sire2Cell(F->sgrMeisai, 1, 0));
    Sire2Keys::Process();
    QTest::qWait(60);
    watch.stop();
    EXPECT_FALSE(opened);
}

TEST_F(QBIPSLIP2LayoutTest, EnlargedLayoutScalesByNineTwelfthsAndF3ShowsTheTotals)
{
    EnterSupplier();
    GoToLines();
    const int rowH = F->sgrMeisai->DefaultRowHeight();
    const int nameH = F->edtGoodsNM->height();
    const int nameTop = F->edtGoodsType->y();
    const int headH = F->pnlHeadSlip->height();
    const int fontPx = QFontInfo(F->edtGoodsNM->font()).pixelSize();
    const int guideH = F->pnlBaseGuide->height();
    const int slipH = F->pnlSlip->height();
    EXPECT_EQ(rowH, 45);
    Sire2Keys::Key(Qt::Key_F7, Qt::ControlModifier);
    Sire2Keys::Process();
    ASSERT_EQ(F->FMeisaiDispCnt, SLIP_DISP_12);
    // Without the guide message: the slip takes the freed height.
    EXPECT_FALSE(F->pnlGuideMess->isVisible());
    EXPECT_TRUE(F->edtNo->isVisible());
    EXPECT_EQ(F->pnlBaseGuide->height(), TFMWGPR_011::GuidePanelHeightWithoutMessage());
    EXPECT_EQ(F->pnlSlip->height(), slipH + guideH - F->pnlBaseGuide->height());
    EXPECT_EQ(F->sgrMeisai->DefaultRowHeight(), rowH * 9 / 12);
    EXPECT_EQ(F->pnlLine->height(), rowH * 9 / 12);
    EXPECT_EQ(F->edtGoodsNM->height(), nameH * 9 / 12);
    EXPECT_EQ(F->edtGoodsType->y(), nameTop * 9 / 12);
    EXPECT_LT(QFontInfo(F->edtGoodsNM->font()).pixelSize(), fontPx) << "the fonts shrink with the rows";
    EXPECT_EQ(EditorRow(), 0);

    // F3 in the lines: the totals with the header, kept while editing.
    ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    F->SetEntryButtons();
    EXPECT_EQ(F->btnF3->Caption(), QStringLiteral("合計確認"));
    Sire2Keys::Key(Qt::Key_F3);
    Sire2Keys::Process();
    EXPECT_TRUE(F->pnlHeadSlip->isVisible());
    EXPECT_TRUE(F->pnlFooter->isVisible());
    EXPECT_TRUE(F->FixDispHeader);
    EXPECT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    EXPECT_EQ(F->btnF3->Caption(), QStringLiteral("確認終了"));
    EXPECT_EQ(EditorRow(), 0);
    Sire2Keys::Key(Qt::Key_F3);
    Sire2Keys::Process();
    EXPECT_FALSE(F->pnlHeadSlip->isVisible());
    EXPECT_FALSE(F->FixDispHeader);

    // Back to the normal layout: the designed sizes.
    Sire2Keys::Key(Qt::Key_F7, Qt::ControlModifier);
    Sire2Keys::Process();
    EXPECT_EQ(F->FMeisaiDispCnt, SLIP_DISP_4);
    EXPECT_EQ(F->sgrMeisai->DefaultRowHeight(), rowH);
    EXPECT_EQ(F->edtGoodsNM->height(), nameH);
    EXPECT_EQ(F->edtGoodsType->y(), nameTop);
    EXPECT_EQ(F->pnlHeadSlip->height(), headH);
    EXPECT_EQ(QFontInfo(F->edtGoodsNM->font()).pixelSize(), fontPx);
    EXPECT_TRUE(F->pnlGuideMess->isVisible());
    EXPECT_EQ(F->pnlBaseGuide->height(), guideH);
    EXPECT_EQ(F->pnlSlip->height(), slipH);
    F->SetEntryButtons();
    EXPECT_EQ(F->btnF3->Caption(), QString()) << "no F3 in the lines of the normal layout";
}

TEST_F(QBIPSLIP2LayoutTest, DisplayModeShowsThePrintAndPostingStates)
{
    EXPECT_TRUE(F->pnlInfo->isVisible());
    EXPECT_FALSE(F->pnlInfo2->isVisible());
    EnterSupplier();
    GoToLines();
    AddLine("3");
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_SIDENPYO")).toString();
    ASSERT_FALSE(id.isEmpty()) << Texts().join('|').toStdString();
    struct Case {
        int Moto, KW;
        const char* MotoText;
        const char* KWText;
        const char* KWColor;
    };
    for (const Case& c : {Case{0, 0, "未印刷", "未計上", "blue"}, Case{3, 2, "印刷済", "計上済", "red"},
                          Case{0, 3, "未印刷", "対象外", "blue"}}) {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIDENPYO SET MOTO_SEQ = %1, KND_KW_CNV = %2").arg(c.Moto).arg(c.KW));
        M->CloseDataSets();
        M->Mode = SMode_Disp;
        M->Denpyo_ID = id;
        F->SlipIndex = 0;
        F->RestartSlip();
        Sire2Keys::Process();
        ASSERT_TRUE(F->IsDispMode());
        EXPECT_FALSE(F->pnlInfo->isVisible());
        EXPECT_TRUE(F->pnlInfo2->isVisible());
        EXPECT_FALSE(F->pnlLine->isVisible()) << "no line editor in display mode";
        EXPECT_EQ(F->lblInfo_Moto->Caption(), QString::fromUtf8(c.MotoText));
        EXPECT_EQ(F->lblInfo_KW->Caption(), QString::fromUtf8(c.KWText));
        EXPECT_TRUE(F->lblInfo_KW->styleSheet().contains(QLatin1String(c.KWColor)));
        EXPECT_FALSE(F->lblInfo_CSV->isVisible());
    }
    // The slip's lines scroll with the keys of display mode.
    Sire2Keys::Key(Qt::Key_End);
    Sire2Keys::Process();
    EXPECT_EQ(F->sgrMeisai->Row(), 0) << "one line: End stays on it";
}

TEST_F(QBIPSLIP2LayoutTest, TheDisplayOnlyModeHidesThePayableAndTheLedgerState)
{
    // The user may correct purchase slips.
    std::unique_ptr<TStringList> rights;
    TStringList* savedRights = TLK_EXEINFO.UpdateMenuIdList;
    if (!savedRights) {
        rights = std::make_unique<TStringList>();
        TLK_EXEINFO.UpdateMenuIdList = rights.get();
    }
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("Y2_3"));
    struct RestoreRights {
        TStringList* Saved;
        ~RestoreRights()
        {
            if (TLK_EXEINFO.UpdateMenuIdList && TLK_EXEINFO.UpdateMenuIdList == Saved) {
                const int i = Saved->IndexOf(QStringLiteral("Y2_3"));
                if (i >= 0)
                    Saved->Delete(i);
            }
            TLK_EXEINFO.UpdateMenuIdList = Saved;
        }
    } restoreRights{savedRights};
    EnterSupplier();
    GoToLines();
    AddLine("3");
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_SIDENPYO")).toString();
    ASSERT_FALSE(id.isEmpty()) << Texts().join('|').toStdString();
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIDENPYO SET MOTO_SEQ = 3, RCV_PAY_YOTEI_YMD = TRD_YMD"));
    struct Restore {
        ~Restore() { TLK_EXEINFO.DisplayOnlyMode = false; }
    } restore;
    // The same stored slip, as usual and then only looked at.
    for (const bool only : {false, true}) {
        TLK_EXEINFO.DisplayOnlyMode = only;
        M->CloseDataSets();
        M->Mode = SMode_Disp;
        M->Denpyo_ID = id;
        F->SlipIndex = 0;
        F->RestartSlip();
        Sire2Keys::Process();
        ASSERT_TRUE(F->IsDispMode());
        SCOPED_TRACE(only ? "display only" : "normal display");
        EXPECT_EQ(F->lblSaikenGakT->Caption(), only ? QString() : QStringLiteral("買入債務"));
        EXPECT_EQ(F->lblSaikenGak->Caption().isEmpty(), only);
        EXPECT_EQ(F->lblInfo_Moto->isVisible(), !only);
        EXPECT_EQ(F->lblInfo_MotoT->isVisible(), !only);
        EXPECT_EQ(F->lblBilYoteiYMD->Caption().isEmpty(), only);
        // The posting state stays; correction and deletion go.
        EXPECT_TRUE(F->lblInfo_KW->isVisible());
        EXPECT_EQ(F->btnF5->Caption().isEmpty(), only);
        EXPECT_EQ(F->btnF6->Caption().isEmpty(), only);
    }
}

TEST_F(QBIPSLIP2LayoutTest, SlipMemoIsUnderlinedForTheAccountingLink)
{
    struct Case {
        const char* Text;
        int Chars; // characters the link takes
    };
    for (const Case& c : {Case{"ABC", 3}, Case{"", 0},
                          Case{"あいうえおかきくけこさしすせそたちつてとなにぬねの", 20},
                          Case{"あいうえおかきくけこさしすせそたちつてAと", 20}}) {
        const QString t = QString::fromUtf8(c.Text);
        const QString part = TFMQBIPSLIP2::MemoLinkPart(t);
        EXPECT_EQ(part.trimmed(), t.left(c.Chars)) << c.Text;
        EXPECT_LE(ByteLength(part), 40) << c.Text;
        EXPECT_GE(ByteLength(part), 39) << c.Text;
    }

    EnterSupplier();
    // The memo is reached with the mouse (the last key is no Enter).
    F->SetLastKey(0);
    F->edtOTLN->setFocus();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtOTLN);
    EXPECT_FALSE(F->shpOTLNLine->isVisible()) << "no link in use";
    EXPECT_FALSE(F->GuideMessage().contains(QStringLiteral("下線")));
    F->edtCstmCD->setFocus();
    Sire2Keys::Process();

    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET RENDO_START_YMD = 20240101, KND_RENDO_OTLN = 0, "
                                   "KND_SI_KAK_SLIP = 3"));
    M->CloseDataSets();
    F->SetLastKey(0);
    F->edtOTLN->setFocus();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtOTLN);
    EXPECT_TRUE(F->shpOTLNLine->isVisible());
    EXPECT_TRUE(F->GuideMessage().endsWith(QStringLiteral("(下線部分の文字がＫＷ元帳摘要に連動されます。)")));
    // The line follows the memo up to 40 bytes of display width.
    const int empty = F->shpOTLNLine->width();
    const QString twenty = QStringLiteral("あいうえおかきくけこさしすせそたちつてと");
    F->edtOTLN->SetText(twenty);
    const int full = F->shpOTLNLine->width();
    EXPECT_NE(full, empty);
    F->edtOTLN->SetText(twenty + QStringLiteral("なにぬねの"));
    EXPECT_EQ(F->shpOTLNLine->width(), full) << "the link takes no more than 40 bytes";
    F->edtOTLN->Clear();
    Sire2Keys::Type(QStringLiteral("ABC"));
    Sire2Keys::Process();
    F->SetLastKey(0);
    F->edtCstmCD->setFocus();
    Sire2Keys::Process();
    EXPECT_FALSE(F->shpOTLNLine->isVisible()) << "leaving hides it";
    EXPECT_EQ(FixedToStr(F->Slip_Rec.DENPYO_OTLN), QStringLiteral("ABC"));
}

TEST_F(QBIPSLIP2LayoutTest, LedgerAndSupplierInformationWaitBehindTheirEntries)
{
    EnterSupplier();
    F->SetEntryButtons();
    ASSERT_TRUE(F->btnTb6->isEnabled());
    F->btnTb6->Click();
    EXPECT_EQ(F->GuideMessage(), QStringLiteral("「仕入先情報」の画面はこの版ではまだ用意されていません。"));
    EXPECT_TRUE(Boxes.empty()) << "the guide line, no box";
    int shown = 0;
    QBMoneySlipHooks().SiireInfo = [&](TComponent*, int Code) { shown = Code; };
    F->btnTb6->Click();
    QBMoneySlipHooks().SiireInfo = nullptr;
    EXPECT_EQ(shown, kSire);

    int ledgerCode = 0, ledgerBill = 0, ledgerYM = 0;
    QString ledgerMenu, ledgerView;
    F->SetMenuString(QStringLiteral("B1_1"));
    QBMoneySlipHooks().Ledger = [&](TComponent* Owner, const QString& View, int Code, int Bill, int YM) {
        ledgerView = View;
        ledgerCode = Code;
        ledgerBill = Bill;
        ledgerYM = YM;
        ledgerMenu = dynamic_cast<TFMWGPR_001*>(Owner)->MenuString();
    };
    F->btnTb1->Click();
    QBMoneySlipHooks().Ledger = nullptr;
    EXPECT_EQ(ledgerView, QStringLiteral("SIIRE"));
    EXPECT_EQ(ledgerCode, kSire);
    EXPECT_EQ(ledgerBill, kSire) << "the supplier is its own billing party";
    EXPECT_EQ(ledgerYM, kWorkYmd / 100) << "the processing month of the slip date";
    EXPECT_EQ(ledgerMenu, QStringLiteral("E2_1")) << "the ledger opens under its own menu id";
    EXPECT_EQ(F->MenuString(), QStringLiteral("B1_1"));
    F->btnTb1->Click();
    EXPECT_TRUE(F->GuideMessage().endsWith(QStringLiteral("の画面はこの版ではまだ用意されていません。")));
}

// The dictionary method: the supplier picked from the list starts a slip
// with a line for each goods of its dictionary, without the goods list.
class QBIPSLIP2DictTest : public QBIPSLIP2LayoutTest {
protected:
    void BeforeOpen() override
    {
        Row("QB_CSTMTRAD", {{"IS_TOKUISAKI", 0}, {"CSTM_CD", kSire}, {"GOODS_SEQ", 1}});
        M->Pattern = SPattern_LIST;
    }
    void Prepare() override
    {
        F->IsUseGoodsDict = true;
        F->SireList->Add(QString::number(kSire));
    }
};

TEST_F(QBIPSLIP2DictTest, SupplierDictionaryGivesTheLines)
{
    EXPECT_EQ(F->Slip_Rec.CSTM_CD, kSire);
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    EXPECT_EQ(FixedToStr(MeisaiList_Get(F->Calc.MList, 0).GOODS_CD), QStringLiteral("A1"));
    EXPECT_EQ(F->FMeisaiDispCnt, SLIP_DISP_12) << "the dictionary starts enlarged";
    EXPECT_EQ(F->sgrMeisai->DefaultRowHeight(), 45 * 9 / 12);
}

TEST_F(QBIPSLIP2DictTest, UnusedDictionaryGoodsAreDroppedOnEnteringTheFooter)
{
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    ASSERT_EQ(F->CurrRec->TRD_SU, Currency());
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    EXPECT_EQ(Sire2Keys::Focus(), F->edtSotoZeiTotal);
    EXPECT_EQ(F->Calc.MList->Count(), 0) << "the goods left without a quantity";
    EXPECT_EQ(F->Slip_Rec.TRD_GAK, Currency());
}

// Enter on the amount of a dictionary line still without quantity, amount
// and tax passes the goods: the line ends there, on to the next row.
TEST_F(QBIPSLIP2DictTest, EnterOnTheAmountOfAnEmptyLinePassesTheGoods)
{
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    for (int i = 0; i < 12 && Sire2Keys::Focus() != F->edtGak; ++i) {
        if (Sire2Keys::Focus() == F->cbxTrade && F->cbxTrade->Text().isEmpty())
            Sire2Keys::Type(QStringLiteral("1"));
        Enter();
        Sire2Keys::Process();
    }
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGak);
    ASSERT_EQ(F->CurrentRow(), 0);
    Enter();
    Sire2Keys::Process();
    EXPECT_EQ(F->CurrentRow(), 1);
    EXPECT_EQ(Sire2Keys::Focus(), F->cbxTrade);
}

// F1 on the trade kind goes to the row above and enters it at its trade
// kind, row by row up to the first.
TEST_F(QBIPSLIP2LayoutTest, F1OnTheTradeKindEntersTheRowAboveAtItsTradeKind)
{
    EnterSupplier();
    GoToLines();
    AddLine("3");
    AddLine("5");
    ASSERT_EQ(F->Calc.MList->Count(), 2);
    for (int from : {2, 1}) {
        SCOPED_TRACE(from);
        ASSERT_EQ(F->CurrentRow(), from);
        ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
        Sire2Keys::Key(Qt::Key_F1);
        Sire2Keys::Process();
        EXPECT_EQ(F->CurrentRow(), from - 1);
        EXPECT_EQ(Sire2Keys::Focus(), F->cbxTrade);
        EXPECT_EQ(F->CurrRec->TRD_SU, Currency(from == 2 ? 5 : 3));
    }
}

// A correction keeps the goods master's reverse-charge flag on its lines;
// only the display takes it from the line's stored tax code.
TEST_F(QBIPSLIP2LayoutTest, ACorrectionKeepsTheGoodsOwnTaxFlags)
{
    EnterSupplier();
    GoToLines();
    AddLine("3");
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_SIDENPYO")).toString();
    ASSERT_FALSE(id.isEmpty()) << Texts().join('|').toStdString();
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_REVERSE_KAZEI_FUKAZEI = 1 WHERE GOODS_SEQ = 1"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIMEISAI SET WTAX = '5' WHERE DENPYO_ID = :ID"), {id});
    M->CloseDataSets();
    for (const TSlip_Mode mode : {SMode_Disp, SMode_Edit}) {
        SCOPED_TRACE(mode);
        M->Mode = mode;
        M->Denpyo_ID = id;
        F->SlipIndex = 0;
        F->RestartSlip();
        Sire2Keys::Process();
        ASSERT_EQ(F->Calc.MList->Count(), 1);
        EXPECT_EQ(MeisaiList_Get(F->Calc.MList, 0).WKG_IS_REVERSE_KAZEI_FUKAZEI, mode == SMode_Edit ? 1 : 0);
    }
}

// Slips entered by amount keep no stock: the stock line is hidden.
class QBIPSLIP2ByAmountTest : public QBIPSLIP2LayoutTest {
protected:
    void BeforeOpen() override
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KND_SI_INP = 2"));
        M->CloseDataSets();
    }
};

TEST_F(QBIPSLIP2LayoutTest, TheStockLineShowsOnGoodsSlips)
{
    ASSERT_EQ(F->Slip_Rec.KND_MEISAI_INP, 1);
    for (QWidget* w : {static_cast<QWidget*>(F->lblStockT), static_cast<QWidget*>(F->lblStockGyo),
                       static_cast<QWidget*>(F->lblStock)})
        EXPECT_TRUE(w->isVisibleTo(F->pnlInfo)) << w->objectName().toStdString();
}

TEST_F(QBIPSLIP2ByAmountTest, TheStockLineIsHidden)
{
    ASSERT_EQ(F->Slip_Rec.KND_MEISAI_INP, 2);
    for (QWidget* w : {static_cast<QWidget*>(F->lblStockT), static_cast<QWidget*>(F->lblStockGyo),
                       static_cast<QWidget*>(F->lblStock)})
        EXPECT_FALSE(w->isVisibleTo(F->pnlInfo)) << w->objectName().toStdString();
}

// An amount line's editor shows its rate where its row does: in the
// price's place, followed by "%   ".
TEST_F(QBIPSLIP2ByAmountTest, TheLineEditorShowsTheRateInThePricePlace)
{
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGak);
    ASSERT_EQ(F->CurrRec->CMTX_RIT, Currency(10));
    EXPECT_EQ(F->lblZeiRit->Caption(), QStringLiteral("10.0%   "));
    EXPECT_EQ(F->lblZeiRit->geometry().top(), F->edtPrice1->geometry().top());
    EXPECT_EQ(F->lblZeiRit->x(), F->edtPrice1->x());
}

// The correction-chain caption of a stored slip shows in its own colour:
// blue for the versions of the chain, red for the minus slips.
TEST_F(QBIPSLIP2LayoutTest, TheCorrectionChainCaptionTakesItsColour)
{
    EnterSupplier();
    GoToLines();
    AddLine("3");
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_SIDENPYO")).toString();
    ASSERT_FALSE(id.isEmpty()) << Texts().join('|').toStdString();
    struct Case {
        int UpdDel;
        const char* Text;
        const char* Color;
    };
    for (const Case& c : {Case{4, "この取引は訂正前のものです", "#004d99"}, Case{5, "訂正のためのマイナス計上です", "#cc4429"},
                          Case{3, "削除のためのマイナス計上です", "#cc4429"}}) {
        SCOPED_TRACE(c.UpdDel);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIDENPYO SET KND_UPD_DEL = %1").arg(c.UpdDel));
        M->CloseDataSets();
        M->Mode = SMode_Disp;
        M->Denpyo_ID = id;
        F->SlipIndex = 0;
        F->RestartSlip();
        Sire2Keys::Process();
        ASSERT_TRUE(F->IsDispMode());
        EXPECT_EQ(F->lblSlipCaption->Caption(), QString::fromUtf8(c.Text));
        EXPECT_TRUE(F->lblSlipCaption->isVisible());
        // The caption is white on its colour.
        EXPECT_EQ(F->lblSlipCaption->grab().toImage().pixelColor(1, 1), QColor(QLatin1String(c.Color)));
        EXPECT_EQ(F->lblSlipCaption->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
}

// The screen as shown: the slip's state label white on the heading colour
// (a credit purchase's), the heading band's captions white, the line's
// drop-down lists three points smaller than the fields, the figures in the
// proportional gothic.
TEST_F(QBIPSLIP2LayoutTest, TheShownScreenTakesItsFontsAndStateColours)
{
    const QColor heading(0x66, 0x57, 0x0A);
    EXPECT_EQ(F->lblSlipStatus->Caption(), QStringLiteral("仕入伝票"));
    EXPECT_TRUE(F->lblSlipStatus->isVisible());
    EXPECT_EQ(F->lblSlipStatus->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(F->lblSlipStatus->grab().toImage().pixelColor(1, 1), heading);
    EXPECT_EQ(F->lblSlipCaption->Font().Color, clWhite);
    EXPECT_EQ(F->pnlMidasi->grab().toImage().pixelColor(3, 3), heading);
    const QList<TLabel*> headings = F->pnlMidasi->findChildren<TLabel*>();
    ASSERT_FALSE(headings.isEmpty());
    for (TLabel* l : headings) {
        SCOPED_TRACE(l->Caption().toStdString());
        EXPECT_EQ(l->Font().Color, clWhite);
    }
    const int base = QFontInfo(F->edtGoodsNM->font()).pointSize();
    for (QWidget* c : QList<QWidget*>{F->cbxTrade, F->cbxKazei}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_EQ(QFontInfo(c->font()).pointSize(), base - 3);
    }
    for (QWidget* w : QList<QWidget*>{F->edtSuu, F->edtPrice1, F->edtGak, F->edtSotoZeiTotal, F->lblNukiTotal,
                                      F->lblKomiTotal, F->lblUtiZeiTotal, F->lblTotal, F->lblZeiTotal}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->font().families().value(0), MapFontName(QStringLiteral("ＭＳ Ｐゴシック")));
    }
}

// The stock of the current line's goods is shown even when there is none.
TEST_F(QBIPSLIP2LayoutTest, TheStockLineShowsAStockOfNothingAsZero)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1, GOODS_UNIT = '個' WHERE GOODS_SEQ = 1"));
    M->CloseDataSets();
    ASSERT_NO_FATAL_FAILURE(ToQuantityOfA1());
    ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).WKG_IS_STOCK_SU, 1);
    EXPECT_EQ(F->lblStock->Caption(), QStringLiteral("0 個"));
}

// The stock of the current line shows only while the line is edited: it
// goes when the focus leaves the lines for the footer or the head, and a
// correction, which starts in the head, opens without it.
TEST_F(QBIPSLIP2LayoutTest, TheLineStockShowsOnlyWhileTheLineIsEdited)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1, GOODS_UNIT = '個' WHERE GOODS_SEQ = 1"));
    M->CloseDataSets();
    EnterSupplier();
    GoToLines();
    AddLine("3");
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    Sire2Keys::Process();
    const QString id = Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_SIDENPYO")).toString();
    ASSERT_FALSE(id.isEmpty()) << Texts().join('|').toStdString();
    M->CloseDataSets();
    // Shown first, then corrected, as from the stored slip's display.
    for (const TSlip_Mode mode : {SMode_Disp, SMode_Edit}) {
        M->Mode = mode;
        M->Denpyo_ID = id;
        F->SlipIndex = 0;
        F->RestartSlip();
        Sire2Keys::Process();
    }
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    ASSERT_EQ(MeisaiList_Get(F->Calc.MList, 0).WKG_IS_STOCK_SU, 1);
    ASSERT_FALSE(F->InLineArea(QApplication::focusWidget()));
    EXPECT_EQ(F->lblStock->Caption(), QString()) << "a correction starts in the head, without the stock";

    GoToLines();
    ASSERT_EQ(F->CurrentRow(), 0);
    const QString shown = F->lblStock->Caption();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" 個"))) << "shown while the line is edited: " << shown.toStdString();
    Sire2Keys::Key(Qt::Key_F4);
    Sire2Keys::Process();
    ASSERT_FALSE(F->InLineArea(QApplication::focusWidget()));
    EXPECT_EQ(F->lblStock->Caption(), QString()) << "none with the focus in the footer";
    EXPECT_EQ(F->lblStockGyo->Caption(), QStringLiteral(" 1行目"));
    F->edtSlipNo->setFocus();
    Sire2Keys::Process();
    EXPECT_EQ(F->lblStock->Caption(), QString()) << "none with the focus in the head";
    GoToLines();
    EXPECT_EQ(F->lblStock->Caption(), shown) << "back in the line, shown again";
}

// The reverse-charge mark of an import line: in the line editor red and
// smaller than the line; in the painted row red, two points smaller and set
// tighter than the text at that size would be.
TEST_F(QBIPSLIP2LayoutTest, TheReverseChargeMarkIsRedAndSmaller)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_REVERSE_KAZEI_FUKAZEI = 1 WHERE GOODS_SEQ = 1"));
    M->CloseDataSets();
    EnterSupplier();
    F->edtSlipNo->setFocus();
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F8);
    Sire2Keys::Process();
    ASSERT_NE(F->Slip_Rec.WKT_IS_JAPAN, 1) << "an import slip";
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    ASSERT_EQ(Sire2Keys::Focus(), F->edtPrice1);
    const QString mark = QStringLiteral("外税(特定課税)");
    ASSERT_EQ(F->lblPrcMark->Caption(), mark);
    const int base = QFontInfo(F->edtGoodsNM->font()).pointSize();
    EXPECT_LT(QFontInfo(F->lblPrcMark->font()).pointSize(), base);
    auto isRed = [](const QColor& c) { return c.red() > 160 && c.green() < 90 && c.blue() < 90; };
    const QImage editor = F->lblPrcMark->grab().toImage();
    bool red = false;
    for (int y = 0; y < editor.height() && !red; ++y)
        for (int x = 0; x < editor.width() && !red; ++x)
            red = isRed(editor.pixelColor(x, y));
    EXPECT_TRUE(red) << "the editor's mark is red";
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    ASSERT_EQ(F->CurrentRow(), 1);
    // The new row's editor shows no mark, in the line's own face.
    EXPECT_TRUE(F->lblPrcMark->Caption().isEmpty());
    EXPECT_EQ(QFontInfo(F->lblPrcMark->font()).pointSize(), QFontInfo(F->lblPrcMark->parentWidget()->font()).pointSize());
    // The painted row 0: the red ink in the mark's place.
    const QImage grid = F->sgrMeisai->grab().toImage();
    const TRect cell = F->sgrMeisai->CellRect(1, 0);
    const QRect place = F->lblPrcMark->geometry().translated(QPoint(cell.Left, cell.Top) + F->sgrMeisai->ClientOrigin());
    int left = place.right(), right = place.left() - 1;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (isRed(grid.pixelColor(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    TFont small;
    small.SetSize(std::max(1, base - 2));
    const int plainWidth = QFontMetrics(small.ToQFont()).horizontalAdvance(mark);
    ASSERT_GT(right, left) << "the row's mark is red";
    EXPECT_GT(right - left + 1, plainWidth / 2);
    EXPECT_LT(right - left + 1, plainWidth - 3) << "set tighter than the text two points smaller";
}

// The goods code takes the company's code length and the goods type its
// input mode: sixteen characters and mixed input by default, nine and
// half-width first where the company's settings say so.
class QBIPSLIP2NineDigitGoodsTest : public QBIPSLIP2LayoutTest {
protected:
    void BeforeOpen() override
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET GOODS_CD_KETA = 9, KND_GOODS_TYPE_ZENKAKU = 2"));
        DM_CTRLINFO->Refresh();
    }
};

TEST_F(QBIPSLIP2LayoutTest, TheGoodsCodeTakesSixteenCharactersByDefault)
{
    EXPECT_EQ(F->edtGoodsCD->MaxLenMoji(), 16);
    EXPECT_EQ(F->edtGoodsType->InputMode(), TInputMode::imX_Konzai);
}

TEST_F(QBIPSLIP2NineDigitGoodsTest, TheGoodsCodeTakesNineAndTheTypeStartsHalfWidth)
{
    EXPECT_EQ(F->edtGoodsCD->MaxLenMoji(), 9);
    EXPECT_EQ(F->edtGoodsType->InputMode(), TInputMode::imX_KonzaiHankakuStart);
    EnterSupplier();
    GoToLines();
    Sire2Keys::Type(QStringLiteral("1"));
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(Sire2Keys::Focus(), F->edtGoodsCD);
    Sire2Keys::Type(QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(F->edtGoodsCD->Text(), QStringLiteral("ABCDEFGHI"));
}

// A reverse-charge line of an import slip shows its line tax, 0, where the
// other import lines show theirs: in the line editor and in its painted row.
TEST_F(QBIPSLIP2LayoutTest, AReverseChargeLineShowsItsLineTaxAsZero)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_REVERSE_KAZEI_FUKAZEI = 1 WHERE GOODS_SEQ = 1"));
    M->CloseDataSets();
    EnterSupplier();
    F->edtSlipNo->setFocus();
    Sire2Keys::Process();
    Sire2Keys::Key(Qt::Key_F8);
    Sire2Keys::Process();
    ASSERT_NE(F->Slip_Rec.WKT_IS_JAPAN, 1) << "an import slip";
    GoToLines();
    EnterGoodsLine(QStringLiteral("3"));
    ASSERT_EQ(Sire2Keys::Focus(), F->edtPrice1);
    ASSERT_EQ(F->lblPrcMark->Caption(), QStringLiteral("外税(特定課税)"));
    EXPECT_EQ(F->lblZeiGak->Caption(), QStringLiteral("0"));
    Enter();
    Sire2Keys::Process();
    ASSERT_EQ(F->Calc.MList->Count(), 1);
    const TMeisai_Rec line = MeisaiList_Get(F->Calc.MList, 0);
    ASSERT_EQ(line.TRD_GAK, Currency(300));
    EXPECT_EQ(line.CMTX_GAK, Currency()) << "the reverse charge carries no line tax";
    TDrawnTexts dev;
    {
        QPainter p(&dev);
        TCanvas& cv = F->sgrMeisai->Canvas();
        cv.SetPainter(&p);
        F->sgrMeisai->OnDrawCell(nullptr, 1, 0, TRect{0, 0, 1000, 45}, TGridDrawState());
        cv.SetPainter(nullptr);
    }
    const auto* tax = dev.Find(QStringLiteral("0"));
    ASSERT_NE(tax, nullptr) << "the row shows the line tax";
    const QRect place = F->lblZeiGak->geometry();
    EXPECT_GE(tax->At.x(), place.left());
    EXPECT_LE(tax->At.x(), place.right());
}
