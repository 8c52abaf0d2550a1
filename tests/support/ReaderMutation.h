#pragma once
// Mutation tests of the readers of files that users and peers hand in: each
// reader gets many damaged copies of valid inputs, made from fixed seeds so
// that every run sees the same cases. A reader must take a damaged input or
// refuse it with the system's own error (an Exception with its message);
// any other exception fails the case, and so does a case that runs for
// seconds or a run whose peak memory grows by a gigabyte. Crashes and memory
// faults end the test program (under AddressSanitizer with the fault's
// report).
#include "platform/vcl/SysUtils.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <typeinfo>
#include <vector>

class ReaderMutator {
public:
    explicit ReaderMutator(std::uint32_t Seed) : FRng(Seed) {}

    // One to four damages: a flipped bit, a byte set to a value that means
    // something to some reader, a byte put in or taken out, the end cut off,
    // four bytes set to a telling 32-bit number (sizes, counts, links), a
    // piece copied elsewhere, or a short piece repeated hundreds of times
    // (nesting, long lines).
    QByteArray Mutate(const QByteArray& Valid)
    {
        static const unsigned char bytes[] = {0x00, 0x0A, 0x0D, 0x1A, 0x1C, 0x20, 0x22, 0x27, 0x28, 0x29, 0x2C, 0x2D,
                                              0x3D, 0x5B, 0x5D, 0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xE0, 0xED, 0xFC, 0xFD, 0xFF};
        static const std::uint32_t words[] = {0u, 1u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x7FFFFFF0u, 0x80000000u,
                                              0x02000000u, 0x00010000u, 0x0000FFFFu, 0x00001000u};
        QByteArray b = Valid;
        const int steps = 1 + Below(4);
        for (int s = 0; s < steps; ++s) {
            const int n = int(b.size());
            switch (Below(9)) {
            case 0:
                if (n) {
                    const int at = Below(n);
                    b[at] = char(b[at] ^ char(1 << Below(8)));
                }
                break;
            case 1:
                if (n)
                    b[Below(n)] = char(bytes[Below(int(sizeof bytes))]);
                break;
            case 2: b.insert(Below(n + 1), char(Below(2) ? bytes[Below(int(sizeof bytes))] : Below(256))); break;
            case 3:
                if (n)
                    b.remove(Below(n), 1 + Below(qMin(n, 16)));
                break;
            case 4:
                if (n)
                    b.truncate(Below(n));
                break;
            case 5:
            case 6:
                if (n >= 4) {
                    const std::uint32_t w = words[Below(int(sizeof words / sizeof *words))];
                    const int at = Below(n - 3);
                    for (int k = 0; k < 4; ++k)
                        b[at + k] = char((w >> (8 * k)) & 0xFF);
                }
                break;
            case 7:
                if (n) {
                    const int at = Below(n);
                    const QByteArray piece = b.mid(at, 1 + Below(qMin(n - at, 64)));
                    b.insert(Below(n + 1), piece.repeated(1 + Below(4)));
                }
                break;
            default:
                if (n) {
                    const int at = Below(n);
                    const QByteArray piece = b.mid(at, 1 + Below(qMin(n - at, 8)));
                    b.insert(at, piece.repeated(200 + Below(3000)));
                }
                break;
            }
        }
        return b;
    }

    // A damaged value of a structured file (the text of an XML element, a
    // field of a CSV line), where damaged bytes would mostly break the
    // structure around it: a measure, count or code no file should hold,
    // one at the ends of the integer range, a number in another form, no
    // number at all, or Value with one to four byte damages.
    QString MutateValue(const QString& Value)
    {
        static const char* const values[] = {"4294967296", "2147483647", "-2147483648", "2147483648", "-1", "0",
                                             "1e308", "-1e308", "1e-300", "nan", "inf", "99999999", "-99999",
                                             "0x10", "1,5", "", " ", "\xef\xbc\x90", "9999999999999999999999"};
        switch (Below(3)) {
        case 0:
            return QString::fromUtf8(values[Below(int(sizeof values / sizeof *values))]);
        case 1:
            return Value + QString::number(Below(2) ? 0 : 9).repeated(1 + Below(12));
        default:
            return QString::fromUtf8(Mutate(Value.toUtf8()).left(64));
        }
    }

    // A number below N (0 for N <= 1), for a test's own choices.
    int Below(int N) { return N <= 1 ? 0 : int(FRng() % std::uint32_t(N)); }

private:
    std::mt19937 FRng;
};

inline long ReaderMutationPeakKb()
{
    struct rusage u {};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The processor time this process has used, in milliseconds.
inline long ReaderMutationCpuMs()
{
    struct timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return long(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// How a damaged copy is made of a valid input (ReaderMutator::Mutate unless
// a reader's format asks for damage that keeps its structure).
using TReaderDamage = std::function<QByteArray(ReaderMutator&, const QByteArray&)>;

// Runs Count damaged copies of the valid inputs (taken in turn) through Read.
inline void RunReaderMutations(const char* Reader, const std::vector<QByteArray>& Valid, int Count, std::uint32_t Seed,
                               const TReaderDamage& Damage, const std::function<void(const QByteArray&)>& Read)
{
    ASSERT_FALSE(Valid.empty());
    ReaderMutator m(Seed);
    const long peakBefore = ReaderMutationPeakKb();
    for (int i = 0; i < Count; ++i) {
        const QByteArray bytes = Damage(m, Valid[std::size_t(i) % Valid.size()]);
        const long cpuStart = ReaderMutationCpuMs();
        try {
            Read(bytes);
        } catch (const Exception&) {
            // The system's own error: a clear refusal.
        } catch (const std::exception& e) {
            ADD_FAILURE() << Reader << ", case " << i << ": " << typeid(e).name() << ": " << e.what() << "\n  input "
                          << bytes.left(64).toHex(' ').constData();
        }
        // A thousand times what a case takes, even under AddressSanitizer: a
        // reader that spins on damaged data. Counted in the processor time
        // of the process, so that a machine busy with other work does not
        // make a sound reader look like a spinning one.
        const long cpuMs = ReaderMutationCpuMs() - cpuStart;
        if (cpuMs > 3000) {
            ADD_FAILURE() << Reader << ", case " << i << " ran " << cpuMs << " ms of processor time\n  input "
                          << bytes.left(64).toHex(' ').constData();
            return;
        }
        if (::testing::Test::HasFailure())
            return;
    }
    // A reader that trusts a size it read allocates it: gigabytes.
    EXPECT_LT(ReaderMutationPeakKb() - peakBefore, 1024L * 1024) << Reader << ": the peak memory grew by gigabytes";
}

inline void RunReaderMutations(const char* Reader, const std::vector<QByteArray>& Valid, int Count, std::uint32_t Seed,
                               const std::function<void(const QByteArray&)>& Read)
{
    RunReaderMutations(
        Reader, Valid, Count, Seed, [](ReaderMutator& M, const QByteArray& V) { return M.Mutate(V); }, Read);
}
