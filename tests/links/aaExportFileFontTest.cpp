// The export dialog's fonts: the base variant's base font, when set, gives
// the dialog its face, a size read against 12 points and a layout scaled to
// it; the network variant takes its owner form's name, style and size and
// lines its fields up past the widest label.
#include "links/aaExportFile.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "platform/vcl/StdCtrls.h"

#include <QFontMetrics>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TShown {
    QString Face;
    int Size = 0;
    int Width = 0;
    int EditWidth = 0;
    int BarSize = 0;
};

template <class TExport>
TShown ShowDialog(TExport& E)
{
    QTemporaryDir dir;
    E.OutPutDir = dir.path();
    E.FileName = QStringLiteral("a.csv");
    E.FileType = aaexptpCSV;
    TShown shown;
    TaaExportFile::SetShowHook([&shown](TaaExpFileForm* F) {
        shown = {F->Font().Name, F->Font().Size(), F->width(), F->edtName->width(), F->rstMessageBar->Font().Size()};
        F->btnCancel->Click();
    });
    QBDialogHooks().SaveFile = [](TQBSaveFileRequest&) { return false; };
    E.Execute();
    TaaExportFile::SetShowHook({});
    ResetQBDialogHooks();
    return shown;
}

TEST(ExportDialogFont, TheBaseFontGivesTheDialogItsFaceAndScale)
{
    TaaExportFile plain;
    const TShown own = ShowDialog(plain);
    ASSERT_EQ(own.Size, 9) << "the dialog's own size";

    struct TCase {
        int BaseSize;
        int Size;   // base size × the dialog's 9 points / 12
        int BarSize; // one step smaller
    };
    for (const TCase& c : {TCase{12, 9, 8}, TCase{16, 12, 11}, TCase{24, 18, 16}}) {
        TaaExportFile e;
        e.UseDialogBaseFont = true;
        e.DialogBaseFont.Name = QStringLiteral("ＭＳ 明朝");
        e.DialogBaseFont.SetSize(c.BaseSize);
        const TShown s = ShowDialog(e);
        EXPECT_EQ(s.Face, QStringLiteral("ＭＳ 明朝")) << c.BaseSize;
        EXPECT_EQ(s.Size, c.Size) << c.BaseSize;
        EXPECT_EQ(s.BarSize, c.BarSize) << c.BaseSize;
        EXPECT_NEAR(s.EditWidth, own.EditWidth * c.Size / own.Size, 2) << "the layout scales with the font " << c.BaseSize;
        EXPECT_NEAR(s.Width, own.Width * c.Size / own.Size, 2) << c.BaseSize;
    }

    TaaExportFile unset;
    unset.DialogBaseFont.SetSize(24);
    const TShown kept = ShowDialog(unset);
    EXPECT_EQ(kept.Size, own.Size) << "without UseDialogBaseFont the base font is not taken";
    EXPECT_EQ(kept.Width, own.Width);
}

TEST(ExportDialogFont, TheBaseFontStartsAsTheSystemsDialogFont)
{
    const TaaExportFile e;
    EXPECT_EQ(e.DialogBaseFont.Name, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(e.DialogBaseFont.Height(), -16);
    EXPECT_EQ(e.DialogBaseFont.Charset, 128);
    EXPECT_EQ(e.DialogBaseFont.Color, clWindowText);
    EXPECT_EQ(e.DialogBaseFont.Style, TFontStyles());
    EXPECT_FALSE(e.UseDialogBaseFont);
}

// The network variant, as every extraction screen calls it: owned by the
// screen, it takes the screen's font name and style on every control, is
// scaled by the screen's size / its own and lines up its edits, its list
// and its buttons past the widest label.
TEST(ExportDialogFont, TheNetworkVariantTakesItsOwnerFormsFont)
{
    struct TLook {
        QString Face;
        bool Bold = false;
        int Size = 0;
        QString EditFace;
        bool EditBold = false;
        int EditSize = 0;
        int Width = 0;
        int LabelRight = 0; // the widest label's text ends here
        int Dir = 0, Name = 0, Kind = 0; // left edges
        int DirRight = 0, Folder = 0;
        int SaveRight = 0, CancelRight = 0;
    };
    const auto look = [](TComponent* Owner) {
        TaaxExportForNetwork e(Owner);
        QTemporaryDir dir;
        e.OutPutDir = dir.path();
        e.FileName = QStringLiteral("a.csv");
        e.FileType = aaexptpCSV;
        TLook l;
        TaaExportFile::SetShowHook([&l](TaaExpFileForm* F) {
            l.Face = F->Font().Name;
            l.Bold = F->Font().Style.Contains(fsBold);
            l.Size = F->Font().Size();
            l.EditFace = F->edtName->Font().Name;
            l.EditBold = F->edtName->Font().Style.Contains(fsBold);
            l.EditSize = F->edtName->Font().Size();
            l.Width = F->width();
            for (QLabel* q : F->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (auto* lb = dynamic_cast<TLabel*>(q))
                    l.LabelRight = std::max(l.LabelRight, lb->x() + QFontMetrics(lb->Font().ToQFont()).horizontalAdvance(lb->Caption()));
            l.Dir = F->edtDir->x();
            l.Name = F->edtName->x();
            l.Kind = F->cbbFileType->x();
            l.DirRight = F->edtDir->geometry().right();
            l.Folder = F->btnFolderDialog->x();
            l.SaveRight = F->btnSave->geometry().right();
            l.CancelRight = F->btnCancel->geometry().right();
            F->btnCancel->Click();
        });
        QBDialogHooks().SaveFile = [](TQBSaveFileRequest&) { return false; };
        e.Execute();
        TaaExportFile::SetShowHook({});
        ResetQBDialogHooks();
        return l;
    };
    const TLook alone = look(nullptr);
    ASSERT_EQ(alone.Size, 9) << "without an owner form the dialog keeps its own font";

    struct TCase {
        const char* Face;
        bool Bold;
        int Size;
    };
    for (const TCase& c : {TCase{"ＭＳ 明朝", true, 12}, TCase{"ＭＳ ゴシック", false, 9}, TCase{"ＭＳ Ｐ明朝", false, 18}}) {
        SCOPED_TRACE(c.Face);
        TForm screen;
        TFont font = screen.Font();
        font.Name = QString::fromUtf8(c.Face);
        font.Style = c.Bold ? TFontStyles(fsBold) : TFontStyles();
        font.SetSize(c.Size);
        screen.SetFont(font);
        const TLook l = look(&screen);
        EXPECT_EQ(l.Face, QString::fromUtf8(c.Face));
        EXPECT_EQ(l.EditFace, QString::fromUtf8(c.Face)) << "every control";
        EXPECT_EQ(l.Bold, c.Bold);
        EXPECT_EQ(l.EditBold, c.Bold);
        EXPECT_EQ(l.Size, c.Size) << "scaled by the owner's size / the dialog's";
        EXPECT_EQ(l.EditSize, c.Size);
        // Lined up past the widest label, the folder button after its edit.
        EXPECT_GT(l.Dir, l.LabelRight);
        EXPECT_LE(l.Dir - l.LabelRight, 2 * c.Size) << "close to the widest label";
        EXPECT_EQ(l.Name, l.Dir);
        EXPECT_EQ(l.Kind, l.Dir);
        EXPECT_GT(l.Folder, l.DirRight);
        // The buttons stay inside the dialog.
        EXPECT_LE(l.CancelRight, l.Width);
        EXPECT_LT(l.SaveRight, l.CancelRight);
        if (c.Size > alone.Size) {
            EXPECT_GT(l.Width, alone.Width) << "the layout grows with the font";
        }
    }
}

} // namespace
