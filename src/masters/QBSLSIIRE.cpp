#include "masters/QBSLSIIRE.h"

#include "masters/QBSLListParts.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/QBCorporateInfo.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>

TQBSLSIIREHooks& QBSLSIIREHooks()
{
    static TQBSLSIIREHooks hooks;
    return hooks;
}

namespace {

using QBSLList::kSelMax;
using QBSLList::kTabAll;
using QBSLList::kTabSearch;

QString SireAmount(double Value)
{
    return QLocale(QLocale::English).toString(Value, 'f', 0);
}

} // namespace

const QStringList& TFMQBSLSIIRE::ColumnFields()
{
    static const QStringList fields{QStringLiteral("CSTM_CD"),     QStringLiteral("INITIAL_WORD"),
                                    QStringLiteral("CSTM_NM"),     QStringLiteral("TANTO_NM"),
                                    QStringLiteral("CSTM_CAT_NM"), QStringLiteral("CLOSE_DAY"),
                                    QStringLiteral("SIGHT"),       QStringLiteral("TODAY_ZAN"),
                                    QStringLiteral("TODAY_DRF_ZAN")};
    return fields;
}

void TFMQBSLSIIRE::ShowTitles()
{
    static const char16_t* const titles[] = {u"ｺｰﾄﾞ", u"頭",   u"仕入先名",   u"担当者名",    u"分類",
                                             u"締",   u"支払", u"買掛金残高", u"支払手形残高"};
    for (int c = 0; c < ColumnFields().size(); ++c)
        dbgSire->SetCells(FOrder[c], 0, QString::fromUtf16(titles[c]));
}

TFMQBSLSIIRE::TFMQBSLSIIRE(TComponent* AOwner) : TFMWGPR_091(AOwner)
{
    SetName(QStringLiteral("FMQBSLSIIRE"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLSIIRE"));
    SetCaption(QStringLiteral("仕入先一覧"));
    SetClientSize(1008, 640);

    TabSire = new TssTabControl(this, this);
    TabSire->SetName(QStringLiteral("TabSire"));
    for (const QString& t : QBSLList::KanaTabCaptions())
        TabSire->AddTab(t);
    TabSire->SetTabWidth(45);
    TabSire->OnChange = [this](TObject*) {
        if (!FChangingTab)
            ChangeTab(TabSire->TabIndex());
    };

    sgrGyo = new TssStringGrid(this, this);
    sgrGyo->SetName(QStringLiteral("sgrGyo"));
    sgrGyo->SetColCount(1);
    sgrGyo->SetFixedCols(0);
    sgrGyo->SetFixedRows(1);
    sgrGyo->SetCells(0, 0, QStringLiteral("行"));
    sgrGyo->OnDblClick = [this](TObject*) {
        const int n = sgrGyo->Row();
        if (n >= 1 && n <= PageRows())
            ChooseRow(dbgSire->TopRow() - 1 + n - 1);
        else
            ShowRowNumber();
    };

    dbgSire = new TssStringGrid(this, this);
    dbgSire->SetName(QStringLiteral("dbgSire"));
    dbgSire->SetColCount(ColumnFields().size());
    dbgSire->SetFixedCols(0);
    dbgSire->SetFixedRows(1);
    dbgSire->SetOptions(dbgSire->Options() << goRowSelect << goColSizing << goColMoving);
    const int widths[] = {58, 26, 316, 110, 80, 28, 60, 130, 130};
    for (int c = 0; c < ColumnFields().size(); ++c) {
        FOrder << c;
        dbgSire->SetColWidths(c, widths[c]);
    }
    ShowTitles();
    // A moved column keeps its cells; the order follows it, so rows written
    // later land under the same titles, and the move is not taken for a
    // click on a title.
    dbgSire->OnColumnMoved = [this](TObject*, int From, int To) {
        MoveGridColumnOrder(From, To, FOrder);
        FColumnDragged = true;
    };
    dbgSire->OnSelectCell = [this](TObject*, int, int ARow, bool& CanSelect) {
        CanSelect = true;
        if (!FMoving && ARow >= 1 && ARow != dbgSire->Row())
            QMetaObject::invokeMethod(this, [this] { ShowRowNumber(); }, Qt::QueuedConnection);
    };
    dbgSire->OnClick = [this](TObject*) {
        if (FMoving)
            return; // a move of the program's own, not the user's click
        SetHighlight(true);
        if (MultiMode && dbgSire->Row() >= 1)
            ChooseRow(dbgSire->Row() - 1);
        else
            ShowRowNumber();
    };
    // A click on a column title sorts by that column.
    dbgSire->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        dbgSire->MouseToCell(X, Y, c, r);
        const bool dragged = FColumnDragged;
        FColumnDragged = false;
        if (r == 0 && c >= 0 && !dragged)
            SortByColumn(int(FOrder.indexOf(c)));
    };
    dbgSire->OnDblClick = [this](TObject*) {
        if (!MultiMode && dbgSire->Row() >= 1)
            ChooseRow(dbgSire->Row() - 1);
    };

    btnAllSelect = new TssButton(this, this);
    btnAllSelect->SetName(QStringLiteral("btnAllSelect"));
    btnAllSelect->SetCaption(QStringLiteral("全選択"));
    btnAllSelect->OnClick = [this](TObject*) { SelectAllRows(); };
    btnAllClear = new TssButton(this, this);
    btnAllClear->SetName(QStringLiteral("btnAllClear"));
    btnAllClear->SetCaption(QStringLiteral("全解除"));
    btnAllClear->OnClick = [this](TObject*) { ClearAllRows(); };

    btnF2->OnClick = [this](TObject*) { SendKey(dbgSire, VK_PRIOR, {}); ShowRowNumber(); };
    btnF3->OnClick = [this](TObject*) { SendKey(dbgSire, VK_NEXT, {}); ShowRowNumber(); };
    btnF4->OnClick = [this](TObject*) {
        if (MultiMode)
            CloseWith(13);
        else if (!edtNo->Text().trimmed().isEmpty())
            EnterCode();
        else
            CloseWith(115);
    };
    btnF6->OnClick = [this](TObject*) { ChangeTab(AP_Tab >= kTabSearch ? kTabAll : AP_Tab + 1); };
    btnF7->OnClick = [this](TObject*) {
        if (!MultiMode) {
            CloseWith(115);
            return;
        }
        ReviewChosen();
    };
    btnF8->OnClick = [this](TObject*) { OpenConditionSearch(); };
    btnF10->OnClick = [this](TObject*) { CloseWith(121); };
    btnTb1->OnClick = [this](TObject*) {
        int code = 0;
        if (!QBSLSIIREHooks().RegisterSupplier)
            return;
        QBSLSIIREHooks().RegisterSupplier(this, code);
        FCode = code;
        ChangeTab(kTabAll);
        FCode = 0;
    };
    btnTb4->OnClick = [this](TObject*) {
        if (QBSLSIIREHooks().HideSuppliers && QBSLSIIREHooks().HideSuppliers(this) == 13) {
            FCode = 0;
            LoadRows();
        }
    };
    btnTb5->OnClick = [this](TObject*) { ExportGridText(dbgSire, FMenuID, true, true); };
    btnTb7->OnClick = [this](TObject*) {
        if (QBSLSIIREHooks().PrintList)
            QBSLSIIREHooks().PrintList(this);
    };
    btnTb8->OnClick = [this](TObject*) { RegisterCorporateNumbers(); };
    // The wheel moves the current supplier the way Up and Down do.
    dbgSire->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
        if (WheelDelta == 0)
            return;
        QKeyEvent press(QEvent::KeyPress, WheelDelta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(dbgSire, &press);
        Handled = true;
    };
    FormResize(this);
    DoCreate();
}

TFMQBSLSIIRE::~TFMQBSLSIIRE()
{
    DoDestroy();
}

#include "masters/QBCFSELTOKU.h"

// ---- entry points ------------------------------------------------------------

void TFMQBSLSIIRE::Prepare(bool IsRC, const QString& DispKbn)
{
    FIsRC = IsRC;
    RetKey = 0;
    FMenuID = GetProgramVariant() != 0 ? QStringLiteral("C5") : QStringLiteral("H2_1");
    FIsCanUpdate = CanUpdateMenu(FMenuID);
    FDkbn = DispKbn;
}

Word TFMQBSLSIIRE::Execute(bool LK_IsRC, const QString& LK_DispKbn, int& LK_Code)
{
    MultiMode = false;
    FCode = LK_Code;
    FDouble = false;
    Prepare(LK_IsRC, LK_DispKbn);
    ShowModal();
    if (RetKey == 13)
        LK_Code = FCode;
    return RetKey;
}

Word TFMQBSLSIIRE::Execute2(bool LK_IsRC, const QString& LK_DispKbn, TStringList* LK_CodeList, bool LK_IsDouble)
{
    MultiMode = true;
    SelList.clear();
    for (int i = 0; LK_CodeList && i < LK_CodeList->Count(); ++i)
        SelList << LK_CodeList->Strings(i);
    FCode = 0;
    FDouble = LK_IsDouble;
    Prepare(LK_IsRC, LK_DispKbn);
    ShowModal();
    if (RetKey == 13 && LK_CodeList) {
        LK_CodeList->Clear();
        for (const QString& c : SelList)
            LK_CodeList->Add(c);
    }
    return RetKey;
}

static bool SireHasCondition(const TQBSLSIIRE_AP_Rec& c)
{
    return !c.AP_Kasira.isEmpty() || c.AP_Code != 0 || c.AP_ECode != 0 || !c.AP_Name.isEmpty() || c.AP_TantoCD != 0
           || !c.AP_Kana.isEmpty() || c.AP_CatCd != 0 || !c.AP_Tel.isEmpty() || !c.AP_Fax.isEmpty()
           || !c.AP_Mail.isEmpty();
}

void TFMQBSLSIIRE::SetLK_APRecord(const TQBSLSIIRE_AP_Rec& Value)
{
    FIsAP = true;
    FCond = Value;
    const int index = Value.AP_TAB - 1;
    if (index >= 0 && index <= kTabSearch)
        AP_Tab = index;
    else
        AP_Tab = SireHasCondition(Value) ? kTabSearch : kTabAll;
}

TQBSLSIIRE_AP_Rec TFMQBSLSIIRE::LK_APRecord() const
{
    TQBSLSIIRE_AP_Rec r;
    if (AP_Tab == kTabSearch)
        r = FCond;
    r.AP_TAB = AP_Tab + 1;
    return r;
}

// ---- the rows ------------------------------------------------------------------

QString TFMQBSLSIIRE::BuildSql(QVariantList& Params) const
{
    Params.clear();
    // Every value is bound: P0, P1 ... in the order of Params.
    auto bind = [&Params](const QVariant& Value) {
        Params << Value;
        return QStringLiteral(":P%1").arg(Params.size() - 1);
    };
    QString sql = QStringLiteral(
        "SELECT S.CSTM_CD, S.INITIAL_WORD, S.CSTM_NM, S.BRANCH_NM, S.TANTO_CD, S.CSTM_CAT, S.CLOSE_DAY, S.SIGHT,"
        " S.RCV_PAY_DAY, S.TODAY_ZAN, S.TODAY_DRF_ZAN, S.POSTNO, S.ADDRESS1, S.ADDRESS2, S.ADDRESS3, S.CORPORATE_NO,"
        " T.TANTO_NM, C.CSTM_CAT_NM"
        " FROM QB_SIREMSTR S"
        " LEFT JOIN QB_TANTMSTR T ON T.TANTO_CD = S.TANTO_CD"
        " LEFT JOIN QB_CATEMSTR C ON C.CSTM_CAT = S.CSTM_CAT"
        " JOIN QB_SIRELINK L ON L.CSTM_CD = S.CSTM_CD AND L.LINK_CD = %1"
        " WHERE S.CSTM_CD <> 999999 AND L.IS_DSP = 1").arg(bind(GetMenuLinkCode(MenuString())));
    if (FDkbn == QLatin1String("KAKE"))
        sql += QStringLiteral(" AND S.IS_USE_KAKE = 1");
    else if (FDkbn == QLatin1String("GEN"))
        sql += QStringLiteral(" AND S.IS_USE_GENKIN = 1");

    sql += QBSLList::KanaTabCondition(AP_Tab, QStringLiteral("S.INITIAL_WORD"), bind);
    if (AP_Tab == kTabSearch) {
        const TQBSLSIIRE_AP_Rec& c = FCond;
        if (!c.AP_Name.isEmpty()) {
            sql += QStringLiteral(" AND S.CSTM_NM LIKE %1 ESCAPE '\\'").arg(bind(QBSLList::LikeValue(c.AP_Name, true)));
        }
        if (!c.AP_Kasira.isEmpty()) {
            sql += QStringLiteral(" AND S.INITIAL_WORD LIKE %1 ESCAPE '\\'").arg(bind(QBSLList::LikeValue(c.AP_Kasira, false)));
        }
        if (c.AP_TantoCD != 0) {
            sql += QStringLiteral(" AND S.TANTO_CD = %1").arg(bind(c.AP_TantoCD));
        }
        if (c.AP_Code != 0) {
            sql += QStringLiteral(" AND S.CSTM_CD >= %1").arg(bind(c.AP_Code));
        }
        if (c.AP_ECode != 0) {
            sql += QStringLiteral(" AND S.CSTM_CD <= %1").arg(bind(c.AP_ECode));
        }
        if (!c.AP_Kana.isEmpty()) {
            sql += QStringLiteral(" AND S.CSTM_KANA LIKE %1 ESCAPE '\\'").arg(bind(QBSLList::LikeValue(c.AP_Kana, true)));
        }
        if (c.AP_CatCd != 0) {
            sql += QStringLiteral(" AND S.CSTM_CAT = %1").arg(bind(c.AP_CatCd));
        }
        if (!c.AP_Tel.isEmpty()) {
            const QString tel1 = bind(QBSLList::LikeValue(c.AP_Tel, true));
            sql += QStringLiteral(" AND (S.PHONENO LIKE %1 ESCAPE '\\' OR S.PHONENO2 LIKE %2 ESCAPE '\\')")
                       .arg(tel1, bind(QBSLList::LikeValue(c.AP_Tel, true)));
        }
        if (!c.AP_Fax.isEmpty()) {
            sql += QStringLiteral(" AND S.FAXNO LIKE %1 ESCAPE '\\'").arg(bind(QBSLList::LikeValue(c.AP_Fax, true)));
        }
        if (!c.AP_Mail.isEmpty()) {
            sql += QStringLiteral(" AND S.EMAIL LIKE %1 ESCAPE '\\'").arg(bind(QBSLList::LikeValue(c.AP_Mail, true)));
        }
    }

    // The sort column is always one of the grid's fields.
    const QString field = ColumnFields().contains(SortName) ? SortName : QStringLiteral("CSTM_CD");
    QStringList keys;
    if (field == QLatin1String("CSTM_CD"))
        keys << QStringLiteral("S.CSTM_CD");
    else if (field == QLatin1String("SIGHT"))
        keys << QStringLiteral("S.SIGHT") << QStringLiteral("S.RCV_PAY_DAY") << QStringLiteral("S.CSTM_CD");
    else if (field == QLatin1String("TANTO_NM"))
        keys << QStringLiteral("S.TANTO_CD") << QStringLiteral("S.CSTM_CD");
    else if (field == QLatin1String("CSTM_CAT_NM"))
        keys << QStringLiteral("S.CSTM_CAT") << QStringLiteral("S.CSTM_CD");
    else
        keys << QStringLiteral("S.") + field << QStringLiteral("S.CSTM_CD");
    for (QString& k : keys)
        k += SortFlg ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return sql + QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

void TFMQBSLSIIRE::LoadRows()
{
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    QVariantList params;
    q.SQL->SetText(BuildSql(params));
    for (int i = 0; i < params.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i))->Value = params.at(i);
    q.Open();
    Rows.clear();
    for (; !q.Eof(); q.Next()) {
        TSireRow r;
        r.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger;
        r.INITIAL_WORD = q.FieldByName(QStringLiteral("INITIAL_WORD"))->AsString;
        r.CSTM_NM = q.FieldByName(QStringLiteral("CSTM_NM"))->AsString;
        r.BRANCH_NM = q.FieldByName(QStringLiteral("BRANCH_NM"))->AsString;
        r.TANTO_NM = q.FieldByName(QStringLiteral("TANTO_NM"))->AsString;
        r.CSTM_CAT_NM = q.FieldByName(QStringLiteral("CSTM_CAT_NM"))->AsString;
        r.CLOSE_DAY = q.FieldByName(QStringLiteral("CLOSE_DAY"))->AsInteger;
        r.SIGHT = q.FieldByName(QStringLiteral("SIGHT"))->AsInteger;
        r.RCV_PAY_DAY = q.FieldByName(QStringLiteral("RCV_PAY_DAY"))->AsInteger;
        r.TODAY_ZAN = q.FieldByName(QStringLiteral("TODAY_ZAN"))->AsFloat;
        r.TODAY_DRF_ZAN = q.FieldByName(QStringLiteral("TODAY_DRF_ZAN"))->AsFloat;
        r.POSTNO = q.FieldByName(QStringLiteral("POSTNO"))->AsString;
        r.ADDRESS1 = q.FieldByName(QStringLiteral("ADDRESS1"))->AsString;
        r.ADDRESS2 = q.FieldByName(QStringLiteral("ADDRESS2"))->AsString;
        r.ADDRESS3 = q.FieldByName(QStringLiteral("ADDRESS3"))->AsString;
        r.CORPORATE_NO = q.FieldByName(QStringLiteral("CORPORATE_NO"))->AsString;
        Rows.push_back(r);
    }
    q.Close();

    // The company's own caption of the category column.
    if (DM_CTRLINFO) {
        const QString cat = DM_CTRLINFO->AsString(QStringLiteral("CAT_NM"));
        if (!cat.isEmpty())
            dbgSire->SetCells(FOrder.value(int(ColumnFields().indexOf(QStringLiteral("CSTM_CAT_NM")))), 0, cat);
    }
    // The login user's list settings; none read as the defaults.
    KND_ITIRAN_ENTER.clear();
    KND_ITIRAN_SELECT = 0;
    q.SQL->SetText(QStringLiteral("SELECT KND_ITIRAN_ENTER, KND_ITIRAN_SELECT FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"));
    q.ParamByName(QStringLiteral("USER_ID"))->AsString = TLK_EXEINFO.UserID;
    q.Open();
    if (!q.Eof()) {
        KND_ITIRAN_ENTER = q.FieldByName(QStringLiteral("KND_ITIRAN_ENTER"))->AsString;
        KND_ITIRAN_SELECT = q.FieldByName(QStringLiteral("KND_ITIRAN_SELECT"))->AsInteger;
    }
    q.Close();

    ShowRows();
    const bool any = !Rows.empty();
    dbgSire->SetEnabled(any);
    sgrGyo->SetEnabled(any);
    btnAllSelect->SetEnabled(any);
    btnAllClear->SetEnabled(any);
    int current = 0;
    if (any && FCode != 0) {
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].CSTM_CD == FCode)
                current = int(i);
    }
    if (any)
        MoveCurrent(current + 1);
    if (KND_ITIRAN_ENTER == QLatin1String("2") && firstflg) {
        edtNo->SetText(QString());
        SetHighlight(false);
    } else {
        SetHighlight(true);
        ShowRowNumber();
    }
    firstflg = false;
}

void TFMQBSLSIIRE::ShowRows()
{
    const int n = int(Rows.size());
    dbgSire->SetRowCount(std::max(n, 1) + 1);
    for (int c = 0; c < dbgSire->ColCount(); ++c)
        dbgSire->SetCells(c, 1, QString());
    TFont white = dbgSire->Font();
    white.Color = clWhite;
    for (int i = 0; i < n; ++i) {
        const TSireRow& r = Rows[std::size_t(i)];
        const int row = i + 1;
        dbgSire->SetCells(FOrder[0], row, r.CSTM_CD == 0 ? QString() : QStringLiteral("%1").arg(r.CSTM_CD, 6, 10, QLatin1Char('0')));
        dbgSire->SetCells(FOrder[1], row, r.INITIAL_WORD.leftJustified(2, QLatin1Char(' ')));
        dbgSire->SetCells(FOrder[2], row, r.BRANCH_NM.isEmpty() ? r.CSTM_NM : r.CSTM_NM + QStringLiteral("／") + r.BRANCH_NM);
        dbgSire->SetCells(FOrder[3], row, r.TANTO_NM);
        dbgSire->SetCells(FOrder[4], row, r.CSTM_CAT_NM);
        dbgSire->SetCells(FOrder[5], row, QBSLList::DayText(r.CLOSE_DAY));
        dbgSire->SetCells(FOrder[6], row, QBSLList::TermText(r.SIGHT, r.RCV_PAY_DAY));
        dbgSire->SetCells(FOrder[7], row, SireAmount(r.TODAY_ZAN));
        dbgSire->SetCells(FOrder[8], row, SireAmount(r.TODAY_DRF_ZAN));
        const bool marked = MultiMode && SelList.contains(QString::number(r.CSTM_CD));
        dbgSire->SetRowColor(row, marked ? clBlue : clWindow);
        TFont f = dbgSire->Font();
        if (marked)
            f = white;
        dbgSire->SetRowFont(row, f);
    }
    dbgSire->update();
    // The row numbers of the visible page.
    QBSLList::ShowPageNumbers(sgrGyo, dbgSire);
}

int TFMQBSLSIIRE::CurrentCode() const
{
    const int i = dbgSire->Row() - 1;
    return i >= 0 && i < int(Rows.size()) ? Rows[std::size_t(i)].CSTM_CD : 0;
}

int TFMQBSLSIIRE::PageRows() const
{
    return QBSLList::PageRows(dbgSire, int(Rows.size()));
}

void TFMQBSLSIIRE::MoveCurrent(int Row)
{
    QBSLList::MoveCurrent(dbgSire, Row, int(Rows.size()), FMoving);
}

void TFMQBSLSIIRE::ShowRowNumber()
{
    if (Rows.empty()) {
        edtNo->SetText(QString());
        return;
    }
    edtNo->SetText(QString::number(dbgSire->Row() - dbgSire->TopRow() + 1));
    edtNo->SelectAll();
    if (isVisible())
        edtNo->setFocus();
}

// ---- choosing --------------------------------------------------------------------

void TFMQBSLSIIRE::EnterCode()
{
    if (!dbgSire->isEnabled())
        return;
    const QString text = edtNo->Text().trimmed();
    if (text.isEmpty()) {
        if (KND_ITIRAN_ENTER == QLatin1String("2"))
            OpenConditionSearch();
        else
            CloseWith(MultiMode ? 13 : 115);
        return;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
        ShowRowNumber();
        return;
    }
    // A row number of the visible page always means the row.
    if (n >= 1 && n <= sgrGyo->RowCount() - 1 && n <= PageRows()) {
        ChooseRow(dbgSire->TopRow() - 1 + n - 1);
        return;
    }
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i].CSTM_CD == n) {
            ChooseRow(int(i));
            return;
        }
    }
    ShowRowNumber();
}

bool TFMQBSLSIIRE::AddCode(const QString& Code, int ErrorNo)
{
    if (SelList.size() >= kSelMax) {
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, ErrorNo);
        return false;
    }
    SelList << Code;
    return true;
}

void TFMQBSLSIIRE::ChooseRow(int Index)
{
    if (Index < 0 || Index >= int(Rows.size()))
        return;
    MoveCurrent(Index + 1);
    const int code = Rows[std::size_t(Index)].CSTM_CD;
    if (!MultiMode) {
        FCode = code;
        CloseWith(13);
        return;
    }
    const QString text = QString::number(code);
    bool added = true;
    if (!SelList.contains(text)) {
        added = AddCode(text, 595);
    } else if (KND_ITIRAN_SELECT == 2 || !FDouble) {
        SelList.removeOne(text);
    } else if (ConfirmMessage(QStringLiteral("すでに選択済みですが、再度選択しますか？"), {dbkYes, dbkNo}, dbkYes)
               == dmrYes) {
        added = AddCode(text, 595);
    }
    ShowRows();
    if (added)
        edtNo->SetText(QString());
}

void TFMQBSLSIIRE::SelectAllRows()
{
    if (SelList.size() >= kSelMax) {
        ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, 595);
        return;
    }
    const QStringList before = SelList;
    for (const TSireRow& r : Rows) {
        const QString code = QString::number(r.CSTM_CD);
        if (before.contains(code))
            continue;
        SelList << code;
        if (SelList.size() >= kSelMax) {
            ErrorMessage(QStringLiteral("１０００件までしか選択できません。"), {dbkOk}, dbkOk, 594);
            break;
        }
    }
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLSIIRE::ClearAllRows()
{
    SelList.clear();
    edtNo->SetText(QString());
    ShowRows();
}

void TFMQBSLSIIRE::CloseWith(Word Key)
{
    RetKey = Key;
    Close();
}

void TFMQBSLSIIRE::ChangeTab(int Index)
{
    AP_Tab = std::clamp(Index, 0, kTabSearch);
    FChangingTab = true;
    TabSire->SetTabIndex(AP_Tab);
    FChangingTab = false;
    FCode = 0;
    LoadRows();
}

void TFMQBSLSIIRE::SortByColumn(int Col)
{
    const QString field = ColumnFields().value(Col);
    if (field.isEmpty())
        return;
    if (field == SortName) {
        SortFlg = !SortFlg;
    } else {
        SortName = field;
        SortFlg = true;
    }
    FCode = CurrentCode();
    LoadRows();
}

void TFMQBSLSIIRE::OpenConditionSearch()
{
    if (!QBSLSIIREHooks().ConditionSearch)
        return;
    TQBSLSIIRE_AP_Rec c = FCond;
    if (QBSLSIIREHooks().ConditionSearch(this, c) != 13)
        return;
    FCond = c;
    SortFlg = true;
    if (!c.AP_Name.isEmpty())
        SortName = QStringLiteral("CSTM_NM");
    else if (!c.AP_Kasira.isEmpty())
        SortName = QStringLiteral("INITIAL_WORD");
    else if (c.AP_TantoCD != 0)
        SortName = QStringLiteral("TANTO_NM");
    else
        SortName = QStringLiteral("CSTM_CD");
    ChangeTab(kTabSearch);
}

void TFMQBSLSIIRE::ReviewChosen()
{
    TStringList list(SelList);
    Word result = 0;
    {
        TFMQBCFSELTOKU review(this);
        result = review.Execute(&list, QStringLiteral("S"));
    }
    SelList.clear();
    for (int i = 0; i < list.Count(); ++i)
        SelList << list.Strings(i);
    ShowRows();
    if (result == 115)
        CloseWith(13);
}

// ---- corporate numbers --------------------------------------------------------------

void TFMQBSLSIIRE::RegisterCorporateNumbers()
{
    if (FIsExecTb8)
        return;
    FIsExecTb8 = true;
    const int keep = CurrentCode();
    // One fresh folder for this exchange, removed with its files.
    QTemporaryDir tmp(QDir(GetTempFolder()).filePath(QStringLiteral("VRMCNM-XXXXXX")));
    QList<TCorporateInputLine> lines;
    for (const TSireRow& r : Rows) {
        if (!r.CORPORATE_NO.trimmed().isEmpty())
            continue;
        TCorporateInputLine l;
        l.Code = r.CSTM_CD;
        l.Name = TrimRightZen(r.CSTM_NM);
        l.Address = TrimRightZen(r.ADDRESS1) + TrimRightZen(r.ADDRESS2) + TrimRightZen(r.ADDRESS3);
        l.PostNo = TrimRightZen(r.POSTNO);
        lines << l;
    }
    if (lines.isEmpty()) {
        InfoMessage(QStringLiteral("法人番号が未登録の取引先はありません。"));
    } else if (!tmp.isValid() || !WriteCorporateInputCsv(tmp.path(), lines)) {
        ErrorMessage(QStringLiteral("法人番号検索プログラムの起動に失敗しました。"), {dbkOk}, dbkOk, 1025);
    } else if (RunCorpNumberSearch(this, BuildLaunchParams(QStringLiteral("S3"), tmp.path(), CanOutputMenu(FMenuID)))) {
        if (DMQB_MASTER)
            DMQB_MASTER->UpdateVRMCNMCoporateInfo(tmp.path(), 0, MenuString());
    }
    if (tmp.isValid())
        RemoveCorporateFiles(tmp.path());
    FCode = keep;
    LoadRows();
    FIsExecTb8 = false;
}

// ---- form events ----------------------------------------------------------------------

QString TFMQBSLSIIRE::LayoutSection() const
{
    return QStringLiteral("TFMQBSLSIIRE/dbgSire");
}

void TFMQBSLSIIRE::SetButton(TssButton* Button, const QString& Caption, bool Offered)
{
    Button->SetCaption(Offered ? Caption : QString());
    Button->SetEnabled(Offered);
}

void TFMQBSLSIIRE::FormShow(TObject* Sender)
{
    TFMWGPR_091::FormShow(Sender);
    SetCaption(QStringLiteral("仕入先一覧"));
    if (!FIsAP)
        AP_Tab = kTabAll;
    FChangingTab = true;
    TabSire->SetTabIndex(AP_Tab);
    FChangingTab = false;
    const QString sortName = ReadSystemIni(LayoutSection(), QStringLiteral("SortName"));
    SortName = ColumnFields().contains(sortName) ? sortName : QStringLiteral("CSTM_CD");
    SortFlg = ReadSystemIni(LayoutSection(), QStringLiteral("SortFlg")) != QLatin1String("1");
    // The column order and widths the user left last time.
    LoadGridLayout(LayoutSection(), dbgSire, FOrder, int(ColumnFields().size()));
    ShowTitles();
    btnAllSelect->setVisible(MultiMode);
    btnAllClear->setVisible(MultiMode);

    const bool peer = TLK_EXEINFO.PcRole == 1;
    const bool ebook = IsEBookMenu(MenuString());
    const TQBSLSIIREHooks& h = QBSLSIIREHooks();
    SetButton(btnTb1, QStringLiteral("登録"), h.RegisterSupplier && FIsRC && FIsCanUpdate && !peer && !ebook);
    // The shared master is never in use here, so "修正" is never offered.
    SetButton(btnTb2, QStringLiteral("修正"), false);
    SetButton(btnTb4, QStringLiteral("非表示設定"), h.HideSuppliers && !peer && CanUseMenu(QStringLiteral("H2_3")));
    SetButton(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), CanOutputMenu(FMenuID));
    SetButton(btnTb7, QStringLiteral("印刷"), h.PrintList && CanOutputMenu(FMenuID) && !ebook);
    const QObject* owner = dynamic_cast<QObject*>(Owner());
    const bool fromMaster = owner && owner->property("QBClassName").toString() == QLatin1String("TFMQBRCSIIRE");
    SetButton(btnTb8, QStringLiteral("番号一括登録"), fromMaster && !peer && FIsCanUpdate);

    SetButton(btnF2, QStringLiteral("前頁"), true);
    SetButton(btnF3, QStringLiteral("次頁"), true);
    SetButton(btnF4, QStringLiteral("選択終了"), true);
    SetButton(btnF6, QStringLiteral("タブ切替"), true);
    SetButton(btnF7, MultiMode ? QStringLiteral("選択取消") : QStringLiteral("選択中止"), true);
    SetButton(btnF8, QStringLiteral("条件検索"), bool(h.ConditionSearch));
    SetButton(btnF10, QStringLiteral("ﾌﾙﾒﾆｭｰ"), LK_IsDspF10);
    DspGuideMessage(MultiMode ? QStringLiteral("行番号で選択してください。(複数選択可)")
                              : QStringLiteral("行番号で選択してください。"));
    FormResize(this);
}

void TFMQBSLSIIRE::FormActivate(TObject* Sender)
{
    TFMWGPR_091::FormActivate(Sender);
    LoadRows();
}

void TFMQBSLSIIRE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_091::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    if (QBSLList::MoveByKey(Key, IsHantenFlg, [this](Word K) {
            if (dbgSire->isEnabled())
                SendKey(dbgSire, K, {});
        })) {
        SetHighlight(true);
        ShowRowNumber();
    }
}

void TFMQBSLSIIRE::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_091::FormKeyPress(Sender, Key);
    if (Key == u'\r') {
        Key = 0;
        EnterCode();
    }
}

void TFMQBSLSIIRE::FormClose(TObject* Sender, TCloseAction& Action)
{
    WriteSystemIni(LayoutSection(), QStringLiteral("SortName"), SortName);
    WriteSystemIni(LayoutSection(), QStringLiteral("SortFlg"), SortFlg ? QStringLiteral("0") : QStringLiteral("1"));
    SaveGridLayout(LayoutSection(), dbgSire, FOrder);
    TFMWGPR_091::FormClose(Sender, Action);
}

void TFMQBSLSIIRE::FormResize(TObject* Sender)
{
    TFMWGPR_091::FormResize(Sender);
    if (!dbgSire)
        return;
    const int top = pnlTop ? pnlTop->y() + pnlTop->height() : 0;
    TabSire->SetBounds(8, top + 4, 14 * 45 + 8, 26);
    const int gridTop = top + 32;
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() : height() - 60;
    const int below = MultiMode ? int(btnAllSelect->height() * 1.7) : 21;
    const int h = std::max(60, bottom - gridTop - below - 4);
    sgrGyo->SetBounds(8, gridTop, 32, h);
    dbgSire->SetBounds(42, gridTop, width() - 50, h);
    btnAllSelect->SetBounds(42, gridTop + h + 4, 80, btnAllSelect->height());
    btnAllClear->SetBounds(126, gridTop + h + 4, 80, btnAllClear->height());
}

void TFMQBSLSIIRE::SetHighlight(bool On)
{
    IsHantenFlg = On;
    for (TssStringGrid* g : std::initializer_list<TssStringGrid*>{dbgSire})
        QBSLList::ShowHighlight(g, On);
}
