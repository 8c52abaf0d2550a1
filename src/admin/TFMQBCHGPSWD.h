#pragma once
// TFMQBCHGPSWD: "パスワードの変更", the logged-in user replaces the password.
// Opened from the main menu's password entry and from the login when the
// password expired, must be changed, or is about to expire and the user
// agrees. The rules (length, mixed character kinds, no reuse) are the
// internal-control model's (TCICManager::UserPWChange); the dialog collects
// the current and the new password twice, enforces the re-change stop on
// the menu route, runs the change in a transaction of the company
// connection and writes the operation log (process kind 5).
//
// Refusals are error boxes 840-845 and keep the dialog open. A change whose
// store failed is rolled back, the user's in-memory values are put back,
// and the dialog says so and stays open.
#include "admin/ssCmnInternalCtrl.h"
#include "shell/TFMWGPR_031.h"

class TssLabel;
class TssPanel;
class TssMaskEdit;
class TssMemo;
class TssButton;
class TDMInternalControl;

class TFMQBCHGPSWD : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBCHGPSWD(TComponent* AOwner = nullptr);
    ~TFMQBCHGPSWD() override;

    // wkUser: the user whose password is changed (not owned; the manager's
    // LoginUser); IsCallFullMenu: true from the main menu (the re-change
    // stop applies), false from the login. True when the password was
    // changed.
    bool Execute(TCICUser* wkUser, bool IsCallFullMenu);

    // One record of the server-side operation log in its own transaction on
    // the data module's log connection (DBCom, else the company connection)
    // through TSingleton::GetCICManagerCOM()->WriteLog. DataModule: the log
    // module; UserID, MenuSeq, ProcKind, Note, Time: the record; Obj: the
    // company code. False (after the exception box) when it failed.
    static bool WriteOperationLog(TDMInternalControl* DataModule, const QString& UserID, int MenuSeq, int ProcKind,
                                  const QString& Note, double Time, int Obj);

    // The digest (TCICManager::GetHash) of the new password after a
    // successful change, for the login's hand-over; empty otherwise.
    QString NewPasswordDigest() const { return FNewDigest; }

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The manager's policy events, bound while the dialog is shown.
    void OnPWChgOldPWWrong();
    void OnPWChgNewPWNotPolicy(CicPWErr PWErr);

    TssLabel* lblUserID = nullptr;
    TssPanel* pnlUserID_URA = nullptr;
    TssPanel* pnlUserID = nullptr;
    TssLabel* lblOldPswd = nullptr;
    TssMaskEdit* medOldPswd = nullptr;
    TssLabel* lblNewPswd1 = nullptr;
    TssMaskEdit* medNewPswd1 = nullptr;
    TssLabel* lblNewPswd2 = nullptr;
    TssMaskEdit* medNewPswd2 = nullptr;
    TssLabel* lblNote = nullptr;
    TssPanel* pnlMemo = nullptr;
    TssMemo* memWarn = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    void btnOKClick();

private:
    TCICManager* FMgr = nullptr;
    TCICUser* FUser = nullptr;
    bool FbChanged = false;
    QString FsOldPW;
    QString FsNewPW1;
    QString FsNewPW2;
    QString FNewDigest;
    // A policy event answered the last change.
    bool FRefused = false;
};

// The most characters a password may have: the password edits of this
// dialog take this many, and so does the login's password field.
constexpr int QB_PASSWORD_MAXLEN = 20;
