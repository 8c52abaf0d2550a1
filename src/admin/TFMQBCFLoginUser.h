#pragma once
// TFMQBCFLoginUser: "接続ユーザ情報の確認", who is logged in to the open
// company right now. It lists the login marks that the login writes into
// QB_PSWDMSTR (user, computer, logon name), so that an administrator sees
// which computers must leave before an exclusive business (monthly update,
// data import, conversion) can start. The list is read again on activation,
// on F5 and every 10 seconds while the screen is shown.
//
// Opened from the main menu and from the window of logged-in users
// (TDMQB_LOCK::IsAnyOneLogin); the caller creates it, calls Execute and
// frees it.
#include "shell/TFMWGPR_031.h"

class TssLabel;
class TssDBGrid;
class TssButton;
class TDataSource;
class TFDQuery;
class TTimer;

class TFMQBCFLoginUser : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBCFLoginUser(TComponent* AOwner = nullptr);
    ~TFMQBCFLoginUser() override;

    // Enables the timer and shows the screen modally.
    void Execute();

    // Number of rows shown by the last refresh.
    int UserCount() const { return FUserCount; }
    // Closes and re-reads the list and sets the count label.
    void RefreshUserList();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TssLabel* ssLabel1 = nullptr;
    TssLabel* LblUserCnt = nullptr;
    TssDBGrid* dbgUser = nullptr;
    TDataSource* srcUser = nullptr;
    TFDQuery* qryUser = nullptr;
    TTimer* timUser = nullptr;
    TssButton* btnReload = nullptr;
    TssButton* btnClose = nullptr;

private:
    int FUserCount = 0;
    bool FCloudLayoutDone = false;
};
