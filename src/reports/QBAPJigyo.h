#pragma once
// TFMAPJigyo: "事業区分別集計表条件指定". Print mode (from the menu): a
// month, the grouping and the period kind, then every rate printed,
// previewed or written as PDF; the dialog stays open. Inquiry mode: the
// period (a month or free dates), the grouping and the rate of the table
// on screen.
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_031.h"

#include <functional>

class QGroupBox;
class TaaInputDate;
class TssButton;
class TssComboBox;
class TssRadioButton;

class TFMAPJigyo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPJigyo(TComponent* AOwner = nullptr);
    ~TFMAPJigyo() override;

    // 13 after OK in inquiry mode (the record written back), else 3.
    Word Execute(bool LK_FromMenu, TAPJigyoRec& LK_APJigyo);

    // The report run of print mode (tests replace it): TotalKBN picks the
    // report; Tag 3 previews, 1 writes PDF.
    using TRunFunc = std::function<bool(TFMAPJigyo* Dialog, TAPJigyoRec& Rec, int Tag)>;
    static void SetRunFunc(TRunFunc Func);

    QGroupBox* gbKikan = nullptr;
    TssRadioButton* rdbNengetsu = nullptr;
    TssComboBox* cbxNengetsu = nullptr;
    TssRadioButton* rdbKikan = nullptr;
    TaaInputDate* ipdBeginDate = nullptr;
    TaaInputDate* ipdEndDate = nullptr;
    QGroupBox* gbNengetsu = nullptr;
    TssComboBox* cbxPrintNengetsu = nullptr;
    QGroupBox* gbTotal = nullptr;
    TssRadioButton* rbdGepo = nullptr;
    TssRadioButton* rbdTori = nullptr;
    QGroupBox* gbZeiritsu = nullptr;
    TssComboBox* cbxZeiritsu = nullptr;
    QGroupBox* gbPrint = nullptr;
    TssRadioButton* rdbShitei = nullptr;
    TssRadioButton* rdbKisyu = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnRead = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    bool FFromMenu = false;
    TAPJigyoRec FAPJigyo{};
    int FViewStartIdx = 0;
    int LastProcDay = 0;
    int TodayProcIdx = 0;
    int LastProcIdx = -1;
    int FirstDay = 0;
    int LastDay = 0;
    int FOldValue = 0;
    // VK_F1 while a date is being left by F1 from its era part.
    Word FwExit = 0;
    Word FKey = 3;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // The date check of one field (IsBegin: the begin date); false when the
    // field was corrected.
    bool CheckDate(bool IsBegin);
    // OK, 印刷開始, ﾌﾟﾚﾋﾞｭｰ and SkyPDF.
    void Accept(int Tag);
    void NengetsuClick();
    void KikanClick();

private:
    void Arrange();
    void SetDates(int Begin, int End);
};
