/*
 * Turns the invoices chosen for printing into an XML data document that is printed together with a
 * layout document. PrepareDocument fixes the document kind and reads the layout settings,
 * BuildPreparedDocument finds the band ids, and MakeDataDom then loads each invoice through the
 * engine. For each invoice a flat list of rows, DtList, is built first and then cut into pages by
 * the line count F_GyoSu. The current invoice, slip, line and customer block sit in member records
 * that the item callbacks may read, so they must be set before the data nodes are made.
 */
#include "documents/invoices/QBMkSeikyuDom.h"

#include "documents/QBMkNohinDom.h"
#include "documents/invoices/QBSeikyuPrintLists.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TObj_List.h"

#include <cmath>

namespace {
using seikyuprint::F;
using seikyuprint::Txt;
using seikyuprint::ListOf;
} // namespace

TfmQBMkSeikyuDom::TfmQBMkSeikyuDom(TComponent* AOwner) : TfmQBMkDataDom(AOwner)
{
    SetName(QStringLiteral("fmQBMkSeikyuDom"));
    ResetBandIDs();
}

TfmQBMkSeikyuDom::~TfmQBMkSeikyuDom() = default;

// -2 marks a band that the layout does not have. The row builders test for ids above -1, so such
// bands are skipped there, while -1 is kept for blank rows and the cover row.
void TfmQBMkSeikyuDom::ResetBandIDs()
{
    for (int* id : {&ID_UriMei, &ID_UriSotoUti, &ID_UriDenKei, &ID_UriSoto, &ID_UriUti, &ID_NyuKin, &ID_Ikkatu,
                    &ID_IkaYohaku, &ID_KotTitle, &ID_KotKei, &ID_UriKonZai0, &ID_UriKonZai1})
        *id = -2;
}

// ---- run ----

Word TfmQBMkSeikyuDom::Execute(int LK_LayoutSeq, int LK_IS_PRT_OVERLAY, bool LK_IS_PRT_HIKAE,
                               TDMQBDMSEIKYU* LK_DMSEIKYU, TssQRPreview* /*LK_QRPreview*/,
                               const TQrpInfoRec& LK_QrpInfo)
{
    // 3 is set in advance, so an empty list or an exception caught below returns it without
    // further work.
    wReturn = 3;
    F_IS_PRT_OVERLAY = LK_IS_PRT_OVERLAY;
    F_QrpInfo = LK_QrpInfo;
    if (!LK_DMSEIKYU || !LK_DMSEIKYU->BilPrtList || LK_DMSEIKYU->BilPrtList->Count() == 0)
        return 3;
    // The layout row is read before the guard: a failure to read it (the
    // row gone, the overlay not written) goes to the print run, which
    // reports it; what fails from the parse on is told here.
    if (!PrepareDocument(LK_LayoutSeq, LK_IS_PRT_HIKAE, LK_DMSEIKYU))
        return 3;
    try {
        const QDomDocument data = BuildPreparedDocument();
        const QDomDocument layout = MakeLayoutDom();
        wReturn = PrintFromDom(layout, data, PrtInfo);
    } catch (const Exception& E) {
        ErrorMessage(E.Message(), {dbkOk}, dbkOk, 325);
    }
    return wReturn;
}

// Builds the same data as Execute without printing it. Exceptions reach the caller, and a list
// without invoices gives an empty document. E must not be null, because PrepareDocument reads it
// at once.
QDomDocument TfmQBMkSeikyuDom::BuildDocument(int LayoutSeq, bool IsPrtHikae, TDMQBDMSEIKYU* E)
{
    if (!PrepareDocument(LayoutSeq, IsPrtHikae, E))
        return QDomDocument();
    return BuildPreparedDocument();
}

bool TfmQBMkSeikyuDom::PrepareDocument(int LayoutSeq, bool IsPrtHikae, TDMQBDMSEIKYU* E)
{
    DMSeikyu = E;
    IsPrt_Hikae = IsPrtHikae;
    switch (E->iKbnPrint) {
    case IsHikae:
    case IsHikaeOnly: KndShorui = IsSeiHikae; break;
    case IsKari: KndShorui = IsSeiKari; break;
    default: KndShorui = IsSeikyu; break;
    }
    // Remembers that the run started as real invoices. KndShorui cannot serve for this later,
    // because MakeDataDom changes it for the copies.
    FIsPrtSofu = KndShorui == IsSeikyu;
    MyBilList = ListOf<TBilList_Rec>(E->BilPrtList);
    if (MyBilList.isEmpty())
        return false;
    GetPrtStyle(LayoutSeq, E->iKbnPrint == IsSofu, PrtInfo);
    return true;
}

QDomDocument TfmQBMkSeikyuDom::BuildPreparedDocument()
{
    // The page breaks of the detailed and totals lists divide by the line
    // count: such a layout without one is refused before anything is
    // counted. A cover invoice has its single line and needs none.
    if (F_GyoSu <= 0 && MyBilList.first().iKnd_Bil_Style != 1)
        throw Exception(QStringLiteral("印刷フォーム「%1」の明細行数が0行のため印刷できません。").arg(PrtInfo.LAYOUT_NM));
    // The order matters: ReadBandIDs searches the band nodes of the layout, and MakeDataDom picks
    // the band of each row by the ids found there. With the ids still at -2, most rows would be
    // left out.
    const QDomDocument layout = MakeLayoutDom();
    ReadLayoutDom(layout);
    MakeDataLinkDom(layout);
    ReadBandIDs();
    QDomDocument data = MakeDataDom();
    // FIsPrtSofu is tested here because KndShorui may already stand at IsSeiHikae after the second
    // pass.
    if (FIsPrtSofu && IsPrt_Hikae && PrtInfo.KND_PRT_ORDER == 1 && PrtInfo.IS_DOT != 1)
        data = PackSofuHikae(data);
    return data;
}

void TfmQBMkSeikyuDom::ReadBandIDs()
{
    ResetBandIDs();
    if (MyBilList.isEmpty())
        return;
    // The first invoice decides the style for the band table, so the invoices of one run are
    // expected to share it. A cover needs no ids, as its row always carries -1.
    const int style = MyBilList.first().iKnd_Bil_Style;
    if (style == 1)
        return;
    QDomElement group;
    for (int i = 0; i < nlBand.count() && group.isNull(); ++i) {
        const QDomNode n = nlBand.at(i);
        if (n.nodeName() == QLatin1String("DetailBandGr"))
            group = n.toElement();
    }
    // Used when the band list itself holds no detail group: the group is then looked for below the
    // band parent node.
    if (group.isNull() && !ndBandGr.isNull())
        group = ndBandGr.firstChildElement(QStringLiteral("DetailBandGr"));
    if (group.isNull())
        return;
    struct TMap {
        const char* Name;
        int* Id;
    };
    // Two tables fill the same fields, so the code that follows need not know which layout named
    // the band. For example, ID_NyuKin comes from BND_BM_NYUKIN in the detailed layout and from
    // BND_BG_NYUKIN in the totals layout.
    const TMap meisai[] = {{"BND_BM_URI_MEI", &ID_UriMei},        {"BND_BM_CMTX_SOTO_UTI", &ID_UriSotoUti},
                           {"BND_BM_URI_DEN_KEI", &ID_UriDenKei}, {"BND_BM_CMTX_SOTO", &ID_UriSoto},
                           {"BND_BM_CMTX_UTI", &ID_UriUti},       {"BND_BM_NYUKIN", &ID_NyuKin},
                           {"BND_BM_IKKATU", &ID_Ikkatu},         {"BND_BM_IKA_YOHAKU", &ID_IkaYohaku},
                           {"BND_BM_KOTO_TITLE", &ID_KotTitle},   {"BND_BM_KOTO_KEI", &ID_KotKei}};
    const TMap goukei[] = {{"BND_BG_URI_KONZAI_0", &ID_UriKonZai0}, {"BND_BG_URI_KONZAI_1", &ID_UriKonZai1},
                           {"BND_BG_URI_SOTO", &ID_UriSoto},        {"BND_BG_URI_UTI", &ID_UriUti},
                           {"BND_BG_NYUKIN", &ID_NyuKin},           {"BND_BG_IKKATU", &ID_Ikkatu},
                           {"BND_BG_IKA_YOHAKU", &ID_IkaYohaku},    {"BND_BG_KOTO_TITLE", &ID_KotTitle},
                           {"BND_BG_KOTO_KEI", &ID_KotKei}};
    for (QDomElement b = group.firstChildElement(); !b.isNull(); b = b.nextSiblingElement()) {
        const QString name = GetNodeValueOfChildNode(b.firstChildElement(QStringLiteral("Name")));
        const QDomElement idNode = b.firstChildElement(QStringLiteral("BandID"));
        bool ok = false;
        const int id = GetNodeValueOfChildNode(idNode).trimmed().toInt(&ok);
        // A missing or non-numeric BandID counts as an absent band: "7" gives 7, while "abc" or no
        // node gives -2.
        const int value = idNode.isNull() || !ok ? -2 : id;
        auto apply = [&](const auto& Table) {
            for (const TMap& m : Table)
                if (name == QLatin1String(m.Name))
                    *m.Id = value;
        };
        // Every style but the cover and the totals builds the detailed list.
        if (style == 3)
            apply(goukei);
        else
            apply(meisai);
    }
}

// Writes one Doc for each invoice and, when copies are to go with the invoices, runs the whole
// list again as copies. Three invoices then give six Docs: 0 to 2 are the invoices and 3 to 5
// their copies in the same order, which PackSofuHikae relies on.
QDomDocument TfmQBMkSeikyuDom::MakeDataDom()
{
    QDomDocument D;
    QDomElement root = D.createElement(QStringLiteral("Data"));
    D.appendChild(root);
    QDomElement docGr = DomElementNodeCreate(D, root, QStringLiteral("DocGr"));
    Now_DocCnt = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2) {
            if (!(KndShorui == IsSeikyu && IsPrt_Hikae && PrtInfo.IS_PRT_HIKAE_WITH_SOFU == 1))
                break;
            KndShorui = IsSeiHikae;
        }
        for (int i = 0; i < MyBilList.size(); ++i) {
            BRec = MyBilList[i];
            DMSeikyu->bRefreshDen = true;
            DMSeikyu->MakeDenpyoList(i);
            // The record is fetched again after MakeDenpyoList, so that changes the engine made to
            // it while loading the slips are used.
            if (DMSeikyu->BilPrtList && i < DMSeikyu->BilPrtList->Count())
                BRec = DMSeikyu->BilPrtList->Item<TBilList_Rec>(i);
            MyDenList = ListOf<TDenpyoList_Rec>(DMSeikyu->DenpyoList);
            MyMeiList = ListOf<TMeisaiList_Rec>(DMSeikyu->MeisaiList);
            MyKotList = ListOf<TKotokuList_Rec>(DMSeikyu->KotokuList);
            PrepareBilDetail();
            MakeDocNode(D, docGr);
        }
        // Counts passes, not invoices: it is 0 while the invoices are written and 1 during the
        // copies.
        ++Now_DocCnt;
    }
    return D;
}

// Derives the amounts of the current invoice and resets the row state before the rows are built.
// An old balance of 10,000 with 4,000 received gives a carried amount of 6,000.
void TfmQBMkSeikyuDom::PrepareBilDetail()
{
    cKgmKurikosi = BRec.cBilGakOld - BRec.cRcvGak;
    cKgmShokei1 = BRec.cUrGak1 - BRec.cUrNmGak1;
    cKgmShokei2 = BRec.cUrGak2 - BRec.cUrNmGak2;
    cKgmShokei3 = BRec.cUrGak3 - BRec.cUrNmGak3;
    cKgmGoukei = cKgmShokei1 + cKgmShokei2 + cKgmShokei3 + BRec.cCmtxGakSoto;
    if (BRec.iIsPrt_CmtxBetuGoukei != 0) {
        cKgmGoukei1 = cKgmShokei1 + BRec.cCmtxGakSoto1;
        cKgmGoukei2 = cKgmShokei2 + BRec.cCmtxGakSoto2;
        cKgmGoukei3 = cKgmShokei3 + BRec.cCmtxGakSoto3;
    } else {
        // Without separate totals the overall total goes into the middle field and the outer two
        // are zero. With subtotals of 1,000, 500 and 0 and a tax of 140, cKgmGoukei2 becomes
        // 1,640.
        cKgmGoukei1 = Currency();
        cKgmGoukei2 = cKgmGoukei;
        cKgmGoukei3 = Currency();
    }
    DtList.clear();
    DRec = TDenpyoList_Rec();
    MRec = TMeisaiList_Rec();
    KRec = TKotokuList_Rec();
    dtRec = TBilDetailRec();
    if (Style() == 1) {
        TBilDetailRec r;
        r.BandID = -1;
        DtList << r;
    } else if (Style() == 3) {
        MakeDtListGoukei();
    } else {
        MakeDtListMeisai();
    }
}

// Sums up one slip, starting at MeiIdx, and moves MeiIdx to the first line of the next slip. This
// needs the lines of a slip to lie next to each other and in the order of the slip list. The
// record kind is taken from the first line, and an index outside the list gives an empty result.
TfmQBMkSeikyuDom::TDenInfoRec TfmQBMkSeikyuDom::MakeDenInfo(int& MeiIdx)
{
    TDenInfoRec r;
    if (MeiIdx < 0 || MeiIdx >= MyMeiList.size())
        return r;
    r.iKndRec = MyMeiList[MeiIdx].iKndRec;
    const QString id = F(MyMeiList[MeiIdx].sDenpyoID);
    MRec = MyMeiList[MeiIdx];
    const bool invoiceTime = BRec.iIs_Seikyuji_Ari == 1;
    while (MeiIdx < MyMeiList.size() && F(MyMeiList[MeiIdx].sDenpyoID) == id) {
        const TMeisaiList_Rec& L = MyMeiList[MeiIdx];
        if (L.iKndRec == 1) {
            switch (L.iQbWtax) {
            case 1:
                // Shift kinds 2 and 4 go to the cUti sums, the others to the cSoto sums. When the
                // tax is settled on the invoice, the cSoto tax of the single lines is left out.
                if (L.iKndCmtxShift == 2 || L.iKndCmtxShift == 4) {
                    r.cUtiKei += L.cTrdGak;
                    r.cUtiZei += L.cCmtxGak;
                } else {
                    r.cSotoKei += L.cTrdGak;
                    if (!invoiceTime)
                        r.cSotoZei += L.cCmtxGak;
                }
                r.bkazei = true;
                break;
            case 3:
                r.cHikaKei += L.cTrdGak;
                r.bHikazei = true;
                break;
            case 5:
                r.cHikaKei += L.cTrdGak;
                r.bFukazei = true;
                break;
            default: r.bKaigai = true; break;
            }
        } else if (L.iKndRec == 5) {
            // Assigned, not added: the tax on this line replaces what the lines before it summed
            // up. Line taxes of 30 and 50 followed by a line of 82 give 82, not 162.
            r.cSotoZei = L.cCmtxGak;
        }
        ++MeiIdx;
    }
    return r;
}

// Starts a new block when the customer of the current slip differs from CurrCstm, and returns at
// once otherwise. It closes the old block, sets Subtotal back to zero, moves KotIdx on and adds a
// title row. The callers start with the billing customer and KotIdx -1, so the billing customer's
// own leading slips get no title and the first other customer takes entry 0.
void TfmQBMkSeikyuDom::BreakKotoku(int& CurrCstm, int I, Currency& Subtotal, int& KotIdx)
{
    if (DRec.iCstmCD == CurrCstm)
        return;
    CurrCstm = DRec.iCstmCD;
    const int lines = F_GyoSu > 0 ? F_GyoSu : 1;
    // Before the first slip there is no block to close.
    if (I > 0) {
        if (ID_KotKei > -1 && BRec.iIsPrt_KotokuiKei == 1) {
            TBilDetailRec r;
            r.BandID = ID_KotKei;
            r.DenIdx = I;
            r.KotIdx = KotIdx;
            r.Kotkei = Subtotal;
            DtList << r;
        }
        Subtotal = Currency();
        const bool last = KotIdx >= MyKotList.size() - 1;
        TBilDetailRec blank;
        blank.BandID = -1;
        // One blank row separates the blocks, unless the next row starts a page anyway. With a
        // page break wanted, blanks fill the rest of the page: at 20 lines and 33 rows the first
        // blank makes 34 and the loop goes on to 40.
        if (!last && DtList.size() % lines != 0)
            DtList << blank;
        if (BRec.iIs_Kotokui_KaiPage == 1 && !last)
            while (DtList.size() % lines != 0)
                DtList << blank;
    }
    ++KotIdx;
    if (ID_KotKei > -1 && KotIdx < MyKotList.size()) {
        KRec = MyKotList[KotIdx];
        TBilDetailRec r;
        r.BandID = ID_KotTitle;
        r.DenIdx = I;
        r.MeiIdx = 0;
        r.KotIdx = KotIdx;
        DtList << r;
    }
}

// Builds the rows of the detailed list: the lines of each slip, then its tax and total rows. R is
// the balance after whole slips, L the balance after single lines, and K the subtotal of the
// customer block.
void TfmQBMkSeikyuDom::MakeDtListMeisai()
{
    const bool P = BRec.iIs_Seikyuji_Ari == 1;
    Currency R = BRec.cBilGakOld, L = BRec.cBilGakOld, K;
    int kot = -1, mei = 0, cur = BRec.iBilCstmCD;
    for (int i = 0; i < MyDenList.size(); ++i) {
        DRec = MyDenList[i];
        BreakKotoku(cur, i, K, kot);
        const int first = mei;
        // MakeDenInfo moves its index, so it gets a copy. The slip is summed up ahead because each
        // of its rows carries the totals, while the loop below still has to start at the first
        // line.
        int walk = mei;
        const TDenInfoRec info = MakeDenInfo(walk);
        R += DRec.cTrdGak;
        if (info.iKndRec == 1) {
            K += DRec.cTrdGak;
            // Tax settled on the invoice must not count in the slip balance. From 10,000, a slip
            // of 1,100 with 100 of such tax brings R to 11,000 and adds 1,000 to K.
            if (P) {
                K -= DRec.cCmtxGakSoto;
                R -= DRec.cCmtxGakSoto;
            }
        }
        const QString id = F(DRec.sDenpyoID);
        int j = first;
        for (; j < MyMeiList.size() && F(MyMeiList[j].sDenpyoID) == id; ++j) {
            const TMeisaiList_Rec& ML = MyMeiList[j];
            L += ML.cTrdGak;
            TBilDetailRec r;
            r.DenIdx = i;
            r.MeiIdx = j;
            r.KotIdx = kot;
            r.DenClc = info;
            if (DRec.iKndDenpyo == 4) {
                // A slip of kind 4 gets a single row, made from its line number 1, and that row
                // shows the balance after the whole slip.
                if (ML.iMeisaiNO == 1 && ID_NyuKin > -1) {
                    r.BandID = ID_NyuKin;
                    r.Zandaka = R;
                    DtList << r;
                }
            } else if (info.iKndRec == 1) {
                // Lines of set kind 2 with neither price nor amount are left out unless the
                // invoice asks for them. Their amount is zero, so the running balance stays right
                // without the row.
                const bool dropped = ML.iKndSetGoods == 2 && ML.cTrdPrc1 == Currency() && ML.cTrdGak == Currency()
                                     && BRec.iIsPrt_SetGoods != 1;
                if (!dropped) {
                    r.BandID = ID_UriMei;
                    r.Zandaka = L;
                    DtList << r;
                }
            } else if (ID_Ikkatu > -1) {
                r.BandID = ID_Ikkatu;
                r.Zandaka = R;
                DtList << r;
            }
        }
        mei = j;
        // The line balance is set to the slip balance, so that an amount held only by the slip,
        // such as its tax, is included from the next slip on.
        L = R;
        if (info.iKndRec == 1 && DRec.iKndDenpyo != 4) {
            TBilDetailRec r;
            r.DenIdx = i;
            r.MeiIdx = first;
            r.KotIdx = kot;
            r.DenClc = info;
            r.Zandaka = R;
            const bool N = DRec.iIsNohinJiAri == 1, U = DRec.iIsUtizeiAri == 1;
            // -3 stands for no tax row, apart from the -2 of an absent band. The combined band is
            // tried first. If the layout lacks it, a slip with both flags falls back to ID_UriUti
            // and then to ID_UriSoto. With tax settled on the invoice, only ID_UriUti remains
            // possible.
            int tax = -3;
            if (ID_UriSotoUti > -1 && !P && N && U)
                tax = ID_UriSotoUti;
            else if (ID_UriUti > -1 && U)
                tax = ID_UriUti;
            else if (ID_UriSoto > -1 && !P && N)
                tax = ID_UriSoto;
            if (tax != -3) {
                r.BandID = tax;
                DtList << r;
            }
            if (ID_UriDenKei > -1) {
                const int k = BRec.iKndPrt_DenpyoKei;
                const bool otln = !F(DRec.sDenpyoOtln).isEmpty();
                // Kinds 1 and 2 print the slip total each time. Kind 3 prints it when the slip has
                // an outline text, or when it has no taxable line and the tax is not settled on
                // the invoice.
                if (k == 1 || k == 2 || (k == 3 && (otln || (!P && !info.bkazei)))) {
                    r.BandID = ID_UriDenKei;
                    DtList << r;
                }
            }
        }
    }
    if (BRec.iBilCstmCD != cur && !MyDenList.isEmpty()) {
        // Setting cur back to the billing customer keeps BreakKotoku from returning early for the
        // last slip, so that it can write the total of the last block.
        cur = BRec.iBilCstmCD;
        BreakKotoku(cur, int(MyDenList.size()) - 1, K, kot);
    }
    const int lines = F_GyoSu > 0 ? F_GyoSu : 1;
    // One closing row marks the rest of a page that is not full: at 20 lines, 25 rows get a 26th,
    // while 40 rows get none. An empty list needs the row as well, since MakeDocNode creates pages
    // only from rows.
    if ((DtList.isEmpty() || DtList.size() % lines != 0) && ID_IkaYohaku > -1) {
        TBilDetailRec r;
        r.BandID = ID_IkaYohaku;
        DtList << r;
    }
}

// Builds the totals list, where a slip gives one or two rows instead of one for each line.
// Balance, subtotal and customer blocks follow the same rules as in the detailed list.
void TfmQBMkSeikyuDom::MakeDtListGoukei()
{
    const bool P = BRec.iIs_Seikyuji_Ari == 1;
    Currency R = BRec.cBilGakOld, K;
    int kot = -1, mei = 0, cur = BRec.iBilCstmCD;
    for (int i = 0; i < MyDenList.size(); ++i) {
        DRec = MyDenList[i];
        BreakKotoku(cur, i, K, kot);
        // MakeDenInfo moves mei past the slip, so its first line is kept for the row.
        const int rem = mei;
        const TDenInfoRec info = MakeDenInfo(mei);
        TBilDetailRec r;
        r.DenIdx = i;
        r.MeiIdx = rem;
        r.KotIdx = kot;
        r.DenClc = info;
        if (DRec.iKndDenpyo == 4) {
            R += DRec.cTrdGak;
            if (ID_NyuKin > -1) {
                r.BandID = ID_NyuKin;
                r.Zandaka = R;
                DtList << r;
            }
        } else if (info.iKndRec == 1) {
            K += DRec.cTrdGak;
            R += DRec.cTrdGak;
            if (P) {
                K -= DRec.cCmtxGakSoto;
                R -= DRec.cCmtxGakSoto;
            }
            const bool N = DRec.iIsNohinJiAri == 1, U = DRec.iIsUtizeiAri == 1;
            int band = ID_UriSoto;
            if (ID_UriKonZai0 > -1 && !P && N && U)
                band = ID_UriKonZai0;
            else if (ID_UriUti > -1 && U)
                band = ID_UriUti;
            r.BandID = band;
            r.Zandaka = R;
            DtList << r;
            // A slip with both tax flags takes two rows when the layout has both bands. They share
            // the same totals and balance and differ only in the band id.
            if (band == ID_UriKonZai0 && band > -1 && ID_UriKonZai1 > -1) {
                r.BandID = ID_UriKonZai1;
                DtList << r;
            }
        } else {
            R += DRec.cTrdGak;
            if (ID_Ikkatu > -1) {
                r.BandID = ID_Ikkatu;
                // Such a row belongs to no customer block, and with -1 LoadLineRecords leaves KRec
                // empty.
                r.KotIdx = -1;
                r.Zandaka = R;
                DtList << r;
            }
        }
    }
    if (BRec.iBilCstmCD != cur && !MyDenList.isEmpty()) {
        cur = BRec.iBilCstmCD;
        BreakKotoku(cur, int(MyDenList.size()) - 1, K, kot);
    }
    const int lines = F_GyoSu > 0 ? F_GyoSu : 1;
    // Closes a page that is not full, and gives an invoice without rows its one page.
    if ((DtList.isEmpty() || DtList.size() % lines != 0) && ID_IkaYohaku > -1) {
        TBilDetailRec r;
        r.BandID = ID_IkaYohaku;
        DtList << r;
    }
}

// The records are emptied first, so a row whose index lies outside a list gets blank values and
// not those of the row before it.
void TfmQBMkSeikyuDom::LoadLineRecords(const TBilDetailRec& R)
{
    DRec = TDenpyoList_Rec();
    MRec = TMeisaiList_Rec();
    KRec = TKotokuList_Rec();
    if (R.DenIdx >= 0 && R.DenIdx < MyDenList.size())
        DRec = MyDenList[R.DenIdx];
    if (R.MeiIdx >= 0 && R.MeiIdx < MyMeiList.size())
        MRec = MyMeiList[R.MeiIdx];
    if (R.KotIdx >= 0 && R.KotIdx < MyKotList.size())
        KRec = MyKotList[R.KotIdx];
}

void TfmQBMkSeikyuDom::MakeDocNode(QDomDocument& D, QDomElement DocGr)
{
    const int lines = F_GyoSu;
    // Rounds up to whole pages: 45 rows at 20 lines give (45 + 19) / 20 = 3. Without a line count,
    // as a cover may have, there is one page.
    F_TotalPage = lines <= 0 ? 1 : int((DtList.size() + lines - 1) / lines);
    QDomElement doc = DomElementNodeCreate(D, DocGr, QStringLiteral("Doc"));
    if (IsVrm()) {
        QDomElement fontGr = DomElementNodeCreate(D, doc, QStringLiteral("FontGr"));
        for (int k = 0; k < nlFont.count(); ++k) {
            // Font 6 is left out, so no name or size is written for it.
            if (k == 6)
                continue;
            QDomElement font = DomElementNodeCreate(D, fontGr, QStringLiteral("Font"));
            CreateNodeProperty(D, font, QString::number(k), QStringLiteral("FontID"));
            CreateNodeProperty(D, font, F(BRec.sBil_Font), QStringLiteral("Name"));
            // The index is the font id. Ids 1 to 4 get a size from the invoice, the other fonts
            // get the name alone, and entry 0 just fills the gap.
            const int sizes[5] = {0, BRec.iOth_FontSize, BRec.iNum_FontSize, BRec.iMeisaiOtln_FontSize,
                                  BRec.iKagami_FontSize};
            if (k >= 1 && k <= 4)
                CreateNodeProperty(D, font, QString::number(sizes[k]), QStringLiteral("Size"));
        }
    }
    Now_PageCnt = 0;
    MakeDataGr(D, doc, 0, 0);
    QDomElement pageGr = DomElementNodeCreate(D, doc, QStringLiteral("PageGr"));
    QDomElement bandGr;
    for (int k = 0; k < DtList.size(); ++k) {
        dtRec = DtList[k];
        // Must come before the page test, so that the page data is made with the records of the
        // first row on that page.
        LoadLineRecords(dtRec);
        // A new page starts at rows 0, 20, 40 and so on for 20 lines. Testing lines first also
        // avoids a division by zero for a cover.
        if (lines <= 0 || k % lines == 0) {
            QDomElement page = DomElementNodeCreate(D, pageGr, QStringLiteral("Page"));
            Now_PageCnt = pageGr.elementsByTagName(QStringLiteral("Page")).count();
            MakeDataGr(D, page, 1, 0);
            bandGr = DomElementNodeCreate(D, page, QStringLiteral("BandGr"));
        }
        QDomElement band = DomElementNodeCreate(D, bandGr, QStringLiteral("Band"));
        CreateNodeProperty(D, band, QString::number(dtRec.BandID), QStringLiteral("BandID"));
        MakeDataGr(D, band, 2, dtRec.BandID);
    }
}

// Compares the link word with the kind being written now, so the answer changes between the
// passes: a DOC_SEIKYU item matches on the invoice and not on its copy. An unknown or empty word
// matches each kind.
bool TfmQBMkSeikyuDom::IsDocKindMatch(const QString& LinkDoc) const
{
    if (LinkDoc == QLatin1String("DOC_SEIKYU"))
        return KndShorui == IsSeikyu;
    if (LinkDoc == QLatin1String("DOC_HIKAE"))
        return KndShorui == IsSeiHikae;
    if (LinkDoc == QLatin1String("DOC_KARI"))
        return KndShorui == IsSeiKari;
    if (LinkDoc == QLatin1String("DOC_NOT_SEIKYU"))
        return KndShorui != IsSeikyu;
    if (LinkDoc == QLatin1String("DOC_NOT_HIKAE"))
        return KndShorui != IsSeiHikae;
    if (LinkDoc == QLatin1String("DOC_NOT_KARI"))
        return KndShorui != IsSeiKari;
    return true;
}

// Level is 0 for the document, 1 for a page and 2 for a band. The callbacks read the member
// records when they are called, so the caller has to load these first.
void TfmQBMkSeikyuDom::MakeDataGr(QDomDocument& D, QDomNode Parent, int Level, int BandID)
{
    TItemHooks h;
    h.Value = [this](const QString& N) { return GetItemValue(N); };
    h.Printable = [this](const QString& N) { return IsItemPrintable(N); };
    h.DocLevel = [](const QString& N) { return IsDocLevelItem(N); };
    h.KindMatch = [this](const QString& L) { return IsDocKindMatch(L); };
    MakeControlDataGr(D, Parent, Level, BandID, h);
}

// Joins each invoice with its copy into one Doc whose pages alternate between the two. It expects
// the first half of the Docs to be the invoices and the second half the copies in the same order.
QDomDocument TfmQBMkSeikyuDom::PackSofuHikae(const QDomDocument& Src)
{
    FPackDocCnt = 2;
    QDomDocument D;
    QDomElement root = D.createElement(QStringLiteral("Data"));
    D.appendChild(root);
    QDomElement docGr = DomElementNodeCreate(D, root, QStringLiteral("DocGr"));
    const QDomElement oldDocGr = Src.documentElement().firstChildElement(QStringLiteral("DocGr"));
    int count = 0;
    for (QDomElement d = oldDocGr.firstChildElement(QStringLiteral("Doc")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("Doc")))
        ++count;
    const int n = count / 2;
    for (int i = 0; i < n; ++i) {
        QDomElement doc = DomElementNodeCreate(D, docGr, QStringLiteral("Doc"));
        QDomElement pageGr = DomElementNodeCreate(D, doc, QStringLiteral("PageGr"));
        QDomElement sFont, sPage, sData, hFont, hPage, hData;
        GetDocGroupNodes(oldDocGr, i, sFont, sPage, sData);
        // With six Docs n is 3, so Doc 0 is paired with Doc 3, Doc 1 with Doc 4 and Doc 2 with Doc
        // 5.
        GetDocGroupNodes(oldDocGr, n + i, hFont, hPage, hData);
        QList<QDomElement> sPages, hPages;
        for (QDomElement p = sPage.firstChildElement(QStringLiteral("Page")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("Page")))
            sPages << p;
        for (QDomElement p = hPage.firstChildElement(QStringLiteral("Page")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("Page")))
            hPages << p;
        for (int p = 0; p < sPages.size(); ++p) {
            // The joined Doc has no data of its own, so the document data of each source is passed
            // along with its pages. Two pages each give invoice 1, copy 1, invoice 2, copy 2. The
            // invoice sets the page count, and a shorter copy simply adds no page.
            CopyWithDataGr(D, pageGr, sData, sPages[p]);
            if (!hPage.isNull() && p < hPages.size())
                CopyWithDataGr(D, pageGr, hData, hPages[p]);
        }
        // The fonts are taken from the invoice alone and serve both kinds of page.
        if (!sFont.isNull())
            CopyElementTree(D, doc, sFont);
    }
    return D;
}
