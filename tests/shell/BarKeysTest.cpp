// The bars name the keys that press their buttons: a tool button shows
// "Ctrl+F<n>", a function key "F<n>", whether the screen captions the
// button through the base's setters or writes the caption itself.
#include "platform/rtl/ResStrings.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TFMWGPR_021.h"
#include "shell/TFMWGPR_081.h"
#include "shell/TFMWGPR_091.h"
#include "shell/TFMWGPR_0A1.h"
#include "shell/TFMWGPR_0B1.h"
#include "shell/TFMWGPR_121.h"
#include "support/KeyCaps.h"
#include "support/WidgetFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// Any id of the string table that has a text.
constexpr int kBarKeysId = 4990;

template <class TBase>
class TBarKeysScreen : public TBase {
public:
    TBarKeysScreen() { this->DoCreate(); }
    ~TBarKeysScreen() override { this->DoDestroy(); }
};

struct TBarCase {
    const char* Base;
    std::function<TFMWGPR_001*()> Make;
    // The buttons a key presses: function keys, tool buttons.
    std::function<TssButton*(TFMWGPR_001*, int)> Function;
    std::function<TssButton*(TFMWGPR_001*, int)> Tool;
    int Functions;
    int Tools;
};

template <class TBase>
TssButton* FunctionOf(TFMWGPR_001* S, int No)
{
    return static_cast<TBase*>(S)->FunctionButton(No);
}
template <class TBase>
TssButton* ToolOf(TFMWGPR_001* S, int No)
{
    return static_cast<TBase*>(S)->ControlButton(No);
}
template <class TBase>
TFMWGPR_001* Make()
{
    return new TBarKeysScreen<TBase>;
}

std::vector<TBarCase> BarCases()
{
    return {
        {"011", Make<TFMWGPR_011>, FunctionOf<TFMWGPR_011>, ToolOf<TFMWGPR_011>, 10, 10},
        {"091", Make<TFMWGPR_091>, FunctionOf<TFMWGPR_091>, ToolOf<TFMWGPR_091>, 10, 10},
        {"121", Make<TFMWGPR_121>, FunctionOf<TFMWGPR_121>, ToolOf<TFMWGPR_121>, 8, 4},
        {"021", Make<TFMWGPR_021>, FunctionOf<TFMWGPR_021>, nullptr, 8, 0},
        {"0B1", Make<TFMWGPR_0B1>, FunctionOf<TFMWGPR_0B1>, nullptr, 6, 0},
        {"0A1", Make<TFMWGPR_0A1>, nullptr, ToolOf<TFMWGPR_0A1>, 0, 10},
        {"081", Make<TFMWGPR_081>, nullptr, ToolOf<TFMWGPR_081>, 0, 7},
    };
}

} // namespace

class BarKeysTest : public WidgetFixture {};

TEST_F(BarKeysTest, EveryCaptionedBarButtonShowsItsKey)
{
    for (const TBarCase& c : BarCases()) {
        SCOPED_TRACE(c.Base);
        std::unique_ptr<TFMWGPR_001> screen(c.Make());
        ShowActive(screen.get());
        // Half of them through the base's setters, half captioned by the
        // screen itself, as many screens do.
        for (int no = 1; no <= c.Functions; ++no) {
            if (no % 2)
                screen->SetFunctionButton(no, kBarKeysId);
            else
                c.Function(screen.get(), no)->SetCaption(QStringLiteral("選択中止"));
        }
        for (int no = 1; no <= c.Tools; ++no) {
            if (no % 2)
                screen->SetControlButton(no, kBarKeysId);
            else
                c.Tool(screen.get(), no)->SetCaption(QStringLiteral("修正"));
        }
        Process();
        ExpectKeysShown(screen.get());
        for (int no = 1; no <= c.Tools; ++no) {
            TssButton* b = c.Tool(screen.get(), no);
            (void)b->grab();
            // A caption too long for the full cap takes the narrow one.
            const QString key = QStringLiteral("Ctrl+F") + QString::number(no);
            EXPECT_TRUE(b->Glyph() == TWGPR_KeyGlyph(key) || b->Glyph() == TWGPR_NarrowKeyGlyph(key)) << no;
        }
        // A caption taken away takes the key's cap with it.
        for (int no = 1; no <= c.Functions; ++no) {
            TssButton* b = c.Function(screen.get(), no);
            b->SetCaption(QString());
            (void)b->grab();
            EXPECT_TRUE(b->Glyph().isNull()) << no;
        }
    }
}

TEST_F(BarKeysTest, KeyCapsAreReadableAndCountTwoImages)
{
    // A function key's cap stays the square strip of two images; a longer
    // name gets a wider cap that still holds only the normal and the
    // disabled image.
    EXPECT_EQ(TWGPR_KeyGlyph(QStringLiteral("F4")).size(), QSize(32, 16));
    EXPECT_EQ(TWGPR_KeyGlyph(QStringLiteral("F10")).size(), QSize(32, 16));
    const QImage ctrl = TWGPR_KeyGlyph(QStringLiteral("Ctrl+F7"));
    EXPECT_GT(ctrl.width(), 32);
    EXPECT_EQ(ctrl.height(), 16);
    auto* b = static_cast<TWGPR_BarButton*>(
        TWGPR_CreateBarButton(nullptr, nullptr, QStringLiteral("btnTb7"), QStringLiteral("Ctrl+F7")));
    std::unique_ptr<TssButton> owned(b);
    b->SetCaption(QStringLiteral("共有設定"));
    b->ShowKey();
    EXPECT_EQ(b->NumGlyphs(), 2);
    EXPECT_EQ(b->Glyph(), ctrl);
}

// A long caption shows whole on a bar button of the bars' width: beside the
// narrow cap of its key, and in a smaller font when that is not enough; a
// short caption afterwards gets the full cap and the button's font back.
TEST_F(BarKeysTest, LongCaptionsShowWholeBesideTheirKey)
{
    std::unique_ptr<TFMWGPR_001> screen(Make<TFMWGPR_011>());
    ShowActive(screen.get());
    auto* s = static_cast<TFMWGPR_011*>(screen.get());
    TssButton* b = s->ControlButton(7);
    ASSERT_NE(b, nullptr);
    const int size = b->Font().Size();
    for (const char* caption : {"ﾌｧｲﾙ切出", "共有設定", "番号一括登録", "当PCから削除", "マスターＰＣ"}) {
        SCOPED_TRACE(caption);
        b->SetCaption(QString::fromUtf8(caption));
        Process();
        EXPECT_TRUE(CaptionFitsButton(b)) << b->width() << " wide, font " << b->Font().Size();
        EXPECT_TRUE(b->Glyph() == TWGPR_KeyGlyph(QStringLiteral("Ctrl+F7"))
                    || b->Glyph() == TWGPR_NarrowKeyGlyph(QStringLiteral("Ctrl+F7")));
    }
    b->SetCaption(QStringLiteral("修正"));
    Process();
    (void)b->grab();
    EXPECT_EQ(b->Glyph(), TWGPR_KeyGlyph(QStringLiteral("Ctrl+F7")));
    EXPECT_EQ(b->Font().Size(), size);
}

// The tool buttons of the masters and lists keep the full one-line cap of
// their Ctrl key, as legible as the function keys' caps, at the screen's own
// width: the caption beside it gives way in its font, and shows whole.
TEST_F(BarKeysTest, ToolCaptionsLeaveTheirKeysTheFullCap)
{
    std::unique_ptr<TFMWGPR_001> screen(Make<TFMWGPR_011>());
    ShowActive(screen.get());
    auto* s = static_cast<TFMWGPR_011*>(screen.get());
    for (int no : {1, 5, 10}) {
        TssButton* b = s->ControlButton(no);
        ASSERT_NE(b, nullptr);
        const QString key = TWGPR_KeyName(no, true);
        for (const char* caption : {"前商品ｺﾋﾟｰ", "一括削除", "ﾌｧｲﾙ切出", "共有設定", "一覧表印刷", "ﾌﾟﾚﾋﾞｭｰ", "条件指定"}) {
            SCOPED_TRACE(key.toStdString() + " " + caption);
            b->SetCaption(QString::fromUtf8(caption));
            Process();
            (void)b->grab();
            EXPECT_EQ(b->Glyph(), TWGPR_KeyGlyph(key)) << b->width() << " wide, font " << b->Font().Size();
            EXPECT_TRUE(CaptionFitsButton(b));
        }
    }
}

// A bar button without a key keeps the glyph and the font its screen gives
// it, however long its caption.
TEST_F(BarKeysTest, ABarButtonWithoutAKeyKeepsItsOwnGlyphAndFont)
{
    QWidget host;
    host.resize(200, 40);
    TssButton* b = TWGPR_CreateBarButton(nullptr, &host, QStringLiteral("btnOwn"));
    std::unique_ptr<TssButton> owned(b);
    const QImage mark = TWGPR_HeartImage();
    b->SetGlyph(mark);
    TFont font = b->Font();
    font.SetSize(font.Size() + 2);
    b->SetFont(font);
    b->SetCaption(QStringLiteral("とても長いキャプションの文字列"));
    (void)b->grab();
    EXPECT_EQ(b->Glyph(), mark);
    EXPECT_EQ(b->Font().Size(), font.Size());
}

// A message line's heart: the program folder's "BMP/HEART.BMP" when it is
// there and readable, else the heart the guide lines draw.
TEST(HeartPicture, TheFoldersPictureElseTheDrawnHeart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage own(20, 14, QImage::Format_ARGB32);
    own.fill(QColor(0, 0, 255));
    const QImage drawn = TWGPR_HeartImage().convertToFormat(QImage::Format_ARGB32);
    auto picture = [&dir] { return TWGPR_HeartPicture(dir.path()).toImage().convertToFormat(QImage::Format_ARGB32); };
    EXPECT_EQ(picture(), drawn) << "no BMP folder";
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("BMP")));
    const QString file = QDir(dir.path()).filePath(QStringLiteral("BMP/HEART.BMP"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    EXPECT_EQ(picture(), drawn) << "unreadable file";
    QFile::remove(file);
    ASSERT_TRUE(own.save(file, "BMP"));
    const QImage loaded = picture();
    EXPECT_EQ(loaded.size(), own.size());
    EXPECT_EQ(loaded.pixelColor(3, 3), QColor(0, 0, 255));
}
