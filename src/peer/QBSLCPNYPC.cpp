/*
 * Shows the companies a peer PC can work with and lets the user open one, delete its local copy or
 * assign the master's drives. BuildList merges the local company list with the master's list when
 * that is reachable, and FillGrid shows the records in the same order, so a grid row leads back to
 * its record. An empty "copied from master" cell means that no local copy is recorded, and both
 * choosing and deleting depend on it. TLK_EXEINFO.CompanyCd is shared state: some helpers work on
 * the company it names, so it is switched around their calls. ExecuteS1 builds the list before
 * showing the window and returns 13 for a choice, else 3.
 */
#include "peer/QBSLCPNYPC.h"

#include "controls/ssButtons.h"
#include "controls/ssFileControl.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "core/QBCompanyRegistry.h"
#include "peer/QBMCPtoP.h"
#include "peer/QBSHAREDRV.h"
#include "peer/QB_PtoP.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Folders.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"

#include <QAction>
#include <QMenu>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <memory>

namespace {

// An empty folder must stay empty here, since joining it would name a QBKANYO.INI in the current
// folder.
QString slpcKanyoIni(const QString& DbFolder)
{
    return DbFolder.isEmpty() ? QString() : QDir(DbFolder).filePath(QStringLiteral("QBKANYO.INI"));
}

// Canonical Inner lies strictly below canonical Outer.
bool slpcBelow(const QString& Outer, const QString& Inner)
{
    // Canonical paths resolve links and "..", and are empty for something that does not exist,
    // which then counts as not below. The added "/" keeps "/data/co2" from passing as a folder
    // inside "/data/co".
    const QString o = QFileInfo(Outer).canonicalFilePath();
    const QString i = QFileInfo(Inner).canonicalFilePath();
    return !o.isEmpty() && !i.isEmpty() && i != o && i.startsWith(o + u'/');
}

// A company of the server edition keeps its data on a database server that
// the registry names: no master pack is made of it and a peer PC cannot
// work on a copy of it, so it is not a peer's company.
bool slpcOnServer(const QString& DbServer)
{
    return !DbServer.trimmed().isEmpty();
}

} // namespace

TFMQBSLCPNYPC::TFMQBSLCPNYPC(TComponent* AOwner) : TFMQBSLCPNYBase(AOwner)
{
    SetName(QStringLiteral("FMQBSLCPNYPC"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLCPNYPC"));
    SetCaption(QStringLiteral("会社の選択（ピアＰＣ）"));
    SetClientSize(900, 480);

    msgOnlineMsg = new TaaMessageBar(this, this);
    msgOnlineMsg->SetName(QStringLiteral("msgOnlineMsg"));

    // FillGrid writes by these positions, and ChooseCurrent and DeleteCurrent read cells 2 and 3,
    // so a change of the column order has to be made in all of them.
    SetCpnyColumns({{QStringLiteral("行"), 40, false},
                    {QStringLiteral("ｺｰﾄﾞ"), 53, false},
                    {QStringLiteral("商号"), 404, true},
                    {QStringLiteral("ﾏｽﾀｰPCから複写"), 156, false},
                    {QStringLiteral("前回の取引送信"), 154, false},
                    {QStringLiteral("未送信"), 58, false}});

    flcFile = new TssFileControl(this);
    flcFile->SetName(QStringLiteral("flcFile"));
    PrepareFileControl(flcFile);

    ClearControlButtons();
    btnTb6->SetCaption(QStringLiteral("当PCから削除"));
    btnTb6->SetEnabled(true);
    btnTb6->OnClick = [this](TObject*) { DeleteCurrent(); };
    btnTb7->SetCaption(QStringLiteral("マスターＰＣ"));
    btnTb7->SetEnabled(true);
    btnTb7->OnClick = [this](TObject*) { OpenDriveMapping(); };
    if (mnuitmRegist)
        mnuitmRegist->setEnabled(false);
    if (mnuitmDelete)
        mnuitmDelete->setEnabled(false);
    if (mnuitmCompany)
        mnuitmCompany->menuAction()->setVisible(false);

    KanyoList = new TObj_List(sizeof(TKanyoList));
    // Places the message bar once before the window is first shown.
    FormResize(this);
    DoCreate();
}

TFMQBSLCPNYPC::~TFMQBSLCPNYPC()
{
    DoDestroy();
    delete KanyoList;
}

// The folder that holds company 1's default data folder: "/x/DATA/001" would give "/x/DATA".
// DeletePtoPCpny refuses an existing folder that is not below it.
QString TFMQBSLCPNYPC::CompanyRoot()
{
    return QFileInfo(DefaultCompanyDataFolder(1)).path();
}

// Expects 14 characters from year to seconds and shows month, day, hour and minute:
// "20240305091500" gives "3月5日 9時15分". Any other length, or a part that is not a number, gives an
// empty string, which in column 3 reads as not copied.
QString TFMQBSLCPNYPC::FormatTime(const QString& Time)
{
    const QString t = Time.trimmed();
    if (t.size() != 14)
        return QString();
    bool okM = false, okD = false, okH = false, okN = false;
    const int m = t.mid(4, 2).toInt(&okM), d = t.mid(6, 2).toInt(&okD);
    const int h = t.mid(8, 2).toInt(&okH), n = t.mid(10, 2).toInt(&okN);
    if (!okM || !okD || !okH || !okN)
        return QString();
    return QStringLiteral("%1月%2日%3時%4分").arg(m).arg(d).arg(h, 2, 10, QLatin1Char(' ')).arg(n, 2, 10, QLatin1Char('0'));
}

int TFMQBSLCPNYPC::ExecuteS1(int SendKbn)
{
    ResultKey = 3;
    iSndKbn = SendKbn;
    BuildList();
    FillGrid();
    ShowModal();
    return ResultKey;
}

void TFMQBSLCPNYPC::BuildList()
{
    KanyoList->Clear();
    // ReadP2PIniString below is given no company code, so the loop sets CompanyCd for each company
    // and the caller's value is put back afterwards.
    const int keep = TLK_EXEINFO.CompanyCd;
    QList<int> codes;
    for (const QString& s : GetNumericSections(CompanyListIniFileName()))
        codes << s.toInt();
    std::sort(codes.begin(), codes.end());
    for (int code : codes) {
        if (code < 0 || code > 999)
            continue;
        // Sections are named with three digits: 7 becomes "007". That is why codes outside 0 to
        // 999 are skipped.
        const QString section = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
        TLK_EXEINFO.CompanyCd = code;
        QString name = ReadCompanyListIni(section, QStringLiteral("Name"));
        // A missing name and the name "Error" are treated alike: the company is left out of the
        // list.
        if (name.isEmpty())
            name = QStringLiteral("Error");
        if (name == QLatin1String("Error") || slpcOnServer(ReadCompanyListIni(section, QStringLiteral("DbServer"))))
            continue;
        const QString ini = slpcKanyoIni(ReadCompanyListIni(section, QStringLiteral("DbFolder")).trimmed());
        TKanyoList r{};
        r.KANYOCD = code;
        StrToFixed(r.SYOGO, 60, name.left(60));
        // The time of the last copy and the unsent mark come from QBKANYO.INI in the company's
        // folder, but the time of the last sending comes from QBPC.INI, read through the peer
        // helper.
        StrToFixed(r.RECVTIME, 16, ReadProfileString(ini, QStringLiteral("QBPC"), QStringLiteral("RECVTIME")).left(16));
        StrToFixed(r.SENDTIME, 16,
                   ReadP2PIniString(7, QStringLiteral("QBPC.INI"), QStringLiteral("QBPC"), QStringLiteral("SENDTIME")).left(16));
        StrToFixed(r.STATUS, 1, ReadProfileString(ini, QStringLiteral("QBPC"), QStringLiteral("STATUS")).left(1));
        KanyoList->Add(r);
    }
    TLK_EXEINFO.CompanyCd = keep;
    if (IsMasterPcProgramReachable()) {
        // The master's list has the same file name as the local one, but lies in the master's
        // program folder.
        const QString masterList = QDir(GetMasterPcProgramFolder(false)).filePath(QFileInfo(CompanyListIniFileName()).fileName());
        for (const QString& s : GetNumericSections(masterList)) {
            // Tested again on every round, so the loop stops as soon as the exchange folder is no
            // longer reachable; what was added so far stays listed.
            if (!IsMasterPcDataReachable())
                break;
            bool ok = false;
            const int code = s.toInt(&ok);
            if (!ok || code < 0 || code > 999)
                continue;
            const QString name = ReadPeerCompanyListIni(false, s, QStringLiteral("Name"));
            if (name.isEmpty() || name == QLatin1String("Error")
                || slpcOnServer(ReadPeerCompanyListIni(false, s, QStringLiteral("DbServer"))))
                continue;
            // The local record wins, because it carries the times and the unsent mark. The search
            // also covers rows added by this loop, so sections "7" and "007" give one row.
            bool listed = false;
            for (int i = 0; i < KanyoList->Count() && !listed; ++i)
                listed = KanyoList->Item<TKanyoList>(i).KANYOCD == code;
            if (listed)
                continue;
            // The times and the status stay empty for a company known only from the master. It can
            // therefore be chosen while the master is reachable, but not deleted.
            TKanyoList r{};
            r.KANYOCD = code;
            StrToFixed(r.SYOGO, 60, name.left(60));
            KanyoList->Add(r);
        }
    }
    // The master's companies were appended at the end, so the whole list is sorted again. Codes
    // lie between 0 and 999, so the subtraction cannot overflow.
    KanyoList->SetCompareItemsOf<TKanyoList>([](const TKanyoList& A, const TKanyoList& B) { return A.KANYOCD - B.KANYOCD; });
    KanyoList->Sort();
}

void TFMQBSLCPNYPC::FillGrid()
{
    const bool online = IsMasterPcDataReachable();
    msgOnlineMsg->SetCaption(online ? QStringLiteral("当ＰＣは現在オンラインです。マスターＰＣに接続できます。")
                                    : QStringLiteral("当ＰＣは現在オフラインです。マスターＰＣに接続できません。"));
    TFont f = msgOnlineMsg->Font();
    f.Color = online ? TColor(0) : TColor(0x2944CC);
    msgOnlineMsg->SetFont(f);
    // Company 0 is a valid code, so ok is needed to tell a stored 0 from no stored company.
    int last = 0;
    const bool ok = ReadLastClientCd(last);
    const int n = KanyoList->Count();
    BeginCpnyRows(n);
    // Row 1 is the fallback when the last company is unknown or no longer listed.
    int current = 1;
    for (int i = 0; i < n; ++i) {
        const TKanyoList r = KanyoList->Item<TKanyoList>(i);
        // Row 0 holds the headings, so record i stands in row i + 1; CurrentRow reverses this.
        const int row = i + 1;
        sgrCpny->SetCells(1, row, QStringLiteral("%1").arg(r.KANYOCD, 3, 10, QLatin1Char('0')));
        sgrCpny->SetCells(2, row, FixedToStr(r.SYOGO));
        sgrCpny->SetCells(3, row, FormatTime(FixedToStr(r.RECVTIME)));
        sgrCpny->SetCells(4, row, FormatTime(FixedToStr(r.SENDTIME)));
        const QString st = FixedToStr(r.STATUS);
        // Three states: "1" means unsent slips, "0" means none, and anything else leaves the cell
        // blank, as for a company that has no local copy.
        sgrCpny->SetCells(5, row, st == QLatin1String("1") ? QStringLiteral("あり")
                                                           : st == QLatin1String("0") ? QStringLiteral("なし") : QString());
        if (ok && r.KANYOCD == last)
            current = row;
    }
    iLastClientGyo = current;
    EndCpnyRows(n, current);
}

// Rec is left untouched when the grid row has no record, as with an empty list.
bool TFMQBSLCPNYPC::CurrentRow(TKanyoList& Rec) const
{
    const int i = sgrCpny->Row() - 1;
    if (i < 0 || i >= KanyoList->Count())
        return false;
    Rec = KanyoList->Item<TKanyoList>(i);
    return true;
}

void TFMQBSLCPNYPC::FormActivate(TObject* Sender)
{
    TFMQBSLCPNYBase::FormActivate(Sender);
    if (FActivated)
        return;
    // Set before the checks because they can open windows, and the activation that follows when
    // those close must not run the checks a second time.
    FActivated = true;
    {
        // An older peer declined at the version message: no choice.
        std::unique_ptr<TFMQBMCPtoP> c(new TFMQBMCPtoP(this));
        if (c->CheckVersion() == 3) {
            // Closing waits for the event loop, so that this activation ends first. ResultKey is
            // still 3, which the caller sees as no choice.
            QTimer::singleShot(0, this, [this]() { Close(); });
            return;
        }
    }
    // The registration is tested only while the master's program folder is reachable; offline the
    // user may go on with copied companies.
    if (IsMasterPcProgramReachable() && !IsThisPcRegistered()) {
        ErrorMessage(QStringLiteral("マスターＰＣに当ピアＰＣの情報が未登録です。\n「OK」ボタンを押して一旦処理を中止し、登録後、再度接続してください。"),
                     {dbkOk}, dbkOk, 565);
        return;
    }
    // No stored master address means the drives were not set up yet, so the assignment window
    // opens by itself.
    if (ReadSystemIni(QStringLiteral("Control"), QStringLiteral("MSTIP1")).trimmed().isEmpty())
        OpenDriveMapping();
    sgrCpny->SetFocus();
    activateWindow();
}

void TFMQBSLCPNYPC::ChooseCurrent()
{
    TKanyoList r{};
    if (!CurrentRow(r))
        return;
    TLK_EXEINFO.CompanyCd = r.KANYOCD;
    // With the master reachable this PC must be registered there; without it the company must have
    // been copied before, which the time in column 3 shows.
    if (IsMasterPcProgramReachable()) {
        if (!IsThisPcRegistered()) {
            ErrorMessage(QStringLiteral("マスターＰＣに当ピアＰＣの情報が未登録です。\n登録後、再度起動してください。"), {dbkOk}, dbkOk, 567);
            return;
        }
    } else if (sgrCpny->Cells(3, sgrCpny->Row()).isEmpty()) {
        ErrorMessage(QStringLiteral("マスターＰＣの設定で「マスター」のドライブが正しく割り当てられていません。"), {dbkOk}, dbkOk, 566);
        return;
    }
    ResultKey = 13;
    TLK_EXEINFO.SetTradeName(sgrCpny->Cells(2, sgrCpny->Row()));
    GetOfficeCode();
    WriteLastClientCd(r.KANYOCD);
    SetModalResult(mrOk);
    // The modal result ends a modal run; a window shown otherwise has to be closed explicitly.
    if (!IsShowModal())
        Close();
}

void TFMQBSLCPNYPC::PrepareFileControl(TssFileControl* Files)
{
    Files->CopyMode = TssCopyMode::cmOverwrite;
    Files->CopyFiles = TssCopyFiles::cfAllFiles;
    // A copy holds no folder of its own making worth keeping: folders below
    // it go with it.
    Files->Attribute = TssFileType{TssFileAttr::atReadOnly, TssFileAttr::atHidden, TssFileAttr::atSystem,
                                   TssFileAttr::atDirectory};
    Files->EnabledDialog = true;
}

// The refusals come first, before anything is changed. Then the company folder goes, then the
// exchange folder, and the registry section last, so a failure midway leaves the company listed
// and the deletion can be repeated. A folder already gone is passed over on the second run. Why
// stays empty where there is no particular reason to show.
bool TFMQBSLCPNYPC::DeletePtoPCpny(int LK_ClientCD, QString* Why, TssFileControl* Files)
{
    auto fail = [Why](const QString& Text) {
        if (Why)
            *Why = Text;
        return false;
    };
    const QString section = QStringLiteral("%1").arg(LK_ClientCD, 3, 10, QLatin1Char('0'));
    const QString folder = ReadCompanyListIni(section, QStringLiteral("DbFolder")).trimmed();
    if (folder.isEmpty())
        return fail(QString());
    // Slips entered here and not yet sent exist only in this copy.
    if (ReadProfileString(slpcKanyoIni(folder), QStringLiteral("QBPC"), QStringLiteral("STATUS")).trimmed()
        == QLatin1String("1"))
        return fail(QStringLiteral("未送信の取引データがあるため削除できません。"));
    // Only a company folder of this program: never a folder the registry
    // was made to name elsewhere.
    if (QFileInfo(folder).exists() && !slpcBelow(CompanyRoot(), folder))
        return fail(QStringLiteral("データの場所が会社のフォルダではありません。"));
    // The files go under the file-operation window; the screen passes its
    // own file control, the start of a company alone takes one of its own.
    std::unique_ptr<TssFileControl> own;
    if (!Files) {
        own = std::make_unique<TssFileControl>(nullptr);
        PrepareFileControl(own.get());
        Files = own.get();
    }
    if (QFileInfo(folder).isDir() && !Files->ssDeleteFile(folder + QLatin1Char('/')))
        return fail(QString());
    // Looks again after the deletion whatever it reported, and also stops when the path is a plain
    // file, which the folder test above passes over.
    if (QFileInfo::exists(folder))
        return fail(QString());
    // GetP2PDataFolder is given no company code, so CompanyCd names the company for this one call
    // and is restored at once, before any return.
    const int keep = TLK_EXEINFO.CompanyCd;
    TLK_EXEINFO.CompanyCd = LK_ClientCD;
    const QString exchange = GetP2PDataFolder(true);
    TLK_EXEINFO.CompanyCd = keep;
    QDir p2p(exchange);
    if (p2p.exists() && !p2p.removeRecursively())
        return fail(QString());
    EraseCompanyListSection(section);
    return true;
}

void TFMQBSLCPNYPC::DeleteCurrent()
{
    TKanyoList r{};
    if (!CurrentRow(r))
        return;
    const QString code = QStringLiteral("%1").arg(r.KANYOCD, 3, 10, QLatin1Char('0'));
    if (sgrCpny->Cells(3, sgrCpny->Row()).isEmpty()) {
        // The first arg fills %1. The second passes both strings together, so a "%" and digit
        // inside the company name is not taken as a place marker.
        ErrorMessage(QStringLiteral("分類ｺｰﾄﾞ%1/%2の\r\n%3様の\r\nマスターは複写されていないため削除できません。")
                         .arg(GetOfficeCode(), 5, 10, QLatin1Char('0'))
                         .arg(code, FixedToStr(r.SYOGO)),
                     {dbkOk}, dbkOk, 568);
    } else if (ConfirmMessage(QStringLiteral("選択した会社のマスターを当ピアＰＣのハードディスクから削除します。よろしいですか？\n"
                                             "なお、マスターＰＣのマスターにはまったく影響はありません。"),
                              {dbkYes, dbkNo}, dbkNo)
               == dmrYes) {
        QString why;
        if (!DeletePtoPCpny(r.KANYOCD, &why, flcFile)) {
            ErrorMessage(why.isEmpty() ? QStringLiteral("削除できませんでした。") : QStringLiteral("削除できませんでした。\n") + why,
                         {dbkOk}, dbkOk, 569);
        } else {
            // If the master still offers the company, its row comes back without times and stays
            // the current one; otherwise the grid falls back to row 1.
            WriteLastClientCd(r.KANYOCD);
            BuildList();
            FillGrid();
            InfoMessage(LoadStr(1343));
        }
    }
    sgrCpny->SetFocus();
    // Runs after every outcome, a refusal or a "no" included: once a row was found, no company is
    // selected when this method ends.
    TLK_EXEINFO.CompanyCd = 0;
    TLK_EXEINFO.SetTradeName(QString());
    GetOfficeCode();
}

void TFMQBSLCPNYPC::OpenDriveMapping()
{
    std::unique_ptr<TFMQBSHAREDRV> f(new TFMQBSHAREDRV(this));
    if (f->Execute() == 13) {
        TKanyoList r{};
        // The current company is stored as the last one so that FillGrid finds its row again after
        // the rebuild, where the newly reachable master may have added rows above it.
        if (CurrentRow(r))
            WriteLastClientCd(r.KANYOCD);
        BuildList();
        FillGrid();
    }
}

// Leaves room for the message bar of FormResize: a gap of 4, the bar's height of 28 and another 4
// below it. Change both places together.
int TFMQBSLCPNYPC::GridTop() const
{
    return pnlTop->y() + pnlTop->height() + 4 + 32;
}

void TFMQBSLCPNYPC::FormResize(TObject* Sender)
{
    TFMQBSLCPNYBase::FormResize(Sender);
    // SetClientSize in the constructor comes before the bar is created, so a resize can arrive
    // while there is none.
    if (!msgOnlineMsg)
        return;
    msgOnlineMsg->SetBounds(8, pnlTop->y() + pnlTop->height() + 4, std::max(0, width() - 16), 28);
}
