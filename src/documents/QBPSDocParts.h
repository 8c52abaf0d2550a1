#pragma once
// Pieces the print-settings screens of receipts, transfer forms and delivery notes share:
// the era-date inputs, the order group ("得意先コード順", "頭文字順",
// "担当者コード順") and the multi-select customer list.
#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class QWidget;
class TComponent;
class TaaInputDate;
class TRadioButton;

namespace QBPSDoc {

// yyyymmdd of an input, 0 when empty or no valid date.
int DateOf(TaaInputDate* D);
// Shows Ymd, or empties the input for 0.
void ShowDate(TaaInputDate* D, int Ymd);
// The delivery dates the issue-history screens accept: from the start of
// the first month the screens offer (in the viewer edition the first month
// of the fiscal year of processing month 62) to the end of processing
// month 62. Both stay as they are without the month records.
void HistoryBounds(int& St, int& Ed);
// An era-date input that may be left empty.
TaaInputDate* MakeDate(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y);

struct TOrderGroup {
    QGroupBox* Box = nullptr;
    TRadioButton* rabCode = nullptr;
    TRadioButton* rabHead = nullptr;
    TRadioButton* rabTanto = nullptr;
    // "CSTM_CD", "INITIAL_WORD" or "TANTO_CD" of the choice.
    QString Word() const;
    // Chooses by the word ("CSTM_CD" for anything else).
    void SetWord(const QString& Word);
};
TOrderGroup MakeOrderGroup(TComponent* Owner, QWidget* Parent, int X, int Y);

// The customer list in multi-select mode for all customers; true when
// codes were chosen (Codes holds them then).
bool PickCustomers(QWidget* Owner, QStringList& Codes);

// Receipts of a settings screen: Mode "P" prints (with the output right of
// MenuId, C2_1 when empty, and after the print dialog), any other mode
// previews. Print runs the issue and answers whether anything qualified;
// nothing qualifying is said in a message.
void RunReceiptPrint(const QString& MenuId, const QString& Mode, const std::function<bool(const QString& Mode)>& Print);

} // namespace QBPSDoc
