/*
 * Runs a numbered print menu from one fourteen-row table. The constructor makes a button for each
 * row; FormShow then adapts captions and positions to the edition, sets the rights and gives out
 * the numbers. A click and a typed number meet in ChooseEntry, which opens the output choice for
 * entries 1 to 4 and a registered function for the others. Those functions are kept per process,
 * not per form, so they can be registered before a menu exists.
 */
#include "admin/QBMENUPrtMstr.h"

#include "shell/TFMWGPR_011.h"
#include "admin/QBDLGPrtPre.h"
#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QDir>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <map>
#include <memory>
#include <utility>

namespace {

struct MenuPrtMstrEntry {
    const char* Button;
    const char16_t* Caption;
    const char* MainIds;    // comma-separated (any allows)
    const char* VariantId;
    const char* Flag;       // QB_CTRLINFO column that must be 1 ("" none)
};

// The row order carries meaning: row index + 1 is the entry number used by ChooseEntry and
// SetEntryFunc. Index 4 gets its caption from the control data, index 9 is hidden in the small
// editions, and the first four rows go to the output choice. A row put in between shifts all of
// these.
const MenuPrtMstrEntry kMenuPrtMstr[14] = {
    {"btnC1", u" 1 自社情報", "H5_1", "B1", ""},
    {"btnC2", u" 2 自社銀行口座情報", "H5_2", "B2", ""},
    {"btnC3", u" 3 システム制御情報", "H5_3", "B3", ""},
    {"btnC4", u" 4 消費税情報", "H5_4", "B4", ""},
    {"btnC5", u" 5 ", "H6_3", "C1", "IS_USE_CAT"},
    {"btnC6", u" 6 部門", "H6_2", "C2", "IS_USE_CLSS"},
    {"btnC7", u" 7 担当者", "H6_1", "C3", "IS_USE_TANTO"},
    {"btnC8", u" 8 得意先", "H1_1", "C4", ""},
    {"btnC9", u" 9 仕入先", "H2_1", "C5", ""},
    {"btnSoko", u"10 倉庫", "H8_1", "C12", "IS_SOKO_STOCK"},
    {"btnC10", u"11 商品組", "H4_1", "C6", "IS_USE_GR"},
    {"btnC11", u"12 商品", "H3_1", "C7", ""},
    {"btnC12", u"13 セット商品", "H3_2", "C8", ""},
    {"btnC13", u"14 得意先別商品単価", "H3_3,H3_4,H3_5", "C9", ""},
};

// Captions are filled up with full-width blanks to one width.
const int kMenuPrtMstrWidth = 14;

// Counts UTF-16 units, so " 6 部門" has 5 and gets 9 blanks. Longer text comes back uncut.
QString MenuPrtMstrFill(const QString& Text)
{
    QString s = Text;
    while (s.size() < kMenuPrtMstrWidth)
        s += QChar(0x3000);
    return s;
}

// A static inside the function is built at the first call, so a registration made during program
// start-up finds the map ready.
std::map<int, TFMQBMENUPRTMSTR::TEntryFunc>& MenuPrtMstrFuncs()
{
    static std::map<int, TFMQBMENUPRTMSTR::TEntryFunc> m;
    return m;
}

TFMQBMENUPRTMSTR::TPrtPreFunc& MenuPrtMstrPrtPre()
{
    static TFMQBMENUPRTMSTR::TPrtPreFunc f;
    return f;
}

const int kMenuPrtMstrLeft[2] = {24, 304};
const int kMenuPrtMstrTop = 20;
const int kMenuPrtMstrStep = 40;

} // namespace

// Returns the function registered before, so a caller can put it back later. An empty Func makes
// the entry do nothing. Functions set for entries 1 to 4 are not used, as ChooseEntry handles
// those before it looks here.
TFMQBMENUPRTMSTR::TEntryFunc TFMQBMENUPRTMSTR::SetEntryFunc(int Entry, TEntryFunc Func)
{
    return std::exchange(MenuPrtMstrFuncs()[Entry], std::move(Func));
}

// An empty Func brings the built-in dialog back.
void TFMQBMENUPRTMSTR::SetPrtPreFunc(TPrtPreFunc Func)
{
    MenuPrtMstrPrtPre() = std::move(Func);
}

TFMQBMENUPRTMSTR::TFMQBMENUPRTMSTR(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMENUPRTMSTR"));
    SetCaption(QStringLiteral("基本情報一覧の印刷"));
    SetClientSize(584, 420);

    pnlSub = new TssPanel(this, this);
    pnlSub->SetName(QStringLiteral("pnlSub"));
    pnlSub->SetBounds(0, 0, 584, 310);
    pnlSub->SetBevelOuter(TPanelBevel::bvNone);
    for (int i = 0; i < 14; ++i) {
        auto* b = new TssButton(this, pnlSub);
        b->SetName(QString::fromLatin1(kMenuPrtMstr[i].Button));
        b->SetCaption(MenuPrtMstrFill(QString::fromUtf16(kMenuPrtMstr[i].Caption)));
        // Seven entries to a column: index 9 gives column 1 and row 2, which is left 304 and top
        // 20 + 2 * 40 = 100.
        b->SetBounds(kMenuPrtMstrLeft[i / 7], kMenuPrtMstrTop + (i % 7) * kMenuPrtMstrStep, 256, 32);
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
        // A copy for the lambda to capture by value; the loop counter itself does not outlive the
        // loop.
        const int entry = i + 1;
        b->OnClick = [this, entry](TObject*) { ChooseEntry(entry); };
        Entries[i] = b;
    }

    pnlMsg = new TssPanel(this, this);
    pnlMsg->SetName(QStringLiteral("pnlMsg"));
    pnlMsg->SetBounds(0, 310, 584, 56);
    pnlMsg->SetBevelOuter(TPanelBevel::bvNone);
    imgHeart = new TLabel(this, pnlMsg);
    imgHeart->SetName(QStringLiteral("imgHeart"));
    imgHeart->SetBounds(16, 12, 32, 32);
    lblMsg = new TssLabel(this, pnlMsg);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    lblMsg->SetCaption(QStringLiteral("番号で選択してください。"));
    lblMsg->SetBounds(56, 18, 300, 22);
    pnlMenuNo = new TssPanel(this, pnlMsg);
    pnlMenuNo->SetName(QStringLiteral("pnlMenuNo"));
    pnlMenuNo->SetBounds(380, 12, 60, 32);
    pnlMenuNo->SetBevelOuter(TPanelBevel::bvLowered);
    pnlMenuNo->SetColor(MenuNoPanelColor());
    edtMenu = new TEdit(this, pnlMenuNo);
    edtMenu->SetName(QStringLiteral("edtMenu"));
    edtMenu->SetBounds(3, 3, 54, 26);
    edtMenu->SetMaxLength(2);
    edtMenu->setFrame(false);
    edtMenu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtMenu->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtMenu));
    edtMenu->OnEnter = [this](TObject*) { pnlMenuNo->SetColor(TssUIConfig::GetInstance()->ActiveEditBackColor()); };
    edtMenu->OnExit = [this](TObject*) { pnlMenuNo->SetColor(MenuNoPanelColor()); };

    plnMsg = new TssPanel(this, this);
    plnMsg->SetName(QStringLiteral("plnMsg"));
    plnMsg->SetBounds(0, 366, 584, 54);
    plnMsg->SetBevelOuter(TPanelBevel::bvNone);
    btnF10 = new TssButton(this, plnMsg);
    btnF10->SetName(QStringLiteral("btnF10"));
    btnF10->SetBounds(464, 10, 104, 34);
    btnF10->OnClick = [this](TObject*) {
        // 121 is the key code of F10. It is set before Close because Execute returns RetKey as
        // soon as the modal loop ends; closing by number 0 leaves it at 0.
        RetKey = 121;
        Close();
    };
    // Comes last, when all the controls above exist.
    DoCreate();
}

TFMQBMENUPRTMSTR::~TFMQBMENUPRTMSTR()
{
    DoDestroy();
}

TColor TFMQBMENUPRTMSTR::MenuNoPanelColor() const
{
    // The panel marks the number field only while it is typed into; else it
    // is part of the message panel it lies on.
    const TColor c = pnlMsg->Color();
    return c == clDefault ? clBtnFace : c;
}

Word TFMQBMENUPRTMSTR::Execute()
{
    // Reset on every run, so a form shown twice does not report the F10 of its earlier run.
    RetKey = 0;
    ShowModal();
    return RetKey;
}

bool TFMQBMENUPRTMSTR::IsSmallEdition() const
{
    return TLK_EXEINFO.PcRole == 1 || TLK_EXEINFO.Edition == 2;
}

// Entry must be 1 to 14; it is not checked here. Entry 14 gives H3_3, H3_4 and H3_5 in the main
// program, but only C9 in a variant.
QStringList TFMQBMENUPRTMSTR::EntryMenuIds(int Entry)
{
    const MenuPrtMstrEntry& e = kMenuPrtMstr[Entry - 1];
    if (GetProgramVariant() != 0)
        return {QString::fromLatin1(e.VariantId)};
    return QString::fromLatin1(e.MainIds).split(QLatin1Char(','));
}

QString TFMQBMENUPRTMSTR::EntryOutputMenuId(int Entry)
{
    const QStringList ids = EntryMenuIds(Entry);
    // Searched from the back: with output allowed for H3_3 and H3_4 but not H3_5, entry 14 runs
    // under H3_4. With none allowed it falls to H3_5.
    for (auto it = ids.crbegin(); it != ids.crend(); ++it)
        if (CanOutputMenu(*it))
            return *it;
    return ids.value(ids.size() - 1);
}

void TFMQBMENUPRTMSTR::FormShow(TObject* Sender)
{
    // 1. The small editions have no warehouses: the entries after it move up.
    if (IsSmallEdition()) {
        Entries[9]->setVisible(false);
        Entries[9]->SetCaption(QString());
        const char16_t* captions[4] = {u"10 商品組", u"11 商品", u"12 セット商品", u"13 得意先別商品単価"};
        for (int i = 10; i < 14; ++i) {
            Entries[i]->SetCaption(MenuPrtMstrFill(QString::fromUtf16(captions[i - 10])));
            // Each later entry takes the place before it: index 10 moves to place 9, where the
            // warehouse button was. The numbers in these captions must agree with SetMenuNumbers.
            const int at = i - 1;
            Entries[i]->SetBounds(kMenuPrtMstrLeft[at / 7], kMenuPrtMstrTop + (at % 7) * kMenuPrtMstrStep, 256, 32);
        }
    }
    // 2. - 4.
    TFMWGPR_031::FormShow(Sender);
    pnlSub->SetColor(RGB(224, 234, 213));
    plnMsg->SetColor(RGB(240, 240, 240));
    // The program folder's heart, or the drawn one where the folder has none.
    imgHeart->setPixmap(TWGPR_HeartPicture());
    btnF10->SetCaption(LoadStr(728));
    if (DM_CTRLINFO) {
        // Refreshed before the caption is read and before SetRights tests the feature flags, so
        // both use current data. Without the control data the table's bare number stays as the
        // caption.
        DM_CTRLINFO->Refresh();
        Entries[4]->SetCaption(QStringLiteral(" 5 ") +
                               PadText(DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed(), 18, true));
    }
    // 5.
    SetRights();
    // The numbers are given at the first activation; a window system that
    // never activates the menu must still take the numbers.
    SetMenuNumbers();
    edtMenu->setFocus();
}

// One permitted id is enough to allow an entry, but a flag column must hold 1 as well. Without
// control data, the entries that have a flag are disabled.
void TFMQBMENUPRTMSTR::SetRights()
{
    for (int i = 0; i < 14; ++i) {
        bool allowed = false;
        for (const QString& id : EntryMenuIds(i + 1))
            allowed = allowed || CanOutputMenu(id);
        const QString flag = QString::fromLatin1(kMenuPrtMstr[i].Flag);
        if (!flag.isEmpty())
            allowed = allowed && DM_CTRLINFO && DM_CTRLINFO->AsInteger(flag) == 1;
        Entries[i]->SetEnabled(allowed);
    }
}

void TFMQBMENUPRTMSTR::FormActivate(TObject* Sender)
{
    // Runs once, at the first activation after the menu is shown.
    TFMWGPR_031::FormActivate(Sender);
    edtMenu->setFocus();
    SetMenuNumbers();
}

void TFMQBMENUPRTMSTR::SetMenuNumbers()
{
    for (int i = 0; i < 14; ++i) {
        // In a small edition indexes 0 to 8 keep 1 to 9, index 9 gets 0 and indexes 10 to 13 get
        // 10 to 13, so typing 10 opens the product groups. The 0 can't be chosen by number,
        // because MenuNumberEnter takes 0 as closing the menu.
        if (!IsSmallEdition())
            Menu_No[i] = i + 1;
        else
            Menu_No[i] = i < 9 ? i + 1 : (i == 9 ? 0 : i);
    }
}

void TFMQBMENUPRTMSTR::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The sender need not be the edit itself, so the focus is tested too. Keys with a modifier go
    // on to the base form. Key is set to 0 to mark it as used up.
    if ((Sender == edtMenu || focusWidget() == edtMenu) && Shift.Empty()) {
        if (Key == VK_F10) {
            Key = 0;
            btnF10->Click();
            return;
        }
        if (Key == VK_RETURN) {
            Key = 0;
            MenuNumberEnter();
            return;
        }
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBMENUPRTMSTR::MenuNumberEnter()
{
    const QString text = edtMenu->Text().trimmed();
    if (text.isEmpty()) {
        edtMenu->SetText(QString());
        edtMenu->setFocus();
        return;
    }
    bool ok = false;
    // A leading zero does no harm: "07" gives 7. A number that matches no entry leaves the text
    // standing, while one of a disabled entry is cleared without anything opening.
    const int no = text.toInt(&ok);
    if (!ok)
        return;
    if (no == 0) {
        Close();
        return;
    }
    for (int i = 0; i < 14; ++i) {
        if (Menu_No[i] != no)
            continue;
        ChooseEntry(i + 1);
        edtMenu->SetText(QString());
        edtMenu->setFocus();
        return;
    }
}

void TFMQBMENUPRTMSTR::ChooseEntry(int Entry)
{
    // isVisibleTo asks whether the button would show along with the form, so the test also works
    // while the form itself is not shown. It keeps out the hidden warehouse entry.
    if (Entry < 1 || Entry > 14 || !Entries[Entry - 1]->Enabled() || !Entries[Entry - 1]->isVisibleTo(this))
        return;
    if (Entry <= 4) {
        // The output choice takes hundreds as its mode: entry 3 gives 300.
        const int mode = Entry * 100;
        if (MenuPrtMstrPrtPre()) {
            MenuPrtMstrPrtPre()(this, mode);
            return;
        }
        std::unique_ptr<TFMQBDLGPrtPre> dlg(new TFMQBDLGPrtPre(this));
        dlg->Execute(mode);
        return;
    }
    // find, unlike the index operator, adds no empty record for an entry nobody registered.
    const auto it = MenuPrtMstrFuncs().find(Entry);
    if (it != MenuPrtMstrFuncs().end() && it->second)
        it->second(this);
    edtMenu->SetText(QString());
    edtMenu->setFocus();
}
