/*
 * Lists approved payment plans by planned date and own bank account, turns a chosen row into a
 * transfer data file, passes it to a separate banking-link program and records the outcome as
 * history. RunActivation fills the two lists behind the two tabs, and ChooseRow starts Making with
 * a row of one of them. Making runs its steps in a fixed order, because they work on the same
 * files in the work folder and on FWritten, the suppliers and amounts last written. A step that
 * returns false ends the making before the database is changed. The cloud edition starts no
 * program: it copies the files to the user's own computer and leaves a settings file there.
 */
#include "links/QBCFFurikomiData.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "masters/QBDMBank.h"
#include "shell/QBKwScreenParts.h"
#include "masters/QBMasterStore.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTabGrids.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssExternalCmd.h"
#include "util/ssIniFile.h"
#include "util/ssLha.h"
#include "util/ssStrCrypt.h"
#include "util/ssStrUtils.h"
#include "util/ssVersion.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

const QString kFdProcName = QStringLiteral("総合振込依頼書の作成");
const QString kFdMenuId = QStringLiteral("D2_3");
const QString kFdLinkProgramId = QStringLiteral("Kelmarth");
const QString kFdLinkProgram = QStringLiteral("Wastrond.EXE");
const TColor kFdFixedColor = TColor(3168521);
const TColor kFdVoidColor = TColor(2704588);
// 0 left, 1 centre, 2 right
const int kFdAlign[8] = {2, 1, 1, 0, 1, 0, 2, 2};
// Widths and alignments are indexed by the eight logical columns. The cloud edition leaves out
// logical column 2, the transfer date, so its grid column c from 2 on uses entry c + 1: cloud
// column 2 takes entry 3, which is 270 wide and left aligned.
const int kFdWidths[8] = {40, 140, 140, 270, 80, 110, 50, 130};

QString fdComputer()
{
    // Cut to the length of the lock record's text field, so the name used to release a lock is the
    // same text that was stored when it was taken. fdUser does the same for the user.
    return TLK_EXEINFO.ComputerName().left(LOCK_TEXT_LEN);
}

QString fdUser()
{
    return TLK_EXEINFO.UserID.left(LOCK_TEXT_LEN);
}

bool fdValidYmd(int Ymd)
{
    // Splits yyyymmdd by division: 20230229 gives year 2023, month 2, day 29, which QDate rejects.
    // Zero, used for "no date", and negative numbers fail the first test.
    return Ymd > 0 && QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid();
}

QString fdDateWithWeekday(int Ymd)
{
    // A missing or impossible date shows as an empty cell and never reaches YmdToDate.
    if (!fdValidYmd(Ymd))
        return QString();
    const TDateTime d = YmdToDate(Ymd);
    return FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), d) + u'(' + GetYoubiText(d) + u')';
}

// A name safe as one folder level.
QString fdSafeName(const QString& Name, const QString& Empty)
{
    // Both kinds of separator are replaced, so "A/B" becomes "A_B" and stays one level. An empty
    // name, "." and ".." would lead to the parent path itself or one above it, so they give way to
    // the caller's substitute.
    QString n = Name;
    n.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        n = Empty;
    return n;
}

QString fdCcc()
{
    return ZeroPadNumber(TLK_EXEINFO.CompanyCd, 3);
}

TFDConnection* fdConn()
{
    return MasterStoreConn();
}

// The query comes back with connection and text set but not opened: the caller fills the
// parameters first and then calls Open. The unique_ptr deletes it at the end of the caller's
// scope.
std::unique_ptr<TFDQuery> fdQuery(const QString& Sql)
{
    std::unique_ptr<TFDQuery> q(new TFDQuery());
    q->Connection = fdConn();
    q->SQL->SetText(Sql);
    return q;
}

int fdInt(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->GetAsInteger();
}

QString fdStr(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->GetAsString();
}

Currency fdCur(TFDQuery* Q, const char* Name)
{
    return Q->FieldByName(QString::fromLatin1(Name))->GetAsCurrency();
}

bool fdWriteFile(const QString& Path, const QByteArray& Bytes, QString* Error = nullptr)
{
    return WriteFileAtomically(Path, Bytes, Error);
}

// A file of the hand-over that could not be written: the making stops.
void fdWriteFailed(const QString& Path, const QString& Why)
{
    ErrorMessage(QStringLiteral("ファイルの書き込みに失敗しました。(%1)\n%2").arg(QDir::toNativeSeparators(Path), Why));
}

// A cloud user's banking-link program runs on the user's own computer and
// is reached through that computer's C drive: its folder when it is
// installed in either program folder there, else none. The folder comes
// twice: as the client's own program names it (what it is handed) and as
// this workstation reaches it (where the files are copied).
struct TFdClientFolder {
    QString Client;
    QString Local;
};
TFdClientFolder fdClientLinkFolder()
{
    // The (x86) folder is tried first and wins when the program is found in both.
    for (const QString& exe : {QStringLiteral("\\\\tsclient\\C\\Program Files (x86)\\VRM\\Sornebel\\Wastrond.exe"),
                               QStringLiteral("\\\\tsclient\\C\\Program Files\\VRM\\Sornebel\\Wastrond.exe")}) {
        const QString local = ToLocalPath(exe);
        // Client and Local are filled together or both stay empty, so testing one of them tells
        // whether a client folder was found. Both name the folder without the program's file name.
        if (!local.isEmpty() && QFileInfo(local).isFile())
            return {exe.left(exe.lastIndexOf(u'\\')), QFileInfo(local).absolutePath()};
    }
    return {};
}

// Deletes every file of the folder (not its subfolders' files: the
// folders made for unpacking are removed whole).
bool fdEmptyFolder(const QString& Folder)
{
    QDir d(Folder);
    bool ok = true;
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // A link to a folder is removed as a link, and the folder it points to keeps its contents.
        // The removal stands left of "&& ok" so that one failure does not stop the others from
        // being tried; the result is true only if every entry went, and also for an empty folder.
        if (fi.isDir() && !fi.isSymLink())
            ok = QDir(fi.absoluteFilePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(fi.absoluteFilePath()) && ok;
    }
    return ok;
}

void fdLockRec(TLOCK_AGE& Rec, int CstmCd, int Ymd)
{
    // The supplier and the planned date say which plan is locked; computer, user and menu say who
    // holds it. IS_TOKUISAKI is 0 here as in the queries of this screen, so the locks cover the
    // same payable plans.
    Rec.IS_TOKUISAKI = 0;
    Rec.CSTM_CD = CstmCd;
    Rec.RCV_PAY_YOTEI_YMD = Ymd;
    SetLockText(Rec.COMPUTER_NM, fdComputer());
    SetLockText(Rec.USER_ID, fdUser());
    SetLockText(Rec.LOCK_MENU, kFdMenuId);
}

// Both conditions count: a lock that another menu of the same workstation holds is treated like a
// stranger's, because that menu may be working on the plan.
bool fdOwnLock(const TLOCK_AGE& Holder)
{
    // This workstation's own row: the same user's other workstation is
    // another holder.
    return Holder.IS_OWN && LockTextToStr(Holder.LOCK_MENU) == kFdMenuId;
}

const QString kFdMsg4706 = QStringLiteral("環境設定ファイルが足りません。\nＱＢを再度登録してください。");
const QString kFdMsgNotInstalled = QStringLiteral(
    "インターネットバンキング連動システムがインストールされていないため、\n振込データを連動できません。\n"
    "振込データは次のファイルに作成しました。\n%1");
const QString kFdMsg4707 = QStringLiteral("当振込予定データを作成済としますか？\n作成済にした場合、金額等の変更はできなくなります。");
const QString kFdMsg4710 = QStringLiteral("他のクライアントの処理により、%1の金額が変更されました。\n最新の状態で再表示します。");
const QString kFdMsg4717 = QStringLiteral(
    "当支払予定日において、承認後に仕入伝票の追加・訂正・削除により\n承認が取り消された支払先があります。当支払先の振込データを作成\n"
    "するには、「買掛支払」タブ－「12 出納承認処理」メニューで、再度\n承認処理を行う必要があります。\n"
    "　一旦処理を中止して、フルメニューに戻りますか？");
const QString kFdMsg4708 = QStringLiteral("振込%1情報にエラーがあります。\n以下の項目が入力されているか確認してください。\n"
                                        "　①振込%1銀行名カナ\n　②振込%1支店名カナ\n　③振込%1口座名義カナ");
const QString kFdMsg4728 = QStringLiteral("振込元口座が自社銀行口座として登録されていないため、\n振込明細を表示できません。\n"
                                        "　金融機関コード：%1　%2\n　支店コード　　：%3　%4\n　口座種目　　　：%5\n　口座番号　　　：%6");
const QString kFdMsg4718 = QStringLiteral("アクセス権の無い%1データが含まれているため、表示できません。");
const QString kFdMsg4783 = QStringLiteral("すでに削除されている仕入先の支払予定明細を含むため、\n確認することが出来ません。");
const QString kFdMsg4787 = QStringLiteral(
    "他システムで総合振込関連の処理が行われているため、\n処理できません。\n\n他システムの処理完了後、再度処理を行ってください。");
const QString kFdMsg4894 = QStringLiteral("　インターネットバンキング連動システムへの連動ファイルの作成に失敗し\nました。お手数ですが、"
                                        "クライアントＰＣを再起動後、再度処理を行ってください。");
const QString kFdMsg4895 = QStringLiteral(
    "　前回ＱＢ４クラウドからクライアントパソコンに切り出したデータについて、\nインターネットバンキング連動システムで振込用データを作成していません。\n"
    "このデータを上書きしてよろしいですか？\n(前回切り出し：%1)");
const QString kFdMsg4896 = QStringLiteral(
    "インターネットバンキング連動システムへの連動ファイルを作成しました。\nクライアントパソコンの「スタート」－「すべてのプログラム」－「ＶＲＭ\n"
    "システム」－「ｲﾝﾀｰﾈｯﾄﾊﾞﾝｷﾝｸﾞ連動ｼｽﾃﾑ(YH4･QB4)」を選択するとインターネ\nットバンキング連動システムを起動できます。\n\n"
    "※Windows8以降の場合は「デスクトップ」の「ＶＲＭシステム」ショートカ\n　ット－「ｲﾝﾀｰﾈｯﾄﾊﾞﾝｷﾝｸﾞ連動ｼｽﾃﾑ(YH4･QB4)」を開きます。");
const QString kFdMsgNoData = QStringLiteral("データファイルが見つかりません。");

// The supplier belongs to the user's access group. A supplier hidden
// since its transfer was made still belongs to it: the made data opens.
bool fdSireVisible(int CstmCd)
{
    return !fdConn()
                ->ExecSQLScalar(QStringLiteral("SELECT 1 FROM QB_SIRELINK WHERE CSTM_CD = :C AND LINK_CD = :L"),
                                {CstmCd, TLK_EXEINFO.LinkCd})
                .isNull();
}

// The payee of the current row of a query with the supplier's and the
// payee account's columns.
TFuriPayee fdPayeeOf(TFDQuery* Q)
{
    // Fields are fetched by name, so each query passed in has to select all of these columns under
    // exactly these names. That holds for fdReadPayee and for the detail query in
    // WriteTransferDataFile; a column added here must be added to both.
    TFuriPayee P;
    P.CSTM_CD = fdInt(Q, "CSTM_CD");
    P.CSTM_NM = fdStr(Q, "CSTM_NM");
    P.CSTM_KANA = fdStr(Q, "CSTM_KANA");
    P.IS_PAY_AITE_CHARGE = fdInt(Q, "IS_PAY_AITE_CHARGE");
    P.KND_FURIKOMI = fdInt(Q, "KND_FURIKOMI");
    P.FEECALCKND = fdInt(Q, "FEECALCKND");
    P.BANK_CD = fdInt(Q, "BANK_CD");
    P.BANK_BO_CD = fdInt(Q, "BANK_BO_CD");
    P.KND_YOKIN = fdInt(Q, "KND_YOKIN");
    P.KOUZA_NO = fdStr(Q, "KOUZA_NO");
    P.KOUZA_NM = fdStr(Q, "KOUZA_NM");
    P.KOUZA_KANA = fdStr(Q, "KOUZA_KANA");
    P.BANK_CO_NM = fdStr(Q, "BANK_CO_NM");
    P.BANK_CO_KANA = fdStr(Q, "BANK_CO_KANA");
    P.BANK_BO_NM = fdStr(Q, "BANK_BO_NM");
    P.BANK_BO_KANA = fdStr(Q, "BANK_BO_KANA");
    return P;
}

// The supplier's master data and payee account (the first row).
bool fdReadPayee(int CstmCd, TFuriPayee& P)
{
    // The account with KOUZA_ID 1 is joined strictly: a supplier without it yields no row, the
    // result is false and P stays as it was. Bank and branch are joined loosely, so a supplier
    // whose bank is not in the bank master is still found.
    auto q = fdQuery(QStringLiteral(
        "SELECT S.CSTM_CD, S.CSTM_NM, S.CSTM_KANA, S.IS_PAY_AITE_CHARGE, S.KND_FURIKOMI, S.FEECALCKND, K.BANK_CD, K.BANK_BO_CD,"
        " K.KND_YOKIN, K.KOUZA_NO, K.KOUZA_NM, K.KOUZA_KANA, C.BANK_CO_NM, C.BANK_CO_KANA, B.BANK_BO_NM, B.BANK_BO_KANA"
        " FROM QB_SIREMSTR S INNER JOIN QB_CSTMKOZA K ON K.IS_TOKUISAKI = 0 AND K.CSTM_CD = S.CSTM_CD AND K.KOUZA_ID = 1"
        " LEFT JOIN QB_BANKCPNY C ON C.BANK_CD = K.BANK_CD"
        " LEFT JOIN QB_BANKBROF B ON B.BANK_CD = K.BANK_CD AND B.BANK_BO_CD = K.BANK_BO_CD WHERE S.CSTM_CD = :C"));
    q->ParamByName(QStringLiteral("C"))->SetAsInteger(CstmCd);
    q->Open();
    if (q->Eof())
        return false;
    P = fdPayeeOf(q.get());
    return true;
}

bool fdPayeeReadingsMissing(const TFuriPayee& P)
{
    // A reading made only of blanks counts as missing, and one missing reading of the three is
    // enough.
    return P.BANK_CO_KANA.trimmed().isEmpty() || P.BANK_BO_KANA.trimmed().isEmpty() || P.KOUZA_KANA.trimmed().isEmpty();
}

} // namespace

TFMQBCFFurikomiData::TFMQBCFFurikomiData(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFFurikomiData"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFFurikomiData"));
    SetCaption(kFdProcName);
    SetClientSize(1016, 640);
    KeyPreview = true;
    SetMenuString(kFdMenuId);

    pgcMain = MakeTabPages(this, QStringLiteral("pgcMain"));
    pnlYotei = MakeTabPage(this, pgcMain, QStringLiteral("pnlYotei"), QStringLiteral("振込予定データ"));
    pnlSumi = MakeTabPage(this, pgcMain, QStringLiteral("pnlSumi"), QStringLiteral("振込予定データ（作成済）"));
    pgcMain->SetActivePage(pnlYotei);
    pgcMain->OnChange = [this](TObject*) { TabChanged(); };
    sgrYotei = MakeGrid(pnlYotei, QStringLiteral("sgrYotei"));
    sgrSumi = MakeGrid(pnlSumi, QStringLiteral("sgrSumi"));
    pnlYoteiMsg = new TaaMessageBar(this, pnlYotei);
    pnlYoteiMsg->SetName(QStringLiteral("pnlYoteiMsg"));
    pnlYoteiMsg->SetCaption(QStringLiteral("出納承認済みの支払予定を支払予定日、振込元ごとに表示しています。") + QLatin1Char('\n') +
                            QStringLiteral("振込元または振込先が未登録の支払先は表示していません。"));
    pnlSumiMsg = new TaaMessageBar(this, pnlSumi);
    pnlSumiMsg->SetName(QStringLiteral("pnlSumiMsg"));
    pnlSumiMsg->SetCaption(QStringLiteral("「支払予定額」には、先方負担の振込手数料が含まれています。"));
    // The note about fees applies to the cloud edition only. FormResize skips a hidden bar, so the
    // grid keeps the full height elsewhere.
    pnlSumiMsg->SetVisible(IsCloudEdition());

    btnF2->OnClick = [this](TObject*) { StepGridRowPage(CurrentGrid(), -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(CurrentGrid(), 1); };
    btnF6->OnClick = [this](TObject*) {
        // TabChanged is called directly after the switch, so the grid and the guide text follow
        // whether or not setting the page from code raises OnChange.
        pgcMain->SetActivePage(pgcMain->ActivePage() == pnlYotei ? pnlSumi : pnlYotei);
        TabChanged();
        if (isVisible())
            CurrentGrid()->SetFocus();
    };
    btnF10->OnClick = [this](TObject*) { Close(); };
    // Comes after the pages, grids and button handlers exist. The destructor calls DoDestroy as
    // its counterpart.
    DoCreate();
}

TFMQBCFFurikomiData::~TFMQBCFFurikomiData()
{
    DoDestroy();
}

int TFMQBCFFurikomiData::ColumnCount() const
{
    // The number of columns follows the edition and is the switch by which MakeGrid and FillGrid
    // decide whether logical column 2 is present.
    return IsCloudEdition() ? 7 : 8;
}

TssStringGrid* TFMQBCFFurikomiData::MakeGrid(TssTabSheet* Page, const QString& Name)
{
    const int cols = ColumnCount();
    TssStringGrid* g = MakeTabGrid(this, Page, Name, cols);
    for (int c = 0; c < cols; ++c)
        g->SetColWidths(c, kFdWidths[c < 2 || cols == 8 ? c : c + 1]);
    g->OnDrawCell = [this, g](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
        const QList<Furikomi_Rec>& list = g == sgrSumi ? listSumi : listYotei;
        // Turns the grid column back into the logical one, the same shift as for the widths above,
        // so a cell gets the alignment of its contents.
        const int src = ColumnCount() == 8 || ACol < 2 ? ACol : ACol + 1;
        // The upper bound is needed because the grid keeps one blank data row when its list is
        // empty; without it that row would read past the end of the list. A void transfer is drawn
        // in its own text colour.
        const bool muko = ARow >= 1 && ARow - 1 < list.size() && list.at(ARow - 1).IS_MUKO;
        KwDrawCell(g, ACol, ARow, Rect, State, kFdAlign[src], clWhite, muko ? kFdVoidColor : Font().Color, kFdFixedColor, clWhite);
    };
    g->OnDblClick = [this, g](TObject*) { ChooseRow(g == sgrSumi ? 1 : 0, g->Row()); };
    return g;
}

int TFMQBCFFurikomiData::Execute()
{
    if (DMQB_LOCK) {
        struct Check {
            bool (TDMQB_LOCK::*Test)(QString&, QString&);
            const char* Menu;
        };
        // Three other kinds of work exclude this screen. The first one found running is reported
        // with its menu and the screen does not open; the return value is 0 either way, so the
        // caller cannot tell the difference.
        for (const Check& c : {Check{&TDMQB_LOCK::IsNowJishaKoza, "JISKOZAMN"}, Check{&TDMQB_LOCK::IsNowCstmKoza, "CSTMKOZAMN"},
                               Check{&TDMQB_LOCK::IsNowTorikomi, "TORIKOMIMN"}}) {
            // Both strings go in by reference and are used for the message afterwards, so each
            // check starts again from this workstation's own values.
            QString user = fdUser(), computer = fdComputer();
            if ((DMQB_LOCK->*c.Test)(user, computer)) {
                DMQB_LOCK->LockErrorMessage_Menu(user, computer, QString::fromLatin1(c.Menu), kFdProcName);
                return 0;
            }
        }
    }
    ShowModal();
    return 0;
}

TssStringGrid* TFMQBCFFurikomiData::CurrentGrid() const
{
    return pgcMain->ActivePage() == pnlSumi ? sgrSumi : sgrYotei;
}

void TFMQBCFFurikomiData::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(6, 5501);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    SetDrillPanelVisible(true);
    // The screen starts on the plans still to be made, whichever tab was left active before.
    pgcMain->SetActivePage(pnlYotei);
}

void TFMQBCFFurikomiData::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The lists are read again each time the form is activated, so plans approved or made
    // elsewhere in the meantime show up, and locks are requested for them.
    RunActivation();
    if (isVisible() && CurrentGrid()->isEnabled())
        CurrentGrid()->SetFocus();
}

void TFMQBCFFurikomiData::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    RunActivation();
}

void TFMQBCFFurikomiData::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The plan locks taken in LoadYotei stay for as long as the screen is open. They are released
    // together by menu, computer and user, not one by one.
    if (DMQB_LOCK)
        DMQB_LOCK->UnLockAge_Menu(kFdMenuId, fdComputer(), fdUser());
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMQBCFFurikomiData::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    FitTabGrids(this, pgcMain, {sgrYotei, sgrSumi});
    // the message bars under the grids
    for (auto [g, p] : {std::pair{sgrYotei, pnlYoteiMsg}, std::pair{sgrSumi, pnlSumiMsg}}) {
        if (!p->Visible())
            continue;
        // The bar's 40 pixels are taken from the grid's height as it stands after FitTabGrids, so
        // that call has to come first. A grid 500 high becomes 460 and the bar starts right under
        // it; the grid never gets lower than 40.
        const int h = 40;
        g->SetHeight(std::max(40, g->Height() - h));
        p->SetBounds(g->Left(), g->Top() + g->Height(), g->Width(), h);
    }
}

void TFMQBCFFurikomiData::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // The base class sets the key to 0 when it has dealt with it, and it must not be acted on a
    // second time.
    if (Key == 0)
        return;
    // Wherever the focus is (a tab switched with the mouse leaves it off
    // the grid), the page and cursor keys go to the current grid and Enter
    // chooses its row.
    TssStringGrid* g = CurrentGrid();
    // Combinations with Shift, Ctrl or Alt are left alone; only the plain keys are redirected.
    if (!g || !Shift.Empty())
        return;
    if (Key == VK_RETURN) {
        Key = 0;
        ChooseRow(g == sgrSumi ? 1 : 0, g->Row());
    } else if ((Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END || Key == VK_UP || Key == VK_DOWN)
               && QApplication::focusWidget() != g && g->isEnabled() && g->isVisible()) {
        // The grid takes them itself while it has the focus.
        g->SetFocus();
        SendKey(g, Key, Shift);
        Key = 0;
    }
}

void TFMQBCFFurikomiData::AskClose()
{
    if (FCloseAsked)
        return;
    // The flag lets several failures in a row post a single Close. The zero timer runs it from the
    // event loop, after the handler that asked for it has returned, so the form is not closed in
    // the middle of FormActivate or Making. The timer is tied to the form and lapses if the form
    // is destroyed first.
    FCloseAsked = true;
    QTimer::singleShot(0, this, [this] { Close(); });
}

bool TFMQBCFFurikomiData::RunActivation()
{
    // A failed lock only asks for the close, which comes later. The second list and the grid are
    // therefore still filled, and the form shows consistent contents until it goes. The result
    // speaks of LoadYotei alone.
    const bool ok = LoadYotei();
    if (!ok)
        AskClose();
    LoadSumi();
    TabChanged();
    return ok;
}

bool TFMQBCFFurikomiData::LoadYotei()
{
    listYotei.clear();
    listTarget.clear();
    // In edition 4 only suppliers linked to the user's LinkCd are listed. The same extra join
    // appears in the check at the start of Making and in the detail query, and the three have to
    // agree, or the file would hold other suppliers than the row shown.
    const bool link = TLK_EXEINFO.Edition == 4;
    // The open amount is YOKIN_GAK less FB_PAY_GAK, the part already put into transfers. A plan of
    // 100,000 with 100,000 already transferred comes to 0 and drops out through HAVING. The strict
    // joins also leave out suppliers without a payee account or without a registered paying
    // account.
    auto q = fdQuery(
        QStringLiteral(
            "SELECT A.PROC_YMD, A.CSTM_CD, A.UPD_SEQNO, M.BANK_SEQ, M.BANK_CD, M.BANK_BO_CD, M.KND_YOKIN, M.KOUZA_NO,"
            " M.IRAININ_CD, M.KOUZA_NM, M.KOUZA_KANA, C.BANK_CO_NM, C.BANK_CO_KANA, B.BANK_BO_NM, B.BANK_BO_KANA,"
            " SUM(A.YOKIN_GAK - A.FB_PAY_GAK) AS GAK"
            " FROM QB_AGEAMNT A"
            " INNER JOIN QB_CSTMKOZA K ON K.IS_TOKUISAKI = 0 AND K.CSTM_CD = A.CSTM_CD AND K.KOUZA_ID = 1"
            " INNER JOIN QB_BANKMSTR M ON M.BANK_SEQ = K.JISYA_BANK_SEQ"
            " INNER JOIN QB_BANKCPNY C ON C.BANK_CD = M.BANK_CD"
            " INNER JOIN QB_BANKBROF B ON B.BANK_CD = M.BANK_CD AND B.BANK_BO_CD = M.BANK_BO_CD%1"
            " WHERE A.IS_TOKUISAKI = 0 AND A.IS_KAISHU = 0 AND A.IS_ADMIT = 1 AND A.CSTM_CD <> 999999"
            " GROUP BY A.PROC_YMD, A.CSTM_CD, A.UPD_SEQNO, M.BANK_SEQ, M.BANK_CD, M.BANK_BO_CD, M.KND_YOKIN, M.KOUZA_NO,"
            " M.IRAININ_CD, M.KOUZA_NM, M.KOUZA_KANA, C.BANK_CO_NM, C.BANK_CO_KANA, B.BANK_BO_NM, B.BANK_BO_KANA"
            " HAVING SUM(A.YOKIN_GAK - A.FB_PAY_GAK) > 0"
            " ORDER BY A.PROC_YMD, M.BANK_CD, M.BANK_BO_CD, M.KND_YOKIN, M.KOUZA_NO, A.CSTM_CD")
            .arg(link ? QStringLiteral(" INNER JOIN QB_SIRELINK L ON L.CSTM_CD = A.CSTM_CD AND L.LINK_CD = :LINK") : QString()));
    if (link)
        q->ParamByName(QStringLiteral("LINK"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const int ymd = fdInt(q.get(), "PROC_YMD");
        const int bank = fdInt(q.get(), "BANK_CD"), branch = fdInt(q.get(), "BANK_BO_CD"), kind = fdInt(q.get(), "KND_YOKIN");
        const QString kouza = fdStr(q.get(), "KOUZA_NO");
        // Only the last list entry is compared, which works because the query sorts by exactly
        // these five values. Changing the ORDER BY would split one account into several rows.
        const bool same = !listYotei.isEmpty() && listYotei.last().PROC_YMD == ymd && listYotei.last().BANK_CD == bank &&
                          listYotei.last().BANK_BO_CD == branch && listYotei.last().KND_YOKIN == kind &&
                          FixedToStr(listYotei.last().KOUZA_NO) == kouza;
        if (!same) {
            Furikomi_Rec r;
            r.PROC_YMD = ymd;
            r.BANK_CD = bank;
            r.BANK_BO_CD = branch;
            r.KND_YOKIN = kind;
            StrToFixed(r.KOUZA_NO, 15, kouza);
            listYotei << r;
        }
        Furikomi_Rec& r = listYotei.last();
        // Each query row adds to its group: three suppliers due on one day from one account with
        // 10,000, 20,000 and 5,000 give one grid row with a count of 3 and 35,000. The bank fields
        // written below are the same for the whole group.
        r.CNT += 1;
        r.GAK += fdCur(q.get(), "GAK");
        r.JISYA_BANK_SEQ = fdInt(q.get(), "BANK_SEQ");
        r.IRAININ_CD = q->FieldByName(QStringLiteral("IRAININ_CD"))->GetAsLargeInt();
        StrToFixed(r.KOUZA_NM, 32, fdStr(q.get(), "KOUZA_NM"));
        StrToFixed(r.KOUZA_KANA, 40, fdStr(q.get(), "KOUZA_KANA"));
        StrToFixed(r.BANK_CO_NM, 20, fdStr(q.get(), "BANK_CO_NM"));
        StrToFixed(r.BANK_CO_KANA, 15, fdStr(q.get(), "BANK_CO_KANA"));
        StrToFixed(r.BANK_BO_NM, 20, fdStr(q.get(), "BANK_BO_NM"));
        StrToFixed(r.BANK_BO_KANA, 15, fdStr(q.get(), "BANK_BO_KANA"));
        // listTarget keeps every supplier and date behind the grouped rows, because locks are
        // taken per plan and not per grid row.
        listTarget << Target_Rec{ymd, fdInt(q.get(), "CSTM_CD")};
    }
    q->Close();
    // With locking switched off the lists are used without any lock, and that counts as success.
    if (!DMQB_LOCK || !TDMQB_LOCK::IsLockActive())
        return true;
    for (const Target_Rec& t : listTarget) {
        TLOCK_AGE rec, holder;
        fdLockRec(rec, t.CSTM_CD, t.PROC_YMD);
        // A refused lock is fine when the holder is this screen itself, which is the normal case
        // on a second activation. The first plan held by someone else ends the loop; locks already
        // obtained remain until FormClose.
        if (DMQB_LOCK->LockAge(rec, holder) || fdOwnLock(holder))
            continue;
        DMQB_LOCK->LockErrorMessage_Age(holder, kFdProcName);
        return false;
    }
    return true;
}

void TFMQBCFFurikomiData::LoadSumi()
{
    listSumi.clear();
    // The history is the leading table and everything else is joined loosely, so a past transfer
    // stays in the list even when its paying account, bank or branch has been removed from the
    // masters.
    auto q = fdQuery(QStringLiteral(
        "SELECT F.FB_SEQ, F.PAY_YOTEI_YMD, F.PAY_IRAI_YMD, F.BANK_CD, F.BANK_BO_CD, F.KND_YOKIN, F.KOUZA_NO, F.IRAI_CNT,"
        " F.IRAI_GAK, F.IS_MUKO, F.FB_GR_SEQ, C.BANK_CO_NM, C.BANK_CO_KANA, B.BANK_BO_NM, B.BANK_BO_KANA, M.IRAININ_CD,"
        " M.KOUZA_NM, M.KOUZA_KANA, M.BANK_SEQ"
        " FROM QB_FBRIREKI F"
        " LEFT JOIN QB_BANKMSTR M ON M.BANK_CD = F.BANK_CD AND M.BANK_BO_CD = F.BANK_BO_CD AND M.KND_YOKIN = F.KND_YOKIN"
        " AND M.KOUZA_NO = F.KOUZA_NO"
        " LEFT JOIN QB_BANKCPNY C ON C.BANK_CD = F.BANK_CD"
        " LEFT JOIN QB_BANKBROF B ON B.BANK_CD = F.BANK_CD AND B.BANK_BO_CD = F.BANK_BO_CD"
        " ORDER BY F.PAY_YOTEI_YMD, F.FB_SEQ"));
    q->Open();
    // FB_SEQ begins at 1, so -1 matches no row. Comparing with just the previous number is enough
    // because the sort order keeps repeated rows of one transfer next to each other.
    int lastSeq = -1;
    for (; !q->Eof(); q->Next()) {
        // one row per transfer data, also when two own accounts match
        if (fdInt(q.get(), "FB_SEQ") == lastSeq)
            continue;
        lastSeq = fdInt(q.get(), "FB_SEQ");
        Furikomi_Rec r;
        r.FB_SEQ = lastSeq;
        r.PROC_YMD = fdInt(q.get(), "PAY_YOTEI_YMD");
        r.IRAI_YMD = fdInt(q.get(), "PAY_IRAI_YMD");
        r.BANK_CD = fdInt(q.get(), "BANK_CD");
        r.BANK_BO_CD = fdInt(q.get(), "BANK_BO_CD");
        r.KND_YOKIN = fdInt(q.get(), "KND_YOKIN");
        StrToFixed(r.KOUZA_NO, 15, fdStr(q.get(), "KOUZA_NO"));
        StrToFixed(r.BANK_CO_NM, 20, fdStr(q.get(), "BANK_CO_NM"));
        StrToFixed(r.BANK_CO_KANA, 15, fdStr(q.get(), "BANK_CO_KANA"));
        StrToFixed(r.BANK_BO_NM, 20, fdStr(q.get(), "BANK_BO_NM"));
        StrToFixed(r.BANK_BO_KANA, 15, fdStr(q.get(), "BANK_BO_KANA"));
        // BANK_SEQ is null only when no registered account matched the join. Then IRAININ_CD is
        // set to -1 to keep it apart from a real code of 0.
        const bool own = !q->FieldByName(QStringLiteral("BANK_SEQ"))->GetValue().isNull();
        r.IRAININ_CD = own ? q->FieldByName(QStringLiteral("IRAININ_CD"))->GetAsLargeInt() : -1;
        StrToFixed(r.KOUZA_NM, 32, fdStr(q.get(), "KOUZA_NM"));
        StrToFixed(r.KOUZA_KANA, 40, fdStr(q.get(), "KOUZA_KANA"));
        r.CNT = fdInt(q.get(), "IRAI_CNT");
        r.GAK = fdCur(q.get(), "IRAI_GAK");
        r.IS_MUKO = fdInt(q.get(), "IS_MUKO") != 0;
        r.FB_GR_SEQ = fdInt(q.get(), "FB_GR_SEQ");
        listSumi << r;
    }
}

void TFMQBCFFurikomiData::FillGrid(TssStringGrid* Grid, const QList<Furikomi_Rec>& List, bool Made)
{
    const int cols = ColumnCount();
    // The amount heading differs because the stored amount does: StoreTransferHistory keeps the
    // returned transfer sum, but the planned sum in the cloud edition, where the heading therefore
    // stays that of the planned amount.
    const QString heads[8] = {QStringLiteral("行"),
                              QStringLiteral("支払予定日"),
                              QStringLiteral("振込日"),
                              QStringLiteral("振込元銀行・支店名"),
                              QStringLiteral("預金種目"),
                              QStringLiteral("口座番号"),
                              QStringLiteral("件数"),
                              Made && cols == 8 ? QStringLiteral("振込依頼額") : QStringLiteral("支払予定額")};
    // One blank row remains under the heading when the list is empty. All data cells are cleared
    // first, so nothing of an earlier, longer list is left behind.
    Grid->SetRowCount(std::max<int>(2, int(List.size()) + 1));
    for (int r = 1; r < Grid->RowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            Grid->SetCells(c, r, QString());
    // Takes logical columns and places them for the edition. In the cloud edition column 2 is
    // dropped and the later ones move left by one, so the amount in logical column 7 lands in grid
    // column 6.
    auto put = [&](int Col, int Row, const QString& Text) {
        if (cols == 8)
            Grid->SetCells(Col, Row, Text);
        else if (Col < 2)
            Grid->SetCells(Col, Row, Text);
        else if (Col > 2)
            Grid->SetCells(Col - 1, Row, Text);
    };
    for (int c = 0; c < 8; ++c)
        put(c, 0, heads[c]);
    for (int i = 0; i < List.size(); ++i) {
        const Furikomi_Rec& e = List.at(i);
        put(0, i + 1, QString::number(i + 1));
        put(1, i + 1, fdDateWithWeekday(e.PROC_YMD));
        // A transfer date exists only for data already made, and 0 means none was returned.
        put(2, i + 1, Made && e.IRAI_YMD != 0 ? fdDateWithWeekday(e.IRAI_YMD) : QString());
        put(3, i + 1, FixedToStr(e.BANK_CO_NM) + QStringLiteral("　") + FixedToStr(e.BANK_BO_NM));
        put(4, i + 1, DMQB_MASTER ? DMQB_MASTER->KouzaName(e.KND_YOKIN) : QString::number(e.KND_YOKIN));
        put(5, i + 1, FixedToStr(e.KOUZA_NO));
        put(6, i + 1, QString::number(e.CNT));
        put(7, i + 1, FormatFloat(QStringLiteral("#,##0"), e.GAK.ToDouble()));
    }
    Grid->update();
}

void TFMQBCFFurikomiData::TabChanged()
{
    const bool made = pgcMain->ActivePage() == pnlSumi;
    DspGuideMessage((made ? QStringLiteral("確認する振込予定データの行を") : QStringLiteral("作成する振込予定データの行を")) +
                    LoadStr(1053));
    // Only the visible grid is filled, from the list already in memory. A tab switch therefore
    // costs no query and shows the state of the last RunActivation.
    if (made)
        FillGrid(sgrSumi, listSumi, true);
    else
        FillGrid(sgrYotei, listYotei, false);
}

void TFMQBCFFurikomiData::ChooseRow(int Tab, int Row)
{
    const QList<Furikomi_Rec>& list = Tab == 1 ? listSumi : listYotei;
    // Covers the heading row and the blank row of an empty list as well, both of which can be
    // double-clicked.
    if (Row < 1 || Row > list.size())
        return;
    Idx = Row - 1;
    // A copy, not a reference: Making calls RunActivation, which clears the lists while the row's
    // values are still in use.
    const Furikomi_Rec row = list.at(Idx);
    if (Tab == 1) {
        if (row.IS_MUKO)
            return;
        // Read from the database at this moment, since a supplier may have been deleted after the
        // list was loaded. A transfer that contains such a supplier cannot be opened again.
        const int del = fdConn()->ExecSQLScalar(QStringLiteral("SELECT IS_DEL_SIRE FROM QB_FBRIREKI WHERE FB_SEQ = :S"), {row.FB_SEQ}).toInt();
        if (del == 1) {
            ErrorMessage(kFdMsg4783, {dbkOk}, dbkOk, 772);
            return;
        }
    }
    Making(Tab, row);
}

void TFMQBCFFurikomiData::EnableControls(bool On)
{
    pgcMain->SetEnabled(On);
    for (TssButton* b : {btnF2, btnF3, btnF6, btnF10})
        b->SetEnabled(On);
}

bool TFMQBCFFurikomiData::Making(int Tab, Furikomi_Rec Row)
{
    // Making changes the plans and the shared history.
    if (!CanUpdateMenu(MenuString())) {
        ErrorMessage(QStringLiteral("更新の権限がありません。"));
        return false;
    }
    if (IsCloudEdition() && IsDemoEnvironment()) {
        InfoMessage(QStringLiteral("ＱＢ４クラウド（デモ用）では当処理は実行できません。"));
        return false;
    }
    if (Tab == 0) {
        const bool link = TLK_EXEINFO.Edition == 4;
        // Looks for one plan of the day that has an open amount, is itself not approved, but still
        // has an approved detail belonging to no transfer. The values are passed by position, so
        // the order matters: the link code stands in the join and comes before the date in the
        // WHERE clause.
        const QVariant v = fdConn()->ExecSQLScalar(
            QStringLiteral("SELECT FIRST 1 A.CSTM_CD FROM QB_AGEAMNT A%1 WHERE A.IS_TOKUISAKI = 0 AND A.IS_KAISHU = 0"
                           " AND A.IS_ADMIT = 0 AND A.CSTM_CD <> 999999 AND A.PROC_YMD = :D AND A.YOKIN_GAK - A.FB_PAY_GAK > 0"
                           " AND EXISTS (SELECT 1 FROM QB_AGMEISAI M WHERE M.IS_TOKUISAKI = 0 AND M.CSTM_CD = A.CSTM_CD"
                           " AND M.YOTEI_YMD = A.PROC_YMD AND M.IS_ADMIT = 1 AND M.FB_SEQ = 0)")
                .arg(link ? QStringLiteral(" INNER JOIN QB_SIRELINK L ON L.CSTM_CD = A.CSTM_CD AND L.LINK_CD = :LINK") : QString()),
            link ? QVariantList{TLK_EXEINFO.LinkCd, Row.PROC_YMD} : QVariantList{Row.PROC_YMD});
        // Yes leaves the screen so the plan can be approved again. No carries on, and the plan
        // stays out of the file because the detail query takes approved plans only.
        if (!v.isNull() && ConfirmMessage(kFdMsg4717, {dbkYes, dbkNo}, dbkYes) == dmrYes) {
            AskClose();
            return false;
        }
    }
    // A program that is there but of another version needs the company
    // registered again; one that is not installed at all cannot take the
    // data, which is then left in the work folder for the user.
    const bool installed = IsBankingLinkInstalled();
    // In the cloud edition both tests answer true, so this stop and the branch for a missing
    // program apply to the other editions only.
    if (installed && !IsBankingLinkReady()) {
        ErrorMessage(kFdMsg4706, {dbkOk}, dbkOk, 728);
        return false;
    }
    bool menuLocked = false;
    if (DMQB_LOCK) {
        QString user = fdUser(), computer = fdComputer();
        // One hand-over at a time: the menu lock is tested first and then taken for the whole
        // making, including the wait for the external program.
        if (DMQB_LOCK->IsNowFBRendo(user, computer)) {
            DMQB_LOCK->LockErrorMessage_Menu(user, computer, QStringLiteral("FBRENDOMN"), kFdProcName);
            return false;
        }
        menuLocked = DMQB_LOCK->WriteLockMenu(QStringLiteral("FBRENDOMN"), fdComputer(), fdUser());
    }
    // Releases the menu lock on each of the many return paths below, and only if it was obtained
    // here.
    struct TMenuUnlock {
        bool On;
        ~TMenuUnlock()
        {
            if (On && DMQB_LOCK)
                DMQB_LOCK->DeleteLockMenu(QStringLiteral("FBRENDOMN"), fdComputer(), fdUser());
        }
    } unlock{menuLocked};

    SetFileNames();
    if (IsCloudEdition() && !ForceFolder(sFileFolderPath))
        return false;
    if (!PrepareWorkFolder()) {
        ErrorMessage(QStringLiteral("%1には書き込みできません。").arg(sTmpFolderPath), {dbkOk}, dbkOk, 676);
        return false;
    }
    // Keeps the user from switching tabs or closing with F10 while a making is running. The guard
    // below turns the controls on again on every way out.
    EnableControls(false);
    struct TEnable {
        TFMQBCFFurikomiData* F;
        ~TEnable() { F->EnableControls(true); }
    } enable{this};

    // The transfer data goes first because it contains the checks that can refuse the row. The fee
    // and bank group files go to the same folder for the program to read.
    if (!WriteTransferDataFile(Tab, Row))
        return false;
    if (!WriteFeeFile(Row) || !WriteBankGroupFile(Row))
        return false;
    // The files are complete at this point, so the user is told where the data file lies. Nothing
    // is stored, and the plans stay open for another making.
    if (!installed) {
        WarningMessage(kFdMsgNotInstalled.arg(QDir::toNativeSeparators(sTmpFolderPath + sFuriFileName)));
        return false;
    }
    if (!HandOverToBankingLink(Row))
        return false;
    // Outside the cloud edition, an exit code of 0 is not enough: the status line of the data file
    // must also say that the data was made. In the cloud edition nothing has processed the file
    // yet, so it is only copied across.
    if (IsCloudEdition() ? !CopyToClientFolder(sTmpFolderPath, sFileFolderPath) : !IsTransferDataMade())
        return false;
    // Asked for new data only. On anything but Continue no plan and no history row is changed, so
    // the same row can be made again.
    if (Tab == 0 && WarningMessage(kFdMsg4707, {dbkAbort, dbkContinue}, dbkContinue) != dmrContinue) {
        // The bank may already hold data the program sent: keep a trace.
        WriteTraceLog(QStringLiteral("総合振込: 作成済としない (支払予定日 %1, 振込元 %2-%3-%4-%5)")
                          .arg(Row.PROC_YMD)
                          .arg(Row.BANK_CD)
                          .arg(Row.BANK_BO_CD)
                          .arg(Row.KND_YOKIN)
                          .arg(FixedToStr(Row.KOUZA_NO)),
                      tlkText);
        return false;
    }
    const bool stored = StoreTransferHistory(Tab, Row);
    // Runs after a failed store too, because the usual reason is a change by another client, and
    // the lists should then show the current amounts.
    RunActivation();
    return stored;
}

// ---- the hand-over -------------------------------------------------------------

QString TFMQBCFFurikomiData::BankingLinkFolder()
{
    // An exception while looking up the program is treated like a program that is not installed,
    // and an empty folder stands for both.
    try {
        TaaAppInfo info;
        info.SetProgramID(kFdLinkProgramId);
        if (!info.IsInstalled())
            return QString();
        const QString dir = info.AppDir();
        return dir.isEmpty() ? QString() : RemoveTrailingDelimiter(ToLocalPath(dir));
    } catch (const std::exception&) {
        return QString();
    }
}

bool TFMQBCFFurikomiData::IsBankingLinkInstalled()
{
    if (IsCloudEdition())
        return true;
    const QString folder = BankingLinkFolder();
    return !folder.isEmpty() && QFileInfo(folder + u'/' + kFdLinkProgram).isFile();
}

bool TFMQBCFFurikomiData::IsBankingLinkReady()
{
    if (IsCloudEdition())
        return true;
    if (!IsBankingLinkInstalled())
        return false;
    const QString folder = BankingLinkFolder();
    const QString ver = ReadProfileString(folder + QStringLiteral("/Brenvold.INI"), QStringLiteral("VERSION"), QStringLiteral("KW2LKVER"));
    bool ok = false;
    const int v = ver.trimmed().toInt(&ok);
    // The version is turned into a number and back before comparing, so " 012 " matches a setting
    // of "12". Text that is no number becomes "-1", which does not match an ordinary version
    // setting.
    const QString mine = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("QBFBVER"));
    return QString::number(ok ? v : -1) == mine;
}

void TFMQBCFFurikomiData::SetFileNames()
{
    // For company 7 the names are /FURIKOMI007.DAT for the data handed over, /HURIKOMI.007 for the
    // returned data and /HURIKOMI007.LZH for the archive. Each starts with a slash because it is
    // appended directly to a folder path.
    const QString ccc = fdCcc();
    sFuriFileName = QStringLiteral("/FURIKOMI") + ccc + QStringLiteral(".DAT");
    sCompFileName = QStringLiteral("/HURIKOMI.") + ccc;
    sArcFileName = QStringLiteral("/HURIKOMI") + ccc + QStringLiteral(".LZH");
    const QString base = UserDataFolder() + QStringLiteral("/FuriTmp/");
    if (IsCloudEdition()) {
        // The work folder is emptied before each making, so it has to be separate for whoever may
        // work in parallel: by company group and user in the cloud edition, by computer otherwise.
        sTmpFolderPath = base + fdSafeName(TLK_EXEINFO.CompanyGroupCd, QStringLiteral("0")) + u'/' +
                         QString::number(TLK_EXEINFO.CloudUserSeq);
        const TFdClientFolder client = fdClientLinkFolder();
        const QString data = fdSafeName(TLK_EXEINFO.CompanyGroupCd, QStringLiteral("0")) + ccc;
        // Both paths stand for one folder on the user's computer, the first for copying, the
        // second for the settings file. They are empty when no client folder was found, which
        // makes the later copy fail with its message.
        sFileFolderPath = client.Local.isEmpty() ? QString() : client.Local + QStringLiteral("/Q4Data/") + data;
        sFileFolderClient = client.Client.isEmpty() ? QString() : client.Client + QStringLiteral("\\Q4Data\\") + data;
    } else {
        sTmpFolderPath = base + fdSafeName(TLK_EXEINFO.ComputerName(), QStringLiteral("PC"));
        sFileFolderPath.clear();
        sFileFolderClient.clear();
    }
}

bool TFMQBCFFurikomiData::PrepareWorkFolder()
{
    if (!ForceFolder(sTmpFolderPath))
        return false;
    // Without this, a file left from an earlier making could be taken for the program's answer or
    // be copied to the client along with the new ones.
    return fdEmptyFolder(sTmpFolderPath);
}

bool TFMQBCFFurikomiData::WriteTransferDataFile(int Tab, const Furikomi_Rec& Row)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // FWritten collects supplier and planned amount in the order of the detail lines.
    // StoreTransferHistory compares the returned file with it position by position, so it must
    // match this file and no earlier one.
    FWritten.clear();
    const QString path = sTmpFolderPath + sFuriFileName;
    QFile::remove(path);
    // A data file still lying in the client folder is one from an earlier hand-over. Its time
    // stamp is shown and the making ends unless the user agrees to overwrite it.
    if (IsCloudEdition() && !sFileFolderPath.isEmpty()) {
        const QFileInfo waiting(sFileFolderPath + sFuriFileName);
        if (waiting.exists()) {
            const TDateTime t = ssQDateTimeToDateTime(waiting.lastModified());
            const QString when = FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\" hh\"時\"nn\"分\"ss\"秒\""), t);
            if (ConfirmMessage(kFdMsg4895.arg(when), {dbkYes, dbkNo}, dbkYes) != dmrYes)
                return false;
        }
    }
    if (Tab == 1) {
        // The history row outlives its paying account, so a transfer already made is opened again
        // only if that account is still registered with the same bank, branch, kind and number.
        const int n = fdConn()
                          ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BANKMSTR WHERE BANK_CD = :B AND BANK_BO_CD = :O"
                                                         " AND KND_YOKIN = :K AND KOUZA_NO = :N"),
                                          {Row.BANK_CD, Row.BANK_BO_CD, Row.KND_YOKIN, FixedToStr(Row.KOUZA_NO)})
                          .toInt();
        if (n == 0) {
            ErrorMessage(kFdMsg4728.arg(ZeroPadNumber(Row.BANK_CD, 4), FixedToStr(Row.BANK_CO_NM), ZeroPadNumber(Row.BANK_BO_CD, 3),
                                      FixedToStr(Row.BANK_BO_NM),
                                      DMQB_MASTER ? DMQB_MASTER->KouzaName(Row.KND_YOKIN) : QString::number(Row.KND_YOKIN),
                                      FixedToStr(Row.KOUZA_NO)),
                         {dbkOk}, dbkOk, 730);
            return false;
        }
    }
    if (FixedToStr(Row.BANK_CO_KANA).trimmed().isEmpty() || FixedToStr(Row.BANK_BO_KANA).trimmed().isEmpty() ||
        FixedToStr(Row.KOUZA_KANA).trimmed().isEmpty()) {
        ErrorMessage(kFdMsg4708.arg(QStringLiteral("元")), {dbkOk}, dbkOk, 729);
        return false;
    }
    // The status line has to be first, since IsTransferDataMade reads only the beginning of the
    // file. The requester line follows, then one line per payee.
    QByteArray bytes = QBFurikomi::Line(QBFurikomi::StatusFields());
    bytes += QBFurikomi::Line(QBFurikomi::RequesterFields(Row, Row.PROC_YMD));
    bool ok = true;
    if (Tab == 0) {
        const bool link = TLK_EXEINFO.Edition == 4;
        auto q = fdQuery(
            QStringLiteral(
                "SELECT A.CSTM_CD, A.YOKIN_GAK - A.FB_PAY_GAK AS GAK, S.CSTM_NM, S.CSTM_KANA, S.IS_PAY_AITE_CHARGE, S.KND_FURIKOMI,"
                " S.FEECALCKND, K.BANK_CD, K.BANK_BO_CD, K.KND_YOKIN, K.KOUZA_NO, K.KOUZA_NM, K.KOUZA_KANA, C.BANK_CO_NM,"
                " C.BANK_CO_KANA, B.BANK_BO_NM, B.BANK_BO_KANA"
                " FROM QB_AGEAMNT A INNER JOIN QB_SIREMSTR S ON S.CSTM_CD = A.CSTM_CD"
                " INNER JOIN QB_CSTMKOZA K ON K.IS_TOKUISAKI = 0 AND K.CSTM_CD = A.CSTM_CD AND K.KOUZA_ID = 1"
                " AND K.JISYA_BANK_SEQ = :SEQ"
                " LEFT JOIN QB_BANKCPNY C ON C.BANK_CD = K.BANK_CD"
                " LEFT JOIN QB_BANKBROF B ON B.BANK_CD = K.BANK_CD AND B.BANK_BO_CD = K.BANK_BO_CD%1"
                " WHERE A.IS_TOKUISAKI = 0 AND A.IS_KAISHU = 0 AND A.IS_ADMIT = 1 AND A.CSTM_CD <> 999999 AND A.PROC_YMD = :D"
                " AND A.YOKIN_GAK - A.FB_PAY_GAK > 0 ORDER BY A.CSTM_CD")
                .arg(link ? QStringLiteral(" INNER JOIN QB_SIRELINK L ON L.CSTM_CD = A.CSTM_CD AND L.LINK_CD = :LINK") : QString()));
        // The details are read anew for the row's account and date, not taken from the grid, so a
        // plan approved since the list was loaded is included. The lock loop below notices that
        // case.
        q->ParamByName(QStringLiteral("SEQ"))->SetAsInteger(Row.JISYA_BANK_SEQ);
        q->ParamByName(QStringLiteral("D"))->SetAsInteger(Row.PROC_YMD);
        if (link)
            q->ParamByName(QStringLiteral("LINK"))->SetAsInteger(TLK_EXEINFO.LinkCd);
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const TFuriPayee p = fdPayeeOf(q.get());
            const Currency gak = fdCur(q.get(), "GAK");
            // Fee and transferred amount stay empty for new data, because they are only known once
            // the program has worked on it.
            bytes += QBFurikomi::Line(QBFurikomi::DetailFields(p, gak, QString(), QString()));
            FWritten << FuriMeisai_Rec{p.CSTM_CD, gak, Currency(), Currency()};
        }
        q->Close();
        if (DMQB_LOCK && TDMQB_LOCK::IsLockActive()) {
            for (const FuriMeisai_Rec& w : FWritten) {
                TLOCK_AGE rec, holder;
                fdLockRec(rec, w.CSTM_CD, Row.PROC_YMD);
                // Here a granted lock is the exception: LoadYotei already holds the locks of all
                // listed plans, so a new one means this supplier was not in the list. The lists
                // are read again and the user starts from the current amounts. A refusal by this
                // screen's own lock is the expected result.
                if (DMQB_LOCK->LockAge(rec, holder)) {
                    InfoMessage(kFdMsg4710.arg(FormatEraDate(YmdToDate(Row.PROC_YMD))));
                    RunActivation();
                    return false;
                }
                if (!fdOwnLock(holder)) {
                    DMQB_LOCK->LockErrorMessage_Age(holder, kFdProcName);
                    AskClose();
                    return false;
                }
            }
        }
    } else {
        // For data already made, the suppliers and amounts come from the stored archive, not from
        // the plans, whose open amount was already reduced when it was stored. The payee's master
        // data is read fresh.
        const QByteArray archive =
            fdConn()->ExecSQLScalar(QStringLiteral("SELECT FB_DATA FROM QB_FBRIREKI WHERE FB_SEQ = :S"), {Row.FB_SEQ}).toByteArray();
        if (!UnpackStored(archive))
            return false;
        TFuriReadBack back;
        if (!ReadTransferDataFile(sTmpFolderPath, back))
            return false;
        // The details are now in memory, and the name is needed again for the data the program
        // returns.
        QFile::remove(sTmpFolderPath + sCompFileName);
        for (const FuriMeisai_Rec& d : back.Details) {
            if (!fdSireVisible(d.CSTM_CD)) {
                ErrorMessage(kFdMsg4718.arg(QStringLiteral("仕入先")), {dbkOk}, dbkOk, 723);
                return false;
            }
            TFuriPayee p;
            const bool found = fdReadPayee(d.CSTM_CD, p);
            // Without master data the line carries only the supplier code. The loop then ends at
            // this payee and the making is refused below.
            if (!found)
                p.CSTM_CD = d.CSTM_CD;
            bytes += QBFurikomi::Line(QBFurikomi::DetailFields(p, d.PLAN_GAK, QBFurikomi::AmountText(d.FEE_GAK),
                                                               QBFurikomi::AmountText(d.FURI_GAK)));
            // Fee and transferred amount are left at zero because the later comparison looks only
            // at the supplier and the planned amount.
            FWritten << FuriMeisai_Rec{d.CSTM_CD, d.PLAN_GAK, Currency(), Currency()};
            if (!found || fdPayeeReadingsMissing(p)) {
                ok = false;
                break;
            }
        }
        QFile::remove(sTmpFolderPath + sArcFileName);
    }
    if (QString why; !fdWriteFile(path, bytes, &why)) {
        fdWriteFailed(path, why);
        return false;
    }
    // Reported only after the file was written, so the lines up to the first incomplete payee are
    // in the work folder, but the hand-over does not take place.
    if (!ok) {
        ErrorMessage(kFdMsg4708.arg(QStringLiteral("先")), {dbkOk}, dbkOk, 729);
        return false;
    }
    return true;
}

bool TFMQBCFFurikomiData::UnpackStored(const QByteArray& Archive)
{
    const QString damaged = QStringLiteral("保存されている振込データに誤りがあるため、表示できません。\n%1");
    // Unpacking happens in a folder of its own that disappears when the function returns, so a
    // damaged archive leaves nothing in the work folder. Only the one accepted file is moved out.
    QTemporaryDir fresh(sTmpFolderPath + QStringLiteral("/unpack-XXXXXX"));
    if (!fresh.isValid()) {
        ErrorMessage(QStringLiteral("%1には書き込みできません。").arg(sTmpFolderPath), {dbkOk}, dbkOk, 676);
        return false;
    }
    const QString pack = fresh.filePath(QStringLiteral("stored.lzh"));
    const QString out = fresh.filePath(QStringLiteral("out"));
    if (Archive.isEmpty() || !fdWriteFile(pack, Archive) || !ForcePrivateFolder(out)) {
        ErrorMessage(damaged.arg(QStringLiteral("振込データがありません。")), {dbkOk}, dbkOk, 731);
        return false;
    }
    QString member;
    int rc = 0;
    try {
        TssLHA32 lha;
        lha.SetArcFileName(pack);
        const int n = lha.FileCount();
        // StoreTransferHistory packs exactly one file, so any other count means the stored data is
        // damaged.
        if (n != 1) {
            ErrorMessage(damaged.arg(QStringLiteral("書庫のファイル数が1ではありません。")), {dbkOk}, dbkOk, 731);
            return false;
        }
        member = lha.FileName(0);
        // The name is checked before it is used, since it becomes part of the path of the unpacked
        // file.
        if (!QBFurikomi::IsReturnedMemberName(member)) {
            ErrorMessage(damaged.arg(QStringLiteral("書庫のファイル名に誤りがあります。")), {dbkOk}, dbkOk, 731);
            return false;
        }
        lha.SetExtractFolder(out);
        lha.SetExtractMode(LhaReplace);
        rc = lha.Extract(member);
    } catch (const std::exception&) {
        rc = -1;
    }
    const QString got = out + u'/' + member;
    // Both are tested: an exception from the library appears here as -1, and a return code of 0
    // must also have left the file behind.
    if (rc != 0 || !QFileInfo(got).isFile()) {
        ErrorMessage(damaged.arg(QStringLiteral("LHA解凍 エラー  %1").arg(rc)), {dbkOk}, dbkOk, 731);
        return false;
    }
    // a copy of another company keeps its old code in the name
    const QString target = sTmpFolderPath + sCompFileName;
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(target);
    if (!QFile::rename(got, target)) {
        ErrorMessage(QStringLiteral("%1には書き込みできません。").arg(sTmpFolderPath), {dbkOk}, dbkOk, 676);
        return false;
    }
    return true;
}

bool TFMQBCFFurikomiData::WriteFeeFile(const Furikomi_Rec& Row)
{
    QByteArray bytes;
    // The order 3, 1, 2 is part of the file's layout: FeeLines is given the rows but not the kind,
    // so the position of a block is all that tells the kinds apart.
    for (int kind : {3, 1, 2}) {
        // The row marked IS_LAST_ROW sorts after the normal ones, which run by rising amount.
        auto q = fdQuery(QStringLiteral("SELECT IS_LAST_ROW, TRD_GAK, DOTEN_FEE, TATEN_FEE, DENSIN_FEE, BUNSHO_FEE FROM QB_TRANSFEE"
                                        " WHERE BANK_CD = :B AND BANK_BO_CD = :O AND KND_PAY_FEE = :K ORDER BY IS_LAST_ROW, TRD_GAK"));
        q->ParamByName(QStringLiteral("B"))->SetAsInteger(Row.BANK_CD);
        q->ParamByName(QStringLiteral("O"))->SetAsInteger(Row.BANK_BO_CD);
        q->ParamByName(QStringLiteral("K"))->SetAsInteger(kind);
        q->Open();
        QList<TFuriFeeRow> rows;
        for (; !q->Eof(); q->Next()) {
            TFuriFeeRow r;
            r.IsLast = fdInt(q.get(), "IS_LAST_ROW") == 1;
            // Taken as raw values and not as amounts, so an empty database field can be told from
            // a fee of 0.
            r.TRD_GAK = q->FieldByName(QStringLiteral("TRD_GAK"))->GetValue();
            r.DOTEN_FEE = q->FieldByName(QStringLiteral("DOTEN_FEE"))->GetValue();
            r.TATEN_FEE = q->FieldByName(QStringLiteral("TATEN_FEE"))->GetValue();
            r.DENSIN_FEE = q->FieldByName(QStringLiteral("DENSIN_FEE"))->GetValue();
            r.BUNSHO_FEE = q->FieldByName(QStringLiteral("BUNSHO_FEE"))->GetValue();
            rows << r;
        }
        for (const QStringList& l : QBFurikomi::FeeLines(rows))
            bytes += QBFurikomi::Line(l);
    }
    const QString path = sTmpFolderPath + QStringLiteral("/FEE.TXT");
    if (QString why; !fdWriteFile(path, bytes, &why)) {
        fdWriteFailed(path, why);
        return false;
    }
    return true;
}

bool TFMQBCFFurikomiData::WriteBankGroupFile(const Furikomi_Rec& Row)
{
    const QString path = sTmpFolderPath + QStringLiteral("/BANKGROP.TXT");
    auto q = fdQuery(QStringLiteral("SELECT MOTO_BANK_CD, SAKI_BANK_CD FROM QB_BANKGRUP WHERE MOTO_BANK_CD = :B ORDER BY DSP_ORDER"));
    q->ParamByName(QStringLiteral("B"))->SetAsInteger(Row.BANK_CD);
    q->Open();
    QByteArray bytes;
    for (; !q->Eof(); q->Next())
        bytes += QBFurikomi::Line({QString::number(fdInt(q.get(), "MOTO_BANK_CD")), QString::number(fdInt(q.get(), "SAKI_BANK_CD"))});
    // No groups: no file (an old one would hand over groups that are gone).
    QString why;
    // Two different failures: without groups, an existing file that cannot be deleted; with
    // groups, a file that cannot be written. The deletion gives no reason text, which is why the
    // message has a substitute for an empty one.
    if (bytes.isEmpty() ? QFile::exists(path) && !QFile::remove(path) : !fdWriteFile(path, bytes, &why)) {
        fdWriteFailed(path, why.isEmpty() ? QStringLiteral("削除できません。") : why);
        return false;
    }
    return true;
}

bool TFMQBCFFurikomiData::HandOverToBankingLink(const Furikomi_Rec& Row)
{
    const bool cloud = IsCloudEdition();
    QString kind = QStringLiteral("QB4");
    if (cloud)
        kind = QStringLiteral("QB4C");
    else if (TLK_EXEINFO.Edition == 2 || (TLK_EXEINFO.Edition == 4 && IsEditionQB3()))
        kind = QStringLiteral("QB");
    // The default stands when the paying bank has no row in the format table. The quotes belong to
    // the argument.
    QString format = QStringLiteral("\"NONE\"");
    {
        auto q = fdQuery(QStringLiteral("SELECT REC_LENGTH, KND_CRLF, KND_EOF, KND_DRF_EXCHG_NO FROM QB_FBFORMAT WHERE BANK_CD = :B"));
        q->ParamByName(QStringLiteral("B"))->SetAsInteger(Row.BANK_CD);
        q->Open();
        if (!q->Eof())
            format = QBFurikomi::FormatArgument(true, fdInt(q.get(), "REC_LENGTH"), fdInt(q.get(), "KND_CRLF"), fdInt(q.get(), "KND_EOF"),
                                                fdInt(q.get(), "KND_DRF_EXCHG_NO"));
    }
    bool okScale = false;
    // A missing or non-numeric setting falls back to 1024.
    const int scale = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale")).trimmed().toInt(&okScale);
    const QString scaleText = QString::number(okScale ? scale : 1024);
    // The client's program is handed the data file as it names it on its
    // own computer, not as this workstation reaches it.
    const QString dataFile =
        cloud ? sFileFolderClient + u'\\' + sFuriFileName.mid(1) : sTmpFolderPath + sFuriFileName;
    // WriteCloudLinkIni addresses these arguments by position and needs nine of them. Their order
    // here and the keys there belong together.
    QStringList args = QBFurikomi::HandOverArguments(kind, dataFile, cloud, TLK_EXEINFO.OfficeCd, TLK_EXEINFO.CompanyCd, format,
                                                     scaleText);
    if (!cloud) {
        const QString folder = BankingLinkFolder();
        // The arguments are joined with nothing in between, so each one must already bring its own
        // quotes and separators.
        return RunBankingLink(folder, folder + u'/' + kFdLinkProgram, args.join(QString()));
    }
    // the settings file names the client's data file as it stands
    args[2] = dataFile;
    if (!WriteCloudLinkIni(args))
        return false;
    InfoMessage(kFdMsg4896);
    return true;
}

bool TFMQBCFFurikomiData::RunBankingLink(const QString& Folder, const QString& Program, const QString& Parameters)
{
    // Held until the function returns, and so during the whole run of the program. When it cannot
    // be had, another system is doing transfer work and the user is asked to try later.
    std::unique_ptr<TNamedMutex> mutex = CreateProgramMutex(QStringLiteral("MRLFBLINK"));
    if (!mutex) {
        ErrorMessage(kFdMsg4787, {dbkOk}, dbkOk, 776);
        return false;
    }
    TssExternalCmd cmd;
    cmd.SetDefDir(Folder);
    cmd.SetExeName(Program);
    cmd.SetParam(Parameters);
    // Waiting is essential, as the caller opens the data file right afterwards to see what the
    // program wrote into it.
    cmd.SetWait(true);
    const bool started = cmd.Execute();
    return started && cmd.ExitCode() == 0;
}

bool TFMQBCFFurikomiData::IsTransferDataMade()
{
    QFile f(sTmpFolderPath + sFuriFileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The status line is the first in the file, so its beginning is enough.
    return QBFurikomi::IsMadeStatus(f.read(4096));
}

bool TFMQBCFFurikomiData::CopyToClientFolder(const QString& Work, const QString& Client)
{
    // The client folder is created and then emptied, so files of an earlier hand-over do not mix
    // with the new ones. An empty path, meaning no client folder, fails at once.
    bool ok = !Client.isEmpty() && ForceFolder(Client) && fdEmptyFolder(Client);
    QFile::remove(Work + sCompFileName);
    // Only plain files are copied, not subfolders. The copy stands left of "&& ok", but the loop
    // goes on after a failure, and one message covers all of them.
    if (ok)
        for (const QFileInfo& fi : QDir(Work).entryInfoList(QDir::Files))
            ok = CopyFileTo(fi.absoluteFilePath(), Client + u'/' + fi.fileName()) && ok;
    if (!ok)
        ErrorMessage(kFdMsg4894, {dbkOk}, dbkOk, 942);
    return ok;
}

bool TFMQBCFFurikomiData::WriteCloudLinkIni(const QStringList& Arguments)
{
    const QString client = fdClientLinkFolder().Local;
    // Positions 0 to 8 are read below, so a shorter list is refused before anything is written.
    if (client.isEmpty() || Arguments.size() < 9) {
        ErrorMessage(kFdMsg4894, {dbkOk}, dbkOk, 942);
        return false;
    }
    const QString folder = client + QStringLiteral("/Q4Data");
    if (!ForceFolder(folder)) {
        ErrorMessage(kFdMsg4894, {dbkOk}, dbkOk, 942);
        return false;
    }
    try {
        TssIniFile ini(folder + QStringLiteral("/Q4C_IBLK.ini"));
        TssStrCrypt crypt;
        const QString group = TLK_EXEINFO.CompanyGroupCd;
        // One section per company: group "G1" with company 7 gives "G1007". Several companies of a
        // user can thus share the one settings file.
        const QString section = group + fdCcc();
        // The blanks go before the quotes: the format text keeps the
        // twelve blanks it carries inside its quotes.
        auto clean = [](const QString& s) { return TrimZen(s).remove(QLatin1Char('"')); };
        auto put = [&](const char* Key, const QString& Value) {
            ini.WriteString(section, QString::fromLatin1(Key), QLatin1Char('"') + crypt.Encode(Value) + QLatin1Char('"'));
        };
        // Written directly and not through put, so the time stamp is quoted but not encoded, for
        // example "20240531093000".
        ini.WriteString(section, QStringLiteral("MakeDate"),
                        QLatin1Char('"') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('"'));
        put("SysKind", clean(Arguments.at(0)));
        put("VerInfo", clean(Arguments.at(1)));
        // Passed on without cleaning, because it must name the client's data file exactly;
        // HandOverToBankingLink has replaced it with the bare path.
        put("FileDir", Arguments.at(2));
        put("UserName", clean(Arguments.at(3)));
        put("Password", clean(Arguments.at(4)));
        put("BunruiCD", clean(Arguments.at(5)));
        put("ConnectCode", clean(Arguments.at(6)));
        put("FormatInfo", clean(Arguments.at(7)));
        put("Scale", clean(Arguments.at(8)));
        put("GroupCD", group);
        put("Shogo", TLK_EXEINFO.TradeName());
        ini.UpdateFile();
    } catch (const std::exception& E) {
        ErrorMessage(kFdMsg4894, {dbkOk}, dbkOk, 942);
        return false;
    }
    return true;
}

bool TFMQBCFFurikomiData::ReadTransferDataFile(const QString& Folder, TFuriReadBack& Out)
{
    const QString path = Folder + sCompFileName;
    // A returned file that carries another extension than this company's code is accepted under
    // the company's name. Only one is renamed.
    if (!QFileInfo(path).isFile()) {
        // the first "HURIKOMI.*" of the folder takes the company's name
        for (const QFileInfo& fi : QDir(Folder).entryInfoList({QStringLiteral("HURIKOMI.*")}, QDir::Files)) {
            QFile::rename(fi.absoluteFilePath(), path);
            break;
        }
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ErrorMessage(kFdMsgNoData, {dbkOk}, dbkOk, 731);
        return false;
    }
    // Reads at most 16 MiB; anything beyond is not parsed.
    const QByteArray bytes = f.read(16 * 1024 * 1024);
    QString error;
    if (!QBFurikomi::ParseReturned(bytes, IsCloudEdition(), Out, error)) {
        ErrorMessage(error, {dbkOk}, dbkOk, 731);
        return false;
    }
    return true;
}

bool TFMQBCFFurikomiData::StoreTransferHistory(int Tab, const Furikomi_Rec& Row)
{
    const QString work = sTmpFolderPath;
    QFile::remove(work + sCompFileName);
    // Reading and archiving both work with the returned name, so the data file is renamed first.
    // From here on the name from the hand-over no longer exists in the work folder.
    if (!QFile::rename(work + sFuriFileName, work + sCompFileName)) {
        ErrorMessage(kFdMsgNoData, {dbkOk}, dbkOk, 731);
        return false;
    }
    TFuriReadBack back;
    if (!ReadTransferDataFile(work, back))
        return false;
    // The program may fill fees and transferred amounts, nothing else: a
    // file whose suppliers or amounts differ from those written is no
    // result of this making.
    bool same = back.Details.size() == FWritten.size();
    for (int i = 0; same && i < back.Details.size(); ++i)
        same = back.Details.at(i).CSTM_CD == FWritten.at(i).CSTM_CD && back.Details.at(i).PLAN_GAK == FWritten.at(i).PLAN_GAK;
    if (!same) {
        ErrorMessage(QStringLiteral("返された振込データの支払先または支払予定額が作成したデータと異なるため、\n登録できません。"),
                     {dbkOk}, dbkOk, 731);
        return false;
    }
    const QString archive = work + sArcFileName;
    // An archive left from before would otherwise get a second member or hide a failed
    // compression, and UnpackStored accepts only a single one.
    QFile::remove(archive);
    int rc = 0;
    try {
        TssLHA32 lha;
        lha.SetArcFileName(archive);
        lha.SetCompressMode(LhaNew);
        rc = lha.Compress(work + sCompFileName);
    } catch (const std::exception&) {
        rc = -1;
    }
    QFile af(archive);
    if (rc != 0 || !af.open(QIODevice::ReadOnly)) {
        ErrorMessage(QStringLiteral("LHA圧縮 エラー  %1").arg(rc), {dbkOk}, dbkOk, 731);
        return false;
    }
    const QByteArray blob = af.readAll();
    af.close();
    // The history row carries the workstation's own clock, also where the
    // application's date is the server's.
    const TDateTime now = GetPcNow();
    const int updDate = DateToYmd(now);
    const int updTime = TimeToHms(now);
    const bool cloud = IsCloudEdition();
    // Everything that changes the database happens in this one block. An exception thrown inside
    // skips the remaining statements, and the final result reports whether the write succeeded.
    const bool ok = RunBankWrite(kFdMenuId, QString(), [&](TFDConnection* c) {
        // The next number is the highest plus one, and 1 in an empty table.
        const int seq = c->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(FB_SEQ), 0) + 1 FROM QB_FBRIREKI")).toInt();
        int group = seq;
        // Data made again keeps the group of the transfer it replaces, while new data starts a
        // group under its own number. If transfer 9 of group 9 is made again as 12, row 12 also
        // belongs to group 9.
        if (Tab == 1)
            group = c->ExecSQLScalar(QStringLiteral("SELECT FB_GR_SEQ FROM QB_FBRIREKI WHERE FB_SEQ = :S"), {Row.FB_SEQ}).toInt();
        // In the cloud edition no program has worked on the file yet, so there is no transferred
        // sum to store and the planned sum is used.
        c->ExecSQL(QStringLiteral("INSERT INTO QB_FBRIREKI (FB_SEQ, PAY_YOTEI_YMD, PAY_IRAI_YMD, BANK_CD, BANK_BO_CD, KND_YOKIN,"
                                  " KOUZA_NO, IRAI_GAK, IRAI_CNT, FB_DATA, IS_MUKO, UPD_DATE, UPD_TIME, FB_GR_SEQ, IS_DEL_SIRE)"
                                  " VALUES (:S, :P, :I, :B, :O, :K, :N, :G, :C, :D, 0, :UD, :UT, :GR, 0)"),
                   {seq, Row.PROC_YMD, back.IRAI_YMD, back.BANK_CD, back.BANK_BO_CD, back.KND_YOKIN, back.KOUZA_NO,
                    (cloud ? back.PLAN_SUM : back.FURI_SUM).ToDouble(), Row.CNT, blob, updDate, updTime, group});
        if (Tab == 1) {
            // The old transfer is voided only while it is still valid. A count other than 1 means
            // another client has replaced it meanwhile, and this making is given up.
            if (int(c->ExecSQL(QStringLiteral("UPDATE QB_FBRIREKI SET IS_MUKO = 1 WHERE FB_SEQ = :S AND IS_MUKO = 0"), {Row.FB_SEQ})) != 1)
                throw Exception(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
        }
        for (const FuriMeisai_Rec& d : back.Details) {
            if (Tab == 0) {
                // Adding the planned amount here is what removes the plan from the first tab:
                // 50,000 less 0 becomes 50,000 less 50,000. Data made again skips this, since its
                // amounts were added the first time.
                const int n = c->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET FB_PAY_GAK = FB_PAY_GAK + :G, UPD_SEQNO = UPD_SEQNO + 1"
                                                        " WHERE IS_TOKUISAKI = 0 AND IS_KAISHU = 0 AND IS_ADMIT = 1 AND CSTM_CD = :C"
                                                        " AND PROC_YMD = :D"),
                                         {d.PLAN_GAK.ToDouble(), d.CSTM_CD, Row.PROC_YMD});
                // No row matches when the approval was withdrawn or the plan removed after the
                // file was written.
                if (n != 1)
                    throw Exception(kFdMsg4710.arg(FormatEraDate(YmdToDate(Row.PROC_YMD))));
            }
            // Moves the plan's details to the new transfer, from 0 for new data or from the number
            // of the replaced one. Details attached to other transfers are not touched.
            c->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET FB_SEQ = :N, UPD_SEQNO = UPD_SEQNO + 1 WHERE IS_TOKUISAKI = 0"
                                      " AND CSTM_CD = :C AND YOTEI_YMD = :D AND FB_SEQ = :O"),
                       {seq, d.CSTM_CD, Row.PROC_YMD, Tab == 1 ? Row.FB_SEQ : 0});
        }
    });
    // The work folder keeps the returned data and the fee and bank group
    // files until the next making empties it.
    QFile::remove(archive);
    return ok;
}
