// The position and size dialog typed as a user does, the background
// picture's files and placement, and the standard overlay a layout without
// its own gets.
#include "DesignDialogFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "designer/QBIPSize.h"
#include "documents/QBMkDataDom.h"
#include "documents/QBNohinOverlay.h"
#include "documents/QBOverlayFrame.h"
#include "documents/invoices/QBPR_021.h"
#include "documents/invoices/QBSeikyuOverlay.h"
#include "report/ssquickrpt.h"
#include "support/TestPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace DT = DesignDialogTest;

namespace {

// Builds the record of one input field. Init is the value the reset button puts back, not the one
// the field opens with, which is Value. When Tab stays 0 in all four records, the dialog walks
// left, top, width, height, as the first test expects.
TEdt_Pro_Rec Rec(double Value, double Min, double Max, double Init, int Tab = 0)
{
    TEdt_Pro_Rec r;
    r.NumFormat = QStringLiteral("0.00");
    r.AsExtended = Value;
    r.NumLimitMin = Min;
    r.NumLimitMax = Max;
    r.InitValue = Init;
    r.TabOrder = Tab;
    return r;
}

// The opening values 10, 5, 200 and 287 all differ from the reset values 0, 0, 210 and 297, so a
// reset shows in every field. Top and left may be negative, while width and height start at 0.01,
// which makes 0 a refused size.
TEdt_Pro_Recs Recs()
{
    TEdt_Pro_Recs r;
    r.TopRec = Rec(10, -999.99, 999.99, 0);
    r.LeftRec = Rec(5, -999.99, 999.99, 0);
    r.WidthRec = Rec(200, 0.01, 999.99, 210);
    r.HeightRec = Rec(287, 0.01, 999.99, 297);
    return r;
}

// Selects the edit's text and types Text over it.
} // namespace

class IPSize : public WidgetFixture {};

// The first function given to RunModal works the open dialog; the second opens it through Execute
// and keeps the result. What the first one collects in order and guide is compared after the
// dialog has closed.
TEST_F(IPSize, TabOrderGuidanceCancelAndWhatTheRecordsHold)
{
    TFMQBIPSize d(nullptr);
    TEdt_Pro_Recs r = Recs();
    // A hint takes the place of the field's name in the guidance, so this field asks for 背景の幅
    // while the other three keep their built-in names.
    r.WidthRec.hint = QStringLiteral("背景の幅");
    QStringList order, guide;
    Word ret = 0;
    RunModal(&d, [&] {
        EXPECT_FALSE(d.btnInit->isVisible()) << "no reset caption: no reset button";
        EXPECT_TRUE(d.mesGuide->isVisible());
        for (int i = 0; i < 4; ++i) {
            auto* e = dynamic_cast<TssEdit*>(Focus());
            ASSERT_NE(e, nullptr);
            order << e->Name() + QLatin1Char('=') + e->Text();
            guide << d.mesGuide->Caption();
            // Text and guidance are read before Tab moves on, so each pair belongs to the same
            // field. The fourth Tab leaves the height field.
            Key(Qt::Key_Tab);
        }
        // The height is changed just before cancelling so that the last check can tell whether the
        // typed 100 reaches the record even then.
        DT::Retype(d.edtHeight, QStringLiteral("100"));
        d.btnCancel->SetFocus();
        Process();
        EXPECT_TRUE(d.mesGuide->Caption().isEmpty()) << "a button clears the guidance";
        Key(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter walks past a button";
        EXPECT_NE(Focus(), static_cast<QWidget*>(d.btnCancel));
        // Enter has moved the focus off Cancel, so it must be put back before Space can press the
        // button.
        d.btnCancel->SetFocus();
        Process();
        Key(Qt::Key_Space);
    }, [&] { ret = d.Execute(QStringLiteral("背景ビットマップの位置とサイズ"), QString(), true, r); });
    EXPECT_EQ(d.Caption(), QStringLiteral("背景ビットマップの位置とサイズ"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("edtLeft=5.00"), QStringLiteral("edtTop=10.00"),
                                  QStringLiteral("edtWidth=200.00"), QStringLiteral("edtHeight=287.00")}));
    EXPECT_EQ(guide, (QStringList{QStringLiteral("左端を入力してください。"), QStringLiteral("上端を入力してください。"),
                                  QStringLiteral("背景の幅を入力してください。"), QStringLiteral("高さを入力してください。")}));
    // Cancel gives 3 and OK, in the next test, gives 13. Since the records are overwritten in both
    // cases, a caller has to look at the result before it uses them.
    EXPECT_EQ(ret, 3);
    EXPECT_DOUBLE_EQ(double(r.HeightRec.AsExtended), 100) << "the records hold what was typed, whatever the result";
}

TEST_F(IPSize, LimitsF1AndTheResetButton)
{
    TFMQBIPSize d(nullptr);
    TEdt_Pro_Recs r = Recs();
    // The walk is now top 0, width 1, height 2, left 3, unlike the order of the first test. The
    // call to Execute also passes a caption for the reset button, which makes that button appear.
    r.LeftRec.TabOrder = 3;
    r.TopRec.TabOrder = 0;
    r.WidthRec.TabOrder = 1;
    r.HeightRec.TabOrder = 2;
    // A disabled height can take no focus, yet the reset further down still has to write its
    // value.
    r.HeightRec.Enabled = false;
    Word ret = 0;
    RunModal(&d, [&] {
        EXPECT_TRUE(d.btnInit->isVisible());
        EXPECT_EQ(Focus(), d.edtTop) << "the first of the given tab order";
        EXPECT_FALSE(d.edtHeight->isEnabled());
        EXPECT_EQ(d.edtHeight->Color(), 0xEEEEEE);
        // A width of 0 is below the lower limit: the field keeps the focus.
        DT::Retype(d.edtWidth, QStringLiteral("0"));
        Key(Qt::Key_Return);
        EXPECT_EQ(Focus(), d.edtWidth);
        // F1 after typing: the value on entry comes back, the focus goes back.
        DT::Retype(d.edtWidth, QStringLiteral("150"));
        Key(Qt::Key_F1);
        EXPECT_EQ(Focus(), d.edtTop);
        // The value on entry is still 200.00: the 0 was refused without leaving the field, so it
        // did not become the value F1 goes back to.
        EXPECT_EQ(d.edtWidth->Text(), QStringLiteral("200.00"));
        // A negative top down to -999.99 is taken.
        DT::Retype(d.edtTop, QStringLiteral("-999.99"));
        Key(Qt::Key_Return);
        EXPECT_EQ(Focus(), d.edtWidth);
        // Typing 33 moves the left edge away from both its opening 5 and its reset value 0, so the
        // 0.00 after the reset can only come from the button.
        DT::Retype(d.edtLeft, QStringLiteral("33"));
        d.btnInit->SetFocus();
        Process();
        Key(Qt::Key_Space);
        EXPECT_EQ(d.edtLeft->Text(), QStringLiteral("0.00"));
        EXPECT_EQ(d.edtWidth->Text(), QStringLiteral("210.00"));
        // The reset reaches the disabled field as well: 287 becomes 297.
        EXPECT_EQ(d.edtHeight->Text(), QStringLiteral("297.00"));
        EXPECT_EQ(Focus(), d.edtTop) << "back on the first field";
        // The reset has put the top back to 0.00, so the limit value is typed again to have OK
        // hand back one typed value next to the reset ones.
        DT::Retype(d.edtTop, QStringLiteral("-999.99"));
        d.btnOK->SetFocus();
        Process();
        Key(Qt::Key_Space);
    }, [&] { ret = d.Execute(QStringLiteral("位置とサイズ"), QStringLiteral("初期値"), false, r); });
    EXPECT_EQ(ret, 13);
    EXPECT_DOUBLE_EQ(double(r.TopRec.AsExtended), -999.99);
    EXPECT_DOUBLE_EQ(double(r.LeftRec.AsExtended), 0);
    EXPECT_DOUBLE_EQ(double(r.WidthRec.AsExtended), 210);
}

class DesignPicture : public DT::Fixture {};

// The placement is kept as a gap to the paper: top and left as they are, width and height as the
// difference from the page. Reading it back adds the current page size, which is why the picture
// follows a change of paper.
TEST_F(DesignPicture, PlacementFollowsThePaperSize)
{
    Open(DT::LayoutOf(QString(), QString()));
    TssQRPage* pg = F->qckRep->Page();
    // The paper size is taken from the page itself and pinned to 210 x 297 by the next two checks,
    // because all later numbers are worked out from it.
    const TReal_Size a4{0, 0, pg->Width(), pg->Length()};
    EXPECT_DOUBLE_EQ(a4.rsWidth, 210);
    EXPECT_DOUBLE_EQ(a4.rsHeight, 297);
    // A fresh gap is zero on every side, so the real size read back is the whole page.
    F->Init_SizeGap_BMP();
    const TReal_Size whole = F->Get_RealSize_BMP();
    EXPECT_EQ((std::vector<double>{whole.rsTop, whole.rsLeft, whole.rsWidth, whole.rsHeight}),
              (std::vector<double>{0, 0, 210, 297}));
    // Against the 210 x 297 page this stores 200 - 210 = -10 and 287 - 297 = -10, with top 10 and
    // left 5 unchanged.
    F->Set_SizeGap_BMP(TReal_Size{10, 5, 200, 287}, a4);
    EXPECT_EQ((std::vector<double>{F->SizeGap_BMP.rsTop, F->SizeGap_BMP.rsLeft, F->SizeGap_BMP.rsWidth,
                                   F->SizeGap_BMP.rsHeight}),
              (std::vector<double>{10, 5, -10, -10}));
    // Not fixed: the whole page; fixed: the placement, at the report's zoom.
    F->IsFixSize_Bmp = false;
    TRect r = F->Get_BitMap_Rect();
    EXPECT_EQ(r.Left, 0);
    // The second argument of MmToPixels picks the direction: true for left, right and width, false
    // for top.
    EXPECT_EQ(r.Right, F->MmToPixels(210, true));
    F->IsFixSize_Bmp = true;
    r = F->Get_BitMap_Rect();
    EXPECT_EQ(r.Left, F->MmToPixels(5, true));
    EXPECT_EQ(r.Top, F->MmToPixels(10, false));
    EXPECT_EQ(r.Right - r.Left, F->MmToPixels(200, true));
    F->qckRep->SetZoom(50);
    // Both sides of this comparison are worked out at 50 percent, so it alone would also hold if
    // neither followed the zoom. The smaller right edge checked next shows that the zoom counts.
    EXPECT_EQ(F->Get_BitMap_Rect().Left, F->MmToPixels(5, true));
    EXPECT_LT(F->Get_BitMap_Rect().Right, r.Right);
    F->qckRep->SetZoom(100);
    // A paper 10 mm wider and longer: the picture grows with it.
    pg->SetPaperSize(TssQRPaperSize::Custom);
    pg->SetWidth(220);
    pg->SetLength(307);
    // The stored gap of -10 is applied to the new paper: 220 - 10 = 210 and 307 - 10 = 297.
    const TReal_Size grown = F->Get_RealSize_BMP();
    EXPECT_DOUBLE_EQ(grown.rsWidth, 210);
    EXPECT_DOUBLE_EQ(grown.rsHeight, 297);
}

// The function set here stands in for the user: it fills the fields and sets wRet, which
// Execute_BitMapAdjust returns. Only 13 writes the fields back into size; 3 leaves it as it was.
TEST_F(DesignPicture, TheAdjustDialogTakesOnlyConfirmedValues)
{
    Open(DT::LayoutOf(QString(), QString()));
    TReal_Size size{10, 5, 200, 287};
    const TReal_Size init{0, 0, 210, 297};
    QString caption;
    // Starts as true so that the later check for false also proves that the function ran.
    bool reset = true;
    TFMQBIPSize::SetShowModalFunc([&](TFMQBIPSize* D) {
        caption = D->Caption();
        // isVisibleTo asks about the button relative to its dialog, so the answer holds even when
        // the dialog itself is not on the screen.
        reset = D->btnInit->isVisibleTo(D);
        D->edtWidth->SetText(QStringLiteral("150.00"));
        D->wRet = 3;
    });
    EXPECT_EQ(F->Execute_BitMapAdjust(nullptr, size, init), 3);
    EXPECT_DOUBLE_EQ(size.rsWidth, 200) << "cancelled: unchanged";
    EXPECT_EQ(caption, QStringLiteral("背景ビットマップの位置とサイズ"));
    EXPECT_FALSE(reset);
    TFMQBIPSize::SetShowModalFunc([&](TFMQBIPSize* D) {
        D->edtTop->SetText(QStringLiteral("-20.50"));
        D->edtWidth->SetText(QStringLiteral("150.00"));
        D->wRet = 13;
    });
    EXPECT_EQ(F->Execute_BitMapAdjust(nullptr, size, init), 13);
    // The function is held statically and would go on answering the dialogs of later tests. The
    // checks before this line are EXPECT, not ASSERT, so a failing one still gets here.
    TFMQBIPSize::SetShowModalFunc(nullptr);
    EXPECT_DOUBLE_EQ(size.rsTop, -20.5);
    EXPECT_DOUBLE_EQ(size.rsWidth, 150);
    EXPECT_DOUBLE_EQ(size.rsHeight, 287);
}

TEST_F(DesignPicture, JpegFilesAndWhatCannotBeStored)
{
    QTemporaryDir dir;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("a.jpg"));
    TFmQBDMDesignForm::BitMap_SaveTo_JpegFile(img, path);
    QImage back;
    TFmQBDMDesignForm::BitMap_LoadFrom_JpegFile(back, path);
    // Only the size is compared, since JPEG is lossy and the pixels need not come back exactly.
    EXPECT_EQ(back.size(), img.size());
    EXPECT_TRUE(F->Check_SaveTo_JpegFile(img));
    EXPECT_TRUE(QFile::exists(F->GetCompressPath() + QStringLiteral("BackGrnd.JPG")));
    EXPECT_FALSE(F->Check_SaveTo_JpegFile(QImage())) << "an empty picture cannot be stored";
    // A file that is no picture raises; the bitmap stays as it was.
    QFile bad(dir.filePath(QStringLiteral("b.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // FF D8 is the JPEG start marker, so the file begins like a JPEG but holds nothing that can be
    // decoded. The space after D8 ends the hex escape.
    bad.write("\xFF\xD8 not a picture");
    // Closing writes the buffered bytes out before the file is opened again for loading.
    bad.close();
    EXPECT_THROW(TFmQBDMDesignForm::BitMap_LoadFrom_JpegFile(back, bad.fileName()), Exception);
    // back still holds the 40 x 30 picture of the earlier load, so a failed load must not clear
    // it.
    EXPECT_EQ(back.size(), img.size());
}

TEST_F(DesignPicture, StandardOverlaysByKindAndStyle)
{
    struct Case {
        int Kind, Style, Hyosi;
        const char* Name;
    };
    // Delivery notes (1) have one drawing, invoices (2) one for each of styles 1 to 3, and
    // estimates (6) one unless the page is a cover. An empty name means no standard overlay, as
    // for invoice style 4 and kind 3.
    const Case cases[] = {{1, 0, 0, "NOUHIN.EMF"}, {2, 1, 0, "SEIKGM.EMF"}, {2, 2, 0, "SEIMEI.EMF"},
                          {2, 3, 0, "SEIGOU.EMF"}, {2, 4, 0, ""},           {6, 0, 0, "MituCstm.EMF"},
                          {6, 0, 1, ""},           {3, 0, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Kind << "/" << c.Style << "/" << c.Hyosi);
        TCstmFormRec r;
        r.KND_LAYOUT = c.Kind;
        r.WK_BIL_STYLE = c.Style;
        r.IS_HYOSI = c.Hyosi;
        EXPECT_EQ(TFmQBDMDesignForm::StandardOverlayName(r), QLatin1String(c.Name));
        // The copy of the previous case is removed first; otherwise it would pass for one made in
        // this round.
        QFile::remove(F->GetMyTmpPath() + QStringLiteral("OVERLAY.EMF"));
        // A marker value: the path may be written only on success, so a refused case must leave
        // this text in place.
        QString path = QStringLiteral("unchanged");
        const bool got = F->GetStandardOverlay(r, path);
        EXPECT_EQ(got, *c.Name != 0);
        if (!got) {
            EXPECT_EQ(path, QStringLiteral("unchanged"));
            EXPECT_FALSE(QFile::exists(F->GetMyTmpPath() + QStringLiteral("OVERLAY.EMF"))) << "nothing copied";
            continue;
        }
        EXPECT_EQ(path, F->GetMyTmpPath() + QStringLiteral("OVERLAY.EMF"));
        EXPECT_TRUE(IsOverlayInSheetFrame(path)) << "a drawing the report engine reads";
    }
    // The invoice of style 2 gets a copy of the detailed invoice's drawing.
    TCstmFormRec inv;
    inv.KND_LAYOUT = 2;
    inv.WK_BIL_STYLE = 2;
    QString path;
    ASSERT_TRUE(F->GetStandardOverlay(inv, path));
    QFile a(path), b(SeikyuOverlayFile(QStringLiteral("SEIMEI.EMF")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

// With nothing installed, a designed delivery-note layout has no fixed form
// to print the column rules, so its standard overlay draws them with the
// sheet, in both halves; the fixed delivery note's own recorded copy draws the
// sheet alone, as that form prints its rules itself. The two copies keep
// names of their own in the user's overlay folder (also where names are
// compared without case), so asking for one, in either order, leaves the
// other as it is.
TEST_F(DesignPicture, ADeliveryNoteLayoutsStandardOverlayCarriesTheColumnRules)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    TFMQBPR_021::SetOverlayFolder(program.path());
    // The folder is set statically, and a failing ASSERT leaves the test early, so a destructor
    // puts it back. Being declared after program, it runs before the temporary directory is
    // deleted.
    struct ResetFolder {
        ~ResetFolder() { TFMQBPR_021::SetOverlayFolder(QString()); }
    } reset;
    TCstmFormRec layout;
    layout.KND_LAYOUT = 1;
    // The column rules from the sheet's corner with their lengths.
    const struct {
        // The last three rules run 7.1 further down than the first four: from a top of 67.7 they
        // end at 134.9 instead of 127.8.
        double X, Length;
    } columns[] = {{26.2, 60.1}, {41.3, 60.1}, {93.1, 60.1}, {111.7, 60.1},
                   {122.2, 67.2}, {141.3, 67.2}, {159.8, 67.2}};
    const struct {
        const char* Name;
        bool FormFirst;
    } orders[] = {{"the fixed form's copy first", true}, {"the layout's first", false}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.Name);
        // Both copies are removed before each order, so that each has to be made anew. The list of
        // names is complete before the first file goes.
        for (const QString& f : QDir(TfmQBMkDataDom::OverlayFolder()).entryList({QStringLiteral("*.EMF")}, QDir::Files))
            QFile::remove(QDir(TfmQBMkDataDom::OverlayFolder()).filePath(f));
        QString form, designed;
        // ASSERT returns from this lambda only, so a failure here does not stop the rest of the
        // test.
        auto askLayout = [&] { ASSERT_TRUE(F->GetStandardOverlay(layout, designed)); };
        if (o.FormFirst) {
            form = NohinOverlayFile();
            askLayout();
        } else {
            askLayout();
            form = NohinOverlayFile();
        }
        ASSERT_FALSE(form.isEmpty());
        EXPECT_NE(QFileInfo(form).fileName().toUpper(), QStringLiteral("NOUHIN.EMF"));
        const struct {
            const char* Name;
            QString File;
            bool Columns;
        } drawings[] = {{"the layout's overlay", designed, true}, {"the fixed form's copy", form, false}};
        for (const auto& d : drawings) {
            SCOPED_TRACE(d.Name);
            EXPECT_TRUE(IsOverlayInSheetFrame(d.File));
            const QList<TTestPdfRule> rules = TestOverlayVerticalRules(d.File, 5.0);
            // Position may be off by less than 0.6 and length by less than 0.8. A length of 60.1
            // thus matches from about 59.3 to 60.9 and cannot be mistaken for 67.2.
            auto has = [&rules](double X, double Top, double Length) {
                return std::any_of(rules.begin(), rules.end(), [&](const TTestPdfRule& R) {
                    return std::abs(R.X - X) < 0.6 && std::abs(R.Top - Top) < 0.6
                           && std::abs(R.Bottom - R.Top - Length) < 0.8;
                });
            };
            for (const double top : {67.7, 67.7 + 148.2}) {
                // Both drawings must have this side. It shows that the rules of the fixed form's
                // copy were read at all, so the missing column rules there mean something.
                EXPECT_TRUE(has(15.0, top, 60.1)) << "the table's left side at " << top;
                for (const auto& c : columns)
                    EXPECT_EQ(has(c.X, top, c.Length), d.Columns) << "the column rule at " << c.X << ", " << top;
            }
        }
    }
}

// A standard overlay that cannot be copied into the work folder: the
// layout opens without it and the user is told.
TEST_F(DesignPicture, AStandardOverlayThatCannotBeCopiedIsToldAndTheLayoutOpens)
{
    const QString blocked = F->GetMyTmpPath() + QStringLiteral("OVERLAY.EMF");
    // A file left under this name would keep mkpath from making the folder.
    QFile::remove(blocked);
    ASSERT_TRUE(QDir().mkpath(blocked)) << "a folder where the copy would go";
    // Emptied right before opening, so that the single message expected below comes from this
    // layout.
    Messages.clear();
    Open(DT::LayoutOf(QString(), QString()), 1);
    // The folder goes before any check that could end the test early, as it would block the
    // overlay copies of later tests.
    QDir(blocked).removeRecursively();
    EXPECT_FALSE(F->IsExistOverlay);
    EXPECT_TRUE(F->Now_MetaFile.isEmpty());
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u'|').toStdString();
    EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("NOUHIN.EMF"))) << Messages.at(0).toStdString();
}

TEST_F(DesignPicture, ALayoutWithoutItsOwnOverlayShowsTheStandardOne)
{
    Open(DT::LayoutOf(QString(), QString()), 1);
    EXPECT_TRUE(F->IsExistOverlay);
    EXPECT_FALSE(F->IsPrtOverlay) << "it prints only once chosen in the form settings";
    QFile f(F->GetMyTmpPath() + QStringLiteral("OVERLAY.EMF"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The form holds the drawing's bytes themselves, equal to the copy in the work folder.
    EXPECT_EQ(F->Now_MetaFile, f.readAll());
    // An estimate cover page has none.
    Exec(QStringLiteral("UPDATE QB_PRLAYOUT SET KND_LAYOUT = 6, IS_HYOSI = 1 WHERE LAYOUT_SEQ = 700"));
    // The same form opens the changed layout, so the drawing and the flag of the first opening
    // have to be cleared, not just left unset.
    F->OpenLayout(700);
    EXPECT_FALSE(F->IsExistOverlay);
    EXPECT_TRUE(F->Now_MetaFile.isEmpty());
}
