// Every control that can hold the focus shows it: a control photographed
// with the focus differs clearly from the same control without it, however
// the focus came (Enter moves it without the keyboard-focus flag that the
// style's own faint focus rectangle waits for).
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssDriveSelect.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssInputDate.h"
#include "controls/ssMemo.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

bool Differs(const QColor& a, const QColor& b)
{
    const int dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt(double(dr * dr + dg * dg + db * db)) > 60.0;
}

// How the focused picture differs from the unfocused one: the largest share
// of clearly changed pixels along one ring (a frame, k pixels inside the
// edge), and the share over the whole area (an entry colour).
struct MarkShares {
    double Ring = 0;
    double Area = 0;
    int Rings = 0; // rings changed nearly all round (a frame's thickness)
};

MarkShares Compare(const QImage& off, const QImage& on)
{
    MarkShares s;
    if (off.size() != on.size() || off.isNull())
        return s;
    const int w = off.width(), h = off.height();
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            changed += Differs(off.pixelColor(x, y), on.pixelColor(x, y));
    s.Area = double(changed) / (w * h);
    for (int k = 0; k < 7 && 2 * k + 2 < std::min(w, h); ++k) {
        int n = 0, d = 0;
        auto look = [&](int x, int y) {
            ++n;
            d += Differs(off.pixelColor(x, y), on.pixelColor(x, y));
        };
        for (int x = k; x < w - k; ++x) {
            look(x, k);
            look(x, h - 1 - k);
        }
        for (int y = k + 1; y < h - 1 - k; ++y) {
            look(k, y);
            look(w - 1 - k, y);
        }
        s.Ring = std::max(s.Ring, double(d) / n);
        s.Rings += double(d) / n >= 0.85;
    }
    return s;
}

// A clear mark: a closed frame, or a colour over a good part of the control.
bool Clear(const MarkShares& s)
{
    return s.Ring >= 0.85 || s.Area >= 0.30;
}

QImage Photo(QWidget* w)
{
    QApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A form with an edit that holds the focus while the others are
// photographed without it.
class MarkForm : public TForm {
public:
    TEdit* away;
    TButton* button;
    TssButton* ssButton;
    TCheckBox* check;
    TssCheckBox* ssCheck;
    TssCheckBox* ssCheckLines;
    TRadioButton* radio;
    TssRadioButton* ssRadio;
    TssRadioButton* ssRadioLines;
    TaaInputDate* date;
    TComboBox* list;
    TssComboBox* ssList;
    TssComboBox* ssNumberedList;
    TssStringGrid* grid;
    TssMemo* notice;
    TssDriveComboBox* drives;

    MarkForm() : TForm(nullptr)
    {
        SetClientSize(720, 360);
        away = new TEdit(this, this);
        away->SetBounds(10, 10, 100, 24);
        button = new TButton(this, this);
        button->SetCaption(QStringLiteral("ＯＫ"));
        button->SetBounds(10, 44, 100, 30);
        button->Default = true;
        ssButton = new TssButton(this, this);
        ssButton->SetCaption(QStringLiteral("印刷"));
        ssButton->SetBounds(120, 44, 100, 30);
        ssButton->Default = true;
        check = new TCheckBox(this, this);
        check->SetCaption(QStringLiteral("納品書を印刷"));
        check->SetBounds(10, 84, 180, 24);
        ssCheck = new TssCheckBox(this, this);
        ssCheck->SetCaption(QStringLiteral("領収書を印刷"));
        ssCheck->SetBounds(200, 84, 180, 24);
        ssCheckLines = new TssCheckBox(this, this);
        ssCheckLines->SetCaption(QStringLiteral("一行目\r\n二行目"));
        ssCheckLines->SetBounds(10, 114, 180, 44);
        auto* group = new TPanel(this, this);
        group->SetBounds(10, 164, 400, 80);
        radio = new TRadioButton(this, group);
        radio->SetCaption(QStringLiteral("締日"));
        radio->SetBounds(4, 4, 120, 24);
        ssRadio = new TssRadioButton(this, group);
        ssRadio->SetCaption(QStringLiteral("随時"));
        ssRadio->SetBounds(130, 4, 120, 24);
        ssRadioLines = new TssRadioButton(this, group);
        ssRadioLines->SetCaption(QStringLiteral("上\r\n下"));
        ssRadioLines->SetBounds(260, 4, 120, 44);
        date = new TaaInputDate(this, this);
        date->SetBounds(10, 260, 300, 32);
        date->Loaded();
        date->Date()->SetSeirekiINT(20240315);
        const QStringList titles{QStringLiteral("御中"), QStringLiteral("様"), QStringLiteral("殿")};
        list = new TComboBox(this, this);
        list->SetStyle(csDropDownList);
        list->SetItems(titles);
        list->SetItemIndex(0);
        list->SetBounds(430, 10, 120, 24);
        ssList = new TssComboBox(this, this);
        ssList->SetStyle(csDropDownList);
        ssList->SetItems(titles);
        ssList->SetItemIndex(1);
        ssList->SetBounds(430, 44, 120, 24);
        ssNumberedList = new TssComboBox(this, this);
        ssNumberedList->SetStyle(csDropDownList);
        ssNumberedList->SetNumberSelect(true);
        ssNumberedList->SetItems(titles);
        ssNumberedList->SetItemIndex(2);
        ssNumberedList->SetBounds(430, 78, 120, 24);
        // A list of codes and names with its row chosen, as the masters
        // show theirs.
        grid = new TssStringGrid(this, this);
        grid->SetColCount(2);
        grid->SetFixedCols(0);
        grid->SetFixedRows(1);
        grid->SetRowCount(3);
        grid->SetCells(0, 0, QStringLiteral("コード"));
        grid->SetCells(1, 0, QStringLiteral("担当者名"));
        grid->SetCells(0, 1, QStringLiteral("000001"));
        grid->SetCells(1, 1, QStringLiteral("山田"));
        grid->SetCells(0, 2, QStringLiteral("000002"));
        grid->SetCells(1, 2, QStringLiteral("佐藤"));
        grid->SetOptions(grid->Options() << goRowSelect);
        grid->SetBounds(430, 112, 280, 200);
        // A text to read, as a notice shows it: it takes no entry colour.
        notice = new TssMemo(this, this);
        notice->setReadOnly(true);
        notice->setPlainText(QStringLiteral("改訂内容\n１．画面のデザイン"));
        notice->SetBounds(560, 316, 150, 40);
        // The backup's choice of drive.
        drives = new TssDriveComboBox(this, this);
        drives->SetBounds(10, 300, 120, 24);
    }
};

class FocusMark : public WidgetFixture {};

TEST_F(FocusMark, ControlsWithoutAnEntryColourShowTheFocusWhereverItCameFrom)
{
    MarkForm f;
    ShowActive(&f);
    struct Case {
        const char* Name;
        QWidget* Control;
    };
    const Case cases[] = {
        {"push button", f.button},
        {"default push button of the in-house kind", f.ssButton},
        {"check box", f.check},
        {"in-house check box", f.ssCheck},
        {"in-house check box of two lines", f.ssCheckLines},
        {"radio button", f.radio},
        {"in-house radio button", f.ssRadio},
        {"in-house radio button of two lines", f.ssRadioLines},
        {"drop-down list", f.list},
        {"in-house drop-down list", f.ssList},
        {"in-house drop-down list chosen by number", f.ssNumberedList},
        {"grid choosing whole rows", f.grid},
        {"read-only memo", f.notice},
        {"drive list", f.drives},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        f.away->SetFocus();
        Process();
        ASSERT_EQ(Focus(), f.away);
        const QImage off = Photo(c.Control);
        // As Enter on a form moves it: not by Tab.
        dynamic_cast<TWinControl*>(c.Control)->SetFocus();
        Process();
        ASSERT_EQ(Focus(), c.Control);
        const MarkShares s = Compare(off, Photo(c.Control));
        EXPECT_TRUE(Clear(s)) << "ring " << s.Ring << ", area " << s.Area;
        // The mark goes with the focus.
        f.away->SetFocus();
        Process();
        EXPECT_LT(Compare(off, Photo(c.Control)).Area, 0.01);
    }
}

// Every login starts with the window's white as the focus colour (unless
// the user chose one of his own): an entry field shows the focus clearly
// with that colour too (a box whose entry part alone takes the colour, as
// the era of a date, frames itself), as it does with a colour of its own.
TEST_F(FocusMark, AnEntryFieldShowsTheFocusWhateverTheFocusColour)
{
    TssUIConfig* ui = TssUIConfig::GetInstance();
    struct Restore {
        TssUIConfig* Ui;
        TColor Colour;
        ~Restore() { Ui->SetActiveEditBackColor(Colour); }
    } restore{ui, ui->ActiveEditBackColor()};
    MarkForm f;
    auto* edit = new TssEdit(&f, &f);
    edit->SetBounds(200, 300, 120, 24);
    edit->SetText(QStringLiteral("000001"));
    auto* mask = new TssMaskEdit(&f, &f);
    mask->SetBounds(330, 300, 90, 24);
    mask->SetText(QStringLiteral("1,200"));
    // Boxes without a frame of their own, as a grid's cells are edited (a
    // receipt's line memo, the grids' cell editor).
    auto* cell = new TssEdit(&f, &f);
    cell->setFrame(false);
    cell->SetBounds(200, 330, 120, 22);
    cell->SetText(QStringLiteral("振込手数料"));
    auto* cellMask = new TssMaskEdit(&f, &f);
    cellMask->setFrame(false);
    cellMask->SetBounds(330, 330, 90, 22);
    cellMask->SetText(QStringLiteral("5,000"));
    ShowActive(&f);
    struct Case {
        const char* Name;
        TWinControl* Control;
    };
    const Case cases[] = {
        {"edit", edit},
        {"mask edit (the grids' editor)", mask},
        {"era of a date", f.date->NengoCombo()},
        {"edit without a frame (a cell of a grid)", cell},
        {"mask edit without a frame (a grid's cell editor)", cellMask},
    };
    for (TColor colour : {clWindow, ui->DefaultActiveEditBackColor()}) {
        ui->SetActiveEditBackColor(colour);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (colour == clWindow ? ", white" : ", light yellow"));
            f.away->SetFocus();
            Process();
            const QImage off = Photo(c.Control->Widget());
            c.Control->SetFocus();
            Process();
            ASSERT_TRUE(Focus() == c.Control->Widget() || c.Control->Widget()->isAncestorOf(Focus()));
            // The style's own frame of a focused field is a thin line in a
            // dull colour: the mark is a frame of two pixels at least, or
            // the colour over the field.
            const MarkShares s = Compare(off, Photo(c.Control->Widget()));
            EXPECT_TRUE(s.Rings >= 2 || s.Area >= 0.30) << "rings " << s.Rings << ", area " << s.Area;
            f.away->SetFocus();
            Process();
            EXPECT_LT(Compare(off, Photo(c.Control->Widget())).Area, 0.02);
        }
    }
}

TEST_F(FocusMark, EachPartOfADateTakesTheEntryColourWhenEnteredByEnter)
{
    MarkForm f;
    ShowActive(&f);
    TWinControl* const parts[] = {f.date->NengoCombo(), f.date->YearEdit(), f.date->MonthEdit(), f.date->DayEdit()};
    std::vector<QImage> off;
    f.away->SetFocus();
    Process();
    for (TWinControl* p : parts)
        off.push_back(Photo(p->Widget()));
    // Into the control and over its parts by Enter, as a user goes.
    f.date->SetFocus();
    Process();
    for (size_t i = 0; i < std::size(parts); ++i) {
        SCOPED_TRACE(i);
        if (Focus() != parts[i]->Widget() && !parts[i]->Widget()->isAncestorOf(Focus())) {
            parts[i]->SetFocus();
            Process();
        }
        ASSERT_TRUE(Focus() == parts[i]->Widget() || parts[i]->Widget()->isAncestorOf(Focus()));
        const MarkShares s = Compare(off[i], Photo(parts[i]->Widget()));
        EXPECT_TRUE(Clear(s)) << "ring " << s.Ring << ", area " << s.Area;
        // The parts left show no mark any more.
        for (size_t j = 0; j < i; ++j)
            EXPECT_LT(Compare(off[j], Photo(parts[j]->Widget())).Area, 0.02) << "part " << j;
        Key(Qt::Key_Return);
    }
}

TEST_F(FocusMark, TheFocusedButtonOfAQuestionBoxStandsOutFromTheDefaultOne)
{
    TssMessageDialog d;
    d.Msg = QStringLiteral("入力ＯＫですか？");
    d.SetButtons({dbkYes, dbkNo});
    d.DefaultButton = dbkYes;
    MarkShares yesShares, noShares;
    bool ran = false;
    d.OnDialogShow = [&](TfmMDialog* dlg) {
        QTimer::singleShot(0, dlg, [&, dlg] {
            (void)WaitForWindowActive(dlg);
            Process();
            auto* yes = dlg->Button(dbkYes);
            auto* no = dlg->Button(dbkNo);
            const QImage yesOn = Photo(yes), noOff = Photo(no);
            no->SetFocus();
            Process();
            yesShares = Compare(Photo(yes), yesOn);
            noShares = Compare(noOff, Photo(no));
            ran = true;
            dlg->SetModalResult(mrNo);
        });
        QTimer::singleShot(5000, dlg, [dlg] { dlg->SetModalResult(99); });
    };
    d.Execute();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(Clear(yesShares)) << "ring " << yesShares.Ring << ", area " << yesShares.Area;
    EXPECT_TRUE(Clear(noShares)) << "ring " << noShares.Ring << ", area " << noShares.Area;
}

// A radio group is entered on its checked button by every way the focus
// comes in from outside the group: Tab and Backtab (the forms' Enter and F1
// step as they do), a screen's own move onto another of its buttons, the
// window coming back. That button shows the focus, and the next step leaves
// the group. A click takes the focus to the button clicked, which it
// checks, an arrow to the next button of the group, and a screen's move
// from one button of the group to another stays where it lands.
TEST_F(FocusMark, ARadioGroupIsEnteredOnItsCheckedButton)
{
    MarkForm f;
    f.ssRadio->SetChecked(true);
    ShowActive(&f);
    f.away->SetFocus();
    Process();
    const QImage off = Photo(f.ssRadio);
    struct Way {
        const char* Name;
        std::function<void()> Enter;
    };
    const Way ways[] = {
        {"Tab",
         [&] {
             f.ssCheckLines->SetFocus();
             Process();
             Key(Qt::Key_Tab);
         }},
        {"Backtab", [&] {
             f.date->SetFocus();
             Process();
             Key(Qt::Key_Backtab);
         }},
        {"the screen's move onto the first button", [&] {
             f.away->SetFocus();
             Process();
             f.radio->SetFocus();
         }},
        {"the screen's move onto the last button", [&] {
             f.away->SetFocus();
             Process();
             f.ssRadioLines->setFocus(Qt::OtherFocusReason);
         }},
        {"the window coming back", [&] {
             f.away->SetFocus();
             Process();
             f.radio->setFocus(Qt::ActiveWindowFocusReason);
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.Name);
        w.Enter();
        Process();
        EXPECT_EQ(Focus(), f.ssRadio);
        EXPECT_TRUE(Clear(Compare(off, Photo(f.ssRadio))));
        EXPECT_TRUE(f.ssRadio->Checked());
    }
    f.ssCheckLines->SetFocus();
    Process();
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_NE(Focus(), nullptr);
    EXPECT_TRUE(Focus() == f.date || f.date->isAncestorOf(Focus())) << "the next Tab leaves the group";
    Key(Qt::Key_Backtab);
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focus(), f.ssCheckLines) << "the next Backtab leaves the group";
    // Within the group the screen's move stays.
    f.ssRadio->SetFocus();
    Process();
    f.radio->SetFocus();
    Process();
    EXPECT_EQ(Focus(), f.radio) << "moved within the group";
    f.away->SetFocus();
    Process();
    QTest::mouseClick(f.radio, Qt::LeftButton, {}, QPoint(8, f.radio->height() / 2));
    Process();
    EXPECT_EQ(Focus(), f.radio) << "by a click";
    EXPECT_TRUE(f.radio->Checked());
    // A group with nothing checked is entered where the step lands.
    f.radio->setAutoExclusive(false);
    f.radio->SetChecked(false);
    f.radio->setAutoExclusive(true);
    f.ssCheckLines->SetFocus();
    Process();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.radio);
    // An arrow moves within the group.
    Key(Qt::Key_Right);
    EXPECT_EQ(Focus(), f.ssRadio) << "by an arrow";
}

} // namespace
