/*
 * Settles a constructed frame into its page. Place chooses the colour from the parent's type, lets
 * SetOwnerMode adapt the frame, attaches it to the parent and last walks the components the frame
 * owns. The hook runs before that walk, so components an override adds with the frame as owner are
 * prepared as well.
 */
#include "masters/QBFRM_001.h"

#include "controls/ssDBGrid.h"
#include "controls/ssPageControl.h"
#include "controls/ssTabControl.h"
#include "util/TDM_001.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"

TFRM_001::TFRM_001(TComponent* AOwner, QWidget* /*AParent*/) : TFrame(AOwner, nullptr) {}

TFRM_001::~TFRM_001() = default;

bool TFRM_001::IsPageParent(const QWidget* Parent)
{
    if (!Parent)
        return false;
    if (dynamic_cast<const TssPageControl*>(Parent) || dynamic_cast<const TssTabControl*>(Parent))
        return true;
    // A sheet that belongs to no page control counts as an ordinary parent, and the frame keeps
    // its own colour.
    if (auto* sheet = dynamic_cast<const TssTabSheet*>(Parent))
        return sheet->PageControl() != nullptr;
    return false;
}

void TFRM_001::Place(TComponent* AOwner, QWidget* AParent)
{
    if (IsPageParent(AParent))
        SetColor(GetHeadPanelColor());
    SetOwnerMode(AOwner, AParent);
    if (AParent) {
        setParent(AParent);
        // Qt hides a widget when its parent is set, so a frame placed on a page already on screen
        // must be shown explicitly.
        if (AParent->isVisible())
            show();
    }
    PrepareComponents();
}

void TFRM_001::SetOwnerMode(TComponent* /*AOwner*/, QWidget* /*AParent*/) {}

void TFRM_001::PrepareComponents()
{
    const QString connection = DMConnectionName();
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* label = dynamic_cast<TLabel*>(c)) {
            // An "&" in a caption is shown as typed, never as an accelerator.
            label->setTextFormat(Qt::PlainText);
        } else if (auto* source = dynamic_cast<TDataSource*>(c)) {
            source->SetDataSet(nullptr);
        } else if (auto* query = dynamic_cast<TFDQuery*>(c)) {
            // The data layer expands no macros: only the connection is set.
            query->Connection = nullptr;
            query->ConnectionName = connection;
        } else if (auto* grid = dynamic_cast<TssDBGrid*>(c)) {
            grid->SetImeMode(TImeMode::imClose);
            SetAppDBGridStyle(grid);
        }
    }
}
