#include "app/QBStartup.h"
#include "util/ssLha.h"
#include "app/QBMenuDispatch.h"
#include "app/QBPeerStartup.h"

#include "platform/vcl/Forms.h"
#include "links/QBSTKWSLIP.h"
#include "documents/invoices/QBMCSEIKYUCHECK.h"

#include "admin/QBMsgAnyoneLogin.h"
#include "admin/QBDMInternalControl.h"
#include "admin/TFMQBIPPSWD.h"
#include "admin/ssCmnInternalCtrl.h"
#include "app/DemoCompany.h"
#include "app/QBDemoMasters.h"
#include "controls/ssDriveSelect.h"
#include "controls/ssFileControl.h"
#include "util/ssOfficeInfo.h"
#include "platform/maker/Library.h"
#include "util/ssCommonFolder.h"
#include "app/TFMQBMENU01.h"
#include "app/TFM_CommonMenu.h"
#include "controls/ssButtons.h"
#include "controls/ssFormStyle.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "core/QBConvert.h"
#include "shell/QBDBErrors.h"
#include "core/QBMasterRecords.h"
#include "core/QBHelpControl.h"
#include "core/QBProgramMutex.h"
#include "shell/QBExport.h"
#include "shell/QBTraceLog.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TFMWGPR_0A1.h"
#include "core/TDMCONVBRCommon.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQBSTINFO.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDMQBSTPriceRevision.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "core/TFMQBIPSLIPDATE.h"
#include "core/TFMQBSLCPNY.h"
#include "documents/TDMQBSTNOHIN.h"
#include "peer/QBCPPtoP.h"
#include "peer/QBMCPtoP.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDConnection.h"
#include "report/QBPR_001.h"
#include "report/ssqrprintables.h"
#include "report/ssquickrpt.h"
#include "shell/QBPrintState.h"
#include "report/ssqrchart.h"
#include "report/ssqrpreview.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TFMWGPR_081.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBRCSYSCTRL01.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Prepare.h"
#include "slips/TDMQBRNSLIP.h"
#include "slips/TDMQBRNSLIPNS.h"
#include "peer/QBBACKUPRESTORE.h"
#include "peer/QBDMLastSlip.h"
#include "peer/QBSECURITY.h"
#include "peer/QB_UploadDataUtility.h"
#include "util/ssAppDate.h"
#include "util/ssDate.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <exception>
#include <memory>

// ---- hooks and program-long state ----------------------------------------------

namespace {

TQBStartupHooks& startupHooks()
{
    static TQBStartupHooks h;
    return h;
}

TTerminateFunc& startupTerminateFunc()
{
    static TTerminateFunc f;
    return f;
}

TProcessingDateFunc& startupDateFunc()
{
    static TProcessingDateFunc f;
    return f;
}

// The loop of the running start (the menu's message loop).
QPointer<QEventLoop>& startupLoop()
{
    static QPointer<QEventLoop> l;
    return l;
}

// The owner of the modules created "with the application as owner" during
// one run of the start; freed when RunMainProgram ends.
TComponent*& startupOwnerRef()
{
    static TComponent* o = nullptr;
    return o;
}

QPointer<TFMQBSTSPLS>& startupSplash()
{
    static QPointer<TFMQBSTSPLS> s;
    return s;
}

void startupStep(const QString& Step)
{
    if (startupHooks().OnStep)
        startupHooks().OnStep(Step);
}

void startupErrorBox(const QString& Text)
{
    if (startupHooks().ErrorBox)
        startupHooks().ErrorBox(Text);
    else
        QBErrorBox(Text);
}

void startupTerminate()
{
    if (startupTerminateFunc()) {
        startupTerminateFunc()();
        return;
    }
    if (startupLoop())
        startupLoop()->quit();
    else if (qApp)
        QCoreApplication::quit();
}

// Frees the company connection module (and clears its global).
void startupFreeMainDb()
{
    // The server edition's end of work removes this workstation's lock rows
    // and login mark, which other workstations would otherwise take as a
    // user still at work; the exit steps run after the connection is gone,
    // so it happens here, while it is still open.
    if (TLK_EXEINFO.Edition == 4 && DMQB_LOCK && DMMAINDB && DMMAINDB->dtbMain->Connected())
        DMQB_LOCK->AllLockDelete(TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    TDMMAINDB* db = DMMAINDB;
    DMMAINDB = nullptr;
    delete db;
}

bool startupIsUsable(const QString& MenuId)
{
    return CanUseMenu(MenuId);
}

// The operation-log line of the logged-in user in its own transaction; an
// error rolls back and is shown (the step goes on).
void startupWriteLog(int MenuUCD, int ProcUCD)
{
    TFDConnection* conn = DMMAINDB ? DMMAINDB->dtbMain : nullptr;
    if (!conn || !conn->Connected())
        return;
    conn->StartTransaction();
    try {
        TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, MenuUCD, ProcUCD, QString(), GetNow(), 0);
        conn->Commit();
    } catch (const std::exception& e) {
        if (conn->InTransaction())
            conn->Rollback();
        WriteErrorLog(nullptr, e);
        startupErrorBox(QString::fromUtf8(e.what()));
    }
}

QString startupPcDate()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

TQBStartupHooks SetStartupHooks(const TQBStartupHooks& Hooks)
{
    TQBStartupHooks old = startupHooks();
    startupHooks() = Hooks;
    return old;
}

TTerminateFunc SetTerminateFunc(TTerminateFunc Func)
{
    TTerminateFunc old = std::move(startupTerminateFunc());
    startupTerminateFunc() = std::move(Func);
    return old;
}

TProcessingDateFunc SetProcessingDateFunc(TProcessingDateFunc Func)
{
    TProcessingDateFunc old = std::move(startupDateFunc());
    startupDateFunc() = std::move(Func);
    return old;
}

void TerminateProgram()
{
    startupTerminate();
}

int RunProcessingDateDialog(TComponent* Owner, int& ProcessingDate)
{
    if (startupDateFunc())
        return startupDateFunc()(Owner, ProcessingDate);
    std::unique_ptr<TFMQBIPSLIPDATE> dlg(new TFMQBIPSLIPDATE(Owner));
    return dlg->ExecuteSystem(ProcessingDate);
}

TComponent* StartupOwner()
{
    return startupOwnerRef();
}

TFMQBSTSPLS* CurrentSplash()
{
    return startupSplash().data();
}

// ---- TStyleUtil ----------------------------------------------------------------

void TStyleUtil::LoadStyle(const QString& FileName)
{
    // Only a plain file name inside the program folder is looked at.
    if (FileName.isEmpty() || FileName.contains(QLatin1Char('/')) || FileName.contains(QLatin1Char('\\')))
        return;
    QFile f(QDir(GetProgramFolder()).filePath(FileName));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    try {
        const QString sheet = QString::fromUtf8(f.readAll());
        if (qApp && !sheet.trimmed().isEmpty())
            qApp->setStyleSheet(sheet);
    } catch (...) {
        // A style that cannot be used leaves the standard look.
    }
}

// ---- TFQB_FDDriverLink ---------------------------------------------------------

TFQB_FDDriverLink* FQB_FDDriverLink = nullptr;

QStringList MSSQLVendorLibs()
{
    // The SQL Server client libraries the installation knows; a setting
    // naming anything else is not handed to the driver.
    return {QStringLiteral("sqlncli11.dll"), QStringLiteral("msodbcsql17.dll"), QStringLiteral("msodbcsql18.dll"),
            QStringLiteral("sqlsrv32.dll")};
}

TFQB_FDDriverLink::TFQB_FDDriverLink(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("FQB_FDDriverLink"));
    DataModuleCreate(this);
}

void TFQB_FDDriverLink::DataModuleCreate(TObject* /*Sender*/)
{
    FDGUIxWaitCursorProvider = QStringLiteral("Forms");
    QString folder = GetProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    FDPhysFBDriverLinkVendorLib = folder + QStringLiteral("fbembed.dll");
    FDPhysMSSQLDriverLinkVendorLib.clear();
    const QString lib = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSSQL.VendorLib")).trimmed();
    for (const QString& known : MSSQLVendorLibs())
        if (lib.compare(known, Qt::CaseInsensitive) == 0)
            FDPhysMSSQLDriverLinkVendorLib = known;
}

// ---- TFMQBSTSPLS ---------------------------------------------------------------

TFMQBSTSPLS::TFMQBSTSPLS(TComponent* AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("FMQBSTSPLS"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    SetCaption(QStringLiteral("起動中"));
    SetClientSize(409, 300);
    Position = TPosition::poScreenCenter;
    imgQb2 = new QLabel(this);
    imgQb2->setObjectName(QStringLiteral("imgQb2"));
    imgQb2->setGeometry(0, 0, 409, 300);
    imgQb2->setAlignment(Qt::AlignCenter);
    imgQb2->setScaledContents(true);
    pnlWait = new TssPanel(nullptr, this);
    pnlWait->setObjectName(QStringLiteral("pnlWait"));
    pnlWait->setGeometry(0, 0, 353, 98);
    pnlWait->setAutoFillBackground(true);
    pnlWait->setStyleSheet(QStringLiteral("background: white;"));
    lblWait1 = new QLabel(QStringLiteral("プログラムを起動しています。"), pnlWait);
    lblWait1->setObjectName(QStringLiteral("lblWait1"));
    lblWait1->setAlignment(Qt::AlignCenter);
    lblWait1->setGeometry(0, 24, 353, 20);
    lblWait2 = new QLabel(QStringLiteral("しばらくお待ちください"), pnlWait);
    lblWait2->setObjectName(QStringLiteral("lblWait2"));
    lblWait2->setAlignment(Qt::AlignCenter);
    lblWait2->setGeometry(0, 54, 353, 20);
    pnlWait->hide();
    // The splash stays until another window takes the activation: the
    // first dialog of the start (company selection, login or a message).
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* W) {
        if (W && W != windowHandle())
            close();
    });
    FormCreate(this);
}

QString TFMQBSTSPLS::PictureFileName()
{
    QString name = QStringLiteral("SPLASH.BMP");
    if (IsCloudEdition())
        name = QStringLiteral("SPLASH4C.JPG");
    else if (EditionNo() == 4 && ReadSystemIni(QStringLiteral("Control"), QStringLiteral("SysKnd")) == QLatin1String("3"))
        name = QStringLiteral("SPLASH3.BMP");
    return QDir(GetProgramFolder()).filePath(QStringLiteral("BMP/") + name);
}

void TFMQBSTSPLS::FormCreate(TObject* /*Sender*/)
{
    QPixmap picture;
    const QString file = PictureFileName();
    if (QFileInfo::exists(file) && picture.load(file)) {
        imgQb2->setPixmap(picture);
        imgQb2->show();
        pnlWait->hide();
    } else {
        SetClientSize(353, 98);
        imgQb2->hide();
        pnlWait->show();
    }
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    repaint();
}

bool TFMQBSTSPLS::event(QEvent* e)
{
    // Closes as soon as another window (the first dialog) is activated.
    if (e->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this]() { close(); });
    return TForm::event(e);
}

void TFMQBSTSPLS::DoClose(TCloseAction& Action)
{
    TForm::DoClose(Action);
    Action = TCloseAction::caFree;
}

// ---- the work before the entry point -------------------------------------------

// The backup services' hooks of the start steps (QBMenuScreens_Backup.cpp).
void InstallBackupHooks();
void InstallMonthlyUpdateHooks(); // QBMenuScreens_MonthlyUpdate.cpp

void InitProgramUnits()
{
    // The common folders with the installation's overrides, before
    // anything asks for a folder.
    TaaCommonFolder::CreateObject();
    static bool done = false;
    if (done)
        return;
    done = true;

    // The archiver library is bound before any screen exists (a library
    // without one of its entries ends the start here) and freed as the
    // program ends.
    InitLha32Unit();
    qAddPostRoutine(DoneLha32Unit);

    // The office information file checks its drive as the file component
    // does: a drive that is not ready or protected asks to retry.
    SetVrmusrDriveCheck([](QChar Drive, Word Mode) {
        TssFileControl check(nullptr);
        return check.DrvCheck(Drive, Mode);
    });

    // The shared-master link and the driver links live for the process.
    if (!DMQB_MRL)
        DMQB_MRL = new TDMQB_MRL(nullptr);
    if (!FQB_FDDriverLink)
        FQB_FDDriverLink = new TFQB_FDDriverLink(nullptr);
    ssQRPrevInstall();
    RegisterSeriesGallery();
    // The drive-selection library is our own stand-in, in the common
    // program folder where the drive dialog loads it.
    if (const QString bin = GetCommonFolderObject()->BinFolder(); !bin.isEmpty())
        InstallLibrary(bin, QString::fromLatin1(HadrimelFileName), HadrimelExports());

    // The taskbar identity and the main window's close guard from the start.
    TssWin7Utils::Startup();
    // A help button and the help of a message box show the application's
    // help for their help context.
    SetApplicationHelpHandler([](int HelpContext) { ApplicationHelpContext(HelpContext); });

    // A unit below the menus that must end the program ends it the way
    // the menus' steps do.
    SetApplicationTerminateFunc([] { startupTerminate(); });
    // The company selection screen for several registered companies.
    SetCompanySelectFunc(SelectCompanyByScreen);
    // The businesses that need the company to themselves name the users
    // still logged in.
    TFMQBMsgAnyoneLogin::Install();
    // The silent login of the peer start steps.
    SetSilentLoginFunc([]() -> int {
        std::unique_ptr<TFMQBIPPSWD> f(TFMWGPR_001::Create<TFMQBIPPSWD>(StartupOwner()));
        return f->Execute3();
    });
    // The month table cannot be read: the message, then the main window
    // closes (the program ends through the menu's close).
    SetMosInfoErrorHook([](const QString& Msg, int ErrorCode) {
        ErrorMessage(Msg, {dbkOk}, dbkOk, ErrorCode);
        if (FMQBMENU01) {
            FMQBMENU01->bForcedTermination = true;
            QTimer::singleShot(0, FMQBMENU01, []() {
                if (FMQBMENU01)
                    FMQBMENU01->Close();
            });
        }
    });
    // Menu captions of the operation logs and print titles.
    TDMQB_MASTER::SetMenuCaptionFunc([](const QString& MenuId) { return GetMenuCaptionText(MenuId); });
    // Operation log of a screen opened from the main menu ("メニュー選択・許可").
    TFMWGPR_001::SetMenuLogFunc([](TFMWGPR_001* Form, bool Start) {
        if (!Start || !Form || Form->MenuString().isEmpty() || !DMMAINDB || !DMInternalControl)
            return;
        try {
            DMInternalControl->SetLog(Form->MenuString(), 6, QString(), GetNow());
        } catch (const std::exception& e) {
            WriteErrorLog(Form, e);
        }
    });
    // The price revision's log line, inside its storing transaction.
    SetPriceRevisionLogFunc([](const QString& Note) {
        TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, 0, 7, Note, GetNow(), 0);
    });
    // The slip stores' and the estimates' log lines, inside their storing
    // transactions (the slip library does not know the log).
    const auto slipLog = [](const QString& UserID, const QString& MenuID, int Obj, const QString& Note, int ProcKind) {
        WriteMenuLogLine(UserID, MenuID, Obj, Note, ProcKind, GetNow());
    };
    TDMQBRNSLIP::SetSlipLogWriter(slipLog);
    // The prints' log lines (the report base does not know the log).
    InstallInternalControlPrintLog();
    TDMQBPRMSLIP::SetEstmLogWriter(slipLog);
    TDMQBRNSLIPNS::InstallPoster();
    // Slips and delivery-note history rows written on a peer PC carry
    // this PC's address.
    TDMQBPRMSLIP_Prepare::SetLocalIPAddressFunc(GetLocalIPAddress);
    TDMQBSTNOHIN::SetLocalIPAddressFunc(GetLocalIPAddress);
    // The menu bar's peer rows: the registered peer PCs and a waiting pack.
    TFM_CommonMenu::SetMstPcFunc([] { return ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("PC")); });
    TFM_CommonMenu::SetPeerIniFunc(IsAnyPeerIniPresent);
    // A copy of the latest masters replaces the company database.
    TDMCPPtoP::SetInstalledFunc([] { TSingleton::FreeCICManager(); });
    InstallMenuWorkHooks();
    InstallBackupHooks();
    InstallPeerExchangeHooks();
    InstallMonthlyUpdateHooks();
    // File output is an operation-log line of its screen's menu (kind 17);
    // the common log takes the lines that belong to no company, with the
    // company code -1 that the administrator's list shows blank (0 would be
    // company 000).
    SetExportLogFunc([](int Kind, const QString& MenuId, const QString& Note, bool ControlLog) {
        if (ControlLog)
            WriteMenuLogLine(TLK_EXEINFO.UserID, MenuId, 0, Note, Kind, GetNow());
        else
            TSingleton::GetCICManagerCOM()->WriteLog(TLK_EXEINFO.UserID, 0, Kind, Note, GetNow(), -1);
    });
    // A report prints (or shows its preview) while its state is not
    // available: the screen that owns it does not close, and no second
    // print starts.
    SetReportPrintingFunc([](TComponent* Owner) {
        // The reports are components of the report forms (windows).
        for (QWidget* w : QApplication::allWidgets()) {
            auto* form = dynamic_cast<TComponent*>(w);
            if (!form)
                continue;
            for (int i = 0; i < form->ComponentCount(); ++i) {
                auto* r = dynamic_cast<TssQuickRep*>(form->Components(i));
                // A report open in the designer is edited, not printed.
                if (!r || r->State() == TssQRState::qrAvailable || r->State() == TssQRState::qrEdit)
                    continue;
                if (!Owner)
                    return true;
                for (TComponent* c = r; c; c = c->Owner())
                    if (c == Owner)
                        return true;
            }
        }
        return false;
    });
    // A layout's overlay printed in one colour: the report prints in
    // monochrome with that colour as its master colour, and the overlay
    // images of the form imitate it.
    SetReportOverlayColorFunc([](TObject* Report, bool Printable, TColor Colour) {
        auto* form = dynamic_cast<TFMQBPR_001*>(Report);
        TssQuickRep* rep = form ? form->qrpBase : dynamic_cast<TssQuickRep*>(Report);
        if (!rep)
            return;
        rep->ReportColor = TssReportColor::rcMonochrome;
        rep->ChangeColor = true;
        rep->MasterColor = Colour;
        auto* owner = dynamic_cast<TComponent*>(Report);
        if (!Printable || !owner)
            return;
        std::function<void(TComponent*)> mark = [&mark](TComponent* C) {
            for (int i = 0; i < C->ComponentCount(); ++i) {
                if (auto* image = dynamic_cast<TssQRImage*>(C->Components(i)))
                    image->ImitateColor = true;
                mark(C->Components(i));
            }
        };
        mark(owner);
    });
    // The preview's, the designer's and the company selection's
    // "ﾊﾞｰｼﾞｮﾝ情報(&A)": the version window.
    TFMWGPR_0A1::SetVersionWindowFunc([](TForm* Owner) {
        std::unique_ptr<TFMDPVERS> f(new TFMDPVERS(Owner));
        f->SetCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        f->Execute();
    });
    // The manual button and "虎の巻(&H)": the manual at the screen's bookmark.
    TFMWGPR_011::SetManualFunc([](const QString& HelpString) { TQBHelpControl::ExecVrmHelp(HelpString); });
}

// ---- the entry point -----------------------------------------------------------

namespace {

bool startupProgramCheck()
{
    if (startupHooks().ProgramCheck)
        return startupHooks().ProgramCheck();
    const QString dispVersion = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"));
    if (QString::compare(dispVersion, QStringLiteral("200707"), Qt::CaseSensitive) < 0)
        return IsConflictingProgramRunning();
    if (IsWin2000OrLater()) {
        if (CheckQb2Running(true))
            return true;
        return !DMQB_MRL->CheckSimulProc_Start(QString::fromLatin1(kQbMainProgramName), ReleaseProgramMutex);
    }
    return IsConflictingProgramRunningFor(0);
}

int startupLogin()
{
    if (startupHooks().Login)
        return startupHooks().Login();
    std::unique_ptr<TFMQBIPPSWD> f(TFMWGPR_001::Create<TFMQBIPPSWD>(StartupOwner()));
    return f->Execute();
}

void startupMessageLoop(TFMQBMENU01* Menu)
{
    if (startupHooks().MessageLoop) {
        startupHooks().MessageLoop(Menu);
        return;
    }
    QEventLoop loop;
    startupLoop() = &loop;
    QPointer<TFMQBMENU01> menu(Menu);
    QObject::connect(Menu, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (menu && !menu->bEndMenu)
        loop.exec();
    startupLoop() = nullptr;
}

void startupExitSteps(const QString& Step)
{
    startupStep(Step);
    TDMQBSTINFO st(StartupOwner());
    st.ExecuteS2();
}

} // namespace

int RunMainProgram(const QStringList& Args)
{
    InitProgramUnits();
    // Step 1-3.
    startupStep(QStringLiteral("Style"));
    TStyleUtil::LoadStyle(QStringLiteral("QBStyle.vsf"));
    // The focus colour is the standard one until a user with a colour of
    // his own logs in.
    ResetFocusBackColor();
    IsNormalRun() = 1;
    // Conversions of older data ask first in the main program only.
    IsConvertStart() = true;
    // Step 4.
    startupStep(QStringLiteral("Edition"));
    EditionNo() = Args.value(0) == QLatin1String("Q") ? 4 : 2;
    // Step 5.
    if (EditionNo() == 2) {
        startupStep(QStringLiteral("ProgramCheck"));
        if (startupProgramCheck())
            return QBSTART_ENDED;
    }
    // Step 6-8.
    ProgramPhase() = QStringLiteral("MN");
    startupStep(QStringLiteral("Params"));
    if (Args.isEmpty()) {
        startupErrorBox(QStringLiteral("不正な方法で起動されました"));
        ReleaseProgramMutex(QString::fromLatin1(kQbMainProgramName));
        return QBSTART_ENDED;
    }
    const int edition = EditionNo();
    InitExeInfo(Args);
    EditionNo() = edition;
    for (int i = 1; i <= 6; ++i)
        LaunchParam(i) = Args.value(i - 1);
    // Step 9.
    startupStep(QStringLiteral("Title"));
    SetApplicationTitle(EditionNo() == 4 ? QStringLiteral("ＱＢ４") : QStringLiteral("ＱＢ２"));

    std::unique_ptr<TComponent> owner(new TComponent(nullptr));
    startupOwnerRef() = owner.get();
    int result = QBSTART_ENDED;
    TFMQBMENU01* menu = nullptr;
    try {
        // Step 10.
        if (LaunchParam(4).isEmpty()) {
            startupStep(QStringLiteral("Splash"));
            startupSplash() = new TFMQBSTSPLS(nullptr);
        }
        // Step 11.
        startupStep(QStringLiteral("InternalControl"));
        auto* ic = new TDMInternalControl(owner.get());
        DMInternalControl = ic;
        // Step 12.
        startupStep(QStringLiteral("CompanyStart"));
        DMQBSTINFO = new TDMQBSTINFO(owner.get());
        const int s1 = DMQBSTINFO->ExecuteS1(2);
        if (s1 != QBSTINFO_OK)
            throw QBSTART_ENDED;
        // The launcher's restore task: the company is restored from a
        // backup medium before it is opened.
        if (LaunchParam(1) == QLatin1String(kRestoreModeWord)) {
            startupStep(QStringLiteral("Restore"));
            RunBackupRestoreScreen(owner.get(), QStringLiteral("RESTORE"));
        }
        // Step 13-14.
        ProgramPhase() = QStringLiteral("QB2");
        startupStep(QStringLiteral("Connect"));
        DMMAINDB = new TDMMAINDB(owner.get());
        if (DMMAINDB->IsForceTerminate()) {
            if (!DMMAINDB->ErrorMessage().isEmpty())
                startupErrorBox(DMMAINDB->ErrorMessage());
            startupFreeMainDb();
            throw QBSTART_ENDED;
        }
        // Step 15. The server edition's database is converted here as well:
        // no other program of this system brings it to the program's
        // schema.
        startupStep(QStringLiteral("Convert"));
        if (DMMAINDB->VersionCovert() == QBSTINFO_CANCEL) {
            QCoreApplication::processEvents();
            startupFreeMainDb();
            throw QBSTART_ENDED;
        }
        if (EditionNo() == 2) {
            std::unique_ptr<TDMCONVBRCommon> conv(new TDMCONVBRCommon(owner.get()));
            conv->Convert201610Final();
        }
        // Step 16.
        startupStep(QStringLiteral("Login"));
        if (startupLogin() != QBSTINFO_OK) {
            startupExitSteps(QStringLiteral("LoginEnd"));
            startupFreeMainDb();
            throw QBSTART_ENDED;
        }
        // Step 17.
        if (EditionNo() == 2) {
            startupStep(QStringLiteral("Backup"));
            TDMQBSTINFO st(owner.get());
            st.ComfBackup(true);
        }
        // Step 18.
        startupStep(QStringLiteral("Menu"));
        menu = new TFMQBMENU01(owner.get());
        FM_CommonMenu = new TFM_CommonMenu(owner.get());
        auto* base = new TFMWGPR_081(owner.get());
        base->hide();
        QPointer<TFMQBMENU01> guard(menu);
        menu->Show();
        startupStep(QStringLiteral("Loop"));
        startupMessageLoop(menu);
        if (guard)
            guard->hide();
        menu = guard.data();
        // Step 19.
        startupExitSteps(QStringLiteral("Exit"));
        result = QBSTART_MENU_RAN;
    } catch (int) {
        result = QBSTART_ENDED;
    } catch (const std::exception& e) {
        // An error no step caught ends the start after its message.
        WriteErrorLog(nullptr, e);
        startupErrorBox(QString::fromUtf8(e.what()));
        result = QBSTART_ENDED;
    }
    if (startupSplash())
        startupSplash()->close();
    // Halt: what the run made is freed (the process ends here in the
    // program; a test goes on with a clean state).
    delete menu;
    startupFreeMainDb();
    TSingleton::FreeCICManager();
    owner.reset();
    startupOwnerRef() = nullptr;
    FM_CommonMenu = nullptr;
    DMQBSTINFO = nullptr;
    ReleaseProgramMutex(QString::fromLatin1(kQbMainProgramName));
    return result;
}

// ---- start and end of work of the main menu ------------------------------------

QString FormatMenuDateLabel(const QString& Prefix, int Ymd)
{
    if (Ymd <= 0)
        return QString();
    const TssDate d = TssDate::CreateFromSeirekiINT(Ymd);
    return FormatWareki(QLatin1Char('"') + Prefix + QStringLiteral("\"gggze\"年\"zm\"月\"zd\"日\"(ddd) "), d.DateTime());
}

void InstallMenuWorkHooks()
{
    TFMQBMENU01WorkHooks h;
    h.ProcessingDate = MenuProcessingDate;
    h.ChangeCompany = MenuChangeCompany;
    h.MenuStart = MenuStartOfWork;
    h.CloseQuery = MenuCloseQuery;
    h.OverwriteSave = MenuOverwriteSave;
    h.CheckPeerDataRead = MenuCheckPeerDataRead;
    h.CheckInvoicePrintOmission = MenuCheckInvoicePrintOmission;
    h.CheckPendingJournals = MenuCheckPendingJournals;
    h.ImportTradeAtLogin = MenuImportTradeAtLogin;
    h.RunAutoBackup = MenuRunAutoBackup;
    h.PackMastersForPeers = MenuPackMastersForPeers;
    h.WriteLogoutLog = MenuWriteLogoutLog;
    h.WriteJournalCheckLog = MenuWriteJournalCheckLog;
    TFMQBMENU01::SetWorkHooks(h);
}

namespace {

int menuCtrlInt(const char* Column)
{
    // Columns from this unit's fixed texts only.
    if (!DMMAINDB || !DMMAINDB->dtbMain->Connected())
        return 0;
    try {
        return DMMAINDB->dtbMain
            ->ExecSQLScalar(QStringLiteral("SELECT ") + QLatin1String(Column) + QStringLiteral(" FROM QB_CTRLINFO"))
            .toInt();
    } catch (const std::exception&) {
        return 0;
    }
}

void menuRefreshCtrl()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

void menuFocusNumber(TFMQBMENU01* Menu)
{
    if (Menu->edtMenuno && Menu->edtMenuno->isVisible())
        Menu->edtMenuno->setFocus();
}

// The accounting link's control record of the company, brought up to date
// before the company is left.
void menuSetCtrlRendo()
{
    if (DMQB_MASTER) {
        TWGNRec rec;
        DMQB_MASTER->SetCtrlRendo(QStringLiteral("%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0')), rec);
    }
}

// The end-of-work steps shared by the change of company and the close,
// after the link record: logout log, last slip date, connection freed, last
// processing date, automatic backup.
void menuEndOfWork(TFMQBMENU01* Menu)
{
    MenuWriteLogoutLog(Menu);
    // The newest slip date travels in every backup.
    try {
        TDMQBLastSlip slip(Menu);
        slip.WriteIniLastSlipDate();
    } catch (const std::exception& e) {
        WriteErrorLog(Menu, e);
    }
    startupFreeMainDb();
    // Every edition: the menu of the next start shows this day as the last
    // processing date.
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastProcymd"), startupPcDate());
    MenuRunAutoBackup(Menu, false);
    // The automatic backup just taken goes to the data centre when the
    // company uses it.
    if (EditionNo() == 2)
        ConfirmDataCentreUpload(Menu, false, false);
}

} // namespace

void MenuProcessingDate(TFMQBMENU01* Menu, TObject* Sender)
{
    if (!Menu->MenuOnlyOne(Sender))
        return;
    Menu->SetMenuString(QString());
    int date = ProcessingDate();
    const int r = RunProcessingDateDialog(Menu, date);
    if (r == QBSTINFO_OK)
        ProcessingDate() = date;
    if (Menu->lblTodayInfo)
        Menu->lblTodayInfo->SetCaption(FormatMenuDateLabel(QStringLiteral("本日："), ProcessingDate()));
    if (Menu->lblLastProcymd)
        Menu->lblLastProcymd->SetCaption(FormatMenuDateLabel(
            QStringLiteral("前回処理日："), ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("LastProcymd")).toInt()));
    Menu->SetMonthlyUpdateCaption();
    if (!Menu->bFirst || r == QBSTINFO_OK) {
        if (Menu->pgcMenu)
            Menu->pgcMenu->update();
        if (r == QBSTINFO_OK)
            Menu->ApplyDuePriceRevisions();
        return;
    }
    // The first activation and the date was not accepted: the program ends.
    MenuWriteLogoutLog(Menu);
    startupFreeMainDb();
    SetAbnormalEnd(false);
    startupTerminate();
    Menu->bEndMenu = true;
}

void MenuStartOfWork(TFMQBMENU01* Menu)
{
    if (Menu->bEndMenu)
        return;
    Menu->EnableMenu(false);
    bool focus = true;
    try {
        if (menuCtrlInt("IS_RENDO_LOGIN") == 1)
            Menu->CheckPendingJournals();
        if (menuCtrlInt("IS_IMPORT_TRD_LOGIN") == 1)
            Menu->ImportTradeAtLogin();
        focus = Menu->CheckInvoicePrintOmission(true);
    } catch (const std::exception& e) {
        WriteErrorLog(Menu, e);
        startupErrorBox(QString::fromUtf8(e.what()));
    }
    Menu->EnableMenu(true);
    if (focus)
        menuFocusNumber(Menu);
}

void MenuChangeCompany(TFMQBMENU01* Menu, TObject* Sender)
{
    Menu->EnableMenu(false);
    menuRefreshCtrl();
    if (Menu->MenuOnlyOne(Sender)) {
        if (Menu->CheckPeerDataRead(false)) {
            if (!Menu->CheckInvoicePrintOmission(false)) {
                Menu->EnableMenu(true);
                return;
            }
            if (menuCtrlInt("IS_RENDO_LOGOUT") == 1)
                Menu->CheckPendingJournals();
            Menu->PackMastersForPeers();
        }
        // A backup taken at the reminder holds the updated link record.
        menuSetCtrlRendo();
        if (startupIsUsable(QStringLiteral("Z1_2"))) {
            Menu->SetMenuString(QStringLiteral("Z1_2"));
            TDMQBSTINFO st(Menu);
            st.ComfBackup(false);
        }
        menuEndOfWork(Menu);
        Menu->SetMenuString(QString());
        {
            TDMQBSTINFO st(Menu);
            st.ExecuteS2();
        }
        TSingleton::FreeCICManager();
        // The next login sets only a colour of its own: the previous user's
        // goes with his company.
        ResetFocusBackColor();

        Menu->SetMenuString(QString());
        Menu->hide();
        int r = QBSTINFO_CANCEL;
        {
            TDMQBSTINFO st(Menu);
            r = st.ExecuteS1(2);
        }
        if (r != QBSTINFO_OK) {
            startupTerminate();
            Menu->bEndMenu = true;
            return;
        }
        if (!DMMAINDB)
            DMMAINDB = new TDMMAINDB(Menu);
        if (DMMAINDB->IsForceTerminate()) {
            if (!DMMAINDB->ErrorMessage().isEmpty())
                startupErrorBox(DMMAINDB->ErrorMessage());
            startupFreeMainDb();
            startupTerminate();
            Menu->bEndMenu = true;
            return;
        }
        if (DMMAINDB->VersionCovert() == QBSTINFO_CANCEL) {
            startupTerminate();
            Menu->bEndMenu = true;
            return;
        }
        if (!IsCloudEdition())
            LaunchParam(5).clear();
        if (startupLogin() == QBSTINFO_OK) {
            if (startupIsUsable(QStringLiteral("Z1_2"))) {
                Menu->SetMenuString(QStringLiteral("Z1_2"));
                TDMQBSTINFO st(Menu);
                st.ComfBackup(true);
            }
            Menu->bFirst = true;
            Menu->bEndMenu = false;
            Menu->SetTradeName();
            Menu->Show();
            Menu->RefreshMenu(true);
            Menu->bFirst = false;
            if (Menu->bEndMenu)
                return;
            Menu->PostMenuStart();
            Menu->EnableMenu(true);
            menuFocusNumber(Menu);
            return;
        }
        Menu->SetMenuString(QString());
        {
            TDMQBSTINFO st(Menu);
            st.ExecuteS2();
        }
        startupTerminate();
        Menu->bEndMenu = true;
        return;
    }
    Menu->EnableMenu(true);
    menuFocusNumber(Menu);
}

void MenuCloseQuery(TFMQBMENU01* Menu, bool& CanClose)
{
    if (!CanClose)
        return;
    if (Menu->bClosingQry || (Menu->pnlClient && !Menu->pnlClient->isEnabled() && !Menu->bEndMenu)) {
        CanClose = false;
        return;
    }
    Menu->bClosingQry = true;
    if (Menu->bEndMenu) {
        // The program is ending (date cancelled, company change failed):
        // the end-of-work steps ran already.
        return;
    }
    Menu->EnableMenu(false);
    menuRefreshCtrl();
    if (DMMAINDB && DMMAINDB->dtbMain->InTransaction()) {
        Menu->EnableMenu(true);
        Menu->bClosingQry = false;
        return;
    }
    auto refuse = [&]() {
        Menu->EnableMenu(true);
        Menu->bClosingQry = false;
        CanClose = false;
    };
    if (!Menu->bFirst && !Menu->bForcedTermination && Menu->CheckPeerDataRead(false)) {
        if (!Menu->CheckInvoicePrintOmission(false)) {
            refuse();
            return;
        }
        if (menuCtrlInt("IS_RENDO_LOGOUT") == 1 && !Menu->CheckPendingJournals()) {
            refuse();
            return;
        }
        Menu->PackMastersForPeers();
    }
    if (Menu->isVisible() && startupIsUsable(QStringLiteral("Z1_2"))) {
        Menu->SetMenuString(QStringLiteral("Z1_2"));
        TDMQBSTINFO st(Menu);
        st.ComfBackup(false);
    }
    menuSetCtrlRendo();
    menuEndOfWork(Menu);
}

void MenuOverwriteSave(TFMQBMENU01* Menu, TObject* Sender)
{
    if (!Menu->MenuOnlyOne(Sender))
        return;
    Menu->SetMenuString(QString());
    SetAbnormalEnd(false);
    try {
        TDMSECURITY sec(Menu);
        sec.UwagakiBackUp(true);
    } catch (const std::exception& e) {
        WriteErrorLog(Menu, e);
        startupErrorBox(QString::fromUtf8(e.what()));
    }
    SetAbnormalEnd(true);
}

bool MenuCheckPeerDataRead(TFMQBMENU01* Menu, bool IsPack)
{
    // The read-data controller decides (edition 4 has no peer PCs and does
    // not ask); without it registered nothing can be waiting.
    TQBMenuEntry check;
    check.ClassName = QStringLiteral("TFMQBMCReadData");
    check.MenuId = QStringLiteral("I7_1");
    check.Call = QStringLiteral("CheckMenu");
    TQBMenuAction a;
    a.Entry = &check;
    a.MenuString = check.MenuId;
    a.Args = {IsPack};
    a.Owner = Menu;
    int result = 1;
    if (!RunMenuScreen(Menu, a, result))
        return true;
    return result != 0;
}

bool MenuCheckInvoicePrintOmission(TFMQBMENU01* Menu, bool AtStart)
{
    if (!startupIsUsable(QStringLiteral("Z1_1")) || !startupIsUsable(QStringLiteral("A4_1")))
        return true;
    const QString value = ReadCompanyIni(QStringLiteral("TFMQBAPSEIKYUCHECK"),
                                         AtStart ? QStringLiteral("IsCheckStart") : QStringLiteral("IsCheckEnd"));
    if (value == QLatin1String("0"))
        return true;
    if (!Menu->MenuOnlyOne(Menu->FindMenuButton(QStringLiteral("A4_1"))))
        return false;
    Menu->SetMenuString(QStringLiteral("Z1_1"));
    auto* check = TFMWGPR_001::Create<TFMQBMCSEIKYUCHECK>(Menu);
    check->SetMenuString(QStringLiteral("Z1_1"));
    bool show = false;
    try {
        int ymd = 0, need = 0, yet = 0;
        if (check->ChkNeedPrt(TFMQBMCSEIKYUCHECK::IsNomal, ymd, need, yet) == 13)
            show = check->MsgNeedPrt(TFMQBMCSEIKYUCHECK::IsNomal, ymd, need, yet);
    } catch (const std::exception& e) {
        WriteErrorLog(Menu, e);
        startupErrorBox(QString::fromUtf8(e.what()));
        show = false;
    }
    if (!show) {
        delete check;
        return true;
    }
    // The list of the check opens under the alarm's own menu id (its output
    // right and its run's id are the alarm's); start-up, exit or the change
    // of company stop here.
    check->Execute(QStringLiteral("MORE"));
    return false;
}

bool MenuCheckPendingJournals(TFMQBMENU01* Menu)
{
    if (!startupIsUsable(QStringLiteral("Z1_3")) || !startupIsUsable(QStringLiteral("I1_1")))
        return true;
    if (!Menu->MenuOnlyOne(Menu->FindMenuButton(QStringLiteral("I1_1"))))
        return false;
    Menu->SetMenuString(QStringLiteral("Z1_3"));
    bool pending = false;
    try {
        std::unique_ptr<TDMQBSTKWSLIP> dm(new TDMQBSTKWSLIP(Menu));
        pending = dm->CheckTairyu(false);
        // Only a check that ran is logged.
        Menu->WriteJournalCheckLog();
    } catch (const std::exception& e) {
        WriteErrorLog(Menu, e);
        startupErrorBox(QString::fromUtf8(e.what()));
        return true;
    }
    if (pending && ConfirmMessageW(QStringLiteral("ＫＷへの滞留仕訳データがあります。\n今すぐ仕訳データを作成しますか？"),
                                   kBtnYesNo, kDefYes) == dmrYes)
        // The list of pending journals runs modally; the close or change
        // of company goes on after it.
        Menu->ExecuteMenuByID(QStringLiteral("I1_1"));
    return true;
}

void MenuImportTradeAtLogin(TFMQBMENU01* Menu)
{
    if (!startupIsUsable(QStringLiteral("Z1_4")) || !startupIsUsable(QStringLiteral("I7_2")))
        return;
    if (!Menu->MenuOnlyOne(Menu->FindMenuButton(QStringLiteral("I7_2"))))
        return;
    Menu->SetMenuString(QStringLiteral("Z1_4"));
    const TQBMenuEntry* e = FindMenuEntry(QStringLiteral("btnI7_2"));
    if (!e)
        return;
    TQBMenuAction a;
    a.Entry = e;
    a.MenuString = QStringLiteral("Z1_4");
    a.Args = {true, QStringLiteral("btnI7_2")};
    a.Owner = Menu;
    int result = 0;
    const int workYmd = TLK_EXEINFO.WorkYmd;
    RunMenuScreen(Menu, a, result);
    // The slips read may have moved the working date on.
    if (TLK_EXEINFO.WorkYmd != workYmd)
        Menu->ShowTodayLine();
}

void MenuRunAutoBackup(TFMQBMENU01* Menu, bool Reconnect)
{
    if (EditionNo() == 4)
        return;
    Menu->SetMenuString(QString());
    // The database file is copied while no connection holds it.
    const bool freed = DMMAINDB != nullptr && Reconnect;
    if (DMMAINDB)
        startupFreeMainDb();
    try {
        TDMSECURITY sec(Menu);
        sec.DoAutoBackUp(true);
    } catch (const std::exception& e) {
        WriteErrorLog(Menu, e);
    }
    if (freed) {
        DMMAINDB = new TDMMAINDB(StartupOwner());
        Menu->update();
    }
}

void MenuPackMastersForPeers(TFMQBMENU01* Menu)
{
    const QString kept = Menu->MenuString();
    Menu->SetMenuString(QString());
    // The master pack the peer PCs copy (asked first; nothing on a PC
    // without the exchange or before the sharing settings).
    {
        TFMQBMCPtoP pack(Menu);
        pack.PackMSTData(true, true, true);
    }
    Menu->SetMenuString(kept);
}

void MenuWriteLogoutLog(TFMQBMENU01* /*Menu*/)
{
    startupWriteLog(0, 3);
}

void MenuWriteJournalCheckLog(TFMQBMENU01* /*Menu*/)
{
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(QStringLiteral("Z1_3")) : 0;
    startupWriteLog(seq, 6);
}

// ---- the run script's demo administrator ---------------------------------------

QString EnsureDemoAdministrator(QString& Password)
{
    return EnsureDemoAdministrator(Password, QString::fromLatin1(kDemoCompanyCode));
}

QString EnsureDemoAdministrator(QString& Password, const QString& CompanyCode)
{
    Password.clear();
    TDemoCompanyEntry company;
    if (!ReadCompanyEntry(CompanyCode, company))
        return QStringLiteral("demo company is not registered");
    // A server entry names the database itself; a file lies in the folder.
    std::unique_ptr<TDMMAINDB> db =
        OpenDemoCompanyDb(company.DbServer.isEmpty() ? company.DbPath() : company.DbName, company.DbServer);
    TDMMAINDB* oldDb = DMMAINDB;
    DMMAINDB = db.get();
    QString error;
    try {
        if (db->IsForceTerminate())
            throw std::runtime_error(db->ErrorMessage().toStdString());
        TFDConnection* conn = db->dtbMain;
        const QString admin = QString::fromLatin1(kDemoAdminUserID);
        if (conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE USER_ID = :U"), {admin}).toInt() == 0) {
            // A random password of 12 letters and digits (no look-alikes).
            const QString chars = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789");
            QString pw;
            for (int i = 0; i < 12; ++i)
                pw += chars.at(QRandomGenerator::system()->bounded(chars.size()));
            conn->StartTransaction();
            try {
                // The administrator role with every executable menu.
                EnsureDemoAdministratorRole(conn);
                conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_PASS = 1"));
                conn->Commit();
            } catch (...) {
                if (conn->InTransaction())
                    conn->Rollback();
                throw;
            }
            std::unique_ptr<TDMInternalControl> ic(new TDMInternalControl(nullptr));
            TDMInternalControl* oldIc = DMInternalControl;
            DMInternalControl = ic.get();
            TCICUser user;
            user.UserID = admin;
            user.PWHash = TCICManager::MakePWHash(pw);
            user.RoleUCD = 0;
            user.DispOrder = 1;
            user.LastPWChange = GetNow();
            user.WithoutPWTimelimit = true;
            const bool stored = ic->UpsertUserData(&user, false);
            DMInternalControl = oldIc == ic.get() ? nullptr : oldIc;
            if (!stored)
                throw std::runtime_error("the administrator could not be stored");
            pw.swap(Password);
        } else {
            // An administrator made before its role held the input methods
            // of the slip menus gets them.
            conn->StartTransaction();
            try {
                AddSlipInputMethodRights(conn, 0);
                conn->Commit();
            } catch (...) {
                if (conn->InTransaction())
                    conn->Rollback();
                throw;
            }
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        Password.clear();
    }
    DMMAINDB = oldDb;
    return error;
}
