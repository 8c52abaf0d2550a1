/*
 * Prints the user list, either plain or grouped by business scope or by department, with each
 * group on its own pages. Execute stores the kind of list, sets the titles and visible columns,
 * and builds the SQL; the query is opened only when the run begins. From then on the query cursor
 * drives the report: the need-data handler asks whether a row is left, the page header reads the
 * group name from the current row, and the detail band prints that row and moves on. Because they
 * share this cursor, only the detail band may advance it.
 */
#include "admin/QBPRUser.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"
#include "util/ssWareki.h"

namespace {

// Unlike a circle-or-cross table, an unset flag prints as blank here, so the marked users stand
// out in a long list.
QString PrUserMark(bool On)
{
    return On ? QStringLiteral("○") : QString();
}

} // namespace

// Column headings and upright rules stand on the report itself, while the values stand on the
// detail band, which is printed once for each user. A column that moves must therefore be changed
// in both groups.
TFMQBPRUser::TFMQBPRUser(TComponent* AOwner) : TFMQBPR_015(AOwner)
{
    SetName(QStringLiteral("FMQBPRUser"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    qryMain = new TFDQuery(this);
    qryMain->SetName(QStringLiteral("qryMain"));

    qlblGroupNm = MakeLabel(PageHeaderBand1, QStringLiteral("qlblGroupNm"), QString(), 68, 100, 400, 13, 9, L);

    TssQuickRep* q = qrpBase;
    qlblRow_T = MakeLabel(q, QStringLiteral("qlblRow_T"), QStringLiteral("行"), 70, 160, 20, 13, 9, L);
    qlblUserID_T = MakeLabel(q, QStringLiteral("qlblUserID_T"), QStringLiteral("ユーザＩＤ"), 149, 160, 70, 13, 9, L);
    qlblAuth_T = MakeLabel(q, QStringLiteral("qlblAuth_T"), QStringLiteral("担当する業務範囲"), 360, 160, 110, 13, 9, L);
    qlblLink_T = MakeLabel(q, QStringLiteral("qlblLink_T"), QStringLiteral("所属する担当部門"), 630, 160, 110, 13, 9, L);
    qlblCantLogin_T = MakeLabel(q, QStringLiteral("qlblCantLogin_T"), QStringLiteral("ﾛｸﾞｲﾝ禁止"), 821, 160, 60, 13, 9, L);
    qlblLockOut_T = MakeLabel(q, QStringLiteral("qlblLockOut_T"), QStringLiteral("ﾛｯｸｱｳﾄ中"), 917, 160, 60, 13, 9, L);
    qlblChgDate_T =
        MakeLabel(q, QStringLiteral("qlblChgDate_T"), QStringLiteral("前回ﾊﾟｽﾜｰﾄﾞ変更日時"), 1016, 160, 130, 13, 9, L);
    qlblForceChg_T =
        MakeLabel(q, QStringLiteral("qlblForceChg_T"), QStringLiteral("次回ﾛｸﾞｲﾝ時に"), 1207, 151, 90, 13, 9, L);
    qlblForceChg_T2 =
        MakeLabel(q, QStringLiteral("qlblForceChg_T2"), QStringLiteral("ﾊﾟｽﾜｰﾄﾞ変更を強制する"), 1183, 166, 140, 13, 9, L);
    // The first three shapes draw only their left and right sides, so each yields two column
    // rules: 97 and 261, 557 and 803, 895 and 989. The fourth adds the single rule at 1159.
    qshpV1 = MakeShape(q, QStringLiteral("qshpV1"), TssQRShapeType::qrsRightAndLeft, 97, 147, 164, 780);
    qshpV2 = MakeShape(q, QStringLiteral("qshpV2"), TssQRShapeType::qrsRightAndLeft, 557, 147, 246, 780);
    qshpV3 = MakeShape(q, QStringLiteral("qshpV3"), TssQRShapeType::qrsRightAndLeft, 895, 147, 94, 780);
    qshpV4 = MakeShape(q, QStringLiteral("qshpV4"), TssQRShapeType::qrsVertLine, 1159, 147, 1, 780);

    ssQRBand1 = new TssQRBand(this, TssQRBandType::rbDetail);
    ssQRBand1->SetName(QStringLiteral("ssQRBand1"));
    ssQRBand1->SetParent(qrpBase);
    SizeBand96(ssQRBand1, 1376, 24);
    ssQRBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) { ssQRBand1BeforePrint(Sender, PrintBand); };
    TssQRBand* d = ssQRBand1;
    qlblRow = MakeLabel(d, QStringLiteral("qlblRow"), QString(), 58, 5, 30, 13, 9, TAlignment::taRightJustify);
    qlblUserID = MakeLabel(d, QStringLiteral("qlblUserID"), QString(), 112, 5, 150, 13, 9, L);
    qlblAuth = MakeLabel(d, QStringLiteral("qlblAuth"), QString(), 277, 5, 278, 13, 9, L);
    qlblLink = MakeLabel(d, QStringLiteral("qlblLink"), QString(), 576, 5, 224, 13, 9, L);
    qlblCantLogin = MakeLabel(d, QStringLiteral("qlblCantLogin"), QString(), 842, 5, 20, 13, 9, C);
    qlblLockOut = MakeLabel(d, QStringLiteral("qlblLockOut"), QString(), 935, 5, 20, 13, 9, C);
    qlblChgDate = MakeLabel(d, QStringLiteral("qlblChgDate"), QString(), 1025, 5, 130, 13, 9, L);
    qlblForceChg = MakeLabel(d, QStringLiteral("qlblForceChg"), QString(), 1240, 5, 20, 13, 9, C);

    // The report has no data set attached to it here; this handler decides how long the detail
    // band goes on repeating.
    qrpBase->OnNeedData = [this](TObject* Sender, bool& MoreData) { qrpBaseNeedData(Sender, MoreData); };
}

TFMQBPRUser::~TFMQBPRUser()
{
    DoDestroy();
    // The handler captures this object, so it is detached to keep the report from calling into a
    // form that is being destroyed.
    qrpBase->OnNeedData = nullptr;
}

// Answers 3 for a cancelled run, whether reported by PrintReport or by the cancel handler, and 13
// otherwise. FKndPRUser has to be stored before the two preparation calls, since both choose by
// it.
Word TFMQBPRUser::Execute(TKndPRUser LK_KndPRUser)
{
    DoCreate();
    wkRet = 0;
    FKndPRUser = LK_KndPRUser;
    InitUserList();
    MakeUserListSql();
    if (!PrintReport())
        wkRet = 3;
    return wkRet == 3 ? Word(3) : Word(13);
}

void TFMQBPRUser::InitUserList()
{
    QString title;
    switch (FKndPRUser) {
    case kpuByAuth:
        title = QStringLiteral("業務範囲別ユーザ情報一覧表");
        break;
    case kpuByLink:
        title = QStringLiteral("担当部門別ユーザ情報一覧表");
        break;
    default:
        title = QStringLiteral("ユーザ情報一覧表");
        break;
    }
    SetReportTitle(title);
    qlaTitle->SetCaption(title);
    SetCaption(title);
    FCICMgr = TSingleton::GetCICManager();
    const bool ed4 = TLK_EXEINFO.Edition == 4;
    // Department and lock-out columns, heading and value alike, show only in edition 4. The flag
    // is passed both ways, so a repeated call also shows them again.
    for (TssQRLabel* l : {qlblLink_T, qlblLink, qlblLockOut_T, qlblLockOut})
        ShowPrintable(l, ed4);
    // Runs after the edition test on purpose: the lock-out labels are in both lists, and hiding
    // them must have the last word. The department column is not touched here and keeps the result
    // of the edition test.
    if (IsCloudEdition()) {
        for (TssQRPrintable* p : std::initializer_list<TssQRPrintable*>{
                 qlblCantLogin_T, qlblCantLogin, qlblLockOut_T, qlblLockOut, qlblChgDate_T, qlblChgDate,
                 qlblForceChg_T, qlblForceChg_T2, qlblForceChg, qshpV3, qshpV4})
            ShowPrintable(p, false);
    }
}

// Builds the query text and its parameters without opening it. The kind of join decides who is
// listed: with inner joins a user lacking a matching scope or department row is left out, with
// outer joins the user stays and the missing names read "未設定".
void TFMQBPRUser::MakeUserListSql()
{
    const bool outer = IsCloudEdition() && !IsDemoEnvironment();
    QString sql = QStringLiteral("SELECT P.USER_ID, ");
    if (outer)
        sql += QStringLiteral("COALESCE(A.AUTH_NM, :UNSET_AUTH) AS AUTH_NM, COALESCE(L.LINK_NM, :UNSET_LINK) AS LINK_NM, ");
    else
        sql += QStringLiteral("A.AUTH_NM, L.LINK_NM, ");
    sql += QStringLiteral("A.AUTH_SEQ, L.LINK_CD, P.PSWD_UPD_DATE, P.PSWD_UPD_TIME, P.IS_STOP_LOGIN, P.LOGIN_NG_CNT, "
                          "P.IS_NEED_NEW_PSWD_NEXT FROM QB_PSWDMSTR P ");
    const QString join = outer ? QStringLiteral("LEFT OUTER JOIN ") : QStringLiteral("INNER JOIN ");
    sql += join + QStringLiteral("QB_AUTHMSTR A ON A.AUTH_SEQ = P.AUTH_SEQ ");
    sql += join + QStringLiteral("QB_LINKMSTR L ON L.LINK_CD = P.LINK_CD ");
    // Users with a negative USER_SEQ are left out. In a grouped list the group's own display order
    // comes first, because page breaks are found by comparing neighbouring rows and so need the
    // rows of one group to be adjacent.
    sql += QStringLiteral("WHERE P.USER_SEQ >= 0 ORDER BY ");
    switch (FKndPRUser) {
    case kpuByAuth:
        sql += QStringLiteral("A.DSP_ORDER, P.DSP_ORDER");
        break;
    case kpuByLink:
        sql += QStringLiteral("L.DSP_ORDER, P.DSP_ORDER");
        break;
    default:
        sql += QStringLiteral("P.DSP_ORDER");
        break;
    }
    qryMain->Close();
    qryMain->SQL->SetText(sql);
    // The two parameters exist only in the outer-join text, so they are set under the same
    // condition, after the text is assigned.
    if (outer) {
        qryMain->ParamByName(QStringLiteral("UNSET_AUTH"))->AsString = QStringLiteral("未設定");
        qryMain->ParamByName(QStringLiteral("UNSET_LINK"))->AsString = QStringLiteral("未設定");
    }
}

// Gives the key that marks a group change. A plain list gives 0 for each row, so it never breaks;
// the end of the data gives 0 as well, which avoids reading a field with no current row.
int TFMQBPRUser::GetGroupSeq()
{
    if (qryMain->Eof())
        return 0;
    switch (FKndPRUser) {
    case kpuByAuth:
        return qryMain->FieldByName(QStringLiteral("AUTH_SEQ"))->GetAsInteger();
    case kpuByLink:
        return qryMain->FieldByName(QStringLiteral("LINK_CD"))->GetAsInteger();
    default:
        return 0;
    }
}

void TFMQBPRUser::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_015::qrpBaseBeforePrint(Sender, PrintReport);
    // Everything that belongs to one run starts afresh here: the row number, the collected rows
    // and the query, which is reopened so that the run starts from the first user with current
    // data.
    FRowCnt = 0;
    PrintedRows.clear();
    if (DMQB_MASTER)
        qlaDate->SetCaption(DMQB_MASTER->TodayDispYMD());
    qryMain->Close();
    qryMain->Open();
    // Taken from the first row after opening, so that row does not count as a group change and
    // force a page break.
    FLastSeq = GetGroupSeq();
}

void TFMQBPRUser::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_015::qrpBaseCancelPrint(Sender);
    wkRet = 3;
}

void TFMQBPRUser::qrpBaseNeedData(TObject* /*Sender*/, bool& MoreData)
{
    // Only tests the cursor and leaves it where it is. The detail band does the moving; advancing
    // here too would skip users.
    MoreData = qryMain->Active() && !qryMain->Eof();
}

void TFMQBPRUser::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_015::PageHeaderBand1BeforePrint(Sender, PrintBand);
    QString text;
    // At the start of a page the current row is the next one to print, so the heading names the
    // group that follows. In a plain list, or with no row left, the heading is empty.
    if (qryMain->Active() && !qryMain->Eof()) {
        if (FKndPRUser == kpuByAuth)
            text = QStringLiteral("業務範囲：") + qryMain->FieldByName(QStringLiteral("AUTH_NM"))->GetAsString();
        else if (FKndPRUser == kpuByLink)
            text = QStringLiteral("担当部門：") + qryMain->FieldByName(QStringLiteral("LINK_NM"))->GetAsString();
    }
    qlblGroupNm->SetCaption(text);
}

// Gives the time of the last password change as era initial, era date and time. A date of 0 or
// less counts as no change on record and gives an empty text.
QString TFMQBPRUser::PasswordChangeText(int Ymd, int Hms)
{
    if (Ymd <= 0)
        return QString();
    try {
        const TDateTime t = YmdToDate(Ymd) + HmsToTime(Hms);
        int n = 0, yy = 0, mm = 0, dd = 0;
        // Called for the era number n alone; year, month and day are formatted from t below.
        DateToWareki(t, n, yy, mm, dd);
        return GetEraInitial(n) + FormatWareki(QStringLiteral("ze\".\"zm\".\"zd\" (\"hh\":\"nn\")\""), t);
    } catch (const Exception&) {
        // A stored date or time that cannot be converted leaves the column blank instead of
        // stopping the whole list.
        return QString();
    }
}

// Prints one user, in a fixed order: handle a group change, read the row, fill the labels, record
// the line, then advance. The page break must come while the cursor is still on the new group's
// first row, since the page header takes its group name from there.
void TFMQBPRUser::ssQRBand1BeforePrint(TssQRCustomBand* /*Sender*/, bool& /*PrintBand*/)
{
    const int key = GetGroupSeq();
    if (key != FLastSeq) {
        // A group whose rows filled the last page exactly finds a fresh page
        // already begun, with its own heading: a second one would print the
        // heading alone.
        if (qrpBase->PageHasBody())
            qrpBase->NewPage();
        // Numbering restarts with each group: keys 3, 3, 5 give rows 1 and 2, then row 1 under the
        // next heading.
        FRowCnt = 0;
    }
    FLastSeq = key;
    ++FRowCnt;
    auto field = [this](const char* Name) { return qryMain->FieldByName(QString::fromLatin1(Name)); };
    const QString userId = field("USER_ID")->GetAsString();
    const QString stop = PrUserMark(field("IS_STOP_LOGIN")->GetAsInteger() == 1);
    const QString force = PrUserMark(field("IS_NEED_NEW_PSWD_NEXT")->GetAsInteger() == 1);
    // Stays false when there is no manager to ask, so the lock-out column is then blank.
    bool locked = false;
    TCICUser* user = FCICMgr && FCICMgr->UserCtrl() ? FCICMgr->UserCtrl()->_GetUserDataFromUserID(userId) : nullptr;
    if (user) {
        // For a user the model holds, the manager decides against the present time.
        locked = FCICMgr->IsLockOutNow(user, GetNow());
    } else if (FCICMgr && FCICMgr->SecurityPol()) {
        // A user the model does not hold (added on another workstation after
        // this login): judged by the stored failure count alone.
        const TCICSecurityPolicy* pol = FCICMgr->SecurityPol();
        // With a limit of 5, a stored count of 5 is shown as locked and 4 is not; with lock-out
        // switched off no count matters.
        locked = pol->IsLockoutExec && field("LOGIN_NG_CNT")->GetAsInteger() >= pol->LockoutStartCnt;
    }
    const QString lock = PrUserMark(locked);
    const QString chg =
        PasswordChangeText(field("PSWD_UPD_DATE")->GetAsInteger(), field("PSWD_UPD_TIME")->GetAsInteger());
    qlblRow->SetCaption(QString::number(FRowCnt));
    qlblUserID->SetCaption(userId);
    qlblAuth->SetCaption(field("AUTH_NM")->GetAsString());
    qlblLink->SetCaption(field("LINK_NM")->GetAsString());
    qlblCantLogin->SetCaption(stop);
    qlblLockOut->SetCaption(lock);
    qlblChgDate->SetCaption(chg);
    qlblForceChg->SetCaption(force);
    // Keeps a text copy of the line: group key, row number and the seven values, separated by
    // bars. Columns hidden in this edition are included too, as hiding a label does not change the
    // values gathered here.
    PrintedRows << QStringList{QString::number(key), QString::number(FRowCnt), userId, qlblAuth->Caption(),
                               qlblLink->Caption(), stop, lock, chg, force}
                       .join(QLatin1Char('|'));
    // Has to come last, because everything above reads the current row. It is also what brings the
    // run to its end: without it the need-data handler would report the same row for ever.
    qryMain->Next();
}
