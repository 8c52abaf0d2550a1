/*
 * Runs the window that prints, previews or writes as PDF the two check lists of one TDMQBSTKWSLIP.
 * Execute stores that module before the window opens, and RunReport hands it to whichever report
 * is asked for. Printing and PDF share PrintChecked, which runs the ticked lists in order and
 * passes the log number and titles from one to the next; a preview runs a single list without
 * them.
 */
#include "links/QBPSKWSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "links/QBPRKWSLIP.h"
#include "links/QBPRKWSLIPTRADE.h"
#include "links/QBSTKWSLIP.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>
#include <memory>

TFMQBPSKWSLIP::TFMQBPSKWSLIP(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSKWSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBPSKWSLIP"));
    SetCaption(QStringLiteral("仕訳確認リストの印刷"));
    SetClientSize(460, 200);
    const TssControlMaker make{this, 34};
    grpPrint = new QGroupBox(QStringLiteral(" 印刷するリスト "), this);
    grpPrint->setGeometry(8, 8, 444, 110);
    chkTrade = make.check(grpPrint, "chkTrade", QStringLiteral("取引区分別集計表"), 20, 28, 260);
    chkSiwak = make.check(grpPrint, "chkSiwak", ApplyEditionName(QStringLiteral("ＱＢ２データの仕訳リスト")), 20, 66, 260);
    btnPrvTrade = make.button(grpPrint, "btnPrvTrade", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 300, 24, 120);
    btnPrvSiwak = make.button(grpPrint, "btnPrvSiwak", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), 300, 62, 120);
    btnSkyPDF = make.button(this, "btnSkyPDF", LoadStr(1011), 8, 150, 110);
    btnOK = make.button(this, "btnOK", QStringLiteral("印刷開始"), 226, 150, 110);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 342, 150, 110);
    // The tab order differs from the layout: the PDF button stands at the far left but comes last.
    QWidget* order[] = {chkTrade, btnPrvTrade, chkSiwak, btnPrvSiwak, btnOK, btnCancel, btnSkyPDF};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The numbers are the report numbers of RunReport and must also match the order of the boxes
    // in PrintChecked.
    btnPrvTrade->OnClick = [this](TObject*) { PreviewReport(0); };
    btnPrvSiwak->OnClick = [this](TObject*) { PreviewReport(1); };
    // The start check and the output right are tested here because PrintChecked tests neither.
    btnOK->OnClick = [this](TObject*) {
        if (CheckPrintStart() != 0 || !CanOutput())
            return;
        PrintChecked();
    };
    btnSkyPDF->OnClick = [this](TObject*) { PrintPdf(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBPSKWSLIP::~TFMQBPSKWSLIP()
{
    DoDestroy();
}

bool TFMQBPSKWSLIP::CanOutput()
{
    // Printing is an output of the menu: the user needs its output right.
    if (CanOutputMenu(MenuString()))
        return true;
    WarningMessage(QStringLiteral("印刷する権限がありません。"));
    return false;
}

// The module is only pointed to, not owned, so it has to outlive the modal window.
void TFMQBPSKWSLIP::Execute(TDMQBSTKWSLIP* LK_DM)
{
    DMQBSTKWSLIP = LK_DM;
    ShowModal();
}

// Both lists are ticked again each time the window is shown; an earlier choice is not kept.
void TFMQBPSKWSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    chkTrade->SetChecked(true);
    chkSiwak->SetChecked(true);
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->setEnabled(IsPdfWriterAvailable());
    btnOK->SetFocus();
}

// LogSeq and Titles go together: pass both or neither. When given, they are set on the report
// before it runs and read back after it, so a second report continues the log entry of the first.
Word TFMQBPSKWSLIP::RunReport(int Report, std::int64_t* LogSeq, QString* Titles)
{
    // A generic lambda, so each report is held and called as its own class; it is freed on return,
    // after the log values have been copied out.
    auto run = [&](auto* Created) -> Word {
        std::unique_ptr<std::remove_pointer_t<decltype(Created)>> r(Created);
        r->SetMenuString(MenuString());
        if (LogSeq) {
            r->SetLogSeq(*LogSeq);
            r->TitleList()->SetCommaText(*Titles);
        }
        const Word w = r->Execute(DMQBSTKWSLIP);
        if (LogSeq) {
            *LogSeq = r->LogSeq();
            *Titles = r->TitleList()->CommaText();
        }
        return w;
    };
    if (Report == 0)
        return run(TFMQBPR_001::Create<TFMQBPRKWSLIPTRADE>(this));
    return run(TFMQBPR_001::Create<TFMQBPRKWSLIP>(this));
}

// A 3 stops the run, so a cancelled first list also drops the second. Other results let it go on:
// 121 and then 13 counts as printed and shows no message. The message appears only if no list came
// to 13, and the result is still true then.
bool TFMQBPSKWSLIP::PrintChecked()
{
    std::int64_t seq = 0;
    QString titles;
    bool printed = false;
    const TssCheckBox* boxes[2] = {chkTrade, chkSiwak};
    for (int i = 0; i < 2; ++i) {
        if (!boxes[i]->Checked())
            continue;
        const Word w = RunReport(i, &seq, &titles);
        if (w == 3)
            return false;
        if (w == 13)
            printed = true;
    }
    if (!printed)
        InfoMessage(LoadStr(4424));
    return true;
}

void TFMQBPSKWSLIP::PreviewReport(int Report)
{
    if (CheckPrintStart(true) != 0 || !CanOutput())
        return;
    BeginPreview();
    Word w = 0;
    // Preview mode has to be ended on both ways out, so an exception ends it first and is then
    // passed on. The message for 121 waits until the mode is off.
    try {
        w = RunReport(Report, nullptr, nullptr);
    } catch (...) {
        EndPreview();
        throw;
    }
    EndPreview();
    if (w == 121)
        InfoMessage(LoadStr(4424));
}

void TFMQBPSKWSLIP::PrintPdf()
{
    if (!CanOutput())
        return;
    BeginPdfOutput();
    // The number of reports is set before the first one runs; PrintChecked then goes through the
    // same ticks.
    SetPdfReportCount(chkTrade->Checked() && chkSiwak->Checked() ? 2 : 1);
    try {
        PrintChecked();
    } catch (...) {
        EndPdfOutput();
        throw;
    }
    EndPdfOutput();
}
