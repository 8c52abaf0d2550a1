/*
 * Builds a modal dialog of options and carries them between the settings file and the controls.
 * Showing the form loads the file into the controls and then positions a decorative tick inside a
 * group caption. The OK button writes the controls back before it closes the dialog, while the
 * cancel button closes without storing. Loading and storing share one key-to-box table, so both
 * directions stay in step.
 */
#include "links/QBPSUTIWAKESTYLE.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/RadioButton.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

// Both the caption and the tick's position are built from this text, since PlaceMark measures the
// title from the prefix's length on.
const QString kUtwMarkPrefix = QStringLiteral("印刷項目(印刷する項目に");

} // namespace

QString TFMQBPSUTIWAKESTYLE::ItemsCaption(int FullWidthW)
{
    // PlaceMark takes the last two characters, "印)", off the title to find the blanks, so both
    // variants must end in exactly two characters after the gap.
    return FullWidthW > 17 ? kUtwMarkPrefix + QStringLiteral("　印)") : kUtwMarkPrefix + QStringLiteral("　 印)");
}

TFMQBPSUTIWAKESTYLE::TFMQBPSUTIWAKESTYLE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBPSUTIWAKESTYLE"));
    setProperty("QBClassName", QStringLiteral("TFMQBPSUTIWAKESTYLE"));
    SetCaption(QStringLiteral("科目内訳書様式選択"));
    SetClientSize(520, 470);
    const TssControlMaker make{this, 34};

    grpItemnm2 = new QGroupBox(QStringLiteral("２行目以下の科目欄の印刷"), this);
    grpItemnm2->setGeometry(8, 8, 504, 64);
    const char* names[4] = {"rbItemnm2_1", "rbItemnm2_2", "rbItemnm2_3", "rbItemnm2_4"};
    const QString caps[4] = {QStringLiteral("空欄"), QStringLiteral("「〃」"), QStringLiteral("「同上」"),
                             QStringLiteral("省略しない")};
    // The lefts are 14, 136, 258 and 380; the last button ends at 496, inside the 504 wide group.
    for (int i = 0; i < 4; ++i)
        rbItemnm2[i] = make.radio(grpItemnm2, names[i], caps[i], 14 + i * 122, 26, 116);

    grpItems = new QGroupBox(ItemsCaption(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Ｗ"))), this);
    grpItems->setGeometry(8, 80, 504, 270);
    chkMark = make.check(grpItems, "chkMark", QString(), 0, 0, 17);
    chkMark->setFocusPolicy(Qt::NoFocus);
    chkMark->SetChecked(true);
    // A sample tick, not a setting: a click would clear it, so it is ticked again at once.
    // SetChecked does not raise clicked, so this cannot loop.
    QObject::connect(chkMark, &QCheckBox::clicked, this, [this] { chkMark->SetChecked(true); });
    chkCstmnm = make.check(grpItems, "chkCstmnm", QStringLiteral("商号"), 16, 30, 220);
    chkCalcTerm = make.check(grpItems, "chkCalcTerm", QStringLiteral("事業年度"), 16, 64, 220);
    chkInkan = make.check(grpItems, "chkInkan", QStringLiteral("押印欄"), 16, 98, 220);
    chkTyukanTitle = make.check(grpItems, "chkTyukanTitle", QStringLiteral("中間申告区分"), 16, 132, 220);
    chkPrintTime = make.check(grpItems, "chkPrintTime", QStringLiteral("印刷日時"), 260, 30, 220);
    chkYohakuLine = make.check(grpItems, "chkYohakuLine", QStringLiteral("余白行の斜線"), 260, 64, 220);
    chkPageNo = make.check(grpItems, "chkPageNo", QStringLiteral("ページ番号"), 260, 98, 220);
    chkTotalPrint = make.check(grpItems, "chkTotalPrint", QStringLiteral("合計行の印刷"), 16, 170, 220);
    rbTotalAll = make.radio(grpItems, "rbTotalAll", QStringLiteral("最終ページに「総合計」"), 44, 202, 240);
    rbTotalPage = make.radio(grpItems, "rbTotalPage", QStringLiteral("各ページに「頁計」"), 44, 234, 240);

    chkPrintUnder = make.check(this, "chkPrintUnder", QStringLiteral("２段表示の項目を下詰め印刷する"), 16, 362, 480);
    chkItemnmStyle = make.check(this, "chkItemnmStyle", QStringLiteral("科目名を均等割付で印刷する"), 16, 394, 480);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 286, 428, 110);
    btnCancel = make.button(this, "btnCancel", LoadStr(921), 402, 428, 110);

    QWidget* order[] = {rbItemnm2[0], rbItemnm2[1], rbItemnm2[2],  rbItemnm2[3],   chkCstmnm,     chkCalcTerm,
                        chkInkan,     chkTyukanTitle, chkPrintTime, chkYohakuLine, chkPageNo,     chkTotalPrint,
                        rbTotalAll,   rbTotalPage,  chkPrintUnder, chkItemnmStyle, btnOK,         btnCancel};
    // Chains neighbours pairwise, so the array's order is the tab order. chkMark is left out
    // because it takes no focus.
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
    QObject::connect(chkTotalPrint, &QCheckBox::toggled, this, [this] { TotalPrintChanged(); });
    btnOK->OnClick = [this](TObject*) {
        StoreSettings();
        SetLastKey(13);
        SetModalResult(mrOk);
    };
    btnCancel->OnClick = [this](TObject*) {
        SetLastKey(3);
        SetModalResult(mrCancel);
    };
    DoCreate();
}

TFMQBPSUTIWAKESTYLE::~TFMQBPSUTIWAKESTYLE()
{
    DoDestroy();
}

// The ten one-or-zero keys. A new box of this kind must be listed here, or it is neither loaded
// nor stored.
std::vector<std::pair<QString, TssCheckBox*>> TFMQBPSUTIWAKESTYLE::Boxes() const
{
    return {{QStringLiteral("Cstmnm"), chkCstmnm},         {QStringLiteral("CalcTerm"), chkCalcTerm},
            {QStringLiteral("Inkan"), chkInkan},           {QStringLiteral("TyukanTitle"), chkTyukanTitle},
            {QStringLiteral("PrintTime"), chkPrintTime},   {QStringLiteral("YohakuLine"), chkYohakuLine},
            {QStringLiteral("PageNo"), chkPageNo},         {QStringLiteral("TotalPrint"), chkTotalPrint},
            {QStringLiteral("PrintUnder"), chkPrintUnder}, {QStringLiteral("ItemnmStyle"), chkItemnmStyle}};
}

Word TFMQBPSUTIWAKESTYLE::Execute()
{
    // Preset to the cancel key, so closing the window without either button also leaves 3.
    SetLastKey(3);
    const int r = ShowModal();
    return r == mrOk ? 13 : 3;
}

void TFMQBPSUTIWAKESTYLE::FormShow(TObject* Sender)
{
    // Reloading at every showing drops edits left from a cancelled one. The mark is placed here
    // rather than in the constructor, because it depends on the font and style in force.
    TFMWGPR_031::FormShow(Sender);
    LoadSettings();
    PlaceMark();
}

void TFMQBPSUTIWAKESTYLE::LoadSettings()
{
    TUtiwakeIni ini;
    ini.Read();
    bool ok = false;
    int n = ini.sITEMNM2.trimmed().toInt(&ok);
    // Text that is no number, or one outside 1 to 4, falls back to the first choice: "3" ticks
    // rbItemnm2[2], "7" ticks rbItemnm2[0].
    if (!ok || n < 1 || n > 4)
        n = 1;
    rbItemnm2[n - 1]->SetChecked(true);
    for (const auto& [key, box] : Boxes())
        box->SetChecked(ini.Value(key) == QLatin1String("1"));
    (ini.sTOTAL_STYLE == QLatin1String("1") ? rbTotalAll : rbTotalPage)->SetChecked(true);
    // Needed although toggled is connected: that signal comes only on a change, so a box that was
    // already unticked would leave the two total buttons enabled.
    TotalPrintChanged();
    rbItemnm2[n - 1]->setFocus();
}

void TFMQBPSUTIWAKESTYLE::StoreSettings()
{
    TUtiwakeIni ini;
    // Starts from the stored values, so a field not assigned below keeps what was read.
    ini.Read();
    ini.sITEMNM2 = QStringLiteral("1");
    for (int i = 0; i < 4; ++i)
        if (rbItemnm2[i]->Checked())
            ini.sITEMNM2 = QString::number(i + 1);
    for (const auto& [key, box] : Boxes())
        ini.Value(key) = box->Checked() ? QStringLiteral("1") : QStringLiteral("0");
    // Stored even while total printing is off: disabling the buttons keeps their choice, which
    // returns when the box is ticked again.
    ini.sTOTAL_STYLE = rbTotalAll->Checked() ? QStringLiteral("1") : QStringLiteral("0");
    ini.WriteStyle();
}

void TFMQBPSUTIWAKESTYLE::TotalPrintChanged()
{
    rbTotalAll->setEnabled(chkTotalPrint->Checked());
    rbTotalPage->setEnabled(chkTotalPrint->Checked());
}

void TFMQBPSUTIWAKESTYLE::PlaceMark()
{
    // The mark sits in the caption's gap after "…項目に", centred in it and
    // on the title's line, wherever the style draws the title.
    QStyleOptionGroupBox opt;
    // Filled by hand because QGroupBox keeps its own initStyleOption protected. initFrom goes
    // first, as it sets the general state the title's rectangle is computed from.
    opt.initFrom(grpItems);
    opt.text = grpItems->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.lineWidth = 1;
    const QRect label = grpItems->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, grpItems);
    const QFontMetrics fm(grpItems->font());
    const QString title = grpItems->title();
    const int gap = fm.horizontalAdvance(title.mid(kUtwMarkPrefix.size(), title.size() - kUtwMarkPrefix.size() - 2));
    // With the label at 10, a prefix 180 wide and a gap of 21, the 17 pixel mark starts at 10 +
    // 180 + 2 = 192. A gap narrower than the mark makes the last term zero or negative, so the
    // mark overlaps both sides.
    const int left = label.left() + fm.horizontalAdvance(kUtwMarkPrefix) + (gap - 17) / 2;
    // Eight pixels above the centre line centres a height of 17; the floor of 0 keeps the mark
    // from being cut off at the group's top edge.
    chkMark->setGeometry(left, std::max(0, label.center().y() - 8), 17, 17);
    chkMark->raise();
}
