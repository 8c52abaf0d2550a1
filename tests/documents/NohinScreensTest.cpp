// The screens and dialogs around delivery notes: the print dialog of a
// layout, the styles, the printed trade names, the after-save choice, the
// form choice of reprints, the controller and the batch print settings.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "documents/NohinFixture.h"
#include "documents/QBDLGPRINT2.h"
#include "documents/QBCFNOHIN.h"
#include "documents/QBMCNOHIN.h"
#include "documents/QBMENUSLIPPRINT.h"
#include "documents/QBPSDocParts.h"
#include "documents/QBPSNOHIN.h"
#include "documents/QBPSNOHINDENCHO.h"
#include "documents/QBRCTradeDspNM.h"
#include "documents/QBSLNOHINSTYLE.h"
#include "documents/QBWNCHGFORM.h"
#include "documents/QBWNCstmFormAdjust.h"
#include "platform/vcl/ComboBox.h"
#include "controls/ssMemo.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QPointer>
#include <QMouseEvent>
#include <QTest>
#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class NohinScreens : public NohinFixture {
protected:
    void TearDown() override
    {
        TFMQBDLGPRINT2::SetShowModalFunc(nullptr);
        TFMQBRCTradeDspNM::SetShowModalFunc(nullptr);
        TFMQBMENUSLIPPRINT::SetShowModalFunc(nullptr);
        TFMQBWNCHGFORM::SetShowModalFunc(nullptr);
        TFMQBSLNOHINSTYLE::SetConfirmFunc(nullptr);
        NohinFixture::TearDown();
    }
    TPrinter_Rec PrinterOf(int Layout)
    {
        TPrinter_Rec P;
        P.KND_FORM = 1;
        P.LAYOUT_SEQ = Layout;
        DMQB_MASTER->GetPrinter(P);
        return P;
    }
};

// ---- print dialog ---------------------------------------------------------------

TEST_F(NohinScreens, PrintDialogStoresPositionsInTenthsAndThePaper)
{
    TFMQBDLGPRINT2::SetShowModalFunc([](TFMQBDLGPRINT2* D) {
        EXPECT_EQ(D->Caption(), QStringLiteral("納品書の印刷"));
        EXPECT_TRUE(D->rbPre->Checked()); // no overlay flag stored: pre-printed
        EXPECT_TRUE(D->btnPosition->isVisibleTo(D));
        D->cPos_X = Currency(12.34);
        D->cPos_Y = Currency(-1.25);
        D->rbBlank->click();
        EXPECT_FALSE(D->btnPosition->isVisibleTo(D));
        D->btnPrint->click();
    });
    int paper = 0;
    EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 2, paper), 13);
    EXPECT_EQ(paper, 2);
    const TPrinter_Rec P = PrinterOf(2);
    EXPECT_EQ(P.POSITION_X, 123);
    EXPECT_EQ(P.POSITION_Y, -12);
}

// The paper chosen in the dialog goes back to the caller however the
// dialog is left, so that the next dialog opens on it; the position is
// stored only when the document goes out.
TEST_F(NohinScreens, PrintDialogHandsBackThePaperChosenOnEveryWayOut)
{
    using TLeave = std::function<void(TFMQBDLGPRINT2*)>;
    const struct {
        const char* Way;
        TLeave Leave;
        Word Answer;
        bool Stored;
    } cases[] = {
        {"印刷開始", [](TFMQBDLGPRINT2* D) { D->btnPrint->click(); }, 13, true},
        {"PDF", [](TFMQBDLGPRINT2* D) { D->btnPdf->click(); }, kPrint2PdfKey, true},
        {"ｷｬﾝｾﾙ", [](TFMQBDLGPRINT2* D) { D->btnCancel->click(); }, 3, false},
        {"close box", [](TFMQBDLGPRINT2* D) { D->Close(); }, 3, false},
        {"Esc",
         [](TFMQBDLGPRINT2* D) {
             D->show();
             ASSERT_TRUE(WaitForWindowActive(D));
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : D, Qt::Key_Escape);
             QApplication::processEvents();
             ASSERT_FALSE(D->isVisible());
         },
         3, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        for (const int before : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("%1, paper %2 before").arg(QString::fromUtf8(c.Way)).arg(before).toStdString());
            const int chosen = 3 - before;
            const int position = ++round * 10;
            TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* D) {
                EXPECT_EQ(D->rbBlank->Checked(), before == 2);
                (chosen == 2 ? D->rbBlank : D->rbPre)->click();
                D->cPos_X = Currency(position / 10.0);
                c.Leave(D);
            });
            const int stored = PrinterOf(2).POSITION_X;
            int paper = before;
            EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 2, paper), c.Answer);
            EXPECT_EQ(paper, chosen);
            EXPECT_EQ(PrinterOf(2).POSITION_X, c.Stored ? position : stored);
        }
    }
}

TEST_F(NohinScreens, PrintDialogOfALayoutWithoutOverlayOffersOnlyPrePrintedPaper)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM) "
                        "VALUES (30, 1, '自作', 0, 0)"));
    TFMQBDLGPRINT2::SetShowModalFunc([](TFMQBDLGPRINT2* D) {
        EXPECT_TRUE(D->rbPre->Checked());
        EXPECT_FALSE(D->rbBlank->isEnabled());
        D->btnCancel->click();
    });
    int paper = 2;
    EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 30, paper), 3);
    EXPECT_EQ(paper, 1); // the only paper the layout offers goes back, cancelled too
}

TEST_F(NohinScreens, ADotMatrixLayoutAdjustsOnlyItsTwoOffsets)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM) "
                        "VALUES (31, 1, 'ドット', 1, 0)"));
    struct Restore {
        ~Restore() { TFMQBWNCstmFormAdjust::SetShowModalFunc(nullptr); }
    } restore;
    int adjusts = 0;
    QString answerTop = QStringLiteral("12.3");
    TFMQBWNCstmFormAdjust::SetShowModalFunc([&](TFMQBWNCstmFormAdjust* A) {
        ++adjusts;
        EXPECT_EQ(A->Caption(), QStringLiteral("印字位置の調整"));
        A->edtTop->SetText(answerTop);
        A->edtleft->SetText(QStringLiteral("-4.5"));
        if (answerTop.isEmpty())
            A->btnCancel->click();
        else
            A->btnOk->click();
    });
    TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* D) {
        EXPECT_TRUE(D->IsDot);
        ASSERT_TRUE(D->btnPosition->isVisibleTo(D));
        D->btnPosition->click();
        EXPECT_EQ(D->cPos_Y, Currency(12.3));
        EXPECT_EQ(D->cPos_X, Currency(-4.5));
        // A cancelled adjustment keeps the values.
        answerTop.clear();
        D->btnPosition->click();
        EXPECT_EQ(D->cPos_Y, Currency(12.3));
        D->btnPrint->click();
    });
    int paper = 0;
    EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 31, paper), 13);
    EXPECT_EQ(adjusts, 2);
    const TPrinter_Rec P = PrinterOf(31);
    EXPECT_EQ(P.POSITION_Y, 123);
    EXPECT_EQ(P.POSITION_X, -45);
    EXPECT_EQ(P.STRETCH_H, 0);
    EXPECT_EQ(P.STRETCH_V, 0);
}

TEST_F(NohinScreens, ThePrinterOfThePrintDialogComesFromThePrinterSetUp)
{
    UseTwoTestPrinters();
    QString seenStart;
    AnswerPrinterSetUp(QStringLiteral("Plain A4"), true, &seenStart);
    TFMQBDLGPRINT2::SetShowModalFunc([](TFMQBDLGPRINT2* D) {
        EXPECT_EQ(D->pnlPrinter->Caption(), QStringLiteral(" Office B4"));
        D->btnPrinter->click();
        EXPECT_EQ(D->pnlPrinter->Caption(), QStringLiteral(" Plain A4"));
        D->btnPrint->click();
    });
    int paper = 0;
    EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 2, paper), 13);
    EXPECT_EQ(seenStart, QStringLiteral("Office B4"));
    EXPECT_EQ(QBFixedText(PrinterOf(2).SOFU_PRINTER), QStringLiteral("Plain A4"));
    // The printer selected before the dialog is selected again.
    EXPECT_EQ(Printer()->Printers().value(Printer()->PrinterIndex()), QStringLiteral("Office B4"));
}

// The printer stored for the layout is the one the dialog opens on, from
// its own settings, and printing keeps it stored; the sent copy and the
// office copy each have their own.
TEST_F(NohinScreens, ThePrintDialogOpensOnTheStoredPrinter)
{
    UseTwoTestPrinters();
    const struct {
        const char* Chohyo;
        int Form;
        const char* Sent;
        const char* Office;
        const char* Shown;
    } cases[] = {
        {"NOHIN", 1, "Plain A4", "", "Plain A4"},
        {"SEIKYU", 2, "Plain A4", "Office B4", "Plain A4"},
        {"SEI_HIKAE", 2, "Office B4", "Plain A4", "Plain A4"},
        // The current printer named again starts from its own paper too.
        {"NOHIN", 1, "Office B4", "", "Office B4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Chohyo), QLatin1String(c.Sent)).toStdString());
        TPrinter_Rec R;
        R.KND_FORM = c.Form;
        R.LAYOUT_SEQ = 2;
        DMQB_MASTER->GetPrinter(R);
        QBSetFixed(R.SOFU_PRINTER, QString::fromLatin1(c.Sent));
        QBSetFixed(R.HIKAE_PRINTER, QString::fromLatin1(c.Office));
        R.KND_FORM = c.Form;
        R.LAYOUT_SEQ = 2;
        ASSERT_TRUE(DMQB_MASTER->SetPrinter(R));
        TPrinter* Pr = Printer();
        Pr->SetPrinterIndex(Pr->Printers().indexOf(QStringLiteral("Office B4")));
        Pr->DevMode().dmPaperSize = DMPAPER_B4;
        const QString shown = QString::fromLatin1(c.Shown);
        TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* D) {
            EXPECT_EQ(D->pnlPrinter->Caption(), QStringLiteral(" ") + shown);
            EXPECT_EQ(D->iPrtIdx, Printer()->Printers().indexOf(shown));
            EXPECT_EQ(Printer()->Printers().value(Printer()->PrinterIndex()), shown);
            EXPECT_EQ(Printer()->DevMode().dmPaperSize, DMPAPER_A4);
            D->btnPrint->click();
        });
        int paper = 0;
        EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("帳票"), QString::fromLatin1(c.Chohyo), c.Form, 2, paper), 13);
        TPrinter_Rec S;
        S.KND_FORM = c.Form;
        S.LAYOUT_SEQ = 2;
        DMQB_MASTER->GetPrinter(S);
        EXPECT_EQ(QBFixedText(S.SOFU_PRINTER), QString::fromLatin1(c.Sent));
        EXPECT_EQ(QBFixedText(S.HIKAE_PRINTER), QString::fromLatin1(c.Office));
        EXPECT_EQ(Printer()->Printers().value(Printer()->PrinterIndex()), QStringLiteral("Office B4"));
    }
}

// Without a printer "印刷開始" says so and the dialog stays; its "PDF"
// button answers that the note is to be written as a file.
TEST_F(NohinScreens, WithoutAPrinterThePrintDialogSaysSoAndOffersThePdf)
{
    SetPrinterListFunc([] { return QList<TPrinterDescription>(); });
    SetPrinter(std::make_unique<TPrinter>());
    GetRefreshedPrinter();
    struct Restore {
        ~Restore() { UseTestOfficePrinter(); }
    } restore;
    bool shown = false;
    TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* D) {
        shown = true;
        ASSERT_TRUE(D->btnPdf->isVisibleTo(D));
        EXPECT_EQ(D->btnPdf->Caption(), QStringLiteral("PDF"));
        Messages.clear();
        D->btnPrint->click();
        EXPECT_EQ(Messages, QStringList{QStringLiteral("印刷可能なプリンタが登録されていません。")});
        EXPECT_EQ(D->ReturnKey, 3) << "the dialog stays open";
        D->btnPdf->click();
    });
    int paper = 0;
    EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 2, paper), kPrint2PdfKey);
    EXPECT_TRUE(shown);
    EXPECT_EQ(paper, 1);
    // Every copy of an invoice can be written as PDF too.
    for (const char* id : {"SEIKYU", "SEI_KARI", "SEI_HIKAE", "SEI_HIKAE_NOMI"}) {
        SCOPED_TRACE(id);
        TFMQBDLGPRINT2::SetShowModalFunc([](TFMQBDLGPRINT2* D) {
            EXPECT_TRUE(D->btnPdf->isVisibleTo(D));
            D->btnPdf->click();
        });
        EXPECT_EQ(TFMQBDLGPRINT2::Execute(QStringLiteral("請求書"), QString::fromLatin1(id), 2, 2, paper), kPrint2PdfKey);
    }
}

// The message's title stands in colour 10046720 (RGB 0, 77, 153), two
// points larger than the message.
TEST_F(NohinScreens, PrintDialogMessageTitleLooks)
{
    TFMQBDLGPRINT2 d(nullptr);
    EXPECT_EQ(d.lblMsgTitle->palette().color(QPalette::WindowText), QColor(0, 77, 153));
    EXPECT_EQ(QFontInfo(d.lblMsgTitle->font()).pointSize(), QFontInfo(d.lblMsg->font()).pointSize() + 2);
    EXPECT_FALSE(d.lblMsgTitle->font().bold());
}

// The dialog names what it prints under "帳表の種類", white on the
// customer side's colour, with the document's name beside it.
TEST_F(NohinScreens, PrintDialogShowsTheDocumentKindPanel)
{
    QString kind, name;
    QImage look;
    TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* D) {
        kind = D->pnlKind->Caption();
        name = D->pnlShurui->Caption();
        look = D->pnlKind->grab().toImage();
        D->btnCancel->click();
    });
    int paper = 0;
    TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 2, paper);
    EXPECT_EQ(kind, QStringLiteral("帳表の種類"));
    EXPECT_EQ(name, QStringLiteral(" 納品書"));
    ASSERT_FALSE(look.isNull());
    EXPECT_EQ(QColor(look.pixel(4, look.height() / 2)), QColor(9, 89, 48));
    // The caption itself in white.
    bool white = false;
    for (int x = 0; x < look.width() && !white; ++x)
        for (int y = 0; y < look.height() && !white; ++y)
            white = QColor(look.pixel(x, y)) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

TEST_F(NohinScreens, PrintDialogMessagesByDocument)
{
    EXPECT_EQ(TFMQBDLGPRINT2::MessageLines(QStringLiteral("NOHIN"), QStringLiteral("白紙")).mid(4),
              (QStringList{u"　納品書を印刷します。"_qs, u"　白紙をセットしてください。"_qs}));
    EXPECT_EQ(TFMQBDLGPRINT2::MessageLines(QStringLiteral("SEI_HIKAE_NOMI"), QStringLiteral("ﾌﾟﾚ印刷用紙")).size(), 7);
}

// ---- styles -------------------------------------------------------------------------

TEST_F(NohinScreens, StylesStoredFromTheMenuMakeTheLayoutTheDefault)
{
    TFMQBSLNOHINSTYLE S;
    S.iLayout = 0;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    EXPECT_EQ(S.iCurrLayout, 1);
    S.iChangeLay = 1;
    S.iCurrLayout = 2;
    S.LoadStyle();
    S.edtJNm1->SetText(QStringLiteral("自社商店"));
    ASSERT_TRUE(S.StoreStyle(2));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = 2")).toString(),
              QStringLiteral("自社商店"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = 1")).toString(), QString());
    // No printed name edited: no group.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GR_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 2")).toInt(), 0);
}

// The line-layout kind is the maker's form's: kept as read on every maker's
// form (dot-matrix ones too), 4 for a kind it does not know, 1 on a designed
// form.
// A style stored for one layout updates every style row of that layout,
// the general row included when the layout is the default one, so the
// next opening from the menu shows (and its OK writes back) what was
// stored, not the old values.
TEST_F(NohinScreens, AStyleStoredForTheDefaultLayoutReachesTheGeneralRow)
{
    ASSERT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0")).toInt(), 1);
    {
        TFMQBSLNOHINSTYLE S;
        S.iLayout = 1;
        S.iChangeLay = 1;
        S.iCurrLayout = 1;
        S.FIsCanUpdate = true;
        S.LoadStyle();
        S.edtJNm1->SetText(QStringLiteral("新しい商号"));
        ASSERT_TRUE(S.StoreStyle(1));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0")).toString(),
              QStringLiteral("新しい商号"));
    TFMQBSLNOHINSTYLE menu;
    menu.iLayout = 0;
    menu.FIsCanUpdate = true;
    menu.LoadStyle();
    EXPECT_EQ(menu.edtJNm1->Text(), QStringLiteral("新しい商号"));
}

TEST_F(NohinScreens, AStyleKeepsTheLineKindOfTheMakersForm)
{
    const struct {
        int Dot, Maker, Stored, Written;
    } cases[] = {{0, 1, 2, 2}, {0, 1, 7, 4}, {1, 1, 2, 2}, {1, 1, 0, 4}, {0, 0, 3, 1}, {1, 0, 2, 1}};
    int layout = 40;
    for (const auto& c : cases) {
        const QString what = QStringLiteral("dot %1 maker %2 kind %3").arg(c.Dot).arg(c.Maker).arg(c.Stored);
        ++layout;
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, IS_AVAILABLE, "
                            "IS_MUKO, DSP_ORDER) VALUES (%1, 1, 'L%1', %2, %3, 1, 0, %1)")
                 .arg(layout)
                 .arg(c.Dot)
                 .arg(c.Maker));
        Exec(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ, KND_GYO_SU, KND_DLV_SET) "
                            "VALUES (%1, 0, %1, %2, 3)")
                 .arg(layout)
                 .arg(c.Stored));
        TFMQBSLNOHINSTYLE S;
        S.iLayout = layout;
        S.iChangeLay = 1;
        S.iCurrLayout = layout;
        S.FIsCanUpdate = true;
        S.LoadStyle();
        ASSERT_EQ(S.iGyo, c.Stored) << qPrintable(what);
        ASSERT_TRUE(S.StoreStyle(layout)) << qPrintable(what);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_GYO_SU FROM QB_DVSTYLE WHERE DENPYO_SEQ = %1").arg(layout)).toInt(),
                  c.Written)
            << qPrintable(what);
    }
}

// A store the database refuses says so with the style's own error number,
// and nothing of the store is kept.
TEST_F(NohinScreens, AStyleStoreTheDatabaseRefusesSaysSoWithItsNumber)
{
    TFMQBSLNOHINSTYLE S;
    S.iLayout = 0;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    S.iChangeLay = 1;
    S.iCurrLayout = 2;
    S.LoadStyle();
    S.edtJNm1->SetText(QStringLiteral("自社商店"));
    // The update of the layout's style rows meets a key that already exists.
    Exec(QStringLiteral("CREATE TRIGGER T_DVSTYLE_TEST FOR QB_DVSTYLE BEFORE UPDATE AS BEGIN IF (NEW.DENPYO_SEQ = 2) "
                        "THEN INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ) VALUES (1, 0, 1); END"));
    std::vector<TQBMessageRequest> boxes;
    const TQBMessageDialogHook old = SetMessageDialogHook([&boxes](const TQBMessageRequest& R) {
        boxes.push_back(R);
        return dmrOk;
    });
    EXPECT_FALSE(S.StoreStyle(2));
    SetMessageDialogHook(old);
    ASSERT_EQ(boxes.size(), 1u) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes[0].Text, QStringLiteral("すでに登録されています。"));
    EXPECT_EQ(boxes[0].ErrorCode, 588);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = 2")).toString(), QString());
}

TEST_F(NohinScreens, StylePreviewWritesOnlyTheScratchRows)
{
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    S.edtJNm1->SetText(QStringLiteral("見本商店"));
    ASSERT_TRUE(S.StoreStyle(-1));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT JISYA_NM1 FROM QB_DVSTYLE WHERE DENPYO_SEQ = -1")).toString(),
              QStringLiteral("見本商店"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE JISYA_NM1 = '見本商店'")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LAYOUT_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 0")).toInt(), 1);
}

TEST_F(NohinScreens, ChangedTradeNamesMakeANewGroupAndKeepTheOld)
{
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, DSP_ORDER) "
                        "VALUES (8, 102, 2, '掛返品', 2)"));
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, KND_SEL_TRADE, TRADE_SNM2, DSP_ORDER) "
                        "VALUES (2, 2, 1, '現金返品', 2)"));
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    ASSERT_EQ(S.slTrdSeqGen, (QStringList{"1", "2"}));
    ASSERT_EQ(S.slTrdSeqKake, (QStringList{"7"})); // the last credit kind gets none
    S.slDspNMUri = QStringList{QStringLiteral("お買上"), QString()};
    ASSERT_TRUE(S.StoreStyle(1));
    const int g = Scalar(QStringLiteral("SELECT TRD_GR_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 1")).toInt();
    EXPECT_EQ(g, 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME WHERE TRD_GR_SEQ = 1 AND KND_DOC = 1")).toInt(), 2);
    // The same names again keep the group.
    ASSERT_TRUE(S.StoreStyle(1));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GR_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 1")).toInt(), 1);
    // A changed name: a new group, the old rows stay.
    S.slDspNMUri = QStringList{QStringLiteral("売上"), QString()};
    ASSERT_TRUE(S.StoreStyle(1));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRD_GR_SEQ FROM QB_DVSTYLE WHERE DENPYO_SEQ = 1")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_TRADNAME WHERE TRD_GR_SEQ = 1")).toInt(), 2);
}

TEST_F(NohinScreens, SetTwoEmptiesTheLastTitlesAndTheBillingChoice)
{
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    S.ckxBilCstm->setChecked(true);
    S.rbSet2->click();
    EXPECT_EQ(S.edtTitle[2]->Text(), QString());
    EXPECT_EQ(S.edtTitle[3]->Text(), QString());
    EXPECT_EQ(S.edtTitle[1]->Text(), QStringLiteral("納 品 書（控）"));
    EXPECT_FALSE(S.ckxBilCstm->isChecked());
    EXPECT_FALSE(S.ckxBilCstm->isEnabled());
}

// Titles ③ and ④ belong to the four-part set: their marks go with them.
TEST_F(NohinScreens, TheLastTitleMarksShowOnlyForTheFourPartSet)
{
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    S.show();
    QApplication::processEvents();
    const struct {
        TRadioButton* Set;
        bool Shown;
    } cases[] = {{S.rbSet2, false}, {S.rbSet3, false}, {S.rbSet1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Set->Caption().toStdString());
        c.Set->click();
        for (int i = 2; i < 4; ++i) {
            EXPECT_EQ(!S.edtTitle[i]->isHidden(), c.Shown);
            EXPECT_EQ(!S.lblTitleMark[i]->isHidden(), c.Shown);
        }
        EXPECT_FALSE(S.lblTitleMark[1]->isHidden());
    }
    S.close();
}

// The item group's caption carries the always-ticked sample of the mark the
// boxes below take.
TEST_F(NohinScreens, TheItemCaptionCarriesATickedSampleBox)
{
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = true;
    S.show();
    QApplication::processEvents();
    QGroupBox* g = S.gbxItems;
    TssCheckBox* c = S.ckxSample;
    ASSERT_NE(g, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parentWidget(), g);
    EXPECT_TRUE(g->title().startsWith(QStringLiteral("印刷項目(印刷する項目に")));
    const QFontMetrics fm(g->font());
    EXPECT_GT(c->geometry().center().x(), fm.horizontalAdvance(QStringLiteral("印刷項目(印刷する項目に")));
    EXPECT_TRUE(c->Checked());
    c->click();
    EXPECT_TRUE(c->Checked());
    S.close();
}

TEST_F(NohinScreens, WithoutUpdateRightTheStyleIsOnlyShown)
{
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = false;
    S.LoadStyle();
    EXPECT_FALSE(S.btnOk->isVisibleTo(&S));
    EXPECT_EQ(S.btnCancel->Caption(), QStringLiteral("確認終了"));
    EXPECT_FALSE(S.tsForm->isEnabled());
}

TEST_F(NohinScreens, OkWithoutTheUpdateRightStoresNothing)
{
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = false;
    S.LoadStyle();
    S.edtJNm1->SetText(QStringLiteral("無権限商店"));
    S.btnOkClick(nullptr);
    EXPECT_EQ(S.Retkey, 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM QB_DVSTYLE WHERE JISYA_NM1 = '無権限商店'")).toInt(), 0);
}

TEST_F(NohinScreens, LargeFontsAreQuestioned)
{
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    EXPECT_EQ(S.SizeWarning(), QString());
    S.cmbSuryoSize->SetItemIndex(12 - 7);
    EXPECT_FALSE(S.SizeWarning().isEmpty());
}

// A maker's plain-paper form as the general style (every page has fields,
// colour printing off) and a designed form with a style of its own (no
// size can be chosen on it).
class NohinStyleKeys : public NohinScreens {
protected:
    void SetUp() override
    {
        NohinScreens::SetUp();
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, IS_AVAILABLE, "
                            "IS_MUKO, DSP_ORDER, IS_COLOR_OVL) VALUES (70, 1, '専用', 0, 1, 1, 0, 70, 0)"));
        Exec(QStringLiteral("UPDATE QB_DVSTYLE SET LAYOUT_SEQ = 70, DLV_MSG = '元の文', KND_GYO_SU = 1 WHERE DENPYO_SEQ = 0"));
        Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, IS_AVAILABLE, "
                            "IS_MUKO, DSP_ORDER) VALUES (71, 1, '自作', 0, 0, 1, 0, 71)"));
        Exec(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ, KND_DLV_SET) VALUES (71, 0, 71, 3)"));
    }
    // The screen as the menu (0) or the caller of one layout shows it.
    void Open(TFMQBSLNOHINSTYLE& S, int Layout)
    {
        S.iLayout = Layout;
        S.iChangeLay = Layout;
        S.iCurrLayout = Layout;
        S.FIsCanUpdate = true;
        S.show();
        ASSERT_TRUE(WaitForWindowActive(&S));
        QApplication::processEvents();
    }
    static void Press(Qt::Key Key)
    {
        QTest::keyClick(QApplication::focusWidget(), Key);
        QApplication::processEvents();
    }
};

// Enter goes on from the last field of a page to the first of the next, F1
// back from the first field to the last of the previous one, from the
// layout list to cancel; the copy button is no stop of Enter's walk.
TEST_F(NohinStyleKeys, EnterAndF1TurnThePagesFromTheirLastAndFirstFields)
{
    TFMQBSLNOHINSTYLE S;
    Open(S, 0);
    ASSERT_EQ(S.iCurrLayout, 70);
    ASSERT_TRUE(S.cmbLayout->isEnabled());
    const struct {
        TssTabSheet* On;
        QWidget* From;
        Qt::Key Key;
        TssTabSheet* Page;
        QWidget* To;
    } cases[] = {
        {S.tsForm, S.cmbLayout, Qt::Key_F1, S.tsForm, S.btnCancel},
        {S.tsForm, S.ckxColor, Qt::Key_Return, S.tsJisya, S.btnCopyKihon},
        {S.tsJisya, S.btnCopyKihon, Qt::Key_F1, S.tsForm, S.ckxColor},
        {S.tsJisya, S.edtJFax, Qt::Key_Return, S.tsJisya, S.ckxJisyaOvl},
        {S.tsJisya, S.ckxJisyaOvl, Qt::Key_Return, S.tsJisya, S.edtNohinbi},
        {S.tsJisya, S.ckxTanto, Qt::Key_Return, S.tsSize, S.cmbFont},
        {S.tsSize, S.cmbOtlnSize, Qt::Key_Return, S.tsMeisai, S.edtGoodsTitle},
        {S.tsMeisai, S.edtGoodsTitle, Qt::Key_F1, S.tsSize, S.cmbOtlnSize},
        {S.tsGokei, S.edtCmtxTitle, Qt::Key_F1, S.tsMeisai, S.rbSuryoUp},
        {S.tsGokei, S.edtIkkatu, Qt::Key_Return, S.tsGokei, S.edtDlvMsg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.From->objectName().toStdString() + (c.Key == Qt::Key_F1 ? " F1" : " Enter"));
        S.pcStyle->SetActivePage(c.On);
        c.From->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(c.From->hasFocus());
        Press(c.Key);
        EXPECT_EQ(S.pcStyle->ActivePage(), c.Page);
        EXPECT_TRUE(c.To->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    }
    S.close();

    // On a designed form the size page has no field: Enter and F1 pass it.
    TFMQBSLNOHINSTYLE D;
    Open(D, 71);
    ASSERT_FALSE(D.cmbOtlnSize->isEnabled());
    D.pcStyle->SetActivePage(D.tsJisya);
    D.edtNohinbi->setFocus();
    QApplication::processEvents();
    Press(Qt::Key_Return);
    EXPECT_EQ(D.pcStyle->ActivePage(), D.tsMeisai);
    EXPECT_TRUE(D.edtGoodsTitle->hasFocus());
    Press(Qt::Key_F1);
    EXPECT_EQ(D.pcStyle->ActivePage(), D.tsJisya);
    EXPECT_TRUE(D.edtNohinbi->hasFocus());
    D.close();
}

// Enter on a button that ends a page opens the next page at its first
// field instead of pressing the button; Space still presses it and the page
// stays. On the last page Enter still presses its button.
TEST_F(NohinStyleKeys, EnterOnAButtonEndingAPageOpensTheNextPage)
{
    // The maker's form prints its background in colour: "標準色" ends
    // "印刷フォーム". The designed form has no background: "ﾌﾟﾘﾝﾀ選択" ends it.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET IS_COLOR_OVL = 1 WHERE LAYOUT_SEQ = 70"));
    struct Case {
        int Layout;
        TssButton* TFMQBSLNOHINSTYLE::*Button;
        TssTabSheet* TFMQBSLNOHINSTYLE::*Page;
        TssTabSheet* TFMQBSLNOHINSTYLE::*Next;
    };
    const Case cases[] = {
        {0, &TFMQBSLNOHINSTYLE::btnStdColor, &TFMQBSLNOHINSTYLE::tsForm, &TFMQBSLNOHINSTYLE::tsJisya},
        {71, &TFMQBSLNOHINSTYLE::btnPrinter, &TFMQBSLNOHINSTYLE::tsForm, &TFMQBSLNOHINSTYLE::tsJisya},
        {0, &TFMQBSLNOHINSTYLE::btnTradeChange, &TFMQBSLNOHINSTYLE::tsGokei, &TFMQBSLNOHINSTYLE::tsGokei},
    };
    for (const Case& c : cases) {
        TFMQBSLNOHINSTYLE S;
        Open(S, c.Layout);
        TssButton* button = S.*c.Button;
        SCOPED_TRACE(std::to_string(c.Layout) + " " + button->objectName().toStdString());
        // The button is the page's last field: the colour buttons are on
        // with colour printing, and without a background the colour choice
        // is off.
        ASSERT_TRUE(button->isEnabled());
        if (c.Layout == 71) {
            ASSERT_FALSE(S.ckxColor->isEnabled());
        }
        // The next page opens at its first field, the copy button.
        const bool lastPage = c.Page == c.Next;
        QWidget* first = lastPage ? static_cast<QWidget*>(button) : S.btnCopyKihon;
        int pressed = 0;
        button->OnClick = [&pressed](TObject*) { ++pressed; };
        S.pcStyle->SetActivePage(S.*c.Page);
        button->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(button->hasFocus());
        Press(Qt::Key_Space);
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(S.pcStyle->ActivePage(), S.*c.Page);
        Press(Qt::Key_Return);
        EXPECT_EQ(pressed, lastPage ? 2 : 1);
        EXPECT_EQ(S.pcStyle->ActivePage(), S.*c.Next);
        EXPECT_TRUE(first->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
        S.close();
    }
}

// F1 puts back the text the edit had when it was last entered: after a
// visit to a button and back, what was typed before that visit stays.
// A designed form prints in its own fonts: its size lists show the sizes
// stored, disabled, and storing the style keeps them as they were, also
// after a maker's form was shown first.
TEST_F(NohinStyleKeys, ADesignedFormShowsAndKeepsItsStoredSizes)
{
    Exec(QStringLiteral("UPDATE QB_DVSTYLE SET OTH_FONT_SIZE = 10, SURYO_FONT_SIZE = 9, MEISAI_OTLN_FONT_SIZE = 0 "
                        "WHERE DENPYO_SEQ = 71"));
    TFMQBSLNOHINSTYLE S;
    Open(S, 71);
    EXPECT_FALSE(S.cmbOthSize->isEnabled());
    EXPECT_EQ(S.cmbOthSize->Text(), QStringLiteral("10ﾎﾟｲﾝﾄ"));
    EXPECT_EQ(S.cmbSuryoSize->Text(), QStringLiteral(" 9ﾎﾟｲﾝﾄ"));
    EXPECT_EQ(S.cmbOtlnSize->ItemIndex(), -1);
    ASSERT_TRUE(S.StoreStyle(71));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT OTH_FONT_SIZE FROM QB_DVSTYLE WHERE DENPYO_SEQ = 71")).toInt(), 10);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SURYO_FONT_SIZE FROM QB_DVSTYLE WHERE DENPYO_SEQ = 71")).toInt(), 9);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MEISAI_OTLN_FONT_SIZE FROM QB_DVSTYLE WHERE DENPYO_SEQ = 71")).toInt(), 0);
    S.Close();
}

TEST_F(NohinStyleKeys, F1PutsBackTheTextOfTheLastEntry)
{
    TFMQBSLNOHINSTYLE S;
    Open(S, 0);
    S.pcStyle->SetActivePage(S.tsGokei);
    S.edtDlvMsg->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(S.edtDlvMsg->Text(), QStringLiteral("元の文"));
    // (An edit entered holds its text chosen: typing replaces it.)
    QTest::keyClicks(S.edtDlvMsg, QStringLiteral("A"));
    ASSERT_EQ(S.edtDlvMsg->Text(), QStringLiteral("A"));
    Press(Qt::Key_F1);
    EXPECT_EQ(S.edtDlvMsg->Text(), QStringLiteral("元の文"));
    EXPECT_TRUE(S.edtIkkatu->hasFocus());
    // Typed, left for the button and entered again.
    S.edtDlvMsg->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(S.edtDlvMsg, QStringLiteral("B"));
    S.btnTradeChange->setFocus();
    QApplication::processEvents();
    S.edtDlvMsg->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(S.edtDlvMsg, QStringLiteral("C"));
    ASSERT_EQ(S.edtDlvMsg->Text(), QStringLiteral("C"));
    Press(Qt::Key_F1);
    EXPECT_EQ(S.edtDlvMsg->Text(), QStringLiteral("B"));
    S.close();
}

TEST_F(NohinStyleKeys, TheColourSamplePicksOnDoubleClickWhileColourIsTicked)
{
    int asked = 0;
    TFMQBStyleSelect::SetColorPickFunc([&asked](const QColor&) {
        ++asked;
        return QColor(1, 2, 3);
    });
    TFMQBSLNOHINSTYLE S;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    ASSERT_TRUE(S.ckxColor->isEnabled());
    auto doubleClick = [&S] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(S.pnlColor, &e);
    };
    S.ckxColor->setChecked(false);
    const int before = S.FOvlColor;
    doubleClick();
    EXPECT_EQ(asked, 0) << "colour printing is not ticked";
    EXPECT_EQ(S.FOvlColor, before);
    S.ckxColor->setChecked(true);
    doubleClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(S.FOvlColor, 1 | (2 << 8) | (3 << 16));
    TFMQBStyleSelect::SetColorPickFunc(nullptr);
}

// On dot-matrix forms the price, the tax kind and the subtotal box stand
// disabled; the subtotal is stored from the dot-matrix buttons.
TEST_F(NohinStyleKeys, ADotMatrixFormDisablesThePriceTaxKindAndSubtotalBoxes)
{
    Exec(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, IS_DOT, IS_VRM_FORM, IS_AVAILABLE, "
                        "IS_MUKO, DSP_ORDER) VALUES (72, 1, 'ドット', 1, 1, 1, 0, 72)"));
    Exec(QStringLiteral("INSERT INTO QB_DVSTYLE (DENPYO_SEQ, MEISAI_NO, LAYOUT_SEQ, KND_DLV_SET, IS_PRT_SHOKEI) "
                        "VALUES (72, 0, 72, 3, 1)"));
    TFMQBSLNOHINSTYLE S;
    S.iLayout = 72;
    S.iChangeLay = 72;
    S.iCurrLayout = 72;
    S.FIsCanUpdate = true;
    S.LoadStyle();
    for (QWidget* w : std::initializer_list<QWidget*>{S.ckxPrc, S.ckxUtiSoto, S.ckxShokei}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisibleTo(S.tsMeisai));
        EXPECT_FALSE(w->isEnabled());
    }
    EXPECT_TRUE(S.gbxDotShokei->isVisibleTo(S.tsMeisai));
    EXPECT_TRUE(S.rbShokei1->Checked());
    S.rbShokei2->SetChecked(true);
    ASSERT_TRUE(S.StoreStyle(72));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IS_PRT_SHOKEI FROM QB_DVSTYLE WHERE DENPYO_SEQ = 72")).toInt(), 2);
}

// ---- printed trade names ----------------------------------------------------------

TEST(NohinTradeNames, NamesAreCleanedAndCut)
{
    EXPECT_EQ(TFMQBRCTradeDspNM::CleanName(QStringLiteral("　　"), 6), QString());
    EXPECT_EQ(TFMQBRCTradeDspNM::CleanName(QStringLiteral("売上 　"), 6), QStringLiteral("売上"));
    EXPECT_EQ(TFMQBRCTradeDspNM::CleanName(QStringLiteral("お買い上げ品"), 4), QStringLiteral("お買い上"));
}

TEST_F(NohinScreens, TradeNameDialogReturnsTheEditedNamesOnlyOnOk)
{
    const QStringList trades{QStringLiteral("現金売上"), QStringLiteral("現金返品")};
    QStringList names{QStringLiteral("売上"), QString()};
    TFMQBRCTradeDspNM::SetShowModalFunc([](TFMQBRCTradeDspNM* D) {
        D->grdName->item(1, 1)->setText(QStringLiteral("返品　"));
        D->btnCancel->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 6), 3);
    EXPECT_EQ(names, (QStringList{QStringLiteral("売上"), QString()}));
    TFMQBRCTradeDspNM::SetShowModalFunc([](TFMQBRCTradeDspNM* D) {
        D->grdName->item(1, 1)->setText(QStringLiteral("返品　"));
        D->btnOk->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 6), 13);
    EXPECT_EQ(names, (QStringList{QStringLiteral("売上"), QStringLiteral("返品")}));
}

// F1 drops the change of the row it leaves: typed into the open cell edit,
// or already in the cell, the row shows its name as it was.
// The layout's length limits what is typed, not the names stored before:
// ＯＫ keeps a longer name untouched, and opening its cell shows it whole.
TEST_F(NohinScreens, TradeNamesLongerThanTheLengthAreKeptUntouched)
{
    const QStringList trades{QStringLiteral("現金売上"), QStringLiteral("現金返品")};
    QStringList names{QStringLiteral("お買い上げ品"), QString()};
    QString shown, typed;
    TFMQBRCTradeDspNM::SetShowModalFunc([&](TFMQBRCTradeDspNM* D) {
        const auto editorOf = [D](int Row) {
            D->grdName->setCurrentCell(Row, 1);
            D->grdName->editItem(D->grdName->item(Row, 1));
            return qobject_cast<QLineEdit*>(D->grdName->indexWidget(D->grdName->model()->index(Row, 1)));
        };
        if (QLineEdit* e = editorOf(0))
            shown = e->text();
        if (QLineEdit* e = editorOf(1)) {
            e->insert(QStringLiteral("返品値引分"));
            typed = e->text();
        }
        D->btnOk->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 4), 13);
    EXPECT_EQ(shown, QStringLiteral("お買い上げ品"));
    EXPECT_EQ(typed, QStringLiteral("返品値引"));
    EXPECT_EQ(names.value(0), QStringLiteral("お買い上げ品"));
}

// A longer name stored before, shortened in its cell, cannot be typed
// longer than the layout's length again.
TEST_F(NohinScreens, AShortenedLongerNameCannotGrowPastTheLength)
{
    const QStringList trades{QStringLiteral("現金売上")};
    QStringList names{QStringLiteral("お買い上げ品")};
    QStringList seen;
    TFMQBRCTradeDspNM::SetShowModalFunc([&](TFMQBRCTradeDspNM* D) {
        D->grdName->setCurrentCell(0, 1);
        D->grdName->editItem(D->grdName->item(0, 1));
        auto* e = qobject_cast<QLineEdit*>(D->grdName->indexWidget(D->grdName->model()->index(0, 1)));
        if (!e)
            return;
        e->end(false);
        e->backspace();
        seen << e->text();
        e->insert(QStringLiteral("品"));
        seen << e->text();
        e->backspace();
        e->backspace();
        e->insert(QStringLiteral("品物"));
        seen << e->text();
        QTest::keyClick(e, Qt::Key_Return);
        D->btnOk->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 4), 13);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("お買い上げ"), QStringLiteral("お買い上げ"), QStringLiteral("お買い品")}));
    EXPECT_EQ(names.value(0), QStringLiteral("お買い品"));
}

TEST_F(NohinScreens, TradeNameF1DropsTheChangeOfTheRow)
{
    const QStringList trades{QStringLiteral("現金売上"), QStringLiteral("現金返品"), QStringLiteral("値引")};
    QStringList names{QStringLiteral("売上"), QStringLiteral("返品"), QString()};
    TFMQBRCTradeDspNM::SetShowModalFunc([](TFMQBRCTradeDspNM* D) {
        D->show();
        ASSERT_TRUE(WaitForWindowActive(D));
        QTableWidget* g = D->grdName;
        // Typed into the cell edit of the second row, then F1.
        g->setCurrentCell(1, 1);
        g->setFocus();
        QApplication::processEvents();
        QTest::keyClick(g, Qt::Key_X);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        ASSERT_TRUE(g->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("Y"));
        QTest::keyClick(editor, Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("返品"));
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_TRUE(g->hasFocus());
        // A change already in the cell of the third row is dropped as well.
        g->setCurrentCell(2, 1);
        g->item(2, 1)->setText(QStringLiteral("割引"));
        QTest::keyClick(g, Qt::Key_F1);
        EXPECT_EQ(g->item(2, 1)->text(), QString());
        EXPECT_EQ(g->currentRow(), 1);
        D->btnOk->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 6), 13);
    EXPECT_EQ(names, (QStringList{QStringLiteral("売上"), QStringLiteral("返品"), QString()}));
}

// Home and End go to the first and the last row, the arrow keys keep to
// the printed names: the cursor never lands on a trade kind's own name.
TEST_F(NohinScreens, TradeNameKeysMoveBetweenRowsOnly)
{
    const QStringList trades{QStringLiteral("現金売上"), QStringLiteral("現金返品"), QStringLiteral("値引")};
    QStringList names{QStringLiteral("売上"), QStringLiteral("返品"), QString()};
    TFMQBRCTradeDspNM::SetShowModalFunc([](TFMQBRCTradeDspNM* D) {
        D->show();
        ASSERT_TRUE(WaitForWindowActive(D));
        QTableWidget* g = D->grdName;
        g->setCurrentCell(1, 1);
        g->setFocus();
        QApplication::processEvents();
        struct Step {
            Qt::Key Key;
            int Row;
        };
        for (const Step s : {Step{Qt::Key_Home, 0}, Step{Qt::Key_End, 2}, Step{Qt::Key_Left, 2}, Step{Qt::Key_Up, 1},
                             Step{Qt::Key_Right, 1}, Step{Qt::Key_Down, 2}, Step{Qt::Key_PageUp, 0}}) {
            SCOPED_TRACE(int(s.Key));
            QTest::keyClick(g, s.Key);
            QApplication::processEvents();
            EXPECT_EQ(g->currentRow(), s.Row);
            EXPECT_EQ(g->currentColumn(), 1);
        }
        D->btnCancel->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 6), 3);
}

// The grid opens the name's edit on every row it enters, so the user's keys
// go to that edit: there too the row keys move between rows, and the name
// typed before leaving the row is kept.
TEST_F(NohinScreens, TradeNameKeysInTheOpenCellEditMoveBetweenRows)
{
    const QStringList trades{QStringLiteral("現金売上"), QStringLiteral("現金返品"), QStringLiteral("値引")};
    QStringList names{QStringLiteral("売上"), QStringLiteral("返品"), QString()};
    TFMQBRCTradeDspNM::SetShowModalFunc([](TFMQBRCTradeDspNM* D) {
        D->show();
        ASSERT_TRUE(WaitForWindowActive(D));
        QTableWidget* g = D->grdName;
        g->setCurrentCell(1, 1);
        g->setFocus();
        QApplication::processEvents();
        QTest::keyClick(g, Qt::Key_X);
        ASSERT_TRUE(g->isAncestorOf(QApplication::focusWidget()));
        struct Step {
            Qt::Key Key;
            int Row;
        };
        for (const Step s : {Step{Qt::Key_Home, 0}, Step{Qt::Key_Down, 1}, Step{Qt::Key_End, 2}, Step{Qt::Key_Up, 1},
                             Step{Qt::Key_PageUp, 0}, Step{Qt::Key_End, 2}, Step{Qt::Key_PageUp, 0},
                             Step{Qt::Key_PageDown, 2}, Step{Qt::Key_Left, 2}, Step{Qt::Key_Right, 2},
                             Step{Qt::Key_F1, 1}, Step{Qt::Key_Home, 0}, Step{Qt::Key_Return, 1},
                             Step{Qt::Key_End, 2}}) {
            SCOPED_TRACE(int(s.Key));
            // After Down, Up, PageUp or PageDown the new row's edit is open.
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused == g || g->isAncestorOf(focused));
            QTest::keyClick(focused, s.Key);
            QApplication::processEvents();
            EXPECT_EQ(g->currentRow(), s.Row);
            EXPECT_EQ(g->currentColumn(), 1);
        }
        D->btnOk->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 6), 13);
    EXPECT_EQ(names, (QStringList{QStringLiteral("売上"), QStringLiteral("x"), QString()}));
}

// Enter on either paper choice of the print dialog goes to "印刷開始".
TEST_F(NohinScreens, PrintDialogEnterOnAPaperGoesToPrint)
{
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank);
        QWidget* after = nullptr;
        bool printFocus = false;
        TFMQBDLGPRINT2::SetShowModalFunc([&](TFMQBDLGPRINT2* D) {
            D->show();
            ASSERT_TRUE(WaitForWindowActive(D));
            QRadioButton* rb = blank ? static_cast<QRadioButton*>(D->rbBlank) : static_cast<QRadioButton*>(D->rbPre);
            rb->setEnabled(true);
            rb->setFocus();
            QApplication::processEvents();
            QTest::keyClick(rb, Qt::Key_Return);
            QApplication::processEvents();
            after = QApplication::focusWidget();
            printFocus = after == D->btnPrint;
            D->btnCancel->click();
        });
        int paper = 0;
        TFMQBDLGPRINT2::Execute(QStringLiteral("納品書"), QStringLiteral("NOHIN"), 1, 2, paper);
        EXPECT_TRUE(printFocus) << (after ? after->objectName().toStdString() : std::string("none"));
    }
    TFMQBDLGPRINT2::SetShowModalFunc(nullptr);
}

// One Enter in the open cell edit keeps the typed name and moves to the
// next row; from the last row it goes to "ＯＫ".
TEST_F(NohinScreens, TradeNameEnterInTheCellEditMovesOn)
{
    const QStringList trades{QStringLiteral("現金売上"), QStringLiteral("現金返品")};
    QStringList names{QStringLiteral("売上"), QStringLiteral("返品")};
    TFMQBRCTradeDspNM::SetShowModalFunc([](TFMQBRCTradeDspNM* D) {
        D->show();
        ASSERT_TRUE(WaitForWindowActive(D));
        QTableWidget* g = D->grdName;
        g->setCurrentCell(0, 1);
        g->setFocus();
        QApplication::processEvents();
        QTest::keyClick(g, Qt::Key_X);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        ASSERT_TRUE(g->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("x"));
        EXPECT_EQ(g->currentRow(), 1) << "one Enter";
        QTest::keyClick(g, Qt::Key_Y);
        editor = QApplication::focusWidget();
        ASSERT_TRUE(g->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("y"));
        EXPECT_TRUE(D->btnOk->hasFocus());
        D->btnOk->click();
    });
    EXPECT_EQ(TFMQBRCTradeDspNM::Execute(nullptr, trades, names, 6), 13);
    EXPECT_EQ(names, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
}

// ---- after-save choice and form choice --------------------------------------------

TEST_F(NohinScreens, AfterSaveChoiceByNumber)
{
    struct TCase {
        int DispMenu;
        const char* Typed;
        Word Result;
        int MenuNo;
        bool Emptied;
    };
    const TCase cases[] = {{1, "1", 13, 1, false}, {1, "2", 13, 2, false}, {1, "0", 3, 0, false},
                           {1, "5", 0, 0, true},   {3, "1", 0, 0, true},   {2, "2", 0, 0, true}};
    for (const TCase& c : cases) {
        TFMQBMENUSLIPPRINT::SetShowModalFunc([&c](TFMQBMENUSLIPPRINT* D) {
            D->edtMenu->SetText(QString::fromLatin1(c.Typed));
            D->EnterNumber();
            if (c.Emptied) {
                EXPECT_EQ(D->edtMenu->Text(), QString()) << c.Typed;
                D->btnCancel->click();
            }
        });
        std::unique_ptr<TFMQBMENUSLIPPRINT> f(new TFMQBMENUSLIPPRINT(nullptr));
        int no = 0;
        const Word r = f->Execute(c.DispMenu, no);
        EXPECT_EQ(r, c.Emptied ? Word(3) : c.Result) << c.DispMenu << c.Typed;
        EXPECT_EQ(no, c.MenuNo) << c.DispMenu << c.Typed;
    }
}

TEST_F(NohinScreens, AfterSaveChoiceFollowsTheOutputRights)
{
    TLK_EXEINFO.OutputMenuIdList->Delete(TLK_EXEINFO.OutputMenuIdList->IndexOf(QStringLiteral("Y3_2")));
    TFMQBMENUSLIPPRINT::SetShowModalFunc([](TFMQBMENUSLIPPRINT* D) {
        EXPECT_TRUE(D->btnDlv->isEnabled());
        EXPECT_FALSE(D->btnRct->isEnabled());
        D->btnCancel->click();
    });
    std::unique_ptr<TFMQBMENUSLIPPRINT> f(new TFMQBMENUSLIPPRINT(nullptr));
    int no = 0;
    EXPECT_EQ(f->Execute(1, no), 3);
}

TEST_F(NohinScreens, FormChoiceCaptionsAndAnswer)
{
    EXPECT_EQ(TFMQBWNCHGFORM::AllPlainCaption(TKndPrt::KplsBil), QStringLiteral("全ての請求書を白紙用紙（QB請求書）に印刷"));
    TFMQBWNCHGFORM::SetShowModalFunc([](TFMQBWNCHGFORM* D) {
        EXPECT_TRUE(D->rbSame->Checked());
        EXPECT_EQ(D->rbVRM->Caption(), QStringLiteral("全ての納品書を白紙用紙（QB納品書）に印刷"));
        // the read-only list of forms stands in an inner frame of the group
        auto* frame = dynamic_cast<TPanel*>(D->memForms->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget(), D->gbxForm);
        EXPECT_EQ(frame->BevelOuter(), TPanelBevel::bvLowered);
        EXPECT_TRUE(D->memForms->isReadOnly());
        EXPECT_EQ(D->memForms->toPlainText(), QStringLiteral("納品書 5行"));
        D->rbVRM->SetChecked(true);
        D->btnOk->click();
    });
    std::unique_ptr<TFMQBWNCHGFORM> f(new TFMQBWNCHGFORM(nullptr));
    TKndForm k = TKndForm::KfIsSameForm;
    EXPECT_EQ(f->Execute(TKndPrt::KplsDlv, {QStringLiteral("納品書 5行")}, true, k), 13);
    EXPECT_EQ(k, TKndForm::KfIsVRMForm);
}

// ---- controller and batch print -----------------------------------------------------

TEST(NohinController, RememberedOrder)
{
    struct TCase {
        const char* Value;
        const char* Order;
    };
    for (const TCase c : {TCase{"1", "CSTM_CD"}, TCase{"2", "INP_YMD"}, TCase{"3", "INITIAL_WORD"},
                          TCase{"4", "TANTO_CD"}, TCase{"5", "TRD_YMD"}, TCase{"9", "INP_YMD"}, TCase{"", "INP_YMD"}}) {
        TLK_APIPDT C;
        TFMMCNOHIN::ApplyOrder(QString::fromLatin1(c.Value), C);
        EXPECT_EQ(QBFixedText(C.Order), QString::fromLatin1(c.Order)) << c.Value;
    }
}

TEST_F(NohinScreens, ACreditSaleNeedsTheOutputRightToo)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    TLK_EXEINFO.OutputMenuIdList->Delete(TLK_EXEINFO.OutputMenuIdList->IndexOf(QStringLiteral("Y3_1")));
    auto* c = TFMWGPR_001::Create<TFMMCNOHIN>(nullptr);
    c->Execute_Denpyo(QStringLiteral("UR0001"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(DialogLayouts.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_PRT_DLV FROM QB_URDENPYO")).toInt(), 0);
    ASSERT_EQ(Messages.size(), 1);
}

// The issue history and the reprint open on the issued slips of the
// processing month of the working date, corrected and deleted ones
// included; the viewer edition's history opens on the first month of the
// latest fiscal year it offers.
// The history inquiry names F1 "前項目" wherever it leads back, and leaves
// it unnamed in the grid and in the first part of the start date.
TEST_F(NohinScreens, HistoryInquiryNamesF1WhereItLeadsBack)
{
    TFMQBCFNOHIN::SetJokenFunc([](TLK_APIPDT&, TDMQBSTNOHIN*) { return Word(13); });
    TDMQBSTNOHIN M;
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    C.St_Trd_YMD = 20240401;
    C.Ed_Trd_YMD = 20240430;
    auto* S = new TFMQBCFNOHIN(nullptr);
    S->Execute(C, &M);
    ASSERT_TRUE(WaitForWindowActive(S));
    QApplication::processEvents();
    const struct {
        QWidget* Target;
        const char* Caption;
    } cases[] = {{S->aidEndYMD, "前項目"}, {S->dbgSlip, ""}, {S->aidStYMD, ""}};
    for (const auto& c : cases) {
        if (auto* d = dynamic_cast<TaaInputDate*>(c.Target))
            d->SetFocus();
        else
            c.Target->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(S->btnF1->Caption(), QString::fromUtf8(c.Caption)) << c.Target->objectName().toStdString();
    }
    S->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
}

// A start date typed only in part is refused when it is left: the old
// date comes back, the focus stays, and the list keeps its period instead
// of being read again from the first day on.
TEST_F(NohinScreens, HistoryInquiryRefusesAPartlyTypedStartDate)
{
    TFMQBCFNOHIN::SetJokenFunc([](TLK_APIPDT&, TDMQBSTNOHIN*) { return Word(13); });
    TLK_EXEINFO.WorkYmd = 20240520;
    TDMQBSTNOHIN M;
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    C.St_Trd_YMD = 20240501;
    C.Ed_Trd_YMD = 20240531;
    auto* S = new TFMQBCFNOHIN(nullptr);
    S->Execute(C, &M);
    ASSERT_TRUE(WaitForWindowActive(S));
    QApplication::processEvents();
    ASSERT_EQ(S->WK_APIPDT.St_Trd_YMD, 20240501);
    S->aidStYMD->SetFocus();
    QApplication::processEvents();
    S->aidStYMD->DayEdit()->SetText(QString());
    S->dbgSlip->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(S->WK_APIPDT.St_Trd_YMD, 20240501);
    EXPECT_TRUE(S->aidStYMD->isEntered());
    EXPECT_EQ(S->aidStYMD->Date()->SeirekiINT(), 20240501);
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && (f == S->aidStYMD || S->aidStYMD->isAncestorOf(f)));
    S->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
}

// The kept copies of the electronic-book menus name and take every
// customer; elsewhere only the customers of the user's group.
TEST_F(NohinScreens, KeptCopyConditionsSeeEveryCustomerInTheElectronicBooks)
{
    const int keptLink = TLK_EXEINFO.LinkCd;
    TLK_EXEINFO.LinkCd = 5; // customer 1 is in no group of the user
    TLK_EXEINFO.WorkYmd = 20240520;
    const struct {
        const char* Menu;
        const char* Name;
        bool Taken;
    } cases[] = {{"G3_2", " 月末商事", true}, {"A3_1", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Menu);
        TDMQBSTNOHIN M;
        TLK_APIPDT C;
        DMQB_MASTER->InitializeLK_APIPDT(C);
        C.St_Trd_YMD = 20240501;
        C.Ed_Trd_YMD = 20240531;
        QPointer<TFMQBPSNOHINDENCHO> D = new TFMQBPSNOHINDENCHO(nullptr);
        D->SetMenuString(QString::fromLatin1(c.Menu));
        D->ExecutePrint(C, &M);
        ASSERT_TRUE(WaitForWindowActive(D));
        D->edtCstmCD->setFocus();
        QApplication::processEvents();
        D->edtCstmCD->SetText(QStringLiteral("000001"));
        D->ckxMuko->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(D->pnlCstmNM->Caption(), QString::fromUtf8(c.Name));
        EXPECT_EQ(D->CheckJoken(), c.Taken);
        if (c.Taken) {
            EXPECT_EQ(D->wk_APIPDT.Cstm_CD, 1);
        }
        D->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete D.data();
    }
    TLK_EXEINFO.LinkCd = keptLink;
}

TEST_F(NohinScreens, HistoryAndReprintOpenOnTheMonthOfTheWorkingDate)
{
    TFMQBCFNOHIN::SetJokenFunc([](TLK_APIPDT&, TDMQBSTNOHIN*) { return Word(3); });
    struct TCase {
        bool Reprint;
        int EBook;
        int St, Ed;
        const char* Order;
    };
    const TCase cases[] = {{false, 0, 20240501, 20240531, "TRD_YMD"},
                           {false, 1, 20240401, 20240430, "TRD_YMD"},
                           {true, 0, 20240501, 20240531, "INP_YMD"},
                           {true, 1, 20240501, 20240531, "INP_YMD"}};
    for (const TCase& c : cases) {
        const QString what = QStringLiteral("reprint %1 ebook %2").arg(c.Reprint).arg(c.EBook);
        TLK_EXEINFO.WorkYmd = 20240520;
        TLK_EXEINFO.EBookEdition = c.EBook;
        auto* m = TFMWGPR_001::Create<TFMMCNOHIN>(nullptr);
        TForm* screen = nullptr;
        if (c.Reprint) {
            m->Execute_Dencho_Joken();
            auto* d = m->findChild<TFMQBPSNOHINDENCHO*>();
            ASSERT_NE(d, nullptr) << qPrintable(what);
            EXPECT_TRUE(d->ckxMuko->isChecked()) << qPrintable(what);
            EXPECT_EQ(d->aidStYMD->Date()->SeirekiINT(), c.St) << qPrintable(what);
            EXPECT_EQ(d->aidEndYMD->Date()->SeirekiINT(), c.Ed) << qPrintable(what);
            screen = d;
        } else {
            m->Execute_Rireki();
            screen = m->findChild<TFMQBCFNOHIN*>();
            ASSERT_NE(screen, nullptr) << qPrintable(what);
        }
        const TLK_APIPDT& C = m->WK_APIPDT;
        EXPECT_EQ(C.Prt_Dlv, 2) << qPrintable(what);
        EXPECT_EQ(QBFixedText(C.Order), QString::fromLatin1(c.Order)) << qPrintable(what);
        EXPECT_TRUE(C.Is_Need_Cstm) << qPrintable(what);
        EXPECT_TRUE(C.Is_Need_Del) << qPrintable(what);
        EXPECT_TRUE(C.Is_Dsp_Muko) << qPrintable(what);
        EXPECT_TRUE(C.Is_Kakeuri && C.Is_Genuri) << qPrintable(what);
        EXPECT_EQ(C.Cstm_CD, -1) << qPrintable(what);
        EXPECT_EQ(C.St_Trd_YMD, c.St) << qPrintable(what);
        EXPECT_EQ(C.Ed_Trd_YMD, c.Ed) << qPrintable(what);
        screen->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TFMQBCFNOHIN::SetJokenFunc(nullptr);
}

// The batch print of menu A3_1 on credit and cash sales, every note not
// printed yet.
void OpenBatchPrint(TFMQBPSNOHIN& S, TDMQBSTNOHIN& M)
{
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    C.Is_Kakeuri = C.Is_Genuri = true;
    C.Prt_Dlv = 0;
    S.SetMenuString(QStringLiteral("A3_1"));
    S.Execute(true, C, &M);
}

TEST_F(NohinScreens, BatchPrintOfNothingSaysSo)
{
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    OpenBatchPrint(S, M);
    S.btnPrint->click();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("該当する伝票がありません。"));
    S.Close();
}

TEST_F(NohinScreens, BatchPrintPrintsUnissuedNotesAndRemembersTheOrder)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    AddSlip(QStringLiteral("UR0002"), 12, 1, 1, true, 1);
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    OpenBatchPrint(S, M);
    EXPECT_TRUE(S.rabAll->Checked());
    EXPECT_FALSE(S.pnlRange->isEnabled());
    S.rabHead->SetChecked(true);
    S.ckxGenkinUri->setChecked(false);
    BeginPdf();
    S.btnPrint->click();
    EndPdfOutputState();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_PRT_DLV FROM QB_URDENPYO WHERE DENPYO_ID = 'UR0001'")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_PRT_DLV FROM QB_URDENPYO WHERE DENPYO_ID = 'UR0002'")).toInt(), 0);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMMCNOHIN"), QStringLiteral("ORDER")), QStringLiteral("3"));
    // A second run finds nothing left.
    S.ckxGenkinUri->setChecked(false);
    S.btnPrint->click();
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_EQ(Messages.last(), QStringLiteral("該当する伝票がありません。"));
    S.Close();
}

// The batch print is an output of its menu: without the right neither
// print nor preview runs, and nothing is recorded as printed.
TEST_F(NohinScreens, BatchPrintNeedsTheOutputRight)
{
    AddSlip(QStringLiteral("UR0001"), 11, 1, 1);
    TLK_EXEINFO.OutputMenuIdList->Delete(TLK_EXEINFO.OutputMenuIdList->IndexOf(QStringLiteral("A3_1")));
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    OpenBatchPrint(S, M);
    EXPECT_FALSE(S.btnPrint->isEnabled());
    EXPECT_FALSE(S.btnPrev->isEnabled());
    BeginPdf();
    S.btnPrintClick(nullptr);
    S.btnPrevClick(nullptr);
    EndPdfOutputState();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KND_PRT_DLV FROM QB_URDENPYO WHERE DENPYO_ID = 'UR0001'")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(PdfPath));
    EXPECT_EQ(Messages, QStringList(2, QStringLiteral("納品書を印刷する権限がありません。")));
    S.Close();
}

// Enter and F1 walk the range from code to code to the first date and
// back, past the list buttons beside the codes.
TEST_F(NohinScreens, BatchPrintRangeIsWalkedWithEnterAndF1)
{
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    C.Is_Kakeuri = C.Is_Genuri = true;
    S.SetMenuString(QStringLiteral("A3_1"));
    S.Execute(false, C, &M);
    ASSERT_TRUE(WaitForWindowActive(&S));
    S.edtSCode->setFocus();
    QApplication::processEvents();
    const auto press = [](int Key) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key));
        QApplication::processEvents();
    };
    const auto focusName = [] {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string("none");
    };
    press(Qt::Key_Return);
    // Not on the list button: a second Enter would open the customer list.
    ASSERT_EQ(QApplication::focusWidget(), S.edtECode) << focusName();
    press(Qt::Key_Return);
    EXPECT_TRUE(S.ipdSymd->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == S.ipdSymd)
        << focusName();
    press(Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), S.edtECode) << focusName();
    press(Qt::Key_F1);
    EXPECT_EQ(QApplication::focusWidget(), S.edtSCode) << focusName();
    S.Close();
}

// Only a switch between the two options empties the range: a click or
// Space on the option already chosen keeps the codes, the tick and the
// dates typed; the switch back and forth starts the range afresh.
TEST_F(NohinScreens, BatchPrintRangeIsEmptiedOnlyBySwitchingTheOption)
{
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    C.Is_Kakeuri = C.Is_Genuri = true;
    S.SetMenuString(QStringLiteral("A3_1"));
    S.Execute(false, C, &M);
    ASSERT_TRUE(WaitForWindowActive(&S));
    ASSERT_TRUE(S.rabRangeSitei->Checked());
    const auto typeRange = [&] {
        S.edtSCode->SetText(QStringLiteral("000011"));
        S.edtECode->SetText(QStringLiteral("000012"));
        S.ckxRangeSitei->setChecked(true);
        QBPSDoc::ShowDate(S.ipdSymd, 20240401);
        QBPSDoc::ShowDate(S.ipdEymd, 20240410);
    };
    typeRange();
    QTest::mouseClick(S.rabRangeSitei, Qt::LeftButton, {}, QPoint(8, S.rabRangeSitei->height() / 2));
    S.rabRangeSitei->setFocus();
    QTest::keyClick(S.rabRangeSitei, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(S.edtSCode->Text(), QStringLiteral("000011"));
    EXPECT_EQ(S.edtECode->Text(), QStringLiteral("000012"));
    EXPECT_TRUE(S.ckxRangeSitei->isChecked());
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), 20240401);
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdEymd), 20240410);
    // To the first option and back: the range starts from nothing again.
    QTest::mouseClick(S.rabAll, Qt::LeftButton, {}, QPoint(8, S.rabAll->height() / 2));
    EXPECT_FALSE(S.pnlRange->isEnabled());
    EXPECT_TRUE(S.edtSCode->Text().isEmpty());
    QTest::mouseClick(S.rabAll, Qt::LeftButton, {}, QPoint(8, S.rabAll->height() / 2));
    EXPECT_FALSE(S.pnlRange->isEnabled());
    QTest::mouseClick(S.rabRangeSitei, Qt::LeftButton, {}, QPoint(8, S.rabRangeSitei->height() / 2));
    EXPECT_TRUE(S.pnlRange->isEnabled());
    EXPECT_TRUE(S.edtSCode->Text().isEmpty());
    EXPECT_FALSE(S.ckxRangeSitei->isChecked());
    EXPECT_EQ(S.pnlSName->Caption(), QStringLiteral(" 最初から"));
    EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), TLK_EXEINFO.WorkYmd);
    S.Close();
}

// With the range switched off its codes and delivery dates are grey, the
// dates' era, year, month and day included; switched on they are white.
TEST_F(NohinScreens, BatchPrintRangeFieldsAreGreyWhileTheRangeIsOff)
{
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    OpenBatchPrint(S, M);
    const auto fields = [&S] {
        std::vector<std::pair<std::string, QWidget*>> f = {{"edtSCode", S.edtSCode}, {"edtECode", S.edtECode}};
        for (const auto& [n, d] : {std::pair{std::string("ipdSymd"), S.ipdSymd},
                                   std::pair{std::string("ipdEymd"), S.ipdEymd}}) {
            f.push_back({n + " era", d->NengoCombo()});
            f.push_back({n + " year", d->YearEdit()});
            f.push_back({n + " month", d->MonthEdit()});
            f.push_back({n + " day", d->DayEdit()});
        }
        return f;
    };
    for (const auto& [on, colour] : {std::pair{false, QColor(0xEE, 0xEE, 0xEE)}, std::pair{true, QColor(Qt::white)},
                                     std::pair{false, QColor(0xEE, 0xEE, 0xEE)}}) {
        auto* option = on ? S.rabRangeSitei : S.rabAll;
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        ASSERT_EQ(S.pnlRange->isEnabled(), on);
        for (const auto& [name, w] : fields())
            EXPECT_EQ(w->palette().color(QPalette::Base).name(), colour.name()) << name << (on ? " on" : " off");
    }
    S.Close();
}

// The customer codes of the range take digits only and show six places.
TEST_F(NohinScreens, BatchPrintCustomerCodesTakeDigitsOnly)
{
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    C.Is_Kakeuri = C.Is_Genuri = true;
    S.SetMenuString(QStringLiteral("A3_1"));
    S.Execute(false, C, &M);
    ASSERT_TRUE(WaitForWindowActive(&S));
    for (TssEdit* e : {S.edtSCode, S.edtECode}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(e, QStringLiteral("a1b2"));
        EXPECT_EQ(e->Text(), QStringLiteral("12"));
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), e);
        EXPECT_EQ(e->Text(), QStringLiteral("000012"));
    }
    S.Close();
}

// The batch print of credit and cash sales for customers 11 to 12 on
// 2024-04-15, opened as the menu opens it.
void OpenBatchPrintOfApril15(TFMQBPSNOHIN& S, TDMQBSTNOHIN& M)
{
    TLK_APIPDT C;
    DMQB_MASTER->InitializeLK_APIPDT(C);
    C.Is_Kakeuri = C.Is_Genuri = true;
    C.St_Cstm_CD = 11;
    C.Ed_Cstm_CD = 12;
    C.St_Trd_YMD = C.Ed_Trd_YMD = 20240415;
    S.SetMenuString(QStringLiteral("A3_1"));
    S.Execute(false, C, &M);
}

// A refused customer code (a negative one) or delivery date (before the
// current year) gets its old value back however the field is left; only
// Enter keeps the focus in it, Tab and a click go where they lead.
TEST_F(NohinScreens, BatchPrintRefusedValuesComeBackAndOnlyEnterStays)
{
    enum TLeave { ByEnter, ByTab, ByClick };
    const struct {
        const char* Field;
        TLeave Leave;
    } cases[] = {{"edtSCode", ByEnter}, {"edtSCode", ByTab}, {"edtSCode", ByClick},
                 {"ipdSymd", ByEnter},  {"ipdSymd", ByTab},  {"ipdSymd", ByClick}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + (c.Leave == ByEnter ? " Enter" : c.Leave == ByTab ? " Tab" : " click"));
        TDMQBSTNOHIN M;
        TFMQBPSNOHIN S;
        OpenBatchPrintOfApril15(S, M);
        ASSERT_TRUE(WaitForWindowActive(&S));
        ASSERT_TRUE(S.DateAccepted(20240415));
        ASSERT_FALSE(S.DateAccepted(20240315));
        const bool code = QLatin1String(c.Field) == QLatin1String("edtSCode");
        // Where the way out leads when nothing holds the focus back.
        QWidget* next = code ? static_cast<QWidget*>(S.edtECode) : static_cast<QWidget*>(S.ipdEymd);
        QWidget* field = code ? static_cast<QWidget*>(S.edtSCode) : static_cast<QWidget*>(S.ipdSymd);
        QWidget* last = nullptr; // the control the key is pressed in
        if (code) {
            S.edtSCode->setFocus();
            QApplication::processEvents();
            S.edtSCode->selectAll();
            QTest::keyClicks(S.edtSCode, QStringLiteral("-5"));
            last = S.edtSCode;
        } else {
            S.ipdSymd->MonthEdit()->setFocus();
            QApplication::processEvents();
            S.ipdSymd->MonthEdit()->selectAll();
            QTest::keyClicks(S.ipdSymd->MonthEdit(), QStringLiteral("03"));
            S.ipdSymd->DayEdit()->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QBPSDoc::DateOf(S.ipdSymd), 20240315);
            last = S.ipdSymd->DayEdit();
        }
        switch (c.Leave) {
        case ByEnter: QTest::keyClick(last, Qt::Key_Return); break;
        case ByTab: QTest::keyClick(last, Qt::Key_Tab); break;
        case ByClick:
            next = S.ckxKakeUri;
            QTest::mouseClick(S.ckxKakeUri, Qt::LeftButton, {}, QPoint(8, S.ckxKakeUri->height() / 2));
            break;
        }
        QApplication::processEvents();
        if (code)
            EXPECT_EQ(S.edtSCode->Text(), QStringLiteral("000011"));
        else
            EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), 20240415);
        QWidget* f = QApplication::focusWidget();
        const auto in = [f](QWidget* W) { return f && (f == W || W->isAncestorOf(f)); };
        if (c.Leave == ByEnter)
            EXPECT_TRUE(in(field)) << (f ? f->objectName().toStdString() : "none");
        else
            EXPECT_TRUE(in(next)) << (f ? f->objectName().toStdString() : "none");
        S.Close();
    }
}

// F1 brings a field's old value back only when it leaves the field: F1
// between a date's own parts and then a click elsewhere keeps what was
// typed, in the date and in a code filled in after it.
TEST_F(NohinScreens, BatchPrintF1PutsBackOnlyTheFieldItLeaves)
{
    enum TWay { F1InsideThenClick, F1Leaving };
    const struct {
        const char* Field;
        TWay Way;
        bool Kept;
    } cases[] = {{"ipdSymd", F1InsideThenClick, true},
                 {"ipdSymd", F1Leaving, false},
                 {"edtECode", F1InsideThenClick, true},
                 {"edtECode", F1Leaving, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + (c.Way == F1Leaving ? " F1 leaving" : " F1 inside, click"));
        TDMQBSTNOHIN M;
        TFMQBPSNOHIN S;
        OpenBatchPrintOfApril15(S, M);
        ASSERT_TRUE(WaitForWindowActive(&S));
        ASSERT_TRUE(S.DateAccepted(20240515));
        const auto in = [](QWidget* W) {
            QWidget* f = QApplication::focusWidget();
            return f && (f == W || W->isAncestorOf(f));
        };
        const auto press = [](QWidget* W, int Key) {
            QTest::keyClick(W, Qt::Key(Key));
            QApplication::processEvents();
        };
        const auto clickAway = [&S] {
            QTest::mouseClick(S.ckxKakeUri, Qt::LeftButton, {}, QPoint(8, S.ckxKakeUri->height() / 2));
            QApplication::processEvents();
        };
        // The month of the start date typed, on to the day, and F1 back to
        // the month: still within the date.
        S.ipdSymd->MonthEdit()->setFocus();
        QApplication::processEvents();
        S.ipdSymd->MonthEdit()->selectAll();
        QTest::keyClicks(S.ipdSymd->MonthEdit(), QStringLiteral("05"));
        S.ipdSymd->DayEdit()->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QBPSDoc::DateOf(S.ipdSymd), 20240515);
        press(S.ipdSymd->DayEdit(), Qt::Key_F1);
        ASSERT_EQ(QApplication::focusWidget(), S.ipdSymd->MonthEdit());
        if (QLatin1String(c.Field) == QLatin1String("ipdSymd")) {
            if (c.Way == F1InsideThenClick) {
                clickAway();
            } else {
                // Back through the date's first parts and out of it.
                for (int i = 0; i < 4 && in(S.ipdSymd); ++i)
                    press(QApplication::focusWidget(), Qt::Key_F1);
                ASSERT_EQ(QApplication::focusWidget(), S.edtECode);
            }
            EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), c.Kept ? 20240515 : 20240415);
        } else {
            // Into the end code with a click; a code put in there without
            // a key (pasted with the mouse), or typed and left with F1.
            QTest::mouseClick(S.edtECode, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), S.edtECode);
            EXPECT_EQ(QBPSDoc::DateOf(S.ipdSymd), 20240515);
            if (c.Way == F1InsideThenClick) {
                S.edtECode->SetText(QStringLiteral("13"));
                clickAway();
            } else {
                S.edtECode->selectAll();
                QTest::keyClicks(S.edtECode, QStringLiteral("13"));
                press(S.edtECode, Qt::Key_F1);
                ASSERT_NE(QApplication::focusWidget(), S.edtECode);
            }
            EXPECT_EQ(S.edtECode->Text(), c.Kept ? QStringLiteral("000013") : QStringLiteral("000012"));
        }
        S.Close();
    }
}

TEST_F(NohinScreens, BatchPrintDatesWithinTheOpenYear)
{
    TDMQBSTNOHIN M;
    TFMQBPSNOHIN S;
    OpenBatchPrint(S, M);
    EXPECT_TRUE(S.DateAccepted(20240415));
    EXPECT_FALSE(S.DateAccepted(20240331)); // before the current fiscal year
    EXPECT_FALSE(S.DateAccepted(0));
    EXPECT_FALSE(S.DateAccepted(S.chkEymd + 1));
    S.Close();
}

} // namespace
