#pragma once
// TFMQBIPPSWD: "パスワードの入力", the login of the opened company. It decides
// who works in the company and fills the session record TLK_EXEINFO (user,
// staff link, role, ExecParams 5, the three menu-rights lists that
// CanUseMenu / CanUpdateMenu / CanOutputMenu test). On the way it removes
// this computer's stale lock rows, refuses to start while another user runs
// an exclusive business, checks the password through the internal-control
// manager (lock-out, stopped user, expiry, forced change; the manager's
// events come back to this screen), writes the operation log, and in the
// server edition records the login in the user's QB_PSWDMSTR row.
//
// Routes (each answers 13 entered, 3 not entered; the caller ends the
// program on 3):
//   Execute   main program and company change
//   Execute2  command-line user and one-time password (no start step uses it)
//   Execute3  peer program
//   Execute4  the built-in administrator (no start step uses it)
// The caller creates the form, calls one route and frees the form.
//
// Safe forms kept throughout (each differs from the older program):
// - A login by handed-over credentials (launcher, command line, peer) keeps
//   the manager's access checks (lock-out, stopped user, operating hours),
//   and counts and logs its failures; it asks for no password change. The
//   handed-over digest is dropped once the login ends
//   (ExecParams 6 is emptied, nothing keeps it for the run).
// - The password field takes as many characters as the password change
//   allows (QB_PASSWORD_MAXLEN) in every edition.
// - Program variants get no password-less entry; the built-in administrator
//   must give the password of its setting (and change the delivered one).
// - A login registration that fails on a database error fails the login,
//   with the error's message.
#include "shell/TFMWGPR_031.h"

#include <QString>

class TssPanel;
class TssLabel;
class TssComboBox;
class TssEdit;
class TssMaskEdit;
class TssButton;
class TFDQuery;
class TCICManager;
class TCICUser;
class QLabel;
using TDateTime = double;

// Fills the three rights lists of the session record from QB_MENUAUTH of
// the role AuthSeq on the company connection (what a login gives the
// session).
void LoadRoleMenuRights(int AuthSeq);

class TFMQBIPPSWD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPPSWD(TComponent* AOwner = nullptr);
    ~TFMQBIPPSWD() override;

    Word Execute();
    Word Execute2();
    Word Execute3();
    Word Execute4();

    // Fills the three rights lists of the session record from QB_MENUAUTH of
    // the role iAuthSeq.
    void MakeMenuIdList(int iAuthSeq);

    // 0 when UserID is a user of qryPswd whose stored hash matches Digest
    // (an MD5 digest), is not disabled and may start; 1 unknown or blank
    // id, 2 wrong digest, 3 disabled (AUTH_SEQ -2), 4 no start right.
    int CheckUserHash(const QString& UserID, const QString& Digest);
    // A user of the list: not empty, not "会計事務所", AUTH_SEQ above -1.
    bool IsSelectableUser(const QString& UserID);
    // The last user of this computer (edition 4: LAST_COMPUTER_NM; else
    // qbmain.INI "LastUserID" of the company), when selectable.
    QString GetLastUserID();
    // Records the login mark (edition 4 outside the demo environment); true
    // when the login may go on.
    bool RegisterLogin();
    // "【ユーザ情報を設定可能なユーザ】…" with at most 10 masked ids.
    QString MakeAdminUserList();
    // "ab**ef" / full-width "Ａ**Ｃ" (the first characters partly hidden).
    static QString MaskUserID(const QString& UserID);

    // The result so far (3 until a login succeeds).
    Word SvResult() const { return FSvResult; }
    // The user field of the current mode.
    QString UserFieldText() const;
    void SetUserFieldText(const QString& Value);
    bool IsCombBox() const { return FIsCombBox; }

    // ---- handlers ----
    void btnOKClick();
    void btnCancelClick();
    void cbxUserNameChange();
    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // ---- the manager's login events ----
    void OnLoginLockOut();
    void OnLoginPWWrong();
    void OnLoginPWTimeLimit(int ChgStat, bool& PWChenged);
    void OnLoginPWTimeLimitNotify(TDateTime TimeLimit);

    // ---- components ----
    TssPanel* pnlbase = nullptr;
    TssPanel* pnlTradenm = nullptr;
    TssLabel* lblUserName = nullptr;
    TssLabel* lblPassWord = nullptr;
    TssComboBox* cbxUserName = nullptr;
    TssEdit* edtUserName = nullptr;
    TssMaskEdit* medPassword = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TssPanel* pnlMsg = nullptr;
    QLabel* imgHeart = nullptr;
    TssLabel* lblMessage = nullptr;
    TFDQuery* qryPswd = nullptr;
    TFDQuery* qryWork = nullptr;

private:
    // How btnOKClick checks the user: typed in the dialog, or silently from
    // handed-over credentials (launcher, command line, peer), or the
    // built-in administrator.
    enum TLoginMode { lmDialog, lmSilent, lmAdmin };

    Word FSvResult = 3;
    QString sOldValue;
    bool IsUsePass = true;
    bool bIsMenuLock = false;
    bool FIsCombBox = true;
    TCICManager* FMgr = nullptr;
    TDateTime dtSV = 0;
    bool FDialogShown = false;
    // The digest of the password or the handed-over one; emptied when the
    // login no longer needs it.
    QString FPasswordHash;
    TLoginMode FMode = lmDialog;
    bool FOldPre2016 = false;

    void PrepareUserQuery();
    void OpenUserQuery();
    bool LocateUser(const QString& UserID);
    bool HasStartRight();
    bool RoleHasMenu(int AuthSeq, const QString& MenuID);
    // The four (cloud: five) exclusive-business lock ids; true after the
    // error when one is held.
    bool ExclusiveBusinessBlocks(bool WithConvert);
    bool CheckExclusiveBusiness(QString& Business);
    void ReadLauncherUser(QString& UserID, QString& Digest);
    void SaveLauncherUser(const QString& UserID);
    void FillUserList();
    void WriteLoginLog(const QString& UserID, int ProcKind, TDateTime Time);
    void BindManagerEvents();
    int ReadIsUsePass();
    Word ExecuteCloud();
    Word RunSilent(const QString& UserID, const QString& Digest);
    Word ShowDialog(const QString& UserID);
    void FinishRoute();
    void AdminOKClick();
    void FocusUserField();
    QWidget* UserField() const;
    void StoreLastComputer(const QString& UserID);
};
