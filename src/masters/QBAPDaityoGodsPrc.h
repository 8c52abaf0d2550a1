#pragma once
// TFMAPDaityoGodsPrc: the conditions of "得意先別商品単価一覧表" - grouped by
// goods or by customer, within goods and customer code ranges - and its
// print, preview, PDF and tab-separated export ("ﾌｧｲﾙ切出"). The dialog
// stays open for several outputs.
#include "core/QBMasterRecords.h"
#include "masters/QBPRDaityoGodsPrc.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TPanel;
class TssButton;
class TssEdit;
class TssRadioButton;
class TssStringGrid;

class TFMAPDaityoGodsPrc : public TFMWGPR_031 {
    Q_OBJECT

public:
    enum TGroupBy { KND_GR_GODS = 0, KND_GR_TOKU = 1 };

    explicit TFMAPDaityoGodsPrc(TComponent* AOwner = nullptr);
    ~TFMAPDaityoGodsPrc() override;

    void Execute();

    // The list query: prices of goods not always tax-included, goods and
    // customer visible to LinkCd, within the bounds given (empty / -1 for
    // none), ordered by the grouping. Every value bound.
    static TQBSqlText BuildSql(const QString& GoodsFrom, const QString& GoodsTo, int CstmFrom, int CstmTo, int Mode,
                               int LinkCd);
    // The export's rows: the heading, then one row per price (7 fields).
    static QList<QStringList> ExportRows(const QList<TDaityoGodsPrc_Rec>& Rows, int Mode);

    TGroupBy LK_GROUP_BY = KND_GR_GODS;
    QString oldValue;

    TssRadioButton* ragGods = nullptr;
    QGroupBox* grbGods = nullptr;
    TssRadioButton* ragToku = nullptr;
    QGroupBox* grbFirm = nullptr;
    TssEdit* edtGoodsS = nullptr;
    TssEdit* edtGoodsE = nullptr;
    TssEdit* edtCstmS = nullptr;
    TssEdit* edtCstmE = nullptr;
    TPanel* pnlGoodsNmS = nullptr;
    TPanel* pnlGoodsTypeS = nullptr;
    TPanel* pnlGoodsNmE = nullptr;
    TPanel* pnlGoodsTypeE = nullptr;
    TPanel* pnlCstmNmS = nullptr;
    TPanel* pnlBranchS = nullptr;
    TPanel* pnlCstmNmE = nullptr;
    TPanel* pnlBranchE = nullptr;
    TssButton* btnGoodsS = nullptr;
    TssButton* btnGoodsE = nullptr;
    TssButton* btnCstmS = nullptr;
    TssButton* btnCstmE = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnPreview = nullptr;
    TssButton* btnKR = nullptr;
    TssButton* btnCancel = nullptr;
    TssStringGrid* sgrExport = nullptr;

    // 1 grouped by goods, 2 by customer.
    int Mode() const;
    // 0 print, 1 preview, 2 PDF; false when a range is out of order or the
    // role may not output.
    bool prcPrtOrPrev(int Kind);
    bool btnKRClick();
    // The report run; tests replace it.
    std::function<bool(const TQBSqlText& Sql, const QString& SortTtl, int Mode)> OnRunReport;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    void ragCstmClick();
    void ShowGoods(TssEdit* E, TPanel* Nm, TPanel* Type, bool Start);
    void ShowCstm(TssEdit* E, TPanel* Nm, TPanel* Br, bool Start);
    TQBSqlText CurrentSql() const;
};
