/*
 * Lists the registered companies and hands back the one the user picks. ExecuteS1 clears the old
 * choice, fills the grid through RefreshList and shows the form modally; ChooseCurrent stores the
 * code from which ExecuteS1 derives its result. Registering and deleting act on the registry first
 * and then read the list again. Entry i of FCompanies must stay grid row i + 1, because
 * CurrentCompany finds the company by row number alone. The screens opened from here go through
 * hooks shared by the whole process.
 */
#include "core/TFMQBSLCPNY.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TFMQBRCCPNY.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <memory>

namespace {

struct TSlCpnyHooks {
    TSlCpnyRegistFunc Regist;
    TSlCpnyPeerPcRegistFunc PeerPcRegist;
};

// The static is built on the first call, so a setter may run before this unit's other statics are
// initialised.
TSlCpnyHooks& slcpnyHooks()
{
    static TSlCpnyHooks hooks;
    return hooks;
}

// CompanyCd is written only for 13; after a cancelled registration the caller's value stands.
int slcpnyDefaultRegist(TComponent* Owner, int& CompanyCd)
{
    std::unique_ptr<TFMQBRCCPNY> form(new TFMQBRCCPNY(Owner));
    const int r = form->ExecuteS();
    if (r == 13)
        CompanyCd = form->RegisteredEntry().CompanyCd;
    return r;
}

} // namespace

TSlCpnyRegistFunc SetSlCpnyRegistFunc(TSlCpnyRegistFunc Func)
{
    TSlCpnyRegistFunc old = std::move(slcpnyHooks().Regist);
    slcpnyHooks().Regist = std::move(Func);
    return old;
}

TSlCpnyPeerPcRegistFunc SetSlCpnyPeerPcRegistFunc(TSlCpnyPeerPcRegistFunc Func)
{
    TSlCpnyPeerPcRegistFunc old = std::move(slcpnyHooks().PeerPcRegist);
    slcpnyHooks().PeerPcRegist = std::move(Func);
    return old;
}

TFMQBSLCPNY::TFMQBSLCPNY(TComponent* AOwner) : TFMQBSLCPNYBase(AOwner)
{
    SetName(QStringLiteral("FMQBSLCPNY"));
    SetCaption(QStringLiteral("会社の選択"));
    SetClientSize(840, 480);

    // FillGrid writes columns 1 to 3 by number in this order, and EndCpnyRows numbers column 0, so
    // a change of order must be made there too.
    SetCpnyColumns({{QStringLiteral("行"), 40, false},
                    {QStringLiteral("ｺｰﾄﾞ"), 53, false},
                    {QStringLiteral("商号"), 404, true},
                    {QStringLiteral("データの場所"), 320, true}});

    // The tool buttons: 1 register, 2 delete; 6 is the place of the data
    // conversion button, which stays disabled while no conversion program
    // is installed (it decides which of Ctrl+F6 / Ctrl+F7 opens the peer-PC
    // registration).
    ClearControlButtons();
    btnTb1->SetCaption(QStringLiteral("会社登録"));
    btnTb1->SetEnabled(true);
    btnTb1->OnClick = [this](TObject*) { RegistCompany(); };
    btnTb2->SetCaption(QStringLiteral("会社削除"));
    btnTb2->SetEnabled(true);
    btnTb2->OnClick = [this](TObject*) { DeleteCompany(); };
    btnTb6->SetCaption(QStringLiteral("データ移行"));
    btnTb6->SetEnabled(false);
    connect(mnuitmRegist, &QAction::triggered, this, [this] { RegistCompany(); });
    connect(mnuitmDelete, &QAction::triggered, this, [this] { DeleteCompany(); });

    btnP2p = TWGPR_CreateBarButton(this, pnlTop, QStringLiteral("btnP2p"));
    btnP2p->SetCaption(QStringLiteral("ピアＰＣの登録"));
    btnP2p->SetEnabled(true);
    btnP2p->OnClick = [this](TObject*) { OpenPeerPcRegist(); };

    // btnP2p did not exist when SetClientSize ran above, so this call gives it its first place.
    FormResize(this);
    DoCreate();
}

TFMQBSLCPNY::~TFMQBSLCPNY()
{
    // Called here because overrides and members of this class are gone once the base destructor
    // runs.
    DoDestroy();
}

int TFMQBSLCPNY::ExecuteS1(int SendKbn)
{
    FSendKbn = SendKbn;
    // Without this reset, a form shown a second time and cancelled would report the earlier
    // choice.
    FSelectedCd = -1;
    // A peer PC registers no peers of its own.
    btnP2p->SetEnabled(TLK_EXEINFO.PcRole != 1);
    int last = 0;
    RefreshList(ReadLastClientCd(last) ? last : -1);
    ShowModal();
    // The result rests on FSelectedCd, not on the modal result, so every way of closing that
    // bypasses ChooseCurrent gives 3.
    return FSelectedCd >= 0 ? 13 : 3;
}

void TFMQBSLCPNY::RefreshList(int CurrentCd)
{
    // Pointers obtained from CurrentCompany are invalid from here on.
    FCompanies.clear();
    for (const TQBCompanyEntry& e : ReadRegisteredCompanies()) {
        // A section without a name is no company of the list.
        if (e.Name.trimmed().isEmpty())
            continue;
        FCompanies << e;
    }
    std::sort(FCompanies.begin(), FCompanies.end(),
              [](const TQBCompanyEntry& a, const TQBCompanyEntry& b) { return a.CompanyCd < b.CompanyCd; });
    FillGrid(CurrentCd);
}

void TFMQBSLCPNY::FillGrid(int CurrentCd)
{
    const int n = static_cast<int>(FCompanies.size());
    BeginCpnyRows(n);
    // Row 1 is the fallback when CurrentCd is not listed, and also the blank row kept for an empty
    // list.
    int current = 1;
    for (int i = 0; i < n; ++i) {
        const TQBCompanyEntry& e = FCompanies.at(i);
        const int row = i + 1;
        sgrCpny->SetCells(1, row, e.Section());
        sgrCpny->SetCells(2, row, e.Name);
        // A company on a server shows "server:database", e.g. "PC1:QB001"; one without a server
        // shows its folder.
        sgrCpny->SetCells(3, row, e.DbServer.isEmpty() ? e.DbFolder : e.DbServer + QStringLiteral(":") + e.DbName);
        if (e.CompanyCd == CurrentCd)
            current = row;
    }
    btnTb2->SetEnabled(n > 0);
    mnuitmDelete->setEnabled(n > 0);
    EndCpnyRows(n, current);
}

const TQBCompanyEntry* TFMQBSLCPNY::CurrentCompany() const
{
    // With an empty list the grid still has its blank row 1, so i is 0 and the size check gives
    // nullptr.
    const int i = sgrCpny->Row() - 1;
    return i >= 0 && i < FCompanies.size() ? &FCompanies.at(i) : nullptr;
}

void TFMQBSLCPNY::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The peer-PC registration keys come before the tool bar's own: Ctrl+F6
    // belongs to it only while the conversion button is enabled, Ctrl+F7
    // only while it is not.
    if (Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt) && btnP2p->isEnabled()
        && btnP2p->isVisible()
        && ((Key == VK_F6 && btnTb6->isEnabled()) || (Key == VK_F7 && !btnTb6->isEnabled()))) {
        FLastKey = Key;
        // The key is cleared and the base handler skipped, so the tool bar does not act on it as
        // well.
        Key = 0;
        OpenPeerPcRegist();
        return;
    }
    TFMQBSLCPNYBase::FormKeyDown(Sender, Key, Shift);
}

void TFMQBSLCPNY::FormResize(TObject* Sender)
{
    TFMQBSLCPNYBase::FormResize(Sender);
    // A resize can arrive before the constructor has made the button.
    if (!btnP2p)
        return;
    // btnP2p at the right end of the tool bar, in the places of buttons 9
    // and 10 of a ten-button bar.
    const int w = width();
    // At width 840 a slot is 82, which puts the button at x 675 with width 162.
    const int slot = (w - 20) / 10;
    btnP2p->setGeometry(w - 2 * slot - 1, btnTb1->y(), 2 * slot - 2, btnTb1->height());
}

void TFMQBSLCPNY::ChooseCurrent()
{
    const TQBCompanyEntry* e = CurrentCompany();
    if (!e)
        return;
    FSelectedCd = e->CompanyCd;
    // Stored only on a real choice, so cancelling keeps the code remembered before.
    WriteLastClientCd(e->CompanyCd);
    // The modal result ends only a modal run; a form shown otherwise has to be closed directly.
    SetModalResult(mrOk);
    if (!IsShowModal())
        Close();
}

void TFMQBSLCPNY::RegistCompany()
{
    int code = -1;
    const int r = slcpnyHooks().Regist ? slcpnyHooks().Regist(this, code) : slcpnyDefaultRegist(this, code);
    const TQBCompanyEntry* cur = CurrentCompany();
    // After a registration the new company becomes the current row, otherwise the old one stays.
    // cur points into FCompanies, but its code is read before RefreshList clears the list.
    RefreshList(r == 13 ? code : (cur ? cur->CompanyCd : -1));
    sgrCpny->SetFocus();
}

void TFMQBSLCPNY::DeleteCompany()
{
    const TQBCompanyEntry* e = CurrentCompany();
    if (!e)
        return;
    // A copy, so that the entry no longer depends on FCompanies while the question is open.
    const TQBCompanyEntry entry = *e;
    // Only the registration goes: the data folder may hold the only copy of
    // the company's books, so it is left for the user to remove.
    const QString text = QStringLiteral("会社コード%1「%2」の登録を削除します。よろしいですか？\n"
                                        "なお、データの場所のファイルは削除されません。")
                             .arg(entry.Section(), entry.Name);
    // No is the default button, and any answer but Yes keeps the registration.
    if (ConfirmMessage(text, {dbkYes, dbkNo}, dbkNo) != dmrYes) {
        sgrCpny->SetFocus();
        return;
    }
    EraseCompanyListSection(entry.Section());
    // The deleted code cannot be found again, so the current row goes back to 1.
    RefreshList(-1);
    sgrCpny->SetFocus();
}

void TFMQBSLCPNY::OpenPeerPcRegist()
{
    if (!btnP2p->isEnabled())
        return;
    if (slcpnyHooks().PeerPcRegist)
        slcpnyHooks().PeerPcRegist(this);
    sgrCpny->SetFocus();
}

int SelectCompanyByScreen(const QList<TQBCompanyEntry>& /*Companies*/, int& CompanyCd)
{
    // The form has no owner, so the unique_ptr alone frees it.
    std::unique_ptr<TFMQBSLCPNY> form(new TFMQBSLCPNY(nullptr));
    const int r = form->ExecuteS1(2);
    if (r == 13)
        CompanyCd = form->SelectedCompanyCd();
    return r;
}
