#pragma once
// TFMQBMKDesignForm "設計画面": the screen on which the user lays out the
// company's own delivery notes, invoices and estimates. It owns one designer
// data module (the layout being edited, its loading, storing and printing)
// and shows the layout on a paper in millimetres: the bands with their
// captions and letters, rulers and grid, the labels and shapes, which the
// user adds, selects (one, or several with Shift or a Ctrl-drag rectangle),
// moves and resizes with the mouse or Ctrl/Shift+arrows within their bands,
// aligns, cuts, copies, pastes, deletes and undoes step by step.
//
// The paper, its geometry and display are in QBMKDesignFormSurface.cpp, the
// editing in QBMKDesignFormEdit.cpp, the screen's commands here and in
// QBMKDesignForm.cpp.
#include "designer/QBGrabHandle.h"
#include "documents/QBXMLCMNREC.h"
#include "shell/TFMWGPR_0A1.h"

#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class TFmQBDMDesignForm;
class TPropertyClass;
class TPanel;
class TssLabel;
class TssShape;
class TScrollBox;
class TaaMessageBar;
class TDesignPaintPanel;
class QAction;
class QActionGroup;
class QMenu;
class QPainter;

enum TdsStatus { dsGrab, dsLabel, dsVertLine, dsHoriLine, dsSlashLine, dsRectangle, dsRoundRect, dsOval };
enum TCaptionMode { cmDataNM, cmSample };

class TFMQBMKDesignForm : public TFMWGPR_0A1 {
    Q_OBJECT

public:
    explicit TFMQBMKDesignForm(TComponent* AOwner = nullptr);
    ~TFMQBMKDesignForm() override;

    // Without an installed printer: error 321 and no screen.
    void Execute();

    // ---- hooks for the dialogs this screen opens (tests answer them) ----
    // The layout list: 13 with the chosen layout in Seq, else 3.
    using TChooseLayoutFunc = std::function<Word(TFMQBMKDesignForm* Form, int& Seq)>;
    static void SetChooseLayoutFunc(TChooseLayoutFunc Func);
    // A property dialog over the grabbed labels or shapes: 13 when accepted.
    using TPropertyDialogFunc = std::function<Word(TFMQBMKDesignForm* Form, std::vector<TPropertyClass*>& Items)>;
    static void SetLabelDialogFunc(TPropertyDialogFunc Func);
    static void SetShapeDialogFunc(TPropertyDialogFunc Func);
    // The guide window (LK_SHOWCHECK) shown after a layout was opened.
    using TGuideFunc = std::function<void(TFMQBMKDesignForm* Form, bool ShowCheck)>;
    static void SetGuideFunc(TGuideFunc Func);

    // ---- screen state ----
    TFmQBDMDesignForm* DM = nullptr;
    TdsStatus DS_Status = dsGrab;
    TCaptionMode Now_Caption = cmSample;
    int Now_Zoom = 100;
    int Now_BandLeft = 0, Now_BandRight = 0;
    int Now_DetailHeight = 0;
    int Now_EditNo = -1;
    QPoint Now_MousePos, Pos_DragStart, Pos_DragEnd;
    TssShape* Now_Shape = nullptr;
    int Pixel_Move = 1, Pixel_Stretch = 1;
    bool IsChanged = false;
    bool Is_VRM_DspMode = false;
    bool Is_Reading_Dom = false;
    TMyGrabHandle* grbHandle = nullptr;
    QWidget* FFocusedControl = nullptr;
    bool FIsMultiSelectCtrlDragging = false;
    bool FIsMultiSelectCtrlDragImageDrawing = false;

    // ---- controls ----
    TPanel* pnlHor = nullptr;
    TScrollBox* scrBox1 = nullptr;
    TDesignPaintPanel* pnlPaper = nullptr;
    TPanel* pnlVer = nullptr;
    QWidget* scrBox2 = nullptr;
    QWidget* pnlDock = nullptr;
    TDesignPaintPanel* pnlHead = nullptr;
    QWidget* pnlBody = nullptr;
    TDesignPaintPanel* pnlFoot = nullptr;
    std::vector<TDesignPaintPanel*> BandRows;
    TaaMessageBar* mesBar = nullptr;
    QMenu* popMenu = nullptr;

    // ---- commands ----
    QAction *actFileOpen = nullptr, *actFileSave = nullptr, *actFileSaveAs = nullptr, *actFileClose = nullptr;
    QAction *actFileFormPro = nullptr, *actFileAdjustPrt = nullptr, *actFilePreviiew = nullptr, *actFilePrint = nullptr;
    QAction *actFilePrinterSetUp = nullptr, *actFileImport = nullptr, *actFileExport = nullptr, *actFileExit = nullptr;
    QAction *actEditUndo = nullptr, *actEditAddLabel = nullptr, *actEditAddVerLine = nullptr, *actEditAddHorLine = nullptr;
    QAction *actEditAddSlaLine = nullptr, *actEditAddRect = nullptr, *actEditAddRoundRect = nullptr, *actEditAddOval = nullptr;
    QAction *actEditCut = nullptr, *actEditCopy = nullptr, *actEditPaste = nullptr, *actEditSelectAll = nullptr;
    QAction *actEditDelete = nullptr;
    QAction *actFormControlPro = nullptr, *actFormLabelPro = nullptr, *actFormShapePro = nullptr;
    QAction *actFormAlignmentLeft = nullptr, *actFormAlignmentCenter = nullptr, *actFormAlignmentRight = nullptr;
    QAction *actFormLayoutTop = nullptr, *actFormLayoutCenter = nullptr, *actFormLayoutBottom = nullptr;
    QAction *actFormMinWidth = nullptr, *actFormMaxWidth = nullptr, *actFormMinHeight = nullptr, *actFormMaxHeight = nullptr;
    QAction *actFormBringToFront = nullptr, *actFormSendToBack = nullptr;
    QAction *actViewDspGrid = nullptr, *actViewInvisible = nullptr, *actViewVisibleAll = nullptr;
    QAction *actViewDspSample = nullptr, *actViewDspDataNM = nullptr;
    std::vector<QAction*> actZoom; // 50, 75, 100, 125, 150
    QAction* actViewDspDocAll = nullptr;
    std::vector<QAction*> actViewDspDoc; // the documents of the layout kind
    QAction* actViewDspPageAll = nullptr;
    QAction *actViewDspPageFirst = nullptr, *actViewDspPageMiddle = nullptr, *actViewDspPageLast = nullptr;
    QAction* actVRMDspList = nullptr;
    QAction* actVRMDspAll = nullptr;
    QAction *actVRMDspGoodsCD_9 = nullptr, *actVRMDspGoodsCD_16 = nullptr, *actVRMDspGoodsCD_Prt = nullptr;
    QAction *actVRMDspGoodsCD_Nop = nullptr, *actVRMDspMeisai_Ue = nullptr, *actVRMDspMeisai_Sita = nullptr;
    QMenu *mnuDspDoc = nullptr, *mnuDspPage = nullptr, *mnuVRMDspMode = nullptr, *mnuBitMap = nullptr;
    std::vector<QAction*> mnuDotBitMaps;

    // ---- the screen (commands) ----
    void OpenCommand();
    // Opens layout Seq as a chosen layout is opened (steps after the list).
    void OpenLayoutSeq(int Seq);
    void SaveCommand(bool SaveAs);
    void CloseCommand();
    void ExitCommand();
    // The discard question: true when the layout may go.
    bool AskDiscard();
    bool CheckBeforeOutput();
    void FormSettingsCommand();
    void PrintCommand(bool Preview);
    void AdjustPrintCommand();
    void ImportCommand();
    void ExportCommand();
    void PrinterSetupCommand();
    void SetAddMode(TdsStatus Mode);
    void ShowModeGuide();
    void UpdateCommandStates();
    void RefreshCaption();
    void SetToolButtons(bool Open);
    bool IsOpen() const;
    bool HasPrinter() const;
    // The document filter items of a layout kind.
    void SetupDocFilter(int KndLayout);
    void SetupPageFilterKeys();
    // The Shift keys of the maker's item filters, by the mode and the choice.
    void SetupVrmFilterKeys();
    void ChooseDocFilter(QAction* Item);
    void ChoosePageFilter(QAction* Item);
    void ChooseVrmFilter(QAction* Item);
    void ResetFilters();
    void ToggleMakerMode();
    // The program's main window: the main menu, else the window the screen
    // was opened over; nullptr when there is none.
    QWidget* ApplicationWindow() const;
    // Opens inside the screen of the main window: centred on what the
    // screen offers to windows, and no larger than that.
    void PlaceInsideScreen();

    // ---- the surface ----
    void LayoutPaper();
    void PlaceControl(QWidget* Item);
    // Where PlaceControl puts an item of properties P at the zoom in force.
    QRect PlacedGeometry(const TPropertyClass& P) const;
    void StoreControlGeometry(QWidget* Item, bool Moved = false);
    void AssignBandByPosition(QWidget* Item);
    void ShowLabelCaption(QWidget* Item);
    void ApplyLabelFont(QWidget* Item);
    void ApplyShapeProperty(QWidget* Item);
    void ApplyVisibilityFilters(QWidget* Item);
    void ApplyControlProperty(QWidget* Item);
    void ApplyAllProperties();
    void RefreshVisibility();
    void BuildSurfaceFromDom();
    TssLabel* NewSurfaceLabel();
    TssShape* NewSurfaceShape();
    // The item of a property object made by the data module (the surface
    // builds the control for it).
    QWidget* NewSurfaceItem(TPropertyClass& P);
    // Fresh: a new item's defaults are set in P; else P keeps its values.
    QWidget* NewSurfaceItem(TPropertyClass& P, bool Fresh);
    // Controls for the items the model holds already, then shown.
    void AttachSurfaceItems();
    // The built surface shown: tool buttons, caption, paper, bands, items.
    void ShowBuiltSurface();
    void RemoveSurfaceItem(QWidget* Item);
    void ClearSurface();
    void AssignBandlessShapes();
    void ChangeZoom(int Zoom);
    bool IsInPrintArea(QWidget* Item, bool Fix);
    int BandTopOnPaper(QWidget* Item) const;
    int BandHeightOnPaper(QWidget* Item) const;
    int BandLimitHeight(const QString& ParentType) const;
    int BandLimitWidth(const QString& ParentType) const;
    // The formatted sample value of a data label.
    QString FormatSample(const TPropertyClass& P) const;
    static TPropertyClass* PropertyOf(const QWidget* Item);
    QWidget* ItemNamed(const QString& Name) const;
    // Every label and shape on the paper, in the paper's control order.
    std::vector<QWidget*> SurfaceItems() const;
    int HeadTop() const, HeadHeight() const, BodyTop() const, BodyHeight() const, FootTop() const, FootHeight() const;

    // ---- editing ----
    void SetGrabMode(bool Value);
    void FocusControl(QWidget* Item);
    void ToggleSelection(QWidget* Item, bool Remove);
    void CollectGrabbed();
    void ReselectGrabbed();
    void SelectAll();
    void RecordEdit(QWidget* Item, TEditMode Mode);
    void RecordEditProperty(const TPropertyClass& P, TEditMode Mode);
    void RecordPropertyGroup(const std::vector<TPropertyClass*>& Items);
    void DiscardEditGroup();
    void Undo();
    void CutCopyDelete(TEditMode Mode);
    void Paste();
    QWidget* RecreateControl(const TPropertyClass& Entry);
    void Align(int Command);
    void MatchSize(int Command);
    std::vector<QWidget*> MultiSelectedItems() const;
    // Changes every item of a multi-selection as one edit step.
    void ChangeGroup(const std::vector<QWidget*>& Items, const std::function<void(QWidget*)>& Change);
    void BringToFront();
    void SendToBack();
    void PropertyDialog();
    // The label dialog over the grabbed labels, else the shape dialog over
    // the grabbed shapes (ShapesOnly: the shape dialog alone).
    void RunPropertyDialog(bool ShapesOnly);
    void HideGrabbed();
    void ShowAllItems();
    // Ctrl, Shift or Ctrl+Shift with an arrow: true when the key was one.
    bool ArrowKey(Word Key, TShiftState Shift);
    struct TItemEdges {
        int Top = 0, Left = 0, Right = 0, Bottom = 0, BandWidth = 0, BandHeight = 0;
    };
    TItemEdges ItemEdges(const TPropertyClass& P) const;
    QPoint LimitMoveDelta(int dx, int dy);
    QPoint LimitSizeDelta(int dx, int dy, bool EdgeFlag);
    // The selected items (the multi-selection, else the focused item).
    std::vector<QWidget*> SelectedItems() const;

    // Mouse on the paper (paper coordinates).
    void PaperMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void PaperMouseMove(TShiftState Shift, int X, int Y);
    void PaperMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void GrabEndDrag();
    void TrackNewShape();
    // The selection rectangle of a Ctrl-drag (paper coordinates).
    QRect SelectionRect() const;
    // Ends a Ctrl-drag rectangle and a drag of the grab handle, leaving
    // everything where it was (the window lost the keys or was disabled).
    void CancelDrags();

    // Painting.
    void PaintPaper(QPainter& P);
    void PaintHorRuler(QPainter& P);
    void PaintVerRuler(QPainter& P);
    void PaintBandCaption(TDesignPaintPanel* Band, QPainter& P);

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FormDestroy(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_0A1::FormResize;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void Guarded(const std::function<void()>& Run);
    void BuildControls();
    void BuildActions();
    void BuildMenus();
    QAction* NewAction(const QString& Name, const QString& Caption, std::function<void()> Run,
                       const QKeySequence& Key = QKeySequence());
    void LayoutWorkArea();
    void SyncDock();
    TColor FRectColor = 0xFF0000;
    TColor FFontColor = 10046720;
    bool FOpened = false;
    bool FActivated = false;
    int FOpenNow = 0;
    QPoint FSelStart, FSelEnd;
};
