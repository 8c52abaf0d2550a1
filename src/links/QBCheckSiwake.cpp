/*
 * Totals a finished journal file from its bytes on disk and returns the figures in a TSiwakeInfo.
 * One entry point reads a pair of tab-separated files, the other a file of fixed 170-byte records.
 * Both empty ClssList, stamp the result with the file's time, then pass department codes to
 * AddClss, so the list's final size is the department count. ClssList and the number fields belong
 * to the object and are overwritten by the next check.
 */
#include "links/QBCheckSiwake.h"

#include "links/QB_DivFile.h"
#include "platform/maker/Nuvelox.h"
#include "platform/vcl/SysUtils.h"
#include "util/ssStrUtils.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCsReadError = QStringLiteral("仕訳データの読み込みに失敗しました。");

bool csAllDigits(const QString& S)
{
    if (S.isEmpty())
        return false;
    for (QChar c : S)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

TFMQBCheckSiwake::TFMQBCheckSiwake(TComponent* AOwner) : TComponent(AOwner) {}

// Codes are padded to three digits before the duplicate test, so "5" and "005" count as one
// department.
void TFMQBCheckSiwake::AddClss(const QString& Code)
{
    const QString t = TrimZen(Code);
    // at most three digits: a longer text is no department code
    if (!csAllDigits(t) || t.size() > 3)
        return;
    const QString n = QStringLiteral("%1").arg(t.toInt(), 3, 10, QLatin1Char('0'));
    if (!ClssList.contains(n))
        ClssList << n;
}

// Packs the modification time into decimal integers: 2024-03-05 14:07:09 becomes 20240305 and
// 14070900, the last two digits staying zero.
void TFMQBCheckSiwake::Stamp(const QString& FileName, TSiwakeInfo& Info) const
{
    const QDateTime t = QFileInfo(FileName).lastModified();
    Info.MAKE_YMD = t.date().year() * 10000 + t.date().month() * 100 + t.date().day();
    Info.MAKE_TIME = t.time().hour() * 1000000 + t.time().minute() * 10000 + t.time().second() * 100;
}

TSiwakeInfo TFMQBCheckSiwake::Check_SlpFile(const QString& SlpFileName, const QString& ClsFileName)
{
    TSiwakeInfo r;
    ClssList.clear();
    if (!QFileInfo::exists(SlpFileName) && !QFileInfo::exists(ClsFileName))
        return r;
    Stamp(SlpFileName, r);
    const TDivFile slp(SlpFileName, QStringLiteral("\t"));
    for (int i = 0; i < slp.RecCount(); ++i) {
        const QString gak = slp.GetValue(14, i);
        bool ok = false;
        const double v = gak.toDouble(&ok);
        if (!ok || !(v > -1e14 && v < 1e14))
            throw Exception(kCsReadError + QStringLiteral("\r\n(%1 %2行目)").arg(QFileInfo(SlpFileName).fileName()).arg(i + 1));
        r.TOTAL_GAK += Currency(v);
        const int no = slp.GetValue(31, i).toInt();
        FStNo = i == 0 ? no : FStNo;
        FEdNo = no;
        AddClss(slp.GetValue(27, i));
        ++r.SLIP_CNT;
    }
    const TDivFile cls(ClsFileName, QStringLiteral("\t"));
    // This file adds departments only, no amounts or lines; a code already met above is not
    // counted twice.
    for (int i = 0; i < cls.RecCount(); ++i)
        AddClss(cls.GetValue(4, i));
    r.CLSS_CNT = int(ClssList.size());
    return r;
}

TSiwakeInfo TFMQBCheckSiwake::Check_JidosFile(const QString& FileName)
{
    TSiwakeInfo r;
    ClssList.clear();
    if (!QFileInfo::exists(FileName))
        return r;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(kCsReadError + QStringLiteral("\r\n(%1)").arg(QFileInfo(FileName).fileName()));
    Stamp(FileName, r);
    const QByteArray all = f.readAll();
    const auto* b = reinterpret_cast<const unsigned char*>(all.constData());
    auto fail = [&](qsizetype At) {
        // Turns a byte offset into a record number from 1: offset 680 is record 5. For a cut file
        // of 1000 bytes it names record 6, the incomplete one.
        throw Exception(kCsReadError + QStringLiteral("\r\n(%1 %2レコード目)").arg(QFileInfo(FileName).fileName()).arg(At / 170 + 1));
    };
    // A file is whole records; a cut one is damaged.
    if (all.size() % 170 != 0)
        fail(all.size());
    // Starts at the fourth record, as 510 is three records of 170 bytes.
    for (qsizetype at = 510; at + 170 <= all.size(); at += 170) {
        const unsigned char kind = b[at];
        if (kind < '0' || kind > '9')
            continue;
        if (kind == '2') {
            bool ok = false;
            const double gak = ValD(b + at + 30, 16, 6, 0, &ok);
            if (!ok)
                fail(at);
            r.TOTAL_GAK += Currency(gak);
            // ok is overwritten by each parse, so it must be tested before the next one.
            const qint64 no = ValL(b + at + 158, 13, 3, &ok);
            if (!ok)
                fail(at);
            FEdNo = int(no);
            const qint64 bumon = ValL(b + at + 138, 13, 1, &ok);
            if (!ok)
                fail(at);
            // A department is taken only when the field is positive; its three characters start
            // one byte into that field.
            if (bumon > 0)
                AddClss(QString::fromLatin1(reinterpret_cast<const char*>(b + at + 139), 3));
            ++r.SLIP_CNT;
        } else if (kind == '3') {
            // Fourteen codes lie nine bytes apart, the last at offset 122; blank slots are
            // skipped.
            for (int k = 0; k < 14; ++k) {
                const QString code = QString::fromLatin1(reinterpret_cast<const char*>(b + at + 5 + 9 * k), 3);
                if (!code.trimmed().isEmpty())
                    AddClss(code);
            }
        }
    }
    r.CLSS_CNT = int(ClssList.size());
    return r;
}
