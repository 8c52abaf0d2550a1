// The designer screen driven with keys and clicks offscreen on a stored
// delivery-note layout: the refusal without a printer, the checks before a
// store (the copy mark), the keyboard's moves and sizes within the bands,
// cut and paste, delete and undo with reused names, the enabling of the
// alignment commands, the zoom, and the rights of storing and output.
#include "designer/QBMKDesignForm.h"

#include "controls/ssLabel.h"
#include "controls/ssMsgBar.h"
#include "core/TDMQB_LOCK.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBMKDesignFormParts.h"
#include "documents/QBWNCstmFormAdjust.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/vcl/SysUtils.h"
#include "report/aaQrMgnDlg.h"
#include "report/ssquickrpt.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "designer/DesignerDbFixture.h"
#include "util/ssStrUtils.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Builds one element with a child element for each pair. The values go in as they are, so a text
// with & or < has to be escaped by the caller.
QString ScreenCtl(const char* Kind, const std::vector<std::pair<const char*, const char*>>& Values)
{
    QString s = QStringLiteral("<%1>").arg(QLatin1String(Kind));
    for (const auto& [n, v] : Values)
        s += QStringLiteral("<%1>%2</%1>").arg(QString::fromUtf8(n), QString::fromUtf8(v));
    return s + QStringLiteral("</%1>").arg(QLatin1String(Kind));
}

// A label as the layout stores it: its place and size in millimetres, measured within the band
// named by Parent. Extra is added behind the caption and carries further elements such as the data
// name, the sample or the edit style.
QString ScreenLabel(const char* Parent, double Left, double Top, double Width, double Height, const QString& Extra = QString())
{
    return QStringLiteral("<Label><SizeLeft>%1</SizeLeft><SizeTop>%2</SizeTop><SizeWidth>%3</SizeWidth>"
                          "<SizeHeight>%4</SizeHeight><Parent>%5</Parent><Caption>見出し</Caption>%6</Label>")
        .arg(Left)
        .arg(Top)
        .arg(Width)
        .arg(Height)
        .arg(QString::fromUtf8(Parent), Extra);
}

// Wraps the labels and shapes into a complete A4 portrait layout with margins of 10 mm, a page
// header of 80 mm, a page footer of 40 mm and a detail band of 8.5 mm. The limits and band changes
// tested below rest on these heights.
QByteArray ScreenLayout(const QString& Labels, const QString& Shapes = QString())
{
    const QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<Layout><FormDef><FormVersion>20240101</FormVersion>"
                                     "</FormDef><FontGr><Font><FontID>0</FontID><Name>ＭＳ ゴシック</Name><Size>9</Size></Font></FontGr>"
                                     "<QrepGr><Qrep><PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation>"
                                     "<LeftMargin>10</LeftMargin><TopMargin>10</TopMargin><RightMargin>10</RightMargin>"
                                     "<BottomMargin>10</BottomMargin><Units>MM</Units></Qrep></QrepGr><BandGr>"
                                     "<Band><Name>bndPageHeader</Name><SizeHeight>80</SizeHeight></Band>"
                                     "<Band><Name>bndPageFooter</Name><SizeHeight>40</SizeHeight></Band>"
                                     "<Band><Name>bndDetail</Name><SizeHeight>8.5</SizeHeight></Band>"
                                     "</BandGr><LabelGr>")
                      + Labels + QStringLiteral("</LabelGr><ShapeGr>") + Shapes + QStringLiteral("</ShapeGr></Layout>\n");
    // The first line of the text declares Shift_JIS, so the layout is handed over as ANSI bytes.
    // UTF-8 bytes would contradict that declaration and spoil the Japanese texts.
    return StringToAnsi(x);
}

// Makes a label the copy mark. A layout without one is not stored by its first save but gets the
// mark added, so tests about other things give it to L1 to keep that out of their way.
const QString kScreenHikae = QStringLiteral("<DataName>STR_HIKAE</DataName><SampleData>（控）</SampleData>");

} // namespace

// The fixture answers everything the screen would ask a user: messages are recorded, the printer
// list is given, the guide does nothing and the layout list returns ChosenSeq. These functions are
// set for the whole program, so TearDown has to take them back.
class DesignScreen : public DesignerDb {
protected:
    void SetUp() override
    {
        DesignerDb::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the
        // set-up would go on without its database.
        if (HasFatalFailure())
            return;
        // Records a message as code and text joined by a colon, for instance "321:..." or "0:...",
        // and answers it at once with Answer. The former hook is kept for TearDown.
        FOldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return Answer;
        });
        SetPrinterListFunc([this] {
            QList<TPrinterDescription> l;
            for (const QString& n : PrinterNames) {
                TPrinterDescription d;
                d.Name = n;
                // The list is still empty for the first name, so the first printer becomes the
                // default one.
                d.IsDefault = l.isEmpty();
                l << d;
            }
            return l;
        });
        // The printer object has to read its list again after the function behind it changes. The
        // same call follows in TearDown and wherever a test alters PrinterNames.
        Printer()->Refresh();
        TFMQBMKDesignForm::SetGuideFunc([](TFMQBMKDesignForm*, bool) {});
        TFMQBMKDesignForm::SetChooseLayoutFunc([this](TFMQBMKDesignForm* D, int& Seq) {
            ++ListShown;
            // The list's hidden label switches the maker mode on.
            if (ListMakerMode && D->DM)
                D->DM->IsVrmMode = true;
            Seq = ChosenSeq;
            // With a ChosenSeq above 0 the list ends with 13 and hands over the number; with 0 it
            // ends with 3, which leaves the screen without a layout, as if cancelled.
            return Word(ChosenSeq > 0 ? 13 : 3);
        });
    }
    void TearDown() override
    {
        // The form goes first, while the answers set up for its dialogs and the database are still
        // there.
        F.reset();
        // A window left visible could stay the active one and take the activation that the next
        // test's screen waits for.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        TFMQBMKDesignForm::SetGuideFunc(nullptr);
        TFMQBMKDesignForm::SetChooseLayoutFunc(nullptr);
        TFMQBMKDesignForm::SetLabelDialogFunc(nullptr);
        SetPrinterListFunc(nullptr);
        Printer()->Refresh();
        SetMessageDialogHook(FOldHook);
        DesignerDb::TearDown();
    }
    // Stores a record of the delivery-note kind. The number becomes part of the name, so layout
    // 700 is called 自社の納品書700, which is the text the window title is later checked for.
    void AddLayout(int Seq, const QByteArray& Xml)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, IS_VRM_FORM,"
                                       " IS_CSTM_FORM, IS_AVAILABLE, DSP_ORDER, CNT_LINES) VALUES (:S, 1, :N, :X, 0, 1, 1, 7, 5)"),
                        {Seq, QStringLiteral("自社の納品書%1").arg(Seq), Xml});
    }
    QByteArray StoredXml(int Seq)
    {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT LAYOUT_XML FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"));
        q.ParamByName(QStringLiteral("S"))->SetAsInteger(Seq);
        q.Open();
        // Gives an empty array when there is no such record.
        return q.Eof() ? QByteArray() : q.FieldByName(QStringLiteral("LAYOUT_XML"))->GetValue().toByteArray();
    }
    // The screen shown (not modal) with layout Seq open.
    void Open(int Seq)
    {
        // Must be set before the form is shown, because the layout list comes up by itself once
        // the screen is active and reads the number then.
        ChosenSeq = Seq;
        F = std::make_unique<TFMQBMKDesignForm>(nullptr);
        F->show();
        QApplication::setActiveWindow(F.get());
        F->activateWindow();
        WaitForList();
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(F->IsOpen()) << Messages.join(u'\n').toStdString();
    }
    // The list comes once the screen is active (a loaded machine is slow).
    void WaitForList()
    {
        // Waits up to 200 times 20 milliseconds, four seconds, for the list. It ends at once when
        // ListShown is not 0, so a test that opens a second screen has to set the counter back
        // first.
        for (int i = 0; i < 200 && ListShown == 0; ++i)
            QTest::qWait(20);
        // The list counts itself before it returns, so this leaves the screen a moment to load the
        // layout afterwards.
        QTest::qWait(20);
    }
    // The tests find items by the names they get on loading: L1, L2 and so on for the labels in
    // the order of the layout, S1 for the first shape. A name that is not in use gives null.
    QWidget* Item(const char* Name) { return F->ItemNamed(QString::fromLatin1(Name)); }
    TPropertyClass* Prop(const char* Name) { return TFMQBMKDesignForm::PropertyOf(Item(Name)); }
    void Key(Qt::Key K, Qt::KeyboardModifiers M) { QTest::keyClick(F.get(), K, M); }
    // A click on the middle of an item, as the user selects it.
    void Click(QWidget* W, Qt::KeyboardModifiers M = Qt::NoModifier)
    {
        // The click goes to the paper, not to the item, and the item's geometry is already in the
        // paper's coordinates. What is selected is decided by the point alone.
        QTest::mouseClick(F->pnlPaper, Qt::LeftButton, M, W->geometry().center());
    }

    std::unique_ptr<TFMQBMKDesignForm> F;
    QStringList PrinterNames = {QStringLiteral("PDF")};
    TssMDialogModalResult Answer = dmrOk;
    int ChosenSeq = 0;
    int ListShown = 0;
    bool ListMakerMode = false;
    TQBMessageDialogHook FOldHook;
};

TEST_F(DesignScreen, WithoutAPrinterError321AndNoScreen)
{
    PrinterNames.clear();
    // The printer object has already read the fixture's one printer, so emptying the list takes
    // effect only with this call.
    Printer()->Refresh();
    TFMQBMKDesignForm f(nullptr);
    EXPECT_EQ(f.DM, nullptr) << "no data module without a printer";
    // Execute has to give up by itself: one message, no window and no layout list, instead of
    // running on without the data module.
    f.Execute();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ListShown, 0);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("321:印刷可能なプリンタが登録されていません。\n終了します。"));
}

TEST_F(DesignScreen, TheListOpensAtOnceAndCancelledLeavesOnlyTheFileCommands)
{
    // Open cannot be used here, since it insists on an open layout. ChosenSeq 0 makes the list
    // come back cancelled.
    ChosenSeq = 0;
    F = std::make_unique<TFMQBMKDesignForm>(nullptr);
    F->show();
    QApplication::setActiveWindow(F.get());
    WaitForList();
    EXPECT_EQ(ListShown, 1);
    EXPECT_FALSE(F->IsOpen());
    for (QAction* a : {F->actFileOpen, F->actFileImport, F->actFilePrinterSetUp, F->actFileExit})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (QAction* a : {F->actFileSave, F->actFileSaveAs, F->actFileClose, F->actFilePrint, F->actEditAddLabel,
                       F->actEditSelectAll, F->actFileExport})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // With no layout opened yet the title begins with the screen's name; once one is open, the
    // layout's name stands before it.
    EXPECT_EQ(F->windowTitle().startsWith(QStringLiteral("設計画面")), true);
}

TEST_F(DesignScreen, AFirstSaveAddsTheCopyMarkAndStoresNothingTheSecondStores)
{
    const QByteArray xml = ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5));
    AddLayout(700, xml);
    Open(700);
    ASSERT_EQ(F->DM->LabelList.size(), 1u);
    // A save without a copy mark gives a message, adds the mark to the page header and ends there,
    // so that the user sees the new item before anything is written. The record must still hold
    // the same bytes.
    F->actFileSave->trigger();
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("（控）の文字項目がないため、項目を追加します。")));
    EXPECT_EQ(StoredXml(700), xml) << "the first save stores nothing";
    ASSERT_EQ(F->DM->LabelList.size(), 2u);
    TPropertyClass* mark = F->DM->LabelList.back();
    EXPECT_EQ(mark->DataName, QStringLiteral("STR_HIKAE"));
    EXPECT_EQ(mark->ParentType, QStringLiteral("rbPageHeader"));
    EXPECT_EQ(mark->ProLeft, 0) << "at the left edge of the printable area";
    // The new mark is selected for the user. Control is not kept as a QWidget pointer, hence the
    // cast before the two are compared.
    EXPECT_EQ(F->FFocusedControl, mark->Control ? dynamic_cast<QWidget*>(mark->Control) : nullptr);
    EXPECT_TRUE(F->DM->EditList.empty()) << "the addition is no undo step";

    Messages.clear();
    // The mark exists now, so the same command raises no message, writes the layout and clears the
    // change flag.
    F->actFileSave->trigger();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    const QByteArray stored = StoredXml(700);
    EXPECT_TRUE(stored.contains("<DataName>STR_HIKAE</DataName>")) << stored.constData();
    EXPECT_FALSE(F->IsChanged);
    EXPECT_EQ(F->windowTitle(), QStringLiteral("自社の納品書700 - 設計画面"));
}

// A copy mark left in the body band goes into the page bands before the
// layout is stored, staying where it stands on the paper: below the head
// band's bottom it is a footer item, measured from the footer's top, and
// it opens again where it stood.
TEST_F(DesignScreen, ACopyMarkInTheBodyIsStoredInThePageBandsWhereItStood)
{
    // 3 mm into the detail band, a place on the paper that lies below the page header's bottom
    // edge, so the footer is the band that must take the mark.
    AddLayout(702, ScreenLayout(ScreenLabel("rbDetail", 12, 3, 30, 5, kScreenHikae)));
    Open(702);
    ASSERT_EQ(F->DM->LabelList.size(), 1u);
    TPropertyClass* mark = F->DM->LabelList.front();
    ASSERT_EQ(mark->ParentType, QStringLiteral("rbDetail"));
    auto* w = dynamic_cast<QWidget*>(mark->Control);
    ASSERT_TRUE(w);
    const QRect stood = w->geometry();
    F->actFileSave->trigger();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(mark->ParentType, QStringLiteral("rbPageFooter"));
    EXPECT_EQ(mark->BandID, 0);
    // The band changes but the widget does not move. Only the item's measures are counted from
    // another origin.
    EXPECT_EQ(w->geometry(), stood);
    // The footer begins further down the paper than the detail band, so a place above its top can
    // only be written as a negative distance.
    EXPECT_LT(mark->SizeTop, 0) << "above the footer's top";
    EXPECT_NEAR(mark->SizeLeft, 12, 0.2);
    // Works out the place again from the stored millimetres, as opening the layout would. One
    // pixel of difference is allowed for the rounding between millimetres and pixels.
    const QRect placed = F->PlacedGeometry(*mark);
    EXPECT_LE(std::abs(placed.top() - stood.top()), 1);
    EXPECT_LE(std::abs(placed.left() - stood.left()), 1);
    const QByteArray stored = StoredXml(702);
    EXPECT_TRUE(stored.contains("<Parent>rbPageFooter</Parent>")) << stored.constData();
}

TEST_F(DesignScreen, StoringNeedsTheUpdateRightAndOutputTheOutputRight)
{
    AddLayout(701, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    Open(701);
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    Click(Item("L1"));
    // Gives the save something to store: without a change the unchanged record would prove nothing
    // about the missing right.
    Key(Qt::Key_Right, Qt::ControlModifier);
    const QByteArray before = StoredXml(701);
    F->actFileSave->trigger();
    EXPECT_EQ(StoredXml(701), before) << "without the update right nothing is stored";
    EXPECT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(F->IsChanged) << "the changes stay on screen";

    Messages.clear();
    TLK_EXEINFO.OutputMenuIdList->Clear();
    int asked = 0;
    // The answer is an empty name, so nothing would be written even if the question came. The
    // counter shows that the right is checked before the file is asked for.
    TFmQBDMDesignForm::SetPackageFileFunc([&](bool, const QString&) {
        ++asked;
        return QString();
    });
    F->actFileExport->trigger();
    EXPECT_EQ(asked, 0) << "no file is asked for without the output right";
    EXPECT_FALSE(Messages.isEmpty());
    Messages.clear();
    F->actFilePrint->trigger();
    EXPECT_FALSE(Messages.isEmpty()) << "the test print refuses too";
    TFmQBDMDesignForm::SetPackageFileFunc(nullptr);
}

TEST_F(DesignScreen, CtrlRightAtThePrintableEdgeNeitherMovesNorRecords)
{
    AddLayout(702, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    Open(702);
    TPropertyClass* p = Prop("L1");
    // The band's width less the item's own puts the right edge exactly on the limit, whatever the
    // paper measures in pixels.
    p->ProLeft = F->BandLimitWidth(p->ParentType) - p->ProWidth;
    // Changing the properties alone does not move the widget; PlaceControl carries them over to
    // it.
    F->PlaceControl(Item("L1"));
    Click(Item("L1"));
    ASSERT_EQ(F->FFocusedControl, Item("L1"));
    const int left = Item("L1")->x(), step = F->Now_EditNo;
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Item("L1")->x(), left);
    // A key that moves nothing must leave no trace: the step number, the list of steps and the
    // undo command all stay as they were. Otherwise the user would undo steps without seeing any
    // effect.
    EXPECT_EQ(F->Now_EditNo, step);
    EXPECT_TRUE(F->DM->EditList.empty());
    EXPECT_FALSE(F->actEditUndo->isEnabled());
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Item("L1")->x(), left - 1) << "the other way it moves";
    EXPECT_EQ(F->DM->EditList.size(), 1u);
    EXPECT_EQ(F->DM->EditList[0]->EditMode, TEditMode::emMove);
    // The frame has to be laid round the item again after a key step, or the squares would stay at
    // the old place.
    EXPECT_EQ(F->grbHandle->BoundsRect(), TRect(Item("L1")->geometry())) << "the handle follows";
    Key(Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Item("L1")->x(), left - 1) << "Ctrl+Alt is no move";
}

TEST_F(DesignScreen, ShiftLeftMakesThreePixelsTwoThenNothing)
{
    AddLayout(703, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    Open(703);
    // Set to 3 because 2 pixels is the smallest width a key leaves: the first step still has room
    // and the second has none.
    Prop("L1")->ProWidth = 3;
    F->PlaceControl(Item("L1"));
    Click(Item("L1"));
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Item("L1")->width(), 2);
    EXPECT_EQ(F->DM->EditList.size(), 1u);
    EXPECT_EQ(F->DM->EditList[0]->EditMode, TEditMode::emSize);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Item("L1")->width(), 2);
    EXPECT_EQ(F->DM->EditList.size(), 1u) << "a step of zero records nothing";
    const QRect g = Item("L1")->geometry();
    Key(Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    // Shift with Ctrl sizes from the opposite side: the top goes down by 1 and the height shrinks
    // by 1, so the bottom edge stays where it was.
    EXPECT_EQ(Item("L1")->geometry(), QRect(g.left(), g.top() + 1, 2, g.height() - 1)) << "the top edge moves down";
}

// A step against the key is taken when the limits ask for it: an item
// standing out of its band comes back to the band's edge, an item narrower
// or lower than 2 pixels grows to 2.
TEST_F(DesignScreen, AKeyStepBringsAnItemBackWithinItsLimits)
{
    const struct {
        const char* Name;
        int Out;     // pixels past the band's right edge
        int Width;   // pixel width, 0: as loaded
        int Height;  // pixel height, 0: as loaded
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        QPoint Moved;  // expected change of left and top
        QSize Grown;   // expected change of width and height
        TEditMode Mode;
    } cases[] = {
        {"Ctrl+Right out by 5", 5, 0, 0, Qt::Key_Right, Qt::ControlModifier, {-5, 0}, {0, 0}, TEditMode::emMove},
        {"Shift+Right out by 5", 5, 0, 0, Qt::Key_Right, Qt::ShiftModifier, {0, 0}, {-5, 0}, TEditMode::emSize},
        {"Shift+Left 1 wide", 0, 1, 0, Qt::Key_Left, Qt::ShiftModifier, {0, 0}, {1, 0}, TEditMode::emSize},
        {"Shift+Up 1 high", 0, 0, 1, Qt::Key_Up, Qt::ShiftModifier, {0, 0}, {0, 1}, TEditMode::emSize},
    };
    // Every case opens a layout of its own, numbers 730 to 733, so no case starts from the item
    // another one has changed.
    int seq = 730;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        AddLayout(seq, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
        // Without this WaitForList would see the previous case's list and return before the new
        // screen has shown its own.
        ListShown = 0;
        Open(seq++);
        TPropertyClass* p = Prop("L1");
        if (c.Width)
            p->ProWidth = c.Width;
        if (c.Height)
            p->ProHeight = c.Height;
        // Puts the right edge Out pixels past the limit. With 5, Ctrl+Right has to go 5 to the
        // left to come back, and Shift+Right has to take 5 off the width instead.
        if (c.Out)
            p->ProLeft = F->BandLimitWidth(p->ParentType) - p->ProWidth + c.Out;
        F->PlaceControl(Item("L1"));
        Click(Item("L1"));
        ASSERT_EQ(F->FFocusedControl, Item("L1"));
        const QRect g = Item("L1")->geometry();
        Key(c.Key, c.Mods);
        EXPECT_EQ(Item("L1")->geometry(), QRect(g.topLeft() + c.Moved, g.size() + c.Grown));
        ASSERT_EQ(F->DM->EditList.size(), 1u);
        EXPECT_EQ(F->DM->EditList[0]->EditMode, c.Mode);
        // right() is the last pixel inside the item, so 1 is added before it is compared with the
        // band's edge on the paper.
        if (c.Out) {
            EXPECT_EQ(Item("L1")->geometry().right() + 1, F->Now_BandLeft + F->BandLimitWidth(p->ParentType));
        }
        // The change has been checked, so the form goes without unsaved changes.
        F->IsChanged = false;
        F.reset();
    }
}

TEST_F(DesignScreen, PasteAfterCutLandsInPlaceThenTenPixelsLowerRight)
{
    AddLayout(704, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae) + ScreenLabel("rbPageHeader", 20, 30, 30, 5)));
    Open(704);
    const QRect where = Item("L2")->geometry();
    // A copy by value, since the cut removes the item and a pointer to its properties would be
    // left hanging.
    const TPropertyClass before = *Prop("L2");
    Click(Item("L2"));
    F->actEditCut->trigger();
    EXPECT_EQ(Item("L2"), nullptr);
    ASSERT_EQ(F->DM->ClipList.size(), 1u);
    EXPECT_TRUE(F->actEditPaste->isEnabled());
    F->actEditPaste->trigger();
    // The cut gave the name L2 free, and the paste takes the smallest free one. The next paste
    // finds L2 in use and becomes L3.
    ASSERT_NE(Item("L2"), nullptr) << "the smallest free name again";
    EXPECT_EQ(Item("L2")->geometry(), where);
    EXPECT_EQ(Prop("L2")->ProLeft, before.ProLeft);
    EXPECT_EQ(Prop("L2")->ProTop, before.ProTop);
    EXPECT_EQ(Prop("L2")->ProCaption, before.ProCaption);
    // The first paste after a cut goes back to the old place. Another one there would hide the
    // first exactly, so it is set 10 pixels to the right and 10 down.
    F->actEditPaste->trigger();
    ASSERT_NE(Item("L3"), nullptr);
    EXPECT_EQ(Prop("L3")->ProLeft, before.ProLeft + 10);
    EXPECT_EQ(Prop("L3")->ProTop, before.ProTop + 10);
    EXPECT_EQ(Item("L3")->geometry().topLeft(), where.topLeft() + QPoint(10, 10));
    // The millimetres that are saved and printed follow the pixels; the copy
    // pasted in place keeps its own exactly.
    EXPECT_EQ(Prop("L2")->SizeLeft, before.SizeLeft);
    EXPECT_EQ(Prop("L2")->SizeTop, before.SizeTop);
    const int zoom = F->DM->qckRep->Zoom();
    // ProLeft and ProTop count pixels at 100 percent, while the conversion follows the current
    // zoom. It is therefore set to 100 for measuring the ten pixels and put back straight after.
    F->DM->qckRep->SetZoom(100);
    const double tenAcross = F->DM->PixelsToMm(10, true), tenDown = F->DM->PixelsToMm(10, false);
    F->DM->qckRep->SetZoom(zoom);
    // The tolerance of 0.2 mm covers the rounding to whole pixels on the way.
    EXPECT_NEAR(Prop("L3")->SizeLeft, before.SizeLeft + tenAcross, 0.2);
    EXPECT_NEAR(Prop("L3")->SizeTop, before.SizeTop + tenDown, 0.2);
    EXPECT_NEAR(Prop("L3")->SizeWidth, before.SizeWidth, 0.2);
    EXPECT_EQ(F->FFocusedControl, nullptr) << "pasted items are not selected";
    EXPECT_EQ(F->DM->LabelList.size(), 3u);
}

TEST_F(DesignScreen, DeleteAddAndUndoTwiceKeepTheirStepsApart)
{
    AddLayout(705, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae) + ScreenLabel("rbPageHeader", 20, 30, 30, 5)));
    Open(705);
    const TPropertyClass deleted = *Prop("L2");
    Click(Item("L2"));
    F->actEditDelete->trigger();
    EXPECT_EQ(Item("L2"), nullptr);
    ASSERT_EQ(F->DM->EditList.size(), 1u);
    // The label added next takes the name L2 again. Had the old steps kept that name, an undo
    // could not tell which of the two labels it belongs to.
    EXPECT_EQ(F->DM->EditList[0]->ProName, QStringLiteral("L2X")) << "the deleted item's steps are set apart";

    // Choosing the command adds nothing yet. It sets the label mode, and the next click on the
    // paper places the label with its top left corner at that point.
    F->actEditAddLabel->trigger();
    EXPECT_EQ(F->DS_Status, dsLabel);
    const QPoint at(F->Now_BandLeft + 40, F->HeadTop() + 100);
    QTest::mouseClick(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_NE(Item("L2"), nullptr) << "the new label takes the free name";
    EXPECT_EQ(Prop("L2")->ProCaption, QStringLiteral("固定文字項目"));
    EXPECT_EQ(Item("L2")->pos(), at);
    EXPECT_EQ(F->DS_Status, dsGrab);
    EXPECT_EQ(F->FFocusedControl, Item("L2"));

    // Undo runs from the latest step back: first the added L2 goes, which frees the name, and only
    // then can the deleted label return under it.
    F->actEditUndo->trigger();
    EXPECT_EQ(Item("L2"), nullptr) << "the addition is undone";
    EXPECT_EQ(F->DM->LabelList.size(), 1u);
    F->actEditUndo->trigger();
    ASSERT_NE(Item("L2"), nullptr) << "the deleted label is back under the smallest free name";
    EXPECT_EQ(Prop("L2")->ProCaption, deleted.ProCaption);
    EXPECT_EQ(Prop("L2")->SizeTop, deleted.SizeTop);
    EXPECT_EQ(Prop("L2")->SizeLeft, deleted.SizeLeft);
    EXPECT_TRUE(F->DM->EditList.empty());
    // With no step left the number is -1, in keeping with the empty list.
    EXPECT_EQ(F->Now_EditNo, -1);
    EXPECT_FALSE(F->actEditUndo->isEnabled());
}

TEST_F(DesignScreen, AlignmentNeedsTwoItemsOfOneKindAndOneBandForTheVerticalOnes)
{
    // Gives L1 and L2 in the page header, L3 in the page footer and the shape S1 in the header,
    // enough to mix the bands and the kinds separately.
    AddLayout(706, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae) + ScreenLabel("rbPageHeader", 20, 30, 30, 5) +
                                ScreenLabel("rbPageFooter", 20, 10, 30, 5),
                            ScreenCtl("Shape", {{"SizeLeft", "50"}, {"SizeTop", "50"}, {"SizeWidth", "20"}, {"SizeHeight", "10"},
                                          {"Parent", "rbPageHeader"}, {"Shape", "qrsRectangle"}})));
    Open(706);
    Click(Item("L1"));
    Click(Item("L2"), Qt::ShiftModifier);
    EXPECT_EQ(F->grbHandle->GrabState(), gsMultiSelect);
    for (QAction* a : {F->actFormAlignmentLeft, F->actFormLayoutTop, F->actFormMinWidth})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    Click(Item("L3"), Qt::ShiftModifier);
    EXPECT_TRUE(F->actFormAlignmentLeft->isEnabled());
    // The vertical commands compare tops, which are counted from different origins in two bands.
    // The horizontal ones stay available.
    EXPECT_FALSE(F->actFormLayoutTop->isEnabled()) << "a footer label among header labels";
    F->actFormAlignmentLeft->trigger();
    // All three take the x of L1. It is the first one selected as well as the leftmost, so this
    // does not show which of the two decides.
    EXPECT_EQ(Item("L2")->x(), Item("L1")->x());
    EXPECT_EQ(Item("L3")->x(), Item("L1")->x());
    // L1 gets an entry too although it does not move. One undo below takes back the whole
    // alignment, not only its last entry.
    EXPECT_EQ(F->DM->EditList.size(), 3u) << "one property entry per item";
    F->actEditUndo->trigger();
    EXPECT_NE(Item("L2")->x(), Item("L1")->x()) << "undone";

    // A click without Shift drops the three selected labels, so the next selection consists of L1
    // and the shape alone.
    Click(Item("L1"));
    Click(Item("S1"), Qt::ShiftModifier);
    for (QAction* a : {F->actFormAlignmentLeft, F->actFormLayoutTop, F->actFormMaxHeight})
        EXPECT_FALSE(a->isEnabled()) << "a label and a shape";
    // Copying does not depend on the items being alike, so it stays available for a label with a
    // shape.
    EXPECT_TRUE(F->actEditCopy->isEnabled());
}

TEST_F(DesignScreen, ZoomingThereAndBackKeepsThePixelsAndADragMovesWithinTheBand)
{
    // The fractions of a millimetre are there so that repeated rounding would show up as a shift
    // of a pixel.
    AddLayout(707, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae) + ScreenLabel("rbPageHeader", 20.5, 30.25, 33, 7.5)));
    Open(707);
    const TPropertyClass a = *Prop("L2");
    F->actZoom[4]->trigger();
    EXPECT_EQ(F->Now_Zoom, 150);
    EXPECT_TRUE(F->actZoom[4]->isChecked());
    EXPECT_FALSE(F->actZoom[2]->isChecked());
    // Divided in whole numbers: the width on screen follows from the width at 100 percent. The
    // latter is never replaced by the zoomed value, which is why zooming back gives the same
    // pixels.
    EXPECT_EQ(Item("L2")->width(), a.ProWidth * 150 / 100);
    F->actZoom[2]->trigger();
    const TPropertyClass* b = Prop("L2");
    EXPECT_EQ(b->ProLeft, a.ProLeft);
    EXPECT_EQ(b->ProTop, a.ProTop);
    EXPECT_EQ(b->ProWidth, a.ProWidth);
    EXPECT_EQ(b->ProHeight, a.ProHeight);

    // Dragged far up-left with the mouse: it stops at the band's corner.
    QWidget* w = Item("L2");
    const QPoint c = w->geometry().center();
    QTest::mousePress(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, c);
    // A first short move gets the drag past its starting threshold before the one that goes far
    // beyond the paper.
    QTest::mouseMove(F->pnlPaper, c - QPoint(20, 20));
    QTest::mouseMove(F->pnlPaper, c - QPoint(2000, 2000));
    QTest::mouseRelease(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, c - QPoint(2000, 2000));
    EXPECT_EQ(Prop("L2")->ProLeft, 0);
    EXPECT_EQ(Prop("L2")->ProTop, 0);
    // 0 in the item's properties is the band's corner, not the paper's: on the paper the item
    // stands at the band's left and at the header's top.
    EXPECT_EQ(w->pos(), QPoint(F->Now_BandLeft, F->HeadTop()));
    // Neither the two zooms nor the two mouse moves leave steps of their own; the drag as a whole
    // is one.
    EXPECT_EQ(F->DM->EditList.size(), 1u);
    EXPECT_TRUE(F->IsChanged);
}

// An item taken from the surface where its millimetres place it keeps
// them exactly, at any zoom; moved, it takes the position of its pixels.
TEST_F(DesignScreen, AnItemLeftInPlaceKeepsItsMillimetres)
{
    AddLayout(708, ScreenLayout(ScreenLabel("rbPageHeader", 20, 30.25, 33, 7.5)));
    Open(708);
    // Index 4 is 150 percent, as the zoom test checks.
    for (const int zoom : {2, 4}) {
        F->actZoom[zoom]->trigger();
        // Reads the widget back into the properties. Converted from pixels, 30.25 mm would hardly
        // come out as 30.25 again, so the exact comparison holds only if unchanged items keep
        // their old values.
        F->StoreControlGeometry(Item("L1"));
        const TPropertyClass* p = Prop("L1");
        EXPECT_DOUBLE_EQ(p->SizeLeft, 20) << zoom;
        EXPECT_DOUBLE_EQ(p->SizeTop, 30.25) << zoom;
        EXPECT_DOUBLE_EQ(p->SizeWidth, 33) << zoom;
        EXPECT_DOUBLE_EQ(p->SizeHeight, 7.5) << zoom;
    }
    F->actZoom[2]->trigger();
    QWidget* w = Item("L1");
    // Moved behind the form's back, so that only the comparison of the pixels can tell
    // StoreControlGeometry that the item has changed.
    w->move(w->pos() + QPoint(10, 0));
    F->StoreControlGeometry(w);
    EXPECT_GT(Prop("L1")->SizeLeft, 20);
}

// At a zoom other than 100 every key step is measured where the item now
// stands, also a step back onto the pixels its old millimetres give: what
// is saved and printed is where the user sees it.
TEST_F(DesignScreen, EveryStepAtAZoomStoresWhereTheItemStands)
{
    AddLayout(709, ScreenLayout(ScreenLabel("rbPageHeader", 20, 30.25, 33, 7.5)));
    Open(709);
    F->actZoom[4]->trigger();
    ASSERT_EQ(F->Now_Zoom, 150);
    QWidget* w = Item("L1");
    Click(w);
    // Three steps down and three up lead back to the pixels the item was loaded at, then one to
    // the right and back, and one size step each way. The returning steps are where old
    // millimetres could wrongly be kept.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> steps[] = {
        {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier},
        {Qt::Key_Up, Qt::ControlModifier},   {Qt::Key_Up, Qt::ControlModifier},   {Qt::Key_Up, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_Up, Qt::ShiftModifier},
    };
    int n = 0;
    for (const auto& [key, mods] : steps) {
        SCOPED_TRACE(++n);
        const QRect before = w->geometry();
        Key(key, mods);
        // A key that changed nothing would let the checks below pass on the values of the step
        // before.
        ASSERT_NE(w->geometry(), before);
        const TPropertyClass* p = Prop("L1");
        // The stored millimetres, converted at the current zoom, must give the item's distance
        // from the header's top to the very pixel, with no tolerance.
        EXPECT_EQ(F->DM->MmToPixels(p->SizeTop, false), w->y() - F->HeadTop());
        EXPECT_EQ(F->DM->MmToPixels(p->SizeLeft, true), w->x() - F->Now_BandLeft);
        EXPECT_EQ(F->DM->MmToPixels(p->SizeHeight, false), w->height());
    }
}

// Hiding an item, showing them all and the control list are the paper's
// popup commands, not the 表示 menu's; their keys work from the window.
TEST_F(DesignScreen, TheHideAndShowCommandsLiveInThePopupMenuWithTheirKeys)
{
    AddLayout(710, ScreenLayout(ScreenLabel("rbPageHeader", 20, 30.25, 33, 7.5)));
    Open(710);
    QMenu* view = nullptr;
    // The menu is looked up by its title, with the accelerator mark as part of the text.
    for (QMenu* m : F->findChildren<QMenu*>())
        if (m->title() == QStringLiteral("表示(&V)"))
            view = m;
    ASSERT_TRUE(view);
    for (QAction* a : {F->actViewInvisible, F->actViewVisibleAll, F->actVRMDspList}) {
        EXPECT_FALSE(view->actions().contains(a)) << a->text().toStdString();
        EXPECT_TRUE(F->popMenu->actions().contains(a)) << a->text().toStdString();
    }
    // A view command: it acts (on nothing) with nothing selected too.
    EXPECT_TRUE(F->actViewInvisible->isEnabled());
    // Nothing is selected yet, so the command must leave the label visible; the same command hides
    // it once it has been clicked.
    F->actViewInvisible->trigger();
    EXPECT_TRUE(Item("L1")->isVisible());
    Click(Item("L1"));
    F->actViewInvisible->trigger();
    ASSERT_FALSE(Item("L1")->isVisible());
    // Sent to the window with the label hidden and the menu closed, so the key has to work without
    // the popup menu being open.
    Key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Item("L1")->isVisible()) << "Ctrl+Alt+V shows every item again";
}

TEST_F(DesignScreen, ClosingWithChangesAsksAndCancelKeepsTheLayout)
{
    AddLayout(708, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    Open(708);
    Click(Item("L1"));
    Key(Qt::Key_Down, Qt::ControlModifier);
    // Cancel has to keep both the layout and its changes. The second close then asks again, and
    // only the OK drops them.
    Answer = dmrCancel;
    F->actFileClose->trigger();
    EXPECT_TRUE(F->IsOpen());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("現在の変更内容を保存せずに終了しますか？")));
    Answer = dmrOk;
    F->actFileClose->trigger();
    EXPECT_FALSE(F->IsOpen());
    EXPECT_TRUE(F->DM->LabelList.empty());
    EXPECT_TRUE(F->DM->EditList.empty());
    EXPECT_TRUE(F->actFileOpen->isEnabled());
    // The layout's name is empty now, but the separator stays, so the title differs from that of a
    // screen that never had a layout.
    EXPECT_EQ(F->windowTitle(), QStringLiteral(" - 設計画面"));
}

// The print position of the layout (tenths of a millimetre in the record)
// reaches the database with the next store: a confirmed change counts as a
// change of the layout, a cancelled dialog leaves the record as it was, and
// a laser layout with a value beyond 5 mm opens the dialog at 0.
TEST_F(DesignScreen, ThePrintPositionTakesOnlyConfirmedValuesAndCountsAsAChange)
{
    AddLayout(709, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    Open(709);
    // The four print values of the record in tenths of a millimetre: the offsets across and down,
    // then the horizontal and the vertical stretch.
    struct Values {
        int X, Y, H, V;
    };
    const auto record = [this] {
        const TCstmFormRec& r = F->DM->LayoutRec;
        return Values{r.POSITION_X, r.POSITION_Y, r.STRETCH_H, r.STRETCH_V};
    };
    const auto setRecord = [this](Values V) {
        TCstmFormRec& r = F->DM->LayoutRec;
        r.POSITION_X = V.X, r.POSITION_Y = V.Y, r.STRETCH_H = V.H, r.STRETCH_V = V.V;
    };
    // Runs the laser layout's dialog: Act gets it once it is shown.
    const auto laser = [this](const std::function<void(TaaMarginSrchDialog*)>& Act) {
        bool seen = false;
        // The command does not return before its dialog is closed, so the answer has to be
        // arranged first. The timer fires inside the dialog's own event loop and works the dialog
        // from there.
        QTimer::singleShot(0, F.get(), [&] {
            QApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<TaaMarginSrchDialog*>(w); d && d->isVisible()) {
                    seen = true;
                    Act(d);
                    // The button has closed the dialog, so the walk over the windows ends here
                    // instead of using the list any further.
                    return;
                }
        });
        F->actFileAdjustPrt->trigger();
        // Without this check a dialog that never appeared would look just like one that was
        // cancelled.
        EXPECT_TRUE(seen) << "the stretch dialog was not shown";
    };
    // 60 is 6.0 mm and so beyond the limit of 5. One such value makes all four fields open at 0,
    // even the offset of 1.2 mm that would have been allowed.
    setRecord({12, -3, 60, 5});
    laser([](TaaMarginSrchDialog* D) {
        for (TssEdit* e : {D->edtTopMargin, D->edtLeftMargin, D->edtHStretch, D->edtVStretch})
            EXPECT_EQ(e->Text().toDouble(), 0.0) << e->objectName().toStdString();
        D->btnCancel->Click();
    });
    Values v = record();
    EXPECT_EQ(v.X, 12);
    EXPECT_EQ(v.Y, -3);
    // The zeros shown are only the dialog's starting values; they reach the record with OK alone.
    EXPECT_EQ(v.H, 60) << "cancel keeps the stored stretch";
    EXPECT_EQ(v.V, 5);
    EXPECT_FALSE(F->IsChanged);

    laser([](TaaMarginSrchDialog* D) {
        D->edtTopMargin->SetText(QStringLiteral("1.5"));
        D->edtHStretch->SetText(QStringLiteral("-2.3"));
        D->btnOk->Click();
    });
    v = record();
    // OK takes over all four fields, also those not typed in: X and V become 0 as the dialog
    // showed them, 1.5 becomes 15 and -2.3 becomes -23.
    EXPECT_EQ(v.X, 0);
    EXPECT_EQ(v.Y, 15);
    EXPECT_EQ(v.H, -23);
    EXPECT_EQ(v.V, 0);
    EXPECT_TRUE(F->IsChanged) << "closing must ask before the new position is lost";

    // A dot-printer layout takes the offsets alone; OK with the same values
    // changes nothing.
    F->IsChanged = false;
    // This flag sends the same command to the other dialog, which knows the two offsets only.
    F->DM->LayoutRec.IS_DOT = 1;
    setRecord({4, 2, 60, 5});
    QString shown;
    // Called instead of showing the dialog, so no timer is needed here. The record's 4 and 2 must
    // appear as 0.4 and 0.2 millimetres.
    TFMQBWNCstmFormAdjust::SetShowModalFunc([&shown](TFMQBWNCstmFormAdjust* D) {
        shown = D->edtleft->Text() + QLatin1Char(' ') + D->edtTop->Text();
        D->btnOk->Click();
    });
    F->actFileAdjustPrt->trigger();
    TFMQBWNCstmFormAdjust::SetShowModalFunc(nullptr);
    EXPECT_EQ(shown, QStringLiteral("0.4 0.2"));
    v = record();
    EXPECT_EQ(v.X, 4);
    EXPECT_EQ(v.Y, 2);
    EXPECT_EQ(v.H, 60) << "the stretch of a dot-printer layout is not touched";
    // OK alone is no change; the values have to differ from the record's.
    EXPECT_FALSE(F->IsChanged);
}

// The surface's labels take "&" as the accelerator mark: a fixed text or a
// sample without an edit style shows none of its "&", while the text framed
// by an edit style has each "&" doubled and shows it once. Only the look on
// the surface changes: the layout stored keeps its texts as they were.
TEST_F(DesignScreen, AnAmpersandShowsOnTheSurfaceOnlyWhenFramedByAnEditStyle)
{
    // Written as &amp; because it goes into XML as it is. Once loaded, the sample is A&B.
    const QString item = QStringLiteral("<DataName>DV_CSTM_NM</DataName><SampleData>A&amp;B</SampleData>");
    AddLayout(710, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)
                                + ScreenLabel("rbPageHeader", 5, 15, 30, 5, item + QStringLiteral("<EditStyle>〒%S&amp;</EditStyle>"))
                                + ScreenLabel("rbPageHeader", 5, 25, 30, 5, item)
                                + ScreenLabel("rbPageHeader", 5, 35, 30, 5)
                                      .replace(QStringLiteral("<Caption>見出し</Caption>"), QStringLiteral("<Caption>A&amp;B&amp;&amp;C</Caption>"))));
    Open(710);
    const struct {
        const char* Name;
        QString Caption; // the label's text
        QString Shown;   // what it draws
    } cases[] = {
        {"L2", QStringLiteral("〒A&&B&&"), QStringLiteral("〒A&B&")},
        {"L3", QStringLiteral("A&B"), QStringLiteral("AB")},
        {"L4", QStringLiteral("A&B&&C"), QStringLiteral("AB&C")},
    };
    for (const auto& c : cases) {
        auto* l = dynamic_cast<TssLabel*>(Item(c.Name));
        ASSERT_NE(l, nullptr) << c.Name;
        EXPECT_EQ(l->text(), c.Caption) << c.Name;
        EXPECT_EQ(l->PaintedCaption(), c.Shown) << c.Name;
    }
    EXPECT_EQ(Prop("L2")->SampleData, QStringLiteral("A&B"));
    EXPECT_EQ(Prop("L2")->EditStyle, QStringLiteral("〒%S&"));
    EXPECT_EQ(Prop("L4")->ProCaption, QStringLiteral("A&B&&C"));

    // Moved and stored: the texts reach the layout unchanged.
    Click(Item("L1"));
    // Moves the copy mark so that the layout has changed before the save; the texts under test are
    // not touched.
    Key(Qt::Key_Right, Qt::ControlModifier);
    F->actFileSave->trigger();
    const QString stored = AnsiToString(StoredXml(710));
    EXPECT_TRUE(stored.contains(QStringLiteral("<SampleData>A&amp;B</SampleData>"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("<EditStyle>〒%S&amp;</EditStyle>"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("<Caption>A&amp;B&amp;&amp;C</Caption>"))) << stored.toStdString();
    // The doubled form belongs to the label on the surface. If it got into the layout, each
    // opening and saving could double the marks again.
    EXPECT_FALSE(stored.contains(QStringLiteral("A&amp;&amp;B"))) << stored.toStdString();
}

TEST_F(DesignScreen, AddedShapesFollowTheDragAndACancelledDialogLeavesNoStep)
{
    AddLayout(709, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    Open(709);
    // A horizontal line dragged from right to left keeps its height of 5.
    F->actEditAddHorLine->trigger();
    EXPECT_EQ(F->DS_Status, dsHoriLine);
    // Drawn from x 200 to 60 and from y 150 to 170 within the header. The line must start at the
    // smaller x with a width of 140; the 20 pixels down are ignored, so it stays at the y of the
    // press.
    const QPoint from(F->Now_BandLeft + 200, F->HeadTop() + 150), to(F->Now_BandLeft + 60, F->HeadTop() + 170);
    QTest::mousePress(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(F->pnlPaper, to);
    QTest::mouseRelease(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, to);
    QWidget* line = Item("S1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x(), to.x());
    EXPECT_EQ(line->width(), from.x() - to.x());
    EXPECT_EQ(line->height(), 5);
    EXPECT_EQ(line->y(), from.y());
    EXPECT_EQ(Prop("S1")->ProShapeType, TssShapeType::stHorLine);
    EXPECT_EQ(Prop("S1")->ParentType, QStringLiteral("rbPageHeader"));
    EXPECT_EQ(F->FFocusedControl, line);
    EXPECT_EQ(F->DS_Status, dsGrab);
    ASSERT_EQ(F->DM->EditList.size(), 1u);
    EXPECT_EQ(F->DM->EditList[0]->EditMode, TEditMode::emAdd);

    // Esc during an add mode: back to the grab mode, nothing added.
    F->actEditAddRect->trigger();
    QTest::mousePress(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, from);
    // Esc comes with the button still held. The release that follows belongs to no drag any more
    // and is sent only to leave the mouse as it was.
    QTest::keyClick(F.get(), Qt::Key_Escape);
    EXPECT_EQ(F->DS_Status, dsGrab);
    EXPECT_EQ(Item("S2"), nullptr);
    QTest::mouseRelease(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, from);

    // The label dialog cancelled, then one that fails: no step, no change.
    int shown = 0;
    // The caption is overwritten before the dialog is cancelled, so the form cannot rely on an
    // untouched item to tell that nothing is to be recorded. The second call ends with an
    // exception instead of a result.
    TFMQBMKDesignForm::SetLabelDialogFunc([&](TFMQBMKDesignForm*, std::vector<TPropertyClass*>& Items) {
        ++shown;
        EXPECT_EQ(Items.size(), 1u);
        Items[0]->ProCaption = QStringLiteral("書き換え");
        if (shown == 2)
            throw Exception(QStringLiteral("壊れたダイアログ"));
        return Word(3);
    });
    // The line added above is a change itself; the flag is cleared so that the check below speaks
    // for the dialog alone.
    F->IsChanged = false;
    Click(Item("L1"));
    F->actFormControlPro->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(F->IsChanged);
    EXPECT_EQ(F->DM->EditList.size(), 1u) << "only the line's addition";
    EXPECT_EQ(F->FFocusedControl, Item("L1")) << "selected again";
    Messages.clear();
    F->actFormControlPro->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(F->DM->EditList.size(), 1u);
    // The exception's text comes as a message with code 0 and does not get out of the command, so
    // the screen is back in its grab mode.
    EXPECT_EQ(Messages.value(0), QStringLiteral("0:壊れたダイアログ")) << "shown, the screen goes on";
    EXPECT_EQ(F->DS_Status, dsGrab);
}

TEST_F(DesignScreen, AnExportedPackageImportedShowsItsItemsAsANewLayout)
{
    AddLayout(710, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae) +
                                ScreenLabel("rbPageFooter", 12, 6, 40, 7)));
    Open(710);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("form.lzh"));
    bool save = false;
    // Export and import get the same path, and Save tells which of the two is asking. The file
    // lies in a temporary directory that is removed with the test.
    TFmQBDMDesignForm::SetPackageFileFunc([&](bool Save, const QString&) {
        save = Save;
        return file;
    });
    F->actFileExport->trigger();
    EXPECT_TRUE(save);
    ASSERT_TRUE(QFile::exists(file)) << Messages.join(u'\n').toStdString();
    // Taken before the layout is closed, to compare the imported footer label with the place it
    // had.
    const QRect footer = Item("L2")->geometry();
    F->actFileClose->trigger();
    ASSERT_FALSE(F->IsOpen());
    ASSERT_TRUE(F->actFileImport->isEnabled());
    F->actFileImport->trigger();
    // Set back before the next ASSERT, which would leave the test and keep a function that refers
    // to its local variables.
    TFmQBDMDesignForm::SetPackageFileFunc(nullptr);
    ASSERT_TRUE(F->IsOpen()) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(F->IsChanged) << "an imported layout is not stored yet";
    ASSERT_NE(Item("L2"), nullptr);
    EXPECT_EQ(Item("L2")->geometry(), footer);
    EXPECT_EQ(Prop("L2")->ParentType, QStringLiteral("rbPageFooter"));
    // The layout gets no number by being imported, so there is no record a plain save could write
    // to.
    EXPECT_EQ(F->DM->LayoutRec.LAYOUT_SEQ, 0);
    EXPECT_FALSE(F->actFileSave->isEnabled()) << "never stored: only 名前を付けて保存";
    EXPECT_TRUE(F->actFileSaveAs->isEnabled());
}

// Maker mode switched on in the layout list gives the item filters their
// Shift keys as soon as the layout opens; outside it they have none.
TEST_F(DesignScreen, MakerModeFromTheListGivesTheItemFiltersTheirShiftKeys)
{
    AddLayout(712, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    for (bool maker : {false, true}) {
        SCOPED_TRACE(maker);
        // Both passes use the same fixture, so the list's counter has to be cleared for
        // WaitForList to wait again.
        ListShown = 0;
        ListMakerMode = maker;
        Open(712);
        ASSERT_EQ(F->DM->IsVrmMode, maker);
        const QKeySequence none;
        EXPECT_EQ(F->actVRMDspAll->shortcut(), maker ? QKeySequence(Qt::SHIFT | Qt::Key_F1) : none);
        EXPECT_EQ(F->actVRMDspGoodsCD_9->shortcut(), maker ? QKeySequence(Qt::SHIFT | Qt::Key_F2) : none);
        EXPECT_EQ(F->actVRMDspGoodsCD_Prt->shortcut(), maker ? QKeySequence(Qt::SHIFT | Qt::Key_F3) : none);
        EXPECT_EQ(F->actVRMDspMeisai_Ue->shortcut(), maker ? QKeySequence(Qt::SHIFT | Qt::Key_F4) : none);
        // The two filters of a pair share Shift+F2, and it sits on the one a key press would
        // switch to. In both modes this filter therefore starts without a key.
        EXPECT_EQ(F->actVRMDspGoodsCD_16->shortcut(), none);
        if (maker) {
            F->actVRMDspGoodsCD_9->trigger();
            EXPECT_EQ(F->actVRMDspGoodsCD_16->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2)) << "then the other one";
        }
        F.reset();
    }
}

TEST_F(DesignScreen, DocumentFiltersFollowTheKindAndTheMakersPairsSwitchOver)
{
    AddLayout(711, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae)));
    Open(711);
    EXPECT_EQ(F->actViewDspDoc.size(), 4u) << "a delivery note: four documents";
    F->actViewDspDoc[1]->trigger();
    EXPECT_TRUE(F->actViewDspDoc[1]->isChecked());
    EXPECT_FALSE(F->actViewDspDocAll->isChecked());
    // Triggering a ticked checkable action would normally untick it. The form has to set the tick
    // again, so that one of the filters stays chosen.
    F->actViewDspDoc[1]->trigger();
    EXPECT_TRUE(F->actViewDspDoc[1]->isChecked()) << "choosing the ticked one changes nothing";
    F->actViewDspDocAll->trigger();
    EXPECT_TRUE(F->actViewDspDocAll->isChecked());
    EXPECT_FALSE(F->actViewDspDoc[1]->isChecked());
    F->SetupDocFilter(6);
    EXPECT_TRUE(F->actViewDspDoc.empty()) << "an estimate offers only every document";

    // Outside maker mode the item filters do nothing; inside, the key of a
    // pair sits on its other alternative.
    F->actVRMDspGoodsCD_16->trigger();
    EXPECT_FALSE(F->actVRMDspGoodsCD_16->isChecked());
    F->DM->IsVrmMode = true;
    F->actVRMDspGoodsCD_16->trigger();
    EXPECT_TRUE(F->actVRMDspGoodsCD_16->isChecked());
    EXPECT_FALSE(F->actVRMDspGoodsCD_9->isChecked());
    // Choosing one filter leaves the state of showing everything, so the other pairs need a choice
    // as well. They take their first alternative.
    EXPECT_TRUE(F->actVRMDspGoodsCD_Prt->isChecked()) << "the pairs left open take their first";
    EXPECT_FALSE(F->actVRMDspAll->isChecked());
    EXPECT_EQ(F->actVRMDspGoodsCD_9->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    F->actVRMDspGoodsCD_9->trigger();
    EXPECT_TRUE(F->actVRMDspGoodsCD_9->isChecked());
    EXPECT_EQ(F->actVRMDspGoodsCD_16->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2)) << "and back";
}

TEST_F(DesignScreen, ItOpensInsideTheScreenAndGivesTheMainWindowBackAtTheEnd)
{
    // A local of the test, so it is destroyed before the fixture's TearDown runs. The designer
    // built on it is therefore reset below while this window still lives.
    auto main = std::make_unique<TForm>(nullptr);
    main->setGeometry(5, 5, 200, 100);
    main->show();
    ChosenSeq = 0;
    F = std::make_unique<TFMQBMKDesignForm>(main.get());
    const QRect area = F->screen()->availableGeometry();
    // Half the available area surely fits, whatever screen the test runs on, so any other size
    // afterwards would be the form's doing.
    F->resize(area.width() / 2, area.height() / 2);
    F->show();
    EXPECT_EQ(F->size(), QSize(area.width() / 2, area.height() / 2)) << "a window that fits keeps its size";
    EXPECT_EQ(F->frameGeometry().center(), area.center()) << "centred on what the screen offers";
    F->hide();

    // Showing the form again has to check the size again; here it is 300 pixels too wide and 200
    // too high.
    F->resize(area.width() + 300, area.height() + 200);
    F->show();
    EXPECT_TRUE(area.contains(F->frameGeometry())) << "larger than the screen: made to fit it";
    EXPECT_LE(F->mesBar->geometry().bottom(), F->height()) << "the work area follows the window";
    WaitForList();

    // Hidden by hand, so that its being visible at the end can only come from the designer's
    // going.
    main->hide();
    F.reset();
    EXPECT_TRUE(main->isVisible()) << "the main window shows again when the designer is gone";
}

TEST_F(DesignScreen, AnotherWindowTakingTheKeysEndsADragWhereItWas)
{
    AddLayout(712, ScreenLayout(ScreenLabel("rbPageHeader", 5, 5, 30, 5, kScreenHikae) + ScreenLabel("rbPageHeader", 20, 30, 33, 7)));
    Open(712);
    QWidget* w = Item("L2");
    const QPoint at = w->pos(), c = w->geometry().center();
    TForm other(nullptr);
    other.resize(100, 50);

    // A move of the label under way.
    QTest::mousePress(F->pnlPaper, Qt::LeftButton, Qt::NoModifier, c);
    QTest::mouseMove(F->pnlPaper, c + QPoint(30, 20));
    ASSERT_EQ(F->grbHandle->GrabState(), gsMoving);
    other.show();
    // The button is still held, but the drag must not wait for the release, which may go to the
    // other window. It is cancelled, not finished: the label stays and no step is recorded.
    QApplication::setActiveWindow(&other);
    EXPECT_EQ(F->grbHandle->GrabState(), grsNormal);
    EXPECT_EQ(w->pos(), at) << "the label stays";
    EXPECT_TRUE(F->DM->EditList.empty()) << "and nothing is recorded";

    // A Ctrl-drag rectangle under way.
    QApplication::setActiveWindow(F.get());
    // Starts in the corner of the paper, away from the labels, so the Ctrl-drag opens a rectangle
    // instead of taking hold of an item.
    QTest::mousePress(F->pnlPaper, Qt::LeftButton, Qt::ControlModifier, QPoint(1, 1));
    QTest::mouseMove(F->pnlPaper, c);
    ASSERT_TRUE(F->FIsMultiSelectCtrlDragging);
    QApplication::setActiveWindow(&other);
    EXPECT_FALSE(F->FIsMultiSelectCtrlDragging);
    EXPECT_FALSE(F->FIsMultiSelectCtrlDragImageDrawing) << "the rectangle is gone";
    QApplication::setActiveWindow(F.get());
    // The rectangle reached into L2 when it was ended. The release arrives with the same point and
    // key, yet it must not complete the selection afterwards.
    QTest::mouseRelease(F->pnlPaper, Qt::LeftButton, Qt::ControlModifier, c);
    EXPECT_EQ(F->grbHandle->MultiSelectCount(), 0) << "a late release selects nothing";
}
