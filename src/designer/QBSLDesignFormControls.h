#pragma once
// TFMQBSLDesignFormControls "項目一覧": every placed label and shape of the
// open layout with all properties of its property object, one row an item,
// written to a text file on request. It changes nothing.
#include "shell/TFMWGPR_011.h"

#include <QStringList>

class TFmQBDMDesignForm;
class TssStringGrid;
class QTabWidget;
class TPropertyClass;

class TFMQBSLDesignFormControls : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBSLDesignFormControls(TComponent* AOwner = nullptr);
    ~TFMQBSLDesignFormControls() override;

    // Shows the list of LK_DM's items modally.
    void Execute(TFmQBDMDesignForm* LK_DM);

    // The 35 column headers and the row of one item (row number No).
    static QStringList Headers();
    static QStringList RowOf(int No, const TPropertyClass& P);
    // Both grids built again from the data module's lists.
    void Rebuild();
    // "ﾌｧｲﾙ切出": the grid of the active tab to a text file; false on the
    // font tab or when nothing was written.
    bool ExportActiveGrid();

    QTabWidget* pcList = nullptr;
    TssStringGrid* grdLabel = nullptr;
    TssStringGrid* grdShape = nullptr;

private:
    TFmQBDMDesignForm* FDM = nullptr;
};
