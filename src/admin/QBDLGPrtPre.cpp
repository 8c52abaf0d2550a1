/*
 * Lets the user send one chosen list to the printer, the preview or a PDF. Execute and
 * ExecuteKinou store the table and mode and show the dialog; FormShow then sets the captions from
 * them, and the buttons run RunPrtPreList, which picks the report form. The buttons differ in the
 * output state they put around that same run and in whether they close the dialog. Retkey carries
 * the outcome back to the caller.
 */
#include "admin/QBDLGPrtPre.h"

#include "admin/QBPRCMTXINFO.h"
#include "admin/QBPRJISYAINFO.h"
#include "admin/QBPRKinohani.h"
#include "admin/QBPRKinou.h"
#include "admin/QBPRSYSCTRL.h"
#include "admin/QBPRSecPol.h"
#include "admin/QBPRUser.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "platform/rtl/ResStrings.h"
#include "report/QBPR_001.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <memory>
#include <utility>

namespace {

// Function-local statics hold the registered functions, so they exist whenever another module sets
// them and are shared by all instances of the dialog.
TFMQBDLGPrtPre::TListRunFunc& DlgPrtPreBankFunc()
{
    static TFMQBDLGPrtPre::TListRunFunc f;
    return f;
}

TFMQBDLGPrtPre::TRunHook& DlgPrtPreRunHook()
{
    static TFMQBDLGPrtPre::TRunHook f;
    return f;
}

// A report form created with the dialog as owner, finished, and freed
// when the run ends (also when it raises).
template <class T>
std::unique_ptr<T> DlgPrtPreMake(TComponent* Owner)
{
    return std::unique_ptr<T>(TFMQBPR_001::Create<T>(Owner));
}

} // namespace

TFMQBDLGPrtPre::TListRunFunc TFMQBDLGPrtPre::SetBankListFunc(TListRunFunc Func)
{
    // Answers the function that was registered before, so a caller can put it back later.
    return std::exchange(DlgPrtPreBankFunc(), std::move(Func));
}

void TFMQBDLGPrtPre::SetRunHook(TRunHook Hook)
{
    DlgPrtPreRunHook() = std::move(Hook);
}

TFMQBDLGPrtPre::TFMQBDLGPrtPre(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBDLGPrtPre"));
    SetCaption(QStringLiteral("印刷"));
    SetClientSize(452, 150);

    pnlTyohyoNM = new TssPanel(this, this);
    pnlTyohyoNM->SetName(QStringLiteral("pnlTyohyoNM"));
    pnlTyohyoNM->SetBounds(16, 16, 420, 40);
    pnlTyohyoNM->SetBevelOuter(TPanelBevel::bvLowered);
    pnlTyohyoNM->SetColor(clWhite);

    auto button = [this](const char* Name, int Left) {
        auto* b = new TssButton(this, this);
        b->SetName(QString::fromLatin1(Name));
        b->SetBounds(Left, 84, 100, 40);
        return b;
    };
    btnSkyPDF = button("btnSkyPDF", 16);
    btnPrint = button("btnPrint", 122);
    btnPreview = button("btnPreview", 228);
    btnCancel = button("btnCancel", 334);
    btnSkyPDF->OnClick = [this](TObject*) { btnSkyPDFClick(); };
    btnPrint->OnClick = [this](TObject*) { btnPrintClick(); };
    btnPreview->OnClick = [this](TObject*) { btnPreviewClick(); };
    btnCancel->OnClick = [this](TObject*) { btnCancelClick(); };
    // Called last, when all controls exist; the destructor makes the matching DoDestroy call.
    DoCreate();
}

TFMQBDLGPrtPre::~TFMQBDLGPrtPre()
{
    DoDestroy();
}

// The mode numbers 100 to 400 occur in both tables, so the table must be chosen first: 300 is the
// system control list under IsDaicho but the ＫＷ link list under IsKinou.
QString TFMQBDLGPrtPre::ModeCaption(TMode ProcMode, int Mode)
{
    if (ProcMode == IsKinou) {
        switch (Mode) {
        case 100: return QStringLiteral("機能範囲一覧表");
        case 200: return QStringLiteral("電子帳簿保存機能一覧表");
        case 300: return QStringLiteral("ＫＷ連動機能一覧表");
        case 400: return QStringLiteral("勘定科目設定一覧表");
        default: return QString();
        }
    }
    switch (Mode) {
    case 100: return QStringLiteral("自社情報一覧表");
    case 200: return QStringLiteral("自社銀行口座情報一覧表");
    case 300: return QStringLiteral("システム制御情報一覧表");
    case 400: return QStringLiteral("消費税情報一覧表");
    case 500: return QStringLiteral("セキュリティポリシー一覧表");
    case 600: return QStringLiteral("業務範囲別ユーザ情報一覧表");
    case 700: return QStringLiteral("担当部門別ユーザ情報一覧表");
    case 800: return QStringLiteral("ユーザ情報一覧表");
    default: return QString();
    }
}

Word TFMQBDLGPrtPre::Execute(int LK_Mode)
{
    return ExecuteAs(IsDaicho, LK_Mode);
}

Word TFMQBDLGPrtPre::ExecuteKinou(int LK_Mode)
{
    return ExecuteAs(IsKinou, LK_Mode);
}

Word TFMQBDLGPrtPre::ExecuteAs(TMode Proc, int LK_Mode)
{
    // Table and mode are set before the dialog is shown because FormShow and the button handlers
    // read them. Retkey starts at 0, which remains the answer if the window is closed without a
    // button that sets it.
    FProcMode = Proc;
    FMode = LK_Mode;
    Retkey = 0;
    ShowModal();
    return Retkey;
}

void TFMQBDLGPrtPre::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Two separate conditions: the button is hidden where PDF output is not allowed, but merely
    // greyed where it is allowed and no PDF writer is available.
    btnSkyPDF->setVisible(IsPdfOpenAllowed());
    btnSkyPDF->SetEnabled(IsPdfWriterAvailable());
    // The string table's captions; its own texts where a table lacks them.
    const auto msg = [](int Id, const char16_t* Text) {
        const QString s = LoadStr(Id);
        return s.isEmpty() ? QString::fromUtf16(Text) : s;
    };
    btnSkyPDF->SetCaption(msg(1011, u"PDF"));
    btnPrint->SetCaption(msg(925, u"印刷開始"));
    btnPreview->SetCaption(msg(926, u"ﾌﾟﾚﾋﾞｭｰ"));
    btnCancel->SetCaption(msg(921, u"ｷｬﾝｾﾙ"));
    // A mode that the table does not name leaves the form's caption as it was; the panel copies
    // the form's caption, so the two agree in either case.
    const QString caption = ModeCaption(FProcMode, FMode);
    if (!caption.isEmpty())
        SetCaption(caption);
    pnlTyohyoNM->SetCaption(Caption());
}

void TFMQBDLGPrtPre::RunSecPolList()
{
    auto r = DlgPrtPreMake<TFMQBPRSecPol>(this);
    r->Execute();
}

void TFMQBDLGPrtPre::RunUserList(int Kind)
{
    auto r = DlgPrtPreMake<TFMQBPRUser>(this);
    // Kind travels as a plain number and is turned back into the enumeration here; RunPrtPreList
    // passes kpuByAuth, kpuByLink or kpuNomal.
    r->Execute(static_cast<TKndPRUser>(Kind));
}

void TFMQBDLGPrtPre::RunKinouList()
{
    // The function scope list has a report form of its own; the other function lists share one
    // form, which is told the mode.
    if (FMode == 100) {
        auto r = DlgPrtPreMake<TFMQBPRKinohani>(this);
        r->Execute();
    } else {
        auto r = DlgPrtPreMake<TFMPRKinou>(this);
        r->Execute(FMode);
    }
}

void TFMQBDLGPrtPre::RunPrtPreList()
{
    // A set hook takes the place of the whole run, for both tables, before any report form is
    // created.
    if (DlgPrtPreRunHook()) {
        DlgPrtPreRunHook()(FProcMode, FMode);
        return;
    }
    if (FProcMode == IsKinou) {
        RunKinouList();
        return;
    }
    switch (FMode) {
    case 100: {
        auto r = DlgPrtPreMake<TFMQBPRJISYA>(this);
        r->Execute(100);
        break;
    }
    case 200:
        // Without a registered function this mode passes without output or message, as do unknown
        // modes below.
        if (DlgPrtPreBankFunc())
            DlgPrtPreBankFunc()(this);
        break;
    case 300: {
        auto r = DlgPrtPreMake<TFMQBPRSYSCTRL>(this);
        r->Execute();
        break;
    }
    case 400: {
        auto r = DlgPrtPreMake<TFMQBPRCMTX>(this);
        r->Execute();
        break;
    }
    case 500:
        RunSecPolList();
        break;
    case 600:
        RunUserList(kpuByAuth);
        break;
    case 700:
        RunUserList(kpuByLink);
        break;
    case 800:
        RunUserList(kpuNomal);
        break;
    default:
        break;
    }
}

void TFMQBDLGPrtPre::btnPrintClick()
{
    // The list runs before Retkey is set: if it raises, the dialog is not closed and the answer
    // does not become 13.
    RunPrtPreList();
    Retkey = 13;
    Close();
}

void TFMQBDLGPrtPre::btnPreviewClick()
{
    BeginPreview();
    // The local object ends the preview state when the handler is left, also by an exception;
    // otherwise a later print from the still open dialog would run in the preview state.
    struct End {
        ~End() { EndPreview(); }
    } end;
    RunPrtPreList();
}

void TFMQBDLGPrtPre::btnSkyPDFClick()
{
    BeginPdfOutput(QString());
    // Declared after BeginPdfOutput, so the closing call is made only once the output has begun.
    // It runs when the handler is left, which on the normal path is after Close.
    struct End {
        TFMQBDLGPrtPre* F;
        ~End() { F->EndPdfOutput(); }
    } end{this};
    RunPrtPreList();
    Retkey = 13;
    Close();
}

void TFMQBDLGPrtPre::btnCancelClick()
{
    Retkey = 3;
    Close();
}
