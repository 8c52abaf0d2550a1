/*
 * Shows a modal stock warning for one goods item and always answers 0. Execute only stores the
 * case, goods code and stock figure. FormShow then arranges the rows for the case, and
 * FormActivate reads the goods record and fills in the texts. Both work from the same FMsg, so the
 * visible limit row and the figure put into it must be chosen by the same case numbers.
 */
#include "slips/QBMsgStockCheck.h"

#include "controls/ssButtons.h"
#include "controls/ssMsgBar.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "util/TDM_001.h"

#include <QGroupBox>
#include <algorithm>

namespace {

TPanel* StockPanel(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W, TAlignment A)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvLowered);
    p->Alignment = A;
    p->setGeometry(X, Y, W, 26);
    return p;
}

TLabel* StockLabel(TComponent* Owner, QWidget* Parent, const QString& Text, int X, int Y)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Text);
    // The label is 20 high beside a panel of 26, so 3 pixels down centres it on the panel's row.
    // FormShow repeats this offset when it moves the stock row.
    l->SetBounds(X, Y + 3, 100, 20);
    return l;
}

} // namespace

QString TFMQBMsgStockCheck::CaseText(int Msg)
{
    switch (Msg) {
    case 1:
        return QStringLiteral("在庫が足りません");
    case 2:
        return QStringLiteral("適正在庫の下限数量を下回っています");
    case 3:
        return QStringLiteral("この取引で、適正在庫の下限数量を下回ります");
    case 4:
        return QStringLiteral("適正在庫の上限数量を超えています");
    case 5:
        return QStringLiteral("この取引で、適正在庫の上限数量を超えます");
    default:
        return QString();
    }
}

QString TFMQBMsgStockCheck::QuantityText(double Value, int Digits)
{
    // Keeps the format within four decimals whatever the goods record holds. With Digits 2 the
    // format is "#,0.00" and 1234.5 reads "1,234.50"; a negative count is treated as 0.
    Digits = std::clamp(Digits, 0, 4);
    return FormatFloat(Digits == 0 ? QStringLiteral("#,0") : QStringLiteral("#,0.") + QString(Digits, QLatin1Char('0')),
                       Value);
}

TFMQBMsgStockCheck::TFMQBMsgStockCheck(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMsgStockCheck"));
    setProperty("QBClassName", QStringLiteral("TFMQBMsgStockCheck"));
    SetCaption(QStringLiteral("在庫数量の警告"));
    SetClientSize(480, 270);

    msgMessage = new TaaMessageBar(this, this);
    msgMessage->SetName(QStringLiteral("msgMessage"));
    msgMessage->SetBounds(16, 12, 448, 32);

    gbxStock = new QGroupBox(QStringLiteral("在庫情報"), this);
    gbxStock->setObjectName(QStringLiteral("gbxStock"));
    gbxStock->setGeometry(16, 50, 448, 160);
    lblCode = StockLabel(this, gbxStock, QStringLiteral("商品コード"), 12, 24);
    pnlCode = StockPanel(this, gbxStock, QStringLiteral("pnlCode"), 120, 24, 200, TAlignment::taLeftJustify);
    lblName = StockLabel(this, gbxStock, QStringLiteral("商品名"), 12, 56);
    pnlName = StockPanel(this, gbxStock, QStringLiteral("pnlName"), 120, 56, 316, TAlignment::taLeftJustify);
    lblStock = StockLabel(this, gbxStock, QStringLiteral("現在在庫数"), 12, 88);
    pnlStock = StockPanel(this, gbxStock, QStringLiteral("pnlStock"), 120, 88, 160, TAlignment::taRightJustify);
    // Created without a text, because FormShow names it as lower or upper limit for each case.
    lblLimit = StockLabel(this, gbxStock, QString(), 12, 120);
    pnlLimit = StockPanel(this, gbxStock, QStringLiteral("pnlLimit"), 120, 120, 160, TAlignment::taRightJustify);

    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->SetBounds(180, 222, 120, 34);
    btnOK->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBMsgStockCheck::~TFMQBMsgStockCheck()
{
    DoDestroy();
}

Word TFMQBMsgStockCheck::Execute(int /*LK_Kbn*/, int LK_Msg, const QString& LK_Code, Currency LK_StockSu)
{
    FMsg = LK_Msg;
    FCode = LK_Code;
    FStockSu = LK_StockSu;
    RetKey = 0;
    ShowModal();
    return 0;
}

void TFMQBMsgStockCheck::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The form can be shown again for other goods, and FormActivate sets the code and name only
    // when the record is found, so old texts have to go first.
    for (TPanel* p : {pnlCode, pnlName, pnlStock, pnlLimit})
        p->SetCaption(QString());
    const bool limit = FMsg != 1;
    lblLimit->setVisible(limit);
    pnlLimit->setVisible(limit);
    if (limit) {
        lblLimit->SetCaption(FMsg == 2 || FMsg == 3 ? QStringLiteral("下限在庫数") : QStringLiteral("上限在庫数"));
        // Puts the stock row back to its place above the limit, since an earlier run with case 1
        // may have moved it down.
        lblStock->move(lblStock->x(), 88 + 3);
        pnlStock->move(pnlStock->x(), 88);
    } else {
        // The current stock alone, centred in the rows below the name.
        lblStock->move(lblStock->x(), 104 + 3);
        // 104 lies halfway between the stock row at 88 and the hidden limit row at 120.
        pnlStock->move(pnlStock->x(), 104);
    }
    btnOK->setFocus();
}

// Fills the window from the goods record. If the code is not found, code and name stay blank, the
// limits count as 0 and no decimals are used, but the message and the stock passed to Execute
// still appear.
void TFMQBMsgStockCheck::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    msgMessage->SetCaption(CaseText(FMsg));
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    q.SQL->SetText(QStringLiteral("SELECT GOODS_CD, GOODS_NM, MAX_STOCK_SU, HATTYU_STOCK_SU, UR_SURYO_KETA, SI_SURYO_KETA"
                                  " FROM QB_GODSMSTR WHERE GOODS_CD = :GOODS_CD"));
    q.ParamByName(QStringLiteral("GOODS_CD"))->AsString = FCode;
    q.Open();
    int digits = 0;
    double upper = 0, lower = 0;
    if (!q.Eof()) {
        pnlCode->SetCaption(QStringLiteral(" ") + q.FieldByName(QStringLiteral("GOODS_CD"))->AsString);
        pnlName->SetCaption(QStringLiteral(" ") + q.FieldByName(QStringLiteral("GOODS_NM"))->AsString);
        // One number of decimals serves both the stock and the limit, so the two can be compared:
        // sales 0 and purchase 2 show both with two decimals.
        digits = std::max(q.FieldByName(QStringLiteral("UR_SURYO_KETA"))->AsInteger(),
                          q.FieldByName(QStringLiteral("SI_SURYO_KETA"))->AsInteger());
        // Both limits are stored as whole numbers of ten-thousandths: 125000 becomes 12.5.
        upper = double(q.FieldByName(QStringLiteral("MAX_STOCK_SU"))->AsLargeInt()) / 10000.0;
        lower = double(q.FieldByName(QStringLiteral("HATTYU_STOCK_SU"))->AsLargeInt()) / 10000.0;
    }
    q.Close();
    // The stock comes from the caller, not from the query. The trailing space keeps the
    // right-aligned figure off the panel's edge, as the leading space does for code and name.
    pnlStock->SetCaption(QuantityText(FStockSu.ToDouble(), digits) + QStringLiteral(" "));
    if (FMsg == 2 || FMsg == 3)
        pnlLimit->SetCaption(QuantityText(lower, digits) + QStringLiteral(" "));
    else if (FMsg == 4 || FMsg == 5)
        pnlLimit->SetCaption(QuantityText(upper, digits) + QStringLiteral(" "));
    btnOK->setFocus();
}
