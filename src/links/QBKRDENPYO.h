#pragma once
// TFMQBKRDENPYO "伝票情報の切り出し": stored slips to a file. Execute(100)
// (menu I4_4) the sales side (sales data or receipts), Execute(200) (menu
// I4_5) the purchase side (purchase data or payments). The user picks the
// trade contents, the form (one line per slip, every line of the selected
// slips, or only the lines that meet the line conditions), the order and
// the conditions on three pages ("伝票情報", "明細情報", "入力情報"); "ﾌｧｲﾙ切出"
// checks them, fills the condition record and hands the rows (see
// QBKRDENPYO_Rows.h) to the export dialog. Deleted slips are never written.
#include "core/QBMasterRecords.h"
#include "inquiry/QBMBAPSLIP.h"
#include "links/QBKRBase.h"
#include "links/QBKRDENPYO_Rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TRadioButton;
class TDMQBPRMSLIP;

class TFMQBKRDENPYO : public TFMQBKRBase {
    Q_OBJECT

public:
    explicit TFMQBKRDENPYO(TComponent* AOwner = nullptr);
    ~TFMQBKRDENPYO() override;

    // 200 the purchase side, anything else the sales side.
    void Execute(int LK_Mode);
    // The opening steps of Execute without showing the screen.
    void Prepare(int LK_Mode);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The fields from a condition record.
    void ShowConditions(const TLK_APIPDT& R);
    // "ﾌｧｲﾙ切出": true when a file was written.
    bool btnOKClick();
    void btnClearClick();
    // The checks of "ﾌｧｲﾙ切出" in their order; the error number of the
    // first failure (after its message), 0 when all pass.
    int CheckAll();
    // The condition record from the fields (after CheckAll).
    void FillConditions();
    // The request the rows are built from.
    TKRSlipRequest MakeRequest() const;
    // "8.5" -> 850, "10" -> 1000, "" -> 0.
    static int ReadRateText(const QString& Text);

    int iMenu = 100;
    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    QStringList lstUser;
    struct TPC_Rec {
        QString IP;
        QString Name;
    };
    QList<TPC_Rec> lstPC;
    int iMin_Trd_Ymd = 0;
    int iMax_Trd_Ymd = 0;
    int FViewStartIdx = 0;
    bool bF1Flg = false;
    bool bErrFlg = false;
    int iZeiritu = 0;
    TDMQBPRMSLIP* SlipModel = nullptr;

    TRadioButton* rbUriage = nullptr;
    TRadioButton* rbNyukin = nullptr;
    TRadioButton* rbGoukei = nullptr;
    TRadioButton* rbMeisai = nullptr;
    TRadioButton* rbMeiNomi = nullptr;
    TssComboBox* cmbZyun = nullptr;
    TRadioButton* rbtnZyun1 = nullptr;
    TRadioButton* rbtnZyun2 = nullptr;
    TssPageControl* pgcMain = nullptr;
    TssTabSheet* tbsDen = nullptr;
    TssTabSheet* tbsMei = nullptr;
    TssTabSheet* tbsInp = nullptr;
    TaaInputDate* ipdStDen = nullptr;
    TaaInputDate* ipdEdDen = nullptr;
    TLabel* lblKikan = nullptr;
    TssEdit* edtStDenNo = nullptr;
    TssEdit* edtEdDenNo = nullptr;
    TssEdit* edtStGak = nullptr;
    TssEdit* edtEdGak = nullptr;
    TLabel* lblTori = nullptr;
    TssEdit* edtTori = nullptr;
    TssEdit* edtToriNm = nullptr;
    TssButton* btnTori = nullptr;
    TLabel* lblSeikyu = nullptr;
    TssEdit* edtSeikyu = nullptr;
    TLabel* pnlSeikyuNm = nullptr;
    TssButton* btnSeikyu = nullptr;
    TLabel* lblTiiki = nullptr;
    TssEdit* edtTiiki = nullptr;
    TLabel* pnlTiikiNm = nullptr;
    TssEdit* edtTanto = nullptr;
    TLabel* pnlTantoNm = nullptr;
    TssEdit* edtBumon = nullptr;
    TLabel* pnlBumonNm = nullptr;
    TssEdit* edtTekiyo = nullptr;
    TssEdit* edtKamoku = nullptr;
    TssEdit* edtKouza = nullptr;
    TLabel* pnlKamokuNm = nullptr;
    TssEdit* edtBankNM = nullptr;
    TssEdit* EdtBankBoNm = nullptr;
    TssEdit* edtKouzaNO = nullptr;
    TssButton* btnBank = nullptr;
    TssEdit* edtGoods = nullptr;
    TssEdit* edtGoodsNm = nullptr;
    TssEdit* edtGoodsGr = nullptr;
    TLabel* pnlGoodsGrNm = nullptr;
    TssEdit* edtGoodsType = nullptr;
    TssComboBox* cmbZeiKbn = nullptr;
    TssEdit* edtMeisaiOtln = nullptr;
    TssComboBox* cmbZeiRitu = nullptr;
    TLabel* lblZigyo = nullptr;
    TssComboBox* cmbZigyoKbn = nullptr;
    TaaInputDate* ipdStInp = nullptr;
    TaaInputDate* ipdEdInp = nullptr;
    TssEdit* edtStInpNo = nullptr;
    TssEdit* edtEdInpNo = nullptr;
    TssComboBox* cmbInpTanto = nullptr;
    TssEdit* edtStSiwake = nullptr;
    TssEdit* edtEdSiwake = nullptr;
    TssCheckBox* chkDel = nullptr;
    TLabel* lblPC = nullptr;
    TssComboBox* cmbPC = nullptr;
    TssCheckBox* chkPC = nullptr;
    TRadioButton* rbAllTrd = nullptr;
    TRadioButton* rbCsvTrd = nullptr;
    TLabel* lblStQB = nullptr;         // the "QB" marks of the journal numbers
    TLabel* lblEdQB = nullptr;
    TLabel* lblSearch = nullptr;       // "検索条件"
    QWidget* pnlSearch = nullptr;      // its radio buttons
    QList<TLabel*> CaptionPanels;      // the field captions of the pages

private:
    SlipCond::TFields Fields() const;
    int Fail(int ErrNo, const QString& Text, TssTabSheet* Page, QWidget* Focus);
    // The check of one field when it is left (0 passed).
    int CheckField(QWidget* F);
    void LookupName(TssEdit* E);
    void OpenSelectionList(QWidget* F);
    void OpenBankList();
    void NextConditionPage();
    void ZeiKbnChanged();
    QString FOldText;
};
