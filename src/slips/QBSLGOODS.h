#pragma once
// TFMQBSLGOODS: "商品一覧", the modal list from which slip screens, the goods
// master and condition screens pick one goods (Execute) or up to 1000 goods
// (Execute2). It lists the goods of the owner's access group, by the kana
// row of their initials or by search conditions, and - opened for a
// customer or supplier - a history tab of that partner's past trades per
// goods. Unit prices are shown as the calling slip prices them (tax
// included or not, the customer's price rate).
//
// The code field takes a row number of the visible page (one or two
// digits, within the rows shown) or else a goods code; a code of digits is
// completed with leading zeros the way the goods master stores it.
//
// The screens the list opens from its buttons belong to other parts of the
// program and are reached through TQBSLGOODSHooks; a button whose screen
// is not there is not offered.
#include "masters/QBSLListParts.h"
#include "shell/TFMWGPR_091.h"

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class TssTabControl;
class TssStringGrid;
class TssButton;
class TStringList;

// The tab and search conditions a caller keeps between openings.
struct TQBSLGOODS_AP_Rec {
    int AP_TAB = 0; // 1 "全" .. 14 "検", 15 "履歴"; 0 nothing remembered
    QString AP_Name;
    QString AP_Kasira;
    int AP_GRCd = 0;
    QString AP_Code;
    QString AP_ECode;
    int AP_SireCd = 0;
    QString AP_Type;
};

class TFMQBSLGOODS;

// The screens of other parts the list opens; each answers its result key.
struct TQBSLGOODSHooks {
    // "条件検索": the goods search-condition dialog; the conditions are
    // handed in and, on 13, out.
    std::function<Word(TFMQBSLGOODS* List, TQBSLGOODS_AP_Rec& Conditions)> ConditionSearch;
    // "選択取消": the chosen goods (GOODS_SEQ texts), edited in place; 115
    // ends the selection.
    std::function<Word(TFMQBSLGOODS* List, QStringList& SeqList)> ReviewChosen;
    // "登録": the goods master opened with an empty code; Code comes back
    // as the goods shown last.
    std::function<Word(TFMQBSLGOODS* List, QString& Code)> RegisterGoods;
    // "印刷": the print conditions of the goods master list.
    std::function<Word(TFMQBSLGOODS* List)> PrintList;
};
TQBSLGOODSHooks& QBSLGOODSHooks();

class TFMQBSLGOODS : public TFMWGPR_091 {
    Q_OBJECT

public:
    explicit TFMQBSLGOODS(TComponent* AOwner = nullptr);
    ~TFMQBSLGOODS() override;

    // LK_ToriKbn "T" customer, "S" supplier, empty none; LK_InitDisp "R"
    // opens the history tab; LK_DispPrice "KOMI"/"NUKI"/empty. 13: LK_Code
    // is the chosen goods code; 115 ended without choosing; 121 "ﾌﾙﾒﾆｭｰ";
    // 0 closed otherwise.
    Word Execute(bool LK_IsRC, const QString& LK_ToriKbn, int LK_ToriCode, const QString& LK_InitDisp,
                 const QString& LK_DispPrice, QString& LK_Code);
    // Multiple choice of GOODS_SEQ texts; LK_SeqNoList comes in marked and,
    // on 13, is replaced by the selection.
    Word Execute2(bool LK_IsRC, const QString& LK_ToriKbn, int LK_ToriCode, const QString& LK_InitDisp,
                  const QString& LK_DispPrice, TStringList* LK_SeqNoList, bool LK_IsDouble);

    TQBSLGOODS_AP_Rec LK_APRecord() const;
    void SetLK_APRecord(const TQBSLGOODS_AP_Rec& Value);
    bool LK_IsDspF10 = false;

    // ---- controls ----
    TssTabControl* TabGoods = nullptr;
    TssStringGrid* sgrGyo = nullptr;
    TssStringGrid* dbgShohin = nullptr;
    TssStringGrid* dbgRireki = nullptr;
    TssButton* btnAllSelect = nullptr;
    TssButton* btnAllClear = nullptr;
    // The partner bar: "得意先"/"仕入先", the code, the name.
    TLabel* lblPartner = nullptr;
    TLabel* lblPartnerCode = nullptr;
    TLabel* lblPartnerName = nullptr;

    // ---- rows ----
    struct TGoodsRow {
        int GOODS_SEQ = 0;
        QString GOODS_CD, GOODS_INI, GOODS_NM, GOODS_TYPE, GOODS_UNIT;
        bool IniNull = false, UnitNull = false;
        int GOODS_GR = 0;
        qint64 UR_NUKI_PRC1 = 0, UR_KOMI_PRC1 = 0, SI_NUKI_PRC = 0, SI_KOMI_PRC = 0, STOCK_SU = 0;
        int IS_UTIZEI = 0, KND_UR_KAZEI = 0, KND_SI_KAZEI = 0;
        int UR_PRICE_KETA = 0, SI_PRICE_KETA = 0, UR_SURYO_KETA = 0, SI_SURYO_KETA = 0, IS_STOCK_SU = 0;
        int CSTM_CD = 0;
        // history rows
        bool TradeNull = true;
        int TRD_TTL_CNT = 0, TRD_YMD = 0;
        double TRD_TTL_GAK = 0;
    };
    std::vector<TGoodsRow> Rows;

    // ---- state ----
    bool MultiMode = false;
    bool FIsRC = false;
    QString FTorikbn;
    int FToriCode = 0;
    QString FInitDsp;
    QString FDspPrc;
    QString FCode;
    bool FDouble = false;
    QBSLList::TSelection Sel; // SelList: Sel.List
    Word RetKey = 0;
    QString FMenuID;
    bool FIsCanUpdate = false;
    QString SortName = QStringLiteral("GOODS_CD"), SortName2 = QStringLiteral("GOODS_CD");
    bool SortFlg = true, SortFlg2 = true;
    bool IsHantenFlg = true;
    bool firstflg = true;
    bool FIsAP = false;
    int AP_Tab = 0; // the logical tab: 0 "全" .. 13 "検", 14 "履歴"
    TQBSLGOODS_AP_Rec FCond;
    bool FHasHistoryTab = false;
    int WK_ToriKbn = 0;
    int WK_ToriTenka = 0;
    int WK_KakeRitu = 10000;
    bool WK_UsePrcRit = false;
    int WK_ZeiTenkaFlg = 0, WK_SelDouble = 0, WK_ToriShoFlg = 1;
    int WK_SinkokuKbn = 0, WK_KeiriKbn = 0;
    QString KND_ITIRAN_ENTER;
    int KND_ITIRAN_SELECT = 0;
    QString PartnerName;
    // The supplier names by code (code 0 and 999999 have none).
    std::map<int, QString> SireNmList;

    static const QStringList& GoodsColumnFields();
    static const QStringList& HistoryColumnFields();
    // The grid of the current tab.
    TssStringGrid* CurrentGrid() const;
    bool IsHistoryTab() const { return AP_Tab == QBSLList::kTabHistory; }
    // The statement and its values of the current tab, conditions and sort.
    QString BuildGoodsQuery(QVariantList& Params) const;
    QString BuildHistoryQuery(QVariantList& Params) const;
    // The activation: reads the partner and the settings, loads the rows of
    // the current tab and positions on FCode.
    void LoadRows();
    // The texts of the price and stock columns of a row.
    QString SalesPriceText(const TGoodsRow& R) const;
    QString PurchasePriceText(const TGoodsRow& R) const;
    static QString StockText(const TGoodsRow& R);
    QString GetSupplierName(int Code);
    QString CurrentGoodsCode() const;
    int PageRows() const;
    void EnterCode();
    void ChooseRow(int Index);
    void SelectAllRows();
    void ClearSelection();
    void ChangeTab(int Index);
    void SortByColumn(int Col);
    void DeleteHistoryRow();
    void MoveCurrentForTest(int Row) { MoveCurrent(Row); }

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

private:
    void Prepare(bool IsRC, const QString& ToriKbn, int ToriCode, const QString& InitDisp, const QString& DispPrice);
    void ReadSettings();
    void ReadPartner();
    void LoadSupplierNames();
    void ShowRows();
    void ShowRowNumber();
    // IsHantenFlg, and the grid drawn to match.
    void SetHighlight(bool On);
    void MoveCurrent(int Row);
    void CloseWith(Word Key);
    void OpenConditionSearch();
    void ReviewChosen();
    void SetTabStrip();
    int StripIndexOf(int Tab) const;
    int TabOfStrip(int Index) const;
    void SetButton(TssButton* Button, const QString& Caption, bool Offered);
    void UpdateHistoryButton();
    QString PriceText(qint64 Nuki, qint64 Komi, int Kazei, bool UseUtizei, int Utizei, int Keta, bool Rate) const;
    bool FChangingTab = false;
    bool FMoving = false;
    // Where each column of the goods and the history grid stands now (the
    // user may move them), and whether the last title press moved one.
    QList<int> FOrderGoods, FOrderHistory;
    bool FColumnDragged = false;
    // The order of Grid (History tells the grids apart while Grid is not
    // yet assigned).
    QList<int>& OrderOf(const TssStringGrid* Grid, bool History = false);
    // The titles and alignments at the columns' current places.
    void ShowTitles(TssStringGrid* Grid);
};
