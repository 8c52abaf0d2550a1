/*
 * Maintains the bank and branch masters and imports both from a CSV list file. The single-row
 * methods check for conflicts first and then run their statements through RunWrite and
 * RunBankWrite, which put a transaction, the lock and the log line around them. The import has two
 * steps: ImportCSV_TO_List turns the file into two sorted lists without touching the database,
 * then ImportList_To_DB writes the selected records in one transaction of its own. Both ways share
 * the ImpTxt writers, which open no transaction themselves, and UpdateBankName_BANKMSTR, which
 * keeps the composed names of the own accounts in step. The connection comes from MasterStoreConn
 * throughout.
 */
#include "masters/QBDMBank.h"

#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBMasterStore.h"
#include "masters/QBSLListParts.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Streams.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <memory>

namespace {

// The log note RunWrite passes for every single-row change; the list import does not go through
// RunWrite and so never writes it.
const QString kBankLogNote = QStringLiteral("銀行・支店");

// Writers and the import's comparison both turn fixed fields into text here, so a name read from a
// record compares in the same form in which it is stored.
QString BankFixed(const char16_t* F, int N)
{
    return FixedToStr(F, N);
}

// The message of a refused list line: Text with %S, then "(n行目)".
void BankImpLineError(const QString& Text, const QString& What, int Line, int ErrNo)
{
    QString t = Text;
    t.replace(QLatin1String("%S"), What);
    ErrorMessage(t + QStringLiteral("(%1行目)").arg(Line), {dbkOk}, dbkOk, ErrNo);
}

// A code of the list file: a whole number in 0 .. Max. A text with a point
// or separators is no code (a file could otherwise store a code the user
// never saw).
bool BankImpCode(const QString& Text, int Line, const QString& What, int Max, int RangeErrNo, int& Value)
{
    const QString t = Text.trimmed();
    // Leading zeros pass, so "0001" gives 1, while "1.0" and "1,000" are refused here although
    // they may count as numeric.
    bool whole = !t.isEmpty() && IsNumericString(t) && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(','));
    if (!whole) {
        BankImpLineError(QStringLiteral("%Sに数値以外の値が入力されています。"), What, Line, 739);
        return false;
    }
    bool ok = false;
    // A number too long for 64 bits leaves ok false and is therefore reported as out of range, not
    // as non-numeric.
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < 0 || v > Max) {
        BankImpLineError(QStringLiteral("%Sに範囲外の値が入力されています。"), What, Line, RangeErrNo);
        return false;
    }
    // Value is written on success alone; after a refusal the caller's variable still holds what it
    // had.
    Value = int(v);
    return true;
}

// Readings must be half-width throughout; an offending line is reported with its number and the
// caller gives up the whole file.
bool BankImpKana(const QString& Text, int Line, const QString& What, int ErrNo)
{
    if (IsHankakuString(Text))
        return true;
    BankImpLineError(QStringLiteral("%Sに全角文字は入力できません。"), What, Line, ErrNo);
    return false;
}

// The question about names and readings longer than their columns; true to
// go on.
bool BankImpLongQuestion(bool LongName, const QString& NameWhat, bool LongKana, const QString& KanaWhat)
{
    // Nothing too long means nothing to ask, and the import goes on silently.
    if (!LongName && !LongKana)
        return true;
    // For Len 20 the text says that more than 20 half-width characters were entered and that those
    // from the 21st on are not stored.
    auto part = [](const QString& What, int Len) {
        return QStringLiteral("%1に半角%2文字を超える文字列が入力されています。\n%3文字目以降の文字列は更新されません。")
            .arg(What)
            .arg(Len)
            .arg(Len + 1);
    };
    // Both warnings go into one box, so a single answer covers the name and the reading; anything
    // but Yes stops the import.
    QString text;
    if (LongName)
        text += part(NameWhat, 20);
    if (LongKana)
        text += part(KanaWhat, 15);
    text += QStringLiteral("よろしいですか？");
    return ConfirmMessageW(text, kBtnYesNo, kDefYes) == dmrYes;
}

// Branch codes run from 0 to 999, so a factor of 1000 keeps the pairs apart: bank 12, branch 34
// gives 12034. The largest key, for 9999 and 999, is 9999999.
qint64 BankBrofKey(int BankCD, int BankBoCD)
{
    return qint64(BankCD) * 1000 + BankBoCD;
}

} // namespace

// ---- lists -------------------------------------------------------------------

TImpBankCpnyList::TImpBankCpnyList() : TObj_List(int(sizeof(TImpBankCpnyRec)))
{
    // The order looks at the code alone, so sorting and searching ignore the names and the
    // selection mark.
    SetCompareItemsOf<TImpBankCpnyRec>([](const TImpBankCpnyRec& A, const TImpBankCpnyRec& B) {
        return A.BANK_CD < B.BANK_CD ? -1 : (A.BANK_CD > B.BANK_CD ? 1 : 0);
    });
}

int TImpBankCpnyList::IndexOfCode(int BankCD) const
{
    // A probe with just the code filled in is enough, because the comparison set in the
    // constructor reads no other field.
    TImpBankCpnyRec r;
    r.BANK_CD = BankCD;
    return IndexOf(r);
}

TImpBankBrofList::TImpBankBrofList() : TObj_List(int(sizeof(TImpBankBrofRec)))
{
    // Bank first, then branch: the branches of one bank lie together after sorting, in ascending
    // branch code.
    SetCompareItemsOf<TImpBankBrofRec>([](const TImpBankBrofRec& A, const TImpBankBrofRec& B) {
        if (A.BANK_CD != B.BANK_CD)
            return A.BANK_CD < B.BANK_CD ? -1 : 1;
        return A.BANK_BO_CD < B.BANK_BO_CD ? -1 : (A.BANK_BO_CD > B.BANK_BO_CD ? 1 : 0);
    });
}

int TImpBankBrofList::IndexOfCode(int BankCD, int BankBoCD) const
{
    // Both codes must be set in the probe, since the comparison falls through to the branch when
    // the banks are equal.
    TImpBankBrofRec r;
    r.BANK_CD = BankCD;
    r.BANK_BO_CD = BankBoCD;
    return IndexOf(r);
}

// ---- index tabs ----------------------------------------------------------------

namespace QBBankTabs {

// The first kCount captions of the shared kana tabs, copied once at the first call and kept for
// the life of the program.
const QStringList& Captions()
{
    static const QStringList c = QBSLList::KanaTabCaptions().mid(0, kCount);
    return c;
}

namespace {
// As wide as the reading columns, which the writers fill with at most 15 characters.
const QString& Blanks15()
{
    static const QString b(15, QLatin1Char(' '));
    return b;
}
} // namespace

// Decides in memory what Condition expresses in SQL; a change to one tab's rule has to be made in
// both.
bool Match(int Tab, const QString& Reading)
{
    const QStringList& b = QBSLList::KanaRowBounds();
    // Stored texts compare with trailing blanks ignored, as the database
    // compares them.
    QString r = Reading;
    while (r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    const bool blank = r.isEmpty();
    // Tab n takes the readings from bound n-1 up to, but not including, bound n, so a reading
    // equal to a bound falls into the later tab alone. The tabs use bounds 0 to 10, hence the list
    // needs at least eleven entries.
    if (Tab >= 1 && Tab <= 10)
        return b.at(Tab - 1) <= r && r < b.at(Tab);
    if (Tab == 11)
        return blank;
    // The remainder: readings that are not blank and lie before the first bound or from the last
    // bound on.
    if (Tab == 12)
        return !blank && !(b.first() <= r && r < b.last());
    // A tab number outside 1 to 12 sets no limit and shows every row.
    return true;
}

// Builds the piece to be appended to an existing WHERE clause. Bind gets a value and returns the
// text that stands for it in the statement. C++ does not fix the order in which the Bind calls of
// one line run, so Bind must not rely on it.
QString Condition(int Tab, const QString& Column, const std::function<QString(const QVariant&)>& Bind)
{
    const QStringList& b = QBSLList::KanaRowBounds();
    if (Tab >= 1 && Tab <= 10)
        return QStringLiteral(" AND (%1 <= %2 AND %2 < %3)").arg(Bind(b.at(Tab - 1)), Column, Bind(b.at(Tab)));
    // Comparing with 15 blanks finds the empty readings, whether or not the database pads the
    // column.
    if (Tab == 11)
        return QStringLiteral(" AND (%1 <= %2)").arg(Column, Bind(Blanks15()));
    if (Tab == 12)
        return QStringLiteral(" AND NOT (%1 <= %2) AND NOT (%3 <= %1 AND %1 < %4)")
            .arg(Column, Bind(Blanks15()), Bind(b.first()), Bind(b.last()));
    // Empty text leaves the query unrestricted, just as Match answers true for such a tab.
    return QString();
}

} // namespace QBBankTabs

// ---- the module ------------------------------------------------------------------

QList<TOwnBankRow> LoadOwnBankRows()
{
    // The outer joins keep an own account in the list even if its bank or branch is no longer in
    // the masters; an inner join would drop the row. Rows come in BANK_SEQ order.
    QList<TOwnBankRow> rows;
    TFDQuery q(nullptr);
    q.Connection = MasterStoreConn();
    q.SQL->SetText(QStringLiteral(
        "SELECT M.*, C.BANK_CO_NM, C.BANK_CO_KANA, B.BANK_BO_NM, B.BANK_BO_KANA FROM QB_BANKMSTR M"
        " LEFT JOIN QB_BANKCPNY C ON C.BANK_CD = M.BANK_CD"
        " LEFT JOIN QB_BANKBROF B ON B.BANK_CD = M.BANK_CD AND B.BANK_BO_CD = M.BANK_BO_CD ORDER BY M.BANK_SEQ"));
    q.Open();
    auto i = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->AsInteger(); };
    auto s = [&q](const char* F) { return q.FieldByName(QString::fromLatin1(F))->AsString(); };
    for (; !q.Eof(); q.Next()) {
        TOwnBankRow r;
        r.BANK_SEQ = i("BANK_SEQ");
        r.ITEM_CD = i("ITEM_CD");
        r.BANK_CD = i("BANK_CD");
        r.BANK_BO_CD = i("BANK_BO_CD");
        r.KND_YOKIN = i("KND_YOKIN");
        r.TRD_START_YMD = i("TRD_START_YMD");
        r.IS_MAIN_KOUZA = i("IS_MAIN_KOUZA");
        r.IRAININ_CD = q.FieldByName(QStringLiteral("IRAININ_CD"))->GetAsLargeInt();
        r.SITM_CD = s("SITM_CD");
        r.KOUZA_NO = s("KOUZA_NO");
        r.KOUZA_NM = s("KOUZA_NM");
        r.KOUZA_KANA = s("KOUZA_KANA");
        r.OTLN = s("OTLN");
        r.BANK_CO_NM = s("BANK_CO_NM");
        r.BANK_CO_KANA = s("BANK_CO_KANA");
        r.BANK_BO_NM = s("BANK_BO_NM");
        r.BANK_BO_KANA = s("BANK_BO_KANA");
        rows << r;
    }
    q.Close();
    return rows;
}

// Registers this workstation for the menu and then looks for conflicting work elsewhere. True
// means the lock is held and must be given back with ReleaseBankMenuLock; after false nothing is
// left to release. Without the lock module it answers true and locks nothing.
bool TakeBankMenuLock(const QString& LockId, const QString& ProcName, bool AlsoImport)
{
    if (!DMQB_LOCK)
        return true;
    // ReleaseBankMenuLock cuts both names to 20 characters in the same way; a different cut there
    // would not match the lock written here.
    const QString pc = TLK_EXEINFO.ComputerName().left(20);
    const QString user = TLK_EXEINFO.UserID.left(20);
    // The own lock is written before the others are looked for. The other way round, two
    // workstations could both look, find nothing and go on.
    DMQB_LOCK->WriteLockMenu(LockId, pc, user);
    // The message comes first and then the own lock is removed, so a refused start leaves no trace
    // that would block others.
    auto refuse = [&](const QString& U, const QString& C, const QString& Menu) {
        DMQB_LOCK->LockErrorMessage_Menu(U, C, Menu, ProcName);
        DMQB_LOCK->DeleteLockMenu(LockId, pc, user);
        return false;
    };
    // Copies are passed because the calls may replace them with the names of the holder, which the
    // message then shows; pc and user must stay unchanged for the removal of the own lock.
    QString u = user, c = pc;
    if (DMQB_LOCK->IsNowFurikomi(u, c))
        return refuse(u, c, QStringLiteral("D2_3"));
    // Set back to this workstation's names, so that the second question does not start from what
    // the first call left.
    u = user;
    c = pc;
    if (AlsoImport && DMQB_LOCK->IsNowTorikomi(u, c))
        return refuse(u, c, QStringLiteral("I9_1"));
    return true;
}

void ReleaseBankMenuLock(const QString& LockId)
{
    if (DMQB_LOCK)
        DMQB_LOCK->DeleteLockMenu(LockId, TLK_EXEINFO.ComputerName().left(20), TLK_EXEINFO.UserID.left(20));
}

// Called right after StartTransaction by both RunBankWrite and the import, so that the lock
// belongs to the transaction. Without the lock module it does nothing.
void BankLockDummy(const QString& MenuId)
{
    if (DMQB_LOCK)
        LockMasterStore(MenuId);
}

TDMQBDMBank::TDMQBDMBank(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMQBDMBank"));
    DataModuleCreate(this);
}

TDMQBDMBank::~TDMQBDMBank()
{
    DataModuleDestroy(this);
}

// Asked afresh at each call and not kept in the module. The ImpTxt writers rely on getting the
// connection on which the transaction was started.
TFDConnection* TDMQBDMBank::Conn() const
{
    return MasterStoreConn();
}

bool TDMQBDMBank::IsExist_BANKCPNY(int BankCD)
{
    // No row gives a null scalar, so the constant 1 is enough to tell found from missing.
    return !Conn()->ExecSQLScalar(QStringLiteral("SELECT 1 FROM QB_BANKCPNY WHERE BANK_CD = :B"), {BankCD}).isNull();
}

bool TDMQBDMBank::IsExist_BANKBROF(int BankCD, int BankBoCD)
{
    // A branch code says nothing without its bank, so the pair is looked up.
    return !Conn()
                ->ExecSQLScalar(QStringLiteral("SELECT 1 FROM QB_BANKBROF WHERE BANK_CD = :B AND BANK_BO_CD = :O"),
                                {BankCD, BankBoCD})
                .isNull();
}

// Runs Work in one transaction and returns true once it is committed. Work signals failure by
// throwing: EBankWriteInfo shows its text as plain information, any other std::exception goes to
// the database error handling. Both end in false.
bool RunBankWrite(const QString& MenuId, const QString& Note, const std::function<void(TFDConnection* Conn)>& Work)
{
    // Stays null until a connection was obtained, which lets the handlers tell a failed connection
    // from a failed statement.
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        BankLockDummy(MenuId);
        Work(conn);
        // The log line is written inside the transaction and so disappears with the data on a
        // rollback. An empty Note writes none.
        if (!Note.isEmpty())
            WriteMasterLog(MenuId, Note);
        conn->Commit();
    } catch (const EBankWriteInfo& E) {
        // Rolled back before the box appears, so no lock is held while the user reads it.
        if (conn)
            conn->RollbackAll();
        InfoMessage(E.Message());
        return false;
    } catch (const std::exception& E) {
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, conn);
        else
            ShowMasterDbError(conn, E, 0, 0);
        return false;
    }
    return true;
}

bool TDMQBDMBank::RunWrite(const std::function<void(TFDConnection*)>& Work)
{
    // Adds the mark for changed masters to RunBankWrite, inside the transaction and ahead of the
    // work itself.
    return RunBankWrite(MenuString(), kBankLogNote, [&](TFDConnection* c) {
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        Work(c);
    });
}

bool TDMQBDMBank::Insert_BANKCPNY(const TBankCpnyRec& R)
{
    // The question is asked before the transaction: an information box is
    // never shown while it is open.
    if (IsExist_BANKCPNY(R.BANK_CD)) {
        InfoMessage(QStringLiteral("既に登録されているコードです。"));
        return false;
    }
    // The writer fetches the connection through Conn() and so takes part in the transaction
    // RunWrite has just opened.
    return RunWrite([&](TFDConnection*) { Insert_BANKCPNY_ImpTxt(R); });
}

bool TDMQBDMBank::Update_BANKCPNY(const TBankCpnyRec& R, int OldBankCD)
{
    // Asked only when the code changes; an unchanged code would find its own row and be refused.
    if (R.BANK_CD != OldBankCD && IsExist_BANKCPNY(R.BANK_CD)) {
        ErrorMessage(QStringLiteral("既に登録されているコードには変更できません。\nまず変更後のコードを別のコードに変更してから、\n"
                                    "再度処理を行ってください。"),
                     {dbkOk}, dbkOk, 711);
        return false;
    }
    // An UPDATE for a row that is gone would change nothing and raise no error, so its absence is
    // checked beforehand.
    if (!IsExist_BANKCPNY(OldBankCD)) {
        InfoMessage(QStringLiteral("すでに他のクライアントで削除されています。"));
        return false;
    }
    // The order matters: names first, then the account names, both still under the old code, and
    // the code change last. With the code moved first, the two steps before it would find no row
    // under OldBankCD.
    return RunWrite([&](TFDConnection* c) {
        c->ExecSQL(QStringLiteral("UPDATE QB_BANKCPNY SET BANK_CO_NM = :N, BANK_CO_KANA = :K WHERE BANK_CD = :B"),
                   {BankFixed(R.BANK_CO_NM, 20), BankFixed(R.BANK_CO_KANA, 15), OldBankCD});
        UpdateBankName_BANKMSTR(OldBankCD, 0, true);
        ChgBankCD(OldBankCD, R.BANK_CD);
    });
}

// Carries a bank code through every column listed here, both bank columns of QB_BANKGRUP included.
// NewCD must be free, which Update_BANKCPNY has checked; otherwise the rows of two banks would run
// together. With equal codes the statements leave the values as they are.
void TDMQBDMBank::ChgBankCD(int OldCD, int NewCD)
{
    static const char* const cols[][2] = {{"QB_BANKCPNY", "BANK_CD"},      {"QB_BANKBROF", "BANK_CD"},
                                          {"QB_BANKGRUP", "MOTO_BANK_CD"}, {"QB_BANKGRUP", "SAKI_BANK_CD"},
                                          {"QB_TRANSFEE", "BANK_CD"},      {"QB_FBFORMAT", "BANK_CD"},
                                          {"QB_BANKMSTR", "BANK_CD"},      {"QB_CSTMKOZA", "BANK_CD"}};
    // Table and column names cannot be bound as parameters and are set into the text from the
    // constant list; the codes are bound.
    for (const auto& c : cols)
        Conn()->ExecSQL(QStringLiteral("UPDATE %1 SET %2 = :NEW_CD WHERE %2 = :OLD_CD")
                            .arg(QLatin1String(c[0]), QLatin1String(c[1])),
                        {NewCD, OldCD});
}

// The bank stays in the WHERE clause because branch codes repeat from bank to bank: changing
// branch 1 of bank 5 must leave branch 1 of bank 6 alone.
void TDMQBDMBank::ChgBankBoCD(int BankCD, int OldBoCD, int NewBoCD)
{
    for (const char* t : {"QB_BANKBROF", "QB_TRANSFEE", "QB_BANKMSTR", "QB_CSTMKOZA"})
        Conn()->ExecSQL(QStringLiteral("UPDATE %1 SET BANK_BO_CD = :NEW_CD WHERE BANK_CD = :B AND BANK_BO_CD = :OLD_CD")
                            .arg(QLatin1String(t)),
                        {NewBoCD, BankCD, OldBoCD});
}

namespace {
// Shared by four refusals; the error numbers 712, 713, 715 and 716 tell which table and which
// level was in use.
const QString kBankInUse = QStringLiteral(
    "以下のいずれかに該当するため削除できません。\n①自社の銀行口座に当銀行の支店が登録されている。\n"
    "②仕入先の振込先として当銀行の支店が登録されている。\n上記の情報を変更してから削除して下さい。");
}

// Refuses while an own account or a QB_CSTMKOZA row uses the bank. Those two tables are not
// cleared below, so their rows would otherwise point to a bank that no longer exists.
bool TDMQBDMBank::Delete_BANKCPNY(const TBankCpnyRec& R)
{
    const int cd = R.BANK_CD;
    auto used = [&](const char* Table) {
        // FIRST 1 stops at the first hit; one row is enough to refuse.
        return !Conn()
                    ->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE BANK_CD = :B").arg(QLatin1String(Table)), {cd})
                    .isNull();
    };
    if (used("QB_BANKMSTR")) {
        ErrorMessage(kBankInUse, {dbkOk}, dbkOk, 712);
        return false;
    }
    if (used("QB_CSTMKOZA")) {
        ErrorMessage(kBankInUse, {dbkOk}, dbkOk, 713);
        return false;
    }
    // The bank goes together with its branches and the other rows keyed by it, so a failure in any
    // statement brings all of them back.
    return RunWrite([&](TFDConnection* c) {
        c->ExecSQL(QStringLiteral("DELETE FROM QB_BANKCPNY WHERE BANK_CD = :B"), {cd});
        c->ExecSQL(QStringLiteral("DELETE FROM QB_BANKBROF WHERE BANK_CD = :B"), {cd});
        // The bank can stand in either column of a group row, and both kinds are removed.
        c->ExecSQL(QStringLiteral("DELETE FROM QB_BANKGRUP WHERE MOTO_BANK_CD = :B OR SAKI_BANK_CD = :B"), {cd});
        c->ExecSQL(QStringLiteral("DELETE FROM QB_TRANSFEE WHERE BANK_CD = :B"), {cd});
        c->ExecSQL(QStringLiteral("DELETE FROM QB_FBFORMAT WHERE BANK_CD = :B"), {cd});
    });
}

bool TDMQBDMBank::Insert_BANKBROF(const TBankBrofRec& R)
{
    if (IsExist_BANKBROF(R.BANK_CD, R.BANK_BO_CD)) {
        InfoMessage(QStringLiteral("既に登録されているコードです。"));
        return false;
    }
    return RunWrite([&](TFDConnection*) { Insert_BANKBROF_ImpTxt(R); });
}

// Changes names and, if wanted, the branch code within one bank; R.BANK_CD identifies the bank and
// cannot be changed here.
bool TDMQBDMBank::Update_BANKBROF(const TBankBrofRec& R, int OldBankBoCD)
{
    if (R.BANK_BO_CD != OldBankBoCD && IsExist_BANKBROF(R.BANK_CD, R.BANK_BO_CD)) {
        ErrorMessage(QStringLiteral("既に登録されているコードには変更できません。\nまず変更後のコードを別のコードに変更してから、\n"
                                    "再度処理を行ってください。"),
                     {dbkOk}, dbkOk, 714);
        return false;
    }
    if (!IsExist_BANKBROF(R.BANK_CD, OldBankBoCD)) {
        InfoMessage(QStringLiteral("すでに他のクライアントで削除されています。"));
        return false;
    }
    // The same order as for a bank: the renaming and the account names use the old branch code, so
    // the code moves last.
    return RunWrite([&](TFDConnection* c) {
        c->ExecSQL(QStringLiteral("UPDATE QB_BANKBROF SET BANK_BO_NM = :N, BANK_BO_KANA = :K WHERE BANK_CD = :B AND "
                                  "BANK_BO_CD = :O"),
                   {BankFixed(R.BANK_BO_NM, 20), BankFixed(R.BANK_BO_KANA, 15), R.BANK_CD, OldBankBoCD});
        UpdateBankName_BANKMSTR(R.BANK_CD, OldBankBoCD, false);
        ChgBankBoCD(R.BANK_CD, OldBankBoCD, R.BANK_BO_CD);
    });
}

// As for a bank, but limited to the pair of codes; besides the branch itself, only its QB_TRANSFEE
// rows go.
bool TDMQBDMBank::Delete_BANKBROF(const TBankBrofRec& R)
{
    auto used = [&](const char* Table) {
        return !Conn()
                    ->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE BANK_CD = :B AND BANK_BO_CD = :O")
                                        .arg(QLatin1String(Table)),
                                    {R.BANK_CD, R.BANK_BO_CD})
                    .isNull();
    };
    if (used("QB_BANKMSTR")) {
        ErrorMessage(kBankInUse, {dbkOk}, dbkOk, 715);
        return false;
    }
    if (used("QB_CSTMKOZA")) {
        ErrorMessage(kBankInUse, {dbkOk}, dbkOk, 716);
        return false;
    }
    return RunWrite([&](TFDConnection* c) {
        c->ExecSQL(QStringLiteral("DELETE FROM QB_BANKBROF WHERE BANK_CD = :B AND BANK_BO_CD = :O"), {R.BANK_CD, R.BANK_BO_CD});
        c->ExecSQL(QStringLiteral("DELETE FROM QB_TRANSFEE WHERE BANK_CD = :B AND BANK_BO_CD = :O"), {R.BANK_CD, R.BANK_BO_CD});
    });
}

// For use inside a transaction the caller has opened: errors are thrown on, and nothing is
// committed, logged or asked here.
void TDMQBDMBank::Insert_BANKCPNY_ImpTxt(const TBankCpnyRec& R)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (:B, :N, :K)"),
                    {R.BANK_CD, BankFixed(R.BANK_CO_NM, 20), BankFixed(R.BANK_CO_KANA, 15)});
}

void TDMQBDMBank::Update_BANKCPNY_ImpTxt(const TBankCpnyRec& R)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_BANKCPNY SET BANK_CO_NM = :N, BANK_CO_KANA = :K WHERE BANK_CD = :B"),
                    {BankFixed(R.BANK_CO_NM, 20), BankFixed(R.BANK_CO_KANA, 15), R.BANK_CD});
    // The bank name is part of the account name of every branch, hence AllBranches; the 0 is then
    // ignored.
    UpdateBankName_BANKMSTR(R.BANK_CD, 0, true);
}

void TDMQBDMBank::Insert_BANKBROF_ImpTxt(const TBankBrofRec& R)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (:B, "
                                   ":O, :N, :K)"),
                    {R.BANK_CD, R.BANK_BO_CD, BankFixed(R.BANK_BO_NM, 20), BankFixed(R.BANK_BO_KANA, 15)});
}

void TDMQBDMBank::Update_BANKBROF_ImpTxt(const TBankBrofRec& R)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_BANKBROF SET BANK_BO_NM = :N, BANK_BO_KANA = :K WHERE BANK_CD = :B AND "
                                   "BANK_BO_CD = :O"),
                    {BankFixed(R.BANK_BO_NM, 20), BankFixed(R.BANK_BO_KANA, 15), R.BANK_CD, R.BANK_BO_CD});
    // Just the accounts at this branch can be affected.
    UpdateBankName_BANKMSTR(R.BANK_CD, R.BANK_BO_CD, false);
}

// Composes BANK_NAME again as bank name, separator, branch name and writes it where it differs.
// The new names must already be in the masters, since they are read back from there. Accounts
// without a matching bank or branch row are left alone by the inner joins.
void TDMQBDMBank::UpdateBankName_BANKMSTR(int BankCD, int BankBoCD, bool AllBranches)
{
    // Refreshed so that a separator changed meanwhile is used; without the module the two names
    // are joined directly.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const QString kugiri = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("BANK_NM_KUGIRI")) : QString();
    TFDQuery q(nullptr);
    q.Connection = Conn();
    q.SQL->SetText(QStringLiteral(
        "SELECT M.BANK_SEQ, M.BANK_NAME, C.BANK_CO_NM, B.BANK_BO_NM FROM QB_BANKMSTR M"
        " INNER JOIN QB_BANKCPNY C ON C.BANK_CD = M.BANK_CD"
        " INNER JOIN QB_BANKBROF B ON B.BANK_CD = M.BANK_CD AND B.BANK_BO_CD = M.BANK_BO_CD"
        " WHERE M.BANK_CD = :B AND M.BANK_BO_CD BETWEEN :LO AND :HI ORDER BY M.BANK_SEQ"));
    q.ParamByName(QStringLiteral("B"))->AsInteger = BankCD;
    // One statement serves both cases: 0 to 999 spans every branch code, while equal limits pick a
    // single branch.
    q.ParamByName(QStringLiteral("LO"))->AsInteger = AllBranches ? 0 : BankBoCD;
    q.ParamByName(QStringLiteral("HI"))->AsInteger = AllBranches ? 999 : BankBoCD;
    q.Open();
    // Collected first and written after the query is closed, so the table is not changed while it
    // is being read.
    QList<QPair<int, QString>> changed;
    for (; !q.Eof(); q.Next()) {
        const QString name = TrimRightZen(q.FieldByName(QStringLiteral("BANK_CO_NM"))->AsString()) + kugiri
                             + TrimRightZen(q.FieldByName(QStringLiteral("BANK_BO_NM"))->AsString());
        // Unchanged accounts are skipped and so cause neither an UPDATE nor a call of
        // MaintenanceBankHist.
        if (name != q.FieldByName(QStringLiteral("BANK_NAME"))->AsString())
            changed << qMakePair(q.FieldByName(QStringLiteral("BANK_SEQ"))->AsInteger(), name);
    }
    q.Close();
    for (const auto& c : changed) {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET BANK_NAME = :N WHERE BANK_SEQ = :S"), {c.second, c.first});
        if (DMQB_MASTER)
            DMQB_MASTER->MaintenanceBankHist(c.first);
    }
}

// ---- the list file ---------------------------------------------------------------

bool TDMQBDMBank::ImportCSV_TO_List(const QString& LK_FileName, TImpBankCpnyList* LK_ImpCpnyList,
                                    TImpBankBrofList* LK_ImpBrofList)
{
    // One message for every way the file itself can fail: opening, line length, encoding or the
    // CSV reading.
    auto unreadable = [] {
        ErrorMessage(QStringLiteral("指定されたファイルは読み込むことができません。\nレイアウトを確認してください。"), {dbkOk},
                     dbkOk, 738);
        return false;
    };
    TssStringGrid grid;
    // Eleven columns are expected and the first line is a heading, which the fixed row keeps out
    // of the data.
    grid.SetColCount(11);
    grid.SetFixedRows(1);
    try {
        // Bytes that are no code page 932 text would become replacement
        // characters in the names stored: such a file is refused whole.
        QFile f(LK_FileName);
        if (!f.open(QIODevice::ReadOnly))
            return unreadable();
        // A line far longer than the eleven short columns of the list is
        // no list line either (a hostile file would only cost time).
        constexpr qint64 kMaxLine = 64 * 1024;
        // The decoder keeps its state between calls, so a two-byte character split between two
        // chunks is still read correctly. It must therefore live outside the loop, like lineLen.
        QStringDecoder dec("windows-31j");
        qint64 lineLen = 0;
        while (!f.atEnd()) {
            // Read in pieces of 1 MiB, so the check never holds the whole file in memory.
            const QByteArray chunk = f.read(1 << 20);
            for (const char ch : chunk) {
                // Either line-end byte resets the count, which covers CR, LF and both together. A
                // line of 65536 bytes passes, the next byte refuses the file.
                lineLen = ch == '\n' || ch == '\r' ? 0 : lineLen + 1;
                if (lineLen > kMaxLine)
                    return unreadable();
            }
            (void)QString(dec.decode(chunk));
            // The decoded text is thrown away; this pass only looks for errors, and the grid reads
            // the file again afterwards.
            if (dec.hasError())
                return unreadable();
        }
        f.close();
        LoadGridFromCsv(&grid, LK_FileName, false);
    } catch (const std::exception&) {
        return unreadable();
    }
    // The heading is not counted; a file with nothing else gives 0 rows and ends in two empty
    // lists and true.
    const int rows = grid.RowCount() - 1;
    // Columns count from 1 and data rows from 0: cell(1, 0) is Cells(0, 1), the first column under
    // the heading.
    auto cell = [&grid](int Col, int Row) { return grid.Cells(Col - 1, Row + 1); };
    auto lineOf = [](int Row) { return Row + 2; };

    // Banks.
    std::vector<int> bankCodes(std::size_t(std::max(0, rows)));
    {
        // The flags gather over all rows, so the question about long texts comes once, after every
        // bank code and reading has passed, and not once per line.
        bool longName = false, longKana = false;
        for (int r = 0; r < rows; ++r) {
            int code = 0;
            if (!BankImpCode(cell(1, r), lineOf(r), QStringLiteral("金融機関コード"), 9999, 740, code))
                return false;
            if (!BankImpKana(cell(3, r), lineOf(r), QStringLiteral("金融機関カナ"), 742))
                return false;
            bankCodes[std::size_t(r)] = code;
            // Measured with ByteLength, against the limits the question names and StrToFixed later
            // cuts to.
            longName = longName || ByteLength(cell(4, r)) > 20;
            longKana = longKana || ByteLength(cell(3, r)) > 15;
        }
        if (!BankImpLongQuestion(longName, QStringLiteral("金融機関名"), longKana, QStringLiteral("金融機関カナ")))
            return false;
    }
    // Branches.
    std::vector<int> boCodes(std::size_t(std::max(0, rows)));
    std::vector<int> narabi(std::size_t(std::max(0, rows)));
    {
        bool longName = false, longKana = false;
        for (int r = 0; r < rows; ++r) {
            // Takes the bank code and is then overwritten by the branch code, which is the one
            // stored; the bank codes were kept by the first pass.
            int code = 0;
            if (!BankImpCode(cell(1, r), lineOf(r), QStringLiteral("金融機関コード"), 9999, 740, code))
                return false;
            if (!BankImpCode(cell(2, r), lineOf(r), QStringLiteral("支店コード"), 999, 741, code))
                return false;
            boCodes[std::size_t(r)] = code;
            if (!BankImpKana(cell(5, r), lineOf(r), QStringLiteral("支店カナ"), 743))
                return false;
            // The ordering code: empty counts as 0, otherwise a whole number.
            const QString n = cell(11, r).trimmed();
            // The upper limit 999999999 still fits an int. Non-numeric and out-of-range ordering
            // codes share error 739.
            int nv = 0;
            if (!n.isEmpty() && !BankImpCode(n, lineOf(r), QStringLiteral("並びコード"), 999999999, 739, nv))
                return false;
            narabi[std::size_t(r)] = nv;
            longName = longName || ByteLength(cell(6, r)) > 20;
            longKana = longKana || ByteLength(cell(5, r)) > 15;
        }
        if (!BankImpLongQuestion(longName, QStringLiteral("支店名"), longKana, QStringLiteral("支店カナ")))
            return false;
    }

    // Filled locally first, so the caller's lists stay untouched while the lines are still being
    // worked through.
    TImpBankCpnyList cpny;
    {
        QHash<int, int> seen;
        for (int r = 0; r < rows; ++r) {
            const int code = bankCodes[std::size_t(r)];
            // A bank appears on one line per branch; its first line supplies the name and reading,
            // later ones are skipped.
            if (seen.contains(code))
                continue;
            seen.insert(code, 1);
            TImpBankCpnyRec it;
            it.BANK_CD = code;
            StrToFixed(it.BANK_CO_NM, 20, cell(4, r));
            StrToFixed(it.BANK_CO_KANA, 15, cell(3, r));
            cpny.Add(it);
        }
        cpny.Sort();
    }
    TImpBankBrofList brof;
    {
        // Maps a bank and branch to its position in brof. The positions hold only while the list
        // is unsorted, so Sort waits until after the loop.
        QHash<qint64, int> at;
        for (int r = 0; r < rows; ++r) {
            TImpBankBrofRec it;
            it.BANK_CD = bankCodes[std::size_t(r)];
            it.BANK_BO_CD = boCodes[std::size_t(r)];
            StrToFixed(it.BANK_BO_NM, 20, cell(6, r));
            StrToFixed(it.BANK_BO_KANA, 15, cell(5, r));
            it.NARABI_CD = narabi[std::size_t(r)];
            const qint64 key = BankBrofKey(it.BANK_CD, it.BANK_BO_CD);
            const auto f = at.constFind(key);
            if (f == at.constEnd()) {
                at.insert(key, brof.Add(it));
                continue;
            }
            // The same branch on several lines: the line with ordering code 1 wins, and without
            // one the first stays. Ordering codes 2, 1, 3 keep the second line; two lines with 1
            // give no answer and refuse the file.
            const auto* old = static_cast<const TImpBankBrofRec*>(brof.ItemPtr(f.value()));
            if (it.NARABI_CD == 1 && old->NARABI_CD == 1) {
                // Emptied so that the caller cannot go on with the result of an earlier file.
                LK_ImpCpnyList->Clear();
                LK_ImpBrofList->Clear();
                ErrorMessage(QStringLiteral("並びコードが正しくないため、取り込むことができません。\n  金融機関コード： %1\n  "
                                            "支店コード    ： %2")
                                 .arg(it.BANK_CD, 4, 10, QLatin1Char('0'))
                                 .arg(it.BANK_BO_CD, 3, 10, QLatin1Char('0')),
                             {dbkOk}, dbkOk, 736);
                return false;
            }
            if (it.NARABI_CD == 1)
                brof.Update(f.value(), it);
        }
        brof.Sort();
    }
    // Reached only when every line has passed; the refusals before the duplicate check leave the
    // caller's lists as they were.
    LK_ImpCpnyList->Assign(cpny);
    LK_ImpCpnyList->Sort();
    LK_ImpBrofList->Assign(brof);
    LK_ImpBrofList->Sort();
    return true;
}

// Writes the selected records of both lists in a single transaction, so a failure on any line
// undoes the whole import. With IsBrofOnly the bank list is passed over.
bool TDMQBDMBank::ImportList_To_DB(TImpBankCpnyList* LK_ImpCpnyList, TImpBankBrofList* LK_ImpBrofList, bool IsBrofOnly)
{
    // The number of selected records in both lists becomes the upper end of the progress display.
    int count = 0;
    for (int i = 0; i < LK_ImpCpnyList->Count(); ++i)
        count += static_cast<const TImpBankCpnyRec*>(LK_ImpCpnyList->ItemPtr(i))->IS_SELECT ? 1 : 0;
    for (int i = 0; i < LK_ImpBrofList->Count(); ++i)
        count += static_cast<const TImpBankBrofRec*>(LK_ImpBrofList->ItemPtr(i))->IS_SELECT ? 1 : 0;
    TFDConnection* conn = nullptr;
    // Closes the progress window on any way out that does not do so itself. On is cleared after
    // each explicit close, so it is not closed twice.
    struct Progress {
        bool On;
        ~Progress()
        {
            if (On)
                CloseProgressMessage();
        }
    } progress{ShowProgress};
    try {
        // Thrown inside the try block so that it takes the same way as a database error; conn is
        // still null then.
        if (!DMQB_MASTER)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn = Conn();
        conn->StartTransaction();
        BankLockDummy(MenuString());
        if (ShowProgress) {
            ShowProgressMessage(Owner(), QStringLiteral("金融機関情報"), QStringLiteral("ファイルから取り込み中です。"));
            SetProgressMax(count);
        }
        // What the tables hold, read once inside the transaction (a look-up
        // for every line of a list of 100,000 branches would cost a statement
        // each); kept up to date with every line written.
        using TNames = std::pair<QString, QString>;
        QHash<int, TNames> cpnyHeld;
        QHash<qint64, TNames> brofHeld;
        // The same calculation as BankBrofKey, giving one number per bank and branch.
        auto brofKey = [](int Bank, int Branch) { return qint64(Bank) * 1000 + Branch; };
        {
            TFDQuery q(nullptr);
            q.Connection = conn;
            q.SQL->SetText(QStringLiteral("SELECT BANK_CD, BANK_CO_NM, BANK_CO_KANA FROM QB_BANKCPNY"));
            for (q.Open(); !q.Eof(); q.Next())
                cpnyHeld.insert(q.FieldByName(QStringLiteral("BANK_CD"))->AsInteger(),
                                {q.FieldByName(QStringLiteral("BANK_CO_NM"))->AsString(),
                                 q.FieldByName(QStringLiteral("BANK_CO_KANA"))->AsString()});
            q.Close();
            q.SQL->SetText(QStringLiteral("SELECT BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA FROM QB_BANKBROF"));
            for (q.Open(); !q.Eof(); q.Next())
                brofHeld.insert(brofKey(q.FieldByName(QStringLiteral("BANK_CD"))->AsInteger(),
                                        q.FieldByName(QStringLiteral("BANK_BO_CD"))->AsInteger()),
                                {q.FieldByName(QStringLiteral("BANK_BO_NM"))->AsString(),
                                 q.FieldByName(QStringLiteral("BANK_BO_KANA"))->AsString()});
            q.Close();
        }
        // Banks go before branches, so an account name recomposed for a branch already contains
        // the new bank name.
        if (!IsBrofOnly) {
            for (int i = 0; i < LK_ImpCpnyList->Count(); ++i) {
                const auto& it = *static_cast<const TImpBankCpnyRec*>(LK_ImpCpnyList->ItemPtr(i));
                // Banks for which IsCode9900 answers true are not written even when selected; the
                // branch loop has no such test.
                if (!it.IS_SELECT || IsCode9900(it.BANK_CD))
                    continue;
                if (ShowProgress)
                    StepProgress();
                TBankCpnyRec r;
                r.BANK_CD = it.BANK_CD;
                std::copy(std::begin(it.BANK_CO_NM), std::end(it.BANK_CO_NM), r.BANK_CO_NM);
                std::copy(std::begin(it.BANK_CO_KANA), std::end(it.BANK_CO_KANA), r.BANK_CO_KANA);
                // Built like the values the writers store, so equal names mean that an UPDATE
                // would change nothing.
                const TNames names{BankFixed(r.BANK_CO_NM, 20), BankFixed(r.BANK_CO_KANA, 15)};
                const auto held = cpnyHeld.constFind(r.BANK_CD);
                // New codes are inserted, changed names updated, equal ones passed over, which
                // also spares the search for affected accounts.
                if (held == cpnyHeld.cend())
                    Insert_BANKCPNY_ImpTxt(r);
                else if (*held != names)
                    Update_BANKCPNY_ImpTxt(r);
                // Keeps the table contents known here current. held is not used past this point,
                // because an insert can invalidate iterators into the hash.
                cpnyHeld.insert(r.BANK_CD, names);
            }
        }
        for (int i = 0; i < LK_ImpBrofList->Count(); ++i) {
            const auto& it = *static_cast<const TImpBankBrofRec*>(LK_ImpBrofList->ItemPtr(i));
            if (!it.IS_SELECT)
                continue;
            if (ShowProgress)
                StepProgress();
            TBankBrofRec r;
            r.BANK_CD = it.BANK_CD;
            r.BANK_BO_CD = it.BANK_BO_CD;
            std::copy(std::begin(it.BANK_BO_NM), std::end(it.BANK_BO_NM), r.BANK_BO_NM);
            std::copy(std::begin(it.BANK_BO_KANA), std::end(it.BANK_BO_KANA), r.BANK_BO_KANA);
            const TNames names{BankFixed(r.BANK_BO_NM, 20), BankFixed(r.BANK_BO_KANA, 15)};
            const qint64 key = brofKey(r.BANK_CD, r.BANK_BO_CD);
            // The same choice as for banks, with the pair as key: insert, update or leave alone.
            const auto held = brofHeld.constFind(key);
            if (held == brofHeld.cend())
                Insert_BANKBROF_ImpTxt(r);
            else if (*held != names)
                Update_BANKBROF_ImpTxt(r);
            brofHeld.insert(key, names);
        }
        // A list import neither marks the masters as changed nor writes an
        // operation-log record (the single-row writers do both).
        conn->Commit();
    } catch (const std::exception& E) {
        // Closed ahead of the error handling, so the progress window does not stand over the error
        // box.
        if (ShowProgress)
            CloseProgressMessage();
        progress.On = false;
        // The connection goes along so that the open transaction can be dealt with; false tells
        // the caller that the import did not go through.
        if (DMQB_MASTER)
            DMQB_MASTER->Exception_Transaction(E, conn);
        else
            ShowMasterDbError(conn, E, 0, 0);
        return false;
    }
    if (ShowProgress)
        CloseProgressMessage();
    progress.On = false;
    // Shown after the commit, so the transaction is not held open until the user confirms.
    InfoMessage(QStringLiteral("ファイルからの取り込み処理が終了しました。"));
    return true;
}
