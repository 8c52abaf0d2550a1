/*
 * Asks in a modal dialog for the last trade date of the pending journals to take. Execute stores
 * the range and a default result and then shows the form; FormShow fills the date field from that
 * state while ShowModal runs. The buttons answer through wKey and iEndYMD, so a caller looks at
 * the returned key first and reads GetEndYMD after a 13.
 */
#include "links/QBAPKWSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssInputDate.h"
#include "controls/ssMsgBar.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"

#include <QDate>
#include <QGroupBox>

namespace {

// Dates travel as yyyymmdd numbers: 20240230 splits into 2024, 2 and 30, which is no calendar day,
// and gives an empty text instead of reaching the conversion.
QString ApKwEraDate(int Ymd)
{
    if (Ymd <= 0 || !QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    return FormatEraDate(YmdToDate(Ymd));
}

} // namespace

TFMQBAPKWSLIP::TFMQBAPKWSLIP(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBAPKWSLIP"));
    setProperty("QBClassName", QStringLiteral("TFMQBAPKWSLIP"));
    SetCaption(QStringLiteral("検索条件指定"));
    SetClientSize(470, 210);
    const TssControlMaker make{this, 34};
    mbarMessage = new TaaMessageBar(this, this);
    mbarMessage->SetName(QStringLiteral("mbarMessage"));
    mbarMessage->SetImageType(TssMsgBarImageType::itSpade);
    mbarMessage->SetBounds(8, 8, 454, 44);
    grpTrdYmd = new QGroupBox(QStringLiteral(" 取引日 "), this);
    grpTrdYmd->setObjectName(QStringLiteral("grpTrdYmd"));
    grpTrdYmd->setGeometry(8, 60, 454, 70);
    lblStYMD = make.label(grpTrdYmd, QString(), 12, 28, 180);
    make.label(grpTrdYmd, QStringLiteral("～"), 196, 28, 20);
    ipdEdYMD = new TaaInputDate(this, grpTrdYmd);
    ipdEdYMD->SetName(QStringLiteral("ipdEdYMD"));
    ipdEdYMD->SetDisplayFormat(dfNNYYMMDD);
    ipdEdYMD->SetSpaceOK(true);
    ipdEdYMD->SetHint(QStringLiteral("終了日"));
    ipdEdYMD->SetBounds(222, 24, 210, 28);
    ipdEdYMD->Loaded();
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 118, 160, 110);
    btnClear = make.button(this, "btnClear", QStringLiteral("条件取消"), 234, 160, 110);
    btnCancel = make.button(this, "btnCancel", QStringLiteral("ｷｬﾝｾﾙ"), 350, 160, 110);
    QWidget* order[] = {ipdEdYMD, btnOK, btnClear, btnCancel};
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i - 1], order[i]);
    btnOK->OnClick = [this](TObject*) { OkClick(); };
    // Puts the last date back and keeps the dialog open; iEndYMD changes only in OkClick and
    // Execute.
    btnClear->OnClick = [this](TObject*) {
        ipdEdYMD->Date()->SetSeirekiINT(iLastYMD);
        ipdEdYMD->SetFocus();
    };
    btnCancel->OnClick = [this](TObject*) {
        wKey = 3;
        Close();
    };
    DoCreate();
}

TFMQBAPKWSLIP::~TFMQBAPKWSLIP()
{
    DoDestroy();
}

// With yyyymmdd numbers a plain comparison follows the calendar: for 20240401 to 20240531 both end
// days pass and 20240601 fails. The test for a positive value refuses an empty date, which OkClick
// passes as 0.
bool TFMQBAPKWSLIP::EndDateAccepted(int EndYmd, int FirstYmd, int LastYmd)
{
    return EndYmd > 0 && EndYmd >= FirstYmd && EndYmd <= LastYmd;
}

Word TFMQBAPKWSLIP::Execute(int LK_FirstYMD, int LK_LastYMD)
{
    iFirstYMD = LK_FirstYMD;
    iLastYMD = LK_LastYMD;
    iEndYMD = LK_LastYMD;
    // Set before ShowModal, so that closing the window without OkClick returns 3 even when an
    // earlier call left 13 here.
    wKey = 3;
    lblStYMD->SetCaption(ApKwEraDate(iFirstYMD));
    mbarMessage->SetCaption(QStringLiteral("%1までの滞留\r\n仕訳が存在します。")
                                .arg(ApKwEraDate(iFirstYMD) + QStringLiteral("～") + ApKwEraDate(iLastYMD)));
    ShowModal();
    return wKey;
}

void TFMQBAPKWSLIP::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    ipdEdYMD->Date()->SetSeirekiINT(iLastYMD);
    ipdEdYMD->SetFocus();
}

void TFMQBAPKWSLIP::OkClick()
{
    const int ed = ipdEdYMD->Date()->IsEmpty() ? 0 : ipdEdYMD->Date()->SeirekiINT();
    if (!EndDateAccepted(ed, iFirstYMD, iLastYMD)) {
        ipdEdYMD->SetFocus();
        return;
    }
    iEndYMD = ed;
    wKey = 13;
    Close();
}
