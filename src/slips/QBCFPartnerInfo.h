#pragma once
// TFMQBCFPartnerInfo: what the customer and the supplier information
// windows ("得意先情報", "仕入先情報") share. Read-only labels in sunken
// panels, amounts as "###,###,##0", the partner's master row and the
// overdue amount of its dues up to the last open month, the "確認終了"
// button, and filling the labels on activation (a failure is logged and
// shown, the window stays).
#include "shell/TFMWGPR_031.h"

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>

class TButton;
class TLabel;
class TFDQuery;
class TField;

// "末" for 99, else the day as "%2d".
QString Get_DayStr(int DD);
// 0 "当月", 1 "翌月", 2..6 "２か月後" .. "６か月後"; anything else empty.
QString Get_SightStr(int Sight);
// The receivables (payables) total shown: the sum, at most 99,999,999,999.
Currency TokuInfo_SaikenZan(Currency Zan, Currency DrfZan);

class TFMQBCFPartnerInfo : public TFMWGPR_031 {
    Q_OBJECT

public:
    // Shows the window modally for the partner: 13 after the button, else 0.
    Word execute(int LK_Code);
    // Fills the labels for FCode (the activation does it).
    virtual void FillInfo() = 0;
    // "確認終了": RetKey 13 and close.
    void BtnOkClick();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

    TButton* btnOK = nullptr;
    int FCode = 0;
    Word RetKey = 0;

protected:
    TFMQBCFPartnerInfo(TComponent* AOwner, const QString& Name, const QString& Caption);

    // A caption, or with Value a value panel (right-aligned with Right).
    TLabel* AddLabel(QWidget* Parent, const QString& Caption, int L, int T, int W, bool Value = false,
                     bool Right = false);
    static QString AmountText(Currency Value);
    void AddOkButton(int Left, int Top);

    // A query of the window on the company database.
    TFDQuery* AddQuery(const QString& Name, const QString& Sql);
    // The partner's master row of Table ("SELECT *" by :PRM_CD).
    static QString PartnerSql(const QString& Table);
    // The partner's dues by the settled flag (IS_KAISHU) up to :PRM_YMD;
    // IsCustomer chooses receipts (1) or payments (0).
    static QString DuesSql(bool IsCustomer);
    // Opens the row of CD in Query (a PartnerSql); false, closed, when
    // there is none.
    bool OpenPartnerRow(TFDQuery* Query, int CD);
    // Scheduled minus settled dues of CD up to the end of the last open
    // month, cut to whole yen toward zero; the two sums come back too.
    Currency OverdueAmount(TFDQuery* Dues, int CD, Currency& Scheduled, Currency& Settled);

private:
    // Every query is put on the company connection before it is opened.
    void PrepareQueries();
    QString FCaption;
    QList<TFDQuery*> FQueries;
};
