#include "controls/ssLabel.h"
#include "support/WidgetFixture.h"

class Label : public WidgetFixture {};

TEST_F(Label, SelfPitchSpreadsTheCaptionOverTheWidth)
{
    TssLabel l;
    l.setGeometry(0, 0, 100, 20);
    l.SetCaption(QStringLiteral("氏名"));
    const int textW = l.fontMetrics().horizontalAdvance(QStringLiteral("氏名"));
    l.AlignmentOptions()->SetSelfPitch(true);
    EXPECT_EQ(l.Pitch(), 100 - textW);
    const std::vector<int> lefts = l.CharLefts(QStringLiteral("氏名"), TRect(0, 0, 100, 20));
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_EQ(lefts[1] + l.fontMetrics().horizontalAdvance(QStringLiteral("名")), 100) << "the last character ends at the right edge";
}

TEST_F(Label, SelfPitchRemainderGoesToTheMiddleCharacters)
{
    TssLabel l;
    const QString s = QStringLiteral("ABCDE");
    int w = 0;
    for (QChar c : s)
        w += l.fontMetrics().horizontalAdvance(c);
    // A width that leaves 3 pixels over after an even pitch of 10.
    l.setGeometry(0, 0, w + 4 * 10 + 3, 20);
    l.SetCaption(s);
    l.AlignmentOptions()->SetSelfPitch(true);
    const std::vector<int> lefts = l.CharLefts(s, TRect(0, 0, l.width(), 20));
    ASSERT_EQ(lefts.size(), 5u);
    const QFontMetrics fm = l.fontMetrics();
    std::vector<int> extra;
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        extra.push_back(lefts[static_cast<std::size_t>(i)] - x);
        x = lefts[static_cast<std::size_t>(i)] + fm.horizontalAdvance(s.at(i)) + 10;
    }
    EXPECT_EQ(extra, std::vector<int>({0, 1, 1, 1, 0}));
    EXPECT_EQ(lefts[4] + fm.horizontalAdvance(QLatin1Char('E')), l.width());
}

TEST_F(Label, WordWrapBreaksInsideAWord)
{
    TssLabel l;
    l.SetWordWrap(true);
    l.SetCaption(QStringLiteral("abcdefghij\r\nxy"));
    const int w = l.fontMetrics().horizontalAdvance(QStringLiteral("abcd"));
    QStringList lines;
    l.GetWrappedLines(lines, TRect(0, 0, w, 100));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("abcd"));
    EXPECT_EQ(lines.last(), QStringLiteral("xy"));
    EXPECT_EQ(lines.join(QString()), QStringLiteral("abcdefghijxy"));
}

TEST_F(Label, RectMovesWithoutRefreshAndEdgesRefreshTheOwner)
{
    TssRect r(5, 5, 15, 15);
    r.Move(10, 20);
    EXPECT_EQ(r.Rect(), TRect(10, 20, 20, 30));
    QWidget owner;
    TssRect o(&owner);
    o.doRefresh = true;
    o.SetSize(1, 2, 3, 4);
    EXPECT_EQ(o.Refreshes(), 4);
    o.Shift(1, 1);
    o.Grow(2, 2);
    EXPECT_EQ(o.Refreshes(), 4);
    EXPECT_EQ(o.Rect(), TRect(2, 3, 6, 7));
    EXPECT_EQ(o.Width(), 4);
}

TEST_F(Label, PanelShowsTheAmpersandLiterallyOnRequest)
{
    TssPanel p;
    p.SetCaption(QStringLiteral("A&B"));
    EXPECT_EQ(p.PaintedCaption(), QStringLiteral("AB"));
    p.SetShowAccelChar(false);
    EXPECT_EQ(p.PaintedCaption(), QStringLiteral("A&B"));
    int painted = 0;
    p.OnPaint = [&](TObject*) { ++painted; };
    p.resize(80, 20);
    p.grab();
    EXPECT_GE(painted, 1);
}
