/*
 * Asks in a modal dialog which monthly report to open and hands back its mode. Execute turns the
 * trend mode into a key kind, and the kind selects a table of four slots that decides which radio
 * buttons appear, what they say and whether they are enabled. Accept reads the same table through
 * FKind to turn the button index back into a mode, so button and slot positions must stay equal.
 * FResult and FGepoMode carry the answer out of the modal loop, and FSectionName ties the saved
 * choice to the trend mode.
 */
#include "reports/QBSLGepo.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssMsgBar.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/StdCtrls.h"
#include "report/QBReportConds.h"
#include "shell/QBSystemIni.h"

#include <QGroupBox>

namespace {

// What a choice needs of the company: 0 nothing, 1 staff, 2 departments,
// 3 categories, 4 goods groups.
struct TSgChoice {
    // The monthly report mode handed to the caller; 0 marks an empty slot, whose button is hidden.
    int Mode;
    int Needs;
};

// Returns a reference to a static table, so callers may keep it and can rely on four slots. Filled
// slots come first, which lets the dialog shrink from the bottom. Any kind not listed in the
// switch gets the last table.
const TSgChoice (&SgChoices(int Kind))[4]
{
    static const TSgChoice staff[4] = {{106, 0}, {120, 4}, {0, 0}, {0, 0}};
    static const TSgChoice customer[4] = {{105, 0}, {119, 4}, {0, 0}, {0, 0}};
    static const TSgChoice goods[4] = {{102, 0}, {110, 1}, {113, 2}, {116, 3}};
    static const TSgChoice clss[4] = {{107, 0}, {121, 4}, {0, 0}, {0, 0}};
    static const TSgChoice group[4] = {{103, 0}, {111, 1}, {114, 2}, {117, 3}};
    static const TSgChoice cat[4] = {{108, 0}, {122, 4}, {0, 0}, {0, 0}};
    switch (Kind) {
    case 0:
        return staff;
    case 1:
        return customer;
    case 3:
        return goods;
    case 4:
        return clss;
    case 6:
        return group;
    default:
        return cat;
    }
}

// Turns a slot's Needs into the matching company setting. A value outside 1 to 4, 0 included, asks
// for nothing and is met.
bool SgNeedMet(int Needs)
{
    switch (Needs) {
    case 1:
        return IsUseTanto();
    case 2:
        return IsUseClss();
    case 3:
        return IsUseCategory();
    case 4:
        return IsUseGoodsGr();
    default:
        return true;
    }
}

} // namespace

TFMQBSLGepo::TFMQBSLGepo(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBSLGepo"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLGepo"));
    SetCaption(QStringLiteral("売上月報の問合せ"));
    SetClientSize(420, 330);
    gbYM = new QGroupBox(QStringLiteral("問合せ年月"), this);
    gbYM->setGeometry(8, 8, 404, 50);
    lblYM = new TLabel(this, gbYM);
    lblYM->SetName(QStringLiteral("lblYM"));
    lblYM->SetBounds(12, 22, 300, 18);
    gbKind = new QGroupBox(this);
    gbKind->setGeometry(8, 64, 404, 50);
    lblKind = new TLabel(this, gbKind);
    lblKind->SetName(QStringLiteral("lblKind"));
    lblKind->SetBounds(12, 22, 380, 18);
    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetBounds(12, 118, 396, 24);
    mesBar->SetCaption(QStringLiteral("売上月報の種類を選択してください。"));
    gbGepo = new QGroupBox(QStringLiteral("売上月報の種類"), this);
    for (int i = 0; i < 4; ++i) {
        rdbChoice[i] = new TssRadioButton(this, gbGepo);
        rdbChoice[i]->SetName(QStringLiteral("rdbChoice%1").arg(i + 1));
        rdbChoice[i]->SetBounds(16, 24 + i * 28, 370, 24);
    }
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnOK->OnClick = [this](TObject*) { Accept(); };
    btnCancel->OnClick = [this](TObject*) {
        // Both are cleared so that cancelling answers 0 together with mode 0.
        FResult = 0;
        FGepoMode = 0;
        Close();
    };
    DoCreate();
}

TFMQBSLGepo::~TFMQBSLGepo()
{
    DoDestroy();
}

int TFMQBSLGepo::Execute(int LK_SelectYM, int LK_SuiiMode, int& LK_GepoMode, const QString& LK_SubMstrName)
{
    FSuiiMode = LK_SuiiMode;
    // Each trend mode gets its own section, for example "TFMQBSLGepo/151", so a choice made for
    // one key does not preselect a button for another.
    FSectionName = QStringLiteral("TFMQBSLGepo/") + QString::number(LK_SuiiMode);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    FCateName = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
    // The date text needs a full date, so day 1 is appended: 202404 becomes 20240401, and only
    // year and month are printed.
    lblYM->SetCaption(EraDateText(QStringLiteral("gggze\"年\"zm\"月\""), LK_SelectYM * 100 + 1));
    bool single = true;
    QString title;
    MakeSuiiTitle(LK_SuiiMode, single, title);
    // MakeSuiiTitle has set single by now, and that decides which of the two lookups understands
    // this mode; the order of the calls matters.
    FKind = single ? GetReportKeyKind(LK_SuiiMode) : GetTrendKeyKind(LK_SuiiMode);
    QString kindName;
    GetKeyKindName(FKind, kindName);
    gbKind->setTitle(kindName);
    lblKind->SetCaption(LK_SubMstrName);
    const TSgChoice(&c)[4] = SgChoices(FKind);
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
        const bool has = c[i].Mode != 0;
        rdbChoice[i]->setVisible(has);
        if (!has)
            continue;
        ++shown;
        QString t;
        MakeGeppoTitle(c[i].Mode, t);
        rdbChoice[i]->SetCaption(t);
        rdbChoice[i]->SetEnabled(SgNeedMet(c[i].Needs));
    }
    // Two choices: the box, the buttons and the window lose two rows.
    const int boxH = 24 + shown * 28 + 8;
    gbGepo->setGeometry(8, 146, 404, boxH);
    btnOK->SetBounds(204, 146 + boxH + 10, 100, 32);
    btnCancel->SetBounds(312, 146 + boxH + 10, 100, 32);
    SetClientSize(420, 146 + boxH + 52);
    bool ok = false;
    const int remembered = ReadCompanyIni(FSectionName, QStringLiteral("rdb")).trimmed().toInt(&ok);
    // The stored number counts from 1, the table from 0. A missing entry, text that is no number
    // or a value outside 1 to 4 falls back to the first choice.
    int pick = ok && remembered >= 1 && remembered <= 4 ? remembered - 1 : 0;
    // The window is not shown yet, so every button still reads as invisible:
    // whether a choice exists comes from the table.
    if (c[pick].Mode == 0 || !rdbChoice[pick]->isEnabled())
        pick = 0;
    // The fallback to slot 0 always works: in every table that slot has a mode and needs nothing,
    // so its button is enabled.
    rdbChoice[pick]->SetChecked(true);
    // Cleared before showing, so closing the window without either button counts as a cancel and
    // nothing is left from an earlier run.
    FResult = 0;
    FGepoMode = 0;
    ShowModal();
    LK_GepoMode = FGepoMode;
    return FResult;
}

void TFMQBSLGepo::Accept()
{
    const TSgChoice(&c)[4] = SgChoices(FKind);
    int chosen = -1;
    // Visibility can be tested here because the window is showing; before ShowModal this loop
    // would find no button at all.
    for (int i = 0; i < 4; ++i)
        if (rdbChoice[i]->isVisible() && rdbChoice[i]->Checked())
            chosen = i;
    // Without a usable choice the dialog stays open and nothing is saved.
    if (chosen < 0 || !rdbChoice[chosen]->isEnabled())
        return;
    FResult = 1;
    FGepoMode = c[chosen].Mode;
    // Stored counting from 1, as Execute expects when it subtracts 1. Only OK reaches this line,
    // so a cancel leaves the remembered choice alone.
    WriteCompanyIni(FSectionName, QStringLiteral("rdb"), QString::number(chosen + 1));
    Close();
}
