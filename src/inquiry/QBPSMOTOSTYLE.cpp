/*
 * Shows the modal form that edits one side's ledger style and stores it as "1"/"0" keys in the
 * company ini. The constructor builds the controls with the customer side's wording. Execute then
 * fixes the side, rewords and recolours the form, removes the totalling group where it does not
 * apply, and loads the keys before showing it. btnOKClick writes the boxes back to the section
 * they were loaded from, and the totalling choice to the system ini. WriteDefaults and SectionOf
 * are static, so a caller can prepare a section without creating the form.
 */
#include "inquiry/QBPSMOTOSTYLE.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssControlMaker.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QGroupBox>

QString TFMQBPSMOTOSTYLE::SectionOf(bool Toku)
{
    return Toku ? QStringLiteral("MotochoTokuisaki") : QStringLiteral("MotochoShiiresaki");
}

// IS_PRT_11 serves as the mark that a section has been set up: the OK button writes it as "1", so
// a section stored once is not reset here. IS_ZEINUKI_PRT and IS_URIAGECHO get no default, and
// Execute reads a key without a value as off.
void TFMQBPSMOTOSTYLE::WriteDefaults(const QString& Section)
{
    if (!ReadCompanyIni(Section, QStringLiteral("IS_PRT_11")).isEmpty())
        return;
    WriteCompanyIni(Section, QStringLiteral("IS_PRT_11"), QStringLiteral("1"));
    WriteCompanyIni(Section, QStringLiteral("IS_PRT_10"), QStringLiteral("1"));
    WriteCompanyIni(Section, QStringLiteral("IS_PRT_01"), QStringLiteral("1"));
    WriteCompanyIni(Section, QStringLiteral("IS_PRT_00"), QStringLiteral("0"));
    WriteCompanyIni(Section, QStringLiteral("IS_PRT_VLINE"), QStringLiteral("1"));
    WriteCompanyIni(Section, QStringLiteral("IS_GENURI_ARI"), QStringLiteral("0"));
}

TFMQBPSMOTOSTYLE::TFMQBPSMOTOSTYLE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBPSMOTOSTYLE"));
    SetCaption(QStringLiteral("元帳様式選択"));
    SetClientSize(520, 470);
    const TssControlMaker make{this, 34};
    gbxTotal = new QGroupBox(QStringLiteral("取引明細表の集計方法"), this);
    gbxTotal->setGeometry(12, 10, 496, 90);
    radTotalByBilCstm = make.radio(gbxTotal, "radTotalByBilCstm", QStringLiteral("請求先別に集計する（残高表示あり）"), 14, 24, 460);
    radTotalByCstm = make.radio(gbxTotal, "radTotalByCstm", QStringLiteral("得意先別に集計する（残高表示なし）"), 14, 54, 460);
    gbxCstm = new QGroupBox(QStringLiteral("元帳を印刷する得意先"), this);
    gbxCstm->setGeometry(12, 108, 496, 170);
    auto head = [&](const QString& Cap, int X, int Y, int W) {
        TLabel* l = make.label(gbxCstm, Cap, X, Y, W);
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        return l;
    };
    // These labels share one object name, set further down. Execute finds them by it to colour
    // them, so a new head must join this list.
    QList<TLabel*> heads{head(QStringLiteral("取引あり"), 140, 24, 120), head(QStringLiteral("取引なし"), 264, 24, 120),
                         head(QStringLiteral("残高あり"), 14, 54, 122), head(QStringLiteral("残高なし"), 14, 84, 122)};
    ckxC1R1 = make.check(gbxCstm, "ckxC1R1", QString(), 190, 54, 30);
    ckxC2R1 = make.check(gbxCstm, "ckxC2R1", QString(), 314, 54, 30);
    ckxC1R2 = make.check(gbxCstm, "ckxC1R2", QString(), 190, 84, 30);
    ckxC2R2 = make.check(gbxCstm, "ckxC2R2", QString(), 314, 84, 30);
    lblMsg = make.label(gbxCstm, QStringLiteral("チェックした状態の得意先元帳が印刷されます。"), 14, 124, 470);
    ckxLine = make.check(this, "ckxLine", QStringLiteral("縦罫線を印刷する"), 24, 290, 470);
    ckxGenkin = make.check(this, "ckxGenkin", QStringLiteral("現金売上取引を元帳に印刷する"), 24, 322, 470);
    cbxZeinuki = make.check(this, "cbxZeinuki", QStringLiteral("明細行の取引金額を消費税転嫁方式に従って表示する"), 24, 354, 470);
    ckxUriagecho = make.check(this, "ckxUriagecho", QStringLiteral("明細型を売上帳形式で出力する"), 24, 386, 470);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 270, 424, 110);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 392, 424, 110);
    // The four boxes take no focus, so Enter skips them. After a click the focus goes to the dummy
    // panel, if there is one.
    for (TssCheckBox* c : {ckxC1R1, ckxC2R1, ckxC1R2, ckxC2R2}) {
        c->setFocusPolicy(Qt::NoFocus);
        QObject::connect(c, &QCheckBox::clicked, this, [this] {
            if (DummyPanel())
                DummyPanel()->setFocus();
        });
    }
    // Partners with both a balance and transactions are printed whatever the user chooses: the box
    // is ticked and locked, and btnOKClick stores IS_PRT_11 as "1" without looking at it.
    ckxC1R1->SetChecked(true);
    ckxC1R1->setEnabled(false);
    for (TLabel* l : heads)
        l->setObjectName(QStringLiteral("StyleHead"));
    btnOK->OnClick = [this](TObject*) { btnOKClick(); };
    btnCancel->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
}

TFMQBPSMOTOSTYLE::~TFMQBPSMOTOSTYLE() = default;

void TFMQBPSMOTOSTYLE::Execute(bool LK_IS_TOKUISAKI)
{
    // The side must be set before anything below, because Section() picks the ini section by it
    // unless FSection overrides it.
    FToku = LK_IS_TOKUISAKI;
    FPeerToku = !FNoTotalling && TLK_EXEINFO.PcRole == 1 && FToku;
    const QString word = FToku ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    const bool peer = TLK_EXEINFO.PcRole == 1;
    QString group = QStringLiteral("元帳を印刷する得意先");
    QString msg = QStringLiteral("チェックした状態の得意先元帳が印刷されます。");
    QString genkin = QStringLiteral("現金売上取引を元帳に印刷する");
    QString uri = QStringLiteral("明細型を売上帳形式で出力する");
    QString cap = QStringLiteral("元帳様式選択");
    // The texts start in the customer wording and are turned by replacement. The side word goes
    // first, since the peer step below looks for that word followed by 元帳: on the supplier side
    // 仕入先元帳 becomes 取引明細表.
    group.replace(QStringLiteral("得意先"), word);
    msg.replace(QStringLiteral("得意先"), word);
    if (!FToku) {
        genkin.replace(QStringLiteral("売上"), QStringLiteral("仕入"));
        uri.replace(QStringLiteral("売上"), QStringLiteral("仕入"));
    }
    if (peer) {
        cap.replace(QStringLiteral("元帳"), QStringLiteral("取引明細表"));
        group.replace(QStringLiteral("元帳"), QStringLiteral("取引明細表"));
        genkin.replace(QStringLiteral("元帳"), QStringLiteral("取引明細表"));
        msg.replace(word + QStringLiteral("元帳"), QStringLiteral("取引明細表"));
    }
    SetCaption(cap);
    gbxCstm->setTitle(group);
    lblMsg->SetCaption(msg);
    ckxGenkin->SetCaption(genkin);
    ckxUriagecho->SetCaption(uri);
    // Heads: white on the side's colour.
    const QString bg = FToku ? QStringLiteral("rgb(9,89,48)") : QStringLiteral("rgb(102,87,10)");
    for (QObject* o : gbxCstm->children())
        if (o->objectName() == QLatin1String("StyleHead"))
            static_cast<QWidget*>(o)->setStyleSheet(QStringLiteral("color: white; background-color: %1;").arg(bg));
    gbxTotal->setVisible(FPeerToku);
    if (!FPeerToku) {
        // 98 is the distance between the tops of the two groups (108 - 10), so gbxCstm lands where
        // gbxTotal stood and the height falls from 470 to 372. The move is relative: a second
        // Execute on the same form would shift the controls again.
        const int dy = 98;
        for (QWidget* w : std::initializer_list<QWidget*>{gbxCstm, ckxLine, ckxGenkin, cbxZeinuki, ckxUriagecho, btnOK, btnCancel})
            w->move(w->x(), w->y() - dy);
        SetClientSize(520, 470 - dy);
    } else {
        // Anything but "0", a missing value included, means totalling by billing customer.
        const bool bil = ReadSystemIni(QStringLiteral("TorihikiMeisaihyo"), QStringLiteral("IS_TOTAL_BY_BILCSTM")) !=
                         QLatin1String("0");
        (bil ? radTotalByBilCstm : radTotalByCstm)->SetChecked(true);
    }
    const QString sec = Section();
    // Only the exact text "1" ticks a box; an empty or missing key leaves it clear.
    auto on = [&](const char* k) { return ReadCompanyIni(sec, QString::fromLatin1(k)) == QLatin1String("1"); };
    ckxC2R1->SetChecked(on("IS_PRT_10"));
    ckxC1R2->SetChecked(on("IS_PRT_01"));
    ckxC2R2->SetChecked(on("IS_PRT_00"));
    ckxLine->SetChecked(on("IS_PRT_VLINE"));
    ckxGenkin->SetChecked(on("IS_GENURI_ARI"));
    cbxZeinuki->SetChecked(on("IS_ZEINUKI_PRT"));
    ckxUriagecho->SetChecked(on("IS_URIAGECHO"));
    if (FNoSalesBook) {
        // The hidden cash-trade box still holds the value loaded above, so btnOKClick writes the
        // same choice back.
        ckxUriagecho->hide();
        ckxGenkin->hide();
        ckxGenkin->setEnabled(false);
    }
    btnOK->setFocus();
    ShowModal();
}

void TFMQBPSMOTOSTYLE::btnOKClick()
{
    // The style belongs to every workstation of the company.
    if (!CanUpdateMenu(MenuString())) {
        // Without the right to update, nothing is written and the form stays open, since no modal
        // result is set.
        ErrorMessage(QStringLiteral("更新する権限がありません。"), {dbkOk}, dbkOk, 0);
        return;
    }
    // This choice lives in the system ini, not in the side's section, and is written only where
    // its radio buttons were shown and loaded.
    if (FPeerToku)
        WriteSystemIni(QStringLiteral("TorihikiMeisaihyo"), QStringLiteral("IS_TOTAL_BY_BILCSTM"),
                       radTotalByBilCstm->Checked() ? QStringLiteral("1") : QStringLiteral("0"));
    const QString sec = Section();
    auto put = [&](const char* k, bool v) {
        WriteCompanyIni(sec, QString::fromLatin1(k), v ? QStringLiteral("1") : QStringLiteral("0"));
    };
    put("IS_PRT_11", true);
    put("IS_PRT_10", ckxC2R1->Checked());
    put("IS_PRT_01", ckxC1R2->Checked());
    put("IS_PRT_00", ckxC2R2->Checked());
    put("IS_PRT_VLINE", ckxLine->Checked());
    put("IS_GENURI_ARI", ckxGenkin->Checked());
    put("IS_ZEINUKI_PRT", cbxZeinuki->Checked());
    // Without the sales-book form its key is not written at all, so a value stored earlier
    // survives.
    if (!FNoSalesBook)
        put("IS_URIAGECHO", ckxUriagecho->Checked());
    SetModalResult(mrOk);
}
