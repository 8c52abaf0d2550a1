/*
 * Drives a report whose single detail band is one whole sheet. The constructor hooks the report's
 * data request and the band's BeforePrint to the counter FNextSheet, and the descendant supplies
 * SheetCount and FillSheet. Labels made through Lbl are registered with their design place in
 * FBase, which lets FitText squeeze a label for one sheet and restore it for the next.
 * ApplyPrinterRecord has to run before printing; the destructor undoes its printer choice.
 */
#include "documents/QBPRFixedForm.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "platform/print/Printers.h"

TFMQBPRFixedForm::TFMQBPRFixedForm(TComponent* AOwner, double SheetWidth, double SheetHeight)
    : TFMQBPR_001(AOwner), FPlace(SheetWidth, SheetHeight)
{
    qbndSheet = new TssQRBand(this, TssQRBandType::rbDetail);
    qbndSheet->SetName(QStringLiteral("qbndSheet"));
    qbndSheet->SetParent(qrpBase);
    // A hair under the sheet, so that one band never spills onto a second page.
    qbndSheet->Size()->ReadValues({(SheetHeight - 0.5) * 10, SheetWidth * 10});
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { MoreData = FNextSheet < SheetCount(); };
    qbndSheet->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) {
        if (FNextSheet >= SheetCount()) {
            PrintBand = false;
            return;
        }
        // FillSheet gets the current number and the counter then moves on, so the next data
        // request already asks about the following sheet.
        FillSheet(FNextSheet++);
    };
}

TFMQBPRFixedForm::~TFMQBPRFixedForm()
{
    DoDestroy();
    if (TPrinter* P = Printer(); P && !FPrinterBefore.isEmpty()) {
        // Looked up by name, as the stored value is a name and not an index. If that printer is no
        // longer in the list, the selection stays as it is.
        const int i = P->Printers().indexOf(FPrinterBefore);
        if (i >= 0)
            P->SetPrinterIndex(i);
    }
    qrpBase->OnNeedData = nullptr;
    qbndSheet->BeforePrint = nullptr;
}

void TFMQBPRFixedForm::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_001::qrpBaseBeforePrint(Sender, PrintReport);
    // Each run starts again at the first sheet; without this a second run would find the counter
    // at the end and print nothing.
    FNextSheet = 0;
}

void TFMQBPRFixedForm::SetFontName(TssQRLabel* L, const QString& Name)
{
    if (Name.isEmpty())
        return;
    TFont f = L->Font();
    f.Name = Name;
    L->SetFont(f);
}

TssQRLabel* TFMQBPRFixedForm::Lbl(const QString& Name, double X, double Y, double W, int Size, TAlignment Align,
                                  const QString& Font)
{
    TssQRLabel* l = MakeLabel(qbndSheet, Name, QString(), 0, 0, 10, 10, Size, Align);
    SetFontName(l, Font);
    l->SetTransparent(true);
    // The 10 by 10 above is only a placeholder; the real place is set here in millimetres. At 9
    // points the height is 9 * 0.3528 * 1.3, about 4.13 mm.
    Place(l, X, Y, W, LabelHeight(Size));
    FBase[l] = FPlace.DesignOf(l);
    return l;
}

TssQRLabel* TFMQBPRFixedForm::LblRight(const QString& Name, double Right, double Y, double W, int Size,
                                       const QString& Font)
{
    return Lbl(Name, Right - W, Y, W, Size, TAlignment::taRightJustify, Font);
}

TssQRLabel* TFMQBPRFixedForm::LblCentre(const QString& Name, double CentreX, double Y, double W, int Size,
                                        const QString& Font)
{
    // With CentreX 42.7 and W 19.3 the left edge is 42.7 - 9.65 = 33.05 mm.
    return Lbl(Name, CentreX - W / 2, Y, W, Size, TAlignment::taCenter, Font);
}

TssQRShape* TFMQBPRFixedForm::Shape(TssQRShapeType Kind, double X, double Y, double W, double H)
{
    TssQRShape* s = MakeShape(qbndSheet, QString(), Kind, 0, 0, 1, 1);
    Place(s, X, Y, W, H);
    return s;
}

void TFMQBPRFixedForm::Place(TssQRPrintable* P, double X, double Y, double W, double H)
{
    FPlace.Place(P, X, Y, W, H);
}

void TFMQBPRFixedForm::FitText(TssQRLabel* L, const QString& Text, bool OverLimit, double Width, double Left)
{
    // Starts from the place as built, not the current one, which an earlier squeeze may have
    // changed. A label missing from FBase falls back to its present design place.
    const TDesignRect b = FBase.value(L, FPlace.DesignOf(L));
    L->SetCaption(Text);
    FSqueezed[L] = OverLimit;
    if (OverLimit) {
        Place(L, Left >= 0 ? Left : b.X, b.Y, Width, b.H);
        L->StretchOption()->SetAutoHori(true);
        L->StretchOption()->SetMinHoriStretchRate(20);
    } else {
        // Labels are reused, so a text within the limit must undo the squeeze of the sheet before.
        Place(L, b.X, b.Y, b.W, b.H);
        L->StretchOption()->SetAutoHori(false);
    }
}

bool TFMQBPRFixedForm::IsSqueezed(const TssQRLabel* L) const
{
    return FSqueezed.value(L, false);
}

void TFMQBPRFixedForm::SetOffset(int PositionX, int PositionY, int StretchH, int StretchV)
{
    FPlace.SetOffset(PositionX, PositionY, StretchH, StretchV);
}

void TFMQBPRFixedForm::SelectPrinterByName(const QString& Name)
{
    TQBFormPlacement::SelectPrinterByName(Name);
}

void TFMQBPRFixedForm::ApplyPrinterRecord(int Kind, bool IsTest, int TestRecNo, int TestLayoutSeq)
{
    TPrinter_Rec R;
    R.KND_FORM = Kind;
    R.LAYOUT_SEQ = IsTest ? TestLayoutSeq : 0;
    R.WK_REC_NO = IsTest ? TestRecNo : 0;
    if (DMQB_MASTER)
        DMQB_MASTER->GetPrinter(R);
    SetOffset(R.POSITION_X, R.POSITION_Y, R.STRETCH_H, R.STRETCH_V);
    const QString name = QBFixedText(R.SOFU_PRINTER);
    TPrinter* P = Printer();
    if (P && !name.isEmpty() && P->Printers().indexOf(name) >= 0) {
        // Noted before the switch, while the old printer is still the selected one.
        FPrinterBefore = P->Printers().value(P->PrinterIndex());
        SelectPrinterByName(name);
    }
}
