/*
 * Paints a push button whose face is a plain colour or a gradient, with bevel colours that follow
 * the face unless they are set. paintEvent lays down the face, the default ring, the bevel, the
 * focus mark and the caption in that order; ring, bevel and mark each shrink the rectangle left
 * for what follows. FaceColor and EndColor feed GradientColorAt, which DrawFace asks for each
 * line. UpdateDefaultLook keeps FIsFocused, which lets the ring show on a button without the
 * focus.
 */
#include "controls/ssColorButton.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

void TssRGB::SetColor(TColor Value)
{
    // Red sits in the lowest byte: 0x00804020 gives Red 0x20, Green 0x40 and Blue 0x80.
    const TColor c = ColorToRGB(Value);
    Red = static_cast<std::uint8_t>(c & 0xFF);
    Green = static_cast<std::uint8_t>((c >> 8) & 0xFF);
    Blue = static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

namespace {
// Bright means a channel sum above 288 or one channel above 240: (100, 100, 100) passes with 300,
// (90, 90, 90) fails with 270, and pure blue passes through its 255.
bool ssClrBtnIsBright(const TssRGB& c)
{
    return c.Red + c.Green + c.Blue > 288 || c.Red > 240 || c.Green > 240 || c.Blue > 240;
}
} // namespace

// A colour that is not bright gets the fixed cl3DLight, whatever Amount is. A bright one is raised
// per channel and stopped at 255: (200, 100, 50) with 128 becomes (255, 228, 178).
TColor ssClrBtnLightOf(TColor Color, int Amount)
{
    const TssRGB c(Color);
    if (!ssClrBtnIsBright(c))
        return cl3DLight;
    return RGB(std::min(c.Red + Amount, 255), std::min(c.Green + Amount, 255), std::min(c.Blue + Amount, 255));
}

TColor ssClrBtnShadowOf(TColor Color, int Amount)
{
    const TssRGB c(Color);
    if (!ssClrBtnIsBright(c))
        return cl3DDkShadow;
    // Stopped at 0: (200, 100, 50) less 128 becomes (72, 0, 0).
    return RGB(std::max(c.Red - Amount, 0), std::max(c.Green - Amount, 0), std::max(c.Blue - Amount, 0));
}

// Works on one channel: 200 gives trunc(224 * 1.06) = 237. Results below 100 are lifted by 140, so
// the curve jumps: 70 gives 99 and ends at 239, while 71 gives 100 and stays there.
int ssClrBtnGradientEnd(int Value)
{
    int v = std::min(static_cast<int>(std::trunc((Value + 24) * 1.06)), 255);
    if (v < 100)
        v += 140;
    return v;
}

TssColorBtn::TssColorBtn(TComponent* AOwner, QWidget* parent) : TButton(AOwner, parent)
{
    TButton::SetColor(clBtnFace);
    // Whether a button marked Default looks default depends on where the
    // focus is in the whole form (another button takes the look away, any
    // other control gives it back), so every focus change is looked at, not
    // only the button's own.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) { UpdateDefaultLook(); });
}

TssColorBtn::~TssColorBtn()
{
    // The widget's own teardown may still move the focus, when this part of
    // the button is gone.
    disconnect(FFocusWatch);
}

void TssColorBtn::SetBevelWidth(int Value)
{
    // At least one bevel ring is drawn; 0 and negative widths become 1.
    FBevelWidth = std::max(Value, 1);
    update();
}

void TssColorBtn::SetColor2(TColor Value)
{
    FColor2 = Value;
    update();
}

TColor TssColorBtn::LightColor() const
{
    // -1 stands for "not set"; the colour is then worked out from the face at each call and
    // follows a later SetColor.
    return FLightColor == -1 ? ssClrBtnLightOf(FaceColor(), 128) : FLightColor;
}

void TssColorBtn::SetLightColor(TColor Value)
{
    FLightColor = Value;
    update();
}

TColor TssColorBtn::ShadowColor() const
{
    return FShadowColor == -1 ? ssClrBtnShadowOf(FaceColor(), 128) : FShadowColor;
}

void TssColorBtn::SetShadowColor(TColor Value)
{
    FShadowColor = Value;
    update();
}

void TssColorBtn::SetGradation(TssClrBtnGradation Value)
{
    FGradation = Value;
    update();
}

void TssColorBtn::SetColor(TColor c)
{
    TButton::SetColor(c);
    update();
}

int TssColorBtn::DisplayBitsPerPixel() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without a screen the depth counts as 32, which keeps the full colours.
    return s ? s->depth() : 32;
}

TColor TssColorBtn::FaceColor() const
{
    return DisplayBitsPerPixel() < 16 ? clBtnFace : Color();
}

TColor TssColorBtn::EndColor() const
{
    const TColor start = FaceColor();
    if (FGradation == bgNone || DisplayBitsPerPixel() < 16)
        return start;
    // Without a second colour the gradient runs from the button's colour to the adjusted form of
    // that same colour.
    const TssRGB c(FColor2 == -1 ? Color() : FColor2);
    return RGB(ssClrBtnGradientEnd(c.Red), ssClrBtnGradientEnd(c.Green), ssClrBtnGradientEnd(c.Blue));
}

TColor TssColorBtn::GradientColorAt(int Pos) const
{
    const TssRGB s(FaceColor());
    const TssRGB e(EndColor());
    const int span = FGradation == bgVertical ? height() : width();
    // Keeps the division below away from a button without extent.
    if (span <= 0)
        return s.Color();
    // Linear between the ends: from 100 to 200 over a span of 50, position 10 gives 100 + 2 * 10 =
    // 120.
    auto ch = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) / static_cast<double>(span) * Pos)); };
    return RGB(ch(s.Red, e.Red), ch(s.Green, e.Green), ch(s.Blue, e.Blue));
}

void TssColorBtn::DrawFace(QPainter& P)
{
    if (FGradation == bgVertical) {
        for (int y = 0; y <= height(); ++y) {
            P.setPen(ColorToQColor(GradientColorAt(y)));
            P.drawLine(0, y, width(), y);
        }
    } else {
        // bgNone comes here too; its start and end colours are equal, so the lines form a plain
        // face.
        for (int x = 0; x <= width(); ++x) {
            P.setPen(ColorToQColor(GradientColorAt(x)));
            P.drawLine(x, 0, x, height());
        }
    }
}

void TssColorBtn::UpdateDefaultLook()
{
    // The focused button is the default one; with the focus on no button,
    // the button marked Default.
    bool look = hasFocus();
    if (!look && Default) {
        QWidget* f = QApplication::focusWidget();
        // Only another TButton focused in this same window takes the look away; a focus in another
        // window, or none at all, leaves it.
        look = !(f && f->window() == window() && dynamic_cast<TButton*>(f));
    }
    // Every focus change in the application arrives here, so a repaint is asked for only when the
    // look really changes.
    if (look != FIsFocused) {
        FIsFocused = look;
        update();
    }
}

void TssColorBtn::focusInEvent(QFocusEvent* e)
{
    TButton::focusInEvent(e);
    UpdateDefaultLook();
}

void TssColorBtn::focusOutEvent(QFocusEvent* e)
{
    TButton::focusOutEvent(e);
    UpdateDefaultLook();
}

void TssColorBtn::changeEvent(QEvent* e)
{
    TButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        update();
}

void TssColorBtn::DrawCaption(QPainter& P, const TFont& Font, TColor TextColor, TRect R, int Offset)
{
    const QFont f = Font.ToQFont();
    P.setFont(f);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextExpandTabs;
    // Measured 2 pixels narrower than R, the width left for drawing below, so that both wrap the
    // words alike. Only the height is used: R from 0 to 40 with text 16 high gives Top 12 and
    // Bottom 28.
    const QRect measureIn(R.Left, R.Top, R.Width() - 2, R.Height() - 2);
    const QRect measured = P.boundingRect(measureIn, flags, Caption());
    const int centre = (R.Top + R.Bottom) / 2;
    R.Left += 1;
    R.Right -= 1;
    R.Top = centre - measured.height() / 2;
    R.Bottom = R.Top + measured.height();
    R = TRect(R.Left + Offset, R.Top + Offset, R.Right + Offset, R.Bottom + Offset);
    P.setPen(ColorToQColor(TextColor));
    P.drawText(R.ToQRect(), flags, Caption());
}

void TssColorBtn::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    const bool lowColour = DisplayBitsPerPixel() < 16;
    const TColor face = FaceColor();
    DrawFace(P);
    TRect r(0, 0, width(), height());
    const bool focused = hasFocus();
    if (FIsFocused || focused) {
        P.setPen(ColorToQColor(ssClrBtnShadowOf(face, 192)));
        P.setBrush(Qt::NoBrush);
        // A one-pixel pen makes drawRect cover one pixel more than the size given, hence the - 1.
        P.drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    const bool pressed = isDown();
    const TColor topColor = pressed ? ShadowColor() : LightColor();
    const TColor bottomColor = pressed ? LightColor() : ShadowColor();
    // The classic 3-D frame, one ring per bevel pixel.
    {
        // fr names the outermost pixels themselves, one less than r at the right and bottom, and
        // the 1 is added back after the rings. With r from 0 to 80 and a bevel of 2, Right goes
        // from 79 to 77 and r ends up as 2 to 78.
        TRect fr(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
        for (int i = 0; i < FBevelWidth; ++i) {
            P.setPen(ColorToQColor(topColor));
            P.drawLine(fr.Left, fr.Bottom, fr.Left, fr.Top);
            P.drawLine(fr.Left, fr.Top, fr.Right, fr.Top);
            P.setPen(ColorToQColor(bottomColor));
            P.drawLine(fr.Right, fr.Top, fr.Right, fr.Bottom);
            P.drawLine(fr.Right, fr.Bottom, fr.Left - 1, fr.Bottom);
            fr = TRect(fr.Left + 1, fr.Top + 1, fr.Right - 1, fr.Bottom - 1);
        }
        r = TRect(fr.Left, fr.Top, fr.Right + 1, fr.Bottom + 1);
    }
    TFont font = Font();
    if (lowColour)
        font.Color = clWindowText;
    if (FIsFocused && focused) {
        r = TRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
        const TColor fc = ColorToRGB(font.Color);
        // The mark takes the inverse of the text colour: black text gives white dots.
        QPen pen(ColorToQColor(0xFFFFFF & ~fc), 1, Qt::DotLine);
        P.setPen(pen);
        P.setBrush(Qt::NoBrush);
        P.drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    }
    // Moves the caption 2 pixels right and down without changing its size, so it sinks with the
    // swapped bevel.
    if (pressed)
        r = TRect(r.Left + 2, r.Top + 2, r.Right + 2, r.Bottom + 2);
    TColor textColor = font.Color;
    if (!isEnabled()) {
        // The light copy goes first, one pixel right and down; the shadow-coloured caption drawn
        // over it then looks engraved.
        DrawCaption(P, font, ssClrBtnLightOf(face, 128), TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1), 0);
        textColor = ssClrBtnShadowOf(face, 64);
    }
    DrawCaption(P, font, textColor, r, 0);
}
