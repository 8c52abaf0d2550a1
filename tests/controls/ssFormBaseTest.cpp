#include "controls/ssFormBase.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "controls/ssMsgBar.h"
#include "controls/ssMsgLabel.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Folders.h"
#include "support/WidgetFixture.h"
#include "util/ssIniFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <memory>
#include <sys/resource.h>

class FormBaseTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        TssScreenInfo::SetOverride(1600, 1200, 96);
        QFile::remove(TssFormSizeMem::FileName());
    }
    void TearDown() override
    {
        TssFormSizeMem::FreeInstance();
        QFile::remove(TssFormSizeMem::FileName());
        TssScreenInfo::ClearOverride();
        WidgetFixture::TearDown();
    }
    static void WriteMem(int Width, int Top = 0, int Left = 0)
    {
        ForcePrivateFolder(QFileInfo(TssFormSizeMem::FileName()).absolutePath());
        TssIniFile ini(TssFormSizeMem::FileName());
        ini.WriteInteger("FORMBASE", "Width", Width);
        ini.WriteInteger("FORMBASE", "Top", Top);
        ini.WriteInteger("FORMBASE", "Left", Left);
        ini.UpdateFile();
    }
    static int ReadMem(const char* Key)
    {
        TssIniFile ini(TssFormSizeMem::FileName());
        return ini.ReadInteger("FORMBASE", Key, -99);
    }
};

// A screen of the library laid out for 800: an edit, a one-pixel line and
// a bottom bar.
class ZoomForm : public TssFormFmBase {
public:
    explicit ZoomForm(TComponent* AOwner = nullptr) : TssFormFmBase(AOwner)
    {
        resize(400, 300);
        edt = new TssEdit(this, this);
        edt->setGeometry(80, 40, 160, 24);
        line = new TPanel(this, this);
        line->setGeometry(10, 100, 300, 1);
        bar = new TPanel(this, this);
        bar->setGeometry(0, 260, 400, 40);
        ssSetAlign(bar, TAlign::alBottom);
        TFont f = edt->Font();
        f.SetSize(12);
        edt->SetFont(f);
        DoCreate();
    }
    TssEdit* edt;
    TPanel* line;
    TPanel* bar;
};

TEST_F(FormBaseTest, SizeMemoryLivesInTheUserDataFolderAndReadsDefaultsWhenMissing)
{
    const QString name = TssFormSizeMem::FileName();
    EXPECT_TRUE(name.endsWith("_ss.ini"));
    EXPECT_TRUE(name.startsWith(QDir(UserDataFolder()).absolutePath())) << name.toStdString();
    TssFormSizeMem mem;
    EXPECT_EQ(mem.Width(), -1);
    EXPECT_EQ(mem.Top(), 0);
    EXPECT_EQ(mem.Left(), 0);
}

TEST_F(FormBaseTest, SizeMemoryRoundTripsAndReads640As800WritingItBack)
{
    WriteMem(1024, 33, 44);
    {
        TssFormSizeMem mem;
        EXPECT_EQ(mem.Width(), 1024);
        EXPECT_EQ(mem.Top(), 33);
        EXPECT_EQ(mem.Left(), 44);
        mem.SetTop(7);
    }
    EXPECT_EQ(ReadMem("Top"), 7);
    WriteMem(640);
    TssFormSizeMem mem;
    EXPECT_EQ(mem.Width(), 800);
    EXPECT_EQ(ReadMem("Width"), 800);
}

TEST_F(FormBaseTest, OddWidthsAreNormalisedOnSmallScreensOnly)
{
    struct Case {
        int Width, ScreenW, ScreenH, Expected;
    } cases[] = {
        {900, 1280, 1024, 800}, {900, 1600, 1200, 900}, {1024, 1024, 768, 1024},
        {640, 1024, 768, 640},  {1400, 1280, 1024, 1400}, {-1, 1280, 1024, 800},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TssFormSizeMem::NormalizeWidth(c.Width, c.ScreenW, c.ScreenH), c.Expected) << c.Width;

    TssScreenInfo::SetOverride(1280, 1024);
    {
        TssFormSizeMem mem;
        mem.SetWidth(900);
    }
    EXPECT_EQ(ReadMem("Width"), 800);
}

TEST_F(FormBaseTest, PositionsConvertBetweenThe800BasisAndTheZoom)
{
    ZoomForm form;
    form.ChangeSize(1024);
    int t = 100, l = 200;
    form.FormResize()->AbsolutePosition(t, l);
    EXPECT_EQ(t, 128);
    EXPECT_EQ(l, 256);
    for (int v : {0, 1, 37, 99, 333, 799}) {
        int a = v, b = v;
        form.FormResize()->AbsolutePosition(a, b);
        form.FormResize()->RelativePosition(a, b);
        EXPECT_NEAR(a, v, 1);
    }
    int pt = 129, pl = 5;
    form.FormResize()->RelativePosition(pt, pl); // 100.78 and 3.9
    EXPECT_EQ(pt, 101);
    EXPECT_EQ(pl, 4);
}

TEST_F(FormBaseTest, ZoomScalesControlsAndFontsKeepsThinLinesAndBarsAndComesBack)
{
    ZoomForm form;
    const QRect edt800 = form.edt->geometry();
    form.ChangeSize(1024);
    EXPECT_EQ(form.width(), 512);
    EXPECT_EQ(form.edt->geometry(), QRect(102, 51, 205, 31));
    EXPECT_EQ(form.edt->Font().Size(), 15); // -16 pixels scaled to -20
    EXPECT_EQ(form.line->height(), 1);
    EXPECT_EQ(form.bar->y() + form.bar->height(), form.height());
    EXPECT_EQ(form.NowFormWidth(), 1024);

    // 1024 to 1280 passes through 800: fonts come back to their design there.
    form.ChangeSize(1280);
    EXPECT_EQ(form.FormResize()->NowWidth(), 1280);
    EXPECT_EQ(form.edt->geometry(), QRect(128, 64, 256, 38));
    // -16 pixels at 800 scaled by 1.6 is -26 (20 points); by 1.25 from the
    // 15 points of 1024 it would have been 19.
    EXPECT_EQ(form.edt->Font().Size(), 20);
    form.ChangeSize(800);
    EXPECT_EQ(form.edt->geometry(), edt800);
    EXPECT_EQ(form.edt->Font().Size(), 12);
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(form.line->height(), 1);
}

// A shape on a zoomed form scales its arrowheads with its bounds, and both
// come back with the zoom.
TEST_F(FormBaseTest, ZoomScalesAShapesArrowheadsWithItsBounds)
{
    ZoomForm form;
    auto* shape = new TssShape(&form, &form);
    shape->SetShape(TssShapeType::stHorLine);
    shape->SetArrowWidth(15);
    shape->setGeometry(40, 150, 80, 40);
    form.ChangeSize(1024);
    EXPECT_EQ(shape->geometry(), QRect(51, 192, 102, 51));
    EXPECT_EQ(shape->ArrowHeight(), 26);
    EXPECT_EQ(shape->ArrowWidth(), 19);
    form.ChangeSize(800);
    EXPECT_EQ(shape->geometry(), QRect(40, 150, 80, 40));
    EXPECT_EQ(shape->ArrowHeight(), 20);
    EXPECT_EQ(shape->ArrowWidth(), 15);
}

TEST_F(FormBaseTest, ScreenTooNarrowFallsBackAndHighResolutionShrinksFonts)
{
    TssScreenInfo::SetOverride(1024, 768);
    ZoomForm form;
    form.ChangeSize(1280);
    EXPECT_EQ(form.FormResize()->NowWidth(), 800);
    // 640 is never used on current systems: the width stays.
    form.ChangeSize(640);
    EXPECT_EQ(form.FormResize()->NowWidth(), 800);

    TssScreenInfo::SetOverride(1600, 1200, 120);
    ZoomForm big;
    big.ChangeSize(1024);
    // 12 points scaled to 15, then one point smaller above 96 dpi.
    EXPECT_EQ(big.edt->Font().Size(), 14);
}

TEST_F(FormBaseTest, FormBasesShareOneMemoryAndTheLastOneWritesItsPosition)
{
    {
        ZoomForm a;
        ASSERT_NE(TssFormSizeMem::Instance(), nullptr);
        {
            ZoomForm b;
            EXPECT_EQ(TssFormFmBase::LiveCount(), 2);
        }
        EXPECT_NE(TssFormSizeMem::Instance(), nullptr);
        a.move(123, 45);
        TssFormSizeMem::Instance()->SetWidth(1024);
    }
    EXPECT_EQ(TssFormSizeMem::Instance(), nullptr);
    EXPECT_EQ(ReadMem("Top"), 45);
    EXPECT_EQ(ReadMem("Left"), 123);
    EXPECT_EQ(ReadMem("Width"), 1024);
}

// While it lives no file may grow beyond a few bytes: a settings write
// fails the way it fails on a full disk (permissions would not stop root).
class SizeMemDiskFull {
public:
    SizeMemDiskFull()
    {
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        struct rlimit l = FSaved;
        l.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~SizeMemDiskFull()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    struct rlimit FSaved;
    void (*FOldHandler)(int);
};

// A size memory that cannot be written is reported to the program's error
// handler, once per failed write, and the memory is released all the same:
// when the last form base closes, and when a stored 640 is written back as
// 800 at the first one.
TEST_F(FormBaseTest, AnUnwritableSizeMemoryIsReportedAndStillReleased)
{
    struct Case {
        const char* Name;
        int Stored;
        int ReportsAtCreation;
        int WidthInUse;
    } cases[] = {
        {"last form closes", 1024, 0, 1024},
        {"640 written back", 640, 1, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteMem(c.Stored, 33, 44);
        const QByteArray before = [] {
            QFile f(TssFormSizeMem::FileName());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QStringList reports;
        const TApplicationExceptionHandler old = SetApplicationExceptionHandler(
            [&reports](QObject*, const std::exception& E) { reports << QString::fromUtf8(E.what()); });
        int atCreation = -1, widthInUse = -1;
        {
            std::unique_ptr<ZoomForm> form;
            {
                SizeMemDiskFull full;
                form = std::make_unique<ZoomForm>();
            }
            atCreation = reports.size();
            if (TssFormSizeMem* mem = TssFormSizeMem::Instance())
                widthInUse = mem->Width();
            form->move(120, 45);
            SizeMemDiskFull full;
            form.reset();
        }
        SetApplicationExceptionHandler(old);

        EXPECT_EQ(atCreation, c.ReportsAtCreation);
        EXPECT_EQ(widthInUse, c.WidthInUse);
        ASSERT_EQ(reports.size(), c.ReportsAtCreation + 1) << reports.join('|').toStdString();
        for (const QString& r : reports)
            EXPECT_TRUE(r.contains(TssFormSizeMem::FileName())) << r.toStdString();
        EXPECT_EQ(TssFormSizeMem::Instance(), nullptr);
        EXPECT_EQ(TssFormFmBase::LiveCount(), 0);
        // The old file stays whole.
        QFile f(TssFormSizeMem::FileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

TEST_F(FormBaseTest, NewPositionsAreRelativeToTheReferenceForm)
{
    TForm ref;
    ref.setGeometry(50, 60, 300, 200);
    ShowActive(&ref);
    ZoomForm form;
    form.ChangeSize(1024);
    const QPoint refPos = ref.pos();
    form.SetNewPosEx(100, 200);
    EXPECT_EQ(form.pos(), refPos + QPoint(256, 128));
    int t = 0, l = 0;
    form.GetNowPosEx(t, l);
    EXPECT_EQ(t, 100);
    EXPECT_EQ(l, 200);

    form.SetNewPos(10, 20);
    form.GetNowPos(t, l);
    EXPECT_EQ(t, 10);
    EXPECT_EQ(l, 20);

    const QPoint before = form.pos();
    form.PlaceAtOffset(-10000, 0);
    EXPECT_EQ(form.pos(), before);
    form.Show(-10000, 0);
    EXPECT_EQ(form.pos(), before);
}

// The reference is the first of the program's forms, in the order they were
// made, that is showing; forms made or shown later do not take its place.
TEST_F(FormBaseTest, TheReferenceIsTheFirstShowingFormInCreationOrder)
{
    std::vector<std::unique_ptr<TForm>> forms;
    for (int i = 0; i < 8; ++i) {
        forms.push_back(std::make_unique<TForm>());
        forms.back()->setGeometry(40 + 20 * i, 50 + 10 * i, 200, 150);
    }
    // Shown in a different order from the one they were made in.
    for (int i = 7; i >= 0; --i)
        forms[i]->show();
    QApplication::processEvents();
    ZoomForm form;
    for (int first = 0; first < 7; ++first) {
        ASSERT_EQ(TssFormFmBase::ReferenceForm(), forms[first].get()) << first;
        form.SetNewPosEx(0, 0);
        EXPECT_EQ(form.pos(), forms[first]->pos()) << first;
        forms[first]->hide();
    }
}

// A main-form-centre form is centred on the main form, not on the window
// it was made over.
TEST_F(FormBaseTest, MainFormCentreCentresOnTheMainForm)
{
    struct Reset {
        ~Reset() { TssButton::SetMainForm(nullptr); }
    } reset;
    TForm main;
    main.setGeometry(100, 100, 600, 400);
    TForm over;
    over.setGeometry(700, 500, 300, 200);
    TssButton::SetMainForm(&main);
    main.show();
    over.show();
    QApplication::processEvents();
    ZoomForm form(&over);
    form.resize(200, 100);
    form.SetPosition(TPosition::poMainFormCenter);
    ShowActive(&form);
    const QRect m = main.frameGeometry();
    EXPECT_EQ(form.pos(), QPoint(m.left() + (m.width() - form.width()) / 2, m.top() + (m.height() - form.height()) / 2));
}

// A screen that picks its position kind in its constructor by assigning the
// platform's member, the way the program's screens do.
class CentredForm : public ZoomForm {
public:
    CentredForm(TComponent* AOwner, TPosition Kind) : ZoomForm(AOwner) { Position = Kind; }
};

// A position kind a screen assigns straight to the member is the one its
// showings place it by, also through the form base's own Show.
TEST_F(FormBaseTest, APositionKindAssignedToTheMemberPlacesTheForm)
{
    TForm owner;
    owner.setGeometry(60, 40, 500, 360);
    owner.show();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        TPosition Kind;
        bool OnOwner;
    } cases[] = {{TPosition::poScreenCenter, false}, {TPosition::poOwnerFormCenter, true}};
    for (const Case& c : cases) {
        CentredForm form(&owner, c.Kind);
        form.resize(200, 100);
        form.move(5, 5);
        EXPECT_EQ(form.GetPosition(), c.Kind);
        form.Show(-10000, 0);
        QApplication::processEvents();
        const QRect area = c.OnOwner ? owner.frameGeometry() : screen;
        // Within the pixel the platform's centring on the screen's middle
        // pixel may differ by.
        const QPoint off = form.pos() - QPoint(area.left() + (area.width() - 200) / 2, area.top() + (area.height() - 100) / 2);
        EXPECT_LE(off.manhattanLength(), 2) << int(c.Kind) << " off by " << off.x() << "," << off.y();
        EXPECT_EQ(form.GetPosition(), c.Kind);
    }
    // Over an owner at the screen's corner a form that fits stays on the
    // screen, though its centred place would be off the top and the right.
    owner.setGeometry(screen.right() - 100, screen.top(), 300, 200);
    QApplication::processEvents();
    CentredForm form(&owner, TPosition::poOwnerFormCenter);
    form.resize(300, 260);
    form.Show(-10000, 0);
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(form.frameGeometry())) << form.frameGeometry().x() << "," << form.frameGeometry().y();
}

// A centred form larger than the screen stays centred off its edges when
// shown the program's way, not clamped into the corner: with the on-screen
// check off, and on a later showing with it on.
TEST_F(FormBaseTest, AFormLargerThanTheScreenIsCentredOffItsEdges)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize big(screen.width() + 200, screen.height() + 100);
    const QPoint target(screen.left() - 100, screen.top() - 50);
    // The offscreen test platform nudges a window whose frame starts off the
    // screen by the frame's width; a clamped form would stand in the corner.
    auto nearTarget = [&target](const QWidget& w) {
        const QPoint frame = w.geometry().topLeft() - w.frameGeometry().topLeft();
        const QPoint off = w.pos() - target;
        return off.x() >= 0 && off.x() <= frame.x() && off.y() >= 0 && off.y() <= frame.y();
    };
    struct Case {
        TPosition Kind;
        bool AutoAdjust;
        int Showings;
    } cases[] = {
        {TPosition::poScreenCenter, false, 1},
        {TPosition::poScreenCenter, true, 2},
        {TPosition::poMainFormCenter, false, 1}, // no main form: the screen
    };
    for (const Case& c : cases) {
        ZoomForm form;
        form.AutoAdjustFormPos = c.AutoAdjust;
        form.SetPosition(c.Kind);
        form.resize(big);
        for (int i = 0; i < c.Showings; ++i) {
            form.hide();
            form.Show(-10000, 0);
            QApplication::processEvents();
        }
        EXPECT_TRUE(nearTarget(form)) << int(c.Kind) << c.AutoAdjust;
        form.hide();
        form.ShowEx(0, 0);
        QApplication::processEvents();
        EXPECT_TRUE(nearTarget(form)) << "again " << int(c.Kind);
    }
}

TEST_F(FormBaseTest, FirstShowingBringsALostFormBackOnScreen)
{
    const std::vector<QRect> monitors{QRect(0, 0, 1600, 1200)};
    EXPECT_TRUE(TssFormFmBase::IsOnScreen(QRect(0, 0, 400, 300), monitors));
    // Only the right square on screen is enough.
    EXPECT_TRUE(TssFormFmBase::IsOnScreen(QRect(-200, 10, 400, 300), monitors));
    EXPECT_FALSE(TssFormFmBase::IsOnScreen(QRect(1500, 10, 400, 300), monitors));
    EXPECT_FALSE(TssFormFmBase::IsOnScreen(QRect(10, -100, 400, 300), monitors));

    ZoomForm form;
    form.move(5000, 5000);
    ShowActive(&form);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(form.geometry().topLeft()));
}

TEST_F(FormBaseTest, ClearKeyReachesEditsThatFollowTheForm)
{
    ZoomForm form;
    auto* own = new TssEdit(&form, &form);
    own->SetClearKey(VK_F5);
    form.SetClearKey(VK_F2);
    EXPECT_EQ(form.edt->ClearKey(), VK_F2);
    EXPECT_EQ(own->ClearKey(), VK_F5);
    EXPECT_EQ(form.property("ClearKey").toInt(), VK_F2);
}

TEST_F(FormBaseTest, DialogBasePlacesItselfAndZoomsAtCreation)
{
    class Dlg : public TssDlgFmBase {
    public:
        Dlg()
        {
            resize(400, 200);
            DoCreate();
        }
    };
    {
        Dlg first;
        EXPECT_TRUE(first.property("IdfDlgBase").toBool());
        EXPECT_EQ(first.NowFormWidth(), 800);
        EXPECT_EQ(first.width(), 400);
    }
    WriteMem(1024, 70, 90);
    Dlg d;
    EXPECT_EQ(d.pos(), QPoint(90, 70));
    EXPECT_EQ(d.width(), 512);
}

// On a screen 640 wide a dialog wider than 640 is widened to hold a
// control inside a top-aligned panel together with the right-aligned
// panel beside it.
TEST_F(FormBaseTest, DialogOn640CountsTheRightAlignedSiblingsOfAnAlignedParent)
{
    TssScreenInfo::SetOverride(640, 480, 96);
    class Dlg : public TssDlgFmBase {
    public:
        Dlg()
        {
            resize(700, 400);
            top = new TPanel(this, this);
            top->setGeometry(0, 0, 700, 50);
            ssSetAlign(top, TAlign::alTop);
            edit = new TssEdit(this, top);
            edit->setGeometry(500, 10, 100, 24);
            right = new TPanel(this, this);
            right->setGeometry(550, 50, 150, 350);
            ssSetAlign(right, TAlign::alRight);
            DoCreate();
        }
        TPanel* top;
        TssEdit* edit;
        TPanel* right;
    };
    Dlg d;
    ASSERT_EQ(d.NowFormWidth(), 640);
    const int needed = d.top->x() + d.edit->x() + d.edit->width() + d.right->width();
    EXPECT_GE(d.width(), needed + 5);
}

TEST_F(FormBaseTest, HelpHookAndEndSessionAnswers)
{
    ZoomForm form;
    bool call = true;
    EXPECT_TRUE(form.HelpHook(0, 0, call));
    EXPECT_FALSE(call);
    form.OnHelp = [](Word, std::intptr_t, bool&) { return false; };
    EXPECT_FALSE(form.HelpHook(0, 0, call));
    EXPECT_TRUE(form.QueryEndSession());
    form.OnEndSessionQuery = [] { return false; };
    EXPECT_FALSE(form.QueryEndSession());

    // The program's answer to the desktop: refused while a shown form
    // refuses; a hidden one is not asked.
    ZoomForm other;
    other.show();
    EXPECT_TRUE(TssFormFmBase::AnswerEndSession()) << "the refusing form is not shown";
    form.show();
    EXPECT_FALSE(TssFormFmBase::AnswerEndSession());
    form.OnEndSessionQuery = [] { return true; };
    EXPECT_TRUE(TssFormFmBase::AnswerEndSession());
}

// Message bars on a form base follow its zoom with their own pictures.
class MsgBarZoomForm : public TssFormFmBase {
public:
    MsgBarZoomForm() : TssFormFmBase(nullptr)
    {
        resize(400, 300);
        msg = new TaaMessageBar(this, this);
        msg->setGeometry(0, 0, 400, 24);
        msg->SetCaption(QStringLiteral("案内"));
        msg->SetImageType(TssMsgBarImageType::itHeart);
        DoCreate();
    }
    TaaMessageBar* msg;
};

TEST_F(FormBaseTest, ZoomReachesMessageBarsOfTheForm)
{
    TssScreenInfo::SetOverride(1920, 1440);
    MsgBarZoomForm form;
    form.ChangeSize(1600);
    ASSERT_EQ(form.FormResize()->NowWidth(), 1600);
    EXPECT_TRUE(form.msg->BitmapImage()->UXGAScale());
    form.ChangeSize(800);
    EXPECT_FALSE(form.msg->BitmapImage()->UXGAScale());
}

// A message label's clip rectangle, line spacing and pitch come back as
// designed whenever the zoom returns to 800, however often it went away.
class MsgLabelZoomForm : public TssFormFmBase {
public:
    MsgLabelZoomForm() : TssFormFmBase(nullptr)
    {
        resize(400, 300);
        label = new TssMessageLabel(this, this);
        label->setGeometry(10, 10, 300, 120);
        label->ClipRect()->SetRect(TRect(3, 3, 297, 117));
        label->SetLineSpacing(2);
        label->SetPitch(1);
        DoCreate();
    }
    TssMessageLabel* label;
};

TEST_F(FormBaseTest, ZoomBackTo800RestoresTheMessageLabelsDesignedValues)
{
    MsgLabelZoomForm form;
    const TRect designed = form.label->ClipRect()->Rect();
    for (int width : {1024, 1280, 1600}) {
        SCOPED_TRACE(width);
        form.ChangeSize(width);
        EXPECT_EQ(form.label->LineSpacing(), 2 * width / 800);
        form.ChangeSize(800);
        EXPECT_EQ(form.label->LineSpacing(), 2);
        EXPECT_EQ(form.label->Pitch(), 1);
        EXPECT_EQ(form.label->ClipRect()->Rect(), designed);
    }
}

// A form with a data grid, a frame holding a string grid, and anchored
// buttons.
#include "controls/ssStringGrid.h"
#include "controls/ssVirDBGrid.h"
#include "controls/ssDBGridColumns.h"

class GridFrameZoomForm : public TssFormFmBase {
public:
    explicit GridFrameZoomForm(TComponent* AOwner = nullptr) : TssFormFmBase(AOwner)
    {
        resize(400, 300);
        dbGrid = new TssVirtualDBGrid(this, this);
        dbGrid->setGeometry(10, 10, 380, 100);
        dbGrid->Columns()->Add()->SetWidth(100);
        dbGrid->Columns()->Add()->SetWidth(50);
        frame = new TFrame(this, this);
        frame->setGeometry(10, 120, 380, 100);
        frameGrid = new TssStringGrid(frame, frame);
        frameGrid->setGeometry(0, 0, 300, 90);
        frameGrid->SetColWidths(1, 40);
        TFont f = frameGrid->Font();
        f.SetSize(12);
        frameGrid->SetFont(f);
        okButton = new TPanel(this, this);
        okButton->setGeometry(300, 250, 80, 30);
        DoCreate();
    }
    TssVirtualDBGrid* dbGrid;
    TFrame* frame;
    TssStringGrid* frameGrid;
    TPanel* okButton;
};

TEST_F(FormBaseTest, ZoomScalesDataGridColumnsAndWhatFramesHoldAndComesBackExactly)
{
    GridFrameZoomForm form;
    const int indicator = form.dbGrid->ColWidths(0);
    form.AutoGridScaled = true;
    form.ChangeSize(1024);
    EXPECT_EQ(form.dbGrid->Columns()->Items(0)->Width(), 128);
    EXPECT_EQ(form.dbGrid->Columns()->Items(1)->Width(), 64);
    EXPECT_EQ(form.frameGrid->ColWidths(1), 51);
    EXPECT_EQ(form.frameGrid->Font().Size(), 15);
    form.ChangeSize(1280);
    form.ChangeSize(800);
    EXPECT_EQ(form.dbGrid->Columns()->Items(0)->Width(), 100);
    EXPECT_EQ(form.dbGrid->Columns()->Items(1)->Width(), 50);
    EXPECT_EQ(form.dbGrid->ColWidths(0), indicator);
    EXPECT_EQ(form.frameGrid->ColWidths(1), 40);
    EXPECT_EQ(form.frameGrid->Font().Size(), 12);
    // Without grid scaling the columns keep their widths.
    form.AutoGridScaled = false;
    form.ChangeSize(1024);
    EXPECT_EQ(form.dbGrid->Columns()->Items(0)->Width(), 100);
    EXPECT_EQ(form.frameGrid->ColWidths(1), 40);
}

TEST_F(FormBaseTest, AnchoredControlsFollowTheEdgesButNotTheZoom)
{
    GridFrameZoomForm form;
    ShowActive(&form);
    ssSetAnchors(form.okButton, akRight | akBottom);
    ssSetAnchors(form.dbGrid, akLeft | akTop | akRight);
    form.resize(500, 340);
    Process();
    EXPECT_EQ(form.okButton->geometry(), QRect(400, 290, 80, 30));
    EXPECT_EQ(form.dbGrid->geometry(), QRect(10, 10, 480, 100));
    form.resize(400, 300);
    Process();
    // The zoom scales them like everything else; their distances to the
    // edges are taken anew afterwards.
    form.ChangeSize(1024);
    EXPECT_EQ(form.okButton->geometry(), QRect(384, 320, 102, 38));
    EXPECT_EQ(ssGetAnchors(form.okButton), akRight | akBottom);
    const QPoint before = form.okButton->pos();
    form.resize(form.width() + 10, form.height() + 20);
    Process();
    EXPECT_EQ(form.okButton->pos(), before + QPoint(10, 20));
}

// A form holding what plain scaling leaves alone: tab and page controls
// with a fixed tab size, a drive combo box with a drop-down width, and a
// string grid whose column, row and cell fonts are copies of the grid's
// font (bold, coloured, italic) but for one column of a size of its own.
#include "controls/ssDriveSelect.h"
#include "controls/ssPageControl.h"
#include "controls/ssTabControl.h"

class FixedSizeZoomForm : public TssFormFmBase {
public:
    FixedSizeZoomForm() : TssFormFmBase(nullptr)
    {
        resize(400, 300);
        pages = new TssPageControl(this, this);
        pages->setGeometry(0, 0, 400, 120);
        (new TssTabSheet(this))->SetPageControl(pages);
        pages->SetTabWidth(80);
        pages->SetTabHeight(20);
        tabs = new TssTabControl(this, this);
        tabs->setGeometry(0, 120, 400, 40);
        tabs->AddTab(QStringLiteral("一覧"));
        tabs->SetTabWidth(60);
        drive = new TssDriveComboBox(this, this);
        drive->setGeometry(10, 170, 100, 22);
        drive->SetDropDownWidth(200);
        grid = new TssStringGrid(this, this);
        grid->setGeometry(10, 200, 300, 90);
        TFont bold = grid->Font();
        bold.Style << fsBold;
        grid->SetColFont(1, bold);
        TFont red = grid->Font();
        red.Color = clRed;
        grid->SetRowFont(2, red);
        TFont italic = grid->Font();
        italic.Style << fsItalic;
        grid->SetCellFont(3, 3, italic);
        TFont big = grid->Font();
        big.SetSize(12);
        grid->SetColFont(4, big);
        DoCreate();
    }
    TssPageControl* pages;
    TssTabControl* tabs;
    TssDriveComboBox* drive;
    TssStringGrid* grid;
};

TEST_F(FormBaseTest, ZoomScalesFixedTabSizesDropDownWidthsAndTheGridsOwnFonts)
{
    FixedSizeZoomForm form;
    ASSERT_EQ(form.grid->Font().Size(), 9);
    struct Case {
        int width;
        int pageTabWidth, pageTabHeight, tabWidth, dropDown;
        int gridFont, bigColFont;
    };
    // 9 points (-12 pixels) scale by the form's pixel heights: 11 points at
    // 1024 and 14 at 1280; the 12-point column scales by points, to 15 and
    // 19. Every step passes through 800, where all comes back as designed.
    const Case cases[] = {
        {1024, 102, 25, 76, 256, 11, 15},
        {1280, 128, 32, 96, 320, 14, 19},
        {800, 80, 20, 60, 200, 9, 12},
        {1024, 102, 25, 76, 256, 11, 15},
        {800, 80, 20, 60, 200, 9, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        form.ChangeSize(c.width);
        ASSERT_EQ(form.FormResize()->NowWidth(), c.width);
        EXPECT_EQ(form.pages->TabWidth(), c.pageTabWidth);
        EXPECT_EQ(form.pages->TabHeight(), c.pageTabHeight);
        EXPECT_EQ(form.tabs->TabWidth(), c.tabWidth);
        EXPECT_EQ(form.tabs->TabHeight(), 0); // the tab's own height stays so
        EXPECT_EQ(form.drive->DropDownWidth(), c.dropDown);
        EXPECT_EQ(form.grid->Font().Size(), c.gridFont);
        // The copies of the grid font keep its size, and what made them
        // differ.
        EXPECT_EQ(form.grid->ColFont(1).Size(), c.gridFont);
        EXPECT_TRUE(form.grid->ColFont(1).Style().Contains(fsBold));
        EXPECT_EQ(form.grid->RowFont(2).Size(), c.gridFont);
        EXPECT_EQ(form.grid->RowFont(2).Color(), clRed);
        EXPECT_EQ(form.grid->CellFont(3, 3).Size(), c.gridFont);
        EXPECT_TRUE(form.grid->CellFont(3, 3).Style().Contains(fsItalic));
        EXPECT_EQ(form.grid->ColFont(4).Size(), c.bigColFont);
        // Columns and cells without a font of their own read the grid's.
        EXPECT_FALSE(form.grid->IsSetColFont(2));
        EXPECT_EQ(form.grid->CellFont(2, 1).Size(), c.gridFont);
    }
}

// Minimising a form takes the program down with it and restoring it brings
// back what went: a dialog hides the main form, the main form minimises the
// forms shown beside it; with AllMinimize off a form goes alone; a dialog
// closed while minimised gives the main form back.
TEST_F(FormBaseTest, MinimisingOneFormTakesTheProgramDownAndRestoringBringsItBack)
{
    struct Reset {
        ~Reset() { TssButton::SetMainForm(nullptr); }
    } reset;
    auto main = std::make_unique<ZoomForm>();
    auto dialog = std::make_unique<ZoomForm>();
    auto other = std::make_unique<ZoomForm>();
    TssButton::SetMainForm(main.get());
    for (ZoomForm* f : {main.get(), dialog.get(), other.get()})
        f->show();
    QApplication::processEvents();

    dialog->showMinimized();
    EXPECT_TRUE(main->isHidden()) << "the main form goes down with the dialog";
    EXPECT_FALSE(other->isMinimized()) << "only the main form is hidden for a dialog";
    dialog->showNormal();
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isMinimized());

    main->showMinimized();
    EXPECT_TRUE(dialog->isMinimized());
    EXPECT_TRUE(other->isMinimized());
    EXPECT_TRUE(main->isVisible()) << "the main form stays, minimised, to be brought back";
    dialog->showNormal();
    EXPECT_FALSE(main->isMinimized()) << "restoring one that went with the main form brings all back";
    EXPECT_FALSE(other->isMinimized());

    main->showMinimized();
    main->showNormal();
    EXPECT_FALSE(dialog->isMinimized());
    EXPECT_FALSE(other->isMinimized());

    dialog->AllMinimize = false;
    dialog->showMinimized();
    EXPECT_TRUE(main->isVisible()) << "AllMinimize off: the dialog goes alone";
    dialog->showNormal();
    dialog->AllMinimize = true;

    dialog->showMinimized();
    ASSERT_TRUE(main->isHidden());
    dialog->hide();
    EXPECT_TRUE(main->isVisible()) << "a dialog closed while minimised gives the main form back";

    other->showMinimized();
    ASSERT_TRUE(main->isHidden());
    other.reset();
    EXPECT_TRUE(main->isVisible()) << "nor does a form freed while minimised keep it hidden";
}
