#pragma once
// TFMQBSTNyuSyu: the search data of the stock slip inquiry. From the
// inquiry conditions it builds two read-only queries over the stored
// warehouse slips: qryDen, one row per slip head (the inquiry's list, which
// the screen filters per sheet), and qryDen2, one row per warehouse
// breakdown row of every line (the detail list report). It also gives the
// display texts of qryDen's date, kind, partner and warehouse columns.
//
// The inquiry controller owns one instance for the life of the inquiry; the
// screen and the report work on that same instance.
#include "core/QBMasterRecords.h"
#include "util/TDM_001.h"

#include <QSet>
#include <QString>

class TFDQuery;
class TField;

// The sections of the detail list: issues, receipts, transfers.
enum class TPrtKbn { prtNyuslip, prtSyuslip, prtFrislip };
using TPrtKbns = QSet<TPrtKbn>;

// The conditions the inquiry starts with: all five kinds, the dates of
// processing months 60 to 62 as given, every other field open.
TLK_APNSIPDT NsDefaultConditions(int St_Trd_YMD, int Ed_Trd_YMD);

class TFMQBSTNyuSyu : public TDM_001 {
public:
    explicit TFMQBSTNyuSyu(TComponent* AOwner = nullptr);
    ~TFMQBSTNyuSyu() override;

    TFDQuery* qryDen = nullptr;
    TFDQuery* qryDen2 = nullptr;

    // Rebuilds and opens qryDen for the conditions, switches the filter the
    // screen set on again and goes to the first row.
    void Execute(const TLK_APNSIPDT& pLK_APNSIPDT);
    // Rebuilds and opens qryDen2 and goes to its first row (no filter).
    void Execute2(const TLK_APNSIPDT& pLK_APNSIPDT);

    // The statement and values Execute would run (tests and benchmarks).
    static TQBSqlText DenSql(const TLK_APNSIPDT& C);
    static TQBSqlText Den2Sql(const TLK_APNSIPDT& C);

    // Display texts of qryDen.
    static QString qryDenCSTM_NMGetText(TField* Sender);
    static QString qryDenTRD_YMDGetText(TField* Sender);
    static QString qryDenKND_DENPYO_INPGetText(TField* Sender);
    static QString qryDenFRI_SOKO_NMGetText(TField* Sender);
    static QString qryDenUKE_SOKO_NMGetText(TField* Sender);
    // The same from plain values.
    static QString PartnerText(const QString& Name, const QString& Branch);
    static QString DateText(int Ymd);
    static QString KindText(int Kind);

    void DataModuleDestroy(TObject* Sender);

private:
    void InstallDisplayTexts();
};
