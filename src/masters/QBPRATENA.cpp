/*
 * Prints address labels for partners, twenty to a landscape A4 sheet. Execute stores the options,
 * adjusts the form and has MakeLists read the partners and lay them out in PrintList, one entry
 * per label position. During PrintReport the OnNeedData handler advances FSheet, and
 * SheetBeforePrint fills the twenty slots of that sheet with the texts Compose builds. FSheets and
 * FSheet must therefore be set before PrintReport starts.
 */
#include "masters/QBPRATENA.h"

#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "masters/QBCstmListCommon.h"
#include "platform/db/FDQuery.h"
#include "platform/print/Printers.h"
#include "report/aaQrMgn.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>

namespace {

// The layout arithmetic below also relies on five rows and four columns, written as plain 5 and 4;
// changing this number alone would break it.
constexpr int kAtenaPerSheet = 20;
constexpr int kAtenaLabelW = 278;
constexpr int kAtenaLabelH = 124;
constexpr int kAtenaSpacer = 33;

QString AtenaF(const char16_t* Field, int N)
{
    // N has to be the length used for the same field when MakeLists stored it, such as 32 for
    // CSTM_NM.
    return FixedToStr(Field, N);
}

// The line with its trailing blanks and ideographic blanks removed, one
// ideographic blank and the honorific.
QString AtenaBehind(const QString& Line, const QString& Keisyo)
{
    QString t = Line;
    // Both kinds of blank are tested on each turn, so a mixed run at the end is removed
    // completely. Blanks inside the line stay.
    while (!t.isEmpty() && (t.endsWith(QLatin1Char(' ')) || t.endsWith(QChar(0x3000))))
        t.chop(1);
    return t + QChar(0x3000) + Keisyo;
}

} // namespace

TFMPRATENA::TFMPRATENA(TComponent* AOwner) : TFMQBPR_001(AOwner)
{
    SetName(QStringLiteral("FMPRATENA"));
    qrpBase->Page()->SetOrientation(TPrinterOrientation::poLandscape);
    qrpBase->Page()->SetPaperSize(TssQRPaperSize::A4);
    qrpBase->Page()->ReadValues({0, 2100, 50, 2970, 30, 0, 0});
    // One band is one sheet: four columns of five labels.
    qrbSheet = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("qrbSheet"), 4 * kAtenaLabelW,
                              5 * kAtenaLabelH + 4 * kAtenaSpacer);
    for (int q = 0; q < kAtenaPerSheet; ++q) {
        // Slots run down the columns: slot 7 is column 1, row 2, so x is 278 and y is 2 * 157 =
        // 314. The spacer lies between rows only.
        const int x = (q / 5) * kAtenaLabelW, y = (q % 5) * (kAtenaLabelH + kAtenaSpacer);
        auto l = [&](const char* N, int Left, int Top, int Width, int Size) {
            // The slot number is appended to the name, giving qlbPost0 to qlbPost19, so names stay
            // distinct across the sheet.
            return MakeLabel(qrbSheet, QStringLiteral("%1%2").arg(QLatin1String(N)).arg(q), QString(), x + Left, y + Top,
                             Width, Size > 9 ? 18 : 14, Size, TAlignment::taLeftJustify);
        };
        TSlot& s = FSlots[q];
        s.Post = l("qlbPost", 8, 0, 250, 13);
        // The postal number stands out in a gothic face, its figures spaced.
        TFont post = s.Post->Font();
        post.Name = QStringLiteral("ＭＳ ゴシック");
        s.Post->SetFont(post);
        s.Post->SetPitch(5);
        s.Addr1 = l("qlbAdd1", 8, 24, 262, 9);
        s.Addr2 = l("qlbAdd2", 8, 38, 262, 9);
        s.Addr3 = l("qlbAdd3", 8, 52, 262, 9);
        s.Name = l("qlbName", 20, 66, 250, 9);
        s.Line2 = l("qlbLine2", 20, 80, 250, 9);
        s.Line3 = l("qlbLine3", 28, 94, 190, 9);
        s.Keisyo = l("qlbKeisyo", 222, 94, 50, 9);
        s.Tel = l("qlbTel", 100, 110, 24, 9);
        s.Phone = l("qlbPhone", 124, 110, 150, 9);
    }
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) {
        // Counts up before the test, which is why Execute starts FSheet at -1. With two sheets the
        // answers are true for 0 and 1, then false for 2.
        ++FSheet;
        MoreData = FSheet < FSheets;
    };
    qrbSheet->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { SheetBeforePrint(PrintBand); };
}

TFMPRATENA::~TFMPRATENA()
{
    DoDestroy();
    // The handler captures this form, so it is detached before the form's members go away.
    qrpBase->OnNeedData = nullptr;
}

QString TFMPRATENA::KeisyoText(int Kind)
{
    // The master module's wording takes precedence; the fixed words serve only when that module is
    // absent, and there a kind outside 1 to 4 gives an empty text.
    if (DMQB_MASTER)
        return DMQB_MASTER->GetKeisyou(Kind);
    static const char16_t* const t[4] = {u"御中", u"様", u"先生", u"殿"};
    return Kind >= 1 && Kind <= 4 ? QString::fromUtf16(t[Kind - 1]) : QString();
}

QList<int> TFMPRATENA::FillSheets(int Count, bool Margin)
{
    QList<int> out;
    for (int i = 0; i < Count; ++i)
        out << i;
    // With Margin the labels repeat from the first until the last sheet is full: 7 labels become 0
    // to 6, 0 to 6 again and 0 to 5, making 20. A count that already fills its sheets gets nothing
    // added, and a count of 0 stays empty.
    if (Margin && Count > 0)
        for (int i = 0; out.size() % kAtenaPerSheet != 0; ++i)
            out << i % Count;
    return out;
}

// Converts reading order into slot order. Labels are to read across the rows, but slots are
// numbered down the columns, so the result lists for each slot the label to print there, or -1 for
// a blank. With 3 labels the slots 0, 5 and 10 hold labels 0, 1 and 2, and the eight between them
// are -1.
QList<int> TFMPRATENA::PrintPositions(int Count)
{
    // Positions go on until every label is placed: the last sheet ends at
    // the position of whichever of its labels is printed last.
    int last = -1;
    for (int k = 0; k < Count; ++k) {
        const int q = k % kAtenaPerSheet;
        // The maximum is needed because the last label is not always in the highest slot: of 6
        // labels, number 5 lands in slot 6 but number 3 in slot 15, so 16 positions are returned.
        last = std::max(last, (k / kAtenaPerSheet) * kAtenaPerSheet + (q % 4) * 5 + q / 4);
    }
    QList<int> out;
    for (int p = 0; p <= last; ++p) {
        // The reverse of the formula above: slot 6 is column 1, row 1, which gives label 1 + 1 * 4
        // = 5.
        const int label = (p / kAtenaPerSheet) * kAtenaPerSheet + (p % kAtenaPerSheet) / 5 + (p % kAtenaPerSheet) % 5 * 4;
        out << (label < Count ? label : -1);
    }
    return out;
}

// Builds the texts of one label. Pattern decides where the honorific goes: 1 behind the name, 2
// behind the branch name, otherwise in its own label. Keisyo 5 means no honorific, 6 the one
// stored with the partner, and other values are passed to KeisyoText.
TAtenaTexts TFMPRATENA::Compose(const TAtenaLabel_Rec& R, int Pattern, int Keisyo, bool Tel, bool Test)
{
    TAtenaTexts t;
    if (Test) {
        t.Post = QStringLiteral("〒１２３－４５６７");
        t.Name = QStringLiteral("得意先名□□□□□□□□□□□□");
        t.Addr1 = QStringLiteral("住所１□□□□□□□□□□□□□□□□□");
        t.Addr2 = QStringLiteral("住所２□□□□□□□□□□□□□□□□□");
        t.Addr3 = QStringLiteral("住所３□□□□□□□□□□□□□□□□□");
        // The test label has no partner to take an honorific from, so choice 6 shows the word for
        // honorific itself.
        const QString k = Keisyo == 6 ? QStringLiteral("敬称") : Keisyo == 5 ? QString() : KeisyoText(Keisyo);
        if (Pattern == 2)
            t.Line2 = QStringLiteral("営業所名□□□□□□□□□□□□");
        if (Pattern == 3) {
            t.Line2 = QStringLiteral("代表者肩書□□□□□");
            t.Line3 = QStringLiteral("代表者氏名□□□□□□□");
        }
        if (Pattern == 1)
            t.Name = AtenaBehind(t.Name, k);
        else if (Pattern == 2)
            t.Line2 = AtenaBehind(t.Line2, k);
        else
            t.Keisyo = k;
        if (Tel) {
            t.Tel = QStringLiteral("TEL");
            t.Phone = QStringLiteral("tel----------------*");
        }
        return t;
    }
    // An unused record yields empty texts, which prints as a blank label.
    if (!R.Used)
        return t;
    t.Post = QStringLiteral("〒") + AtenaF(R.POSTNO, 10);
    t.Name = AtenaF(R.CSTM_NM, 32);
    t.Addr1 = AtenaF(R.ADDRESS1, 40);
    t.Addr2 = AtenaF(R.ADDRESS2, 40);
    t.Addr3 = AtenaF(R.ADDRESS3, 40);
    if (Tel) {
        t.Tel = QStringLiteral("TEL");
        t.Phone = AtenaF(R.PHONENO, 20);
    }
    const QString k = Keisyo == 5 ? QString() : KeisyoText(Keisyo == 6 ? R.KND_KEISHO : Keisyo);
    if (Pattern == 2)
        t.Line2 = AtenaF(R.BRANCH_NM, 32);
    if (Pattern == 3) {
        t.Line2 = AtenaF(R.DAIHYO_POST_NM, 20);
        t.Line3 = AtenaF(R.DAIHYO_NM, 24);
    }
    // Leaving here keeps AtenaBehind from adding an ideographic blank with nothing after it.
    // Below, an honorific is added only to a line that has text.
    if (k.isEmpty())
        return t;
    if (Pattern == 1) {
        if (!t.Name.isEmpty())
            t.Name = AtenaBehind(t.Name, k);
    } else if (Pattern == 2) {
        // A partner without a branch name gets the honorific behind its own name instead, so it is
        // not lost.
        if (!t.Line2.isEmpty())
            t.Line2 = AtenaBehind(t.Line2, k);
        else if (!t.Name.isEmpty())
            t.Name = AtenaBehind(t.Name, k);
    } else if (!t.Line3.isEmpty())
        t.Keisyo = k;
    return t;
}

// Works in three stages: OrderList holds the partners in print order, LabelList their labels with
// copies and fill-up, and PrintList the same labels by slot. Each stage reads the one before, so
// the order of the steps is fixed.
void TFMPRATENA::MakeLists(bool TokuMode, const QStringList& CodeList, int Sort, int Copies, bool Margin)
{
    OrderList.clear();
    LabelList.clear();
    PrintList.clear();
    const QString m = QBCstmList::MasterTable(TokuMode), l = QBCstmList::LinkTable(TokuMode);
    auto readOrder = [](TFDQuery& q) {
        TAtenaOrder_Rec o;
        o.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
        StrToFixed(o.INITIAL_WORD, 2, q.FieldByName(QStringLiteral("INITIAL_WORD"))->GetAsString());
        o.TANTO_CD = q.FieldByName(QStringLiteral("TANTO_CD"))->GetAsInteger();
        o.CSTM_CAT = q.FieldByName(QStringLiteral("CSTM_CAT"))->GetAsInteger();
        return o;
    };
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // An empty code list means all partners linked to the user, not none.
    if (CodeList.isEmpty()) {
        // Every partner of the user's group, hidden ones included.
        q.SQL->SetText(QStringLiteral("SELECT M.CSTM_CD, M.INITIAL_WORD, M.TANTO_CD, M.CSTM_CAT FROM %1 M JOIN %2 L ON "
                                      "L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :L WHERE M.CSTM_CD <> 999999 ORDER BY M.CSTM_CD")
                           .arg(m, l));
        q.ParamByName(QStringLiteral("L"))->Value = TLK_EXEINFO.LinkCd;
        q.Open();
        while (!q.Eof()) {
            OrderList << readOrder(q);
            q.Next();
        }
        q.Close();
    } else {
        q.SQL->SetText(QStringLiteral("SELECT CSTM_CD, INITIAL_WORD, TANTO_CD, CSTM_CAT FROM %1 WHERE CSTM_CD = :C").arg(m));
        for (const QString& c : CodeList) {
            bool ok = false;
            const int code = c.trimmed().toInt(&ok);
            // Entries that are not numbers are skipped, and a code without a master row adds
            // nothing. A code listed twice is printed twice.
            if (!ok)
                continue;
            q.ParamByName(QStringLiteral("C"))->Value = code;
            q.Open();
            if (!q.Eof())
                OrderList << readOrder(q);
            // Closed on every turn so that the next Open runs with the next code.
            q.Close();
        }
    }
    std::stable_sort(OrderList.begin(), OrderList.end(), [Sort](const TAtenaOrder_Rec& A, const TAtenaOrder_Rec& B) {
        // Every case returns the same tuple type, as a lambda with several returns requires;
        // unused places hold constants. The partner code comes last and settles ties: with Sort 3,
        // TANTO_CD 2 with code 10 comes before TANTO_CD 5 with code 1.
        auto key = [Sort](const TAtenaOrder_Rec& R) {
            switch (Sort) {
            case 2:
                return std::make_tuple(AtenaF(R.INITIAL_WORD, 2), 0, R.CSTM_CD);
            case 3:
                return std::make_tuple(QString(), R.TANTO_CD, R.CSTM_CD);
            case 4:
                return std::make_tuple(QString(), R.CSTM_CAT, R.CSTM_CD);
            default:
                return std::make_tuple(QString(), 0, R.CSTM_CD);
            }
        };
        return key(A) < key(B);
    });
    TFDQuery r(nullptr);
    r.ConnectionName = DMConnectionName();
    r.SQL->SetText(QStringLiteral("SELECT POSTNO, CSTM_NM, ADDRESS1, ADDRESS2, ADDRESS3, PHONENO, BRANCH_NM, DAIHYO_POST_NM, "
                                  "DAIHYO_NM, KND_KEISHO FROM %1 WHERE CSTM_CD = :C")
                       .arg(m));
    for (const TAtenaOrder_Rec& o : OrderList) {
        r.ParamByName(QStringLiteral("C"))->Value = o.CSTM_CD;
        r.Open();
        // A partner whose row is gone since the first query is passed over.
        if (!r.Eof()) {
            TAtenaLabel_Rec rec;
            rec.Used = true;
            auto S = [&r](const char* n) { return r.FieldByName(QLatin1String(n))->GetAsString(); };
            StrToFixed(rec.POSTNO, 10, S("POSTNO"));
            StrToFixed(rec.CSTM_NM, 32, S("CSTM_NM"));
            StrToFixed(rec.ADDRESS1, 40, S("ADDRESS1"));
            StrToFixed(rec.ADDRESS2, 40, S("ADDRESS2"));
            StrToFixed(rec.ADDRESS3, 40, S("ADDRESS3"));
            StrToFixed(rec.PHONENO, 20, S("PHONENO"));
            StrToFixed(rec.BRANCH_NM, 32, S("BRANCH_NM"));
            StrToFixed(rec.DAIHYO_POST_NM, 20, S("DAIHYO_POST_NM"));
            StrToFixed(rec.DAIHYO_NM, 24, S("DAIHYO_NM"));
            rec.KND_KEISHO = r.FieldByName(QStringLiteral("KND_KEISHO"))->GetAsInteger();
            // At least one label is made even when Copies is 0 or negative. Copies follow one
            // another, so they appear side by side along a row.
            for (int i = 0; i < std::max(1, Copies); ++i)
                LabelList << rec;
        }
        r.Close();
    }
    // Fill-up comes after the copies are made, so it counts labels rather than partners.
    const QList<int> filled = FillSheets(int(LabelList.size()), Margin);
    QList<TAtenaLabel_Rec> labels;
    for (int i : filled)
        labels << LabelList.at(i);
    LabelList = labels;
    // The positions index the filled list, so LabelList must be replaced first. A -1 becomes an
    // empty record that holds its slot open and keeps later labels in place.
    for (int idx : PrintPositions(int(LabelList.size())))
        PrintList << (idx >= 0 ? LabelList.at(idx) : TAtenaLabel_Rec{});
}

bool TFMPRATENA::Execute(bool LK_TokuMode, const QStringList& LK_CodeList, int LK_Sort, int iPrtMode, int iKeisyo,
                         int iPrtSu, bool bDispTel, int iSizeDaihyo, bool LK_Margin, Currency LK_Pos_X, Currency LK_Pos_Y,
                         bool LK_Test, Currency LK_STRETCH_H, Currency LK_STRETCH_V)
{
    SetReportTitle(QStringLiteral("宛名印刷"));
    FPattern = iPrtMode;
    FKeisyo = iKeisyo;
    FTel = bDispTel;
    FTest = LK_Test;
    TaaQrMargin mg;
    mg.SetTopMargin(LK_Pos_Y);
    mg.SetLeftMargin(LK_Pos_X);
    mg.aaQrMarginMoveForm(this);
    // Stretching is skipped when both values are zero; if either is set, both are applied.
    if (LK_STRETCH_H != Currency() || LK_STRETCH_V != Currency()) {
        mg.SetHorizontalStretch(LK_STRETCH_H);
        mg.SetVerticalStretch(LK_STRETCH_V);
        mg.aaQrStretchForm(this);
    }
    for (TSlot& s : FSlots) {
        ShowPrintable(s.Tel, bDispTel);
        ShowPrintable(s.Phone, bDispTel);
        TFont f = s.Line3->Font();
        // Size choice 1 gives 9 points for the representative's line, anything else 12.
        f.SetSize(iSizeDaihyo == 1 ? 9 : 12);
        s.Line3->SetFont(f);
        // The second line serves both the branch name of pattern 2 and the representative's title
        // of pattern 3.
        ShowPrintable(s.Line2, iPrtMode >= 2);
        ShowPrintable(s.Line3, iPrtMode == 3);
        ShowPrintable(s.Keisyo, iPrtMode == 3);
        // The honorific sits on the representative's line, 3 pixels lower
        // beside the large name (the form is built anew for each print).
        if (iPrtMode == 3 && iSizeDaihyo != 1)
            s.Keisyo->SetTop(s.Line3->Top() + 3);
    }
    // A test print bypasses the database and holds a single entry, which lands in the first slot.
    // It is marked as used because SheetBeforePrint leaves unused entries blank.
    if (LK_Test) {
        PrintList.clear();
        TAtenaLabel_Rec r;
        r.Used = true;
        PrintList << r;
    } else {
        MakeLists(LK_TokuMode, LK_CodeList, LK_Sort, iPrtSu, LK_Margin);
        // Without any label nothing is printed and the caller gets false.
        if (PrintList.isEmpty())
            return false;
    }
    // Rounds up to whole sheets: 11 positions need one sheet, 21 need two.
    FSheets = int((PrintList.size() + kAtenaPerSheet - 1) / kAtenaPerSheet);
    FSheet = -1;
    return PrintReport();
}

void TFMPRATENA::SheetBeforePrint(bool& PrintBand)
{
    if (FSheet < 0 || FSheet >= FSheets) {
        PrintBand = false;
        return;
    }
    // All twenty slots are written on every sheet, blank ones too, since the same labels are
    // reused and would otherwise still show the previous sheet's texts.
    for (int q = 0; q < kAtenaPerSheet; ++q) {
        const int pos = FSheet * kAtenaPerSheet + q;
        const TSlot& s = FSlots[q];
        TAtenaTexts t;
        // PrintList can end in the middle of the last sheet, hence the bounds test. Slot 3 of the
        // second sheet is position 23.
        if (pos < PrintList.size() && PrintList.at(pos).Used)
            t = Compose(PrintList.at(pos), FPattern, FKeisyo, FTel, FTest);
        s.Post->SetCaption(t.Post);
        s.Name->SetCaption(t.Name);
        s.Addr1->SetCaption(t.Addr1);
        s.Addr2->SetCaption(t.Addr2);
        s.Addr3->SetCaption(t.Addr3);
        s.Line2->SetCaption(t.Line2);
        s.Line3->SetCaption(t.Line3);
        s.Keisyo->SetCaption(t.Keisyo);
        s.Tel->SetCaption(t.Tel);
        s.Phone->SetCaption(t.Phone);
    }
}
