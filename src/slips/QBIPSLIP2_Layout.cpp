// Layout of the purchase slip screen: the normal and enlarged line area
// (every control scaled by n / 12), the painted rows of the grid under the
// line editor, the row click and the row menu of the mouse, the info panels of the footer and the slip memo's
// underline of the accounting link.
#include "slips/QBIPSLIP2.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QPainter>


namespace {

constexpr int kDesignHeadH = 140, kDesignHead2H = 26, kDesignLineH = 45, kDesignFootH = 110, kDesignMidasiH = 36;
constexpr TColor kOddRowColor = TColor(0xF7F7F7);

int Sire2FontSize(const QFont& F) { return F.pointSize() > 0 ? F.pointSize() : 0; }

QString Sire2Kazei(int K)
{
    switch (K) {
    case 1: return QStringLiteral("課税");
    case 0: return QStringLiteral("非課税");
    case 2: return QStringLiteral("不課税");
    default: return {};
    }
}

} // namespace

// ---- n / 12 layout -----------------------------------------------------------------

void TFMQBIPSLIP2::RememberLayout()
{
    // Each panel's own record, then depth first every control inside it;
    // composite controls (the date) keep their own inner layout.
    std::function<void(QWidget*, QList<TGeom>&, bool)> add = [&](QWidget* W, QList<TGeom>& List, bool Top) {
        TGeom g;
        g.W = W;
        g.Top = Top ? 0 : W->y();
        g.Height = Top ? 0 : W->height();
        g.FontSize = Sire2FontSize(W->font());
        g.FontPixels = g.FontSize > 0 ? 0 : std::max(0, W->font().pixelSize());
        g.OwnFont = Top || W->testAttribute(Qt::WA_SetFont);
        List << g;
        if (!Top && !dynamic_cast<TPanel*>(W))
            return;
        for (QObject* o : W->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && c != shpOTLNLine)
                add(c, List, false);
    };
    FHeaderSizeList.clear();
    FHeaderSizeList2.clear();
    FMeisaiSizeList.clear();
    FFooterSizeList.clear();
    add(pnlHeadSlip, FHeaderSizeList, true);
    add(pnlHead2, FHeaderSizeList2, true);
    add(pnlLine, FMeisaiSizeList, true);
    add(pnlMidasi, FMeisaiSizeList, true);
    add(pnlFooter, FFooterSizeList, true);
    FLayoutRemembered = true;
}

void TFMQBIPSLIP2::ApplyLayout(int N)
{
    if (!FLayoutRemembered)
        RememberLayout();
    N = std::clamp(N, 1, 12);
    setUpdatesEnabled(false);
    for (QList<TGeom>* list : {&FHeaderSizeList, &FHeaderSizeList2, &FMeisaiSizeList, &FFooterSizeList})
        for (const TGeom& g : *list) {
            if (!g.W)
                continue;
            if (g.Height > 0)
                g.W->setGeometry(g.W->x(), g.Top * N / 12, g.W->width(), std::max(1, g.Height * N / 12));
            if (g.OwnFont && (g.FontSize > 0 || g.FontPixels > 0)) {
                QFont f = g.W->font();
                if (g.FontSize > 0)
                    f.setPointSize(std::max(1, g.FontSize * N / 12));
                else
                    f.setPixelSize(std::max(1, g.FontPixels * N / 12));
                g.W->setFont(f);
            }
        }
    FHeadH = kDesignHeadH * N / 12;
    FHead2H = kDesignHead2H * N / 12;
    FFootH = kDesignFootH * N / 12;
    FMidasiH = kDesignMidasiH * N / 12;
    // The grid rows take the height of the line editor.
    FLineH = std::max(1, kDesignLineH * N / 12);
    sgrMeisai->SetDefaultRowHeight(FLineH);
    FMeisaiDispCnt = N == 12 ? SLIP_DISP_4 : SLIP_DISP_12;
    // The enlarged layout does without the guide message; the slip below
    // the title line takes its height.
    SetGuideMessageShown(N == 12);
    setUpdatesEnabled(true);
    FormResize(this);
}

// ---- the grid ------------------------------------------------------------------------

void TFMQBIPSLIP2::DrawGridCell(int ACol, int ARow, const TRect& Rect)
{
    TCanvas& cv = sgrMeisai->Canvas();
    cv.Brush.Color = ARow % 2 == 1 ? kOddRowColor : clWhite;
    cv.FillRect(Rect);
    cv.Font.Color = clWindowText;
    cv.Font.Style = TFontStyles();
    const QFont lineFont = edtGoodsNM->font();
    if (Sire2FontSize(lineFont) > 0)
        cv.Font.SetSize(Sire2FontSize(lineFont));
    else if (lineFont.pixelSize() > 0)
        cv.Font.SetHeight(-lineFont.pixelSize());
    if (ACol == 0) {
        DrawLineNumber(cv, ARow, Rect, 3);
        return;
    }
    if (!DMQBPRMSlip || ARow < 0 || ARow >= Calc.MList->Count())
        return;
    const TMeisai_Rec L = MeisaiList_Get(Calc.MList, ARow);
    const bool goods = Slip_Rec.KND_MEISAI_INP == 1;
    const bool rev = Calc.IsReversalSlip();
    // Each value in the place of its field of the line editor.
    auto at = [&](QWidget* Field, const QString& Text, bool Right, TColor Color = clWindowText) {
        if (Text.isEmpty())
            return;
        const QRect g = Field->geometry();
        const TRect cell{Rect.Left + g.x(), Rect.Top + g.y(), Rect.Left + g.x() + g.width(), Rect.Top + g.y() + g.height()};
        cv.Font.Color = Color;
        const int x = Right ? cell.Right - cv.TextWidth(Text) - 3 : cell.Left + 2;
        cv.TextRect(cell, x, cell.Top + 2, Text);
    };
    // The reverse-charge mark: red, two points smaller than the line and set
    // tighter, so that it fits the place of the price mark.
    auto reverseMark = [&] {
        const QString text = QStringLiteral("外税(特定課税)");
        const QRect g = lblPrcMark->geometry();
        const TRect cell{Rect.Left + g.x(), Rect.Top + g.y(), Rect.Left + g.x() + g.width(), Rect.Top + g.y() + g.height()};
        QPainter* p = cv.Painter();
        if (!p)
            return;
        TFont small = cv.Font;
        small.SetSize(std::max(1, cv.Font.Size() - 2));
        QFont f = small.ToQFont();
        f.setLetterSpacing(QFont::AbsoluteSpacing, -1);
        const QFontMetrics fm(f);
        p->save();
        p->setClipRect(cell.ToQRect(), Qt::IntersectClip);
        p->setFont(f);
        p->setPen(ColorToQColor(clRed));
        p->drawText(cell.Right - fm.horizontalAdvance(text) - 3, cell.Top + 2 + fm.ascent(), text);
        p->restore();
    };
    const TColor numColor = rev ? clRed : clWindowText;
    const TSire2TradeKind* t = Calc.Trade(L.TRADE_SEQ);
    at(cbxTrade, t ? t->TRADE_SNM : DMQBPRMSlip->GetTradeSNM(L.TRADE_SEQ), false);
    at(cbxKazei, Sire2Kazei(L.KND_KAZEI), false);
    const bool reverse = Calc.IsReverseCharge(L);
    const bool taxedRate = Calc.IsTaxable(L) && L.CMTX_RIT < Currency(99.9);
    const QString rate = taxedRate ? FormatFloat(QStringLiteral("#,0.0"), L.CMTX_RIT.ToDouble()) : QString();
    if (goods) {
        const QString code = FixedToStr(IsDispMode() ? L.INP_GOODS_CD : L.GOODS_CD);
        at(edtGoodsCD, code, false, code == QB_DELETED_GOODS_CD ? clRed : clWindowText);
        at(edtGoodsNM, FixedToStr(L.GOODS_NM), false);
        at(edtGoodsType, FixedToStr(L.GOODS_TYPE), false);
        at(edtUnit, FixedToStr(L.GOODS_UNIT), false);
        if (reverse)
            reverseMark();
        else if (L.KND_CMTX_SHIFT == 2 && L.TRD_PRC1 != Currency())
            at(lblPrcMark, QStringLiteral("内税"), true);
        if (L.TRD_SU != Currency())
            at(edtSuu, GridNumber(L.TRD_SU, L.WKG_SI_SURYO_KETA), true, numColor);
        if (L.TRD_PRC1 != Currency())
            at(edtPrice1, GridNumber(L.TRD_PRC1, L.WKG_SI_PRICE_KETA), true);
        if (!rate.isEmpty())
            at(lblZeiRit, rate + QStringLiteral("%"), true);
    } else {
        if (reverse)
            reverseMark();
        if (!rate.isEmpty())
            at(edtPrice1, rate + QStringLiteral("%   "), true);
    }
    at(edtGak, FormatFloat(QStringLiteral("#,0"), L.TRD_GAK.ToDouble()), true, numColor);
    if (Calc.ShowsLineTax(L, Slip_Rec))
        at(lblZeiGak, FormatFloat(QStringLiteral("#,0"), L.CMTX_GAK.ToDouble()), true, numColor);
    at(edtTekiyo, FixedToStr(L.MEISAI_OTLN), false);
}

void TFMQBIPSLIP2::GridMouseUp(bool RightButton, int X, int Y, const QPoint& Global)
{
    if (!DMQBPRMSlip || IsDispMode() || Calc.IsReversalSlip() || !pnlLine->isEnabled())
        return;
    int col = -1, row = -1;
    sgrMeisai->MouseToCell(X, Y, col, row);
    // Rows up to the new row take the editor; rows below it do nothing.
    if (row < 0 || row > Calc.MList->Count())
        return;
    if (RightButton && col != 0)
        return;
    if (row != CurrentRow() || !pnlLine->isAncestorOf(QApplication::focusWidget())) {
        // The field being edited is checked and stored by leaving it; a
        // click is no Enter, so the field does not move the focus on.
        SetLastKey(0);
        QWidget* before = QApplication::focusWidget();
        DummyPanel()->setFocus();
        if (before && QApplication::focusWidget() == before)
            return;
        GoToGrid(row);
    }
    if (RightButton)
        ShowRowMenu(Global);
}

// ---- info panels -----------------------------------------------------------------------

void TFMQBIPSLIP2::DspInfoPanel()
{
    const bool disp = IsDispMode();
    pnlInfo->setVisible(!disp);
    pnlInfo2->setVisible(disp);
    if (!disp)
        return;
    const TSlip_Rec& S = Slip_Rec;
    auto state = [](TLabel* L, const QString& Text, bool Red) {
        L->SetCaption(Text);
        L->setStyleSheet(Red ? QStringLiteral("color:red;") : QStringLiteral("color:blue;"));
    };
    state(lblInfo_Moto, S.MOTO_SEQ != 0 ? QStringLiteral("印刷済") : QStringLiteral("未印刷"), S.MOTO_SEQ != 0);
    // Only looking at slips: no ledger print state.
    lblInfo_MotoT->setVisible(!IsDisplayOnlyMode());
    lblInfo_Moto->setVisible(!IsDisplayOnlyMode());
    state(lblInfo_KW,
          S.KND_KW_CNV == 2   ? QStringLiteral("計上済")
          : S.KND_KW_CNV == 3 ? QStringLiteral("対象外")
                              : QStringLiteral("未計上"),
          S.KND_KW_CNV == 2);
    QString rno;
    if (S.R_SEQNO > 0 && S.INP_DATE > 0) {
        const QDate d(S.INP_DATE / 10000, S.INP_DATE / 100 % 100, S.INP_DATE % 100);
        rno = QString::asprintf("%9d", S.R_SEQNO) + QStringLiteral("/")
              + (d.isValid() ? FormatWareki(QStringLiteral("eemmdd"), YmdToDate(S.INP_DATE)) : QString());
    }
    lblInfo_RNo->SetCaption(QStringLiteral("R-No.") + rno);
    lblInfo_Inp->SetCaption(QStringLiteral("入力担当 ") + FixedToStr(S.INP_ID));
    lblInfo_CSV->setVisible(S.IS_FROM_CSV == 1);
}

// ---- the slip memo's underline ------------------------------------------------------

bool TFMQBIPSLIP2::MemoLinkOn() const
{
    if (!DMQBPRMSlip)
        return false;
    auto ctrl = [this](const char* Column) { return DMQBPRMSlip->CtrlInteger(QString::fromLatin1(Column)); };
    return ctrl("RENDO_START_YMD") != 0 && ctrl("KND_RENDO_OTLN") != 1
           && ctrl(KindOfSlip() == 5 ? "KND_SI_CAS_SLIP" : "KND_SI_KAK_SLIP") == 3;
}

QString TFMQBIPSLIP2::MemoLinkPart(const QString& Text)
{
    // The accounting link takes 40 bytes of display width; a full-width
    // character that would straddle the end is left out.
    QString out;
    int bytes = 0;
    for (const QChar c : Text) {
        if (c.isLowSurrogate())
            continue;
        const int w = CharByteWidth(c);
        if (bytes + w > 40)
            break;
        out += c;
        bytes += w;
    }
    return out + QString(40 - bytes, QLatin1Char(' '));
}

void TFMQBIPSLIP2::ShowMemoUnderline()
{
    if (!edtOTLN->hasFocus() || !MemoLinkOn()) {
        shpOTLNLine->hide();
        return;
    }
    const QFontMetrics fm(edtOTLN->font());
    const int width = std::min(edtOTLN->width() - 4, fm.horizontalAdvance(MemoLinkPart(edtOTLN->Text())));
    shpOTLNLine->setGeometry(edtOTLN->x() + 2, edtOTLN->y() + edtOTLN->height() - 3, std::max(1, width), 1);
    shpOTLNLine->show();
    shpOTLNLine->raise();
}
