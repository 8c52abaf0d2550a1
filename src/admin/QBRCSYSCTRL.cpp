/*
 * Builds and runs a three-sheet settings window over a single row of QB_CTRLINFO. The constructor
 * creates the controls, LoadCtrlInfo copies the row into them and keeps a snapshot of their values
 * in FShown, and SaveCtrlInfo writes them back together with the tables and the settings file that
 * depend on them. F4 stores directly, while F10, the user settings and printing go through
 * AskAndSave, which offers to store when the controls differ from the snapshot. FIsCanUpdate gates
 * every store, and the menu id has to be set before Execute because the update right is looked up
 * from it. Enter, F1 and F6 move the focus within and between the sheets by following Qt's focus
 * chain.
 */
#include "admin/QBRCSYSCTRL.h"

#include "admin/QBDMInternalControl.h"
#include "admin/QBPRSYSCTRL.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "shell/QBDBErrors.h"
#include "core/QBMasterRecords.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QGroupBox>
#include <QPointer>
#include <memory>
#include <vector>

namespace {

// Process kind of the operation log: a master or setting changed.
constexpr int rcsysctrlLogKindSetting = 7;

// The position in this list is the stored number of decimals: index 0 is none and index 2 is two
// digits. LoadCtrlInfo and SaveCtrlInfo use the combo's index as the value, so the order must not
// change.
const char16_t* const rcsysctrlKetaItems[] = {u"小数なし", u"１桁", u"２桁", u"３桁", u"４桁"};

// The group belongs to its Qt parent, which deletes it. Besides framing, a group serves as the
// parent that makes the radio buttons in it one exclusive choice.
QGroupBox* rcsysctrlGroup(QWidget* Parent, const QString& Name, const QString& Title, int L, int T, int W, int H)
{
    auto* g = new QGroupBox(Title, Parent);
    g->setObjectName(Name);
    g->setGeometry(L, T, W, H);
    return g;
}

// Parent decides which buttons exclude each other: Qt's auto-exclusive radio buttons form one
// choice per parent widget. Two independent choices therefore need two parents, even inside one
// visible frame.
TssRadioButton* rcsysctrlRadio(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int L,
                               int T, int W)
{
    auto* r = new TssRadioButton(Owner, Parent);
    r->SetName(Name);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, 22);
    return r;
}

TssCheckBox* rcsysctrlCheck(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int L,
                            int T, int W)
{
    auto* c = new TssCheckBox(Owner, Parent);
    c->SetName(Name);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 22);
    return c;
}

TLabel* rcsysctrlLabel(TComponent* Owner, QWidget* Parent, const QString& Name, const QString& Caption, int L, int T,
                       int W, int H)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetName(Name);
    // The form's notes break lines with a lone CR.
    QString text = Caption;
    // The CR LF pair is replaced before the lone CR; in the other order each pair would turn into
    // two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    l->SetCaption(text);
    l->SetBounds(L, T, W, H);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The style is a pure drop-down list, so the index is either a list position or -1 for no choice.
// Both the load and the store have to deal with the -1.
TssComboBox* rcsysctrlKetaCombo(TComponent* Owner, QWidget* Parent, const QString& Name, int L, int T)
{
    auto* c = new TssComboBox(Owner, Parent);
    c->SetName(Name);
    c->SetStyle(csDropDownList);
    QStringList items;
    for (const char16_t* s : rcsysctrlKetaItems)
        items << QString::fromUtf16(s);
    c->SetItems(items);
    c->SetBounds(L, T, 110, 24);
    return c;
}

// Reads a fixed-size character array that need not end in a zero: the scan stops at the first zero
// or after Size characters. With Size 13, a text of 13 characters without a terminator is taken
// whole and nothing behind the array is read.
QString rcsysctrlFixed(const char16_t* Text, int Size)
{
    int n = 0;
    while (n < Size && Text[n] != 0)
        ++n;
    return QString::fromUtf16(Text, n);
}

int rcsysctrlFlag(bool Value) { return Value ? 1 : 0; }

// Looked up at each store instead of being kept in a member. The result can be null, which
// SaveCtrlInfo tests before it uses the connection.
TFDConnection* rcsysctrlConnection() { return FDManager()->FindConnection(DMConnectionName()); }

} // namespace

// ---------------------------------------------------------------------------

TFMQBRCSYSCTRL::TFMQBRCSYSCTRL(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCSYSCTRL"));
    SetCaption(QStringLiteral("システム制御情報"));
    // A settings window of its own, opened over the menu: in the middle of
    // the screen, as the program's other windows of this kind.
    Position = TPosition::poScreenCenter;

    pgcALL = new TssPageControl(this, this);
    pgcALL->SetName(QStringLiteral("pgcALL"));
    pgcALL->SetBounds(6, 78, 1004, 556);
    // Sheets are appended in the order of these calls. That order matters later: Enter on the last
    // control stores only on the sheet with the highest index, and F6 steps through the sheets by
    // index.
    auto sheet = [this](const QString& Name, const QString& Caption) {
        auto* s = new TssTabSheet(this, pgcALL);
        s->SetName(Name);
        s->SetPageControl(pgcALL);
        s->SetCaption(Caption);
        return s;
    };
    tbs1 = sheet(QStringLiteral("tbs1"), QStringLiteral("システム制御情報１"));
    tbs2 = sheet(QStringLiteral("tbs2"), QStringLiteral("システム制御情報２"));
    tbs3 = sheet(QStringLiteral("tbs3"), QStringLiteral("システム制御情報３"));

    // ---- sheet 1: estimates and slips ----
    gbxEstm = rcsysctrlGroup(tbs1, QStringLiteral("gbxEstm"), QStringLiteral("見積書入力時の設定"), 8, 6, 480, 84);
    // Created without a text: this caption, that of lblYuk and those of rabEstmOTLN4 to
    // rabEstmOTLN7 come from the estimate titles, which LoadCtrlInfo reads anew each time.
    lblHik = rcsysctrlLabel(this, gbxEstm, QStringLiteral("lblHik"), QString(), 12, 26, 150, 22);
    // A flat group without a title that only separates the pairs. If rbtnHik1/2 and rbtnYuk1/2
    // were direct children of gbxEstm, all four would exclude each other and only one of the two
    // settings could show a choice.
    pnlHik = rcsysctrlGroup(gbxEstm, QStringLiteral("pnlHik"), QString(), 170, 20, 300, 28);
    pnlHik->setFlat(true);
    rbtnHik1 = rcsysctrlRadio(this, pnlHik, QStringLiteral("rbtnHik1"), QStringLiteral("数値入力"), 4, 3, 120);
    rbtnHik2 = rcsysctrlRadio(this, pnlHik, QStringLiteral("rbtnHik2"), QStringLiteral("文字列入力"), 140, 3, 140);
    lblYuk = rcsysctrlLabel(this, gbxEstm, QStringLiteral("lblYuk"), QString(), 12, 54, 150, 22);
    pnlYuk = rcsysctrlGroup(gbxEstm, QStringLiteral("pnlYuk"), QString(), 170, 48, 300, 28);
    pnlYuk->setFlat(true);
    rbtnYuk1 = rcsysctrlRadio(this, pnlYuk, QStringLiteral("rbtnYuk1"), QStringLiteral("数値入力"), 4, 3, 120);
    rbtnYuk2 = rcsysctrlRadio(this, pnlYuk, QStringLiteral("rbtnYuk2"), QStringLiteral("文字列入力"), 140, 3, 140);

    gbxEstmNo = rcsysctrlGroup(tbs1, QStringLiteral("gbxEstmNo"), QStringLiteral("見積書番号の入力"), 8, 94, 480, 92);
    radEstmNo1 = rcsysctrlRadio(this, gbxEstmNo, QStringLiteral("radEstmNo1"), QStringLiteral("システムで自動付番する"), 12, 20, 440);
    radEstmNo2 = rcsysctrlRadio(this, gbxEstmNo, QStringLiteral("radEstmNo2"),
                                QStringLiteral("入力担当(ユーザ)ごとに自動付番する"), 12, 42, 440);
    radEstmNo3 = rcsysctrlRadio(this, gbxEstmNo, QStringLiteral("radEstmNo3"), QStringLiteral("自動付番しない"), 12, 64, 440);

    gbxSlip = rcsysctrlGroup(tbs1, QStringLiteral("gbxSlip"), QStringLiteral("伝票入力時の設定"), 8, 190, 480, 92);
    ckx1 = rcsysctrlCheck(this, gbxSlip, QStringLiteral("ckx1"), QStringLiteral("商品履歴タブを表示する"), 12, 20, 440);
    ckxSameGoods = rcsysctrlCheck(this, gbxSlip, QStringLiteral("ckxSameGoods"), QStringLiteral("同一商品選択時に警告する"), 12, 42, 440);
    ckxInpBaraSu = rcsysctrlCheck(this, gbxSlip, QStringLiteral("ckxInpBaraSu"), QStringLiteral("数量内訳でバラ数を入力する"), 12, 64, 440);

    gbxDen = rcsysctrlGroup(tbs1, QStringLiteral("gbxDen"), QStringLiteral("伝票番号の入力"), 8, 286, 480, 92);
    rbtnDen1 = rcsysctrlRadio(this, gbxDen, QStringLiteral("rbtnDen1"), QStringLiteral("システムで自動付番する"), 12, 20, 440);
    rbtnDen2 = rcsysctrlRadio(this, gbxDen, QStringLiteral("rbtnDen2"), QStringLiteral("入力担当(ユーザ)ごとに自動付番する"), 12, 42, 440);
    rbtnDen3 = rcsysctrlRadio(this, gbxDen, QStringLiteral("rbtnDen3"), QStringLiteral("自動付番しない"), 12, 64, 440);

    gbxChk = rcsysctrlGroup(tbs1, QStringLiteral("gbxChk"), QStringLiteral("伝票入力時の商品情報チェック"), 8, 382, 480, 128);
    ckxIsChkTradeSeq = rcsysctrlCheck(this, gbxChk, QStringLiteral("ckxIsChkTradeSeq"), QStringLiteral("取引区分"), 12, 20, 140);
    ckxIsChkKndKazei = rcsysctrlCheck(this, gbxChk, QStringLiteral("ckxIsChkKndKazei"), QStringLiteral("課税区分"), 170, 20, 140);
    lblChkNote = rcsysctrlLabel(this, gbxChk, QStringLiteral("lblChkNote"),
                                QStringLiteral("上記項目が、商品マスタで登録した区分と\r異なる場合に確認メッセージを表示します。\r"
                                               "ただし、取引区分の「返品」は除きます。"),
                                12, 48, 460, 72);

    gbxMsg = rcsysctrlGroup(tbs1, QStringLiteral("gbxMsg"), QStringLiteral("掛売上伝票入力時のメッセージ"), 496, 6, 500, 70);
    ckx2 = rcsysctrlCheck(this, gbxMsg, QStringLiteral("ckx2"), QStringLiteral("与信限度額を超過した場合に警告する"), 12, 20, 470);
    ckx3 = rcsysctrlCheck(this, gbxMsg, QStringLiteral("ckx3"), QStringLiteral("売掛金の回収が滞留している場合に警告する"), 12, 42, 470);

    gbxEstmOTLN = rcsysctrlGroup(tbs1, QStringLiteral("gbxEstmOTLN"), QStringLiteral("見積書から複写時の伝票摘要の初期値"), 496, 80,
                                 500, 120);
    rabEstmOTLN1 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN1"), QStringLiteral("見積書番号"), 12, 20, 150);
    rabEstmOTLN2 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN2"), QStringLiteral("先方担当者氏名"), 170, 20, 160);
    rabEstmOTLN3 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN3"), QStringLiteral("見積件名"), 340, 20, 150);
    rabEstmOTLN4 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN4"), QString(), 12, 44, 150);
    rabEstmOTLN5 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN5"), QString(), 170, 44, 160);
    rabEstmOTLN6 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN6"), QString(), 340, 44, 150);
    rabEstmOTLN7 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN7"), QString(), 12, 68, 150);
    rabEstmOTLN8 = rcsysctrlRadio(this, gbxEstmOTLN, QStringLiteral("rabEstmOTLN8"), QStringLiteral("なし"), 170, 68, 160);

    gbxEstmEMail = rcsysctrlGroup(tbs1, QStringLiteral("gbxEstmEMail"), QStringLiteral("見積書のＥメール機能の利用設定"), 496, 204,
                                  500, 100);
    rabEstmEMail1 = rcsysctrlRadio(this, gbxEstmEMail, QStringLiteral("rabEstmEMail1"), QStringLiteral("利用する"), 12, 20, 140);
    rabEstmEMail2 = rcsysctrlRadio(this, gbxEstmEMail, QStringLiteral("rabEstmEMail2"), QStringLiteral("利用しない"), 170, 20, 140);
    lblEMailNote = rcsysctrlLabel(this, gbxEstmEMail, QStringLiteral("lblEMailNote"),
                                  QStringLiteral("利用する場合、「ユーザ設定」ボタンをクリックして\r詳細を設定します。"), 12, 48,
                                  470, 44);

    // ---- sheet 2: decimals, unit-price tax, prices, offsetting, separator ----
    gbxKeta = rcsysctrlGroup(tbs2, QStringLiteral("gbxKeta"), QStringLiteral("通常商品の小数点以下の表示桁数"), 8, 6, 480, 200);
    rcsysctrlLabel(this, gbxKeta, QStringLiteral("lblSiire"), QStringLiteral("仕入取引"), 12, 24, 100, 22);
    rcsysctrlLabel(this, gbxKeta, QStringLiteral("lblCbx1"), QStringLiteral("単価"), 120, 24, 50, 22);
    cbx1 = rcsysctrlKetaCombo(this, gbxKeta, QStringLiteral("cbx1"), 170, 22);
    rcsysctrlLabel(this, gbxKeta, QStringLiteral("lblCbx2"), QStringLiteral("数量"), 300, 24, 50, 22);
    cbx2 = rcsysctrlKetaCombo(this, gbxKeta, QStringLiteral("cbx2"), 350, 22);
    rcsysctrlLabel(this, gbxKeta, QStringLiteral("lblUriage"), QStringLiteral("売上取引"), 12, 56, 100, 22);
    rcsysctrlLabel(this, gbxKeta, QStringLiteral("lblCbx3"), QStringLiteral("単価"), 120, 56, 50, 22);
    cbx3 = rcsysctrlKetaCombo(this, gbxKeta, QStringLiteral("cbx3"), 170, 54);
    rcsysctrlLabel(this, gbxKeta, QStringLiteral("lblCbx4"), QStringLiteral("数量"), 300, 56, 50, 22);
    cbx4 = rcsysctrlKetaCombo(this, gbxKeta, QStringLiteral("cbx4"), 350, 54);
    lblKetaNote = rcsysctrlLabel(this, gbxKeta, QStringLiteral("lblKetaNote"),
                                 QStringLiteral("当設定は、数量・単価を帳表などに表示する際の\r標準の桁数を指定するものです。\r"
                                                "入力時の桁数は、商品情報の登録画面で指定して\rください。"),
                                 12, 90, 460, 100);

    gbxTanka = rcsysctrlGroup(tbs2, QStringLiteral("gbxTanka"), QStringLiteral("商品単価入力時の消費税等の計算方法"), 8, 210, 480,
                              110);
    rbTanka_nasi = rcsysctrlRadio(this, gbxTanka, QStringLiteral("rbTanka_nasi"),
                                  QStringLiteral("小数なし（小数点第１位を四捨五入）"), 12, 20, 460);
    rbTanka_ari = rcsysctrlRadio(this, gbxTanka, QStringLiteral("rbTanka_ari"),
                                 QStringLiteral("小数あり（小数点以下桁数まで計算する）"), 12, 44, 460);
    lblTankaNote = rcsysctrlLabel(this, gbxTanka, QStringLiteral("lblTankaNote"), QString(), 12, 74, 460, 26);
    // Listening to one button of the pair is enough, because choosing the other one unchecks this
    // one and so toggles it as well. The label the handler writes to already exists at this point.
    connect(rbTanka_nasi, &QRadioButton::toggled, this, [this] { SetTankaNote(); });

    gbxCstmPrc = rcsysctrlGroup(tbs2, QStringLiteral("gbxCstmPrc"), QStringLiteral("見積書・売上伝票入力時の設定"), 496, 6, 500, 120);
    rcsysctrlLabel(this, gbxCstmPrc, QStringLiteral("lblCstmPrc"), QStringLiteral("得意先別商品単価"), 12, 22, 300, 20);
    ckx4 = rcsysctrlCheck(this, gbxCstmPrc, QStringLiteral("ckx4"), QStringLiteral("入力時に初期表示する"), 24, 42, 460);
    ckx5 = rcsysctrlCheck(this, gbxCstmPrc, QStringLiteral("ckx5"), QStringLiteral("入力時に自動更新する（売上伝票のみ）"), 24, 64, 460);
    ckxIsAutoPrcList4Goods = rcsysctrlCheck(this, gbxCstmPrc, QStringLiteral("ckxIsAutoPrcList4Goods"),
                                            QStringLiteral("入力時に特別単価一覧を自動表示する"), 12, 90, 470);

    gbxSosai = rcsysctrlGroup(tbs2, QStringLiteral("gbxSosai"), QStringLiteral("入金・支払の相殺伝票"), 496, 130, 500, 52);
    ckx6 = rcsysctrlCheck(this, gbxSosai, QStringLiteral("ckx6"), QStringLiteral("売掛・買掛金相殺の伝票を同時に作成する"), 12, 22, 470);

    gbxKugiri = rcsysctrlGroup(tbs2, QStringLiteral("gbxKugiri"), QStringLiteral("自社銀行口座の区切り文字"), 496, 186, 500, 150);
    rcsysctrlLabel(this, gbxKugiri, QStringLiteral("lblKugiri1"), QStringLiteral("銀行名　　"), 12, 26, 80, 22);
    edtKugiri = new TssEdit(this, gbxKugiri);
    edtKugiri->SetName(QStringLiteral("edtKugiri"));
    edtKugiri->SetInputMode(imX_Konzai);
    edtKugiri->SetMaxLength(2);
    edtKugiri->SetBounds(92, 22, 40, 26);
    rcsysctrlLabel(this, gbxKugiri, QStringLiteral("lblKugiri2"), QStringLiteral(" 支店名"), 136, 26, 80, 22);
    lblKugiriNote = rcsysctrlLabel(this, gbxKugiri, QStringLiteral("lblKugiriNote"),
                                   QStringLiteral("自社銀行口座の「銀行名」と「支店名」の間に表示\rする文字を入力してください。\r"
                                                  "請求書および見積書(ｶｽﾀﾏｲｽﾞﾌｫｰﾑ)にも設定した区\r切り文字が印刷されます。"),
                                   12, 56, 480, 88);

    // ---- sheet 3: stock quantities and printing ----
    gbxNyuSyu = rcsysctrlGroup(tbs3, QStringLiteral("gbxNyuSyu"), QStringLiteral("在庫一覧表等の出庫数量、入庫数量の計算方法"), 8, 6,
                               988, 170);
    rabSubtraction = rcsysctrlRadio(this, gbxNyuSyu, QStringLiteral("rabSubtraction"),
                                    QStringLiteral("出庫数量 = 売上数量 - 売上返品数量 + 得意先への出庫数量 - 得意先からの出庫返品数量\n"
                                                   "入庫数量 = 仕入数量 - 仕入返品数量 + 仕入先からの入庫数量 - 仕入先への入庫返品数量"),
                                    12, 20, 960);
    // The helper gives a radio button a height of 22, one line of text. These captions hold two
    // lines, so the bounds are set again with twice the height; rabAdd needs the same.
    rabSubtraction->SetBounds(12, 20, 960, 44);
    rabAdd = rcsysctrlRadio(this, gbxNyuSyu, QStringLiteral("rabAdd"),
                            QStringLiteral("出庫数量 = 売上数量 + 仕入返品数量 + 得意先への出庫数量 + 仕入先への入庫返品数量\n"
                                           "入庫数量 = 仕入数量 + 売上返品数量 + 仕入先からの入庫数量 + 得意先からの出庫返品数量"),
                            12, 68, 960);
    rabAdd->SetBounds(12, 68, 960, 44);
    lblNyuSyuNote = rcsysctrlLabel(this, gbxNyuSyu, QStringLiteral("lblNyuSyuNote"), QString(), 12, 118, 960, 44);
    connect(rabSubtraction, &QRadioButton::toggled, this, [this] { SetNyuSyuNote(); });

    gbxInkan = rcsysctrlGroup(tbs3, QStringLiteral("gbxInkan"), QStringLiteral("管理帳表"), 8, 182, 480, 52);
    ckx7 = rcsysctrlCheck(this, gbxInkan, QStringLiteral("ckx7"), QStringLiteral("印鑑欄を印刷する"), 12, 22, 300);
    gbxInkanTitle = rcsysctrlGroup(tbs3, QStringLiteral("gbxInkanTitle"), QStringLiteral("印鑑欄の見出し"), 8, 238, 480, 56);
    // L is the left edge of the label; the edit starts 34 further right, where the label ends. The
    // label's object name is the edit's name with "lbl" in front.
    auto inkan = [this](const QString& Name, const QString& Caption, int L) {
        rcsysctrlLabel(this, gbxInkanTitle, QStringLiteral("lbl") + Name, Caption, L, 26, 34, 22);
        auto* e = new TssEdit(this, gbxInkanTitle);
        e->SetName(Name);
        e->SetInputMode(imX_Konzai);
        e->SetMaxLength(6);
        e->SetBounds(L + 34, 22, 104, 26);
        return e;
    };
    edt1 = inkan(QStringLiteral("edt1"), QStringLiteral("左："), 12);
    edt2 = inkan(QStringLiteral("edt2"), QStringLiteral("中："), 166);
    edt3 = inkan(QStringLiteral("edt3"), QStringLiteral("右："), 320);
    gbxSize = rcsysctrlGroup(tbs3, QStringLiteral("gbxSize"), QStringLiteral("帳表サイズ"), 8, 298, 480, 52);
    rabA4 = rcsysctrlRadio(this, gbxSize, QStringLiteral("rabA4"), QStringLiteral("Ａ４"), 12, 22, 100);
    rabB4 = rcsysctrlRadio(this, gbxSize, QStringLiteral("rabB4"), QStringLiteral("Ｂ４"), 140, 22, 100);
    cbxfooter = rcsysctrlCheck(this, tbs3, QStringLiteral("cbxfooter"), QStringLiteral("A4横・B4横帳表のﾌｯﾀｰ部に商号を印刷する"), 16, 358,
                               470);
    lblFooterNote = rcsysctrlLabel(this, tbs3, QStringLiteral("lblFooterNote"),
                                   QStringLiteral("商号を印刷する場合、脚注は印刷されません。"), 36, 382, 450, 22);

    // What the company uses: each choice a pair of its own.
    auto pair = [this](QWidget* Parent, const QString& Name, const QString& Yes, const QString& No, int L, int T,
                       TssRadioButton*& First, TssRadioButton*& Second) {
        // Each pair gets a flat, untitled group as its parent, so that several pairs can stand in
        // gbxDaityo without excluding one another. The missing title also matters for the guides
        // set below, which skip untitled groups and take the title of the frame around them.
        QGroupBox* p = rcsysctrlGroup(Parent, QStringLiteral("pnl") + Name, QString(), L, T, 270, 26);
        p->setFlat(true);
        First = rcsysctrlRadio(this, p, QStringLiteral("rab") + Name + QLatin1Char('1'), Yes, 4, 2, 120);
        Second = rcsysctrlRadio(this, p, QStringLiteral("rab") + Name + QLatin1Char('2'), No, 134, 2, 130);
        return p;
    };
    const QString set = QStringLiteral("設定する");
    const QString notSet = QStringLiteral("設定しない");
    gbxDaityo = rcsysctrlGroup(tbs3, QStringLiteral("gbxDaityo"), QStringLiteral("台帳の設定"), 496, 182, 500, 184);
    // Captures by reference, which is sound only because the lambda is used within this
    // constructor. The label and both buttons are handed back through reference parameters into
    // the members.
    auto row = [&](const QString& Name, const QString& Caption, int T, TLabel*& Label, TssRadioButton*& First,
                   TssRadioButton*& Second) {
        Label = rcsysctrlLabel(this, gbxDaityo, QStringLiteral("lbl") + Name, Caption, 12, T + 4, 150, 22);
        return pair(gbxDaityo, Name, set, notSet, 170, T, First, Second);
    };
    pnlClass = row(QStringLiteral("Class"), QStringLiteral("部門"), 20, lblClass, rabClass1, rabClass2);
    pnlCat = row(QStringLiteral("Cat"), QStringLiteral("取引先分類"), 46, lblCat, rabCat1, rabCat2);
    lblCatNM = rcsysctrlLabel(this, gbxDaityo, QStringLiteral("lblCatNM"), QStringLiteral("得意先分類台帳名"), 12, 76, 150, 22);
    edtCatNM = new TssEdit(this, gbxDaityo);
    edtCatNM->SetName(QStringLiteral("edtCatNM"));
    edtCatNM->SetInputMode(imX_Konzai);
    edtCatNM->SetMaxLength(6);
    edtCatNM->SetBounds(174, 72, 120, 26);
    pnlTanto = row(QStringLiteral("Tanto"), QStringLiteral("担当者"), 100, lblTanto, rabTanto1, rabTanto2);
    pnlGoodsGroup = row(QStringLiteral("GoodsGroup"), QStringLiteral("商品組"), 126, lblGoodsGroup, rabGoodsGroup1,
                        rabGoodsGroup2);
    pnlStock = row(QStringLiteral("Stock"), QStringLiteral("倉庫"), 152, lblStock, rabStock1, rabStock2);
    const QString use = QStringLiteral("利用する");
    const QString notUse = QStringLiteral("利用しない");
    gbxImportTrd = rcsysctrlGroup(tbs3, QStringLiteral("gbxImportTrd"), QStringLiteral("他社ｼｽﾃﾑからの取引ﾃﾞｰﾀの読み込み"), 496,
                                  370, 500, 50);
    pair(gbxImportTrd, QStringLiteral("ImportTrd"), use, notUse, 12, 20, rabImportTrd1, rabImportTrd2);
    // The kinds of trade data read, and the import's other settings, are
    // chosen here, where the import is set up.
    btnImportTrd = new TssButton(this, gbxImportTrd);
    btnImportTrd->SetName(QStringLiteral("btnImportTrd"));
    btnImportTrd->SetCaption(QStringLiteral("詳細設定"));
    btnImportTrd->SetBounds(300, 18, 104, 28);
    btnImportTrd->OnClick = [this](TObject*) { btnImportTrdClick(); };
    gbxFB = rcsysctrlGroup(tbs3, QStringLiteral("gbxFB"), QStringLiteral("総合振込"), 496, 422, 500, 50);
    pair(gbxFB, QStringLiteral("FB"), use, notUse, 12, 20, rabFB1, rabFB2);
    gbxKndInp = rcsysctrlGroup(tbs3, QStringLiteral("gbxKndInp"), QStringLiteral("データの入力方法"), 496, 474, 500, 54);
    // The three entries stand for the stored values 1 to 3, so the combo's index is one less than
    // the value. LoadCtrlInfo subtracts the one and SaveCtrlInfo adds it again.
    auto inp = [this](const QString& Name, const QString& Caption, int L) {
        rcsysctrlLabel(this, gbxKndInp, QStringLiteral("lbl") + Name, Caption, L, 24, 80, 22);
        auto* c = new TssComboBox(this, gbxKndInp);
        c->SetName(QStringLiteral("cbx") + Name);
        c->SetStyle(csDropDownList);
        c->SetItems({QStringLiteral("商品明細入力"), QStringLiteral("合計入力"), QStringLiteral("入力しない")});
        c->SetBounds(L + 82, 20, 140, 24);
        return c;
    };
    cbxKndInpUR = inp(QStringLiteral("KndInpUR"), QStringLiteral("売上データ"), 12);
    cbxKndInpSI = inp(QStringLiteral("KndInpSI"), QStringLiteral("仕入データ"), 250);

    // Every input control shows its guide and remembers an edit's text.
    const std::vector<QWidget*> inputs{rbtnHik1, rbtnHik2, rbtnYuk1, rbtnYuk2, radEstmNo1, radEstmNo2, radEstmNo3, ckx1,
                                       ckxSameGoods, ckxInpBaraSu, rbtnDen1, rbtnDen2, rbtnDen3, ckxIsChkTradeSeq,
                                       ckxIsChkKndKazei, ckx2, ckx3, rabEstmOTLN1, rabEstmOTLN2, rabEstmOTLN3,
                                       rabEstmOTLN4, rabEstmOTLN5, rabEstmOTLN6, rabEstmOTLN7, rabEstmOTLN8,
                                       rabEstmEMail1, rabEstmEMail2, cbx1, cbx2, cbx3, cbx4, rbTanka_nasi, rbTanka_ari,
                                       ckx4, ckx5, ckxIsAutoPrcList4Goods, ckx6, edtKugiri, rabSubtraction, rabAdd, ckx7,
                                       edt1, edt2, edt3, rabA4, rabB4, cbxfooter, rabClass1, rabClass2, rabCat1,
                                       rabCat2, edtCatNM, rabTanto1, rabTanto2, rabGoodsGroup1, rabGoodsGroup2,
                                       rabStock1, rabStock2, rabImportTrd1, rabImportTrd2, rabFB1, rabFB2,
                                       cbxKndInpUR, cbxKndInpSI};
    // A control added to a sheet is loaded and stored by other code, but it gets its guide and its
    // F1 behaviour only if it is also in this list.
    for (QWidget* w : inputs) {
        auto* c = dynamic_cast<TWinControl*>(w);
        if (!c)
            continue;
        // A choice's guide names what is chosen: the caption of its group.
        if (w->toolTip().isEmpty())
            for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget())
                if (auto* g = qobject_cast<QGroupBox*>(p); g && !g->title().trimmed().isEmpty()) {
                    // The search goes upwards and stops at the nearest group that has a title. For
                    // rbtnHik1 the parent pnlHik has none, so the guide becomes the title of
                    // gbxEstm. A control placed directly on its sheet, such as cbxfooter, finds no
                    // titled group and keeps an empty tool tip here.
                    w->setToolTip(g->title().trimmed());
                    break;
                }
        // One vOldValue serves all edits, since only one of them has the focus at a time. It is
        // overwritten on entering an edit, before the user can type there.
        c->OnEnter = [this, w](TObject* Sender) {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                vOldValue = e->text();
            DspInputGuideMessage(Sender);
        };
        // 112 is the key code of F1. Leaving an edit with F1 puts back the text it had on entry,
        // whereas leaving it with another key keeps what was typed. This depends on LastKey()
        // being up to date when the focus moves.
        c->OnExit = [this, w](TObject*) {
            if (LastKey() == 112)
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->setText(vOldValue);
        };
    }

    // btnF1Click runs before the focus moves. MoveBack then changes the focus, and that fires the
    // OnExit above, which restores the text of an edit left with F1.
    btnF1->OnClick = [this](TObject* S) {
        btnF1Click(S);
        MoveBack();
    };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF6->OnClick = [this](TObject*) { btnF6Click(); };
    btnF10->OnClick = [this](TObject*) { btnF10Click(); };
    btnTb1->OnClick = [this](TObject*) { btnTb1Click(); };
    btnTb6->OnClick = [this](TObject*) { PrintList(true); };
    btnTb7->OnClick = [this](TObject*) { PrintList(false); };

    // Comes last, when all controls exist and their handlers are set.
    DoCreate();
}

TFMQBRCSYSCTRL::~TFMQBRCSYSCTRL() { DoDestroy(); }

QString TFMQBRCSYSCTRL::MenuIdOf() { return QStringLiteral("H5_3"); }

// Brings the object into the state SaveCtrlInfo needs without showing the window: menu id, update
// right and loaded controls. The return value says whether a store would be allowed at all.
bool TFMQBRCSYSCTRL::PrepareStore()
{
    SetMenuString(MenuIdOf());
    FIsCanUpdate = CanUpdateMenu(MenuIdOf());
    DM_CTRLINFO->Refresh();
    LoadCtrlInfo();
    return FIsCanUpdate;
}

// Resets what belongs to one showing; the menu string must already be set, since the right is
// looked up from it. ShowModal returns only after the window has closed, so the caller can then
// read wReturn, and FStored tells whether a store was committed in between.
void TFMQBRCSYSCTRL::Execute()
{
    bFirstFlg = true;
    wReturn = 0;
    FStored = false;
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
}

// Besides the toggled signal, LoadCtrlInfo calls this directly: the signal fires only on a change,
// so loading the choice that is already shown would otherwise not set the note.
void TFMQBRCSYSCTRL::SetTankaNote()
{
    lblTankaNote->SetCaption(rbTanka_nasi->Checked() ? QStringLiteral("税込み単価＝税抜き単価＋消費税等（小数なし）となります。")
                                                     : QStringLiteral("税込み単価＝税抜き単価＋消費税等（小数あり）となります。"));
}

// Follows rabSubtraction in the same way: by its signal, and by a direct call after loading.
void TFMQBRCSYSCTRL::SetNyuSyuNote()
{
    lblNyuSyuNote->SetCaption(
        rabSubtraction->Checked()
            ? QStringLiteral("売上返品数量、得意先からの出庫返品数量、仕入返品数量、仕入先への入庫返品数量をそれぞれ\n"
                             "売上数量、得意先への出庫数量、仕入数量、仕入先からの入庫数量より減算する計算方法です。")
            : QStringLiteral("仕入返品数量、仕入先への入庫返品数量を出庫数量と捉え、売上返品数量、得意先からの出庫返\n"
                             "品数量を入庫数量と捉える計算方法です。"));
}

// Overwrites whatever stands in the controls with the stored row, so unsaved input is lost. It is
// the counterpart of SaveCtrlInfo: a value mapped one way here has to be mapped back the same way
// there.
void TFMQBRCSYSCTRL::LoadCtrlInfo()
{
    DM_CTRLINFO->Refresh();
    auto I = [](const char* Col) { return DM_CTRLINFO->AsInteger(QString::fromLatin1(Col)); };
    // A value other than 1 selects the second button, so it fits both the columns that store 2 for
    // it and those that store 0. The second call is needed: Qt ignores unchecking the checked
    // button of an exclusive group, so First goes off only when Second is switched on.
    auto two = [](int Value, TssRadioButton* First, TssRadioButton* Second) {
        First->SetChecked(Value == 1);
        Second->SetChecked(Value != 1);
    };

    // Without DMQB_MASTER the four titles stay empty, and so do the captions that take them.
    QString t1, t2, t3, t4;
    if (DMQB_MASTER) {
        const TEstTitles titles = DMQB_MASTER->Get_EstTitles();
        t1 = EstConditionTitle(0, rcsysctrlFixed(titles.EST_TITLE1, 13));
        t2 = EstConditionTitle(1, rcsysctrlFixed(titles.EST_TITLE2, 13));
        t3 = EstConditionTitle(2, rcsysctrlFixed(titles.EST_TITLE3, 13));
        t4 = EstConditionTitle(3, rcsysctrlFixed(titles.EST_TITLE4, 13));
    }
    // The first and the fourth title are used twice, as labels of the input settings and as
    // captions among the choices for the slip's outline, so both places show the same wording.
    lblHik->SetCaption(t1);
    lblYuk->SetCaption(t4);
    rabEstmOTLN4->SetCaption(t1);
    rabEstmOTLN5->SetCaption(t2);
    rabEstmOTLN6->SetCaption(t3);
    rabEstmOTLN7->SetCaption(t4);

    two(I("KND_INP_DLV_YMD"), rbtnHik1, rbtnHik2);
    two(I("KND_INP_YUKOKIGEN"), rbtnYuk1, rbtnYuk2);
    const int est = I("KND_EST_SLIPNO");
    // A value other than 1 or 2 falls to the third button, so this group shows a choice after each
    // load. SaveCtrlInfo mirrors this with 3 as its fallback.
    radEstmNo1->SetChecked(est == 1);
    radEstmNo2->SetChecked(est == 2);
    radEstmNo3->SetChecked(est != 1 && est != 2);
    ckx1->SetChecked(I("IS_DSP_GOODS_RIREKI") == 1);
    ckxSameGoods->SetChecked(I("IS_DSP_SAME_GOODS") == 1);
    ckxInpBaraSu->SetChecked(I("IS_INP_BARA_SU") == 1);
    // Another stored numbering checks none of the three.
    const int den = I("KND_UR_SLIPNO");
    // Exclusiveness is lifted for a moment because Qt does not let the checked button of an
    // exclusive group be unchecked. Without this, a reload that finds an unknown value would leave
    // the former choice on screen, and the next store would write it.
    for (TssRadioButton* r : {rbtnDen1, rbtnDen2, rbtnDen3}) {
        r->setAutoExclusive(false);
        r->SetChecked(false);
        r->setAutoExclusive(true);
    }
    if (den == 1)
        rbtnDen1->SetChecked(true);
    else if (den == 2)
        rbtnDen2->SetChecked(true);
    else if (den == 3)
        rbtnDen3->SetChecked(true);
    ckxIsChkTradeSeq->SetChecked(I("IS_CHK_TRADE_SEQ") == 1);
    ckxIsChkKndKazei->SetChecked(I("IS_CHK_KND_KAZEI") == 1);
    ckx2->SetChecked(I("IS_SAIKEN_MSG") == 1);
    ckx3->SetChecked(I("IS_TAIRYU_MSG") == 1);
    const int otln = I("KND_ESTM_OTLN");
    // The position in this array plus one is the stored value: 3 checks rabEstmOTLN3 and 8 checks
    // rabEstmOTLN8. SaveCtrlInfo builds the same array in the same order, and the two must stay
    // alike.
    const TssRadioButton* otlns[] = {rabEstmOTLN1, rabEstmOTLN2, rabEstmOTLN3, rabEstmOTLN4,
                                     rabEstmOTLN5, rabEstmOTLN6, rabEstmOTLN7, rabEstmOTLN8};
    for (int i = 0; i < 8; ++i)
        const_cast<TssRadioButton*>(otlns[i])->SetChecked(otln == i + 1);
    // This setting is not a column of the control row: it is asked for the current user from
    // DMQB_MASTER and counts as switched on when that object is absent. The bool becomes 1 or 0 so
    // that the same helper can set the pair.
    const bool mail = DMQB_MASTER ? DMQB_MASTER->GetIsUseEMail(TLK_EXEINFO.UserID) : true;
    two(mail ? 1 : 0, rabEstmEMail1, rabEstmEMail2);

    // Values from 0 to 4 are list positions; anything else leaves the combo without a choice. A
    // combo left like that is stored as 0 by SaveCtrlInfo.
    auto keta = [](TssComboBox* Box, int Value) { Box->SetItemIndex(Value >= 0 && Value <= 4 ? Value : -1); };
    keta(cbx1, I("SI_PRC_KETA"));
    keta(cbx2, I("SI_SU_KETA"));
    keta(cbx3, I("UR_PRC_KETA"));
    keta(cbx4, I("UR_SU_KETA"));
    two(I("IS_INT_PRC_CMTX"), rbTanka_nasi, rbTanka_ari);
    SetTankaNote();
    ckx4->SetChecked(I("IS_USE_CSTM_PRC") == 1);
    ckx5->SetChecked(I("IS_AUTO_CSTMPRC") == 1);
    ckxIsAutoPrcList4Goods->SetChecked(I("IS_AUTO_PRC_LIST") == 1);
    ckx6->SetChecked(I("IS_AUTO_SOSAI") == 1);
    edtKugiri->SetText(DM_CTRLINFO->AsString(QStringLiteral("BANK_NM_KUGIRI")));

    two(I("KND_CALC_NYU_SYU_SU"), rabSubtraction, rabAdd);
    SetNyuSyuNote();
    ckx7->SetChecked(I("IS_PRT_INKAN") == 1);
    edt1->SetText(DM_CTRLINFO->AsString(QStringLiteral("INKAN1")));
    edt2->SetText(DM_CTRLINFO->AsString(QStringLiteral("INKAN2")));
    edt3->SetText(DM_CTRLINFO->AsString(QStringLiteral("INKAN3")));
    two(I("KND_PRT_SIZE"), rabA4, rabB4);
    cbxfooter->SetChecked(I("IS_PRT_CLIENT_NM") == 1);

    two(I("IS_USE_CLSS"), rabClass1, rabClass2);
    two(I("IS_USE_CAT"), rabCat1, rabCat2);
    edtCatNM->SetText(DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed());
    two(I("IS_USE_TANTO"), rabTanto1, rabTanto2);
    two(I("IS_USE_GR"), rabGoodsGroup1, rabGoodsGroup2);
    two(I("IS_SOKO_STOCK"), rabStock1, rabStock2);
    two(I("IS_IMPORT_TRD_CSV"), rabImportTrd1, rabImportTrd2);
    two(I("IS_USE_FIRM_BANKING"), rabFB1, rabFB2);
    // Turns the stored 1 to 3 into the index 0 to 2: a stored 2 selects index 1 and is written
    // back as 2. Another value gives -1, which SaveCtrlInfo takes as a sign to keep the stored
    // value.
    auto inp = [](TssComboBox* Box, int Value) { Box->SetItemIndex(Value >= 1 && Value <= 3 ? Value - 1 : -1); };
    inp(cbxKndInpUR, I("KND_UR_INP"));
    inp(cbxKndInpSI, I("KND_SI_INP"));
    // Has to stay the last step. A control set after the snapshot would differ from it, and the
    // user would be asked to store changes nobody made.
    FShown = InputValues();
}

// Gives a plain list of values without names, in the order in which the widgets are found. Two
// lists can be compared only while the sheets hold the same widgets, so a control added at run
// time would count as a change. Hidden and disabled controls are included.
QVariantList TFMQBRCSYSCTRL::InputValues() const
{
    // Every input control, found among the widgets, so that a setting
    // added to a sheet is compared without being named here.
    QVariantList values;
    for (const TssTabSheet* sheet : {tbs1, tbs2, tbs3}) {
        if (!sheet)
            continue;
        for (const QWidget* w : sheet->findChildren<QWidget*>()) {
            if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
                // Covers radio buttons and check boxes, which are both checkable buttons. A button
                // that cannot be checked holds no setting and adds nothing.
                if (b->isCheckable())
                    values << b->isChecked();
            } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
                // Adds two entries for each combo, so a change of either the index or the text is
                // noticed.
                values << c->currentIndex() << c->currentText();
            } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
                values << e->text();
            } else if (const auto* n = qobject_cast<const QAbstractSpinBox*>(w)) {
                values << n->text();
            } else if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
                values << t->toPlainText();
            } else if (const auto* r = qobject_cast<const QTextEdit*>(w)) {
                values << r->toPlainText();
            }
        }
    }
    return values;
}

// Runs at each showing, so everything it does has to stand being repeated: the values are read
// again, the buttons are cleared before they are set, and the shift on the third sheet is computed
// from the shift already made.
void TFMQBRCSYSCTRL::FormShow(TObject* Sender)
{
    if (!FMenuString.isEmpty())
        FIsCanUpdate = CanUpdateMenu(FMenuString);
    LoadCtrlInfo();
    TFMWGPR_011::FormShow(Sender);
    // Every note takes one height, three above the first note's own
    // (character heights are negative: the notes come out smaller); taken
    // from its font as built, so a second showing does not shrink them again.
    if (FNoteHeight == 0)
        FNoteHeight = lblChkNote->Font().Height() + 3;
    for (TLabel* note : {lblChkNote, lblEMailNote, lblKetaNote, lblTankaNote, lblKugiriNote, lblNyuSyuNote, lblFooterNote}) {
        TFont font = note->Font();
        font.SetHeight(FNoteHeight);
        note->SetFont(font);
    }

    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    // The caption of F4 depends on the right because the key does too: btnF4Click stores with the
    // right and merely closes the window without it.
    SetFunctionButton(4, FIsCanUpdate ? 585 : 586);
    SetFunctionButton(6, 5501);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButtonFallback(1, 3790, QStringLiteral("ユーザ設定"));
    // PrintList tests the same right again before it does anything, so hiding the buttons is not
    // the only barrier.
    if (CanOutputMenu(FMenuString)) {
        SetControlButtonFallback(6, 872, QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
        SetControlButtonFallback(7, 896, QStringLiteral("印刷開始"));
    }
    EndControlButtonUpdate();
    pgcALL->SetActivePage(tbs1);

    const bool peer = TLK_EXEINFO.PcRole == 1;
    // The group is only hidden. Its radio buttons are still loaded, and SaveCtrlInfo still writes
    // their value back.
    gbxNyuSyu->setVisible(!(peer || TLK_EXEINFO.Edition == 2));
    // Without the stock-quantity group the rest of the sheet takes its
    // place at the top instead of leaving it empty.
    const int raise = gbxNyuSyu->isVisibleTo(tbs3) ? 0 : gbxInkan->y() + FSheet3Raise - gbxNyuSyu->y();
    // raise is the shift wanted, FSheet3Raise the shift already made; adding the latter to y()
    // gives the position as built. With gbxInkan built at 182 and gbxNyuSyu at 6, hiding gives 182
    // + 0 - 6 = 176. At the next showing gbxInkan stands at 6, and 6 + 176 - 6 is again 176, so
    // nothing moves. If the group becomes visible, raise is 0 and the rest goes back down by 176.
    if (raise != FSheet3Raise) {
        // Only direct children are moved, since the contents of a group travel with it and would
        // otherwise be shifted twice. gbxNyuSyu stays in place because its position is the
        // reference of the calculation.
        for (QWidget* w : tbs3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != gbxNyuSyu)
                w->move(w->x(), w->y() - (raise - FSheet3Raise));
        FSheet3Raise = raise;
    }
    // The standalone edition keeps no stock by warehouse.
    lblStock->setVisible(TLK_EXEINFO.Edition != 2);
    // Hiding the pair does not take it out of the store: IS_SOKO_STOCK is written from the button
    // as LoadCtrlInfo set it.
    pnlStock->setVisible(TLK_EXEINFO.Edition != 2);
    // Disabling only keeps the user from changing these settings. SaveCtrlInfo still writes their
    // columns, with the values the controls received from the last load.
    if (peer) {
        // What the company uses is chosen on the master PC, whose data the
        // peer PC takes.
        gbxDaityo->setEnabled(false);
        gbxImportTrd->setEnabled(false);
        gbxFB->setEnabled(false);
        gbxKndInp->setEnabled(false);
        gbxEstmNo->setEnabled(false);
        gbxDen->setEnabled(false);
        edtKugiri->SetEnabled(false);
        gbxEstmEMail->setEnabled(false);
        lblEMailNote->setVisible(false);
    }
}

// A window is activated again each time a message or another window over it closes. bFirstFlg, set
// by Execute, limits the steps below to the first time, so the focus is not thrown back to the
// start after each message.
void TFMQBRCSYSCTRL::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (!bFirstFlg)
        return;
    bFirstFlg = false;
    if (!FIsCanUpdate) {
        // Without the update right the sheets can be looked at but not changed. No focus is set in
        // this case, because the controls inside a disabled sheet cannot take it.
        tbs1->SetEnabled(false);
        tbs2->SetEnabled(false);
        tbs3->SetEnabled(false);
        DspGuideMessage(1045);
        return;
    }
    // The first control after the estimate group.
    radEstmNo1->setFocus();
}

void TFMQBRCSYSCTRL::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base first: Enter is then the last key when the control is left,
    // so a control left after an F1 keeps what was chosen in it.
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // Tested after the base has run, so an Enter that the base has already used up by clearing Key
    // is not handled a second time. Combinations with Shift, Ctrl or Alt are left alone.
    if (Key == 13 && Shift.Empty()) {
        // Enter moves on; on the last control of the last sheet it stores.
        QWidget* f = QApplication::focusWidget();
        TssTabSheet* page = pgcALL->ActivePage();
        if (f && page && page->isAncestorOf(f)) {
            // A Key of 0 marks the Enter as used. This happens only when the focus lies in the
            // active sheet; elsewhere the key keeps its usual effect.
            Key = 0;
            // Compared through IsSameControl because the focus may stand on any button of the last
            // radio group, not just on the very last one.
            if (IsSameControl(f, LastControlOf(page))) {
                // The last sheet stores; any other goes on to the next one.
                if (page->PageIndex() == pgcALL->PageCount() - 1)
                    btnF4Click();
                else
                    MoveSheet(1);
                return;
            }
            focusNextChild();
            return;
        }
    }
}

// Reads the stored settings again without asking, so input not yet stored is discarded.
void TFMQBRCSYSCTRL::mnuitmRefreshClick(TObject*) { LoadCtrlInfo(); }

// Goes round in a circle: with three sheets, a step of 1 from index 2 gives (2 + 1 + 3) % 3 = 0.
// Adding n keeps the sum from going negative for a step of -1, where % would give a negative
// index: (0 - 1 + 3) % 3 = 2. If the new sheet has no control that can take the focus, the focus
// is left where it is.
void TFMQBRCSYSCTRL::MoveSheet(int Step)
{
    const int n = pgcALL->PageCount();
    int i = pgcALL->ActivePage() ? pgcALL->ActivePage()->PageIndex() : 0;
    i = (i + Step + n) % n;
    TssTabSheet* page = pgcALL->Pages(i);
    pgcALL->SetActivePage(page);
    if (QWidget* w = FirstControlOf(page))
        w->setFocus();
}

namespace {

// Asks for visibility relative to the sheet, not for visibility on screen. The controls of a sheet
// that is not in front are not visible on screen, and MoveBack has to find the last control of
// just such a sheet. isEnabled also covers a disabled group or sheet around the control.
bool rcsysctrlIsInput(QWidget* Page, QWidget* W)
{
    return Page->isAncestorOf(W) && W->isVisibleTo(Page) && W->isEnabled() && (W->focusPolicy() & Qt::TabFocus);
}

} // namespace

// The focus chain is a ring through the whole window, so the walk may pass widgets outside the
// sheet, which the test skips, and it ends on coming back to Page. By default the chain follows
// the order of creation, so the order of the constructor's calls decides which control is first.
// Null means the sheet has no usable control.
QWidget* TFMQBRCSYSCTRL::FirstControlOf(QWidget* Page)
{
    for (QWidget* w = Page->nextInFocusChain(); w && w != Page; w = w->nextInFocusChain())
        if (rcsysctrlIsInput(Page, w))
            return w;
    return nullptr;
}

// Has to walk the whole ring, as only the return to Page shows that no later control follows.
QWidget* TFMQBRCSYSCTRL::LastControlOf(QWidget* Page)
{
    QWidget* last = nullptr;
    for (QWidget* w = Page->nextInFocusChain(); w && w != Page; w = w->nextInFocusChain())
        if (rcsysctrlIsInput(Page, w))
            last = w;
    return last;
}

bool TFMQBRCSYSCTRL::IsSameControl(QWidget* Focused, QWidget* Control)
{
    // The buttons of one radio group are one choice: any of them stands
    // where the group stands.
    if (!Focused || !Control)
        return false;
    // Sharing a parent is what identifies a group here, which works because each choice has a
    // parent of its own. If rabEstmEMail2 is the last control of its sheet and the focus stands on
    // rabEstmEMail1, both lie in gbxEstmEMail and count as the same place.
    return Focused == Control
        || (qobject_cast<QRadioButton*>(Focused) && qobject_cast<QRadioButton*>(Control)
            && Focused->parentWidget() == Control->parentWidget());
}

void TFMQBRCSYSCTRL::MoveBack()
{
    // F1 on the first control of a sheet goes back to the last control of
    // the sheet before; on the first sheet's first control it stays.
    QWidget* f = QApplication::focusWidget();
    TssTabSheet* page = pgcALL->ActivePage();
    if (f && page && page->isAncestorOf(f) && IsSameControl(f, FirstControlOf(page))) {
        // Sheets without a usable control are passed over, and the search does not wrap round from
        // the first sheet to the last, unlike F6.
        for (int i = page->PageIndex() - 1; i >= 0; --i) {
            TssTabSheet* prev = pgcALL->Pages(i);
            if (QWidget* last = LastControlOf(prev)) {
                // The sheet is brought to the front before its control gets the focus, since a
                // control on a hidden sheet cannot hold it.
                pgcALL->SetActivePage(prev);
                last->setFocus();
                return;
            }
        }
        // Reached when no earlier sheet has a usable control. Without this return,
        // focusPreviousChild below would take the focus out of the sheet.
        return;
    }
    focusPreviousChild();
}

void TFMQBRCSYSCTRL::btnF6Click() { MoveSheet(1); }

// Returns true only after the commit. False covers a missing right, a refused question, an empty
// category name and a failed write, and in each case the input stays on screen. All questions are
// asked before the transaction starts.
bool TFMQBRCSYSCTRL::SaveCtrlInfo(bool ByF4)
{
    // 1. Without the update right nothing is stored.
    if (!FIsCanUpdate)
        return false;
    // 2. F4 itself asks first.
    if (ByF4 && ConfirmMessage(QStringLiteral("更新します。ＯＫですか？"), {dbkOk, dbkCancel}, dbkOk) != dmrOk)
        return false;

    // The category name stands in the menu and on the category screens.
    const QString catNm = edtCatNM->Text().trimmed();
    // The text is trimmed first, so a name made of blanks is refused too. Sheet 3 is brought to
    // the front before the focus is set, because the user may be storing from another sheet.
    if (catNm.isEmpty()) {
        ErrorMessage(QStringLiteral("%1が入力されていません。").arg(QStringLiteral("得意先分類台帳名")));
        pgcALL->SetActivePage(tbs3);
        edtCatNM->SetFocus();
        return false;
    }

    // 3. The rounding of the tax-included price becomes integer: ask first
    //    (never while the transaction is open).
    DM_CTRLINFO->Refresh();
    bool recalc = false;
    // Compared with the row just read from the database, not with what was loaded when the window
    // opened. Only the change to whole numbers asks and recalculates; the opposite change merely
    // stores the flag. Answering no gives up the whole store, not just this setting.
    if (DM_CTRLINFO->AsInteger(QStringLiteral("IS_INT_PRC_CMTX")) != 1 && rbTanka_nasi->Checked()) {
        if (ConfirmMessage(QStringLiteral("「商品単価入力時の消費税等の計算方法」について「小数あり（小数点以下桁数まで計算する）」設定\n"
                                          "から「小数なし（小数点第１位を四捨五入）」に変更する場合は、全商品の単価の消費税について、\n"
                                          "小数点第１位を四捨五入した値に変更します。\n　よろしいですか？"),
                           {dbkYes, dbkNo}, dbkYes)
            != dmrYes)
            return false;
        recalc = true;
    }
    // 4. Only a changed separator touches the bank accounts.
    const QString kugiri = edtKugiri->Text();
    // The separator is not trimmed, so a blank is a valid separator and replacing one by another
    // character counts as a change.
    const bool kugiriChanged = kugiri != DM_CTRLINFO->AsString(QStringLiteral("BANK_NM_KUGIRI"));

    auto radio3 = [](TssRadioButton* A, TssRadioButton* B, TssRadioButton* C, int Else) {
        return A->Checked() ? 1 : B->Checked() ? 2 : C->Checked() ? 3 : Else;
    };
    // LoadCtrlInfo checks none of the three buttons for a stored value other than 1 to 3. The
    // stored value is then the fallback, so a 5 in the row is still 5 after storing.
    const int den = radio3(rbtnDen1, rbtnDen2, rbtnDen3, DM_CTRLINFO->AsInteger(QStringLiteral("KND_UR_SLIPNO")));
    // 8 belongs to rabEstmOTLN8 and is also what is stored when none of the eight is checked.
    int otln = 8;
    const TssRadioButton* otlns[] = {rabEstmOTLN1, rabEstmOTLN2, rabEstmOTLN3, rabEstmOTLN4,
                                     rabEstmOTLN5, rabEstmOTLN6, rabEstmOTLN7, rabEstmOTLN8};
    for (int i = 0; i < 8; ++i)
        if (otlns[i]->Checked())
            otln = i + 1;
    // A combo without a choice has the index -1, which would not be a valid number of decimals; it
    // is stored as 0.
    auto keta = [](TssComboBox* Box) { return Box->ItemIndex() < 0 ? 0 : Box->ItemIndex(); };
    // The two sales values are kept in variables because they are written to the style tables as
    // well as to the control row, and all of them have to agree.
    const int urPrcKeta = keta(cbx3);
    const int urSuKeta = keta(cbx4);
    const bool useMail = rabEstmEMail1->Checked();

    // The values are handed over by position, so the columns, the numbers P1 to P45 and the params
    // list below must keep the same order and count. A setting added in one place has to be added
    // in all three, and in LoadCtrlInfo.
    const QString sql = QStringLiteral(
        "UPDATE QB_CTRLINFO SET KND_INP_DLV_YMD = :P1, KND_INP_YUKOKIGEN = :P2, KND_EST_SLIPNO = :P3, "
        "IS_DSP_GOODS_RIREKI = :P4, IS_DSP_SAME_GOODS = :P5, IS_INP_BARA_SU = :P6, KND_UR_SLIPNO = :P7, "
        "KND_SI_SLIPNO = :P8, KND_RCV_SLIPNO = :P9, KND_PAY_SLIPNO = :P10, KND_SYU_SLIPNO = :P11, "
        "KND_NYU_SLIPNO = :P12, KND_FRI_SLIPNO = :P13, IS_CHK_TRADE_SEQ = :P14, IS_CHK_KND_KAZEI = :P15, "
        "IS_SAIKEN_MSG = :P16, IS_TAIRYU_MSG = :P17, KND_ESTM_OTLN = :P18, SI_PRC_KETA = :P19, SI_SU_KETA = :P20, "
        "UR_PRC_KETA = :P21, UR_SU_KETA = :P22, IS_INT_PRC_CMTX = :P23, IS_USE_CSTM_PRC = :P24, "
        "IS_AUTO_CSTMPRC = :P25, IS_AUTO_PRC_LIST = :P26, IS_AUTO_SOSAI = :P27, BANK_NM_KUGIRI = :P28, "
        "KND_CALC_NYU_SYU_SU = :P29, IS_PRT_INKAN = :P30, INKAN1 = :P31, INKAN2 = :P32, INKAN3 = :P33, "
        "KND_PRT_SIZE = :P34, IS_PRT_CLIENT_NM = :P35, IS_USE_CLSS = :P36, IS_USE_CAT = :P37, CAT_NM = :P38, "
        "IS_USE_TANTO = :P39, IS_USE_GR = :P40, IS_SOKO_STOCK = :P41, IS_IMPORT_TRD_CSV = :P42, "
        "IS_USE_FIRM_BANKING = :P43, KND_UR_INP = :P44, KND_SI_INP = :P45 WHERE REC_NO = 1");
    // An entry method left unchosen keeps the stored one.
    auto inp = [](TssComboBox* Box, const char* Column) {
        // Index 0 to 2 becomes the stored 1 to 3. For a combo without a choice, the value from the
        // freshly read row is written back.
        return Box->ItemIndex() < 0 ? DM_CTRLINFO->AsInteger(QString::fromLatin1(Column)) : Box->ItemIndex() + 1;
    };
    // den stands here seven times, for P7 to P13: the one choice on screen sets the numbering of
    // all seven slip columns. For the second button of a pair, the KND_ columns get 2 and the IS_
    // columns 0; LoadCtrlInfo reads both as "not 1".
    const QVariantList params{rbtnHik1->Checked() ? 1 : 2,
                              rbtnYuk1->Checked() ? 1 : 2,
                              radio3(radEstmNo1, radEstmNo2, radEstmNo3, 3),
                              rcsysctrlFlag(ckx1->Checked()),
                              rcsysctrlFlag(ckxSameGoods->Checked()),
                              rcsysctrlFlag(ckxInpBaraSu->Checked()),
                              den, den, den, den, den, den, den,
                              rcsysctrlFlag(ckxIsChkTradeSeq->Checked()),
                              rcsysctrlFlag(ckxIsChkKndKazei->Checked()),
                              rcsysctrlFlag(ckx2->Checked()),
                              rcsysctrlFlag(ckx3->Checked()),
                              otln,
                              keta(cbx1),
                              keta(cbx2),
                              urPrcKeta,
                              urSuKeta,
                              rbTanka_nasi->Checked() ? 1 : 0,
                              rcsysctrlFlag(ckx4->Checked()),
                              rcsysctrlFlag(ckx5->Checked()),
                              rcsysctrlFlag(ckxIsAutoPrcList4Goods->Checked()),
                              rcsysctrlFlag(ckx6->Checked()),
                              kugiri,
                              rabSubtraction->Checked() ? 1 : 2,
                              rcsysctrlFlag(ckx7->Checked()),
                              edt1->Text(),
                              edt2->Text(),
                              edt3->Text(),
                              rabA4->Checked() ? 1 : 2,
                              rcsysctrlFlag(cbxfooter->Checked()),
                              rcsysctrlFlag(rabClass1->Checked()),
                              rcsysctrlFlag(rabCat1->Checked()),
                              catNm,
                              rcsysctrlFlag(rabTanto1->Checked()),
                              rcsysctrlFlag(rabGoodsGroup1->Checked()),
                              rcsysctrlFlag(rabStock1->Checked()),
                              rcsysctrlFlag(rabImportTrd1->Checked()),
                              rcsysctrlFlag(rabFB1->Checked()),
                              inp(cbxKndInpUR, "KND_UR_INP"),
                              inp(cbxKndInpSI, "KND_SI_INP")};

    TFDConnection* conn = rcsysctrlConnection();
    try {
        // Thrown inside the try block so that a missing connection is reported by the same handler
        // as a failed statement.
        if (!conn)
            throw Exception(QStringLiteral("会社データベースに接続されていません。"));
        conn->StartTransaction();
        // Exactly one row must be hit. If the row with REC_NO 1 is missing, the statement itself
        // succeeds with a count of 0, and only this test notices it.
        if (conn->ExecSQL(sql, params) != 1)
            RaiseRowChangedError(sql);
        // There is no WHERE clause: every style takes over the two sales decimals. The invoice
        // styles below are treated alike, but only when the query of Firebird's system table finds
        // both columns there, that is, a count of 2.
        conn->ExecSQL(QStringLiteral("UPDATE QB_DVSTYLE SET UR_SU_KETA = :S, UR_PRC_KETA = :P"), {urSuKeta, urPrcKeta});
        // The invoice styles get the two columns with the documents schema;
        // a database made before that has nothing to copy them into.
        if (conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                               "'QB_BLSTYLE' AND RDB$FIELD_NAME IN ('UR_SU_KETA', 'UR_PRC_KETA')"))
                .toInt()
            == 2)
            conn->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET UR_SU_KETA = :S, UR_PRC_KETA = :P"), {urSuKeta, urPrcKeta});
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate();
        // Comes after the update of the control row, so the new rounding is already written, and
        // before the commit, while the transaction is still open.
        if (recalc && DMQB_MASTER)
            DMQB_MASTER->ReCalc_UrPrcCmtx(TLK_EXEINFO.WorkYmd);
        // The bank account's name is a stored text joined from bank, separator and branch, so a
        // new separator means composing each name again: "X銀行" and "Y支店" with "・" give "X銀行・Y支店".
        if (kugiriChanged) {
            TFDQuery q;
            q.Connection = conn;
            // The inner joins leave out an account whose bank or branch has no row of its own;
            // such an account keeps its present name.
            q.SQL->SetText(QStringLiteral(
                "SELECT M.BANK_SEQ, C.BANK_CO_NM, B.BANK_BO_NM FROM QB_BANKMSTR M "
                "JOIN QB_BANKCPNY C ON C.BANK_CD = M.BANK_CD "
                "JOIN QB_BANKBROF B ON B.BANK_CD = M.BANK_CD AND B.BANK_BO_CD = M.BANK_BO_CD ORDER BY M.BANK_SEQ"));
            q.Open();
            // The names are collected first and the query is closed before the updates, so the
            // table is not changed while it is still being read.
            std::vector<std::pair<int, QString>> names;
            for (; !q.Eof(); q.Next())
                names.emplace_back(q.FieldByName(QStringLiteral("BANK_SEQ"))->GetAsInteger(),
                                   q.FieldByName(QStringLiteral("BANK_CO_NM"))->GetAsString() + kugiri
                                       + q.FieldByName(QStringLiteral("BANK_BO_NM"))->GetAsString());
            q.Close();
            for (const auto& n : names) {
                // The history is maintained after the account's own name has been written, one
                // account at a time.
                conn->ExecSQL(QStringLiteral("UPDATE QB_BANKMSTR SET BANK_NAME = :N WHERE BANK_SEQ = :S"), {n.second, n.first});
                if (DMQB_MASTER)
                    DMQB_MASTER->MaintenanceBankHist(n.first);
            }
        }
        // The settings file is written last, so that a database failure
        // before it leaves the file as it was.
        QString iniError;
        // A file that cannot be written raises an exception, so the commit below is not reached.
        // The file takes no part in the transaction, however: a failure in one of the steps after
        // this one leaves the new value in it.
        if (!TryWriteCompanyIni(QStringLiteral("ALL_USER_CONTROL"), QStringLiteral("IsUseEMail"),
                                useMail ? QStringLiteral("1") : QStringLiteral("0"), &iniError))
            throw Exception(iniError.isEmpty() ? QStringLiteral("設定ファイルに書き込めませんでした。") : iniError);
        if (TLK_EXEINFO.Edition == 4 && DMQB_MASTER)
            DMQB_MASTER->SetIsUseEMail(useMail);
        // DMInternalControl turns the menu id into the number the log needs, so without it no
        // entry is written.
        if (DMInternalControl)
            TSingleton::GetCICManager()->WriteLog(TLK_EXEINFO.UserID, DMInternalControl->MenuIDtoSeq(FMenuString),
                                                  rcsysctrlLogKindSetting, QString(), GetNow(), 0);
        conn->Commit();
        // Both are set only after the commit has succeeded. The new snapshot makes Changed()
        // false, so leaving the window after a store does not ask again.
        FStored = true;
        FShown = InputValues();
    } catch (const std::exception& E) {
        // FStored and FShown keep their former values here, so the input still counts as changed
        // and the user can correct it and store again.
        ShowStoreError(this, conn, E, 481, 482);
        // The control row of memory follows the database again.
        DM_CTRLINFO->Refresh();
        return false;
    }
    // Reads the committed values back into the shared control row, so that code using DM_CTRLINFO
    // sees the new settings.
    DM_CTRLINFO->Refresh();
    return true;
}

void TFMQBRCSYSCTRL::btnF4Click()
{
    // Without the right there is nothing to store, so F4 acts like F10: the same return value, and
    // the window closes.
    if (!FIsCanUpdate) {
        wReturn = 121;
        Close();
        return;
    }
    // bF4 tells whether the key itself was pressed. The value is copied before the store and used
    // for both the question and what follows. With bF4 false the store runs without F4's question,
    // the window stays open, and the flag returns to true for the next key press.
    const bool byF4 = bF4;
    const bool stored = SaveCtrlInfo(byF4);
    if (byF4) {
        // A failed or cancelled store keeps the screen and its input.
        if (stored && bF4Return) {
            wReturn = 115;
            Close();
        }
    } else {
        bF4 = true;
    }
}

// The result means "the caller may go on", not "something was stored": it is also true without the
// right, without changes and after the answer no. It is false only when the user wanted to store
// and the store did not succeed, and the callers then break off.
bool TFMQBRCSYSCTRL::AskAndSave()
{
    if (!FIsCanUpdate)
        return true;
    // Asked only when a control shows other than the settings shown,
    // wherever the focus stands.
    if (!Changed())
        return true;
    if (ConfirmMessage(QStringLiteral("更新しますか？"), {dbkYes, dbkNo}, dbkYes) != dmrYes)
        return true;
    // Marks the store as not coming from F4 while it runs, and false is passed for the same
    // reason; the user has just agreed, so F4's own question would be a second one.
    bF4 = false;
    const bool ok = SaveCtrlInfo(false);
    bF4 = true;
    return ok;
}

void TFMQBRCSYSCTRL::btnF10Click()
{
    // If the store the user asked for did not succeed, the window stays open so that the input is
    // not lost.
    if (!AskAndSave())
        return;
    wReturn = 121;
    Close();
}

// A settable hook shared by all instances: the caller assigns a function through the returned
// reference, and an empty one means that no such screen is available. The static inside the
// function is created at the first call, so the hook can be assigned during program start,
// whatever the order of initialisation.
std::function<void(TFMQBRCSYSCTRL* Screen)>& TFMQBRCSYSCTRL::UserSettingsProc()
{
    static std::function<void(TFMQBRCSYSCTRL* Screen)> proc;
    return proc;
}

std::function<void(TFMQBRCSYSCTRL* Screen)>& TFMQBRCSYSCTRL::ImportSettingsProc()
{
    static std::function<void(TFMQBRCSYSCTRL* Screen)> proc;
    return proc;
}

// Does nothing without the update right or while no hook is set. Unlike btnTb1Click, it opens the
// other screen without first offering to store the input here.
void TFMQBRCSYSCTRL::btnImportTrdClick()
{
    if (!FIsCanUpdate || !ImportSettingsProc())
        return;
    ImportSettingsProc()(this);
}

void TFMQBRCSYSCTRL::btnTb1Click()
{
    // Pending changes are settled before the other screen opens; if storing them fails, it does
    // not open.
    if (!AskAndSave())
        return;
    if (!UserSettingsProc()) {
        InfoMessage(QStringLiteral("「ユーザ別制御情報」の画面はこの版ではまだ用意されていません。"));
        return;
    }
    // A QPointer becomes null when its widget is deleted. The called screen may delete widgets
    // while it runs, and a plain pointer would then be left dangling for the test below.
    QPointer<QWidget> focused = QApplication::focusWidget();
    UserSettingsProc()(this);
    // The focused field takes the focus colour that may have changed.
    if (focused && focused->window() == this) {
        if (auto* e = dynamic_cast<TssEdit*>(focused.data()))
            ResetEditFocus(e);
    }
}

// Prints or previews the list of the settings. Pending input is offered for storing first; after
// the answer no, the list is still made and the input stays on screen.
void TFMQBRCSYSCTRL::PrintList(bool Preview)
{
    if (!CanOutputMenu(FMenuString))
        return;
    // bC6 is true only while a preview started here is running. A further preview request in that
    // time skips the question, whereas printing always asks, because its second condition holds by
    // itself.
    if (!bC6 || !Preview) {
        if (!AskAndSave())
            return;
    }
    // Checked only for real printing; a result other than 0 stops it before the list object is
    // created.
    if (!Preview && CheckPrintStart() != 0)
        return;
    // The unique_ptr deletes the list at the end of this call, so a list does not stay behind with
    // the form for each preview or print.
    std::unique_ptr<TFMQBPRSYSCTRL> list(TFMQBPR_001::Create<TFMQBPRSYSCTRL>(this));
    list->SetMenuString(FMenuString);
    if (Preview) {
        // The flag and the BeginPreview/EndPreview pair enclose Execute, so any code added between
        // them must not return early, or the flag would stay set and later previews would skip the
        // question.
        bC6 = true;
        BeginPreview();
        list->Execute();
        EndPreview();
        bC6 = false;
    } else {
        list->Execute();
    }
}
