// The journal record file KW1JIDOS.<ccc> (170-byte records: 168 data bytes
// and CR LF; three headers, then per day six trade-summary records, then per
// entry its journal, department and slip-line records), one file a
// processing month, each delivered to a removable medium as Kw1jidos.mfl;
// and UpdateTables, which marks, numbers and records in one transaction and
// writes the delivered files and puts them in place inside it, taking them
// back when it cannot commit.
#include "links/QBSTKWSLIP.h"

#include "admin/QBDMInternalControl.h"
#include "controls/ssFileControl.h"
#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "links/Ctrl_FldRendo.h"
#include "links/QBCheckSiwake.h"
#include "links/QBDLGDrive.h"
#include "platform/db/FDConnection.h"
#include "platform/maker/Nuvelox.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/win/Drives.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBHeldMessages.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssAppDate.h"
#include "util/ssLha.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Offsets 0 to 167 hold the data and 168 and 169 the line end. CheckMedium and ChooseMedium also
// reckon in this size, so a change here changes how a medium is read and how much room is asked of
// it.
constexpr int kJdRec = 170;
// Shared by the write, staging and placing failures; the number passed with it in the box tells
// these places apart.
const QString kJdMakeFailed = QStringLiteral("仕訳データの作成に失敗しました。");

TFDConnection* jdConnection() { return FDManager()->FindConnection(DMConnectionName()); }

// One record under construction.
struct TKwRecord {
    unsigned char B[kJdRec];

    // Everything starts as a blank, so a field that no later call fills stays blank rather than
    // zero. Binary and packed fields therefore need zero bytes laid down before they are
    // converted.
    TKwRecord()
    {
        std::memset(B, ' ', sizeof B);
        B[168] = 0x0D;
        B[169] = 0x0A;
    }
    // Both ends are included: Fill(46, 48, 0) clears three bytes.
    void Fill(int From, int To, unsigned char V) { std::memset(B + From, V, std::size_t(To - From + 1)); }
    // Copies the characters without the closing zero and checks no bounds; the caller keeps At
    // plus the length within the 168 data bytes.
    void Ascii(int At, const char* S) { std::memcpy(B + At, S, std::strlen(S)); }
    // A converter field; a failed conversion keeps the template bytes.
    void Num(int At, qint64 V, int Code, int Width)
    {
        ArrangeL(V, Code, Width, B + At);
        FixSign(At, Code, Width);
    }
    // As Num, for an amount with decimals: the tax rate goes in as 0.10 with two decimals, whole
    // amounts with none.
    void Dec(int At, double V, int Code, int Width, int Decimals)
    {
        ArrangeD(V, Code, Width, Decimals, B + At);
        FixSign(At, Code, Width);
    }
    // The zero of a signed packed field: zero bytes, the last one C.
    void PackedZero(int At, int Width)
    {
        // A width of 3 gives 00 00 0C. Laid down before a conversion, it leaves a valid zero in
        // the field if the conversion fails.
        Fill(At, At + Width - 1, 0);
        B[At + Width - 1] = 0x0C;
    }
    void FixSign(int At, int Code, int Width)
    {
        // a positive sign half-byte F becomes C
        unsigned char& last = B[At + Width - 1];
        // Touches code 16 alone, and a last byte whose upper half is a digit: 5F becomes 5C, while
        // FF, which is no digit and sign, stays as it is.
        if (Code == 16 && (last & 0x0F) == 0x0F && (last >> 4) <= 9)
            last = static_cast<unsigned char>((last & 0xF0) | 0x0C);
    }
    // Shift-JIS, left-aligned, blank-padded, never splitting a character.
    void Text(int At, int Width, const QString& S)
    {
        // SafeCopyA counts from 1 and cuts at Width bytes, not characters. An empty S simply
        // blanks the field, which the callers use to clear one.
        const QByteArray a = SafeCopyA(StringToAnsi(S), 1, Width);
        std::memset(B + At, ' ', std::size_t(Width));
        std::memcpy(B + At, a.constData(), std::size_t(std::min<qsizetype>(a.size(), Width)));
    }
    // The length is passed explicitly because the record contains zero bytes, at which a plain
    // string conversion would stop.
    QByteArray Bytes() const { return QByteArray(reinterpret_cast<const char*>(B), kJdRec); }
};

// A posting rule of 0 is stored as 10, so the rule byte of an entry's records is not zero for it;
// other rules go through unchanged, 2 as 2.
int jdRuleByte(int Rule) { return Rule == 0 ? 10 : Rule; }

// The templates give each converter field its starting bytes. Headers overwrites most of them, and
// what a template holds remains wherever a conversion fails.
TKwRecord header1Template()
{
    TKwRecord r;
    r.B[11] = 0x01;
    r.Fill(46, 48, 0);
    r.Ascii(49, "00");
    r.Fill(51, 69, 0);
    r.Ascii(70, "0000");
    r.Ascii(74, "1");
    r.Fill(160, 167, 0);
    return r;
}

TKwRecord header2Template()
{
    TKwRecord r;
    r.Fill(0, 119, 0);
    r.B[2] = 0x03;
    r.B[120] = 0x01;
    return r;
}

TKwRecord header3Template()
{
    TKwRecord r;
    r.Fill(0, 20, 0);
    r.Ascii(28, "11");
    r.Fill(55, 62, 0);
    return r;
}

// Nine slots of 15 bytes start at 5: a count of 3, an amount of 6 and a tax of 6. The last slot
// starts at 125 and ends at 139, right before the total at 140. Kinds with fewer than nine slots
// keep packed zeros in the rest.
TKwRecord tradeTemplate()
{
    TKwRecord r;
    r.B[0] = '1';
    r.Fill(1, 4, 0);
    for (int k = 0; k < 9; ++k) {
        const int at = 5 + 15 * k;
        r.PackedZero(at, 3);
        r.PackedZero(at + 3, 6);
        r.PackedZero(at + 9, 6);
    }
    r.PackedZero(140, 3);
    r.B[167] = '0';
    return r;
}

double jdCur(Currency C) { return C.ToDouble(); }

// Zero becomes a blank and a larger value keeps its last digit, 12 giving "2", since the field is
// one byte wide.
QString jdDigitText(int V) { return V == 0 ? QStringLiteral(" ") : QString::number(V % 10); }

// A record of Kind ('2' journal, '3' department, '4' slip line) with its
// posting-rule byte.
TKwRecord ruleRecord(char Kind, int Rule)
{
    TKwRecord r;
    r.B[0] = static_cast<unsigned char>(Kind);
    r.B[2] = 0;
    // The byte was cleared just above because the constructor left a blank there, which would read
    // as a rule number if the conversion failed.
    r.Num(2, Rule, 13, 1);
    return r;
}

// What the journal record and the slip-line record both carry: the date at
// 5 and, at At, the amount block (amount, tax category, tax rate, tax,
// business category).
struct TKwAmounts {
    int Ymd;
    Currency Gak;
    QString WTax;
    Currency Rit;
    Currency Zei;
    int Jigyo;
};

// The amount block takes 18 bytes from At: amount at 0, tax category at 6, rate at 8, tax at 11,
// business category at 17. At 30 it ends at 47, before the journal's partner code at 48; at 16 it
// ends at 33, before the slip line's customer code at 34.
TKwRecord postingRecord(char Kind, int Rule, int At, const TKwAmounts& A)
{
    TKwRecord r = ruleRecord(Kind, Rule);
    r.Fill(5, 8, 0);
    r.Num(5, A.Ymd, 13, 4);
    r.PackedZero(At, 6);
    r.PackedZero(At + 8, 3);
    r.PackedZero(At + 11, 6);
    r.Dec(At, jdCur(A.Gak), 16, 6, 0);
    r.Text(At + 6, 2, A.WTax);
    // The rate is held as a percentage and stored as a fraction: 10 becomes 0.10 with two
    // decimals.
    r.Dec(At + 8, jdCur(A.Rit) / 100.0, 16, 3, 2);
    r.Dec(At + 11, jdCur(A.Zei), 16, 6, 0);
    r.Text(At + 17, 1, jdDigitText(A.Jigyo));
    return r;
}

} // namespace

// The records of one file.
struct TKwJidosWriter {
    // One writer serves one month's file. TradeRecords and EntryRecords raise the counts,
    // MakeJidosFile sets the dates and numbers, and Headers reads them, so the body has to be
    // built before the headers although it follows them in the file.
    TDMQBSTKWSLIP& DM;
    int PeriodSt = 0, PeriodEd = 0;
    int First = 0, Last = 0, TradeCount = 0, JournalCount = 0, OtherCount = 0;
    int MinNo = 0, MaxNo = 0, MaxTemp = 0;
    // The slip lines of each entry by its position, in list order: one pass
    // over the lines instead of one per entry.
    std::vector<std::vector<int>> LinesOf{};

    void IndexLines()
    {
        // One element more than there are entries, since positions count from 1 and element 0
        // stays empty. The index holds places in lstDenpyo, so it is void once that list is
        // sorted. UpdateTables sorts it after each month, and the next month's new writer builds
        // its own.
        LinesOf.assign(std::size_t(DM.lstSiwak->Count()) + 1, {});
        for (int i = 0; i < DM.lstDenpyo->Count(); ++i) {
            const int t = static_cast<const TKW_DENPYO*>(DM.lstDenpyo->ItemPtr(i))->TEMP_NO;
            // A line whose position matches no entry is left out instead of writing past the end.
            if (t > 0 && t < int(LinesOf.size()))
                LinesOf[std::size_t(t)].push_back(i);
        }
    }

    // Each day gives six records, one for each part, even when a part has no trade; the limit
    // check in MakeJidosFile counts on six a day.
    QByteArray TradeRecords(const TKW_TRADE& T)
    {
        QByteArray out;
        struct TPart {
            const TKW_TRADE_JISSEKI* Slots;
            int N;
            const TKW_TRADE_JISSEKI* Total;
            int Rule;
        };
        // The order of this table is the order of the records in the file. The records carry no
        // mark of their part, so their place within the six tells them apart.
        const TPart parts[] = {
            {T.UR_GEN, 6, &T.UR_GEN_KEI, DM.recRendo.QB_KND_UR_CAS},   {T.UR_KAKE, 7, &T.UR_KAKE_KEI, DM.recRendo.QB_KND_UR_URK},
            {T.NYUKIN, 8, &T.NYUKIN_KEI, DM.recRendo.QB_KND_UR_RCV},   {T.SI_GEN, 6, &T.SI_GEN_KEI, DM.recRendo.QB_KND_SI_CAS},
            {T.SI_KAKE, 7, &T.SI_KAKE_KEI, DM.recRendo.QB_KND_SI_KAK}, {T.SIHARAI, 9, &T.SIHARAI_KEI, DM.recRendo.QB_KND_SI_PAY},
        };
        for (const TPart& p : parts) {
            TKwRecord r = tradeTemplate();
            r.Num(1, T.TRD_YMD, 13, 4);
            for (int k = 0; k < p.N; ++k) {
                // Slot 2 for example has its count at 35, its amount at 38 and its tax at 44.
                r.Num(5 + 15 * k, p.Slots[k].KENSU, 16, 3);
                r.Dec(8 + 15 * k, jdCur(p.Slots[k].TRD_GAK), 16, 6, 0);
                r.Dec(14 + 15 * k, jdCur(p.Slots[k].ZEI_GAK), 16, 6, 0);
            }
            // Of the part's total just the count is stored; its amounts are not written.
            r.Num(140, p.Total->KENSU, 16, 3);
            // The closing flag tells whether the part has a posting rule: '1' for any rule other
            // than 0.
            r.B[167] = p.Rule != 0 ? '1' : '0';
            out += r.Bytes();
            ++TradeCount;
        }
        return out;
    }

    // Writes the journal record, then the department records, then the slip-line records. All of
    // them carry the same rule byte.
    QByteArray EntryRecords(const TKW_SLIP& E)
    {
        QByteArray out;
        const int rule = jdRuleByte(E.KEIZYO_KBN);
        TKwRecord j = postingRecord('2', rule, 30,
                                    {E.KEIJO_YMD, E.TORI_GAKU, FixedToStr(E.WTAX), E.ZEI_RITU, E.ZEI_GAKU, E.JIGYO_KBN});
        for (int i = 94; i < 134; i += 2) {
            j.B[i] = 0x81;
            j.B[i + 1] = 0x40;
        }
        // These ranges are converter fields filled further down; zero bytes replace the
        // constructor's blanks first.
        j.B[138] = 0;
        j.Fill(142, 148, 0);
        j.Fill(150, 160, 0);
        j.Text(9, 5, QString());
        j.Text(14, 4, QString());
        j.Text(18, 4, FixedToStr(E.DC_KCD));
        j.Text(22, 2, FixedToStr(E.DC_HCD).left(2));
        j.Text(24, 4, FixedToStr(E.CC_KCD));
        j.Text(28, 2, FixedToStr(E.CC_HCD).left(2));
        // Rules 2 and 3 carry a partner code and name; under any other rule both fields are
        // blanked.
        const bool partner = E.KEIZYO_KBN == 2 || E.KEIZYO_KBN == 3;
        j.Text(48, 6, partner ? ZeroPadNumber(E.TORI_CD, 6) : QString());
        j.Text(54, 32, partner ? FixedToStr(E.TORI_NAME) : QString());
        j.B[86] = '0';
        j.Text(87, 7, QString());
        j.Text(94, 40, FixedToStr(E.TEKIYO));
        j.Text(134, 4, QString());
        j.Num(138, E.BUMON_SU, 13, 1);
        // Without a department the field is "000", otherwise the code padded to three digits, 7
        // giving "007".
        j.Text(139, 3, E.BUMON_SU == 0 ? QStringLiteral("000") : ZeroPadNumber(E.BUMON_CD, 3).left(3));
        j.Num(142, E.MEISAI_SU, 13, 3);
        j.Num(145, E.TRADE_TYPE, 13, 2);
        j.Num(147, 0, 13, 2);
        j.B[149] = ' ';
        j.Num(150, 0, 13, 4);
        j.Num(154, 0, 13, 4);
        // An entry with rule 0 is stored with number 0, even though SIWAK_NO may hold one.
        j.Num(158, E.KEIZYO_KBN != 0 ? E.SIWAK_NO : 0, 13, 3);
        j.Text(161, 1, E.KWCHANGE_KBN != 0 ? QString::number(E.KWCHANGE_KBN % 10) : QString());
        out += j.Bytes();
        ++JournalCount;
        // the department split of more than one department
        if (E.BUMON_SU > 1) {
            // SplitOf finds the split by the entry's position, not its journal number. An entry
            // without a split gets no department record.
            if (const TKW_CLSS* c = DM.SplitOf(E.TEMP_NO)) {
                int used = 0;
                // The used slots stand together at the front: the first one with a negative code
                // ends the split, as does the sixtieth.
                while (used < kKwClssSlots && c->CLSS_REC[used].CLSS_CD >= 0)
                    ++used;
                // Fourteen departments fit in a record, so 30 used slots give three records
                // holding 14, 14 and 2. In the last one the unused amounts keep the packed zeros
                // and the unused codes stay blank.
                for (int from = 0; from < used; from += 14) {
                    TKwRecord d = ruleRecord('3', rule);
                    for (int k = 0; k < 14; ++k)
                        d.PackedZero(5 + 9 * k + 3, 6);
                    for (int k = 0; k < 14 && from + k < used; ++k) {
                        d.Num(5 + 9 * k, c->CLSS_REC[from + k].CLSS_CD, 11, 3);
                        // The amount is stored without its tax: 1,100 with a tax of 100 is written
                        // as 1,000.
                        d.Dec(8 + 9 * k, jdCur(c->CLSS_REC[from + k].GAKU - c->CLSS_REC[from + k].ZEI), 16, 6, 0);
                    }
                    out += d.Bytes();
                    ++OtherCount;
                }
            }
        }
        // Built on the first entry and reused for the rest of the month, as long as lstDenpyo
        // keeps its order meanwhile.
        if (LinesOf.empty())
            IndexLines();
        for (int i : E.TEMP_NO > 0 && E.TEMP_NO < int(LinesOf.size()) ? LinesOf[E.TEMP_NO] : std::vector<int>()) {
            const auto* l = static_cast<const TKW_DENPYO*>(DM.lstDenpyo->ItemPtr(i));
            // Date, amount and tax are the line's own; tax category, rate and business category
            // come from the entry, so the lines agree with their journal record.
            TKwRecord r = postingRecord('4', rule, 16,
                                        {l->TRD_YMD, l->KW_TRD_GAK, FixedToStr(E.WTAX), E.ZEI_RITU, l->KW_CMTX_GAK, E.JIGYO_KBN});
            r.Fill(9, 10, 0);
            r.Num(9, E.TRADE_TYPE, 13, 2);
            r.Text(34, 6, ZeroPadNumber(l->CSTM_CD, 6));
            r.Text(40, 32, FixedToStr(l->CSTM_NM));
            // The outline is cut to 30 columns before Text cuts it to 30 bytes and pads it.
            r.Text(72, 30, CopyByWidth(FixedToStr(l->MEISAI_OTLN), 1, 30));
            r.Num(102, l->CLSS_CD, 11, 3);
            out += r.Bytes();
            // Department and slip-line records share one counter; the headers give them no count
            // of their own, only a part in the totals.
            ++OtherCount;
        }
        return out;
    }

    // Called once the body is complete, because it stores the counts and the first and last dates
    // gathered while building it. CheckMedium reads some of these fields back from a medium, so
    // their offsets must stay in step with it.
    QByteArray Headers(int NowDate, int NowTime)
    {
        QByteArray out;
        // The processing month is looked up by the period's end, which also works when that end
        // was cut to the requested day.
        const int idx = DM_MOSINFO->DateToProcIdx(PeriodEd);
        TKwRecord h1 = header1Template();
        // Office code at 0 and company code at 5 are what CheckMedium compares to tell whether a
        // medium's file belongs to the current company.
        h1.Num(0, TLK_EXEINFO.OfficeCd, 11, 5);
        h1.Text(5, 3, ZeroPadNumber(DM.KanyoCD, 3));
        h1.Text(8, 3, QStringLiteral("000"));
        // CheckMedium takes the value 1 here as the mark of a file written by this program.
        h1.B[11] = 0x01;
        h1.Text(12, 34, ApplyEditionName(QStringLiteral("ＱＢ２")));
        h1.Num(46, DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM")), 13, 3);
        h1.Num(49, DM_MOSINFO->AsInteger(idx, QStringLiteral("CLOSE_DAY")), 11, 2);
        h1.Num(51, First, 13, 4);
        // CheckMedium reads this date to name the month of a file that has not been read yet.
        h1.Num(55, Last, 13, 4);
        h1.Num(59, Last, 13, 4);
        // This total includes the three headers, whereas the one in the third header leaves them
        // out. One day with one journal and two slip lines gives 6 + 1 + 2 + 3 = 12 here and 9
        // there.
        h1.Num(63, TradeCount + JournalCount + OtherCount + 3, 13, 3);
        h1.Num(66, 0, 13, 3);
        h1.Num(69, 0, 13, 1);
        h1.Text(70, 2, QStringLiteral("00"));
        h1.Num(72, 1, 11, 3);
        h1.Num(160, NowDate, 13, 4);
        h1.Num(164, NowTime, 13, 4);
        out += h1.Bytes();
        TKwRecord h2 = header2Template();
        // Forty fields of three bytes fill offsets 0 to 119; the first holds 3 and the others 0.
        for (int k = 0; k < 40; ++k)
            h2.Num(3 * k, k == 0 ? 3 : 0, 13, 3);
        h2.Num(120, 1, 13, 1);
        out += h2.Bytes();
        TKwRecord h3 = header3Template();
        const int urk = DM_CTRLINFO->AsInteger(QStringLiteral("URK_ITEM_CD"));
        h3.Num(0, First, 13, 4);
        h3.Num(4, Last, 13, 4);
        h3.Num(8, NowDate, 13, 4);
        h3.Num(12, TradeCount + JournalCount + OtherCount, 13, 3);
        h3.Num(15, TradeCount, 13, 3);
        h3.Num(18, JournalCount, 13, 3);
        // The blank at offset 21 marks the file as not yet read: CheckMedium refuses to overwrite
        // a file that still has it.
        h3.Text(21, 7, QString());
        h3.B[28] = urk == 1122 ? '1' : ' ';
        h3.B[29] = '1';
        // The whole range is blanked first; done after the next two lines, it would wipe out the
        // item code and the flag at 34.
        h3.Text(30, 25, QString());
        h3.Text(30, 4, ZeroPadNumber(urk, 4));
        h3.B[34] = '1';
        h3.Num(55, NowDate, 13, 4);
        h3.Num(59, NowTime, 13, 4);
        h3.B[63] = ' ';
        out += h3.Bytes();
        return out;
    }
};

// ---- MakeJidosFile -----------------------------------------------------------------

bool TDMQBSTKWSLIP::MakeJidosFile(int piMkYMD)
{
    // The clock is read once, so the files of all months made in this run carry the same stamp.
    const int nowDate = NowDate();
    const int nowTime = NowTime();
    iMkYMD = piMkYMD;
    if (QFileInfo::exists(stFile) && !QFile::remove(stFile)) {
        ErrorMessage(kJdMakeFailed, {dbkOk}, dbkOk, 981);
        return false;
    }
    // 1. no month may exceed 7,999 records
    {
        // Counts each month as the writer will: 3 headers, 6 records for each new posting date,
        // then the entries. All months are checked before the first is written, so a month that is
        // too large stops the run while no slip is marked yet.
        int count = 3, month = -1, lastDate = -1;
        for (int i = 0; i < lstSiwak->Count(); ++i) {
            const auto* e = static_cast<const TKW_SLIP*>(lstSiwak->ItemPtr(i));
            // Relies on lstSiwak being in posting-date order: the first entry after the requested
            // day ends the scan, here and in the loops below.
            if (e->KEIJO_YMD > iMkYMD)
                break;
            const int m = DM_MOSINFO->DateToProcIdx(e->KEIJO_YMD);
            if (m != month) {
                month = m;
                count = 3;
                lastDate = -1;
            }
            if (e->KEIJO_YMD != lastDate) {
                count += 6;
                lastDate = e->KEIJO_YMD;
            }
            // One journal record, plus one department record for each started group of 14: 14
            // departments give 2 records, 15 give 3. With fewer than two departments there is no
            // split.
            count += e->BUMON_SU < 2 ? 1 : 1 + e->BUMON_SU / 14 + (e->BUMON_SU % 14 > 0 ? 1 : 0);
            count += e->MEISAI_SU;
            if (count > 7999) {
                ErrorMessage(QStringLiteral("仕訳が８０００件をこえるため連動できません。"), {dbkOk}, dbkOk, 599);
                return false;
            }
        }
    }
    // Zero means nothing written yet; it is the result of the run if no entry falls within the
    // requested day.
    iOkYMD = 0;
    // An end date that is unset or beyond QB_TRD_YMD is brought back to QB_TRD_YMD.
    if (iEdYMD == 0 || iEdYMD >= recRendo.QB_TRD_YMD)
        iEdYMD = recRendo.QB_TRD_YMD;
    // Both positions run on from month to month, so each list is walked once. This needs lstTrade
    // in date order as well.
    int ei = 0;
    int ti = 0;
    while (ei < lstSiwak->Count()) {
        const auto* first = static_cast<const TKW_SLIP*>(lstSiwak->ItemPtr(ei));
        if (first->KEIJO_YMD > iMkYMD)
            break;
        // The outer loop relies on this lookup giving the month that contains the date: the inner
        // loop then takes at least this entry and ei moves on.
        const int idx = DM_MOSINFO->DateToProcIdx(first->KEIJO_YMD);
        TKwJidosWriter w{*this};
        w.PeriodSt = DM_MOSINFO->AsInteger(idx, QStringLiteral("ST_YMD"));
        // The requested day may fall inside the month, in which case later entries and trade days
        // stay out of the file.
        w.PeriodEd = std::min(DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD")), iMkYMD);
        QByteArray body;
        while (ti < lstTrade->Count()) {
            const auto* t = static_cast<const TKW_TRADE*>(lstTrade->ItemPtr(ti));
            if (t->TRD_YMD > w.PeriodEd)
                break;
            // Days before the month are passed over for good; a day after its end has already
            // stopped the loop and waits for the next month.
            if (t->TRD_YMD >= w.PeriodSt)
                body += w.TradeRecords(*t);
            ++ti;
        }
        bool firstEntry = true;
        while (ei < lstSiwak->Count()) {
            const auto* e = static_cast<const TKW_SLIP*>(lstSiwak->ItemPtr(ei));
            if (e->KEIJO_YMD > w.PeriodEd)
                break;
            body += w.EntryRecords(*e);
            if (firstEntry) {
                w.First = e->KEIJO_YMD;
                w.MinNo = e->SIWAK_NO;
                firstEntry = false;
            }
            w.Last = e->KEIJO_YMD;
            // The last number is that of the entry with the highest position, which need not be
            // the last one by date.
            if (e->TEMP_NO > w.MaxTemp) {
                w.MaxTemp = e->TEMP_NO;
                w.MaxNo = e->SIWAK_NO;
            }
            ++ei;
        }
        // A write error fails with a message; nothing of this month is
        // marked.
        {
            if (!WriteFileAtomically(stFile, w.Headers(nowDate, nowTime) + body)) {
                ErrorMessage(kJdMakeFailed, {dbkOk}, dbkOk, 971);
                // True if an earlier month of this run was delivered, since iOkYMD still holds
                // that month's last date.
                return iOkYMD != 0;
            }
        }
        // Set before UpdateTables, which marks the slip lines up to iOkYMD and stores the date and
        // number ranges in the history row.
        iOkYMD = w.Last;
        iFirst_Keijo_YMD = w.First;
        iLast_Keijo_YMD = w.Last;
        iMin_Jido_Siwake_No = w.MinNo;
        iMax_Jido_Siwake_No = w.MaxNo;
        // The month's full end, not cut to the requested day; MediumMessage names the month from
        // it.
        iPeriodEdYmd = DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
        iFileRecords = w.TradeCount + w.JournalCount + w.OtherCount + 3;
        recRendo.FILE_NAME = QStringLiteral("KW1jidos");
        recRendo.FLDER_NAME = stPath;
        // Packed before UpdateTables, which reads the pack back by the same FILE_NAME to store it
        // in the history row.
        if (!PackFiles({stFile}, recRendo.FILE_NAME))
            return false;
        // Each month is a transaction of its own: a refusal or failure here ends the run, and the
        // months delivered before it stay marked.
        if (!UpdateTables(TCopyType::cpyUsb, stFile, QString(), QStringLiteral("Kw1jidos")))
            return false;
    }
    return iOkYMD != 0;
}

bool TDMQBSTKWSLIP::PackFiles(const QStringList& Files, const QString& PackName)
{
    const QString pack = stPath + PackName + QStringLiteral(".lzh");
    // An earlier pack of the same name goes first, so that the existence check at the end does not
    // mistake it for the new one.
    QFile::remove(pack);
    try {
        TssLHA32 lha;
        lha.SetArcFileName(pack);
        for (const QString& f : Files) {
            const int rc = lha.Compress(f);
            if (rc != 0) {
                ErrorMessage(QStringLiteral("LHA圧縮 エラー  %1").arg(rc), {dbkOk}, dbkOk, 613);
                return false;
            }
        }
    } catch (const std::exception&) {
        ErrorMessage(QStringLiteral("LZHファイルの作成に失敗しました。"), {dbkOk}, dbkOk, 953);
        return false;
    }
    if (!QFileInfo::exists(pack)) {
        ErrorMessage(QStringLiteral("LZHファイルの作成に失敗しました。"), {dbkOk}, dbkOk, 953);
        return false;
    }
    return true;
}

void TDMQBSTKWSLIP::WriteOpLog(const QString& Note)
{
    // Without the internal-control module no log is written, and the caller is not told.
    if (DMInternalControl)
        DMInternalControl->SetLog(MenuString(), 13, Note, GetNow());
}

// ---- UpdateTables ---------------------------------------------------------------------

bool TDMQBSTKWSLIP::UpdateTables(TCopyType copyType, const QString& srcFilePath, const QString& dstFoler,
                                 const QString& dstFileName)
{
    // Ordered by date first, so that the marking loop can stop at the first line after iOkYMD;
    // position and line number make the order definite within a day.
    lstDenpyo->SetCompareItemsOf<TKW_DENPYO>([](const TKW_DENPYO& A, const TKW_DENPYO& B) {
        if (A.TRD_YMD != B.TRD_YMD)
            return A.TRD_YMD < B.TRD_YMD ? -1 : 1;
        if (A.TEMP_NO != B.TEMP_NO)
            return A.TEMP_NO < B.TEMP_NO ? -1 : 1;
        return A.MEISAI_NO < B.MEISAI_NO ? -1 : (A.MEISAI_NO > B.MEISAI_NO ? 1 : 0);
    });
    lstDenpyo->Sort();
    // With no file written there is nothing to mark or deliver, which counts as success.
    if (iOkYMD == 0)
        return true;
    TFDConnection* conn = jdConnection();
    // The file is counted before the transaction starts: a damaged file
    // fails before anything is written.
    TSiwakeInfo info;
    try {
        TFMQBCheckSiwake check;
        if (copyType == TCopyType::cpyUsb || copyType == TCopyType::cpyHD) {
            info = check.Check_JidosFile(srcFilePath);
        } else {
            // The pair is located through recRendo rather than srcFilePath, so FLDER_NAME and
            // FILE_NAME must already name the files being delivered.
            const QString base = recRendo.FLDER_NAME + recRendo.FILE_NAME;
            info = check.Check_SlpFile(base + QStringLiteral(".slp"), base + QStringLiteral(".cls"));
        }
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    QByteArray pack;
    {
        QFile p(stPath + recRendo.FILE_NAME + QStringLiteral(".lzh"));
        if (p.open(QIODevice::ReadOnly))
            pack = p.readAll();
    }
    // What the delivery says while the marking is open (a failed copy, the
    // link mutex held elsewhere, a damaged registry) is held from the start
    // of the transaction and shown once it has ended and the shared folder
    // is free again.
    std::optional<TQBHeldMessages> held;
    // The medium is asked for and checked (questions included) before the
    // transaction; inside it the file is only written.
    QString medium;
    if (copyType == TCopyType::cpyUsb && !ChooseMedium(iFileRecords, MediumMessage(), false, medium))
        return false;
    // The shared folder likewise: its lock is taken, and its holder shown,
    // before the transaction, and released once it has ended.
    std::unique_ptr<TCtrlFldRendo> shared;
    if (copyType == TCopyType::cpyFolder && !(shared = ClaimSharedFolder(dstFoler)))
        return false;
    // Runs on each way out from here on. It is declared after the held messages and so ends before
    // them: the lock is free by the time they are shown.
    const auto release = qScopeGuard([&shared] {
        if (shared)
            shared->UnlockFile();
    });
    // Starts only now, because the medium questions and the box naming the lock's holder have to
    // appear at once.
    held.emplace();
    // Written and put in place inside the transaction, so that a delivery
    // that cannot be written or put in place rolls the marking back; what
    // the placed files replaced is kept until the commit, so that a commit
    // that fails takes them back and leaves nothing delivered.
    TKwDelivery delivery;
    std::vector<TFormerFile> placed;
    QString moved;
    try {
        conn->StartTransaction();
        int maxTemp = -1, lastNo = 0;
        bool any = false;
        for (int i = 0; i < lstDenpyo->Count(); ++i) {
            const auto* d = static_cast<const TKW_DENPYO*>(lstDenpyo->ItemPtr(i));
            if (d->TRD_YMD > iOkYMD)
                break;
            any = true;
            // The list is in date order, so the entry with the highest position may come before
            // the end; its number becomes LAST_JIDOSIWAKE_NO.
            if (d->TEMP_NO > maxTemp) {
                maxTemp = d->TEMP_NO;
                lastNo = d->SIWAK_NO;
            }
            // Input kinds 1, 2 and 4 belong to the sales tables, the others to the purchase
            // tables.
            const bool sales = d->KND_INP == 1 || d->KND_INP == 2 || d->KND_INP == 4;
            const QString id = FixedToStr(d->DENPYO_ID);
            // The slip itself is marked once, at its first line: 2 when the entry has a posting
            // rule, 3 when its rule is 0. In a run of several months the earlier months' lines are
            // met again and receive the same values.
            if (d->QB_MEISAI_NO == 1)
                conn->ExecSQL(QStringLiteral("UPDATE %1 SET KND_KW_CNV = :K WHERE DENPYO_ID = :ID")
                                  .arg(sales ? QStringLiteral("QB_URDENPYO") : QStringLiteral("QB_SIDENPYO")),
                              {d->KEIZYO_KBN != 0 ? 2 : 3, id});
            // Lines are found by QB_MEISAI_NO, their number within the slip; MEISAI_NO of the list
            // serves for sorting only.
            conn->ExecSQL(QStringLiteral("UPDATE %1 SET JIDO_SIWAKE_NO = :N WHERE DENPYO_ID = :ID AND MEISAI_NO = :M")
                              .arg(sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI")),
                          {d->SIWAK_NO, id, d->QB_MEISAI_NO});
        }
        // Nothing marked leaves the last number alone.
        if (any) {
            conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_JIDOSIWAKE_NO = :N WHERE REC_NO = 1"), {lastNo});
            // The noted value is settled together with the transaction: ApplyStored after the
            // commit, DropStored after a rollback.
            DM_CTRLINFO->NoteStored(QStringLiteral("LAST_JIDOSIWAKE_NO"), lastNo);
        }
        // Firebird generators stand outside transactions, so a rollback does not give the number
        // back and REC_NO may have gaps.
        const int recNo = conn->ExecSQLScalar(QStringLiteral("SELECT GEN_ID(GEN_QB_SLIPFILE, 1) FROM RDB$DATABASE")).toInt();
        const int makeYmd = AppDate();
        const int makeTime = AppTime();
        conn->ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, MAKE_YMD, MAKE_TIME, START_YMD, END_YMD, KND_RENDO,"
                                     " KND_RENDO_SYSTEM, RENDO_FILE, ST_JIDO_SIWAKE_NO, ED_JIDO_SIWAKE_NO, IS_KYOYU_RENDO,"
                                     " USER_ID, SLIP_CNT, CLSS_CNT, TOTAL_GAK, IS_REMAKE, FILE_NM) VALUES (:REC_NO, :MAKE_YMD,"
                                     " :MAKE_TIME, :START_YMD, :END_YMD, :KND_RENDO, :KND_RENDO_SYSTEM, :RENDO_FILE, :ST_NO,"
                                     " :ED_NO, :IS_KYOYU_RENDO, :USER_ID, :SLIP_CNT, :CLSS_CNT, :TOTAL_GAK, 0, :FILE_NM)"),
                      {recNo, makeYmd, makeTime, iFirst_Keijo_YMD, iLast_Keijo_YMD, DM_CTRLINFO->AsInteger(QStringLiteral("KND_RENDO")),
                       recRendo.KND_RENDO_SYSTEM, pack, iMin_Jido_Siwake_No, iMax_Jido_Siwake_No,
                       DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")), TLK_EXEINFO.UserID, info.SLIP_CNT,
                       info.CLSS_CNT, info.TOTAL_GAK.ToDouble(), recRendo.FILE_NAME});
        bool written = false;
        switch (copyType) {
        // Logged once the file is on the medium.
        case TCopyType::cpyUsb: written = WriteToMedium(srcFilePath, medium, true, delivery); break;
        case TCopyType::cpyKw4: written = DeliverKw4(srcFilePath, dstFoler, dstFileName, delivery); break;
        case TCopyType::cpyFolder: written = DeliverFolder(srcFilePath, *shared, delivery); break;
        // Nothing is staged for this type; PlaceDelivery then has no parts and succeeds, and only
        // the marking and the history row are made.
        case TCopyType::cpyHD: written = true; break;
        }
        // The file a move leaves behind goes only once the marking stands.
        moved = delivery.MovedFile;
        // Cleared so that PlaceDelivery does not delete the source while the commit can still
        // fail; it is removed after the commit through moved.
        delivery.MovedFile.clear();
        // A failed PlaceDelivery has already restored the destinations itself, so only the
        // database is left to undo here.
        if (!written || !PlaceDelivery(delivery, &placed)) {
            delivery.Cancel();
            conn->Rollback();
            DM_CTRLINFO->DropStored();
            return false;
        }
        conn->Commit();
        // From here the slips are marked for good. Emptying the list keeps an exception in the
        // next call from taking back files whose marking stands.
        placed.clear();
        DM_CTRLINFO->ApplyStored();
    } catch (const std::exception& e) {
        delivery.Cancel();
        TakeBackFiles(placed);
        // The exception may come from starting the transaction or from after the commit, when
        // there is nothing to roll back.
        if (conn->InTransaction())
            conn->Rollback();
        DM_CTRLINFO->DropStored();
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    if (!moved.isEmpty())
        QFile::remove(moved);
    return true;
}

// ---- putting a delivery in place --------------------------------------------------------

TKwDelivery::TKwDelivery() = default;
// Defined here because the header only declares TAtomicFile and TNamedMutex, and a unique_ptr
// needs the complete type to delete it.
TKwDelivery::~TKwDelivery() = default;

void TKwDelivery::Add(std::unique_ptr<TAtomicFile> File, int ErrorCode)
{
    // The order of adding is the order in which PlaceDelivery puts the files in place.
    Parts.push_back({std::move(File), ErrorCode});
}

void TKwDelivery::Cancel()
{
    // Dropping the parts discards files not yet in place. MovedFile and RemovedOnFailure are kept,
    // and PlaceDelivery still reads the latter after calling this.
    Parts.clear();
    Mutex.reset();
    AfterPlaced = nullptr;
}

bool TDMQBSTKWSLIP::PlaceDelivery(TKwDelivery& D, std::vector<TFormerFile>* Replaced)
{
    // What each file replaces is kept until the last is in place, so that
    // a set never stands half new.
    std::vector<TFormerFile> former;
    int failed = -1;
    for (std::size_t i = 0; i < D.Parts.size(); ++i) {
        TFormerFile f;
        f.File = D.Parts[i].File->FileName();
        bool ok = true;
        if (QFileInfo::exists(f.File)) {
            QFile old(f.File);
            f.Had = true;
            // A file that stands there but cannot be read stops the delivery, as it could not be
            // restored later.
            ok = old.open(QIODevice::ReadOnly);
            f.Bytes = old.readAll();
        }
        if (ok && BeforePlacing)
            BeforePlacing(f.File);
        if (!ok || !D.Parts[i].File->Commit()) {
            failed = int(i);
            break;
        }
        // Reached only by a file that is in place, so former never lists the one that failed.
        former.push_back(std::move(f));
    }
    if (failed >= 0) {
        TakeBackFiles(former);
        // Taken before Cancel, which empties Parts.
        const int code = D.Parts[std::size_t(failed)].ErrorCode;
        D.Cancel();
        if (!D.RemovedOnFailure.isEmpty())
            QFile::remove(D.RemovedOnFailure);
        ErrorMessage(kJdMakeFailed, {dbkOk}, dbkOk, code);
        return false;
    }
    // Handed back before anything else runs, so that the caller can take
    // the set back whatever fails after it.
    if (Replaced)
        *Replaced = std::move(former);
    if (!D.MovedFile.isEmpty())
        QFile::remove(D.MovedFile);
    // The link mutex is given up as soon as the files stand, before the log is written.
    D.Mutex.reset();
    if (D.AfterPlaced)
        D.AfterPlaced();
    D.Cancel();
    return true;
}

void TDMQBSTKWSLIP::TakeBackFiles(const std::vector<TFormerFile>& Former)
{
    // An empty list does nothing, so UpdateTables can call this whether or not any file was
    // placed.
    for (const TFormerFile& f : Former) {
        if (f.Had)
            WriteFileAtomically(f.File, f.Bytes);
        else
            QFile::remove(f.File);
    }
}

// ---- delivery to a medium ---------------------------------------------------------------

bool TDMQBSTKWSLIP::CheckMedium(const QString& MediumFile)
{
    const QString local = ToLocalPath(MediumFile);
    // A medium without the file has nothing to protect.
    if (!QFileInfo::exists(local))
        return true;
    QFile f(local);
    QByteArray h;
    if (f.open(QIODevice::ReadOnly))
        h = f.read(3 * kJdRec);
    // The three headers take 510 bytes; a file that is shorter or cannot be opened is refused.
    if (h.size() < 3 * kJdRec)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(h.constData());
    bool okOffice = false, okCompany = false, okLast = false;
    // Offsets and codes mirror the first header: office at 0, company at 5, maker at 11, last date
    // at 55.
    const qint64 office = ValL(b, 11, 5, &okOffice);
    const qint64 company = ValL(b + 5, 11, 3, &okCompany);
    const unsigned char maker = b[11];
    const qint64 last = ValL(b + 55, 13, 4, &okLast);
    // Offset 21 of the third header, byte 361 of the file; a blank there means not yet read.
    const bool unread = b[2 * kJdRec + 21] == ' ';
    const bool ours = okOffice && okCompany && office == TLK_EXEINFO.OfficeCd && company == KanyoCD;
    // Unread data is refused outright, with a message for another company, this program or another
    // maker. Data already read may be overwritten after the questions below.
    if (unread) {
        if (!ours) {
            ErrorMessage(QStringLiteral("指定された装置に別関与先用の未読み込みのデータが存在します。"), {dbkOk}, dbkOk, 605);
            return false;
        }
        if (maker == 1) {
            const QString ym = okLast ? FormatWareki(QStringLiteral("gggze\"年\"zm\"月\""), YmdToDate(int(last))) : QString();
            ErrorMessage(QStringLiteral("指定された装置に") + ym + QStringLiteral("分の未読込みのデータが存在します。"), {dbkOk},
                         dbkOk, 609);
            return false;
        }
        ErrorMessage(ApplyEditionName(QStringLiteral("指定された装置にＱＢ２以外の未読み込みのデータが存在します。")), {dbkOk},
                     dbkOk, 606);
        return false;
    }
    // A file that is both another company's and another maker's brings both questions; No is the
    // default, and one No refuses the medium.
    if (!ours && ConfirmMessageW(QStringLiteral("この装置は当関与先用ではありません。上書きしてもよろしいですか？"), kBtnYesNo,
                                 kDefNo) != dmrYes)
        return false;
    if (maker != 1 &&
        ConfirmMessageW(ApplyEditionName(QStringLiteral("この装置はＱＢ２用ではありません。上書きしてもよろしいですか？")),
                        kBtnYesNo, kDefNo) != dmrYes)
        return false;
    return true;
}

bool TDMQBSTKWSLIP::ChooseMedium(int RecordCount, const QString& Message, bool AskAgainOnRefusal, QString& Drive)
{
    Drive.clear();
    // The largest file allowed, 7,999 records, needs 1,359,830 bytes.
    const qint64 size = qint64(RecordCount) * kJdRec;
    // In the cloud edition and on a terminal server the user's own media are
    // not this computer's drives: the file goes to a network drive.
    const bool networkOnly = IsCloudEdition() || IsMetaFrame();
    // A drive that is write-protected, not ready, faulty or too full leads back to the dialog
    // whatever AskAgainOnRefusal says; that flag only governs a refusal by CheckMedium. Cancelling
    // the dialog leaves the loop.
    for (;;) {
        QString drive;
        if (networkOnly) {
            TFMQBDLGDrive d(nullptr);
            if (d.Execute(QStringLiteral("仕訳データの作成"), Message, true) != 13)
                return false;
            drive = d.FSelectDrive;
        } else if (!SelectDrive(QStringLiteral("仕訳データの作成"), Message, true, drive)) {
            return false;
        }
        if (drive.isEmpty())
            return false;
        const QChar letter = drive.at(0).toUpper();
        const QString target = QString(letter) + QStringLiteral(":\\Kw1jidos.mfl");
        TssFileControl fc;
        const Cardinal st = fc.DrvStatus(letter);
        if (st == 19) {
            ErrorMessage(QStringLiteral("指定された装置が書き込み禁止です。"), {dbkOk}, dbkOk, 601);
            continue;
        }
        if (st == 21) {
            ErrorMessage(QStringLiteral("指定された装置の準備ができていません。"), {dbkOk}, dbkOk, 600);
            continue;
        }
        if (st != 0) {
            ErrorMessage(QStringLiteral("指定された装置に異常があります。") + QStringLiteral("\r\n\r\n(DriveStatus：%1)").arg(st),
                         {dbkOk}, dbkOk, 602);
            continue;
        }
        // The new file is written beside the old one and only then renamed
        // over it: both stand on the medium at once, so the old file's room
        // is no room for the new one.
        const QStorageInfo storage(ToLocalPath(QString(letter) + QStringLiteral(":\\")));
        // The room is judged only when the storage can be queried; otherwise a lack of room shows
        // when the file is written.
        if (storage.isValid() && storage.bytesAvailable() < size) {
            ErrorMessage(QStringLiteral("指定された装置の空き容量が足りません。"), {dbkOk}, dbkOk, 603);
            continue;
        }
        if (!CheckMedium(target)) {
            if (AskAgainOnRefusal)
                continue;
            return false;
        }
        Drive = QString(letter);
        return true;
    }
}

bool TDMQBSTKWSLIP::WriteToMedium(const QString& srcFilePath, const QString& Drive, bool Log, TKwDelivery& Out)
{
    const QString target = Drive + QStringLiteral(":\\Kw1jidos.mfl");
    // The mutex is taken unless the shared link is set. It is handed to Out, so it outlives this
    // method and is held until PlaceDelivery or Cancel releases it.
    if (DM_CTRLINFO->AsInteger(QStringLiteral("IS_KYOYU_RENDO")) != 1) {
        Out.Mutex = CreateProgramMutex(QString::fromLatin1(kMrlLockMutexName));
        if (!Out.Mutex) {
            ErrorMessage(QStringLiteral("他システムで仕訳連動処理、月次更新処理もしくはピア\nＰＣメニューのマスター複写処理が行われているため、\n%1できません。\n\n他システムの処理完了後、再度処理を行なってください。")
                             .arg(QStringLiteral("仕訳データを作成")),
                         {dbkOk}, dbkOk, 772);
            return false;
        }
    }
    // Written beside the target: until it is put in place the medium's
    // former file stays as it was.
    auto out = KwStageCopy(srcFilePath, ToLocalPath(target));
    if (!out) {
        Out.Cancel();
        ErrorMessage(kJdMakeFailed, {dbkOk}, dbkOk, 971);
        // The work file is removed on this failure too, as RemovedOnFailure does when the placing
        // fails.
        QFile::remove(srcFilePath);
        return false;
    }
    Out.Add(std::move(out), 971);
    // The cloud edition moves the file: no copy stays on the server.
    if (IsCloudEdition())
        Out.MovedFile = srcFilePath;
    Out.RemovedOnFailure = srcFilePath;
    // Runs later, from PlaceDelivery, so the drive is captured by value.
    if (Log)
        Out.AfterPlaced = [this, Drive] { WriteOpLog(Drive + QStringLiteral(":\\")); };
    return true;
}

bool TDMQBSTKWSLIP::CopyToMedium(const QString& srcFilePath, int RecordCount, const QString& Message, QString* UsedDrive,
                                 std::vector<TFormerFile>& Former)
{
    Former.clear();
    QString drive;
    if (!ChooseMedium(RecordCount, Message, true, drive))
        return false;
    if (UsedDrive)
        *UsedDrive = drive;
    // A re-making logs after its history row; what the medium held is
    // handed back, so that one whose history row fails can put it back.
    TKwDelivery delivery;
    // The second step runs only if the file was staged. Without a separate transaction to wait
    // for, PlaceDelivery itself removes a moved source here.
    return WriteToMedium(srcFilePath, drive, false, delivery) && PlaceDelivery(delivery, &Former);
}

QString TDMQBSTKWSLIP::MediumMessage() const
{
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月分の\""), YmdToDate(iPeriodEdYmd)) +
           QStringLiteral("仕訳データを作成します。");
}

// ---- delivery of the newest generation's pair --------------------------------------------

bool TDMQBSTKWSLIP::DeliverKw4(const QString& srcFilePath, const QString& dstFolder, const QString& dstFileName,
                               TKwDelivery& Out)
{
    const QFileInfo src(srcFilePath);
    // The extension of srcFilePath does not matter: both files are taken from its stem, so a path
    // ending in .slp also leads to the .cls beside it.
    const QString from = src.absolutePath() + QLatin1Char('/') + src.completeBaseName();
    const QString base = QFileInfo(dstFileName).completeBaseName();
    if (!StageKw4Pair(from + QStringLiteral(".slp"), from + QStringLiteral(".cls"), ToLocalPath(dstFolder), base, Out)) {
        ErrorMessage(kJdMakeFailed);
        return false;
    }
    // The note is built now and kept by value, since it is written after this method has returned.
    Out.AfterPlaced = [this, Note = dstFolder + base] { WriteOpLog(Note); };
    return true;
}

std::unique_ptr<TAtomicFile> KwStageCopy(const QString& From, const QString& To)
{
    QFile in(From);
    auto out = std::make_unique<TAtomicFile>(To);
    // The source is opened first, so one that cannot be read creates nothing beside the
    // destination.
    if (!in.open(QIODevice::ReadOnly) || !out->open(QIODevice::WriteOnly))
        return nullptr;
    const QByteArray data = in.readAll();
    // A short write, as on a full medium, gives null, and the partial temporary file goes with
    // out.
    if (out->write(data) != data.size())
        return nullptr;
    return out;
}

bool TDMQBSTKWSLIP::StageKw4Pair(const QString& SlpFrom, const QString& ClsFrom, const QString& Folder, const QString& Base,
                                 TKwDelivery& Out)
{
    QString folder = Folder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Both files are written whole before either is put in place: a full
    // medium leaves the former pair as it was.
    for (const auto& [from, ext] : {std::pair{SlpFrom, QStringLiteral(".slp")}, std::pair{ClsFrom, QStringLiteral(".cls")}}) {
        auto out = KwStageCopy(from, folder + Base + ext);
        if (!out) {
            // When the .cls fails, this also discards the .slp already staged, so half a pair is
            // not left for placing.
            Out.Cancel();
            return false;
        }
        // The parts carry no number of their own: a failed placing shows its box with 0.
        Out.Add(std::move(out), 0);
    }
    return true;
}
