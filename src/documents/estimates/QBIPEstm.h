#pragma once
// TFMQBIPESTM: the estimate input screen. One estimate at a time is created,
// shown, corrected, deleted and stored here. The screen works on a slip
// model that its caller owns: slip record 0 is the estimate, copied into
// the working header Slip_Rec and line list MList; Old_Rec and OldList keep
// the state of the last recalculation. Storing hands the estimate back to
// the model, whose store runs the estimate writer in one transaction.
//
// Modes: SMode_New enters new estimates one after another (the entry
// controller's screen), SMode_Disp shows a stored estimate read-only and
// SMode_Edit corrects it. A store that the model reports as failed keeps
// the estimate on the screen.
#include "documents/estimates/QBIPEstm_Calc.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Memo.h"
#include "slips/QBIPSlipFrame.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "masters/QBSlipRecords.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QAction;
class QMenu;

class TssComboBox;
class TStringList;

// Units that are joined to the screen from elsewhere; a test or the program
// fills them in. Empty: the screen opens its own dialog.
struct TQBIPESTMHooks {
    // The after-save question (TFMQBMsgAfterEstm.Execute): 13 with Pattern,
    // 0 back to editing, 27 abandon.
    std::function<int(TComponent* Owner, bool DispPrint, bool DispMail, int& Pattern)> AfterEstm;
    // The input settings (TFMQBAPESTMINFO.Execute): 13 when stored.
    std::function<int(TComponent* Owner)> EstmInfo;
    // The customer list (TFMQBSLTOKU.Execute): 13 with Code.
    std::function<int(TComponent* Owner, int& Code)> SelectCustomer;
    // The goods list (TFMQBSLGOODS.Execute): 13 with Code.
    std::function<int(TComponent* Owner, int CstmCD, const QString& DispPrice, QString& Code)> SelectGoods;
    // The line menu: the chosen item (0 move, 1 copy, 2 paste, 3 insert,
    // 4 delete) or -1; Enabled tells which items may be chosen.
    std::function<int(TComponent* Owner, const bool Enabled[5])> LineMenu;
    // The estimate list in pick mode (TFMQBCFESTM.execute, all estimates):
    // 13 with Seq.
    std::function<int(TComponent* Owner, int& Seq)> SelectEstimate;
    // The per-user settings (TFMQBRCSYSCTRL01.execute).
    std::function<void(TComponent* Owner)> UserSettings;
    // The estimate style selection (TFMQBSLESTMSTYLE.Execute).
    std::function<int(TComponent* Owner)> EstmStyle;
    // The start by lists: the customer list choosing several customers
    // (codes) and the goods list choosing several goods (GOODS_SEQ texts);
    // 13 with the choice, 121 for F10.
    std::function<int(TComponent* Owner, QStringList& Codes)> SelectCustomerList;
    std::function<int(TComponent* Owner, int CstmCD, const QString& DispPrice, QStringList& Seqs)> SelectGoodsList;
};
TQBIPESTMHooks& QBIPESTMHooks();
void ResetQBIPESTMHooks();

class TFMQBIPESTM : public TFMQBIPSlipFrame {
    Q_OBJECT

public:
    explicit TFMQBIPESTM(TComponent* AOwner = nullptr);
    ~TFMQBIPESTM() override;

    // ---- entry points ----
    // A new estimate: the frame's ExecuteIP. One imported estimate corrected
    // and stored in a modal run: the frame's ExecuteReadDataAuto (true when
    // stored). Estimates are browsed by their number, not by a slip ID, so
    // the two browsing entry points are the estimate's own:
    //   ExecuteEstmCR          a stored estimate (the model's EstSeqNo);
    //   ExecuteEstmReadDataCR  imported estimates (display mode).
    void ExecuteEstmCR(TDMQBPRMSLIP* Model, TNotifyEvent OnCloseSlip, TEstm_ChangeEvent OnNextEstm,
                       TEstm_ChangeEvent OnPrevEstm);
    void ExecuteEstmReadDataCR(TDMQBPRMSLIP* Model, TNotifyEvent OnCloseSlip, TWKEstm_ChangeEvent OnNextEstmWK,
                               TWKEstm_ChangeEvent OnPrevEstmWK);
    // The model was just bound: the calculation works on it and the
    // estimate's browsing events are forgotten.
    void ModelBound() override;

    // ---- state ----
    TSlip_Rec Slip_Rec{}; // no lists of its own: the lines are MList
    TSlip_Rec Old_Rec{};
    TObj_List* MList = nullptr;
    TObj_List* OldList = nullptr;
    TMeisai_Rec CurrRec{};
    // The browsing events of the source the estimate was opened on.
    TEstm_ChangeEvent FOnPrevEstm, FOnNextEstm;
    TWKEstm_ChangeEvent FOnPrevEstmWK, FOnNextEstmWK;
    QString FOld_EstNo;
    int SaveKindDLV = 1;
    int SaveKindKigen = 1;
    QWidget* PreControl = nullptr;
    std::vector<int> TradeSeqList;
    TStringList* TokuList = nullptr;
    TQBSLTOKU_AP_Rec SLTOKU_AP_Rec{};
    TEstmCalc Calc;
    // The last store's outcome (for the tests): the model committed.
    bool LastStoreCommitted = false;

    // ---- controls ----
    TPanel* pnlForm = nullptr;
    TPanel* pnlHeader = nullptr;
    TssEdit* edtCstmNM = nullptr;
    TssEdit* edtBranchNM = nullptr;
    TssEdit* edtAiteTanto = nullptr;
    TssComboBox* cbxKeisyo = nullptr;
    TssEdit* edtEstNo = nullptr;
    TaaInputDate* ipdMakeYMD = nullptr;
    TssEdit* edtKenMei = nullptr;
    TLabel* lblCond[4] = {};
    TaaInputDate* ipdKijituYMD = nullptr;
    TssEdit* edtKijitu = nullptr;
    TssEdit* edtBasyo = nullptr;
    TssEdit* edtHoho = nullptr;
    TaaInputDate* ipdKigenYMD = nullptr;
    TssEdit* edtKigen = nullptr;
    TLabel* lblDeleted = nullptr;
    TPanel* pnlMeisaiALL = nullptr;
    TssComboBox* cbxTrade = nullptr;
    TssComboBox* cbxKazei = nullptr;
    TssEdit* edtPrice1 = nullptr;
    TssEdit* edtGak = nullptr;
    TLabel* lblPrcMark = nullptr;
    TLabel* lblZeiRit = nullptr;
    TLabel* lblZeiGak = nullptr;
    TLabel* lblStockRow = nullptr;
    TLabel* lblStockSu = nullptr;
    TMemo* memMemo = nullptr;

    // ---- operations (public for the tests) ----
    void ClearScreen();
    void Restart();
    void StartSequence();
    void DispEstimate();
    void DispTotals();
    void ShowLine();
    void EnableFields();
    void SetInputItems();
    void SetEntryFunctionKeys() override;
    void SetViewFunctionKeys();
    QWidget* FirstInputItem() const;
    // The message wrapper: nothing (0) while DontDispMessage is set.
    int ShowMsg(const QString& Text, bool YesNo = false, bool DefaultYes = true);

    // Header fields; each answers whether the value was accepted.
    bool ApplyCustomerCode(int Code);
    bool ApplyStaffText(const QString& Text);
    bool ApplyMakeDate(int Ymd);
    bool ApplyDeliveryDate(int Ymd);
    bool ApplyValidityDate(int Ymd, bool ByEnter);
    void SwitchTaxMethod();
    // The validity text read back as a date (0 when it is not one).
    static int ValidityToDate(const QString& Text);
    static QString ValidityText(int Ymd);

    // Lines.
    // The line under edit goes back into the list. On the empty row a field
    // applied appends it only once it has a trade kind and real goods; the
    // row left with Enter (Append) appends whatever was typed, so that a
    // line the store cannot take stays in the grid and is named there.
    void StoreCurrentLine(bool Append = false);
    void Recalc(int Index);
    bool ApplyGoodsCode(const QString& Code);
    void DeleteLine(int Row) override;
    void InsertLine(int Row) override;
    void CopyPreviousLine();
    // The line menu (F5 or the right button on the row numbers) and its
    // items; the row marked for moving (1) or copying (2).
    void ShowLineMenu();
    void PasteLine() override;
    // The menu item "ユーザ別制御情報(&U)" under "設定(&T)".
    QMenu* mnuitmSettings = nullptr;
    QAction* mnuitmUserCtrl = nullptr;
    void RunUserSettings();
    // Set goods: the components after a set line, its price rule, the
    // set's quantity, and turning a set into ordinary lines.
    void ExpandSetGoods(int HeadIndex);
    // The components of the set headed by line HeadIndex appended after
    // the last line.
    void AppendSetParts(int HeadIndex);
    void ApplySetPriceRule(int HeadIndex);
    void SpreadSetQuantity(int HeadIndex);
    void DissolveSet(int HeadIndex);
    void ReleaseSetAt(int Head) override { DissolveSet(Head); }
    bool LeaveLineForOperation();
    void FillTradeCombo();

    // Storing.
    // Steps 1 to 9 of the checks: true when the estimate may be stored.
    bool CheckEstimate();
    void StoreEstimate();
    void DeleteEstimate();
    void CorrectEstimate();
    void CancelCorrection();
    void MoveEstimate(bool Next);
    // Tool buttons "印刷" (0), "プレビュー" (1) and "ＰＤＦ" (2): the
    // estimate on screen, checked first in the edit modes.
    void PrintEstimate(int Kind);
    // The PDF file's name of an estimate: "御見積書(name／branch honorific)",
    // made fit for a file name.
    static QString PdfFileName(const QString& CstmNm, const QString& BranchNm, const QString& Keisyo);
    // The PDF file of the estimate on screen: PdfFileName under the
    // company's code, as every document's PDF file is named
    // (PdfDocumentBaseName), in the estimates' PDF folder.
    QString EstimatePdfFile() const;
    // The after-save question's print: the estimate just stored.
    void PrintStored();
    // The last print's result (for the tests).
    int LastPrintKey = 0;
    // Tool button "Ｅメール" (the estimate on screen) and the after-save
    // question's mail (the estimate just stored): the draft of the kind
    // QB2.INI [TFMQBIPESTM] "EMailKind" names.
    void MailEstimate(bool Stored);
    int LastMailKey = 0;
    // The field an output leaves for its checks, and the way back to it (a
    // line to its row) in the edit modes.
    struct TFieldToReturn {
        QPointer<QWidget> Field;
        bool InLines = false;
        int Row = 0;
    };
    TFieldToReturn RememberField() const;
    // Moves the focus to the hidden number field so the field under edit
    // takes or refuses its value; false (the user back at that field) when
    // it refused or kept the focus.
    bool CommitFieldForOutput(const TFieldToReturn& Was);
    // Before a print, preview, PDF or e-mail draft: hands the estimate on
    // screen to the model, which the report and the draft read; false when
    // an estimate being typed has a field or a check that stops the output.
    // Nothing is stored.
    bool PrepareOutput(const TFieldToReturn& Was);
    // Counts the values the fields refused when left.
    int FRefusals = 0;
    void ReturnToField(const TFieldToReturn& Was);
    // Copy method and F2 "見積一覧": picks a stored estimate and restarts
    // with a copy of it as a new estimate; false when none was picked.
    bool CopyFromList();
    // Set while an estimate picked for copying is being loaded.
    bool IsCopyEstm = false;

    // The line entry at the first row (for the tests).
    void GoToGridForTest() { GoToGrid(0); }

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormDestroy(TObject* Sender) override;
    void btnF1Click(TObject* Sender) override;

    // ---- the frame's questions ----
    bool CanEnterField(QWidget* W) const override;

protected:
    TObj_List* LineList() const override { return MList; }
    void ConfirmFieldEntered() override;
    void ConfirmSlip() override { StoreEstimate(); }
    bool CloseWithoutQuestion() const override { return FAllowClose || FKnd_ReadData == 2; }

private:
    bool FInputItemsSet = false;
    bool FAllowClose = false;
    bool FFontsSet = false;
    // The shown fonts: smaller trade-kind, tax-class and honorific lists, a
    // larger deleted banner, the figures in the proportional gothic.
    void SetShowFonts();
    // The footer's stock of the current line while the focus is in the
    // lines, empty elsewhere.
    void DispLineStock();
    // The keys of the mode the screen is in.
    void SetModeFunctionKeys();
    void BuildHeader();
    void BuildLines();
    void BuildFooter();
    void BindEvents();
    void BindLineEvents();
    // ---- the frame's row events ----
    void LoadLine(int ARow, bool IsNew) override;
    void AddEditedLine() override { StoreCurrentLine(true); }
    void KeepEditedLine(int ARow) override;
    QWidget* EnterLineCell(int ARow) override;
    void SetScreenCaptions();
    void SetEntryMode(bool Copied = false);
    void SetViewMode();
    void ApplyNewDefaults();
    void ApplyDeliveryKind();
    void StartByCode(int Code);
    void StartByList();
    void PrepareLoaded();
    void RenewRates(const QString& Field);
    bool EntryKeyFirst(QWidget* Focus, Word& Key, TShiftState Shift) override;
    bool DispF10Closes() const override { return false; }
    bool EnterOnField(QWidget* F, char16_t& Key) override;
    void KeepLineField(QWidget*) override { PreControl = ActiveField(); }
    void FocusControl(QWidget* W) override;
    void HeaderFieldExit(QWidget* W);
    void LineFieldExit(QWidget* W);
    // The amount field shows the line's amount: a discount's or return's
    // (edited positive) with its own sign again.
    void ShowAmountInOwnSign();
    void RunKey(int No) override;
    void StepBack(QWidget* Field);
    void RunTool(int No);
    bool CanCorrect() const;
    // The quantity's and the unit price's digits of the line under edit.
    void SetLineDigits();
    bool CommitField();
    void FinishLines();
    // The working header and lines replace the model's slip record.
    void HandToModel();
    void OpenCustomerList();
    void OpenGoodsList();
    void OpenQuantityBreakdown();
    void OpenSpecialPrice();
    bool CustomerPriceOffered() const;
    bool SpecialPriceOffered() const;
    void AfterStored(bool Stored, bool Abandoned);
};
