/*
 * Checks that a line break in the caption turns a check box or radio button into several lines
 * starting at the top, and that a single line is centred again. Where the text stands is read from
 * the painted picture.
 */
#include "controls/ssCheckBox.h"
#include "support/WidgetFixture.h"

#include <QImage>

// Counts how often the window style was built.
template <class TButton>
class CbxProbe : public TButton {
public:
    using TButton::TButton;
    // The counter is a member of a base that depends on the template parameter, so it is reached
    // through this.
    int Recreations() const { return this->FRecreations; }
};

class CheckBox : public WidgetFixture {};

// The topmost row with dark (text) pixels right of the mark.
static int cbxFirstTextRow(QWidget* w)
{
    // The first 24 columns are left out because the mark is drawn there; -1 means no dark pixel
    // was found.
    const QImage img = w->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 24; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 100)
                return y;
    return -1;
}

TEST_F(CheckBox, CaptionWithLineBreakShowsSeveralLinesFromTheTop)
{
    CbxProbe<TssCheckBox> box;
    box.resize(160, 60);
    box.SetCaption(QStringLiteral("一行目\r\n二行目"));
    EXPECT_TRUE(box.MultiLine());
    EXPECT_EQ(box.Caption(), QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(box.text(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(box.VAlignment(), vaTop);
    const int top = cbxFirstTextRow(&box);
    // Without this check a missing text, -1, would pass the next one.
    EXPECT_GE(top, 0);
    EXPECT_LT(top, 8) << "the first line stands at the top";
    EXPECT_GT(box.sizeHint().height(), 2 * box.fontMetrics().height() - 2);

    const int before = box.Recreations();
    box.SetCaption(QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(box.Recreations(), before) << "the same caption does not re-create the window";

    box.SetCaption(QStringLiteral("一行"));
    EXPECT_FALSE(box.MultiLine());
    // Going back to one line changes the window style, which costs exactly one more re-creation.
    EXPECT_EQ(box.Recreations(), before + 1);
    EXPECT_GT(cbxFirstTextRow(&box), 8) << "a single line is centred again";
}

TEST_F(CheckBox, RadioButtonIsTheTwin)
{
    CbxProbe<TssRadioButton> a;
    a.resize(160, 60);
    a.SetCaption(QStringLiteral("上\r下"));
    EXPECT_TRUE(a.MultiLine());
    EXPECT_EQ(a.text(), QStringLiteral("上\n下"));
    EXPECT_LT(cbxFirstTextRow(&a), 8);
    bool clicked = false;
    a.OnClick = [&](TObject*) { clicked = true; };
    a.click();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(a.Checked());
}
