/*
 * Builds every integer, double, Real48 and string of Stream on the two raw transfers that
 * MemoryStream and FileStream provide. Counts read from the data pass through requireItems before
 * anything is allocated or skipped, so a damaged length throws ReadError instead of allocating or
 * seeking past the end. Each read failure names the stream's medium, and a refused write throws
 * WriteError.
 */
#include "document/stream.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace papyrin {

// The QString is kept beside what() so that message() returns the text as given, not the
// std::string copy.
ReadError::ReadError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

namespace {

// Bytes are combined in ascending significance, so the result does not depend on host byte order.
// An 8-byte type is taken as a bit pattern (the IEEE double). Narrower types go through their
// unsigned type, so that the bytes FF FF read as int16_t give -1.
template <typename T> T readLE(Stream& s) {
    uint8_t b[sizeof(T)];
    s.readRaw(b, sizeof(T));
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= uint64_t(b[i]) << (8 * i);
    T out;
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&out, &v, 8);
    } else {
        using U = std::make_unsigned_t<T>;
        out = static_cast<T>(static_cast<U>(v));
    }
    return out;
}

template <typename T> void writeLE(Stream& s, T value) {
    uint64_t v = 0;
    if constexpr (sizeof(T) == 8)
        std::memcpy(&v, &value, 8);
    else
        v = static_cast<std::make_unsigned_t<T>>(value);
    uint8_t b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = uint8_t(v >> (8 * i));
    s.writeRaw(b, sizeof(T));
}

QString truncatedMessage(const Stream& s) {
    return QStringLiteral("Lesefehler: ") + s.medium() +
           QStringLiteral(" ist zu kurz oder beschädigt.");
}

} // namespace

uint8_t Stream::readByte() {
    uint8_t v;
    readRaw(&v, 1);
    return v;
}

int16_t Stream::readInt16() {
    return readLE<int16_t>(*this);
}
int32_t Stream::readInt32() {
    return readLE<int32_t>(*this);
}
double Stream::readDouble() {
    return readLE<double>(*this);
}

double Stream::readReal48() {
    uint8_t b[6];
    readRaw(b, 6);
    return real48ToDouble(b);
}

// A count of zero or less reads nothing and returns empty. Otherwise the count must fit in the
// remaining bytes before the buffer is allocated.
QByteArray Stream::readBytes(int64_t n) {
    if (n <= 0) return {};
    requireItems(n, 1);
    QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
    readRaw(out.data(), n);
    return out;
}

QByteArray Stream::readLString() {
    return readBytes(readInt32());
}

QByteArray Stream::readShortString() {
    return readBytes(readByte());
}

void Stream::skip(int64_t n) {
    if (n <= 0) return;
    requireItems(n, 1);
    seek(position() + n);
}

// Divides instead of multiplying, so a huge count cannot overflow. With 10 bytes left and 16-byte
// items, 10 / 16 is 0, so a count of 1 already throws. A non-positive itemBytes only rejects a
// negative count.
void Stream::requireItems(int64_t count, int64_t itemBytes) {
    if (count < 0 || (count > 0 && itemBytes > 0 && count > remaining() / itemBytes))
        throw ReadError(truncatedMessage(*this));
}

void Stream::writeInt16(int16_t v) {
    writeLE(*this, v);
}
void Stream::writeInt32(int32_t v) {
    writeLE(*this, v);
}
void Stream::writeDouble(double v) {
    writeLE(*this, v);
}

void Stream::writeReal48(double v) {
    uint8_t b[6];
    doubleToReal48(v, b);
    writeRaw(b, 6);
}

void Stream::writeLString(const QByteArray& s) {
    writeInt32(static_cast<int32_t>(s.size()));
    writeBytes(s);
}

void Stream::writeShortString(const QByteArray& s) {
    // The length byte holds at most 255, so longer text is cut rather than letting the count wrap.
    const QByteArray cut = s.left(255);
    writeByte(static_cast<uint8_t>(cut.size()));
    writeBytes(cut);
}

void MemoryStream::seek(int64_t pos) {
    if (pos < 0 || pos > size()) throw ReadError(truncatedMessage(*this));
    pos_ = pos;
}

void MemoryStream::readRaw(void* dst, int64_t n) {
    if (n < 0 || n > size() - pos_) throw ReadError(truncatedMessage(*this));
    std::memcpy(dst, data_.constData() + pos_, static_cast<size_t>(n));
    pos_ += n;
}

void MemoryStream::writeRaw(const void* src, int64_t n) {
    if (n <= 0) return;
    // Writing before the end overwrites, and writing past it grows the array. The reserve is at
    // least double the old capacity, so a run of small writes does not reallocate each time. Seek
    // keeps pos_ within the data, so growth never leaves a gap.
    const int64_t end = pos_ + n;
    if (capacity_ >= 0 && end > capacity_) throw WriteError();
    if (end > size()) {
        if (end > data_.capacity())
            data_.reserve(static_cast<qsizetype>(std::max<int64_t>(end, 2 * data_.capacity())));
        data_.resize(static_cast<qsizetype>(end));
    }
    std::memcpy(data_.data() + pos_, src, static_cast<size_t>(n));
    pos_ = end;
}

int64_t FileStream::size() const {
    return file_.size();
}
QString FileStream::sourceName() const {
    return file_.fileName();
}
int64_t FileStream::position() const {
    return file_.pos();
}

void FileStream::seek(int64_t pos) {
    if (!file_.seek(pos)) throw ReadError(truncatedMessage(*this));
}

void FileStream::readRaw(void* dst, int64_t n) {
    if (n < 0 || file_.read(static_cast<char*>(dst), n) != n)
        throw ReadError(truncatedMessage(*this));
}

void FileStream::writeRaw(const void* src, int64_t n) {
    if (n > 0 && file_.write(static_cast<const char*>(src), n) != n) throw WriteError();
}

// Byte 0 is the exponent biased by 129, and 0 there means zero whatever follows. Bytes 1 to 5 hold
// 39 fraction bits with the sign above them. Example: exponent 129 and fraction 0 give 1.0 times 2
// to the power 0, which is 1.0.
double real48ToDouble(const uint8_t b[6]) {
    const int e = b[0];
    if (e == 0) return 0.0;
    uint64_t f = 0;
    for (int i = 1; i <= 5; ++i)
        f |= uint64_t(b[i]) << (8 * (i - 1));
    const bool negative = (f >> 39) & 1;
    f &= (uint64_t(1) << 39) - 1;
    const double mantissa = 1.0 + std::ldexp(double(f), -39);
    const double v = std::ldexp(mantissa, e - 129);
    return negative ? -v : v;
}

// Zero, infinities and NaN become six zero bytes. Example: frexp splits 1.0 into 0.5 and exponent
// 1, which becomes 1.0 and exponent 0, stored as exponent byte 129 and fraction 0. Too small a
// value becomes zero, and too large a value saturates to the largest magnitude with its sign.
void doubleToReal48(double value, uint8_t b[6]) {
    std::memset(b, 0, 6);
    if (value == 0.0 || !std::isfinite(value)) return;
    const bool negative = value < 0;
    int exp2 = 0;
    double m = std::frexp(std::fabs(value), &exp2); // m in [0.5, 1)
    m *= 2.0;
    exp2 -= 1; // value = m * 2^exp2, m in [1, 2)
    uint64_t f = static_cast<uint64_t>(std::llround(std::ldexp(m - 1.0, 39)));
    if (f >> 39) { // rounding carried into the hidden bit
        f = 0;
        ++exp2;
    }
    const int e = exp2 + 129;
    if (e <= 0) return; // too small: zero
    if (e > 255) {
        b[0] = 255;
        f = (uint64_t(1) << 39) - 1;
    } else {
        b[0] = static_cast<uint8_t>(e);
    }
    if (negative) f |= uint64_t(1) << 39;
    for (int i = 1; i <= 5; ++i)
        b[i] = uint8_t(f >> (8 * (i - 1)));
}

} // namespace papyrin
