#pragma once

#include <QByteArray>
#include <QFile>
#include <QPoint>
#include <QString>
#include <QtEndian>

namespace brindlewick::testing {

// The bytes of a Windows cursor (type 2) or icon (type 1) file holding one
// 32x32 picture of 32-bit colour: the directory, its one entry and the DIB.
// In a cursor's entry the two fields an icon uses for planes and bit count
// hold the hot spot; an icon has none and ignores `hotSpot`.
inline QByteArray CursorFileBytes(QPoint hotSpot, quint16 type = 2) {
    constexpr int kSide = 32;
    constexpr quint32 kHeaderSize = 40;
    constexpr quint32 kColourSize = kSide * kSide * 4;
    constexpr quint32 kMaskSize = kSide * 4;  // 1 bit a pixel, rows padded to 32 bits
    QByteArray bytes;
    const auto put16 = [&bytes](quint16 value) {
        char little[2];
        qToLittleEndian(value, little);
        bytes.append(little, 2);
    };
    const auto put32 = [&bytes](quint32 value) {
        char little[4];
        qToLittleEndian(value, little);
        bytes.append(little, 4);
    };
    put16(0);  // reserved
    put16(type);
    put16(1);  // one picture
    bytes.append(char(kSide)).append(char(kSide)).append(char(0)).append(char(0));
    if (type == 2) {
        put16(quint16(hotSpot.x()));
        put16(quint16(hotSpot.y()));
    } else {
        put16(1);  // planes
        put16(0);  // bits a pixel: those of the picture's own header
    }
    put32(kHeaderSize + kColourSize + kMaskSize);
    put32(6 + 16);  // the picture follows the directory and its entry
    put32(kHeaderSize);
    put32(kSide);
    put32(2 * kSide);  // colour and mask one above the other
    put16(1);          // planes
    put16(32);         // bits a pixel
    put32(0);          // uncompressed
    put32(kColourSize + kMaskSize);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
        bytes.append("\x00\x00\xff\xff", 4);  // opaque red, stored blue first
    }
    bytes.append(QByteArray(kMaskSize, '\0'));
    return bytes;
}

inline bool WriteCursorFile(const QString& path, QPoint hotSpot, quint16 type = 2) {
    QFile file(path);
    const QByteArray bytes = CursorFileBytes(hotSpot, type);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace brindlewick::testing
