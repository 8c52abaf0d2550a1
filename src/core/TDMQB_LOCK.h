#pragma once
// TDMQB_LOCK: the lock rows between workstations. A lock is taken by
// inserting its row; a unique-key violation means another holder has it,
// whose row is read back so that the message can name the user, computer
// and business.
//   QB_LOCKMENU  a menu (or lock id) open on a computer for a user
//   QB_LOCKCSTM  a customer or supplier in use by a menu (one holder; its
//                further menus have rows beside the holder's)
//   QB_LOCKAGE   one partner's due-date bucket in use
//   QB_LOCKDUMY  the serialising row a writer updates inside its transaction
// plus the login marks of QB_LOGINMARK, one per session, with the
// exclusive business the session runs (LOCK_MENU).
//
// Every lock row belongs to the session (the attachment) that wrote it,
// as the login marks do: the same user's second workstation on the same
// computer is another holder, and a row whose session is gone (a
// workstation killed, its connection dropped) is freed when a guard, a
// lock or a login meets it. COMPUTER_NM and USER_ID of a row name the
// holder in the messages; they no longer tell whose row it is.
//
// Lock rows are real only in the server edition (TLK_EXEINFO.Edition 4)
// outside the demonstration environment (IsLockActive). Elsewhere the tests
// answer "free" (False), the writers write nothing and answer success
// (True) and the lock messages stay silent (False). IsAnyOneLogin,
// LockErrorMessage_Menu and LockErrorMessage_Age act in every edition.
// One global, DMQB_LOCK, created with the connection.
#include "util/TDM_001.h"

#include <QList>
#include <QVariantList>
#include <QString>
#include <functional>

class TFDConnection;

// Text fields of the lock records: 20 characters and the terminating zero.
constexpr int LOCK_TEXT_LEN = 20;
using TLockText = char16_t[LOCK_TEXT_LEN + 1];

// A partner lock.
struct TLOCK_CSTM {
    int IS_TOKUISAKI = 0; // 1 customer, 0 supplier
    int CSTM_CD = 0;
    TLockText COMPUTER_NM = {};
    TLockText USER_ID = {};
    TLockText LOCK_MENU = {}; // stored as MENU_ID
    // Of a holder read back: the row is this workstation's own session's.
    bool IS_OWN = false;
};

// A due-date lock: one partner's payments or receipts due on one day.
struct TLOCK_AGE {
    int IS_TOKUISAKI = 0; // 1 customer, 0 supplier
    int CSTM_CD = 0;
    int RCV_PAY_YOTEI_YMD = 0; // yyyymmdd
    TLockText COMPUTER_NM = {};
    TLockText USER_ID = {};
    TLockText LOCK_MENU = {}; // stored as MENU_ID
    // Of a holder read back: the row is this workstation's own session's.
    bool IS_OWN = false;
};

// The text of a record field, up to its terminating zero.
QString LockTextToStr(const TLockText& Field);
// Fills a record field: zero-filled, at most 20 characters of Text.
void SetLockText(TLockText& Field, const QString& Text);

// Groups of menus for IsNowLocked; combine them with '|'.
enum TLockCheckType : unsigned {
    lcDenpyo = 1,  // slip entry and the slip businesses
    lcSeikyu = 2,  // invoices
    lcMotocho = 4, // ledgers
    lcGoods = 8    // goods businesses
};
using TLockCheckTypes = unsigned;

// How the lock messages reach the user: an information box (the answer is
// ignored) or a question with Yes and No (true for Yes). Tests install
// their own to read the texts and answer; an empty function restores the
// message dialog of the control library.
enum class TLockMessageKind { Info, YesNo };
using TLockMessageFunc = std::function<bool(TLockMessageKind Kind, const QString& Msg)>;
void SetLockMessageFunc(TLockMessageFunc Func);

// The window of logged-in users that IsAnyOneLogin shows (its button opens
// the list of connected users); the program installs it at start-up. The
// function gets the user IsAnyOneLogin was asked for.
using TAnyoneLoginShowFunc = std::function<void(const QString& User)>;
TAnyoneLoginShowFunc SetAnyoneLoginShowFunc(TAnyoneLoginShowFunc Func);

class TDMQB_LOCK : public TDM_001 {
public:
    explicit TDMQB_LOCK(TComponent* AOwner = nullptr);
    ~TDMQB_LOCK() override;

    // The connection the module works on: the one given to SetConnection,
    // else the company connection (DMConnectionName()).
    TFDConnection* Connection() const;
    // A connection of its own (a second workstation in tests, a worker
    // thread); nullptr goes back to the company connection.
    void SetConnection(TFDConnection* Conn) { FConnection = Conn; }

    // Whether lock rows are real: edition 4 outside the demonstration
    // environment.
    static bool IsLockActive();
    // While one lives, IsLockActive answers as it did when it was made
    // (the answer reads a settings file): a store asks it once, and its
    // locks and unlocks agree.
    class TActiveScope {
    public:
        TActiveScope();
        ~TActiveScope();
        TActiveScope(const TActiveScope&) = delete;
        TActiveScope& operator=(const TActiveScope&) = delete;

    private:
        int FSaved;
    };

    // --- serialising row ---
    // Lock_NO: the QB_LOCKDUMY row; id: the menu id; Computer, User: the
    // holder. Updates the row inside the caller's transaction (inserting it
    // when missing), so that a second writer waits until the first ends.
    // False on any database error.
    bool LockDummy(int Lock_NO, const QString& id, const QString& Computer, const QString& User);
    // The same inside a store's transaction on C, which the caller opened:
    // while another computer holds the row, C is rolled back (no question
    // while a transaction is open) and Question asked with Yes and No, Yes
    // the default; Yes opens the transaction again and tries once more.
    // True with the row taken and the transaction open; false when the
    // user said No, with no transaction of the caller's left open.
    bool TakeDummyOrAsk(TFDConnection* C, int RecNo, const QString& MenuID, const QString& Computer,
                        const QString& User, const QString& Question);

    // --- partner and due-date locks ---
    // Takes the partner row: a free row (MENU_ID empty, left by a store) is
    // taken over in place, and so is a row whose session is gone; else the
    // row is inserted. When this workstation (its session) holds the
    // partner already under another menu, the menu gets a row of its own
    // beside that one (LOCK_SUB above 0): the partner stays held while
    // either menu holds it. True when taken, or when this session holds it
    // under the menu already. False when another holds it: holder gets
    // that row. Other database errors propagate. A free row counts as no
    // lock for every reader.
    bool LockCstm(const TLOCK_CSTM& rec, TLOCK_CSTM& holder);
    // Frees the partner rows a store took inside its transaction, in place
    // (MENU_ID empty): the next store of the partner takes the same row
    // again without writing its keys. Only rows still held by this session
    // under the record's menu are freed; a partner this session holds under
    // another menu too stays held by it. Errors propagate (the store then
    // rolls back).
    void FreeCstmLocks(const QList<TLOCK_CSTM>& Recs);
    // The same on QB_LOCKAGE, keyed by side, partner and date. A row whose session
    // is gone is freed and the lock taken; any other row found refuses
    // (False with the holder), also this session's own (holder.IS_OWN):
    // the callers decide whether their own row of another menu counts.
    bool LockAge(const TLOCK_AGE& rec, TLOCK_AGE& holder);

    // Unlocks: only this session's rows go, whatever computer and user
    // they name (the same user's other workstation keeps its own), and of
    // a partner only the menu's own (this session's other menus keep
    // holding it); database errors are swallowed and answer False.
    // The row of that partner and menu.
    bool UnLockCstm(const TLOCK_CSTM& rec);
    // Every partner lock of the menu id (Computer, User: this workstation).
    bool UnLockCstm_MENU(const QString& id, const QString& Computer, const QString& User);
    // Every partner lock of this workstation (Computer: its name).
    bool UnLockCstmComputer(const QString& Computer);
    // The row of that side, partner, date and menu.
    bool UnLockAge(const TLOCK_AGE& rec);
    // Every due-date lock of the menu id and the date (yyyymmdd).
    bool UnLockAge_YMD(const QString& id, int Ymd, const QString& Computer, const QString& User);
    // Every due-date lock of the menu id.
    bool UnLockAge_Menu(const QString& id, const QString& Computer, const QString& User);
    // The same for several menus in one statement.
    bool UnLockAge_Menus(const QStringList& ids, const QString& Computer, const QString& User);

    // --- messages ---
    // "得意先"/"仕入先" + code and name + "はユーザ%s(%s)が\n\r%s業務で使用中です。"
    // as information.
    void LockErrorMessage(const TLOCK_CSTM& holder);
    // The same text + "再試行しますか？" with Yes/No; True unless No.
    bool LockRetryMessage(const TLOCK_CSTM& holder);
    // User, Computer: the holder; MenuID: the menu (or lock id) it holds;
    // ProcName: what the caller wanted to do ("処理" when empty).
    void LockErrorMessage_Menu(const QString& User, const QString& Computer, const QString& MenuID,
                               const QString& ProcName);
    // holder: the due-date lock found; ProcName: what the caller wanted to do.
    void LockErrorMessage_Age(const TLOCK_AGE& holder, const QString& ProcName);
    // The same with "再度、実行しますか？" and Yes/No; True unless No.
    bool LockRetryMessage_Age(const TLOCK_AGE& holder, const QString& Business);

    // --- menu locks (QB_LOCKMENU) ---
    // menu: menu or lock id; Computer, User: the holder, as the messages
    // name it. False when the row cannot be inserted (this session has it
    // already).
    bool WriteLockMenu(const QString& menu, const QString& Computer, const QString& User);
    bool DeleteLockMenu(const QString& menu, const QString& Computer, const QString& User);
    // Deletes the menu locks of other sessions that have no live login mark.
    bool Clear_LOCKMENU_NotLogin();
    // Deletes this session's login mark and lock rows, then clears what
    // sessions that are gone left (ClearDeadLoginMarks); the same user's
    // other workstations keep theirs. In the cloud edition (one user, one
    // client) the rows go by user id. False on a database error.
    bool AllLockDelete(const QString& Computer, const QString& User);

    // Holder tests: True when another live session (the same user's other
    // workstation included) holds a row of the lock id; User and Computer
    // then get that row's values (empty when none). Rows of sessions that
    // are gone are freed. The tests raise database errors:
    // an unreadable lock table is no free lock.
    bool IsNowLogPtnToroku(QString& User, QString& Computer); // "LOGFLTRPTN"
    bool IsNowDspToku(QString& User, QString& Computer);      // "DSPTOKUMN"
    bool IsNowDspSire(QString& User, QString& Computer);      // "DSPSIREMN"
    bool IsNowFurikomi(QString& User, QString& Computer);     // "D2_3"
    bool IsNowJishaKoza(QString& User, QString& Computer);    // "JISKOZAMN"
    bool IsNowCstmKoza(QString& User, QString& Computer);     // "CSTMKOZAMN"
    bool IsNowFBRendo(QString& User, QString& Computer);      // "FBRENDOMN"
    bool IsNowTorikomi(QString& User, QString& Computer);     // "TORIKOMIMN"
    // Computer, User: this workstation. Journal creation ("I1_1", "I1_2")
    // open elsewhere.
    bool IsNowKWSlip(const QString& Computer, const QString& User);
    // Cloud edition: whether this computer's login mark of the session user
    // still exists (another PC's login replaces it). True elsewhere.
    bool IsExistsComputerName();

    // True, after LockErrorMessage_Menu with "処理", when another session
    // (the same computer's and user's included) holds a menu of the chosen
    // groups; the groups are
    // tried in the order slips, invoices, ledgers, goods.
    bool IsNowLocked(TLockCheckTypes Types);

    // --- login marks ---
    // Every login of the server edition leaves a mark of its own session
    // in QB_LOGINMARK: user, computer, logon name and the session's
    // attachment, so that several workstations of one user (or of one
    // computer) are each seen, and a mark whose attachment is gone (a
    // workstation that was killed) no longer counts and is cleared. The
    // mark also carries the exclusive business its session runs
    // (LOCK_MENU); the user row of QB_PSWDMSTR keeps the user's latest
    // computer.

    // True when a workstation other than this session is logged in;
    // Computer and User then get the first such mark. User names the
    // user asked for, which the window of logged-in users is given; it no
    // longer excludes that user's other workstations. With Show the window
    // of logged-in users is shown.
    bool IsAnyOneLogin(QString& Computer, QString& User, bool Show);
    // A live login mark.
    struct TLoginMark {
        QString User;
        QString Computer;
        QString Logon;
    };
    // The live marks in the order of the users' DSP_ORDER and their login
    // times; this session's own mark only with IncludeOwn.
    QList<TLoginMark> LoginMarks(bool IncludeOwn = false);
    // The query of the live marks (USER_ID, COMPUTER_NM, WIN_LOGON_NM, and
    // IS_OWN 1 for this session's own mark) in that order, for the screens that bind it; Named leaves out the
    // password-free user (empty USER_ID).
    static QString LoginMarkSql(bool IncludeOwn, bool Named);
    // Writes this session's mark (the connection's attachment), replacing
    // an older mark of the session, inside the caller's transaction.
    // Raises on a database error.
    void WriteLoginMark(const QString& User, const QString& Computer, const QString& Logon, int Ymd, int Hms);
    // Whether User has a live mark on a computer other than Computer (the
    // user works elsewhere).
    bool IsUserLoggedInElsewhere(const QString& User, const QString& Computer);
    // Deletes the marks and lock rows whose session is gone, and empties the
    // login mark and exclusive business of the user rows without a live
    // mark. Raises on a database error.
    void ClearDeadLoginMarks();
    // id: lock id of an exclusive business. True when another live
    // workstation's login mark (the same user's included) has it as
    // LOCK_MENU; Computer and User get that mark's values. The marks of
    // sessions that are gone are cleared first.
    bool PSWDLockMenuCheck(const QString& id, QString& Computer, QString& User);
    // Sets LOCK_MENU of this session's login mark (empty clears it); User,
    // the session's user, names no row any more. False on a database error
    // or when this session has no login mark.
    bool UpdPSWDLockMenu(const QString& id, const QString& User);

    // --- the workstation's session across a closed connection ---
    // A workstation that closes its company connection for a while (a
    // backup, a database check) and opens it again is a new session to the
    // engine: its login mark and lock rows would look like those of a
    // workstation that is gone. What this session holds is read before the
    // connection closes (SaveSession) and given to the new session once it
    // is open again (ResumeSession): the others go on seeing this
    // workstation and what it has open. A row another workstation took
    // meanwhile stays that one's.
    struct TSessionRows {
        bool Has = false;
        QVariantList Mark; // USER_ID, COMPUTER_NM, WIN_LOGON_NM, LOGIN_DATE, LOGIN_TIME, LOCK_MENU
        QList<QVariantList> Menus, Cstms, Ages;
    };
    TSessionRows SaveSession();
    // Raises on a database error.
    void ResumeSession(const TSessionRows& Rows);

    // The display name of a menu or lock id, as the messages name it.
    static QString LockMenuName(const QString& MenuID);

private:
    TFDConnection* FConnection = nullptr;

    TFDConnection* Conn() const; // raises when there is no connection
    bool IsNowMenu(const QStringList& Menus, QString& User, QString& Computer);
    // Deletes the rows of Table whose session is gone; a failure leaves
    // them to the next one that meets them.
    void FreeDeadLocks(const char* Table);
    bool ShowLockMessage(TLockMessageKind Kind, const QString& Msg) const;
    QString PartnerText(int IsTokuisaki, int CstmCd) const;
};

extern TDMQB_LOCK* DMQB_LOCK;
