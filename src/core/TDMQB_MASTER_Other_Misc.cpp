// TDMQB_MASTER: the master-updated flag, the first month open to
// inquiries, per-user settings of edition 4, estimate and invoice
// switches, the accounting link (absent product) and the corporate-number
// results.
#include "core/INMCheckDigitU.h"
#include "core/QBCorporateInfo.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/AtomicFile.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <memory>

namespace {

// ---- settings-file text kept in a column --------------------------------

QString OtherMisc_IniValue(const QString& Text, const QString& Section, const QString& Key)
{
    // Sections and keys are compared without regard to case, and the first match is returned. A
    // missing section or key gives an empty string, the same as a key with an empty value.
    bool inSection = false;
    // The pair \r\n stands first in the pattern, so a Windows line end counts as one break and not
    // as two.
    const QStringList lines = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Evaluated again at each header, so a key in a different section is not picked up.
            // The name between the brackets is trimmed: "[ Abc ]" matches "abc".
            inSection = line.mid(1, line.size() - 2).trimmed().compare(Section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        // The first '=' divides the line, so a value may contain more of them: "a=b=c" gives key
        // "a" and value "b=c". A line that starts with '=' has no key and is passed over.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(Key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

// Returns the text with one key set and the other lines kept. The key's line is replaced if it is
// found, otherwise added to its section, otherwise added with a new section at the end. Lines are
// joined again with \r\n, whatever line ends came in.
QString OtherMisc_SetIniValue(const QString& Text, const QString& Section, const QString& Key, const QString& Value)
{
    // Splitting an empty text would give one empty line, so it is treated as no lines at all.
    // Blank lines at the end are dropped, and one line end is added again on return, so repeated
    // saves do not make the text grow.
    QStringList lines = Text.isEmpty() ? QStringList() : Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    int sectionAt = -1;
    // Holds when the wanted section is the last one; a later header moves it up.
    int endOfSection = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The next header closes the wanted section, so a key of the same name further down is
            // left alone.
            if (sectionAt >= 0) {
                endOfSection = i;
                break;
            }
            if (line.mid(1, line.size() - 2).trimmed().compare(Section, Qt::CaseInsensitive) == 0)
                sectionAt = i;
            continue;
        }
        if (sectionAt >= 0) {
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && line.left(eq).trimmed().compare(Key, Qt::CaseInsensitive) == 0) {
                // The whole line is replaced, so the key takes the caller's spelling and spaces
                // around it disappear.
                lines[i] = Key + QLatin1Char('=') + Value;
                return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            }
        }
    }
    if (sectionAt < 0) {
        lines << QLatin1Char('[') + Section + QLatin1Char(']') << Key + QLatin1Char('=') + Value;
    } else {
        // Goes in just before the next header. With the lines "[A]", "x=1", "[B]" and section A,
        // endOfSection is 2 and the new key lands between "x=1" and "[B]".
        lines.insert(endOfSection, Key + QLatin1Char('=') + Value);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString OtherMisc_ColumnText(const QVariant& V)
{
    // SetIsUseEMail stores the settings as code page 932 bytes, so bytes are decoded that way. A
    // value that already arrives as text is taken as it is.
    if (V.typeId() == QMetaType::QByteArray) {
        auto dec = QStringDecoder("windows-31j");
        return dec(V.toByteArray());
    }
    return V.toString();
}

} // namespace

// ---- master-updated flag ---------------------------------------------------

void TDMQB_MASTER::SetMasterUpdate(bool ReRead)
{
    // Starts no transaction of its own. A caller that has one open gets the flag committed or
    // rolled back together with its own changes.
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 1"));
    NoteMasterUpdate(ReRead);
}

// Sends no SQL for the flag, so the flag must have been stored before. ReRead chooses between
// fetching the control record again and just noting the new value under its column name.
void TDMQB_MASTER::NoteMasterUpdate(bool ReRead)
{
    if (!ReRead)
        CtrlInfo_NoteStored(QStringLiteral("IS_MASTER_UPDATE"), 1);
    else if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // With PcRole 1 the change is also marked in the company's settings file, under STATUS in the
    // section QBPC.
    if (TLK_EXEINFO.PcRole == 1)
        WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("1"));
}

void TDMQB_MASTER::ResetMasterUpdate()
{
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 0"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

// ---- months ------------------------------------------------------------------

int TDMQB_MASTER::GetViewStartIdx()
{
    // Starts from the first month. The start month and the conversion date can each move the
    // result, and the later one decides.
    int idx = 1;
    const int startYm = DM_CTRLINFO->AsInteger(QStringLiteral("QB_START_YM"));
    if (startYm > 0)
        idx = DM_MOSINFO->YMToProcIdx(startYm);
    const int convertYmd = DM_CTRLINFO->AsInteger(QStringLiteral("CONVERT_YMD"));
    if (convertYmd > 0) {
        // The date is a number of the form yyyymmdd. 20231215 gives 202312; its day is not 1 and
        // its month is 12, so the result is (2023 + 1) * 100 + 1 = 202401. 20230401 falls on the
        // first day and stays at 202304.
        int ym = convertYmd / 100;
        if (convertYmd % 100 != 1) // a conversion within the month: from the next month on
            ym = (ym % 100 == 12) ? (ym / 100 + 1) * 100 + 1 : ym + 1;
        idx = std::max(idx, DM_MOSINFO->YMToProcIdx(ym));
    }
    // The start month may have replaced the initial 1 with a lower index, so the lower limit is
    // applied again. Together with the next line, the result stays between 1 and 37.
    if (idx < 1)
        idx = 1;
    return std::min(idx, 37);
}

// Answers for the month just before QB_START_YM: its last day when IsEnd is set, otherwise the
// month itself. One read fetches both values.
int TDMQB_MASTER::GetQBYetYMD(bool IsEnd)
{
    // Without a hold, each call refreshes both records and reads anew. Under a hold, the first
    // call reads and later ones return the kept values, which saves the refreshes in a loop.
    if (!FYetHeld || !FYetRead) {
        DM_MOSINFO->Refresh();
        DM_CTRLINFO->Refresh();
        const int idx = DM_MOSINFO->YMToProcIdx(DM_CTRLINFO->AsInteger(QStringLiteral("QB_START_YM"))) - 1;
        FYetYm = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
        FYetEndYmd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
        // The values count as read just while a hold is on; otherwise this stays false and the
        // next call reads again.
        FYetRead = FYetHeld;
    }
    return IsEnd ? FYetEndYmd : FYetYm;
}

void TDMQB_MASTER::HoldQBYetYMD(bool Hold)
{
    // Starting and ending a hold both discard the kept values, so the first call after starting
    // one reads the current state. Whoever starts a hold has to end it, or later calls keep seeing
    // the old month.
    FYetHeld = Hold;
    FYetRead = false;
}

// ---- shared-master link ---------------------------------------------------------

bool TDMQB_MASTER::GetMRLUseLink()
{
    // Asked once of the shared-master link (which answers "not linked" while
    // its library is absent), then kept until ResetMRLUseLink.
    if (FMRLUseLink < 0)
        FMRLUseLink = DMQB_MRL && DMQB_MRL->IsUseLink(TLK_EXEINFO.CompanyCd, QB) ? 1 : 0;
    // The member has three states: -1 for not asked yet, 0 for not linked and 1 for linked.
    return FMRLUseLink == 1;
}

void TDMQB_MASTER::ResetMRLUseLink()
{
    // Back to "not asked", so the next GetMRLUseLink asks again. Call it when the link may have
    // changed.
    FMRLUseLink = -1;
}

// ---- per-user settings -------------------------------------------------------------

bool TDMQB_MASTER::GetIsUseEMail(const QString& UserID)
{
    QString value;
    // Edition 4 keeps the settings text in the user's row of QB_PSWDMSTR. The other editions read
    // the company's settings file, where UserID plays no part.
    if (TLK_EXEINFO.Edition == 4) {
        const QVariant stored = Connection()->ExecSQLScalar(
            QStringLiteral("SELECT QBKANYO_INI FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"), {UserID});
        value = OtherMisc_IniValue(OtherMisc_ColumnText(stored), QStringLiteral("ALL_USER_CONTROL"),
                                   QStringLiteral("IsUseEMail"));
    } else {
        value = ReadCompanyIni(QStringLiteral("ALL_USER_CONTROL"), QStringLiteral("IsUseEMail"));
    }
    // E-mail counts as allowed until it is switched off: a missing key or an empty value means
    // yes. Of the values that are set, "1" means yes and others, such as "0", mean no.
    return value.isEmpty() || value == QLatin1String("1");
}

// Stores the choice for the logged-on user, and just in edition 4. In the other editions the call
// does nothing.
void TDMQB_MASTER::SetIsUseEMail(bool Value)
{
    if (TLK_EXEINFO.Edition != 4)
        return;
    TFDConnection* conn = Connection();
    // The whole settings text is read, one key in it is changed and the text is written back, so
    // the user's other settings survive.
    const QString stored = OtherMisc_ColumnText(conn->ExecSQLScalar(
        QStringLiteral("SELECT QBKANYO_INI FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"), {TLK_EXEINFO.UserID}));
    const QString text = OtherMisc_SetIniValue(stored, QStringLiteral("ALL_USER_CONTROL"), QStringLiteral("IsUseEMail"),
                                               Value ? QStringLiteral("1") : QStringLiteral("0"));
    // Kept as the bytes of the file it is restored into (code page 932).
    auto enc = QStringEncoder("windows-31j");
    const QByteArray bytes = enc(text);
    conn->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET QBKANYO_INI = :QBKANYO_INI WHERE USER_ID = :USER_ID"),
                  {bytes, TLK_EXEINFO.UserID});
}

// Brings the two settings files of a user from the database to this PC. It applies to edition 4,
// where the user's row holds them.
void TDMQB_MASTER::TakeINIFile(const QString& UserID)
{
    if (TLK_EXEINFO.Edition != 4)
        return;
    std::unique_ptr<TFDQuery> q(
        NewOtherQuery(QStringLiteral("SELECT QB2_INI, QBKANYO_INI FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID")));
    q->ParamByName(QStringLiteral("USER_ID"))->AsString = UserID;
    q->Open();
    // Without a row for the user, both local files stay untouched.
    if (q->IsEmpty())
        return;
    // A file that could not be written is told to the user; the local file
    // then stays as it was.
    auto restore = [&](const char* Column, const QString& FileName) {
        // Stored bytes go to the file unchanged. A text value is encoded to code page 932 first,
        // so the file has the same encoding either way.
        const QVariant v = q->FieldByName(QString::fromLatin1(Column))->GetValue();
        QByteArray bytes;
        if (v.typeId() == QMetaType::QByteArray) {
            bytes = v.toByteArray();
        } else {
            auto enc = QStringEncoder("windows-31j");
            bytes = enc(v.toString());
        }
        if (bytes.isEmpty() || FileName.isEmpty())
            return; // nothing stored: the local file stays
        // The folder may not exist yet on a PC where the user works for the first time.
        QDir().mkpath(QFileInfo(FileName).absolutePath());
        QString why;
        if (!WriteFileAtomically(FileName, bytes, &why))
            ErrorMessage(QStringLiteral("設定ファイルの復元に失敗しました。\r\n\r\n%1\r\n(%2)")
                             .arg(QDir::toNativeSeparators(FileName), why));
    };
    // Both are tried: one that failed does not keep the other back.
    restore("QB2_INI", SystemIniFileName());
    restore("QBKANYO_INI", GetCompanyIniFileName());
}

// ---- estimates and invoices -----------------------------------------------------------

TEstTitles TDMQB_MASTER::Get_EstTitles()
{
    TEstTitles r;
    std::unique_ptr<TFDQuery> q(NewOtherQuery(
        QStringLiteral("SELECT EST_TITLE1, EST_TITLE2, EST_TITLE3, EST_TITLE4 FROM QB_ESSTYLE WHERE EST_SEQ = 0")));
    q->Open();
    // Without the row EST_SEQ = 0, the caller gets the titles of a fresh record.
    if (q->IsEmpty())
        return r;
    QBSetFixed(r.EST_TITLE1, q->FieldByName(QStringLiteral("EST_TITLE1"))->AsString);
    QBSetFixed(r.EST_TITLE2, q->FieldByName(QStringLiteral("EST_TITLE2"))->AsString);
    QBSetFixed(r.EST_TITLE3, q->FieldByName(QStringLiteral("EST_TITLE3"))->AsString);
    QBSetFixed(r.EST_TITLE4, q->FieldByName(QStringLiteral("EST_TITLE4"))->AsString);
    return r;
}

// A value other than 1 counts as no. That includes NULL, which toInt turns into 0.
bool TDMQB_MASTER::Get_IsPrtEstHyosi()
{
    return Connection()
               ->ExecSQLScalar(QStringLiteral("SELECT IS_EST_PRT_HYOSI FROM QB_ESSTYLE WHERE EST_SEQ = 0"))
               .toInt()
        == 1;
}

// Tells whether the customer's invoice still has to be printed. Among the rows marked as last
// invoice, the one with the latest print date is looked at; without such a row the answer is no.
bool TDMQB_MASTER::IsNeedPrt_Seikyu(int CstmCD)
{
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral(
        "SELECT KND_NEED_PRT FROM QB_BLRIREKI WHERE BIL_CSTM_CD = :BIL_CSTM_CD AND IS_LAST_BIL = 1"
        " ORDER BY BIL_PRT_YMD DESC")));
    q->ParamByName(QStringLiteral("BIL_CSTM_CD"))->AsInteger = CstmCD;
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("KND_NEED_PRT"))->AsInteger == 1;
}

// Counts the last invoices dated up to and including Ymd that still need printing. EXISTS is used
// instead of a join, so a customer with several matching link rows does not multiply the count.
// Without UseLink, the link rows with LINK_CD -1 are the ones that decide.
int TDMQB_MASTER::GetCnt_NeedPrt_Seikyu(int Ymd, bool UseLink)
{
    return Connection()
        ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI B WHERE B.BIL_PRT_YMD <= :BIL_PRT_YMD"
                                       " AND B.KND_NEED_PRT = 1 AND B.IS_LAST_BIL = 1 AND EXISTS (SELECT 1 FROM"
                                       " QB_TOKULINK L WHERE L.CSTM_CD = B.BIL_CSTM_CD AND L.LINK_CD = :LINK_CD)"),
                        {Ymd, UseLink ? TLK_EXEINFO.LinkCd : -1})
        .toInt();
}

// ---- accounting link -----------------------------------------------------------------

bool TDMQB_MASTER::SetCtrlRendo(const QString& KanyoCD, TWGNRec& ARec)
{
    Q_UNUSED(KanyoCD);
    // Reset before the decision, so the caller finds no values left from an earlier use, whichever
    // result comes back.
    ARec = TWGNRec();
    // Edition 4 and peer PCs have no same-PC link: nothing to exchange.
    if (TLK_EXEINFO.Edition == 4 || TLK_EXEINFO.PcRole == 1)
        return true;
    // The accounting product's link record cannot be read: it is not
    // installed here.
    return false;
}

void TDMQB_MASTER::UpdateKWTairyuYMD(const QString& KanyoCD)
{
    Q_UNUSED(KanyoCD);
    // Without the accounting product's record there is no pending date.
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET KW_TAIRYU_YMD = 0"));
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
}

int TDMQB_MASTER::HdSysLiveChk(const QString& KanyoCD)
{
    Q_UNUSED(KanyoCD);
    return 0; // the accounting product is missing on this PC
}

int TDMQB_MASTER::HdSysLiveChk2(const QString& KanyoCD)
{
    Q_UNUSED(KanyoCD);
    return 0;
}

void TDMQB_MASTER::GetKWRENDOMRLList(TStrings* TokuList, TStrings* SireList, TStrings* ClssList)
{
    // Cleared; the shared master is never in use here, so they stay empty.
    if (TokuList)
        TokuList->Clear();
    // The lists are optional: a null pointer is skipped, and the others are still cleared.
    if (SireList)
        SireList->Clear();
    if (ClssList)
        ClssList->Clear();
}

// Answers 0 for every code without looking at the list. GetKWClssCode below answers -1 instead, so
// callers must not treat the two results alike.
int TDMQB_MASTER::GetKWCode(TStrings* AList, bool IsToku, int Code)
{
    Q_UNUSED(AList);
    Q_UNUSED(IsToku);
    Q_UNUSED(Code);
    return 0;
}

int TDMQB_MASTER::GetKWClssCode(TStrings* AList, int Code)
{
    Q_UNUSED(AList);
    Q_UNUSED(Code);
    return -1;
}

// ---- corporate numbers ---------------------------------------------------------------------

bool TDMQB_MASTER::UpdateVRMCNMCoporateInfo(const QString& APath, int IsToku, const QString& MenuId)
{
    // The result file comes from another program: it is read as strictly
    // as the single partner's result, and every number it gives must carry
    // its check digit, as a typed one must. A bad line changes nothing.
    const QSet<int> asked = ReadCorporateInputCodes(APath);
    // Rows are collected here first and written later. An error in the last line of the file is
    // therefore found before the first row is changed.
    QList<TCorporateOutputLine> rows;
    // Counted up before a line is examined, so the message names the line that failed, starting
    // from 1.
    int lineNo = 0;
    try {
        for (const QStringList& items : ReadCorporateResultRows(APath)) {
            ++lineNo;
            const TCorporateOutputLine l = CorporateOutputFromRow(items);
            // An empty number means that the search found none. It passes the check here and is
            // left out further down, whereas a number with a wrong check digit stops the whole
            // import.
            const QString number = items.at(0);
            if (!number.isEmpty() && !TINMCheckDigit::IsValidCorporateNumber(number))
                throw EConvertError(QStringLiteral("法人番号「%1」に誤りがあります。").arg(number));
            // Only the partners that were asked about: a result for any
            // other code is not the program's to change. A partner the
            // search found no number for keeps what it has.
            if (asked.contains(l.Code) && !l.CorporateNo.isEmpty())
                rows << l;
        }
    } catch (const Exception& E) {
        OtherMessage(1028, QStringLiteral("法人番号の登録に失敗しました。") + QLatin1Char('\n')
                               + QStringLiteral("法人番号の検索結果の%1件目を読み込めません。(%2)").arg(lineNo).arg(E.Message()));
        return false;
    }
    // Nothing to store is a success: no transaction, no message, and the master-updated flag stays
    // as it is.
    if (rows.isEmpty())
        return true;

    // IsToku 1 updates the customers, other values QB_SIREMSTR. A table name cannot be bound as a
    // parameter, so one of these two fixed names is put into the SQL text.
    const QString table = IsToku == 1 ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
    TFDConnection* conn = Connection();
    try {
        conn->StartTransaction();
        for (const TCorporateOutputLine& r : rows) {
            // With IsUpdAddress 1, the postcode and all three address columns are overwritten
            // along with the number. Otherwise the number alone changes and the stored address
            // stays.
            if (r.IsUpdAddress == 1) {
                QString a1, a2, a3;
                SplitCorporateAddress(r.Address, a1, a2, a3);
                conn->ExecSQL(QStringLiteral("UPDATE %1 SET CORPORATE_NO = :CORPORATE_NO, POSTNO = :POSTNO,"
                                             " ADDRESS1 = :ADDRESS1, ADDRESS2 = :ADDRESS2, ADDRESS3 = :ADDRESS3"
                                             " WHERE CSTM_CD = :CSTM_CD")
                                  .arg(table),
                              {r.CorporateNo, r.PostNo, a1, a2, a3, r.Code});
            } else {
                conn->ExecSQL(
                    QStringLiteral("UPDATE %1 SET CORPORATE_NO = :CORPORATE_NO WHERE CSTM_CD = :CSTM_CD").arg(table),
                    {r.CorporateNo, r.Code});
            }
        }
        // Done inside the transaction, so the flag and the changed rows take effect together. No
        // refresh is asked for; the new value is just noted.
        SetMasterUpdate(false);
        // The log handler is optional. It runs before the commit, so if it throws, the changes are
        // rolled back too.
        if (OnOtherOperationLog)
            OnOtherOperationLog(MenuId, 7, QString());
        conn->Commit();
    } catch (const Exception&) {
        conn->Rollback();
        if (DM_CTRLINFO) {
            // The refresh can fail as well, for instance when the connection is lost. That error
            // is swallowed so that the message below still appears and the method returns false.
            try {
                DM_CTRLINFO->Refresh(); // the cache read the rolled-back flag
            } catch (const Exception&) {
            }
        }
        OtherMessage(1028, QStringLiteral("法人番号の登録に失敗しました。"));
        return false;
    }
    // Shown after the commit, when the rows are really stored.
    OtherMessage(0, QStringLiteral("登録が完了しました。"));
    return true;
}
