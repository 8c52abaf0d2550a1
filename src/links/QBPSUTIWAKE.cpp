/*
 * Runs the window that chooses month, return type and partners for the account statements and
 * prints, previews or exports them. FormShow loads the saved settings and the months, and
 * SelectMonth derives the processing index, period and yyyymm that the outputs use. Each output
 * first saves the screen with WriteScreenSettings, because the report reads its settings from
 * there and not from this window. Receivables are also held back by InvoicesPrinted while invoices
 * of the month still need printing. RunStatement is the one place where a statement is started.
 */
#include "links/QBPSUTIWAKE.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssControlMaker.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "links/QBDMUTIWAKE.h"
#include "links/QBPRUTIWAKE.h"
#include "links/QBPSUTIWAKESTYLE.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QGroupBox>
#include <algorithm>
#include <memory>

namespace {

// A static inside a function, so it exists from its first use on, whatever the start order of
// other files. It is empty until SetStatementFunc fills it.
TFMQBPSUTIWAKE::TStatementFunc& UtwStatementFunc()
{
    static TFMQBPSUTIWAKE::TStatementFunc f;
    return f;
}

const QString kUtwOn = QStringLiteral("1");
const QString kUtwOff = QStringLiteral("0");

// A day of zero or below, or one that cannot be formatted, gives an empty text, so a bad date
// leaves a gap in the period and does not stop the window.
QString UtwEraDay(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    try {
        return FormatWareki(QStringLiteral("gggze'年'zm'月'zd'日'"), YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace

// The function is shared by all windows of this class. Setting an empty one makes RunStatement
// call the form's own Execute again.
void TFMQBPSUTIWAKE::SetStatementFunc(TStatementFunc Func)
{
    UtwStatementFunc() = std::move(Func);
}

TFMQBPSUTIWAKE::TFMQBPSUTIWAKE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSUTIWAKE"));
    setProperty("QBClassName", QStringLiteral("TFMQBPSUTIWAKE"));
    SetCaption(QStringLiteral("科目内訳書の印刷"));
    SetClientSize(640, 470);
    KeyPreview = true;
    const TssControlMaker make{this, 34};

    grpYM = new QGroupBox(QStringLiteral("年月指定"), this);
    grpYM->setGeometry(8, 8, 300, 100);
    make.label(grpYM, QStringLiteral("年月："), 12, 32, 50);
    cmbYM = new TssComboBox(this, grpYM);
    cmbYM->SetName(QStringLiteral("cmbYM"));
    cmbYM->SetStyle(csDropDownList);
    cmbYM->SetBounds(64, 26, 170, 28);
    lblMosCnt = make.label(grpYM, QString(), 64, 66, 220);
    lblMosCnt->SetName(QStringLiteral("lblMosCnt"));
    grpSinkoku = new QGroupBox(QStringLiteral("申告区分"), this);
    grpSinkoku->setGeometry(316, 8, 316, 50);
    rbTyukan = make.radio(grpSinkoku, "rbTyukan", QStringLiteral("中間"), 20, 20, 100);
    rbKakutei = make.radio(grpSinkoku, "rbKakutei", QStringLiteral("確定"), 140, 20, 100);
    grpKaikei = new QGroupBox(QStringLiteral("会計期間"), this);
    grpKaikei->setGeometry(316, 60, 316, 48);
    lblKaikei = make.label(grpKaikei, QString(), 12, 20, 296);
    lblKaikei->SetName(QStringLiteral("lblKaikei"));

    grpPrint = new QGroupBox(QStringLiteral("印刷する科目内訳書"), this);
    grpPrint->setGeometry(8, 116, 624, 100);
    chkUrikake = make.check(grpPrint, "chkUrikake", QStringLiteral("売掛金の科目内訳書"), 12, 26, 190);
    make.label(grpPrint, QStringLiteral("（"), 204, 30, 16);
    chkCalcTax = make.check(grpPrint, "chkCalcTax", QStringLiteral("未計上消費税額を算入する"), 220, 26, 240);
    make.label(grpPrint, QStringLiteral("）"), 460, 30, 16);
    btnPrvUrikake = make.button(grpPrint, "btnPrvUrikake", LoadStr(926), 500, 22, 110);
    chkKaikake = make.check(grpPrint, "chkKaikake", QStringLiteral("買掛金の科目内訳書"), 12, 62, 190);
    btnPrvKaikake = make.button(grpPrint, "btnPrvKaikake", LoadStr(926), 500, 58, 110);

    grpTarget = new QGroupBox(QStringLiteral("出力対象"), this);
    grpTarget->setGeometry(8, 224, 624, 100);
    rbAllCstm = make.radio(grpTarget, "rbAllCstm", QStringLiteral("すべての相手先を印刷する"), 12, 26, 230);
    make.label(grpTarget, QStringLiteral("（"), 244, 30, 16);
    chkZeroVisible = make.check(grpTarget, "chkZeroVisible", QStringLiteral("残高 0円の相手先を印刷する"), 260, 26, 250);
    make.label(grpTarget, QStringLiteral("）"), 510, 30, 16);
    rbOver = make.radio(grpTarget, "rbOver", QStringLiteral("残高50万円以上の相手先を印刷する"), 12, 62, 330);

    btnStyle = make.button(this, "btnStyle", LoadStr(971), 8, 340, 110);
    btnSkyPDF = make.button(this, "btnSkyPDF", LoadStr(1011), 8, 420, 110);
    btnFile = make.button(this, "btnFile", LoadStr(941), 174, 420, 110);
    btnPrint = make.button(this, "btnPrint", LoadStr(973), 406, 420, 110);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 522, 420, 110);

    QWidget* order[] = {cmbYM,      rbTyukan, rbKakutei,      chkUrikake, chkCalcTax, btnPrvUrikake, chkKaikake,
                        btnPrvKaikake, rbAllCstm, chkZeroVisible, rbOver, btnStyle, btnPrint, btnCancel, btnSkyPDF,
                        btnFile};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);

    cmbYM->OnChange = [this](TObject*) { SelectMonth(cmbYM->ItemIndex()); };
    // Qt sends clicked for a user's press but not for setChecked, so code that changes these
    // ticks, as FormShow does, must call UpdateEnabling itself.
    for (TssCheckBox* c : {chkUrikake, chkKaikake})
        QObject::connect(c, &QCheckBox::clicked, this, [this] { UpdateEnabling(); });
    for (TRadioButton* r : {rbAllCstm, rbOver})
        QObject::connect(r, &QRadioButton::clicked, this, [this] { UpdateEnabling(); });
    btnPrvUrikake->OnClick = [this](TObject*) { PreviewStatement(kUtiwakeUrikake); };
    btnPrvKaikake->OnClick = [this](TObject*) { PreviewStatement(kUtiwakeKaikake); };
    btnStyle->OnClick = [this](TObject*) { OpenStyle(); };
    btnSkyPDF->OnClick = [this](TObject*) { PrintPdf(); };
    btnFile->OnClick = [this](TObject*) { ExportFiles(); };
    btnPrint->OnClick = [this](TObject*) { PrintStatements(); };
    btnCancel->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TFMQBPSUTIWAKE::~TFMQBPSUTIWAKE()
{
    DoDestroy();
}

// Shown without waiting: the call returns while the window is open, and FormClose has the window
// freed when it closes.
void TFMQBPSUTIWAKE::Execute()
{
    Show();
}

QString TFMQBPSUTIWAKE::FiscalYearText(int ProcIdx)
{
    if (!DM_MOSINFO)
        return QString();
    return UtwEraDay(DM_MOSINFO->GetKisyuYMD(ProcIdx)) + QStringLiteral("～") +
           UtwEraDay(DM_MOSINFO->GetKessanYMD(ProcIdx));
}

void TFMQBPSUTIWAKE::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Must come before Read, so that a first start already finds the defaults.
    TUtiwakeIni::WriteDefaultsIfMissing();
    TUtiwakeIni ini;
    ini.Read();
    chkUrikake->SetChecked(ini.sURIKAKE_PRINT == kUtwOn);
    chkCalcTax->SetChecked(ini.sCALC_TAX == kUtwOn);
    chkKaikake->SetChecked(ini.sKAIKAKE_PRINT == kUtwOn);
    chkZeroVisible->SetChecked(ini.sZERO_VISIBLE == kUtwOn);
    (ini.AllPartners() ? rbAllCstm : rbOver)->SetChecked(true);
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->setEnabled(IsPdfWriterAvailable());

    // The months from the later of index 48 and the link's first month up
    // to the current one; the current one chosen.
    QStringList items;
    if (DM_MOSINFO) {
        // Both modules are refreshed before the current month and the link's start month are read
        // from them.
        DM_MOSINFO->Refresh();
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
        iProcIdx_Tougetu = DM_MOSINFO->Tougetu();
        // The lower limit is 48, raised to the start month if there is one, and then cut to the
        // current month so that at least that one is listed. With current index 60, a start at 55
        // lists 55 to 60, and a start at 70 lists only 60.
        FViewStartIdx = 48;
        const int startYm = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("QB_START_YM")) : 0;
        if (startYm > 0)
            FViewStartIdx = std::max(FViewStartIdx, DM_MOSINFO->YMToProcIdx(startYm));
        FViewStartIdx = std::min(FViewStartIdx, iProcIdx_Tougetu);
        TStringList months;
        DM_MOSINFO->SetProcYMList(FViewStartIdx, iProcIdx_Tougetu, &months);
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
    }
    cmbYM->SetItems(items);
    // With no months this is -1, which SelectMonth ignores. It is called directly below so that
    // the period and index are filled without relying on the change event.
    cmbYM->SetItemIndex(int(items.size()) - 1);
    SelectMonth(int(items.size()) - 1);
    UpdateEnabling();
    cmbYM->SetFocus();
}

void TFMQBPSUTIWAKE::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    UpdateEnabling();
}

void TFMQBPSUTIWAKE::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_031::FormClose(Sender, Action);
    Action = TCloseAction::caFree;
}

// The list ends with the current month, so the index is counted back from the end: with 6 months
// and current index 60, position 0 gives 60 - (6 - 1 - 0) = 55.
void TFMQBPSUTIWAKE::SelectMonth(int Position)
{
    if (!DM_MOSINFO || Position < 0)
        return;
    const int count = cmbYM->Items().size();
    iProcIdx_Select = iProcIdx_Tougetu - (count - 1 - Position);
    const int mosCnt = DM_MOSINFO->AsInteger(iProcIdx_Select, QStringLiteral("MOS_CNT"));
    lblMosCnt->SetCaption(QString::asprintf("（期首から%2dか月）", mosCnt));
    lblKaikei->SetCaption(FiscalYearText(iProcIdx_Select));
    // An interim return can be chosen up to the sixth month and is preselected in exactly the
    // sixth. In month 4 both are open with the final return chosen; in month 9 only the final one
    // is left.
    rbTyukan->setEnabled(mosCnt <= 6);
    (mosCnt == 6 ? rbTyukan : rbKakutei)->SetChecked(true);
    iSelectedYM = DM_MOSINFO->AsInteger(iProcIdx_Select, QStringLiteral("PROC_YM"));
}

// Options that depend on a choice are unticked as well as disabled, so WriteScreenSettings saves
// them as off. They stay off when the choice is made again.
void TFMQBPSUTIWAKE::UpdateEnabling()
{
    const bool uri = chkUrikake->Checked();
    btnPrvUrikake->setEnabled(uri);
    chkCalcTax->setEnabled(uri);
    if (!uri)
        chkCalcTax->SetChecked(false);
    btnPrvKaikake->setEnabled(chkKaikake->Checked());
    const bool all = rbAllCstm->Checked();
    chkZeroVisible->setEnabled(all);
    if (!all)
        chkZeroVisible->SetChecked(false);
}

// Must run before a statement starts: TFMQBPRUTIWAKE::Execute reads the settings anew and gets
// this window's ticks only this way.
void TFMQBPSUTIWAKE::WriteScreenSettings()
{
    TUtiwakeIni ini;
    ini.sURIKAKE_PRINT = chkUrikake->Checked() ? kUtwOn : kUtwOff;
    ini.sCALC_TAX = chkCalcTax->Checked() ? kUtwOn : kUtwOff;
    ini.sKAIKAKE_PRINT = chkKaikake->Checked() ? kUtwOn : kUtwOff;
    ini.sALL_CSTM = rbAllCstm->Checked() ? kUtwOn : kUtwOff;
    ini.sZERO_VISIBLE = chkZeroVisible->Checked() ? kUtwOn : kUtwOff;
    ini.WriteScreen();
}

bool TFMQBPSUTIWAKE::CanOutput()
{
    // Printing and the files are outputs of the menu: the user needs its
    // output right.
    if (CanOutputMenu(MenuString().isEmpty() ? QStringLiteral("I2_1") : MenuString()))
        return true;
    WarningMessage(QStringLiteral("印刷する権限がありません。"));
    return false;
}

// Takes the closing day of the chosen month and refuses if invoices up to the check of that day
// still need printing. Without the master or month module there is nothing to ask, and the answer
// is yes. ErrorNo tells the callers apart: 358 print, 359 preview, 360 files.
bool TFMQBPSUTIWAKE::InvoicesPrinted(int ErrorNo)
{
    if (!DMQB_MASTER || !DM_MOSINFO)
        return true;
    const int closing = DM_MOSINFO->AsInteger(iProcIdx_Select, QStringLiteral("ED_YMD"));
    if (DMQB_MASTER->GetCnt_NeedPrt_Seikyu(closing, false) <= 0)
        return true;
    ErrorMessage(LoadStr(4538), {dbkOk}, dbkOk, ErrorNo);
    return false;
}

// The mark added here has to stay the same text as the one PeriodText removes, or the statement
// could no longer drop it.
QString TFMQBPSUTIWAKE::TernTitle() const
{
    QString t = lblKaikei->Caption();
    if (rbTyukan->Checked())
        t += QStringLiteral("（中間申告）");
    return t;
}

Word TFMQBPSUTIWAKE::RunStatement(TFMQBPRUTIWAKE* Form, const QString& Chohyo)
{
    if (UtwStatementFunc())
        return UtwStatementFunc()(Form, Chohyo, TernTitle(), iSelectedYM, rbTyukan->Checked());
    return Form->Execute(Chohyo, TernTitle(), iSelectedYM, rbTyukan->Checked());
}

// Prints receivables first, then payables, on one form object. If receivables do not end with 13,
// payables are not started. The result is true as soon as one statement was printed, even if the
// second was cancelled.
bool TFMQBPSUTIWAKE::PrintStatements()
{
    if (!chkUrikake->Checked() && !chkKaikake->Checked()) {
        chkUrikake->SetFocus();
        return false;
    }
    if (CheckPrintStart() != 0 || !CanOutput())
        return false;
    WriteScreenSettings();
    std::unique_ptr<TFMQBPRUTIWAKE> form(TFMQBPR_001::Create<TFMQBPRUTIWAKE>(this));
    form->SetMenuString(MenuString());
    bool printed = false;
    if (chkUrikake->Checked()) {
        if (!InvoicesPrinted(358))
            return false;
        // The count has to be known before the first statement runs, so it is set here and not at
        // the payables.
        if (IsPdfOutputMode() && chkKaikake->Checked())
            SetPdfReportCount(2);
        // A new log entry starts with the receivables; the payables below carry on with its number
        // and titles.
        form->SetLogSeq(0);
        form->TitleList()->Clear();
        if (RunStatement(form.get(), kUtiwakeUrikake) != 13)
            return false;
        printed = true;
    }
    if (chkKaikake->Checked()) {
        // One print-log entry for both statements.
        const std::int64_t seq = form->LogSeq();
        const QString titles = form->TitleList()->CommaText();
        form->SetLogSeq(seq);
        form->TitleList()->SetCommaText(titles);
        // The call stands on the left of || on purpose: with printed first, the payables would be
        // skipped whenever the receivables had been printed.
        printed = RunStatement(form.get(), kUtiwakeKaikake) == 13 || printed;
    }
    return printed;
}

void TFMQBPSUTIWAKE::PrintPdf()
{
    // Tested before BeginPdfOutput, so PDF mode is not entered when nothing is ticked. Once
    // entered, it is ended on a normal return and on an exception alike.
    if (!chkUrikake->Checked() && !chkKaikake->Checked()) {
        chkUrikake->SetFocus();
        return;
    }
    BeginPdfOutput();
    try {
        PrintStatements();
    } catch (...) {
        EndPdfOutput();
        throw;
    }
    EndPdfOutput();
}

// Previews the one statement asked for. All tests come before BeginPreview, so a refusal needs no
// clean-up. The screen is saved before the invoice test and so stays saved even if that refuses.
void TFMQBPSUTIWAKE::PreviewStatement(const QString& Chohyo)
{
    if (CheckPrintStart(true) != 0 || !CanOutput())
        return;
    WriteScreenSettings();
    if (Chohyo == kUtiwakeUrikake && !InvoicesPrinted(359))
        return;
    std::unique_ptr<TFMQBPRUTIWAKE> form(TFMQBPR_001::Create<TFMQBPRUTIWAKE>(this));
    form->SetMenuString(MenuString());
    BeginPreview();
    try {
        RunStatement(form.get(), Chohyo);
    } catch (...) {
        EndPreview();
        throw;
    }
    EndPreview();
}

void TFMQBPSUTIWAKE::ExportFiles()
{
    if (!chkUrikake->Checked() && !chkKaikake->Checked()) {
        chkUrikake->SetFocus();
        return;
    }
    if (!CanOutput())
        return;
    WriteScreenSettings();
    // Each statement gets a module of its own, freed when its file is done. The wait message
    // covers only the collecting; it is closed before ExportCSV, and also when collecting fails.
    auto one = [this](const QString& Chohyo) {
        std::unique_ptr<TDMUTIWAKE> dm(new TDMUTIWAKE(this));
        ShowWaitMessage(this, QStringLiteral("ファイル切り出し"), QStringLiteral("データ作成中"));
        try {
            dm->MakeMeisaiList(Chohyo, iSelectedYM);
        } catch (...) {
            CloseWaitMessage();
            throw;
        }
        CloseWaitMessage();
        return dm->ExportCSV(Chohyo);
    };
    // Unprinted invoices or an export that returns false end the whole run, so the payables file
    // is written only after the receivables went through or were not ticked.
    if (chkUrikake->Checked()) {
        if (!InvoicesPrinted(360) || !one(kUtiwakeUrikake))
            return;
    }
    if (chkKaikake->Checked())
        one(kUtiwakeKaikake);
}

void TFMQBPSUTIWAKE::OpenStyle()
{
    std::unique_ptr<TFMQBPSUTIWAKESTYLE> dlg(new TFMQBPSUTIWAKESTYLE(this));
    dlg->Execute();
}
