#pragma once
// TFMQBPRMenuAuth: "業務範囲一覧表", for each role the rights (use, update,
// print) on every menu, 40 menus a page, and a page of the cross-menu
// rights (slip correction from the inquiry screens, documents printed with
// the slip). The print rows are laid out in full before each run, so a
// preview followed by a print gives the same pages.
//
// TQBPRMenuRow and the row band are shared with the search-pattern list,
// which prints the same menu tree with one mark.
#include "report/QBPR_0xx.h"

#include "admin/ssCmnInternalCtrl.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class TCICMenu;
class TCICMenuCtrl;
class TCICRoleCtrl;
class TCICRole;

// One printed row of a menu list (or of a pattern's main page).
struct TQBPRMenuRow {
    int OwnerIdx = 0;       // the role / pattern
    bool NewPage = false;   // the row starts a page
    int Layout = 0;         // 0 menus, 1 cross menus, 2 pattern main page
    QString SubTitle;       // sub-title of the page the row starts
    QString RowNo;
    QString Mark1;          // use mark / the pattern's mark
    QString Name;           // indented menu name, or item text
    QString Mark2;          // update mark / setting text
    QString Mark3;          // print mark
    bool Gothic = true;     // "ＭＳ ゴシック", else "ＭＳ 明朝"
    bool Silver = false;    // grey background
    int Line = 1;           // line under the row: 0 none, 1 solid, 2 dotted
    // The cross-menu page: the update marks of the slips, then the print
    // marks of the two documents.
    QStringList CrossMarks;
};

class TFMQBPRMenuAuth : public TFMQBPR_033 {
public:
    explicit TFMQBPRMenuAuth(TComponent* AOwner = nullptr);
    ~TFMQBPRMenuAuth() override;

    // LK_IsAllPrint: every role in the role controller's order, else only
    // the role number LK_AuthSeq. 3 when the print was cancelled, else 13.
    Word Execute(bool LK_IsAllPrint, int LK_AuthSeq);
    // (pages per role + 1) x roles, or pages per role + 1 for one role.
    int Get_TotalPage(bool LK_IsAllPrint, int LK_AuthSeq);

    // ---- shared with the search-pattern list ----
    // "○", "×", "△".
    static QString MarkText(CicMenuChkStat Stat);
    // The menu's row name: "%2D %S" of number and name (the name alone for a
    // number <= 0), one blank per indent level before it.
    static QString MenuRowName(TCICMenu* Menu);
    // The sequences of "GR_CROSS" and of the menus under it (empty without
    // such a menu), read from QB_MENUMSTR.
    static std::vector<int> ReadCrossMenuList(TFDQuery* Query);
    // Fills the row's font, background and line from the menu at Idx of
    // MenuCtrl (Idx + 1 the next menu).
    static void SetMenuRowStyle(TQBPRMenuRow& Row, TCICMenuCtrl* MenuCtrl, int Idx);
    // The row font of a label: "ＭＳ ゴシック" (Gothic), else "ＭＳ 明朝".
    static void SetRowFont(TssQRLabel* L, bool Gothic);
    // Puts a row's look on the row band: every label of the row (row
    // number, marks, name) in the row's font, the grey background and the
    // line under the row.
    static void ShowRowStyle(const TQBPRMenuRow& Row, std::initializer_list<TssQRLabel*> Labels, TssQRShape* Back,
                             TssQRShape* Line);
    // Menus outside the cross list / 40, rounded up.
    static int MenuPageCount(TCICMenuCtrl* MenuCtrl, const std::vector<int>& CrossMenuList);

    // ---- components ----
    TssQRLabel* qlblSubTitle;
    TssQRLabel* qlblAuthNm;
    TssQRLabel* qlblRow_T;
    TssQRLabel* qlblMenu_T;
    TssQRLabel* qlblWrite_T;
    TssQRLabel* qlblOutput_T;
    TssQRShape* qshpTitleLine;
    TssQRBand* DetailBand1;
    TssQRShape* qshpBack;
    TssQRLabel* qlblRow;
    TssQRLabel* qlblRead;
    TssQRLabel* qlblMenuNm;
    TssQRLabel* qlblWrite;
    TssQRLabel* qlblOutput;
    TssQRShape* qshpLine;
    std::vector<TssQRLabel*> Legend;   // four legend lines
    // The frames of the cross-menu page, on the page itself: the slips
    // corrected from the inquiry screens and the documents printed with the
    // slip, each a frame with its column title, names, marks and lines.
    TssQRLabel* qlblCrossSlip_H;
    TssQRShape* qshpCrossSlipFrame;
    TssQRLabel* qlblCrossSlip_T;
    TssQRShape* qshpCrossSlipTitleLine;
    TssQRShape* qshpCrossSlipDivider;
    std::vector<TssQRLabel*> qlblCrossSlipNm;   // seven slip kinds
    std::vector<TssQRLabel*> qlblCrossSlipMark;
    std::vector<TssQRShape*> qshpCrossSlipLine; // under the first six
    TssQRLabel* qlblCrossDoc_H;
    TssQRShape* qshpCrossDocFrame;
    TssQRLabel* qlblCrossDoc_T;
    TssQRShape* qshpCrossDocTitleLine;
    TssQRShape* qshpCrossDocDivider;
    std::vector<TssQRLabel*> qlblCrossDocNm;    // two documents
    std::vector<TssQRLabel*> qlblCrossDocMark;
    TssQRShape* qshpCrossDocLine;
    // The slip kinds the cross-menu page shows: seven in edition 4, four in
    // edition 2.
    int CrossSlipCount() const { return FCrossSlipCnt; }
    TFDQuery* qryCross;

    // ---- handlers ----
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;
    void qrpBaseNeedData(TObject* Sender, bool& MoreData);
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;
    void DetailBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

    // Every printed row as "role|row|use|name|update|print".
    QStringList PrintedRows;
    // The print rows of the last layout.
    const std::vector<TQBPRMenuRow>& DispRows() const { return FRows; }

private:
    void InitMenuAuth();
    void MakeDispList();
    // The roles to print, in order.
    std::vector<TCICRole*> Roles();

    Word wkRet = 0;
    bool FIsAllPrint = true;
    int FAuthSeq = 0;
    TCICRoleCtrl* FRoleCtrl = nullptr;
    TCICMenuCtrl* FMenuCtrl = nullptr;
    std::vector<int> FCrossMenuList;
    bool FCrossRead = false;
    std::vector<TCICRole*> FRoleList;
    std::vector<TQBPRMenuRow> FRows;
    int FRowIdx = 0;
    bool FIsCrossLayout = false;
    int FCrossSlipCnt = 7;
    // Every printable of the cross-menu frames, and those the edition shows.
    std::vector<TssQRPrintable*> FCrossBlock;
    std::vector<TssQRPrintable*> FCrossShown;
};
