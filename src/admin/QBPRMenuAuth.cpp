/*
 * Lays out a permission report as a flat list of rows, then lets the report engine pull them one
 * at a time. Execute and Get_TotalPage both store the role choice and call InitMenuAuth for the
 * controllers and the cross-menu list before anything else. When printing starts,
 * qrpBaseBeforePrint builds FRows through MakeDispList and resets FRowIdx. The header and detail
 * handlers share that index: the header reads the row about to print, and the detail handler
 * prints it and moves on. The static helpers hold no state, so another report can use them for the
 * same menu tree.
 */
#include "admin/QBPRMenuAuth.h"

#include "admin/QBDMInternalControl.h"
#include "util/TDM_001.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <algorithm>

namespace {

// Page counting, page breaks and the missing line at the page foot all depend on this figure. It
// is also tied to the layout: 40 bands of height 26 take 1040 units, and the legend stands at a
// fixed 1236.
constexpr int kPrMenuAuthRowsPage = 40;

QString PrMenuAuthZen(int Value)
{
    return ToZenkaku(QString::number(Value));
}

// Tag packs two values: the hundreds give the indent and the last two digits the menu number. Tag
// 203 means indent 2, number 3. A null menu counts as indent 0.
int PrMenuAuthIndent(const TCICMenu* Menu)
{
    return Menu ? Menu->Tag / 100 : 0;
}

} // namespace

QString TFMQBPRMenuAuth::MarkText(CicMenuChkStat Stat)
{
    switch (Stat) {
    case cmcsCheck:
        return QStringLiteral("○");
    case cmcsPartCheck:
        return QStringLiteral("△");
    // Any state other than full or partial counts as not granted, cmcsNoCheck included.
    default:
        return QStringLiteral("×");
    }
}

QString TFMQBPRMenuAuth::MenuRowName(TCICMenu* Menu)
{
    if (!Menu)
        return QString();
    const int no = Menu->Tag % 100;
    // The number is padded to two places so that names line up: Tag 203 gives two blanks, then " 3
    // " and the name. Tag 200 has number 0 and gives two blanks and the name alone.
    const QString name = no > 0 ? QStringLiteral("%1 %2").arg(no, 2).arg(Menu->MenuName) : Menu->MenuName;
    return QString(PrMenuAuthIndent(Menu), QLatin1Char(' ')) + name;
}

// Runs two queries on the same object, so each is closed before the next SQL text is set. The
// caller must have set the connection. GR_CROSS always comes first in a non-empty result;
// MakeDispList relies on this when it takes front() as the start of the cross-menu block.
std::vector<int> TFMQBPRMenuAuth::ReadCrossMenuList(TFDQuery* Query)
{
    std::vector<int> list;
    Query->Close();
    Query->SQL->SetText(QStringLiteral("SELECT MENU_SEQ FROM QB_MENUMSTR WHERE MENU_ID = :MENU_ID"));
    Query->ParamByName(QStringLiteral("MENU_ID"))->AsString = QStringLiteral("GR_CROSS");
    Query->Open();
    if (Query->Eof()) {
        Query->Close();
        return list;
    }
    const int cross = Query->Fields(0)->GetAsInteger();
    Query->Close();
    list.push_back(cross);
    Query->SQL->SetText(QStringLiteral("SELECT MENU_SEQ FROM QB_MENUMSTR WHERE PARENT_SEQ = :SEQ ORDER BY DSP_ORDER, MENU_SEQ"));
    Query->ParamByName(QStringLiteral("SEQ"))->AsInteger = cross;
    Query->Open();
    for (; !Query->Eof(); Query->Next())
        list.push_back(Query->Fields(0)->GetAsInteger());
    Query->Close();
    return list;
}

// Idx counts in the full menu list, cross menus included, which is the same count MakeDispList
// uses for row numbers and page breaks.
void TFMQBPRMenuAuth::SetMenuRowStyle(TQBPRMenuRow& Row, TCICMenuCtrl* MenuCtrl, int Idx)
{
    TCICMenu* m = MenuCtrl->_GetCICMenu(Idx);
    const int indent = PrMenuAuthIndent(m);
    Row.Gothic = indent < 6;
    Row.Silver = m && m->MenuColor != clWindow;
    TCICMenu* next = Idx + 1 < MenuCtrl->CICMenuCnt() ? MenuCtrl->_GetCICMenu(Idx + 1) : nullptr;
    // A dotted line joins neighbours under the same parent at indent 6 or deeper; the last of such
    // a group gets a solid one. An indent of 6 also implies that m is not null, since null yields
    // 0.
    Row.Line = indent >= 6 && next && next->ParentMenuUCD == m->ParentMenuUCD ? 2 : 1;
    // Overrides the choice above for the last row of a page: Idx 39 is row 40 and gets no line.
    if ((Idx + 1) % kPrMenuAuthRowsPage == 0)
        Row.Line = 0;
}

void TFMQBPRMenuAuth::SetRowFont(TssQRLabel* L, bool Gothic)
{
    // Changes the name on a copy of the label's own font, so size and style stay as they were.
    TFont f = L->Font();
    f.Name = Gothic ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("ＭＳ 明朝");
    L->SetFont(f);
}

// The same band objects serve row after row, so each property is set in both directions; setting
// only the "on" case would leave the previous row's grey or dotted look behind.
void TFMQBPRMenuAuth::ShowRowStyle(const TQBPRMenuRow& Row, std::initializer_list<TssQRLabel*> Labels,
                                   TssQRShape* Back, TssQRShape* Line)
{
    for (TssQRLabel* l : Labels)
        SetRowFont(l, Row.Gothic);
    ShowPrintable(Back, Row.Silver);
    ShowPrintable(Line, Row.Line != 0);
    Line->Pen().SetStyle(Row.Line == 2 ? TPenStyle::psDot : TPenStyle::psSolid);
}

int TFMQBPRMenuAuth::MenuPageCount(TCICMenuCtrl* MenuCtrl, const std::vector<int>& CrossMenuList)
{
    int n = 0;
    for (int i = 0; i < MenuCtrl->CICMenuCnt(); ++i)
        if (std::find(CrossMenuList.begin(), CrossMenuList.end(), MenuCtrl->_GetCICMenu(i)->MenuUCD) ==
            CrossMenuList.end())
            ++n;
    // Integer division rounded up: 80 menus give 119 / 40 = 2 pages, 81 give 120 / 40 = 3, and
    // none give 0.
    return (n + kPrMenuAuthRowsPage - 1) / kPrMenuAuthRowsPage;
}

TFMQBPRMenuAuth::TFMQBPRMenuAuth(TComponent* AOwner) : TFMQBPR_033(AOwner)
{
    SetName(QStringLiteral("FMQBPRMenuAuth"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    qryCross = new TFDQuery(this);
    qryCross->SetName(QStringLiteral("qryCross"));

    TssQRBand* h = PageHeaderBand1;
    qlblSubTitle = MakeLabel(h, QStringLiteral("qlblSubTitle"), QString(), 70, 113, 226, 13, 9, L);
    qlblAuthNm = MakeLabel(h, QStringLiteral("qlblAuthNm"), QString(), 70, 88, 280, 15, 11, L);
    qlblRow_T = MakeLabel(h, QStringLiteral("qlblRow_T"), QStringLiteral("行"), 70, 163, 30, 13, 9, C);
    qlblMenu_T = MakeLabel(h, QStringLiteral("qlblMenu_T"), QStringLiteral("利用可能なメニュー"), 110, 163, 560, 13, 9, C);
    qlblWrite_T = MakeLabel(h, QStringLiteral("qlblWrite_T"), QStringLiteral("更新可"), 690, 163, 100, 13, 9, C);
    qlblOutput_T = MakeLabel(h, QStringLiteral("qlblOutput_T"), QStringLiteral("印刷可"), 800, 163, 100, 13, 9, C);
    qshpTitleLine = MakeShape(h, QStringLiteral("qshpTitleLine"), TssQRShapeType::qrsHorLine, 65, 184, 865, 1);

    DetailBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("DetailBand1"), 971, 26);
    DetailBand1->BeforePrint = [this](TssQRCustomBand* Sender, bool& PrintBand) {
        DetailBand1BeforePrint(Sender, PrintBand);
    };
    TssQRBand* d = DetailBand1;
    qshpBack = MakeShape(d, QStringLiteral("qshpBack"), TssQRShapeType::qrsRectangle, 66, 1, 863, 24);
    qshpBack->Pen().SetStyle(TPenStyle::psClear);
    qshpBack->Brush().SetColor(clSilver);
    qshpBack->Brush().SetStyle(TBrushStyle::bsSolid);
    qlblRow = MakeLabel(d, QStringLiteral("qlblRow"), QString(), 70, 6, 30, 13, 9, R);
    qlblRead = MakeLabel(d, QStringLiteral("qlblRead"), QString(), 110, 6, 30, 13, 9, C);
    qlblMenuNm = MakeLabel(d, QStringLiteral("qlblMenuNm"), QString(), 150, 6, 530, 13, 9, L);
    qlblWrite = MakeLabel(d, QStringLiteral("qlblWrite"), QString(), 690, 6, 100, 13, 9, C);
    qlblOutput = MakeLabel(d, QStringLiteral("qlblOutput"), QString(), 800, 6, 100, 13, 9, C);
    // The labels lie over the grey rectangle, so an opaque label would cut a hole in it.
    for (TssQRLabel* l : {qlblRow, qlblRead, qlblMenuNm, qlblWrite, qlblOutput})
        l->SetTransparent(true);
    qshpLine = MakeShape(d, QStringLiteral("qshpLine"), TssQRShapeType::qrsHorLine, 65, 25, 865, 1);

    const char16_t* legend[4] = {u"【凡例】○：権限がある", u"　　　　×：権限がない",
                                 u"　　　　△：下位のメニューの一部に権限がある", u"　　　　－：権限を設定できない箇所"};
    for (int i = 0; i < 4; ++i)
        Legend.push_back(MakeLabel(qrpBase, QStringLiteral("qlblLegend%1").arg(i + 1), QString::fromUtf16(legend[i]),
                                   80, 1236 + i * 17, 500, 13, 9, L));

    // The cross-menu frames. Edition 2 has no stock slips: its slip frame
    // holds four kinds and ends under the fourth.
    FCrossSlipCnt = TLK_EXEINFO.Edition == 4 ? 7 : 4;
    constexpr int kRowH = 26;
    // Registers a part of the cross-menu frames and hides it at once. PageHeaderBand1BeforePrint
    // later shows those in FCrossShown on a cross-menu page; parts registered with Shown false
    // stay hidden on every page.
    auto keep = [this](TssQRPrintable* P, bool Shown) {
        FCrossBlock.push_back(P);
        if (Shown)
            FCrossShown.push_back(P);
        ShowPrintable(P, false);
    };
    // Builds one heading and table directly on the page. Rows objects are created whatever the
    // edition, but height and visibility follow Shown: 7 slips give a height of 26 * 8 = 208, 4
    // give 26 * 5 = 130.
    auto frame = [&](const QString& Prefix, const QString& Heading, const QString& ColumnTitle, int Top, int Rows,
                     int Shown, TssQRLabel*& HeadingLbl, TssQRShape*& Frame, TssQRLabel*& TitleLbl,
                     TssQRShape*& TitleLine, TssQRShape*& Divider, std::vector<TssQRLabel*>& Names,
                     std::vector<TssQRLabel*>& Marks, std::vector<TssQRShape*>& Lines,
                     const std::vector<QString>& RowNames) {
        HeadingLbl = MakeLabel(qrpBase, QStringLiteral("qlbl%1_H").arg(Prefix), Heading, 80, Top - 30, 400, 15, 11, L);
        keep(HeadingLbl, true);
        Frame = MakeShape(qrpBase, QStringLiteral("qshp%1Frame").arg(Prefix), TssQRShapeType::qrsRectangle, 100, Top,
                          400, kRowH * (1 + Shown));
        keep(Frame, true);
        TitleLbl = MakeLabel(qrpBase, QStringLiteral("qlbl%1_T").arg(Prefix), ColumnTitle, 105, Top + 6, 250, 13, 9, L);
        keep(TitleLbl, true);
        TitleLine = MakeShape(qrpBase, QStringLiteral("qshp%1TitleLine").arg(Prefix), TssQRShapeType::qrsHorLine, 100,
                              Top + kRowH, 400, 1);
        keep(TitleLine, true);
        Divider = MakeShape(qrpBase, QStringLiteral("qshp%1Divider").arg(Prefix), TssQRShapeType::qrsVertLine, 360, Top,
                            1, kRowH * (1 + Shown));
        keep(Divider, true);
        for (int i = 0; i < Rows; ++i) {
            const int y = Top + kRowH * (i + 1);
            Names.push_back(MakeLabel(qrpBase, QStringLiteral("qlbl%1Nm%2").arg(Prefix).arg(i + 1), RowNames[i], 115,
                                      y + 6, 230, 13, 9, L));
            keep(Names.back(), i < Shown);
            Marks.push_back(MakeLabel(qrpBase, QStringLiteral("qlbl%1Mark%2").arg(Prefix).arg(i + 1), QString(), 365,
                                      y + 6, 130, 13, 9, C));
            keep(Marks.back(), i < Shown);
            // The last row needs no separator because the frame's own edge closes it. With 4 of 7
            // rows shown, separators 1 to 3 are visible and the fourth, which would fall on that
            // edge, stays hidden.
            if (i + 1 < Rows) {
                Lines.push_back(MakeShape(qrpBase, QStringLiteral("qshp%1Line%2").arg(Prefix).arg(i + 1),
                                          TssQRShapeType::qrsHorLine, 100, y + kRowH, 400, 1));
                keep(Lines.back(), i + 1 < Shown);
            }
        }
    };
    // Marks are assigned by position, so these names must keep the order of the menus that follow
    // GR_CROSS. The smaller edition uses the first four.
    std::vector<QString> slips;
    for (const char16_t* n : {u"売上伝票", u"入金伝票", u"仕入伝票", u"支払伝票", u"入庫伝票", u"出庫伝票", u"倉庫間振替伝票"})
        slips.push_back(QString::fromUtf16(n));
    frame(QStringLiteral("CrossSlip"), QStringLiteral("１．問合せ画面からの伝票訂正・削除"), QStringLiteral("伝票種類"), 235,
          7, FCrossSlipCnt, qlblCrossSlip_H, qshpCrossSlipFrame, qlblCrossSlip_T, qshpCrossSlipTitleLine,
          qshpCrossSlipDivider, qlblCrossSlipNm, qlblCrossSlipMark, qshpCrossSlipLine, slips);
    std::vector<TssQRShape*> docLines;
    frame(QStringLiteral("CrossDoc"), QStringLiteral("２．伝票入力時の書類同時印刷"), QStringLiteral("　書類"), 500, 2, 2,
          qlblCrossDoc_H, qshpCrossDocFrame, qlblCrossDoc_T, qshpCrossDocTitleLine, qshpCrossDocDivider,
          qlblCrossDocNm, qlblCrossDocMark, docLines, {QStringLiteral("納品書"), QStringLiteral("領収書")});
    // Two document rows produce exactly one separator, so front() is valid here.
    qshpCrossDocLine = docLines.front();

    qrpBase->OnNeedData = [this](TObject* Sender, bool& MoreData) { qrpBaseNeedData(Sender, MoreData); };
}

TFMQBPRMenuAuth::~TFMQBPRMenuAuth()
{
    DoDestroy();
    // The callback captures this, while the report object belongs to the base class and outlives
    // this destructor body.
    qrpBase->OnNeedData = nullptr;
}

void TFMQBPRMenuAuth::InitMenuAuth()
{
    SetTitleAndPrintTime(QStringLiteral("業務範囲一覧表"));
    TCICManager* mgr = TSingleton::GetCICManager();
    FRoleCtrl = mgr ? mgr->RoleCtrl() : nullptr;
    FMenuCtrl = mgr ? mgr->MenuCtrl() : nullptr;
    // The company manager's role list is filled here: nothing else loads it.
    if (FRoleCtrl)
        FRoleCtrl->RefreshRoleData();
    if (!FCrossRead) {
        qryCross->ConnectionName = DMConnectionName();
        FCrossMenuList = ReadCrossMenuList(qryCross);
        FCrossRead = true;
    }
}

std::vector<TCICRole*> TFMQBPRMenuAuth::Roles()
{
    std::vector<TCICRole*> list;
    if (!FRoleCtrl)
        return list;
    for (int i = 0; i < FRoleCtrl->RoleCnt(); ++i) {
        TCICRole* r = FRoleCtrl->_GetRoleFromIdx(i);
        // An unknown role number gives an empty list, hence a report without rows and a page count
        // of 0.
        if (FIsAllPrint || r->UCD() == FAuthSeq)
            list.push_back(r);
    }
    return list;
}

Word TFMQBPRMenuAuth::Execute(bool LK_IsAllPrint, int LK_AuthSeq)
{
    DoCreate();
    // Must be cleared before printing, because qrpBaseCancelPrint sets it to 3 while PrintReport
    // is running. A false result from PrintReport is reported as 3 too.
    wkRet = 0;
    FIsAllPrint = LK_IsAllPrint;
    FAuthSeq = LK_AuthSeq;
    InitMenuAuth();
    if (!PrintReport())
        wkRet = 3;
    return wkRet == 3 ? Word(3) : Word(13);
}

int TFMQBPRMenuAuth::Get_TotalPage(bool LK_IsAllPrint, int LK_AuthSeq)
{
    DoCreate();
    FIsAllPrint = LK_IsAllPrint;
    FAuthSeq = LK_AuthSeq;
    InitMenuAuth();
    if (!FMenuCtrl)
        return 0;
    // The extra page is the cross-menu page. With 81 ordinary menus and 3 roles the total is (3 +
    // 1) * 3 = 12.
    const int perRole = MenuPageCount(FMenuCtrl, FCrossMenuList) + 1;
    return perRole * int(Roles().size());
}

// Walks the full menu list once per role and turns it into rows. OwnerIdx points into FRoleList,
// so both lists are rebuilt together. Without a menu controller FRows stays empty and nothing is
// printed.
void TFMQBPRMenuAuth::MakeDispList()
{
    FRows.clear();
    FRoleList = Roles();
    if (!FMenuCtrl)
        return;
    const int menuCnt = FMenuCtrl->CICMenuCnt();
    const int pages = MenuPageCount(FMenuCtrl, FCrossMenuList);
    auto inCross = [this](int Ucd) {
        return std::find(FCrossMenuList.begin(), FCrossMenuList.end(), Ucd) != FCrossMenuList.end();
    };
    for (int ri = 0; ri < int(FRoleList.size()); ++ri) {
        TCICRole* role = FRoleList[ri];
        // Makes each role start on a new page, even when the previous role ended in mid-page.
        bool newPage = true;
        for (int idx = 0; idx < menuCnt; ++idx) {
            TCICMenu* m = FMenuCtrl->_GetCICMenu(idx);
            TCICRoleMenuStat* st = role->_GetMenuStatFromMenuUCD(m->MenuUCD);
            // The emptiness test has to come first, as front() on an empty vector is undefined.
            if (!FCrossMenuList.empty() && m->MenuUCD == FCrossMenuList.front()) {
                // The cross-menu page consumes the menus that follow GR_CROSS:
                // the slips' update marks, then the documents' print marks.
                // Its frames are on the page; the page takes one empty row.
                auto state = [&](int Offset, bool Write) {
                    if (idx + Offset >= menuCnt)
                        return QString();
                    TCICRoleMenuStat* s = role->_GetMenuStatFromMenuUCD(FMenuCtrl->_GetCICMenu(idx + Offset)->MenuUCD);
                    return s ? MarkText(Write ? s->WriteChecked() : s->OutputChecked()) : MarkText(cmcsNoCheck);
                };
                TQBPRMenuRow r;
                r.OwnerIdx = ri;
                r.Layout = 1;
                r.NewPage = true;
                r.SubTitle = QStringLiteral("メニュー横断的な権限");
                r.Line = 0;
                for (int s = 0; s < FCrossSlipCnt; ++s)
                    r.CrossMarks << state(1 + s, true);
                r.CrossMarks << state(1 + FCrossSlipCnt, false) << state(2 + FCrossSlipCnt, false);
                FRows.push_back(r);
                // Skips the slips and the two documents just read; the loop's own increment then
                // steps past the last one. With 4 slips and GR_CROSS at index 50, idx becomes 56
                // and the walk resumes at 57.
                idx += FCrossSlipCnt + 2;
                newPage = true;
                continue;
            }
            // Leaves out cross menus that the block above did not consume, so they never appear as
            // ordinary rows.
            if (inCross(m->MenuUCD))
                continue;
            TQBPRMenuRow r;
            r.OwnerIdx = ri;
            // Breaks follow the position in the menu list, not the number of rows already added:
            // indexes 0, 40 and 80 open pages, as does the first row after a cross-menu page.
            r.NewPage = newPage || idx % kPrMenuAuthRowsPage == 0;
            newPage = false;
            r.SubTitle = QStringLiteral("メニューごとの権限(%1／%2)")
                             .arg(PrMenuAuthZen(idx / kPrMenuAuthRowsPage + 1), PrMenuAuthZen(pages));
            r.RowNo = QString::number(idx + 1);
            r.Mark1 = st ? MarkText(st->ReadChecked()) : MarkText(cmcsNoCheck);
            r.Name = MenuRowName(m);
            // A menu that does not offer the right shows "－" whatever the role holds; only then is
            // the role's entry consulted, with "×" if there is none. The print mark follows the
            // same order.
            r.Mark2 = !m->DispWrite ? QStringLiteral("－") : st ? MarkText(st->WriteChecked()) : MarkText(cmcsNoCheck);
            r.Mark3 = !m->DispOutput ? QStringLiteral("－") : st ? MarkText(st->OutputChecked()) : MarkText(cmcsNoCheck);
            SetMenuRowStyle(r, FMenuCtrl, idx);
            FRows.push_back(r);
        }
    }
}

void TFMQBPRMenuAuth::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_033::qrpBaseBeforePrint(Sender, PrintReport);
    PrintedRows.clear();
    // The layout is rebuilt and the index rewound on each run, so a second run on the same form
    // starts from the first row again.
    MakeDispList();
    FRowIdx = 0;
    FIsCrossLayout = false;
}

void TFMQBPRMenuAuth::qrpBaseCancelPrint(TObject* Sender)
{
    TFMQBPR_033::qrpBaseCancelPrint(Sender);
    wkRet = 3;
}

void TFMQBPRMenuAuth::qrpBaseNeedData(TObject* /*Sender*/, bool& MoreData)
{
    // Only tests for a remaining row. The index moves in DetailBand1BeforePrint, so advancing it
    // here as well would skip rows.
    MoreData = FRowIdx < int(FRows.size());
}

void TFMQBPRMenuAuth::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_033::PageHeaderBand1BeforePrint(Sender, PrintBand);
    // With no row left, as in an empty report, the captions keep their previous values and only
    // the base header work is done.
    if (FRowIdx >= int(FRows.size()))
        return;
    const TQBPRMenuRow& r = FRows[FRowIdx];
    FIsCrossLayout = r.Layout == 1;
    qlblAuthNm->SetCaption(FRoleList[r.OwnerIdx]->RoleName());
    qlblSubTitle->SetCaption(r.SubTitle);
    for (TssQRLabel* l : {qlblRow_T, qlblMenu_T, qlblWrite_T, qlblOutput_T})
        ShowPrintable(l, !FIsCrossLayout);
    ShowPrintable(qshpTitleLine, !FIsCrossLayout);
    // The legend: the cross page has no "△" or "－".
    ShowPrintable(Legend[2], !FIsCrossLayout);
    ShowPrintable(Legend[3], !FIsCrossLayout);
    for (TssQRPrintable* p : FCrossBlock)
        ShowPrintable(p, FIsCrossLayout && std::find(FCrossShown.begin(), FCrossShown.end(), p) != FCrossShown.end());
    if (FIsCrossLayout) {
        // value() gives an empty string for a missing index, so a short mark list leaves blanks.
        // Document marks start right after the slips, at index 4 or 7.
        for (int i = 0; i < FCrossSlipCnt; ++i)
            qlblCrossSlipMark[i]->SetCaption(r.CrossMarks.value(i));
        for (int i = 0; i < 2; ++i)
            qlblCrossDocMark[i]->SetCaption(r.CrossMarks.value(FCrossSlipCnt + i));
    }
}

void TFMQBPRMenuAuth::DetailBand1BeforePrint(TssQRCustomBand* /*Sender*/, bool& PrintBand)
{
    if (FRowIdx >= int(FRows.size())) {
        PrintBand = false;
        return;
    }
    const TQBPRMenuRow& r = FRows[FRowIdx];
    // The first row is excluded because its page is already open. FRowIdx is not advanced until
    // the end, so a header printed for the new page finds the row that opens it.
    if (r.NewPage && FRowIdx > 0)
        qrpBase->NewPage();
    qlblRow->SetCaption(r.RowNo);
    qlblRead->SetCaption(r.Mark1);
    qlblMenuNm->SetCaption(r.Name);
    qlblWrite->SetCaption(r.Mark2);
    qlblOutput->SetCaption(r.Mark3);
    ShowRowStyle(r, {qlblRow, qlblRead, qlblMenuNm, qlblWrite, qlblOutput}, qshpBack, qshpLine);
    // The cross-menu row has no texts of its own, so for role 12 it is recorded as "12|||||"; its
    // marks are not part of this record.
    PrintedRows << QStringList{QString::number(FRoleList[r.OwnerIdx]->UCD()), r.RowNo, r.Mark1, r.Name, r.Mark2, r.Mark3}
                       .join(QLatin1Char('|'));
    ++FRowIdx;
}
