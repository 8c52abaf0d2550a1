/*
 * Edits one 0/1 column of the company's control row, which tells whether a department code is
 * entered on one receipt or payment menu. Execute and ExecuteCR put the menu id in FMenu and run
 * the dialog modally; FormShow reads the column that SwitchColumn gives for that id, and
 * btnOKClick writes the same column back. RetKey carries the answer out: 13 after a committed
 * store, otherwise 0. FMenu must be set before ShowModal, because the loading, the check of the
 * update right and the store all depend on it.
 */
#include "slips/QBAPSLIPINFO2.h"

#include "controls/ssCheckBox.h"
#include "controls/ssMsgBar.h"
#include "shell/QBDBErrors.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

QString TFMQBAPSLIPINFO2::SwitchColumn(const QString& MenuID)
{
    // A fixed list: the column name never comes from outside.
    static const struct {
        const char* Menu;
        const char* Column;
    } kSwitches[] = {
        {"C1_1", "IS_INP_RCV_CLSS_CD_CASH"},   {"C1_2", "IS_INP_RCV_CLSS_CD"},
        {"C1_3", "IS_INP_RCV_CLSS_CD_DRFT"},   {"C1_7", "IS_INP_RCV_CLSS_CD_DENSAI"},
        {"C1_4", "IS_INP_RCV_CLSS_CD_ETC"},    {"D1_1", "IS_INP_PAY_CLSS_CD_CASH"},
        {"D1_2", "IS_INP_PAY_CLSS_CD"},        {"D1_3", "IS_INP_PAY_CLSS_CD_DRFT"},
        {"D1_7", "IS_INP_PAY_CLSS_CD_DENSAI"},
    };
    // An id that matches no entry falls through to the last return, so "D1_4" needs no entry of
    // its own and an empty id gives the same column.
    for (const auto& s : kSwitches)
        if (MenuID == QLatin1String(s.Menu))
            return QString::fromLatin1(s.Column);
    return QStringLiteral("IS_INP_PAY_CLSS_CD_ETC");
}

QString TFMQBAPSLIPINFO2::MenuOfKind(bool Receipt, int Kind)
{
    // Kind 1..5 to the menu's number within its side.
    static const char kNo[] = {'1', '1', '2', '3', '4', '7'};
    // Index 0 answers for every Kind out of range, so 0, 6 and -1 all read '1'. Kind 5 reads '7',
    // which makes "C1_7" for a receipt; Kind 4 of a payment makes "D1_4", which SwitchColumn
    // answers by its fallback.
    const char no = kNo[Kind >= 1 && Kind <= 5 ? Kind : 0];
    return QStringLiteral("%1_%2").arg(Receipt ? QStringLiteral("C1") : QStringLiteral("D1")).arg(QChar::fromLatin1(no));
}

TFMQBAPSLIPINFO2::TFMQBAPSLIPINFO2(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBAPSLIPINFO2"));
    SetCaption(QStringLiteral("入力定義"));
    SetClientSize(330, 190);
    // The form has to see the keys before the focused control does, or the F1 and Enter handling
    // below would not be reached.
    KeyPreview = true;
    mesBar = new TaaMessageBar(this, this);
    mesBar->SetName(QStringLiteral("mesBar"));
    mesBar->SetImageType(TssMsgBarImageType::itHeart);
    mesBar->SetBounds(8, 8, 314, 30);
    ckxMsg = new TssCheckBox(this, mesBar);
    ckxMsg->SetName(QStringLiteral("ckxMsg"));
    // This box is only a picture of a ticked mark inside the message text; it is disabled and
    // takes no focus, so it cannot be mistaken for the setting itself.
    ckxMsg->SetChecked(true);
    ckxMsg->setEnabled(false);
    ckxMsg->setFocusPolicy(Qt::NoFocus);
    gbxItems = new QGroupBox(QStringLiteral("入力項目"), this);
    gbxItems->setGeometry(8, 46, 314, 80);
    ckxClssCD = new TssCheckBox(this, gbxItems);
    ckxClssCD->SetName(QStringLiteral("ckxClssCD"));
    ckxClssCD->setText(QStringLiteral("部門コード"));
    ckxClssCD->setGeometry(16, 30, 200, 24);
    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("ＯＫ"));
    btnOK->setGeometry(110, 140, 100, 30);
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(QStringLiteral("ｷｬﾝｾﾙ"));
    btnCancel->Cancel = true;
    btnCancel->setGeometry(220, 140, 100, 30);
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };
    DoCreate();
}

TFMQBAPSLIPINFO2::~TFMQBAPSLIPINFO2()
{
    DoDestroy();
}

Word TFMQBAPSLIPINFO2::Execute(const QString& Kbn)
{
    FKbn = Kbn;
    // The menu id comes from the owning screen. With an owner of another type FMenu keeps the
    // value it had.
    if (auto* f = dynamic_cast<TFMWGPR_001*>(Owner()))
        FMenu = f->MenuString();
    RetKey = 0;
    ShowModal();
    return RetKey;
}

Word TFMQBAPSLIPINFO2::ExecuteCR(const QString& MenuID)
{
    FKbn.clear();
    FMenu = MenuID;
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBAPSLIPINFO2::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The sample mark stands in the blank of the text, which begins after
    // the bar's heart.
    const QFontMetrics fm(mesBar->MessageLabel()->font());
    const QString blank = fm.horizontalAdvance(QStringLiteral("Ｗ")) > 17 ? QStringLiteral("　") : QStringLiteral("　 ");
    const QString lead = QStringLiteral("入力する項目に");
    mesBar->SetCaption(lead + blank + QStringLiteral("印を付けてください。"));
    // Centres the 17-pixel mark in the blank. With the label at 30, a lead of 98 and a blank of 28
    // pixels, x is 30 + 98 + 14 - 8 = 134.
    const int x = mesBar->MessageLabel()->x() + fm.horizontalAdvance(lead) + fm.horizontalAdvance(blank) / 2 - 17 / 2;
    ckxMsg->setGeometry(x, (mesBar->height() - 17) / 2, 17, 17);
    ckxMsg->raise();
    // Both stay 0 when the control row is missing, which leaves the box unticked and disabled.
    int on = 0;
    int use = 0;
    {
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        q.SQL->SetText(QStringLiteral("SELECT %1, IS_USE_CLSS FROM QB_CTRLINFO").arg(SwitchColumn(FMenu)));
        q.Open();
        if (!q.Eof()) {
            on = q.Fields(0)->AsInteger();
            use = q.FieldByName(QStringLiteral("IS_USE_CLSS"))->AsInteger();
        }
        q.Close();
    }
    ckxClssCD->SetChecked(on == 1);
    // A disabled box still shows the stored value, so OK then writes back what was loaded.
    ckxClssCD->setEnabled(use == 1);
    if (ckxClssCD->isEnabled())
        ckxClssCD->setFocus();
    else
        btnOK->setFocus();
}

void TFMQBAPSLIPINFO2::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Shift.Empty() && Key == VK_F1) {
        // F1 is used up even on the check box, where no move is made, so the base form does not
        // handle it as well.
        Key = 0;
        if (QApplication::focusWidget() != ckxClssCD)
            MoveField(false);
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBAPSLIPINFO2::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == 13 && QApplication::focusWidget() == btnOK) {
        // Cleared before the store, which may show a message or close the form, so that the same
        // Enter is not handled again.
        Key = 0;
        btnOKClick();
        return;
    }
    TFMWGPR_031::FormKeyPress(Sender, Key);
}

bool TFMQBAPSLIPINFO2::btnOKClick()
{
    // The switch belongs to every workstation of the company.
    // A peer PC works on a copy that the next master copy replaces:
    // a change made there would be lost.
    if (TLK_EXEINFO.PcRole == 1) {
        ErrorMessage(QStringLiteral("ピアＰＣでは入力定義を変更できません。"), {dbkOk}, dbkOk, 0);
        return false;
    }
    if (!CanUpdateMenu(FMenu)) {
        ErrorMessage(QStringLiteral("入力定義を変更する権限がありません。"), {dbkOk}, dbkOk, 0);
        return false;
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text; only
    // names from SwitchColumn's list get there.
    const QString column = SwitchColumn(FMenu);
    TFDConnection* conn = FDManager()->FindConnection(DMConnectionName());
    try {
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        const int n = conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V").arg(column),
                                    {ckxClssCD->Checked() ? 1 : 0});
        // Exactly one control row must change; any other count is raised as an error before the
        // commit.
        if (n != 1)
            RaiseRowChangedError();
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 0, 0);
        return false;
    }
    // Refreshed only after the commit, so the shared control data does not go on holding the old
    // switch.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // Set before Close, because Execute and ExecuteCR return RetKey as soon as the modal loop
    // ends.
    RetKey = 13;
    Close();
    return true;
}
