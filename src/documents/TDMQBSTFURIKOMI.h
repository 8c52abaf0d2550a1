#pragma once
// TDMQBSTFURIKOMI: the bank transfer request forms (振込依頼書, two to an A4
// sheet in the paper cassette) and the postal payment forms (払込取扱票, one
// a sheet, fed by hand) that customers use to pay an issued invoice into one
// of the company's accounts. One record per form; the account's deposit
// kind decides the form: 1, 2, 5, 9 the transfer request form, 3 the payment
// form, 4 neither, other kinds the transfer request form only beside a form
// of kind 1, 2, 5 or 9. Nothing is written to the database here.
#include "util/TDM_001.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TFDQuery;
class TFDConnection;

struct TFurikomi_Rec {
    int Cstm_CD = 0;
    char16_t Initial_Word[3] = {};
    int Tanto_CD = 0;
    char16_t PostNo[21] = {};
    char16_t Address1[41] = {};
    char16_t Address2[41] = {};
    char16_t Address3[41] = {};
    char16_t Cstm_Nm[33] = {};
    char16_t Branch_Nm[33] = {};
    char16_t Tel_No[25] = {};
    int Close_Ymd = 0;
    char16_t Kingaku_Text[13] = {};
    char16_t Irai_Kana[33] = {};
    char16_t Bank_Nm[43] = {};
    int Knd_Yokin = 0;
    char16_t Kouza_No[16] = {};
    char16_t Kancho_Nm[7] = {};
    char16_t Uketori_Kana[41] = {};
    int Bil_Seq = 0;
};

// What the invoice run hands over for its forms: its list of invoices
// (sequence and whether the item still waits to be printed), the one item
// to print (-1: all) and its order (2 initial word, 3 staff, else code).
struct TFurikomiBilItem {
    int iBilSeqNo = 0;
    int iKnd_NeedPrt = 0;
};
struct TFurikomiBilRun {
    std::vector<TFurikomiBilItem> BilList;
    int iPrtFuriIdx = -1;
    int iKbnOdr = 1;
};

class TDMQBSTFURIKOMI : public TDM_001 {
public:
    explicit TDMQBSTFURIKOMI(TComponent* AOwner = nullptr);
    ~TDMQBSTFURIKOMI() override;

    int KND_KOUZA = 1;
    int BANK_SEQ = -1;
    bool IS_ALL_CSTM = true;
    QStringList LIST_CSTM;
    int CLOSE_YMD = 0;
    QString ORDER = QStringLiteral("CSTM_CD");
    std::vector<TFurikomi_Rec> List_Furikomi;
    bool Is_Test = false;
    // The settings row (QB_PRTSTYLE) a test print reads: the shared test
    // row -1, or the rows a preview session wrote for itself.
    int TestRecNo = -1;
    // The printer record's LAYOUT_SEQ a test print reads. The server edition
    // keys that record by computer, form kind and LAYOUT_SEQ alone, so the
    // print dialog's trial printer and offsets live in -1 beside the real 0;
    // 0 reads the record in use.
    int TestLayoutSeq = 0;
    // A preview's orientation and branch-name choice for the payment form,
    // not yet in the company settings (a preview never writes them); unset,
    // the form reads the stored ones.
    std::optional<bool> TestHaraLandscape, TestHaraPrtBranch;

    // Fills List_Furikomi by the conditions; true when an invoice qualified
    // (the list is left as it was otherwise).
    bool ExecuteSelect();
    // The print dialogs and the reports of the forms in the list; true when
    // a dialog was shown.
    bool ExecutePrint();
    // The forms of an invoice run; false when no invoice qualified.
    bool ExecutePrintFromSeikyu(const TFurikomiBilRun& Run);
    // One sample: 1 a transfer request form, 2 a payment form.
    void ExecuteTestPrint(int LK_KND_CHOHYO);

    // ---- pieces ----
    static bool IsFuriKind(int Kind) { return Kind == 1 || Kind == 2 || Kind == 5 || Kind == 9; }
    // Whether the list asks the transfer request form / the payment form.
    bool HasFuri() const;
    bool HasHarai() const;
    // "########0" of an amount; padded in front to Width with blanks.
    static QString AmountText(double Value);
    static QString PadAmount(const QString& Text, int Width = 9);
    QString SelectSql(QVariantList& Params, const TFurikomiBilRun* Run) const;

    // The form reports; replaceable for tests (Kind 3 transfer request,
    // 4 payment form). Answers the report's result.
    using TReportFunc = std::function<Word(TDMQBSTFURIKOMI* Module, int Kind)>;
    static void SetReportFunc(TReportFunc Func);

private:
    TFDConnection* Connection() const;
    Word RunReport(int Kind);
    void AddRecord(TFDQuery* Q, bool AccountFromRow);
    void ReadAccount(int BankSeq, TFurikomi_Rec& R);
};
