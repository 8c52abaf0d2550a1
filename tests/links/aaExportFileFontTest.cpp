// The export dialog's base font: set, it gives the dialog its face, a size
// read against 12 points and a layout scaled to it; unset, or in the
// network variant, the dialog keeps its own.
#include "links/aaExportFile.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"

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

} // namespace
