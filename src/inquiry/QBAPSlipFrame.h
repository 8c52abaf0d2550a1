#pragma once
// The common ground of the three condition frames of the slip inquiry
// dialog: rows of a coloured title panel and an input panel, the owner
// dialog (the frames read and write its working record only through
// GetRec and SetRec), the values remembered when a control was entered,
// and the input order the dialog's Enter and F1 keys follow.
#include "controls/ssEditCode.h"
#include "core/QBMasterRecords.h"
#include "masters/QBFRM_001.h"
#include "platform/rtl/Currency.h"

#include <QList>
#include <functional>
#include <QString>

class TFMQBAPSLIP;
class TssButton;
class TssEdit;
class TssPanel;
class TaaInputDate;
enum class TInputMode;

class TFRMApSlipBase : public TFRM_001 {
public:
    TFRMApSlipBase(TComponent* AOwner, QWidget* AParent);
    ~TFRMApSlipBase() override;

    // Remembers the owner dialog and clears NowDispFlg.
    virtual void Initialize();
    // White captions on the title panels.
    void SetFontProperty();
    // Shows the frame's fields of a record.
    virtual void DspKoumoku(const TLK_APIPDT& ARec) = 0;
    // F2 of the dialog: the list of the focused field (nothing by default).
    virtual void btnF2Click() {}
    // Shown again from the owner's record.
    void Redisplay();

    // The input controls in the order Enter walks them; the dialog uses the
    // first and last enabled, visible ones.
    QList<QWidget*> InputOrder;
    QWidget* FirstInput() const;
    QWidget* LastInput() const;
    bool IsFirstInput(QWidget* W) const;
    bool IsLastInput(QWidget* W) const;

    TFMQBAPSLIP* OwnerDialog() const { return FOwner; }
    bool NowDispFlg = false;
    int iWk = -1;
    QString StWk;
    Currency cWk = kAPIPDT_NoAmount;

    // The side's title colour.
    static TColor TitleColor(bool Purchase);
    // An input row is told from the next by the form's row border, drawn
    // on Row whenever it is painted (the condition dialogs' rows alike).
    static void PaintRowBorder(TssPanel* Row);

    // Era date inputs: -1 when nothing (or no date) is entered.
    static int DateOf(TaaInputDate* D);
    static void ShowDate(TaaInputDate* D, int Ymd);
    // Code edits: -1 when empty.
    static int CodeOf(const TssEdit* E) { return ::CodeOf(E); }
    static void ShowCode(TssEdit* E, int Code);

protected:
    void SetOwnerMode(TComponent* AOwner, QWidget* AParent) override;
    TFMQBAPSLIP* FOwner = nullptr;
    bool FPurchase = false;
    QList<TssPanel*> FTitles;

    // The last key of the owner was F1: the typed input is dropped.
    bool LeftWithF1() const;
    TLK_APIPDT Rec() const;
    void Store(const TLK_APIPDT& R);
    // An error of an exit check: the box, then the focus to Focus.
    void Fail(int ErrorNo, const QString& Msg, QWidget* Focus);
    // The exit of a field: unless left with F1, Change edits a copy of the
    // working record and answers whether it is stored (false after a failed
    // check); the frame is shown again either way.
    void ExitChange(const std::function<bool(TLK_APIPDT&)>& Change);
    // The same for exits whose change is always stored.
    void ExitStore(const std::function<void(TLK_APIPDT&)>& Change);

    // Held over DspKoumoku: false when a display is already running (the
    // controls' change events then write nothing back).
    class TDisplayScope {
    public:
        explicit TDisplayScope(bool& Flag) : FFlag(Flag), FEntered(!Flag) { FFlag = true; }
        ~TDisplayScope()
        {
            if (FEntered)
                FFlag = false;
        }
        TDisplayScope(const TDisplayScope&) = delete;
        TDisplayScope& operator=(const TDisplayScope&) = delete;
        explicit operator bool() const { return FEntered; }

    private:
        bool& FFlag;
        bool FEntered;
    };

    // A row: title panel at Y with the caption; answers the input panel.
    TssPanel* AddRow(const QString& Caption, int Y, int Height = 28);
    TssPanel* TitleOf(int Row) const { return FTitles.value(Row); }
    TssEdit* NewEdit(QWidget* Parent, const QString& Name, TInputMode Mode, int MaxLen, int X, int W);
    TssEdit* NewCodeEdit(QWidget* Parent, const QString& Name, int Digits, int X, int W);
    TssPanel* NewNamePanel(QWidget* Parent, const QString& Name, int X, int W);
    TssButton* NewListButton(QWidget* Parent, const QString& Name, int X);
    TaaInputDate* NewDate(QWidget* Parent, const QString& Name, int X);
};
