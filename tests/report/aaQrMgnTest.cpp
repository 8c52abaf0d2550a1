// The printing adjustment of pre-printed forms: moving and stretching the
// printing area of every report on a form, and the adjustment dialogs.
#include "report/aaQrMgn.h"

#include "controls/ssEdit.h"
#include "report/aaQrMgnDlg.h"
#include "platform/vcl/StdCtrls.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// An A4 portrait report in millimetres with a title band holding a label,
// and a report-level frame shape.
struct AqmReport {
    TssQuickRep* Rep;
    TssQRBand* Title;
    TssQRLabel* BandLabel;
    TssQRShape* Frame;

    // Everything here is created with Form as owner, which frees it; the struct keeps plain
    // pointers, valid as long as the form lives.
    explicit AqmReport(TComponent* Form)
    {
        Rep = new TssQuickRep(Form);
        // The unit is set before any size, so the numbers that follow are millimetres.
        Rep->SetUnits(TssQRUnit::MM);
        Rep->Page()->SetPaperSize(TssQRPaperSize::A4);
        Rep->Page()->SetTopMargin(10);
        Rep->Page()->SetBottomMargin(10);
        Rep->Page()->SetLeftMargin(10);
        Rep->Page()->SetRightMargin(10);
        Title = Rep->CreateBand(TssQRBandType::rbTitle);
        Title->Size()->SetHeight(20);
        BandLabel = new TssQRLabel(Form);
        BandLabel->SetParent(Title);
        BandLabel->SetAutoSize(false);
        BandLabel->Size()->SetLeft(30);
        BandLabel->Size()->SetTop(5);
        BandLabel->Size()->SetWidth(40);
        BandLabel->Size()->SetHeight(6);
        Frame = new TssQRShape(Form);
        // Parented to the report and not to a band, the frame does not follow the margins and has
        // to be moved itself.
        Frame->SetParent(Rep);
        Frame->Size()->SetLeft(100);
        Frame->Size()->SetTop(50);
        Frame->Size()->SetWidth(20);
        Frame->Size()->SetHeight(10);
    }
};

} // namespace

TEST(aaQrMgn, MoveShiftsThePrintingAreaOfEveryReportOnTheForm)
{
    auto form = std::make_unique<TComponent>();
    AqmReport a(form.get());
    AqmReport b(form.get());
    TaaQrMargin mgn;
    // Stored as tenths of a millimetre by the caller: 15 and -5.
    mgn.SetTopMargin(Currency(15) / Currency(10));
    mgn.SetLeftMargin(Currency(-5) / Currency(10));
    mgn.aaQrMarginMoveForm(form.get());
    for (AqmReport* r : {&a, &b}) {
        // The printing area keeps its size: top 10 + 1.5 = 11.5 takes the same 1.5 off the bottom,
        // and left 10 - 0.5 = 9.5 adds 0.5 on the right.
        TssQRPage* p = r->Rep->Page();
        EXPECT_NEAR(p->TopMargin(), 11.5, 1e-6);
        EXPECT_NEAR(p->BottomMargin(), 8.5, 1e-6);
        EXPECT_NEAR(p->LeftMargin(), 9.5, 1e-6);
        EXPECT_NEAR(p->RightMargin(), 10.5, 1e-6);
        EXPECT_NEAR(r->Frame->Size()->Left(), 99.5, 1e-6);
        EXPECT_NEAR(r->Frame->Size()->Top(), 51.5, 1e-6);
        EXPECT_NEAR(r->BandLabel->Size()->Left(), 30, 1e-6) << "band printables move with the margins";
        EXPECT_NEAR(r->BandLabel->Size()->Top(), 5, 1e-6);
    }
}

TEST(aaQrMgn, MoveWithoutBandsKeepsTheMarginsAndMovesImages)
{
    auto form = std::make_unique<TComponent>();
    auto* rep = new TssQuickRep(form.get());
    rep->SetUnits(TssQRUnit::MM);
    rep->Page()->SetPaperSize(TssQRPaperSize::A4);
    rep->Page()->SetTopMargin(10);
    auto* img = new TssQRImage(form.get());
    img->SetParent(rep);
    img->Size()->SetLeft(20);
    img->Size()->SetTop(20);
    TaaQrMargin mgn;
    // The vertical move comes before the horizontal one: 2 goes to the top and 1 to the left.
    mgn.aaQrMarginMoveQRep(rep, Currency(2), Currency(1));
    EXPECT_NEAR(rep->Page()->TopMargin(), 10, 1e-6);
    EXPECT_NEAR(img->Size()->Left(), 21, 1e-6);
    EXPECT_NEAR(img->Size()->Top(), 22, 1e-6);
    // The offset is the shift in tenths of a millimetre turned into pixels, with 254 tenths to the
    // inch; at 96 ppi, 1 mm would be 96 / 254 * 10 = 3.78, rounded to 4.
    const int ppi = rep->Page()->Resolution();
    EXPECT_EQ(img->OffsetX(), static_cast<int>(std::nearbyint(ppi / 254.0 * 10)));
    EXPECT_EQ(img->OffsetY(), static_cast<int>(std::nearbyint(ppi / 254.0 * 20)));
}

TEST(aaQrMgn, StretchScalesPositionsAndBandHeights)
{
    auto form = std::make_unique<TComponent>();
    AqmReport r(form.get());
    r.Frame->Size()->SetLeft(90); // 100 mm from the paper's left edge
    TaaQrMargin mgn;
    // The stretch is in millimetres over the whole sheet, so 2 on a 210 mm width is a factor of
    // 212 / 210. Positions are scaled from the paper's edge: the frame's 100 becomes 100.95, less
    // the margin of 10 gives 90.95, while its width stays 20. Band heights grow by 300 / 297.
    mgn.SetHorizontalStretch(Currency(2));
    mgn.SetVerticalStretch(Currency(3));
    mgn.aaQrStretchForm(form.get());
    TssQRPage* p = r.Rep->Page();
    EXPECT_NEAR(p->RightMargin(), 8, 1e-6);
    EXPECT_NEAR(p->BottomMargin(), 7, 1e-6);
    EXPECT_NEAR(p->LeftMargin(), 10, 1e-6);
    EXPECT_NEAR(r.Frame->Size()->Left() + 10, 100.0 * 212 / 210, 0.01);
    EXPECT_NEAR(r.Frame->Size()->Width(), 20, 1e-6);
    EXPECT_NEAR(r.Title->Size()->Height(), 20.0 * 300 / 297, 0.05);
    // A band printable is scaled the same way.
    EXPECT_NEAR(r.BandLabel->Size()->Left(), 40.0 * 212 / 210 - 10, 0.01);
}

TEST(aaQrMgn, ExecuteWithoutAFormRaises)
{
    TaaQrMargin mgn;
    // The exception is caught by hand because the message has to be compared too.
    try {
        mgn.Execute();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Formがセットされていません"));
    }
}

class aaQrMgnDialog : public WidgetFixture {
protected:
    // Execute blocks until the dialog closes, so Act is queued beforehand and runs inside the
    // dialog's own event loop. The form must be set before the call, and Act must close the dialog
    // or Run does not return.
    static int Run(TaaQrMargin& Mgn, const std::function<void()>& Act)
    {
        QTimer::singleShot(0, Mgn.Form(), [&] {
            Process();
            Act();
        });
        return Mgn.Execute();
    }
};

TEST_F(aaQrMgnDialog, ShownValuesAreClampedTypedValuesAreStoredOnOk)
{
    TaaMarginDialog dlg;
    TaaQrMargin mgn;
    mgn.SetForm(&dlg);
    mgn.SetTopMargin(Currency(12.34)); // beyond the 5.0 mm limit
    mgn.SetLeftMargin(Currency(-7));
    const int ret = Run(mgn, [&] {
        EXPECT_EQ(dlg.edtTopMargin->Text(), QStringLiteral("5.0"));
        EXPECT_EQ(dlg.edtLeftMargin->Text(), QStringLiteral("-5.0"));
        EXPECT_EQ(dlg.lblUDMinMax->Caption(), QStringLiteral("(-5.0 ～ 5.0)"));
        EXPECT_EQ(dlg.updUpDown->Position(), 50);
        // The picture rests at (70, 66) and moves one pixel per tenth of a millimetre; 5.0 is
        // position 50, so it stands 50 lower.
        EXPECT_EQ(dlg.lblPaper->y(), 66 + 50);
        EXPECT_EQ(dlg.lblPaper->x(), 70 - 50);
        dlg.edtTopMargin->SetFocus();
        Process();
        dlg.edtTopMargin->SelectAll();
        Type(QStringLiteral("1.5"));
        EXPECT_EQ(dlg.updUpDown->Position(), 15);
        EXPECT_EQ(dlg.lblPaper->y(), 66 + 15);
        Key(Qt::Key_Down);
        EXPECT_EQ(dlg.updUpDown->Position(), 14);
        // The vertical up arrow lowers the top offset, so the paper picture
        // (and the print) goes up; the down arrow the other way.
        dlg.updUpDown->PressButton(TUDBtnType::btNext);
        EXPECT_EQ(dlg.updUpDown->Position(), 13);
        EXPECT_EQ(dlg.edtTopMargin->Text(), QStringLiteral("1.3"));
        EXPECT_EQ(dlg.lblPaper->y(), 66 + 13);
        dlg.updUpDown->PressButton(TUDBtnType::btPrev);
        EXPECT_EQ(dlg.updUpDown->Position(), 14);
        const int left = dlg.updLeftRight->Position();
        dlg.updLeftRight->PressButton(TUDBtnType::btNext);
        EXPECT_EQ(dlg.updLeftRight->Position(), left + 1) << "the horizontal one counts up";
        dlg.updLeftRight->PressButton(TUDBtnType::btPrev);
        // Return moves on to the next field, the left margin, so the typing that follows lands
        // there.
        Key(Qt::Key_Return);
        dlg.edtLeftMargin->SelectAll();
        // The value is typed in two parts, so that the half-finished text is seen first; the rest
        // completes it to -0.5, position -5.
        Type(QStringLiteral("-"));
        EXPECT_EQ(dlg.updLeftRight->Position(), 0) << "a lone minus keeps the picture at rest";
        Type(QStringLiteral("0.5"));
        EXPECT_EQ(dlg.updLeftRight->Position(), -5);
        dlg.btnOk->Click();
    });
    EXPECT_EQ(ret, 1);
    // 1.5 was typed, the Down key made it 1.4, and the two button presses cancelled out.
    EXPECT_EQ(mgn.TopMargin(), Currency(1.4));
    EXPECT_EQ(mgn.LeftMargin(), Currency(-0.5));
}

// Both dialogs open in the middle of the screen, wherever they were left.
TEST_F(aaQrMgnDialog, BothDialogsOpenCentredOnTheScreen)
{
    TaaMarginDialog plain;
    TaaMarginSrchDialog stretch;
    for (TaaMarginDialog* dlg : std::initializer_list<TaaMarginDialog*>{&plain, &stretch}) {
        const QString section = dlg->PositionSection();
        // A saved position near the corner is planted; the dialog must open in the centre in spite
        // of it.
        WriteSystemIni(section, QStringLiteral("Left"), QStringLiteral("3"));
        WriteSystemIni(section, QStringLiteral("Top"), QStringLiteral("4"));
        TaaQrMargin mgn;
        mgn.SetForm(dlg);
        QPoint at;
        Run(mgn, [&] {
            at = dlg->geometry().center();
            dlg->move(20, 30);
            Process();
            dlg->btnCancel->Click();
        });
        const QPoint mid = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The centre of an integer rectangle is rounded, so a few pixels of difference are
        // allowed.
        EXPECT_LE((at - mid).manhattanLength(), 4) << section.toStdString();
        // The entries are blanked so that the planted position does not reach later tests.
        WriteSystemIni(section, QStringLiteral("Left"), QString());
        WriteSystemIni(section, QStringLiteral("Top"), QString());
    }
}

// Both dialogs show whole: every control inside its parent, and in the
// stretch dialog the offset part below its heading, each row above the next.
TEST_F(aaQrMgnDialog, EveryControlShowsWholeBelowItsHeading)
{
    // The dialog's own controls, each inside the panel or dialog that holds
    // it.
    const auto inside = [](TComponent* Dialog) {
        for (int i = 0; i < Dialog->ComponentCount(); ++i) {
            // Components need not be widgets, so the cast may give null, and such components are
            // skipped along with hidden ones.
            auto* w = dynamic_cast<QWidget*>(Dialog->Components(i));
            QWidget* p = w ? w->parentWidget() : nullptr;
            if (!p || w->isHidden())
                continue;
            // Both rectangles are in the parent's coordinates, which makes them comparable.
            EXPECT_TRUE(p->rect().contains(w->geometry()))
                << Dialog->Components(i)->Name().toStdString() << " " << w->geometry().bottom() << " in "
                << p->rect().bottom();
        }
    };
    TaaMarginDialog plain;
    inside(&plain);
    TaaMarginSrchDialog dlg;
    EXPECT_EQ(dlg.ClientWidth(), 777);
    EXPECT_EQ(dlg.ClientHeight(), 433);
    inside(&dlg);
    const auto widget = [&dlg](const char* Name) {
        auto* w = dynamic_cast<QWidget*>(dlg.FindComponent(QString::fromLatin1(Name)));
        // EXPECT is used because ASSERT cannot return from a lambda that yields a value; a missing
        // control gives an empty rectangle and the test goes on.
        EXPECT_NE(w, nullptr) << Name;
        return w ? w->geometry() : QRect();
    };
    const char* const column1[] = {"lblHead1", "edtTopMargin", "edtLeftMargin", "lblExplain", "ssPanel5"};
    const char* const column2[] = {"lblHead2", "lblExplain2", "edtVStretch", "edtHStretch", "lblNote"};
    // The arrays decay to pointers in the braced list, so their length is lost and 5 is written
    // out.
    for (const auto& column : {column1, column2})
        for (int i = 0; i + 1 < 5; ++i)
            EXPECT_LE(widget(column[i]).bottom(), widget(column[i + 1]).top()) << column[i] << " above " << column[i + 1];
}

TEST_F(aaQrMgnDialog, CancelKeepsTheValuesAndStretchKeysStopAtTheLimits)
{
    TaaMarginSrchDialog dlg;
    TaaQrMargin mgn;
    mgn.SetForm(&dlg);
    mgn.SetTopMargin(Currency(1));
    mgn.SetVerticalStretch(Currency(5));
    mgn.SetHorizontalStretch(Currency(-5));
    int ret = Run(mgn, [&] {
        dlg.edtVStretch->SetFocus();
        Process();
        // 5.0 is already the upper limit, so Up changes nothing; from -5.0 there is room for a
        // step of 0.1.
        Key(Qt::Key_Up);
        EXPECT_EQ(dlg.edtVStretch->Text(), QStringLiteral("5.0"));
        dlg.edtHStretch->SetFocus();
        Process();
        Key(Qt::Key_Up);
        EXPECT_EQ(dlg.edtHStretch->Text(), QStringLiteral("-4.9"));
        // The picture changes by five pixels per millimetre. -4.9 * 5 is -24.5, and the cast drops
        // the fraction, giving 150 - 24 = 126.
        EXPECT_EQ(dlg.lblPaper->width(), 150 + static_cast<int>(-4.9 * 5));
        EXPECT_EQ(dlg.lblPaper->height(), 150 + 25);
        dlg.btnCancel->Click();
    });
    EXPECT_EQ(ret, 2);
    EXPECT_EQ(mgn.HorizontalStretch(), Currency(-5));
    // The same dialog object is opened a second time, and accepting it untouched must hand back
    // the values mgn held.
    ret = Run(mgn, [&] { dlg.btnOk->Click(); });
    EXPECT_EQ(ret, 1);
    EXPECT_EQ(mgn.TopMargin(), Currency(1));
    EXPECT_EQ(mgn.VerticalStretch(), Currency(5));
}

// The picture is dragged with the mouse: released, it takes its new place
// within the limits, and the up-downs and edits follow. The dialog has no
// close button (OK and ｷｬﾝｾﾙ leave it).
TEST_F(aaQrMgnDialog, DraggingThePictureMovesItWithinTheLimits)
{
    TaaMarginDialog dlg;
    EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    TaaQrMargin mgn;
    mgn.SetForm(&dlg);
    mgn.SetTopMargin(Currency(1));
    mgn.SetLeftMargin(Currency(0));
    struct Case {
        int Dx, Dy;
        const char* Top;
        const char* Left;
    };
    const Case cases[] = {
        {30, -20, "-1.0", "3.0"},   // from 1.0 down and 0.0 across
        {0, 0, "-1.0", "3.0"},      // no movement: nothing changes
        {400, 400, "5.0", "5.0"},   // far beyond the frame: at the limit
        {-400, -400, "-5.0", "-5.0"},
    };
    const int ret = Run(mgn, [&] {
        // The cases share one open dialog, so each starts where the last one ended. The first goes
        // from position 10 to 10 - 20 = -10, shown as -1.0, and from 0 to 30, shown as 3.0.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.Dx) + "," + std::to_string(c.Dy));
            const QPoint from(75, 75);
            // No move event is sent between press and release, so the release point alone has to
            // set the new place.
            QTest::mousePress(dlg.lblPaper, Qt::LeftButton, {}, from);
            QTest::mouseRelease(dlg.lblPaper, Qt::LeftButton, {}, from + QPoint(c.Dx, c.Dy));
            Process();
            EXPECT_EQ(dlg.edtTopMargin->Text(), QString::fromLatin1(c.Top));
            EXPECT_EQ(dlg.edtLeftMargin->Text(), QString::fromLatin1(c.Left));
            EXPECT_EQ(dlg.lblPaper->x(), 70 + dlg.updLeftRight->Position());
            EXPECT_EQ(dlg.lblPaper->y(), 66 + dlg.updUpDown->Position());
            EXPECT_EQ(dlg.updUpDown->Position(), qRound(QString::fromLatin1(c.Top).toDouble() * 10));
        }
        dlg.btnOk->Click();
    });
    EXPECT_EQ(ret, 1);
    EXPECT_EQ(mgn.TopMargin(), Currency(-5));
    EXPECT_EQ(mgn.LeftMargin(), Currency(-5));
}

namespace {

// The share of the control's pixels that differ clearly from Off (the
// control photographed without the focus).
double AqmChangedShare(const QImage& Off, QWidget* Control)
{
    // A change of focus may still wait to be painted; pending events are run first so that the
    // picture shows it.
    QApplication::processEvents();
    const QImage on = Control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Images that cannot be compared count as unchanged, which fails the caller's lower limit and
    // also avoids dividing by zero below.
    if (on.size() != Off.size() || on.isNull())
        return 0;
    int changed = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x) {
            const QColor a = Off.pixelColor(x, y), b = on.pixelColor(x, y);
            // The differences of the three channels are added, 765 at most; small ones, as from
            // smoothed edges, do not count.
            changed += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 90;
        }
    return double(changed) / (on.width() * on.height());
}

std::string AqmName(QWidget* W)
{
    // Comparing names rather than addresses lets a failure tell which field had the focus, even
    // when none had it.
    auto* c = dynamic_cast<TComponent*>(W);
    return !W ? "nothing" : c ? c->Name().toStdString() : W->metaObject()->className();
}

} // namespace

// Enter walks every field in the order it stands on the screen, past OK and
// ｷｬﾝｾﾙ as past the edits, round and round without closing the dialog, and
// the field it stops on shows the focus. Space on OK closes with 1, Esc
// with 2.
TEST_F(aaQrMgnDialog, EnterWalksTheFieldsInScreenOrderOnlySpaceOrEscClose)
{
    TaaMarginDialog plain;
    TaaMarginSrchDialog stretch;
    struct Case {
        const char* Name;
        TaaMarginDialog* Dlg;
        std::vector<QWidget*> Order;
    };
    const Case cases[] = {
        {"offset dialog", &plain, {plain.edtTopMargin, plain.edtLeftMargin, plain.btnOk, plain.btnCancel}},
        {"stretch dialog",
         &stretch,
         {stretch.edtTopMargin, stretch.edtLeftMargin, stretch.edtVStretch, stretch.edtHStretch, stretch.btnOk,
          stretch.btnCancel}},
    };
    const struct {
        const char* Name;
        int Key;
        int Result;
    } closings[] = {{"Space on OK", Qt::Key_Space, 1}, {"Esc", Qt::Key_Escape, 2}};
    for (const Case& c : cases)
        for (const auto& closing : closings) {
            SCOPED_TRACE(std::string(c.Name) + ", " + closing.Name);
            TaaQrMargin mgn;
            mgn.SetForm(c.Dlg);
            const size_t n = c.Order.size();
            // The walk is a lambda of its own because a failing ASSERT returns from it at once;
            // the caller then still closes the dialog, without which Execute would not return.
            const auto walk = [&] {
                ActivateShownWindow(c.Dlg);
                // Each field as it looks while another one has the focus.
                std::vector<QImage> off;
                // Field i is photographed while the next one has the focus, and the remainder
                // brings the last one back to the first.
                for (size_t i = 0; i < n; ++i) {
                    dynamic_cast<TWinControl*>(c.Order[(i + 1) % n])->SetFocus();
                    Process();
                    off.push_back(c.Order[i]->grab().toImage().convertToFormat(QImage::Format_RGB32));
                }
                c.Dlg->edtTopMargin->SetFocus();
                Process();
                ASSERT_EQ(Focus(), c.Order.front());
                // Twice round, so that Enter on each button is seen to go on.
                for (size_t step = 1; step <= 2 * n && c.Dlg->ModalResult() == mrNone; ++step) {
                    // With four fields, step 4 gives 0, the first field again.
                    const size_t at = step % n;
                    Key(Qt::Key_Return);
                    EXPECT_EQ(c.Dlg->ModalResult(), mrNone) << "closed by Enter at step " << step;
                    ASSERT_EQ(AqmName(Focus()), AqmName(c.Order[at])) << "step " << step;
                    EXPECT_GE(AqmChangedShare(off[at], c.Order[at]), 0.10)
                        << "no focus shows on " << AqmName(c.Order[at]);
                }
                // Space acts on the focused control, so OK must have the focus first; Esc needs no
                // particular one.
                if (closing.Key == Qt::Key_Space) {
                    c.Dlg->btnOk->SetFocus();
                    Process();
                }
                Key(closing.Key);
            };
            const int ret = Run(mgn, [&] {
                walk();
                // A walk that stopped short leaves the dialog open.
                if (c.Dlg->ModalResult() == mrNone)
                    c.Dlg->btnCancel->Click();
            });
            EXPECT_EQ(ret, closing.Result);
        }
}
