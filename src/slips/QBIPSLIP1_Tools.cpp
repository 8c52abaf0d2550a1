// The sales slip screen: the two line display sizes and the one-line
// header, the ledger and deposit-warehouse tool buttons, and the underline
// of the slip outline's linked part.
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPRCVBase.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "slips/QBIPAZUSOKO.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QFontMetrics>
#include <cmath>
#include <memory>

namespace {

// A height of 20 in the recorded layout becomes 15 at this ratio. Every size other than
// SLIP_DISP_12 uses 1.0, which gives the recorded values back.
constexpr double kScale12 = 9.0 / 12.0;

double ScaleOf(TSlip_MeisaiDisp Size)
{
    return Size == SLIP_DISP_12 ? kScale12 : 1.0;
}

// Rounds to the nearest whole pixel, halves away from zero: 22 at 0.75 is 16.5 and gives 17. A
// small value can round to 0, so callers that need a visible size clamp the result themselves.
int Scaled(int V, double S)
{
    return int(std::lround(V * S));
}

bool IsPanel(QWidget* W)
{
    return dynamic_cast<TPanel*>(W) != nullptr;
}

} // namespace

// ---- the display sizes ---------------------------------------------------------------

void TFMQBIPSLIP1::RecordLayout(QWidget* W, bool Recurse)
{
    // Windows are skipped because their position is not relative to this panel. A panel is added
    // before its own children, so ApplyDisplaySize sets the panel's font first and the fonts of
    // its children after it.
    for (QObject* o : W->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow())
            continue;
        TLayoutSize r;
        r.W = c;
        r.Top = c->y();
        r.Height = c->height();
        const QFont f = c->font();
        // Qt reports a point size of -1 for a font that was set in pixels. The unit is kept with
        // the number so that the same kind of size is written back later.
        r.FontPx = f.pointSizeF() <= 0;
        r.FontSize = r.FontPx ? f.pixelSize() : f.pointSizeF();
        // A control with a font of its own is scaled itself; the others
        // follow their panel. Combo boxes always take the scaled size.
        r.OwnFont = c->testAttribute(Qt::WA_SetFont) || dynamic_cast<TssComboBox*>(c) != nullptr || IsPanel(c);
        FLayout.push_back(r);
        // The era date lays its own parts out for its height and font.
        if (Recurse && IsPanel(c) && !dynamic_cast<TaaInputDate*>(c))
            RecordLayout(c, true);
    }
}

// Takes the unscaled layout once; later calls return at the flag. It has to run before anything is
// resized, because all scaling starts from these numbers. That is also why switching back and
// forth adds up no rounding error.
void TFMQBIPSLIP1::SaveLayoutSizes()
{
    if (FLayoutSaved)
        return;
    FLayoutSaved = true;
    FLayout.clear();
    FHeadH = pnlMeisaiHead->height();
    FFootH = pnlFooter->height();
    FHead2H = pnlHead2->height();
    FLineH = sgrMeisai->DefaultRowHeight();
    FGridTop = sgrMeisai->y();
    FFormH = pnlForm->height();
    FGuideH = GuidePanelHeight();
    FGuideNoMsgH = GuidePanelHeightWithoutMessage();
    // The panels themselves: their fonts scale, their places follow the
    // display size (RelayoutPanels).
    for (QWidget* p : {static_cast<QWidget*>(pnlMeisaiHead), static_cast<QWidget*>(pnlHead2),
                       static_cast<QWidget*>(pnlMeisaiALL), static_cast<QWidget*>(pnlFooter),
                       static_cast<QWidget*>(pnlLine)}) {
        TLayoutSize r;
        r.W = p;
        // The negative Top makes ApplyDisplaySize pass over this entry's geometry and scale only
        // its font.
        r.Top = -1; // placed by RelayoutPanels
        const QFont f = p->font();
        r.FontPx = f.pointSizeF() <= 0;
        r.FontSize = r.FontPx ? f.pixelSize() : f.pointSizeF();
        r.OwnFont = true;
        FLayout.push_back(r);
    }
    // The due-date selector belongs to the header's layout while the sizes
    // are recorded.
    RecordLayout(pnlMeisaiHead, true);
    RecordLayout(pnlHead2, true);
    RecordLayout(pnlMeisaiALL, true);
    RecordLayout(pnlFooter, true);
    RecordLayout(pnlLine, true);
}

int TFMQBIPSLIP1::RecordedHeight(QWidget* W) const
{
    for (const TLayoutSize& r : FLayout)
        if (r.W == W)
            return r.Height;
    return W ? W->height() : 0;
}

// Computes each size from the recorded layout, not from the current one. A control recorded at top
// 40 and height 22 goes to 30 and 17 for twelve lines, and back to exactly 40 and 22 for the other
// size. The controls inside the panels come first, then the grid rows, then the panels themselves
// through ShowHeaderPanel.
void TFMQBIPSLIP1::ApplyDisplaySize(TSlip_MeisaiDisp Size, bool HeaderShown)
{
    SaveLayoutSizes();
    const double s = ScaleOf(Size);
    // Painting is held back until the panels have their final places, so the half-scaled stages in
    // between do not show.
    setUpdatesEnabled(false);
    for (const TLayoutSize& r : FLayout) {
        if (!r.W)
            continue;
        // Top and height scale; left and width stay.
        if (r.Top >= 0 && r.W != sgrMeisai)
            r.W->setGeometry(r.W->x(), Scaled(r.Top, s), r.W->width(), std::max(1, Scaled(r.Height, s)));
        // Pixel fonts stay whole numbers while point fonts may be fractional: 11 pixels become 8,
        // 9 points become 6.75. The lower limit of 1 is there because Qt does not accept a size of
        // 0.
        if (r.OwnFont && r.FontSize > 0) {
            QFont f = r.W->font();
            if (r.FontPx)
                f.setPixelSize(std::max(1, Scaled(int(r.FontSize), s)));
            else
                f.setPointSizeF(std::max(1.0, r.FontSize * s));
            r.W->setFont(f);
        }
    }
    // The grid's rows take the height of the line panel.
    const int lineH = std::max(1, Scaled(FLineH, s));
    sgrMeisai->SetDefaultRowHeight(lineH);
    pnlLine->resize(pnlLine->width(), lineH);
    // Must be set before ShowHeaderPanel is called, since RelayoutPanels takes its scale from this
    // field.
    FMeisaiDispCnt = Size;
    // The twelve lines do without the guide message; its height goes to
    // the lines.
    const bool guide = Size != SLIP_DISP_12;
    SetGuideMessageShown(guide);
    // With guide heights of 60 and 40, the form grows by 20 while the message is hidden and
    // returns to FFormH when it is shown. This comes before ShowHeaderPanel because RelayoutPanels
    // divides up the form's current height.
    pnlForm->resize(pnlForm->width(), FFormH + (guide ? 0 : FGuideH - FGuideNoMsgH));
    ShowHeaderPanel(HeaderShown);
    setUpdatesEnabled(true);
    GridCtrl->RefreshAll();
}

// Stacks the header from the top, sets the footer against the bottom and gives the lines what is
// left. Example at full size with a form of 600, a header of 120 and a footer of 80: the lines
// start at 124, the footer at 518, and the lines get 600 - 2 - 80 - 4 - 124 = 390, ending one gap
// above the footer.
void TFMQBIPSLIP1::RelayoutPanels()
{
    const double s = ScaleOf(FMeisaiDispCnt);
    const int left = pnlMeisaiHead->x();
    const int width = pnlMeisaiHead->width();
    const int gap = Scaled(4, s);
    const int formH = pnlForm->height();
    int y = 0;
    // The one-line header takes the top only while the full one is hidden. With a recorded height
    // of 32 at the twelve-line size it is 24 high, and the lines start at 27.
    if (!IsDispHeaderPanel) {
        pnlHead2->setGeometry(left, 0, width, std::max(1, Scaled(FHead2H, s)));
        y = pnlHead2->height() + gap;
    }
    // A hidden header and footer are 0 high but stay in the entry order:
    // entering one of their fields brings them back.
    const int headH = IsDispHeaderPanel ? Scaled(FHeadH, s) : 0;
    pnlMeisaiHead->setGeometry(left, y, width, headH);
    if (headH > 0)
        y += headH + gap;
    const int footH = IsDispHeaderPanel ? Scaled(FFootH, s) : 0;
    pnlFooter->setGeometry(left, formH - footH - 2, width, footH);
    const int linesH = std::max(40, formH - 2 - footH - (footH > 0 ? gap : 0) - y);
    pnlMeisaiALL->setGeometry(left, y, width, linesH);
    const int gridTop = Scaled(FGridTop, s);
    sgrMeisai->SetBounds(sgrMeisai->x(), gridTop, sgrMeisai->width(), std::max(20, linesH - gridTop));
}

// Switches between the full header with footer and the one-line header. The flag is set before
// RelayoutPanels, which reads it to decide which panels get a height.
void TFMQBIPSLIP1::ShowHeaderPanel(bool Shown)
{
    SaveLayoutSizes();
    IsDispHeaderPanel = Shown;
    pnlHead2->setVisible(!Shown);
    RelayoutPanels();
    // The selector is shown only with the full header, and only while the due-date label has a
    // text.
    cbxYoteiT->setVisible(Shown && !lblBilYoteiYMD->Caption().isEmpty());
    // The line area has just changed its height, so the current row may have left the view. With
    // top row 0, four visible rows and current row 6, the top row becomes 3 and rows 3 to 6 show.
    // In display mode the scroll position is left alone.
    if (DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp) {
        const int row = CurrentRow();
        const int visible = std::max(1, sgrMeisai->VisibleRowCount());
        if (row < sgrMeisai->TopRow())
            sgrMeisai->SetTopRow(row);
        else if (row >= sgrMeisai->TopRow() + visible)
            sgrMeisai->SetTopRow(std::max(0, row - visible + 1));
    }
    if (pnlLine->isVisible() && CurrentRow() >= 0) {
        // The line panel lies on the form: it follows its cell.
        const TRect r = sgrMeisai->CellRect(1, CurrentRow());
        const QPoint at = sgrMeisai->mapTo(this, QPoint(r.Left, r.Top) + sgrMeisai->ClientOrigin());
        pnlLine->setGeometry(at.x(), at.y(), std::max(0, r.Width()), std::max(0, r.Height()));
    }
}

void TFMQBIPSLIP1::ToggleDisplaySize()
{
    // The field being edited is checked and left first; a click is no
    // Enter, so the field does not move the focus on.
    SetLastKey(0);
    edtNo->SetFocus();
    // If the focus did not arrive, the field being left has kept it, and the display size stays as
    // it is.
    if (!edtNo->hasFocus())
        return;
    if (FMeisaiDispCnt == SLIP_DISP_12) {
        ApplyDisplaySize(SLIP_DISP_4, true);
    } else {
        // Clears a header fixed by ToggleHeaderInLines, so that entering the lines may hide it
        // again.
        FixDispHeader = false;
        ApplyDisplaySize(SLIP_DISP_12, false);
    }
    if (!DMQBPRMSlip || DMQBPRMSlip->Mode == SMode_Disp) {
        SetViewFunctionKeys();
        edtNo->SetFocus();
        return;
    }
    // The focus was parked on edtNo above. It goes back to the current line when lines are being
    // edited, otherwise to a header field.
    if (GridCtrl->EditMode()) {
        sgrMeisai->SetFocus();
        GridCtrl->SetCellPos(1, CurrentRow());
    } else {
        FocusControl(NextInputItem(edtClssCD));
    }
    SetEntryFunctionKeys();
}

void TFMQBIPSLIP1::ToggleHeaderInLines()
{
    // Has to be read before the focus moves to edtNo, or the field the user came from would be
    // lost.
    QWidget* before = ActiveField();
    edtNo->SetFocus();
    if (!edtNo->hasFocus())
        return;
    const bool show = !IsDispHeaderPanel;
    ShowHeaderPanel(show);
    // A header shown this way stays when the lines are entered again.
    FixDispHeader = show;
    // PreControl changes only when the user came from the line panel; from any other field it
    // keeps its value.
    if (before && pnlLine->isAncestorOf(before))
        PreControl = dynamic_cast<TWinControl*>(before);
    // FixDispHeader must already be set here: the enter handler of the lines tests it and, at
    // twelve lines, would otherwise hide the header that was just shown.
    sgrMeisai->SetFocus();
    GridCtrl->SetCellPos(1, CurrentRow());
    SetEntryFunctionKeys();
}

// ---- tool buttons ----------------------------------------------------------------------

void TFMQBIPSLIP1::LedgerClick()
{
    if (!DMQBPRMSlip || Slip_Rec.CSTM_CD <= 0)
        return;
    // In these cases the ledger is opened for the slip's own customer. With customer 120 billed to
    // 100, they give 120 and the others give 100; with no billing customer both give 120.
    const bool cashOrPeer = TLK_EXEINFO.PcRole == 1 || Slip_Rec.KND_DENPYO_INP == 1;
    // A customer without a billing customer of its own bills itself.
    const int cstm = cashOrPeer || Slip_Rec.BIL_CSTM_CD <= 0 ? Slip_Rec.CSTM_CD : Slip_Rec.BIL_CSTM_CD;
    const QString section = QStringLiteral("TFMQBCFMOTOSLIP");
    // The stored kind is adjusted and written back before the ledger opens.
    WriteSystemIni(section, QStringLiteral("Kind"),
                   LedgerKindFor(ReadSystemIni(section, QStringLiteral("Kind")), cashOrPeer));
    // Stays 0 when the month information is not loaded or the slip date belongs to no processing
    // index.
    int procYm = 0;
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->DateToProcIdx(Slip_Rec.TRD_YMD);
        if (idx >= 0)
            procYm = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
    }
    QBShowPartnerLedger(this, true, QStringLiteral("URIAGE"), cstm, Slip_Rec.BIL_CSTM_CD, procYm,
                        cashOrPeer ? QStringLiteral("取引明細表") : QStringLiteral("元帳"));
}

// In display mode the stored warehouse is only shown and nothing is written to the slip. In entry
// mode the dialog may change code and name, which are copied into Slip_Rec when it is confirmed.
void TFMQBIPSLIP1::DepositWarehouseClick()
{
    if (!DMQBPRMSlip)
        return;
    const bool disp = DMQBPRMSlip->Mode == SMode_Disp;
    if (disp) {
        int code = Slip_Rec.DSP_AZU_SOKO_CD;
        if (code <= 0)
            return;
        QString name = FixedToStr(Slip_Rec.AZU_SOKO_NM);
        // A hook, when set, takes the place of the dialog. Its second argument is false for
        // showing and true for input.
        if (QBIPSLIP1Hooks().DepositWarehouse) {
            QBIPSLIP1Hooks().DepositWarehouse(this, false, code, name);
        } else {
            std::unique_ptr<TFMQBIPAZUSOKO> w(new TFMQBIPAZUSOKO(this));
            w->Execute_Comfirm(QStringLiteral("T"), code, name);
        }
        return;
    }
    // Stops input only; the display branch above has already returned, so a minus slip can still
    // show its warehouse.
    if (IsMinusSlip())
        return;
    QWidget* back = ActiveField();
    int code = Slip_Rec.AZU_SOKO_CD;
    QString name = FixedToStr(Slip_Rec.AZU_SOKO_NM);
    int r = 0;
    DMQBPRMSlip->CloseDataSets();
    if (QBIPSLIP1Hooks().DepositWarehouse) {
        r = QBIPSLIP1Hooks().DepositWarehouse(this, true, code, name);
    } else {
        std::unique_ptr<TFMQBIPAZUSOKO> w(new TFMQBIPAZUSOKO(this));
        r = w->Execute_Input(QStringLiteral("T"), code, name);
    }
    // Any other result leaves Slip_Rec untouched, even if the local code and name were changed.
    if (r == 13) {
        Slip_Rec.AZU_SOKO_CD = code;
        StrToFixed(Slip_Rec.AZU_SOKO_NM, 24, name);
        // Follows the code: a chosen warehouse gives 2, a cleared one (code 0) gives 0. It is set
        // before the defaults, the display and the field states are worked out again from the
        // record.
        Slip_Rec.WK_KND_SOKO_AZU = code != 0 ? 2 : 0;
        ApplySlipDefaults();
        DispSlip();
        EnableFields();
    }
    // Tested after EnableFields, which may have disabled the field the user came from.
    if (back && back->isVisible() && back->isEnabled())
        FocusControl(back);
    SetEntryFunctionKeys();
}

// ---- the slip outline's underline --------------------------------------------------------

bool TFMQBIPSLIP1::OtlnUnderLineWanted() const
{
    if (!DMQBPRMSlip)
        return false;
    TDMQBPRMSLIP* M = DMQBPRMSlip;
    if (M->CtrlInteger(QStringLiteral("RENDO_START_YMD")) == 0 || M->CtrlInteger(QStringLiteral("KND_RENDO_OTLN")) == 1)
        return false;
    // The kind of slip selects which setting counts, so the answer can differ from slip to slip.
    // The underline is wanted only when that setting is 3.
    const QString key = Slip_Rec.KND_DENPYO_INP == 1 ? QStringLiteral("KND_UR_CAS_SLIP") : QStringLiteral("KND_UR_URK_SLIP");
    return M->CtrlInteger(key) == 3;
}

void TFMQBIPSLIP1::UpdateOtlnUnderLine()
{
    // The first 40 display columns of the outline (padded with blanks) go
    // to the accounting link's ledger outline.
    QString part = CopyByWidth(edtOTLN->AsString(), 1, 40);
    // A part with a byte length of 12 gets 28 blanks, so the line marks the full linked width even
    // when the outline is short.
    part += QString(std::max(0, 40 - ByteLength(part)), QLatin1Char(' '));
    const QFontMetrics fm(edtOTLN->font());
    const int w = std::min(edtOTLN->width() - 4, fm.horizontalAdvance(part));
    // The position is in the coordinates of the field's parent, so the underline has to be a child
    // of that same parent. It is 2 pixels high and lies just inside the field's lower edge;
    // raising it keeps the field from covering it.
    pnlOtlnUnderLine->setGeometry(edtOTLN->x() + 3, edtOTLN->y() + edtOTLN->height() - 4, std::max(1, w), 2);
    pnlOtlnUnderLine->raise();
}

// To be called once, after the handlers of edtOTLN and pnlLine are in place: those are captured
// and called from the new ones, and a second call would wrap them again and create another
// underline. The enter handlers of the footer, the header and the lines panel are replaced, not
// chained.
void TFMQBIPSLIP1::BindToolEvents()
{
    pnlOtlnUnderLine = new TPanel(this, pnlFooter);
    pnlOtlnUnderLine->SetName(QStringLiteral("pnlOtlnUnderLine"));
    pnlOtlnUnderLine->SetBevelOuter(TPanelBevel::bvNone);
    pnlOtlnUnderLine->SetCaption(QString());
    pnlOtlnUnderLine->setAutoFillBackground(true);
    pnlOtlnUnderLine->setStyleSheet(QStringLiteral("background-color: #0000ff;"));
    // Clicks on the underline reach the edit field beneath it.
    pnlOtlnUnderLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    pnlOtlnUnderLine->SetTabStop(false);
    pnlOtlnUnderLine->hide();
    const TNotifyEvent otlnEnter = edtOTLN->OnEnter;
    edtOTLN->OnEnter = [this, otlnEnter](TObject* S) {
        if (otlnEnter)
            otlnEnter(S);
        // Asked on each entry because the slip kind may have changed. The earlier handler has run
        // by now, so the note is added to whatever guide message is current.
        if (OtlnUnderLineWanted()) {
            UpdateOtlnUnderLine();
            pnlOtlnUnderLine->show();
            DspGuideMessage(GuideMessage() + QStringLiteral("(下線部分の文字がＫＷ元帳摘要に連動されます。)"));
        } else {
            pnlOtlnUnderLine->hide();
        }
    };
    const TNotifyEvent otlnExit = edtOTLN->OnExit;
    edtOTLN->OnExit = [this, otlnExit](TObject* S) {
        pnlOtlnUnderLine->hide();
        if (otlnExit)
            otlnExit(S);
    };
    // Changes made while the underline is hidden need no work, since entering the field places it
    // anew.
    QObject::connect(edtOTLN, &QLineEdit::textChanged, this, [this] {
        if (pnlOtlnUnderLine->isVisible())
            UpdateOtlnUnderLine();
    });

    // Panel entry: the footer and the header bring the full header back;
    // the lines hide it in the 12-line size unless the user fixed it.
    auto showFull = [this] {
        if (!IsDispHeaderPanel)
            ShowHeaderPanel(true);
    };
    // Empty lines are dropped before the header returns, so the scrolling in ShowHeaderPanel works
    // on the remaining lines.
    pnlFooter->OnEnter = [this, showFull](TObject*) {
        if (IsUseGoodsDict && DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp)
            DropEmptyDictLines();
        showFull();
    };
    pnlMeisaiHead->OnEnter = [showFull](TObject*) { showFull(); };
    auto linesEnter = [this](TObject*) {
        // Outside line editing, or at the larger size, the header stays as it is.
        if (IsDispHeaderPanel && !FixDispHeader && FMeisaiDispCnt == SLIP_DISP_12 && GridCtrl->EditMode())
            ShowHeaderPanel(false);
    };
    pnlMeisaiALL->OnEnter = linesEnter;
    const TNotifyEvent lineEnter = pnlLine->OnEnter;
    pnlLine->OnEnter = [linesEnter, lineEnter](TObject* S) {
        if (lineEnter)
            lineEnter(S);
        linesEnter(S);
    };
    // The one-line header's labels lead to their fields.
    auto toField = [this](QWidget* W) {
        // A header of height 0 still counts as visible in Qt, so this test does not block its
        // fields while the one-line header is shown. In display mode the labels do nothing.
        if (W->isEnabled() && W->isVisible() && DMQBPRMSlip && DMQBPRMSlip->Mode != SMode_Disp)
            FocusControl(W);
    };
    lblCstmNM->OnClick = [toField, this](TObject*) { toField(edtCstmCD); };
    lblSlipNo->OnClick = [toField, this](TObject*) { toField(edtSlipNo); };
    lblTrdYMD->OnClick = [toField, this](TObject*) { toField(ipdYMD); };

    if (btnTb1)
        btnTb1->OnClick = [this](TObject*) { LedgerClick(); };
    if (btnTb3)
        btnTb3->OnClick = [this](TObject*) { DepositWarehouseClick(); };
    if (btnTb7)
        btnTb7->OnClick = [this](TObject*) { ToggleDisplaySize(); };
}
