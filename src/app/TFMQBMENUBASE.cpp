/*
 * Builds and runs a numbered main menu: a category column, one tab sheet per category, group
 * panels of buttons, and a number field through which the keyboard chooses. One static table
 * drives both creation and layout, and derived windows shape the result through virtual hooks that
 * say which buttons are offered, shown inactive or renumbered. CreateMenuPages has to run before
 * the other page functions, since they use the panels, sheets and labels it stores. Selecting a
 * page rebuilds FButtonNoList from the button captions, and stepping and the first choice work on
 * that list. Field and active button follow each other: a typed number picks a button, and an
 * entered or clicked button writes its number back.
 */
#include "app/TFMQBMENUBASE.h"

#include "controls/ssButtons.h"
#include "controls/ssColorButton.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "core/QBMasterRecords.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "app/QBMenuDispatch.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

namespace {

// Windows colour values (blue-green-red).
constexpr TColor qbmenuCatInactive = static_cast<TColor>(0x305909);
// Shared by the open category, the page control, the sheets and the group panels, so the open
// category has the same colour as its page. 0xD5EAE0 reads as blue D5, green EA, red E0.
constexpr TColor qbmenuCatActive = static_cast<TColor>(0xD5EAE0);
constexpr TColor qbmenuCatHover = static_cast<TColor>(0x437911);
// Face, light and shadow of btnCTAX are set to this one value, so its edges do not stand out;
// hovering changes the face alone.
constexpr TColor qbmenuCtaxFace = static_cast<TColor>(0x177EE6);
constexpr TColor qbmenuCtaxHover = static_cast<TColor>(0x2B93FB);
constexpr int qbmenuCategoryWidth = 110;
constexpr int qbmenuCategoryHeight = 44;
constexpr int qbmenuButtonWidth = 280;
constexpr int qbmenuButtonHeight = 32;
constexpr int qbmenuButtonLeft = 12;
constexpr int qbmenuGroupCaptionHeight = 22;
// Equals the width a group panel gets in CreateMenuPages: 12 + 280 + 4 = 296. A change to the
// button width or its left margin has to be carried over here, or the columns overlap or drift
// apart.
constexpr int qbmenuColumnWidth = 296;
// Zero-based row of the page in QBMenuPages; 'A' + 6 is the letter G.
constexpr int qbmenuPageG = 6;

// Key and ids become component names ("pnlA1_1", "btnA1_1"). Layout, caption changes and button
// lookup find the components by these names, so renaming an id here also breaks the callers that
// spell it out.
struct TQBMenuGroupDef {
    const char* Key;       // "A1": panels pnlA1_1 / pnlA1_2
    const char* Caption;   // group caption
    // Stacking order from top to bottom, which need not follow the ids: A4_7 stands between A4_3
    // and A4_4.
    std::vector<const char*> Ids;
    std::vector<const char*> Hidden; // buttons kept on the form, never shown
};

// A page has no key of its own: its position in the table is its index, and the index gives its
// letter.
struct TQBMenuPageDef {
    const char* Caption;
    std::vector<TQBMenuGroupDef> Groups;
};

// The table has to keep nine pages in letter order. The loops run from 0 to 8 and index it
// unchecked, and row p belongs to letter 'A' + p, so row 7 is page H. Within a page the groups
// stand in display order, which is why H begins with H5.
const std::vector<TQBMenuPageDef>& QBMenuPages()
{
    // Built at the first call and kept until the program ends, so callers may hold references into
    // it. Captions are decoded as UTF-8, keys and ids as Latin-1.
    static const std::vector<TQBMenuPageDef> pages = {
        {"売上･請求",
         {{"A1", "見積書", {"A1_1", "A1_2", "A1_3"}, {}},
          {"A2", "本日の売上げ", {"A2_1", "A2_2", "A2_3", "A2_4", "A2_5", "A2_6"},
           {"A2_1_1", "A2_1_2", "A2_1_3", "A2_1_4", "A2_2_1", "A2_2_2", "A2_2_3", "A2_2_4"}},
          {"A3", "納品書", {"A3_1", "A3_2"}, {}},
          {"A4", "請求書", {"A4_1", "A4_2", "A4_3", "A4_7", "A4_4", "A4_5", "A4_6"}, {}},
          {"A5", "振込依頼書", {"A5_1", "A5_2"}, {}}}},
        {"仕入･在庫",
         {{"B1", "本日の仕入れ", {"B1_1", "B1_2", "B1_3", "B1_4", "B1_5", "B1_6"},
           {"B1_1_1", "B1_1_2", "B1_1_3", "B1_2_1", "B1_2_2", "B1_2_3"}},
          {"B4", "入出庫・倉庫間振替", {"B4_1", "B4_2", "B4_3", "B4_4"}, {}},
          {"B2", "在庫情報", {"B2_1", "B2_2"}, {}},
          {"B3", "商品棚卸し", {"B3_1", "B3_2"}, {}}}},
        {"売掛入金",
         {{"C1", "本日の売掛入金", {"C1_1", "C1_2", "C1_3", "C1_7", "C1_4", "C1_5", "C1_6"}, {}},
          {"C2", "領収書", {"C2_1", "C2_2"}, {}},
          {"C3", "受取手形", {"C3_1"}, {}}}},
        {"買掛支払",
         {{"D1", "本日の買掛支払", {"D1_1", "D1_2", "D1_3", "D1_7", "D1_4", "D1_5", "D1_6"}, {}},
          {"D2", "総合振込", {"D2_1", "D2_2", "D2_3", "D2_4"}, {}},
          {"D3", "支払手形", {"D3_1"}, {}}}},
        {"元帳･月報",
         {{"E1", "得意先元帳", {"E1_1", "E1_2", "E1_3"}, {}},
          {"E2", "仕入先元帳", {"E2_1", "E2_2", "E2_3"}, {}},
          {"E3", "売上月報等の問合せ", {"E3_1", "E3_5", "E3_2", "E3_3", "E3_4"}, {}},
          {"E4", "仕入月報等の問合せ", {"E4_1", "E4_2", "E4_3"}, {}},
          {"E5", "その他の月報の問合せ", {"E5_1", "E5_2", "E5_3"}, {}},
          {"E6", "売上月報等の印刷", {"E6_1", "E6_5", "E6_2", "E6_3", "E6_4"}, {}},
          {"E7", "仕入月報等の印刷", {"E7_1", "E7_2", "E7_3"}, {}},
          {"E8", "その他の月報の印刷", {"E8_1", "E8_2", "E8_3"}, {}}}},
        {"戦略情報",
         {{"F1", "わが社の最新情報", {"F1_1", "F1_2", "F1_3"}, {}},
          {"F2", "商品戦略情報", {"F2_1", "F2_2", "F2_3"}, {}},
          {"F3", "商品組戦略情報", {"F3_1", "F3_2"}, {}},
          {"F4", "担当者戦略情報", {"F4_1", "F4_2"}, {}},
          {"F5", "得意先戦略情報", {"F5_1", "F5_2", "F5_3"}, {}},
          {"F6", "仕入先戦略情報", {"F6_1"}, {}},
          {"F7", "ターゲット選定リスト", {"F7_1", "F7_2", "F7_3", "F7_4", "F7_5", "F7_6"}, {}}}},
        {"電子帳簿",
         {{"G1", "得意先元帳", {"G1_1", "G1_2", "G1_3"}, {}},
          {"G2", "仕入先元帳", {"G2_1", "G2_2", "G2_3"}, {}},
          {"G3", "納品書", {"G3_1", "G3_2"}, {}},
          {"G4", "請求書", {"G4_1", "G4_2"}, {}},
          {"G5", "電子帳簿の作成", {"G5_1"}, {}}}},
        {"基本情報",
         {{"H5", "自社情報", {"H5_1", "H5_2", "H5_3", "H5_4"}, {}},
          {"H6", "担当者･部門･地域", {"H6_1", "H6_2", "H6_3"}, {}},
          {"H7", "一覧表の印刷", {"H7_1"}, {}},
          {"H1", "得意先情報", {"H1_1", "H1_2", "H1_3", "H1_4", "H1_5"}, {}},
          {"H2", "仕入先情報", {"H2_1", "H2_2", "H2_3"}, {}},
          {"H3", "商品情報", {"H3_1", "H3_2", "H3_3", "H3_4", "H3_5", "H3_6", "H3_7"}, {}},
          {"H4", "商品組", {"H4_1"}, {}},
          {"H8", "倉庫", {"H8_1"}, {}}}},
        {"補助機能",
         {{"I5", "月次更新", {"I5_1", "I5_2"}, {}},
          {"I6", "データのバックアップ", {"I6_1"}, {}},
          {"I1", "ＫＷ仕訳の確認", {"I1_1", "I1_2", "I1_3", "I1_4", "I1_5"}, {}},
          {"I2", "科目内訳書", {"I2_1"}, {}},
          {"I3", "実績登録", {"I3_1"}, {}},
          {"I4", "データ切り出し", {"I4_1", "I4_2", "I4_3", "I4_4", "I4_5"}, {}},
          {"I7", "取引データ読み込み", {"I7_1", "I7_2"}, {}},
          {"I8", "印刷フォームのカスタマイズ", {"I8_1"}, {}},
          {"I9", "基本情報の取り込み", {"I9_1", "I9_2"}, {}},
          {"I10", "担当者ログの確認", {"I10_1", "I10_2"}, {}}}},
    };
    return pages;
}

// Works on a copy of the label's font and sets it back, so size and style survive the change of
// colour. A null label, as for a category the window lacks, is ignored.
void QBMenuColorLabel(TLabel* Label, TColor Text)
{
    if (!Label)
        return;
    TFont f = Label->Font();
    f.Color = Text;
    Label->SetFont(f);
}

// The page control of the menu: Ctrl+Tab and Ctrl+Shift+Tab, which the tab
// controls of a window take before its fields see them, turn the menu's
// pages the menu's way (its tabs are hidden, the category column shows the
// page, the first button is marked).
class TQBMenuPageControl : public TssPageControl {
public:
    TQBMenuPageControl(TFMQBMENUBASE* Menu, QWidget* Parent) : TssPageControl(Menu, Parent), FMenu(Menu) {}
    bool DialogKey(Word Key, TShiftState Shift) override
    {
        // Combinations with Alt are left to the base class.
        if (Key == VK_TAB && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
            // Shift reverses the direction. Returning true reports the key as handled, and the
            // base's own page turning is not reached.
            FMenu->ChangeMenuPage(!Shift.Contains(ssShift));
            return true;
        }
        return TssPageControl::DialogKey(Key, Shift);
    }

private:
    TFMQBMENUBASE* FMenu;
};

} // namespace

// Accepts a non-negative whole number with blanks around it: " 07 " gives 7, while "" and "1a"
// fail. Value is written on failure too ("-1" leaves -1 in it), so callers must go by the result.
bool TFMQBMENUBASE::IsMenuNumberText(const QString& Text, int& Value)
{
    bool ok = false;
    Value = Text.trimmed().toInt(&ok);
    return ok && !Text.trimmed().isEmpty() && Value >= 0;
}

// Locks or unlocks the menu around a long action. Text that is no menu number is dropped first, in
// both directions, so the field comes back either empty or with a usable number.
void TFMQBMENUBASE::EnableMenu(bool Value)
{
    int v = 0;
    if (!IsMenuNumberText(edtMenuno->Text(), v))
        edtMenuno->Clear();
    ChangeButtons(Value);
    // Qt disables child widgets along with their parent, so this one call covers the category
    // column and the pages. On enabling again, a button that was disabled by itself, such as an
    // inactive entry, stays disabled.
    pnlClient->setEnabled(Value);
    pnlBaseGuide->setEnabled(Value);
}

bool TFMQBMENUBASE::IsMenuEnabled() const
{
    // Qt also reports false while a parent is disabled, so a disabled window counts as a disabled
    // menu.
    return pnlClient->isEnabled();
}

// The pages are not created here: CreateMenuPages calls virtual hooks, and during this constructor
// those would still resolve to the base versions. A derived constructor calls it instead, as
// TFMQBMENU04 does.
TFMQBMENUBASE::TFMQBMENUBASE(TComponent* AOwner) : TFMWGPR_171(AOwner)
{
    edtMenuno->OnChange = [this](TObject* S) { edtMenuNoChange(S); };
    edtMenuno->OnKeyDown = [this](TObject* S, Word& Key, TShiftState Shift) { edtMenunoKeyDown(S, Key, Shift); };
    qryPriceRevision = new TFDQuery(this);
    qryPriceRevision->SetName(QStringLiteral("qryPriceRevision"));
}

TFMQBMENUBASE::~TFMQBMENUBASE() = default;

// Decides whether CreateMenuPages makes a button at all, the hidden ones of a group included. The
// default offers every entry.
bool TFMQBMENUBASE::OffersMenuButton(const QString& /*MenuId*/) const
{
    return true;
}

// Asked just for buttons that are not offered: true creates the button disabled in its place,
// false leaves it out.
bool TFMQBMENUBASE::ShowsInactiveMenuButton(const QString& /*MenuId*/) const
{
    return false;
}

// Lets a window replace the table's number; TFMQBMENU04 gives H6_1 the number 51. Typed numbers
// are matched against captions, so the value returned here is also the one the user types.
int TFMQBMENUBASE::MenuButtonNumber(const QString& /*MenuId*/, int TableNo) const
{
    return TableNo;
}

// Hook for a window's own keys, asked by FormKeyDown after Ctrl+Tab has been dealt with. Returning
// true makes FormKeyDown swallow the key.
bool TFMQBMENUBASE::MenuShortcutKey(Word /*Key*/, TShiftState /*Shift*/)
{
    return false;
}

// ---------------------------------------------------------------- creation

void TFMQBMENUBASE::CreateMenuPages(bool WithPageG)
{
    // A flat panel of the menu in one colour.
    auto flatPanel = [this](QWidget* Parent, const QString& Name, TColor Color) {
        auto* p = new TssPanel(this, Parent);
        p->SetName(Name);
        p->SetBevelOuter(TPanelBevel::bvNone);
        p->SetColor(Color);
        return p;
    };
    pnlCategory = flatPanel(pnlClient, QStringLiteral("pnlCategory"), qbmenuCatInactive);
    pgcMenu = new TQBMenuPageControl(this, pnlClient);
    pgcMenu->SetName(QStringLiteral("pgcMenu"));
    pgcMenu->setObjectName(QStringLiteral("pgcMenu"));
    pgcMenu->SetColor(qbmenuCatActive);

    const auto& pages = QBMenuPages();
    for (int p = 0; p < 9; ++p) {
        const QString letter = QString(QChar(u'A' + p));
        const QString caption = QString::fromUtf8(pages[static_cast<std::size_t>(p)].Caption);
        // A window without page G still gets a sheet for it, so FTabs has nine usable entries and
        // can be looped over without null tests. Its category panel and label stay null, and that
        // is how HasMenuPage recognises the gap.
        const bool hasPage = WithPageG || p != qbmenuPageG;
        if (hasPage) {
            auto* panel = flatPanel(pnlCategory, QStringLiteral("pnlCategory") + letter, qbmenuCatInactive);
            panel->Tag = p;
            auto* label = new TLabel(this, panel);
            label->SetName(QStringLiteral("lblCategory") + letter);
            label->setAlignment(Qt::AlignCenter);
            label->SetCaption(caption);
            label->Tag = p;
            // The filter is what brings the label's enter, leave and release events to
            // eventFilter, where the hover colour and the click are handled.
            label->setAttribute(Qt::WA_Hover, true);
            label->installEventFilter(this);
            label->OnClick = [this, p](TObject*) { lblCategoryClick(p); };
            FCatPanel[static_cast<std::size_t>(p)] = panel;
            FCatLabel[static_cast<std::size_t>(p)] = label;
        }

        auto* sheet = new TssTabSheet(this, pgcMenu);
        sheet->SetName(QStringLiteral("tab") + letter);
        sheet->SetPageControl(pgcMenu);
        sheet->SetCaption(caption);
        FTabs[static_cast<std::size_t>(p)] = sheet;
        if (!hasPage)
            continue;

        for (const TQBMenuGroupDef& g : pages[static_cast<std::size_t>(p)].Groups) {
            const QString key = QString::fromLatin1(g.Key);
            // "_1" names the group panel and "_2" the caption strip inside it.
            // AdjustStandaloneMenu and the layout look both up by these suffixes.
            auto* grp = flatPanel(sheet, QStringLiteral("pnl") + key + QStringLiteral("_1"), qbmenuCatActive);
            auto* cap = new TssPanel(this, grp);
            cap->SetName(QStringLiteral("pnl") + key + QStringLiteral("_2"));
            cap->setObjectName(cap->Name());
            cap->SetBevelOuter(TPanelBevel::bvNone);
            cap->Alignment = TAlignment::taLeftJustify;
            cap->SetCaption(QString::fromUtf8(g.Caption));
            // Starts at 4 and is 280 + 12 - 4 = 288 wide, so it ends at 292, flush with the right
            // edge of the buttons.
            cap->setGeometry(4, 0, qbmenuButtonWidth + qbmenuButtonLeft - 4, qbmenuGroupCaptionHeight);
            // Top of the next button: the first stands at 22, the second at 54.
            int y = qbmenuGroupCaptionHeight;
            int shown = 0;
            // Has three outcomes: nothing is created, a hidden button is created that takes no
            // space, or a visible one is placed at y. Only the last moves y on and counts in
            // shown.
            auto makeButton = [&](const char* id, bool hidden) {
                const QString menuId = QString::fromLatin1(id);
                // A button the window shows but never offers stands in its
                // group, inactive (no refresh gives it a tag).
                const bool inactive = !hidden && !OffersMenuButton(menuId) && ShowsInactiveMenuButton(menuId);
                if (!inactive && !OffersMenuButton(menuId))
                    return;
                auto* b = new TssButton(this, grp);
                // The name is the key for FindMenuEntry and FindMenuButton, so it has to be set
                // before the entry is looked up below.
                b->SetName(QStringLiteral("btn") + menuId);
                b->setObjectName(b->Name());
                b->setGeometry(qbmenuButtonLeft, y, qbmenuButtonWidth, qbmenuButtonHeight);
                b->setFocusPolicy(Qt::NoFocus);
                // Hidden buttons return before caption, handlers and the step of y, so they leave
                // no gap in the group.
                if (hidden) {
                    b->hide();
                    return;
                }
                const TQBMenuEntry* e = FindMenuEntry(b->Name());
                if (e)
                    b->SetCaption(FormatMenuLine(MenuButtonNumber(menuId, e->No), e->Caption));
                b->SetMargin(6);
                // The menu's buttons take no focus (the number field keeps
                // it); a click still makes its button the active one first.
                b->OnClick = [this](TObject* S) {
                    MenuButtonEnter(S);
                    MenuButtonClick(S);
                };
                b->OnEnter = [this](TObject* S) { MenuButtonEnter(S); };
                b->setAttribute(Qt::WA_Hover, true);
                b->installEventFilter(this);
                if (inactive) {
                    // Tag 0 marks a button as not choosable: SelectMenuPage leaves it out of the
                    // number list and edtMenuNoChange does not match it, so typing cannot reach a
                    // disabled entry.
                    b->Tag = 0;
                    b->setEnabled(false);
                }
                y += qbmenuButtonHeight;
                // Inactive buttons count as well, so a group made up of nothing else stays
                // visible.
                ++shown;
            };
            for (const char* id : g.Ids)
                makeButton(id, false);
            for (const char* id : g.Hidden)
                makeButton(id, true);
            // With three buttons y is 22 + 96 = 118 and the panel 124 high. The position is
            // provisional; LayoutCategoryColumn moves the panel to its place.
            grp->setGeometry(0, 0, qbmenuButtonLeft + qbmenuButtonWidth + 4, y + 6);
            // A group the window offers nothing of is not shown.
            if (shown == 0)
                grp->hide();
        }
    }

    // Page A: the notice of price revisions and the consumption-tax manual.
    pnlPriceRevision = flatPanel(FTabs[0], QStringLiteral("pnlPriceRevision"), qbmenuCatActive);
    lblPriceRevisionTitle = new TLabel(this, pnlPriceRevision);
    lblPriceRevisionTitle->SetName(QStringLiteral("lblPriceRevisionTitle"));
    lblPriceRevisionTitle->SetCaption(QStringLiteral("【売上単価改定のお知らせ】"));
    lblPriceRevisionTitle->setGeometry(4, 4, 260, 20);
    lblNextRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblNextRevisionYmd->SetName(QStringLiteral("lblNextRevisionYmd"));
    lblNextRevisionYmd->setGeometry(4, 28, 260, 40);
    lblLastRevisionYmd = new TLabel(this, pnlPriceRevision);
    lblLastRevisionYmd->SetName(QStringLiteral("lblLastRevisionYmd"));
    lblLastRevisionYmd->setGeometry(4, 72, 260, 40);
    // The height follows from the last label: 72 + 40 + 4 = 116. AdjustMenuPanels preserves this
    // geometry.
    pnlPriceRevision->setGeometry(0, 0, 270, 116);
    // Sits directly on the sheet and not in a group panel, so the searches for numbered buttons,
    // which look inside panels, pass it by.
    btnCTAX = new TssColorBtn(this, FTabs[0]);
    btnCTAX->SetName(QStringLiteral("btnCTAX"));
    btnCTAX->setObjectName(QStringLiteral("btnCTAX"));
    btnCTAX->SetCaption(QStringLiteral("消費税率変更時の準備とご注意"));
    btnCTAX->setFocusPolicy(Qt::NoFocus);
    btnCTAX->Tag = 1;
    btnCTAX->setGeometry(0, 0, 270, 32);
    btnCTAX->SetColor(qbmenuCtaxFace);
    btnCTAX->SetLightColor(qbmenuCtaxFace);
    btnCTAX->SetShadowColor(qbmenuCtaxFace);
    // Runs the dispatch directly instead of going through MenuButtonClick, so the test for the
    // start phase has to stand here.
    btnCTAX->OnClick = [this](TObject* S) {
        if (!IsStartPhase())
            RunMenuButton(dynamic_cast<QObject*>(S));
    };
    btnCTAX->setAttribute(Qt::WA_Hover, true);
    btnCTAX->installEventFilter(this);

    pnlNonCategory = flatPanel(pnlCategory, QStringLiteral("pnlNonCategory"), qbmenuCatInactive);
    pnlCategoryLine = flatPanel(pnlClient, QStringLiteral("pnlCategoryLine"), qbmenuCatInactive);
}

void TFMQBMENUBASE::FormCreate(TObject* Sender)
{
    TFMWGPR_171::FormCreate(Sender);
    // Lets the one-time menu changes at first show run once for this window; TFMQBMENU04's
    // FormShow tests and sets the flag.
    FIsChangedMenu = false;
    // A window may be created without menu pages; the sheets are then not there to be touched.
    if (pgcMenu) {
        // The category column does the navigation, so the tabs themselves stay out of sight.
        for (TssTabSheet* t : FTabs)
            t->SetTabVisible(false);
        pgcMenu->SetActivePage(FTabs[0]);
    }
    FButtonNoList.clear();
    SetActiveButton(nullptr);
    // The menu is the program's main form: minimising another form hides
    // it, minimising it takes the other forms down with it.
    TssButton::SetMainForm(this);
}

void TFMQBMENUBASE::FormDestroy(TObject* Sender)
{
    // Withdraws the registration just when it is still this window's; a main form registered later
    // is left in place.
    if (TssButton::MainForm() == this)
        TssButton::SetMainForm(nullptr);
    TFMWGPR_171::FormDestroy(Sender);
    FButtonNoList.clear();
    // Cleared directly and not through SetActiveButton, which would set a font on the old button
    // while the window is being taken down.
    FActiveButton = nullptr;
}

// ---------------------------------------------------------------- lookups

TssButton* TFMQBMENUBASE::FindMenuButton(const QString& MenuId) const
{
    // Takes the id without its prefix: "A1_1" looks for "btnA1_1". The result is null for a button
    // that was not created; hidden and inactive ones are found.
    return dynamic_cast<TssButton*>(FindComponent(QStringLiteral("btn") + MenuId));
}

// Gives -1 when no sheet is active. Callers that need a page clamp it to 0, while the help topic
// turns it into an empty string.
int TFMQBMENUBASE::ActivePageIndex() const
{
    for (int i = 0; i < 9; ++i)
        if (pgcMenu->ActivePage() == FTabs[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

// Checks the range first, so an index such as the -1 of ActivePageIndex is answered with false. A
// page counts as present when its category panel was created.
bool TFMQBMENUBASE::HasMenuPage(int Index) const
{
    return Index >= 0 && Index < 9 && FCatPanel[static_cast<std::size_t>(Index)] != nullptr;
}

// ---------------------------------------------------------------- layout

void TFMQBMENUBASE::LayoutCategoryColumn()
{
    // A resize can come before the pages exist; there is nothing to lay out then.
    if (!pnlCategory)
        return;
    const int h = pnlClient->height();
    const int w = pnlClient->width();
    pnlCategory->setGeometry(0, 0, qbmenuCategoryWidth, h);
    pnlCategoryLine->setGeometry(qbmenuCategoryWidth, 0, 3, h);
    // Column and dividing line take 113 pixels, so a client width of 1000 leaves 887. In a
    // narrower window than that strip the width stops at 0 instead of turning negative.
    pgcMenu->setGeometry(qbmenuCategoryWidth + 3, 0, std::max(0, w - qbmenuCategoryWidth - 3), h);
    // The categories the window has, stacked one pixel apart; the panel
    // below them fills the column.
    int top = 0;
    // Categories stand 45 pixels apart: A at 0, B at 45. An absent one does not advance top, so
    // without page G the category H moves up to 270.
    for (std::size_t i = 0; i < 9; ++i) {
        if (!FCatPanel[i])
            continue;
        FCatPanel[i]->setGeometry(0, top, qbmenuCategoryWidth, qbmenuCategoryHeight);
        FCatLabel[i]->setGeometry(0, 0, qbmenuCategoryWidth, qbmenuCategoryHeight);
        top += qbmenuCategoryHeight + 1;
    }
    pnlNonCategory->setGeometry(0, top, qbmenuCategoryWidth, std::max(0, h - top));

    // The groups of each sheet flow top to bottom in columns.
    for (std::size_t p = 0; p < 9; ++p) {
        TssTabSheet* sheet = FTabs[p];
        // A sheet that has not been sized yet reports no height, and the client height less 8
        // stands in for it. The floor of 200 keeps a very low window from breaking into a new
        // column after nearly every group.
        const int sheetH = std::max(200, sheet->height() > 0 ? sheet->height() : h - 8);
        int x = 4, y = 4, colRight = 0;
        for (const TQBMenuGroupDef& g : QBMenuPages()[p].Groups) {
            auto* grp = dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnl%1_1").arg(QString::fromLatin1(g.Key))));
            // isHidden is true for a group that was hidden itself, not for one whose sheet is
            // merely behind another, so the inactive pages are laid out as well. Groups of a page
            // the window lacks are not found and are skipped here too.
            if (!grp || grp->isHidden())
                continue;
            // With a sheet height of 300, a first group of 188 leaves y at 196; a second of 124
            // would end at 320, so it starts a new column at x = 300. The test y > 4 keeps a group
            // taller than the sheet in an empty column instead of leaving that column blank.
            if (y > 4 && y + grp->height() > sheetH) {
                x += qbmenuColumnWidth;
                y = 4;
            }
            grp->move(x, y);
            y += grp->height() + 4;
            // Right edge of the widest column so far; what stands beside the groups is placed from
            // it.
            colRight = std::max(colRight, x + grp->width());
        }
        if (p == 0) {
            // The notice and the manual button to the right of the groups.
            const int nx = colRight + 8;
            pnlPriceRevision->move(nx, 4);
            btnCTAX->move(nx, 4 + pnlPriceRevision->height() + 8);
        } else if (p == qbmenuPageG && lblWarningTitle && lblWarning) {
            lblWarningTitle->setGeometry(colRight + 8, 8, 300, 20);
            lblWarning->setGeometry(colRight + 8, 30, std::max(100, sheet->width() - colRight - 16), 80);
        }
    }
}

void TFMQBMENUBASE::FormResize(TObject* Sender)
{
    TFMWGPR_171::FormResize(Sender);
    LayoutCategoryColumn();
}

// Refits the panels of every sheet and then flows them again. The layout has to come last, because
// it stacks the groups by the heights they have after the fitting.
void TFMQBMENUBASE::AdjustMenuPanels()
{
    // The price notice is a panel on sheet A like the groups, so the fitting would reach it too;
    // its geometry is saved and put back around the loop.
    const QRect keep = pnlPriceRevision->geometry();
    for (TssTabSheet* sheet : FTabs)
        FitSheetPanels(sheet, true);
    pnlPriceRevision->setGeometry(keep);
    LayoutCategoryColumn();
}

// Takes the font by value and changes nothing but bold, so a caller's colour and size pass
// through. Bold is removed as well as added, which lets a switch back to normal take effect.
TFont TFMQBMENUBASE::WithFormStyle(TFont F) const
{
    // The window size dialog's bold setting lives in the window's own font.
    if (font().bold())
        F.Style << TFontStyle::fsBold;
    else
        F.Style >> TFontStyle::fsBold;
    return F;
}

void TFMQBMENUBASE::ApplyMenuFonts()
{
    for (TLabel* l : FCatLabel)
        if (l)
            l->SetFont(WithFormStyle(l->Font()));
    TFont f = btnCTAX->Font();
    f.Color = clWhite;
    // The tax button stays white and bold whatever the window's own style is.
    f.Style << TFontStyle::fsBold;
    btnCTAX->SetFont(f);
    if (lblWarning) {
        TFont w = lblWarning->Font();
        // Three sizes below the window's font, but not under 6: 11 gives 8, while 8 gives 6 and
        // not 5.
        w.SetSize(std::max(6, Font().Size() - 3));
        lblWarning->SetFont(w);
    }
}

void TFMQBMENUBASE::ApplyMenuColors()
{
    pgcMenu->SetColor(qbmenuCatActive);
    btnCTAX->SetColor(qbmenuCtaxFace);
    btnCTAX->SetLightColor(qbmenuCtaxFace);
    btnCTAX->SetShadowColor(qbmenuCtaxFace);
    for (TssTabSheet* sheet : FTabs) {
        // Without this Qt does not paint the sheet's background from its palette, and the colour
        // set below would not show.
        sheet->setAutoFillBackground(true);
        QPalette pal = sheet->palette();
        pal.setColor(QPalette::Window, ColorToQColor(qbmenuCatActive));
        sheet->setPalette(pal);
        // The group panels and the caption strips inside them.
        for (QObject* o : sheet->children())
            if (auto* p = dynamic_cast<TssPanel*>(o)) {
                // The strips are direct children of the group panels, so two levels are enough.
                // The price notice is a panel on its sheet and is coloured along with the groups.
                p->SetColor(qbmenuCatActive);
                for (QObject* c : p->children())
                    if (auto* strip = dynamic_cast<TssPanel*>(c))
                        strip->SetColor(qbmenuCatActive);
            }
    }
}

// Needs Help1 and SysAbout to exist. The actions are stored in members because callers hide,
// retitle or connect them afterwards; TFMQBMENU04 hides DLSoko and connects the others it offers.
void TFMQBMENUBASE::CreateManualMenu()
{
    Manual = new QMenu(QStringLiteral("ﾏﾆｭｱﾙ(&M)"), Help1);
    Manual->setObjectName(QStringLiteral("Manual"));
    Manual->menuAction()->setObjectName(QStringLiteral("Manual"));
    SetMenuItemTag(Manual->menuAction(), 1);
    // insertMenu puts the submenu in front of SysAbout, so that item stays below the manuals.
    Help1->insertMenu(SysAbout, Manual);
    DLVidivRole = AddMenuItem(Manual, QStringLiteral("DLVidivRole"), QStringLiteral("虎の巻(&0)"));
    DLVidivRole->setVisible(false);
    // The title is fetched at run time. TFMQBMENU04 sets the text again when a company is first
    // shown.
    DLInfo = AddMenuItem(Manual, QStringLiteral("DLInfo"), GetRevisionNoticeTitle() + QStringLiteral("(&1)"));
    DLMaster = AddMenuItem(Manual, QStringLiteral("DLMaster"), QStringLiteral("基本情報を取り込むためのファイルレイアウト(&2)"));
    DLPrint = AddMenuItem(Manual, QStringLiteral("DLPrint"), QStringLiteral("印刷フォームのカスタマイズマニュアル(&3)"));
    DLSoko = AddMenuItem(Manual, QStringLiteral("DLSoko"), QStringLiteral("倉庫別在庫数量管理マニュアル(&4)"));
    DLCsv = AddMenuItem(Manual, QStringLiteral("DLCsv"), QStringLiteral("他社システム取引データ読み込みマニュアル(&5)"));
    DLIB = AddMenuItem(Manual, QStringLiteral("DLIB"), QStringLiteral("総合振込マニュアル(&6)"));
}

// Reshapes the menu for an edition without the warehouse groups: B4 and H8 disappear and the
// remaining numbers close up. The captions are the numbers' one source, so rewriting them also
// changes what the user types. SelectMenuPage has to run afterwards, or FButtonNoList keeps the
// old numbers.
void TFMQBMENUBASE::AdjustStandaloneMenu(const QString& StaffCaption, const QString& DepartmentCaption)
{
    auto group = [this](const char* key) {
        return dynamic_cast<QWidget*>(FindComponent(QStringLiteral("pnl%1_1").arg(QString::fromLatin1(key))));
    };
    auto groupCaption = [this](const char* key, const QString& text) {
        if (auto* p = dynamic_cast<TssPanel*>(FindComponent(QStringLiteral("pnl%1_2").arg(QString::fromLatin1(key)))))
            p->SetCaption(text);
    };
    // Replaces the whole caption, number and text together; a button the window did not create is
    // skipped.
    auto renumber = [this](const char* id, int no, const QString& text) {
        if (TssButton* b = FindMenuButton(QString::fromLatin1(id)))
            b->SetCaption(FormatMenuLine(no, text));
    };
    auto clear = [this](const char* id) {
        if (TssButton* b = FindMenuButton(QString::fromLatin1(id)))
            b->SetCaption(QString());
    };
    if (QWidget* g = group("B4"))
        g->hide();
    if (QWidget* g = group("H8"))
        g->hide();
    // Hiding a group does not stop the number searches, which look at tag and caption and not at
    // visibility. With an empty caption these buttons have no number left to be found by.
    for (const char* id : {"B4_1", "B4_2", "B4_3", "B4_4", "H8_1"})
        clear(id);
    if (TssButton* b = FindMenuButton(QStringLiteral("H8_1")))
        b->hide();
    groupCaption("B2", QStringLiteral("在庫情報"));
    groupCaption("B3", QStringLiteral("商品棚卸し"));
    groupCaption("H5", QStringLiteral("自社情報"));
    groupCaption("H7", QStringLiteral("一覧表の印刷"));
    // With B4 gone the stock group starts at 11.
    renumber("B2_1", 11, QStringLiteral("在庫一覧表の問合せ"));
    renumber("B2_2", 12, QStringLiteral("在庫一覧表の印刷"));
    renumber("B3_1", 21, QStringLiteral("商品棚卸し表の印刷"));
    renumber("B3_2", 22, QStringLiteral("実地棚卸し数量の入力"));
    renumber("H5_1", 41, QStringLiteral("自社情報"));
    renumber("H5_2", 42, QStringLiteral("自社銀行口座情報"));
    renumber("H5_3", 43, QStringLiteral("システム制御情報"));
    renumber("H5_4", 44, QStringLiteral("消費税情報"));
    // The caller supplies these two texts because the editions differ in what the entries do;
    // TFMQBMENU04 names them as look-ups.
    renumber("H6_1", 51, StaffCaption);
    renumber("H6_2", 52, DepartmentCaption);
    renumber("H7_1", 61, QStringLiteral("基本情報一覧の印刷"));
}

void TFMQBMENUBASE::ReadAccountingLinkDates()
{
    // Without the master data module the dates in TLK_EXEINFO stay as they are.
    if (!DMQB_MASTER)
        return;
    TWGNRec rec;
    try {
        // The company code is passed as three digits with leading zeros, 7 as "007". When the call
        // returns false, the previous dates are kept.
        if (DMQB_MASTER->SetCtrlRendo(QStringLiteral("%1").arg(CompanyCode(), 3, 10, QLatin1Char('0')), rec)) {
            TLK_EXEINFO.KwEdInpYmd = rec.KW_ED_INP_YMD;
            TLK_EXEINFO.KwStInpYmd = rec.KW_ST_INP_YMD;
            TLK_EXEINFO.KwZengetuYmd = rec.KW_ZENGETU_YMD;
        }
    } catch (const std::exception& e) {
        // The menu goes on without the link's dates; the user is told.
        ErrorMessage(QString::fromUtf8(e.what()));
        WriteErrorLog(this, e);
    }
}

// ---------------------------------------------------------------- numbers

void TFMQBMENUBASE::GetButtonMenuNo(TssButton* Button, QString& Text)
{
    // Text is emptied first, so each early return below means that the button has no number.
    Text.clear();
    if (!Button)
        return;
    const QString caption = Button->Caption();
    if (caption.isEmpty())
        return;
    // Reads back the two number places that FormatMenuLine writes: a caption starting with " 7 "
    // gives "7".
    const QString head = caption.left(2).trimmed();
    if (head.isEmpty())
        return;
    // isDigit also accepts digits of other scripts, such as full-width ones; the second test
    // limits the number to ASCII.
    for (QChar c : head)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return;
    // Padded to two digits so that comparing as text gives numeric order: "07" sorts before "11",
    // where "7" would not.
    Text = QStringLiteral("%1").arg(head.toInt(), 2, 10, QLatin1Char('0'));
}

QString TFMQBMENUBASE::GetButtonMenuNo(TssButton* Button)
{
    QString t;
    GetButtonMenuNo(Button, t);
    return t;
}

// Shows the page, colours the categories and collects the page's numbers. The active button is
// left alone, so a caller that changes pages has to choose a new one, as ChangeMenuPageTo does. An
// index outside 0 to 8 is ignored.
void TFMQBMENUBASE::SelectMenuPage(int Index)
{
    if (Index < 0 || Index > 8)
        return;
    pgcMenu->SetActivePage(FTabs[static_cast<std::size_t>(Index)]);
    for (int i = 0; i < 9; ++i) {
        if (!HasMenuPage(i))
            continue;
        const bool active = i == Index;
        FCatPanel[static_cast<std::size_t>(i)]->SetColor(active ? qbmenuCatActive : qbmenuCatInactive);
        QBMenuColorLabel(FCatLabel[static_cast<std::size_t>(i)], active ? clBlack : clWhite);
    }
    // The list is a snapshot of tags and captions at this moment. After they change, the page must
    // be selected again for stepping and the first choice to follow.
    FButtonNoList.clear();
    TssTabSheet* sheet = FTabs[static_cast<std::size_t>(Index)];
    for (QObject* o : sheet->children()) {
        auto* panel = dynamic_cast<TssPanel*>(o);
        if (!panel)
            continue;
        for (QObject* c : panel->children()) {
            auto* b = dynamic_cast<TssButton*>(c);
            if (!b || b->Tag == 0)
                continue;
            const QString no = GetButtonMenuNo(b);
            if (!no.isEmpty())
                FButtonNoList.append({no, b});
        }
    }
    // Sorts by number, since panels follow the table's order and not the numbers'. Buttons sharing
    // a number keep their order on the page.
    std::stable_sort(FButtonNoList.begin(), FButtonNoList.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void TFMQBMENUBASE::SetActiveButton(TssButton* Button)
{
    // The previous button goes back to the normal text colour before the new one turns blue, so
    // just one is marked. Null removes the mark and leaves the field's text alone.
    if (FActiveButton && FActiveButton != Button) {
        TFont f = WithFormStyle(FActiveButton->Font());
        f.Color = clWindowText;
        FActiveButton->SetFont(f);
    }
    FActiveButton = Button;
    if (Button) {
        const QString no = Button->Caption().left(2).trimmed();
        if (edtMenuno->Text() != no) {
            // The field is being matched to the button here; with its signals blocked the new text
            // does not start another search by number.
            const QSignalBlocker block(edtMenuno);
            edtMenuno->SetText(no);
        }
        TFont f = WithFormStyle(Button->Font());
        f.Color = clBlue;
        Button->SetFont(f);
        // With two digits the number is complete, so it is selected and the next digit replaces
        // it. A single digit stays unselected to let a second one follow: 1, then 2, gives 12.
        if (edtMenuno->Text().size() > 1)
            edtMenuno->SelectAll();
    }
}

// The lowest number on the page, as the list is sorted; null when the page has no choosable
// button.
TssButton* TFMQBMENUBASE::FirstMenuButton() const
{
    return FButtonNoList.isEmpty() ? nullptr : FButtonNoList.first().second;
}

void TFMQBMENUBASE::edtMenuNoChange(TObject* /*Sender*/)
{
    const QString text = edtMenuno->Text();
    int value = 0;
    if (!IsMenuNumberText(text, value)) {
        SetActiveButton(nullptr);
        return;
    }
    // Brings typed text and caption to the same form: "07" becomes "7", as does the caption head "
    // 7".
    const QString want = QString::number(value);
    // Searches the buttons themselves and not FButtonNoList, so a tag or caption changed since the
    // page was selected already counts.
    if (TssTabSheet* sheet = pgcMenu->ActivePage()) {
        for (QObject* o : sheet->children()) {
            auto* panel = dynamic_cast<TssPanel*>(o);
            if (!panel)
                continue;
            for (QObject* c : panel->children()) {
                auto* b = dynamic_cast<TssButton*>(c);
                if (b && b->Tag != 0 && b->Caption().left(2).trimmed() == want) {
                    SetActiveButton(b);
                    return;
                }
            }
        }
    }
    // No button has this number. Two digits are selected so that the next one starts afresh; a
    // lone digit stays, because it may be the first half of a number, as the 1 of 13.
    SetActiveButton(nullptr);
    if (text.size() > 1)
        edtMenuno->SelectAll();
}

void TFMQBMENUBASE::StepMenuNo(int Step)
{
    // Stepping needs a starting point: without an active button, or with an empty list, nothing
    // happens.
    if (!FActiveButton || FButtonNoList.isEmpty())
        return;
    const QString no = GetButtonMenuNo(FActiveButton);
    const int count = FButtonNoList.size();
    for (int i = 0; i < count; ++i) {
        if (FButtonNoList[i].first != no)
            continue;
        // Adding count keeps the remainder from going negative: with five entries, a step of -1
        // from 0 gives (0 - 1 + 5) % 5 = 4, the last one. Just the text is set here; the button
        // follows through edtMenuNoChange.
        edtMenuno->SetText(FButtonNoList[(i + Step + count) % count].first);
        edtMenuno->SelectAll();
        return;
    }
}

void TFMQBMENUBASE::SelectNextMenuNo()
{
    StepMenuNo(1);
}

void TFMQBMENUBASE::SelectPrevMenuNo()
{
    StepMenuNo(-1);
}

void TFMQBMENUBASE::edtMenunoKeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift)
{
    if (Key == VK_TAB) {
        const bool shift = Shift.Contains(ssShift);
        const bool other = Shift.Contains(ssCtrl) || Shift.Contains(ssAlt);
        // Tab steps forward and Shift+Tab back. With Ctrl or Alt the number does not move.
        if (!other) {
            if (shift)
                SelectPrevMenuNo();
            else
                SelectNextMenuNo();
        }
        // Tab is swallowed in every combination, so it does not carry the focus away from the
        // field.
        Key = 0;
    } else if (Key == VK_UP) {
        SelectPrevMenuNo();
        Key = 0;
    } else if (Key == VK_DOWN) {
        SelectNextMenuNo();
        // Enter is taken just when a button is active; otherwise the key passes on untouched.
        Key = 0;
    } else if (Key == VK_RETURN && FActiveButton) {
        // Cleared before the dispatch, so the key already counts as used while the chosen function
        // runs.
        Key = 0;
        RunMenuButton(FActiveButton);
    }
}

// The order matters: SelectMenuPage rebuilds the list from which FirstMenuButton then takes its
// answer. On a page without choosable buttons the mark is removed.
void TFMQBMENUBASE::ChangeMenuPageTo(int Index)
{
    SelectMenuPage(Index);
    SetActiveButton(FirstMenuButton());
    if (edtMenuno->isVisible() && edtMenuno->isEnabled())
        edtMenuno->SetFocus();
    edtMenuno->SelectAll();
}

void TFMQBMENUBASE::ChangeMenuPage(bool Forward)
{
    // Pages the window does not have are passed over.
    int to = std::max(0, ActivePageIndex());
    // Adding 8 modulo 9 is one step back, so 0 leads to 8. Without page G, forward from F (5)
    // passes over 6 and stops at H (7). Nine steps come back to the start, which bounds the loop.
    for (int step = 0; step < 9; ++step) {
        to = Forward ? (to + 1) % 9 : (to + 8) % 9;
        if (HasMenuPage(to))
            break;
    }
    ChangeMenuPageTo(to);
}

void TFMQBMENUBASE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_171::FormKeyDown(Sender, Key, Shift);
    // A key the base class has used up arrives as 0.
    if (Key == 0)
        return;
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift), alt = Shift.Contains(ssAlt);
    if (Key == VK_TAB && ctrl && !alt) {
        ChangeMenuPage(!shift);
        Key = 0;
        return;
    }
    if (MenuShortcutKey(Key, Shift)) {
        Key = 0;
        return;
    }
    // When the field has the focus it handles its own keys; when it is hidden or disabled it
    // cannot take them.
    if (edtMenuno->hasFocus() || !isVisible() || !edtMenuno->isEnabled() || !edtMenuno->isVisible())
        return;
    // Keys meant for another window must not pull the focus over to the menu.
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != this)
        return;
    edtMenuno->SetFocus();
    // The key was meant for the field: a digit typed elsewhere lands there.
    if ((Key >= '0' && Key <= '9') || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)) {
        // The keypad codes lie above those of '0' to '9', so one comparison tells the two ranges
        // apart; '5' and keypad 5 both give 5.
        const int digit = Key >= VK_NUMPAD0 ? Key - VK_NUMPAD0 : Key - '0';
        QString t = edtMenuno->Text();
        // A full or selected number is replaced, otherwise the digit is appended: "1" and 2 give
        // "12", then 3 gives "3".
        if (t.size() >= 2 || edtMenuno->hasSelectedText())
            t.clear();
        edtMenuno->SetText(t + QString::number(digit));
        // The digit is already in the text; swallowing the key prevents it from being entered a
        // second time.
        Key = 0;
    }
}

void TFMQBMENUBASE::lblCategoryClick(int Index)
{
    if (HasMenuPage(Index))
        ChangeMenuPageTo(Index);
}

// The open page's category keeps its active colour under the pointer.
void TFMQBMENUBASE::lblCategoryMouseEnter(int Index)
{
    if (HasMenuPage(Index) && Index != ActivePageIndex())
        FCatPanel[static_cast<std::size_t>(Index)]->SetColor(qbmenuCatHover);
}

// The test for the open page matters after a click: SelectMenuPage has given the category its
// active colour, and the pointer leaving must not undo it.
void TFMQBMENUBASE::lblCategoryMouseLeave(int Index)
{
    if (HasMenuPage(Index) && Index != ActivePageIndex())
        FCatPanel[static_cast<std::size_t>(Index)]->SetColor(qbmenuCatInactive);
}

void TFMQBMENUBASE::btnCTAXMouseEnter(TObject* /*Sender*/)
{
    btnCTAX->SetColor(qbmenuCtaxHover);
}

void TFMQBMENUBASE::btnCTAXMouseLeave(TObject* /*Sender*/)
{
    btnCTAX->SetColor(qbmenuCtaxFace);
}

// Receives the events of the category labels, the menu buttons and the tax button. Enter and leave
// just change colours and go on to the base class.
bool TFMQBMENUBASE::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto type = Event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) {
        for (int i = 0; i < 9; ++i) {
            // A category the window lacks has a null label, which cannot equal the watched object.
            if (Watched == FCatLabel[static_cast<std::size_t>(i)]) {
                if (type == QEvent::Enter)
                    lblCategoryMouseEnter(i);
                else
                    lblCategoryMouseLeave(i);
            }
        }
        if (Watched == btnCTAX) {
            if (type == QEvent::Enter)
                btnCTAXMouseEnter(btnCTAX);
            else
                btnCTAXMouseLeave(btnCTAX);
        }
        // A menu button takes the choice only with the keyboard focus or a
        // click: the pointer passing over the menu leaves the number the
        // keyboard chose.
    } else if (type == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 9; ++i)
            if (Watched == FCatLabel[static_cast<std::size_t>(i)]) {
                lblCategoryClick(i);
                // Ends the event here, so the label itself does not receive the release.
                return true;
            }
    }
    return TFMWGPR_171::eventFilter(Watched, Event);
}

void TFMQBMENUBASE::MenuButtonEnter(TObject* Sender)
{
    auto* b = dynamic_cast<TssButton*>(Sender);
    // A button that is already active is skipped, so its number is not written and selected again.
    if (b && b != FActiveButton)
        SetActiveButton(b);
}

void TFMQBMENUBASE::btnTb10Click(TObject* Sender)
{
    // The topic follows the open page and is set before the base handler runs.
    FHelpString = MenuHelpTopic(ActivePageIndex());
    TFMWGPR_171::btnTb10Click(Sender);
}

QString TFMQBMENUBASE::MenuHelpTopic(int Index)
{
    // Index 1 gives "MENU_B"; outside 0 to 8, as with no active page, the topic is empty.
    return Index >= 0 && Index < 9 ? QStringLiteral("MENU_") + QChar(u'A' + Index) : QString();
}

// Writes the caption form that the number searches read back: the number right-aligned in two
// places, a blank, then the text padded to 26. 7 gives " 7 " before its text. Numbers above 99 do
// not fit, since the searches look at the first two characters.
QString TFMQBMENUBASE::FormatMenuLine(int Number, const QString& Text)
{
    // A caption of two lines ("…\r…"): the second stands under the first
    // line's text, after the number's place.
    const qsizetype cr = Text.indexOf(QLatin1Char('\r'));
    // The first part is formatted by a call to this same function, which then finds no line break
    // in it. The three blanks before the second part match the two number places and the blank.
    if (cr >= 0)
        return FormatMenuLine(Number, Text.left(cr)) + QStringLiteral("\r\n   ") + Text.mid(cr + 1);
    return QStringLiteral("%1").arg(Number, 2) + QLatin1Char(' ') + PadText(Text, 26, true);
}
