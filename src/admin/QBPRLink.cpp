/*
 * Turns the access groups into a flat list of print rows and feeds that list to the report one
 * detail band at a time. Execute and Get_TotalPage both store the selection and load the title and
 * the category name first; MakeDispList then reads the groups and the items of their limited kinds
 * and builds FDispList. During a print FDspIndex is the shared cursor: the need-data handler tests
 * it, the page header takes its headings from the row under it, and the detail band prints that
 * row and moves on. Forced page breaks come from the NewPage flag of the rows.
 */
#include "admin/QBPRLink.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "util/ssStrUtils.h"

namespace {

// Items of a kind's page: 40 rows of two columns.
constexpr int kPrLinkRowsPage = 40;
// Two columns of kPrLinkRowsPage rows. MakeDispList starts the right column kPrLinkRowsPage items
// after the left one, so the two constants must change together.
constexpr int kPrLinkItemsPage = 80;

// The table is indexed by TKndPrintMstr, so its order must stay that of the enum. The same index
// also picks the entry of IsLimit and CntData in a group.
struct TPrLinkKind {
    const char16_t* Word;        // kind word (empty: the category name)
    // Joined into the SELECT of MakeDispList in table order, which fixes the field number of each
    // flag.
    const char* LimitColumn;     // limit column of QB_LINKMSTR
    // Has to return the code as first field and the name as second, because ReadItems reads them
    // by position.
    const char* Sql;             // the items of the group :LINK_CD
    // With 3 the code 7 prints as 007; a number with more digits is not cut.
    int Digits;                  // zero-padded width of the code, 0: text
};

// Fixed statements: no identifier comes from outside.
const TPrLinkKind kPrLinkKinds[7] = {
    {u"部門", "IS_LIMIT_CLSS",
     "SELECT M.CLSS_CD, M.CLSS_NM FROM QB_CLSSMSTR M INNER JOIN QB_CLSSLINK L ON L.CLSS_CD = M.CLSS_CD "
     "WHERE L.LINK_CD = :LINK_CD AND M.CLSS_CD <> 999 ORDER BY M.CLSS_CD",
     3},
    {u"担当者", "IS_LIMIT_TANTO",
     "SELECT M.TANTO_CD, M.TANTO_NM FROM QB_TANTMSTR M INNER JOIN QB_TANTLINK L ON L.TANTO_CD = M.TANTO_CD "
     "WHERE L.LINK_CD = :LINK_CD AND M.TANTO_CD <> 999999 ORDER BY M.TANTO_CD",
     6},
    {u"得意先", "IS_LIMIT_TOKU",
     "SELECT M.CSTM_CD, M.CSTM_NM FROM QB_TOKUMSTR M INNER JOIN QB_TOKULINK L ON L.CSTM_CD = M.CSTM_CD "
     "WHERE L.LINK_CD = :LINK_CD AND M.CSTM_CD <> 999999 ORDER BY M.CSTM_CD",
     6},
    {u"仕入先", "IS_LIMIT_SIRE",
     "SELECT M.CSTM_CD, M.CSTM_NM FROM QB_SIREMSTR M INNER JOIN QB_SIRELINK L ON L.CSTM_CD = M.CSTM_CD "
     "WHERE L.LINK_CD = :LINK_CD AND M.CSTM_CD <> 999999 ORDER BY M.CSTM_CD",
     6},
    {u"", "IS_LIMIT_CATE",
     "SELECT M.CSTM_CAT, M.CSTM_CAT_NM FROM QB_CATEMSTR M INNER JOIN QB_CATELINK L ON L.CSTM_CAT = M.CSTM_CAT "
     "WHERE L.LINK_CD = :LINK_CD AND M.CSTM_CAT <> 999 ORDER BY M.CSTM_CAT",
     3},
    {u"商品組", "IS_LIMIT_GOODSGR",
     "SELECT M.GOODS_GR, M.GOODS_GR_NM FROM QB_GODSGRUP M INNER JOIN QB_GDGRLINK L ON L.GOODS_GR = M.GOODS_GR "
     "WHERE L.LINK_CD = :LINK_CD AND M.GOODS_GR <> 999 ORDER BY M.GOODS_GR",
     3},
    {u"商品", "IS_LIMIT_GOODS",
     "SELECT M.GOODS_CD, M.GOODS_NM FROM QB_GODSMSTR M INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = M.GOODS_SEQ "
     "WHERE L.LINK_CD = :LINK_CD AND M.GOODS_SEQ <> 0 ORDER BY M.GOODS_CD",
     0},
};

// The page numbers of the item subtitle in full-width digits.
QString PrLinkZen(int Value)
{
    return ToZenkaku(QString::number(Value));
}

} // namespace

// Builds both page layouts on the same two bands. The main-page labels and the item labels lie
// over each other (qlblDataNm and qlblLCode both start at 115), so the band handlers must show one
// set and hide the other for each row.
TFMQBPRLink::TFMQBPRLink(TComponent* AOwner) : TFMQBPR_033(AOwner)
{
    SetName(QStringLiteral("FMQBPRLink"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qryLink = new TFDQuery(this);
    qryLink->SetName(QStringLiteral("qryLink"));
    qryData = new TFDQuery(this);
    qryData->SetName(QStringLiteral("qryData"));

    TssQRBand* h = PageHeaderBand1;
    qlblSubTitle = MakeLabel(h, QStringLiteral("qlblSubTitle"), QString(), 70, 113, 226, 13, 9, L);
    qlblLinkNm = MakeLabel(h, QStringLiteral("qlblLinkNm"), QString(), 70, 88, 280, 15, 11, L);
    qlblRow_T = MakeLabel(h, QStringLiteral("qlblRow_T"), QStringLiteral("行"), 70, 163, 30, 13, 9, C);
    qlblDataNm_T = MakeLabel(h, QStringLiteral("qlblDataNm_T"), QStringLiteral("データ名"), 110, 163, 200, 13, 9, C);
    qlblLimit_T =
        MakeLabel(h, QStringLiteral("qlblLimit_T"), QStringLiteral("アクセス権を制限する"), 320, 163, 160, 13, 9, C);
    qlblBiko_T = MakeLabel(h, QStringLiteral("qlblBiko_T"), QStringLiteral("備考"), 490, 163, 430, 13, 9, C);
    qlblLeft_T = MakeLabel(h, QStringLiteral("qlblLeft_T"), QString(), 110, 163, 400, 13, 9, C);
    qlblRight_T = MakeLabel(h, QStringLiteral("qlblRight_T"), QString(), 520, 163, 400, 13, 9, C);
    qshpTitleLine = MakeShape(h, QStringLiteral("qshpTitleLine"), TssQRShapeType::qrsHorLine, 65, 184, 865, 1);

    DetailBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("DetailBand1"), 971, 26);
    DetailBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) {
        DetailBand1BeforePrint(Sender, PrintBand);
    };
    TssQRBand* d = DetailBand1;
    qlblRow = MakeLabel(d, QStringLiteral("qlblRow"), QString(), 70, 6, 30, 13, 9, R);
    qlblDataNm = MakeLabel(d, QStringLiteral("qlblDataNm"), QString(), 115, 6, 200, 13, 9, L);
    qlblLimit = MakeLabel(d, QStringLiteral("qlblLimit"), QString(), 320, 6, 160, 13, 9, C);
    qlblBiko = MakeLabel(d, QStringLiteral("qlblBiko"), QString(), 495, 6, 430, 13, 9, L);
    qlblLCode = MakeLabel(d, QStringLiteral("qlblLCode"), QString(), 115, 6, 120, 13, 9, L);
    qlblLName = MakeLabel(d, QStringLiteral("qlblLName"), QString(), 240, 6, 270, 13, 9, L);
    qlblRCode = MakeLabel(d, QStringLiteral("qlblRCode"), QString(), 525, 6, 120, 13, 9, L);
    qlblRName = MakeLabel(d, QStringLiteral("qlblRName"), QString(), 650, 6, 275, 13, 9, L);
    qshpLine = MakeShape(d, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 65, 25, 865, 1);

    qrpBase->OnNeedData = [this](TObject* Sender, bool& MoreData) { qrpBaseNeedData(Sender, MoreData); };
}

// The need-data handler captures this, so it is detached before the object is gone.
TFMQBPRLink::~TFMQBPRLink()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

// The table word of the category kind is empty. Its name is the one InitLinkList loaded, so before
// that call the result for kpmCate is an empty text.
QString TFMQBPRLink::KindWord(TKndPrintMstr Knd) const
{
    if (Knd == kpmCate)
        return FCateMstrNm;
    return QString::fromUtf16(kPrLinkKinds[Knd].Word);
}

// A cancel arrives in two ways: PrintReport returns false, or qrpBaseCancelPrint sets wkRet to 3
// while the print runs. wkRet is cleared first, or an earlier cancel would be reported again.
Word TFMQBPRLink::Execute(bool LK_IsAllPrint, int LK_LinkCD)
{
    DoCreate();
    wkRet = 0;
    FIsAllPrint = LK_IsAllPrint;
    FLinkCD = LK_LinkCD;
    InitLinkList();
    if (!PrintReport())
        wkRet = 3;
    return wkRet == 3 ? Word(3) : Word(13);
}

// Builds the same rows as a print and counts those that open a page. A group with one limited kind
// of 100 items gives 1 main page and 2 item pages, so 3; a group code that is not found gives 0.
int TFMQBPRLink::Get_TotalPage(bool LK_IsAllPrint, int LK_LinkCD)
{
    DoCreate();
    FIsAllPrint = LK_IsAllPrint;
    FLinkCD = LK_LinkCD;
    InitLinkList();
    MakeDispList();
    int pages = 0;
    for (const TDispRow& r : FDispList)
        if (r.NewPage)
            ++pages;
    return pages;
}

void TFMQBPRLink::InitLinkList()
{
    SetTitleAndPrintTime(QStringLiteral("担当部門一覧表"));
    // The fifth kind carries the company's own name of the customer category.
    if (DM_CTRLINFO) {
        // Done on each call, so the heading follows a changed category name. Without DM_CTRLINFO
        // the name from the last call stays, which is empty at first.
        DM_CTRLINFO->Refresh();
        FCateMstrNm = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed();
    }
}

// Appends the items of one kind to FDataList and stores their number in the group. An item does
// not carry its group, so the caller has to note the list size before the call to find the items
// again.
void TFMQBPRLink::ReadItems(TGroup& G, TKndPrintMstr Knd)
{
    const TPrLinkKind& k = kPrLinkKinds[Knd];
    qryData->Close();
    qryData->SQL->SetText(QString::fromLatin1(k.Sql));
    qryData->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = G.LinkCd;
    qryData->Open();
    int n = 0;
    for (; !qryData->Eof(); qryData->Next()) {
        TItem it;
        it.Knd = Knd;
        if (k.Digits > 0)
            it.Code = QStringLiteral("%1").arg(qryData->Fields(0)->GetAsInteger(), k.Digits, 10, QLatin1Char('0'));
        else
            it.Code = qryData->Fields(0)->GetAsString().left(16);
        it.Name = qryData->Fields(1)->GetAsString().left(32);
        FDataList.push_back(it);
        ++n;
    }
    qryData->Close();
    G.CntData[Knd] = n;
}

// Works in two passes: all groups are read and qryLink is closed, then the rows are laid out with
// one item query per limited kind. FGroups does not grow in the second pass, so the reference g
// stays valid while ReadItems writes its count.
void TFMQBPRLink::MakeDispList()
{
    FGroups.clear();
    FDataList.clear();
    FDispList.clear();
    QString sql = QStringLiteral("SELECT LINK_CD, LINK_NM");
    for (const TPrLinkKind& k : kPrLinkKinds)
        sql += QStringLiteral(", ") + QString::fromLatin1(k.LimitColumn);
    sql += QStringLiteral(" FROM QB_LINKMSTR WHERE ");
    // Only the single-group statement has a parameter, which is why LINK_CD is set below for that
    // case alone.
    sql += FIsAllPrint ? QStringLiteral("LINK_CD > -1 ORDER BY DSP_ORDER, LINK_CD") : QStringLiteral("LINK_CD = :LINK_CD");
    qryLink->Close();
    qryLink->SQL->SetText(sql);
    if (!FIsAllPrint)
        qryLink->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = FLinkCD;
    qryLink->Open();
    for (; !qryLink->Eof(); qryLink->Next()) {
        TGroup g;
        g.LinkCd = qryLink->Fields(0)->GetAsInteger();
        g.LinkNm = qryLink->Fields(1)->GetAsString();
        // Fields 0 and 1 are the code and the name, so the flag of kind i is field 2 + i. Only the
        // value 1 counts as limited.
        for (int i = 0; i < 7; ++i)
            g.IsLimit[i] = qryLink->Fields(2 + i)->GetAsInteger() == 1;
        FGroups.push_back(g);
    }
    qryLink->Close();

    for (int gi = 0; gi < int(FGroups.size()); ++gi) {
        TGroup& g = FGroups[gi];
        // The main page: one row per kind.
        for (int k = 0; k < 7; ++k) {
            TDispRow r;
            r.IsMain = true;
            r.GroupIdx = gi;
            r.Knd = TKndPrintMstr(k);
            r.RowNo = k + 1;
            // The first kind opens the page, so each group starts on a sheet of its own.
            r.NewPage = k == 0;
            FDispList.push_back(r);
        }
        // The item pages of every limited kind that has items.
        for (int k = 0; k < 7; ++k) {
            // An unlimited kind is not queried; its main row already says that all of its data can
            // be reached.
            if (!g.IsLimit[k])
                continue;
            // Taken before ReadItems appends, so it is the index of this kind's first item.
            const size_t first = FDataList.size();
            ReadItems(g, TKndPrintMstr(k));
            const int cnt = g.CntData[k];
            if (cnt == 0)
                continue;
            // Rounds up: 80 items give 1 page, 81 give 2.
            const int pages = (cnt - 1) / kPrLinkItemsPage + 1;
            for (int p = 0; p < pages; ++p) {
                const int base = p * kPrLinkItemsPage;
                // The left column fills first, so its length is the number of rows. 50 items give
                // 40 rows, the first 10 with a right item; 100 items leave 20 rows on page 2, all
                // without one.
                const int rows = std::min(kPrLinkRowsPage, cnt - base);
                for (int i = 0; i < rows; ++i) {
                    TDispRow r;
                    r.GroupIdx = gi;
                    r.Knd = TKndPrintMstr(k);
                    // Counts rows, not items, across the pages of the kind: page 2 starts at 41
                    // although its first item is the 81st.
                    r.RowNo = p * kPrLinkRowsPage + i + 1;
                    r.NewPage = i == 0;
                    r.KndPage = p + 1;
                    r.KndPageCnt = pages;
                    const TItem& li = FDataList[first + base + i];
                    r.LCode = li.Code;
                    r.LName = li.Name;
                    // The item beside the left one; past the end of the kind the right texts stay
                    // empty.
                    const int ri = base + kPrLinkRowsPage + i;
                    if (ri < cnt) {
                        const TItem& it = FDataList[first + ri];
                        r.RCode = it.Code;
                        r.RName = it.Name;
                    }
                    FDispList.push_back(r);
                }
            }
        }
    }
}

// The cursor goes back to 0 with the new list, because a finished run leaves it at the end and the
// need-data handler would then report no rows.
void TFMQBPRLink::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_033::qrpBaseBeforePrint(Sender, PrintReport);
    // The whole layout again for each run: a preview and a print give the
    // same pages.
    PrintedRows.clear();
    MakeDispList();
    FDspIndex = 0;
    FIsMainPage = false;
}

void TFMQBPRLink::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_033::qrpBaseCancelPrint(Sender);
    wkRet = 3;
}

// Only tests the cursor; DetailBand1BeforePrint is what moves it.
void TFMQBPRLink::qrpBaseNeedData(TObject* /*Sender*/, bool& MoreData)
{
    MoreData = FDspIndex < int(FDispList.size());
}

// Describes the row about to be printed, not the last one printed. On a forced page break this
// holds because the detail handler calls NewPage before it advances FDspIndex.
void TFMQBPRLink::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_033::PageHeaderBand1BeforePrint(Sender, PrintBand);
    if (FDspIndex >= int(FDispList.size()))
        return;
    const TDispRow& r = FDispList[FDspIndex];
    FIsMainPage = r.IsMain;
    qlblLinkNm->SetCaption(FGroups[r.GroupIdx].LinkNm);
    for (TssQRLabel* l : {qlblDataNm_T, qlblLimit_T, qlblBiko_T})
        ShowPrintable(l, r.IsMain);
    for (TssQRLabel* l : {qlblLeft_T, qlblRight_T})
        ShowPrintable(l, !r.IsMain);
    if (r.IsMain) {
        qlblSubTitle->SetCaption(QString());
    } else {
        const QString t = QStringLiteral("アクセス可能な%1").arg(KindWord(r.Knd));
        qlblLeft_T->SetCaption(t);
        qlblRight_T->SetCaption(t);
        // The arg call with three texts fills all places in one pass, so a percent sign and digit
        // inside the category name stay as they are.
        qlblSubTitle->SetCaption(
            QStringLiteral("%1(%2／%3)").arg(t, PrLinkZen(r.KndPage), PrLinkZen(r.KndPageCnt)));
    }
}

void TFMQBPRLink::DetailBand1BeforePrint(TssQRCustomBand* /*Sender*/, bool& PrintBand)
{
    if (FDspIndex >= int(FDispList.size())) {
        PrintBand = false;
        return;
    }
    const TDispRow& r = FDispList[FDspIndex];
    // The first row is flagged as well, but its page is already open; without the index test a
    // blank page would come first.
    if (r.NewPage && FDspIndex > 0)
        qrpBase->NewPage();
    for (TssQRLabel* l : {qlblDataNm, qlblLimit, qlblBiko})
        ShowPrintable(l, r.IsMain);
    for (TssQRLabel* l : {qlblLCode, qlblLName, qlblRCode, qlblRName})
        ShowPrintable(l, !r.IsMain);
    qlblRow->SetCaption(QString::number(r.RowNo));
    const QString group = QString::number(FGroups[r.GroupIdx].LinkCd);
    if (r.IsMain) {
        const TGroup& g = FGroups[r.GroupIdx];
        const QString word = KindWord(r.Knd);
        const bool limited = g.IsLimit[r.Knd];
        qlblDataNm->SetCaption(word + QStringLiteral("データ"));
        qlblLimit->SetCaption(limited ? QStringLiteral("○") : QString());
        qlblBiko->SetCaption(limited ? QStringLiteral("詳細は別紙「アクセス可能な%1」を参照").arg(word)
                                     : QStringLiteral("すべての%1にアクセス可能").arg(word));
        // Switched on again here, since the last row of an item page may have hidden it.
        ShowPrintable(qshpLine, true);
        PrintedRows << QStringList{group, QStringLiteral("M"), QString::number(r.RowNo), qlblDataNm->Caption(),
                                   qlblLimit->Caption(), qlblBiko->Caption()}
                           .join(QLatin1Char('|'));
    } else {
        qlblLCode->SetCaption(r.LCode);
        qlblLName->SetCaption(r.LName);
        qlblRCode->SetCaption(r.RCode);
        qlblRName->SetCaption(r.RName);
        // No rule under the last row of a page: the page frame closes it.
        ShowPrintable(qshpLine, r.RowNo % kPrLinkRowsPage != 0);
        PrintedRows << QStringList{group, QString::number(int(r.Knd)), QString::number(r.RowNo), r.LCode, r.LName,
                                   r.RCode, r.RName}
                           .join(QLatin1Char('|'));
    }
    // Has to stay last: the page header and everything above depend on the cursor still standing
    // at this row.
    ++FDspIndex;
}
