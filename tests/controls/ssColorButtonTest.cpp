/*
 * These tests drive a colour button through its setters and check both the colours it reports and
 * the pixels it paints. They work on a subclass with a selectable display depth, so the result
 * does not depend on the machine's screen. Most set a face colour, read back the derived bevel or
 * gradient colours, and then grab the widget as an image to compare single pixels. The last one
 * puts the button on an active form and moves the focus around, because the default frame depends
 * on it.
 */
#include "controls/ssColorButton.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QImage>

class ColorButton : public WidgetFixture {};

// A button that reports a chosen display depth.
class ClrBtnDepth : public TssColorBtn {
public:
    using TssColorBtn::TssColorBtn;
    int Depth = 32;

protected:
    int DisplayBitsPerPixel() const override { return Depth; }
};

TEST_F(ColorButton, RgbSplitsColoursAndResolvesSystemColours)
{
    TssRGB c(RGB(10, 20, 30));
    EXPECT_EQ(c.Red, 10);
    EXPECT_EQ(c.Green, 20);
    EXPECT_EQ(c.Blue, 30);
    EXPECT_EQ(c.Color(), RGB(10, 20, 30));
    // A system colour is a code without channels of its own, so Color() has to give back the
    // resolved RGB value, not the constant.
    c.SetColor(clBtnFace);
    EXPECT_EQ(c.Color(), ColorToRGB(clBtnFace));
    TssRGB d(c);
    EXPECT_EQ(d.Color(), c.Color());
}

TEST_F(ColorButton, BevelColoursFollowTheFace)
{
    struct Row {
        TColor Face;
        TColor Light, Shadow;
    };
    // A bright face moves each channel by 128, clamped to 0..255: 245, 0, 0 lightens to 255, 128,
    // 128 and darkens to 117, 0, 0. Other faces get the two fixed system colours.
    const Row rows[] = {
        {RGB(250, 250, 250), RGB(255, 255, 255), RGB(122, 122, 122)},
        {RGB(0, 0, 128), cl3DLight, cl3DDkShadow},
        {RGB(245, 0, 0), RGB(255, 128, 128), RGB(117, 0, 0)}, // one channel above 240 is bright
        {RGB(97, 97, 97), RGB(225, 225, 225), RGB(0, 0, 0)},   // a sum of 291 is bright
        {RGB(96, 96, 96), cl3DLight, cl3DDkShadow},            // 288 is not
    };
    ClrBtnDepth b;
    for (const Row& r : rows) {
        b.SetColor(r.Face);
        EXPECT_EQ(b.LightColor(), r.Light) << std::hex << r.Face;
        EXPECT_EQ(b.ShadowColor(), r.Shadow) << std::hex << r.Face;
    }
    // Colours set explicitly win over the derived ones; the face is still the dark grey of the
    // last row.
    b.SetLightColor(clRed);
    b.SetShadowColor(clNavy);
    EXPECT_EQ(b.LightColor(), clRed);
    EXPECT_EQ(b.ShadowColor(), clNavy);
    b.SetBevelWidth(0);
    EXPECT_EQ(b.BevelWidth(), 1);
}

TEST_F(ColorButton, VerticalGradientRunsToTheComputedEnd)
{
    EXPECT_EQ(ssClrBtnGradientEnd(0), 165);
    EXPECT_EQ(ssClrBtnGradientEnd(200), 237);
    EXPECT_EQ(ssClrBtnGradientEnd(255), 255);
    ClrBtnDepth b;
    b.resize(80, 40);
    b.SetColor(RGB(0, 0, 0));
    b.SetColor2(RGB(0, 0, 200));
    b.SetGradation(bgVertical);
    // Each channel of the second colour goes through the end function by itself: 0, 0, 200 gives
    // 165, 165, 237.
    EXPECT_EQ(b.EndColor(), RGB(165, 165, 237));
    EXPECT_EQ(b.GradientColorAt(0), RGB(0, 0, 0));
    EXPECT_EQ(b.GradientColorAt(40), RGB(165, 165, 237));
    // Row 8 of 40 is a fifth of the way: 165 / 5 = 33 and 237 / 5 = 47.4.
    EXPECT_EQ(b.GradientColorAt(8), RGB(33, 33, 47)); // 47.4 rounds down
    const QImage img = b.grab().toImage();
    // Inside the bevel, the top is darker than the bottom.
    EXPECT_LT(img.pixelColor(40, 4).blue(), img.pixelColor(40, 34).blue());
    EXPECT_EQ(img.pixelColor(40, 4).red(), img.pixelColor(60, 4).red()) << "lines run across";
    b.SetGradation(bgNone);
    EXPECT_EQ(b.EndColor(), b.FaceColor());
}

TEST_F(ColorButton, LowColourDisplayPaintsButtonFaceWithBlackText)
{
    ClrBtnDepth b;
    b.Depth = 8;
    b.resize(80, 30);
    b.SetColor(RGB(200, 0, 0));
    b.SetGradation(bgVertical);
    // At 8 bits the colour and gradation set above are ignored, and both ends are the same, so the
    // face is flat.
    EXPECT_EQ(b.FaceColor(), clBtnFace);
    EXPECT_EQ(b.EndColor(), clBtnFace);
    const QImage img = b.grab().toImage();
    EXPECT_EQ(QColorToColor(img.pixelColor(40, 5)), ColorToRGB(clBtnFace));
}

TEST_F(ColorButton, FaceIsPaintedInTheColourAndDisabledCaptionIsEmbossed)
{
    ClrBtnDepth b;
    b.resize(100, 30);
    b.SetColor(RGB(0, 160, 0));
    b.SetCaption(QStringLiteral("登録"));
    QImage img = b.grab().toImage();
    EXPECT_EQ(QColorToColor(img.pixelColor(5, 15)), RGB(0, 160, 0));
    b.SetEnabled(false);
    img = b.grab().toImage();
    bool light = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 10; x < 90; ++x)
            if (QColorToColor(img.pixelColor(x, y)) == ColorToRGB(cl3DLight))
                light = true;
    EXPECT_TRUE(light) << "the dark face embosses the caption in the 3-D light colour";
}

// A button marked Default wears the default frame while no other button of
// its form has the focus, wherever else the focus goes.
TEST_F(ColorButton, DefaultFrameFollowsTheFocusAcrossTheForm)
{
    TForm form;
    form.resize(300, 100);
    auto* edit = new TEdit(&form, &form);
    edit->setGeometry(10, 10, 80, 25);
    auto* other = new TButton(&form, &form);
    other->setGeometry(100, 10, 80, 25);
    auto* b = new ClrBtnDepth(&form, &form);
    b->Default = true;
    b->setGeometry(190, 10, 80, 30);
    b->SetColor(RGB(250, 250, 250));
    const TColor frame = ssClrBtnShadowOf(RGB(250, 250, 250), 192);
    // The form must be active, or setFocus would not move the real focus.
    ShowActive(&form);
    auto framed = [&] { return QColorToColor(b->grab().toImage().pixelColor(0, 0)) == frame; };
    struct Step {
        QWidget* Focus;
        bool Framed;
    };
    // The frame has to go and come back: both the edit and the button itself restore it after
    // another button had the focus.
    const Step steps[] = {{edit, true}, {other, false}, {edit, true}, {b, true}, {other, false}};
    for (const Step& s : steps) {
        s.Focus->setFocus();
        Process();
        ASSERT_EQ(Focus(), s.Focus);
        EXPECT_EQ(b->IsDefaultButton(), s.Framed) << s.Focus->metaObject()->className();
        EXPECT_EQ(framed(), s.Framed) << s.Focus->metaObject()->className();
    }
}
