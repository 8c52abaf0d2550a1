/*
 * Prints receipts three to an A4 portrait sheet. The constructor lays out three identical sets of
 * frames and labels, one below the other. Run pads the caller's list to full sheets, applies font
 * and colour and starts the print; SheetCount and FillSheet then read that same list through DM,
 * so it must stay alive and unchanged while printing. The after-print and cancel handlers set two
 * flags, from which Run derives its result.
 */
#include "documents/QBPRRYOSHU.h"

#include "core/QBMasterRecords.h"
#include "documents/QBDLGNowPrinting.h"
#include "documents/TDMQBSTRYOSHU.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "util/ssStrUtils.h"

#include <memory>

namespace {

const char16_t* const kRyoGothic = u"ＭＳ ゴシック";
// PadList stores these in the filler records, and VoidReceipt prints them in place of an amount
// and a date.
const char16_t* const kRyoFillerAmount = u"＊＊＊＊＊＊";
const char16_t* const kRyoFillerDate = u"＊＊＊＊＊＊＊";

} // namespace

TFMQBPRRYOSHU::TFMQBPRRYOSHU(TComponent* AOwner) : TFMQBPRFixedForm(AOwner, 210.0, 297.0)
{
    SetName(QStringLiteral("FMQBPRRYOSHU"));
    qrpBase->ReportTitle = QStringLiteral("領収書");
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    // The positions are those of the sheet itself; the form's 10 mm margins
    // are part of them.
    qrpBase->Page()->ReadValues({0, 2970, 0, 2100, 0, 0, 0});
    // Title, stamp box and postcode labels get their face here and keep it; ApplyFont leaves them
    // out.
    const QString mincho = MinchoFace();
    const QString gothic = QString::fromUtf16(kRyoGothic);
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    for (int i = 0; i < 3; ++i) {
        // Every height below is relative to t, so the three receipts stay alike and one moves as a
        // whole through its entry in kReceiptTop.
        const double t = kReceiptTop[std::size_t(i)];
        const QString n = QString::number(i + 1);
        // Adds the receipt's number to the label name, so "lbCode" becomes lbCode1, lbCode2 and
        // lbCode3 and the names stay distinct.
        auto nm = [&n](const char* b) { return QString::fromLatin1(b) + n; };
        // The receipt's frames: outline, title rule, addressee rule, amount
        // box and the revenue-stamp box.
        FFrames.push_back(Shape(TssQRShapeType::qrsRectangle, 14.0, t + 6.0, 184.0, 90.0));
        FFrames.push_back(Shape(TssQRShapeType::qrsHorLine, 125.0, t + 24.2, 49.0, 0.3));
        FFrames.push_back(Shape(TssQRShapeType::qrsHorLine, 27.0, t + 49.3, 80.0, 0.3));
        FFrames.push_back(Shape(TssQRShapeType::qrsRectangle, 18.5, t + 74.5, 77.0, 10.5));
        FFrames.push_back(Shape(TssQRShapeType::qrsRectangle, 180.5, t + 29.5, 16.0, 18.0));
        TReceipt& r = Receipts[std::size_t(i)];
        r.lbCode = Lbl(nm("lbCode"), 179.4, t + 10.3, 18.0, 8, L);
        r.lbTitle = Lbl(nm("lbTitle"), 115.6, t + 15.3, 68.0, 20, C, mincho);
        // The font is changed in a copy, so it has to be set back for the bold style to take
        // effect.
        TFont tf = r.lbTitle->Font();
        tf.Style << fsBold;
        r.lbTitle->SetFont(tf);
        r.lbTitle->SetCaption(QStringLiteral("領　　収　　書"));
        r.lbPost = Lbl(nm("lbPost"), 27.0, t + 18.5, 60.0, 12, L, gothic);
        r.lbYmd = Lbl(nm("lbYmd"), 131.5, t + 26.7, 40.0, 12, C);
        r.lbAdd1 = Lbl(nm("lbAdd1"), 27.0, t + 27.0, 86.0, 11, L);
        r.lbAdd2 = Lbl(nm("lbAdd2"), 27.0, t + 31.8, 86.0, 11, L);
        r.lbAdd3 = Lbl(nm("lbAdd3"), 27.0, t + 36.2, 86.0, 11, L);
        r.lbName = Lbl(nm("lbName"), 27.0, t + 40.7, 67.5, 11, L);
        r.lbKeisho1 = Lbl(nm("lbKeisho1"), 94.7, t + 40.7, 12.0, 11, L);
        r.lbBranch = Lbl(nm("lbBranch"), 27.0, t + 45.0, 67.5, 11, L);
        r.lbKeisho2 = Lbl(nm("lbKeisho2"), 94.7, t + 45.0, 12.0, 11, L);
        r.lbTel = Lbl(nm("lbTel"), 27.0, t + 50.0, 60.0, 11, L);
        r.lbStamp1 = Lbl(nm("lbStamp1"), 183.9, t + 33.1, 12.0, 7, L, mincho);
        r.lbStamp1->SetCaption(QStringLiteral("収 　　入"));
        r.lbStamp2 = Lbl(nm("lbStamp2"), 183.9, t + 41.3, 12.0, 7, L, mincho);
        r.lbStamp2->SetCaption(QStringLiteral("印 　　紙"));
        r.lbJName1 = Lbl(nm("lbJName1"), 116.4, t + 40.0, 80.0, 9, L);
        r.lbJName2 = Lbl(nm("lbJName2"), 116.4, t + 43.9, 80.0, 9, L);
        r.lbJPostNm = Lbl(nm("lbJPostNm"), 116.4, t + 48.4, 32.0, 9, L);
        r.lbJDaihyo = Lbl(nm("lbJDaihyo"), 149.5, t + 48.4, 46.0, 9, L);
        r.lbJPost = Lbl(nm("lbJPost"), 116.4, t + 52.4, 40.0, 9, L, gothic);
        r.lbJAdd1 = Lbl(nm("lbJAdd1"), 116.4, t + 56.9, 80.0, 9, L);
        r.lbJAdd2 = Lbl(nm("lbJAdd2"), 116.4, t + 61.1, 80.0, 9, L);
        r.lbJTel = Lbl(nm("lbJTel"), 116.4, t + 65.4, 38.0, 9, L);
        r.lbJFax = Lbl(nm("lbJFax"), 155.3, t + 65.4, 40.0, 9, L);
        r.lbTanto = Lbl(nm("lbTanto"), 155.3, t + 69.6, 42.0, 9, L);
        r.lbWord1 = Lbl(nm("lbWord1"), 20.6, t + 66.1, 92.0, 9, L);
        r.lbWord2 = Lbl(nm("lbWord2"), 20.6, t + 70.6, 92.0, 9, L);
        r.lbKingakuCap = Lbl(nm("lbKingakuCap"), 20.6, t + 76.5, 20.0, 20, L);
        r.lbKingakuCap->SetCaption(QStringLiteral("金額"));
        r.lbKingaku = LblRight(nm("lbKingaku"), 85.7, t + 76.5, 44.0, 20);
        r.lbYen = Lbl(nm("lbYen"), 86.5, t + 76.5, 9.0, 20, L);
        r.lbYen->SetCaption(QStringLiteral("円"));
        r.lbMsg = Lbl(nm("lbMsg"), 18.5, t + 88.9, 170.0, 9, L);
    }
}

TFMQBPRRYOSHU::~TFMQBPRRYOSHU()
{
    DoDestroy();
}

// Has to be called before a run, since Run reads FShowProgress when it decides on the progress
// window.
void TFMQBPRRYOSHU::Dont_ShowProgress()
{
    FShowProgress = false;
    qrpBase->ShowProgress = false;
}

// The first line is the same for every kind; only the second one varies.
QString TFMQBPRRYOSHU::Wording1(int /*Kind*/)
{
    return QStringLiteral("下記金額正に領収いたしました。");
}

// Kind 1 gets the proviso line; every other kind, including the 0 used for a missing record,
// refers to the invoice for the goods.
QString TFMQBPRRYOSHU::Wording2(int Kind)
{
    return Kind == 1 ? QStringLiteral("但し") : QStringLiteral("商品明細は「請求書等」をご参照ください。");
}

// Fills the last sheet with filler records, directly in the caller's list. Four receipts leave a
// rest of 1, so two fillers bring the list to six. A second run on the same list adds nothing
// more.
void TFMQBPRRYOSHU::PadList(TDMQBSTRYOSHU* M)
{
    const int rest = int(M->List_Ryoshu.size()) % 3;
    // Full sheets and an empty list stop here; the loop would otherwise start at 0 and add a sheet
    // of nothing but fillers.
    if (rest == 0)
        return;
    for (int i = rest; i < 3; ++i) {
        TRyoshu_Rec f;
        f.Is_Filler = true;
        QBSetFixed(f.Kingaku_Text, QString::fromUtf16(kRyoFillerAmount));
        QBSetFixed(f.Ymd_Text, QString::fromUtf16(kRyoFillerDate));
        M->List_Ryoshu.push_back(f);
    }
}

// Rounds up, so 4 records give (4 + 2) / 3 = 2 sheets; without a list there are none.
int TFMQBPRRYOSHU::SheetCount() const
{
    return DM ? int((DM->List_Ryoshu.size() + 2) / 3) : 0;
}

void TFMQBPRRYOSHU::ApplyFont(const QString& Font)
{
    // No font chosen keeps the faces the labels have at the moment.
    if (Font.isEmpty())
        return;
    for (TReceipt& r : Receipts)
        for (TssQRLabel* l : {r.lbCode, r.lbYmd, r.lbAdd1, r.lbAdd2, r.lbAdd3, r.lbName, r.lbKeisho1, r.lbBranch,
                              r.lbKeisho2, r.lbTel, r.lbJName1, r.lbJName2, r.lbJPostNm, r.lbJDaihyo, r.lbJAdd1,
                              r.lbJAdd2, r.lbJTel, r.lbJFax, r.lbTanto, r.lbWord1, r.lbWord2, r.lbKingakuCap,
                              r.lbKingaku, r.lbYen, r.lbMsg})
            SetFontName(l, Font);
}

// Writes our own company data into one receipt. It is repeated for every receipt filled, because
// VoidReceipt may have cleared these labels on an earlier sheet.
void TFMQBPRRYOSHU::FillJisya(int Place)
{
    TReceipt& r = Receipts[std::size_t(Place)];
    QString n1 = QBFixedText(DM->JISYA_NM1);
    QString n2 = QBFixedText(DM->JISYA_NM2);
    // A single name moves to the lower line, next to the representative below it, and the upper
    // line is emptied.
    if (n2.isEmpty()) {
        n2 = n1;
        n1.clear();
    }
    // A name over 40 bytes is squeezed into the fixed width instead of wrapping.
    FitText(r.lbJName1, n1, ByteLength(n1) > 40, 63.8);
    FitText(r.lbJName2, n2, ByteLength(n2) > 40, 63.8);
    r.lbJPostNm->SetCaption(QBFixedText(DM->JISYA_POST_NM));
    r.lbJDaihyo->SetCaption(QBFixedText(DM->JISYA_DAIHYO_NM));
    const QString post = QBFixedText(DM->JISYA_POST_NO);
    // The postal mark needs both the setting and a postcode that is not blank, so it never stands
    // alone.
    r.lbJPost->SetCaption(DM->Prt_YubinMark == 1 && !post.trimmed().isEmpty() ? QStringLiteral("〒") + post : post);
    r.lbJAdd1->SetCaption(QBFixedText(DM->JISYA_ADDRESS1));
    r.lbJAdd2->SetCaption(QBFixedText(DM->JISYA_ADDRESS2));
    r.lbJTel->SetCaption(QBFixedText(DM->JISYA_TEL_NO));
    r.lbJFax->SetCaption(QBFixedText(DM->JISYA_FAX_NO));
    r.lbMsg->SetCaption(QBFixedText(DM->JISYA_RYOSHU));
}

// Fills one of the three places, 0 to 2. SheetKind comes from the sheet's first receipt and can
// differ from the kind of R.
void TFMQBPRRYOSHU::FillReceipt(int Place, const TRyoshu_Rec& R, int SheetKind)
{
    TReceipt& r = Receipts[std::size_t(Place)];
    FillJisya(Place);
    r.lbPost->SetCaption(QBFixedText(R.PostNo_Text));
    r.lbAdd1->SetCaption(QBFixedText(R.Address1));
    r.lbAdd2->SetCaption(QBFixedText(R.Address2));
    r.lbAdd3->SetCaption(QBFixedText(R.Address3));
    r.lbName->SetCaption(QBFixedText(R.Cstm_Nm));
    r.lbKeisho1->SetCaption(QBFixedText(R.Keisho1));
    r.lbBranch->SetCaption(QBFixedText(R.Branch_Nm));
    r.lbKeisho2->SetCaption(QBFixedText(R.Keisho2));
    r.lbTel->SetCaption(QBFixedText(R.Tel_Text));
    r.lbCode->SetCaption(QStringLiteral("ｺｰﾄﾞ ") + ZeroPadNumber(R.Cstm_CD, 6));
    r.lbYmd->SetCaption(QBFixedText(R.Ymd_Text));
    r.lbTanto->SetCaption(QBFixedText(R.Tanto_Text));
    r.lbKingaku->SetCaption(QBFixedText(R.Kingaku_Text));
    r.lbWord1->SetCaption(Wording1(SheetKind));
    r.lbWord2->SetCaption(Wording2(SheetKind));
}

// Turns a place into a void receipt. The labels still hold the previous sheet's text, so whatever
// FillReceipt writes must be cleared or overwritten here; a label added there belongs in this list
// too. Title, stamp box, "金額" and "円" stay.
void TFMQBPRRYOSHU::VoidReceipt(int Place, const TRyoshu_Rec& Filler)
{
    TReceipt& r = Receipts[std::size_t(Place)];
    for (TssQRLabel* l : {r.lbCode, r.lbPost, r.lbAdd1, r.lbAdd2, r.lbAdd3, r.lbName, r.lbKeisho1, r.lbBranch,
                          r.lbKeisho2, r.lbTel, r.lbJName1, r.lbJName2, r.lbJPostNm, r.lbJDaihyo, r.lbJPost, r.lbJAdd1,
                          r.lbJAdd2, r.lbJTel, r.lbJFax, r.lbTanto, r.lbWord1, r.lbWord2, r.lbMsg})
        l->SetCaption(QString());
    r.lbYmd->SetCaption(QBFixedText(Filler.Ymd_Text));
    r.lbKingaku->SetCaption(QBFixedText(Filler.Kingaku_Text));
}

void TFMQBPRRYOSHU::FillSheet(int Sheet)
{
    // One wording for the whole sheet: that of its first receipt, so a
    // cash sale first on a sheet leaves the proviso line on all three.
    const std::size_t first = std::size_t(Sheet * 3);
    // Fillers only complete a sheet that has already begun, so the kind is never taken from one
    // that PadList added.
    const int kind = first < DM->List_Ryoshu.size() ? DM->List_Ryoshu[first].Knd_Denpyo_Inp : 0;
    for (int p = 0; p < 3; ++p) {
        // Sheets count from 0: sheet 1 covers the records 3, 4 and 5.
        const std::size_t i = std::size_t(Sheet * 3 + p);
        // Not reached after PadList. With a list that is no multiple of three, the remaining
        // places would keep the text of the sheet before.
        if (i >= DM->List_Ryoshu.size())
            break;
        const TRyoshu_Rec& R = DM->List_Ryoshu[i];
        if (R.Is_Filler)
            VoidReceipt(p, R);
        else
            FillReceipt(p, R, kind);
    }
}

void TFMQBPRRYOSHU::qrpBaseAfterPrint(TObject* Sender)
{
    TFMQBPRFixedForm::qrpBaseAfterPrint(Sender);
    FPrinted = true;
}

void TFMQBPRRYOSHU::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPRFixedForm::qrpBaseCancelPrint(Sender);
    FCancelled = true;
}

// Common path of both entry points; Yousiki switches the preview buttons on and the progress
// window off.
Word TFMQBPRRYOSHU::Run(const QString& LK_MODE, TDMQBSTRYOSHU* M, bool& PrtChk, bool Yousiki)
{
    (void)LK_MODE;
    // Set before the first return, so the caller has a defined value on every way out.
    PrtChk = false;
    DM = M;
    // Cleared for each run, or the outcome of an earlier one would count for this one.
    FPrinted = FCancelled = false;
    if (!M)
        return 3;
    PadList(M);
    ApplyFont(M->Font_Type);
    // The frames are coloured in either case, so black comes back after a coloured run.
    const TColor colour = M->IS_COLOR_OVL == 1 ? TColor(M->OVL_COLOR) : clBlack;
    for (TssQRShape* s : FFrames)
        s->Pen().SetColor(colour);
    if (M->IS_COLOR_OVL == 1)
        SetReportOverlayColor(this, true, colour);
    if (IsPreviewMode()) {
        qrpBase->PreviewOptions.LoadBtn = Yousiki;
        qrpBase->PreviewOptions.SaveBtn = Yousiki;
        qrpBase->PreviewOptions.PrintBtn = Yousiki;
        qrpBase->PreviewOptions.PrintSetupBtn = Yousiki;
    }
    bool ok = false;
    try {
        std::unique_ptr<TFMQBDLGNowPrinting> now;
        // The window opens only for a direct print with the engine's own display off; it closes
        // when the try block is left, also on an exception.
        if (!Yousiki && !FShowProgress && !IsPreviewMode()) {
            now.reset(new TFMQBDLGNowPrinting(nullptr));
            now->Execute(this);
        }
        ok = PrintReport();
    } catch (const std::exception& E) {
        ErrorMessage(QString::fromUtf8(E.what()), {dbkOk}, dbkOk, 0);
        return 3;
    }
    // True only for a completed print on paper: a preview can return 13 and still leave PrtChk
    // false, so callers must not treat the two results as the same.
    PrtChk = FPrinted && !FCancelled && !IsPreviewMode();
    return ok && !FCancelled ? 13 : 3;
}

Word TFMQBPRRYOSHU::Execute(const QString& LK_MODE, TDMQBSTRYOSHU* LK_DMSTRYOSHU, bool& PrtChk)
{
    return Run(LK_MODE, LK_DMSTRYOSHU, PrtChk, false);
}

Word TFMQBPRRYOSHU::ExecuteYousiki(const QString& LK_MODE, TDMQBSTRYOSHU* LK_DMSTRYOSHU, bool& PrtChk)
{
    return Run(LK_MODE, LK_DMSTRYOSHU, PrtChk, true);
}
