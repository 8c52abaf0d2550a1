#pragma once
// TFMAPDaityoFirm: the conditions of the customer (mode 100) and supplier
// (mode 200) master lists - order, ranges of staff, category and partner
// code - and their print, preview and PDF output. In the deletion-list mode
// it prints exactly the partners the bulk deletion hands in.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

#include <QStringList>
#include <functional>

class QGroupBox;
class TLabel;
class TPanel;
class TssButton;
class TssEdit;
class TssRadioButton;
class TStringList;

class TFMAPDaityoFirm : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPDaityoFirm(TComponent* AOwner = nullptr);
    ~TFMAPDaityoFirm() override;

    void Execute(int LK_Mode);
    // LK_List: the codes to list (decimal texts); kept by the caller.
    void Execute_DelCstm(int LK_Mode, TStringList* LK_List);

    // The list statement: partners of Mode (100 / 200) visible to LinkCd,
    // ranges as -1 for none, Sort 0 code 1 initial 2 staff 3 category. In
    // the deletion-list mode (DelList given) exactly the listed codes; an
    // empty list lists nothing. Every value bound.
    static TQBSqlText BuildSql(int Mode, int LinkCd, int TantoS, int TantoE, int CatS, int CatE, int FirmS, int FirmE,
                               int Sort, const QStringList* DelList);

    TPanel* pnlTitle = nullptr;
    QGroupBox* grbSort = nullptr;
    TssRadioButton* ragFirmCD = nullptr;
    TssRadioButton* ragHeadChr = nullptr;
    TssRadioButton* ragTantCD = nullptr;
    TssRadioButton* ragAreaCD = nullptr;
    QGroupBox* grbTant = nullptr;
    QGroupBox* grbArea = nullptr;
    QGroupBox* grbFirm = nullptr;
    TssEdit* edtTantStartCD = nullptr;
    TssEdit* edtTantEndCD = nullptr;
    TssEdit* edtAreaStartCD = nullptr;
    TssEdit* edtAreaEndCD = nullptr;
    TssEdit* edtFirmStartCD = nullptr;
    TssEdit* edtFirmEndCD = nullptr;
    TLabel* lblTantStartNM = nullptr;
    TLabel* lblTantEndNM = nullptr;
    TLabel* lblAreaStartNM = nullptr;
    TLabel* lblAreaEndNM = nullptr;
    TLabel* lblFirmStartNM = nullptr;
    TLabel* lblFirmEndNM = nullptr;
    TLabel* pnlBnssStartNM = nullptr;
    TLabel* pnlBnssEndNM = nullptr;
    TssButton* btnTantStart = nullptr;
    TssButton* btnTantEnd = nullptr;
    TssButton* btnAreaStart = nullptr;
    TssButton* btnAreaEnd = nullptr;
    TssButton* btnFirmStart = nullptr;
    TssButton* btnFirmEnd = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnPrev = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnSkyPDF = nullptr;

    // 0 print, 1 preview, 2 PDF. False when nothing was output.
    bool prcPrtOrPrev(int Kind);
    // The report run; tests replace it to read what would print.
    std::function<bool(const TQBSqlText& Sql, const QString& SortTtl, bool IsDel)> OnRunReport;
    int Mode() const { return FMode; }
    bool IsDel() const { return FIsDel; }

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    int FMode = 100;
    bool FIsDel = false;
    TStringList* FList = nullptr;
    int oldValue = -1;
    TssEdit* FRangeIn = nullptr; // the code range the focus is in
    void ShowName(TssEdit* E);
    int Sort() const;
    QString SortTitle() const;
};
