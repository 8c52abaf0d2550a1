#pragma once
// TFMQBSLESTMSTYLE "見積書様式選択": how estimates are printed. The estimate
// layout and the cover-sheet layout, colour printing of the layout's
// background form, the printers, the fonts and sizes of the fixed form,
// which items print, the captions of the four condition lines and of the
// goods-name column, and the own company as printed. The style in force is
// QB_ESSTYLE row 0; each layout has its own rows (the fixed estimate form
// 900005 its row 1, which the fixed form prints from).
//
// Only a user with the update right of menu A1_3 stores; the preview
// prints the sample estimate from rows of this session only, so the rows
// in force and those of other workstations stay untouched.
#include "documents/QBStyleSelect.h"

#include <QList>
#include <QString>
#include <functional>

class TFMQBSLESTMSTYLE : public TFMQBStyleSelect {
    Q_OBJECT

public:
    explicit TFMQBSLESTMSTYLE(TComponent* AOwner = nullptr);
    ~TFMQBSLESTMSTYLE() override;

    // Shows the dialog modally; the printer selected before comes back
    // afterwards. 13 after a store with OK, 3 otherwise.
    int Execute();

    // ---- state ----
    int FLaySeq = 0;
    bool FIsCstm = false;
    QList<int> FSeqList, FHyosiSeqList;
    // The edit being edited and its text on entry.
    TssEdit* FsEdit = nullptr;
    QString OldValue;

    // ---- components ----
    TssTabSheet* Pages[4] = {};
    // 印刷ﾌｫｰﾑ
    TComboBox* cbxLayoutName = nullptr;
    TssCheckBox* chkHyosi = nullptr;
    TComboBox* cbxHyosiLayoutName = nullptr;
    TssCheckBox* chxIsColorOvl = nullptr;
    TPanel* pnlOvlColor = nullptr;
    TssButton *btnSelOvlColor = nullptr, *btnDefOvlColor = nullptr;
    TPanel *pnlPrt1 = nullptr, *pnlPrt2 = nullptr;
    TssButton *btnPrt1 = nullptr, *btnPrt2 = nullptr;
    // 文字ｻｲｽﾞ
    TComboBox *cmbFont = nullptr, *cmbSuryoSize = nullptr, *cmbOtlnSize = nullptr, *cmbOthSize = nullptr;
    //　鑑部
    TssCheckBox *chxPostMark = nullptr, *chxTanto = nullptr, *chxUkewatasi = nullptr, *chxTotalZero = nullptr,
                *chxKeisho = nullptr;
    TssEdit* edtTitle[4] = {};
    TssEdit *edtZisha1 = nullptr, *edtZisha2 = nullptr, *edtDaihyoPost = nullptr, *edtDaihyo = nullptr,
            *edtPost = nullptr, *edtAdd1 = nullptr, *edtAdd2 = nullptr, *edtTel = nullptr, *edtFax = nullptr;
    TssButton* btnKihon = nullptr;
    // 明細部
    TssCheckBox *chxZeikubun = nullptr, *chxSetGoods = nullptr, *chxMeisaiCmtx = nullptr, *chxZero = nullptr,
                *chxMeisaiOtln = nullptr;
    TssEdit* edtGoodsTitle = nullptr;
    TssButton *btnPreView = nullptr, *btnOK = nullptr, *BtnCancel = nullptr;

    // ---- pieces ----
    void FillLayoutLists();
    // Shows style row 0 (Layout 0) or the own row of Layout.
    void ShowStyle(int Layout);
    // Stores the screen: the rows in force (Seq 0) or this session's
    // preview rows (Seq below -1). False after an error (shown, all rolled
    // back).
    bool SaveStyle(int Seq);
    // "" when the sizes fit the fixed form, else the question's text.
    QString SizeWarning() const override;
    int HyosiLayout() const;

    void btnOKClick(TObject* /*Sender*/) { OkClick(); }
    void BtnCancelClick(TObject* /*Sender*/) { CancelClick(); }
    void btnPreViewClick(TObject* /*Sender*/) { PreviewClick(); }
    void btnKihonClick(TObject* Sender);
    void cbxLayoutNameClick();
    void cbxHyosiLayoutNameClick();
    void ApplyEnables();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

    QList<QWidget*> PageControls(int Page) const { return ControlsOf(Pages[Page]); }
    int ActivePageIndex() const { return KeyPageIndex(); }

    // The preview's print (tests): the style and layout rows it prints
    // from; empty: the estimate test print.
    using TTestPrintFunc = std::function<void(int EstSeq, int LayoutSeq)>;
    static void SetTestPrintFunc(TTestPrintFunc Func);

protected:
    bool StoreInForce() override { return SaveStyle(0); }
    void ShowSizeControls() override;
    bool StoreScratch(int Scratch) override { return SaveStyle(Scratch); }
    void PrintSample(int Scratch) override;
    QStringList ScratchDeletes() const override;
    void ShowLayout(int Layout) override;
    QList<TssTabSheet*> KeyPages() const override { return {Pages[0], Pages[1], Pages[2], Pages[3]}; }
    bool EnterTurnsFromButton() const override { return true; }
    void ColourToggled(bool /*On*/) override { ApplyEnables(); }

private:
    TOwnCompanyEdits OwnCompany() const;
    void ShowLayoutPrinter(TPanel* Field, int Layout);

public:
    // The always-ticked sample boxes in the captions of the two item groups
    // (heading, lines) and those groups.
    QGroupBox* gbxItems[2] = {};
    TssCheckBox* chxSample[2] = {};
};

// Opens the estimate style selection modally (menu A1_3 and the estimate
// input screen).
int ExecuteEstimateStyle(TComponent* Owner);
