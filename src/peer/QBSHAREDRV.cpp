/*
 * Lets the user of a peer PC pick two drive letters and ties them to the master PC's program and
 * exchange shares. FillDriveLists offers the letters when the window is built, and DoOk does the
 * work behind the OK button. DoOk copies the set-up file from the medium, reads the master's
 * address and name from the copy, tests both shares, frees old letters, connects the chosen ones
 * and stores them in QB2.INI. On the master's own PC it connects nothing and AssignMasterOwnDrive
 * stores the program's drive instead. Any failing step keeps the window open, and Execute returns
 * 13 after success or 3 otherwise.
 */
#include "peer/QBSHAREDRV.h"

#include "controls/ssMsgBar.h"
#include "peer/QB_PtoP.h"
#include "platform/maker/QbMainP.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "platform/win/NetShares.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "util/ssStrUtils.h"
#include "util/ssVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char sharedrvMediumFile[] = "QBMSTPC.INI";

// The drive mask holds A: in bit 0, so D: is tested with 1 << 3 = 8. Letter must be an upper-case
// A to Z, because the shift count is taken from it unchecked.
bool sharedrvInUse(QChar Letter)
{
    return (GetLogicalDrives() & (1u << (Letter.unicode() - u'A'))) != 0;
}

// Takes the part after the last separator, in upper case: "//pc/qb2-pg" gives "QB2-PG". A path
// ending in a separator gives an empty name and so matches neither share.
QString sharedrvShareName(const QString& Unc)
{
    QString u = Unc;
    u.replace(u'/', u'\\');
    return u.section(u'\\', -1).toUpper();
}

// Compares the share name alone and ignores the host, so a letter still mapped to a former master
// PC also counts as one of the program's own.
bool sharedrvIsOurShare(QChar Letter)
{
    const QString name = sharedrvShareName(MappedShareOf(Letter));
    return name == QLatin1String(QbMainPProgramShare) || name == QLatin1String(QbMainPDataShare);
}

// Used as the test that a drive or share answers: a known file has to be found there. A folder of
// the same name does not count.
bool sharedrvFileAt(const QString& WinPath)
{
    const QString local = ToLocalPath(WinPath);
    return !local.isEmpty() && QFileInfo(local).isFile();
}

QString sharedrvUnc(const QString& Host, const char* Share)
{
    return QStringLiteral("\\\\") + Host + u'\\' + QLatin1String(Share);
}

} // namespace

TFMQBSHAREDRV::TFMQBSHAREDRV(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBSHAREDRV"));
    setProperty("QBClassName", QStringLiteral("TFMQBSHAREDRV"));
    SetCaption(QStringLiteral("ネットワークドライブの割り当て"));
    SetClientSize(560, 190);
    mbarMsg = new TaaMessageBar(this, this);
    mbarMsg->SetName(QStringLiteral("mbarMsg"));
    mbarMsg->SetImageType(TssMsgBarImageType::itSpade);
    mbarMsg->SetCaption(QStringLiteral("マスターＰＣの共有フォルダを当ピアＰＣにネットワークドライブとして割り当てます。\r"
                                       "マスターＰＣで作成した「ピア・ツー・ピア設定ディスク」をセットし、「ＯＫ」ボタン\r"
                                       "を押してください。"));
    mbarMsg->SetBounds(8, 8, 544, 64);
    // The user picks the two letters; only the listed ones can be taken.
    auto* l1 = new TLabel(this, this);
    l1->SetName(QStringLiteral("lblDrive"));
    l1->SetCaption(QStringLiteral("マスターＰＣのプログラム・フォルダを割り当てるドライブ"));
    l1->setGeometry(16, 86, 396, 22);
    cbxDrive = new TComboBox(this, this);
    cbxDrive->SetName(QStringLiteral("cbxDrive"));
    cbxDrive->SetStyle(csDropDownList);
    cbxDrive->setGeometry(420, 84, 120, 24);
    auto* l2 = new TLabel(this, this);
    l2->SetName(QStringLiteral("lblDataDrive"));
    l2->SetCaption(QStringLiteral("マスターＰＣの送受信用フォルダを割り当てるドライブ"));
    l2->setGeometry(16, 118, 396, 22);
    cbxDataDrive = new TComboBox(this, this);
    cbxDataDrive->SetName(QStringLiteral("cbxDataDrive"));
    cbxDataDrive->SetStyle(csDropDownList);
    cbxDataDrive->setGeometry(420, 116, 120, 24);
    btnOk = new TButton(this, this);
    btnOk->SetName(QStringLiteral("btnOk"));
    btnOk->SetCaption(LoadStr(920));
    btnOk->setGeometry(330, 152, 100, 30);
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->setGeometry(440, 152, 100, 30);
    // The window closes only when DoOk succeeds; after a failure the user can correct the choice
    // and press OK again.
    btnOk->OnClick = [this](TObject*) {
        if (DoOk()) {
            wk_Result = 13;
            Close();
        }
    };
    btnCancel->OnClick = [this](TObject*) {
        wk_Result = 3;
        Close();
    };
    // The lists are filled once, here, so they show the drives as they were when the window was
    // built.
    FillDriveLists();
    DoCreate();
}

TFMQBSHAREDRV::~TFMQBSHAREDRV()
{
    DoDestroy();
}

// The result goes back to 3 before showing, so closing the window without either button counts as
// a cancel.
int TFMQBSHAREDRV::Execute()
{
    wk_Result = 3;
    ShowModal();
    return wk_Result;
}

// The reset happens on a cancel too, because a DoOk that failed late may already have disconnected
// letters.
void TFMQBSHAREDRV::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    ResetPeerReachable();
}

// An entry such as "F:" gives F. With nothing selected the result is a null QChar, which DoOk
// tests for.
QChar TFMQBSHAREDRV::SelectedLetter(TComboBox* Box) const
{
    const QString t = Box->ItemIndex() >= 0 ? Box->Items().value(Box->ItemIndex()) : QString();
    return t.isEmpty() ? QChar() : t.at(0).toUpper();
}

void TFMQBSHAREDRV::FillDriveLists()
{
    QChar pg, data;
    const QString pgCur = FindProgramShareDrive(), dataCur = FindDataShareDrive();
    if (!pgCur.isEmpty())
        pg = pgCur.at(0).toUpper();
    if (!dataCur.isEmpty())
        data = dataCur.at(0).toUpper();
    // n becomes the last fixed drive. With fixed drives C: and D: it is D, so the lists run E to Z
    // and then A to D. Without a fixed drive it stays A.
    QChar n = u'A';
    for (QChar c = u'A'; c <= u'Z'; c = QChar(c.unicode() + 1))
        if (GetDriveType(QString(c) + QStringLiteral(":\\")) == DRIVE_FIXED)
            n = c;
    QStringList letters;
    // A letter in use is still offered when it carries one of the two shares, so that an existing
    // assignment can be kept.
    auto offer = [&letters](QChar c) {
        if (!sharedrvInUse(c) || sharedrvIsOurShare(c))
            letters << QString(c) + u':';
    };
    for (QChar c = QChar(n.unicode() + 1); c <= u'Z'; c = QChar(c.unicode() + 1))
        offer(c);
    for (QChar c = u'A'; c <= n; c = QChar(c.unicode() + 1))
        offer(c);
    // Letters are proposed only when neither share has a current letter; a
    // current letter the lists do not offer (the master PC's own drive) is
    // selected nowhere, and the user chooses.
    const bool anyCurrent = !pg.isNull() || !data.isNull();
    auto offered = [&letters](QChar c) { return !c.isNull() && letters.contains(QString(c) + u':'); };
    // anyCurrent was taken before these lines clear anything, so a letter dropped here does not
    // set off a new proposal.
    if (!offered(pg))
        pg = QChar();
    if (!offered(data))
        data = QChar();
    // Looks only above the last fixed drive and returns a null QChar when nothing is free there.
    // With n = D and E: in use, the program share gets F, and the second call skips F and gives G.
    auto propose = [n](QChar Other) {
        for (QChar c = QChar(n.unicode() + 1); c <= u'Z'; c = QChar(c.unicode() + 1))
            if (c != Other && !sharedrvInUse(c))
                return c;
        return QChar();
    };
    if (!anyCurrent) {
        pg = propose(QChar());
        data = propose(pg);
    }
    // Both boxes get the same list in the same order, so an index into letters is valid for
    // either. The items go in first because the index refers to them, and -1 leaves a box without
    // a selection.
    cbxDrive->SetItems(letters);
    cbxDataDrive->SetItems(letters);
    cbxDrive->SetItemIndex(pg.isNull() ? -1 : letters.indexOf(QString(pg) + u':'));
    cbxDataDrive->SetItemIndex(data.isNull() ? -1 : letters.indexOf(QString(data) + u':'));
}

// The address is checked before the name, and Why receives the key of the first one that fails. Ip
// and Name are filled even when the answer is false, so use them only after true.
bool TFMQBSHAREDRV::ReadMediumFile(const QString& FileName, QString& Ip, QString& Name, QString* Why)
{
    Ip = ReadProfileString(FileName, QStringLiteral("CONTROL"), QStringLiteral("MSTIP")).trimmed();
    Name = ReadProfileString(FileName, QStringLiteral("CONTROL"), QStringLiteral("MSTPCNAME")).trimmed();
    if (!IsDottedIPv4(Ip)) {
        if (Why)
            *Why = QStringLiteral("MSTIP");
        return false;
    }
    // The name becomes part of a network path: a plain host name only.
    bool plain = !Name.isEmpty() && Name.size() <= 63;
    // isLetterOrNumber also accepts letters outside ASCII, such as full-width ones, hence the
    // extra limit at 0x7e. "PC-01" and "pc.office" pass, while "PC 01" fails on the blank.
    for (QChar c : Name)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') || c.unicode() > 0x7e)
            plain = false;
    if (!plain || Name.startsWith(u'.') || Name.contains(QStringLiteral(".."))) {
        if (Why)
            *Why = QStringLiteral("MSTPCNAME");
        return false;
    }
    return true;
}

// Only a path that starts with "/" is taken, and only when File is really in it, so a folder that
// exists solely on another PC yields an empty string.
QString TFMQBSHAREDRV::MediumFolder(const QString& FileName, const char* Key, const char* File)
{
    const QString folder = ReadProfileString(FileName, QStringLiteral("CONTROL"), QString::fromLatin1(Key)).trimmed();
    if (!folder.startsWith(u'/'))
        return QString();
    const QString clean = QDir::cleanPath(folder);
    return QFileInfo(QDir(clean).filePath(QString::fromLatin1(File))).isFile() ? clean : QString();
}

bool TFMQBSHAREDRV::DoOk()
{
    // The empty choice is tested before the equal one, since two boxes without a selection would
    // also compare as equal.
    const QChar pg = SelectedLetter(cbxDrive), data = SelectedLetter(cbxDataDrive);
    if (pg.isNull() || data.isNull()) {
        ErrorMessage(QStringLiteral("ドライブが選択されていません。"), {dbkOk}, dbkOk, 538);
        (pg.isNull() ? cbxDrive : cbxDataDrive)->SetFocus();
        return false;
    }
    if (pg == data) {
        ErrorMessage(QStringLiteral("同一のドライブは設定できません。"), {dbkOk}, dbkOk, 539);
        // The exchange drive is the one to change: the program drive was
        // chosen first.
        cbxDataDrive->SetFocus();
        return false;
    }
    QString drive;
    if (!SelectDrive(QStringLiteral("ネットワークドライブの割り当て"), LoadStr(4582), false, drive) || drive.isEmpty())
        return false;
    const QString root = QString(drive.at(0).toUpper()) + QStringLiteral(":\\");
    // The medium must carry the set-up file.
    for (;;) {
        TVolumeInformation vi;
        // A medium that is ready but lacks the file gets message 540 before the prompt; one that
        // is not ready gets just the prompt. Any answer other than OK leaves without changes.
        const bool ready = GetVolumeInformation(root, vi);
        if (ready && sharedrvFileAt(root + QLatin1String(sharedrvMediumFile)))
            break;
        if (ready)
            ErrorMessage(LoadStr(1488), {dbkOk}, dbkOk, 540);
        if (ConfirmMessage(LoadStr(4582), {dbkOk, dbkCancel}, dbkOk) != dmrOk)
            return false;
    }
    // Everything after this reads the local copy, so the medium is no longer needed. The folder
    // has to exist before the copy is made.
    const QString copy = QDir(GetP2PProgramFolder()).filePath(QLatin1String(sharedrvMediumFile));
    QDir().mkpath(GetP2PProgramFolder());
    // A copy an earlier set-up took from a read-only medium kept its
    // permissions; it is this PC's own to replace.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    QString why;
    if (!CopyFileAtomically(ToLocalPath(root + QLatin1String(sharedrvMediumFile)), copy, &why)) {
        ErrorMessage(LoadStr(1488), {dbkOk}, dbkOk, 541);
        return false;
    }
    QString ip, name;
    if (!ReadMediumFile(copy, ip, name)) {
        ErrorMessage(LoadStr(1488), {dbkOk}, dbkOk, 541);
        return false;
    }
    // Both values are stored before the shares are tested, so they remain in QB2.INI when a later
    // step fails.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTIP1"), ip);
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPCNAME1"), name);
    // The full name went to QB2.INI; the network paths below use the name cut to a width of 15.
    // "ACCOUNTING-MASTER-01" becomes "ACCOUNTING-MAST".
    name = CopyByWidth(name, 1, 15);
    // The master's own folders, as the medium names them.
    const QString pgFolder = MediumFolder(copy, MediumProgramFolderKey, "QB2.INI");
    const QString p2pFolder = MediumFolder(copy, MediumP2PFolderKey, "MSTPC.INI");

    // The master must answer on both shares, by address or by name. A
    // share that is not on the network here but whose folder this PC
    // reaches (the master on this PC, or its folder mounted) stands for
    // itself.
    auto answers = [&](const char* Share, const char* File) {
        // The address is tried before the name, and one hit is enough.
        for (const QString& host : {ip, name})
            if (sharedrvFileAt(sharedrvUnc(host, Share) + u'\\' + QLatin1String(File)))
                return true;
        // The fallback registers the folder under the address form of the share and then looks for
        // the file through that path again, so a mapping that does not lead to the file still
        // counts as no answer.
        const QString folder = QLatin1String(Share) == QLatin1String(QbMainPProgramShare) ? pgFolder : p2pFolder;
        return !folder.isEmpty() && SetShareMapping(sharedrvUnc(ip, Share), folder)
               && sharedrvFileAt(sharedrvUnc(ip, Share) + u'\\' + QLatin1String(File));
    };
    if (!answers(QbMainPProgramShare, "QB2.INI")) {
        ErrorMessage(LoadStr(4583), {dbkOk}, dbkOk, 542);
        return false;
    }
    if (!answers(QbMainPDataShare, "MSTPC.INI")) {
        ErrorMessage(LoadStr(4583), {dbkOk}, dbkOk, 543);
        return false;
    }
    // A chosen letter mapped elsewhere is freed, with the user's consent.
    auto free = [&](QChar Letter, const char* File, const QString& What) {
        // A letter without a network share needs no freeing.
        if (MappedShareOf(Letter).isEmpty())
            return true;
        const QString l = QString(Letter) + u':';
        // The user is asked only when the expected file is missing on the letter. A letter that
        // already shows the file is disconnected without a question, because it is connected again
        // further down.
        if (!sharedrvFileAt(l + u'\\' + QLatin1String(File))) {
            QString q = LoadStr(4584);
            // The first replacement removes the first "%s", so the second search finds the next
            // one: first the letter, then the kind of drive.
            q.replace(q.indexOf(QStringLiteral("%s")), 2, l);
            q.replace(q.indexOf(QStringLiteral("%s")), 2, What);
            if (ConfirmMessage(q, {dbkYes, dbkNo}, dbkNo) != dmrYes)
                return false;
        }
        // CONNECT_UPDATE_PROFILE also removes the remembered connection, so Windows does not
        // restore it at the next logon.
        DisconnectNetworkDrive(l, CONNECT_UPDATE_PROFILE);
        return true;
    };
    if (!free(pg, "QB2.INI", QStringLiteral("プログラム・")) || !free(data, "MSTPC.INI", QStringLiteral("送受信用")))
        return false;
    // Letters from an earlier assignment go as well, even those not chosen now; otherwise a share
    // could stay on its old letter beside the new one.
    for (QChar c = u'A'; c <= u'Z'; c = QChar(c.unicode() + 1))
        if (sharedrvIsOurShare(c))
            DisconnectNetworkDrive(QString(c) + u':', CONNECT_UPDATE_PROFILE);

    // This PC is a peer PC unless the medium is its own: the master's
    // address is this PC's and, where the medium names the master's
    // folders, they are this PC's own (a peer program on the master's PC
    // has its own folders; a peer PC whose user has the same folder path as
    // the master's has another address).
    const bool own = ip == GetLocalIPAddress()
                     && (pgFolder.isEmpty() || QDir::cleanPath(pgFolder) == QDir::cleanPath(GetP2PProgramFolder()));
    if (!own) {
        auto map = [&](QChar Letter, const char* Share, const QString& What, int Code) {
            if (sharedrvInUse(Letter))
                return true;
            const QString l = QString(Letter) + u':';
            // If the address fails the name is tried, and the number shown in the message is then
            // the error of that second attempt.
            Cardinal r = ConnectNetworkDrive(l, sharedrvUnc(ip, Share), CONNECT_UPDATE_PROFILE);
            if (r != 0)
                r = ConnectNetworkDrive(l, sharedrvUnc(name, Share), CONNECT_UPDATE_PROFILE);
            if (r == 0)
                return true;
            ErrorMessage(LoadStr(4585).replace(QStringLiteral("%s"), What) + QString::number(r), {dbkOk}, dbkOk, Code);
            return false;
        };
        if (!map(pg, QbMainPProgramShare, QStringLiteral("プログラム・ドライブ"), 546)
            || !map(data, QbMainPDataShare, QStringLiteral("送受信用ドライブ"), 547))
            return false;
        // An exchange drive that cannot be used gives a warning only; the letters are still
        // recorded and the window closes with 13.
        if (!IsDriveUsable(QString(data) + QStringLiteral(":\\"), true))
            ErrorMessage(LoadStr(4587), {dbkOk}, dbkOk, 548);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1"), QString(pg));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1"), QString(data));
    } else if (!AssignMasterOwnDrive()) {
        return false;
    }
    return true;
}

bool TFMQBSHAREDRV::AssignMasterOwnDrive()
{
    // The main program must be installed on this PC (the maker's program
    // registry), in a folder with a drive letter.
    QString dir;
    bool installed = false;
    try {
        TaaAppInfo info;
        info.SetProgramID(QStringLiteral("QB2DD"));
        installed = info.IsInstalled();
        if (installed)
            dir = info.AppDir();
    } catch (const Exception&) {
        // IsInstalled may already have answered true when AppDir throws, so the flag is cleared
        // again and the case ends in message 544.
        installed = false;
    }
    if (!installed) {
        ErrorMessage(LoadStr(1488), {dbkOk}, dbkOk, 544);
        return false;
    }
    // An installed program with an empty folder gets an empty drive here and is reported with 545,
    // not 544.
    const QString own = dir.isEmpty() ? QString() : ExtractFileDrive(ToWindowsPath(dir));
    if (own.isEmpty() || !IsDrivePath(own)) {
        ErrorMessage(LoadStr(1488), {dbkOk}, dbkOk, 545);
        return false;
    }
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTPC1"), own);
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("MSTDATA1"), own);
    return true;
}
