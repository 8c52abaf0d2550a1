/*
 * Checks that an input mode set on a widget with SetWindowImeMode can be read back through TssIme,
 * and that Qt's own input-method settings on the widget follow it. The state belongs to the
 * widget, so a TssIme made beforehand sees later changes. Some tests go under that pair and read
 * or write the conversion bits through the Imm calls, to pin down how bits map to modes. One test
 * also switches the global SysLocale.FarEast, which the setter depends on.
 */
#include "controls/ssIme.h"
#include "support/WidgetFixture.h"

#include <QLineEdit>

class ImeState : public WidgetFixture {};

TEST_F(ImeState, AWindowWithoutInputContextIsClosedAndDisabled)
{
    QWidget plain; // a plain widget takes no input-method text
    TssIme ime(&plain);
    EXPECT_FALSE(ime.IsImeOpen());
    EXPECT_EQ(ime.GetIMEMode(), TImeMode::imDisable);
    TssIme none(nullptr);
    EXPECT_FALSE(none.IsImeOpen());
    EXPECT_EQ(none.GetIMEMode(), TImeMode::imDisable);
}

TEST_F(ImeState, ModesSetOnAWindowAreReportedBack)
{
    QLineEdit e;
    TssIme ime(&e);
    const TImeMode modes[] = {TImeMode::imSAlpha, TImeMode::imAlpha, TImeMode::imHira, TImeMode::imSKata,
                              TImeMode::imKata};
    for (TImeMode m : modes) {
        SCOPED_TRACE(static_cast<int>(m));
        // The mode is written to the widget, not through ime, so the checks below prove that
        // TssIme reads current state rather than a copy from its construction.
        SetWindowImeMode(&e, m);
        EXPECT_TRUE(ime.IsImeOpen());
        EXPECT_EQ(ime.GetIMEMode(), m);
        // Closing keeps the conversion mode; opening again finds it.
        SetWindowImeMode(&e, TImeMode::imClose);
        EXPECT_FALSE(ime.IsImeOpen());
        EXPECT_EQ(ime.GetIMEMode(), TImeMode::imClose);
        SetWindowImeMode(&e, TImeMode::imOpen);
        EXPECT_EQ(ime.GetIMEMode(), m);
    }
}

TEST_F(ImeState, ConversionBitsOutsideTheTable)
{
    QLineEdit e;
    TssIme ime(&e);
    // A closed IME reports imClose whatever its conversion bits are, so it must be open for the
    // bits to decide the result.
    SetWindowImeMode(&e, TImeMode::imOpen);
    HIMC ctx = ImmGetContext(&e);
    ASSERT_NE(ctx, nullptr);
    struct Case {
        Cardinal Bits;
        TImeMode Mode;
    };
    const Case cases[] = {
        {IME_CMODE_KATAKANA, TImeMode::imDisable},                                // katakana alone
        {IME_CMODE_NATIVE, TImeMode::imDisable},                                  // half-width hiragana
        {IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_ROMAN, TImeMode::imHira}, // upper bits ignored
        {0x40 | IME_CMODE_NATIVE | IME_CMODE_KATAKANA, TImeMode::imSKata},
    };
    // For example, native, full shape and roman make 0x19; without the roman bit 0x09 remains,
    // which reads as imHira.
    for (const Case& c : cases) {
        ImmSetConversionStatus(ctx, c.Bits, 0);
        EXPECT_EQ(ime.GetIMEMode(), c.Mode) << c.Bits;
    }
    ImmReleaseContext(&e, ctx);
}

TEST_F(ImeState, SetModeKeepsTheOtherConversionBits)
{
    QLineEdit e;
    SetWindowImeMode(&e, TImeMode::imOpen);
    HIMC ctx = ImmGetContext(&e);
    ImmSetConversionStatus(ctx, IME_CMODE_ROMAN | IME_CMODE_NATIVE, 0);
    // Starting from 0x11 (roman and native), imKata adds katakana and full shape, giving 0x1B;
    // roman must survive.
    SetWindowImeMode(&e, TImeMode::imKata);
    Cardinal conv = 0;
    ImmGetConversionStatus(ctx, &conv, nullptr);
    EXPECT_EQ(conv, IME_CMODE_ROMAN | IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE);
}

TEST_F(ImeState, DontCareAndNonEastAsianSystemsLeaveTheImeAlone)
{
    QLineEdit e;
    TssIme ime(&e);
    SetWindowImeMode(&e, TImeMode::imKata);
    SetWindowImeMode(&e, TImeMode::imDontCare);
    EXPECT_EQ(ime.GetIMEMode(), TImeMode::imKata);
    SetWindowImeMode(&e, TImeMode::imDisable);
    EXPECT_EQ(ime.GetIMEMode(), TImeMode::imDisable);

    // The widget is disabled at this point, so a call that wrongly took effect would show as
    // imHira.
    SysLocale.FarEast = false;
    SetWindowImeMode(&e, TImeMode::imHira);
    EXPECT_EQ(ime.GetIMEMode(), TImeMode::imDisable);
    // The flag is global and must be set back; the EXPECT above does not return on failure, so
    // this line is still reached.
    SysLocale.FarEast = true;
    SetWindowImeMode(&e, TImeMode::imHira);
    EXPECT_EQ(ime.GetIMEMode(), TImeMode::imHira) << "any mode but imDisable attaches the IME again";
}

TEST_F(ImeState, TheRealInputMethodIsToldWhatTheFieldWants)
{
    QLineEdit e;
    SetWindowImeMode(&e, TImeMode::imHira);
    EXPECT_TRUE(e.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(e.inputMethodHints() & Qt::ImhPreferLatin);
    SetWindowImeMode(&e, TImeMode::imSAlpha);
    EXPECT_TRUE(e.inputMethodHints() & Qt::ImhPreferLatin);
    // Clears the Latin hint left by imSAlpha, so that the check after imClose proves that closing
    // sets it again.
    SetWindowImeMode(&e, TImeMode::imKata);
    EXPECT_FALSE(e.inputMethodHints() & Qt::ImhPreferLatin);
    SetWindowImeMode(&e, TImeMode::imClose);
    EXPECT_TRUE(e.inputMethodHints() & Qt::ImhPreferLatin);
    SetWindowImeMode(&e, TImeMode::imDisable);
    EXPECT_FALSE(e.testAttribute(Qt::WA_InputMethodEnabled));
}
