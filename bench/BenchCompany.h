#pragma once
// What the database benchmarks share: a company database of their own in a
// temporary folder (never the user's folders), connected, and the run of
// the registered benchmarks.
#include "BenchRun.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

// Points the per-user folders into Root, makes a company database there and
// connects Conn to it (as "DB_QB2" when Named), then runs Fill. False, with
// the reason on stderr, when any of it fails.
inline bool BenchOpenCompany(QTemporaryDir& Root, TFDConnection& Conn, bool Named,
                             const std::function<void(TFDConnection&)>& Fill = {})
{
    if (!Root.isValid())
        return false;
    qputenv("QB_USER_ROOT", Root.path().toLocal8Bit());
    try {
        const QString path = Root.filePath(QStringLiteral("BENCH.FDB"));
        CreateCompanyDatabase(path);
        if (Named)
            Conn.SetConnectionName(QStringLiteral("DB_QB2"));
        Conn.Params->SetDatabase(path);
        Conn.Open();
        if (Fill)
            Fill(Conn);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

// The pages of a PDF file the program wrote (its page objects counted);
// 0 when there is no file.
inline int BenchPdfPages(const QString& File)
{
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray pdf = f.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 11))
        if (at + 11 >= pdf.size() || pdf.at(at + 11) != 's')
            ++pages;
    return pages;
}
