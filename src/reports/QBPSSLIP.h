#pragma once
// TFMQBPSSLIP: "入力モニターの印刷" (menu ids A2_6, B1_6, C1_6, D1_6). After a
// day of slip entry it prints the transaction detail lists of the slips
// entered (sales, receipts, purchases, payments: one run of TFMQBPRSLIP)
// and the daily totals by trade kind (TFMQBPRNIKKEIHYO), either of every
// slip not yet printed or of a range of trade dates, narrowed to one
// department and one input user, and marks what was printed so that the
// next run prints only what is new. Each output has a preview button; the
// print and PDF buttons print the ticked outputs one after the other under
// one operation-log entry. Modeless; frees itself when closed.
#include "core/QBMasterRecords.h"
#include "inquiry/qbapslipinp.h"
#include "shell/TFMWGPR_031.h"

#include <QList>
#include <QString>
#include <cstdint>

class QGroupBox;
class TaaInputDate;
class TFMQBSTSLIP;
class TLabel;
class TPanel;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TStringList;

class TFMQBPSSLIP : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSSLIP(TComponent* AOwner = nullptr);
    ~TFMQBPSSLIP() override;

    // LK_Menu: "URIAGE", "SIIRE", "NYUKIN" or "SIHARAI" (which transaction
    // is ticked at first). Shows the dialog modeless and returns at once.
    void Execute(const QString& LK_Menu);
    // Releases the form; 121.
    Word Return();

    // ---- controls ----
    QGroupBox* boxKbn = nullptr;
    TRadioButton* rbtnKbn1 = nullptr;
    TRadioButton* rbtnKbn2 = nullptr;
    QGroupBox* boxYMD = nullptr;
    TaaInputDate* ipdStKbn = nullptr;
    TaaInputDate* ipdEdKbn = nullptr;
    QGroupBox* boxTanto = nullptr;
    TPanel* pnlClass = nullptr;
    TssEdit* edtCdClass = nullptr;
    TssButton* btnClassList = nullptr;
    TPanel* pnlNmClass = nullptr;
    TssComboBox* cmbInpTanto = nullptr;
    QGroupBox* boxPrint = nullptr;
    TssCheckBox* chkPrt[5] = {};
    TssButton* btnPrt[5] = {};
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // ---- state ----
    QString stMenu;
    TFMQBSTSLIP* FMQBSTSLIP = nullptr;
    TLK_APIPDT LK_APIPDT;
    QList<TUser_Rec> lstUser;
    bool bF1Flg = false;
    bool bErrFlg = false;
    int iItYMD = 0;
    int iStYMD = 0;
    int iEdYMD = 0;
    int FViewStartIdx = 0;
    int OldValue = -1;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    void rbtnKbn1Click();
    void rbtnKbn2Click();
    void ipdStKbnExit();
    void ipdEdKbnExit();
    void edtCdClassEnter();
    void pnlClassExit();
    void btnClassListClick();
    // Output 1..5: the preview of that output.
    void btnPrtClick(int Output);
    // The print start (also the PDF's): Pdf tells the sender was the PDF
    // button.
    void btnOKClick(bool Pdf = false);
    void btnSkyPDFClick();

    // The scope part of the condition; False (focus on the date at fault)
    // when the dates are wrong.
    bool SetPrintCondition();
    void SetClassCondition();
    // The condition of output 1..5 (5 the daily totals; 0 every ticked list
    // of one print run) on top of the scope.
    void SetOutputCondition(int Output);

private:
    // The operation-log entry one print run shares.
    struct TLogHandOver {
        std::int64_t Seq = 0;
        QString Titles;
    };
    // Runs the lists (Output 0..4) or the daily totals (5) with the current
    // condition; 13, 3 or 121.
    Word RunOutput(int Output, TLogHandOver* Log);
    bool CheckStartDate();
    bool CheckEndDate();
    bool DateInRange(int Ymd) const;
    bool FocusGoesToCancel() const;
    void DisableDates();
    bool CanOutput();
};
