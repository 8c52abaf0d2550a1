/*
 * Asks for the accounting office code of the running company and keeps it both in the company
 * registry and in TLK_EXEINFO. Execute sets the message text and shows the window, FormShow fills
 * the field from TLK_EXEINFO, and the button runs Store, which closes the window only when it
 * succeeds. FStored ties Store to FormCloseQuery, which holds the window open as long as no code
 * is there.
 */
#include "links/QBWNAOCD.h"

#include "controls/ssButtons.h"
#include "controls/ssControlMaker.h"
#include "controls/ssEdit.h"
#include "controls/ssMsgBar.h"
#include "core/QBCompanyRegistry.h"
#include "masters/QBCstmListCommon.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

void TDMQBCOMDB::ChangeAOCD(int CompanyCd, int Code)
{
    const QString error = WriteCompanyOfficeCode(CompanyCd, Code);
    // The write reports failure as a text, empty on success; raising it lets Store handle it in
    // its catch block.
    if (!error.isEmpty())
        throw Exception(error);
}

int TDMQBCOMDB::ReadAOCD(int CompanyCd)
{
    return ReadCompanyOfficeCode(CompanyCd);
}

TFMQBWNAOCD::TFMQBWNAOCD(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBWNAOCD"));
    setProperty("QBClassName", QStringLiteral("TFMQBWNAOCD"));
    SetCaption(QStringLiteral("仕訳情報"));
    SetClientSize(420, 200);
    const TssControlMaker make{this, 30};
    make.label(this, QStringLiteral("会計事務所コード："), 16, 20, 170);
    edtAOCD = make.edit(this, "edtAOCD", 190, 18, 90, 5);
    edtAOCD->SetInputMode(imNumeric);
    edtAOCD->SetMaxLenSeisu(5);
    edtAOCD->SetMaxLenMoji(5);
    edtAOCD->SetNumFormat(QStringLiteral("00000"));
    edtAOCD->SetNumSpaceOK(true);
    edtAOCD->SetHint(QStringLiteral("会計事務所ｺｰﾄﾞ"));
    // Leaving the field empties an entry that does not count as a code: 00000 gives EnteredCode()
    // 0 and is cleared.
    edtAOCD->OnExit = [this](TObject*) {
        if (EnteredCode() <= 0)
            edtAOCD->SetText(QString());
    };
    mbarMessage = new TaaMessageBar(this, this);
    mbarMessage->SetName(QStringLiteral("mbarMessage"));
    mbarMessage->SetImageType(TssMsgBarImageType::itSpade);
    mbarMessage->SetBounds(16, 64, 390, 50);
    btnOK = make.button(this, "btnOK", QStringLiteral("ＯＫ"), 296, 150, 110);
    btnOK->OnClick = [this](TObject*) {
        if (Store())
            Close();
    };
    DoCreate();
}

TFMQBWNAOCD::~TFMQBWNAOCD()
{
    DoDestroy();
}

void TFMQBWNAOCD::Execute(bool IsKw2)
{
    ShowProduct(IsKw2);
    ShowModal();
}

void TFMQBWNAOCD::ShowProduct(bool IsKw2)
{
    mbarMessage->SetCaption(QStringLiteral("%1と連動する場合、会計\r\n事務所コードは必須入力です。")
                               .arg(IsKw2 ? QStringLiteral("ＫＷ２") : QStringLiteral("ＫＷ３")));
}

int TFMQBWNAOCD::EnteredCode() const
{
    if (edtAOCD->Text().trimmed().isEmpty())
        return 0;
    const int v = edtAOCD->AsInteger();
    // The bounds are included: 1 and 99999 are returned as they are, 0 and 100000 both give 0.
    return v >= 1 && v <= 99999 ? v : 0;
}

bool TFMQBWNAOCD::Store()
{
    const int code = EnteredCode();
    if (code <= 0) {
        edtAOCD->setFocus();
        return false;
    }
    // The registry is written first. If that throws, TLK_EXEINFO and FStored stay as they were, so
    // the running program goes on with its former code.
    try {
        TDMQBCOMDB::ChangeAOCD(TLK_EXEINFO.CompanyCd, code);
    } catch (const std::exception& e) {
        ErrorMessage(QString::fromUtf8(e.what()));
        edtAOCD->setFocus();
        return false;
    }
    QBCstmList::WriteStoreLog(MenuString(), QStringLiteral("事務所コード"));
    TLK_EXEINFO.OfficeCd = code;
    FStored = true;
    return true;
}

void TFMQBWNAOCD::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    // Reset at each showing, so that a store from an earlier showing does not satisfy the close
    // check of this one.
    FStored = false;
    if (TLK_EXEINFO.OfficeCd > 0)
        edtAOCD->SetAsInteger(TLK_EXEINFO.OfficeCd);
    else
        edtAOCD->SetText(QString());
    edtAOCD->setFocus();
}

void TFMQBWNAOCD::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    // The base class decides first; the check below can only refuse the close, never allow one
    // that the base refused.
    TFMWGPR_031::FormCloseQuery(Sender, CanClose);
    // The link to these generations needs the code: no way out while the
    // field holds none (the company's own, or one stored here, lets it go).
    if (!FStored && edtAOCD->AsInteger() <= 0) {
        CanClose = false;
        edtAOCD->setFocus();
    }
}

void TFMQBWNAOCD::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE && Shift.Empty()) {
        Key = 0;
        Close();
        return;
    }
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}
