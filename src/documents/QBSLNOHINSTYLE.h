#pragma once
#include <array>
// TFMQBSLNOHINSTYLE "納品書様式選択": the delivery-note styles (QB_DVSTYLE)
// of the layouts: which copies make up a set and their titles, the
// own-company block, fonts and sizes, which items print, the texts of the
// tax line and the messages, the printed trade names, the paper, the
// printer and the overlay colour. From the menu (A3_2) it edits the general
// style, whose layout becomes the company's default; opened for one layout
// it edits that layout's style only.
#include "documents/QBStyleSelect.h"

#include <QString>
#include <QStringList>
#include <vector>

class TLabel;
class TRadioButton;

class TFMQBSLNOHINSTYLE : public TFMQBLayoutStyleSelect {
    Q_OBJECT

public:
    explicit TFMQBSLNOHINSTYLE(TComponent* AOwner = nullptr);
    ~TFMQBSLNOHINSTYLE() override;

    // Shows the screen modally (the selected printer comes back afterwards).
    void Execute();

    // ---- state ----
    int iGyo = 0;
    std::vector<TLayoutNm_Rec> Layouts;
    QStringList slTrdSeqGen, slTrdSeqKake, slTrdNMUri, slDspNMUri;
    int FTrdGrSeq = 0;

    // ---- components ----
    TssTabSheet *tsForm = nullptr, *tsJisya = nullptr, *tsSize = nullptr, *tsMeisai = nullptr, *tsGokei = nullptr;
    TComboBox* cmbLayout = nullptr;
    TRadioButton *rbSet1 = nullptr, *rbSet2 = nullptr, *rbSet3 = nullptr;
    TssCheckBox* ckxBilCstm = nullptr;
    TssEdit* edtTitle[4] = {};
    TLabel* lblTitleMark[4] = {};
    TssButton* btnStdTitle = nullptr;
    TRadioButton *rbPre = nullptr, *rbBlank = nullptr;
    TPanel* pnlPrinter = nullptr;
    TssButton* btnPrinter = nullptr;
    TssCheckBox* ckxColor = nullptr;
    TPanel* pnlColor = nullptr;
    TssButton *btnColor = nullptr, *btnStdColor = nullptr;
    TssEdit *edtJNm1 = nullptr, *edtJNm2 = nullptr, *edtDaihyoPost = nullptr, *edtDaihyo = nullptr, *edtJPost = nullptr,
            *edtJAdd1 = nullptr, *edtJAdd2 = nullptr, *edtJTel = nullptr, *edtJFax = nullptr, *edtNohinbi = nullptr;
    TssCheckBox *ckxJisyaOvl = nullptr, *ckxPost = nullptr, *ckxPhone = nullptr, *ckxTanto = nullptr;
    TssButton* btnCopyKihon = nullptr;
    TComboBox *cmbFont = nullptr, *cmbOthSize = nullptr, *cmbSuryoSize = nullptr, *cmbOtlnSize = nullptr;
    QLabel *lblOthSize = nullptr, *lblSuryoSize = nullptr, *lblOtlnSize = nullptr;
    TssEdit* edtGoodsTitle = nullptr;
    TssCheckBox *ckxGoodsCd = nullptr, *ckxTrade = nullptr, *ckxPrc = nullptr, *ckxUtiSoto = nullptr,
                *ckxSetGoods = nullptr, *ckxMeisaiCmtx = nullptr, *ckxMeisaiOtln = nullptr, *ckxZero = nullptr,
                *ckxShokei = nullptr, *ckxShohyo = nullptr, *ckxTantoInkan = nullptr;
    QGroupBox* gbxItems = nullptr;
    // The ticked sample in the item group's caption.
    TssCheckBox* ckxSample = nullptr;
    QGroupBox *gbxSuryoPos = nullptr, *gbxUnit = nullptr, *gbxDotShokei = nullptr;
    TRadioButton *rbSuryoUp = nullptr, *rbSuryoDown = nullptr;
    TRadioButton *rbUnit1 = nullptr, *rbUnit2 = nullptr, *rbUnit3 = nullptr;
    TRadioButton *rbShokei1 = nullptr, *rbShokei2 = nullptr, *rbShokei0 = nullptr;
    TssEdit *edtCmtxTitle = nullptr, *edtIkkatu = nullptr, *edtDlvMsg = nullptr;
    QTableWidget* grdTrade = nullptr;
    TssButton* btnTradeChange = nullptr;
    TssButton *btnPreview = nullptr, *btnOk = nullptr, *btnCancel = nullptr;

    // ---- pieces ----
    void LoadLayouts();
    // Reads the row of iCurrLayout (iChangeLay) or the general style and
    // shows it.
    void LoadStyle() override;
    void LoadTradeNames(int GrSeq);
    void SetSet(int Set, bool StandardTitles);
    void StandardTitles(int Set);
    // Size lists of a maker's form for a mode (1 dot matrix, else KND_GYO_SU).
    void SetSizeLists(int Mode);
    // Stores the screen for Target (iCurrLayout, or a negative scratch
    // number for a preview).
    // False after an error (shown).
    bool StoreStyle(int Target);
    // The trade-name group to store: -1 for the preview, 0 when no name is
    // set, the style's group when it holds exactly these names, else a new
    // group (rows written inside Conn's transaction).
    int TradeGroupFor(TFDConnection* Conn, int Target);

    void btnOkClick(TObject* /*Sender*/) { OkClick(); }
    void btnCancelClick(TObject* /*Sender*/) { CancelClick(); }
    void btnPreviewClick(TObject* /*Sender*/) { PreviewClick(); }
    void btnCopyKihonClick(TObject* Sender);
    void btnTradeChangeClick(TObject* Sender);
    void btnPrinterClick(TObject* Sender);
    void cmbLayoutChange();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

    // The size test before storing: "" when the sizes fit, else the
    // question's text.
    QString SizeWarning() const override;

protected:
    bool StoreInForce() override { return StoreStyle(iCurrLayout); }
    void ShowSizeControls() override;
    bool StoreScratch(int Scratch) override { return StoreStyle(Scratch); }
    void PrintSample(int Scratch) override;
    QStringList ScratchDeletes() const override;
    QList<TssTabSheet*> KeyPages() const override { return {tsForm, tsJisya, tsSize, tsMeisai, tsGokei}; }
    bool EnterTurnsFromButton() const override { return true; }
    QWidget* LayoutChoice() const override;

private:
    TOwnCompanyEdits OwnCompany() const;
    // The size chosen in a list (0: none).
    static int FontSizeOf(const TComboBox* C) { return SizeOf(C, 0); }
    void SelectFontSize(TComboBox* C, int Size);
    // The three sizes of the style as read (name, quantity, remark).
    std::array<int, 3> FStoredSizes{};
    // The edit being edited and its text on entry.
    TssEdit* FsEdit = nullptr;
    QString FEnterText;
};
