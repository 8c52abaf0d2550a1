/*
 * Prints log search patterns: for each pattern a sheet with its five conditions and, when it
 * narrows the menus, further sheets listing the menus with their marks. InitLogFilter fetches the
 * two controls from the manager and loads the cross menus and process kinds, Filters picks the
 * patterns, and MakeDispList turns them into FRows. The report handlers walk FRows through the
 * cursor FRowIdx, with Layout 2 telling condition rows from menu rows. The menu page count, marks
 * and row style come from TFMQBPRMenuAuth, so a change there shows here as well.
 */
#include "admin/QBPRLogFilter.h"

#include "admin/QBDMInternalControl.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "shell/QBSystemIni.h"
#include "util/ssStrUtils.h"

#include <algorithm>
#include <memory>

namespace {

// Has to agree with the paging behind TFMQBPRMenuAuth::MenuPageCount: the subtitle prints that
// total beside a page number worked out from this constant.
constexpr int kPrLogFilterRowsPage = 40;

// Tells a condition that is switched off from one that is on with an empty text. A value still
// stored in a switched-off condition is not shown.
QString PrLogFilterText(bool Chk, const QString& Value)
{
    if (!Chk)
        return QStringLiteral("指定なし");
    return Value.isEmpty() ? QStringLiteral("（空白）") : Value;
}

} // namespace

// Both layouts share the two bands and overlap: qlblItem starts at 115 and qlblMark at 110. The
// band handlers therefore show one set of labels and hide the other.
TFMQBPRLogFilter::TFMQBPRLogFilter(TComponent* AOwner) : TFMQBPR_033(AOwner)
{
    SetName(QStringLiteral("FMQBPRLogFilter"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qryProc = new TFDQuery(this);
    qryProc->SetName(QStringLiteral("qryProc"));
    qryCross = new TFDQuery(this);
    qryCross->SetName(QStringLiteral("qryCross"));

    TssQRBand* h = PageHeaderBand1;
    qlblSubTitle = MakeLabel(h, QStringLiteral("qlblSubTitle"), QString(), 70, 113, 226, 13, 9, L);
    lblFilterNm = MakeLabel(h, QStringLiteral("lblFilterNm"), QString(), 70, 88, 280, 15, 11, L);
    qlblRow_T = MakeLabel(h, QStringLiteral("qlblRow_T"), QStringLiteral("行"), 70, 163, 30, 13, 9, C);
    qlblItem_T = MakeLabel(h, QStringLiteral("qlblItem_T"), QStringLiteral("項目名"), 110, 163, 190, 13, 9, C);
    qlblValue_T = MakeLabel(h, QStringLiteral("qlblValue_T"), QStringLiteral("設定内容"), 320, 163, 580, 13, 9, C);
    qlblMenu_T = MakeLabel(h, QStringLiteral("qlblMenu_T"), QStringLiteral("検索対象メニュー"), 110, 163, 790, 13, 9, C);
    qshpTitleLine = MakeShape(h, QStringLiteral("qshpTitleLine"), TssQRShapeType::qrsHorLine, 65, 184, 865, 1);

    DetailBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("DetailBand1"), 971, 26);
    DetailBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) {
        DetailBand1BeforePrint(Sender, PrintBand);
    };
    TssQRBand* d = DetailBand1;
    // A silver fill without border behind the row; the labels are made transparent below so that
    // it shows through.
    qshpBack = MakeShape(d, QStringLiteral("qshpBack"), TssQRShapeType::qrsRectangle, 66, 1, 863, 24);
    qshpBack->Pen().SetStyle(TPenStyle::psClear);
    qshpBack->Brush().SetColor(clSilver);
    qshpBack->Brush().SetStyle(TBrushStyle::bsSolid);
    qlblRow = MakeLabel(d, QStringLiteral("qlblRow"), QString(), 70, 6, 30, 13, 9, R);
    qlblItem = MakeLabel(d, QStringLiteral("qlblItem"), QString(), 115, 6, 190, 13, 9, L);
    qlblValue = MakeLabel(d, QStringLiteral("qlblValue"), QString(), 325, 6, 580, 13, 9, L);
    qlblMark = MakeLabel(d, QStringLiteral("qlblMark"), QString(), 110, 6, 30, 13, 9, C);
    qlblMenuNm = MakeLabel(d, QStringLiteral("qlblMenuNm"), QString(), 150, 6, 750, 13, 9, L);
    for (TssQRLabel* l : {qlblRow, qlblItem, qlblValue, qlblMark, qlblMenuNm})
        l->SetTransparent(true);
    qshpLine = MakeShape(d, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 65, 25, 865, 1);

    const char16_t* legend[3] = {u"【凡例】○：検索対象", u"　　　　×：検索対象外", u"　　　　△：下位のメニューの一部が検索対象"};
    // The legend sits on the report itself, not on a band, at the fixed heights 1236, 1253 and
    // 1270. The page header handler switches it for each page.
    for (int i = 0; i < 3; ++i)
        Legend.push_back(MakeLabel(qrpBase, QStringLiteral("qlblLegend%1").arg(i + 1), QString::fromUtf16(legend[i]), 80,
                                   1236 + i * 17, 500, 13, 9, L));

    qrpBase->OnNeedData = [this](TObject* Sender, bool& MoreData) { qrpBaseNeedData(Sender, MoreData); };
}

TFMQBPRLogFilter::~TFMQBPRLogFilter()
{
    DoDestroy();
    qrpBase->OnNeedData = nullptr;
}

// Runs before each print and each page count. The patterns are refreshed every time, while the
// cross menus and process kinds are read on the first call and then kept. Without a manager both
// controls are null, which leads to no patterns and no pages.
void TFMQBPRLogFilter::InitLogFilter()
{
    SetTitleAndPrintTime(QStringLiteral("ログの検索条件一覧表"));
    TCICManager* mgr = TSingleton::GetCICManager();
    FFilterCtrl = mgr ? mgr->LogFilterCtrl() : nullptr;
    FMenuCtrl = mgr ? mgr->MenuCtrl() : nullptr;
    if (FFilterCtrl)
        FFilterCtrl->RefreshLogFilterData();
    if (FInitDone)
        return;
    FInitDone = true;
    qryCross->ConnectionName = DMConnectionName();
    FCrossMenuList = TFMQBPRMenuAuth::ReadCrossMenuList(qryCross);
    // The process kinds of the list, named as QB_PROCKIND names them.
    QList<int> codes{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 16, 17, 18, 19, 20};
    // Takes five of the 16 kinds out, so 11 are left in the same order.
    if (IsCloudEdition())
        for (int c : {2, 4, 5, 19, 20})
            codes.removeAll(c);
    qryProc->ConnectionName = DMConnectionName();
    qryProc->Close();
    qryProc->SQL->SetText(QStringLiteral("SELECT KND_PROC, PROC_NM FROM QB_PROCKIND ORDER BY KND_PROC"));
    qryProc->Open();
    QMap<int, QString> names;
    for (; !qryProc->Eof(); qryProc->Next())
        names.insert(qryProc->Fields(0)->GetAsInteger(), qryProc->Fields(1)->GetAsString().trimmed());
    qryProc->Close();
    FProcKinds.clear();
    // The list of codes decides which kinds appear and in what order; the table only gives names.
    // A code without a row there still gets its line, with an empty name.
    for (int c : codes)
        FProcKinds << qMakePair(c, names.value(c));
}

// FIsAllPrint and FFilterSeq must be set before the call. The pointers come from the list control
// and are not deleted here; a number that matches no pattern gives an empty list.
std::vector<TCICLogFilter*> TFMQBPRLogFilter::Filters()
{
    std::vector<TCICLogFilter*> list;
    if (!FFilterCtrl)
        return list;
    for (int i = 0; i < FFilterCtrl->LogFilterCnt(); ++i) {
        TCICLogFilter* f = FFilterCtrl->_GetLogFilterData(i);
        if (FIsAllPrint || f->UCD == FFilterSeq)
            list.push_back(f);
    }
    return list;
}

// wkRet is cleared first because qrpBaseCancelPrint may set it to 3 while PrintReport runs, and a
// value from an earlier run would look like a new cancel.
Word TFMQBPRLogFilter::Execute(bool LK_IsAllPrint, int LK_FilterSeq)
{
    DoCreate();
    wkRet = 0;
    FIsAllPrint = LK_IsAllPrint;
    FFilterSeq = LK_FilterSeq;
    InitLogFilter();
    if (!PrintReport())
        wkRet = 3;
    return wkRet == 3 ? Word(3) : Word(13);
}

// Counts without building rows, so a change to the paging in MakeDispList must be repeated here.
// The conditions take at most 20 rows (3, up to 16 process kinds, and 1) and are counted as one
// page. Three patterns of which one has MenuChk, with 2 menu pages, give 5.
int TFMQBPRLogFilter::Get_TotalPage(bool LK_IsAllPrint, int LK_FilterSeq)
{
    DoCreate();
    FIsAllPrint = LK_IsAllPrint;
    FFilterSeq = LK_FilterSeq;
    InitLogFilter();
    const int menuPages = FMenuCtrl ? TFMQBPRMenuAuth::MenuPageCount(FMenuCtrl, FCrossMenuList) : 0;
    int pages = 0;
    for (TCICLogFilter* f : Filters())
        pages += 1 + (f->MenuChk ? menuPages : 0);
    return pages;
}

// Fills FFilterList together with FRows, because the OwnerIdx of a row is an index into exactly
// this list.
void TFMQBPRLogFilter::MakeDispList()
{
    FRows.clear();
    FFilterList = Filters();
    const int menuPages = FMenuCtrl ? TFMQBPRMenuAuth::MenuPageCount(FMenuCtrl, FCrossMenuList) : 0;
    for (int fi = 0; fi < int(FFilterList.size()); ++fi) {
        TCICLogFilter* f = FFilterList[fi];
        // Adds one condition row, with the value text carried in Mark2. Only the first condition
        // passes First as true, so the rest follow on the same page.
        auto main = [&](const QString& No, const QString& Item, const QString& Value, bool First, int Line) {
            TQBPRMenuRow r;
            r.OwnerIdx = fi;
            r.Layout = 2;
            r.NewPage = First;
            r.RowNo = No;
            r.Name = Item;
            r.Mark2 = Value;
            // The conditions keep the list's Mincho; only menu rows switch
            // by indent.
            r.Gothic = false;
            r.Line = Line;
            FRows.push_back(r);
        };
        main(QStringLiteral("1"), QStringLiteral("ユーザＩＤ"), PrLogFilterText(f->UserIDChk, f->TargetUserID), true, 1);
        main(QStringLiteral("2"), QStringLiteral("コンピュータ名"),
             PrLogFilterText(f->ComputerNameChk, f->TargetComputerName), false, 1);
        main(QStringLiteral("3"), QStringLiteral("メニュー"),
             f->MenuChk ? QStringLiteral("別紙「検索対象メニュー」を参照") : QStringLiteral("すべて"), false, 1);
        // Every process kind on a line of its own, marked when searched (all
        // of them for an empty list).
        const bool allProc = !f->ProcChk || f->TargetProcUCDList->Count() == 0;
        for (int i = 0; i < FProcKinds.size(); ++i) {
            // The kinds of the pattern are looked up as decimal text, not as numbers.
            const bool on = allProc || f->TargetProcUCDList->IndexOf(QString::number(FProcKinds[i].first)) >= 0;
            main(i == 0 ? QStringLiteral("4") : QString(), i == 0 ? QStringLiteral("処理区分") : QString(),
                 (on ? QStringLiteral("○ ") : QStringLiteral("　 ")) + FProcKinds[i].second, false,
                 i + 1 == FProcKinds.size() ? 1 : 0);
        }
        main(QStringLiteral("5"), QStringLiteral("詳細情報"), f->NoteChk ? f->TargetNote : QStringLiteral("指定なし"),
             false, 1);

        if (!f->MenuChk || !FMenuCtrl)
            continue;
        // The menu pages: the pattern's menus applied to a selection tree.
        auto sel = std::make_unique<TCICMenuSelStatList>(FMenuCtrl);
        // The tree is new for each pattern, so no mark of the previous pattern can remain in it.
        sel->SetSelMenuUCDList(f->TargetMenuUCDList);
        for (int idx = 0; idx < FMenuCtrl->CICMenuCnt(); ++idx) {
            TCICMenu* m = FMenuCtrl->_GetCICMenu(idx);
            // Ends at the first cross menu instead of skipping it. Menus after it are left out
            // too, and idx has no gaps, which the row numbers and page breaks below rely on.
            if (std::find(FCrossMenuList.begin(), FCrossMenuList.end(), m->MenuUCD) != FCrossMenuList.end())
                break;
            TQBPRMenuRow r;
            r.OwnerIdx = fi;
            // The menus 0, 40 and 80 open a page; menu 40 is row 41 on page 2.
            r.NewPage = idx % kPrLogFilterRowsPage == 0;
            r.SubTitle = QStringLiteral("検索対象メニュー(%1／%2)")
                             .arg(ToZenkaku(QString::number(idx / kPrLogFilterRowsPage + 1)),
                                  ToZenkaku(QString::number(menuPages)));
            r.RowNo = QString::number(idx + 1);
            TCICMenuSelStat* st = sel->_GetMenuSelStatFromMenuUCD(m->MenuUCD);
            // A menu that has no entry in the tree is marked like an unchecked one.
            r.Mark1 = TFMQBPRMenuAuth::MarkText(st ? st->Checked() : cmcsNoCheck);
            r.Name = TFMQBPRMenuAuth::MenuRowName(m);
            TFMQBPRMenuAuth::SetMenuRowStyle(r, FMenuCtrl, idx);
            FRows.push_back(r);
        }
    }
}

// Lays the rows out again for each run and puts the cursor back to the start, since the previous
// run left it behind the last row.
void TFMQBPRLogFilter::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_033::qrpBaseBeforePrint(Sender, PrintReport);
    PrintedRows.clear();
    MakeDispList();
    FRowIdx = 0;
    FIsMainLayout = false;
}

void TFMQBPRLogFilter::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_033::qrpBaseCancelPrint(Sender);
    wkRet = 3;
}

void TFMQBPRLogFilter::qrpBaseNeedData(TObject* /*Sender*/, bool& MoreData)
{
    MoreData = FRowIdx < int(FRows.size());
}

// Takes the pattern name and the layout from the row that is printed next. When no row is left,
// the headings stay as they were.
void TFMQBPRLogFilter::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_033::PageHeaderBand1BeforePrint(Sender, PrintBand);
    if (FRowIdx >= int(FRows.size()))
        return;
    const TQBPRMenuRow& r = FRows[FRowIdx];
    FIsMainLayout = r.Layout == 2;
    lblFilterNm->SetCaption(FFilterList[r.OwnerIdx]->FilterName);
    // Condition rows leave SubTitle unset, so this also clears the text of a preceding menu page.
    qlblSubTitle->SetCaption(r.SubTitle);
    ShowPrintable(qlblItem_T, FIsMainLayout);
    ShowPrintable(qlblValue_T, FIsMainLayout);
    ShowPrintable(qlblMenu_T, !FIsMainLayout);
    for (TssQRLabel* l : Legend)
        ShowPrintable(l, !FIsMainLayout);
}

void TFMQBPRLogFilter::DetailBand1BeforePrint(TssQRCustomBand* /*Sender*/, bool& PrintBand)
{
    if (FRowIdx >= int(FRows.size())) {
        PrintBand = false;
        return;
    }
    const TQBPRMenuRow& r = FRows[FRowIdx];
    // Called before FRowIdx moves, so the header of the new page sees this row. The first row
    // needs no break because its page is already open.
    if (r.NewPage && FRowIdx > 0)
        qrpBase->NewPage();
    const bool isMain = r.Layout == 2;
    for (TssQRLabel* l : {qlblItem, qlblValue})
        ShowPrintable(l, isMain);
    for (TssQRLabel* l : {qlblMark, qlblMenuNm})
        ShowPrintable(l, !isMain);
    qlblRow->SetCaption(r.RowNo);
    // Both label sets are filled whatever the layout, as the set that does not belong to the row
    // is hidden above.
    qlblItem->SetCaption(r.Name);
    qlblValue->SetCaption(r.Mark2);
    qlblMark->SetCaption(r.Mark1);
    qlblMenuNm->SetCaption(r.Name);
    TFMQBPRMenuAuth::ShowRowStyle(r, {qlblRow, qlblMark, qlblMenuNm}, qshpBack, qshpLine);
    // Fields in order: pattern number, row number, mark, name, value. Condition rows leave the
    // mark empty, and the further lines of item 4 have neither row number nor name.
    PrintedRows << QStringList{QString::number(FFilterList[r.OwnerIdx]->UCD), r.RowNo, r.Mark1, r.Name, r.Mark2}
                       .join(QLatin1Char('|'));
    ++FRowIdx;
}
