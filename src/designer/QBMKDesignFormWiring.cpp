/*
 * Carries the designer screen's requests to dialogs that live only for the call, or to the data
 * module in F->DM. The layout list, the guide and the two property dialogs first look for a
 * replacement function; the form settings, the control list, printing and packages go straight
 * through. The replacements are held per process, not per form, so one that is set serves every
 * designer form until another is set.
 */
#include "designer/QBMKDesignFormWiring.h"

#include "designer/QBAPDesignForm.h"
#include "designer/QBAPDesignFormLabel.h"
#include "designer/QBAPDesignFormShape.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBMKDesignForm.h"
#include "designer/QBSLDesignForm.h"
#include "designer/QBSLDesignFormControls.h"
#include "designer/QBWNDesignFormGuide.h"
#include "platform/print/Printers.h"

#include <memory>

namespace {

// The static is built at first use, so a setter may run at any point of start-up. Returning a
// reference lets the setter overwrite the same object that the call tests later.
TFMQBMKDesignForm::TChooseLayoutFunc& ChooseLayoutHook()
{
    static TFMQBMKDesignForm::TChooseLayoutFunc f;
    return f;
}
TFMQBMKDesignForm::TPropertyDialogFunc& LabelHook()
{
    static TFMQBMKDesignForm::TPropertyDialogFunc f;
    return f;
}
TFMQBMKDesignForm::TPropertyDialogFunc& ShapeHook()
{
    static TFMQBMKDesignForm::TPropertyDialogFunc f;
    return f;
}
TFMQBMKDesignForm::TGuideFunc& GuideHook()
{
    static TFMQBMKDesignForm::TGuideFunc f;
    return f;
}

} // namespace

// Setting an empty function brings the real dialog back, since each call tests its hook before
// using it.
void TFMQBMKDesignForm::SetChooseLayoutFunc(TChooseLayoutFunc Func) { ChooseLayoutHook() = std::move(Func); }
void TFMQBMKDesignForm::SetLabelDialogFunc(TPropertyDialogFunc Func) { LabelHook() = std::move(Func); }
void TFMQBMKDesignForm::SetShapeDialogFunc(TPropertyDialogFunc Func) { ShapeHook() = std::move(Func); }
void TFMQBMKDesignForm::SetGuideFunc(TGuideFunc Func) { GuideHook() = std::move(Func); }

QRect DesignerBitMapRect(TFmQBDMDesignForm* DM, const QSize& Paper)
{
    if (!DM)
        return QRect(QPoint(0, 0), Paper);
    return DM->Get_BitMap_Rect().ToQRect();
}

Word DesignerLayoutList(TFMQBMKDesignForm* F, int& Seq)
{
    if (const auto& h = ChooseLayoutHook())
        return h(F, Seq);
    // F owns the dialog too, but the unique_ptr destroys it on return or exception, so closed
    // dialogs don't pile up under F.
    std::unique_ptr<TFMQBSLDesignForm> f(new TFMQBSLDesignForm(F));
    TLK_SLDesignForm rec;
    const Word rc = f->Execute(F->DM, rec);
    // The dialog fills rec.LayoutSeq on cancel too, so Seq is touched only after an accepted
    // choice.
    if (rc == 13)
        Seq = rec.LayoutSeq;
    return rc;
}

void DesignerGuide(TFMQBMKDesignForm* F, bool ShowCheck)
{
    if (const auto& h = GuideHook()) {
        h(F, ShowCheck);
        return;
    }
    std::unique_ptr<TFMQBWNDesignFormGuide> g(new TFMQBWNDesignFormGuide(F));
    g->Execute(ShowCheck);
}

Word DesignerFormSettings(TFMQBMKDesignForm* F)
{
    std::unique_ptr<TFMQBAPDesignForm> f(new TFMQBAPDesignForm(F));
    return f->Execute(F->DM);
}

Word DesignerLabelDialog(TFMQBMKDesignForm* F, std::vector<TPropertyClass*>& Items)
{
    if (const auto& h = LabelHook())
        return h(F, Items);
    std::unique_ptr<TFMQBAPDesignFormLabel> f(new TFMQBAPDesignFormLabel(F));
    return f->Execute(F->DM, Items);
}

Word DesignerShapeDialog(TFMQBMKDesignForm* F, std::vector<TPropertyClass*>& Items)
{
    if (const auto& h = ShapeHook())
        return h(F, Items);
    std::unique_ptr<TFMQBAPDesignFormShape> f(new TFMQBAPDesignFormShape(F));
    return f->Execute(F->DM, Items);
}

void DesignerControlList(TFMQBMKDesignForm* F)
{
    std::unique_ptr<TFMQBSLDesignFormControls> f(new TFMQBSLDesignFormControls(F));
    f->Execute(F->DM);
}

bool DesignerIsAvailablePrinter(TFMQBMKDesignForm* F, bool IsDspMsg) { return F->DM && F->DM->Is_AvailablePrinter(IsDspMsg); }

// F->DM must exist for this call and the three below; only the printer check above answers false
// without it.
void DesignerExecutePrint(TFMQBMKDesignForm* F) { F->DM->ExecutePrint(); }
void DesignerChangePrinter(TFMQBMKDesignForm* F) { F->DM->ChangePrinter(); }
bool DesignerImport(TFMQBMKDesignForm* F) { return F->DM->ImportForm(); }
void DesignerExport(TFMQBMKDesignForm* F) { F->DM->ExportForm(); }
