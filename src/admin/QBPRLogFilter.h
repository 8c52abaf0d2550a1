#pragma once
// TFMQBPRLogFilter: "ログの検索条件一覧表", the conditions of each log search
// pattern on a main page (user, computer, menus, process kinds, details)
// and, for a pattern that names menus, the menu tree with a mark for every
// menu searched ("○"), not searched ("×") or searched in part ("△").
#include "admin/QBPRMenuAuth.h"

#include <QList>
#include <QPair>

class TCICLogFilterCtrl;
class TCICLogFilter;

class TFMQBPRLogFilter : public TFMQBPR_033 {
public:
    explicit TFMQBPRLogFilter(TComponent* AOwner = nullptr);
    ~TFMQBPRLogFilter() override;

    // LK_IsAllPrint: every pattern in the controller's order, else only the
    // pattern number LK_FilterSeq. 3 when the print was cancelled, else 13.
    Word Execute(bool LK_IsAllPrint, int LK_FilterSeq);
    // 1 per pattern plus the menu pages of each pattern with a menu condition.
    int Get_TotalPage(bool LK_IsAllPrint, int LK_FilterSeq);

    // The process kinds of the list (code, name): 1-9, 12, 13, 16-20 (the
    // cloud edition leaves out 2, 4, 5, 19 and 20).
    const QList<QPair<int, QString>>& ProcKinds() const { return FProcKinds; }

    // ---- components ----
    TssQRLabel* qlblSubTitle;
    TssQRLabel* lblFilterNm;
    TssQRLabel* qlblRow_T;
    TssQRLabel* qlblItem_T;
    TssQRLabel* qlblValue_T;
    TssQRLabel* qlblMenu_T;
    TssQRShape* qshpTitleLine;
    TssQRBand* DetailBand1;
    TssQRShape* qshpBack;
    TssQRLabel* qlblRow;
    TssQRLabel* qlblItem;
    TssQRLabel* qlblValue;
    TssQRLabel* qlblMark;
    TssQRLabel* qlblMenuNm;
    TssQRShape* qshpLine;
    std::vector<TssQRLabel*> Legend;   // three legend lines of the menu pages
    TFDQuery* qryProc;
    TFDQuery* qryCross;

    // ---- handlers ----
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void qrpBaseNeedData(TObject* Sender, bool& MoreData);
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void DetailBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

    // Every printed row as "pattern|row|mark|name|value".
    QStringList PrintedRows;

private:
    void InitLogFilter();
    void MakeDispList();
    std::vector<TCICLogFilter*> Filters();

    Word wkRet = 0;
    bool FIsAllPrint = true;
    int FFilterSeq = 0;
    TCICLogFilterCtrl* FFilterCtrl = nullptr;
    TCICMenuCtrl* FMenuCtrl = nullptr;
    std::vector<int> FCrossMenuList;
    bool FInitDone = false;
    QList<QPair<int, QString>> FProcKinds;
    std::vector<TCICLogFilter*> FFilterList;
    std::vector<TQBPRMenuRow> FRows;
    int FRowIdx = 0;
    bool FIsMainLayout = false;
};
