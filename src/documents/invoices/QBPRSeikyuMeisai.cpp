/*
 * Prints the itemised invoice: each invoice is first turned into a flat list of typed print lines,
 * and every pass of the detail band then draws one of them. The report's reset, the cover band and
 * the detail band share idx_Seikyu (current invoice), idx_Meisai (next line) and PrtImageList. The
 * cover band loads an invoice through LoadInvoice, which fills the record and its slip, goods and
 * customer lists before BuildLines runs. PrintLine later reaches back into those lists by the
 * indexes stored in each line, so lines and lists have to come from the same load.
 */
#include "documents/invoices/QBPRSeikyuMeisai.h"

#include "core/TDMQB_MASTER.h"
#include "documents/invoices/QBSeikyuPrintLists.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"

namespace {
using seikyuprint::F;
using seikyuprint::Txt;
using TMeisaiRec = TFMQBPRSeikyuMeisai::TPrtImage_Rec;
using namespace seikyuprint;
// Left of the goods-name column, where a covered customer's name starts.
constexpr int kNameLeft = 206;
} // namespace

TFMQBPRSeikyuMeisai::TFMQBPRSeikyuMeisai(TComponent* AOwner) : TFMQBPR_021(AOwner, true, 412, 140)
{
    SetName(QStringLiteral("FMQBPRSeikyuMeisai"));
    SetReportTitle(Txt(u"請求書（明細型）"));
    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    const auto C = TAlignment::taCenter;
    // The column headings sit in the heading row of the ruled form (386 to
    // 404 of the cover band).
    LblMeisaiNouhin = Lab(ssQRBand1, QStringLiteral("LblMeisaiNouhin"), QString(), 20, 388, 100, 9, C, false);
    LblMeisaiSyohin = Lab(ssQRBand1, QStringLiteral("LblMeisaiSyohin"), QString(), 200, 388, 200, 9, C, false);

    // The band is 32 high and carries two text lines, at tops 1 and 16. All line kinds share this
    // one set of labels; PrintLine fills some of them and ClearLine puts them back before the next
    // line.
    ssQRBand3 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand3"), 778, 32);
    TssQRBand* d = ssQRBand3;
    // Every label keeps a few pixels inside the column rules of the ruled
    // form (at 20, 147, 446, 546, 622, 712 and 767 of the band).
    const int up = 1, lo = 16;
    lblNouhinbi = Lab(d, QStringLiteral("lblNouhinbi"), QString(), 23, up, 42, 8, L);
    lblNouhinbi_Sita = Lab(d, QStringLiteral("lblNouhinbi_Sita"), QString(), 23, lo, 42, 8, L);
    lblDen_No = Lab(d, QStringLiteral("lblDen_No"), QString(), 66, up, 60, 8, L);
    lblDen_No_Sita = Lab(d, QStringLiteral("lblDen_No_Sita"), QString(), 66, lo, 60, 8, L);
    lblKubun = Lab(d, QStringLiteral("lblKubun"), QString(), 148, up, 56, 8, C);
    lblKubun_Sita = Lab(d, QStringLiteral("lblKubun_Sita"), QString(), 148, lo, 56, 8, C);
    lblSyouhinMei_Ue = Lab(d, QStringLiteral("lblSyouhinMei_Ue"), QString(), kNameLeft, up, 238, 8, L);
    lblSyouhinMei_Sita = Lab(d, QStringLiteral("lblSyouhinMei_Sita"), QString(), kNameLeft, lo, 238, 8, L);
    LblNyukinKubun = Lab(d, QStringLiteral("LblNyukinKubun"), QString(), 300, lo, 100, 8, L);
    // The figures end 4 dots short of their column's rule: set flush
    // against it they read as touching it on the printed sheet.
    lblTanka_Zei = Lab(d, QStringLiteral("lblTanka_Zei"), QString(), 549, up, 70, 7, R);
    lblSuu_Ryou = Lab(d, QStringLiteral("lblSuu_Ryou"), QString(), 449, lo, 63, 9, R);
    lblTan_i = Lab(d, QStringLiteral("lblTan_i"), QString(), 514, lo, 30, 9, L);
    lblTanka = Lab(d, QStringLiteral("lblTanka"), QString(), 549, lo, 66, 9, R);
    lblKingaku_Ue = Lab(d, QStringLiteral("lblKingaku_Ue"), QString(), 625, up, 80, 9, R);
    // The brackets have fixed captions, so they are switched by printability and not by emptying
    // the text as for the other labels.
    LblKingakuMaeK = Lab(d, QStringLiteral("LblKingakuMaeK"), QStringLiteral("("), 624, lo, 6, 9, L, false);
    lblKingaku_Sita = Lab(d, QStringLiteral("lblKingaku_Sita"), QString(), 630, lo, 70, 9, R);
    LblKingakuUsiroK = Lab(d, QStringLiteral("LblKingakuUsiroK"), QStringLiteral(")"), 700, lo, 6, 9, L, false);
    lblBiko_Ue_1 = Lab(d, QStringLiteral("lblBiko_Ue_1"), QString(), 715, up, 50, 7, L);
    lblBiko_Ue_K = Lab(d, QStringLiteral("lblBiko_Ue_K"), QString(), 715, up + 8, 46, 7, R);
    lblBiko_Sita_1 = Lab(d, QStringLiteral("lblBiko_Sita_1"), QString(), 715, lo, 50, 7, L);
    lblBiko_Sita_K = Lab(d, QStringLiteral("lblBiko_Sita_K"), QString(), 715, lo + 8, 46, 7, R);
    LblKotoSyogo = Lab(d, QStringLiteral("LblKotoSyogo"), QString(), 446, up, 311, 8, L);
    // The width has to stay as PlaceAt96 sets it for the asterisk fill, so the label must not fit
    // itself to its caption.
    LblKotoSyogo->SetAutoSize(false);

    ssQRBand1->BeforePrint = [this](TssQRCustomBand*, bool& P) { PageHeaderBeforePrint(P); };
    ssQRBand3->BeforePrint = [this](TssQRCustomBand*, bool& P) { DetailBeforePrint(P); };
    ssQRBand3->AfterPrint = [this](TssQRCustomBand*, bool) { DetailAfterPrint(); };
    qrpBase->OnNeedData = [this](TObject*, bool& More) {
        // A missing data module or list gives last = -1. With idx_Seikyu also -1 and no lines
        // loaded, both tests below are then false and the report ends without data.
        const int last = DMQBSEIKYU && DMQBSEIKYU->BilPrtList ? DMQBSEIKYU->BilPrtList->Count() - 1 : -1;
        // There is more while a later invoice waits or the current one still has lines. The first
        // test is what gets the report started, when idx_Seikyu is -1 and the line list is still
        // empty.
        More = idx_Seikyu < last || idx_Meisai < int(PrtImageList.size());
    };
}

TFMQBPRSeikyuMeisai::~TFMQBPRSeikyuMeisai()
{
    DoDestroy();
    // The handler captures this and reads members of this class, so it is unhooked before they are
    // destroyed.
    qrpBase->OnNeedData = nullptr;
}

QString TFMQBPRSeikyuMeisai::MonthDayText(int Ymd)
{
    // Zero or a negative value stands for no date and prints as blank.
    if (Ymd <= 0)
        return QString();
    // Month and day are padded with blanks to two places: 20240305 gives 202403 % 100 = 3 and
    // 20240305 % 100 = 5, hence " 3. 5".
    return QStringLiteral("%1.%2").arg(Ymd / 100 % 100, 2).arg(Ymd % 100, 2);
}

Word TFMQBPRSeikyuMeisai::Execute(TDMQBDMSEIKYU* E, const TLayoutRec& Layout)
{
    return RunPrint(E, Layout, QStringLiteral("SeiMei.EMF"), true,
                    {LblKagamiMongon, LblMeisaiNouhin, LblMeisaiSyohin});
}

// Applies the three font sizes held by the invoice record: figures, texts and memo column.
// lblTan_i and lblTanka_Zei are in none of the groups, so this method leaves their size alone.
// ClearLine and PrintLine compute the memo label heights from the same iMeisaiOtln_FontSize.
void TFMQBPRSeikyuMeisai::SetLineFonts(const TBilList_Rec& R)
{
    for (TssQRLabel* l : {lblSuu_Ryou, lblTanka, lblKingaku_Ue, lblKingaku_Sita, LblKingakuMaeK, LblKingakuUsiroK})
        SetFontSize(l, R.iNum_FontSize);
    for (TssQRLabel* l : {lblNouhinbi, lblNouhinbi_Sita, lblDen_No, lblDen_No_Sita, lblKubun, lblKubun_Sita,
                          lblSyouhinMei_Ue, lblSyouhinMei_Sita, LblKotoSyogo, LblNyukinKubun})
        SetFontSize(l, R.iOth_FontSize);
    for (TssQRLabel* l : {lblBiko_Ue_1, lblBiko_Ue_K, lblBiko_Sita_1, lblBiko_Sita_K})
        SetFontSize(l, R.iMeisaiOtln_FontSize);
}

void TFMQBPRSeikyuMeisai::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_021::qrpBaseBeforePrint(Sender, PrintReport);
    // One before the first invoice. Together with the empty line list and idx_Meisai = 0 this
    // makes the "lines used up" test in PageHeaderBeforePrint true on the first page. All of this
    // is reset here so that a repeated run of the report starts from the beginning.
    idx_Seikyu = -1;
    idx_Meisai = 0;
    Page_Cnt = 0;
    PrtImageList.clear();
    PrintedLines.clear();
    PageTitles.clear();
}

// ---- the print lines ----

std::vector<TMeisaiRec> TFMQBPRSeikyuMeisai::BuildLines(const TBilList_Rec& B, const QList<TDenpyoList_Rec>& D,
                                                  const QList<TMeisaiList_Rec>& M, int KotokuCount)
{
    // Walks slips and goods lines in parallel and emits the lines in print order. Goods lines must
    // be grouped by slip in the order of D, and each slip needs at least one, because a change of
    // slip ID moves on by exactly one slip. Nothing is drawn here; page breaks matter only through
    // counting lines against kLines.
    std::vector<TMeisaiRec> out;
    TSlipSums sums;
    Currency cKotoKei;
    int Kix = 0;
    bool bFirstChild = false;
    const bool P = B.iIs_Seikyuji_Ari == 1;
    const int K = B.iKndPrt_DenpyoKei;

    // Tax and total lines (4 to 8) take a copy of the slip sums as they stand now, so they must be
    // added before the sums are cleared for the next slip. The returned pointer is good only until
    // the next add, which may move the vector's storage.
    auto add = [&](int Type, int Den, int Mei) {
        TMeisaiRec r;
        r.iType = Type;
        r.iDenIdx = Den;
        r.iMeiIdx = Mei;
        // Kinds 4 to 7 are the tax-line variants 1 to 4.
        if (Type >= 4 && Type <= 7)
            r.iSyohizei = Type - 3;
        if (Type == 8)
            r.iDenSyokei = 1;
        if (Type == 12)
            r.iDenTeki = 1;
        if (Type == 13)
            r.iSpace = 1;
        if (Type >= 4 && Type <= 8) {
            r.cTrdGakSoto = sums.Soto;
            r.cTrdGakUti = sums.Uti;
            r.cTrdGakHika = sums.Hika;
            r.cCmtxGakSoto = sums.SotoZei;
            r.cCmtxGakUti = sums.UtiZei;
        }
        out.push_back(r);
        return &out.back();
    };
    // Emits the running customer total and starts again at zero, so each slip must have gone
    // through slipToKoto before this is called.
    auto subtotal = [&] {
        TMeisaiRec* r = add(1, -1, -1);
        r->cKotoSyokei = cKotoKei;
        cKotoKei = Currency();
    };
    auto customerChange = [&] {
        // The invoice opens with a customer other than the billed one: nothing has been bought
        // before it, so only the heading is printed, without a subtotal or blank lines.
        if (bFirstChild) {
            bFirstChild = false;
            add(2, -1, -1)->iKotoNm = Kix++;
            return;
        }
        if (B.iIsPrt_KotokuiKei == 1)
            subtotal();
        // Headings are taken by position, not by customer code: Kix goes up by one per heading, so
        // the customer list must be in the order in which the slips change customer.
        if (Kix < KotokuCount) {
            if (B.iIs_Kotokui_KaiPage == 1) {
                if (!out.empty()) {
                    // Number of lines used on the current page, from 1 to kLines. The shift by one
                    // makes a full page count as kLines and not 0, so the loop adds no blanks
                    // after it; with kLines + 1 lines it is 1 and kLines - 1 blanks follow.
                    const int amari = (int(out.size()) - 1) % kLines + 1;
                    for (int i = 0; i < kLines - amari; ++i)
                        add(3, -1, -1);
                }
            } else if (out.size() % kLines != 0) {
                // One blank line separates the customers, except where the heading already falls
                // at the top of a page.
                add(3, -1, -1);
            }
            add(2, -1, -1)->iKotoNm = Kix++;
        }
    };
    auto slipToKoto = [&](const TDenpyoList_Rec& S) {
        // With tax charged at invoice level the outer tax is taken out of the slip amount: 1100
        // including 100 of outer tax counts as 1000.
        cKotoKei += P ? S.cTrdGak - S.cCmtxGakSoto : S.cTrdGak;
    };
    auto slipTotalStep = [&](int Den, const TDenpyoList_Rec& S) {
        // Setting 3 prints no slip total; the slip then gets a line of its own only if it has a
        // note to show.
        if (K == 3) {
            if (!F(S.sDenpyoOtln).isEmpty())
                add(12, Den, -1);
        } else {
            add(8, Den, -1);
        }
    };
    auto closingLines = [&](int Den) {
        const TDenpyoList_Rec& S = D[Den];
        const bool N = S.iIsNohinJiAri == 1, U = S.iIsUtizeiAri == 1, Sj = S.iIsSeikyuJiAri == 1;
        if ((P && !U) || (!N && !U && !Sj)) {
            slipTotalStep(Den, S);
            return;
        }
        if (N && U && !P) {
            add(5, Den, -1);
            slipTotalStep(Den, S);
        } else if (N && !U && !P) {
            if (K == 3) {
                // Kinds 6 and 7 carry the slip note beside the tax, so under setting 3 one line
                // does the work of a tax line and a note line.
                add(6, Den, -1);
            } else {
                add(4, Den, -1);
                add(8, Den, -1);
            }
        } else if ((!N && U) || (P && U)) {
            if (K == 3) {
                add(7, Den, -1);
            } else {
                add(4, Den, -1);
                add(8, Den, -1);
            }
        }
    };
    auto addLine = [&](int Den, int Mei) {
        const TDenpyoList_Rec& S = D[Den];
        const TMeisaiList_Rec& L = M[Mei];
        if (S.iKndDenpyo == 2) {
            // The line enters the sums before the set-goods test, so leaving it off the print does
            // not leave it out of the slip totals.
            sums.Add(L);
            // Parts of a set without price and amount are dropped unless the settings ask for
            // them. A part with either value is printed regardless.
            if (L.iKndSetGoods == 2 && L.cTrdPrc1 == Currency() && L.cTrdGak == Currency() && B.iIsPrt_SetGoods != 1)
                return;
            add(9, Den, Mei);
        } else {
            add(10, Den, Mei);
        }
    };

    if (!D.isEmpty() && !M.isEmpty()) {
        int Dix = 0, Mix = 0;
        int iCurrToku = B.iBilCstmCD;
        QString curId = F(D[0].sDenpyoID);
        int curKind = D[0].iKndDenpyo;
        while (Dix < D.size() && Mix < M.size()) {
            const TMeisaiList_Rec& L = M[Mix];
            if (F(L.sDenpyoID) != curId) {
                // The current line belongs to another slip, so the finished one is closed first:
                // closing lines, clearing of the sums, then its amount into the customer total.
                // Receipts add nothing to either, so they skip this.
                if (curKind == 2) {
                    closingLines(Dix);
                    sums = TSlipSums();
                    slipToKoto(D[Dix]);
                }
                ++Dix;
                if (Dix >= D.size())
                    break;
                curId = F(D[Dix].sDenpyoID);
                curKind = D[Dix].iKndDenpyo;
                // Trade type 290 is the invoice's own tax line and not a purchase, so it must not
                // open a new customer even if its slip carries another code.
                if (L.iTradeType != 290 && D[Dix].iCstmCD != iCurrToku) {
                    customerChange();
                    iCurrToku = D[Dix].iCstmCD;
                }
                if (L.iTradeType == 290) {
                    // The last customer's subtotal has to come before the tax line, because the
                    // tax is not part of the customer's purchases.
                    if (KotokuCount > 0 && B.iIsPrt_KotokuiKei == 1)
                        subtotal();
                    add(11, Dix, Mix);
                    ++Mix;
                } else {
                    addLine(Dix, Mix);
                    ++Mix;
                    // No later line will reveal a change of slip, so the last slip is closed here,
                    // when its first line is also the last of the invoice.
                    if (Mix == M.size()) {
                        if (curKind == 2) {
                            closingLines(Dix);
                            slipToKoto(D[Dix]);
                        }
                        if (KotokuCount > 0 && B.iIsPrt_KotokuiKei == 1)
                            subtotal();
                    }
                }
            } else {
                // Only the very first line can open the invoice with a different customer; later
                // changes come with a change of slip and are handled above.
                if (Mix == 0 && D[Dix].iCstmCD != iCurrToku) {
                    bFirstChild = true;
                    customerChange();
                    iCurrToku = D[Dix].iCstmCD;
                }
                addLine(Dix, Mix);
                ++Mix;
                // The same closing for a last slip with several lines, or for an invoice with a
                // single slip.
                if (Mix == M.size()) {
                    if (curKind == 2) {
                        closingLines(Dix);
                        slipToKoto(D[Dix]);
                    }
                    if (KotokuCount > 0)
                        customerChange();
                    ++Dix;
                }
            }
        }
    }
    const bool any = !D.isEmpty() || !M.isEmpty();
    // The end mark is left out when the lines exactly fill their pages, since it would force one
    // more page just for itself. An invoice with neither slips nor goods lines still gets it, and
    // so has one line to print.
    if (!(any && out.size() % kLines == 0))
        add(13, -1, -1);
    return out;
}

// ---- printing ----

void TFMQBPRSeikyuMeisai::LoadInvoice(int Index)
{
    TDMQBDMSEIKYU* E = DMQBSEIKYU;
    // The record comes first, since BuildLines reads its print settings. The lines hold indexes
    // into FDen, FMei and FKoto, so reloading any of these lists without rebuilding PrtImageList
    // would make them point at the wrong entries.
    E->BilPrtList->ItemByIndex(Index, &P_List_Rec);
    LoadInvoiceLists(E, Index, FDen, FMei, FKoto);
    PrtImageList = BuildLines(P_List_Rec, FDen, FMei, int(FKoto.size()));
}

void TFMQBPRSeikyuMeisai::PageHeaderBeforePrint(bool& PrintBand)
{
    // idx_Meisai goes back to 0 with each load; otherwise the new invoice would start at the line
    // count of the previous one and look finished.
    const auto load = [this](int Index) {
        LoadInvoice(Index);
        idx_Meisai = 0;
    };
    const auto titles = [this](bool Ovl) {
        LblMeisaiNouhin->SetCaption(Ovl ? F(P_List_Rec.sDlvYMD_Title) : QString());
        LblMeisaiSyohin->SetCaption(Ovl ? F(P_List_Rec.sGoodsNM_Title) : QString());
    };
    // The first argument tells whether the current invoice has used up its lines; if lines remain,
    // this is a continuation page of the same invoice. On false neither the band nor a page title
    // entry is produced.
    if (!BeginLinePage(idx_Meisai >= int(PrtImageList.size()), idx_Seikyu, Page_Cnt, load, LblKagamiMongon, titles)) {
        PrintBand = false;
        return;
    }
    PageTitles << lblSeikyuusyo->Caption() + QLatin1Char('|') + lblPageCount->Caption();
}

// Labels keep their caption, place, alignment and font from one band to the next. Whatever
// PrintLine or PrintGoods moves or resizes must be restored here, or it would show on the
// following lines. LblKotoSyogo is the exception in place only: the customer heading positions it
// each time it is used.
void TFMQBPRSeikyuMeisai::ClearLine()
{
    for (TssQRLabel* l :
         {lblNouhinbi, lblNouhinbi_Sita, lblDen_No, lblDen_No_Sita, lblKubun, lblKubun_Sita, lblSyouhinMei_Ue,
          lblSyouhinMei_Sita, LblNyukinKubun, lblSuu_Ryou, lblTan_i, lblTanka_Zei, lblTanka, lblKingaku_Ue,
          lblKingaku_Sita, lblBiko_Ue_1, lblBiko_Ue_K, lblBiko_Sita_1, lblBiko_Sita_K, LblKotoSyogo})
        l->SetCaption(QString());
    ShowPrintable(LblKingakuMaeK, false);
    ShowPrintable(LblKingakuUsiroK, false);
    SetFontSize(lblBiko_Sita_K, P_List_Rec.iMeisaiOtln_FontSize);
    // The memo column holds a text and an amount on each line; a line that
    // uses one pair only spreads it over both lines (PrintLine).
    const int memoH = P_List_Rec.iMeisaiOtln_FontSize * 96 / 72 + 4;
    PlaceAt96(lblBiko_Ue_1, 715, 1, 50, memoH);
    PlaceAt96(lblBiko_Ue_K, 715, 9, 46, memoH);
    PlaceAt96(lblBiko_Sita_1, 715, 16, 50, memoH);
    PlaceAt96(lblBiko_Sita_K, 715, 24, 46, memoH);
    PlaceAt96(lblKubun, 148, 1, 56, 15);
    lblKubun->SetAlignment(TAlignment::taCenter);
    PlaceAt96(lblKubun_Sita, 148, 16, 56, 15);
    lblKubun_Sita->SetAlignment(TAlignment::taCenter);
}

void TFMQBPRSeikyuMeisai::DetailBeforePrint(bool& PrintBand)
{
    if (idx_Meisai >= int(PrtImageList.size())) {
        // The invoice is done: the next one starts on a page of its own.
        if (!DMQBSEIKYU || idx_Seikyu + 1 >= DMQBSEIKYU->BilPrtList->Count()) {
            PrintBand = false;
            return;
        }
        // The new page runs the cover band, whose handler loads the next invoice and sets
        // idx_Meisai to 0. That is why the same test is made again afterwards: an invoice whose
        // line list came out empty has nothing to draw here.
        qrpBase->NewPage();
        if (idx_Meisai >= int(PrtImageList.size())) {
            PrintBand = false;
            return;
        }
    }
    ClearLine();
    PrintLine(PrtImageList[std::size_t(idx_Meisai)]);
    const TPrtImage_Rec& p = PrtImageList[std::size_t(idx_Meisai)];
    PrintedLines << QStringList{QString::number(Page_Cnt), QString::number(p.iType),
                                lblSyouhinMei_Ue->Caption(), lblSyouhinMei_Sita->Caption(),
                                lblKingaku_Sita->Caption(), lblBiko_Ue_1->Caption() + lblBiko_Sita_1->Caption(),
                                lblNouhinbi->Caption() + QLatin1Char('/') + lblNouhinbi_Sita->Caption()}
                        .join(QLatin1Char('|'));
}

void TFMQBPRSeikyuMeisai::DetailAfterPrint()
{
    // The index moves only after printing, because DetailBeforePrint and the cover band both use
    // it as the line still to be drawn.
    ++idx_Meisai;
}

void TFMQBPRSeikyuMeisai::PrintLine(const TPrtImage_Rec& P)
{
    const TBilList_Rec& B = P_List_Rec;
    // Lines without a slip carry index -1, as do subtotals, headings, blanks and the end mark. S
    // is then null, and the note and both tax flags fall back to empty and false.
    const TDenpyoList_Rec* S = P.iDenIdx >= 0 && P.iDenIdx < FDen.size() ? &FDen[P.iDenIdx] : nullptr;
    const QString soto = F(B.sSotoCmtx_Title), uti = F(B.sUtiCmtx_Title);
    const QString note = S ? F(S->sDenpyoOtln) : QString();
    auto bracket = [this](const Currency& V) {
        lblKingaku_Sita->SetCaption(KingakuText(V));
        ShowPrintable(LblKingakuMaeK, true);
        ShowPrintable(LblKingakuUsiroK, true);
    };
    auto memo = [](TssQRLabel* T, TssQRLabel* A, const QString& Text, const Currency& V) {
        T->SetCaption(Text);
        A->SetCaption(KingakuText(V) + QString::fromUtf16(u"円"));
    };
    // A memo amount alone in the column, or a memo pair that has the column
    // to itself: on the lines of the band instead of squeezed into the
    // lower one (and out of the band at 9 pt).
    auto alone = [this](TssQRLabel* A, int Size) {
        SetFontSize(A, Size);
        // Top 16 with the height for 9 pt (12 + 4 = 16) ends at 32, exactly the bottom of the
        // band.
        PlaceAt96(A, 715, 16, 46, Size * 96 / 72 + 4);
    };
    auto spread = [this, &memo](const QString& Text, const Currency& V) {
        memo(lblBiko_Sita_1, lblBiko_Sita_K, Text, V);
        const int h = P_List_Rec.iMeisaiOtln_FontSize * 96 / 72 + 4;
        PlaceAt96(lblBiko_Sita_1, 715, 1, 50, h);
        PlaceAt96(lblBiko_Sita_K, 715, 16, 46, h);
    };
    const bool N = S && S->iIsNohinJiAri == 1, U = S && S->iIsUtizeiAri == 1;
    const bool Pj = B.iIs_Seikyuji_Ari == 1;
    switch (P.iType) {
    case 1:
        lblKubun_Sita->SetCaption(Txt(u"＊＊＊"));
        lblSyouhinMei_Sita->SetCaption(Txt(u"上記お買上げ金額の小計"));
        alone(lblBiko_Sita_K, 9);
        lblBiko_Sita_K->SetCaption(KingakuText(P.cKotoSyokei) + Txt(u"円"));
        break;
    case 2: {
        lblNouhinbi->SetCaption(QStringLiteral("***********"));
        const TKotokuList_Rec* Kr = P.iKotoNm >= 0 && P.iKotoNm < FKoto.size() ? &FKoto[P.iKotoNm] : nullptr;
        if (!Kr)
            break;
        PlaceAt96(lblKubun, 125, 1, 60, 15);
        // The code starts left of its usual column and is wider than it, hence left-aligned;
        // ClearLine centres it again. It is filled to six digits, so 123 prints as 000123.
        lblKubun->SetAlignment(TAlignment::taLeftJustify);
        lblKubun->SetCaption(QStringLiteral("%1").arg(Kr->iCstmCD, 6, 10, QLatin1Char('0')));
        const QString branch = F(Kr->sBranchNM);
        const QString name = branch.isEmpty()
                                 ? F(Kr->sCstmNM) + QLatin1Char(' ') + KeisyoText(Kr->iKndKeisho)
                                 : F(Kr->sCstmNM) + QStringLiteral("  ") + branch + QLatin1Char(' ')
                                       + KeisyoText(Kr->iKndKeisho);
        lblSyouhinMei_Ue->SetCaption(name);
        // Asterisks from the end of the name to x = 757, both measured in
        // their labels' fonts: the faces set half-width characters in
        // proportion, and the style chooses the size.
        const int end = kNameLeft + qrpBase->TextWidth(lblSyouhinMei_Ue->Font(), name);
        // A name that reaches x = 757 or beyond leaves no room, and the fill becomes an empty
        // text.
        const int room = std::max(0, 757 - end);
        const TFont fill = LblKotoSyogo->Font();
        // An average over ten asterisks, at least 1 so that the division below cannot be by zero.
        // Being rounded down it only gives a first guess; the two loops then measure whole strings
        // and settle on the largest count that fits.
        const int star = std::max(1, qrpBase->TextWidth(fill, QStringLiteral("**********")) / 10);
        int n = room / star;
        while (n > 0 && qrpBase->TextWidth(fill, QString(n, QLatin1Char('*'))) > room)
            --n;
        while (qrpBase->TextWidth(fill, QString(n + 1, QLatin1Char('*'))) <= room)
            ++n;
        PlaceAt96(LblKotoSyogo, end, 1, room, 15);
        LblKotoSyogo->SetCaption(QString(n, QLatin1Char('*')));
        break;
    }
    case 3:
        break;
    case 4:
        // These conditions repeat the choice made in closingLines, which emits kind 4 for either
        // tax. They have to be changed together, or a tax line would come out blank or with the
        // wrong tax.
        if (N && !U && !Pj) {
            lblSyouhinMei_Ue->SetCaption(soto);
            lblKingaku_Sita->SetCaption(KingakuText(P.cCmtxGakSoto));
            spread(Txt(u"外税品計"), P.cTrdGakSoto);
        } else if ((!N && U) || (Pj && U)) {
            lblSyouhinMei_Ue->SetCaption(uti);
            bracket(P.cCmtxGakUti);
            spread(Txt(u"内税品計"), P.cTrdGakUti);
        }
        break;
    case 5:
        lblSyouhinMei_Ue->SetCaption(soto);
        lblSyouhinMei_Sita->SetCaption(uti);
        lblKingaku_Ue->SetCaption(KingakuText(P.cCmtxGakSoto));
        bracket(P.cCmtxGakUti);
        memo(lblBiko_Ue_1, lblBiko_Ue_K, Txt(u"外税品計"), P.cTrdGakSoto);
        memo(lblBiko_Sita_1, lblBiko_Sita_K, Txt(u"内税品計"), P.cTrdGakUti);
        break;
    case 6:
        lblSyouhinMei_Ue->SetCaption(soto);
        lblKubun_Sita->SetCaption(Txt(u" ＊ "));
        lblSyouhinMei_Sita->SetCaption(note);
        lblKingaku_Ue->SetCaption(KingakuText(P.cCmtxGakSoto));
        spread(Txt(u"外税品計"), P.cTrdGakSoto);
        break;
    case 7:
        lblSyouhinMei_Ue->SetCaption(uti);
        lblKubun_Sita->SetCaption(Txt(u" ＊ "));
        lblSyouhinMei_Sita->SetCaption(note);
        bracket(P.cCmtxGakUti);
        spread(Txt(u"内税品計"), P.cTrdGakUti);
        break;
    case 8: {
        lblKubun->SetCaption(Txt(u" ＊ "));
        lblSyouhinMei_Ue->SetCaption(note);
        lblSyouhinMei_Sita->SetCaption(Txt(u"　　　　　  [伝票計]  "));
        Currency total = P.cTrdGakSoto + P.cTrdGakUti + P.cTrdGakHika;
        // Outer tax is added only when it is not charged at invoice level. Outer 1000, inner 550,
        // untaxed 200 and outer tax 100 give 1850, or 1750 with Pj. The inner tax is not added in
        // either case.
        if (!Pj)
            total += P.cCmtxGakSoto;
        if (B.iKndPrt_DenpyoKei == 1) {
            alone(lblBiko_Sita_K, 9);
            lblBiko_Sita_K->SetCaption(KingakuText(total) + Txt(u"円"));
        } else {
            lblKingaku_Sita->SetCaption(KingakuText(total));
        }
        // bKaigai is left behind by PrintGoods, so it reflects the goods line drawn last before
        // this total.
        if (bKaigai)
            lblBiko_Ue_1->SetCaption(Txt(u"免税"));
        break;
    }
    case 9: PrintGoods(P); break;
    case 10: PrintReceipt(P); break;
    case 11:
        // The date stands on the line the goods lines give it.
        if (S)
            (B.KND_GOODS_NM_POS == 1 ? lblNouhinbi : lblNouhinbi_Sita)->SetCaption(MonthDayText(S->iTradeYMD));
        lblKubun_Sita->SetCaption(Txt(u" ＊ "));
        lblSyouhinMei_Sita->SetCaption(soto);
        // The amount comes from the invoice record, not from the line's own sums, which are filled
        // only for kinds 4 to 8.
        lblKingaku_Sita->SetCaption(KingakuText(B.cCmtxGakSoto));
        break;
    case 12:
        lblKubun->SetCaption(Txt(u" ＊ "));
        lblSyouhinMei_Ue->SetCaption(note);
        break;
    case 13: lblSyouhinMei_Ue->SetCaption(Txt(u"　　　　　 〔以下余白〕  ")); break;
    default: break;
    }
}

void TFMQBPRSeikyuMeisai::PrintGoods(const TPrtImage_Rec& P)
{
    const TBilList_Rec& B = P_List_Rec;
    if (P.iDenIdx < 0 || P.iDenIdx >= FDen.size() || P.iMeiIdx < 0 || P.iMeiIdx >= FMei.size())
        return;
    const TDenpyoList_Rec& S = FDen[P.iDenIdx];
    const TMeisaiList_Rec& L = FMei[P.iMeiIdx];
    // The setting decides which of the two text lines holds date, number, kind and name; the goods
    // code and type go to the other. The amount, quantity and price stay on the lower line either
    // way.
    const bool upper = B.KND_GOODS_NM_POS == 1;
    TssQRLabel* dateL = upper ? lblNouhinbi : lblNouhinbi_Sita;
    TssQRLabel* noL = upper ? lblDen_No : lblDen_No_Sita;
    TssQRLabel* kindL = upper ? lblKubun : lblKubun_Sita;
    TssQRLabel* kindOther = upper ? lblKubun_Sita : lblKubun;
    TssQRLabel* nameL = upper ? lblSyouhinMei_Ue : lblSyouhinMei_Sita;
    TssQRLabel* nameOther = upper ? lblSyouhinMei_Sita : lblSyouhinMei_Ue;
    // Date and slip number appear on the first line of a slip only and are not repeated on a
    // continuation page.
    if (L.iMeisaiNO == 1) {
        dateL->SetCaption(MonthDayText(S.iTradeYMD));
        if (B.iIsPrt_SlipNo == 1)
            noL->SetCaption(F(S.sSlipNo));
    }
    if (B.iIsPrt_TradeNM == 1)
        kindL->SetCaption(F(L.DSP_NM));
    // Zero suppression also blanks the kind name, so this has to come after the kind has been set.
    if (B.iIs_ZeroSup == 1 && L.cTrdGak == Currency()) {
        kindL->SetCaption(QString());
    } else {
        lblKingaku_Sita->SetCaption(KingakuText(L.cTrdGak));
    }
    nameL->SetCaption(F(L.sGoodsNM));
    if (B.iIsPrt_GoodsCD != 1) {
        nameOther->SetCaption(F(L.sGoodsType));
    } else if (B.iGoodsCD_Keta == 16 && S.iKndInput == 1) {
        const int top = upper ? 16 : 1;
        // The bracketed 16-place code does not fit the name column, so the unused kind label is
        // stretched from 125 to 445, just short of the rule at 446. The code is padded or cut to
        // exactly 16 characters, which keeps the goods types aligned.
        PlaceAt96(kindOther, 125, top, 320, 15);
        kindOther->SetAlignment(TAlignment::taLeftJustify);
        kindOther->SetCaption(QLatin1Char('(') + F(L.sInpGoodsCD).leftJustified(16, QLatin1Char(' '), true)
                              + QLatin1Char(')') + F(L.sGoodsType));
    } else {
        nameOther->SetCaption(F(L.sInpGoodsCD) + QLatin1Char(' ') + F(L.sGoodsType));
    }
    // Trade types 210 and 230 and slips of another input kind show no quantity or price. A zero in
    // either field is left blank, not printed as 0.
    if (L.iTradeType != 210 && L.iTradeType != 230 && S.iKndInput == 1) {
        if (L.cTrdSu != Currency())
            lblSuu_Ryou->SetCaption(DMQB_MASTER ? DMQB_MASTER->SuryoDisp(B.iSu_Keta, L.cTrdSu.ToDouble())
                                                : QString::number(L.cTrdSu.ToDouble(), 'f', B.iSu_Keta));
        if (L.cTrdPrc1 != Currency())
            lblTanka->SetCaption(DMQB_MASTER ? DMQB_MASTER->SuryoDisp(B.iPrc_Keta, L.cTrdPrc1.ToDouble())
                                             : QString::number(L.cTrdPrc1.ToDouble(), 'f', B.iPrc_Keta));
    }
    // Shift kinds 2 and 4 are marked as inner tax before the taxable kind is looked at, so the
    // outer mark is only for the remaining taxable lines; others stay unmarked.
    if (L.iQbWtax == 1 && B.iIsPrt_UtiSoto == 1) {
        if (L.iKndCmtxShift == 2 || L.iKndCmtxShift == 4)
            lblTanka_Zei->SetCaption(Txt(u"内税"));
        else if (L.iKndKazei == 1)
            lblTanka_Zei->SetCaption(Txt(u"外税"));
    }
    lblTan_i->SetCaption(F(L.sGoodsUnit));
    if (B.iIsPrt_MeisaiOtln == 1)
        lblBiko_Sita_1->SetCaption(F(L.sMeisaiOtln));
    if (L.iQbWtax == 3)
        lblBiko_Ue_1->SetCaption(Txt(u"非課税"));
    else if (B.iIsPrt_MeisaiCmtx == 1 && L.iQbWtax == 1)
        // The line's rate is held in percent (10.0000 for 10 %).
        lblBiko_Ue_1->SetCaption(Txt(u"消費税率： ") + QString::number(L.cCmtxRit.ToDouble(), 'f', 1)
                                 + QLatin1Char('%'));
    // Assigned on every goods line, so a domestic line clears what an earlier one set. The slip
    // total reads it later.
    bKaigai = L.iQbWtax == 2 || L.iQbWtax == 4 || L.iQbWtax == 6;
}

void TFMQBPRSeikyuMeisai::PrintReceipt(const TPrtImage_Rec& P)
{
    const TBilList_Rec& B = P_List_Rec;
    if (P.iDenIdx < 0 || P.iDenIdx >= FDen.size() || P.iMeiIdx < 0 || P.iMeiIdx >= FMei.size())
        return;
    const TDenpyoList_Rec& S = FDen[P.iDenIdx];
    const TMeisaiList_Rec& L = FMei[P.iMeiIdx];
    const bool upper = B.KND_GOODS_NM_POS == 1;
    (upper ? lblNouhinbi : lblNouhinbi_Sita)->SetCaption(MonthDayText(S.iTradeYMD));
    (upper ? lblKubun : lblKubun_Sita)->SetCaption(F(B.DSP_NM_NYU));
    // The receipt kind sits at x = 300 on the lower line, inside the area of the lower name label,
    // which receipts leave empty.
    if (B.iIsPrt_RcvDetail == 1)
        LblNyukinKubun->SetCaption(F(L.DSP_NM));
    // The stored sign is kept only when iIsPrt_RcvMinus is 1: a stored 5000 is then passed on as
    // 5000, otherwise as -5000.
    lblKingaku_Sita->SetCaption(KingakuText(B.iIsPrt_RcvMinus == 1 ? L.cTrdGak : -L.cTrdGak));
    lblSyouhinMei_Ue->SetCaption(F(S.sDenpyoOtln));
}
