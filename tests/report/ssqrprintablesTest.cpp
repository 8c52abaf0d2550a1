// Layout rules of the text printables: wrapping, line placement, stretch
// factors, the automatic stretch search, zoom fonts and masks.
#include "platform/db/FDMemTable.h"
#include "report/ssqrprintables.h"
#include "util/ssStrUtils.h"

#include <QDate>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace ssqrprintables_test {

// Every character (code point) 10 units wide.
int Width10(const QString& s)
{
    return static_cast<int>(s.toUcs4().size()) * 10;
}

// Counts code points rather than QChars, so a surrogate pair adds 1 to a line's length, in step
// with Width10, which gives it one width of 10.
QList<int> LineLengths(const QStringList& lines)
{
    QList<int> out;
    for (const QString& l : lines)
        out << static_cast<int>(l.toUcs4().size());
    return out;
}

// One row of the wrap table: a paragraph of Chars identical letters, and the code-point length of
// each line it must break into.
struct WrapCase {
    int Chars;
    QList<int> Expected;
};

TEST(ssQRPrintablesWrap, ChunkRuleSplitsAsTheEngineDoes)
{
    // The split depends on what is left over. With Width10 a tenth letter reaches 100, so a line
    // normally closes after 9, yet a rest of 10 stays whole and a rest of 11 gives 10 and 1. Hence
    // 20 takes 9, leaves 11 and ends as 9, 10, 1, while 25 takes 9, leaves 16 and ends as 9, 9, 7.
    const WrapCase cases[] = {
        {1, {1}}, {9, {9}}, {10, {10}}, {11, {10, 1}}, {20, {9, 10, 1}}, {25, {9, 9, 7}}, {30, {9, 9, 9, 3}},
    };
    // Both modes must agree here because no single letter is as wide as the control. They part
    // only for a wider one, which CharacterWiderThanTheControl covers.
    for (bool task : {false, true}) {
        for (const WrapCase& c : cases) {
            QStringList lines;
            ssQRWrapParagraph(QString(c.Chars, QLatin1Char('A')), 100, task, Width10, lines);
            EXPECT_EQ(LineLengths(lines), c.Expected) << c.Chars << " characters, task " << task;
        }
    }
}

TEST(ssQRPrintablesWrap, ZeroWidthGivesNoLineAndAnEmptyParagraphOneLine)
{
    QStringList lines;
    ssQRWrapParagraph(QStringLiteral("ABC"), 0, false, Width10, lines);
    EXPECT_TRUE(lines.isEmpty());
    // The list is still empty from the check above, so the one empty line expected next can only
    // come from this call.
    ssQRWrapParagraph(QString(), 100, false, Width10, lines);
    EXPECT_EQ(lines, QStringList{QString()});
}

TEST(ssQRPrintablesWrap, SurrogatePairIsNeverSplit)
{
    const QString pair = QString::fromUcs4(U"\U00020B9F"); // 𠮟, outside the BMP
    // Eleven code points but twelve UTF-16 units. Width10 measures 110, so the text must break as
    // 10 and 1 like the 11-letter row of the chunk rule, with the pair as the tenth character,
    // right at the break.
    const QString text = QString(9, QLatin1Char('a')) + pair + QStringLiteral("b");
    for (bool task : {false, true}) {
        QStringList lines;
        ssQRWrapParagraph(text, 100, task, Width10, lines);
        // An assertion rather than an expectation, since the next checks index lines[0] and
        // lines[1] and would read past the end of a shorter list.
        ASSERT_EQ(lines.size(), 2) << task;
        EXPECT_EQ(lines[0], QString(9, QLatin1Char('a')) + pair) << task;
        EXPECT_EQ(lines[1], QStringLiteral("b")) << task;
        // A line ending in a high surrogate would leave its low half at the start of the next
        // line, and neither half is a character by itself. The empty check comes first because
        // back() needs at least one character.
        for (const QString& l : lines)
            EXPECT_FALSE(!l.isEmpty() && l.back().isHighSurrogate()) << "line ends inside a pair";
    }
}

TEST(ssQRPrintablesWrap, CharacterWiderThanTheControl)
{
    // 'W' is 150 wide in a control 100 wide.
    auto width = [](const QString& s) {
        int w = 0;
        for (QChar c : s)
            w += c == QLatin1Char('W') ? 150 : 10;
        return w;
    };
    QStringList task;
    ssQRWrapParagraph(QStringLiteral("W"), 100, true, width, task);
    EXPECT_EQ(task, (QStringList{QStringLiteral("W"), QString()})) << "qrTask keeps it alone on its line";
    QStringList normal;
    ssQRWrapParagraph(QStringLiteral("W"), 100, false, width, normal);
    EXPECT_EQ(normal, (QStringList{QString(), QString()})) << "qrNormal drops it, leaving an empty line";
    QStringList mid;
    // The text gathered before the wide character is closed as a line of its own. The W then
    // yields the same two empty lines as it does alone in this mode.
    ssQRWrapParagraph(QStringLiteral("abW"), 100, false, width, mid);
    EXPECT_EQ(mid, (QStringList{QStringLiteral("ab"), QString(), QString()}));
}

// ---- line placement (device pixels) ----------------------------------------

// Half-width characters 10 wide, full-width 20.
int WidthHalfFull(const QString& s)
{
    // Adds up the units that ssQRLineUnits yields instead of single QChars, so a character stored
    // as several QChars can be measured as one. "A漢B" comes to 10 + 20 + 10 = 40.
    int w = 0;
    for (const QString& u : ssQRLineUnits(s))
        w += IsZenkakuString(u) ? 20 : 10;
    return w;
}

// Keeps the left edges in piece order, so comparing the list checks the number of pieces as well
// as their positions.
QList<int> PieceXs(const TssQRLineLayout& L)
{
    QList<int> xs;
    for (const TssQRTextPiece& p : L.Pieces)
        xs << p.X;
    return xs;
}

// Widths that differ by character, as a proportional font's do: each
// chunk ends just before the first prefix that reaches the width, the same
// split whether every prefix is measured or only some.
TEST(ssQRPrintablesWrap, ProportionalWidthsSplitBeforeThePrefixThatReachesTheWidth)
{
    const auto width = [](const QString& s) {
        // The constant 3 makes widths non-additive: "W" is 20 and "WW" is 37, not 40. Code that
        // summed separately measured characters would therefore split differently from code that
        // measures whole prefixes, and these rows would show it.
        int w = 3;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            w += u == u'W' ? 17 : u == u'i' ? 4 : u >= 0x3000 ? 20 : c.isLowSurrogate() ? 0 : 10;
        }
        return w;
    };
    struct Case {
        const char16_t* Text;
        int Width;
        bool Task;
        QList<int> Lengths; // UTF-16 units of each line
    };
    // Reaching the width is enough to split. In the first row "WiWi" measures 3 + 17 + 4 + 17 + 4
    // = 45 and the next W makes 62, past 57, so lines hold 4. In the mixed text at width 40, "品W"
    // is 3 + 20 + 17 = 40 exactly, so 品 stands alone as the third line. A run of i fits 13 times,
    // 3 + 52 = 55, as a fourteenth makes 59.
    const Case cases[] = {
        {u"WiWiWiWiWiWiWiWiWiWiWiWiWi", 57, false, {4, 4, 4, 4, 4, 4, 2}},
        {u"WiWiWiWiWiWiWiWiWiWiWiWiWi", 40, true, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {u"商品名称テスト商品名称テスト商品名称テスト", 57, false, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
        {u"abc商品WWWiiii名称 1234567890", 40, false, {3, 1, 1, 2, 5, 1, 2, 3, 3, 3, 1}},
        {u"abc商品WWWiiii名称 1234567890", 57, true, {4, 2, 6, 3, 5, 5}},
        {u"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 57, false, {13, 13, 13, 9}},
        {u"WW", 57, false, {2}},
        {u"a\U00020B9Fb\U00020B9F\U00020B9FccccWWWW商品", 40, false, {1, 1, 1, 1, 0, 3, 2, 2, 2, 1}},
        {u"a\U00020B9Fb\U00020B9F\U00020B9FccccWWWW商品", 40, true, {1, 1, 1, 1, 2, 3, 2, 2, 2, 1}},
        {u"a\U00020B9Fb\U00020B9F\U00020B9FccccWWWW商品", 57, true, {3, 3, 3, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        ssQRWrapParagraph(QString::fromUtf16(c.Text), c.Width, c.Task, width, lines);
        QList<int> lengths;
        // QString::size() counts UTF-16 units, as the expected lengths do, so LineLengths with its
        // code points can't be used here.
        for (const QString& l : lines)
            lengths << static_cast<int>(l.size());
        EXPECT_EQ(lengths, c.Lengths) << QString::fromUtf16(c.Text).toStdString() << " " << c.Width << " task " << c.Task;
    }
}

TEST(ssQRPrintablesLine, PitchAndAlignmentPositions)
{
    // X is the anchor named by Align: the left edge, the centre or the right edge of the line.
    struct Case {
        const char16_t* Line;
        TAlignment Align;
        int X;
        int Pitch;
        QList<int> Expected;
        TssQRLineMode Mode;
    };
    // With a pitch each character advances by its width plus the pitch, 10 + 2 = 12, so ABC takes
    // 36. It starts at 200 - 36 = 164 when right-aligned and at 100 - 18 = 82 when centred.
    // Without a pitch the text stays one piece: ABC starts at 200 - 30 = 170 and ABCD at 100 - 20
    // = 80.
    const Case cases[] = {
        // Pitch 2 right-aligned at 200: the last character ends one pitch before 200.
        {u"ABC", TAlignment::taRightJustify, 200, 2, {164, 176, 188}, TssQRLineMode::lmPerChar},
        {u"ABC", TAlignment::taLeftJustify, 0, 2, {0, 12, 24}, TssQRLineMode::lmPerChar},
        {u"ABC", TAlignment::taCenter, 100, 2, {82, 94, 106}, TssQRLineMode::lmPerChar},
        // No pitch: one piece, anchored by the alignment.
        {u"ABC", TAlignment::taRightJustify, 200, 0, {170}, TssQRLineMode::lmPlain},
        {u"ABCD", TAlignment::taCenter, 100, 0, {80}, TssQRLineMode::lmPlain},
        {u"漢字", TAlignment::taLeftJustify, 5, 0, {5}, TssQRLineMode::lmPlain},
    };
    for (const Case& c : cases) {
        TssQRLineParams P;
        P.X = c.X;
        P.CanvasAlign = c.Align;
        P.CharExtra = c.Pitch;
        P.Pitch = c.Pitch;
        P.AutoHori = false;
        // The trailing 10 and 20 are the same half-width and full-width sizes that WidthHalfFull
        // reports. Change them together, or the measured widths and these arguments describe
        // different fonts.
        const TssQRLineLayout L = ssQRLayoutLine(QString::fromUtf16(c.Line), P, WidthHalfFull, 10, 20);
        EXPECT_EQ(L.Mode, c.Mode) << QString::fromUtf16(c.Line).toStdString();
        EXPECT_EQ(PieceXs(L), c.Expected) << QString::fromUtf16(c.Line).toStdString();
    }
    // Right-aligned with pitch 2: last character's right edge = X - pitch.
    TssQRLineParams P;
    P.X = 200;
    P.CanvasAlign = TAlignment::taRightJustify;
    P.CharExtra = P.Pitch = 2;
    const TssQRLineLayout L = ssQRLayoutLine(QStringLiteral("ABC"), P, WidthHalfFull, 10, 20);
    // The last piece starts at 188 and is 10 wide, so it ends at 198. The pitch is kept after the
    // last character too, not just between characters.
    EXPECT_EQ(L.Pieces.back().X + 10, 198);
}

TEST(ssQRPrintablesLine, SelfPitchSpreadsOverTheBox)
{
    TssQRLineParams P;
    P.X = 0;
    P.BoxWidth = 100;
    // Spreading derives the gaps from BoxWidth instead of a given pitch. For two characters the
    // second starts at the box width less its own width: 100 - 10 = 90 for half-width and 100 - 20
    // = 80 for full-width.
    P.Spreading = true;
    // Two characters: first at the left edge, second ends at the right edge.
    EXPECT_EQ(PieceXs(ssQRLayoutLine(QStringLiteral("AB"), P, WidthHalfFull, 10, 20)), (QList<int>{0, 90}));
    EXPECT_EQ(PieceXs(ssQRLayoutLine(QStringLiteral("漢字"), P, WidthHalfFull, 10, 20)), (QList<int>{0, 80}));
    // One character is centred.
    EXPECT_EQ(PieceXs(ssQRLayoutLine(QStringLiteral("A"), P, WidthHalfFull, 10, 20)), (QList<int>{45}));
    // Five characters in 100: gaps of 12 with the remainder of 2 placed by the rule.
    const TssQRLineLayout five = ssQRLayoutLine(QStringLiteral("ABCDE"), P, WidthHalfFull, 10, 20);
    // Only the two ends are pinned. The three positions between them, which depend on where the
    // remainder of 2 goes, are left unchecked.
    EXPECT_EQ(five.Pieces.front().X, 0);
    EXPECT_EQ(five.Pieces.back().X + 10, 100) << "the last character ends at the right edge";
}

TEST(ssQRPrintablesLine, HalfFontPitchPlacesOnAHalfWidthGrid)
{
    TssQRLineParams P;
    P.X = 0;
    P.BoxWidth = 100;
    P.Spreading = true;
    P.HalfPitch = true;
    // The expected positions come from the box and not from this 3. "A漢B" fills four half-width
    // cells, 40 in all, and the 60 left over three gaps makes 20 each, so B starts at 90 and ends
    // at the box edge, 100.
    P.CharExtra = 3; // the self pitch the label's accessor set
    // Cells of 30 (10 + gap 20): A at cell 0, 漢 over cells 1 and 2, B at cell 3.
    EXPECT_EQ(PieceXs(ssQRLayoutLine(QStringLiteral("A漢B"), P, WidthHalfFull, 10, 20)), (QList<int>{0, 30, 90}));
}

// ---- fonts and stretching --------------------------------------------------

TEST(ssQRPrintablesStretch, DivisionRuleAndFixedFonts)
{
    // The division rounds toward positive infinity: an inexact positive result goes up, an inexact
    // negative one loses its fraction, and an exact one stays.
    EXPECT_EQ(ssQRStretchDiv(1280, 200), 7);   // 6.4 goes up
    EXPECT_EQ(ssQRStretchDiv(-1280, 200), -6); // -6.4 goes toward zero
    EXPECT_EQ(ssQRStretchDiv(1200, 200), 6);
    TFont f;
    f.SetSize(12); // 16 pixels at 96 per inch
    // 12 points are 12 * 96 / 72 = 16 pixels, and the height is stored negative. Every height and
    // width expected below is worked out from this 16, so the test stops here if it differs.
    ASSERT_EQ(f.Height(), -16);
    // The arguments are the vertical rate, then the horizontal one. 200 percent doubles the height
    // to 32, while the width stays at 16 / 2 = 8 because it comes from the unstretched height.
    const TssQRLogFont tall = ssQRFixedStretchFont(f, 200, 100);
    EXPECT_EQ(tall.Height, -32);
    EXPECT_EQ(tall.Width, -8) << "each half-width character as wide as half the unstretched height";
    const TssQRLogFont narrow = ssQRFixedStretchFont(f, 100, 80);
    EXPECT_EQ(narrow.Height, -16);
    // -16 * 80 = -1280, and over 200 that is -6.4, the very case checked above, which becomes -6.
    EXPECT_EQ(narrow.Width, -6);
    // The stretch follows from the whole-pixel width, so it is 6 / 8 = 75 rather than the
    // requested 80. For the tall font it is 8 against half of 32, which is 50.
    EXPECT_EQ(ssQRToQFont(narrow).stretch(), 75);
    EXPECT_EQ(ssQRToQFont(tall).stretch(), 50);
    EXPECT_EQ(ssQRToQFont(tall).pixelSize(), 32);
    // The stretched font really measures narrower.
    const QString text = QStringLiteral("請求書ABC123");
    const int natural = ssQRLogTextWidth(TssQRLogFont{f, 0, 0}, text);
    const int compressed = ssQRLogTextWidth(ssQRFixedStretchFont(f, 100, 50), text);
    // The band from 40 to 60 percent around the requested 50 leaves room for pixel rounding and
    // for whichever font the machine supplies.
    EXPECT_LT(compressed, natural * 6 / 10);
    EXPECT_GT(compressed, natural * 4 / 10);
}

// The widths and heights a report measures again and again are those of a
// freshly built font, whichever fonts were measured in between (more than
// are kept at once).
TEST(ssQRPrintablesStretch, MeasuredAgainAsAFreshFontMeasures)
{
    // Figures are added up from their characters' advances: they too must
    // measure as the shaped text, at every size and stretch.
    const QStringList texts = {QStringLiteral("請求書ABC123"), QStringLiteral("iiii"), QStringLiteral("WWWW"), QString(),
                               QStringLiteral("1,234,567"), QStringLiteral("-98,765,432"), QStringLiteral("12.5"),
                               QStringLiteral("-0.3"), QStringLiteral("*"), QStringLiteral("****"),
                               QStringLiteral("100.0%"), QStringLiteral("1 1"), QStringLiteral("7"),
                               QStringLiteral("1,111,111,111,111")};
    // Twenty sizes with a plain, a compressed and a bold font each give 60 fonts. The compression
    // rate moves with the size, from 56 to 75 percent, so no two compressed fonts share a rate.
    std::vector<TssQRLogFont> fonts;
    for (int size = 6; size < 26; ++size) {
        TFont f;
        f.SetSize(size);
        fonts.push_back(TssQRLogFont{f, 0, 0});
        fonts.push_back(ssQRFixedStretchFont(f, 100, 50 + size));
        f.Style = TFontStyles() << fsBold;
        fonts.push_back(TssQRLogFont{f, 0, 0});
    }
    // The second round asks for each font again after the 59 others have been measured, so a kept
    // result that was dropped or mixed up with another font's would show.
    for (int round = 0; round < 2; ++round) {
        for (const TssQRLogFont& lf : fonts) {
            // Built anew for each font and round and measured directly by Qt, so the reference
            // can't be affected by anything the measuring functions keep.
            const QFontMetrics fresh(ssQRToQFont(lf));
            EXPECT_EQ(ssQRLogTextHeight(lf), fresh.height());
            for (const QString& t : texts)
                EXPECT_EQ(ssQRLogTextWidth(lf, t), fresh.horizontalAdvance(t)) << t.toStdString() << " round " << round;
        }
    }
}

// A caption 120 wide at 10 points, scaled by the font size and the rate.
int MeasureCaption(int base, int size, int wariai, bool built)
{
    // The rate is a reduction: 17 leaves 83 percent and -1 gives 101 percent. While built is false
    // the rate is ignored and only the font size counts.
    const double w = base * size / 10.0 * (built ? (100 - wariai) / 100.0 : 1.0);
    return static_cast<int>(std::lround(w));
}

TEST(ssQRPrintablesStretch, AutomaticSearch)
{
    struct Case {
        const char* Name;
        int Base, Min, Max;
        bool Pitch, Resize;
        int Wariai, FontSize;
        bool AutoPitch;
    };
    // In row one 120 at 17 off is 99.6, rounded to 100, which fits, while 16 off still gives 101.
    // With min 90 the search ends one step past the limit, at 11, though the text is still 107
    // wide. With resize it goes to 9 points, where 108 at 7 off gives 100. Expansion overshoots
    // alike: max 100 ends at -1, and pitch, if allowed, is switched on for the rest.
    const Case cases[] = {
        {"20% too wide, min 80: fits", 120, 80, 100, false, false, 17, 10, false},
        {"min 90 without resize stops at 89%", 120, 90, 100, false, false, 11, 10, false},
        {"min 90 with resize: one point smaller", 120, 90, 100, false, true, 7, 9, false},
        {"short caption, max 100: at most 101%", 80, 100, 100, false, false, -1, 10, false},
        {"short caption with pitch", 80, 100, 100, true, false, -1, 10, true},
        {"exact fit", 100, 100, 100, false, false, 0, 10, false},
    };
    for (const Case& c : cases) {
        TssQRAutoHoriParams P;
        P.Available = 100;
        P.ControlWidth = 100;
        P.MinHoriStretchRate = c.Min;
        P.MaxHoriStretchRate = c.Max;
        P.AutoHoriPitch = c.Pitch;
        P.AutoFontResize = c.Resize;
        // fontSize is both input and output: the search starts from the 10 set here and leaves its
        // chosen size in it, so it must be reset for each row.
        int fontSize = 10, wariai = 0;
        bool autoPitch = false;
        ssQRAutoHoriSearch(P, [&](int s, int w, bool b) { return MeasureCaption(c.Base, s, w, b); }, fontSize, wariai,
                           autoPitch);
        EXPECT_EQ(wariai, c.Wariai) << c.Name;
        EXPECT_EQ(fontSize, c.FontSize) << c.Name;
        EXPECT_EQ(autoPitch, c.AutoPitch) << c.Name;
    }
}

// The design surface's estimate: a 12-point font at 96 pixels an inch (half
// height 8), "８" 16 and "8" 8 pixels wide, ten full-width characters:
// 160 pixels uncompressed. Unlike printing, the rate never passes its limit.
TEST(ssQRPrintablesStretch, DesignSurfaceEstimateStopsAtItsLimits)
{
    // Down is the number of points taken off the font size, and a negative one makes the font
    // larger. Wariai is a reduction in percent, as in the search for printing.
    struct Case {
        const char* Name;
        int Width, Min, Max;
        bool Pitch, Resize;
        int Wariai, Down;
        bool AutoPitch;
    };
    // At 13 off, 160 shrinks to 139.2 and fits 140, while 12 off leaves 140.8. With min 90 it
    // stops at 10 although 144 is still too wide. If resizing is allowed the answer is instead one
    // point less with the rate back at 0. In the last row Down -3 means 15 points, and 160 * 15 /
    // 12 = 200 fills the control exactly.
    const Case cases[] = {
        {"compress until it fits", 140, 80, 100, false, false, 13, 0, false},
        {"stops at exactly 90%", 140, 90, 100, false, false, 10, 0, false},
        {"at the limit a point smaller", 140, 90, 100, false, true, 0, 1, false},
        {"exact fit", 160, 100, 100, false, false, 0, 0, false},
        {"no expansion beyond 100%", 180, 100, 100, false, false, 0, 0, false},
        {"expands to fill", 180, 100, 120, false, false, -1, 0, false},
        {"an overshoot steps back", 170, 100, 120, false, false, 0, 0, false},
        {"the rest as pitch", 180, 100, 100, true, false, 0, 0, true},
        {"larger points to fill", 200, 100, 100, false, true, 0, -3, false},
    };
    for (const Case& c : cases) {
        TssQRDesignStretchParams P;
        P.FontSize = 12;
        P.PixelsPerInch = 96;
        P.WideWidth = 16;
        P.NarrowWidth = 8;
        P.FullCount = 10;
        P.Width = c.Width;
        P.MinHoriStretchRate = c.Min;
        P.MaxHoriStretchRate = c.Max;
        P.AutoHoriPitch = c.Pitch;
        P.AutoFontResize = c.Resize;
        // No row expects 99, so a result the search failed to write would show, even where the
        // right answer is 0.
        int wariai = 99, down = 99;
        bool autoPitch = false;
        ssQRDesignStretchSearch(P, wariai, down, autoPitch);
        EXPECT_EQ(wariai, c.Wariai) << c.Name;
        EXPECT_EQ(down, c.Down) << c.Name;
        EXPECT_EQ(autoPitch, c.AutoPitch) << c.Name;
    }
    // A control too narrow for any size ends at the floor.
    TssQRDesignStretchParams P;
    P.FontSize = 12;
    P.WideWidth = 16;
    P.NarrowWidth = 8;
    P.FullCount = 10;
    P.Width = 1;
    P.MinHoriStretchRate = 95;
    P.AutoFontResize = true;
    int wariai = 0, down = 0;
    bool autoPitch = false;
    ssQRDesignStretchSearch(P, wariai, down, autoPitch);
    // The smallest size is 1 point, so the search may take off at most 11 of the 12.
    EXPECT_EQ(12 - down, 1);
}

TEST(ssQRPrintablesStretch, ResizeStopsAtTheFloor)
{
    TssQRAutoHoriParams P;
    P.Available = 10;
    P.ControlWidth = 10;
    // A minimum of 95 leaves only a few percent of compression, so the search soon has to turn to
    // smaller sizes.
    P.MinHoriStretchRate = 95;
    P.AutoFontResize = true;
    int fontSize = 10, wariai = 0;
    bool autoPitch = false;
    // Never fits: the search must still end.
    ssQRAutoHoriSearch(P, [](int, int, bool) { return 1000; }, fontSize, wariai, autoPitch);
    // The size goes from 10 down to 1 and no lower, although the text still measures 1000 against
    // 10. The rate it ends with is not checked.
    EXPECT_EQ(fontSize, 1);
}

TEST(ssQRPrintablesStretch, OptionSettersIgnoreValuesOutOfRange)
{
    TssStretchOption o;
    // Each value lies outside its setter's range: a minimum above 100, a maximum below 100, and
    // rates of zero and less. The setters neither clamp nor report them, so all four rates must
    // still read 100.
    o.SetMinHoriStretchRate(120);
    o.SetMaxHoriStretchRate(80);
    o.SetVertStretchRate(0);
    o.SetHoriStretchRate(-5);
    EXPECT_EQ(o.MinHoriStretchRate(), 100);
    EXPECT_EQ(o.MaxHoriStretchRate(), 100);
    EXPECT_EQ(o.VertStretchRate(), 100);
    EXPECT_EQ(o.HoriStretchRate(), 100);
    o.SetMinHoriStretchRate(80);
    o.SetMaxHoriStretchRate(130);
    EXPECT_EQ(o.MinHoriStretchRate(), 80);
    EXPECT_EQ(o.MaxHoriStretchRate(), 130);
    EXPECT_TRUE(o.InvalidFlg);
    // Limits for the automatic search don't make the option active by themselves. A fixed rate
    // other than 100 does, as the vertical 200 below shows.
    EXPECT_FALSE(o.Active());
    o.SetVertStretchRate(200);
    EXPECT_TRUE(o.Active());
}

TEST(ssQRPrintablesZoomFont, LongLinesPrintSmaller)
{
    const QString eleven = QString(11, QChar(0x3042)); // 22 bytes
    const QString nine = QString(9, QChar(0x3042));    // 18 bytes
    // Length is counted at two bytes for a full-width character, so 22 exceeds the limit of 20 and
    // the zoom size 7 is used. Nine characters make 18 and keep size 10. Counting QChars would
    // give 11 and miss the limit, and counting UTF-8 bytes would give 27 for the nine and wrongly
    // shrink them.
    EXPECT_EQ(ssQRZoomFontSize(eleven, true, 20, 7, 10), 7);
    EXPECT_EQ(ssQRZoomFontSize(nine, true, 20, 7, 10), 10);
    EXPECT_EQ(ssQRZoomFontSize(eleven, false, 20, 7, 10), 10);
    EXPECT_EQ(ssQRZoomFontSize(eleven, true, 20, 0, 10), 10) << "no zoom size set";

    TssQrZoomFont z;
    z.SetZoom(true);
    z.SetMaxLength(20);
    z.SetFontSize(7);
    EXPECT_TRUE(z.StoredMaxLength());
    // Once zoom is off, the length and the size read 0 and the size no longer counts as stored, so
    // neither setting outlasts the switch.
    z.SetZoom(false);
    EXPECT_EQ(z.MaxLength(), 0);
    EXPECT_EQ(z.FontSize(), 0);
    EXPECT_FALSE(z.StoredFontSize());
}

TEST(ssQRPrintablesZoomFont, AutoZoomFontRestoreFontRoundTrip)
{
    // Zoom and AutoZoom exclude each other: switching one on switches the other off, so the last
    // one set wins.
    TssAutoZoomFont a;
    a.SetZoom(true);
    a.SetAutoZoom(true);
    EXPECT_FALSE(a.Zoom());
    a.SetZoom(true);
    EXPECT_FALSE(a.AutoZoom());

    TssAutoZoomFont src;
    src.RestoreFont.Name = QStringLiteral("ＭＳ 明朝");
    src.RestoreFont.Color = clRed;
    src.RestoreFont.SetSize(14);
    src.RestoreFont.Charset = 1;
    // Bold is set only to show below that the style doesn't survive the round trip.
    src.RestoreFont.Style << fsBold;
    const QStringList stored = src.WriteRestoreFont();
    // The font is stored as a list of seven strings, and reading relies on that layout, so a
    // different count ends the test before anything is read.
    ASSERT_EQ(stored.size(), 7);
    TssAutoZoomFont dst;
    dst.ReadRestoreFont(stored);
    EXPECT_TRUE(dst.isRestoreFontLoaded);
    EXPECT_EQ(dst.RestoreFont.Name, src.RestoreFont.Name);
    EXPECT_EQ(dst.RestoreFont.Color, clRed);
    EXPECT_EQ(dst.RestoreFont.Size(), 14);
    EXPECT_EQ(dst.RestoreFont.Charset, 1);
    EXPECT_FALSE(dst.RestoreFont.Style.Contains(fsBold)) << "the style is not read back";
}

TEST(ssQRPrintablesZoomFont, RestoreFontReadBackKeepsPitch)
{
    struct Case {
        TFontPitch Pitch;
        const char* StoredName;
        // Differs from Pitch in each row, so the check passes only if reading really replaces the
        // pitch. A reader that left it alone would fail all three rows.
        TFontPitch Before; // the reader's pitch before it reads
        const char* Name;
        TColor Color;
        int Size;
        int Charset;
    };
    const Case cases[] = {
        {fpDefault, "fpDefault", fpFixed, "ＭＳ ゴシック", clBlue, 9, 128},
        {fpVariable, "fpVariable", fpDefault, "ＭＳ Ｐ明朝", clRed, 12, 1},
        {fpFixed, "fpFixed", fpVariable, "ＭＳ 明朝", clGreen, 20, 0},
    };
    for (const Case& c : cases) {
        // Adds the row's pitch name to any failure message inside the loop, since most of the
        // checks below don't say which row they belong to.
        SCOPED_TRACE(c.StoredName);
        TssAutoZoomFont src;
        src.RestoreFont.Name = QString::fromUtf8(c.Name);
        src.RestoreFont.Color = c.Color;
        src.RestoreFont.SetSize(c.Size);
        src.RestoreFont.Charset = c.Charset;
        src.RestoreFont.Pitch = c.Pitch;
        src.RestoreFont.Style << fsItalic;
        const QStringList stored = src.WriteRestoreFont();
        ASSERT_EQ(stored.size(), 7);
        // The pitch is the fifth of the seven strings, stored as the name of the constant and not
        // as its number. The size assertion above makes this index valid.
        EXPECT_EQ(stored[4], QLatin1String(c.StoredName)) << "the pitch is written by name";

        TssAutoZoomFont dst;
        dst.RestoreFont.Pitch = c.Before;
        dst.ReadRestoreFont(stored);
        EXPECT_TRUE(dst.isRestoreFontLoaded);
        EXPECT_EQ(dst.RestoreFont.Pitch, c.Pitch);
        EXPECT_EQ(dst.RestoreFont.Name, src.RestoreFont.Name);
        EXPECT_EQ(dst.RestoreFont.Color, c.Color);
        EXPECT_EQ(dst.RestoreFont.Size(), c.Size);
        // Size and height are compared separately, so the pixel height has to come back as well as
        // the point size.
        EXPECT_EQ(dst.RestoreFont.Height(), src.RestoreFont.Height());
        EXPECT_EQ(dst.RestoreFont.Charset, c.Charset);
        EXPECT_FALSE(dst.RestoreFont.Style.Contains(fsItalic)) << "the style is not read back";
        // Copies of the font keep the pitch, and only a fixed one asks for a monospaced face.
        TFont copy;
        // A second way to lose the pitch: Assign has to carry it over as well, and the Qt font is
        // then built from the copy.
        copy.Assign(dst.RestoreFont);
        EXPECT_EQ(copy.Pitch, c.Pitch);
        EXPECT_EQ(copy.ToQFont().fixedPitch(), c.Pitch == fpFixed);
    }
}

// ---- masks ---------------------------------------------------------------------

TEST(ssQRPrintablesMask, ValuesByKindAndMask)
{
    struct Case {
        QVariant Value;
        const char* Mask;
        bool NullSpace;
        const char* Expected;
    };
    // A null number, whether typed or an invalid QVariant, formats like 0 under the mask, so "000"
    // gives 000, unless NullSpace is set, which gives an empty text. A string ignores a numeric
    // mask and comes out unchanged. An empty mask gives the plain value. In the date mask "mm" is
    // the month: March prints as 03.
    const Case cases[] = {
        {QVariant(7), "000", false, "007"},
        {QVariant(123456), "000000", false, "123456"},
        {QVariant(42), "000000", false, "000042"},
        {QVariant(QMetaType(QMetaType::Int), nullptr), "000", false, "000"},
        {QVariant(QMetaType(QMetaType::Int), nullptr), "000", true, ""},
        {QVariant(), "000", false, "000"},
        {QVariant(), "000", true, ""},
        {QVariant(qlonglong(1234567)), "#,##0", false, "1,234,567"},
        {QVariant(3.5), "0.00", false, "3.50"},
        {QVariant(QMetaType(QMetaType::Double), nullptr), "0.0", true, ""},
        {QVariant(QStringLiteral("ABC")), "000", false, "ABC"},
        {QVariant(QDate(2024, 3, 5)), "yyyy/mm/dd", false, "2024/03/05"},
        {QVariant(7), "", false, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ssQRFormatMaskedValue(c.Value, QString::fromLatin1(c.Mask), c.NullSpace), QString::fromLatin1(c.Expected))
            << c.Mask << " " << c.Value.toString().toStdString();
}

TEST(ssQRPrintablesMask, FieldOfAMemoryTable)
{
    TFDMemTable t;
    t.FieldDefs << "CODE" << "NOTE" << "MEMO";
    t.CreateDataSet();
    t.Append();
    t.FieldByName("CODE")->AsInteger = 7;
    t.FieldByName("NOTE")->AsString = QStringLiteral("品名");
    // The columns are all declared by name alone. MEMO differs by holding a byte array, and its
    // two lines are separated by CR LF.
    t.FieldByName("MEMO")->SetValue(QByteArray("line1\r\nline2"));
    t.Post();
    // Both are outputs of ssQRDBTextCaption: memo tells whether the field is treated as a memo,
    // and lines then receives its text.
    bool memo = false;
    QStringList lines;
    EXPECT_EQ(ssQRDBTextCaption(t.FieldByName("CODE"), QStringLiteral("000"), false, memo, lines), QStringLiteral("007"));
    EXPECT_FALSE(memo);
    // A text field passes the numeric mask unchanged, like the plain string in the table of masks.
    EXPECT_EQ(ssQRDBTextCaption(t.FieldByName("NOTE"), QStringLiteral("000"), false, memo, lines), QStringLiteral("品名"));
    // A null field pointer is accepted and gives an empty caption.
    EXPECT_EQ(ssQRDBTextCaption(nullptr, QStringLiteral("000"), false, memo, lines), QString());
    // For a memo the returned caption is empty and the text arrives through lines, so a caller
    // must look at the flag before using the result. The whole CR LF goes at the split, with no CR
    // left at the end of "line1".
    EXPECT_EQ(ssQRDBTextCaption(t.FieldByName("MEMO"), QString(), false, memo, lines), QString());
    EXPECT_TRUE(memo);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("line1"), QStringLiteral("line2")}));
}

// ---- dotted lines ---------------------------------------------------------------

TEST(ssQRPrintablesShape, DottedLineGeometry)
{
    // X 0 to 100, dots 10 long, gaps 5: seven dots from 0, 15, ... 90; the last covers 90..99.
    const auto dots = ssQRDotQuads(TssQRShapeType::qrsHorLine, 0, 50, 100, 50, 1, 10, 5);
    // Starts are 10 + 5 = 15 apart. The seventh dot begins at 90 and an eighth would begin at 105,
    // beyond the end at 100.
    ASSERT_EQ(dots.size(), 7u);
    for (std::size_t i = 0; i < dots.size(); ++i)
        EXPECT_EQ(dots[i][0].X, static_cast<int>(i) * 15);
    // Corner coordinates are inclusive: a dot 10 long from 90 ends at 90 + 10 - 1 = 99.
    EXPECT_EQ(dots.back()[1].X, 99);
    // Gap 0: touching dots.
    const auto solid = ssQRDotQuads(TssQRShapeType::qrsVertLine, 10, 0, 10, 40, 3, 10, 0);
    ASSERT_EQ(solid.size(), 4u);
    // Corner 0 is the dot's start and corner 3 lies at its far end down the line. As ends are
    // inclusive, touching dots differ by one pixel: the first covers 0 to 9 and the next starts at
    // 10.
    EXPECT_EQ(solid[1][0].Y, solid[0][3].Y + 1);
    // Half of thickness 3 in whole numbers is 1, so the left edge goes from 10 to 9 and the line
    // stays centred on X 10.
    EXPECT_EQ(solid[0][0].X, 9) << "moved by half the thickness";
    // Diagonal: dots inside the line's extent, none for a start right of the end.
    const auto diag = ssQRDotQuads(TssQRShapeType::qrsRightDownLine, 0, 0, 100, 100, 2, 10, 5);
    // A lower bound only, as the exact number of dots along a diagonal depends on rounding.
    EXPECT_GE(diag.size(), 5u);
    EXPECT_TRUE(ssQRDotQuads(TssQRShapeType::qrsRightDownLine, 100, 0, 0, 100, 2, 10, 5).empty());
}

} // namespace ssqrprintables_test
