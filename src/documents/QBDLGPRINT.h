#pragma once
// TFMQBDLGPRINT: the print dialog before receipts ("RYOSHU"), transfer
// request forms ("FURIKOMI") and payment forms ("HARAIKOMI"). It tells the
// user how to load the paper and shows the printer; for the transfer forms
// it keeps this computer's printer, print offset and stretch (the printer
// record of form kind 3 or 4) and prints a test form.
//
// Offsets and stretches show in millimetres and are stored as whole tenths
// (shown 1.25 stores 12 and shows 1.2 the next time).
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>

class TLabel;
class TPanel;
class TssButton;

class TFMQBDLGPRINT : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBDLGPRINT(TComponent* AOwner = nullptr);
    ~TFMQBDLGPRINT() override;

    // Shows the dialog modally: 13 print, 3 otherwise. The printer selected
    // before comes back afterwards.
    static Word Execute(const QString& LK_CHOHYO, const QString& LK_SHURUI);

    // Tests answer the dialog without showing it: kind word in, result out.
    using TDialogFunc = std::function<Word(const QString& Chohyo, const QString& Shurui)>;
    static void SetDialogFunc(TDialogFunc Func);

    // Sets up the dialog for a kind (captions, message, buttons, stored
    // record); Show it afterwards.
    void Prepare(const QString& LK_CHOHYO, const QString& LK_SHURUI);
    // The form kind of the kind word: 3, 4, or 0 (nothing stored).
    static int FormKind(const QString& Shurui);
    // The message line i (1..9) of a kind.
    static QString MessageLine(const QString& Shurui, int Line);
    // Millimetres to stored tenths (truncated) and back.
    static int ToTenths(double Mm);
    static double FromTenths(int Tenths) { return Tenths / 10.0; }
    // Stores printer and position into the record of LayoutSeq/WkRecNo;
    // false after an error (shown).
    bool StoreSettings(int LayoutSeq, int WkRecNo);

    QString LK_CHOHYO, LK_SHURUI;
    Word Result = 3;
    double PosX = 0, PosY = 0, StretchH = 0, StretchV = 0;

    TPanel* pnlKind = nullptr;
    TLabel* lblChohyo = nullptr;
    TLabel* lblMsgTitle = nullptr;
    TLabel* lblMsg[9] = {};
    TLabel* lblPrinter = nullptr;
    TssButton *btnPrint = nullptr, *btnCancel = nullptr, *btnPosition = nullptr, *btnTest = nullptr,
              *btnPrinter = nullptr;

    void btnPrintClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void btnPositionClick(TObject* Sender);
    void btnTestClick(TObject* Sender);
    void btnPrinterClick(TObject* Sender);

private:
    void ShowPrinter();
};
