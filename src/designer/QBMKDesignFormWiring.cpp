#include "designer/QBMKDesignFormWiring.h"

#include "designer/QBDMDesignForm.h"
#include "designer/QBMKDesignForm.h"
#include "designer/QBWNDesignFormGuide.h"
#include "platform/print/Printers.h"

#include <memory>

namespace {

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

void TFMQBMKDesignForm::SetChooseLayoutFunc(TChooseLayoutFunc Func) { ChooseLayoutHook() = std::move(Func); }
void TFMQBMKDesignForm::SetLabelDialogFunc(TPropertyDialogFunc Func) { LabelHook() = std::move(Func); }
void TFMQBMKDesignForm::SetShapeDialogFunc(TPropertyDialogFunc Func) { ShapeHook() = std::move(Func); }
void TFMQBMKDesignForm::SetGuideFunc(TGuideFunc Func) { GuideHook() = std::move(Func); }

QRect DesignerBitMapRect(TFmQBDMDesignForm* /*DM*/, const QSize& Paper) { return QRect(QPoint(0, 0), Paper); }

Word DesignerLayoutList(TFMQBMKDesignForm* F, int& Seq)
{
    if (const auto& h = ChooseLayoutHook())
        return h(F, Seq);
    return 3;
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

Word DesignerFormSettings(TFMQBMKDesignForm* /*F*/) { return 3; }

Word DesignerLabelDialog(TFMQBMKDesignForm* F, std::vector<TPropertyClass*>& Items)
{
    if (const auto& h = LabelHook())
        return h(F, Items);
    return 3;
}

Word DesignerShapeDialog(TFMQBMKDesignForm* F, std::vector<TPropertyClass*>& Items)
{
    if (const auto& h = ShapeHook())
        return h(F, Items);
    return 3;
}

void DesignerControlList(TFMQBMKDesignForm* /*F*/) {}

bool DesignerIsAvailablePrinter(TFMQBMKDesignForm* /*F*/, bool /*IsDspMsg*/)
{
    TPrinter* p = Printer();
    return p && !p->Printers().isEmpty();
}

void DesignerExecutePrint(TFMQBMKDesignForm* /*F*/) {}
void DesignerChangePrinter(TFMQBMKDesignForm* /*F*/) {}
bool DesignerImport(TFMQBMKDesignForm* /*F*/) { return false; }
void DesignerExport(TFMQBMKDesignForm* /*F*/) {}

bool DesignerHas(TDesignerPart Part)
{
    switch (Part) {
    case TDesignerPart::LayoutList: return static_cast<bool>(ChooseLayoutHook());
    case TDesignerPart::LabelDialog: return static_cast<bool>(LabelHook());
    case TDesignerPart::ShapeDialog: return static_cast<bool>(ShapeHook());
    default: return false;
    }
}
