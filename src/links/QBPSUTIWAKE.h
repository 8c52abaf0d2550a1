#pragma once
// TFMQBPSUTIWAKE: "科目内訳書の印刷" (menu I2_1), the print settings of the
// account breakdown statements: the processing month (with its place in
// the fiscal year, the return kind and the fiscal-year text), which
// statements (receivables with the unposted tax, payables), which partners
// (all, with or without zero balances, or 500,000 yen and over), the
// style dialog, and printing, preview, PDF output and the statement files.
// The five screen settings are written to QBKANYO.INI [KAMOKUUTIWAKE] at
// every output. Modeless; it frees itself when closed.
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>

class QGroupBox;
class TLabel;
class TRadioButton;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TFMQBPRUTIWAKE;

class TFMQBPSUTIWAKE : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSUTIWAKE(TComponent* AOwner = nullptr);
    ~TFMQBPSUTIWAKE() override;

    // Shows the screen modeless.
    void Execute();

    // The fiscal-year text of processing month ProcIdx: its first and last
    // day as era dates joined by "～".
    static QString FiscalYearText(int ProcIdx);

    // ---- the buttons ----
    // "印刷開始" (also inside a PDF output): false when nothing was output.
    bool PrintStatements();
    void PrintPdf();
    // The preview of "URIKAKE" or "KAIKAKE".
    void PreviewStatement(const QString& Chohyo);
    // "ﾌｧｲﾙ切出".
    void ExportFiles();
    void OpenStyle();
    // Choosing a month by its list position.
    void SelectMonth(int Position);
    // The boxes and options that depend on others.
    void UpdateEnabling();

    // The statement run (tests): replaces TFMQBPRUTIWAKE.Execute on the
    // form the screen made; empty runs the statement.
    using TStatementFunc = std::function<Word(TFMQBPRUTIWAKE* Form, const QString& Chohyo, const QString& TernTitle,
                                              int ReadYM, bool IsTyukan)>;
    static void SetStatementFunc(TStatementFunc Func);

    int FViewStartIdx = 48;
    int iProcIdx_Tougetu = 60;
    int iProcIdx_Select = 60;
    int iSelectedYM = 0;

    QGroupBox* grpYM = nullptr;
    TssComboBox* cmbYM = nullptr;
    TLabel* lblMosCnt = nullptr;
    QGroupBox* grpSinkoku = nullptr;
    TRadioButton* rbTyukan = nullptr;
    TRadioButton* rbKakutei = nullptr;
    QGroupBox* grpKaikei = nullptr;
    TLabel* lblKaikei = nullptr;
    QGroupBox* grpPrint = nullptr;
    TssCheckBox* chkUrikake = nullptr;
    TssCheckBox* chkCalcTax = nullptr;
    TssCheckBox* chkKaikake = nullptr;
    TssButton* btnPrvUrikake = nullptr;
    TssButton* btnPrvKaikake = nullptr;
    QGroupBox* grpTarget = nullptr;
    TRadioButton* rbAllCstm = nullptr;
    TssCheckBox* chkZeroVisible = nullptr;
    TRadioButton* rbOver = nullptr;
    TssButton* btnStyle = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnFile = nullptr;
    TssButton* btnPrint = nullptr;
    TssButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    // The five screen settings into the settings file.
    void WriteScreenSettings();
    bool CanOutput();
    // False (error ErrorNo shown) while invoices wait to be printed again
    // up to the chosen month's closing date.
    bool InvoicesPrinted(int ErrorNo);
    // The period text handed to the statement.
    QString TernTitle() const;
    Word RunStatement(TFMQBPRUTIWAKE* Form, const QString& Chohyo);
};
