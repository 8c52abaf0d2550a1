#pragma once
// TFMPRKinou: the settings lists of the accounting link and the
// electronic books on the B4 list base, one numbered item per detail band:
//   mode 200 "電子帳簿保存機能一覧表" (the e-book dates, ten bands),
//   mode 300 "ＫＷ連動設定一覧表" (the journal-link settings, twelve bands),
//   mode 400 "連動科目設定一覧表" (the linked accounts of each trade kind).
// Every Execute loads the trade kinds first, whatever the mode, so a
// failing trade-kind query stops every mode before anything prints.
#include "report/QBPR_011.h"

#include <QString>
#include <array>
#include <memory>

class TObj_List;
class TDMKinou;

// One trade kind of the linked-accounts list (a fixed record copied into
// the lists by value; each text one longer than what it holds).
struct TKamokuRec {
    char16_t TRADE_SNM2[13];
    int KR_ITEM_CD;
    char16_t KR_ITEM_NM[25];
    int KS_ITEM_CD;
    char16_t KS_ITEM_NM[25];
    int WTAX;
    char16_t WTAX_SNM[21];
    char16_t OTLN[41];
    int TRADE_TYPE;
    char16_t DC_SITM_CD[4];
    char16_t CC_SITM_CD[4];
};

class TFMPRKinou : public TFMQBPR_011 {
public:
    explicit TFMPRKinou(TComponent* AOwner = nullptr);
    ~TFMPRKinou() override;

    // LK_Mode: 200, 300 or 400. Loads the trade kinds, prints through
    // PrintReport; True (a failing load raises).
    bool Execute(int LK_Mode);

    // ---- components ----
    TssQRLabel* qlaSubTitle;
    TssQRBand* qrbDetail;
    TssQRLabel* qlaDetail1;
    TssQRLabel* qlaDetail2;
    TssQRLabel* qlaDetail3;
    TssQRLabel* qlaDetail4;
    TssQRLabel* qlaDetail5;
    TssQRLabel* qlaDetail6;
    TssQRLabel* qlaDetail7;
    TssQRLabel* qlaDetailSub;
    TssQRLabel* qlaDetailSub1;

    // ---- handlers ----
    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseStartPage(TssQuickRep* Sender) override;
    void qrpBaseNeedData(TObject* Sender, bool& MoreData);
    void qrbDetailBeforePrint(TssQRCustomBand* Sender, bool& PrintBand);

    // The trade kinds of the six groups (Kamoku order 0..5 prints the lists
    // 0, 1, 3, 4, 2, 5).
    void LoadKamokuList();
    const TObj_List* KamokuList(int Index) const { return FList[Index].get(); }

    // ---- texts (shared with the tests) ----
    // A yyyymmdd above 0 as an era date 'gggze"年"zm"月"zd"日"'; empty for
    // 0 and impossible dates.
    static QString FormatRendoYmd(int Ymd);
    // A tax classification code as the classification table holds it: a
    // one-digit code followed by one blank.
    static QString FormatWtaxCode(int Wtax);
    // The basis text of the accounting-link kinds 0..3 (else empty).
    static QString BasisText(int Kind);
    // Item No (1..12) of the journal-link list: item text, value, second
    // value and second-line value, read from the control row.
    struct TRendoItem {
        QString Item, Value, Value2, Sub;
    };
    static TRendoItem RendoItem(int No);

    int Mode() const { return FMode; }
    int BandCount() const { return FLast; }

private:
    void SetRendoItem();
    void SetEBookItem();
    void SetKamokuItem();
    void NumberItem(const QString& Text);
    void ClearDetail();
    void SetLayout();

    int FCount = 0;
    int FICount = 0;
    int FLast = 0;
    std::array<std::unique_ptr<TObj_List>, 6> FList;
    int FMode = 0;
    int Kamoku = -1;
    int KCount = 999;
    std::array<int, 6> KLast{};
    TDMKinou* FDMKinou = nullptr;
};
