#pragma once
// TFMQBAPSeikyu "請求書様式選択": how invoices look. The usual invoice
// layout and the settings of each invoice layout (QB_BLSTYLE): printers and
// paper, fonts, which items of the cover, detail and message parts print,
// the own-company block, titles and messages and the printed trade names;
// beside them the invoice list and transfer-form settings (QB_PRTSTYLE and
// two company INI keys) and the three bank accounts printed on every
// invoice. Opened with a layout fixed (iLayout) it edits that layout only.
#include "documents/QBStyleSelect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class TRadioButton;

class TFMQBAPSeikyu : public TFMQBLayoutStyleSelect {
    Q_OBJECT

public:
    explicit TFMQBAPSeikyu(TComponent* AOwner = nullptr);
    ~TFMQBAPSeikyu() override;

    // Shows the screen modally on page LK_PAGE (0 the print form, 7 the
    // transfer request form); 13 after OK, 3 after cancel, 0 otherwise. The
    // printer current before comes back afterwards.
    int Execute(int LK_PAGE);

    // ---- state ----
    // The menu id the screen was opened from (the operation log's note).
    QString sMenuId;
    int FiPage = 0;
    int iKnd_Bil_Style = 0;
    std::vector<TLayoutNm_Rec> LayoutNmList;
    QStringList slTrdSeqUri, slTrdNMUri, slDspNMUri;
    QStringList slTrdSeqNyu, slTrdNMNyu, slDspNMNyu;
    // Account numbers of the bank lists' entries, "0" (no account) last.
    QStringList BankSeqList;

    // ---- components ----
    TssTabSheet* Pages[9] = {};
    // 印刷ﾌｫｰﾑ
    QGroupBox* gbxLayout = nullptr;
    TComboBox* CbxLayoutName = nullptr;
    TRadioButton *rbSofuPre = nullptr, *rbSofuBlank = nullptr, *rbHikaePre = nullptr, *rbHikaeBlank = nullptr;
    TPanel *pnlPrt1 = nullptr, *pnlPrt2 = nullptr;
    TssButton *btnPrt1 = nullptr, *btnPrt2 = nullptr;
    TssCheckBox* chxIsColorOvl = nullptr;
    TPanel* pnlOvlColor = nullptr;
    TssButton *btnSelOvlColor = nullptr, *btnDefOvlColor = nullptr;
    // 文字ｻｲｽﾞ
    TComboBox *cmbFont = nullptr, *cmbKagamiSize = nullptr, *cmbOthSize = nullptr, *cmbNumSize = nullptr,
              *cmbOtlnSize = nullptr;
    QLabel *lblKagamiSize = nullptr, *lblOthSize = nullptr, *lblNumSize = nullptr, *lblOtlnSize = nullptr;
    // 印刷条件
    TssCheckBox *chxPrtZero = nullptr, *chxIncludeNoBilPrt = nullptr;
    // 鑑部
    TssCheckBox *chxMaisu = nullptr, *chxPostMark = nullptr, *chxPhone = nullptr, *chxBilTerm = nullptr,
                *chxTanto = nullptr, *chxRcvNe = nullptr, *chxCmtxBetu = nullptr, *chxJisyaOvl = nullptr;
    TssEdit *edtZisha1 = nullptr, *edtZisha2 = nullptr, *edtDaihyoPost = nullptr, *edtDaihyo = nullptr,
            *edtPost = nullptr, *edtAdd1 = nullptr, *edtAdd2 = nullptr, *edtTel = nullptr, *edtFax = nullptr,
            *edtKagamiMsg = nullptr, *edtKagamiTitle = nullptr;
    TssButton* btnKihon = nullptr;
    // 明細部
    TssCheckBox *chxSlipNo = nullptr, *chxTradeNm = nullptr, *chxGoodsCd = nullptr, *chxZero = nullptr,
                *chxRcvMinus = nullptr, *chxRcvDetail = nullptr, *chxUtiSoto = nullptr, *chxMeisaiCmtx = nullptr,
                *chxMeisaiOtln = nullptr, *chxSetGoods = nullptr, *chxKotokuiKei = nullptr,
                *chxKotokuiPage = nullptr, *chxUnit = nullptr;
    QGroupBox *gbxDenpyoKei = nullptr, *gbxGoodsPos = nullptr, *gbxHeadMeisai = nullptr, *gbxHeadGokei = nullptr,
              *gbxDspNm = nullptr, *gbxTrdUri = nullptr, *gbxTrdNyu = nullptr;
    TRadioButton *rbKei1 = nullptr, *rbKei2 = nullptr, *rbKei3 = nullptr, *rbGoodsUp = nullptr,
                 *rbGoodsDown = nullptr;
    TssEdit *edtDlvTitle1 = nullptr, *edtGoodsTitle = nullptr, *edtDlvTitle2 = nullptr, *edtOkaiageTitle = nullptr,
            *edtDspUri = nullptr, *edtDspNyu = nullptr, *edtSotoTitle = nullptr, *edtUtiTitle = nullptr;
    QLabel *lblDspUri = nullptr, *lblDspNyu = nullptr;
    QTableWidget *grdTrdUri = nullptr, *grdTrdNyu = nullptr;
    TssButton *btnChgDspNM1 = nullptr, *btnChgDspNM2 = nullptr;
    // ﾒｯｾｰｼﾞ部
    TssCheckBox *chxKouza = nullptr, *chxTantoInkan = nullptr, *chxShohyo = nullptr;
    TssEdit* edtBilMsg = nullptr;
    TComboBox *cbx1 = nullptr, *cbx2 = nullptr, *cbx3 = nullptr;
    // 請求一覧表
    TRadioButton *rbZeroKariPrt = nullptr, *rbZeroKariNo = nullptr, *rbTantoKariYes = nullptr,
                 *rbTantoKariNo = nullptr, *rbNebikiKariPrt = nullptr, *rbNebikiKariNo = nullptr;
    TRadioButton *rbZeroHozonPrt = nullptr, *rbZeroHozonNo = nullptr, *rbTantoHozonYes = nullptr,
                 *rbTantoHozonNo = nullptr, *rbNebikiHozonPrt = nullptr, *rbNebikiHozonNo = nullptr;
    // 振込依頼書
    TssEdit* edtFuriNm = nullptr;
    TRadioButton *rbFuriKinPrt = nullptr, *rbFuriKinNo = nullptr;
    TPanel* pnlPrtSL1 = nullptr;
    TssButton *btnPrtSL1 = nullptr, *btnFuriKihon = nullptr;
    // 払込取扱票
    TssEdit *edtHaraNm1 = nullptr, *edtHaraNm2 = nullptr, *edtHaraOtln[5] = {};
    TRadioButton *rbHaraKinPrt = nullptr, *rbHaraKinNo = nullptr, *rbHaraKozaPrt = nullptr, *rbHaraKozaNo = nullptr,
                 *rbBranchPrt = nullptr, *rbBranchNo = nullptr, *rbOrientH = nullptr, *rbOrientV = nullptr;
    TPanel* pnlPrtSL2 = nullptr;
    TssButton *btnSLPrt2 = nullptr, *btnHaraKihon = nullptr;
    TssButton *btnPreView = nullptr, *btnOK = nullptr, *BtnCancel = nullptr;

    // The always-ticked sample boxes in the captions of the three item
    // groups (cover, detail, message) and those groups.
    QGroupBox* gbxItems[3] = {};
    TssCheckBox* chxSample[3] = {};

    // ---- pieces ----
    // Places the sample boxes into the item groups' captions, between "に"
    // and "印", widening the gap by a half-width blank when the form's
    // full-width "Ｗ" is not wider than the box.
    void PlaceSampleChecks();
    // The style row seq of QB_BLSTYLE and the print-settings row seq of
    // QB_PRTSTYLE exist afterwards (inserted with their key only).
    void EnsureStyleRows(int Seq);
    // Shows the usual style (iChangeLay 0) or the own style of iCurrLayout.
    void LoadStyle() override;
    void LoadTradeNames(int GrSeq);
    // Stores the screen: Seq 0 the settings in force for Layout; a
    // negative Seq (the preview) only this session's test rows. False
    // after an error (shown, everything rolled back).
    bool SaveStyle(int Seq, int Layout);
    // The trade-name group to store for Layout (Preview: the test group
    // Seq); writes a changed group inside Conn's transaction.
    int DecideTradeNameGroup(TFDConnection* Conn, int Layout, int PreviewSeq = 0);
    // "" when the sizes fit the fixed form, else the question's text.
    QString SizeWarning() const override;
    int SelectedBankSeq(const TComboBox* C) const;

    void btnOKClick(TObject* /*Sender*/) { OkClick(); }
    void BtnCancelClick(TObject* /*Sender*/) { CancelClick(); }
    void btnPreViewClick(TObject* /*Sender*/) { PreviewClick(); }
    void CbxLayoutNameClick();
    void btnKihonClick(TObject* Sender);
    void btnChgDspNMClick(bool Sales);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

    // The sample invoice of the preview (the test style and layout Seq);
    // empty: the invoice print hooks.
    using TTestPrintFunc = std::function<void(TFMQBAPSeikyu* Form, int Page, int Seq)>;
    static void SetTestPrintFunc(TTestPrintFunc Func);

    // The focusable controls of page Page in tab order; the page shown.
    QList<QWidget*> PageControls(int Page) const { return ControlsOf(Pages[Page]); }
    int ActivePageIndex() const { return KeyPageIndex(); }
    // The edit being edited and its text on entry.
    TssEdit* FsEdit = nullptr;
    QString FsWK;

protected:
    bool StoreInForce() override { return SaveStyle(0, iCurrLayout); }
    void AfterOkStore() override;
    void ShowSizeControls() override;
    bool StoreScratch(int Scratch) override { return SaveStyle(Scratch, Scratch); }
    void PrintSample(int Scratch) override;
    QStringList ScratchDeletes() const override;
    QList<TssTabSheet*> KeyPages() const override;
    bool WrapsBackFromFirstPage() const override { return true; }
    bool EnterTurnsFromButton() const override { return true; }
    QWidget* LayoutChoice() const override;

private:
    TOwnCompanyEdits OwnCompany() const;
    // The print switches: each box and its column, ticked for 1.
    QList<std::pair<TssCheckBox*, const char*>> FlagBoxes() const;
    void ApplyStyleKind();
    void ShowSizeCaptions(bool Totals);
    static int FontSizeOf(const TComboBox* C, int Standard) { return SizeOf(C, Standard); }
};

// Opens the style selection modally (the default of the invoice hooks).
int ExecuteInvoiceStyle(TComponent* Owner, int Page, int Layout);
