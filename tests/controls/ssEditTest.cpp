/*
 * Tests the text and number entry field through what a user does to it: keys, pastes, input method
 * commits, clicks and focus moves. EditForm puts the field between two neighbours, and Enter has
 * to run before Type or Key, because those go to whatever has the focus. Tests of the limits,
 * accessors and property writers need no focus and use a bare TssEdit. Many tests are tables of
 * input and expected text, each row written through the same few calls. The last two tests check
 * the number formatter on its own, without a field.
 */
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssIme.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QInputMethodEvent>
#include <QTest>
#include <cmath>
#include <cstdio>

namespace {

// A form with a field under test between two plain text fields, and a log
// of the field's events.
class EditForm : public TForm {
public:
    // Built in the order before, field, after, so Tab goes from one to the next in that order.
    TssEdit* before;
    TssEdit* field;
    TssEdit* after;
    // Counted for the field in the middle only, from construction on; a test that needs a fresh
    // count sets it back to 0.
    int enters = 0;
    int exits = 0;
    int changes = 0;

    EditForm() : TForm(nullptr)
    {
        SetClientSize(320, 140);
        before = Make(10);
        field = Make(45);
        field->SetName(QStringLiteral("amountField"));
        after = Make(80);
        field->OnEnter = [this](TObject*) { ++enters; };
        field->OnExit = [this](TObject*) { ++exits; };
        field->OnChange = [this](TObject*) { ++changes; };
    }

    // The order matters: the digit setters refuse a field that is not numeric yet, and
    // SetNumFormat refuses a pattern whose decimals differ from MaxLenSyosu. A null format leaves
    // the field's own pattern alone, while an empty one that is not null would be set.
    void Numeric(TInputMode mode, int seisu, int syosu, const QString& format = QString())
    {
        field->SetInputMode(mode);
        field->SetMaxLenSeisu(seisu);
        field->SetMaxLenSyosu(syosu);
        if (!format.isNull())
            field->SetNumFormat(format);
    }

private:
    TssEdit* Make(int top)
    {
        auto* e = new TssEdit(this, this);
        e->SetBounds(10, top, 200, 24);
        return e;
    }
};

} // namespace

class EditInput : public WidgetFixture {
protected:
    // Shows the form with the focus in the field before the one under test,
    // then tabs into it, as a user does.
    void Enter(EditForm& f)
    {
        ShowActive(&f);
        f.before->SetFocus();
        Process();
        Key(Qt::Key_Tab);
        // A failed ASSERT leaves only this helper; the calling test runs on with the focus in the
        // wrong place, so its later failures follow from this one.
        ASSERT_EQ(Focus(), f.field);
    }
    // Types into the field with its text emptied first.
    void Retype(EditForm& f, const QString& text)
    {
        f.field->SetText(QString());
        Type(text);
    }
};

TEST_F(EditInput, ByteLimitCountsShiftJisWidthsAndDropsWhatDoesNotFit)
{
    EditForm f;
    f.field->SetMaxLenMoji(4);
    Enter(f);
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
    };
    // A half-width character takes one byte and a full-width one two: "aアイ" needs 1 + 2 + 2 = 5,
    // so the イ is dropped. "𠮷" lies outside Shift-JIS and counts four: it fits alone, but not
    // after "a" or "ア". It is also two UTF-16 units, which must be taken or dropped together.
    const Case cases[] = {
        {u"ｱｲｳｴ", u"ｱｲｳｴ"}, {u"アイ", u"アイ"},   {u"アイｱ", u"アイ"},   {u"abcdef", u"abcd"},
        {u"aアイ", u"aア"},   {u"𠮷", u"𠮷"},     {u"a𠮷", u"a"},      {u"ア𠮷", u"ア"},
        {u"ｱイウ", u"ｱイ"},  {u"山田商店", u"山田"},
    };
    for (const Case& c : cases) {
        Retype(f, QString::fromUtf16(c.typed));
        EXPECT_EQ(f.field->Text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.typed).toStdString();
    }
    // With text selected the selection's bytes are free again.
    Retype(f, QStringLiteral("アイ"));
    f.field->SelectAll();
    Type(QStringLiteral("ウ"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("ウ"));
    // Puts the caret behind the ウ, which holds two of the four bytes. ｴ and ｵ fill the other two,
    // so the ｶ finds no room.
    f.field->SetSelStart(1);
    Type(QStringLiteral("ｴｵ")); // room for two half-width characters
    Type(QStringLiteral("ｶ"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("ウｴｵ"));
}

TEST_F(EditInput, InputModesFilterTypedCharacters)
{
    struct Case {
        TInputMode mode;
        const char16_t* typed;
        const char16_t* shown;
    };
    // U+D55C (Hangul) is not in Shift-JIS.
    const Case cases[] = {
        {imX_Hankaku, u"aあｱ　?한1", u"aｱ ?1"},
        {imX_Kana, u"ｶﾅあア　-", u"ｶﾅ -"},
        {imX_Zenkaku, u"Aあ ?ｱ한漢", u"あ　한漢"},
        {imX_ZKana, u"カナkana ", u"カナ　"},
        {imX_Konzai, u"aあｱ ?한", u"aあｱ ?한"},
        {imX_KonzaiHankakuStart, u"ab漢字", u"ab漢字"},
    };
    // Blanks are converted rather than dropped: the half-width modes turn a full-width blank into
    // " ", and the full-width modes do the reverse. Characters of the wrong width are left out
    // without ending the input, so those after them still arrive.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EditForm f;
        f.field->SetInputMode(c.mode);
        // Wide enough for each row, so whatever is missing was taken out by the mode and not by
        // the byte limit.
        f.field->SetMaxLenMoji(40);
        Enter(f);
        Type(QString::fromUtf16(c.typed));
        EXPECT_EQ(f.field->Text(), QString::fromUtf16(c.shown));
    }
}

TEST_F(EditInput, FullWidthBlankInPlaceOfABlankMustFitToo)
{
    EditForm f;
    f.field->SetInputMode(imX_Zenkaku);
    // あい takes four of the five bytes. The typed blank would fit as one byte, but it becomes a
    // full-width one and needs two, so the limit has to be tested after the conversion.
    f.field->SetMaxLenMoji(5);
    Enter(f);
    Type(QStringLiteral("あい "));
    EXPECT_EQ(f.field->Text(), QStringLiteral("あい")) << "the full-width blank needs two bytes";
}

TEST_F(EditInput, PasteIsCutToTheByteLimit)
{
    EditForm f;
    f.field->SetMaxLenMoji(4);
    Enter(f);
    struct Case {
        const char16_t* before;
        const char16_t* clip;
        const char16_t* shown;
    };
    // The text already there counts: after "AB" two bytes are left, enough for ア but not for イ;
    // after "ABC" one byte is left and the paste adds nothing. In "A𠮷" the second character would
    // need four more bytes and is left out whole.
    const Case cases[] = {
        {u"", u"ABCDEF", u"ABCD"}, {u"", u"アイウ", u"アイ"}, {u"AB", u"アイ", u"ABア"},
        {u"ABC", u"アイ", u"ABC"}, {u"", u"ｱｲ", u"ｱｲ"},      {u"", u"A𠮷", u"A"},
    };
    for (const Case& c : cases) {
        Retype(f, QString::fromUtf16(c.before));
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clip));
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.field->Text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.clip).toStdString();
    }
    // The cut paste can be undone like any paste.
    Retype(f, QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("アイウ"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.field->Text(), QString());
}

// The context menu's "Paste" is cut to the byte limit as Ctrl+V is.
TEST_F(EditInput, TheContextMenusPasteIsCutToTheByteLimit)
{
    EditForm f;
    f.field->SetMaxLenMoji(4);
    Enter(f);
    Retype(f, QStringLiteral("AB"));
    QGuiApplication::clipboard()->setText(QStringLiteral("アイ"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), f.field->mapToGlobal(QPoint(4, 4)));
    // The test relies on the menu being opened without a nested event loop; otherwise sendEvent
    // would not return until the menu was closed, and there would be no popup to find.
    QApplication::sendEvent(f.field, &menuEvent);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = ssStandardPasteAction(menu);
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    // Triggering the action from code does not close the menu. It is not touched again after this,
    // as it may be deleted once events run.
    menu->close();
    QApplication::processEvents();
    EXPECT_EQ(f.field->Text(), QStringLiteral("ABア"));
}

TEST_F(EditInput, InputMethodCommitsObeyTheFiltersAndTheLimit)
{
    EditForm f;
    f.field->SetMaxLenMoji(4);
    Enter(f);
    // This event carries only preedit text, which Qt keeps apart from the line edit's text until a
    // commit arrives.
    QInputMethodEvent compose(QStringLiteral("あいう"), {});
    QApplication::sendEvent(f.field, &compose);
    EXPECT_EQ(f.field->Text(), QString()) << "text in composition is not yet the field's";
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("アイウ"));
    QApplication::sendEvent(f.field, &commit);
    EXPECT_EQ(f.field->Text(), QStringLiteral("アイ"));

    EditForm h;
    h.field->SetInputMode(imX_Hankaku);
    h.field->SetMaxLenMoji(10);
    Enter(h);
    QInputMethodEvent mixed;
    // The commit passes the same filter as typing: 漢 is dropped, the full-width blank becomes a
    // half-width one, and the limit of 10 leaves room for the rest.
    mixed.setCommitString(QStringLiteral("ab漢ｶ　"));
    QApplication::sendEvent(h.field, &mixed);
    EXPECT_EQ(h.field->Text(), QStringLiteral("abｶ "));
}

TEST_F(EditInput, AsStringCutsToTheLimit)
{
    TssEdit e;
    e.SetMaxLenMoji(3);
    e.SetAsString(QStringLiteral("ABCDE"));
    EXPECT_EQ(e.AsString(), QStringLiteral("ABC"));
    // ア takes two of the three bytes. The remaining byte stays unused, since half of イ cannot be
    // stored.
    e.SetAsString(QStringLiteral("アイ"));
    EXPECT_EQ(e.AsString(), QStringLiteral("ア"));

    TssEdit n;
    n.SetInputMode(imNumeric);
    // A numeric field may have MaxLenMoji 0, which a text field refuses. For AsString that 0 is a
    // real limit and does not mean "no limit".
    n.SetAsString(QStringLiteral("12345"));
    EXPECT_EQ(n.AsString(), QString()) << "MaxLenMoji 0 cuts everything";
    n.SetMaxLenMoji(3);
    n.SetAsString(QStringLiteral("12345"));
    EXPECT_EQ(n.AsString(), QStringLiteral("123"));
    n.SetMaxLenSeisu(9);
    // SetText ignores the MaxLenMoji of 3 set above, so all eleven characters stand; only
    // SetAsString cuts.
    n.SetText(QStringLiteral("123,456,789")); // programmatic text is not cut
    EXPECT_EQ(n.Text(), QStringLiteral("123,456,789"));
}

TEST_F(EditInput, TabSelectsAllClickPlacesTheCaret)
{
    EditForm f;
    f.field->SetMaxLenMoji(20);
    f.field->SetText(QStringLiteral("株式会社"));
    Enter(f);
    EXPECT_EQ(f.field->SelText(), QStringLiteral("株式会社"));
    // Moves the focus away so that the click itself is the entry. Tab and click then make the two
    // counted entries, and only the Tab selects the text.
    f.after->SetFocus();
    Process();
    QTest::mouseClick(f.field, Qt::LeftButton, {}, QPoint(150, 12));
    Process();
    EXPECT_EQ(Focus(), f.field);
    EXPECT_EQ(f.field->SelText(), QString());
    EXPECT_EQ(f.enters, 2);
}

TEST_F(EditInput, EnterAndCtrlTabAreSwallowed)
{
    EditForm f;
    f.field->SetMaxLenMoji(20);
    Enter(f);
    Type(QStringLiteral("AB"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    // Neither key may move the focus, nor may it replace the typed text or add to it.
    EXPECT_EQ(Focus(), f.field);
    EXPECT_EQ(f.field->Text(), QStringLiteral("AB"));
}

TEST_F(EditInput, EntryAndExitSwitchTheIme)
{
    struct Case {
        TInputMode mode;
        TImeMode onEntry;
    };
    const Case cases[] = {
        {imX_Konzai, TImeMode::imHira}, {imX_Hankaku, TImeMode::imClose}, {imX_Zenkaku, TImeMode::imHira},
        {imX_Kana, TImeMode::imSKata},  {imNumeric, TImeMode::imDisable}, {imPassWord, TImeMode::imClose},
        {imX_KonzaiHankakuStart, TImeMode::imClose}, {imX_ZKana, TImeMode::imKata},
        {imDentaku, TImeMode::imDisable},
    };
    // Each mode gets a new form, so the IME state left by one row cannot make the next one pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EditForm f;
        f.field->SetInputMode(c.mode);
        Enter(f);
        TssIme ime(f.field);
        EXPECT_EQ(ime.GetIMEMode(), c.onEntry);
        Key(Qt::Key_Tab);
        // The two numeric modes leave the IME disabled on exit as they had it on entry; the other
        // modes close it.
        const bool numeric = c.mode == imNumeric || c.mode == imDentaku;
        EXPECT_EQ(ime.GetIMEMode(), numeric ? TImeMode::imDisable : TImeMode::imClose);
    }
    // A half-width field leaves the IME closed in hiragana for the next one.
    EditForm k;
    k.field->SetInputMode(imX_Kana);
    Enter(k);
    Key(Qt::Key_Tab);
    // Opening the closed IME brings up its last conversion mode. It has to be hiragana although
    // the field itself was entered in half-width katakana, so leaving the field must reset the
    // mode as well as close the IME.
    SetWindowImeMode(k.field, TImeMode::imOpen);
    EXPECT_EQ(TssIme(k.field).GetIMEMode(), TImeMode::imHira);
}

TEST_F(EditInput, FocusColourWhileFocused)
{
    TssUIConfig::GetInstance()->SetActiveEditBackColor(0x00AAFFFF);
    EditForm f;
    f.field->SetColor(clWhite);
    // Read inside OnEnter, so the test also fails if the colour is set only after the event.
    TColor seen = 0;
    f.field->OnEnter = [&](TObject*) { seen = f.field->Color(); };
    Enter(f);
    EXPECT_EQ(seen, 0x00AAFFFF);
    Key(Qt::Key_Tab);
    EXPECT_EQ(f.field->Color(), clWhite);
    // Changed while the focus is elsewhere, so the way back in with Shift+Tab has to leave the
    // colour alone. Lifting it with the focus inside colours the field without another entry.
    f.field->SetReadOnly(true);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), f.field);
    EXPECT_EQ(f.field->Color(), clWhite);
    f.field->SetReadOnly(false);
    EXPECT_EQ(f.field->Color(), 0x00AAFFFF);
}

// A screen's exit or entry handler that puts the focus on a field of its
// choice (as the slips do when a click leaves the lines): the colour goes
// with the focus, never onto the field clicked as well.
TEST_F(EditInput, FocusColourFollowsTheFocusAHandlerMoves)
{
    TssUIConfig::GetInstance()->SetActiveEditBackColor(0x00AAFFFF);
    struct Case {
        const char* Name;
        bool FromExit; // the exit handler of the field left moves it, else the entry handler of the field entered
    };
    for (const Case c : {Case{"exit", true}, Case{"entry", false}}) {
        SCOPED_TRACE(c.Name);
        EditForm f;
        for (TssEdit* e : {f.before, f.field, f.after})
            e->SetColor(clWhite);
        Enter(f);
        // Either handler calls setFocus while a focus change is still under way. The field clicked
        // on must not be coloured by the outer change once the inner one has finished.
        if (c.FromExit)
            f.field->OnExit = [&](TObject*) { f.before->setFocus(); };
        else
            f.after->OnEnter = [&](TObject*) { f.before->setFocus(); };
        f.after->SetFocus();
        Process();
        ASSERT_EQ(Focus(), f.before);
        EXPECT_EQ(f.before->Color(), 0x00AAFFFF);
        EXPECT_EQ(f.field->Color(), clWhite);
        EXPECT_EQ(f.after->Color(), clWhite);
        // And the next move takes the colour along.
        f.field->OnExit = nullptr;
        // Without the redirecting handlers this is a plain move, which shows that the field
        // coloured last still knows its own colour to go back to.
        f.after->OnEnter = nullptr;
        f.field->SetFocus();
        Process();
        EXPECT_EQ(f.before->Color(), clWhite);
        EXPECT_EQ(f.field->Color(), 0x00AAFFFF);
        EXPECT_EQ(f.after->Color(), clWhite);
    }
}

TEST_F(EditInput, PasswordShowsStars)
{
    EditForm f;
    f.field->SetInputMode(imPassWord);
    f.field->SetMaxLenMoji(8);
    Enter(f);
    Type(QStringLiteral("secret"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("secret"));
    // One star for each character; only the display is masked, and Text still gives what was
    // typed.
    EXPECT_EQ(f.field->displayText(), QStringLiteral("******"));
}

TEST_F(EditInput, ClearAndIsAlt)
{
    EditForm f;
    f.field->SetMaxLenMoji(10);
    f.field->SetText(QStringLiteral("abc"));
    Enter(f);
    EXPECT_FALSE(f.field->isAlt());
    // Entry by Tab selected all of "abc", so a letter typed straight away would replace it. End
    // drops the selection and the "d" is added.
    Key(Qt::Key_End);
    Type(QStringLiteral("d"));
    EXPECT_TRUE(f.field->isAlt());
    f.changes = 0;
    f.field->Clear();
    // Clear reports one change per call, so a handler cannot take OnChange as proof that the text
    // differs from before.
    EXPECT_EQ(f.changes, 1);
    f.field->Clear();
    EXPECT_EQ(f.changes, 2) << "also when already empty";
}

TEST_F(EditInput, PropertyWritersRefuseWrongValues)
{
    TssEdit text;
    // Passes only when fn raises EPropertyError with exactly this message. Returning normally is
    // recorded as a failure, and another type of exception escapes the lambda and fails the test.
    auto expectError = [](const std::function<void()>& fn, const QString& msg) {
        try {
            fn();
            ADD_FAILURE() << "no error for " << msg.toStdString();
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), msg);
        }
    };
    expectError([&] { text.SetMaxLenMoji(0); }, QStringLiteral("1以上をセットしてください"));
    expectError([&] { text.SetMaxLenSeisu(3); }, QStringLiteral("数値のみ有効です"));
    expectError([&] { text.SetMaxLenSyosu(1); }, QStringLiteral("数値のみ有効です"));
    expectError([&] { text.SetNumSpaceOK(true); }, QStringLiteral("数値のみ有効です"));
    expectError([&] { text.SetNumLimitMax(9); }, QStringLiteral("数値のみ有効です"));
    // The neutral values are accepted on a text field as well, so only a value that would have an
    // effect is refused.
    text.SetNumSpaceOK(false);
    text.SetNumLimitMin(0);
    text.SetMaxLenSeisu(0);

    TssEdit num;
    num.SetInputMode(imNumeric);
    // The lower bound of MaxLenMoji depends on the mode: 0 is refused for text but allowed for
    // numbers, where only negative values raise an error.
    expectError([&] { num.SetMaxLenMoji(-1); }, QStringLiteral("0以上をセットしてください"));
    expectError([&] { num.SetMaxLenSeisu(0); }, QStringLiteral("1以上をセットしてください"));
    expectError([&] { num.SetMaxLenSyosu(-1); }, QStringLiteral("0以上をセットしてください"));
    num.SetMaxLenSyosu(1);
    expectError([&] { num.SetNumFormat(QStringLiteral("0.00")); }, QStringLiteral("小数部の桁数が正しくありません"));
    num.SetNumFormat(QStringLiteral("#,##0.0;(#,##0.000)")); // sections: any decimals
    EXPECT_EQ(num.NumFormat(), QStringLiteral("#,##0.0;(#,##0.000)"));
    // 999.5 has an exact binary form, so text and number can both be compared for equality.
    num.SetNumLimitMax(999.5);
    EXPECT_EQ(num.NumLimitMax_str(), QStringLiteral("999.5"));
    EXPECT_EQ(num.NumLimitMax(), 999.5L);
}

TEST_F(EditInput, DecimalsAdjustTheNumberPattern)
{
    struct Case {
        const char* pattern;
        int decimals;
        const char* result;
    };
    const Case cases[] = {
        {"#,##0", 2, "#,##0.00"}, {"0.", 2, "0.00"}, {"0.000", 1, "0.0"}, {"", 0, "0."},
        {"#,##0.0#", 3, "#,##0.0##"}, {"0;-0", 2, "0;-0"},
    };
    for (const Case& c : cases) {
        TssEdit e;
        e.SetInputMode(imNumeric);
        e.SetMaxLenSeisu(5);
        // SetNumFormat checks the pattern against the current decimals, so these are set to match
        // first. For "0.000" that is 5 characters - point at 1 - 1 = 3. A pattern with sections is
        // not checked, and 0 does.
        if (QByteArray(c.pattern).contains(';') || QByteArray(c.pattern).contains('.'))
            e.SetMaxLenSyosu(QByteArray(c.pattern).contains(';') ? 0 : int(qstrlen(c.pattern)) - int(QByteArray(c.pattern).indexOf('.')) - 1);
        e.SetNumFormat(QString::fromLatin1(c.pattern));
        // This call rewrites the pattern. From "#,##0.0#" three decimals give "#,##0.0##", while
        // "#,##0" with two gets a point and two zeros. A pattern with sections stays as it is.
        e.SetMaxLenSyosu(c.decimals);
        EXPECT_EQ(e.NumFormat(), QString::fromLatin1(c.result)) << c.pattern;
    }
}

// ---- numeric entry ----

class EditNumeric : public EditInput {};

TEST_F(EditNumeric, TypingFilterHoldsTheIntegerDigits)
{
    // With no decimals the fifth digit is refused as it is typed. The filter is only a first
    // barrier: after a sign it lets digits through, and isGoodNumeric decides in the end.
    EditForm f;
    f.Numeric(imNumeric, 4, 0);
    Enter(f);
    Type(QStringLiteral("12345"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("1234"));
    Retype(f, QStringLiteral("-1234"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("-1234")) << "a sign in front lets the filter pass";
    EXPECT_TRUE(f.field->isGoodNumeric());
    // The four digits are selected, so the 7 replaces them and must not be refused as a fifth.
    f.field->SelectAll();
    Type(QStringLiteral("7"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("7"));
    Retype(f, QStringLiteral("1a2 ３/4"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("124")) << "letters, blanks and full-width digits are refused";
    // The clipboard shortcuts are refused too; so is an Enter.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    // Only Ctrl+V is blocked here. Shift+Insert does paste into a numeric field, as the test of
    // the invalid number shows, so the check on leaving is still needed.
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Return);
    EXPECT_EQ(f.field->Text(), QStringLiteral("124"));
}

TEST_F(EditNumeric, BlankPassesOnlyWhereABlankCounts)
{
    EditForm f;
    f.Numeric(imNumeric, 4, 0);
    // Allows a blank to be typed and an empty field to count as valid, yet a field holding only
    // blanks stays invalid. The empty text is covered by the table below.
    f.field->SetNumSpaceOK(true);
    Enter(f);
    Type(QStringLiteral(" "));
    EXPECT_EQ(f.field->Text(), QStringLiteral(" "));
    EXPECT_FALSE(f.field->isGoodNumeric()) << "blanks only are no number";
}

TEST_F(EditNumeric, ValidityTable)
{
    struct Case {
        int seisu, syosu;
        bool spaceOK;
        const char* lo;
        const char* hi;
        const char16_t* text;
        bool valid;
    };
    // Limits of 0 and 0 mean no range at all, which is why -999 passes there; with 0 to 999, -1
    // fails. Grouping commas are skipped when digits are counted, so "1,234" is good with five
    // places. Blanks may stand around the digits but not between them, and at least one digit is
    // needed: "+1." passes, "-" and "." do not.
    const Case cases[] = {
        {3, 2, false, "0", "0", u"123.45", true},  {3, 2, false, "0", "0", u"1234", false},
        {3, 2, false, "0", "0", u"1.234", false},  {3, 2, false, "0", "0", u"12.3.4", false},
        {3, 2, false, "0", "0", u"1-2", false},    {3, 2, false, "0", "0", u"-.5", true},
        {3, 2, false, "0", "0", u"+1.", true},     {3, 2, false, "0", "0", u"-", false},
        {3, 2, false, "0", "0", u".", false},      {3, 2, false, "0", "0", u"  ", false},
        {3, 2, false, "0", "0", u"12a", false},    {3, 2, false, "0", "0", u"１２", false},
        {3, 2, false, "0", "0", u"1 2", false},    {3, 2, false, "0", "0", u" 12 ", true},
        {3, 2, false, "0", "0", u"1e2", false},    {3, 2, false, "0", "0", u"", false},
        {3, 2, true, "0", "0", u"", true},         {3, 0, false, "0", "999", u"-1", false},
        {3, 0, false, "0", "999", u"999", true},   {3, 0, false, "0", "0", u"-999", true},
        {2, 0, false, "1", "12", u"0", false},     {2, 0, false, "1", "12", u"12", true},
        {2, 0, false, "1", "12", u"13", false},    {5, 0, false, "0", "0", u"1,234", true},
        {4, 2, false, "-10.5", "10.5", u"-10.5", true}, {4, 2, false, "-10.5", "10.5", u"10.51", false},
        // A sign counts only in the first position, blanks before it too.
        {3, 2, true, "0", "0", u" -5", false},     {3, 2, true, "0", "0", u"  +5", false},
        {3, 2, true, "0", "0", u"-5 ", true},      {3, 2, true, "0", "0", u" 5", true},
    };
    for (const Case& c : cases) {
        TssEdit e;
        e.SetInputMode(imNumeric);
        e.SetMaxLenSeisu(c.seisu);
        e.SetMaxLenSyosu(c.syosu);
        e.SetNumSpaceOK(c.spaceOK);
        // Given as text so that bounds such as -10.5 reach the field as written.
        e.SetNumLimitMin_str(QString::fromLatin1(c.lo));
        e.SetNumLimitMax_str(QString::fromLatin1(c.hi));
        e.SetText(QString::fromUtf16(c.text));
        EXPECT_EQ(e.isGoodNumeric(), c.valid) << QString::fromUtf16(c.text).toStdString() << " S" << c.seisu
                                              << " D" << c.syosu;
    }
}

TEST_F(EditNumeric, AnInvalidNumberKeepsTheFocusWithoutExitOrSecondEntry)
{
    TssUIConfig::GetInstance()->SetActiveEditBackColor(0x00AAFFFF);
    EditForm f;
    // With decimals allowed, typing lets the fourth integer digit through although only three are
    // valid. That gives the wrong number this test needs.
    f.Numeric(imNumeric, 3, 2, QStringLiteral("0.00"));
    Enter(f);
    EXPECT_EQ(f.enters, 1);
    Type(QStringLiteral("1234"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.field);
    // A refused exit must leave no trace: no OnExit when the focus tries to go and no second
    // OnEnter when it is kept. The whole text is selected, so the next key replaces it.
    EXPECT_EQ(f.exits, 0);
    EXPECT_EQ(f.enters, 1);
    EXPECT_EQ(f.field->SelText(), QStringLiteral("1234"));
    EXPECT_EQ(f.field->Color(), 0x00AAFFFF) << "the focus colour stays";
    // Neither a click elsewhere nor Shift+Tab gets out.
    QTest::mouseClick(f.after, Qt::LeftButton, {}, QPoint(20, 12));
    Process();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), f.field);
    EXPECT_EQ(f.exits, 0);
    EXPECT_EQ(f.enters, 1);
    // Pasted text with letters is refused the same way.
    f.field->SelectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    // Brings in a letter that typing would refuse, so only the check on leaving can catch it.
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.field->Text(), QStringLiteral("12a"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.field);
    // Mended, it leaves formatted; back in, the entry event fires again.
    f.field->SelectAll();
    Type(QStringLiteral("12.5"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.after);
    EXPECT_EQ(f.exits, 1);
    EXPECT_EQ(f.field->Text(), QStringLiteral("12.50"));
    // Raw counts ten-thousandths: 12.5 x 10000 = 125000.
    EXPECT_EQ(f.field->AsCurrency().Raw(), 125000);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), f.field);
    // The second entry is counted now because this time the field was really left. The bare number
    // of format "0.00" keeps its decimals, so the text does not change.
    EXPECT_EQ(f.enters, 2);
    EXPECT_EQ(f.field->Text(), QStringLiteral("12.50"));
}

TEST_F(EditNumeric, EntryShowsTheBareNumberExitFormatsIt)
{
    EditForm f;
    f.Numeric(imNumeric, 7, 0, QStringLiteral("#,##0"));
    f.field->SetText(QStringLiteral("1,234"));
    Enter(f);
    EXPECT_EQ(f.field->Text(), QStringLiteral("1234"));
    EXPECT_EQ(f.field->SelText(), QStringLiteral("1234"));
    // Taking out the comma on entry is the field's own doing and must not count as an edit by the
    // user; the typing below does.
    EXPECT_FALSE(f.field->isAlt());
    Type(QStringLiteral("1234567"));
    EXPECT_TRUE(f.field->isAlt());
    Key(Qt::Key_Tab);
    EXPECT_EQ(f.field->Text(), QStringLiteral("1,234,567"));

    struct Case {
        int seisu, syosu;
        const char* format;
        const char16_t* typed;
        const char16_t* shown;
    };
    // Halves round away from zero: 1.25 becomes 1.3, and -1.25 takes the second section and
    // becomes (1.3), with no minus. A missing leading zero is filled in, so "-.5" shows as -0.50.
    // "+." holds no digit and is left as typed. The 13-digit row would not fit a 32-bit integer.
    const Case cases[] = {
        {3, 2, "0.00", u"1.5", u"1.50"},       {3, 2, "0.00", u"-.5", u"-0.50"},
        {3, 2, "0.0;(0.0)", u"1.25", u"1.3"}, {3, 2, "0.0;(0.0)", u"-1.25", u"(1.3)"},
        {6, 0, "000000", u"42", u"000042"},    {6, 0, "000000", u"000001", u"000001"},
        {6, 0, "000000", u"0", u"000000"},
        {3, 0, "0.", u"7", u"7"},              {13, 0, "#,##0", u"1234567890123", u"1,234,567,890,123"},
        {3, 2, "0.00", u"+.", u"+."},
    };
    for (const Case& c : cases) {
        EditForm g;
        g.Numeric(imNumeric, c.seisu, c.syosu, QString::fromLatin1(c.format));
        g.field->SetNumSpaceOK(true);
        Enter(g);
        Type(QString::fromUtf16(c.typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(g.field->Text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.typed).toStdString();
    }

    // A code keeps its leading zeros while it is edited again.
    EditForm code;
    code.Numeric(imNumeric, 6, 0, QStringLiteral("000000"));
    // Stores the value 1, which the pattern shows as 000001. Entry removes only the grouping, so
    // the zeros remain both while editing and after leaving.
    code.field->SetAsInteger(1);
    EXPECT_EQ(code.field->Text(), QStringLiteral("000001"));
    Enter(code);
    EXPECT_EQ(code.field->Text(), QStringLiteral("000001"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(code.field->AsString(), QStringLiteral("000001"));
    EXPECT_EQ(code.field->AsInteger(), 1);
}

TEST_F(EditNumeric, CalculatorEntryGroupsWhileTyping)
{
    EditForm f;
    f.Numeric(imDentaku, 9, 0, QStringLiteral("#,###"));
    Enter(f);
    Type(QStringLiteral("1234567"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("1,234,567"));
    // The caret stands behind the last of the nine characters: seven digits and two separators.
    EXPECT_EQ(f.field->cursorPosition(), 9);
    // Nine digits hold at most two separators, as in 123,456,789, so the character limit has to be
    // larger than the digit limit.
    EXPECT_EQ(f.field->MaxLength(), 9 + 1 + 2);

    // Backspace just behind a separator removes the digit in front of it.
    Retype(f, QStringLiteral("1234"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    // The text is "1,234" with the caret at 2, behind the comma. Removing just the comma would
    // have no effect, since grouping would put it back, so the 1 goes instead.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(f.field->Text(), QStringLiteral("234"));
    // Delete just in front of one removes the digit behind it.
    Retype(f, QStringLiteral("1234"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    // The mirror case with the caret at 1, in front of the comma: the 2 behind it goes and 134 is
    // left.
    Key(Qt::Key_Delete);
    EXPECT_EQ(f.field->Text(), QStringLiteral("134"));

    Retype(f, QStringLiteral("-1234"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("-1,234"));
    // Typing in the middle keeps the caret at its place from the end.
    Retype(f, QStringLiteral("12345"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    // In "12,345" the caret is at 1, five places from the end. With the 9 the text is "192,345",
    // seven long, so the caret goes to 7 - 5 = 2, behind the 9 although a comma has moved.
    Type(QStringLiteral("9"));
    EXPECT_EQ(f.field->Text(), QStringLiteral("192,345"));
    EXPECT_EQ(f.field->cursorPosition(), 2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(f.field->Text(), QStringLiteral("192,345"));
    EXPECT_EQ(f.field->AsInteger(), 192345);
}

TEST_F(EditNumeric, TypedAccessorsReadOddText)
{
    TssEdit e;
    // The name turns up in the range error's message below.
    e.SetName(QStringLiteral("qtyField"));
    e.SetInputMode(imNumeric);
    e.SetMaxLenSeisu(9);
    struct IntCase {
        const char16_t* text;
        bool ok;
        int value;
    };
    // Commas, outer blanks, a leading sign and a trailing point are accepted, and empty text reads
    // as 0. Text without a digit is an error, not 0, and so are full-width digits and the stars of
    // a value that did not fit.
    const IntCase ints[] = {
        {u"", true, 0},     {u"1,234", true, 1234}, {u"-5", true, -5},  {u"+7", true, 7},
        {u"12.", true, 12}, {u" 12 ", true, 12},    {u".", false, 0},   {u"-", false, 0},
        {u"***", false, 0}, {u"12a", false, 0},     {u"１２", false, 0}, {u"999999999", true, 999999999},
    };
    for (const IntCase& c : ints) {
        e.SetText(QString::fromUtf16(c.text));
        if (c.ok) {
            EXPECT_EQ(e.AsInteger(), c.value) << QString::fromUtf16(c.text).toStdString();
        } else {
            try {
                (void)e.AsInteger();
                ADD_FAILURE() << "no error for " << QString::fromUtf16(c.text).toStdString();
            } catch (const EConvertError& x) {
                EXPECT_EQ(x.Message(), QStringLiteral("変換エラー"));
            }
        }
    }

    // The declared digits are checked, not the text: even "1" is refused once the field may hold
    // ten digits, because not each such number fits an Integer. AsExtended still reads the same
    // text.
    e.SetMaxLenSeisu(10);
    e.SetText(QStringLiteral("1"));
    try {
        (void)e.AsInteger();
        ADD_FAILURE() << "ten digits fit no Integer";
    } catch (const ERangeError& x) {
        EXPECT_EQ(x.Message(), QStringLiteral("qtyField桁数が足りない"));
    }
    EXPECT_EQ(e.AsExtended(), 1.0L);

    TssEdit x;
    x.SetInputMode(imNumeric);
    x.SetMaxLenSeisu(10);
    x.SetMaxLenSyosu(4);
    struct FloatCase {
        const char16_t* text;
        long double value;
    };
    const FloatCase floats[] = {{u"-.5", -0.5L}, {u".25", 0.25L}, {u"1,234.5", 1234.5L}, {u"", 0}, {u"7.", 7}};
    for (const FloatCase& c : floats) {
        x.SetText(QString::fromUtf16(c.text));
        EXPECT_EQ(x.AsExtended(), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(x.AsDouble(), static_cast<double>(c.value));
    }
    // Exponent notation is no valid entry. AsInteger raises the other error because the four
    // declared decimals rule it out before the text matters.
    x.SetText(QStringLiteral("1e3"));
    EXPECT_THROW((void)x.AsExtended(), EConvertError);
    EXPECT_THROW((void)x.AsInteger(), ERangeError) << "decimals do not fit an Integer";
    // 10 + 6 = 16 digits is one more than AsDouble accepts; the 14 digits used before were fine.
    x.SetMaxLenSyosu(6);
    EXPECT_THROW((void)x.AsDouble(), ERangeError) << "16 digits do not fit a Double";
}

TEST_F(EditNumeric, CurrencyIsReadDigitByDigit)
{
    TssEdit e;
    e.SetInputMode(imNumeric);
    e.SetMaxLenSeisu(14);
    e.SetMaxLenSyosu(4);
    struct Case {
        const char16_t* text;
        std::int64_t raw;
    };
    // Raw is in ten-thousandths, and a half goes to the even neighbour: -0.00005 is half a unit
    // and gives 0, 0.00015 is one and a half and gives 2. The 18-digit rows would lose their last
    // places on a way through a double.
    const Case cases[] = {
        {u"1,234.5", 12345000},      {u"0.1", 1000},   {u".0001", 1},
        {u"-0.00005", 0},            {u"0.00015", 2},  {u"99999999999999.9999", 999999999999999999LL},
        {u"-12,345,678,901,234.5678", -123456789012345678LL},
    };
    for (const Case& c : cases) {
        e.SetText(QString::fromUtf16(c.text));
        EXPECT_EQ(e.AsCurrency().Raw(), c.raw) << QString::fromUtf16(c.text).toStdString();
    }
    e.SetText(QStringLiteral("1.2.3"));
    EXPECT_THROW((void)e.AsCurrency(), EConvertError);
    // Currency has four decimals, so a field that allows five is refused whatever its text.
    e.SetMaxLenSyosu(5);
    EXPECT_THROW((void)e.AsCurrency(), ERangeError);

    TssEdit comp;
    comp.SetInputMode(imNumeric);
    comp.SetMaxLenSeisu(19);
    // The largest 64-bit integer must come through exactly. The 17-digit value below lies beyond
    // 2^53, where a double can no longer hold each whole number, and nineteen nines overflow and
    // must raise an error instead of wrapping.
    comp.SetText(QStringLiteral("9,223,372,036,854,775,807"));
    EXPECT_EQ(comp.AsComp(), INT64_MAX);
    comp.SetText(QStringLiteral("12345678901234567"));
    EXPECT_EQ(comp.AsComp(), 12345678901234567LL);
    comp.SetText(QStringLiteral("9999999999999999999"));
    EXPECT_THROW((void)comp.AsComp(), EConvertError);
}

TEST_F(EditNumeric, WritingShowsTheFormattedValueOrStars)
{
    TssEdit e;
    e.SetInputMode(imNumeric);
    e.SetMaxLenSeisu(4);
    e.SetAsInteger(1234);
    EXPECT_EQ(e.Text(), QStringLiteral("1234"));
    // Five digits in a field of four show as stars, and reading them back is an error, so a value
    // that did not fit cannot return as a wrong number. The sign takes no digit place: -1234 fits.
    e.SetAsInteger(12345);
    EXPECT_EQ(e.Text(), QStringLiteral("***"));
    EXPECT_THROW((void)e.AsInteger(), EConvertError);
    e.SetAsInteger(-1234);
    EXPECT_EQ(e.Text(), QStringLiteral("-1234"));

    e.SetMaxLenSeisu(7);
    e.SetMaxLenSyosu(2);
    e.SetNumFormat(QStringLiteral("#,##0.00"));
    e.SetAsCurrency(Currency::FromRaw(12345000));
    EXPECT_EQ(e.Text(), QStringLiteral("1,234.50"));
    // The double nearest to 1.005 lies slightly below it. The result 1.01 shows that rounding
    // works on the decimal digits, not on the exact binary value.
    e.SetAsDouble(1.005);
    EXPECT_EQ(e.Text(), QStringLiteral("1.01"));
    e.SetAsCurrency(Currency::FromRaw(-99999999950LL)); // -9,999,999.995 rounds to 8 digits
    EXPECT_EQ(e.Text(), QStringLiteral("***"));

    TssEdit lim;
    lim.SetInputMode(imNumeric);
    lim.SetMaxLenSeisu(3);
    lim.SetNumLimitMin(1);
    lim.SetNumLimitMax(99);
    lim.SetAsInteger(50);
    EXPECT_EQ(lim.Text(), QStringLiteral("50"));
    lim.SetAsInteger(100);
    EXPECT_EQ(lim.Text(), QStringLiteral("***"));
    // From ten digits on the integer writer refuses any value, even one within the limits. Unlike
    // a value out of range, which puts stars in the field, this leaves the text untouched.
    lim.SetMaxLenSeisu(10);
    EXPECT_THROW(lim.SetAsInteger(5), ERangeError);
    EXPECT_EQ(lim.Text(), QStringLiteral("***")) << "a refused write keeps the text";

    TssEdit card;
    card.SetInputMode(imNumeric);
    card.SetMaxLenSeisu(9);
    // 4000000000 has ten digits and is too long for nine. It also exceeds a signed 32-bit integer,
    // so it must not turn into a negative number on the way.
    card.SetAsCardinal(4000000000u);
    EXPECT_EQ(card.Text(), QStringLiteral("***"));
}

TEST(FormatFloatPatterns, Table)
{
    struct Case {
        const char16_t* format;
        double value;
        const char16_t* text;
    };
    // Some rows guard details that are easy to break: -0.001 rounds to 0.00 without a minus, 999.5
    // carries into a new group as 1,000, a hyphen between digit places splits the digits as in
    // 123-4567, and "#" shows nothing for zero. An empty pattern gives the general form.
    const Case cases[] = {
        {u"#,##0", 1234567, u"1,234,567"},    {u"#,##0", 0, u"0"},
        {u"#,##0", -1234.4, u"-1,234"},       {u"0.00", 1.005, u"1.01"},
        {u"0.00", 0.125, u"0.13"},            {u"0.00", -0.001, u"0.00"},
        {u"#,##0;(#,##0)", -1234, u"(1,234)"}, {u"0;-0;ゼロ", 0, u"ゼロ"},
        {u"000000", 42, u"000042"},           {u"0.", 5, u"5"},
        {u"#.##", 0.5, u".5"},                {u"0.0#", 1.25, u"1.25"},
        {u"0.0#", 1.5, u"1.5"},               {u"#,##0円", 1234, u"1,234円"},
        {u"\"#\"0", 7, u"#7"},              {u"0.00E+00", 12345, u"1.23E+04"},
        {u"", 0.1, u"0.1"},                   {u"000-0000", 1234567, u"123-4567"},
        {u"#,###", 999.5, u"1,000"},          {u"#", 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf16(c.format), c.value), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.format).toStdString() << " " << c.value;
    // Eighteen digits still go through the pattern. The next line has nineteen and falls back to
    // the general form with fifteen significant digits.
    EXPECT_EQ(FormatDecimal(QStringLiteral("#,##0"), Int64ToDecimal(999999999999999999LL)),
              QStringLiteral("999,999,999,999,999,999"));
    // From 1E18 on the general form, as the runtime writes it.
    EXPECT_EQ(FormatDecimal(QStringLiteral("#,##0"), Int64ToDecimal(INT64_MIN)), QStringLiteral("-9.22337203685478E18"));
}

// The text of an amount is the same whether its digits come from the count
// of ten-thousandths or from the general conversion of the double: every
// pattern the program uses, over negatives, halves at each rounding place,
// zero and amounts up to and past fifteen digits.
TEST(FormatFloatPatterns, AmountsAsTheGeneralConversionWritesThem)
{
    // The general conversion: fifteen significant digits of the double.
    const auto general = [](double v) {
        TFloatRec r;
        r.Negative = std::signbit(v);
        // Zero returns early with no digits, and its sign is cleared because signbit is also true
        // for -0.0.
        if (v == 0) {
            r.Negative = false;
            return r;
        }
        char buf[64];
        // One digit before the point and fourteen behind it make fifteen. 1234.5 is written as
        // 1.23450000000000e+03.
        std::snprintf(buf, sizeof buf, "%.14Le", static_cast<long double>(std::fabs(v)));
        QString e = QString::fromLatin1(buf);
        const int ePos = e.indexOf(QLatin1Char('e'));
        QString digits = e.left(ePos).remove(QLatin1Char('.'));
        // Trailing zeros go, so 1234.5 leaves the digits 12345.
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        r.Digits = digits;
        // The record counts the places in front of the point, one more than the power of ten: for
        // 1234.5 that is 3 + 1 = 4.
        r.Exponent = e.mid(ePos + 1).toInt() + 1;
        return r;
    };
    const char16_t* formats[] = {u"#,0",  u"#,##0",     u"#0.0",     u"0.0",        u"#,0.0",    u"#,##0.0",
                                 u"###,###,##0", u"0.0#", u"#,###",  u"0.0;;#",     u"0",        u"#,##0件",
                                 u"0.0%", u"0.####",    u",0",       u"#.#",        u"#,0円",    u"#,0.####",
                                 u"#,##0.####", u"#,###,###,##0", u"###,0", u"#", u"#,##0;(#,##0)", u"0.00"};
    const std::int64_t raws[] = {0,          1,           -1,          5,            -5,          50,
                                 -50,        500,         -500,        5000,         -5000,       4999,
                                 15000,      -25000,      12345,       -12345,      99995,       -99995,
                                 123456789,  -987654321,  10000,       -10000,      99999999950LL,
                                 123456789012345LL,        -999999999999999LL,     1000000000000000LL,
                                 1234567890123456789LL,    -922337203685477580LL,  100000000000000000LL,
                                 1234567890123450000LL,    99999999999990000LL,    333333333333333LL};
    for (const char16_t* f : formats) {
        const QString format = QString::fromUtf16(f);
        for (const std::int64_t raw : raws) {
            // The amount is handed over as a double, so FormatFloat has to find out by itself
            // whether it can be counted in ten-thousandths. Both results must agree to the
            // character.
            const double v = Currency::FromRaw(raw).ToDouble();
            EXPECT_EQ(FormatFloat(format, v), FormatDecimal(format, general(v)))
                << format.toStdString() << " " << raw;
        }
        // Whole numbers and amounts of a few places spread over the range.
        std::uint64_t seed = 88172645463325252ULL;
        for (int i = 0; i < 400; ++i) {
            // A xorshift generator with a fixed start, begun anew for each pattern, so every run
            // sees the same values and a failure can be repeated. The state must not be 0, as it
            // would stay 0 for good.
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            const int digits = 1 + static_cast<int>(seed % 19);
            // First a number of up to eighteen digits; the loop below then drops a place for each
            // step from digits to 17. With digits = 5 that is 13 divisions, leaving at most five
            // digits. Short amounts are thus tested as often as long ones.
            std::int64_t raw = static_cast<std::int64_t>((seed >> 5) % 1000000000000000000ULL);
            for (int k = digits; k < 18; ++k)
                raw /= 10;
            if (seed & 1)
                raw = -raw;
            // Each number is used twice: as ten-thousandths, which gives up to four decimals, and
            // as a whole number.
            for (const double v : {Currency::FromRaw(raw).ToDouble(), static_cast<double>(raw)})
                EXPECT_EQ(FormatFloat(format, v), FormatDecimal(format, general(v))) << format.toStdString() << " " << raw;
        }
    }
    // -1234.5 goes away from zero to -1,235, whereas reading text as Currency takes a half to the
    // even neighbour.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,0"), Currency::FromRaw(-12345000).ToDouble()), QStringLiteral("-1,235"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,0.0"), Currency::FromRaw(-12345000).ToDouble()), QStringLiteral("-1,234.5"));
    // 999999999999.9999 has sixteen digits. The carry runs through all of them and adds a
    // thirteenth place in front, with its own separator.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,0"), Currency::FromRaw(9999999999999999LL).ToDouble()),
              QStringLiteral("1,000,000,000,000"));
}
