/*
 * Builds the cover block and the message block shared by the invoice forms, fills them from one
 * invoice record and runs the print job. RunPrint takes the first record, sets fonts, printer and
 * overlay, and starts the report; while it runs, the derived form's band handlers fill the blocks,
 * either directly or through BeginLinePage. P_List_Rec holds the current invoice and the image's
 * overlay name tells PrintKagami whether the form is drawn with the data. PrintKagami blanks the
 * labels before filling them, so titles, sheet counts and amounts have to be set after it.
 */
#include "documents/invoices/QBPR_021.h"
#include "documents/invoices/QBSeikyuOverlay.h"
#include "documents/invoices/QBSeikyuPrintLists.h"

#include "core/TDMQB_MASTER.h"
#include "platform/print/Printers.h"
#include "report/aaQrMgn.h"
#include "shell/QBFolders.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QDir>
#include <algorithm>

namespace {
using seikyuprint::F;
using seikyuprint::Txt;
// Shared by all forms of the process. While it is empty, OverlayFolder falls back to the EMF
// folder below the program folder.
QString GOverlayFolder;



// The text trimmed of half- and full-width spaces.
QString TrimBoth(const QString& S)
{
    // b and e bound a half-open range. A text of nothing but spaces ends with b equal to e and
    // yields an empty string.
    int b = 0, e = S.size();
    while (b < e && (S[b] == QLatin1Char(' ') || S[b] == QChar(0x3000)))
        ++b;
    while (e > b && (S[e - 1] == QLatin1Char(' ') || S[e - 1] == QChar(0x3000)))
        --e;
    return S.mid(b, e - b);
}

// Half-width digits, letters and the hyphen of a postal code to full width.
QString ToFullWidth(const QString& S)
{
    // Printable ASCII keeps its order in the full-width block, so one offset serves: "1" is 0x31
    // and becomes 0xFF11. The space lies outside that block and needs its own case; characters
    // that are already wide pass through unchanged.
    QString r;
    for (QChar c : S) {
        const ushort u = c.unicode();
        if (u == '-')
            r += QChar(0xFF0D);
        else if (u > 0x20 && u < 0x7F)
            r += QChar(u - 0x21 + 0xFF01);
        else if (u == 0x20)
            r += QChar(0x3000);
        else
            r += c;
    }
    return r;
}
} // namespace

// PageBands decides how the two blocks repeat: as page header and footer around a derived form's
// lines, or as a detail band with a child band that prints once per record. Positions and sizes of
// the labels are in 96 dpi pixels relative to their band.
TFMQBPR_021::TFMQBPR_021(TComponent* AOwner, bool PageBands, int CoverHeight, int MessageHeight)
    : TFMQBPR_001(AOwner), FMessageHeight(MessageHeight)
{
    SetName(QStringLiteral("FMQBPR_021"));
    qrpBase->SetUnits(TssQRUnit::MM);
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poPortrait);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    // bottom, length, top, width, left, right, column space (0.1 mm)
    qrpBase->Page()->ReadValues({-50, 2970, 50, 2100, 50, 0, 0});

    qimgSeikyuu_Kagami = new TssQRImage(this);
    qimgSeikyuu_Kagami->SetName(QStringLiteral("qimgSeikyuu_Kagami"));
    qimgSeikyuu_Kagami->SetParent(qrpBase);
    // The whole sheet, in tenths of a millimetre.
    qimgSeikyuu_Kagami->Size()->SetNativeValue(0, 2970);
    qimgSeikyuu_Kagami->Size()->SetNativeValue(1, 0);
    qimgSeikyuu_Kagami->Size()->SetNativeValue(2, 0);
    qimgSeikyuu_Kagami->Size()->SetNativeValue(3, 2100);
    qimgSeikyuu_Kagami->PushSize();
    qimgSeikyuu_Kagami->SetStretch(true);

    if (PageBands) {
        ssQRBand1 = MakeReportBand(TssQRBandType::rbPageHeader, QStringLiteral("ssQRBand1"), 778, CoverHeight);
        auto* f = MakeReportBand(TssQRBandType::rbPageFooter, QStringLiteral("ssQRBand2"), 778, MessageHeight);
        ssQRBand2 = f;
    } else {
        // One invoice per record: the cover block and the message block
        // below it (two records to a sheet).
        ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), 778, CoverHeight);
        // The child band is fetched only after HasChild is switched on, and it then takes the role
        // that the page footer has in the other layout.
        ssQRBand1->SetHasChild(true);
        ssQRBand2 = ssQRBand1->ChildBand();
        ssQRBand2->SetName(QStringLiteral("ssQRBand2"));
        SizeBand96(ssQRBand2, 778, MessageHeight);
    }

    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    const auto C = TAlignment::taCenter;
    TssQRBand* b = ssQRBand1;
    // The texts at the right end stop 4 dots inside the amounts row's
    // frame, whose right rule (at 758) bounds the sheet's printable frame.
    const int frameRight = 754;
    lblSeikyuuCode = Lab(b, QStringLiteral("lblSeikyuuCode"), QString(), 600, 6, frameRight - 600, 9, R);
    lblPageCount = Lab(b, QStringLiteral("lblPageCount"), QString(), 600, 22, frameRight - 600, 9, R);
    lblSeikyuusyo = Lab(b, QStringLiteral("lblSeikyuusyo"), Txt(u"請　求　書（控）"), 220, 24, 340, 22, C, false);
    {
        TFont f = lblSeikyuusyo->Font();
        f.Name = Txt(u"ＭＳ ゴシック");
        lblSeikyuusyo->SetFont(f);
        // Lab would make this label 33 high for size 22 (22 * 96 / 72 + 4); it is placed again
        // with 34. Its Data flag is false, so Change_FontName leaves the Gothic face set here
        // alone.
        PlaceAt96(lblSeikyuusyo, 220, 24, 340, 34);
    }
    lblSeikyuubi = Lab(b, QStringLiteral("lblSeikyuubi"), QString(), 423, 66, 200, 9, L);
    lblSeikyuuKikan = Lab(b, QStringLiteral("lblSeikyuuKikan"), QString(), 423, 82, 350, 9, L);
    lblYuubin_Atena = Lab(b, QStringLiteral("lblYuubin_Atena"), QString(), 24, 72, 200, 12, L);
    lblJuusyo1_Atena = Lab(b, QStringLiteral("lblJuusyo1_Atena"), QString(), 34, 92, 370, 12, L);
    lblJuusyo2_Atena = Lab(b, QStringLiteral("lblJuusyo2_Atena"), QString(), 34, 112, 370, 12, L);
    lblJuusyo3_Atena = Lab(b, QStringLiteral("lblJuusyo3_Atena"), QString(), 34, 132, 370, 12, L);
    lblSyougou_Atena = Lab(b, QStringLiteral("lblSyougou_Atena"), QString(), 34, 158, 300, 12, L);
    lblKeisyou_Ue = Lab(b, QStringLiteral("lblKeisyou_Ue"), QString(), 336, 158, 60, 12, L);
    lblJigyousyoMei = Lab(b, QStringLiteral("lblJigyousyoMei"), QString(), 34, 180, 300, 12, L);
    lblKeisyou_Sita = Lab(b, QStringLiteral("lblKeisyou_Sita"), QString(), 336, 180, 60, 12, L);
    lblTel_Atena = Lab(b, QStringLiteral("lblTel_Atena"), QString(), 34, 204, 50, 12, L);
    lblTelNo_Atena = Lab(b, QStringLiteral("lblTelNo_Atena"), QString(), 84, 204, 250, 12, L);
    lblAisatuHeader = Lab(b, QStringLiteral("lblAisatuHeader"), QString(), 24, 232, 400, 9, L);
    lblSyougou_Jisya1 = Lab(b, QStringLiteral("lblSyougou_Jisya1"), QString(), 440, 104, 330, 11, L);
    lblSyougou_Jisya2 = Lab(b, QStringLiteral("lblSyougou_Jisya2"), QString(), 440, 122, 330, 11, L);
    lblYakusyoku = Lab(b, QStringLiteral("lblYakusyoku"), QString(), 440, 142, 110, 9, L);
    lblDaihyousyaMei = Lab(b, QStringLiteral("lblDaihyousyaMei"), QString(), 552, 142, 200, 9, L);
    lblYuubin_Jisya = Lab(b, QStringLiteral("lblYuubin_Jisya"), QString(), 440, 160, 200, 9, L);
    lblJuusyo1_Jisya = Lab(b, QStringLiteral("lblJuusyo1_Jisya"), QString(), 440, 176, 330, 9, L);
    lblJuusyo2_Jisya = Lab(b, QStringLiteral("lblJuusyo2_Jisya"), QString(), 440, 192, 330, 9, L);
    lblTel_Jisya = Lab(b, QStringLiteral("lblTel_Jisya"), QString(), 440, 208, 36, 9, L);
    lblTelNo_Jisya = Lab(b, QStringLiteral("lblTelNo_Jisya"), QString(), 476, 208, 120, 9, L);
    lblFax_Jisya = Lab(b, QStringLiteral("lblFax_Jisya"), QString(), 600, 208, 36, 9, L);
    lblFaxNo_Jisya = Lab(b, QStringLiteral("lblFaxNo_Jisya"), QString(), 636, 208, 130, 9, L);
    lbTan_Midasi = Lab(b, QStringLiteral("lbTan_Midasi"), QString(), 440, 232, 70, 9, L);
    lbTan_Name = Lab(b, QStringLiteral("lbTan_Name"), QString(), 510, 232, 250, 9, L);
    LblKagamiMongon = Lab(b, QStringLiteral("LblKagamiMongon"), QString(), 20, 254, 740, 7, C, false);

    // The amounts row: nine columns of 82 pixels from 20. The figures end
    // 8 dots short of their box's right rule: nearer, they read as touching
    // it on the printed sheet.
    auto col = [](int i) { return 20 + i * 82; };
    // A figure in brackets is 6 narrower than a plain one, which leaves room for the closing
    // bracket: 68 + 6 ends at the same right edge as 74.
    const int fig = 74, inner = fig - 6;
    lblZenkaiSeikyuu = Lab(b, QStringLiteral("lblZenkaiSeikyuu"), QString(), col(0), 300, fig, 9, R);
    lblNyuukin = Lab(b, QStringLiteral("lblNyuukin"), QString(), col(1), 300, fig, 9, R);
    lblKakko_Mae02 = Lab(b, QStringLiteral("lblKakko_Mae02"), QStringLiteral("("), col(1) - 4, 320, 8, 9, L, false);
    lblNyuukin_Nebiki = Lab(b, QStringLiteral("lblNyuukin_Nebiki"), QString(), col(1), 320, inner, 9, R);
    lblKakko_Ato02 = Lab(b, QStringLiteral("lblKakko_Ato02"), QStringLiteral(")"), col(1) + inner, 320, 6, 9, L, false);
    lblKurikosi = Lab(b, QStringLiteral("lblKurikosi"), QString(), col(2), 300, fig, 9, R);
    static const char* const kSuffix[3] = {"_Joudan", "_Tyuudan", "_Gedan"};
    // The three rate rows stand at 280, 300 and 320, so the middle one is level with the single
    // figures of the other columns at 300.
    for (int i = 0; i < 3; ++i) {
        const int top = 280 + i * 20;
        const QString s = QString::fromLatin1(kSuffix[i]);
        TRateRow& r = Rows[i];
        r.Housyu = Lab(b, QStringLiteral("lblHousyu") + s, QString(), col(3), top, fig, 9, R);
        r.NebikiModori = Lab(b, QStringLiteral("lblNebikiModori") + s, QString(), col(4), top, fig, 9, R);
        r.Syoukei = Lab(b, QStringLiteral("lblSyoukei") + s, QString(), col(5), top, fig, 9, R);
        r.KakkoL = Lab(b, QStringLiteral("LblSyohiK_L%1").arg(i + 1), QStringLiteral("("), col(6) - 4, top, 8, 9, L,
                       false);
        r.SyouhiZei = Lab(b, QStringLiteral("lblSyouhiZei") + s, QString(), col(6), top, inner, 9, R);
        r.KakkoR = Lab(b, QStringLiteral("LblSyohiK_R%1").arg(i + 1), QStringLiteral(")"), col(6) + inner, top, 6, 9, L,
                       false);
        r.Goukei = Lab(b, QStringLiteral("lblGoukei") + s, QString(), col(7), top, fig, 9, R);
    }
    lblKonkaiSeikyuu = Lab(b, QStringLiteral("lblKonkaiSeikyuu"), QString(), col(8), 300, fig, 9, R);
    lblKagamiMessage = Lab(b, QStringLiteral("lblKagamiMessage"), QString(), 20, 346, 600, 9, L);
    // Placed from the bottom of the block, so it follows the cover height: 395 puts it at 373.
    lblBessiMeisaiCount = Lab(b, QStringLiteral("lblBessiMeisaiCount"), QString(), 620, CoverHeight - 22, frameRight - 620, 9, R);

    TssQRControl* m = ssQRBand2;
    lblFurikomiMessage = Lab(m, QStringLiteral("lblFurikomiMessage"), QString(), 20, 6, 520, 9, L);
    // One row per bank account, at 24, 42 and 60 below the top of the message block.
    for (int i = 0; i < 3; ++i) {
        const int top = 24 + i * 18;
        lblGinkoNo[i] = Lab(m, QStringLiteral("lblGinkoNo%1").arg(i + 1), QString(), 20, top, 20, 9, L);
        lblGinkouMei[i] = Lab(m, QStringLiteral("lblGinkouMei%1").arg(i + 1), QString(), 42, top, 290, 9, L);
        lblKouza[i] = Lab(m, QStringLiteral("lblKouza%1").arg(i + 1), QString(), 336, top, 210, 9, L);
    }
    lblAisatuFooter = Lab(m, QStringLiteral("lblAisatuFooter"), QString(), 20, 84, 540, 9, L);
    spSyouhyou = MakeShape(m, QStringLiteral("spSyouhyou"), TssQRShapeType::qrsRectangle, 572, 8, 196, 26);
    lblSyouhyou = Lab(m, QStringLiteral("lblSyouhyou"), QString(), 578, 14, 186, 9, L);
    lblOuin1 = Lab(m, QStringLiteral("lblOuin1"), QString(), 610, 60, 60, 9, C);
}

TFMQBPR_021::~TFMQBPR_021()
{
    DoDestroy();
}

// Makes a transparent label whose height follows from its point size: 9 points give 12 pixels plus
// 4, thus 16. Data is stored in Tag, and Change_FontName renames the font of labels with Tag 1
// only; fixed headings and brackets pass false to keep their own face.
TssQRLabel* TFMQBPR_021::Lab(TssQRControl* Parent, const QString& Name, const QString& Caption, int Left, int Top,
                             int Width, int Size, TAlignment Align, bool Data)
{
    TssQRLabel* l = MakeLabel(Parent, Name, Caption, Left, Top, Width, Size * 96 / 72 + 4, Size, Align);
    l->SetTransparent(true);
    l->Tag = Data ? 1 : 0;
    return l;
}

// A size of zero or less leaves the label as it is, so a record without a font size keeps the size
// already in force.
void TFMQBPR_021::SetFontSize(TssQRLabel* L, int Size)
{
    if (!L || Size <= 0)
        return;
    TFont f = L->Font();
    f.SetSize(Size);
    L->SetFont(f);
}

// Under these two menus every invoice brings its own font name and sizes. Otherwise the settings
// that RunPrint took from the first invoice stay for the whole job.
bool TFMQBPR_021::PerInvoiceFonts(const TDMQBDMSEIKYU* E)
{
    return E && (E->sSeikyuMenu == QLatin1String("RIREKI") || E->sSeikyuMenu == QLatin1String("INSATU"));
}

// Starts a page for the forms with detail lines and returns false when no invoice is left.
// LinesDone means the current invoice has no more lines, so the next one is loaded; otherwise the
// page continues the same invoice. With InvoiceIdx at -1 and LinesDone true, the first call loads
// record 0. InvoiceIdx and PageCnt belong to the caller and are updated in place.
bool TFMQBPR_021::BeginLinePage(bool LinesDone, int& InvoiceIdx, int& PageCnt, const std::function<void(int)>& Load,
                                TssQRLabel* MongonLabel, const std::function<void(bool Overlay)>& Titles)
{
    lblBessiMeisaiCount->SetCaption(QString());
    if (LinesDone) {
        if (!DMQBSEIKYU || InvoiceIdx + 1 >= DMQBSEIKYU->BilPrtList->Count())
            return false;
        ++InvoiceIdx;
        DMQBSEIKYU->BilPrtList->ItemByIndex(InvoiceIdx, &P_List_Rec);
        if (PerInvoiceFonts(DMQBSEIKYU)) {
            Change_FontName(F(P_List_Rec.sBil_Font));
            Print_Junbi(P_List_Rec);
            SetLineFonts(P_List_Rec);
        }
        // Load runs once P_List_Rec already holds the new invoice. PageCnt goes back to 0 here and
        // is raised just below, so every invoice starts at /No.001.
        Load(InvoiceIdx);
        PageCnt = 0;
    }
    ++PageCnt;
    lblPageCount->SetCaption(QStringLiteral("/No.%1").arg(PageCnt, 3, 10, QLatin1Char('0')));
    PrintKagami(P_List_Rec);
    const TKbnPrint kind = DMQBSEIKYU->iKbnPrint;
    // The comparison relies on the order of the enum: a kind placed after IsKari keeps the titles
    // it had. SetTitleAndShohyo has to come after PrintKagami, which blanks lblSyouhyou.
    if (kind <= IsKari) {
        const bool ovl = WithOverlay();
        SetTitleAndShohyo(kind, ovl, P_List_Rec);
        MongonLabel->SetCaption(ovl ? F(P_List_Rec.sKAGAMI_Title) : QString());
        Titles(ovl);
    }
    // Page 1 carries the amounts. From page 2 on they are blanked, and so is the rate message,
    // which PrintKagami has just filled in again for this page.
    if (PageCnt < 2) {
        PrintKagamiKingaku(P_List_Rec);
    } else {
        PrintKagamiKingakuClear();
        lblKagamiMessage->SetCaption(QString());
    }
    return true;
}

void TFMQBPR_021::SetMessageHeight(int Height)
{
    SizeBand96(ssQRBand2, 778, Height);
}

// ---- texts ----

QString TFMQBPR_021::KingakuText(Currency Value)
{
    // The value is rounded to whole yen first and the sign is taken off before grouping, so a
    // minus is never counted as a digit. For -1234567 the commas fall before digits 1 and 4
    // counted from 0, giving -1,234,567.
    const qint64 v = qRound64(Value.ToDouble());
    const QString digits = QString::number(qAbs(v));
    QString s;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            s += QLatin1Char(',');
        s += digits[i];
    }
    return v < 0 ? QLatin1Char('-') + s : s;
}

QString TFMQBPR_021::SeikyuDateText(int Ymd)
{
    // Zero or a negative number means no date and prints as blank. A number that cannot be
    // converted raises an exception, which also ends as a blank rather than stopping the print.
    if (Ymd <= 0)
        return QString();
    try {
        return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

QString TFMQBPR_021::KikanText(int StartYmd, int DateYmd)
{
    // A start of 0 prints the year, month and day signs with spaces between them, so the brackets
    // and the wave dash keep their form when only the end date is known.
    const QString start = StartYmd != 0 ? SeikyuDateText(StartYmd) : Txt(u"      年  月  日");
    return QLatin1Char('(') + start + Txt(u"～") + SeikyuDateText(DateYmd) + QLatin1Char(')');
}

int TFMQBPR_021::BankNameFontSize(const QStringList& Names)
{
    // The longest name sets one size for all the rows: up to 36 bytes gives 9, 37 to 40 gives 8,
    // and anything longer gives 7. An empty list gives 9.
    int longest = 0;
    for (const QString& n : Names)
        longest = std::max(longest, ByteLength(n));
    if (longest < 37)
        return 9;
    if (longest <= 40)
        return 8;
    return 7;
}

int TFMQBPR_021::AddressPitch(const QString& Line)
{
    // Only a line of exactly 40 bytes is set tighter; 39 and 41 both keep the normal pitch.
    return ByteLength(Line) == 40 ? -1 : 0;
}

QString TFMQBPR_021::TitleText(TKbnPrint Kind, bool WithOverlay)
{
    // Without the overlay just the mark in brackets is printed, led by spaces in place of the
    // title words; the sent copy has no mark and so prints nothing.
    switch (Kind) {
    case IsSofu: return WithOverlay ? Txt(u" 請   求   書") : QString();
    case IsHikae:
    case IsHikaeOnly: return WithOverlay ? Txt(u" 請   求   書 (控)") : Txt(u"              (控)");
    case IsKari: return WithOverlay ? Txt(u" 請   求   書 (仮)") : Txt(u"              (仮)");
    }
    return QString();
}

QString TFMQBPR_021::KeisyoText(int Kind)
{
    // Without the master module the honorific stays blank.
    return DMQB_MASTER ? DMQB_MASTER->GetKeisyou(Kind) : QString();
}

QString TFMQBPR_021::OverlayFolder()
{
    if (!GOverlayFolder.isEmpty())
        return GOverlayFolder;
    return GetProgramFolder() + QStringLiteral("/EMF");
}

void TFMQBPR_021::SetOverlayFolder(const QString& Folder)
{
    // An empty folder takes the override away again.
    GOverlayFolder = Folder;
}

// ---- the blocks ----

void TFMQBPR_021::KagamiClear()
{
    // Many fields are filled only under a condition, so whatever is not blanked here would carry
    // over from the previous invoice. lblPageCount is left out on purpose of order: BeginLinePage
    // sets it before PrintKagami calls this.
    for (TssQRLabel* l :
         {lblSeikyuuCode, lblSeikyuubi, lblSeikyuuKikan, lblYuubin_Atena, lblJuusyo1_Atena, lblJuusyo2_Atena,
          lblJuusyo3_Atena, lblSyougou_Atena, lblJigyousyoMei, lblKeisyou_Ue, lblKeisyou_Sita, lblTel_Atena,
          lblTelNo_Atena, lblAisatuHeader, lblSyougou_Jisya1, lblSyougou_Jisya2, lblYakusyoku, lblDaihyousyaMei,
          lblYuubin_Jisya, lblJuusyo1_Jisya, lblJuusyo2_Jisya, lblTel_Jisya, lblTelNo_Jisya, lblFax_Jisya,
          lblFaxNo_Jisya, lbTan_Midasi, lbTan_Name, lblKagamiMessage, lblBessiMeisaiCount, lblZenkaiSeikyuu,
          lblNyuukin, lblNyuukin_Nebiki, lblKurikosi, lblKonkaiSeikyuu, lblFurikomiMessage, lblAisatuFooter,
          lblSyouhyou, lblOuin1})
        l->SetCaption(QString());
    for (TRateRow& r : Rows)
        for (TssQRLabel* l : {r.Housyu, r.NebikiModori, r.Syoukei, r.SyouhiZei, r.Goukei})
            l->SetCaption(QString());
    for (int i = 0; i < 3; ++i) {
        lblGinkoNo[i]->SetCaption(QString());
        lblGinkouMei[i]->SetCaption(QString());
        lblKouza[i]->SetCaption(QString());
    }
    // The brackets have a fixed caption, so they are hidden instead of emptied. Those of the rate
    // rows are handled by PrintKagamiKingakuClear.
    ShowPrintable(lblKakko_Mae02, false);
    ShowPrintable(lblKakko_Ato02, false);
    spSyouhyou->Pen().SetStyle(TPenStyle::psClear);
}

// Fills everything in both blocks except title, page number, sheet count and amounts. The code is
// padded to six digits, so 123 prints as 000123.
void TFMQBPR_021::PrintKagami(const TBilList_Rec& R)
{
    KagamiClear();
    lblSeikyuuCode->SetCaption(Txt(u"ｺｰﾄﾞ") + QStringLiteral("%1").arg(R.iBilCstmCD, 6, 10, QLatin1Char('0')));
    // The date goes back to its normal place each time, because an invoice without a billing term
    // moves it to the right, to 632, and the next invoice may have a term again.
    PlaceAt96(lblSeikyuubi, 423, 66, 200, 16);
    lblSeikyuubi->SetCaption(SeikyuDateText(R.iBilDateNew));
    if (R.iIsPrt_Bil_Term == 1)
        lblSeikyuuKikan->SetCaption(KikanText(R.iBilStartYMD, R.iBilDateNew));
    else
        PlaceAt96(lblSeikyuubi, 632, 66, 140, 16);

    // addressee
    lblYuubin_Atena->SetCaption((R.iIsPrt_PostMark == 1 ? Txt(u"〒") : QString()) + ToFullWidth(F(R.sPostCD)));
    TssQRLabel* addr[3] = {lblJuusyo1_Atena, lblJuusyo2_Atena, lblJuusyo3_Atena};
    const QString lines[3] = {F(R.sAddress1), F(R.sAddress2), F(R.sAddress3)};
    for (int i = 0; i < 3; ++i) {
        // Pitch is set for each line on every invoice, so a tight line does not leave its pitch to
        // the next address.
        addr[i]->SetPitch(AddressPitch(lines[i]));
        addr[i]->SetCaption(lines[i]);
    }
    lblSyougou_Atena->SetCaption(F(R.sBilCstmNM));
    // The honorific stands beside the last name line in use: next to the branch if there is one,
    // otherwise next to the customer name.
    const QString branch = F(R.sBranchNM);
    lblJigyousyoMei->SetCaption(branch);
    (branch.isEmpty() ? lblKeisyou_Ue : lblKeisyou_Sita)->SetCaption(KeisyoText(R.iKnd_Keisho));
    if (R.iIsPrt_TelNo == 1) {
        lblTel_Atena->SetCaption(QStringLiteral("TEL:"));
        lblTelNo_Atena->SetCaption(F(R.sTelNo));
    }
    lblAisatuHeader->SetCaption(F(R.sKagami_Msg));
    // Trimming serves the test only; a name made up of spaces drops the heading as well, while a
    // real name is printed as stored.
    if (R.iIsPrt_Tanto == 1 && !TrimBoth(F(R.sTantoNM)).isEmpty()) {
        lbTan_Midasi->SetCaption(Txt(u"担当者："));
        lbTan_Name->SetCaption(F(R.sTantoNM));
    }

    // own company: pre-printed paper carries it unless the style asks for it
    const bool overlay = !qimgSeikyuu_Kagami->MonochromePrintOverlay().isEmpty();
    // RunPrint leaves the overlay name empty when the form itself is not printed. Then
    // IS_PRT_JISYA_WITH_OVL decides: 0 prints the company block, any other value leaves it blank.
    if (overlay || R.IS_PRT_JISYA_WITH_OVL == 0) {
        lblSyougou_Jisya1->SetCaption(F(R.sShogo1));
        lblSyougou_Jisya2->SetCaption(F(R.sShogo2));
        lblYakusyoku->SetCaption(F(R.sDaihyoPostNM));
        lblDaihyousyaMei->SetCaption(F(R.sDaihyoNM));
        lblYuubin_Jisya->SetCaption(F(R.sJisPostCD));
        lblJuusyo1_Jisya->SetCaption(F(R.sJisAddress1));
        lblJuusyo2_Jisya->SetCaption(F(R.sJisAddress2));
        // The headings TEL and FAX appear only with a number behind them, unlike the addressee's
        // TEL, which depends on its flag alone.
        if (!F(R.sJisTelNo).isEmpty()) {
            lblTel_Jisya->SetCaption(QStringLiteral("TEL:"));
            lblTelNo_Jisya->SetCaption(F(R.sJisTelNo));
        }
        if (!F(R.sJisFAXNo).isEmpty()) {
            lblFax_Jisya->SetCaption(QStringLiteral("FAX:"));
            lblFaxNo_Jisya->SetCaption(F(R.sJisFAXNo));
        }
    }

    const QString rate = F(R.sCmtxRit_Msg);
    // The added sentence explains the bracketed figure under the receipts, so it hangs on the same
    // flag that makes PrintKagamiKingaku print that figure.
    lblKagamiMessage->SetCaption(R.iIsPrt_RcvNeb == 1 ? Txt(u"　　　　( )内は入金値引分です。　") + rate : rate);
    lblAisatuFooter->SetCaption(F(R.sBil_Msg));

    if (R.iIsPrt_Koza == 1) {
        const QString banks[3] = {F(R.sBankNM1), F(R.sBankNM2), F(R.sBankNM3)};
        const QString kinds[3] = {F(R.sYokinNM1), F(R.sYokinNM2), F(R.sYokinNM3)};
        const QString nos[3] = {F(R.sKozaNo1), F(R.sKozaNo2), F(R.sKozaNo3)};
        for (int i = 0; i < 3; ++i) {
            if (banks[i].isEmpty())
                continue;
            lblGinkoNo[i]->SetCaption(QStringLiteral("%1.").arg(i + 1));
            lblGinkouMei[i]->SetCaption(banks[i]);
        }
        // The size is worked out over all three names before any is applied, so the bank rows
        // share one size. It is set again for each invoice, as the previous one may have needed a
        // smaller size.
        const int size = BankNameFontSize({banks[0], banks[1], banks[2]});
        for (int i = 0; i < 3; ++i) {
            SetFontSize(lblGinkouMei[i], size);
            // The account line prints whatever the bank's name; only the
            // number and the name wait for a name.
            lblKouza[i]->SetCaption(kinds[i] + QStringLiteral("  ") + nos[i]);
        }
        lblFurikomiMessage->SetCaption(F(R.sFurikomiMsg));
    }
    if (R.iIsPrt_TantoInkan == 1)
        lblOuin1->SetCaption(Txt(u"担 当"));
}

// Blanks the whole amounts row. PrintKagamiKingaku calls it before filling, and BeginLinePage uses
// it alone for continuation pages.
void TFMQBPR_021::PrintKagamiKingakuClear()
{
    for (TssQRLabel* l : {lblZenkaiSeikyuu, lblNyuukin, lblNyuukin_Nebiki, lblKurikosi, lblKonkaiSeikyuu})
        l->SetCaption(QString());
    for (TRateRow& r : Rows) {
        for (TssQRLabel* l : {r.Housyu, r.NebikiModori, r.Syoukei, r.SyouhiZei, r.Goukei})
            l->SetCaption(QString());
        ShowPrintable(r.KakkoL, false);
        ShowPrintable(r.KakkoR, false);
    }
    ShowPrintable(lblKakko_Mae02, false);
    ShowPrintable(lblKakko_Ato02, false);
}

// Fills the amounts row from left to right: previous bill, receipts, carry-over, the rate rows and
// the new bill. Clearing first matters because unused rate rows are skipped and brackets are only
// ever switched on below.
void TFMQBPR_021::PrintKagamiKingaku(const TBilList_Rec& R)
{
    PrintKagamiKingakuClear();
    lblZenkaiSeikyuu->SetCaption(KingakuText(R.cBilGakOld));
    lblNyuukin->SetCaption(KingakuText(R.cRcvGak));
    if (R.iIsPrt_RcvNeb == 1) {
        lblNyuukin_Nebiki->SetCaption(KingakuText(R.cRcvNebGak));
        ShowPrintable(lblKakko_Mae02, true);
        ShowPrintable(lblKakko_Ato02, true);
    }
    // The carry-over is worked out here and not read from the record: 100,000 billed less 80,000
    // received leaves 20,000.
    lblKurikosi->SetCaption(KingakuText(R.cBilGakOld - R.cRcvGak));
    const Currency ur[3] = {R.cUrGak1, R.cUrGak2, R.cUrGak3};
    const Currency nm[3] = {R.cUrNmGak1, R.cUrNmGak2, R.cUrNmGak3};
    const Currency soto[3] = {R.cCmtxGakSoto1, R.cCmtxGakSoto2, R.cCmtxGakSoto3};
    const Currency uti[3] = {R.cCmtxGakUti1, R.cCmtxGakUti2, R.cCmtxGakUti3};
    const int utizei[3] = {R.iIs_Utizei1, R.iIs_Utizei2, R.iIs_Utizei3};
    // The middle row is always printed, with zeros if need be; the upper and lower rows need a tax
    // kind of 0 or more.
    const bool printed[3] = {R.iKndCmtx1 >= 0, true, R.iKndCmtx3 >= 0};
    for (int i = 0; i < 3; ++i) {
        if (!printed[i])
            continue;
        TRateRow& r = Rows[i];
        r.Housyu->SetCaption(KingakuText(ur[i]));
        r.NebikiModori->SetCaption(KingakuText(nm[i]));
        r.Syoukei->SetCaption(KingakuText(ur[i] - nm[i]));
        // Tax included in the prices is shown in brackets, tax charged on top without them.
        if (utizei[i] == 1) {
            r.SyouhiZei->SetCaption(KingakuText(uti[i]));
            ShowPrintable(r.KakkoL, true);
            ShowPrintable(r.KakkoR, true);
        } else {
            r.SyouhiZei->SetCaption(KingakuText(soto[i]));
        }
        // Only the tax charged on top enters the row total: sales of 10,000 less 500 plus 950 make
        // 10,450. The included tax is already part of the sales figure and is not added.
        if (R.iIsPrt_CmtxBetuGoukei == 1)
            r.Goukei->SetCaption(KingakuText(ur[i] - nm[i] + soto[i]));
    }
    // Without totals per rate, one total for the whole period stands in the middle row. It is the
    // new bill less the carry-over: 70,000 - 20,000 = 50,000.
    if (R.iIsPrt_CmtxBetuGoukei != 1)
        Rows[1].Goukei->SetCaption(KingakuText(R.cBilGakNew - (R.cBilGakOld - R.cRcvGak)));
    lblKonkaiSeikyuu->SetCaption(KingakuText(R.cBilGakNew));
}

// Puts the sizes of the own company's name, the addressee and the amounts in place. The amounts
// and their brackets share iKagami_FontSize; a value of 0 leaves them at their present size. Bank
// names are not touched, as PrintKagami sizes them itself.
void TFMQBPR_021::Print_Junbi(const TBilList_Rec& R)
{
    SetFontSize(lblSyougou_Jisya1, 11);
    SetFontSize(lblSyougou_Jisya2, 11);
    for (TssQRLabel* l : {lblYuubin_Atena, lblJuusyo1_Atena, lblJuusyo2_Atena, lblJuusyo3_Atena, lblSyougou_Atena,
                          lblJigyousyoMei, lblKeisyou_Ue, lblKeisyou_Sita, lblTel_Atena, lblTelNo_Atena})
        SetFontSize(l, 12);
    const int k = R.iKagami_FontSize;
    for (TssQRLabel* l : {lblZenkaiSeikyuu, lblNyuukin, lblNyuukin_Nebiki, lblKakko_Mae02, lblKakko_Ato02, lblKurikosi,
                          lblKonkaiSeikyuu})
        SetFontSize(l, k);
    for (TRateRow& r : Rows)
        for (TssQRLabel* l : {r.Housyu, r.NebikiModori, r.Syoukei, r.SyouhiZei, r.Goukei, r.KakkoL, r.KakkoR})
            SetFontSize(l, k);
}

void TFMQBPR_021::Change_FontName(const QString& FontName)
{
    // An empty name keeps the current face.
    if (FontName.isEmpty())
        return;
    // The walk covers the components owned by the form, so labels that a derived form creates with
    // Tag 1 are renamed along with the ones built here.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* l = dynamic_cast<TssQRLabel*>(Components(i));
        if (!l || l->Tag != 1)
            continue;
        TFont f = l->Font();
        f.Name = FontName;
        l->SetFont(f);
    }
}

// Sets the title for the kind of copy and, on office copies whose record asks for it, the
// certificate number line with its frame. The other branch only hides the frame; the text itself
// is blanked by KagamiClear, so PrintKagami has to run first.
void TFMQBPR_021::SetTitleAndShohyo(TKbnPrint Kind, bool WithOverlay, const TBilList_Rec& R)
{
    lblSeikyuusyo->SetCaption(TitleText(Kind, WithOverlay));
    if ((Kind == IsHikae || Kind == IsHikaeOnly) && R.iIsPrt_Shohyo == 1) {
        lblSyouhyou->SetCaption(Txt(u"証第　　　　　　号"));
        spSyouhyou->Pen().SetStyle(TPenStyle::psSolid);
    } else {
        spSyouhyou->Pen().SetStyle(TPenStyle::psClear);
    }
}

// ---- print set-up ----

void TFMQBPR_021::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_001::qrpBaseCancelPrint(Sender);
    // RunPrint returns this value, which the callers know as cancelled.
    RetKey = 3;
}

// Runs one job from set-up to result. KariOnHikaeSide says whether provisional invoices use the
// office copy's printer and overlay setting, and Headings lists the derived form's labels that
// take the overlay colour. An empty list returns 0, the same as a completed print.
Word TFMQBPR_021::RunPrint(TDMQBDMSEIKYU* E, const TLayoutRec& Layout, const QString& OverlayName,
                           bool KariOnHikaeSide, const std::vector<TssQRLabel*>& Headings)
{
    DoCreate();
    RetKey = 0;
    DMQBSEIKYU = E;
    if (!E || !E->BilPrtList || E->BilPrtList->Count() == 0)
        return RetKey;
    // The first record supplies the fonts for the set-up below, before any band is printed.
    E->BilPrtList->ItemByIndex(0, &P_List_Rec);
    LayoutRec = Layout;
    TPrinter* P = Printer();
    SV_Index = P ? P->PrinterIndex() : -1;
    // The destructor puts the earlier printer back on every way out, exceptions included. Without
    // a printer the index is -1 and nothing is restored; the upper bound covers a printer list
    // that has become shorter meanwhile.
    struct Restore {
        int Index;
        ~Restore()
        {
            if (TPrinter* P = Printer(); P && Index >= 0 && Index < P->Printers().size())
                P->SetPrinterIndex(Index);
        }
    } restore{SV_Index};

    Print_Junbi(P_List_Rec);
    Change_FontName(QBFixedText(P_List_Rec.sBil_Font));
    SetLineFonts(P_List_Rec);

    const QString overlayFile = SeikyuOverlayFile(OverlayName);
    QString overlayInUse;
    if (IsPreviewMode()) {
        // The preview always shows the ruled form, whatever the layout says, and skips the printer
        // choice and the position corrections. Its print, set-up, save and load buttons all follow
        // bTestPrt.
        FWithOverlay = true;
        overlayInUse = overlayFile;
        qrpBase->PreviewOptions.PrintBtn = E->bTestPrt;
        qrpBase->PreviewOptions.PrintSetupBtn = E->bTestPrt;
        qrpBase->PreviewOptions.SaveBtn = E->bTestPrt;
        qrpBase->PreviewOptions.LoadBtn = E->bTestPrt;
    } else {
        // Chooses which half of the layout applies. Both the printer and the overlay flag are read
        // from that side.
        const bool hikaeSide = E->iKbnPrint == IsHikae || E->iKbnPrint == IsHikaeOnly
                               || (E->iKbnPrint == IsKari && KariOnHikaeSide);
        const QString printer = QBFixedText(hikaeSide ? Layout.HIKAE_PRINTER : Layout.SOFU_PRINTER);
        FWithOverlay = (hikaeSide ? Layout.IS_PRT_OVERLAY_HIKAE : Layout.IS_PRT_OVERLAY_SOFU) == 1;
        if (P && !printer.isEmpty()) {
            const int i = P->Printers().indexOf(printer);
            // A printer name that is not in the list leaves the current printer selected.
            if (i >= 0)
                P->SetPrinterIndex(i);
        }
        if (FWithOverlay) {
            overlayInUse = overlayFile;
        } else {
            // On pre-printed paper the image is hidden and the form is shifted to meet the printed
            // rules. The layout stores tenths, so a POSITION_Y of 15 becomes a top margin of 1.5.
            ShowPrintable(qimgSeikyuu_Kagami, false);
            TaaQrMargin M;
            M.SetTopMargin(Currency(Layout.POSITION_Y / 10.0));
            M.SetLeftMargin(Currency(Layout.POSITION_X / 10.0));
            M.aaQrMarginMoveForm(this);
            // Stretching follows the move and is left out when both values are 0; if either is
            // set, both are passed on.
            if (Layout.STRETCH_V != 0 || Layout.STRETCH_H != 0) {
                M.SetVerticalStretch(Currency(Layout.STRETCH_V / 10.0));
                M.SetHorizontalStretch(Currency(Layout.STRETCH_H / 10.0));
                M.aaQrStretchForm(this);
            }
        }
    }
    // The image loads its drawing only once it knows its report.
    qimgSeikyuu_Kagami->SetParentReport(qrpBase);
    // PrintKagami reads this name back to decide on the company block, so it has to be set before
    // the report starts.
    qimgSeikyuu_Kagami->SetMonochromePrintOverlay(overlayInUse);
    if (!overlayInUse.isEmpty() && Layout.IS_COLOR_OVL == 1) {
        // The shared road of coloured overlays also switches the report's
        // colour change on; without it the engine leaves the ruled form
        // black under the coloured headings.
        SetReportOverlayColor(this, true, TColor(Layout.OVL_COLOR));
        // These headings are coloured one by one to match the ruled form.
        for (TssQRLabel* l : Headings) {
            TFont f = l->Font();
            f.Color = TColor(Layout.OVL_COLOR);
            l->SetFont(f);
        }
    }
    // A report that does not run through counts as cancelled, too; otherwise RetKey keeps what
    // qrpBaseCancelPrint may have set meanwhile.
    if (!PrintReport())
        RetKey = 3;
    return RetKey;
}
