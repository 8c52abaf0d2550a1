#include "masters/QBDaityoParts.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBPrintState.h"
#include "shell/TFMWGPR_001.h"

TDaityoCodeLine TDaityoCodeLine::Make(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption,
                                      int X, int Y, int Digits, bool IsEnd)
{
    TDaityoCodeLine l;
    l.IsEnd = IsEnd;
    auto* cap = new TLabel(Owner, Parent);
    cap->SetCaption(Caption);
    cap->SetBounds(X, Y + 3, 40, 18);
    l.Edit = new TssEdit(Owner, Parent);
    l.Edit->SetName(Name);
    l.Edit->SetInputMode(imNumeric);
    l.Edit->SetMaxLenSyosu(0);
    l.Edit->SetNumSpaceOK(true);
    l.Edit->SetBounds(X + 44, Y, 70, 24);
    l.SetDigits(Digits);
    l.Name = new TLabel(Owner, Parent);
    l.Name->SetBounds(X + 120, Y + 3, 250, 18);
    l.List = new TssButton(Owner, Parent);
    l.List->SetName(QStringLiteral("btn") + Name.mid(3));
    l.List->SetCaption(QStringLiteral("一覧"));
    l.List->SetBounds(X + 378, Y - 1, 60, 26);
    // The list is opened with the mouse or F2 in the code; Enter and Tab
    // pass the button (pressed by Enter it would open the list and hand the
    // focus back to the code, so Enter would never reach the next field).
    l.List->SetTabStop(false);
    return l;
}

void TDaityoCodeLine::SetDigits(int Digits)
{
    Edit->SetMaxLenSeisu(Digits);
    Edit->SetMaxLenMoji(Digits);
    Edit->SetNumFormat(QString(Digits, QLatin1Char('0')));
}

QString TDaityoCodeLine::Text() const
{
    return Edit->Text().trimmed();
}

int TDaityoCodeLine::Code() const
{
    bool ok = false;
    const int v = Text().toInt(&ok);
    return ok ? v : -1;
}

void TDaityoCodeLine::ShowName() const
{
    if (Text().isEmpty()) {
        Name->SetCaption(IsEnd ? QStringLiteral(" 最後まで") : QStringLiteral(" 最初から"));
        return;
    }
    const QString nm = NameOf ? NameOf(Code()) : QString();
    Name->SetCaption(nm.isEmpty() ? QString() : QStringLiteral(" ") + nm);
}

void TDaityoCodeLine::Clear()
{
    Edit->SetText(QString());
    Name->SetCaption(QString());
}

void TDaityoCodeLine::Wire(QString& OldText)
{
    TssEdit* e = Edit;
    e->OnEnter = [e, &OldText](TObject*) { OldText = e->Text(); };
    // The lines are members of their dialog, so the copies in the events
    // refer to the same fields as the dialog.
    const TDaityoCodeLine line = *this;
    e->OnExit = [line](TObject*) { line.ShowName(); };
    List->OnClick = [line](TObject*) {
        if (line.Pick && line.Pick())
            line.ShowName();
        line.Edit->SetFocus();
    };
}

TDaityoButtons TDaityoButtons::Make(TComponent* Owner, QWidget* Parent, int Y, int Width)
{
    auto button = [&](const QString& Name, const QString& Caption, int X) {
        auto* b = new TssButton(Owner, Parent);
        b->SetName(Name);
        b->SetCaption(Caption);
        b->SetBounds(X, Y, 104, 32);
        return b;
    };
    TDaityoButtons b;
    b.Pdf = button(QStringLiteral("btnPdf"), QStringLiteral("PDF"), 8);
    b.Print = button(QStringLiteral("btnPrint"), QStringLiteral("印刷開始"), Width - 336);
    b.Preview = button(QStringLiteral("btnPreview"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), Width - 224);
    b.Cancel = button(QStringLiteral("btnCancel"), QStringLiteral("ｷｬﾝｾﾙ"), Width - 112);
    return b;
}

void TDaityoButtons::ShowPdf() const
{
    Pdf->setVisible(IsPdfOpenAllowed());
    Pdf->SetEnabled(IsPdfWriterAvailable());
}

bool RunDaityoOutput(TFMWGPR_001* Form, int Kind, const std::function<bool()>& Run)
{
    // A report that fails (its rows cannot be read) must not leave the
    // preview mark or the PDF output behind: the dialog stays open, and its
    // next "印刷開始" would preview or write a file instead of printing.
    if (Kind == 1) {
        const TPreviewMark preview;
        return Run();
    }
    if (Kind == 2) {
        Form->BeginPdfOutput();
        bool ok = false;
        try {
            ok = Run();
        } catch (...) {
            Form->EndPdfOutput();
            throw;
        }
        Form->EndPdfOutput();
        return ok;
    }
    return Run();
}

void TDaityoButtons::Wire(TFMWGPR_001* Form, const std::function<bool(int Kind)>& Output) const
{
    Print->OnClick = [Output](TObject*) { Output(0); };
    Preview->OnClick = [Output](TObject*) { Output(1); };
    Pdf->OnClick = [Output](TObject*) { Output(2); };
    Cancel->OnClick = [Form](TObject*) { Form->Close(); };
}
