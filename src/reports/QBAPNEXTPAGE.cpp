/*
 * Lets the user choose where a monthly report starts a new page and hands the choice back as a
 * setting number. The report mode decides which choices exist: Execute builds one radio button for
 * each, shows the dialog and changes the caller's number only when OK brought a different one. The
 * radio captions, Settings and ItemOfSetting share one order, so a new choice has to be added to
 * all three at the same position.
 */
#include "reports/QBAPNEXTPAGE.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/rtl/ResStrings.h"

#include <QGroupBox>

namespace {

QString NpCatNm()
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
}

// 0 customer or supplier, 1 goods, 2 staff, -1 another mode.
int NpKind(int Mode)
{
    // The hundreds only tell report families apart, so 1, 101 and 201 are one kind, and 234 counts
    // as 34, goods.
    switch (Mode % 100) {
    case 1: case 31: case 32: case 33: return 0;
    case 4: case 34: return 1;
    case 9: case 35: return 2;
    default: return -1;
    }
}

} // namespace

TFMQBAPNEXTPAGE::TFMQBAPNEXTPAGE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPNEXTPAGE"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPNEXTPAGE"));
    rgpNextPage = new QGroupBox(this);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnOK->OnClick = [this](TObject*) { Accept(); };
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBAPNEXTPAGE::~TFMQBAPNEXTPAGE()
{
    DoDestroy();
}

QList<int> TFMQBAPNEXTPAGE::Settings(int Mode)
{
    switch (NpKind(Mode)) {
    case 0: return {1, 31, 32, 33};
    case 1: return {4, 34};
    case 2: return {9, 35};
    default: return {0};
    }
}

// The reverse of Settings: 33 gives position 3, where Settings holds 33. Numbers not listed fall
// to position 0, no page break.
int TFMQBAPNEXTPAGE::ItemOfSetting(int TagNo)
{
    switch (TagNo) {
    case 31: case 34: case 35: return 1;
    case 32: return 2;
    case 33: return 3;
    default: return 0;
    }
}

// Rewrites the customer sales caption word by word. Mode 234 gives 改ページ設定（商品別仕入月報）, and mode 201
// turns both words and gives 仕入先別仕入月報.
QString TFMQBAPNEXTPAGE::CaptionOf(int Mode)
{
    QString t = QStringLiteral("改ページ設定（得意先別売上月報）");
    const int kind = NpKind(Mode);
    const bool purchase = Mode >= 200;
    if (kind == 1)
        t.replace(QStringLiteral("得意先"), QStringLiteral("商品"));
    else if (kind == 2)
        t.replace(QStringLiteral("得意先"), QStringLiteral("担当者"));
    else if (purchase)
        t.replace(QStringLiteral("得意"), QStringLiteral("仕入"));
    if (purchase)
        t.replace(QStringLiteral("売上"), QStringLiteral("仕入"));
    return t;
}

Word TFMQBAPNEXTPAGE::Execute(int LK_GeppoKND, int& LK_TagNo)
{
    RetKey = 3;
    GeppoKND = LK_GeppoKND;
    OldTagNo = LK_TagNo;
    SetCaption(CaptionOf(GeppoKND));
    // The number of choices can change between calls, so the old buttons are deleted first.
    // qDeleteAll leaves the pointers in the list, hence the clear.
    qDeleteAll(rdbItems);
    rdbItems.clear();
    QStringList items;
    switch (NpKind(GeppoKND)) {
    case 0: {
        const QString cat = NpCatNm();
        items = {QStringLiteral("設定しない"), QStringLiteral("担当者別に改ページする（担当者毎の小計を出力する）"),
                 QStringLiteral("部門別に改ページする（部門毎の小計を出力する）"),
                 cat + QStringLiteral("別に改ページする（") + cat + QStringLiteral("毎の小計を出力する）")};
        break;
    }
    case 1:
        items = {QStringLiteral("設定しない"), QStringLiteral("商品組別に改ページする（商品組毎の小計を出力する）")};
        break;
    case 2:
        items = {QStringLiteral("設定しない"), QStringLiteral("部門別に改ページする（部門毎の小計を出力する）")};
        break;
    default:
        items = {QStringLiteral("設定しない")};
        break;
    }
    // Four choices fill the window; two are 60 pixels less tall.
    const int groupH = items.size() > 2 ? 150 : 90;
    rgpNextPage->setGeometry(12, 10, 440, groupH);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new TssRadioButton(this, rgpNextPage);
        r->SetName(QStringLiteral("rdbItem%1").arg(i));
        r->SetCaption(items.at(i));
        r->SetBounds(14, 20 + i * 30, 412, 24);
        rdbItems << r;
    }
    const int item = ItemOfSetting(LK_TagNo);
    // A setting whose position lies beyond this mode's choices, such as 33 with two buttons,
    // selects the first one.
    rdbItems.value(item < rdbItems.size() ? item : 0)->SetChecked(true);
    const int btnTop = 10 + groupH + 13;
    btnOK->SetBounds(244, btnTop, 100, 30);
    btnCancel->SetBounds(352, btnTop, 100, 30);
    SetClientSize(464, btnTop + 42);
    ShowModal();
    if (RetKey == 13)
        LK_TagNo = ChosenSetting();
    return RetKey;
}

int TFMQBAPNEXTPAGE::ChosenSetting() const
{
    const QList<int> s = Settings(GeppoKND);
    for (int i = 0; i < rdbItems.size(); ++i)
        if (rdbItems.at(i)->Checked())
            return s.value(i, s.first());
    return s.first();
}

void TFMQBAPNEXTPAGE::Accept()
{
    // OK on the unchanged setting returns 3 like cancel, so the caller sees 13 only for a real
    // change.
    RetKey = ChosenSetting() == OldTagNo ? 3 : 13;
    Close();
}
