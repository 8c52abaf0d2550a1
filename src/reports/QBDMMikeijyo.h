#pragma once
// TDMMikeijyo: the figures of the unposted consumption tax table
// ("未計上消費税等計算表") of one processing month. Customers whose tax is
// shifted onto the invoice get their tax only when an invoice is issued, so
// sales after a customer's invoice closing date but inside the fiscal month
// carry no tax at the month end. Per billing customer and tax group of the
// month's credit sales the module works out gross sales, returns and
// discounts, net sales, the month's tax, the tax already invoiced, and the
// part not invoiced by the month's end date with its tax (line tax, or the
// tax the invoice will add, estimated with the customer's rounding), plus
// the estimate on earlier months' invoice-time sales still not invoiced.
// It writes nothing.
//
// The inquiry screen and the printed table each own one and share the
// total rules of the table (QBMikeijyo::AddTokuiKei, AddSouKei); the
// account breakdown of the accounting link asks FromUtiwake for a month's
// unposted invoice-time tax over every customer.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"
#include "report/QBReportConds.h"

#include <QHash>
#include <QList>
#include <QString>

class TFDQuery;

// Slip-line sums of one billing customer and group (a month's tax kind,
// rate and business kind, or Jigyo -1: an earlier month's rate).
struct TCFMikeijyoTrhkGakRec {
    int CstmCd;
    int ZeiRitsu;
    int Jigyo;
    Currency KakeUri;
    Currency NebikiModori;
    Currency SeiJyunUri;
    Currency MikeijyoGak;
    Currency SeiMikeijyoGak;
    Currency TougetuTax;
    Currency MikeTax;
    Currency UtiCmtxGak;
};

// One customer and tax group of the month (kind not mapped).
struct TMikeMstrRec {
    int CstmCd;
    char16_t CstmNm[33];
    char16_t BranchNm[33];
    char16_t InitialWord[3];
    int WTax;
    int CmtxRit;
    int Kind;
    int CmtxHasu;
    Currency ZenZan;
    Currency Nyukin;
};

// The total of a customer's consumption-tax lines.
struct TIkkatuTaxRec {
    int CstmCd;
    Currency Tax;
};

// One line of the table: a customer and tax group.
struct TCFMikeijyoRec {
    int CstmCd;
    char16_t CstmNm[33];
    char16_t BranchNm[33];
    int ZeiRitsu;
    int Jigyo;
    int Simebi;
    int Hasu;
    Currency ZenZan;
    Currency Nyukin;
    Currency SouUri;
    Currency NebikiModori;
    Currency JyunUri;
    Currency Tax;
    Currency IkkatuTax;
    Currency MikeijyoJyunUri;
    Currency MikeijyoTax;
    Currency MikeijyoUri;
    Currency Touzan;
    Currency JyunUriSei;
    Currency MikeGakSei;
    Currency UtiCmtxGak;
};

namespace QBMikeijyo {

// Zero-filled records.
TCFMikeijyoRec EmptyRec();
TCFMikeijyoTrhkGakRec EmptyTrhkGakRec();

// Tax kind for grouping and display: 4 -> 3, 6 -> 5, others unchanged.
int MappedKind(int WTax);
// The group's ZeiRitsu: the rate for mapped kind 1, else the mapped kind.
int GroupZeiRitsu(int WTax, int Rate);
// "輸出", "非課税", "不課税" for 2, 3, 5; else the rate / 100 as "##0.0%".
QString ZeiRitsuText(int ZeiRitsu);
// The same for the keys of the tax-group totals (100000, 200000, 300000).
QString SouKeiRitsuText(int Key);
// The rounding text of kind Hasu (the company's kind CompanyHasu when 0);
// empty for kinds outside 0..6.
QString HasuText(int Hasu, int CompanyHasu);
// The business-kind name of the table ("第１種事業" ...; empty for others).
QString JigyoText(int Jigyo);
// A record whose sales, returns, net sales, tax and unposted net sales are
// all 0 is not shown (its figures still count in every total).
bool IsZeroRow(const TCFMikeijyoRec& R);

// The totals of the table as the inquiry and the printed table keep them.
struct TTotals {
    TCFMikeijyoRec TokuiKei = EmptyRec();
    QList<TCFMikeijyoRec> SouKei;
    Currency TTL_TouZan;
    Currency TTL_IkkatsuTax;
    Currency TTL_ZENURI;
    Currency TTL_NYUKIN;
};
// Adds a record to the current customer's total and recomputes its
// approximate month-end balance.
void AddTokuiKei(TCFMikeijyoRec& TokuiKei, const TCFMikeijyoRec& R);
// Adds a record to the tax-group totals (kept in key + business kind order;
// equal sums keep the order of their first appearance).
void AddSouKei(QList<TCFMikeijyoRec>& SouKei, const TCFMikeijyoRec& R);
// The key of a tax-group total: 2, 3 and 5 become 100000, 200000, 300000.
int SouKeiKey(int ZeiRitsu);
// A closed customer's total into the company sums.
void CloseTokuiKei(TTotals& T);
// The grand total over the tax-group totals, with the company sums.
TCFMikeijyoRec ZentaiKei(const TTotals& T);

} // namespace QBMikeijyo

class TDMMikeijyo : public TDM_001 {
public:
    explicit TDMMikeijyo(TComponent* AOwner = nullptr);
    ~TDMMikeijyo() override;

    TFDQuery* qryTrhkGak = nullptr;
    TFDQuery* qryUri = nullptr;
    TFDQuery* qryBLRireki = nullptr;

    // The conditions, set by the caller before MakeMikeijyoList.
    TAPMikeijyoRec JyoukenRec{};
    // The result (one record per customer and tax group).
    QList<TCFMikeijyoRec> FList;
    QList<TCFMikeijyoTrhkGakRec> TrhkGakList;
    QList<TMikeMstrRec> MikeMstrList;
    QList<TIkkatuTaxRec> IkkatuList; // sorted by customer code

    // Month values of JyoukenRec.YYYYMM.
    int Indx = 0;
    int iStDay = 0;
    int iEdDay = 0;
    int YYMM = 0;
    int Sime = 0;
    // Company values.
    int JisyaHasu = 0;
    int JisyaCMTX = 0;
    bool FIsKiriageEX = false;
    bool bFromUtiwake = false;
    Currency cUtiwakeTax;

    // Rebuilds every list; true when customers were found.
    bool MakeMikeijyoList();
    // The unposted invoice-time tax of month LK_YM over every customer.
    Currency FromUtiwake(int LK_YM);
    // Latest invoices up to the month's end that need a new print exist in
    // the user's group (valid after MakeMikeijyoList).
    bool NeedPrtAri();
    // The estimated invoice-time tax of Amount at Rate (hundredths of a
    // percent), rounded by Hasu (the company's kind when 0).
    Currency Estimate(int Hasu, int Rate, Currency Amount) const;

    void DataModuleCreate(TObject* Sender);
    void DataModuleDestroy(TObject* Sender);

    // The statement of the slip-line sums for JyoukenRec (its parameters:
    // LINK_CD, YM, ED_YMD and those of the customer conditions).
    QString MakeTrhkGakSQL() const;

private:
    int FLinkCd = -1;
    // The month's tax groups per customer (distinct customer, kind, rate
    // and business kind of the credit-sales lines), taken from the line
    // sums instead of a second pass over the lines.
    struct TZeiBetu {
        int CstmCd;
        int WTax;
        int CmtxRit;
        int Kind;
    };
    QList<TZeiBetu> FZeiBetu;
    QHash<int, int> FLastBil;
    void SetMonthValues();
    QString CustomerConditions(const QString& Alias) const;
    void BindCustomerConditions(TFDQuery* Q) const;
    void MakeTrhkGakList();
    QString MakeUriSQL() const;
    void MakeMikeMstrList();
    void ReadLastInvoices();
    void CalcMikeijyo();
    void AddIkkatuTax(int CstmCd, Currency Tax);
    Currency GetIkkatuTax(int CstmCd) const;
};
