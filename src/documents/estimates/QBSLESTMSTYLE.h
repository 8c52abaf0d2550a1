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
#include "shell/TFMWGPR_031.h"

#include <QList>
#include <QString>
#include <QColor>
#include <functional>

class QGroupBox;
class QLabel;
class TComboBox;
class TPanel;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssPageControl;
class TssTabSheet;
class TFDConnection;

class TFMQBSLESTMSTYLE : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBSLESTMSTYLE(TComponent* AOwner = nullptr);
    ~TFMQBSLESTMSTYLE() override;

    // Shows the dialog modally; the printer selected before comes back
    // afterwards. 13 after a store with OK, 3 otherwise.
    int Execute();

    // ---- state ----
    bool FIsCanUpdate = false;
    int FLaySeq = 0;
    bool FIsCstm = false;
    QList<int> FSeqList, FHyosiSeqList;
    int FOvlColor = 0;
    bool FHasOverlay = false;
    int Retkey = 0;
    // The edit being edited and its text on entry.
    TssEdit* FsEdit = nullptr;
    QString OldValue;

    // ---- components ----
    TssPageControl* pcStyle = nullptr;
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
    // The preview rows' number of this session (negative, never -1).
    static int SessionScratchSeq();
    void DropScratch(int Scratch);
    // "" when the sizes fit the fixed form, else the question's text.
    QString SizeWarning() const;
    int HyosiLayout() const;

    void btnOKClick(TObject* Sender);
    void BtnCancelClick(TObject* Sender);
    void btnPreViewClick(TObject* Sender);
    void btnKihonClick(TObject* Sender);
    void cbxLayoutNameClick();
    void cbxHyosiLayoutNameClick();
    void PrinterButtonClick(TPanel* Field);
    void ApplyEnables();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    QList<QWidget*> PageControls(int Page) const;
    int ActivePageIndex() const;
    void TurnPage(bool Forward);

    // Answers of the questions (tests); empty: ask.
    using TConfirmFunc = std::function<bool(const QString& Text)>;
    static void SetConfirmFunc(TConfirmFunc Func);
    // The preview's print (tests): the style and layout rows it prints
    // from; empty: the estimate test print.
    using TTestPrintFunc = std::function<void(int EstSeq, int LayoutSeq)>;
    static void SetTestPrintFunc(TTestPrintFunc Func);
    // The colour dialog (tests): takes the sample's colour, answers the
    // chosen one (invalid: cancelled); empty: the colour dialog.
    using TColorPickFunc = std::function<QColor(const QColor& Current)>;
    static void SetColorPickFunc(TColorPickFunc Func);

private:
    bool Confirm(const QString& Text);
    void ShowPrinter(TPanel* Field, int Layout);
    static QString FieldPrinter(const TPanel* Field);
    int SizeOf(const TComboBox* C, int Standard) const;
    void SetSize(TComboBox* C, int Value, int Standard);
    bool FLoading = false;
    bool FShownOnce = false;

public:
    // The always-ticked sample boxes in the captions of the two item groups
    // (heading, lines) and those groups.
    QGroupBox* gbxItems[2] = {};
    TssCheckBox* chxSample[2] = {};
};

// Opens the estimate style selection modally (menu A1_3 and the estimate
// input screen).
int ExecuteEstimateStyle(TComponent* Owner);
