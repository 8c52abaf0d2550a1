/*
 * Shows the registered peer PCs in an editable grid and keeps them in the PC settings file.
 * LoadList reads the settings into List; entering a row copies its record into CurrRec, the edits
 * fill from and write back to CurrRec, and leaving the row checks it and puts it into List.
 * Nothing reaches the settings until SaveList runs when the screen closes and bChg is set. The
 * last key, OldValue, FEnterMove and FDropRow carry the reason for a focus move to the exit
 * handlers, so they have to be set before the move and cleared after it. Execute must set the
 * rights first, because showing and loading depend on them.
 */
#include "peer/QBRCQBPC.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "peer/QBWNQBPC.h"
#include "peer/QB_PtoP.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/GridPaging.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QHBoxLayout>

namespace {

// Column 0 holds the row number. These three must stay consecutive, as Enter moves to ACol + 1 and
// F1 to ACol - 1.
constexpr int rcqbpcColIP = 1;
constexpr int rcqbpcColPC = 2;
constexpr int rcqbpcColUser = 3;

// A settings-file name or value must stay on its line.
QString rcqbpcOneLine(const QString& S)
{
    QString r = S;
    r.replace(u'\r', u' ').replace(u'\n', u' ');
    return r;
}

QString rcqbpcNoBlanks(const QString& DisplayIp)
{
    QString r = DisplayIp;
    r.remove(u' ');
    return r;
}

} // namespace

// Builds the display form from the four parts, each padded on the left to three characters, which
// gives 15 characters for parts of up to three. {"192", "168", "1", ""} becomes "192.168.  1.  0".
QString TFMQBRCQBPC::JoinIpParts(const QStringList& Parts)
{
    bool any = false;
    for (const QString& p : Parts)
        any = any || !p.trimmed().isEmpty();
    // Four blank parts mean no address at all; without this return they would become an address of
    // zeros and CheckRow could no longer see an empty row.
    if (!any)
        return QString();
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        QString p = Parts.value(i).trimmed();
        if (p.isEmpty())
            p = QStringLiteral("0");
        out << p.rightJustified(3, u' ');
    }
    return out.join(u'.');
}

bool TFMQBRCQBPC::IsValidIp(const QString& DisplayIp)
{
    const QStringList parts = DisplayIp.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& p : parts) {
        const QString t = p.trimmed();
        if (t.isEmpty() || t.size() > 3)
            return false;
        // Compared with '0' to '9' by hand, so full-width digits are refused too.
        for (QChar c : t)
            if (c < u'0' || c > u'9')
                return false;
        if (t.toInt() > 255)
            return false;
    }
    return true;
}

QString TFMQBRCQBPC::RowNumberText(int No)
{
    return No < 100 ? QString::number(No).rightJustified(3, u' ') : QString::number(No);
}

TFMQBRCQBPC::TFMQBRCQBPC(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCQBPC"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCQBPC"));
    SetCaption(QStringLiteral("ピアＰＣの登録"));
    SetClientSize(760, 560);
    // Lets the form's FormKeyDown and FormKeyPress see a key before the focused edit does; the
    // moves between the four address parts rely on it.
    KeyPreview = true;

    sgrQBPC = new TssStringGrid(this, this);
    sgrQBPC->SetName(QStringLiteral("sgrQBPC"));
    sgrQBPC->SetColCount(4);
    sgrQBPC->SetFixedCols(1);
    sgrQBPC->SetFixedRows(1);
    const char* titles[] = {"行", "ＩＰアドレス", "パソコン名", "管理者名"};
    const int widths[] = {40, 170, 300, 200};
    for (int c = 0; c < 4; ++c) {
        sgrQBPC->SetCells(c, 0, QString::fromUtf8(titles[c]));
        sgrQBPC->SetColWidths(c, widths[c]);
        // Every title centred.
        sgrQBPC->SetFixedColAlignment(c, TAlignment::taCenter);
    }
    sgrQBPC->SetColAlignment(0, TAlignment::taCenter);
    sgrQBPC->SetColAlignment(rcqbpcColIP, TAlignment::taRightJustify);
    sgrQBPC->SetColAlignment(rcqbpcColPC, TAlignment::taLeftJustify);
    sgrQBPC->SetColAlignment(rcqbpcColUser, TAlignment::taLeftJustify);

    auto panel = [this](const char* Name) {
        auto* p = new TPanel(this, this);
        p->SetName(QString::fromLatin1(Name));
        p->SetBevelOuter(TPanelBevel::bvNone);
        p->hide();
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        return p;
    };
    // Creates an edit inside a cell panel, appended to the panel's layout, so the order of the
    // calls is the order on screen. The maximum lengths match the record: 36 for the PC name, 24
    // for the user name, and three per address part, where 4 x 3 digits and 3 dots fill the 15
    // characters.
    auto edit = [this](TPanel* Parent, const QString& Name, const QString& Hint, TInputMode Mode, int Max) {
        auto* e = new TssEdit(this, Parent);
        e->SetName(Name);
        e->SetHint(Hint);
        e->SetInputMode(Mode);
        e->SetMaxLength(Max);
        e->setFrame(false);
        static_cast<QHBoxLayout*>(Parent->layout())->addWidget(e);
        return e;
    };
    pnlIP = panel("pnlIP");
    TssEdit** ips[] = {&edtIP01, &edtIP02, &edtIP03, &edtIP04};
    for (int i = 0; i < 4; ++i) {
        if (i) {
            auto* dot = new TLabel(this, pnlIP);
            dot->SetName(QStringLiteral("lblDot%1").arg(i));
            dot->SetCaption(QStringLiteral("."));
            static_cast<QHBoxLayout*>(pnlIP->layout())->addWidget(dot);
        }
        *ips[i] = edit(pnlIP, QStringLiteral("edtIP0%1").arg(i + 1), QStringLiteral("ＩＰアドレス"), imX_Hankaku, 3);
        (*ips[i])->SetAlignment(TAlignment::taRightJustify);
    }
    pnlPC = panel("pnlPC");
    edtPC = edit(pnlPC, QStringLiteral("edtPC"), QStringLiteral("パソコン名"), imX_Konzai, 36);
    pnlUser = panel("pnlUser");
    edtUser = edit(pnlUser, QStringLiteral("edtUser"), QStringLiteral("管理者名"), imX_Konzai, 24);
    pnlDel = new TPanel(this, this);
    pnlDel->SetName(QStringLiteral("pnlDel"));
    pnlDel->SetCaption(QStringLiteral("削除中です"));
    pnlDel->hide();

    // List holds the records as raw blocks of TDisp_Rec size. Both it and the cell panels must
    // exist before they are handed to GridControl below.
    List = new TObj_List(sizeof(TDisp_Rec));
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(sgrQBPC);
    GridControl->SetList(List);
    GridControl->SetCellPanel(rcqbpcColIP, pnlIP);
    GridControl->SetCellPanel(rcqbpcColPC, pnlPC);
    GridControl->SetCellPanel(rcqbpcColUser, pnlUser);
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        const TDisp_Rec r = List->Item<TDisp_Rec>(Index);
        sgrQBPC->SetCells(0, ARow, RowNumberText(Index + 1));
        sgrQBPC->SetCells(rcqbpcColIP, ARow, FixedToStr(r.IP));
        sgrQBPC->SetCells(rcqbpcColPC, ARow, FixedToStr(r.PC));
        sgrQBPC->SetCells(rcqbpcColUser, ARow, FixedToStr(r.USER));
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        for (int c = 0; c < 4; ++c)
            sgrQBPC->SetCells(c, ARow, QString());
    };
    // A new row passes -1, which gives a blank CurrRec instead of a stored one.
    GridControl->OnRowEnter = [this](TObject*, int, int, int Index, bool IsNew) { TakeStoredRecord(IsNew ? -1 : Index); };
    // Fills the edits of the entered cell from CurrRec, not from List, so values typed in other
    // cells of the same row are kept.
    GridControl->OnCellEnter = [this](TObject*, int ACol, int, int, bool) {
        if (ACol == rcqbpcColIP) {
            // Each part starts 4 characters after the one before: offsets 0, 4, 8 and 12. Padding
            // to 15 makes a blank record give four empty edits.
            const QString ip = FixedToStr(CurrRec.IP).leftJustified(15, u' ');
            for (int i = 0; i < 4; ++i)
                IpEdit(i + 1)->SetText(ip.mid(i * 4, 3).trimmed());
            edtIP01->setFocus();
            OldValue = edtIP01->Text();
        } else if (ACol == rcqbpcColPC) {
            edtPC->SetText(FixedToStr(CurrRec.PC));
            OldValue = edtPC->Text();
        } else if (ACol == rcqbpcColUser) {
            edtUser->SetText(FixedToStr(CurrRec.USER));
            OldValue = edtUser->Text();
        }
    };
    // Decides what becomes of CurrRec when its row is left. A stored row is updated if it is valid
    // and differs; a new row is added only when it was left with Enter. Otherwise the row is drawn
    // again from List and the typed values are dropped without a message.
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool IsNew) {
        // Taken and cleared at once, so that the early returns below cannot leave the flag set for
        // the next row.
        const bool enter = FEnterMove;
        FEnterMove = false;
        if (FDropRow) {
            FDropRow = false;
            GridControl->RefreshRow(ARow);
            return;
        }
        if (CheckRow(IsNew ? -1 : Index) != 0) {
            GridControl->RefreshRow(ARow);
            return;
        }
        if (IsNew || Index >= List->Count()) {
            if (!enter) {
                GridControl->RefreshRow(ARow);
                return;
            }
            List->Add(CurrRec);
            bChg = true;
        } else {
            const TDisp_Rec old = List->Item<TDisp_Rec>(Index);
            // Compares the texts of the three fields, so merely passing through a row does not set
            // bChg and closing asks nothing.
            if (FixedToStr(old.IP) != FixedToStr(CurrRec.IP) || FixedToStr(old.PC) != FixedToStr(CurrRec.PC)
                || FixedToStr(old.USER) != FixedToStr(CurrRec.USER)) {
                List->Update(Index, CurrRec);
                bChg = true;
            }
        }
        GridControl->RefreshRow(ARow);
    };
    // Enter goes from the address to the PC name to the user name; on the last column it checks
    // the row and goes on to the next row, or to a new one below the last.
    GridControl->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int Index, bool) {
        if (ACol == rcqbpcColIP || ACol == rcqbpcColPC) {
            GridControl->SetCellPos(ACol + 1, ARow);
            return;
        }
        // Leaving the row with Enter: it must be valid. A refused row drops
        // what was typed in it, in the cells and in the record its edits are
        // filled from, so that entering it again shows what it stores.
        const int result = CheckRow(Index < List->Count() ? Index : -1);
        if (result != 0)
            TakeStoredRecord(Index);
        switch (result) {
        case 1:
            GridControl->RefreshRow(ARow);
            GridControl->SetCellPos(rcqbpcColIP, ARow);
            return;
        case 2:
            GridControl->RefreshRow(ARow);
            InfoMessage(LoadStr(1426));
            GridControl->SetCellPos(rcqbpcColIP, ARow);
            return;
        case 3:
            GridControl->RefreshRow(ARow);
            ErrorMessage(QStringLiteral("ＩＰアドレスが正しくありません。"));
            GridControl->SetCellPos(rcqbpcColIP, ARow);
            return;
        default:
            break;
        }
        // Tells OnRowExit, run by the move below, that a new row may be added to List. It is
        // cleared again afterwards in case the move left no row.
        FEnterMove = true;
        bool isMax = false;
        if (ARow + 1 < sgrQBPC->RowCount())
            GridControl->MoveToRow(rcqbpcColIP, ARow + 1);
        else
            GridControl->AddNewRow(rcqbpcColIP, isMax);
        FEnterMove = false;
    };
    // F1 steps back one column; from the address it goes up one row, and on the first data row it
    // does nothing.
    GridControl->OnGridF1Key = [this](TObject*, int ACol, int ARow, int, bool) {
        if (ACol > rcqbpcColIP) {
            GridControl->SetCellPos(ACol - 1, ARow);
            return;
        }
        if (ARow <= sgrQBPC->FixedRows())
            return;
        // Going up with F1 abandons the row: OnRowExit sees this flag and redraws the row without
        // checking or storing it.
        FDropRow = true;
        GridControl->MoveToRow(rcqbpcColIP, ARow - 1);
        FDropRow = false;
    };

    // Leaving an edit: F1 gives its remembered value back; the value goes
    // into the row being edited.
    for (TssEdit* e : {edtIP01, edtIP02, edtIP03, edtIP04, edtPC, edtUser})
        e->OnEnter = [this, e](TObject* Sender) {
            OldValue = e->Text();
            DspInputGuideMessage(Sender);
        };
    for (int i = 1; i <= 4; ++i) {
        TssEdit* e = IpEdit(i);
        // Leaving any one part rebuilds the whole address, blank parts counting as 0. With 10 in
        // the first edit and the others empty, the cell shows " 10.  0.  0.  0".
        e->OnExit = [this, e](TObject*) {
            if (LastKey() == VK_F1)
                e->SetText(OldValue);
            IpPartsToRecord();
        };
    }
    for (TssEdit* e : {edtPC, edtUser}) {
        e->OnExit = [this, e](TObject*) {
            if (LastKey() == VK_F1)
                e->SetText(OldValue);
            const int row = sgrQBPC->Row();
            // Line breaks are removed before the cut to the field length, because the value is
            // later written as one line of the settings file.
            const QString v = rcqbpcOneLine(e->Text());
            if (e == edtPC) {
                StrToFixed(CurrRec.PC, 36, v.left(36));
                sgrQBPC->SetCells(rcqbpcColPC, row, FixedToStr(CurrRec.PC));
            } else {
                StrToFixed(CurrRec.USER, 24, v.left(24));
                sgrQBPC->SetCells(rcqbpcColUser, row, FixedToStr(CurrRec.USER));
            }
        };
    }

    btnF1->OnClick = [this](TObject* Sender) {
        // The key's road presses this button again where nothing takes F1
        // (outside an editable grid): that second press ends here.
        if (FInF1Click)
            return;
        // Resets the flag on every way out of the handler, so a later click works again.
        const QScopedValueRollback<bool> busy(FInF1Click, true);
        btnF1Click(Sender);
        Word k = VK_F1;
        FormKeyDown(this, k, {});
    };
    // A list that is only shown pages as the grid itself does.
    btnF2->OnClick = [this](TObject*) { PageGridKey(*this, *GridControl, sgrQBPC, VK_PRIOR); };
    btnF3->OnClick = [this](TObject*) { PageGridKey(*this, *GridControl, sgrQBPC, VK_NEXT); };
    btnF10->OnClick = [this](TObject*) { Close(); };
    btnTb1->OnClick = [this](TObject* S) { btnTb1Click(S); };
    btnTb2->OnClick = [this](TObject* S) { btnTb2Click(S); };
    btnTb3->OnClick = [this](TObject* S) { btnTb3Click(S); };
    btnTb6->OnClick = [this](TObject* S) { btnTb6Click(S); };
    btnTb7->OnClick = [this](TObject* S) { btnTb7Click(S); };
    // Places the grid once by hand, now that the controls it positions exist.
    FormResize(this);
    DoCreate();
}

TFMQBRCQBPC::~TFMQBRCQBPC()
{
    DoDestroy();
    // List was created without an owner, so it has to be freed here.
    delete List;
}

TssEdit* TFMQBRCQBPC::IpEdit(int No) const
{
    switch (No) {
    case 1:
        return edtIP01;
    case 2:
        return edtIP02;
    case 3:
        return edtIP03;
    default:
        return edtIP04;
    }
}

// Program variant 1 gets both rights without asking the menu; other variants take them from menu
// entry Z2_1. Both flags are set before ShowModal because FormShow chooses the buttons by them and
// LoadList the edit mode.
void TFMQBRCQBPC::Execute()
{
    const bool variantO = GetProgramVariant() == 1;
    FIsCanUpdate = variantO || CanUpdateMenu(QStringLiteral("Z2_1"));
    FIsCanOutput = variantO || CanOutputMenu(QStringLiteral("Z2_1"));
    SetMenuString(QStringLiteral("Z2_1"));
    ShowModal();
}

void TFMQBRCQBPC::IpPartsToRecord()
{
    const QString ip = JoinIpParts({edtIP01->Text(), edtIP02->Text(), edtIP03->Text(), edtIP04->Text()});
    StrToFixed(CurrRec.IP, 15, ip);
    const int row = sgrQBPC->Row();
    // Guards the heading: with no data row current, only CurrRec is changed and the title cell
    // stays.
    if (row >= sgrQBPC->FixedRows())
        sgrQBPC->SetCells(rcqbpcColIP, row, ip);
}

// Starts from a blank record, so -1 or an index past the end, as for the new row, clears what was
// typed.
void TFMQBRCQBPC::TakeStoredRecord(int Index)
{
    CurrRec = TDisp_Rec{};
    if (Index >= 0 && Index < List->Count())
        CurrRec = List->Item<TDisp_Rec>(Index);
}

// Returns 0 for a valid row, 1 for an empty address, 2 for an address another row already has and
// 3 for a malformed one; OnGridReturnKey picks its message by these numbers. Index is the row's
// own record, left out of the duplicate search, and -1 for a new row, which is compared with every
// record.
int TFMQBRCQBPC::CheckRow(int Index) const
{
    const QString ip = FixedToStr(CurrRec.IP);
    if (ip.trimmed().isEmpty())
        return 1;
    for (int i = 0; i < List->Count(); ++i)
        if (i != Index && rcqbpcNoBlanks(FixedToStr(List->Item<TDisp_Rec>(i).IP)) == rcqbpcNoBlanks(ip))
            return 2;
    // The address names a section of the settings file: digits only.
    if (!IsValidIp(ip))
        return 3;
    return 0;
}

QStringList TFMQBRCQBPC::PeerAddresses(const QStringList& Lines)
{
    QStringList out;
    for (const QString& line : Lines) {
        const QString ip = line.section(u'=', 1).trimmed();
        if (ip.isEmpty())
            break;
        out << ip;
    }
    return out;
}

void TFMQBRCQBPC::LoadList()
{
    List->Clear();
    QStringList lines;
    ReadMstPcIniSection(QStringLiteral("PC"), lines);
    // The address as read names the section with the peer's PC name and user name; only the copy
    // put into the record is formatted for display. Each text is cut to its field length.
    for (const QString& ip : PeerAddresses(lines)) {
        TDisp_Rec r{};
        StrToFixed(r.IP, 15, FormatIpForDisplay(ip).left(15));
        StrToFixed(r.PC, 36, ReadMstPcIniString(ip, QStringLiteral("PCNAME")).left(36));
        StrToFixed(r.USER, 24, ReadMstPcIniString(ip, QStringLiteral("USERNAME")).left(24));
        List->Add(r);
    }
    // Without the update right the grid only shows the list. FocusCell later tests this same mode.
    GridControl->SetEditMode(FIsCanUpdate);
    GridControl->SetMinRec(1);
    GridControl->RefreshAll();
}

// Replaces the stored registration as a whole: the sections of the old peers and the PC list are
// erased first, then the count and every record are written. Without the erasing, deleted peers
// and surplus numbers of a longer old list would remain. Returns false after an error box if any
// step failed.
bool TFMQBRCQBPC::SaveList()
{
    bool ok = true;
    QStringList lines;
    ReadMstPcIniSection(QStringLiteral("PC"), lines);
    // Goes through every line, unlike PeerAddresses, so sections named after an empty entry are
    // erased as well.
    for (const QString& line : lines) {
        const QString ip = line.section(u'=', 1).trimmed();
        // Only a well-formed address is taken as a section name; an entry such as "INFO" would
        // otherwise erase a section that belongs to no peer.
        if (!ip.isEmpty() && IsValidIp(FormatIpForDisplay(ip)))
            ok = EraseMstPcIniSection(ip) && ok;
    }
    ok = EraseMstPcIniSection(QStringLiteral("PC")) && ok;
    ok = WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("PC"), QString::number(List->Count())) && ok;
    for (int i = 0; i < List->Count(); ++i) {
        const TDisp_Rec r = List->Item<TDisp_Rec>(i);
        const QString ip = rcqbpcNoBlanks(FixedToStr(r.IP));
        // Numbers are padded with zeros to three digits and start at 1: the first record is
        // written as PC001, the twelfth as PC012.
        ok = WriteMstPcIniString(QStringLiteral("PC"), QStringLiteral("PC%1").arg(i + 1, 3, 10, QLatin1Char('0')), ip) && ok;
        ok = WriteMstPcIniString(ip, QStringLiteral("PCNAME"), FixedToStr(r.PC)) && ok;
        ok = WriteMstPcIniString(ip, QStringLiteral("USERNAME"), FixedToStr(r.USER)) && ok;
    }
    if (!ok)
        ErrorMessage(QStringLiteral("ピアＰＣの登録内容を保存できませんでした。"));
    return ok;
}

// Does nothing while the grid is read-only, so callers need not test the update right themselves.
void TFMQBRCQBPC::FocusCell(int ACol, int ARow)
{
    if (!GridControl->EditMode())
        return;
    sgrQBPC->setFocus();
    GridControl->SetCellPos(ACol, ARow);
}

void TFMQBRCQBPC::LoadAndFocus(bool NewRow)
{
    LoadList();
    if (!FIsCanUpdate) {
        sgrQBPC->setFocus();
        return;
    }
    // IndexToRow of the count is the row just below the last record, the one for a new entry;
    // otherwise the first data row is chosen.
    FocusCell(rcqbpcColIP, NewRow ? GridControl->IndexToRow(List->Count()) : sgrQBPC->FixedRows());
}

void TFMQBRCQBPC::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (FIsCanUpdate) {
        SetControlButton(1, 752);
        SetControlButton(2, 776);
        SetControlButton(3, 800);
        if (GetProgramVariant() == 1)
            SetControlButton(6, 3828);
    }
    // Sharing the folders changes what every peer reaches: it needs the
    // update right besides the output right.
    if (FIsCanOutput && FIsCanUpdate)
        SetControlButton(7, 3798);
    EndControlButtonUpdate();
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
}

void TFMQBRCQBPC::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Only the first activation loads: a message box closing activates the
    // screen again while a row is being edited.
    if (FLoaded)
        return;
    // Set before loading, so that an activation raised during the load returns above.
    FLoaded = true;
    LoadAndFocus(true);
}

// Reads the settings again and thereby gives up changes not yet saved; bChg is cleared to match.
void TFMQBRCQBPC::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    bChg = false;
    LoadAndFocus(false);
}

// Opens the blank row after the last record. Nothing is added to List until that row is left with
// Enter.
void TFMQBRCQBPC::btnTb1Click(TObject*)
{
    for (int i = 1; i <= 4; ++i)
        IpEdit(i)->SetText(QString());
    FocusCell(rcqbpcColIP, GridControl->IndexToRow(List->Count()));
}

// Starts editing the current row. The new row has no record yet, so from there it goes back to the
// last stored one; an empty list has nothing to edit.
void TFMQBRCQBPC::btnTb2Click(TObject*)
{
    if (List->Count() == 0)
        return;
    int row = sgrQBPC->Row();
    if (GridControl->IsNewRow(row))
        row = GridControl->IndexToRow(List->Count() - 1);
    FocusCell(rcqbpcColIP, row);
}

void TFMQBRCQBPC::btnTb3Click(TObject*)
{
    const int row = sgrQBPC->Row();
    const int index = GridControl->RowToIndex(row);
    // The heading and the new row have no record to delete.
    if (index < 0 || index >= List->Count())
        return;
    const TDisp_Rec r = List->Item<TDisp_Rec>(index);
    // "%S：%Sを削除しますか？" with the address and the PC name.
    QString msg = LoadStr(4389);
    const int first = msg.indexOf(QStringLiteral("%S"));
    // The first placeholder must be filled before the search is repeated, as each search starts at
    // the beginning of the text.
    if (first >= 0)
        msg.replace(first, 2, rcqbpcNoBlanks(FixedToStr(r.IP)));
    const int second = msg.indexOf(QStringLiteral("%S"));
    if (second >= 0)
        msg.replace(second, 2, FixedToStr(r.PC));
    if (ConfirmMessage(msg, {dbkYes, dbkNo}, dbkNo) != dmrYes) {
        FocusCell(rcqbpcColIP, row);
        return;
    }
    bChg = true;
    pnlDel->show();
    pnlDel->raise();
    // Lets the notice be painted before the deletion keeps the thread busy.
    QApplication::processEvents();
    GridControl->DeleteRow(row);
    pnlDel->hide();
    // After the last row is deleted its number no longer exists, so the cursor stops at the new
    // last row.
    FocusCell(rcqbpcColIP, std::min(row, GridControl->LastRow()));
}

void TFMQBRCQBPC::btnTb6Click(TObject*)
{
    // Only the result 13 reloads the list and drops its unsaved changes; any other result leaves
    // the screen as it was.
    if (TFMQBWNQBPC::Execute(this, TExecMode::Mode_Reset) == 13) {
        bChg = false;
        LoadAndFocus(true);
    }
}

void TFMQBRCQBPC::btnTb7Click(TObject*)
{
    TFMQBWNQBPC::Execute(this, TExecMode::Mode_Set);
}

// Handles a key in order: it is remembered as the last key, F1 within the address parts is taken
// here, the grid gets its turn, and what is still unused goes to the base form. A Key of 0 means
// used up.
void TFMQBRCQBPC::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* focus = QApplication::focusWidget();
    // Every key is the last key before the grid takes it: an edit left by a
    // row or page key after an F1 keeps what was changed in it.
    if (Key != 0)
        SetLastKey(Key);
    if (Key == VK_F1 && Shift.Empty()) {
        // Starts at 2 because F1 in the first part has no part before it; there the key falls
        // through to the grid and OnGridF1Key goes up a row.
        for (int i = 2; i <= 4; ++i)
            if (focus == IpEdit(i)) {
                IpEdit(i)->SetText(OldValue);
                IpEdit(i - 1)->setFocus();
                // Cleared only after the focus has moved: the exit handler still has to see F1 to
                // restore the old value, while later exits must not.
                SetLastKey(0);
                Key = 0;
                return;
            }
    }
    // Ctrl+F1 is the tool button 登録 here as on every screen; the grid
    // takes F1 whatever the modifiers, so only a plain F1 is handed to it.
    const bool toolKey = Key == VK_F1 && !Shift.Empty();
    if (Key != VK_F10 && !toolKey && GridControl->IsInGrid(focus)) {
        GridControl->GridKeyDown(Key, Shift);
        if (Key == 0)
            return;
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

// Enter or '.' moves from one address part to the next, so an address can be typed as it is
// written. In the fourth part '.' is turned into Enter and leaves the cell through the grid.
void TFMQBRCQBPC::FormKeyPress(TObject* Sender, char16_t& Key)
{
    QWidget* focus = QApplication::focusWidget();
    if (Key == u'\r' || Key == u'.') {
        for (int i = 1; i <= 3; ++i)
            if (focus == IpEdit(i)) {
                // Cleared before the focus moves, so that the exit handler stores the typed part
                // instead of putting OldValue back.
                SetLastKey(0);
                IpEdit(i + 1)->setFocus();
                Key = 0;
                return;
            }
        if (focus == edtIP04)
            Key = u'\r';
    }
    if (Key == u'\r' && GridControl->IsInGrid(focus)) {
        SetLastKey(0);
        GridControl->GridKeyPress(Key);
        return;
    }
    TFMWGPR_011::FormKeyPress(Sender, Key);
}

// Yes closes only if SaveList succeeds, No closes without saving, and anything else keeps the
// screen open on the first row.
void TFMQBRCQBPC::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    if (!CanClose)
        return;
    // The row being edited is taken first (leaving the grid leaves it).
    if (GridControl->IsInGrid(QApplication::focusWidget()))
        DummyPanel()->setFocus();
    if (!bChg)
        return;
    const TssMDialogModalResult r = ConfirmMessage(LoadStr(1028), {dbkYes, dbkNo, dbkCancel}, dbkYes);
    if (r == dmrYes) {
        CanClose = SaveList();
        if (CanClose)
            bChg = false;
    } else if (r == dmrNo) {
        bChg = false;
    } else {
        CanClose = false;
        FocusCell(rcqbpcColIP, sgrQBPC->FixedRows());
    }
}

void TFMQBRCQBPC::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize may arrive before the constructor has created the grid, for example from
    // SetClientSize.
    if (!sgrQBPC)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 8 : 80;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    // The grid fills the space between the head and guide panels but never gets lower than 60. The
    // deletion notice, 200 wide, is centred over it: a width of 760 puts its left edge at 280.
    sgrQBPC->SetBounds(8, top, width() - 16, std::max(60, bottom - top));
    pnlDel->setGeometry(width() / 2 - 100, top + 60, 200, 40);
}
