/*
 * Builds the menu of monthly reports for sales or purchases: 23 numbered entries in seven titled
 * groups, on top of the shared report menu class. The constructor creates the buttons in number
 * order and hands them to the base class, and Layout places them by walking the same group table.
 * Execute then fills in titles, colours and captions for the mode, disables what the company does
 * not use and shows the menu. Creation and placement both depend on kGmGroups, so a change there
 * moves both together.
 */
#include "reports/QBWNGepoMenu.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"

namespace {

// The seven groups: their entries, first to last.
struct TGmGroup {
    int First;
    int Last;
};
// The ranges must run from 1 to 23 without gap or overlap: Layout counts through the buttons in
// this order, and Execute asks for every number in between.
constexpr TGmGroup kGmGroups[7] = {{1, 3}, {4, 8}, {9, 11}, {12, 14}, {15, 17}, {18, 22}, {23, 23}};

// Whether the company's use of staff (T), departments (C), categories (A)
// and goods groups (G) allows entry No.
bool GmEntryUsable(int No, bool T, bool C, bool A, bool G)
{
    // Entries that combine two keys need both: 11 is usable only with staff and goods groups.
    // Entries 1, 2, 4, 5 and 23 fall to the default and are open to every company.
    switch (No) {
    case 3: return G;
    case 6: return T;
    case 7: return C;
    case 8: return A;
    case 9: case 10: return T;
    case 11: return T && G;
    case 12: case 13: return C;
    case 14: return C && G;
    case 15: case 16: return A;
    case 17: return A && G;
    case 18: case 19: return G;
    case 20: return G && T;
    case 21: return G && C;
    case 22: return G && A;
    default: return true;
    }
}

constexpr int kGmEntryH = 26;
constexpr int kGmTitleH = 22;
constexpr int kGmColW = 300;

} // namespace

TFMWNGepoMenu::TFMWNGepoMenu(TComponent* AOwner)
    : TFMWNReportMenu(AOwner, QStringLiteral("FMWNGepoMenu"), QStringLiteral("TFMWNGepoMenu"))
{
    // Two background panels, one per column of groups; the bottom line with
    // the prompt stays in the window colour, F10 sits on a grey bar below.
    for (int i = 0; i < 2; ++i) {
        auto* back = new TPanel(this, this);
        back->SetName(QStringLiteral("pnlBack%1").arg(i + 1));
        back->SetBevelOuter(TPanelBevel::bvNone);
        back->SetColor(RGB(224, 234, 213));
        pnlBack[i] = back;
    }
    // Filled in ascending number order, which Layout relies on when it takes the buttons one after
    // another.
    QList<TssButton*> entries;
    for (int g = 0; g < 7; ++g) {
        TPanel* back = pnlBack[g < 4 ? 0 : 1];
        auto* title = new TPanel(this, back);
        title->SetName(QStringLiteral("pnlGroup%1").arg(g + 1));
        GroupTitles << title;
        for (int no = kGmGroups[g].First; no <= kGmGroups[g].Last; ++no) {
            auto* b = new TssButton(this, back);
            b->SetName(QStringLiteral("btnEntry%1").arg(no));
            // Entry 23 carries tag 0, so its Tag cannot be read as its number; the object name
            // still holds 23.
            b->Tag = no == 23 ? 0 : no;
            // The button pointer is captured by value, as b names another button on each turn.
            b->OnClick = [this, b](TObject*) { EntryClick(b); };
            entries << b;
        }
    }
    SetEntries(entries);
    pnlNo = new TPanel(this, this);
    pnlNo->SetName(QStringLiteral("pnlNo"));
    pnlBottom = new TPanel(this, this);
    pnlBottom->SetName(QStringLiteral("pnlBottom"));
    pnlBottom->SetBevelOuter(TPanelBevel::bvNone);
    pnlBottom->SetColor(RGB(240, 240, 240));
    edtNo = MakeNumberField(pnlNo, QStringLiteral("edtNo"), pnlBottom);
    // Layout reaches for the titles, the entries and the bottom controls, so it has to come after
    // all of them are set up.
    Layout();
    DoCreate();
}

TFMWNGepoMenu::~TFMWNGepoMenu()
{
    DoDestroy();
}

void TFMWNGepoMenu::FormClose(TObject* Sender, TCloseAction& Action)
{
    // The base class goes first so that the action set below is the one that stands.
    TFMWNReportMenu::FormClose(Sender, Action);
    // The controller builds a new menu each round; a closed one kept hidden
    // would stay until the monthly reports end.
    Action = TCloseAction::caFree;
}

void TFMWNGepoMenu::Layout()
{
    // Groups 1-4 on the left, 5-7 on the right, each column on its
    // background panel.
    int y[2] = {8, 8};
    // Runs on across groups and columns, unlike the number inside a group, and stays one below the
    // entry number.
    int entry = 0;
    for (int g = 0; g < 7; ++g) {
        const int col = g < 4 ? 0 : 1;
        const int x = 8;
        GroupTitles.at(g)->SetBounds(x, y[col], kGmColW, kGmTitleH);
        y[col] += kGmTitleH;
        for (int no = kGmGroups[g].First; no <= kGmGroups[g].Last; ++no)
            FEntries.at(entry++)->SetBounds(x + 8, y[col] + 2 + (no - kGmGroups[g].First) * kGmEntryH, kGmColW - 16,
                                            kGmEntryH - 2);
        // Group 1 has its title at 8 and its three buttons at 32, 58 and 84; the next title
        // follows at 30 + 78 + 10 = 118.
        y[col] += (kGmGroups[g].Last - kGmGroups[g].First + 1) * kGmEntryH + 10;
    }
    // The left column ends at 500 and the right at 338; both panels take the larger height so that
    // the background has no step.
    const int backH = std::max(y[0], y[1]);
    const int w = 2 * (kGmColW + 16);
    pnlBack[0]->SetBounds(0, 0, kGmColW + 16, backH);
    pnlBack[1]->SetBounds(kGmColW + 16, 0, kGmColW + 16, backH);
    const int bottom = backH + 4;
    imgHeart->SetBounds(12, bottom + 6, 20, 20);
    lblPrompt->SetBounds(36, bottom + 8, 300, 18);
    pnlNo->SetBounds(w - 60, bottom + 2, 50, 30);
    pnlBottom->SetBounds(0, bottom + 36, w, 44);
    btnF10->SetBounds(w - 110, 6, 100, 32);
    SetClientSize(w, bottom + 80);
}

void TFMWNGepoMenu::Execute(int LK_Mode, int LK_SelNo)
{
    // Comes before anything that reads FMode, which decides between sales and purchases below.
    StartRun(LK_Mode, LK_SelNo, 121);
    const bool sales = FMode == 100;
    SetCaption((sales ? QStringLiteral("売上") : QStringLiteral("仕入")) + QStringLiteral("月報の選択"));
    const QString balance = sales ? QStringLiteral("売掛金残高一覧表") : QStringLiteral("買掛金残高一覧表");
    for (int g = 0; g < 7; ++g) {
        QString t = balance;
        // A group takes the title of its first entry: in mode 100 the second group asks for 104.
        // The last group is a balance list and keeps the text set above.
        if (g < 6)
            MakeGeppoTitle(FMode + kGmGroups[g].First, t);
        TPanel* p = GroupTitles.at(g);
        p->SetCaption(QStringLiteral(" ") + t);
        p->SetColor(sales ? RGB(9, 89, 48) : RGB(102, 87, 10));
        // The font is a copy, so the white colour reaches the panel only through SetFont.
        TFont f = p->Font();
        f.Color = clWhite;
        p->SetFont(f);
    }
    // The report mode is the base mode plus the entry number, so entry 14 under 100 is 114. The
    // loop stops at 22 because entry 23 has its own text.
    for (int no = 1; no <= 22; ++no) {
        QString t;
        MakeGeppoTitle(FMode + no, t);
        Entry(no)->SetCaption(QString::asprintf("%2d", no) + QStringLiteral(" ") + t);
    }
    Entry(23)->SetCaption(QStringLiteral("23 ") + balance);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Read once after the refresh, so all entries are judged by the same settings.
    const bool t = IsUseTanto(), c = IsUseClss(), a = IsUseCategory(), gr = IsUseGoodsGr();
    for (int no = 1; no <= 23; ++no)
        Entry(no)->SetEnabled(GmEntryUsable(no, t, c, a, gr));
    btnF10->SetCaption(LoadStr(728));
    ShowWithNumber();
}
