/*
 * Provides the company grid with its keys, layout and remembered code, for selection screens to
 * build on. A derived screen sets the columns first; each fill then calls BeginCpnyRows, writes
 * its own cells from column 1 on and finishes with EndCpnyRows. Enter and double click both end in
 * the derived ChooseCurrent.
 */
#include "core/TFMQBSLCPNYBase.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>

namespace {

const QString slcpnyLastClientKey = QStringLiteral("LastClientCD");

} // namespace

TFMQBSLCPNYBase::TFMQBSLCPNYBase(TComponent* AOwner) : TFMWGPR_081(AOwner)
{
    sgrCpny = new TssStringGrid(this, this);
    sgrCpny->SetName(QStringLiteral("sgrCpny"));
    sgrCpny->SetRowCount(2);
    sgrCpny->SetFixedCols(0);
    sgrCpny->SetFixedRows(1);
    sgrCpny->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
    sgrCpny->OnDblClick = [this](TObject*) { ChooseCurrent(); };
}

TFMQBSLCPNYBase::~TFMQBSLCPNYBase() = default;

bool TFMQBSLCPNYBase::ReadLastClientCd(int& Code)
{
    bool ok = false;
    // "007" gives 7; empty or non-numeric text leaves Code at 0 and returns false.
    Code = ReadSystemIni(QStringLiteral("Control"), slcpnyLastClientKey).trimmed().toInt(&ok);
    return ok;
}

void TFMQBSLCPNYBase::WriteLastClientCd(int Code)
{
    // Padded to three digits: 7 is stored as "007".
    WriteSystemIni(QStringLiteral("Control"), slcpnyLastClientKey, QStringLiteral("%1").arg(Code, 3, 10, QLatin1Char('0')));
}

void TFMQBSLCPNYBase::SetCpnyColumns(const QList<TCpnyColumn>& Columns)
{
    sgrCpny->SetColCount(int(Columns.size()));
    for (int c = 0; c < Columns.size(); ++c) {
        sgrCpny->SetColWidths(c, Columns.at(c).Width);
        sgrCpny->SetCells(c, 0, Columns.at(c).Title);
        sgrCpny->SetColAlignment(c, Columns.at(c).Left ? TAlignment::taLeftJustify : TAlignment::taCenter);
        sgrCpny->SetFixedColAlignment(c, TAlignment::taCenter);
    }
}

void TFMQBSLCPNYBase::BeginCpnyRows(int Count)
{
    // The title row counts too: 3 companies need 4 rows, and none still need 2.
    sgrCpny->SetRowCount(Count == 0 ? 2 : Count + 1);
    // When the list has become empty no caller writes row 1, so the last company would stay
    // visible there.
    for (int c = 0; c < sgrCpny->ColCount(); ++c)
        sgrCpny->SetCells(c, 1, QString());
}

void TFMQBSLCPNYBase::EndCpnyRows(int Count, int CurrentRow)
{
    for (int row = 1; row <= Count; ++row)
        sgrCpny->SetCells(0, row, QString::number(row));
    sgrCpny->SetRow(CurrentRow);
    // Program-wide state, brought up to date by every fill, hence also after a registration or
    // deletion.
    TLK_EXEINFO.CompanyCount = Count;
    DspGuideMessage(Count > 0 ? QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。")
                              : QStringLiteral("ファンクション・キーで選択してください。"));
    sgrCpny->update();
}

void TFMQBSLCPNYBase::FormShow(TObject* Sender)
{
    TFMWGPR_081::FormShow(Sender);
    // Enter chooses a row only while the grid has the focus.
    sgrCpny->SetFocus();
}

void TFMQBSLCPNYBase::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The base goes first; a key it has set to 0 matches neither branch below.
    TFMWGPR_081::FormKeyDown(Sender, Key, Shift);
    if (Key == VK_ESCAPE && Shift.Empty()) {
        Key = 0;
        Close();
    } else if (Key == VK_RETURN && Shift.Empty() && focusWidget() == sgrCpny) {
        // With an empty list the key is swallowed.
        Key = 0;
        // Reached with an empty list too, so an implementation must cope with having no current
        // company.
        ChooseCurrent();
    }
}

int TFMQBSLCPNYBase::GridTop() const
{
    return pnlTop->y() + pnlTop->height() + 8;
}

void TFMQBSLCPNYBase::FormResize(TObject* Sender)
{
    TFMWGPR_081::FormResize(Sender);
    // The grid is null until the constructor has made it.
    if (!sgrCpny)
        return;
    const int w = width();
    const int top = GridTop();
    const int bottom = pnlGuideMess->y() - 8;
    // In a very low or narrow window the differences turn negative, so they are held at 0.
    sgrCpny->setGeometry(8, top, std::max(0, w - 16), std::max(0, bottom - top));
}
