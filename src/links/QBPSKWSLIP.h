#pragma once
// TFMQBPSKWSLIP: "仕訳確認リストの印刷", the print settings of the two check
// lists of the pending journals: the trade-kind totals and the journal
// list, each with its own preview; "印刷開始" prints the ticked ones in that
// order as one print job, the PDF button writes them into one file. The
// window stays open after printing.
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <cstdint>

class QGroupBox;
class TDMQBSTKWSLIP;
class TssButton;
class TssCheckBox;

class TFMQBPSKWSLIP : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSKWSLIP(TComponent* AOwner = nullptr);
    ~TFMQBPSKWSLIP() override;

    // Shows the window modally over LK_DM's journal lists.
    void Execute(TDMQBSTKWSLIP* LK_DM);

    QGroupBox* grpPrint = nullptr;
    TssCheckBox* chkTrade = nullptr;
    TssCheckBox* chkSiwak = nullptr;
    TssButton* btnPrvTrade = nullptr;
    TssButton* btnPrvSiwak = nullptr;
    TssButton* btnSkyPDF = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // Report 0 the trade-kind totals, 1 the journal list; 13, 3 or 121.
    Word RunReport(int Report, std::int64_t* LogSeq, QString* Titles);
    // "印刷開始": the ticked reports; false after a cancelled print.
    bool PrintChecked();
    void PreviewReport(int Report);
    void PrintPdf();

    void FormShow(TObject* Sender) override;

private:
    bool CanOutput();

public:
    // The module whose lists are printed (Execute sets it).
    TDMQBSTKWSLIP* DMQBSTKWSLIP = nullptr;
};
