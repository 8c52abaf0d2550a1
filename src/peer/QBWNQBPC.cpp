/*
 * Turns this PC into the master of the peer exchange, or takes that role back, depending on the
 * mode given to Execute. ApplyMode lays out the window for the mode before it is shown, and the
 * buttons lead to DoSet or DoReset. Both run an outside program to change the Windows shares and
 * then look at the shares themselves to see whether it worked. ReturnKey starts at 3 and becomes
 * 13 at the point where the chosen operation counts as done.
 */
#include "peer/QBWNQBPC.h"

#include "controls/ssFileControl.h"
#include "controls/ssMsgBar.h"
#include "core/QBCompanyRegistry.h"
#include "peer/QBDirectoryWalk.h"
#include "peer/QBMCPtoP.h"
#include "peer/QB_PtoP.h"
#include "platform/maker/QbMainP.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "platform/win/NetShares.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTraceLog.h"
#include "shell/TLK_EXEINFO.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <memory>

namespace {

// One name for two files: the working copy in the program folder and the file on the medium.
constexpr char wnqbpcMediumFile[] = "QBMSTPC.INI";

TLabel* wnqbpcLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    l->SetCaption(Caption);
    l->setGeometry(X, Y, W, 20);
    return l;
}

// Setting up needs both shares, since a peer uses the program folder and the exchange folder; one
// alone counts as a failure.
bool wnqbpcBothShares()
{
    return UserShareExists(QString::fromLatin1(QbMainPProgramShare)) && UserShareExists(QString::fromLatin1(QbMainPDataShare));
}

// The counterpart for the reset, which has failed as long as even one of the shares is left.
bool wnqbpcAnyShare()
{
    return UserShareExists(QString::fromLatin1(QbMainPProgramShare)) || UserShareExists(QString::fromLatin1(QbMainPDataShare));
}

QString wnqbpcFailed(const QString& What)
{
    // The placeholder in the message text is a capital "%S"; the replacement is case-sensitive and
    // would leave "%s" standing.
    return LoadStr(4777).replace(QStringLiteral("%S"), What);
}

} // namespace

TFMQBWNQBPC::TFMQBWNQBPC(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNQBPC"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNQBPC"));
    SetCaption(QStringLiteral("共有設定"));
    SetClientSize(560, 330);

    mbarMsg = new TaaMessageBar(this, this);
    mbarMsg->SetName(QStringLiteral("mbarMsg"));
    mbarMsg->SetBounds(8, 8, 544, 48);

    pnlSettings = new TPanel(this, this);
    pnlSettings->SetName(QStringLiteral("pnlSettings"));
    pnlSettings->SetBevelOuter(TPanelBevel::bvNone);
    pnlSettings->setGeometry(8, 60, 544, 216);
    wnqbpcLabel(this, pnlSettings, QStringLiteral("lblIPTitle"), QStringLiteral("マスターＰＣのＩＰアドレス："), 8, 4, 220);
    lblIP = wnqbpcLabel(this, pnlSettings, QStringLiteral("lblIP"), QString(), 230, 4, 300);
    // Pointers to the member pointers, so that the loop below can create the labels and store them
    // in the members. Folder, share and access must keep the same order in all four arrays.
    TLabel** pg[] = {&lblPgFolder, &lblPgShare, &lblPgAccess};
    TLabel** p2p[] = {&lblP2PFolder, &lblP2PShare, &lblP2PAccess};
    const char* caps[] = {"フォルダ名：", "共有名　　：", "アクセス権："};
    const char* names[] = {"Folder", "Share", "Access"};
    auto group = [this](const QString& Name, const QString& Title, int Y) {
        auto* g = new QGroupBox(Title, pnlSettings);
        g->setObjectName(Name);
        g->setGeometry(8, Y, 528, 88);
        return g;
    };
    grpPg = group(QStringLiteral("grpPg"), QStringLiteral(" プログラム・フォルダ "), 32);
    grpP2P = group(QStringLiteral("grpP2P"), QStringLiteral(" 送受信用フォルダ "), 124);
    // Three rows per group, 20 pixels apart: i = 0, 1, 2 puts them at 22, 42 and 62. The fixed
    // caption stands at 116 less 100, the value beside it at 116.
    for (int i = 0; i < 3; ++i) {
        wnqbpcLabel(this, grpPg, QStringLiteral("lblPgCap%1").arg(i), QString::fromUtf8(caps[i]), 16, 22 + 20 * i, 100);
        *pg[i] = wnqbpcLabel(this, grpPg, QStringLiteral("lblPg") + QLatin1String(names[i]), QString(), 116, 22 + 20 * i, 400);
        wnqbpcLabel(this, grpP2P, QStringLiteral("lblP2PCap%1").arg(i), QString::fromUtf8(caps[i]), 16, 22 + 20 * i, 100);
        *p2p[i] = wnqbpcLabel(this, grpP2P, QStringLiteral("lblP2P") + QLatin1String(names[i]), QString(), 116, 22 + 20 * i, 400);
    }

    auto captionedButton = [this](const QString& Name, int MsgId, int X) {
        auto* b = new TButton(this, this);
        b->SetName(Name);
        b->SetCaption(LoadStr(MsgId));
        b->setGeometry(X, 288, 100, 30);
        return b;
    };
    btnOK = captionedButton(QStringLiteral("btnOK"), 920, 340);
    // Shares its place with btnOK; ApplyMode shows one of the two and hides the other.
    btnReset = captionedButton(QStringLiteral("btnReset"), 1004, 340);
    btnCancel = captionedButton(QStringLiteral("btnCancel"), 921, 450);
    // A false answer from DoSet keeps the window open, so the user can try again or cancel.
    btnOK->OnClick = [this](TObject*) {
        if (DoSet())
            Close();
    };
    btnReset->OnClick = [this](TObject*) { DoReset(); };
    btnCancel->OnClick = [this](TObject*) {
        ReturnKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBWNQBPC::~TFMQBWNQBPC()
{
    DoDestroy();
}

int TFMQBWNQBPC::Execute(TComponent* Owner, TExecMode LK_ExecMode)
{
    // Freed here on return, so the answer is read from the window before the pointer goes out of
    // scope.
    std::unique_ptr<TFMQBWNQBPC> f(new TFMQBWNQBPC(Owner));
    f->ExecMode = LK_ExecMode;
    f->ReturnKey = 3;
    // Must follow the assignment of ExecMode, which it reads; the constructor alone leaves the
    // value labels empty.
    f->ApplyMode();
    f->ShowModal();
    return f->ReturnKey;
}

void TFMQBWNQBPC::ApplyMode()
{
    if (ExecMode == TExecMode::Mode_Set) {
        mbarMsg->SetCaption(QString());
        btnOK->show();
        btnCancel->show();
        btnReset->hide();
        pnlSettings->show();
        // More than display: DoSet writes this caption to the medium as the master's address, so
        // what the user sees is what the peers receive.
        lblIP->SetCaption(GetLocalIPAddress());
        lblPgFolder->SetCaption(GetP2PProgramFolder());
        lblPgShare->SetCaption(QString::fromLatin1(QbMainPProgramShare));
        lblPgAccess->SetCaption(QStringLiteral("読み込みのみ可"));
        lblP2PFolder->SetCaption(GetP2PFolder(true));
        lblP2PShare->SetCaption(QString::fromLatin1(QbMainPDataShare));
        lblP2PAccess->SetCaption(QStringLiteral("フルコントロール（読み書き可）"));
        SetClientSize(560, 330);
    } else {
        mbarMsg->SetCaption(QStringLiteral("当ＰＣの設定をすべて初期化します。\r\n（当ＰＣをマスターＰＣとして使わないようにします。）"));
        btnOK->hide();
        btnReset->show();
        btnCancel->show();
        pnlSettings->hide();
        // With the settings panel hidden the buttons move up from 288 to 64, right below the
        // message bar, and the window shrinks to 104 to match.
        btnReset->move(340, 64);
        btnCancel->move(450, 64);
        SetClientSize(560, 104);
    }
}

void TFMQBWNQBPC::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The focus goes to the button that is visible in this mode; a hidden one could not take it.
    if (ExecMode == TExecMode::Mode_Set)
        btnOK->setFocus();
    else
        btnReset->setFocus();
}

// Goes through set-up, settings files, medium and shares in that order. False before the medium is
// written leaves the answer at 3; once it is written the answer stays 13, whatever becomes of the
// shares.
bool TFMQBWNQBPC::DoSet()
{
    const QString local = QDir(GetP2PProgramFolder()).filePath(QString::fromLatin1(wnqbpcMediumFile));
    // This PC becomes the master PC first (there is no installer here that
    // did it), so that its peers find the exchange set up.
    if (!SetUpMasterPc()) {
        ErrorMessage(wnqbpcFailed(QStringLiteral("共有設定")), {dbkOk}, dbkOk, 768);
        return false;
    }
    // 1, 2: the medium file in the program folder and the sharing mark. The
    // medium also names the two folders, so that a peer PC that reaches
    // them as folders of its own (on this PC, or mounted) finds them.
    const QString file = QString::fromLatin1(wnqbpcMediumFile);
    // Kind 4 is this PC's program folder, so these writes build the very file that "local" names
    // and that is copied to the medium below. The chain stops at the first write that fails, and
    // NETSHARE is therefore marked only after the medium file is complete.
    if (!WriteP2PIniString(4, file, QStringLiteral("CONTROL"), QStringLiteral("MSTIP"), lblIP->Caption())
        || !WriteP2PIniString(4, file, QStringLiteral("CONTROL"), QStringLiteral("MSTPCNAME"), GetLocalHostName())
        || !WriteP2PIniString(4, file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumProgramFolderKey),
                              GetP2PProgramFolder())
        || !WriteP2PIniString(4, file, QStringLiteral("CONTROL"), QString::fromLatin1(MediumP2PFolderKey), GetP2PFolder(true))
        || !WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("NETSHARE"), QStringLiteral("1"))) {
        ErrorMessage(wnqbpcFailed(QStringLiteral("共有設定")), {dbkOk}, dbkOk, 768);
        return false;
    }
    // 3: the medium.
    QString drive;
    if (!SelectDrive(QStringLiteral("共有設定"), QStringLiteral("ＵＳＢメモリ等をセットしてください。"), true, drive) || drive.isEmpty())
        return false;
    // The drive status call and the root path both work from this single upper-case letter.
    const QChar letter = drive.at(0).toUpper();
    // 4: until the medium is written; the user may give up on any message.
    TssFileControl fctl(nullptr);
    // Each round asks for the drive status anew, so the user can change the medium while the
    // message is up and go on with OK. Only a successful copy leaves the loop downwards; Cancel
    // leaves the method.
    for (;;) {
        const Cardinal status = fctl.DrvStatus(letter);
        QString msg;
        int code = 0;
        if (status == 19) {
            msg = QStringLiteral("指定された装置が書き込み禁止です。");
            code = 671;
        } else if (status == 21) {
            msg = QStringLiteral("指定された装置の準備ができていません。");
            code = 670;
        } else if (status != 0) {
            msg = QStringLiteral("指定された装置に異常があります。") + QStringLiteral("\r\n\r\n(DriveStatus：%1)").arg(status);
            code = 672;
        } else {
            const QString root = ToLocalPath(QString(letter) + QStringLiteral(":\\"));
            const QString target = QDir(root).filePath(QString::fromLatin1(wnqbpcMediumFile));
            // Written whole beside the medium's former file: a full medium
            // keeps the disk it was.
            QString why;
            // An empty root means the letter has no local path; it ends in the same message as a
            // failed copy, with nothing to trace.
            if (!root.isEmpty() && CopyFileAtomically(local, target, &why)) {
                // Set here and not at the end, because the peers can be set up from the medium
                // from now on.
                ReturnKey = 13;
                break;
            }
            // The user is told the message alone; why the copy failed
            // goes to the trace log for whoever looks into it.
            if (!why.isEmpty())
                WriteTraceLog(QStringLiteral("QBWNQBPC: %1: %2").arg(target, why), tlkText);
            msg = QStringLiteral("「ピア・ツー・ピア設定ディスク」の作成に失敗しました。");
            code = 673;
        }
        if (ErrorMessage(msg, {dbkOk, dbkCancel}, dbkOk, code) != dmrOk)
            return false;
    }
    // 5, 6: the medium holds the file; the shares.
    QFile::remove(local);
    // Here the user has to share the folders by hand, so there is nothing to run or to test.
    if (!IsWin2000OrLater()) {
        InfoMessage(QStringLiteral("エクスプローラでフォルダーを共有してください。"));
        return true;
    }
    const int r = RunQbMainP(QStringLiteral("S"), GetP2PProgramFolder(), GetP2PFolder(true));
    bSyoukakuCancel = r == 5;
    // The result of the run is not trusted for success; the shares themselves decide. The value 5
    // only suppresses the closing message.
    if (wnqbpcBothShares()) {
        if (!bSyoukakuCancel)
            InfoMessage(LoadStr(1343));
    } else {
        // The medium was written (the answer stays 13); the shares were not
        // made, so the peers cannot reach this PC until it is run again.
        ErrorMessage(wnqbpcFailed(QStringLiteral("共有設定")), {dbkOk}, dbkOk, 768);
    }
    return true;
}

// Searches all levels and hidden files too, since the peers' files lie in the DATA folders below.
// Names are compared in upper case, so "qbpc003.ini" counts. A missing folder holds nothing and
// answers false.
bool TFMQBWNQBPC::ExistsPeerStatusFile(const QString& P2PFolder)
{
    if (P2PFolder.isEmpty() || !QFileInfo(P2PFolder).isDir())
        return false;
    QDirIterator it(P2PFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName().toUpper();
        if (name.startsWith(QLatin1String("QBPC")) && name.endsWith(QLatin1String(".INI")))
            return true;
    }
    return false;
}

void TFMQBWNQBPC::DoReset()
{
    btnReset->SetEnabled(false);
    btnCancel->SetEnabled(false);
    // Runs on every way out of the method, early returns included: the buttons come back and the
    // window closes. ReturnKey has to be set before that, as Execute hands it on after the close.
    struct TEnd {
        TFMQBWNQBPC* W;
        ~TEnd()
        {
            W->btnReset->SetEnabled(true);
            W->btnCancel->SetEnabled(true);
            W->Close();
        }
    } end{this};

    const QString p2p = GetP2PFolder(true);
    // Tested before anything is changed, because the steps below delete the exchange data for
    // good.
    bExistSlip = ExistsPeerStatusFile(p2p);
    if (bExistSlip) {
        ErrorMessage(QStringLiteral("未読み込みのデータがあります。読み込みを行ってから初期化してください。"), {dbkOk}, dbkOk, 710);
        return;
    }
    const int r = RunQbMainP(QStringLiteral("R"), GetP2PProgramFolder(), p2p);
    bSyoukakuCancel = r == 5;
    // While a share is left the folders stay untouched, for peers could still be using them.
    if (wnqbpcAnyShare()) {
        ErrorMessage(wnqbpcFailed(QStringLiteral("初期化")), {dbkOk}, dbkOk, 769);
        return;
    }
    if (bSyoukakuCancel)
        return;
    // Every company's exchange data folder (the name is made from the
    // code, so nothing outside the exchange folder is reached), then the
    // files left in the exchange folder itself.
    QList<int> codes;
    for (const TQBCompanyEntry& e : ReadRegisteredCompanies())
        codes << e.CompanyCd;
    std::sort(codes.begin(), codes.end());
    for (int code : codes) {
        // Code 7 gives "DATA007", the same three-digit form that GetP2PDataFolder uses.
        QDir data(QDir(p2p).filePath(QStringLiteral("DATA%1").arg(code, 3, 10, QLatin1Char('0'))));
        if (data.exists())
            data.removeRecursively();
    }
    const QDir folder(p2p);
    // Files of this level only; folders that belong to no registered company are left alone.
    // MSTPC.INI goes as well if it lies here, which is why the set-up has to run after this loop.
    for (const QFileInfo& f : folder.entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(f.absoluteFilePath());
    if (!SetUpMasterPc())
        return;
    InfoMessage(LoadStr(1343));
    ReturnKey = 13;
}

bool TFMQBWNQBPC::SetUpMasterPc()
{
    std::unique_ptr<TFMQBMCPtoP> c(new TFMQBMCPtoP(this));
    c->SetUpPC(QStringLiteral("MSTPC"), true, QString(), QString(),
               ReadSystemIni(QStringLiteral("CONTROL"), QStringLiteral("VERSION")),
               ReadDispVersion());
    // SetUpPC is judged by what it left behind: the set-up counts as done when MSTPC.INI reads
    // back SETUP = 1.
    if (ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("SETUP")).trimmed() != QLatin1String("1"))
        return false;
    // The running main program works with peer PCs from now on, as it
    // would after its next start.
    if (TLK_EXEINFO.PcRole == 2)
        TLK_EXEINFO.PcRole = 0;
    return true;
}
