#pragma once
// TFMQBDLGPRINT2: the dialog before delivery notes or invoices print with a
// layout. It names the document and the layout, lets the user choose
// pre-printed paper or blank paper with the form's drawing, adjust the
// print position, print a test page and choose the printer, and stores the
// choices as this computer's printer record of the layout before the
// caller prints.
#include "shell/TFMWGPR_031.h"

#include "platform/rtl/Currency.h"

#include <QString>
#include <functional>

class QGroupBox;
class TLabel;
class TPanel;
class TRadioButton;
class TssButton;

// The dialog's answer when the document is to be written as PDF.
constexpr Word kPrint2PdfKey = 14;

class TFMQBDLGPRINT2 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBDLGPRINT2(TComponent* AOwner = nullptr);
    ~TFMQBDLGPRINT2() override;

    // 13 after "印刷開始", kPrint2PdfKey after "PDF" (delivery notes and
    // invoices), 3 otherwise; LK_KND_Paper in: the caller's last choice
    // (0 none), out: the paper chosen (1 pre-printed, 2 blank), on every
    // way out of the dialog.
    // FileOnly (when given): true after "印刷開始" on a printer that only
    // writes files, whose file the caller asks for as for a PDF.
    static Word Execute(const QString& LK_SHURUI, const QString& LK_CHOHYO, int LK_KND_Form, int LK_LAYOUT_SEQ,
                        int& LK_KND_Paper, bool* FileOnly = nullptr);
    // The same on a dialog made by the caller (tests drive it).
    Word Run(const QString& LK_SHURUI, const QString& LK_CHOHYO, int LK_KND_Form, int LK_LAYOUT_SEQ,
             int& LK_KND_Paper, bool* FileOnly = nullptr);

    // ---- components ----
    TPanel* pnlKind = nullptr;
    TPanel* pnlShurui = nullptr;
    TLabel* lblMsgTitle = nullptr;
    TLabel* lblMsg = nullptr;
    TPanel* pnlLayout = nullptr;
    QGroupBox* gbxPaper = nullptr;
    TRadioButton* rbPre = nullptr;
    TRadioButton* rbBlank = nullptr;
    TPanel* pnlPrinter = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnPosition = nullptr;
    TssButton* btnTest = nullptr;
    TssButton* btnPrinter = nullptr;
    TssButton* btnPdf = nullptr;

    // ---- state ----
    QString sShurui, sChohyo, sKndPaper;
    int iKnd_Form = 1;
    int iLayout = 0;
    int iKND_Paper = 0;
    int iPrtIdx = -1;
    bool IsDot = false;
    Currency cPos_X, cPos_Y, cSrch_H, cSrch_V;
    int iStyle_Seq = 0;
    Word ReturnKey = 3;

    // The message lines of a document code and paper name.
    static QStringList MessageLines(const QString& Chohyo, const QString& PaperName);
    // Stores the dialog's settings for iLayout (Test: for this session's copy).
    // False after a database error (shown).
    bool StoreSettings(bool Test);
    // The number of this session's copy of the layout for a test print.
    static int TestLayoutSeq();
    static void DropTestLayout(int Seq);

    void btnPrintClick(TObject* Sender);
    void btnPdfClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void btnPositionClick(TObject* Sender);
    void btnTestClick(TObject* Sender);
    void btnPrinterClick(TObject* Sender);
    void PaperClick(bool Blank);
    // Enter on a paper choice goes on to "印刷開始".
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The modal show; empty: ShowModal.
    using TShowModalFunc = std::function<void(TFMQBDLGPRINT2* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void Prepare();
    void RenewMessages();
    int FormKind() const { return sChohyo == QLatin1String("NOHIN") ? 1 : 2; }
    bool OfficeCopy() const;
    // Whether the document can be written as PDF instead (the "PDF" button).
    bool OffersPdf() const;
};
