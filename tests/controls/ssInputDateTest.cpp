#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/WalkProbe.h"
#include "support/WidgetFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

// Opens the checks of the control to the tests.
class IdtDate : public TaaInputDate {
public:
    using TaaInputDate::TaaInputDate;
    TWinControl* Invalid() { return FindInvalidPart(); }
    TWinControl* Target() const { return FocusTarget(); }
};

// A form with an edit before the date, the date and an edit after it.
class IdtForm : public TForm {
public:
    TEdit* before;
    IdtDate* date;
    TEdit* after;
    int exits = 0;

    // Enters the control (which lands on its focus target), then moves to
    // the part, as a user clicking into it would.
    void Into(QWidget* part)
    {
        date->SetFocus();
        QApplication::processEvents();
        part->setFocus();
        QApplication::processEvents();
    }

    IdtForm() : TForm(nullptr)
    {
        SetClientSize(400, 140);
        before = new TEdit(this, this);
        before->SetBounds(10, 10, 100, 24);
        date = new IdtDate(this, this);
        date->SetBounds(10, 50, 300, 32);
        date->Loaded();
        after = new TEdit(this, this);
        after->SetBounds(10, 100, 100, 24);
        date->OnExit = [this](TObject*) { ++exits; };
    }
};

class InputDate : public WidgetFixture {
protected:
    // Era indexes of the built-in table.
    static constexpr int Showa = 3;
    static constexpr int Heisei = 4;
    static constexpr int Reiwa = 5;
};

TEST_F(InputDate, NewControlHasEraYearMonthDayWithCaptions)
{
    IdtForm f;
    ASSERT_NE(f.date->NengoCombo(), nullptr);
    ASSERT_NE(f.date->YearEdit(), nullptr);
    ASSERT_NE(f.date->DayEdit(), nullptr);
    EXPECT_EQ(f.date->NengoCombo()->Items(),
              QStringList({QStringLiteral("明治"), QStringLiteral("大正"), QStringLiteral("昭和"), QStringLiteral("平成"), QStringLiteral("令和")}));
    EXPECT_EQ(f.date->YearCaption()->Caption(), QStringLiteral("年"));
    EXPECT_EQ(f.date->MonthCaption()->Caption(), QStringLiteral("月"));
    EXPECT_EQ(f.date->DayCaption()->Caption(), QStringLiteral("日"));
    EXPECT_EQ(f.date->YearEdit()->MaxLenMoji(), 2);
    // The parts stand left to right, each caption behind its field.
    EXPECT_LT(f.date->NengoCombo()->x() + f.date->NengoCombo()->width(), f.date->YearEdit()->x());
    EXPECT_LT(f.date->YearEdit()->x() + f.date->YearEdit()->width(), f.date->YearCaption()->x());
    EXPECT_LT(f.date->YearCaption()->x(), f.date->MonthEdit()->x());
    EXPECT_LE(f.date->DayCaption()->x() + f.date->DayCaption()->width(), f.date->width());
}

TEST_F(InputDate, EraDateTypedPartByPartWithEnter)
{
    IdtForm f;
    ShowActive(&f);
    f.before->SetFocus();
    Process();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->NengoCombo()));
    Type(QStringLiteral("5"));
    EXPECT_EQ(f.date->InputNengoIndex(), Reiwa);
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->YearEdit()));
    Type(QStringLiteral("6"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->MonthEdit()));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->MonthEdit())) << "Enter in an empty part does nothing";
    Type(QStringLiteral("1"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->DayEdit()));
    Type(QStringLiteral("31"));
    EXPECT_TRUE(f.date->isEntered());
    EXPECT_EQ(f.date->Date()->SeirekiINT(), 20240131);
    EXPECT_EQ(f.date->Text(), QStringLiteral("令和 6年 1月31日"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.after));
    EXPECT_EQ(f.exits, 1);
}

TEST_F(InputDate, ArrowsMoveBetweenPartsAndAutoNextFocusFollowsCompleteParts)
{
    IdtForm f;
    f.date->SetAutoNextFocus(true);
    ShowActive(&f);
    f.Into(f.date->MonthEdit());
    Key(Qt::Key_Left);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->YearEdit())) << "Left at the start goes back";
    Type(QStringLiteral("3"));
    Key(Qt::Key_Right);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->MonthEdit())) << "Right at the end goes on";
    Type(QStringLiteral("05"));
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->DayEdit())) << "a complete month moves on";
    EXPECT_EQ(f.date->InputMonth(), 5);
}

// A part that holds text is entered with its text selected: one Left (or
// Right) still leaves it, and Shift does not keep an arrow in the part.
TEST_F(InputDate, ArrowsLeaveAPartWhoseTextIsSelectedOrWithShift)
{
    IdtForm f;
    ShowActive(&f);
    f.Into(f.date->YearEdit());
    Type(QStringLiteral("6"));
    f.Into(f.date->MonthEdit());
    Type(QStringLiteral("1"));
    f.Into(f.date->DayEdit());
    Type(QStringLiteral("15"));
    struct Case {
        const char* What;
        int Key;
        Qt::KeyboardModifiers Mods;
        bool Home; // caret put at the start (else at the end) before the key
        bool Selected; // the part entered by Enter from the year, text selected
        QWidget* Expected;
    };
    QWidget* year = f.date->YearEdit();
    QWidget* day = f.date->DayEdit();
    const Case cases[] = {
        {"Left with the text selected", Qt::Key_Left, Qt::NoModifier, false, true, year},
        {"Right with the text selected", Qt::Key_Right, Qt::NoModifier, false, true, day},
        {"Shift+Left at the start", Qt::Key_Left, Qt::ShiftModifier, true, false, year},
        {"Shift+Right at the end", Qt::Key_Right, Qt::ShiftModifier, false, false, day},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        f.Into(year);
        Key(Qt::Key_Return);
        ASSERT_EQ(Focus(), static_cast<QWidget*>(f.date->MonthEdit()));
        if (c.Selected) {
            ASSERT_TRUE(f.date->MonthEdit()->hasSelectedText());
        } else {
            Key(c.Home ? Qt::Key_Home : Qt::Key_End);
            ASSERT_FALSE(f.date->MonthEdit()->hasSelectedText());
        }
        Key(c.Key, c.Mods);
        EXPECT_EQ(Focus(), c.Expected);
    }
}

TEST_F(InputDate, InvalidEntryKeepsTheFocusWithoutOnExit)
{
    IdtForm f;
    ShowActive(&f);
    // A blank date may always be left.
    f.date->SetFocus();
    Process();
    f.after->SetFocus();
    Process();
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.after));
    EXPECT_EQ(f.exits, 1);

    // Only the month: the focus goes to the first empty part, the era.
    f.Into(f.date->MonthEdit());
    Type(QStringLiteral("3"));
    f.after->SetFocus();
    Process();
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->NengoCombo()));
    EXPECT_EQ(f.exits, 1);

    // An impossible day keeps the focus in the day.
    f.date->SetInputNengoIndex(Reiwa);
    f.date->SetInputYear(2);
    f.date->SetInputMonth(2);
    f.Into(f.date->DayEdit());
    Type(QStringLiteral("30"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->DayEdit()));
    EXPECT_EQ(f.exits, 1);

    // Mended, it may be left, and the next entry is a real one again.
    f.date->DayEdit()->selectAll();
    Type(QStringLiteral("29"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.after));
    EXPECT_EQ(f.exits, 2);
    int enters = 0;
    f.date->OnEnter = [&](TObject*) { ++enters; };
    f.date->SetFocus();
    Process();
    EXPECT_EQ(enters, 1);
}

TEST_F(InputDate, ValidityFollowsTheEraTable)
{
    struct Case {
        int era, y, m, d;
        const char* failing; // "", "era", "year", "month", "day"
    };
    const Case cases[] = {
        {Heisei, 31, 4, 30, ""},     {Heisei, 32, 1, 1, "year"}, {Heisei, 31, 6, 1, "month"},
        {Showa, 64, 1, 8, ""},       {Reiwa, 2, 2, 30, "day"},   {Reiwa, 2, 2, 29, ""},
        {Reiwa, 1, 4, 30, "month"},  {Reiwa, 1, 5, 1, ""},       {0, 5, 1, 1, "era"},
    };
    IdtForm f;
    for (const Case& c : cases) {
        f.date->Clear();
        f.date->SetInputNengoIndex(c.era);
        f.date->SetInputYear(c.y);
        f.date->SetInputMonth(c.m);
        f.date->SetInputDay(c.d);
        TWinControl* bad = f.date->Invalid();
        const QString where = !bad ? QString()
            : bad == f.date->NengoCombo() ? QStringLiteral("era")
            : bad == f.date->YearEdit()   ? QStringLiteral("year")
            : bad == f.date->MonthEdit()  ? QStringLiteral("month")
                                          : QStringLiteral("day");
        EXPECT_EQ(where, QString::fromLatin1(c.failing)) << c.era << "/" << c.y << "/" << c.m << "/" << c.d;
    }
}

TEST_F(InputDate, DateObjectShowsWhatIsWrittenToIt)
{
    IdtForm f;
    f.date->Date()->SetSeirekiINT(20240131);
    EXPECT_EQ(f.date->InputNengoIndex(), Reiwa);
    EXPECT_EQ(f.date->InputYearStr(), QStringLiteral("6"));
    EXPECT_EQ(f.date->InputMonthStr(), QStringLiteral("1"));
    EXPECT_EQ(f.date->InputDayStr(), QStringLiteral("31"));

    // Reading shows the era the date object reports for the day.
    f.date->SetInputNengoIndex(Heisei);
    f.date->SetInputYear(31);
    f.date->SetInputMonth(5);
    f.date->SetInputDay(1);
    EXPECT_EQ(f.date->Date()->SeirekiINT(), 20190501);
    EXPECT_EQ(f.date->InputNengoIndex(), Reiwa);
    EXPECT_EQ(f.date->InputYear(), 1);

    f.date->SetDateTime(TssDate::CreateFromSeireki(1989, 1, 8).DateTime());
    EXPECT_EQ(f.date->InputNengoIndex(), Heisei);
    EXPECT_EQ(f.date->InputYear(), 1);

    f.date->SetInputNengoIndex(99);
    EXPECT_EQ(f.date->InputNengoIndex(), Heisei) << "an era not in the list changes nothing";

    // The read-only era label shows and remembers what is written to it, and
    // an era the table does not hold leaves it as it was.
    f.date->SetReadOnlyEdits({roNengo});
    ASSERT_EQ(f.date->NengoCombo(), nullptr);
    f.date->SetInputNengoIndex(Showa);
    EXPECT_EQ(f.date->InputNengoStr(), QStringLiteral("昭和"));
    f.date->SetInputNengoIndex(99);
    EXPECT_EQ(f.date->InputNengoIndex(), Showa);
    EXPECT_EQ(f.date->InputNengoStr(), QStringLiteral("昭和"));
}

TEST_F(InputDate, TheWalkProbeReadsTheDateAsShown)
{
    IdtForm f;
    f.date->SetName(QStringLiteral("ipdYMD"));
    f.date->Date()->SetSeirekiINT(20240131);
    ShowActive(&f);
    f.after->SetFocus();
    Process();
    InstallInputDateWalkText();
    QTemporaryDir dir;
    TWalkProbe probe(dir.filePath(QStringLiteral("probe")));
    EXPECT_EQ(probe.Status(true).split(QLatin1Char('\n')).filter(QStringLiteral("field.ipdYMD=")),
              QStringList(QStringLiteral("field.ipdYMD=令和 6年 1月31日")));
}

TEST_F(InputDate, GannenAndMonthEnd)
{
    IdtForm f;
    f.date->SetChgGannen(true);
    f.date->SetChgMatubi(true);
    f.date->SetInputYear(1);
    EXPECT_EQ(f.date->InputYearStr(), QStringLiteral("元"));
    EXPECT_EQ(f.date->InputYear(), 1);

    f.date->SetInputNengoIndex(Reiwa);
    f.date->SetInputYear(2);
    f.date->SetInputMonth(2);
    ShowActive(&f);
    f.Into(f.date->DayEdit());
    Type(QStringLiteral("30"));
    f.date->MonthEdit()->SetFocus();
    Process();
    EXPECT_EQ(f.date->InputDayStr(), QStringLiteral("末"));
    EXPECT_EQ(f.date->InputDay(), 29);
    // Entering the day shows the number again.
    f.date->DayEdit()->SetFocus();
    Process();
    EXPECT_EQ(f.date->InputDayStr(), QStringLiteral("29"));
}

TEST_F(InputDate, FiscalYearMode)
{
    IdtForm f;
    f.date->SetDisplayFormat(dfNNYYnendoMMDD);
    EXPECT_EQ(f.date->YearCaption()->Caption(), QStringLiteral("年度"));
    EXPECT_EQ(f.date->NendoStartMD(), QStringLiteral("4/1"));
    f.date->SetInputNengoIndex(Reiwa);
    f.date->SetInputYear(5);
    f.date->SetInputMonth(2);
    f.date->SetInputDay(1);
    EXPECT_EQ(f.date->Date()->SeirekiINT(), 20240201);
    EXPECT_EQ(f.date->Date()->SeirekiINT(), 20240201) << "reading twice gives the same date";
    EXPECT_EQ(f.date->InputYear(), 5);
    f.date->SetInputMonth(4);
    EXPECT_EQ(f.date->Date()->SeirekiINT(), 20230401);
    f.date->SetNendoStartMD(QStringLiteral("2/30"));
    EXPECT_EQ(f.date->NendoStartMD(), QStringLiteral("4/1")) << "an impossible start is not stored";
}

TEST_F(InputDate, MinDateHoldsTheFocusOnTheTarget)
{
    IdtForm f;
    f.date->MinDate()->SetYYYY(2020);
    f.date->MinDate()->SetMM(1);
    f.date->MinDate()->SetDD(1);
    f.date->SetInputNengoIndex(Reiwa);
    f.date->SetInputYear(1);
    f.date->SetInputMonth(12);
    f.date->SetInputDay(31);
    EXPECT_EQ(f.date->Invalid(), f.date->Target());
    f.date->SetInputYear(2);
    f.date->SetInputMonth(1);
    f.date->SetInputDay(1);
    EXPECT_EQ(f.date->Invalid(), nullptr);
}

TEST_F(InputDate, InFocusYearIsWhereTheControlIsEntered)
{
    IdtForm f;
    f.date->SetInFocus(ifYY);
    ShowActive(&f);
    f.before->SetFocus();
    Process();
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->YearEdit()));
    EXPECT_TRUE(f.date->PrevOK());
    f.after->SetFocus();
    Process();
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->YearEdit()));
}

TEST_F(InputDate, EraChosenByItsIndexDigit)
{
    IdtForm f;
    f.date->SetNengoSortUp(false);
    EXPECT_EQ(f.date->NengoCombo()->Item(0), QStringLiteral("令和"));
    ShowActive(&f);
    f.date->NengoCombo()->SetFocus();
    Process();
    Type(QStringLiteral("5"));
    EXPECT_EQ(f.date->InputNengoIndex(), Reiwa);
    EXPECT_EQ(f.date->NengoCombo()->ItemIndex(), 0);
    Type(QStringLiteral("4"));
    EXPECT_EQ(f.date->InputNengoIndex(), Heisei);

    f.date->SetNengoOptions({noHeisei, noNewNengo});
    EXPECT_EQ(f.date->NengoCombo()->Items(), QStringList({QStringLiteral("令和"), QStringLiteral("平成")}));
}

// With the era list open (by the Down arrow, with Alt or without) its keys
// are the era part's as with the list closed: an era's index digit chooses
// that era and closes the list, 0 and 9 choose the Western item, 0 with
// noDelete clears the date, and Enter takes the highlighted era and goes on
// to the year.
TEST_F(InputDate, EraKeysWorkWithTheEraListOpen)
{
    enum TPlace { OnEra, OnYear };
    struct TCase {
        const char* Name;
        Qt::KeyboardModifiers Open;
        bool SeiWa, NoDelete, AutoNext;
        const char* Highlight; // the era highlighted before the key, if any
        int Key;
        const char* Era; // the era shown afterwards
        TPlace Lands;
    } const cases[] = {
        {"4 chooses era 4", Qt::NoModifier, false, false, false, nullptr, Qt::Key_4, "平成", OnEra},
        {"4 with AutoNextFocus moves on", Qt::AltModifier, false, false, true, nullptr, Qt::Key_4, "平成", OnYear},
        {"0 is the Western item", Qt::NoModifier, true, false, false, nullptr, Qt::Key_0, "西暦", OnYear},
        {"9 is the Western item", Qt::AltModifier, true, false, false, nullptr, Qt::Key_9, "西暦", OnYear},
        {"0 with noDelete clears", Qt::NoModifier, false, true, false, nullptr, Qt::Key_0, "", OnEra},
        {"Enter takes the highlighted era", Qt::NoModifier, false, false, false, "昭和", Qt::Key_Return, "昭和", OnYear},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        IdtForm f;
        f.date->SetSeiWaExchange(c.SeiWa);
        if (c.NoDelete)
            f.date->SetNengoOptions({noNewNengo, noMeiji, noTaisho, noShowa, noHeisei, noDelete});
        f.date->SetAutoNextFocus(c.AutoNext);
        f.date->SetInputNengoIndex(Reiwa);
        f.date->YearEdit()->SetText(QStringLiteral("6"));
        ShowActive(&f);
        TssComboBox* era = f.date->NengoCombo();
        era->SetFocus();
        Process();
        Key(Qt::Key_Down, c.Open);
        ASSERT_TRUE(era->DroppedDown());
        QAbstractItemView* list = era->view();
        if (c.Highlight)
            list->setCurrentIndex(list->model()->index(era->IndexOf(QString::fromUtf8(c.Highlight)), 0));
        Key(c.Key, Qt::NoModifier, list);
        EXPECT_FALSE(era->DroppedDown()) << "the list closed";
        EXPECT_EQ(era->Text(), QString::fromUtf8(c.Era));
        // (The Western item makes the year a Western one, emptied.)
        if (!c.SeiWa) {
            EXPECT_EQ(f.date->YearEdit()->Text().isEmpty(), c.NoDelete) << "only noDelete's 0 clears the date";
        }
        EXPECT_EQ(Focus(), c.Lands == OnYear ? static_cast<QWidget*>(f.date->YearEdit()) : static_cast<QWidget*>(era));
    }
}

TEST_F(InputDate, DisplayFormats)
{
    IdtForm f;
    f.date->SetDisplayFormat(dfYYYYMMDD);
    EXPECT_EQ(f.date->NengoCombo(), nullptr);
    EXPECT_EQ(f.date->YearEdit()->MaxLenMoji(), 4);
    f.date->SetInputYear(2024);
    f.date->SetInputMonth(2);
    f.date->SetInputDay(29);
    EXPECT_EQ(f.date->Date()->SeirekiINT(), 20240229);

    f.date->SetDisplayFormat(dfNNYYMM);
    EXPECT_EQ(f.date->DayEdit(), nullptr);
    EXPECT_EQ(f.date->DayCaption(), nullptr);
    EXPECT_EQ(f.date->InputDay(), 0);

    f.date->SetDisplayFormat(dfMMDDYYYY);
    f.date->SetFixedEdits({fixLeft});
    EXPECT_EQ(f.date->FixedEdits(), TssFixedEdits());
    f.date->Date()->SetSeirekiINT(20240131);
    EXPECT_EQ(f.date->Text(), QStringLiteral(" 1月31日2024年"));
    EXPECT_LT(f.date->MonthEdit()->x(), f.date->DayEdit()->x());
    EXPECT_LT(f.date->DayEdit()->x(), f.date->YearEdit()->x());
    ShowActive(&f);
    f.date->SetFocus();
    Process();
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->MonthEdit()));
    f.date->DayEdit()->SetFocus();
    Process();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->YearEdit()));
}

// A screen that scales its fields sets the date's height and font on the
// widget itself: every part takes the font, and the fields stand centred in
// the new height.
TEST_F(InputDate, AHeightAndFontSetOnTheWidgetLayThePartsOutAgain)
{
    IdtForm f;
    ShowActive(&f);
    const int px = f.date->font().pixelSize();
    ASSERT_GT(px, 4);
    const int small = px * 3 / 4;
    const int captionW = f.date->DayCaption()->width();
    f.date->setGeometry(10, 50, 300, 24);
    QFont q = f.date->font();
    q.setPixelSize(small);
    f.date->setFont(q);
    Process();
    ASSERT_EQ(f.date->height(), 24);
    for (QWidget* part : std::initializer_list<QWidget*>{f.date->NengoCombo(), f.date->YearEdit(), f.date->MonthEdit(),
                                                         f.date->DayEdit(), f.date->DayCaption()}) {
        SCOPED_TRACE(part->objectName().toStdString());
        EXPECT_EQ(part->font().pixelSize(), small);
    }
    EXPECT_EQ(f.date->DayEdit()->Font().Height(), -small);
    EXPECT_EQ(f.date->NengoCombo()->Font().Height(), -small);
    EXPECT_LT(f.date->DayCaption()->width(), captionW);
    for (QWidget* part : std::initializer_list<QWidget*>{f.date->YearEdit(), f.date->MonthEdit(), f.date->DayEdit()}) {
        SCOPED_TRACE(part->objectName().toStdString());
        EXPECT_NEAR(part->geometry().center().y(), f.date->height() / 2, 1);
    }
}

// A form that previews keys sees Enter first: when it takes it, it moves on
// itself; when it leaves it, the date control still moves to its next part.
TEST_F(InputDate, EnterMovesOnWhenTheFormPreviewsKeys)
{
    for (const bool formTakesEnter : {false, true}) {
        SCOPED_TRACE(formTakesEnter);
        IdtForm f;
        f.KeyPreview = true;
        int taken = 0;
        f.OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
            if (formTakesEnter && Key == VK_RETURN) {
                Key = 0;
                ++taken;
                QWidget* now = QApplication::focusWidget();
                if (now == f.date->YearEdit())
                    f.date->MonthEdit()->SetFocus();
                else if (now == f.date->MonthEdit())
                    f.date->DayEdit()->SetFocus();
            }
        };
        ShowActive(&f);
        f.Into(f.date->YearEdit());
        Type(QStringLiteral("6"));
        Key(Qt::Key_Return);
        EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->MonthEdit())) << "one step, not two";
        Type(QStringLiteral("1"));
        Key(Qt::Key_Return);
        EXPECT_EQ(Focus(), static_cast<QWidget*>(f.date->DayEdit()));
        EXPECT_EQ(taken, formTakesEnter ? 2 : 0);
    }
}

// Enter on the last part leaves the date: the screen's own step takes it
// when it has one; else the control goes on to the next control. On a form
// that previews keys (every screen's) Enter also steps over an empty part;
// elsewhere an empty part holds it.
TEST_F(InputDate, EnterOnTheLastPartLeavesTheDate)
{
    struct Case {
        const char* Name;
        bool Preview;
        bool Filled;
        bool ScreenSteps; // the form's key press takes Enter on the day
        int Enters;
        int Where; // 0 the edit after, 1 the edit before, 2 the year
    };
    const Case cases[] = {
        {"plain form, filled", false, true, false, 4, 0},
        {"plain form, empty: the empty year holds", false, false, false, 4, 2},
        {"screen, filled", true, true, false, 4, 0},
        {"screen, empty", true, false, false, 4, 0},
        {"screen with its own step", true, true, true, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        IdtForm f;
        f.KeyPreview = c.Preview;
        int stepped = 0;
        f.OnKeyPress = [&](TObject*, char16_t& Key) {
            if (c.ScreenSteps && Key == u'\r' && QApplication::focusWidget() == f.date->DayEdit()) {
                Key = 0;
                ++stepped;
                f.before->SetFocus();
            }
        };
        if (c.Filled)
            f.date->Date()->SetSeirekiINT(20240131);
        else
            f.date->Clear();
        ShowActive(&f);
        f.before->SetFocus();
        Process();
        Key(Qt::Key_Tab);
        ASSERT_EQ(Focus(), static_cast<QWidget*>(f.date->NengoCombo()));
        for (int i = 0; i < c.Enters; ++i)
            Key(Qt::Key_Return);
        QWidget* const where[] = {f.after, f.before, f.date->YearEdit()};
        EXPECT_EQ(Focus(), where[c.Where]);
        EXPECT_EQ(f.exits, c.Where == 2 ? 0 : 1);
        EXPECT_EQ(stepped, c.ScreenSteps ? 1 : 0) << "the screen's step saw the Enter of the day";
        if (c.Filled) {
            EXPECT_EQ(f.date->Date()->SeirekiINT(), 20240131);
        }
    }
}

// Enter on each part, with and without a form that sees the keys first.
// Such a form sees the character of every Enter in its key press; where it
// steps the focus itself the control steps no further, where it moved the
// focus already the control leaves it there, and where it does neither the
// control takes the user on (an empty part is stepped over there). Without
// such a form an empty or invalid part holds the Enter.
TEST_F(InputDate, EnterOnEachPartWithAndWithoutAFormThatSeesTheKeysFirst)
{
    class StepForm : public IdtForm {
    public:
        void Step() { focusNextPrevChild(true); }
    };
    enum { Era, Year, Month, Day, After, Before };
    enum Form { Plain, Sees, StepsOnPress, MovesOnKeyDown };
    struct Case {
        const char* Name;
        Form Kind;
        int Part;
        const char* Text; // the part's contents (the era: its item or empty)
        int Where;        // where the focus ends
        int FormSaw;      // Enter characters the form's key press saw
    };
    const Case cases[] = {
        {"plain, era chosen", Plain, Era, "令和", Year, 0},
        {"plain, year 6", Plain, Year, "6", Month, 0},
        {"plain, empty month holds", Plain, Month, "", Month, 0},
        {"plain, month 13 holds", Plain, Month, "13", Month, 0},
        {"plain, day 31 leaves", Plain, Day, "31", After, 0},
        {"sees keys, era chosen", Sees, Era, "令和", Year, 1},
        {"sees keys, empty era", Sees, Era, "", Year, 1},
        {"sees keys, year 6", Sees, Year, "6", Month, 1},
        {"sees keys, empty month is stepped over", Sees, Month, "", Day, 1},
        {"sees keys, month 13 holds", Sees, Month, "13", Month, 1},
        {"sees keys, day 31 leaves", Sees, Day, "31", After, 1},
        {"form steps, era chosen: one step", StepsOnPress, Era, "令和", Year, 1},
        {"form steps, year 6: one step", StepsOnPress, Year, "6", Month, 1},
        {"form steps, month 2: one step", StepsOnPress, Month, "2", Day, 1},
        {"form steps, day 31", StepsOnPress, Day, "31", After, 1},
        {"form moved the focus on its key down", MovesOnKeyDown, Year, "6", Before, 0},
        {"form moved the focus from the era", MovesOnKeyDown, Era, "令和", Before, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StepForm f;
        f.KeyPreview = c.Kind != Plain;
        int saw = 0;
        f.OnKeyPress = [&](TObject*, char16_t& Key) {
            if (Key != u'\r')
                return;
            ++saw;
            if (c.Kind == StepsOnPress) {
                Key = 0;
                f.Step();
            }
        };
        f.OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
            if (c.Kind == MovesOnKeyDown && Key == VK_RETURN)
                f.before->SetFocus();
        };
        int dateSaw = 0;
        f.date->OnKeyPress = [&](TObject*, char16_t& Key) { dateSaw += Key == u'\r'; };
        f.date->Date()->SetSeirekiINT(20240115);
        ShowActive(&f);
        QWidget* const parts[] = {f.date->NengoCombo(), f.date->YearEdit(), f.date->MonthEdit(), f.date->DayEdit(),
                                  f.after, f.before};
        f.Into(parts[c.Part]);
        ASSERT_EQ(Focus(), parts[c.Part]);
        if (c.Part == Era)
            f.date->NengoCombo()->SetText(QString::fromUtf8(c.Text));
        else
            static_cast<TssEdit*>(parts[c.Part])->SetText(QString::fromUtf8(c.Text));
        Key(Qt::Key_Return);
        EXPECT_EQ(Focus(), parts[c.Where]) << (Focus() ? Focus()->objectName().toStdString() : std::string("(none)"));
        EXPECT_EQ(saw, c.FormSaw) << "Enter characters seen by the form's key press";
        if (c.Kind == Sees || c.Kind == StepsOnPress) {
            EXPECT_EQ(dateSaw, c.Kind == Sees ? 1 : 0) << "the control's OnKeyPress follows the form's";
        }
    }
}
