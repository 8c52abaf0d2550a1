/*
 * Runs the dialog for the conditions of the unprinted-invoice check and hands them to the engine
 * in FDM. Load fills the controls from the company settings, and SetData_DM turns the day count
 * into a check date on the engine. Execute shows the dialog between these two steps, so the engine
 * changes on OK, while SetIchiran does both at once without showing anything. Dates pass as
 * yyyymmdd integers, with 0 for no date.
 */
#include "documents/invoices/QBAPSEIKYUCHECK.h"

#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QGroupBox>

namespace {

// Load and BtnOKClick must agree on this section and its keys, or stored conditions would not come
// back.
const QString kCheckSection = QStringLiteral("TFMQBAPSEIKYUCHECK");

TssCheckBox* CheckBox(TComponent* Owner, QWidget* P, const char* Name, const QString& Cap, int X, int Y, int W)
{
    auto* c = new TssCheckBox(Owner, P);
    c->SetName(QString::fromLatin1(Name));
    c->SetCaption(Cap);
    c->setGeometry(X, Y, W, 24);
    return c;
}

} // namespace

TFMQBAPSEIKYUCHECK::TFMQBAPSEIKYUCHECK(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPSEIKYUCHECK"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPSEIKYUCHECK"));
    SetCaption(QStringLiteral("請求書の印刷漏れチェック条件指定"));
    SetClientSize(520, 380);
    auto* g = new QGroupBox(QStringLiteral("チェック対象"), this);
    g->setGeometry(8, 6, 504, 176);
    chkYetPrt = CheckBox(this, g, "chkYetPrt", QStringLiteral("未印刷分"), 12, 22, 120);
    edtChokaD = new TssEdit(this, g);
    edtChokaD->SetName(QStringLiteral("edtChokaD"));
    // A day count of two digits at most; blank is refused when it counts.
    edtChokaD->SetInputMode(imNumeric);
    edtChokaD->SetMaxLenSeisu(2);
    edtChokaD->SetMaxLenSyosu(0);
    edtChokaD->SetMaxLenMoji(2);
    edtChokaD->SetNumLimitMin_str(QStringLiteral("0"));
    edtChokaD->SetNumLimitMax_str(QStringLiteral("99"));
    edtChokaD->SetNumSpaceOK(true);
    // A count of days takes no sign and no point: such text would be held
    // by the field itself on leaving, without the entered count put back.
    edtChokaD->OnKeyPress = [](TObject*, char16_t& Key) {
        if (Key == u'-' || Key == u'+' || Key == u'.')
            Key = 0;
    };
    edtChokaD->setGeometry(40, 50, 40, 26);
    lblChokaD = new TLabel(this, g);
    lblChokaD->setObjectName(QStringLiteral("lblChokaD"));
    lblChokaD->setGeometry(84, 52, 410, 24);
    chkNoBilPrt = CheckBox(this, g, "chkNoBilPrt", QStringLiteral("請求書を印刷しない得意先もチェックする"), 40, 82, 440);
    chkNoTrade = CheckBox(this, g, "chkNoTrade", QStringLiteral("取引がなく、請求高が 0円の得意先もチェックする"), 40, 110,
                          440);
    chkSashikae = CheckBox(this, g, "chkSashikae", QStringLiteral("差し替え印刷分"), 12, 140, 200);
    chkSashikae->setChecked(true);
    chkSashikae->setEnabled(false);
    auto* t = new QGroupBox(QStringLiteral("自動チェック"), this);
    t->setGeometry(8, 188, 504, 122);
    chkSystemStart = CheckBox(this, t, "chkSystemStart", QStringLiteral("システム起動時"), 12, 22, 180);
    chkSystemEnd = CheckBox(this, t, "chkSystemEnd", QStringLiteral("システム終了時"), 200, 22, 180);
    lblNote = new TLabel(this, t);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(12, 52, 480, 60);
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(LoadStr(920));
    btnOK->SetBounds(264, 330, 120, 36);
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->SetBounds(392, 330, 120, 36);
    // The toggled signal also fires when Load changes the box by code, not just on a click.
    QObject::connect(chkYetPrt, &QCheckBox::toggled, this, [this](bool) { ChkYetPrtClick(); });
    btnOK->OnClick = [this](TObject*) { BtnOKClick(); };
    btnCancel->OnClick = [this](TObject*) {
        Retkey = 3;
        SetModalResult(mrCancel);
        Close();
    };
    // Kept so that OnExit can put it back on F1 or on an invalid count.
    edtChokaD->OnEnter = [this](TObject*) { FEnterValue = edtChokaD->Text(); };
    edtChokaD->OnExit = [this](TObject*) {
        int d = 0;
        // F1 abandons the edit. The label needs no redraw, because it does not follow the typing
        // and still matches the restored count.
        if (LastKey() == VK_F1) {
            edtChokaD->SetText(FEnterValue);
            return;
        }
        if (!DaysValid(d)) {
            edtChokaD->SetText(FEnterValue);
            edtChokaD->setFocus();
            return;
        }
        ShowLabel();
    };
    DoCreate();
}

TFMQBAPSEIKYUCHECK::~TFMQBAPSEIKYUCHECK()
{
    DoDestroy();
}

int TFMQBAPSEIKYUCHECK::CheckDate(int PastDays)
{
    const int w = TLK_EXEINFO.WorkYmd;
    // Going through QDate lets the count cross month and year ends: 20240305 splits into 2024, 3
    // and 5, and 10 days back gives 20240224.
    const QDate d = QDate(w / 10000, w / 100 % 100, w % 100).addDays(-PastDays);
    // An invalid processing date stays invalid through addDays and comes out as 0.
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

bool TFMQBAPSEIKYUCHECK::DaysValid(int& Days) const
{
    bool ok = false;
    // Blank text fails the conversion, so it is invalid here although the field itself accepts it.
    Days = edtChokaD->Text().trimmed().toInt(&ok);
    return ok && Days >= 0 && Days <= 99;
}

void TFMQBAPSEIKYUCHECK::Load()
{
    // Anything but "0" counts as on, so a blank setting switches the check on. The two
    // automatic-check switches below follow the same rule.
    chkYetPrt->setChecked(ReadCompanyIni(kCheckSection, QStringLiteral("ChkYetPrt")) != QLatin1String("0"));
    const QString days = ReadCompanyIni(kCheckSection, QStringLiteral("PastDays")).trimmed();
    edtChokaD->SetText(days.isEmpty() ? QStringLiteral("0") : days);
    chkSystemStart->setChecked(ReadCompanyIni(kCheckSection, QStringLiteral("IsCheckStart")) != QLatin1String("0"));
    chkSystemEnd->setChecked(ReadCompanyIni(kCheckSection, QStringLiteral("IsCheckEnd")) != QLatin1String("0"));
    // Called directly because setChecked emits toggled only on a change: a box already off and
    // loaded as off would leave the dependent fields enabled.
    ChkYetPrtClick();
    ShowLabel();
}

void TFMQBAPSEIKYUCHECK::ShowLabel()
{
    int d = 0;
    // An unusable count is shown as 0 days, that is, the processing date itself.
    if (!DaysValid(d))
        d = 0;
    const int ymd = CheckDate(d);
    QString era;
    // A date that cannot be converted leaves the era text empty, and the label is still drawn.
    try {
        era = FormatEraDate(YmdToDate(ymd));
    } catch (const std::exception&) {
    }
    lblChokaD->SetCaption(QStringLiteral("日前（%1）までに出力すべき請求書").arg(era));
}

void TFMQBAPSEIKYUCHECK::ChkYetPrtClick()
{
    // The day count and both customer options belong to the unprinted check, so they are locked
    // while it is off. Their values are kept.
    const bool on = chkYetPrt->isChecked();
    edtChokaD->setEnabled(on);
    chkNoBilPrt->setEnabled(on);
    chkNoTrade->setEnabled(on);
    edtChokaD->setStyleSheet(on ? QString() : QStringLiteral("background-color: #EEEEEE;"));
}

void TFMQBAPSEIKYUCHECK::SetData_DM()
{
    if (!FDM)
        return;
    int d = 0;
    if (chkYetPrt->isChecked() && DaysValid(d)) {
        FDM->bSimebiChokaChk = true;
        FDM->iChkSimebi = CheckDate(d);
    } else if (chkYetPrt->isChecked()) {
        // The check is on but the count is unusable, which can happen because Load does not
        // validate the stored text. The processing date then serves as the check date.
        FDM->bSimebiChokaChk = true;
        FDM->iChkSimebi = CheckDate(0);
    } else {
        FDM->bSimebiChokaChk = false;
        FDM->iChkSimebi = 0;
    }
}

void TFMQBAPSEIKYUCHECK::SetIchiran(TDMQBDMSEIKYU* LK_DMSEIKYU)
{
    // FDM must be set before SetData_DM, which does nothing without it. FormShow does not run on
    // this path, so the two customer switches are not touched.
    FDM = LK_DMSEIKYU;
    Load();
    SetData_DM();
}

int TFMQBAPSEIKYUCHECK::Execute(TDMQBDMSEIKYU* LK_DMSEIKYU)
{
    FDM = LK_DMSEIKYU;
    Load();
    // Reset on each run, so that closing the window without OK reports a cancel even after an
    // earlier 13.
    Retkey = 3;
    ShowModal();
    return Retkey;
}

void TFMQBAPSEIKYUCHECK::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // The engine's stored switches of the check run.
    auto engineFlag = [](const char* Key, bool Default) {
        // A blank value takes the default; otherwise 1 means on, and other numbers or unreadable
        // text mean off.
        const QString v = ReadCompanyIni(QStringLiteral("TDMQBDMSEIKYU"), QString::fromLatin1(Key)).trimmed();
        return v.isEmpty() ? Default : v.toInt() == 1;
    };
    chkNoBilPrt->setChecked(engineFlag("ChkNoBilPrt", false));
    chkNoTrade->setChecked(engineFlag("ChkNoTrade", true));
    const bool alarm = CanUseMenu(QStringLiteral("Z1_1"));
    lblNote->SetCaption(alarm ? QStringLiteral("メニュー「請求書の印刷漏れチェック」の職務権限を有している\n"
                                               "ユーザのみシステム起動時や終了時に自動チェックを行います。")
                              : QStringLiteral("システム起動時･終了時のアラーム「請求書の印刷漏れチェック」\n"
                                               "の職務権限がないため、変更できません。"));
    // Without the permission the boxes are locked but keep their loaded state, so OK writes the
    // same choices back.
    chkSystemStart->setEnabled(alarm);
    chkSystemEnd->setEnabled(alarm);
    chkSashikae->setChecked(true);
}

void TFMQBAPSEIKYUCHECK::BtnOKClick()
{
    int d = 0;
    // The count is checked only while the unprinted check is on. With it off, a blank may be
    // stored below, and Load reads that as 0.
    if (chkYetPrt->isChecked() && !DaysValid(d)) {
        edtChokaD->setFocus();
        return;
    }
    auto flag = [](bool On) { return On ? QStringLiteral("1") : QStringLiteral("0"); };
    WriteCompanyIni(kCheckSection, QStringLiteral("ChkYetPrt"), flag(chkYetPrt->isChecked()));
    WriteCompanyIni(kCheckSection, QStringLiteral("PastDays"), edtChokaD->Text().trimmed());
    WriteCompanyIni(kCheckSection, QStringLiteral("IsCheckStart"), flag(chkSystemStart->isChecked()));
    WriteCompanyIni(kCheckSection, QStringLiteral("IsCheckEnd"), flag(chkSystemEnd->isChecked()));
    SetData_DM();
    if (FDM) {
        // These two switches are not written to this dialog's own section. They go to the engine,
        // and FormShow reads them from the engine's section.
        FDM->SetIncludeNoBilPrt(QStringLiteral("MORE"), chkNoBilPrt->isChecked());
        FDM->SetIncludeNoTradeZanZero(QStringLiteral("MORE"), chkNoTrade->isChecked());
    }
    // Must be set before the form closes, since Execute returns it once ShowModal ends.
    Retkey = 13;
    SetModalResult(mrOk);
    Close();
}
