#pragma once
// TFMAPDaityoGods: the conditions of the goods master list "商品一覧表" -
// goods code and goods group ranges, the order and whether the special
// prices print - and the print, preview and PDF output of the list.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TLabel;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssRadioButton;

class TFMAPDaityoGods : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPDaityoGods(TComponent* AOwner = nullptr);
    ~TFMAPDaityoGods() override;

    // Shows the dialog modally; it prints or previews itself.
    void Execute();

    // The list query: the goods visible to link group LinkCd except the
    // deleted-goods code, within the bounds given (empty / -1 for none),
    // in the order Sort (0 code, 1 initial, 2 group). Every value bound.
    static TQBSqlText BuildSql(const QString& CodeFrom, const QString& CodeTo, int GrFrom, int GrTo, int Sort, int LinkCd);
    static QString SortCaption(int Sort);

    QGroupBox* grpGoods = nullptr;
    TssEdit* edtCodeS = nullptr;
    TssEdit* edtCodeE = nullptr;
    TLabel* lblCodeS = nullptr;
    TLabel* lblCodeE = nullptr;
    TssButton* btnCodeS = nullptr;
    TssButton* btnCodeE = nullptr;
    QGroupBox* grpGr = nullptr;
    TssEdit* edtGrS = nullptr;
    TssEdit* edtGrE = nullptr;
    TLabel* lblGrS = nullptr;
    TLabel* lblGrE = nullptr;
    TssButton* btnGrS = nullptr;
    TssButton* btnGrE = nullptr;
    QGroupBox* grpSort = nullptr;
    TssRadioButton* rbCode = nullptr;
    TssRadioButton* rbIni = nullptr;
    TssRadioButton* rbGr = nullptr;
    QGroupBox* grpPrice = nullptr;
    TssCheckBox* chkSpecial = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnPreview = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnPdf = nullptr;

    // 0 print, 1 preview, 2 PDF. False when a range is out of order or the
    // user may not output the list.
    bool Output(int Kind);
    // The report run; tests replace it to read what would print.
    std::function<bool(const TQBSqlText& Sql, const QString& SortTtl, bool Special)> OnRunReport;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    QString FOldText;
    void ShowCodeName(TssEdit* E, TLabel* L);
    void ShowGrName(TssEdit* E, TLabel* L);
    int Sort() const;
};
