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
#include "masters/QBSLListBase.h"

#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class TssTabControl;
class TssStringGrid;
class TssButton;
class TStringList;
class TFDQuery;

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

// What the goods list and the e-book viewer's goods list do alike, on the
// list frame: rows of goods kept and found by their code, the code field
// (one or two digits within the page are a row, any other text a goods
// code, a code of digits completed with leading zeros the way the goods
// master stores it) and the search conditions of tab "検".
class TFMQBSLGoodsListBase : public TFMQBSLListBase {
    Q_OBJECT

public:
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
    // The goods code to position on, and on 13 the one chosen.
    QString FCode;
    TQBSLGOODS_AP_Rec FCond;

    QString CurrentGoodsCode() const;

protected:
    // The code field takes a row number or a goods code: up to 16
    // half-width characters.
    TFMQBSLGoodsListBase(TComponent* AOwner, const QString& TabName, int TabSlots);

    // The fields every goods statement selects: GOODS_SEQ, GOODS_CD,
    // GOODS_INI, GOODS_GR, GOODS_NM, GOODS_TYPE, GOODS_UNIT and CSTM_CD.
    static TGoodsRow ReadListRow(TFDQuery& Query);
    // The conditions of tab "検" on the goods master G (" AND ...").
    QString SearchConditions(const TBindFunc& Bind) const;

    int RowCount() const override { return int(Rows.size()); }
    QString RowKey(int Index) const override { return QString::number(Rows[std::size_t(Index)].GOODS_SEQ); }
    void KeepCode(int Index) override;
    int KeptIndex() const override;
    int TypedRowNumber(const QString& Text) const override;
    int IndexOfTyped(QString& Text) override;
};

class TFMQBSLGOODS : public TFMQBSLGoodsListBase {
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

    // ---- controls ----
    TssTabControl* TabGoods = nullptr;
    TssStringGrid* dbgShohin = nullptr;
    TssStringGrid* dbgRireki = nullptr;
    // The partner bar: "得意先"/"仕入先", the code, the name.
    TLabel* lblPartner = nullptr;
    TLabel* lblPartnerCode = nullptr;
    TLabel* lblPartnerName = nullptr;

    // ---- state ----
    QString FTorikbn;
    int FToriCode = 0;
    QString FInitDsp;
    QString FDspPrc;
    // The sort of the history grid (the goods grid's is SortName, SortFlg).
    QString SortName2 = QStringLiteral("GOODS_CD");
    bool SortFlg2 = true;
    bool FHasHistoryTab = false;
    // Where the first display goes when it starts on "履歴" and the partner
    // has no history: the caller's remembered tab, else "全".
    int FNoHistoryTab = 0;
    int WK_ToriKbn = 0;
    int WK_ToriTenka = 0;
    int WK_KakeRitu = 10000;
    bool WK_UsePrcRit = false;
    int WK_ZeiTenkaFlg = 0, WK_SelDouble = 0, WK_ToriShoFlg = 1;
    int WK_SinkokuKbn = 0, WK_KeiriKbn = 0;
    QString PartnerName;
    // The supplier names by code (code 0 and 999999 have none).
    std::map<int, QString> SireNmList;

    static const QStringList& GoodsColumnFields();
    static const QStringList& HistoryColumnFields();
    // The grid of the current tab.
    TssStringGrid* CurrentGrid() const override;
    bool IsHistoryTab() const { return AP_Tab == QBSLList::kTabHistory; }
    // The statement and its values of the current tab, conditions and sort.
    QString BuildGoodsQuery(QVariantList& Params) const;
    QString BuildHistoryQuery(QVariantList& Params) const;
    // The texts of the price and stock columns of a row.
    QString SalesPriceText(const TGoodsRow& R) const;
    QString PurchasePriceText(const TGoodsRow& R) const;
    static QString StockText(const TGoodsRow& R);
    QString GetSupplierName(int Code);
    void DeleteHistoryRow();

    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

protected:
    // ---- the frame's questions, answered for goods ----
    bool ReadCurrentRows() override;
    void ShowRow(int Index) override;
    // The titles and alignments at the columns' current places.
    void ShowColumnTitles(TssStringGrid* Grid) override;
    void ColumnsMoved(TssStringGrid* Grid) override { ShowColumnTitles(Grid); }
    int ClampTab(int Index) const override;
    void ShowTabs() override;
    void ShowOwnButtons(bool Peer, bool EBook) override;
    bool OffersConditionSearch() const override;
    bool TakeConditions() override;
    bool OffersReview() const override;
    Word ReviewList(QStringList& Codes) override;
    int SelectAllStopError() const override;
    void ReadListSettings() override;
    void RowsShown() override { UpdateHistoryButton(); }

private:
    void Prepare(const QString& ToriKbn, int ToriCode, const QString& InitDisp, const QString& DispPrice);
    void ReadPartner();
    void LoadSupplierNames();
    void UpdateHistoryButton();
    QString PriceText(qint64 Nuki, qint64 Komi, int Kazei, bool UseUtizei, int Utizei, int Keta, bool Rate) const;
    // Where each column of the goods and the history grid stands now (the
    // user may move them).
    QList<int> FOrderGoods, FOrderHistory;
};
