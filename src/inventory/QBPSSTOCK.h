#pragma once
// TFMQBPSSTOCK "在庫一覧表の印刷条件指定" (menu B2_2): the conditions of the
// printed stock list - month, order, goods group, goods and warehouse
// ranges, the proper-stock range and which combinations of stock and
// movement are printed - and the print, preview and PDF buttons. It fills a
// TDMQBDMSTOCK and hands its query to the report TFMQBPRSTOCK. Modeless;
// it stays open after printing and frees itself when closed.
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class TLabel;
class TPanel;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssPageControl;
class TssTabSheet;
class TDMQBDMSTOCK;
class TFDQuery;

class TFMQBPSSTOCK : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSSTOCK(TComponent* AOwner = nullptr);
    ~TFMQBPSSTOCK() override;

    // Shows the dialog modeless.
    void Execute();

    // The conditions handed to TDMQBDMSTOCK.Execute.
    struct TConds {
        QString Order;
        QString CodeMin, CodeMax;
        int GrMin = -1, GrMax = -1;
        int Hani = 1;
        int ProcYM = 0;
        int EdYmd = 0;
        int NeedZero = 0;
        int Kanri = 0;
        int SkMin = -1, SkMax = -1;
        bool Jisya = false;
        bool KaiPage = false;
    };
    TConds BuildConds() const;
    // LK_NEED_ZERO of the four stock and movement check boxes.
    int NeedZero() const;
    // False (with the page "出力範囲" in front and the focus on the start
    // field) when a range ends before it starts.
    bool CheckRanges();

    // The report run (tests): the filled data module and the report's
    // arguments; answers as TFMQBPRSTOCK.Execute. Empty: the report.
    using TReportFunc = std::function<Word(TFMQBPSSTOCK* Dialog, TDMQBDMSTOCK* DM, const TConds& Conds, TFDQuery* Qry)>;
    static void SetReportFunc(TReportFunc Func);

    // Output 0 printer, 1 preview, 2 PDF.
    void btnPrintClick(int Output);

    QString OldValue;
    int FViewStartIdx = 60;
    bool FIsSokoStock = false;
    // Reports run from this dialog (tests).
    int PrintCount = 0;

    // ---- controls ----
    TssComboBox* cbxProcYM = nullptr;
    QGroupBox* gbxOrder = nullptr;
    TRadioButton *rbOrderCd = nullptr, *rbOrderIni = nullptr, *rbOrderGr = nullptr;
    TssPageControl* pgcMain = nullptr;
    TssTabSheet* tsRange = nullptr;
    TssTabSheet* tsCond = nullptr;
    TssEdit *edtGrSt = nullptr, *edtGrEd = nullptr, *edtGdSt = nullptr, *edtGdEd = nullptr, *edtSkSt = nullptr,
            *edtSkEd = nullptr;
    TPanel *pnlGrStNm = nullptr, *pnlGrEdNm = nullptr, *pnlGdStNm = nullptr, *pnlGdEdNm = nullptr,
           *pnlSkStNm = nullptr, *pnlSkEdNm = nullptr;
    TssButton *btnGrSt = nullptr, *btnGrEd = nullptr, *btnGdSt = nullptr, *btnGdEd = nullptr, *btnSkSt = nullptr,
              *btnSkEd = nullptr;
    QGroupBox* gbxSoko = nullptr;
    TRadioButton *rbZensya = nullptr, *rbSokoBetu = nullptr;
    TssCheckBox* ckxJisya = nullptr;
    TRadioButton *rbHani1 = nullptr, *rbHani2 = nullptr, *rbHani3 = nullptr;
    TssCheckBox *ckxPrint1 = nullptr, *ckxPrint2 = nullptr, *ckxPrint3 = nullptr, *ckxPrint4 = nullptr;
    TssButton *btnPrint = nullptr, *btnPreview = nullptr, *btnCancel = nullptr, *btnSkyPDF = nullptr;

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void rbZensyaClick();
    void rbSokoBetuClick();
    // The list of the field (F2 or "一覧").
    void OpenList(TssEdit* Field);
    // The fields of the two pages in tab order (visible and enabled only).
    std::vector<QWidget*> RangeFields() const;
    std::vector<QWidget*> CondFields() const;

private:
    bool FActivated = false;
    bool FSetting = false;
    void FieldEnter(TssEdit* E);
    void FieldExit(TssEdit* E);
    void ShowName(TssEdit* E);
    TPanel* NamePanelOf(TssEdit* E) const;
    bool IsStartField(TssEdit* E) const;
    void PrintCheckChanged(TssCheckBox* Box);
    void RunReport();
};
