#pragma once
// TFMQBPRLink: "担当部門一覧表", for each access group (LINK_CD of
// QB_LINKMSTR) a main page telling which of the seven kinds of master data
// the group reaches only in part, then for every such kind the codes and
// names it may reach, 80 a page in two columns of 40 rows. The print rows
// are laid out in full before the print (qrpBaseBeforePrint), so a preview
// followed by a print gives the same pages and Get_TotalPage can count them
// the same way.
#include "report/QBPR_0xx.h"

#include <QString>
#include <QStringList>
#include <vector>

class TFDQuery;

// The data kinds in print order.
enum TKndPrintMstr { kpmClss = 0, kpmTant = 1, kpmToku = 2, kpmSire = 3, kpmCate = 4, kpmGdgr = 5, kpmGods = 6 };

class TFMQBPRLink : public TFMQBPR_033 {
public:
    explicit TFMQBPRLink(TComponent* AOwner = nullptr);
    ~TFMQBPRLink() override;

    // LK_IsAllPrint: every group (LINK_CD > -1, DSP_ORDER order), else only
    // the group LK_LinkCD. 3 when the print was cancelled, else 13.
    Word Execute(bool LK_IsAllPrint, int LK_LinkCD);
    // The number of pages the same print will have.
    int Get_TotalPage(bool LK_IsAllPrint, int LK_LinkCD);

    // An item of a group: code text (at most 16) and name (at most 32).
    struct TItem {
        TKndPrintMstr Knd = kpmClss;
        QString Code;
        QString Name;
    };
    // A print row: a main-page row (IsMain, Knd its row) or an item row
    // with its left and right item.
    struct TDispRow {
        bool IsMain = false;
        int GroupIdx = 0;
        TKndPrintMstr Knd = kpmClss;
        int RowNo = 0;
        bool NewPage = false;
        int KndPage = 0;
        int KndPageCnt = 0;
        QString LCode, LName, RCode, RName;
    };
    struct TGroup {
        int LinkCd = 0;
        QString LinkNm;
        bool IsLimit[7] = {};
        int CntData[7] = {};
    };

    // The kind word ("部門" ... "商品"; the category name for kpmCate).
    QString KindWord(TKndPrintMstr Knd) const;

    // ---- components ----
    TssQRLabel* qlblSubTitle;
    TssQRLabel* qlblLinkNm;
    TssQRLabel* qlblRow_T;
    TssQRLabel* qlblDataNm_T;
    TssQRLabel* qlblLimit_T;
    TssQRLabel* qlblBiko_T;
    TssQRLabel* qlblLeft_T;
    TssQRLabel* qlblRight_T;
    TssQRShape* qshpTitleLine;
    TssQRBand* DetailBand1;
    TssQRLabel* qlblRow;
    TssQRLabel* qlblDataNm;
    TssQRLabel* qlblLimit;
    TssQRLabel* qlblBiko;
    TssQRLabel* qlblLCode;
    TssQRLabel* qlblLName;
    TssQRLabel* qlblRCode;
    TssQRLabel* qlblRName;
    TssQRShape* qshpLine;
    TFDQuery* qryLink;
    TFDQuery* qryData;

    // ---- handlers ----
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void qrpBaseNeedData(TObject* Sender, bool& MoreData);
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void DetailBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

    // Every printed row as "group|kind|row|left code|left name|right code|
    // right name" (main rows: "group|M|row|data name|mark|remark").
    QStringList PrintedRows;

private:
    void InitLinkList();
    // Reads the groups and their items and lays out FDispList.
    void MakeDispList();
    void ReadItems(TGroup& G, TKndPrintMstr Knd);

    Word wkRet = 0;
    bool FIsAllPrint = true;
    int FLinkCD = 0;
    QString FCateMstrNm;
    std::vector<TGroup> FGroups;
    std::vector<TItem> FDataList;
    std::vector<TDispRow> FDispList;
    int FDspIndex = 0;
    bool FIsMainPage = false;
};
