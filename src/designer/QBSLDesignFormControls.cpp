#include "designer/QBSLDesignFormControls.h"

#include "designer/QBDMDesignForm.h"

TFMQBSLDesignFormControls::TFMQBSLDesignFormControls(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBSLDesignFormControls"));
    SetCaption(QStringLiteral("項目一覧"));
}

TFMQBSLDesignFormControls::~TFMQBSLDesignFormControls() = default;

void TFMQBSLDesignFormControls::Execute(TFmQBDMDesignForm* LK_DM) { FDM = LK_DM; }
QStringList TFMQBSLDesignFormControls::Headers() { return {}; }
QStringList TFMQBSLDesignFormControls::RowOf(int, const TPropertyClass&) { return {}; }
void TFMQBSLDesignFormControls::Rebuild() {}
bool TFMQBSLDesignFormControls::ExportActiveGrid() { return false; }
