// Costs of the archiver: the -lh5- compressor on text (the link and
// exchange files) and on data that does not compress (stopped at its
// limit and stored), and unpacking through the reading library.
#include "BenchRun.h"
#include "platform/lha/Lh5Encoder.h"
#include "platform/lha/LhaArchive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray lhaBenchText(qsizetype size)
{
    QStringEncoder enc("windows-31j");
    const QList<QByteArray> words = {enc.encode(QStringLiteral("売上伝票")), "QB_SLIPFILE", "\t", "\r\n",
                                     enc.encode(QStringLiteral("振込")), "20240401", "1,234,000"};
    QRandomGenerator g(1);
    QByteArray text;
    while (text.size() < size)
        text += words[g.bounded(qsizetype(words.size()))] + QByteArray::number(g.bounded(100000));
    return text.left(size);
}

QByteArray lhaBenchNoise(qsizetype size)
{
    QRandomGenerator g(2);
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

void BM_Lh5EncodeText(benchmark::State& state)
{
    const QByteArray text = lhaBenchText(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(TLh5Encoder::Encode(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Lh5EncodeText)->Arg(BenchSize(1 << 20))->Unit(benchmark::kMillisecond);

// Incompressible data stops at its limit, as packing a file does.
void BM_Lh5EncodeNoiseToLimit(benchmark::State& state)
{
    const QByteArray noise = lhaBenchNoise(state.range(0));
    for (auto _ : state) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        TLh5Encoder enc(&buf);
        enc.SetLimit(noise.size() - 1);
        benchmark::DoNotOptimize(enc.Write(noise.constData(), noise.size()) && enc.Finish());
    }
    state.SetBytesProcessed(state.iterations() * noise.size());
}
BENCHMARK(BM_Lh5EncodeNoiseToLimit)->Arg(BenchSize(1 << 20))->Unit(benchmark::kMillisecond);

void BM_LhaPackAndUnpack(benchmark::State& state)
{
    QTemporaryDir tmp;
    const QString src = tmp.filePath(QStringLiteral("src.txt"));
    {
        QFile f(src);
        f.open(QIODevice::WriteOnly);
        f.write(lhaBenchText(state.range(0)));
    }
    const QString arc = tmp.filePath(QStringLiteral("b.lzh"));
    for (auto _ : state) {
        QFile::remove(arc);
        std::vector<TLhaSource> sources;
        LhaCollectSources(src, false, arc, sources);
        LhaAddSources(arc, sources, false);
        LhaExtract(arc, tmp.filePath(QStringLiteral("out")), {}, TLhaOverwrite::Always, false);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LhaPackAndUnpack)->Arg(BenchSize(4 << 20))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchRunAll(argc, argv);
    return 0;
}
