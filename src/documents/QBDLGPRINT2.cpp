/*
 * Asks how a delivery note or invoice is to go out and saves the answers before the caller prints.
 * Run copies the caller's arguments into the form's fields, Prepare fills the controls from the
 * layout and printer records, and the clicks then change only those fields. StoreSettings is what
 * writes them to the database, in one transaction. Print and PDF set ReturnKey only after that
 * succeeded, so a failed store leaves the dialog open with the answer still 3. A test print takes
 * the same path on a temporary copy of the layout.
 */
#include "documents/QBDLGPRINT2.h"

#include "controls/ssButtons.h"
#include "controls/ssSysWrappers.h"
#include "core/TDMQB_MASTER.h"
#include "documents/QBPrinterSetup.h"
#include "documents/QBStyleSelect.h"
#include "documents/QBWNCstmFormAdjust.h"
#include "documents/TDMQBSTNOHIN.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "report/aaQrMgnDlg.h"
#include "report/ssqrprntr.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QFontInfo>
#include <QGroupBox>
#include <memory>

namespace {

// One hook for all dialogs of the process. As a static inside the function it is built at the
// first call, so setting it does not depend on the order in which other files' statics start.
TFMQBDLGPRINT2::TShowModalFunc& Print2ModalFunc()
{
    static TFMQBDLGPRINT2::TShowModalFunc F;
    return F;
}

// Looks the connection up anew on each call and throws when there is none, so callers need no null
// test. From Prepare the exception passes out through Run; StoreSettings and DropTestLayout catch
// it themselves.
TFDConnection* Print2Connection()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw Exception(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// These names go into the message about loading paper; the blank paper's radio button has a longer
// caption of its own.
const char16_t* const kPrint2Pre = u"ﾌﾟﾚ印刷用紙";
const char16_t* const kPrint2Blank = u"白紙";

} // namespace

void TFMQBDLGPRINT2::SetShowModalFunc(TShowModalFunc Func) { Print2ModalFunc() = std::move(Func); }

// Builds the controls without a document in them; captions, paper, printer and button visibility
// come from Prepare, which needs the fields that Run sets.
TFMQBDLGPRINT2::TFMQBDLGPRINT2(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDLGPRINT2"));
    SetClientSize(520, 420);
    // "帳表の種類" in white on the customer side's colour, the document's
    // name beside it.
    pnlKind = new TPanel(this, this);
    pnlKind->SetName(QStringLiteral("pnlKind"));
    pnlKind->SetCaption(QStringLiteral("帳表の種類"));
    pnlKind->setGeometry(12, 10, 130, 30);
    pnlKind->SetColor(TColor(3168521));
    {
        TFont f = pnlKind->Font();
        f.Color = clWhite;
        pnlKind->SetFont(f);
    }
    pnlShurui = new TPanel(this, this);
    pnlShurui->SetName(QStringLiteral("pnlShurui"));
    pnlShurui->setGeometry(146, 10, 362, 30);
    pnlShurui->Alignment = TAlignment::taLeftJustify;
    lblMsgTitle = new TLabel(this, this);
    lblMsgTitle->setObjectName(QStringLiteral("lblMsgTitle"));
    lblMsgTitle->setGeometry(12, 48, 496, 22);
    // The message's title in its own colour, two points larger than the
    // message.
    {
        QFont f = lblMsgTitle->font();
        // QFont::pointSize() is -1 for a font sized in pixels, which would make the title 1 point
        // high. QFontInfo gives the size of the font really in use.
        f.setPointSize(QFontInfo(f).pointSize() + 2);
        lblMsgTitle->setFont(f);
        QPalette pal = lblMsgTitle->palette();
        pal.setColor(QPalette::WindowText, ColorToQColor(TColor(10046720)));
        lblMsgTitle->setPalette(pal);
    }
    lblMsg = new TLabel(this, this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(12, 72, 496, 120);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* capLayout = new TLabel(this, this);
    capLayout->SetCaption(QStringLiteral("印刷ﾌｫｰﾑ"));
    capLayout->setGeometry(12, 200, 100, 26);
    pnlLayout = new TPanel(this, this);
    pnlLayout->SetName(QStringLiteral("pnlLayout"));
    pnlLayout->setGeometry(116, 200, 392, 26);
    gbxPaper = new QGroupBox(QStringLiteral("印刷用紙"), this);
    gbxPaper->setObjectName(QStringLiteral("gbxPaper"));
    gbxPaper->setGeometry(12, 232, 496, 60);
    rbPre = new TRadioButton(this, gbxPaper);
    rbPre->SetName(QStringLiteral("rbPre"));
    rbPre->SetCaption(QString::fromUtf16(kPrint2Pre));
    rbPre->setGeometry(16, 24, 160, 26);
    rbBlank = new TRadioButton(this, gbxPaper);
    rbBlank->SetName(QStringLiteral("rbBlank"));
    rbBlank->SetCaption(QStringLiteral("白紙(ﾌｫｰﾑ･ｵｰﾊﾞｰﾚｲ印刷)"));
    rbBlank->setGeometry(190, 24, 290, 26);
    // Qt sends clicked for a click, not for setChecked(), so Prepare calls PaperClick itself after
    // it has set the buttons.
    QObject::connect(rbPre, &QRadioButton::clicked, this, [this] { PaperClick(false); });
    QObject::connect(rbBlank, &QRadioButton::clicked, this, [this] { PaperClick(true); });
    auto* capPrinter = new TLabel(this, this);
    capPrinter->SetCaption(QStringLiteral("現在選択されているプリンタ"));
    capPrinter->setGeometry(12, 300, 200, 26);
    pnlPrinter = new TPanel(this, this);
    pnlPrinter->SetName(QStringLiteral("pnlPrinter"));
    pnlPrinter->setGeometry(216, 300, 292, 26);
    // B is the address of the member pointer that the loop fills. A button left out of the table
    // would stay null and break the OnClick assignments below.
    struct TBtn {
        TssButton** B;
        const char* Name;
        const char16_t* Caption;
        int X, Y;
    };
    // The PDF button: our program writes the file itself, so a delivery
    // note or an invoice can be output without any printer.
    const TBtn btns[6] = {{&btnPrint, "btnPrint", u"印刷開始", 12, 370},       {&btnPdf, "btnPdf", u"PDF", 96, 370},
                          {&btnCancel, "btnCancel", u"ｷｬﾝｾﾙ", 180, 370},       {&btnPosition, "btnPosition", u"印字位置", 264, 370},
                          {&btnTest, "btnTest", u"ﾃｽﾄﾌﾟﾘﾝﾄ", 348, 370},       {&btnPrinter, "btnPrinter", u"ﾌﾟﾘﾝﾀ選択", 432, 370}};
    for (const TBtn& b : btns) {
        auto* btn = new TssButton(this, this);
        btn->SetName(QString::fromLatin1(b.Name));
        btn->SetCaption(QString::fromUtf16(b.Caption));
        btn->SetBounds(b.X, b.Y, 80, 36);
        *b.B = btn;
    }
    btnPdf->OnClick = [this](TObject* S) { btnPdfClick(S); };
    btnPrint->OnClick = [this](TObject* S) { btnPrintClick(S); };
    btnCancel->OnClick = [this](TObject* S) { btnCancelClick(S); };
    btnPosition->OnClick = [this](TObject* S) { btnPositionClick(S); };
    btnTest->OnClick = [this](TObject* S) { btnTestClick(S); };
    btnPrinter->OnClick = [this](TObject* S) { btnPrinterClick(S); };
}

TFMQBDLGPRINT2::~TFMQBDLGPRINT2() = default;

// Plain Enter on a paper button is handled here; Shift+Enter and keys pressed elsewhere take the
// usual way through TFMWGPR_031.
void TFMQBDLGPRINT2::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = focusWidget();
    if (Key == VK_RETURN && Shift.Empty() && (f == rbPre || f == rbBlank)) {
        // Goes straight to the handler of TFMWGPR_001, past that of TFMWGPR_031. Key is then set
        // to 0 so that the same Enter is not handled again once the focus has moved to the print
        // button.
        TFMWGPR_001::FormKeyDown(Sender, Key, Shift);
        Key = 0;
        btnPrint->SetFocus();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

Word TFMQBDLGPRINT2::Execute(const QString& LK_SHURUI, const QString& LK_CHOHYO, int LK_KND_Form, int LK_LAYOUT_SEQ,
                             int& LK_KND_Paper, bool* FileOnly)
{
    // The dialog has no owner, so the unique_ptr is what deletes it, also when Run throws.
    std::unique_ptr<TFMQBDLGPRINT2> f(new TFMQBDLGPRINT2(nullptr));
    return f->Run(LK_SHURUI, LK_CHOHYO, LK_KND_Form, LK_LAYOUT_SEQ, LK_KND_Paper, FileOnly);
}

Word TFMQBDLGPRINT2::Run(const QString& LK_SHURUI, const QString& LK_CHOHYO, int LK_KND_Form, int LK_LAYOUT_SEQ,
                         int& LK_KND_Paper, bool* FileOnly)
{
    if (FileOnly)
        *FileOnly = false;
    sShurui = LK_SHURUI;
    sChohyo = LK_CHOHYO;
    iKnd_Form = LK_KND_Form;
    iLayout = LK_LAYOUT_SEQ;
    iKND_Paper = LK_KND_Paper;
    // Any way of closing that sets no answer counts as cancel, also when a dialog is run a second
    // time.
    ReturnKey = 3;
    // The cloud edition's printers come with the session; without them
    // there is nothing to choose from.
    if (IsCloudEdition() && !WaitForPrinterDriver())
        return 3;
    // Must be read before Prepare, which may select the printer stored for the layout.
    const int before = Printer() ? Printer()->PrinterIndex() : -1;
    Prepare();
    if (Print2ModalFunc())
        Print2ModalFunc()(this);
    else
        ShowModal();
    // Goes by iPrtIdx, the printer chosen in the dialog, not by the current one. A PDF answer (14)
    // leaves FileOnly false.
    if (FileOnly)
        *FileOnly = ReturnKey == 13 && Printer() && Printer()->WritesFilesOnly(iPrtIdx);
    // The list may have been refreshed and become shorter while the dialog was open, hence the
    // range check. The caller therefore does not find the chosen printer selected; its name is in
    // the stored record.
    if (TPrinter* P = Printer(); P && before >= 0 && before < P->Printers().size())
        P->SetPrinterIndex(before);
    // The paper goes back however the dialog was left, so that the next
    // dialog opens on the paper the user chose last (the settings are
    // stored only when the document goes out).
    LK_KND_Paper = iKND_Paper;
    return ReturnKey;
}

// Decides which half of the printer record applies: the HIKAE printer and overlay flag, or the
// SOFU ones. SEI_KARI takes the HIKAE half although its message is the same as that of SEIKYU.
bool TFMQBDLGPRINT2::OfficeCopy() const
{
    return FormKind() == 2
           && (sChohyo == QLatin1String("SEI_HIKAE") || sChohyo == QLatin1String("SEI_HIKAE_NOMI")
               || sChohyo == QLatin1String("SEI_KARI"));
}

bool TFMQBDLGPRINT2::OffersPdf() const
{
    // Delivery notes and every copy of an invoice ("SEIKYU", "SEI_...").
    return sChohyo == QLatin1String("NOHIN") || sChohyo.startsWith(QLatin1String("SEI"));
}

// The text is broken into lines by hand, and an empty line parts the general advice from the
// document's own lines. SEIKYU gives six lines, SEIKYU_NOMI seven; an unknown code gets only the
// first four, without the line about the paper.
QStringList TFMQBDLGPRINT2::MessageLines(const QString& Chohyo, const QString& PaperName)
{
    QStringList l = {QStringLiteral("　印刷中に用紙がなくなった場合等は操作説明のウィンドウが"),
                     QStringLiteral("表示されますので、操作メッセージに従って処理を進めてくだ"), QStringLiteral("さい。"),
                     QString()};
    const QString paper = QStringLiteral("　%1をセットしてください。").arg(PaperName);
    if (Chohyo == QLatin1String("NOHIN"))
        l << QStringLiteral("　納品書を印刷します。") << paper;
    else if (Chohyo == QLatin1String("SEIKYU") || Chohyo == QLatin1String("SEI_KARI"))
        l << QStringLiteral("　請求書を印刷します。") << paper;
    else if (Chohyo == QLatin1String("SEI_HIKAE"))
        l << QStringLiteral("　請求書（控）を印刷します。") << paper;
    else if (Chohyo == QLatin1String("SEIKYU_NOMI"))
        l << QStringLiteral("　得意先台帳で「控えのみ」を印刷すると指定した得意先の") << QStringLiteral("請求書を印刷します。")
          << paper;
    else if (Chohyo == QLatin1String("SEI_HIKAE_NOMI"))
        l << QStringLiteral("　得意先台帳で「控えのみ」を印刷すると指定した得意先の")
          << QStringLiteral("請求書（控）を印刷します。") << paper;
    return l;
}

void TFMQBDLGPRINT2::Prepare()
{
    TFDConnection* C = Print2Connection();
    pnlShurui->SetCaption(QStringLiteral(" ") + sShurui);
    // Takes the lowest-numbered style that uses the layout; btnTestClick prints its test page with
    // it. The table is chosen by the caller's iKnd_Form, whereas FormKind() goes by the document
    // code, so the two arguments have to agree.
    iStyle_Seq = iKnd_Form == 1
                     ? C->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 DENPYO_SEQ FROM QB_DVSTYLE WHERE LAYOUT_SEQ = :L "
                                                       "AND DENPYO_SEQ > 0 ORDER BY DENPYO_SEQ"),
                                        {iLayout})
                           .toInt()
                     : C->ExecSQLScalar(QStringLiteral("SELECT FIRST 1 BIL_SEQ FROM QB_BLSTYLE WHERE LAYOUT_SEQ = :L "
                                                       "ORDER BY BIL_SEQ"),
                                        {iLayout})
                           .toInt();
    TFDQuery Q;
    Q.Connection = C;
    // HAS_OVL reduces the overlay to 0 or 1, so the drawing itself is not fetched just to learn
    // whether it exists.
    Q.SQL->SetText(QStringLiteral("SELECT LAYOUT_NM, IS_DOT, IS_VRM_FORM, CASE WHEN FORM_OVERLAY IS NULL THEN 0 ELSE 1 "
                                  "END AS HAS_OVL FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :L"));
    Q.ParamByName(QStringLiteral("L"))->SetAsInteger(iLayout);
    Q.Open();
    bool hasOverlay = false;
    // Without a layout row hasOverlay stays false, and only pre-printed paper is offered.
    if (!Q.Eof()) {
        pnlLayout->SetCaption(QStringLiteral(" ") + Q.FieldByName(QStringLiteral("LAYOUT_NM"))->GetAsString());
        IsDot = Q.FieldByName(QStringLiteral("IS_DOT"))->GetAsInteger() != 0;
        // The fixed forms draw their sheet themselves.
        hasOverlay = Q.FieldByName(QStringLiteral("HAS_OVL"))->GetAsInteger() == 1
                     || (!IsDot && Q.FieldByName(QStringLiteral("IS_VRM_FORM"))->GetAsInteger() == 1);
    }
    Q.Close();
    bool justPre = false;
    if (!hasOverlay) {
        rbPre->SetChecked(true);
        rbBlank->setEnabled(false);
        justPre = true;
    }
    TPrinter_Rec P;
    // Form kind and layout tell GetPrinter which record is meant, so both are set before the call.
    P.KND_FORM = FormKind();
    P.LAYOUT_SEQ = iLayout;
    DMQB_MASTER->GetPrinter(P);
    cPos_X = Currency(P.POSITION_X / 10.0);
    cPos_Y = Currency(P.POSITION_Y / 10.0);
    cSrch_H = Currency(P.STRETCH_H / 10.0);
    cSrch_V = Currency(P.STRETCH_V / 10.0);
    const QString printer = OfficeCopy() ? QBFixedText(P.HIKAE_PRINTER) : QBFixedText(P.SOFU_PRINTER);
    const int ovl = OfficeCopy() ? P.IS_PRT_OVL_HIKAE : P.IS_PRT_OVL_SOFU;
    // The caller's last choice comes before the stored overlay flag, and a layout without a
    // drawing overrides both. With iKND_Paper 0 and a flag of 1 the result is 2 (blank); with no
    // drawing it is 1, even if the caller passed 2.
    int paper = justPre ? 1 : iKND_Paper;
    if (paper == 0)
        paper = ovl == 1 ? 2 : 1;
    if (!hasOverlay)
        paper = 1;
    rbPre->SetChecked(paper == 1);
    rbBlank->SetChecked(paper == 2);
    // Writes the resolved paper back to iKND_Paper, so a caller that passed 0 gets 1 or 2 even
    // after a cancel.
    PaperClick(paper == 2);
    SetCaption(sChohyo == QLatin1String("NOHIN") ? QStringLiteral("納品書の印刷") : QStringLiteral("請求書の印刷"));
    // Built from the window caption, which must be set first: NOHIN gives 納品書の印刷にあたってのお願い.
    lblMsgTitle->SetCaption(QStringLiteral("%1にあたってのお願い").arg(Caption()));
    if (!printer.isEmpty()) {
        // The session's printer name, which the remote-printer check reads.
        int named = -1;
        SelectPrinter(printer, named);
        // The printer that prints, started from its own settings.
        if (TPrinter* Pr = Printer()) {
            const int i = Pr->Printers().indexOf(printer);
            // A stored printer that is no longer installed gives -1 and is not selected here.
            if (i >= 0) {
                Pr->SetPrinterIndex(i);
                SetPrinterReset(true);
            }
        }
    }
    if (TPrinter* Pr = Printer()) {
        // From here on iPrtIdx is the dialog's choice. A later choice changes only this index, not
        // the current printer. An index outside the list shows as an empty name, because value()
        // returns an empty string for it.
        iPrtIdx = Pr->PrinterIndex();
        pnlPrinter->SetCaption(QStringLiteral(" ") + Pr->Printers().value(iPrtIdx));
    }
    RenewMessages();
}

void TFMQBDLGPRINT2::RenewMessages()
{
    sKndPaper = QString::fromUtf16(iKND_Paper == 2 ? kPrint2Blank : kPrint2Pre);
    lblMsg->SetCaption(MessageLines(sChohyo, sKndPaper).join(QLatin1Char('\n')));
}

// Position and test print are offered for pre-printed paper only. Hiding the buttons does not
// clear the offsets and stretches: they keep their values, and StoreSettings writes them for blank
// paper too.
void TFMQBDLGPRINT2::PaperClick(bool Blank)
{
    iKND_Paper = Blank ? 2 : 1;
    btnPosition->setVisible(!Blank);
    btnTest->setVisible(!Blank);
    btnPdf->setVisible(OffersPdf());
    RenewMessages();
}

int TFMQBDLGPRINT2::TestLayoutSeq()
{
    // Beside the session's style-preview rows, never the shared row -1.
    return TFMQBStyleSelect::SessionScratchSeq() - 1;
}

bool TFMQBDLGPRINT2::StoreSettings(bool Test)
{
    // Declared outside the try so that the handler can pass it on; it is still null when the
    // connection lookup itself threw.
    TFDConnection* C = nullptr;
    try {
        C = Print2Connection();
        C->StartTransaction();
        // A test print works on this session's own copy of the layout, so
        // that another workstation's test print never prints with these
        // settings, nor these with its.
        const int target = Test ? TestLayoutSeq() : iLayout;
        if (Test) {
            // Clears a copy left by an earlier test print, so that the new copy does not meet a
            // row with the same number.
            C->ExecSQL(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {target});
            DMQB_MASTER->Copy_PRLAYOUT(iLayout, target, false);
        }
        TPrinter_Rec P;
        P.KND_FORM = FormKind();
        P.LAYOUT_SEQ = iLayout;
        // Reads the whole record first, so that fields the dialog does not set, such as the other
        // half's printer name, are written back unchanged.
        DMQB_MASTER->GetPrinter(P);
        const QString name = Printer() ? Printer()->Printers().value(iPrtIdx) : QString();
        if (OfficeCopy())
            QBSetFixed(P.HIKAE_PRINTER, name);
        else
            QBSetFixed(P.SOFU_PRINTER, name);
        // The cast cuts toward zero: 1.25 mm becomes 12 tenths and -1.25 becomes -12. The tiny
        // step away from zero lets a product that falls a hair short of a whole number still count
        // as that number.
        P.POSITION_X = int(cPos_X.ToDouble() * 10 + (cPos_X.Raw() >= 0 ? 1e-9 : -1e-9));
        P.POSITION_Y = int(cPos_Y.ToDouble() * 10 + (cPos_Y.Raw() >= 0 ? 1e-9 : -1e-9));
        P.STRETCH_H = int(cSrch_H.ToDouble() * 10 + (cSrch_H.Raw() >= 0 ? 1e-9 : -1e-9));
        P.STRETCH_V = int(cSrch_V.ToDouble() * 10 + (cSrch_V.Raw() >= 0 ? 1e-9 : -1e-9));
        // The record was read under the real layout and is written under the target. For a test
        // this is what keeps the real layout's record untouched.
        P.LAYOUT_SEQ = target;
        // SetPrinter reports failure by its result; throwing sends that through the same handler
        // as a database error, before the commit.
        if (!DMQB_MASTER->SetPrinter(P))
            throw Exception(QStringLiteral("プリンタの設定を保存できませんでした。"));
        C->Commit();
        return true;
    } catch (const std::exception& E) {
        DMQB_MASTER->Exception_Transaction(E, C);
        return false;
    }
}

void TFMQBDLGPRINT2::btnPrintClick(TObject* /*Sender*/)
{
    // Without a printer the print says so and the dialog stays (its PDF
    // button still writes the document).
    if (!Printer() || Printer()->Printers().isEmpty()) {
        ShowBaseMessage(QStringLiteral("印刷可能なプリンタが登録されていません。"), 703);
        return;
    }
    if (IsCloudEdition() && !CheckRemotePrinter())
        return;
    if (!StoreSettings(false))
        return;
    ReturnKey = 13;
    SetModalResult(mrOk);
    Close();
}

// Needs no printer, so unlike btnPrintClick it checks for none; with none installed the name
// stored is empty.
void TFMQBDLGPRINT2::btnPdfClick(TObject* /*Sender*/)
{
    if (!StoreSettings(false))
        return;
    ReturnKey = kPrint2PdfKey;
    SetModalResult(mrOk);
    Close();
}

void TFMQBDLGPRINT2::btnCancelClick(TObject* /*Sender*/)
{
    ReturnKey = 3;
    SetModalResult(mrCancel);
    Close();
}

void TFMQBDLGPRINT2::btnPositionClick(TObject* /*Sender*/)
{
    if (IsDot) {
        // A dot-matrix form moves only: its two offsets.
        TFMQBWNCstmFormAdjust d(this);
        // Works on local copies, so a cancelled adjustment leaves the fields as they were.
        double left = cPos_X.ToDouble(), top = cPos_Y.ToDouble();
        if (d.Execute(left, top) == 13) {
            cPos_X = Currency(left);
            cPos_Y = Currency(top);
        }
        return;
    }
    TaaMarginSrchDialog d(this);
    // This dialog takes the vertical value first, the one above the horizontal. All four values
    // are Currency, so swapping them would compile and exchange the axes.
    d.SetValues(cPos_Y, cPos_X);
    d.SetStretchValues(cSrch_V, cSrch_H);
    if (d.ShowModal() == mrOk) {
        cPos_Y = d.TopValue();
        cPos_X = d.LeftValue();
        cSrch_V = d.VStretchValue();
        cSrch_H = d.HStretchValue();
    }
}

// Shows adjustments that are not saved yet: they go into the session's copy, and that copy is
// printed.
void TFMQBDLGPRINT2::btnTestClick(TObject* /*Sender*/)
{
    const int seq = TestLayoutSeq();
    // The session's copy goes again however the test print ends.
    struct TDrop {
        int Seq;
        ~TDrop() { DropTestLayout(Seq); }
    } drop{seq};
    if (!StoreSettings(true))
        return;
    if (sChohyo == QLatin1String("NOHIN")) {
        // M lives in this inner block, so it is gone before drop deletes the layout row it printed
        // from.
        TDMQBSTNOHIN M(this);
        M.MakeTestPrintData(seq, iStyle_Seq);
        M.ExecutePrint(false, true);
    } else {
        // The invoice forms; other codes print nothing.
        InvoiceDialogTestPrint(this, sChohyo, iStyle_Seq, seq);
    }
}

// Called from a destructor, where an escaping exception would end the program; errors are
// therefore handled here and not passed on.
void TFMQBDLGPRINT2::DropTestLayout(int Seq)
{
    TFDConnection* C = nullptr;
    try {
        C = Print2Connection();
        C->StartTransaction();
        C->ExecSQL(QStringLiteral("DELETE FROM QB_PRLAYOUT WHERE LAYOUT_SEQ = :S"), {Seq});
        if (TLK_EXEINFO.Edition == 4)
            C->ExecSQL(QStringLiteral("DELETE FROM QB_PRINTER WHERE LAYOUT_SEQ = :S AND COMPUTER_NM = :C"),
                       {Seq, TLK_EXEINFO.ComputerName()});
        C->Commit();
    } catch (const std::exception& E) {
        DMQB_MASTER->Exception_Transaction(E, C);
    }
}

void TFMQBDLGPRINT2::btnPrinterClick(TObject* /*Sender*/)
{
    TPrinter* P = GetRefreshedPrinter();
    if (!P)
        return;
    const QString name = QBChoosePrinter(this, P->Printers().value(iPrtIdx));
    // An empty name means nothing was chosen: the earlier choice stays if its index still fits the
    // list, otherwise the current printer takes its place.
    if (!name.isEmpty())
        iPrtIdx = P->Printers().indexOf(name);
    else if (iPrtIdx < 0 || iPrtIdx >= P->Printers().size())
        iPrtIdx = P->PrinterIndex();
    pnlPrinter->SetCaption(QStringLiteral(" ") + P->Printers().value(iPrtIdx));
}
