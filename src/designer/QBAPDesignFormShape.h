#pragma once
// TFMQBAPDesignFormShape "書式設定": the edges in millimetres, the line and
// the hatch of the shapes selected on the design surface, one or several at
// once, and through "詳細設定" the settings every item shares. Values in
// which the shapes differ stay blank; only values the user changed are
// written, into every selected shape. The kind of a shape is never changed
// here: its buttons only change the sample.
#include "documents/QBXMLCMNREC.h"
#include "shell/TFMWGPR_031.h"

#include <functional>
#include <memory>
#include <vector>

class TFMQBAPDesignFormCommon;
class TFmQBDMDesignForm;
class TLabel;
class TPanel;
class TRadioButton;
class TssShape;
class TssButton;
class TssComboBox;
class TssEdit;

class TFMQBAPDesignFormShape : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPDesignFormShape(TComponent* AOwner = nullptr);
    ~TFMQBAPDesignFormShape() override;

    // 13 after OK (the shapes' property objects changed), 3 after cancel
    // (nothing changed). The report's zoom is 100 while the dialog is open.
    Word Execute(TFmQBDMDesignForm* LK_DMQBDesignForm, const std::vector<TPropertyClass*>& LK_Shapes);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    int Mark(QWidget* Control) const;

    TssEdit *edtSizeLeft = nullptr, *edtSizeTop = nullptr, *edtSizeRight = nullptr, *edtSizeBottom = nullptr;
    TssComboBox* cbxPenStyle = nullptr;
    TssEdit* edtPenWidth = nullptr;
    TPanel* pnlPenColor = nullptr;
    TssButton* btnPenColor = nullptr;
    TssComboBox* cbxBrushStyle = nullptr;
    TPanel* pnlBrushColor = nullptr;
    TssButton* btnBrushColor = nullptr;
    TRadioButton *rabVertLine = nullptr, *rabHoriLine = nullptr, *rabSlashLine = nullptr, *rabRect = nullptr,
                 *rabRoundRect = nullptr, *rabOval = nullptr;
    TssShape* shpSample = nullptr;
    TssButton* btnDetail = nullptr;
    TLabel* lblLinkData = nullptr;
    TssComboBox* cbxLinkData = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    Word wRet = 3;
    TFmQBDMDesignForm* F_DM = nullptr;
    std::vector<TPropertyClass*> GrabList;
    std::unique_ptr<TPropertyClass> Pre_Info, Now_Info;
    QString OldValue;
    bool IsSameParent = true;
    TFMQBAPDesignFormCommon* FMAPCommon = nullptr;

    // The colour dialog ("色選択"): answers whether a colour was chosen
    // (tests answer it; empty: the platform's colour dialog).
    using TColorFunc = std::function<bool(TColor& Color)>;
    static void SetColorFunc(TColorFunc Func);
    using TShowModalFunc = std::function<void(TFMQBAPDesignFormShape* Form)>;
    static void SetShowModalFunc(TShowModalFunc Func);

private:
    void LoadProperties();
    void EdgeEnter(TssEdit* E);
    void EdgeExit(TssEdit* E);
    void PenWidthExit();
    void PenStyleChange();
    void PenStyleExit();
    void BrushStyleChange();
    void ListEnter(TssComboBox* C);
    void ListExit(TssComboBox* C);
    void PickColor(TPanel* Swatch, bool Pen);
    void OkClick();
    bool CheckInput();
    void SetSampleKind(TssShapeType Kind);
    void SetMark(QWidget* Control, int Value);
    double EdgeValue(TssEdit* E) const;
    void SetEdge(TssEdit* E, double Value);
    int FSaveZoom = 100;
    bool FLoaded = false;
};
