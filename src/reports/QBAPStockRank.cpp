/*
 * Asks for the conditions of the slow-moving stock ranking and remembers them between runs.
 * Execute takes a copy of the caller's record, FormShow puts it on the controls, and OK reads the
 * controls back, saves them to the company settings and closes with 13. The caller picks the
 * accepted values up from FAPStockRec, not from the record it passed in. The functions in the
 * namespace read and write the saved record without needing the dialog.
 */
#include "reports/QBAPStockRank.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "platform/rtl/ResStrings.h"
#include "reports/QBAPPartnerRange.h"
#include "shell/QBSystemIni.h"

#include <QGroupBox>

namespace QBStockRankConds {

QString Section() { return QStringLiteral("TFMCFSTOCKRANK"); }

// Month alone stands for the whole set, so SaveConditions has to go on writing it with the other
// two keys.
bool HasSavedConditions() { return !ReadCompanyIni(Section(), QStringLiteral("Month")).isEmpty(); }

TAPStockRec ReadSavedConditions()
{
    TAPStockRec r;
    const QString m = ReadCompanyIni(Section(), QStringLiteral("Month"));
    // Each key falls back on its own: with nothing saved the record comes out as one month, by
    // quantity, with decimals. A stored "6" gives six months, while an unknown "12" gives one.
    r.Month = m == QLatin1String("3")   ? TStockMonth::smThreeMonth
              : m == QLatin1String("6") ? TStockMonth::smSixMonth
                                        : TStockMonth::smOneMonth;
    r.SortMode = ReadCompanyIni(Section(), QStringLiteral("SortMode")) == QLatin1String("1") ? TStockSortMode::ssmPrice
                                                                                           : TStockSortMode::ssmQuantity;
    r.Decimal = ReadCompanyIni(Section(), QStringLiteral("Decimal")) == QLatin1String("0")
                    ? F_Senryaku::TDecimalFormat::dfNoDecimal
                    : F_Senryaku::TDecimalFormat::dfDecimal;
    return r;
}

void SaveConditions(const TAPStockRec& Rec)
{
    WriteCompanyIni(Section(), QStringLiteral("Month"), QString::number(StockMonthCount(Rec)));
    // The reader takes "1" as order by amount, so the number written for that order must stay 1.
    WriteCompanyIni(Section(), QStringLiteral("SortMode"), QString::number(StockSortIndex(Rec)));
    WriteCompanyIni(Section(), QStringLiteral("Decimal"),
                    Rec.Decimal == F_Senryaku::TDecimalFormat::dfDecimal ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace QBStockRankConds

TFMAPStockRank::TFMAPStockRank(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMAPStockRank"));
    setProperty("QBClassName", QStringLiteral("TFMAPStockRank"));
    SetCaption(QStringLiteral("戦略グラフ・表示条件の指定"));
    SetClientSize(420, 330);
    gbMonth = new QGroupBox(QStringLiteral("表示日付"), this);
    gbMonth->setGeometry(12, 8, 396, 110);
    rbtMonth1 = NewDialogRadio(this, gbMonth, QStringLiteral("rbtMonth1"), QStringLiteral("過去１か月間出荷実績のない商品"), 16, 22, 360);
    rbtMonth3 = NewDialogRadio(this, gbMonth, QStringLiteral("rbtMonth3"), QStringLiteral("過去３か月間出荷実績のない商品"), 16, 50, 360);
    rbtMonth6 = NewDialogRadio(this, gbMonth, QStringLiteral("rbtMonth6"), QStringLiteral("過去６か月間出荷実績のない商品"), 16, 78, 360);
    gbSort = new QGroupBox(QStringLiteral("表示順番"), this);
    gbSort->setGeometry(12, 126, 396, 60);
    cbxSort = new TssComboBox(this, gbSort);
    cbxSort->SetName(QStringLiteral("cbxSort"));
    cbxSort->SetStyle(csDropDownList);
    cbxSort->SetBounds(16, 24, 200, 26);
    // The position counts: item 0 is amount and item 1 quantity, matching the one-based sort index
    // less 1 used in FormShow and ReadControls.
    cbxSort->AddItem(QStringLiteral("在庫金額順"));
    cbxSort->AddItem(QStringLiteral("在庫数量順"));
    gbDecimal = new QGroupBox(QStringLiteral("仕入単価の小数表示"), this);
    gbDecimal->setGeometry(12, 194, 396, 60);
    chkDecimal = NewDialogCheck(this, gbDecimal, QStringLiteral("chkDecimal"), 16, 24, 360);
    chkDecimal->SetCaption(QStringLiteral("小数点以下を表示する"));
    btnOK = NewDialogButton(this, this, QStringLiteral("btnOK"), LoadStr(920), 100, 272, 100);
    btnCancel = NewDialogButton(this, this, QStringLiteral("btnCancel"), LoadStr(921), 220, 272, 100);
    btnOK->OnClick = [this](TObject*) {
        // The controls must be read first, since SaveConditions writes FAPStockRec and the caller
        // reads it after the 13.
        ReadControls();
        QBStockRankConds::SaveConditions(FAPStockRec);
        FResult = 13;
        Close();
    };
    btnCancel->OnClick = [this](TObject*) {
        FResult = 3;
        Close();
    };
}

TFMAPStockRank::~TFMAPStockRank() = default;

Word TFMAPStockRank::Execute(TAPStockRec LK_APStockRec)
{
    FAPStockRec = LK_APStockRec;
    // Reset on each call, so closing by the window frame reports 3 even when an earlier run ended
    // with OK.
    FResult = 3;
    ShowModal();
    return FResult;
}

void TFMAPStockRank::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Three months is the remaining case here and in ReadControls, so a value that is neither one
    // nor six months selects rbtMonth3.
    TssRadioButton* month = FAPStockRec.Month == TStockMonth::smOneMonth   ? rbtMonth1
                            : FAPStockRec.Month == TStockMonth::smSixMonth ? rbtMonth6
                                                                           : rbtMonth3;
    month->SetChecked(true);
    cbxSort->SetItemIndex(StockSortIndex(FAPStockRec) - 1);
    chkDecimal->SetChecked(FAPStockRec.Decimal == F_Senryaku::TDecimalFormat::dfDecimal);
    month->SetFocus();
}

void TFMAPStockRank::ReadControls()
{
    FAPStockRec.Month = rbtMonth1->Checked()   ? TStockMonth::smOneMonth
                        : rbtMonth6->Checked() ? TStockMonth::smSixMonth
                                               : TStockMonth::smThreeMonth;
    // The list counts from 0 and the sort index from 1, hence the + 1: quantity, item 1, is tested
    // as 2.
    FAPStockRec.SortMode = IsSortByQuantity(cbxSort->ItemIndex() + 1) ? TStockSortMode::ssmQuantity : TStockSortMode::ssmPrice;
    FAPStockRec.Decimal =
        chkDecimal->Checked() ? F_Senryaku::TDecimalFormat::dfDecimal : F_Senryaku::TDecimalFormat::dfNoDecimal;
}
