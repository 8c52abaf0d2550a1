/*
 * Lists the properties of an open layout's labels and shapes as text, one grid row per item, and
 * hands the grid of the active tab to a text export. Execute stores the data module, has Rebuild
 * turn each property object into a row through RowOf, and then shows the window modally. Headers,
 * RowOf and the column constant describe the same columns and have to be changed together. The
 * grids hold copies made as strings, so a later change to an item shows up only after another
 * Rebuild.
 */
#include "designer/QBSLDesignFormControls.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "designer/QBDMDesignForm.h"
#include "shell/QBExport.h"

#include <QTabWidget>
#include <array>

namespace {

// Has to equal the number of entries in both Headers() and RowOf(). The grids are created with
// this width, and Rebuild uses it to blank the first data row, so a new property needs an entry in
// both lists and a higher count here.
constexpr int kControlsColumns = 35;
constexpr int kMsgFileExport = 912; // "ﾌｧｲﾙ切出"

QString Flag(bool B) { return B ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// A colour as its name when it has one, else as "$" and eight hexadecimal
// digits.
QString ColorText(TColor C)
{
    // The values keep blue in the high byte and red in the low one, so 0x0000FF is clRed and
    // 0xFF0000 is clBlue. Read as RGB, the two would be swapped.
    static const std::array<std::pair<TColor, const char*>, 20> names = {{
        {0x000000, "clBlack"},  {0x000080, "clMaroon"},     {0x008000, "clGreen"},   {0x008080, "clOlive"},
        {0x800000, "clNavy"},   {0x800080, "clPurple"},     {0x808000, "clTeal"},    {0x808080, "clGray"},
        {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"},        {0x00FF00, "clLime"},    {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},   {0xFF00FF, "clFuchsia"},    {0xFFFF00, "clAqua"},    {0xFFFFFF, "clWhite"},
        {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"}, {0xF0FBFF, "clCream"},  {0xA4A0A0, "clMedGray"},
    }};
    for (const auto& [v, n] : names)
        if (v == C)
            return QString::fromLatin1(n);
    // The unsigned cast keeps a colour with its top bit set from printing as a negative number. A
    // colour without a name, such as 0x12ab, becomes "$000012AB".
    return QStringLiteral("$%1").arg(quint32(C), 8, 16, QLatin1Char('0')).toUpper();
}

// Turns the print condition into its name by using the enum value as an index.
QString KndPrtText(TKndPrtPage K)
{
    // The order must follow the enumerators of TKndPrtPage, because the position alone selects the
    // name. Inserting an enumerator without its string here shifts the names after it.
    static const char* const names[] = {"kpAll",     "kpFirst",     "kpLast",     "kpNotFirst",     "kpNotLast",
                                        "kpAllOnPl", "kpFirstOnPl", "kpLastOnPl", "kpNotFirstOnPl", "kpNotLastOnPl"};
    const int i = int(K);
    // A value outside the table, for example a number read from a damaged layout, is shown as
    // kpAll instead of reading past the array.
    return QString::fromLatin1(i >= 0 && i < int(std::size(names)) ? names[i] : names[0]);
}

// Label and shape grids share this setup: one fixed header row, no fixed columns, selection by
// whole rows. Two rows are the minimum used here, the header and one data row.
TssStringGrid* MakeControlsGrid(TComponent* Owner, QWidget* Parent, const QString& Name)
{
    auto* g = new TssStringGrid(Owner, Parent);
    g->SetName(Name);
    g->SetColCount(kControlsColumns);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetRowCount(2);
    g->SetOptions(g->Options() << goRowSelect);
    return g;
}

} // namespace

TFMQBSLDesignFormControls::TFMQBSLDesignFormControls(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBSLDesignFormControls"));
    setProperty("QBClassName", QStringLiteral("TFMQBSLDesignFormControls"));
    SetCaption(QStringLiteral("項目一覧"));
    pcList = new QTabWidget(this);
    pcList->setObjectName(QStringLiteral("pcList"));
    // No parent widget is passed because addTab below places the grid under the tab widget. The
    // form is still passed as the owner.
    grdLabel = MakeControlsGrid(this, nullptr, QStringLiteral("grdLabel"));
    grdShape = MakeControlsGrid(this, nullptr, QStringLiteral("grdShape"));
    pcList->addTab(grdLabel, QStringLiteral(" ラベル "));
    pcList->addTab(grdShape, QStringLiteral("シェイプ"));
    // The font page is an empty widget. Its index, 2, is the one ExportActiveGrid turns down, so
    // moving the tabs means adjusting the index tests there too.
    pcList->addTab(new QWidget(pcList), QStringLiteral("フォント"));
    pcList->setGeometry(8, 80, 780, 440);
    SetControlButton(5, kMsgFileExport);
    btnTb5->OnClick = [this](TObject*) { ExportActiveGrid(); };
    // The headers are written once, into row 0. Rebuild writes from row 1 on and leaves them
    // alone.
    for (TssStringGrid* g : {grdLabel, grdShape}) {
        const QStringList h = Headers();
        for (int c = 0; c < h.size(); ++c)
            g->SetCells(c, 0, h[c]);
    }
    // Comes last, so the grids and the tool button exist by the time it runs; the destructor makes
    // the matching DoDestroy call.
    DoCreate();
}

TFMQBSLDesignFormControls::~TFMQBSLDesignFormControls() { DoDestroy(); }

// FDM has to be set before Rebuild, which does nothing without it. The pointer is borrowed: the
// form never deletes it, and it stays set after the window closes, so a later Rebuild needs the
// data module to be alive still.
void TFMQBSLDesignFormControls::Execute(TFmQBDMDesignForm* LK_DM)
{
    FDM = LK_DM;
    Rebuild();
    ShowModal();
}

QStringList TFMQBSLDesignFormControls::Headers()
{
    return {QStringLiteral("No"),        QStringLiteral("Name"),       QStringLiteral("Parent"),     QStringLiteral("Top"),
            QStringLiteral("Left"),      QStringLiteral("Width"),      QStringLiteral("Height"),     QStringLiteral("SizeTop"),
            QStringLiteral("SizeLeft"),  QStringLiteral("SizeWidth"),  QStringLiteral("SizeHeight"), QStringLiteral("BandID"),
            QStringLiteral("DataName"),  QStringLiteral("DataType"),   QStringLiteral("DataFormat"), QStringLiteral("EditStyle"),
            QStringLiteral("KndPrint"),  QStringLiteral("Zenkaku"),    QStringLiteral("Hankaku"),    QStringLiteral("LinkDoc"),
            QStringLiteral("LinkData"),  QStringLiteral("FontID"),     QStringLiteral("SampleData"), QStringLiteral("Color"),
            QStringLiteral("FontColor"), QStringLiteral("Bold"),       QStringLiteral("Italic"),     QStringLiteral("UnderLine"),
            QStringLiteral("StrikeOut"), QStringLiteral("Pitch"),      QStringLiteral("AutoSize"),   QStringLiteral("Caption"),
            QStringLiteral("Alignment"), QStringLiteral("Layout"),     QStringLiteral("SelfPitch")};
}

// The cells stand in the order of Headers(), and nothing but the position ties a value to its
// column. For the data type, alignment and layout, a value not tested for falls back to dtString,
// taLeftJustify and tlTop.
QStringList TFMQBSLDesignFormControls::RowOf(int No, const TPropertyClass& P)
{
    const QString dataType = P.DataType == TDataType::tdtDate      ? QStringLiteral("dtDate")
                             : P.DataType == TDataType::tdtNumeric ? QStringLiteral("dtNumeric")
                                                                   : QStringLiteral("dtString");
    const QString align = P.ProAlignment == TAlignment::taRightJustify ? QStringLiteral("taRightJustify")
                          : P.ProAlignment == TAlignment::taCenter     ? QStringLiteral("taCenter")
                                                                       : QStringLiteral("taLeftJustify");
    const QString layout = P.ProLayout == TTextLayout::tlCenter   ? QStringLiteral("tlCenter")
                           : P.ProLayout == TTextLayout::tlBottom ? QStringLiteral("tlBottom")
                                                                  : QStringLiteral("tlTop");
    // The four sizes are written with 15 significant digits. The default of six would turn
    // 123.4567 into 123.457.
    return {QString::number(No),
            P.ProName,
            P.ParentType,
            QString::number(P.ProTop),
            QString::number(P.ProLeft),
            QString::number(P.ProWidth),
            QString::number(P.ProHeight),
            QString::number(P.SizeTop, 'g', 15),
            QString::number(P.SizeLeft, 'g', 15),
            QString::number(P.SizeWidth, 'g', 15),
            QString::number(P.SizeHeight, 'g', 15),
            QString::number(P.BandID),
            P.DataName,
            dataType,
            P.DataFormat,
            P.EditStyle,
            KndPrtText(P.KndPrt),
            Flag(P.Zenkaku),
            Flag(P.Hankaku),
            P.LinkDoc,
            P.LinkData,
            QString::number(P.FontID),
            P.SampleData,
            ColorText(P.ProColor),
            ColorText(P.ProFontColor),
            Flag(P.ProBold),
            Flag(P.ProItalic),
            Flag(P.ProUnderLine),
            Flag(P.ProStrikeOut),
            QString::number(P.ProPitch),
            Flag(P.ProAutoSize),
            P.ProCaption,
            align,
            layout,
            Flag(P.ProSelfPitch)};
}

void TFMQBSLDesignFormControls::Rebuild()
{
    if (!FDM)
        return;
    auto fill = [](TssStringGrid* G, const std::vector<TPropertyClass*>& Items) {
        // An empty list still gets one data row: 0 items give 2 rows, 12 items give 13.
        G->SetRowCount(std::max<int>(int(Items.size()), 1) + 1);
        // Row 1 is blanked first because with an empty list the loop below writes nothing, and the
        // first item of an earlier fill would stay visible.
        for (int c = 0; c < kControlsColumns; ++c)
            G->SetCells(c, 1, QString());
        for (std::size_t i = 0; i < Items.size(); ++i) {
            // Item 0 becomes number 1 in grid row 1, below the header. The pointer is dereferenced
            // unchecked, so the lists must not hold null entries.
            const QStringList r = RowOf(int(i) + 1, *Items[i]);
            for (int c = 0; c < r.size(); ++c)
                G->SetCells(c, int(i) + 1, r[c]);
        }
    };
    fill(grdLabel, FDM->LabelList);
    fill(grdShape, FDM->ShapeList);
}

bool TFMQBSLDesignFormControls::ExportActiveGrid()
{
    // The index is -1 when no page is current; that case is refused like the font page.
    const int tab = pcList->currentIndex();
    if (tab != 0 && tab != 1)
        return false;
    return ExportGridText2(tab == 0 ? grdLabel : grdShape, MenuString(), true);
}
