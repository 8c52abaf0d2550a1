#pragma once
// TFMQBPRUser: the lists of the registered users with role, access group
// and login state, on the ruled B4 landscape base: all users
// ("ユーザ情報一覧表"), by role ("業務範囲別ユーザ情報一覧表", a new page for
// every role) and by access group ("担当部門別ユーザ情報一覧表", a new page
// for every access group). Row numbers restart with each group.
#include "report/QBPR_0xx.h"

class TFDQuery;
class TCICManager;

enum TKndPRUser { kpuNomal = 0, kpuByAuth = 1, kpuByLink = 2 };

class TFMQBPRUser : public TFMQBPR_015 {
public:
    explicit TFMQBPRUser(TComponent* AOwner = nullptr);
    ~TFMQBPRUser() override;

    // Prints the list of the kind; 3 when the run was cancelled, else 13.
    Word Execute(TKndPRUser LK_KndPRUser);

    // ---- components ----
    TFDQuery* qryMain;
    TssQRLabel* qlblGroupNm;
    TssQRBand* ssQRBand1;
    TssQRLabel* qlblRow_T;
    TssQRLabel* qlblUserID_T;
    TssQRLabel* qlblAuth_T;
    TssQRLabel* qlblLink_T;
    TssQRLabel* qlblCantLogin_T;
    TssQRLabel* qlblLockOut_T;
    TssQRLabel* qlblChgDate_T;
    TssQRLabel* qlblForceChg_T;
    TssQRLabel* qlblForceChg_T2;
    TssQRShape* qshpV1;
    TssQRShape* qshpV2;
    TssQRShape* qshpV3;
    TssQRShape* qshpV4;
    TssQRLabel* qlblRow;
    TssQRLabel* qlblUserID;
    TssQRLabel* qlblAuth;
    TssQRLabel* qlblLink;
    TssQRLabel* qlblCantLogin;
    TssQRLabel* qlblLockOut;
    TssQRLabel* qlblChgDate;
    TssQRLabel* qlblForceChg;

    // ---- handlers ----
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void qrpBaseNeedData(TObject* Sender, bool& MoreData);
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void ssQRBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

    // The change text of a password change date (yyyymmdd) and time
    // (hhmmss00): era initial and "ze.zm.zd (hh:nn)"; empty for a date <= 0.
    static QString PasswordChangeText(int Ymd, int Hms);

    // Every printed row as "group|no|id|role|group name|stop|lock|change|force"
    // (the tests read what the bands were given).
    QStringList PrintedRows;

private:
    void InitUserList();
    void MakeUserListSql();
    int GetGroupSeq();

    Word wkRet = 0;
    TKndPRUser FKndPRUser = kpuNomal;
    int FRowCnt = 0;
    int FLastSeq = 0;
    TCICManager* FCICMgr = nullptr;
};
