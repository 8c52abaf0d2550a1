#pragma once
// The "-lh5-" compressor: LZSS over an 8 KiB window (matches of 3 to 256
// bytes) whose literals, lengths and distances are written in blocks of
// static Huffman codes, each block with its own code tables, as the format
// defines it. The data is taken piece by piece, so that a file of any size
// is compressed with a fixed amount of memory.
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

// The Huffman code lengths a block uses for symbols with these counts: at
// most 16 bits (the longest code a reader takes) and a complete code. With
// fewer than two symbols counted every length is 0 (the block then names
// its one symbol instead of a table).
std::vector<std::uint8_t> Lh5CodeLengths(const std::vector<std::uint32_t>& Counts);

class TLh5Encoder {
public:
    // The compressed bytes go to Out, which must be open for writing.
    explicit TLh5Encoder(QIODevice* Out);
    ~TLh5Encoder();
    TLh5Encoder(const TLh5Encoder&) = delete;
    TLh5Encoder& operator=(const TLh5Encoder&) = delete;

    // Stop as soon as the compressed data would grow beyond Limit bytes
    // (the caller stores such data as it is): Write and Finish then answer
    // false and LimitExceeded() true. Nothing beyond Limit bytes is ever
    // written to the device. Negative: no limit.
    void SetLimit(std::int64_t Limit);

    // Takes the next piece of the original data. False when the device
    // failed or the limit was passed.
    bool Write(const char* Data, std::int64_t Length);
    // Compresses what is left and writes the last block.
    bool Finish();

    bool LimitExceeded() const;
    // Compressed bytes written so far.
    std::int64_t CompressedSize() const;

    // Compresses a whole buffer (for small data and tests).
    static QByteArray Encode(const QByteArray& Data);

private:
    struct TState;
    std::unique_ptr<TState> F;
};
