/*
 * Prints invoices with one line per slip instead of one per detail. When a page begins, the header
 * handler loads the next invoice if the last one is used up, and BuildLines turns its slips and
 * details into a flat list of typed line records. The detail handler then prints the record at
 * idx_Meisai, and the index moves on after the band is out. The records hold indexes into the
 * slip, detail and sub-customer lists, so all of them must belong to the same invoice. One set of
 * labels serves every line and has to be reset before each.
 */
#include "documents/invoices/QBPRSeikyuGoukei.h"

#include "documents/invoices/QBSeikyuPrintLists.h"
#include "shell/TObj_List.h"
#include "util/ssStrUtils.h"

#include <algorithm>

namespace {
using seikyuprint::F;
using seikyuprint::Txt;
using TGoukeiRec = TFMQBPRSeikyuGoukei::TPrtImage_Rec;
using namespace seikyuprint;

// Prints month and day padded with spaces to two places: 20240305 gives " 3. 5". Zero or a
// negative number, meaning no date, gives an empty text.
QString MonthDay(int Ymd)
{
    if (Ymd <= 0)
        return QString();
    return QStringLiteral("%1.%2").arg(Ymd / 100 % 100, 2).arg(Ymd % 100, 2);
}
} // namespace

TFMQBPRSeikyuGoukei::TFMQBPRSeikyuGoukei(TComponent* AOwner) : TFMQBPR_021(AOwner, true, 412, 140)
{
    SetName(QStringLiteral("FMQBPRSeikyuGoukei"));
    SetReportTitle(Txt(u"請求書（合計型）"));
    const auto L = TAlignment::taLeftJustify;
    const auto R = TAlignment::taRightJustify;
    const auto C = TAlignment::taCenter;
    // The column headings sit in the heading row of the ruled form (386 to
    // 404 of the cover band).
    LblMeisaiNouhin = Lab(ssQRBand1, QStringLiteral("LblMeisaiNouhin"), QString(), 20, 388, 100, 9, C, false);
    LblOkaiageTitle = Lab(ssQRBand1, QStringLiteral("LblOkaiageTitle"), QString(), 470, 388, 120, 9, C, false);
    ssQRBand3 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand3"), 778, 32);
    TssQRBand* d = ssQRBand3;
    // Each detail band has two rows of text, at 1 and 16. A line record may fill the upper row,
    // the lower one or both.
    const int up = 1, lo = 16;
    lblHiduke = Lab(d, QStringLiteral("lblHiduke"), QString(), 23, up, 42, 8, L);
    lblDen_No = Lab(d, QStringLiteral("lblDen_No"), QString(), 66, up, 60, 8, L);
    lblKubun_Ue = Lab(d, QStringLiteral("lblKubun_Ue"), QString(), 165, up, 60, 8, C);
    lblKubun_Sita = Lab(d, QStringLiteral("lblKubun_Sita"), QString(), 165, lo, 60, 8, C);
    lblTekiyou_Ue = Lab(d, QStringLiteral("lblTekiyou_Ue"), QString(), 228, up, 238, 8, L);
    lblTekiyou_Sita = Lab(d, QStringLiteral("lblTekiyou_Sita"), QString(), 228, lo, 238, 8, L);
    lblKakko_Mae_Ue = Lab(d, QStringLiteral("lblKakko_Mae_Ue"), QStringLiteral("("), 472, up, 6, 9, L);
    lblOkaiage_Ue = Lab(d, QStringLiteral("lblOkaiage_Ue"), QString(), 478, up, 96, 9, R);
    lblKakko_Ato_Ue = Lab(d, QStringLiteral("lblKakko_Ato_Ue"), QStringLiteral(")"), 574, up, 6, 9, L);
    lblKakko_Mae_Sita = Lab(d, QStringLiteral("lblKakko_Mae_Sita"), QStringLiteral("("), 472, lo, 6, 9, L);
    lblOkaiage_Sita = Lab(d, QStringLiteral("lblOkaiage_Sita"), QString(), 478, lo, 96, 9, R);
    lblKakko_Ato_Sita = Lab(d, QStringLiteral("lblKakko_Ato_Sita"), QStringLiteral(")"), 574, lo, 6, 9, L);
    lblGonyukin = Lab(d, QStringLiteral("lblGonyukin"), QString(), 586, lo, 88, 9, R);
    lblBikou_Tekiyo_Ue = Lab(d, QStringLiteral("lblBikou_Tekiyo_Ue"), QString(), 680, up, 50, 7, L);
    lblBikou_Gaku_Ue = Lab(d, QStringLiteral("lblBikou_Gaku_Ue"), QString(), 680, up + 7, 84, 7, R);
    lblBikou_Tekiyo_Sita = Lab(d, QStringLiteral("lblBikou_Tekiyo_Sita"), QString(), 680, lo, 50, 7, L);
    lblBikou_Gaku_Sita = Lab(d, QStringLiteral("lblBikou_Gaku_Sita"), QString(), 680, lo + 7, 84, 7, R);
    LblKotoSyogo = Lab(d, QStringLiteral("LblKotoSyogo"), QString(), 470, up, 287, 8, L);

    ssQRBand1->BeforePrint = [this](TssQRCustomBand*, bool& P) { PageHeaderBeforePrint(P); };
    ssQRBand3->BeforePrint = [this](TssQRCustomBand*, bool& P) { DetailBeforePrint(P); };
    // The index moves only after the band is printed, so DetailBeforePrint still finds the current
    // record under it.
    ssQRBand3->AfterPrint = [this](TssQRCustomBand*, bool) { ++idx_Meisai; };
    // Asks for another band while an invoice or a line is left. Before the first page idx_Seikyu
    // is -1, so a single invoice, with last at 0, already counts as data. Without an engine or a
    // list last is -1 and nothing is printed.
    qrpBase->OnNeedData = [this](TObject*, bool& More) {
        const int last = DMQBSEIKYU && DMQBSEIKYU->BilPrtList ? DMQBSEIKYU->BilPrtList->Count() - 1 : -1;
        More = idx_Seikyu < last || idx_Meisai < int(PrtImageList.size());
    };
}

TFMQBPRSeikyuGoukei::~TFMQBPRSeikyuGoukei()
{
    DoDestroy();
    // The handler captures this object, so it is taken off the report before the object is gone.
    qrpBase->OnNeedData = nullptr;
}

Word TFMQBPRSeikyuGoukei::Execute(TDMQBDMSEIKYU* E, const TLayoutRec& Layout)
{
    return RunPrint(E, Layout, QStringLiteral("SeiGou.EMF"), false,
                    {LblKagamiMongon, LblMeisaiNouhin, LblOkaiageTitle});
}

void TFMQBPRSeikyuGoukei::SetLineFonts(const TBilList_Rec& R)
{
    for (TssQRLabel* l : {lblHiduke, lblDen_No, lblKubun_Ue, lblKubun_Sita, lblTekiyou_Ue, lblTekiyou_Sita,
                          LblKotoSyogo})
        SetFontSize(l, R.iOth_FontSize);
    for (TssQRLabel* l : {lblOkaiage_Ue, lblOkaiage_Sita, lblGonyukin, lblKakko_Mae_Ue, lblKakko_Ato_Ue,
                          lblKakko_Mae_Sita, lblKakko_Ato_Sita})
        SetFontSize(l, R.iNum_FontSize);
    for (TssQRLabel* l : {lblBikou_Tekiyo_Ue, lblBikou_Tekiyo_Sita, lblBikou_Gaku_Ue, lblBikou_Gaku_Sita})
        SetFontSize(l, R.iMeisaiOtln_FontSize);
}

// Returns to the state before the first invoice, so that each run of the report starts from the
// beginning. An empty PrtImageList with idx_Meisai at 0 counts as used up, which makes the first
// page header load invoice 0.
void TFMQBPRSeikyuGoukei::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_021::qrpBaseBeforePrint(Sender, PrintReport);
    idx_Seikyu = -1;
    idx_Meisai = 0;
    Page_Cnt = 0;
    PrtImageList.clear();
    PrintedLines.clear();
    PageTitles.clear();
}

// Walks slips and details together and returns the lines to print. Details must be grouped by slip
// in the order of the slips, since Mix only moves forward. The types are 1 sales slip, 2 receipt,
// 3 included tax of a slip, 4 invoice tax, 5 sub-customer heading, 6 sub-customer subtotal, 7
// blank line and 8 the closing remark.
std::vector<TGoukeiRec> TFMQBPRSeikyuGoukei::BuildLines(const TBilList_Rec& B, const QList<TDenpyoList_Rec>& D,
                                                  const QList<TMeisaiList_Rec>& M, int KotokuCount)
{
    std::vector<TGoukeiRec> out;
    const bool P = B.iIs_Seikyuji_Ari == 1;
    Currency cKotoKei;
    int Kix = 0;
    bool bFirstChild = false;
    TSlipSums sums;
    bool hika = false, huka = false, kaigai = false;

    auto add = [&](int Type, int Den, int Mei) {
        TGoukeiRec r;
        r.iType = Type;
        r.iDenIdx = Den;
        r.iMeiIdx = Mei;
        out.push_back(r);
        // The pointer is good only until the next add, because growing the vector may move its
        // records.
        return &out.back();
    };
    auto withSums = [&](TGoukeiRec* r) {
        r->cTrdGakSoto = sums.Soto;
        r->cTrdGakUti = sums.Uti;
        r->cTrdGakHika = sums.Hika;
        r->cCmtxGakSoto = sums.SotoZei;
        r->cCmtxGakUti = sums.UtiZei;
        r->bHikazei = hika;
        r->bHukazei = huka;
        r->bKaigai = kaigai;
    };
    // Closes the sub-customer so far and opens the next one. If the invoice starts with a
    // sub-customer there is nothing to close, and the heading alone is added. Once all headings
    // are used, a call adds just the subtotal, which is how the last sub-customer is closed.
    auto customerChange = [&] {
        if (bFirstChild) {
            bFirstChild = false;
            add(5, -1, -1)->iKotoNm = Kix++;
            return;
        }
        if (B.iIsPrt_KotokuiKei == 1) {
            add(6, -1, -1)->cKotoSyokei = cKotoKei;
            cKotoKei = Currency();
        }
        if (Kix < KotokuCount) {
            if (B.iIs_Kotokui_KaiPage == 1) {
                if (!out.empty()) {
                    // amari is the number of lines used on the current page, from 1 to kLines. If
                    // kLines were 20, 25 lines would give 5 and need 15 blanks, while 40 would
                    // give 20 and need none.
                    const int amari = (int(out.size()) - 1) % kLines + 1;
                    for (int i = 0; i < kLines - amari; ++i)
                        add(7, -1, -1);
                }
            } else if (out.size() % kLines != 0) {
                // A single blank line separates sub-customers, except at the top of a page.
                add(7, -1, -1);
            }
            add(5, -1, -1)->iKotoNm = Kix++;
        }
    };
    auto addToSums = [&](const TMeisaiList_Rec& L) {
        // A tax line states the external tax of the whole slip, so it replaces the tax added up
        // from the details instead of being added to it.
        if (L.iTradeType == 290) {
            sums.SotoZei = L.cCmtxGak;
            return;
        }
        switch (L.iQbWtax) {
        case 1:
            if (L.iKndCmtxShift == 2 || L.iKndCmtxShift == 4) {
                sums.Uti += L.cTrdGak;
                sums.UtiZei += L.cCmtxGak;
            } else {
                sums.Soto += L.cTrdGak;
                sums.SotoZei += L.cCmtxGak;
            }
            break;
        case 3:
            hika = true;
            sums.Hika += L.cTrdGak;
            break;
        case 5:
            huka = true;
            sums.Hika += L.cTrdGak;
            break;
        default: break;
        }
        kaigai = L.iQbWtax == 2 || L.iQbWtax == 4 || L.iQbWtax == 6;
    };

    if (!D.isEmpty() && !M.isEmpty()) {
        int Dix = 0, Mix = 0;
        int iCurrToku = B.iBilCstmCD;
        while (Dix < D.size() && Mix < M.size()) {
            const TDenpyoList_Rec& S = D[Dix];
            const QString id = F(S.sDenpyoID);
            if (Mix == 0 && S.iCstmCD != iCurrToku)
                bFirstChild = true;
            hika = huka = false;
            // The invoice's last line, when it is a tax line, is the
            // invoice-time tax of the engine's closing entry.
            auto isClosingTax = [&](int i) { return i == M.size() - 1 && M[i].iTradeType == 290; };
            // Adds up the details of a sales slip and leaves Mix behind them. It stops before the
            // invoice's closing tax line, which must stay unread for the ownTax test below.
            while (S.iKndDenpyo == 2 && Mix < M.size() && F(M[Mix].sDenpyoID) == id && !isClosingTax(Mix)) {
                addToSums(M[Mix]);
                ++Mix;
            }
            // Going back to the billing customer's own slips opens no heading. The change is
            // handled before the slip's line is added and before its amount enters cKotoKei, so
            // the subtotal covers the previous sub-customer alone.
            if (S.iCstmCD != iCurrToku && S.iCstmCD != B.iBilCstmCD) {
                customerChange();
                iCurrToku = S.iCstmCD;
            }
            if (S.iKndDenpyo == 2) {
                const bool ownTax = Mix < M.size() && F(M[Mix].sDenpyoID) == id && M[Mix].iTradeType == 290;
                if (!ownTax) {
                    TGoukeiRec* r = add(1, Dix, std::max(0, Mix - 1));
                    withSums(r);
                    // A slip with both delivery-time and included tax needs a second line:
                    // PrintSlipLine uses the lower row for the external tax in this case, which
                    // leaves no room for the included tax.
                    if (S.iIsNohinJiAri == 1 && S.iIsUtizeiAri == 1 && !P)
                        withSums(add(3, Dix, std::max(0, Mix - 1)));
                    // With invoice-time tax the subtotal leaves out the slip's external tax: 1100
                    // with 100 of tax adds 1000.
                    cKotoKei += P ? S.cTrdGak - S.cCmtxGakSoto : S.cTrdGak;
                } else {
                    if (KotokuCount > 0)
                        customerChange();
                    TGoukeiRec* r = add(4, Dix, Mix);
                    withSums(r);
                    // Must follow withSums, which would otherwise overwrite the amount of the tax
                    // line with the slip's sum.
                    r->cCmtxGakSoto = M[Mix].cCmtxGak;
                    ++Mix;
                }
                sums = TSlipSums();
                ++Dix;
            } else {
                // Keeps the index of the receipt's first detail, whose name PrintLine can show in
                // brackets. The step past it is unconditional, so a receipt slip must have at
                // least one detail.
                add(2, Dix, Mix);
                // One line per receipt slip, whatever lines the slip has.
                ++Mix;
                while (Mix < M.size() && F(M[Mix].sDenpyoID) == id)
                    ++Mix;
                ++Dix;
            }
        }
        // Closes the last sub-customer. With invoice-time tax this is done in the tax branch
        // above, so that the subtotal comes before the tax line.
        if (!P && KotokuCount > 0)
            customerChange();
    }
    const bool any = !D.isEmpty() || !M.isEmpty();
    // The closing remark is left out when the lines exactly fill the last page, where it would
    // start a page of its own. An invoice without slips and details still gets it.
    if (!(any && out.size() % kLines == 0))
        add(8, -1, -1);
    return out;
}

void TFMQBPRSeikyuGoukei::LoadInvoice(int Index)
{
    TDMQBDMSEIKYU* E = DMQBSEIKYU;
    LoadInvoiceLists(E, Index, FDen, FMei, FKoto);
    PrtImageList = BuildLines(P_List_Rec, FDen, FMei, int(FKoto.size()));
}

void TFMQBPRSeikyuGoukei::PageHeaderBeforePrint(bool& PrintBand)
{
    const auto load = [this](int Index) {
        LoadInvoice(Index);
        idx_Meisai = 0;
    };
    const auto titles = [this](bool Ovl) {
        LblMeisaiNouhin->SetCaption(Ovl ? F(P_List_Rec.sDlvYMD_Title) : QString());
        LblOkaiageTitle->SetCaption(Ovl ? F(P_List_Rec.sOkaiage_Title) : QString());
    };
    // BeginLinePage is told whether the current lines are used up and is given load for fetching
    // an invoice, which also sets the line index back to 0. When it returns false there is no page
    // to head and the band is dropped.
    if (!BeginLinePage(idx_Meisai >= int(PrtImageList.size()), idx_Seikyu, Page_Cnt, load, LblKagamiMongon, titles)) {
        PrintBand = false;
        return;
    }
    PageTitles << lblSeikyuusyo->Caption() + QLatin1Char('|') + lblPageCount->Caption();
}

// Undoes whatever the previous line did to the shared labels: texts, brackets, the font size
// changed by a subtotal, the place and alignment changed by a heading, and the pitch. A property
// newly changed in PrintLine has to be restored here, or it carries over to the next line.
void TFMQBPRSeikyuGoukei::ClearLine()
{
    for (TssQRLabel* l :
         {lblHiduke, lblDen_No, lblKubun_Ue, lblKubun_Sita, lblTekiyou_Ue, lblTekiyou_Sita, lblOkaiage_Ue,
          lblOkaiage_Sita, lblGonyukin, lblBikou_Tekiyo_Ue, lblBikou_Tekiyo_Sita, lblBikou_Gaku_Ue, lblBikou_Gaku_Sita,
          LblKotoSyogo})
        l->SetCaption(QString());
    for (TssQRLabel* l : {lblKakko_Mae_Ue, lblKakko_Ato_Ue, lblKakko_Mae_Sita, lblKakko_Ato_Sita})
        ShowPrintable(l, false);
    SetFontSize(lblBikou_Gaku_Sita, P_List_Rec.iMeisaiOtln_FontSize);
    PlaceAt96(lblKubun_Ue, 165, 1, 60, 15);
    lblKubun_Ue->SetAlignment(TAlignment::taCenter);
    lblTekiyou_Ue->SetPitch(0);
}

void TFMQBPRSeikyuGoukei::DetailBeforePrint(bool& PrintBand)
{
    if (idx_Meisai >= int(PrtImageList.size())) {
        if (!DMQBSEIKYU || idx_Seikyu + 1 >= DMQBSEIKYU->BilPrtList->Count()) {
            PrintBand = false;
            return;
        }
        // The new page runs the header handler, which loads the next invoice and resets
        // idx_Meisai. The test is therefore repeated afterwards, before the index is used.
        qrpBase->NewPage();
        if (idx_Meisai >= int(PrtImageList.size())) {
            PrintBand = false;
            return;
        }
    }
    ClearLine();
    const TPrtImage_Rec& p = PrtImageList[std::size_t(idx_Meisai)];
    PrintLine(p);
    PrintedLines << QStringList{QString::number(Page_Cnt),         QString::number(p.iType),
                                lblTekiyou_Ue->Caption(),           lblTekiyou_Sita->Caption(),
                                lblOkaiage_Ue->Caption(),           lblOkaiage_Sita->Caption(),
                                lblBikou_Tekiyo_Ue->Caption(),      lblBikou_Tekiyo_Sita->Caption()}
                        .join(QLatin1Char('|'));
}

void TFMQBPRSeikyuGoukei::PrintLine(const TPrtImage_Rec& P)
{
    const TBilList_Rec& B = P_List_Rec;
    // Heading, subtotal, blank and closing records carry -1 as index, which gives null here; the
    // cases that use S or L test for it.
    const TDenpyoList_Rec* S = P.iDenIdx >= 0 && P.iDenIdx < FDen.size() ? &FDen[P.iDenIdx] : nullptr;
    const TMeisaiList_Rec* L = P.iMeiIdx >= 0 && P.iMeiIdx < FMei.size() ? &FMei[P.iMeiIdx] : nullptr;
    switch (P.iType) {
    case 1: PrintSlipLine(P); break;
    case 2:
        if (!S)
            break;
        lblHiduke->SetCaption(MonthDay(S->iTradeYMD));
        lblKubun_Ue->SetCaption(F(B.DSP_NM_NYU));
        if (B.iIsPrt_RcvDetail == 1 && L && !F(L->DSP_NM).isEmpty())
            lblKubun_Sita->SetCaption(QStringLiteral("(%1)").arg(F(L->DSP_NM)));
        lblGonyukin->SetCaption(KingakuText(B.iIsPrt_RcvMinus == 1 ? S->cTrdGak : -S->cTrdGak));
        lblTekiyou_Ue->SetPitch(-1);
        lblTekiyou_Ue->SetCaption(F(S->sDenpyoOtln));
        break;
    case 3:
        lblOkaiage_Ue->SetCaption(KingakuText(P.cCmtxGakUti));
        ShowPrintable(lblKakko_Mae_Ue, true);
        ShowPrintable(lblKakko_Ato_Ue, true);
        lblBikou_Tekiyo_Ue->SetCaption(Txt(u"内税品計"));
        lblBikou_Gaku_Ue->SetCaption(KingakuText(P.cTrdGakUti));
        lblBikou_Tekiyo_Sita->SetCaption(Txt(u"伝票計"));
        if (S)
            lblBikou_Gaku_Sita->SetCaption(KingakuText(S->cTrdGak));
        lblTekiyou_Ue->SetPitch(-1);
        lblTekiyou_Ue->SetCaption(F(B.sUtiCmtx_Title));
        break;
    case 4:
        if (S)
            lblHiduke->SetCaption(MonthDay(S->iTradeYMD));
        lblKubun_Sita->SetCaption(Txt(u"＊"));
        lblTekiyou_Sita->SetCaption(F(B.sSotoCmtx_Title));
        lblOkaiage_Sita->SetCaption(KingakuText(P.cCmtxGakSoto));
        break;
    case 5: {
        lblHiduke->SetCaption(QStringLiteral("***********"));
        if (P.iKotoNm < 0 || P.iKotoNm >= FKoto.size())
            break;
        const TKotokuList_Rec& K = FKoto[P.iKotoNm];
        QString text = QStringLiteral("%1 ").arg(K.iCstmCD, 6, 10, QLatin1Char('0')) + F(K.sCstmNM);
        if (!F(K.sBranchNM).isEmpty())
            text += QStringLiteral("  ") + F(K.sBranchNM);
        text += QLatin1Char(' ') + KeisyoText(K.iKndKeisho);
        PlaceAt96(lblKubun_Ue, 145, 1, 320, 15);
        lblKubun_Ue->SetAlignment(TAlignment::taLeftJustify);
        lblKubun_Ue->SetCaption(text);
        // Each byte of the text is counted as 6 units wide, and asterisks fill the rest up to 757.
        // A text of 40 bytes ends at 385 and leaves 372 units, or 62 asterisks. For a text that
        // runs past 757 both values are held at 0.
        const int end = 145 + ByteLength(text) * 6;
        PlaceAt96(LblKotoSyogo, end, 1, std::max(0, 757 - end), 15);
        LblKotoSyogo->SetCaption(QString(std::max(0, (757 - end) / 6), QLatin1Char('*')));
        break;
    }
    case 6:
        lblKubun_Sita->SetCaption(Txt(u"＊＊＊"));
        lblTekiyou_Sita->SetCaption(Txt(u"上記お買上げ金額の小計"));
        SetFontSize(lblBikou_Gaku_Sita, 9);
        lblBikou_Gaku_Sita->SetCaption(KingakuText(P.cKotoSyokei));
        break;
    case 7: break;
    case 8:
        lblTekiyou_Ue->SetPitch(-1);
        lblTekiyou_Ue->SetCaption(Txt(u"　　　　　 〔以下余白〕"));
        break;
    default: break;
    }
}

// Fills the amounts of a sales slip by its way of charging tax. The rules are not exclusive and
// run in order, a later one overwriting an earlier one, so they cannot be rearranged freely.
// Included tax is printed in brackets, external tax without.
void TFMQBPRSeikyuGoukei::PrintSlipLine(const TPrtImage_Rec& P)
{
    const TBilList_Rec& B = P_List_Rec;
    if (P.iDenIdx < 0 || P.iDenIdx >= FDen.size())
        return;
    const TDenpyoList_Rec& S = FDen[P.iDenIdx];
    lblHiduke->SetCaption(MonthDay(S.iTradeYMD));
    if (B.iIsPrt_SlipNo == 1)
        lblDen_No->SetCaption(F(S.sSlipNo));
    lblKubun_Ue->SetCaption(F(B.DSP_NM_URI));
    const QString note = F(S.sDenpyoOtln);
    lblTekiyou_Ue->SetPitch(ByteLength(note) == 52 ? -3 : -1);
    lblTekiyou_Ue->SetCaption(note);

    const bool A = S.iIsSeikyuJiAri == 1, N = S.iIsNohinJiAri == 1, U = S.iIsUtizeiAri == 1;
    const bool Pj = B.iIs_Seikyuji_Ari == 1;
    // Zero suppression looks at the slip total, not at the amount about to be printed. It blanks
    // the amounts of both rows, while the remarks on the right are still written.
    const bool allowed = B.iIs_ZeroSup != 1 || S.cTrdGak != Currency();
    auto upper = [&](const Currency& V) {
        if (allowed)
            lblOkaiage_Ue->SetCaption(KingakuText(V));
        else
            lblOkaiage_Ue->SetCaption(QString());
    };
    auto lower = [&](const Currency& V, bool Brackets) {
        if (!allowed)
            return;
        lblOkaiage_Sita->SetCaption(KingakuText(V));
        ShowPrintable(lblKakko_Mae_Sita, Brackets);
        ShowPrintable(lblKakko_Ato_Sita, Brackets);
    };
    const Currency sales = P.cTrdGakSoto + P.cTrdGakUti + P.cTrdGakHika;
    if (A && U) { // rule 1
        upper(S.cTrdGak);
        lower(S.cCmtxGak, true);
        lblTekiyou_Sita->SetCaption(F(B.sUtiCmtx_Title));
        lblBikou_Tekiyo_Ue->SetCaption(Txt(u"外税品計"));
        lblBikou_Tekiyo_Sita->SetCaption(Txt(u"内税品計"));
        lblBikou_Gaku_Ue->SetCaption(KingakuText(P.cTrdGakSoto));
        lblBikou_Gaku_Sita->SetCaption(KingakuText(P.cTrdGakUti));
    }
    // For delivery-time tax without included tax, rule 4a replaces this amount: a slip of 1100
    // with 100 of tax ends up as 1000.
    if (Pj && !U) // rule 2
        upper(S.cTrdGak);
    // With 1000 of externally taxed goods and 540 of goods that include 40 of tax, the upper row
    // shows 1540 and the lower one 40 in brackets.
    if (N && U && Pj) { // rule 3a
        upper(sales);
        lower(P.cCmtxGakUti, true);
        lblBikou_Tekiyo_Ue->SetCaption(Txt(u"外税品計"));
        lblBikou_Tekiyo_Sita->SetCaption(Txt(u"内税品計"));
        lblBikou_Gaku_Ue->SetCaption(KingakuText(P.cTrdGakSoto));
        lblBikou_Gaku_Sita->SetCaption(KingakuText(P.cTrdGakUti));
        lblTekiyou_Sita->SetCaption(F(B.sUtiCmtx_Title));
    }
    // The same goods with 100 of external tax show 1540 above and 100 below. The included 40
    // follows on the type 3 line that BuildLines adds for this case.
    if (N && U && !Pj) { // rule 3b
        upper(sales);
        lower(P.cCmtxGakSoto, false);
        lblBikou_Tekiyo_Sita->SetCaption(Txt(u"外税品計"));
        lblBikou_Gaku_Sita->SetCaption(KingakuText(P.cTrdGakSoto));
        lblTekiyou_Sita->SetCaption(F(B.sSotoCmtx_Title));
    }
    if (N && !U && Pj) { // rule 4a
        upper(S.cTrdGak - S.cCmtxGak);
        lblBikou_Tekiyo_Ue->SetCaption(QString());
        lblBikou_Tekiyo_Sita->SetCaption(QString());
    }
    // A slip of 1100 with 100 of tax prints 1000 above, 100 below and the slip total 1100 in the
    // remarks.
    if (N && !U && !Pj) { // rule 4b
        upper(S.cTrdGak - S.cCmtxGak);
        lower(S.cCmtxGak, false);
        lblBikou_Tekiyo_Sita->SetCaption(Txt(u"伝票計"));
        lblBikou_Gaku_Sita->SetCaption(KingakuText(S.cTrdGak));
        lblTekiyou_Sita->SetCaption(F(B.sSotoCmtx_Title));
    }
    if (!A && !N && U) { // rule 5
        upper(S.cTrdGak);
        lower(S.cCmtxGak, true);
        lblBikou_Tekiyo_Sita->SetCaption(Txt(u"内税品計"));
        lblBikou_Gaku_Sita->SetCaption(KingakuText(P.cTrdGakUti));
        lblTekiyou_Sita->SetCaption(F(B.sUtiCmtx_Title));
    }
    if (!A && !N && !U) { // rule 6
        upper(S.cTrdGak);
        if (P.bKaigai)
            lblBikou_Tekiyo_Ue->SetCaption(Txt(u"免税"));
        else if (P.bHikazei && !P.bHukazei)
            lblBikou_Tekiyo_Ue->SetCaption(Txt(u"非課税"));
    }
}
