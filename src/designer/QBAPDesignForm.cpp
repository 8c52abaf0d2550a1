/*
 * Shows the layout designer's settings dialog with its pages for paper, fonts and printing, and
 * carries a layout's values from the design form into the controls and back. Execute keeps the
 * design form and runs the dialog; the first activation calls Fill, which copies the model into a
 * scratch report page, working lists and edit fields. While the user works, leaving a field
 * validates it, and changes that affect the height recompute the bottom margin. The design form's
 * settings are overwritten only by WriteBack, after OK has passed Check, so Cancel just leaves
 * them. Enter, F1 and F6 are routed centrally in FormKeyDown.
 */
#include "designer/QBAPDesignForm.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "designer/QBDMDesignForm.h"
#include "designer/QBDesignDialogParts.h"
#include "designer/QBOpenPictureDialog.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "report/ssquickrpt.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QLocale>
#include <algorithm>
#include <utility>
#include <map>

namespace DD = DesignDialog;

namespace {

// One of four replaceable callbacks, each held in a function-local static so it exists from its
// first use and is shared by all forms of this class. While it is empty, Execute runs ShowModal
// itself; the three functions below likewise fall back to the real picture, font and colour
// dialogs.
TFMQBAPDesignForm::TShowModalFunc& FormModalFunc()
{
    static TFMQBAPDesignForm::TShowModalFunc F;
    return F;
}
TFMQBAPDesignForm::TPictureFunc& PictureFunc()
{
    static TFMQBAPDesignForm::TPictureFunc F;
    return F;
}
TFMQBAPDesignForm::TFontFunc& FontFunc()
{
    static TFMQBAPDesignForm::TFontFunc F;
    return F;
}
TFMQBAPDesignForm::TColorFunc& ColorFunc()
{
    static TFMQBAPDesignForm::TColorFunc F;
    return F;
}

// The paper list and the engine's sizes behind it.
const TssQRPaperSize kPaperOfItem[] = {TssQRPaperSize::A4, TssQRPaperSize::A5, TssQRPaperSize::B4, TssQRPaperSize::B5,
                                       TssQRPaperSize::Custom};

// Inverse of kPaperOfItem: A4 gives 0, B5 gives 3. Default has no item of its own and shares item
// 4 with Custom, so going back from item 4 yields Custom. A size outside the list gives -1, which
// selects nothing. Keep this switch, the array and the items of cbxPaperSize in the same order.
int PaperItem(TssQRPaperSize S)
{
    switch (S) {
    case TssQRPaperSize::A4:
        return 0;
    case TssQRPaperSize::A5:
        return 1;
    case TssQRPaperSize::B4:
        return 2;
    case TssQRPaperSize::B5:
        return 3;
    case TssQRPaperSize::Default:
    case TssQRPaperSize::Custom:
        return 4;
    default:
        return -1;
    }
}

// Pairs of caption and pattern separated by bars. The suffixes offered are the ones OpenPicture
// has a loader for; a new type needs a branch there as well, or its picture stays empty.
const QString kPictureFilter = QStringLiteral(
    "すべてのファイル (*.bmp;*.jpg;*.jpeg)|*.bmp;*.jpg;*.jpeg|ビットマップ (*.bmp)|*.bmp|JPEG イメージファイル (*.jpg)|*.jpg|"
    "JPEG イメージファイル (*.jpeg)|*.jpeg");

// The check boxes of the printed detail bands and the bands each holds.
struct TBandBox {
    const char* Name;
    const char16_t* Caption;
    std::vector<const char*> Bands;
    bool AlwaysOn;
    bool Visible;
};

// The font grid hands the focus on to its description's panel whenever it
// is entered, and the grid's own press handling stops where the focus does
// not stay on it: a left double click is reported here all the same (once),
// the handler taking the cell from CellOfLastPress().
class TFontGrid final : public TssStringGrid {
public:
    using TssStringGrid::TssStringGrid;

protected:
    // The flag is cleared before the inherited handling and set by DblClick. If the base class
    // already reported the double click, the flag is true afterwards and nothing more happens; if
    // it stopped early, the report is made here. Either way the handler runs once per double
    // click.
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool Double) override
    {
        FDblClicked = false;
        TssStringGrid::HandleMouseDown(Button, Shift, X, Y, Double);
        if (Double && Button == TMouseButton::mbLeft && !FDblClicked)
            DblClick();
    }
    void DblClick() override
    {
        FDblClicked = true;
        TssStringGrid::DblClick();
    }

private:
    bool FDblClicked = false;
};

} // namespace

// The form's private part: the controls, the values being edited and the steps between them. It is
// created with the form as its back pointer and reaches the layout through the form's F_DM, so
// DM() and everything built on it may be used only after Execute has set that pointer.
struct TFMQBAPDesignForm::TImpl {
    TFMQBAPDesignForm* F;
    explicit TImpl(TFMQBAPDesignForm* Form) : F(Form) {}

    // A detail row of the band grid: the band it shows (-1: none) and the
    // row. Nested here, not file-local, because members hold one.
    struct TDspBandRow {
        int BandID;
        int DspOrder;
    };

    // ---- working state ----
    TssQuickRep* qckRepTmp = nullptr;
    // Working copy of the background picture. It counts only while IsExistBitMap_Tmp is true;
    // WriteBack stores an empty image otherwise.
    QImage MyBitMap;
    bool IsExistBitMap_Tmp = false;
    TReal_Size MyBitMap_Size;
    bool IsFixSizeBmp_Tmp = false;
    // The fonts with their font objects; the grid controller counts its
    // rows in FontRows (one record per font, its id).
    std::vector<TFontRec> List_Font;
    // Record n here stands for List_Font[n]. The grid's handlers read the font itself from
    // List_Font by index, so the two must have the same length; RefreshFonts restores that after
    // an add or a delete.
    TObj_List FontRows{int(sizeof(int))};
    TFontRec CurrRec_Font;
    int FFontRow = 0;
    // One entry per detail row: the band it shows (-1: none).
    TObj_List List_DspBand{int(sizeof(TDspBandRow))};
    // The band row being edited. It is filled when a row is entered, changed by the pick list and
    // stored in List_DspBand when the row is left, so between those moments it can differ from the
    // list.
    TDspBandRow CurrRec_Band{-1, 0};
    int FBandRow = 0;
    // Declared after the lists they are bound to.
    std::unique_ptr<TObj_GridControl> GridControl_Font = std::make_unique<TObj_GridControl>(nullptr);
    // The bound handlers and the lists are used by these controllers without being owned by them.
    // Members are destroyed in reverse order, so the controllers go before the lists they point
    // to.
    std::unique_ptr<TObj_GridControl> GridControl_Band = std::make_unique<TObj_GridControl>(nullptr);
    // A row left with F1: it shows its stored entry again.
    bool FBackRow = false;
    // Text of the field that has the focus, taken on entry and put back on F1 or an invalid value.
    // One string serves all the fields because only one of them has the focus at a time.
    QString OldValue;
    bool Loaded = false;

    // ---- controls ----
    TssPageControl* pgcMain = nullptr;
    TssTabSheet *tbsPaper = nullptr, *tbsFont = nullptr, *tbsPrint = nullptr;
    TssComboBox *cbxPaperSize = nullptr, *cbxPaperOrientation = nullptr;
    TssEdit *edtPaperWidth = nullptr, *edtPaperLength = nullptr;
    TssCheckBox* chxDotPrinter = nullptr;
    TssCheckBox *chxDspBitMap = nullptr, *chxBmpAutoSize = nullptr;
    TssButton *btnBitMapOpen = nullptr, *btnBitMapSize = nullptr;
    TssCheckBox *chxDspGrid = nullptr, *chxBondOnGrid = nullptr;
    TssEdit* edtGridScale = nullptr;
    TssEdit *edtLeftMargin = nullptr, *edtTopMargin = nullptr, *edtRightMargin = nullptr, *edtBottomMargin = nullptr;
    TssCheckBox* chxRepeatPrint = nullptr;
    TssEdit *edtRepGap = nullptr, *edtRepTimes = nullptr;
    TssEdit *edtHeadHeight = nullptr, *edtDetailHeight = nullptr, *edtCntLines = nullptr, *edtFootHeight = nullptr;
    TLabel* lblBodyHeight = nullptr;
    TssStringGrid* sgrDspBand = nullptr;
    TPanel* pnlDspBand = nullptr;
    TssComboBox* cbxDspBand = nullptr;
    // Band ids parallel to the items of cbxDspBand: the entry at an item's index is that item's
    // band, and -1 belongs to the empty item. FillBandPick must fill both together.
    std::vector<int> slBandID;
    TssStringGrid* sgrFont = nullptr;
    TPanel* pnlFontOtln = nullptr;
    TssEdit* edtFontOtln = nullptr;
    TssButton *btnFontAdd = nullptr, *btnFontChange = nullptr, *btnFontDelete = nullptr, *btnFontColor = nullptr;
    QGroupBox* grpBands = nullptr;
    TssCheckBox* chxDummy = nullptr;
    // Band name to the check box that holds its flag. Several names may lead to the same box, and
    // a band without an entry here keeps its flag unchanged when the dialog is confirmed.
    std::map<QString, TssCheckBox*> BandBoxes;
    std::map<QString, TPanel*> BandPanels;
    TssCheckBox* chxPrtOverlay = nullptr;
    TaaMessageBar* mesOverlay = nullptr;
    TssCheckBox *chxOrgOrder = nullptr, *chxHikaeWithSofu = nullptr;
    TssButton *btnOK = nullptr, *btnCancel = nullptr;

    // Page of the hidden scratch report. It takes the paper size, orientation and margins while
    // the dialog is open and works out the width and length of standard sizes, so the layout's own
    // page stays untouched until WriteBack.
    TssQRPage* Tmp() const { return qckRepTmp->Page(); }
    TFmQBDMDesignForm* DM() const { return F->F_DM; }
    int Kind() const { return DM()->LayoutRec.KND_LAYOUT; }
    int BilStyle() const { return DM()->LayoutRec.WK_BIL_STYLE; }
    bool Invoice1() const { return Kind() == 2 && BilStyle() == 1; }

    static double Num(const TssEdit* E) { return DD::EditNumber(E); }
    // Rounding on the way into the field keeps the number shown and the number later read back by
    // Num the same.
    static void SetNum(TssEdit* E, double V) { E->SetAsExtended(DD::RoundMm(V)); }

    // ---- bottom margin (5) ----
    double BodyHeight() const
    {
        // A layout without detail rows has both fields disabled by Fill, and whatever number still
        // stands in them must not count. With rows, 5.00 mm times 10 rows gives 50.
        if (!edtDetailHeight->isEnabled() || !edtCntLines->isEnabled())
            return 0;
        return Num(edtDetailHeight) * Num(edtCntLines);
    }
    double FormHeight() const { return Num(edtHeadHeight) + BodyHeight() + Num(edtFootHeight); }

    // The bottom margin is what the other heights leave over. Length 297, top 10, head 30, body 50
    // and foot 20 leave 187; printed in two tiers with a gap of 120, one more gap is taken off and
    // 67 remains. The gap counts from the start of one tier to the start of the next, hence times
    // minus one.
    void CalcBottomMargin()
    {
        double b = Num(edtPaperLength) - Num(edtTopMargin) - FormHeight();
        if (chxRepeatPrint->Checked())
            b -= Num(edtRepGap) * (Num(edtRepTimes) - 1);
        b = DD::RoundMm(b);
        // The field shows the true result, even a negative one, so the user sees by how much the
        // form is too long and Check can refuse it. The scratch page gets at least 0.
        edtBottomMargin->SetText(QLocale::c().toString(b, 'f', 2));
        Tmp()->SetBottomMargin(std::max(0.0, b));
        lblBodyHeight->setText(QLocale::c().toString(DD::RoundMm(BodyHeight()), 'f', 2));
    }

    // ---- paper (4) ----
    void RefreshPaper()
    {
        // Width and length can be typed only for a Custom size; for others they show what the page
        // worked out. The numbers go into the fields before CalcBottomMargin runs, because it
        // reads the length from the field and not from the page.
        const bool custom = Tmp()->PaperSize() == TssQRPaperSize::Custom;
        DD::SetInputEnabled(edtPaperWidth, custom);
        DD::SetInputEnabled(edtPaperLength, custom);
        SetNum(edtPaperWidth, Tmp()->Width());
        SetNum(edtPaperLength, Tmp()->Length());
        CalcBottomMargin();
    }

    void PaperChosen()
    {
        const int i = cbxPaperSize->ItemIndex();
        if (i >= 0) {
            // The dimensions are saved before the size changes, so a custom size starts from the
            // paper shown until now: going from upright A4 to the last item leaves 210 by 297 to
            // edit. With no item selected the page stays as it is.
            const double w = Tmp()->Width(), l = Tmp()->Length();
            Tmp()->SetPaperSize(kPaperOfItem[i]);
            if (kPaperOfItem[i] == TssQRPaperSize::Custom) {
                Tmp()->SetWidth(w);
                Tmp()->SetLength(l);
            }
        }
        RefreshPaper();
    }

    // Item 1 is landscape and any other index, also -1, counts as portrait. The size is read
    // before the orientation is set, and a standard size is then set again so that its width and
    // length are swapped to match.
    void OrientationChosen()
    {
        const TPrinterOrientation o = cbxPaperOrientation->ItemIndex() == 1 ? TPrinterOrientation::poLandscape
                                                                               : TPrinterOrientation::poPortrait;
        if (o != Tmp()->Orientation()) {
            const TssQRPaperSize s = Tmp()->PaperSize();
            Tmp()->SetOrientation(o);
            // A standard size takes its width and length for the new
            // orientation; a size of the user's own stays as typed.
            if (s != TssQRPaperSize::Custom && s != TssQRPaperSize::Default)
                Tmp()->SetPaperSize(s);
        }
        RefreshPaper();
    }

    // ---- grid, multi-tier, picture enabling (6, 7, 8.1) ----
    void EnableGrid() { DD::SetInputEnabled(edtGridScale, chxDspGrid->Checked()); chxBondOnGrid->SetEnabled(chxDspGrid->Checked()); }

    void EnableRepeat()
    {
        const bool on = chxRepeatPrint->Checked();
        DD::SetInputEnabled(edtRepGap, on);
        DD::SetInputEnabled(edtRepTimes, on);
    }

    // Switching tiers on fills in usable values: a gap of 0 becomes the form height, the smallest
    // gap Check accepts, and a count below 2 becomes 2. Values already usable are kept, so
    // switching off and on again loses nothing. The margin is recomputed in both directions.
    void RepeatClick()
    {
        EnableRepeat();
        if (chxRepeatPrint->Checked()) {
            if (Num(edtRepGap) == 0)
                SetNum(edtRepGap, FormHeight());
            if (Num(edtRepTimes) < 2)
                edtRepTimes->SetAsInteger(2);
        }
        CalcBottomMargin();
    }

    // The size button makes sense only for a picture that is shown and not stretched to the paper,
    // so it depends on both boxes. Each handler that changes one of them ends here.
    void EnablePicture()
    {
        chxBmpAutoSize->SetEnabled(chxDspBitMap->Checked());
        btnBitMapSize->SetEnabled(chxDspBitMap->Checked() && !chxBmpAutoSize->Checked());
    }

    // The whole sheet as a picture rectangle, starting at 0, 0. It reads the fields, so it follows
    // a custom size as soon as it is typed.
    TReal_Size PaperRect() const { return TReal_Size{0, 0, Num(edtPaperWidth), Num(edtPaperLength)}; }

    // ---- picture (8) ----
    void OpenPicture()
    {
        // Remembered before anything is loaded, because a failed or cancelled choice is treated
        // differently at the end: an earlier picture stays in use, while without one the display
        // box must not stay ticked.
        const bool had = IsExistBitMap_Tmp;
        QString path;
        if (PictureFunc()) {
            path = PictureFunc()();
        } else {
            TssOpenPictureDialog dlg(F);
            dlg.Filter = kPictureFilter;
            // The drives of the remote-desktop client.
            if (IsCloudEdition())
                dlg.InitialDir = QStringLiteral("\\\\tsClient");
            if (dlg.Execute())
                path = dlg.FileName;
        }
        bool taken = false;
        if (!path.isEmpty()) {
            QImage img;
            const QString ext = QFileInfo(path).suffix().toLower();
            try {
                if (ext == QLatin1String("bmp"))
                    img.load(path, "BMP");
                else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
                    TFmQBDMDesignForm::BitMap_LoadFrom_JpegFile(img, path);
            } catch (const std::exception&) {
                img = QImage();
            }
            // The image is still null here when the suffix matched no loader, loading failed or a
            // loader threw. There is no separate message for these cases: this one check decides
            // whether the picture is taken.
            if (!DM()->Check_SaveTo_JpegFile(img)) {
                ErrorMessage(QStringLiteral("選択したファイルは保存できません。画像のサイズや解像度、\r\n色数等を変更した"
                                            "ファイルを作成してから、ファイルを選択\r\nしてください。"),
                             {dbkOk}, dbkOk, 5);
            } else {
                // The flag is set before the box is ticked. The box's click handler opens the
                // picture dialog when it is ticked while the flag is false, so the other order
                // could ask for a file a second time.
                MyBitMap = img;
                IsExistBitMap_Tmp = true;
                chxDspBitMap->SetChecked(true);
                taken = true;
            }
        }
        if (!taken && !had)
            chxDspBitMap->SetChecked(false);
        EnablePicture();
    }

    // Runs the size screen on the working size and the current paper. Its answer 13 means
    // confirmed, the same code this form gives for its own OK; anything else returns false and
    // leaves IsFixSizeBmp_Tmp as it was. Once true, that flag tells AutoSizeClick that a size has
    // been fixed.
    bool AdjustPicture()
    {
        if (DM()->Execute_BitMapAdjust(F, MyBitMap_Size, PaperRect()) != 13)
            return false;
        IsFixSizeBmp_Tmp = true;
        return true;
    }

    // Leaving automatic size for the first time needs a size to begin with, so the picture starts
    // at the full sheet and the size screen opens; cancelling it ticks the box again. When a fixed
    // size is already known, only the buttons are updated and the size is kept.
    void AutoSizeClick()
    {
        if (!chxBmpAutoSize->Checked() && !IsFixSizeBmp_Tmp) {
            MyBitMap_Size = PaperRect();
            if (!AdjustPicture())
                chxBmpAutoSize->SetChecked(true);
        }
        EnablePicture();
    }

    // ---- detail rows and bands (9) ----
    int Lines() const { return edtCntLines->isEnabled() ? int(Num(edtCntLines)) : 0; }

    TDspBandRow BandEntry(int Index) const { return List_DspBand.Item<TDspBandRow>(Index); }

    QString BandName(int BandID) const
    {
        if (BandID >= 0)
            for (const TBandRec1& b : DM()->BandList())
                if (b.BandID == BandID)
                    return b.DspNM;
        return QString();
    }

    // One entry per detail row, entry n for row n (so in the order of the
    // rows). From the model: the bands of the layout on the rows they name;
    // else the rows keep their bands, new rows are empty, rows beyond the
    // count are dropped.
    void BuildDspBand(int Rows, bool FromModel)
    {
        // Rows start as empty entries numbered from 1. From the model, bands placed on rows 1 and
        // 3 of three give {a,1}, {-1,2}, {b,3}. Bands whose row is below 1 or above the count are
        // left out, and if two name the same row the later one in the list wins.
        std::vector<TDspBandRow> rows(std::size_t(std::max(0, Rows)));
        for (int i = 0; i < int(rows.size()); ++i)
            rows[std::size_t(i)] = TDspBandRow{-1, i + 1};
        if (FromModel) {
            for (const TBandRec1& b : DM()->BandList())
                if (b.DspOrder >= 1 && b.DspOrder <= Rows)
                    rows[std::size_t(b.DspOrder - 1)].BandID = b.BandID;
        } else {
            // The old list is read here and cleared only afterwards. Going from 3 rows to 5 keeps
            // three bands and adds two empty rows; going back to 3 drops whatever stood on rows 4
            // and 5.
            for (int i = 0; i < std::min(Rows, List_DspBand.Count()); ++i)
                rows[std::size_t(i)].BandID = BandEntry(i).BandID;
        }
        List_DspBand.Clear();
        for (const TDspBandRow& r : rows)
            List_DspBand.Add(r);
        // The controller must know the new record count before it redraws, since its display
        // handler fetches entries by index from the list.
        GridControl_Band->SetMaxRec(List_DspBand.Count());
        GridControl_Band->RefreshAll();
    }

    // The pick list of the row being edited: the bands of the layout not
    // chosen on another row, then an empty item; the row's band selected.
    void FillBandPick()
    {
        // Grid rows count from 1 below the one heading row, list entries from 0. The row's own
        // entry is skipped in the search below, so its present band stays in the list while bands
        // used by other rows are left out.
        const int index = FBandRow - 1;
        cbxDspBand->Clear();
        slBandID.clear();
        QStringList items;
        for (const TBandRec1& b : DM()->BandList()) {
            bool taken = false;
            for (int i = 0; i < List_DspBand.Count() && !taken; ++i)
                taken = i != index && b.BandID >= 0 && BandEntry(i).BandID == b.BandID;
            if (taken)
                continue;
            items << b.DspNM;
            slBandID.push_back(b.BandID);
        }
        items << QString();
        slBandID.push_back(-1);
        cbxDspBand->SetItems(items);
        // A row without a band ends with -1, so nothing is selected, not even the empty item.
        // BandPickExit reads both the same way, as no band.
        int sel = -1;
        for (std::size_t i = 0; i < slBandID.size(); ++i)
            if (slBandID[i] >= 0 && slBandID[i] == CurrRec_Band.BandID)
                sel = int(i);
        cbxDspBand->SetItemIndex(sel);
    }

    // The choice goes into the row being edited; the row keeps it when it
    // is left (not with F1).
    void BandPickExit()
    {
        // No selection and the empty item both become -1. Only the working record and the visible
        // cell change here; the list is updated by the row exit handler, which is what lets F1
        // discard the choice.
        const int i = cbxDspBand->ItemIndex();
        CurrRec_Band.BandID = i >= 0 && i < int(slBandID.size()) ? slBandID[std::size_t(i)] : -1;
        CurrRec_Band.DspOrder = FBandRow;
        sgrDspBand->SetCells(1, FBandRow, BandName(CurrRec_Band.BandID));
    }

    // The cursor of a grid on a row: the row is entered when the focus is
    // in the grid (a row being edited is left first), else when the grid
    // takes the focus now.
    static void GoToRow(TObj_GridControl* Control, int ACol, int ARow)
    {
        TssStringGrid* g = Control->Grid();
        if (Control->IsInGrid(QApplication::focusWidget())) {
            Control->MoveToRow(ACol, ARow);
            return;
        }
        // The position is set before the focus, so the grid is entered on the wanted row and not
        // on the one it stood on before.
        Control->SetCellPos(ACol, ARow);
        g->SetFocus();
    }

    // A grid on its record list, column 1 edited in the panel.
    static TObj_GridControl* Bind(TObj_GridControl* C, TssStringGrid* Grid, TObj_List* List, TPanel* Panel)
    {
        C->SetGrid(Grid);
        C->SetList(List);
        C->SetCellPanel(1, Panel);
        return C;
    }

    // Connects the band grid's life cycle: entering a row copies its entry into CurrRec_Band,
    // entering column 1 builds the pick list from it, leaving the pick list changes the copy, and
    // leaving the row stores it. The handlers rely on that order, for the pick list needs FBandRow
    // and CurrRec_Band already set.
    void BindBandGrid()
    {
        TObj_GridControl* c = Bind(GridControl_Band.get(), sgrDspBand, &List_DspBand, pnlDspBand);
        c->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
            const TDspBandRow r = BandEntry(Index);
            sgrDspBand->SetCells(0, ARow, QString::number(r.DspOrder));
            sgrDspBand->SetCells(1, ARow, BandName(r.BandID));
        };
        c->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
            sgrDspBand->SetCells(0, ARow, QString());
            sgrDspBand->SetCells(1, ARow, QString());
        };
        c->OnRowEnter = [this](TObject*, int, int ARow, int Index, bool IsNew) {
            FBandRow = ARow;
            CurrRec_Band = IsNew ? TDspBandRow{-1, Index + 1} : BandEntry(Index);
        };
        c->OnCellEnter = [this](TObject*, int ACol, int, int, bool) {
            if (ACol == 1)
                FillBandPick();
        };
        c->OnRowExit = [this](TObject*, int, int ARow, int Index, bool IsNew) {
            // The entry is stored only when the band really changed and the row was not left with
            // F1. The redraw that follows reads the list again, so after F1 the cell goes back
            // from the discarded choice to the stored band.
            if (!FBackRow && !IsNew && CurrRec_Band.BandID != BandEntry(Index).BandID)
                List_DspBand.Update(Index, TDspBandRow{CurrRec_Band.BandID, Index + 1});
            GridControl_Band->RefreshRow(ARow);
        };
        c->OnGridReturnKey = [this](TObject*, int, int ARow, int, bool) {
            // Enter moves down only from a row that has a band. On an empty row it leaves the grid
            // for the footer height, so the rest of a partly filled grid need not be stepped
            // through.
            if (ARow < GridControl_Band->LastRow() && CurrRec_Band.BandID >= 0)
                GridControl_Band->MoveToRow(1, ARow + 1);
            else
                edtFootHeight->SetFocus();
        };
        c->OnGridF1Key = [this](TObject*, int, int ARow, int, bool) {
            // Leaving the grid or moving up runs the row exit handler inside these calls, so the
            // flag must be up before them and down again after them. Left up, it would make later
            // exits drop their changes too.
            FBackRow = true;
            if (ARow <= sgrDspBand->FixedRows())
                edtCntLines->SetFocus();
            else
                GridControl_Band->MoveToRow(1, ARow - 1);
            FBackRow = false;
        };
    }

    // ---- fonts (10) ----
    // In maker mode the font name gives the width of the seventh column.
    void SetFontWidths()
    {
        // The seventh column takes its 60 from the font name, 190 becoming 130, so both layouts
        // add up to 644 and fit the same grid. The column count must be set before this runs;
        // FormShow calls it again after adding the column.
        const bool maker = sgrFont->ColCount() == 7;
        const int widths[] = {44, 200, maker ? 130 : 190, 50, 100, 60, 60};
        TssGridColInfo& info = sgrFont->ColInfo();
        const char16_t* heads[] = {u"番号", u"印刷する項目", u"フォント名", u"色", u"スタイル", u"サイズ", u"FixFont"};
        for (int c = 0; c < sgrFont->ColCount(); ++c) {
            sgrFont->SetColWidths(c, widths[c]);
            sgrFont->SetCells(c, 0, QString::fromUtf16(heads[c]));
            if (c < info.Count()) {
                // SetCol selects the column that the alignment calls below apply to, so it has to
                // come first in each pass.
                info.SetCol(c);
                info.SetFixedAlignment(TAlignment::taCenter);
                if (c == 5)
                    info.SetAlignment(TAlignment::taRightJustify);
            }
        }
    }

    // The number shown starts at 0, so the first font is No. 0, the one FontDelete keeps. Bold and
    // italic are joined in the style text, and neither gives the standard wording; underline and
    // strikeout are not shown. Column 3 stays without text because the draw handler fills it with
    // the font's colour.
    void ShowFontRow(int ARow, const TFontRec& F)
    {
        QString style;
        if (F.Font.Style.Contains(fsBold))
            style += QStringLiteral("太字 ");
        if (F.Font.Style.Contains(fsItalic))
            style += QStringLiteral("斜体 ");
        if (style.isEmpty())
            style = QStringLiteral("標準");
        sgrFont->SetCells(0, ARow, QString::number(ARow - sgrFont->FixedRows()));
        sgrFont->SetCells(1, ARow, F.Otln);
        sgrFont->SetCells(2, ARow, F.Font.Name);
        sgrFont->SetCells(3, ARow, QString());
        sgrFont->SetCells(4, ARow, style);
        sgrFont->SetCells(5, ARow, QString::number(F.Font.Size()));
        if (sgrFont->ColCount() == 7)
            sgrFont->SetCells(6, ARow, F.IsFixed ? QStringLiteral("する") : QString());
    }

    // The grid's rows follow List_Font: one row per font, never an empty
    // new one.
    void RefreshFonts()
    {
        FontRows.Clear();
        for (const TFontRec& f : List_Font)
            FontRows.Add(f.ID);
        GridControl_Font->SetMaxRec(FontRows.Count());
        GridControl_Font->RefreshAll();
    }

    // Index into List_Font for the cursor row. A cursor on the heading is taken as the first font.
    int FontRow() const { return std::max(0, sgrFont->Row() - sgrFont->FixedRows()); }
    // Null when the cursor stands beyond the list, for example with no fonts. The pointer leads
    // into the vector, so it must not be used after a font has been added or deleted.
    TFontRec* CurrentFont() { return FontRow() < int(List_Font.size()) ? &List_Font[std::size_t(FontRow())] : nullptr; }

    // Font is changed only after the dialog was confirmed; on false the caller's value is as
    // before. An installed font function gets the starting font in q and changes it in place.
    bool ChooseFont(TFont& Font)
    {
        const QFont start = Font.ToQFont();
        QFont q = start;
        bool ok = false;
        if (FontFunc())
            ok = FontFunc()(q);
        else
            q = QFontDialog::getFont(&ok, start, F);
        if (!ok)
            return false;
        // The dialog shows the face the name maps to; an unchanged face
        // keeps the layout's own name.
        if (q.family() != start.family())
            Font.Name = q.family();
        // QFont gives -1 as point size when the size was set in pixels; the size the layout
        // already had is kept then.
        Font.SetSize(q.pointSize() > 0 ? q.pointSize() : Font.Size());
        TFmQBDMDesignForm::SetFontStyle(Font, fsBold, q.bold());
        TFmQBDMDesignForm::SetFontStyle(Font, fsItalic, q.italic());
        TFmQBDMDesignForm::SetFontStyle(Font, fsUnderline, q.underline());
        TFmQBDMDesignForm::SetFontStyle(Font, fsStrikeOut, q.strikeOut());
        return true;
    }

    // A new font starts from the look of the first one, or from the design form's new record when
    // the list is empty. Cancelling adds nothing and returns the focus to the row the cursor was
    // on.
    void FontAdd()
    {
        const int row = sgrFont->Row();
        TFont font = List_Font.empty() ? DM()->NewFontRec(0).Font : List_Font.front().Font;
        if (!ChooseFont(font)) {
            GoToRow(GridControl_Font.get(), 1, row);
            return;
        }
        TFontRec r;
        r.Font = font;
        // The id is one above the highest in both lists. If the layout has ids up to 5 and the
        // user has just deleted 5 here, the edited list alone would give 5 again; looking at both
        // gives 6, so a new font cannot be taken for the deleted one.
        r.ID = std::max(TFmQBDMDesignForm::GetMaxFontID(DM()->FontList), TFmQBDMDesignForm::GetMaxFontID(List_Font)) + 1;
        List_Font.push_back(r);
        RefreshFonts();
        GoToRow(GridControl_Font.get(), 1, GridControl_Font->LastRow());
    }

    // A font or colour changed by the dialogs is stored at once, also in the
    // row being edited.
    void FontChanged(const TFontRec& R)
    {
        // CurrRec_Font is a copy made when the row was entered. It has to follow a change made by
        // a dialog, or it would go on holding the old font while the list has the new one.
        if (FFontRow == sgrFont->Row())
            CurrRec_Font.Font = R.Font;
        ShowFontRow(sgrFont->Row(), R);
        sgrFont->update();
    }

    // The dialog works on a copy, and the record is changed through CopyFontProperty only after it
    // was confirmed. The id, description and fixed mark of the record are not part of this.
    void FontChange()
    {
        TFontRec* r = CurrentFont();
        if (!r)
            return;
        TFont font = r->Font;
        if (!ChooseFont(font))
            return;
        TFmQBDMDesignForm::CopyFontProperty(font, r->Font);
        FontChanged(*r);
    }

    void FontColor()
    {
        TFontRec* r = CurrentFont();
        if (!r)
            return;
        TColor c = r->Font.Color;
        if (ColorFunc() ? ColorFunc()(c) : DD::ChooseColor(F, c))
            r->Font.Color = c;
        FontChanged(*r);
    }

    // Reached by a double click on the seventh column in IsVrmMode. The mark is changed in the
    // list at once and repeated in the working copy when that row is the one being edited.
    void FontFixedToggle()
    {
        if (TFontRec* r = CurrentFont()) {
            r->IsFixed = !r->IsFixed;
            if (FFontRow == sgrFont->Row())
                CurrRec_Font.IsFixed = r->IsFixed;
            ShowFontRow(sgrFont->Row(), *r);
        }
    }

    void FontDelete()
    {
        const int index = FontRow();
        const int r = sgrFont->Row();
        // The first font cannot be deleted and nothing is said about it, so the list cannot be
        // emptied here. FontAdd relies on that font as its model.
        if (index <= 0 || index >= int(List_Font.size()))
            return;
        const QString q = QStringLiteral("No.%1 %2 (%3) %4ﾎﾟｲﾝﾄ %5 を削除しますか？")
                              .arg(sgrFont->Cells(0, r), sgrFont->Cells(2, r), sgrFont->Cells(4, r), sgrFont->Cells(5, r),
                                   sgrFont->Cells(1, r));
        if (ConfirmMessage(q, {dbkOk, dbkCancel}, dbkOk) != dmrOk) {
            GoToRow(GridControl_Font.get(), 1, r);
            return;
        }
        List_Font.erase(List_Font.begin() + index);
        RefreshFonts();
        // The cursor stays on its row number, which now shows the font that followed. After
        // deleting the last of three fonts, on row 3, the last row is 2 and the cursor goes there.
        GoToRow(GridControl_Font.get(), 1, std::min(r, GridControl_Font->LastRow()));
    }

    // Leaving the description: F1 gives it back the text it had; the text
    // goes into the row being edited.
    void FontEditExit()
    {
        // The key is cleared once it has been used, so that the next field left does not take the
        // same F1 for its own and undo its text.
        if (F->LastKey() == VK_F1) {
            edtFontOtln->SetText(OldValue);
            F->SetLastKey(0);
        }
        // The same limit of 24 characters as the field's own maximum length. The text goes into
        // the working record and the cell; the list gets it when the row is left.
        CurrRec_Font.Otln = edtFontOtln->Text().left(24);
        sgrFont->SetCells(1, FFontRow, CurrRec_Font.Otln);
    }

    // Works like the band grid but with List_Font as the real store, so each handler tests its
    // index against that vector. Enter on the last row goes on to the print page and F1 on the
    // first row goes back to the paper page, so the grid links the pages for the keyboard.
    void BindFontGrid()
    {
        TObj_GridControl* c = Bind(GridControl_Font.get(), sgrFont, &FontRows, pnlFontOtln);
        c->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
            if (Index < int(List_Font.size()))
                ShowFontRow(ARow, List_Font[std::size_t(Index)]);
        };
        c->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
            for (int col = 0; col < sgrFont->ColCount(); ++col)
                sgrFont->SetCells(col, ARow, QString());
        };
        c->OnRowEnter = [this](TObject*, int, int ARow, int Index, bool) {
            FFontRow = ARow;
            CurrRec_Font = Index < int(List_Font.size()) ? List_Font[std::size_t(Index)] : TFontRec{};
        };
        c->OnCellEnter = [this](TObject*, int ACol, int, int, bool) {
            if (ACol == 1)
                edtFontOtln->SetText(CurrRec_Font.Otln);
        };
        // The font and colour were stored at once: the row stores its
        // description.
        c->OnRowExit = [this](TObject*, int, int ARow, int Index, bool) {
            if (!FBackRow && Index < int(List_Font.size()) && CurrRec_Font.Otln != List_Font[std::size_t(Index)].Otln)
                List_Font[std::size_t(Index)].Otln = CurrRec_Font.Otln;
            GridControl_Font->RefreshRow(ARow);
        };
        c->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int, bool) {
            if (ARow >= GridControl_Font->LastRow())
                ShowPage(tbsPrint);
            else
                GridControl_Font->MoveToRow(ACol, ARow + 1);
        };
        c->OnGridF1Key = [this](TObject*, int ACol, int ARow, int, bool) {
            // Up while the move runs the row exit handler, which then leaves the stored
            // description alone and shows it again.
            FBackRow = true;
            if (ARow <= sgrFont->FixedRows())
                ShowPage(tbsPaper);
            else
                GridControl_Font->MoveToRow(ACol, ARow - 1);
            FBackRow = false;
        };
    }

    // ---- printed bands (11) ----
    void ShowBandFlags()
    {
        // Bands without a box are passed over. Where one box stands for two bands, it ends up with
        // the flag of the one that comes later in the list.
        for (const TBandRec1& b : DM()->BandList())
            if (auto it = BandBoxes.find(b.BandNM); it != BandBoxes.end())
                it->second->SetChecked(b.IsYuko);
        // The visible box chxDenKei has no band of its own. It shows the state of this one hidden
        // box, standing for the four hidden ones its click handler sets together.
        if (auto it = BandBoxes.find(QStringLiteral("BND_BM_CMTX_SOTO")); it != BandBoxes.end())
            Box("chxDenKei")->SetChecked(it->second->Checked());
    }

    // Null for an unknown name or a component of another type. The callers use the result
    // directly, so they may pass only names of boxes that Build creates.
    TssCheckBox* Box(const char* Name) const { return dynamic_cast<TssCheckBox*>(F->FindComponent(QLatin1String(Name))); }

    void StoreBandFlags()
    {
        for (TBandRec1& b : DM()->BandList())
            if (auto it = BandBoxes.find(b.BandNM); it != BandBoxes.end())
                b.IsYuko = it->second->Checked();
    }

    // ---- print method (12) ----
    void EnablePrintMethod()
    {
        // Both boxes are switched off first and then allowed by kind: kind 1 may choose printing
        // as a set, kind 2 with style 1 may choose both, other layouts neither. A dot printer
        // rules both out in each case. Ticks are not changed here.
        chxOrgOrder->SetEnabled(false);
        chxHikaeWithSofu->SetEnabled(false);
        const bool dot = chxDotPrinter->Checked();
        if (Kind() == 1) {
            chxOrgOrder->SetEnabled(!dot);
        } else if (Invoice1()) {
            chxOrgOrder->SetEnabled(!dot);
            chxHikaeWithSofu->SetEnabled(!dot);
        }
    }

    // Printing as a set includes the copy, so the copy box is ticked and locked. Releasing the set
    // leaves that tick in place and unlocks the box only where EnablePrintMethod would allow it.
    void OrgOrderClick()
    {
        if (chxOrgOrder->Checked()) {
            chxHikaeWithSofu->SetChecked(true);
            chxHikaeWithSofu->SetEnabled(false);
        } else {
            chxHikaeWithSofu->SetEnabled(Invoice1() && !chxDotPrinter->Checked());
        }
    }

    // ---- field protocol (13) ----
    // Whether the edit's value is valid; the effect of a valid one.
    bool Validate(TssEdit* E)
    {
        const double v = Num(E);
        if (E == edtCntLines)
            return v >= 1;
        if (E == edtRepGap || E == edtGridScale)
            return v > 0;
        // A tier count of 1 is accepted although it means no tiers at all: Effect turns it into
        // switching multi-tier printing off. Gap and grid scale above must be greater than 0,
        // while heights and margins below may be 0.
        if (E == edtRepTimes)
            return v >= 1;
        return v >= 0;
    }

    // Called only with a value that passed Validate. Fields without a branch here, such as the
    // head and footer heights, still matter because the margin at the end is computed from the
    // fields themselves.
    void Effect(TssEdit* E)
    {
        const double v = Num(E);
        if (E == edtPaperWidth)
            Tmp()->SetWidth(v);
        else if (E == edtPaperLength)
            Tmp()->SetLength(v);
        else if (E == edtLeftMargin)
            Tmp()->SetLeftMargin(v);
        else if (E == edtRightMargin)
            Tmp()->SetRightMargin(v);
        else if (E == edtTopMargin)
            Tmp()->SetTopMargin(v);
        else if (E == edtCntLines) {
            // The rows are rebuilt only for a new count, so passing through the field without a
            // change leaves the band grid alone. The false keeps the bands chosen so far and does
            // not go back to the layout's.
            if (int(v) != List_DspBand.Count())
                BuildDspBand(int(v), false);
        } else if (E == edtRepTimes && int(v) == 1) {
            chxRepeatPrint->SetChecked(false);
            EnableRepeat();
        }
        CalcBottomMargin();
    }

    // F1 puts the old text back without checking it, and since the value is then unchanged nothing
    // needs recomputing. A blank or invalid value is replaced in the same way, but the focus
    // returns to the field. Only a valid value reaches Effect.
    void EditExit(TssEdit* E)
    {
        if (F->LastKey() == VK_F1) {
            E->SetText(OldValue);
            F->SetLastKey(0);
            return;
        }
        if (DD::EditBlank(E) || !Validate(E)) {
            E->SetText(OldValue);
            E->SetFocus();
            return;
        }
        Effect(E);
    }

    // ---- OK (14, 15) ----
    bool Check()
    {
        // One condition of the layout with the two texts for its message, the message number and
        // the field to go to. The rules are tried in order and the first that fails ends the
        // check, so the user sees one message at a time.
        struct Rule {
            bool Ok;
            const char16_t *A, *B;
            int No;
            TssEdit* Focus;
        };
        const double body = BodyHeight();
        // The 1e-9 absorbs binary rounding in the sums: 0.1 plus 0.2 comes out slightly above 0.3
        // and would fail an exact comparison. The sides may be equal, so margins of 100 and 110
        // pass on paper 210 wide. For a standard size the paper field is disabled, and the focus
        // goes to a margin instead.
        const Rule rules[] = {
            {Num(edtPaperWidth) + 1e-9 >= Num(edtLeftMargin) + Num(edtRightMargin), u"用紙幅", u"左余白＋右余白", 6,
             edtPaperWidth->isEnabled() ? edtPaperWidth : edtLeftMargin},
            {Num(edtPaperLength) + 1e-9 >= Num(edtTopMargin) + Num(edtHeadHeight) + body + Num(edtFootHeight), u"用紙長さ",
             u"上余白＋鑑部の高さ＋明細部の高さ＋脚部の高さ", 7, edtPaperLength->isEnabled() ? edtPaperLength : edtTopMargin},
            {!chxRepeatPrint->Checked() || Num(edtRepGap) + 1e-9 >= FormHeight(), u"段組の間隔",
             u"鑑部の高さ＋明細部の高さ＋脚部の高さ", 8, edtRepGap},
            {DD::RoundMm(Num(edtBottomMargin)) >= 1.0, u"下余白", u"1.00mm", 9, edtTopMargin},
        };
        for (const Rule& r : rules) {
            if (r.Ok)
                continue;
            ErrorMessage(QStringLiteral("以下の条件を満たすように、値を変更してください。\r\n\r\n%1 ≧ %2")
                             .arg(QString::fromUtf16(r.A), QString::fromUtf16(r.B)),
                         {dbkOk}, dbkOk, r.No);
            // The fields named in the rules lie on the paper page, and OK can be pressed from any
            // page. The page has to be shown before one of its fields can take the focus.
            pgcMain->SetActivePage(tbsPaper);
            r.Focus->SetFocus();
            return false;
        }
        return true;
    }

    // Copies the edited values into the design form. It expects Check to have passed and tests no
    // field again. Orientation is set before the paper size, as a standard size takes its
    // dimensions for the orientation in force, and the typed dimensions follow only for a Custom
    // size.
    void WriteBack()
    {
        TFmQBDMDesignForm* dm = DM();
        TssQRPage* pg = dm->qckRep->Page();
        pg->SetOrientation(Tmp()->Orientation());
        pg->SetPaperSize(Tmp()->PaperSize());
        if (Tmp()->PaperSize() == TssQRPaperSize::Custom) {
            pg->SetWidth(Num(edtPaperWidth));
            pg->SetLength(Num(edtPaperLength));
        }
        pg->SetTopMargin(Num(edtTopMargin));
        pg->SetLeftMargin(Num(edtLeftMargin));
        pg->SetRightMargin(Num(edtRightMargin));
        pg->SetBottomMargin(DD::RoundMm(Num(edtBottomMargin)));
        dm->QRProRec.bndHeadLength = DD::RoundMm(Num(edtHeadHeight));
        dm->QRProRec.bndDetailLength = DD::RoundMm(Num(edtDetailHeight));
        dm->QRProRec.bndFootLength = DD::RoundMm(Num(edtFootHeight));
        TCstmFormRec& rec = dm->LayoutRec;
        rec.IS_DOT = chxDotPrinter->Checked() ? 1 : 0;
        // For a layout without detail rows the field is disabled and the stored count stays as it
        // was.
        if (edtCntLines->isEnabled())
            rec.CNT_LINES = int(Num(edtCntLines));
        // No tiers are stored as count 0 and gap 0, even if the disabled fields still show
        // numbers. Fill ticks the box again only for a count above 1.
        if (chxRepeatPrint->Checked()) {
            dm->RepeatTimes = int(Num(edtRepTimes));
            dm->RepeatGap = DD::RoundMm(Num(edtRepGap));
        } else {
            dm->RepeatTimes = 0;
            dm->RepeatGap = 0;
        }
        dm->IsDspBitMap = chxDspBitMap->Checked();
        dm->IsFixSize_Bmp = !chxBmpAutoSize->Checked();
        // Automatic size clears the stored gaps. A fixed size is stored relative to the paper, so
        // it is measured against the sheet as it is now in the fields.
        if (chxBmpAutoSize->Checked())
            dm->Init_SizeGap_BMP();
        else
            dm->Set_SizeGap_BMP(MyBitMap_Size, PaperRect());
        dm->IsDspGrid = chxDspGrid->Checked();
        dm->IsBondOnGrid = chxBondOnGrid->Checked();
        dm->GridScale = int(Num(edtGridScale));
        // The box is offered only for a layout with an overlay; without one
        // the loaded value stays, whichever page OK is pressed on.
        if (dm->IsExistOverlay)
            dm->IsPrtOverlay = chxPrtOverlay->Checked();
        // These layouts offer no choice of print order, so fixed values are stored whatever the
        // disabled boxes show.
        if (chxDotPrinter->Checked() || (Kind() == 2 && BilStyle() != 1) || Kind() == 6) {
            rec.KND_PRT_ORDER = 2;
            rec.IS_PRT_HIKAE_WITH_SOFU = 0;
        } else {
            // For kind 1 the copy flag is 1 in both orders. For kind 2 with style 1, printing as a
            // set gives 1 and 1, only the copy box gives 2 and 1, and neither gives 2 and 0.
            rec.KND_PRT_ORDER = chxOrgOrder->Checked() ? 1 : 2;
            rec.IS_PRT_HIKAE_WITH_SOFU =
                Kind() == 1 ? 1 : (chxHikaeWithSofu->Checked() || chxOrgOrder->Checked()) ? 1 : 0;
        }
        // All positions are cleared before the rows are written. Without this a band taken out of
        // the grid would keep its old row and appear there again beside the new one. A band left
        // at -1 is on no row, which is how BuildDspBand reads it.
        for (TBandRec1& b : dm->BandList())
            b.DspOrder = -1;
        for (int i = 0; i < List_DspBand.Count(); ++i) {
            const TDspBandRow e = BandEntry(i);
            if (e.BandID >= 0)
                for (TBandRec1& b : dm->BandList())
                    if (b.BandID == e.BandID)
                        b.DspOrder = e.DspOrder;
        }
        StoreBandFlags();
        // The edited list goes through CheckFontList before it replaces the layout's fonts, so
        // keep the two calls in this order.
        dm->CheckFontList(List_Font);
        dm->CopyFontList(List_Font, dm->FontList);
        dm->IsExistBitMap = IsExistBitMap_Tmp;
        dm->Now_BitMap = IsExistBitMap_Tmp ? MyBitMap : QImage();
    }

    // ---- filling (2, 3) ----
    void Fill()
    {
        // Runs once per form, on its first activation. The scratch page is filled first because
        // RefreshPaper near the end takes width and length from it. Setting boxes and fields may
        // run handlers while half of them are still empty, so the bottom margin counts only after
        // that last refresh.
        TFmQBDMDesignForm* dm = DM();
        TssQRPage* src = dm->qckRep->Page();
        Tmp()->SetOrientation(src->Orientation());
        Tmp()->SetPaperSize(src->PaperSize());
        // Standard sizes bring their own dimensions. For Custom and Default they are known only to
        // the layout's page and must be copied.
        if (src->PaperSize() == TssQRPaperSize::Custom || src->PaperSize() == TssQRPaperSize::Default) {
            Tmp()->SetWidth(src->Width());
            Tmp()->SetLength(src->Length());
        }
        Tmp()->SetTopMargin(src->TopMargin());
        Tmp()->SetLeftMargin(src->LeftMargin());
        Tmp()->SetRightMargin(src->RightMargin());
        Tmp()->SetBottomMargin(src->BottomMargin());
        dm->CopyFontList(dm->FontList, List_Font);
        const TCstmFormRec& rec = dm->LayoutRec;
        // A count of 0 means a layout without a detail area. Height, count and grid are then
        // disabled, which also makes BodyHeight answer 0.
        const bool lines = rec.CNT_LINES > 0;
        DD::SetInputEnabled(edtDetailHeight, lines);
        DD::SetInputEnabled(edtCntLines, lines);
        sgrDspBand->SetEnabled(lines);
        GridControl_Band->SetEditMode(lines);
        GridControl_Font->SetEditMode(true);
        BuildDspBand(lines ? rec.CNT_LINES : 0, true);
        IsExistBitMap_Tmp = dm->IsExistBitMap;
        if (IsExistBitMap_Tmp)
            MyBitMap = dm->Now_BitMap.copy();
        chxPrtOverlay->SetVisible(dm->IsExistOverlay);
        mesOverlay->SetVisible(dm->IsExistOverlay);
        // The panels of the layout's kind.
        const bool inv23 = Kind() == 2 && (BilStyle() == 2 || BilStyle() == 3);
        // The names must be those Build registered: the index operator of the map would insert a
        // null pointer for any other name, and the call on it would crash. The panels for kind 2
        // with style 2 or 3 share a third one with the boxes common to both.
        BandPanels[QStringLiteral("pnlBandNohin")]->SetVisible(Kind() == 1);
        BandPanels[QStringLiteral("pnlBandSeikyuMei")]->SetVisible(Kind() == 2 && BilStyle() == 2);
        BandPanels[QStringLiteral("pnlBandSeikyuGou")]->SetVisible(Kind() == 2 && BilStyle() == 3);
        BandPanels[QStringLiteral("pnlBandSeikyuCmn")]->SetVisible(inv23);
        BandPanels[QStringLiteral("pnlBandEstm")]->SetVisible(Kind() == 6 && rec.IS_HYOSI == 0);

        // Activation values.
        // Showing the loaded size's name is no choice of the user's: a
        // Default size, named 任意設定 like a custom one, stays Default.
        {
            // With the handler in place, selecting item 4 for a Default size would run
            // PaperChosen, set the scratch page to Custom, and WriteBack would store Custom
            // although the user had changed nothing.
            const auto chosen = std::exchange(cbxPaperSize->OnChange, nullptr);
            cbxPaperSize->SetItemIndex(PaperItem(src->PaperSize()));
            cbxPaperSize->OnChange = chosen;
        }
        cbxPaperOrientation->SetItemIndex(src->Orientation() == TPrinterOrientation::poLandscape ? 1 : 0);
        SetNum(edtTopMargin, src->TopMargin());
        SetNum(edtLeftMargin, src->LeftMargin());
        SetNum(edtRightMargin, src->RightMargin());
        SetNum(edtHeadHeight, dm->QRProRec.bndHeadLength);
        SetNum(edtDetailHeight, dm->QRProRec.bndDetailLength);
        SetNum(edtFootHeight, dm->QRProRec.bndFootLength);
        if (Kind() == 6)
            chxDotPrinter->SetEnabled(false);
        else
            chxDotPrinter->SetChecked(rec.IS_DOT == 1);
        edtCntLines->SetAsInteger(rec.CNT_LINES);
        chxRepeatPrint->SetChecked(dm->RepeatTimes > 1);
        // Count and gap are set after the box. If ticking it runs RepeatClick, that fills in
        // starting values for empty fields, and the stored ones then replace them.
        edtRepTimes->SetAsInteger(dm->RepeatTimes);
        SetNum(edtRepGap, dm->RepeatGap);
        EnableRepeat();
        chxDspBitMap->SetChecked(dm->IsDspBitMap);
        // Must be set before the automatic size box. Clearing that box with this flag still false
        // would look like a first change to a fixed size and open the size screen while the dialog
        // is loading.
        IsFixSizeBmp_Tmp = dm->IsFixSize_Bmp;
        chxBmpAutoSize->SetChecked(!dm->IsFixSize_Bmp);
        MyBitMap_Size = dm->Get_RealSize_BMP();
        EnablePicture();
        chxDspGrid->SetChecked(dm->IsDspGrid);
        chxBondOnGrid->SetChecked(dm->IsBondOnGrid);
        edtGridScale->SetAsInteger(dm->GridScale);
        EnableGrid();
        chxPrtOverlay->SetChecked(dm->IsPrtOverlay);
        EnablePrintMethod();
        if (Kind() == 6) {
            chxOrgOrder->SetEnabled(false);
            chxHikaeWithSofu->SetEnabled(false);
        } else {
            chxOrgOrder->SetChecked(rec.KND_PRT_ORDER == 1);
            chxHikaeWithSofu->SetChecked(rec.IS_PRT_HIKAE_WITH_SOFU == 1);
            // Brings back the lock that belongs to printing as a set, since EnablePrintMethod
            // above looks only at the kind and the dot printer.
            if (chxOrgOrder->Checked())
                chxHikaeWithSofu->SetEnabled(false);
        }
        RefreshPaper();
        ShowBandFlags();
        RefreshFonts();
        EnterPage(tbsPaper);
        GridControl_Font->SetCellPos(1, sgrFont->FixedRows());
    }

    // ---- pages (16) ----
    // A page shown by the keys, or chosen by its tab.
    void ShowPage(TssTabSheet* Page)
    {
        pgcMain->SetActivePage(Page);
        // The page is entered only if the switch took effect, so the focus is not sent to controls
        // on a page that is not showing.
        if (pgcMain->ActivePage() == Page)
            EnterPage(Page);
    }

    // The band grid's cursor on its first row and the focus on the paper
    // size; the font grid's cursor on its first row with the focus in it;
    // or the first control of the print settings.
    void EnterPage(TssTabSheet* Page)
    {
        if (Page == tbsPaper) {
            cbxPaperSize->SetFocus();
            // The band grid gets a cursor only when the layout has detail rows; the focus stays on
            // the paper size in either case.
            if (GridControl_Band->EditMode())
                GridControl_Band->SetCellPos(1, sgrDspBand->FixedRows());
        } else if (Page == tbsFont) {
            GoToRow(GridControl_Font.get(), 1, sgrFont->FixedRows());
        } else if (QWidget* w = FirstOfPrintPage()) {
            w->setFocus();
        }
    }

    // The first control of the print settings that Enter and F1 reach: the
    // boxes of the printed bands shown for the layout's kind, then overlay
    // printing and the print method; "ＯＫ" when none of them takes input.
    // The legend box in the band group's caption is no input.
    QWidget* FirstOfPrintPage() const
    {
        // Qt's focus chain is a ring through the whole window, so the walk ends when it is back at
        // the page, and widgets elsewhere are skipped. isVisibleTo also looks at the parents up to
        // the form, which passes over boxes in a band panel hidden for this kind. The order
        // follows the creation order in Build unless it is changed.
        for (QWidget* w = tbsPrint->nextInFocusChain(); w && w != tbsPrint; w = w->nextInFocusChain()) {
            if (!tbsPrint->isAncestorOf(w))
                continue;
            if (w != chxDummy && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(F) && w->isEnabled())
                return w;
        }
        return btnOK;
    }

    // ---- building ----
    TssEdit* Mm(QWidget* Parent, const char* Name, const QString& Title, int Left, int Top, int Seisu, int Syosu,
                const QString& Format, const QString& Unit = QStringLiteral("㎜"), int TitleWidth = 44, int Width = 80)
    {
        // A field with its title and unit: the edit starts at Left plus TitleWidth and the unit
        // stands 4 px after it. A title of 44 at left 10 puts an 80 px field at 54 and its unit at
        // 138.
        DD::Caption(F, Parent, Title, Left, Top + 2, TitleWidth);
        TssEdit* e = DD::NumberEdit(F, Parent, QString::fromLatin1(Name), Seisu, Syosu, Format, Left + TitleWidth, Top, Width);
        if (!Unit.isEmpty())
            DD::Caption(F, Parent, Unit, Left + TitleWidth + Width + 4, Top + 2, 24);
        e->OnEnter = [this, e](TObject*) { OldValue = e->Text(); };
        // The bottom margin is a result and not an entry. With the exit handler it would be judged
        // like typed input and a negative result replaced by the old text. The string_view makes
        // this a comparison of characters, not of pointers.
        if (Name != std::string_view("edtBottomMargin"))
            e->OnExit = [this, e](TObject*) { EditExit(e); };
        return e;
    }

    // The in-place editor panel of a grid column (hidden until its cell is
    // entered).
    TPanel* CellPanel(QWidget* Parent, const char* Name)
    {
        auto* p = new TPanel(F, Parent);
        p->SetName(QString::fromLatin1(Name));
        p->SetBevelOuter(TPanelBevel::bvNone);
        // The layout without margins lets the editor, added to it later, fill the panel and so the
        // whole cell the panel is placed on.
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        p->hide();
        return p;
    }

    // Creates a check box; it shares only its name with the parameterless Check that tests the
    // entries on OK.
    TssCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, int Left, int Top, int Width)
    {
        auto* c = new TssCheckBox(F, Parent);
        c->SetName(QString::fromLatin1(Name));
        c->SetCaption(Caption);
        c->SetBounds(Left, Top, Width, 24);
        return c;
    }

    TssButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int Left, int Top, int Width,
                      int Height = 32)
    {
        auto* b = new TssButton(F, Parent);
        b->SetName(QString::fromLatin1(Name));
        b->SetCaption(Caption);
        b->SetBounds(Left, Top, Width, Height);
        return b;
    }

    // Creates the controls once, in the constructor and before any layout is known, so nothing in
    // here may use DM() directly; handlers that do so run later. Each grid is bound after its
    // panel and editor exist, and most of the click and change handlers are attached at the end,
    // so that setting up does not set them off.
    void Build()
    {
        // The scratch report is never shown. Its upright A4 page with 10 mm margins holds only
        // until Fill copies the layout's page over it.
        qckRepTmp = new TssQuickRep(F);
        qckRepTmp->SetUnits(TssQRUnit::MM);
        qckRepTmp->Page()->SetOrientation(TPrinterOrientation::poPortrait);
        qckRepTmp->Page()->SetPaperSize(TssQRPaperSize::A4);
        for (auto set : {&TssQRPage::SetTopMargin, &TssQRPage::SetLeftMargin, &TssQRPage::SetRightMargin,
                         &TssQRPage::SetBottomMargin})
            (qckRepTmp->Page()->*set)(10);
        qckRepTmp->SetVisible(false);

        pgcMain = new TssPageControl(F, F);
        pgcMain->SetName(QStringLiteral("pgcMain"));
        pgcMain->SetBounds(4, 4, 712, 432);
        auto sheet = [this](const char* Name, const QString& Caption) {
            auto* s = new TssTabSheet(F, pgcMain);
            s->SetName(QString::fromLatin1(Name));
            s->SetPageControl(pgcMain);
            s->SetCaption(Caption);
            return s;
        };
        tbsPaper = sheet("tbsPaper", QStringLiteral("用紙設定"));
        tbsFont = sheet("tbsFont", QStringLiteral("フォント"));
        tbsPrint = sheet("tbsPrint", QStringLiteral("印刷設定"));

        // ---- 用紙設定: left column ----
        // Five groups one below the other: rows 28 px apart keep the last,
        // the multi-tier group, inside the page.
        QGroupBox* paper = DD::Group(tbsPaper, QStringLiteral("用紙"), 6, 2, 340, 104);
        DD::Caption(F, paper, QStringLiteral("サイズ"), 10, 20, 50);
        cbxPaperSize = DD::PickList(F, paper, QStringLiteral("cbxPaperSize"),
                                    {QStringLiteral("Ａ４"), QStringLiteral("Ａ５"), QStringLiteral("Ｂ４"),
                                     QStringLiteral("Ｂ５"), QStringLiteral("任意設定")},
                                    60, 18, 100);
        DD::Caption(F, paper, QStringLiteral("向き"), 176, 20, 40);
        cbxPaperOrientation = DD::PickList(F, paper, QStringLiteral("cbxPaperOrientation"),
                                           {QStringLiteral("縦"), QStringLiteral("横")}, 216, 18, 70);
        edtPaperWidth = Mm(paper, "edtPaperWidth", QStringLiteral("幅"), 10, 46, 3, 2, QStringLiteral("0.00"),
                           QStringLiteral("㎜"), 50, 80);
        edtPaperLength = Mm(paper, "edtPaperLength", QStringLiteral("高さ"), 176, 46, 3, 2, QStringLiteral("0.00"),
                            QStringLiteral("㎜"), 40, 80);
        chxDotPrinter = Check(paper, "chxDotPrinter", QStringLiteral("複写式用紙に印刷する"), 10, 74, 300);

        QGroupBox* pic = DD::Group(tbsPaper, QStringLiteral("プレ印刷用紙のイメージ表示"), 6, 108, 340, 78);
        chxDspBitMap = Check(pic, "chxDspBitMap", QStringLiteral("設計画面に表示"), 10, 17, 180);
        btnBitMapOpen = Button(pic, "btnBitMapOpen", QStringLiteral("画像読込"), 220, 15, 104, 28);
        chxBmpAutoSize = Check(pic, "chxBmpAutoSize", QStringLiteral("用紙サイズで表示"), 10, 48, 180);
        btnBitMapSize = Button(pic, "btnBitMapSize", QStringLiteral("サイズ変更"), 220, 46, 104, 28);

        QGroupBox* grid = DD::Group(tbsPaper, QStringLiteral("目盛り"), 6, 188, 340, 50);
        chxDspGrid = Check(grid, "chxDspGrid", QStringLiteral("目盛りを表示"), 10, 19, 140);
        edtGridScale = Mm(grid, "edtGridScale", QStringLiteral("間隔"), 170, 18, 2, 0, QStringLiteral("0."),
                          QStringLiteral("㎜"), 40, 50);
        // Hidden, but still in use: Fill loads the layout's value into it and WriteBack stores it
        // again, so the setting survives the dialog.
        chxBondOnGrid = Check(grid, "chxBondOnGrid", QStringLiteral("目盛りに合わせる"), 10, 19, 10);
        chxBondOnGrid->SetVisible(false);

        QGroupBox* margin = DD::Group(tbsPaper, QStringLiteral("余白"), 6, 240, 340, 78);
        edtLeftMargin = Mm(margin, "edtLeftMargin", QStringLiteral("左"), 10, 18, 3, 2, QStringLiteral("0.00"),
                           QStringLiteral("㎜"), 24, 80);
        edtTopMargin = Mm(margin, "edtTopMargin", QStringLiteral("上"), 170, 18, 3, 2, QStringLiteral("0.00"),
                          QStringLiteral("㎜"), 24, 80);
        edtRightMargin = Mm(margin, "edtRightMargin", QStringLiteral("右"), 10, 46, 3, 2, QStringLiteral("0.00"),
                            QStringLiteral("㎜"), 24, 80);
        edtBottomMargin = Mm(margin, "edtBottomMargin", QStringLiteral("下"), 170, 46, 9, 2, QStringLiteral("0.00"),
                             QStringLiteral("㎜"), 24, 80);
        // CalcBottomMargin is the writer of this field. It is read-only, left out of the tab order
        // and coloured like a disabled field, while Check still reads its number.
        edtBottomMargin->SetReadOnly(true);
        edtBottomMargin->SetTabStop(false);
        edtBottomMargin->SetColor(DD::kDisabledColor);

        QGroupBox* rep = DD::Group(tbsPaper, QStringLiteral("段組み"), 6, 320, 340, 78);
        chxRepeatPrint = Check(rep, "chxRepeatPrint", QStringLiteral("段組みで印刷する"), 10, 19, 200);
        edtRepGap = Mm(rep, "edtRepGap", QStringLiteral("間隔"), 10, 46, 4, 2, QStringLiteral("0.00"), QStringLiteral("㎜"),
                       40, 80);
        edtRepTimes = Mm(rep, "edtRepTimes", QStringLiteral("段数"), 190, 46, 3, 0, QStringLiteral("0."),
                         QStringLiteral("段"), 40, 60);

        // ---- 用紙設定: right column ----
        QGroupBox* head = DD::Group(tbsPaper, QStringLiteral("鑑部"), 352, 4, 350, 54);
        edtHeadHeight = Mm(head, "edtHeadHeight", QStringLiteral("高さ"), 10, 22, 3, 2, QStringLiteral("0.00"),
                           QStringLiteral("㎜"), 40, 80);
        QGroupBox* body = DD::Group(tbsPaper, QStringLiteral("明細部"), 352, 60, 350, 174);
        DD::Caption(F, body, QStringLiteral("高さ"), 10, 24, 40);
        lblBodyHeight = DD::Caption(F, body, QString(), 50, 24, 70);
        lblBodyHeight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DD::Caption(F, body, QStringLiteral("㎜ ＝"), 124, 24, 40);
        edtDetailHeight = DD::NumberEdit(F, body, QStringLiteral("edtDetailHeight"), 3, 2, QStringLiteral("0.00"), 164, 22, 64);
        // This field and the row count stand in a line of their own, height times rows equals
        // body, so they are not made by Mm. They need the same two handlers: the text remembered
        // on entry, and the check on exit.
        edtDetailHeight->OnEnter = [this](TObject*) { OldValue = edtDetailHeight->Text(); };
        edtDetailHeight->OnExit = [this](TObject*) { EditExit(edtDetailHeight); };
        DD::Caption(F, body, QStringLiteral("㎜ ×"), 230, 24, 36);
        edtCntLines = DD::NumberEdit(F, body, QStringLiteral("edtCntLines"), 3, 0, QStringLiteral("0."), 266, 22, 44);
        edtCntLines->OnEnter = [this](TObject*) { OldValue = edtCntLines->Text(); };
        edtCntLines->OnExit = [this](TObject*) { EditExit(edtCntLines); };
        DD::Caption(F, body, QStringLiteral("行"), 314, 24, 24);
        sgrDspBand = new TssStringGrid(F, body);
        sgrDspBand->SetName(QStringLiteral("sgrDspBand"));
        sgrDspBand->SetBounds(10, 54, 330, 112);
        sgrDspBand->SetColCount(2);
        sgrDspBand->SetRowCount(2);
        sgrDspBand->SetFixedRows(1);
        sgrDspBand->SetColWidths(0, 40);
        sgrDspBand->SetColWidths(1, 268);
        sgrDspBand->SetCells(0, 0, QStringLiteral("行"));
        if (sgrDspBand->ColInfo().Count() > 0) {
            sgrDspBand->ColInfo().SetCol(0);
            sgrDspBand->ColInfo().SetAlignment(TAlignment::taRightJustify);
        }
        sgrDspBand->SetCells(1, 0, QStringLiteral("編集する明細区分"));
        pnlDspBand = CellPanel(body, "pnlDspBand");
        cbxDspBand = DD::PickList(F, pnlDspBand, QStringLiteral("cbxDspBand"), {}, 0, 0, 100);
        pnlDspBand->layout()->addWidget(cbxDspBand);
        cbxDspBand->OnExit = [this](TObject*) { BandPickExit(); };
        BindBandGrid();
        QGroupBox* foot = DD::Group(tbsPaper, QStringLiteral("脚部"), 352, 238, 350, 54);
        edtFootHeight = Mm(foot, "edtFootHeight", QStringLiteral("高さ"), 10, 22, 3, 2, QStringLiteral("0.00"),
                           QStringLiteral("㎜"), 40, 80);

        // ---- フォント ----
        sgrFont = new TFontGrid(F, tbsFont);
        sgrFont->SetName(QStringLiteral("sgrFont"));
        sgrFont->SetBounds(8, 8, 692, 324);
        // Six columns to begin with; the layout's mode is not known yet, and FormShow adds the
        // seventh when IsVrmMode is set.
        sgrFont->SetColCount(6);
        sgrFont->SetRowCount(2);
        sgrFont->SetFixedRows(1);
        SetFontWidths();
        pnlFontOtln = CellPanel(tbsFont, "pnlFontOtln");
        edtFontOtln = new TssEdit(F, pnlFontOtln);
        edtFontOtln->SetName(QStringLiteral("edtFontOtln"));
        edtFontOtln->SetInputMode(imX_Konzai);
        edtFontOtln->SetMaxLength(24);
        edtFontOtln->setFrame(false);
        pnlFontOtln->layout()->addWidget(edtFontOtln);
        edtFontOtln->OnEnter = [this](TObject*) { OldValue = edtFontOtln->Text(); };
        edtFontOtln->OnExit = [this](TObject*) { FontEditExit(); };
        BindFontGrid();
        btnFontAdd = Button(tbsFont, "btnFontAdd", QStringLiteral("追加"), 380, 342, 100);
        btnFontChange = Button(tbsFont, "btnFontChange", QStringLiteral("変更"), 490, 342, 100);
        btnFontDelete = Button(tbsFont, "btnFontDelete", QStringLiteral("削除"), 600, 342, 100);
        btnFontColor = Button(tbsFont, "btnFontColor", QStringLiteral("色の変更"), 8, 342, 100);
        // The button is hidden; a double click on the colour column leads to the same FontColor.
        btnFontColor->SetVisible(false);
        // A click takes the cursor to the row hit, on the description as
        // the keys do (the grid's own press gives way to the panel).
        sgrFont->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
            // The cell is worked out from the mouse position. Clicks on the heading, below the
            // last font or on the current row are left alone, so a row being edited is not entered
            // afresh.
            int col = -1, row = -1;
            sgrFont->MouseToCell(X, Y, col, row);
            if (Button == TMouseButton::mbLeft && col >= 0 && row >= sgrFont->FixedRows()
                && row <= GridControl_Font->LastRow() && row != sgrFont->Row())
                GoToRow(GridControl_Font.get(), 1, row);
        };
        // The cell hit counts, not the cursor's (which stays on the
        // description); the click before has made its row the current one.
        sgrFont->OnDblClick = [this](TObject*) {
            const TGridCoord hit = sgrFont->CellOfLastPress();
            if (List_Font.empty() || hit.X < 0 || hit.Y < sgrFont->FixedRows() || hit.Y != sgrFont->Row())
                return;
            const int c = hit.X;
            // Column 1 is covered by its editor, where a double click belongs to the text. Column
            // 3 opens the colours, column 6 switches the fixed mark in IsVrmMode, and the others
            // open the font dialog.
            if (c == 1)
                return;
            if (c == 3)
                FontColor();
            else if (c == 6 && DM()->IsVrmMode)
                FontFixedToggle();
            else
                FontChange();
        };
        sgrFont->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
            // Only the colour column of rows that have a font is painted; ARow - 1 is the index
            // because there is one heading row.
            if (ACol != 3 || ARow < 1 || ARow - 1 >= int(List_Font.size()))
                return;
            TCanvas& c = sgrFont->Canvas();
            c.Brush.Color = List_Font[std::size_t(ARow - 1)].Font.Color;
            c.Brush.Style = TBrushStyle::bsSolid;
            c.FillRect(Rect);
        };

        // ---- 印刷設定 ----
        grpBands = DD::Group(tbsPrint, QStringLiteral("印刷明細行（印刷する行に　印）"), 8, 6, 692, 178);
        chxDummy = Check(grpBands, "chxDummy", QString(), 200, 0, 17);
        chxDummy->SetChecked(true);
        // The box is a picture of a tick inside the caption's sentence. A click is undone at once
        // so that it always looks ticked.
        chxDummy->OnClick = [this](TObject*) { chxDummy->SetChecked(true); };
        auto panel = [this](const char* Name, int Top, int Height) {
            auto* p = new TPanel(F, grpBands);
            p->SetName(QString::fromLatin1(Name));
            p->SetBevelOuter(TPanelBevel::bvNone);
            p->SetBounds(10, Top, 672, Height);
            BandPanels[QString::fromLatin1(Name)] = p;
            return p;
        };
        // Makes a box and registers it for the bands it controls. A box that is always on has an
        // empty band list in each use below, so it is neither loaded nor stored and only shows
        // that the line is printed.
        auto box = [this](TPanel* P, const char* Name, const QString& Caption, int Left, int Top,
                          std::vector<const char*> Bands, bool AlwaysOn, bool Visible = true) {
            TssCheckBox* c = Check(P, Name, Caption, Left, Top, 150);
            c->SetVisible(Visible);
            if (AlwaysOn) {
                c->SetChecked(true);
                c->SetEnabled(false);
                c->OnClick = [c](TObject*) { c->SetChecked(true); };
            }
            // Several bands may share a box, as for chxNyukin with one band for each of two
            // invoice styles. All of them get its state when it is stored.
            for (const char* b : Bands)
                BandBoxes[QString::fromLatin1(b)] = c;
            return c;
        };
        TPanel* nohin = panel("pnlBandNohin", 24, 32);
        box(nohin, "chxUriMei", QStringLiteral("売上明細"), 0, 4, {}, true);
        box(nohin, "chxCmtx", QStringLiteral("消費税明細"), 160, 4, {"BND_D_CMTX"}, false);
        TPanel* mei = panel("pnlBandSeikyuMei", 24, 32);
        box(mei, "chxSeiUriMei", QStringLiteral("売上明細"), 0, 4, {}, true);
        TssCheckBox* denKei = box(mei, "chxDenKei", QStringLiteral("伝票計"), 160, 4, {}, false);
        box(mei, "chxDenKeiKonzai1", QStringLiteral("伝票計混在１"), 320, 4, {"BND_BM_CMTX_SOTO_UTI"}, false, false);
        box(mei, "chxDenKeiKonzai2", QStringLiteral("伝票計混在２"), 320, 4, {"BND_BM_URI_DEN_KEI"}, false, false);
        box(mei, "chxDenKeiSoto", QStringLiteral("伝票計外税"), 320, 4, {"BND_BM_CMTX_SOTO"}, false, false);
        box(mei, "chxDenKeiUti", QStringLiteral("伝票計内税"), 320, 4, {"BND_BM_CMTX_UTI"}, false, false);
        // The hidden boxes are the ones registered with bands, so the click has to be passed on to
        // all four, or StoreBandFlags would store their old state.
        denKei->OnClick = [this, denKei](TObject*) {
            for (const char* n : {"chxDenKeiKonzai1", "chxDenKeiKonzai2", "chxDenKeiSoto", "chxDenKeiUti"})
                Box(n)->SetChecked(denKei->Checked());
        };
        TPanel* gou = panel("pnlBandSeikyuGou", 24, 32);
        box(gou, "chxUriDen", QStringLiteral("売上伝票"), 0, 4, {}, true);
        // The hidden boxes of this panel have no visible partner: their flags are loaded and
        // stored again unchanged.
        box(gou, "chxUriKonzai1", QStringLiteral("売上混在１"), 320, 4, {"BND_BG_URI_KONZAI_0"}, false, false);
        box(gou, "chxUriKonzai2", QStringLiteral("売上混在２"), 320, 4, {"BND_BG_URI_KONZAI_1"}, false, false);
        box(gou, "chxUriUti", QStringLiteral("売上内税"), 320, 4, {"BND_BG_URI_UTI"}, false, false);
        TPanel* cmn = panel("pnlBandSeikyuCmn", 58, 64);
        box(cmn, "chxNyukin", QStringLiteral("入金伝票"), 0, 4, {"BND_BG_NYUKIN", "BND_BM_NYUKIN"}, false);
        box(cmn, "chxIkkatu", QStringLiteral("消費税伝票"), 160, 4, {"BND_BG_IKKATU", "BND_BM_IKKATU"}, false);
        box(cmn, "chxIkaYohaku", QStringLiteral("以下余白"), 320, 4, {"BND_BG_IKA_YOHAKU", "BND_BM_IKA_YOHAKU"}, false);
        box(cmn, "chxKotoTitle", QStringLiteral("子得意先タイトル"), 0, 34, {"BND_BG_KOTO_TITLE", "BND_BM_KOTO_TITLE"}, false);
        box(cmn, "chxKotoKei", QStringLiteral("子得意先小計行"), 160, 34, {"BND_BG_KOTO_KEI", "BND_BM_KOTO_KEI"}, false);
        TPanel* estm = panel("pnlBandEstm", 24, 32);
        box(estm, "chxEstmMei", QStringLiteral("見積明細"), 0, 4, {}, true);
        box(estm, "chxEsIkaYohaku", QStringLiteral("以下余白"), 160, 4, {"BND_ES_IKA_YOHAKU"}, false);

        chxPrtOverlay = Check(tbsPrint, "chxPrtOverlay", QStringLiteral("フォームオーバーレイ(罫線)を印刷する"), 16, 192, 340);
        mesOverlay = new TaaMessageBar(F, tbsPrint);
        mesOverlay->SetName(QStringLiteral("mesOverlay"));
        mesOverlay->SetBounds(360, 188, 330, 44);
        mesOverlay->SetCaption(QStringLiteral("フォームオーバーレイについては、\rカスタマイズできません。"));
        // drawn flat in the colour of the page it stands on
        mesOverlay->SetCtl3D(false);
        mesOverlay->SetColor(pgcMain->Color());
        QGroupBox* method = DD::Group(tbsPrint, QStringLiteral("印刷方法"), 8, 240, 692, 92);
        chxOrgOrder = Check(method, "chxOrgOrder", QStringLiteral("送付用と控えをセットで印刷する"), 12, 26, 400);
        chxHikaeWithSofu = Check(method, "chxHikaeWithSofu", QStringLiteral("送付用と同じ用紙で控えも印刷する"), 12, 56, 400);

        btnOK = Button(F, "btnOK", LoadStr(920), 504, 440, 100);
        btnCancel = Button(F, "btnCancel", LoadStr(921), 612, 440, 100);
        btnOK->SetBounds(504, 440, 100, 36);
        btnCancel->SetBounds(612, 440, 100, 36);

        // ---- events ----
        pgcMain->OnChange = [this](TObject*) { EnterPage(pgcMain->ActivePage()); };
        cbxPaperSize->OnChange = [this](TObject*) { PaperChosen(); };
        cbxPaperOrientation->OnChange = [this](TObject*) { OrientationChosen(); };
        chxDotPrinter->OnClick = [this](TObject*) { EnablePrintMethod(); };
        chxOrgOrder->OnClick = [this](TObject*) { OrgOrderClick(); };
        chxDspGrid->OnClick = [this](TObject*) { EnableGrid(); };
        chxRepeatPrint->OnClick = [this](TObject*) { RepeatClick(); };
        // Ticking the box without a picture asks for one. If that is cancelled OpenPicture clears
        // the box, which cannot open the dialog again, since the test needs a ticked box.
        chxDspBitMap->OnClick = [this](TObject*) {
            if (chxDspBitMap->Checked() && !IsExistBitMap_Tmp)
                OpenPicture();
            EnablePicture();
        };
        btnBitMapOpen->OnClick = [this](TObject*) { OpenPicture(); };
        chxBmpAutoSize->OnClick = [this](TObject*) { AutoSizeClick(); };
        btnBitMapSize->OnClick = [this](TObject*) { AdjustPicture(); };
        btnFontAdd->OnClick = [this](TObject*) { FontAdd(); };
        btnFontChange->OnClick = [this](TObject*) { FontChange(); };
        btnFontDelete->OnClick = [this](TObject*) { FontDelete(); };
        btnFontColor->OnClick = [this](TObject*) { FontColor(); };
        // Nothing is written unless the whole check passes; otherwise the dialog stays open on the
        // field at fault. The answer 13 is set before closing because Execute returns wReturn as
        // soon as the modal run ends.
        btnOK->OnClick = [this](TObject*) {
            if (!Check())
                return;
            WriteBack();
            F->wReturn = 13;
            F->SetModalResult(mrOk);
            F->Close();
        };
        // The working values are simply not written back, so the layout keeps its page, fonts and
        // bands. The answer is 3, the same as for closing the window in another way.
        btnCancel->OnClick = [this](TObject*) {
            F->wReturn = 3;
            F->SetModalResult(mrCancel);
            F->Close();
        };
    }

    // The legend box sits in the blank of the group's caption.
    void PlaceLegend()
    {
        // Leaves a gap in the caption and lays the 17 px box over it. With a wide character of up
        // to 17 px the gap gets an extra half space. For example, with 16 px characters, the 12 of
        // the prefix take 192 and a gap of 24 leaves 7 over, so the box starts 195 px after the
        // title's left edge.
        const QFontMetrics fm(grpBands->font());
        const int wide = fm.horizontalAdvance(QStringLiteral("Ｗ"));
        const bool narrow = wide <= 17;
        const QString blank = narrow ? QStringLiteral("　 ") : QStringLiteral("　");
        const QString prefix = QStringLiteral("印刷明細行（印刷する行に");
        grpBands->setTitle(prefix + blank + QStringLiteral("印)"));
        QStyleOptionGroupBox opt;
        opt.initFrom(grpBands);
        opt.text = grpBands->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        // The style says where it draws the title, so the position holds for whatever style and
        // font are in use. It has to be asked after the new title is set.
        const QRect title = grpBands->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, grpBands);
        const int left = title.left() + fm.horizontalAdvance(prefix) + (fm.horizontalAdvance(blank) - 17) / 2;
        chxDummy->SetBounds(left, title.top() + std::max(0, (title.height() - 17) / 2), 17, 17);
        chxDummy->raise();
    }
};

// Applies to all forms of this class from now on, until it is set again. An empty function brings
// back the built-in dialog; this holds for the three setters below too.
void TFMQBAPDesignForm::SetShowModalFunc(TShowModalFunc Func) { FormModalFunc() = std::move(Func); }
void TFMQBAPDesignForm::SetPictureFunc(TPictureFunc Func) { PictureFunc() = std::move(Func); }
void TFMQBAPDesignForm::SetFontFunc(TFontFunc Func) { FontFunc() = std::move(Func); }
void TFMQBAPDesignForm::SetColorFunc(TColorFunc Func) { ColorFunc() = std::move(Func); }

// TImpl takes the form's address before the body runs and must only store it at that point. Build
// comes before DoCreate, so whatever DoCreate sets off finds the controls in place.
TFMQBAPDesignForm::TFMQBAPDesignForm(TComponent* AOwner) : TFMWGPR_031(AOwner), D(std::make_unique<TImpl>(this))
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPDesignForm"));
    SetCaption(QStringLiteral("フォーム設定"));
    SetClientSize(720, 487);
    D->Build();
    DoCreate();
}

TFMQBAPDesignForm::~TFMQBAPDesignForm() { DoDestroy(); }

// Returns 13 when the settings were written and 3 otherwise. The 3 is set in advance, so closing
// the window without a button counts as cancelled, and a null design form returns at once without
// showing anything. The design form must stay alive while the dialog runs, since all values are
// read from and written to it.
Word TFMQBAPDesignForm::Execute(TFmQBDMDesignForm* LK_DMDesignForm)
{
    wReturn = 3;
    F_DM = LK_DMDesignForm;
    if (!F_DM)
        return wReturn;
    if (FormModalFunc())
        FormModalFunc()(this);
    else
        ShowModal();
    return wReturn;
}

// Prepares what depends on the layout's mode and the final font before Fill runs on activation:
// the seventh font column has to exist before the font rows are shown, and the legend box is
// placed by measuring the caption.
void TFMQBAPDesignForm::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    if (F_DM && F_DM->IsVrmMode) {
        D->sgrFont->SetColCount(7);
        D->SetFontWidths();
    }
    D->PlaceLegend();
    D->pgcMain->SetActivePage(D->tbsPaper);
}

void TFMQBAPDesignForm::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    if (D->Loaded || !F_DM)
        return;
    // A window is activated again whenever it gets the focus back, for instance after a message or
    // the font dialog. Filling it a second time would overwrite what the user has changed so far.
    D->Loaded = true;
    D->Fill();
}

// The tests run from the special to the general: F6 for the next page, then the grids, the ends of
// a page, single fields with a target of their own, lists, and last the inherited handling. A
// branch that has dealt with a key sets Key to 0, so no later stage acts on it.
void TFMQBAPDesignForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_F6 && Shift.Empty()) {
        // F6 is the last key when the field is left: a field gone back to
        // with F1 keeps what was changed in it.
        Key = 0;
        SetLastKey(VK_F6);
        // The remainder makes the pages a ring: with three pages the index goes from 0 to 1 to 2
        // and back to 0.
        const int next = (D->pgcMain->ActivePage()->PageIndex() + 1) % D->pgcMain->PageCount();
        D->ShowPage(D->pgcMain->Pages(next));
        return;
    }
    // Inside the grids the controllers take the row keys, Enter and F1.
    QWidget* f = focusWidget();
    for (TObj_GridControl* g : {D->GridControl_Band.get(), D->GridControl_Font.get()}) {
        if (!g->IsInGrid(f) || !Shift.Empty())
            continue;
        if (Key == VK_RETURN) {
            // Recorded before the key is passed on, because the move it causes runs exit handlers
            // that look at the last key. An F1 left over from before would make them undo the
            // entry.
            SetLastKey(VK_RETURN);
            Key = 0;
            char16_t k = 13;
            g->GridKeyPress(k);
            return;
        }
        if (Key == VK_F1)
            SetLastKey(VK_F1);
        // The controller sets Key to 0 when it has used the key. Otherwise the key goes on to the
        // tests below, so keys the grid does not know still work for the form.
        g->GridKeyDown(Key, Shift);
        if (Key == 0)
            return;
    }
    // The ends of a page lead to the next and the previous page.
    const bool enter = Key == VK_RETURN && Shift.Empty(), back = Key == VK_F1 && Shift.Empty();
    TssTabSheet* to = nullptr;
    if (enter && f == D->edtFootHeight)
        to = D->tbsFont;
    else if (back && D->pgcMain->ActivePage() == D->tbsPrint && f == D->FirstOfPrintPage())
        to = D->tbsFont;
    if (to) {
        auto* e = dynamic_cast<TssEdit*>(f);
        // The value is checked before the page changes, while the field can still be corrected in
        // view. Left to the exit handler, the page would already have moved on.
        if (e && (DD::EditBlank(e) || !D->Validate(e))) {
            // An invalid value: the old one back, the focus stays.
            e->SetText(D->OldValue);
            Key = 0;
            return;
        }
        Key = 0;
        // Marks the field as left backwards, so its exit handler puts the old text back; with
        // Enter the value is taken over.
        if (back)
            SetLastKey(VK_F1);
        D->ShowPage(to);
        return;
    }
    if (enter && f == D->chxHikaeWithSofu) {
        Key = 0;
        D->btnOK->SetFocus();
        return;
    }
    // The paper size is the first control of the first page, so F1 has nowhere to go back to and
    // is swallowed.
    if (Key == VK_F1 && Shift.Empty() && focusWidget() == D->cbxPaperSize) {
        Key = 0;
        return;
    }
    // Enter in the number of detail rows, and F1 in the footer height, go to
    // the first row of the band grid.
    const bool toBands = (Key == VK_RETURN && focusWidget() == D->edtCntLines)
                         || (Key == VK_F1 && focusWidget() == D->edtFootHeight && D->edtCntLines->isEnabled());
    if (toBands && Shift.Empty() && D->sgrDspBand->isEnabled()) {
        if (Key == VK_F1)
            SetLastKey(VK_F1);
        Key = 0;
        // The last key is set before this call, since leaving the field runs its exit handler:
        // after Enter in the row count the grid is rebuilt for the new count before its first row
        // is entered.
        D->GoToRow(D->GridControl_Band.get(), 1, D->sgrDspBand->FixedRows());
        return;
    }
    if (DD::ComboKey(focusWidget(), Key, Shift))
        return;
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

// Finds a control by its component name. The result is null for an unknown name and also for a
// component that is not a widget.
QWidget* TFMQBAPDesignForm::Control(const QString& Name) const
{
    return dynamic_cast<QWidget*>(FindComponent(Name));
}
