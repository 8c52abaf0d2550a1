#pragma once
// TFMQBStyleSelect: what the style selections of estimates, invoices,
// delivery notes and receipts do alike. Each of them keeps its pages, its columns and
// its own rules; this frame owns the rest:
//   OK: the update right, the size question, the store and closing with 13;
//   cancel: 3 and closing;
//   the preview: the settings stored on this session's scratch rows, the
//     sample printed from them, the rows removed again whatever happens;
//   choosing another layout: asks to store the shown one first and keeps it
//     shown when that store fails;
//   the overlay colour and its sample, the own-company copy, the printer
//     choice and the printer that comes back after the dialog;
//   the printed names of the trade kinds (their group and its rows);
//   turning pages with F6 / F1 / Enter and putting back an edit's text with
//     F1.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

class QGroupBox;
class QLabel;
class QTableWidget;
class QWidget;
class TComboBox;
class TFDConnection;
class TPanel;
class TssButton;
class TssCheckBox;
class TssEdit;
class TssPageControl;
class TssTabSheet;
struct TssControlMaker;

class TFMQBStyleSelect : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBStyleSelect(TComponent* AOwner = nullptr);
    ~TFMQBStyleSelect() override;

    // The number of this session's scratch rows (style previews and the
    // designer's test prints): negative, never -1, the same for the whole
    // session, so no other workstation's preview ever writes them.
    static int SessionScratchSeq();

    // Answers of the questions (tests); empty: ask.
    using TConfirmFunc = std::function<bool(const QString& Text)>;
    static void SetConfirmFunc(TConfirmFunc Func);
    // The colour dialog (tests): takes the sample's colour, answers the
    // chosen one (invalid: cancelled); empty: the colour dialog.
    using TColorPickFunc = std::function<QColor(const QColor& Current)>;
    static void SetColorPickFunc(TColorPickFunc Func);

    // Removes this session's scratch rows (Scratch below -1): the style's
    // own rows and the layout row. An error is shown.
    void DropScratch(int Scratch);

    // "" when the sizes fit the form, else the question's text.
    virtual QString SizeWarning() const = 0;

    // A group box at its place.
    static QGroupBox* MakeGroup(QWidget* Parent, const QString& Caption, int X, int Y, int W, int H);

    // The layout of a display name in a layout list.
    struct TLayoutNm_Rec {
        int L_Seq = 0;
        QString LayoutName;
    };

    // ---- state ----
    bool FIsCanUpdate = false;
    int FOvlColor = 0;
    bool FHasOverlay = false;
    // 13 after OK, 3 after cancel.
    int Retkey = 0;
    TssPageControl* pcStyle = nullptr;

protected:
    // ---- what each style says ----
    // Stores the shown settings as those in force (OK, and before another
    // layout is shown). False after an error (shown, all rolled back).
    virtual bool StoreInForce() = 0;
    // Done after OK's store, before the dialog closes.
    virtual void AfterOkStore() {}
    // Where a "no" to the size question leads.
    virtual void ShowSizeControls() = 0;
    // Stores the shown settings on the scratch rows. False after an error.
    virtual bool StoreScratch(int Scratch) = 0;
    // Prints the sample from the scratch rows.
    virtual void PrintSample(int Scratch) = 0;
    // The statements (":S" the scratch number) that remove the style's own
    // scratch rows; the layout row goes after them. None: the style prints
    // its sample from the screen and keeps no scratch rows.
    virtual QStringList ScratchDeletes() const = 0;
    // Shows the own style of Layout, another one chosen in the list (the
    // styles with a layout list).
    virtual void ShowLayout(int /*Layout*/) {}
    // The pages F6 / F1 / Enter turn; empty: F6 only cycles the pages.
    virtual QList<TssTabSheet*> KeyPages() const { return {}; }
    // F1 on the first control of the first page turns back to the last
    // page (else it moves to the previous field).
    virtual bool WrapsBackFromFirstPage() const { return false; }
    // The layout list F1 leaves for the cancel button (none: F1 moves
    // back from it as from any field).
    virtual QWidget* LayoutChoice() const { return nullptr; }
    // Enter on a button that ends a page opens the next page too (else the
    // button takes Enter as its press there); Space and a click still press
    // it.
    virtual bool EnterTurnsFromButton() const { return false; }

    // ---- the shared flows ----
    // A page of the page control: the member it goes to, its name and its
    // caption.
    struct TPageDef {
        TssTabSheet*& Page;
        const char* Name;
        QString Caption;
    };
    // Names the dialog, gives it its caption and client size and the page
    // control with Pages, in their order, above the buttons.
    void MakeFrame(const char* Name, const QString& Caption, int ClientWidth, int ClientHeight,
                   std::initializer_list<TPageDef> Pages);
    // The three buttons below the pages, named Names, wired to the
    // preview, OK and cancel.
    void MakeButtons(const TssControlMaker& Make, int Y, const char* const (&Names)[3], TssButton*& Preview,
                     TssButton*& Ok, TssButton*& Cancel);
    // Shows the rights: without the update right OK is hidden and cancel
    // reads "確認終了".
    void ShowRights(TssButton* Ok, TssButton* Cancel);
    void OkClick();
    void CancelClick();
    void PreviewClick();
    // Another layout was chosen in Box: Chosen its layout (the shown one
    // when the item has none), ShownIndex the item of the layout shown.
    void LayoutChosen(TComboBox* Box, int Chosen, int Shown, int ShownIndex);
    // The same for a list whose items are Layouts.
    void LayoutChosen(TComboBox* Box, const std::vector<TLayoutNm_Rec>& Layouts, int Shown);
    // Shows the dialog modally; the printer selected before comes back
    // afterwards.
    void ShowModalKeepingPrinter();
    bool Confirm(const QString& Text);

    // The overlay colour in Group: "カラーで印刷する", the sample panel and
    // the buttons "色選択" and "標準色", named Names. The check box's
    // toggling calls ColourToggled.
    void MakeColourRow(const TssControlMaker& Make, QWidget* Group, const char* const (&Names)[4], TssCheckBox*& Check,
                       TPanel*& Sample, TssButton*& Pick, TssButton*& Standard);
    virtual void ColourToggled(bool On);
    void PickColour();
    // A double-click on the sample picks a colour too, while the colour
    // choice is open.
    void PickColourOnDoubleClick();
    void ShowColour(int Colour);

    // The own-company block of a style.
    struct TOwnCompanyEdits {
        TssEdit *Nm1 = nullptr, *Nm2 = nullptr, *DaihyoPost = nullptr, *Daihyo = nullptr, *PostNo = nullptr,
                *Address1 = nullptr, *Address2 = nullptr, *Phone = nullptr, *Fax = nullptr;
    };
    // The edits of the block in Parent, named Names, each into its member
    // Edits in the order of TOwnCompanyEdits: the two name lines at X 12
    // and NameY1 / NameY2, then the rows "役職" and "代表者", "〒",
    // "住所１", "住所２", "TEL" and "FAX" from Y on, 34 apart.
    static void MakeOwnCompanyRows(const TssControlMaker& Make, QWidget* Parent, TssEdit** const (&Edits)[9],
                                   const char* const (&Names)[9], int NameY1, int NameY2, int Y);
    // Sets the labels and edits directly in Group two points smaller than
    // the form, so the block's long names and addresses fit; the widgets
    // of Keep (its buttons) keep the form's size.
    void SetOwnCompanySmaller(QWidget* Group, const QList<QWidget*>& Keep) const;
    // Copies the own company's basic data in; Nm2 empty (no Nm2: kept).
    static void CopyOwnCompany(const TOwnCompanyEdits& E);
    // The block's columns (Prefix + "JISYA_NM1" ...), each cut to its
    // length.
    static void AddOwnCompanyColumns(QList<QPair<QString, QVariant>>& Cols, const QString& Prefix,
                                     const TOwnCompanyEdits& E);
    static void ShowOwnCompany(const TOwnCompanyEdits& E, const QString& Prefix,
                               const std::function<QString(const QString& Column)>& Text);

    // The printer record of a form kind and layout on this computer.
    static TPrinter_Rec ReadPrinter(int KndForm, int Layout);
    // Stores the printer row; a failure throws, so the store rolls back.
    static void WritePrinter(const TPrinter_Rec& P);
    // The printer row of layout From with the printer shown in Field,
    // stored for layout Into.
    static void WriteFieldPrinter(int KndForm, int From, int Into, const TPanel* Field);
    // Printers: the panel shows a blank and the name.
    static QString FieldPrinter(const TPanel* Field);
    // Shows Stored, or the printer selected now when Stored is empty or
    // not installed.
    static void ShowPrinter(TPanel* Field, const QString& Stored);
    // Lets the user choose a printer for Field, starting from the one it
    // shows; the program's printer comes back afterwards. The panel shows
    // the choice (Always: the printer selected at the end, even when the
    // dialog was cancelled).
    void ChoosePrinter(TPanel* Field, bool Always);

    // The printed names of trade kinds: Seqs the kinds' TRADE_SEQ, Names
    // their printed names, position by position.
    struct TTradeNames {
        const QStringList* Seqs = nullptr;
        const QStringList* Names = nullptr;
    };
    static QString PrintedTradeName(TFDConnection* C, int KndDoc, int Group, int TradeSeq);
    static void ShowTradeNames(QTableWidget* Grid, const QStringList& Short, const QStringList& Printed);
    static QTableWidget* MakeTradeGrid(QWidget* Parent, const char* Name, int X, int Y, int W, int H);
    // Lets the user edit the printed names (Len characters at the most);
    // the grid shows them. False when cancelled.
    bool EditTradeNames(const QStringList& Short, QStringList& Printed, int Len, QTableWidget* Grid);
    // The trade-name group a style stores, written inside C's transaction:
    // a preview (Scratch < 0) the scratch group, rewritten; else 0 when no
    // name is set, the style's own group (OwnGroup(), 0: none) when it holds
    // exactly the names of Compare, else a new group. Write: the names the
    // group's rows take.
    static int StoreTradeNames(TFDConnection* C, int KndDoc, int Scratch, const std::function<int()>& OwnGroup,
                               const QList<TTradeNames>& Compare, const QList<TTradeNames>& Write);

    // Layout lists: the usable layouts (Condition: the rest of the WHERE
    // clause, constants only) in their order, names cut to NameLength
    // (0: whole); Box lists their names.
    static std::vector<TLayoutNm_Rec> ReadLayouts(TComboBox* Box, const QString& Condition, int NameLength = 0);

    // Pages and their keys.
    // The page's controls in tab order that can take the focus now.
    QList<QWidget*> ControlsOf(TssTabSheet* Page) const;
    int KeyPageIndex() const;
    // Opens the next (previous) visible page, focused on its first (last)
    // control; ToField: the next (previous) one that has a control to
    // take the focus, never past the last page nor, unless F1 turns back
    // from it, the first (Enter and F1 go on from field to field). False
    // when no page was opened.
    bool TurnKeyPage(bool Forward, bool ToField = false);
    // Remembers the text of an edit each time it is entered (put back by
    // F1): coming back into the same edit from a check box, a button or
    // another page counts as entering it again.
    void TrackEditEntry(TssEdit*& Edit, QString& Text);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // ---- small pieces ----
    // A drop-down list and a panel of one line at their places.
    TComboBox* MakeList(QWidget* Parent, const char* Name, int X, int Y, int W);
    TPanel* MakePanel(QWidget* Parent, const char* Name, int X, int Y, int W);
    static TFDConnection* StyleConnection();
    static QString ColorCss(int Colour);
    static int Flag(bool On) { return On ? 1 : 0; }
    // The two fonts of the fixed forms.
    static QString GothicFont();
    static QString MinchoFont();
    static void FillFonts(TComboBox* C);
    // On a size page: "フォント名" and the list of the two fonts at X.
    TComboBox* MakeFontRow(const TssControlMaker& Make, QWidget* Page, int X);
    // On a size page: the size list Name at X, Y with its caption before it
    // (Cap: the caption's label); its entries 7 to 12 each in FieldWidth
    // columns followed by Unit (no Unit: no entries).
    TComboBox* MakeSizeRow(const TssControlMaker& Make, QWidget* Page, const char* Name, const QString& Caption, int X,
                           int Y, const QString& Unit, int FieldWidth = 0, QLabel** Cap = nullptr);
    // The font shown (the first for an unknown one) and the one chosen.
    static void ShowFont(TComboBox* C, const QString& Font);
    static QString ChosenFont(const TComboBox* C);
    // Size lists of 7 to 12 points: the size chosen (Standard when none)
    // and showing a size (Standard when outside 7 to 12).
    static int SizeOf(const TComboBox* C, int Standard);
    static void ShowSize(TComboBox* C, int Value, int Standard);
    // "A = :A, B = :B" of the columns; their values in Values.
    static QString SetList(const QList<QPair<QString, QVariant>>& Cols, QVariantList& Values);
    // Writes the store into the operation log.
    static void LogStore(const QString& MenuId, const QString& Title);
    // Reports a failed transaction and rolls it back.
    static void FailTransaction(const std::exception& E, TFDConnection* C);
    // A failed store of the style's rows: rolled back, traced, and told with
    // the store's own error codes - "すでに登録されています。" with DupCode for
    // a unique or foreign key violation, "すでに他のクライアントで修正／削除
    // されています。" with ChangedCode for a row another client holds or
    // changed, else the database's own text.
    void FailStore(const std::exception& E, TFDConnection* C, int DupCode, int ChangedCode);

    // True the first time the dialog shows after Execute.
    bool FirstShow();
    bool FLoading = false;
    bool FShownOnce = false;

private:
    TPanel* FColourSample = nullptr;
    TssButton *FColourPick = nullptr, *FColourStandard = nullptr;
    TssEdit** FEntryEdit = nullptr;
    QString* FEntryText = nullptr;
    TssButton* FCancelButton = nullptr;
};

// The style selections kept per layout (invoices, delivery notes): opened
// for the general style (iLayout 0) or for one layout only.
class TFMQBLayoutStyleSelect : public TFMQBStyleSelect {
    Q_OBJECT

public:
    using TFMQBStyleSelect::TFMQBStyleSelect;

    // Set by the caller: 0 the general style, else the only layout edited.
    int iLayout = 0;
    // The layout shown, and non-zero when its own style row is shown
    // rather than the general one.
    int iCurrLayout = 0;
    int iChangeLay = 0;
    // IS_VRM_FORM and IS_DOT of the layout shown.
    int iVRM_Form = 0;
    int iDot = 0;

    // Shows the general style (iChangeLay 0) or the own style of
    // iCurrLayout.
    virtual void LoadStyle() = 0;

protected:
    // Starts on the caller's layout (Execute).
    void StartOnLayout();
    void ShowLayout(int Layout) override;
};
