#pragma once
// TDMJuni: the data module of the rankings. Per subject (staff, customers,
// goods, goods groups) it reads the master rows the user's access group
// sees and the sales and gross profit of a period as grouped sums, once:
// a subject's data stays until its Close, so that a visit to the results
// inquiry and back reads nothing again. The strategy controller owns it.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QHash>
#include <QString>
#include <vector>

class TFDQuery;

enum class TJuniSubject { jsTanto, jsCstm, jsGoods, jsGroup };

// A master row with its period totals.
struct TJuniSource {
    int Key = 0;          // TANTO_CD, CSTM_CD, GOODS_SEQ or GOODS_GR
    QString Code;         // the code as text
    QString Name;
    QString ShortName;    // customers
    int IsDsp = 1;        // customers: shown in monthly analyses
    Currency Uri;
    Currency Arari;
};

class TDMJuni : public TDM_001 {
public:
    explicit TDMJuni(TComponent* AOwner = nullptr);
    ~TDMJuni() override;

    TFDQuery* qryTanto = nullptr;
    TFDQuery* qryCstm = nullptr;
    TFDQuery* qryGods = nullptr;
    TFDQuery* qryGroup = nullptr;
    TFDQuery* qryTantoTrn = nullptr;
    TFDQuery* qryCstmTrn = nullptr;
    TFDQuery* qryGodsTrn = nullptr;
    TFDQuery* qryGroupTrn = nullptr;
    TFDQuery* qryClient = nullptr;

    // Each reads its subject for the period unless it is already open.
    void ExecuteTanto(int iBeginYM, int iEndYM) { Execute(TJuniSubject::jsTanto, iBeginYM, iEndYM); }
    void ExecuteCstm(int iBeginYM, int iEndYM) { Execute(TJuniSubject::jsCstm, iBeginYM, iEndYM); }
    void ExecuteGods(int iBeginYM, int iEndYM) { Execute(TJuniSubject::jsGoods, iBeginYM, iEndYM); }
    void ExecuteGroup(int iBeginYM, int iEndYM) { Execute(TJuniSubject::jsGroup, iBeginYM, iEndYM); }
    void ExecuteClient();
    void CloseTanto() { Close(TJuniSubject::jsTanto); }
    void CloseCstm() { Close(TJuniSubject::jsCstm); }
    void CloseGods() { Close(TJuniSubject::jsGoods); }
    void CloseGroup() { Close(TJuniSubject::jsGroup); }
    void CloseClient();

    void Execute(TJuniSubject Subject, int BeginYM, int EndYM);
    void Close(TJuniSubject Subject);
    bool IsOpen(TJuniSubject Subject) const { return FOpen[static_cast<int>(Subject)]; }
    // The master rows of an open subject in key order with their totals.
    const std::vector<TJuniSource>& Rows(TJuniSubject Subject) const { return FRows[static_cast<int>(Subject)]; }
    // Customers per staff code (after ExecuteClient).
    int ClientCount(int TantoCd) const { return FClients.value(TantoCd); }
    // How often the database was read (tests: F6 reads nothing).
    int ReadCount() const { return FReads; }

private:
    bool FOpen[4] = {};
    std::vector<TJuniSource> FRows[4];
    QHash<int, int> FClients;
    bool FClientOpen = false;
    int FReads = 0;
};
