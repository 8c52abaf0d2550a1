/*
 * Lets the logged-in user view and change personal settings, which live in two places: the user's
 * row of QB_PSWDMSTR and, for the e-mail choice, the system ini file. execute reads the update
 * right, then FormShow fills the e-mail part from the ini file and FormActivate fills the rest
 * from the database. OK runs Store, which writes the ini value first, then the row in a
 * transaction, and applies the colour last. RetKey carries the outcome back to the caller, and
 * FIsCanUpdate decides whether the window can store or merely show.
 */
#include "slips/QBRCSYSCTRL01.h"

#include "controls/ssCheckBox.h"
#include "controls/ssEditBase.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBSlipDialogHooks.h"

#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>

namespace {

// Section and key are used by both FormShow and Store, so reading and writing stay on the same ini
// entry.
const QString kEstmSection = QStringLiteral("TFMQBIPESTM");
const QString kMailKindKey = QStringLiteral("EMailKind");

// Takes the caption from the string resources and uses Fallback when the resource is empty, so a
// button is not left without text.
QString sysctrl01Res(int Id, const QString& Fallback)
{
    const QString s = LoadStr(Id);
    return s.isEmpty() ? Fallback : s;
}

TssRadioButton* sysctrl01Radio(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int L,
                               int T, int W)
{
    auto* r = new TssRadioButton(Owner, Parent);
    r->SetName(Name);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, 24);
    return r;
}

// The palette colour shows only because autoFillBackground is on; a label otherwise leaves its
// background to the parent.
TLabel* sysctrl01Note(TComponent* Owner, QWidget* Parent, const QString& Text, int L, int T, int W, int H)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Text);
    l->SetBounds(L, T, W, H);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    l->setPalette(p);
    return l;
}

QGroupBox* sysctrl01Group(QWidget* Parent, const QString& Name, const QString& Title, int L, int T, int W, int H)
{
    auto* g = new QGroupBox(Title, Parent);
    g->setObjectName(Name);
    g->setGeometry(L, T, W, H);
    return g;
}

// A double click on the colour panel opens the colour dialog.
class TSysCtrl01DblClick : public QObject {
public:
    // The parent owns the filter. Passing the watched panel as parent makes the filter live
    // exactly as long as the panel.
    TSysCtrl01DblClick(QObject* Parent, std::function<void()> Fn) : QObject(Parent), FFn(std::move(Fn)) {}
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (Event->type() == QEvent::MouseButtonDblClick)
            FFn();
        // Returning false lets the event continue to the watched widget, so its normal mouse
        // handling is kept.
        return false;
    }

private:
    std::function<void()> FFn;
};

} // namespace

void ResetFocusBackColor()
{
    TssUIConfig::GetInstance()->SetActiveEditBackColor(clWindow);
}

TFMQBRCSYSCTRL01::TFMQBRCSYSCTRL01(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks on past the buttons as past the choices; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBRCSYSCTRL01"));
    SetCaption(QStringLiteral("ユーザ別制御情報"));
    SetClientSize(560, 560);

    PnlUserNM = new TPanel(this, this);
    PnlUserNM->SetName(QStringLiteral("PnlUserNM"));
    PnlUserNM->SetBevelOuter(TPanelBevel::bvLowered);
    PnlUserNM->Alignment = TAlignment::taLeftJustify;
    PnlUserNM->SetColor(clWhite);
    PnlUserNM->SetBounds(12, 10, 260, 26);

    grpList = sysctrl01Group(this, QStringLiteral("grpList"), QStringLiteral("得意先・仕入先・商品一覧画面"), 12, 44, 536,
                             136);
    grpEnter = sysctrl01Group(grpList, QStringLiteral("grpEnter"),
                              QStringLiteral("コード欄が空白のときにEnterキーを押した場合"), 10, 22, 516, 52);
    rabSearch = sysctrl01Radio(this, grpEnter, QStringLiteral("rabSearch"), QStringLiteral("条件検索"), 16, 20, 160);
    rabSelect = sysctrl01Radio(this, grpEnter, QStringLiteral("rabSelect"), QStringLiteral("選択終了"), 200, 20, 160);
    grpSelect = sysctrl01Group(grpList, QStringLiteral("grpSelect"),
                               QStringLiteral("選択済みのコードをもう一度選択した場合"), 10, 78, 516, 52);
    rabReselect = sysctrl01Radio(this, grpSelect, QStringLiteral("rabReselect"), QStringLiteral("再選択"), 16, 20, 160);
    rabCancelSelection =
        sysctrl01Radio(this, grpSelect, QStringLiteral("rabCancelSelection"), QStringLiteral("選択取消"), 200, 20, 160);

    grpMail = sysctrl01Group(this, QStringLiteral("grpMail"), QStringLiteral("見積書のＥメール機能の詳細"), 12, 188, 536,
                             220);
    pnlExeMail = new TPanel(this, grpMail);
    pnlExeMail->SetName(QStringLiteral("pnlExeMail"));
    pnlExeMail->SetBevelOuter(TPanelBevel::bvNone);
    pnlExeMail->SetBounds(8, 20, 520, 58);
    pnlSaveMail = new TPanel(this, grpMail);
    pnlSaveMail->SetName(QStringLiteral("pnlSaveMail"));
    pnlSaveMail->SetBevelOuter(TPanelBevel::bvNone);
    pnlSaveMail->SetBounds(8, 80, 520, 134);
    // The two mail choices are one group of radio buttons across the panels.
    rabExeMail = sysctrl01Radio(this, pnlExeMail, QStringLiteral("rabExeMail"),
                                QStringLiteral("直接電子メールソフトを起動"), 8, 2, 400);
    lblExeMail = sysctrl01Note(this, pnlExeMail,
                               QStringLiteral("見積書の内容を本文にした電子メールを、お使いの電子メールソフトで作成します。"), 30,
                               28, 480, 26);
    rabSaveMail = sysctrl01Radio(this, pnlSaveMail, QStringLiteral("rabSaveMail"),
                                 QStringLiteral("一旦ファイルに保存（後でメール送信）"), 8, 2, 400);
    lblSaveMail = sysctrl01Note(this, pnlSaveMail,
                                QStringLiteral("見積書の内容を本文にした電子メールを、指定した場所にファイルとして保存します。"),
                                30, 28, 480, 26);
    grpSaveKind = sysctrl01Group(pnlSaveMail, QStringLiteral("grpSaveKind"), QStringLiteral("保存ファイルの形式"), 30, 58,
                                 480, 70);
    rabSaveTxt = sysctrl01Radio(this, grpSaveKind, QStringLiteral("rabSaveTxt"), QStringLiteral("テキスト形式(*.txt)"),
                                16, 22, 200);
    rabSaveEml =
        sysctrl01Radio(this, grpSaveKind, QStringLiteral("rabSaveEml"), QStringLiteral("EML形式(*.eml)"), 240, 22, 200);
    // Qt makes radio buttons exclusive only among children of one parent, and these two sit on
    // different panels. Automatic exclusion is switched off and the two click handlers do the work
    // instead.
    rabExeMail->setAutoExclusive(false);
    rabSaveMail->setAutoExclusive(false);
    rabExeMail->OnClick = [this](TObject*) {
        // Without automatic exclusion a click on a button already checked would uncheck it, so the
        // handler checks it again before clearing the other one.
        rabExeMail->SetChecked(true);
        rabSaveMail->SetChecked(false);
        MailKindChanged();
    };
    rabSaveMail->OnClick = [this](TObject*) {
        rabSaveMail->SetChecked(true);
        rabExeMail->SetChecked(false);
        MailKindChanged();
    };

    grpColor = sysctrl01Group(this, QStringLiteral("grpColor"), QStringLiteral("入力項目の背景色"), 12, 416, 536, 80);
    chxIsUseFocusBackColor = new TssCheckBox(this, grpColor);
    chxIsUseFocusBackColor->SetName(QStringLiteral("chxIsUseFocusBackColor"));
    chxIsUseFocusBackColor->SetCaption(QStringLiteral("設定する"));
    chxIsUseFocusBackColor->SetBounds(16, 30, 120, 24);
    chxIsUseFocusBackColor->OnClick = [this](TObject*) { ColorCheckChanged(); };
    pnlFocusBackColor = new TPanel(this, grpColor);
    pnlFocusBackColor->SetName(QStringLiteral("pnlFocusBackColor"));
    pnlFocusBackColor->SetBevelOuter(TPanelBevel::bvLowered);
    pnlFocusBackColor->SetBounds(150, 26, 160, 32);
    // The panel stays enabled when the check box is off, so the double click tests the box itself;
    // the button next to it is disabled instead.
    pnlFocusBackColor->installEventFilter(new TSysCtrl01DblClick(pnlFocusBackColor, [this] {
        if (chxIsUseFocusBackColor->Checked())
            ChooseColor();
    }));
    btnFocusBackColor = new TButton(this, grpColor);
    btnFocusBackColor->SetName(QStringLiteral("btnFocusBackColor"));
    btnFocusBackColor->SetBounds(320, 26, 110, 32);
    btnFocusBackColor->OnClick = [this](TObject*) { ChooseColor(); };

    btnOK = new TButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetBounds(170, 512, 100, 34);
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    btnCancel = new TButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetBounds(290, 512, 100, 34);
    // Makes Escape act as a click on this button.
    btnCancel->Cancel = true;
    btnCancel->OnClick = [this](TObject*) {
        RetKey = 0;
        Close();
    };

    DoCreate();
}

TFMQBRCSYSCTRL01::~TFMQBRCSYSCTRL01()
{
    DoDestroy();
}

// The right is read before ShowModal because FormShow and FormActivate lay out the window by it.
// RetKey starts at 0, so closing in any way other than a successful OK returns 0.
Word TFMQBRCSYSCTRL01::execute()
{
    FIsCanUpdate = CanUpdateMenu(FMenuString);
    RetKey = 0;
    ShowModal();
    return RetKey;
}

void TFMQBRCSYSCTRL01::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    SetCaption(QStringLiteral("ユーザ別制御情報"));
    const bool noDirect = IsCloudEdition() || IsMetaFrame();
    if (noDirect) {
        // The direct start is not offered: the save option and its format
        // move up into its place.
        pnlExeMail->SetVisible(false);
        // The save panel moves from 80 up to the top of the hidden panel, which is 20. The other
        // branch sets 80 again, so showing the window repeatedly gives the right layout.
        pnlSaveMail->SetTop(pnlExeMail->Top());
    } else {
        pnlExeMail->SetVisible(true);
        pnlSaveMail->SetTop(80);
    }
    // The ini values are "1" for the direct start, "2" for a saved eml file and "3" for a saved
    // txt file. An empty entry counts as "1"; any other unknown value ends up as the eml choice.
    QString kind = ReadSystemIni(kEstmSection, kMailKindKey).trimmed();
    if (kind.isEmpty())
        kind = QStringLiteral("1");
    // A stored "1" cannot be offered here and is shown as "2". If the user then presses OK with
    // e-mail in use, "2" is what gets written.
    if (noDirect && kind == QLatin1String("1"))
        kind = QStringLiteral("2");
    rabExeMail->SetChecked(kind == QLatin1String("1"));
    rabSaveMail->SetChecked(kind != QLatin1String("1"));
    rabSaveTxt->SetChecked(kind == QLatin1String("3"));
    rabSaveEml->SetChecked(kind != QLatin1String("3"));
    // Called directly so that the format group matches the buttons just set, without relying on a
    // click event.
    MailKindChanged();
    // Without DMQB_MASTER e-mail counts as usable. When it is not, both panels are disabled and
    // Store leaves the ini entry alone.
    FIsUseEMail = DMQB_MASTER ? DMQB_MASTER->GetIsUseEMail(TLK_EXEINFO.UserID) : true;
    pnlExeMail->SetEnabled(FIsUseEMail);
    pnlSaveMail->SetEnabled(FIsUseEMail);

    if (FIsCanUpdate) {
        btnOK->SetVisible(true);
        btnOK->SetCaption(sysctrl01Res(920, QStringLiteral("ＯＫ")));
        btnCancel->SetCaption(sysctrl01Res(921, QStringLiteral("ｷｬﾝｾﾙ")));
    } else {
        // Without the update right there is nothing to store, so OK disappears and the remaining
        // button gets a closing caption.
        btnOK->SetVisible(false);
        btnCancel->SetCaption(sysctrl01Res(949, QStringLiteral("確認終了")));
    }
    btnFocusBackColor->SetCaption(sysctrl01Res(992, QStringLiteral("色選択")));
    PnlUserNM->SetCaption(QStringLiteral(" ") + TLK_EXEINFO.UserID);
}

// Reads the user's row each time the window is activated and overwrites the choices shown. The
// defaults stay in force when there is no connection, no row or a failed read.
void TFMQBRCSYSCTRL01::FormActivate(TObject* Sender)
{
    TFMWGPR_031::FormActivate(Sender);
    int enter = 0;
    int select = 0;
    int useColor = 0;
    int color = static_cast<int>(clWhite);
    try {
        if (TFDConnection* conn = QBSlipDialogConnection()) {
            TFDQuery q;
            q.Connection = conn;
            q.SQL->SetText(QStringLiteral("SELECT KND_ITIRAN_ENTER , KND_ITIRAN_SELECT , IS_USE_FOCUS_BACKCOLOR , "
                                          "FOCUS_BACKCOLOR FROM QB_PSWDMSTR WHERE USER_ID = :PRM_ID"));
            q.ParamByName(QStringLiteral("PRM_ID"))->SetValue(TLK_EXEINFO.UserID);
            q.Open();
            if (!q.Eof()) {
                enter = q.FieldByName(QStringLiteral("KND_ITIRAN_ENTER"))->GetAsInteger();
                select = q.FieldByName(QStringLiteral("KND_ITIRAN_SELECT"))->GetAsInteger();
                useColor = q.FieldByName(QStringLiteral("IS_USE_FOCUS_BACKCOLOR"))->GetAsInteger();
                color = q.FieldByName(QStringLiteral("FOCUS_BACKCOLOR"))->GetAsInteger();
            }
            q.Close();
        }
    } catch (const std::exception& E) {
        ShowStoreError(this, nullptr, E, 0, 0);
    }
    // Each pair is set from one test, so exactly one button is checked even for unexpected values:
    // an enter value of 0 selects rabSearch, a select value of 0 selects rabReselect.
    rabSelect->SetChecked(enter == 1);
    rabSearch->SetChecked(enter != 1);
    rabCancelSelection->SetChecked(select == 2);
    rabReselect->SetChecked(select != 2);
    chxIsUseFocusBackColor->SetChecked(useColor == 1);
    btnFocusBackColor->SetEnabled(useColor == 1);
    pnlFocusBackColor->SetColor(static_cast<TColor>(color));
    if (!FIsCanUpdate) {
        grpList->setEnabled(false);
        grpMail->setEnabled(false);
        // The radio buttons lie in the group just disabled and cannot take the focus, so it goes
        // to the closing button.
        btnCancel->SetFocus();
    } else if (enter == 1) {
        rabSelect->SetFocus();
    } else {
        rabSearch->SetFocus();
    }
}

// The reverse of the reading in FormShow: save with txt gives "3", save with eml gives "2", and
// the direct start gives "1" whatever the format buttons say.
QString TFMQBRCSYSCTRL01::MailKind() const
{
    if (rabSaveMail->Checked())
        return rabSaveTxt->Checked() ? QStringLiteral("3") : QStringLiteral("2");
    return QStringLiteral("1");
}

void TFMQBRCSYSCTRL01::MailKindChanged()
{
    // The file format matters only when the mail is saved, so its group follows rabSaveMail.
    grpSaveKind->setEnabled(rabSaveMail->Checked());
}

void TFMQBRCSYSCTRL01::ColorCheckChanged()
{
    btnFocusBackColor->SetEnabled(chxIsUseFocusBackColor->Checked());
}

void TFMQBRCSYSCTRL01::ChooseColor()
{
    // c starts as the panel's colour and is the preselection in the dialog. A cancelled dialog
    // leaves the panel unchanged, and nothing is stored before OK.
    TColor c = pnlFocusBackColor->Color();
    bool chosen = false;
    // A hook, when installed, replaces the Qt dialog. It may change c, but its result decides
    // whether c is used.
    if (QBSlipDialogHooks().ChooseColor) {
        chosen = QBSlipDialogHooks().ChooseColor(this, c);
    } else {
        const QColor q = QColorDialog::getColor(ColorToQColor(c), this, QStringLiteral("色の設定"));
        chosen = q.isValid();
        if (chosen)
            c = QColorToColor(q);
    }
    if (chosen)
        pnlFocusBackColor->SetColor(c);
}

// Works in a fixed order: ini entry, database row, colour in use. Each failure returns false
// before the later steps, so a colour that could not be stored is not applied.
bool TFMQBRCSYSCTRL01::Store()
{
    if (!FIsCanUpdate)
        return false;
    // Stored as 1 for rabSelect and 2 for rabSearch, then 1 for rabReselect and 2 for
    // rabCancelSelection. FormActivate tests the same numbers, so both places have to change
    // together.
    const int enter = rabSelect->Checked() ? 1 : 2;
    const int select = rabReselect->Checked() ? 1 : 2;
    const bool useColor = chxIsUseFocusBackColor->Checked();
    const int color = static_cast<int>(pnlFocusBackColor->Color());
    // The e-mail choice is this PC's setting, written before the user's row
    // and kept when that store fails.
    if (FIsUseEMail) {
        QString error;
        // The text in error is shown when the writer supplied one, else a general message.
        // Returning here leaves the database untouched.
        if (!TryWriteSystemIni(kEstmSection, kMailKindKey, MailKind(), &error)) {
            ErrorMessage(error.isEmpty() ? QStringLiteral("設定ファイルに書き込めませんでした。") : error);
            return false;
        }
    }
    TFDConnection* conn = QBSlipDialogConnection();
    try {
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        const QString sql = QStringLiteral(
            "UPDATE QB_PSWDMSTR SET KND_ITIRAN_ENTER = :PRM_MODE , KND_ITIRAN_SELECT = :PRM_SAMECODESELECT , "
            "IS_USE_FOCUS_BACKCOLOR = :PRM_IS_USE_FOCUS_BACKCOLOR , FOCUS_BACKCOLOR = :PRM_FOCUS_BACKCOLOR "
            "WHERE USER_ID = :PRM_ID");
        // The user's row must be there: a missing row is no stored setting.
        if (conn->ExecSQL(sql, {enter, select, useColor ? 1 : 0, color, TLK_EXEINFO.UserID}) != 1)
            RaiseRowChangedError(sql);
        // Logged after the row was updated and before the commit; an exception from either step
        // skips the commit.
        QBSlipDialogWriteLog(FMenuString, Caption());
        conn->Commit();
    } catch (const std::exception& E) {
        ShowStoreError(this, conn, E, 483, 484);
        return false;
    }
    // Only a stored setting changes the colour in use.
    if (useColor)
        TssUIConfig::GetInstance()->SetActiveEditBackColor(static_cast<TColor>(color));
    else
        ResetFocusBackColor();
    return true;
}

void TFMQBRCSYSCTRL01::OkClick()
{
    // A failed store keeps the window open with the choices as they are, so the user can try
    // again.
    if (!Store())
        return;
    RetKey = 13;
    Close();
}

void TFMQBRCSYSCTRL01::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // F1 walks back one field. Key is set to 0 and the base class is not called, so F1 has no
    // second effect there.
    if (Key == VK_F1 && Shift.Empty()) {
        QWidget* f = focusWidget();
        Key = 0;
        // Recorded before MoveField, so the move already finds F1 as the last key.
        FLastKey = VK_F1;
        // Not back from the first radio pair.
        if (f != rabSearch && f != rabSelect)
            MoveField(false);
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
