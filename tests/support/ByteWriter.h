#pragma once

#include <cstdint>
#include <string>

// The bytes of a file as Windows lays them out: numbers little-endian, low byte first.
class ByteWriter
{
public:
    ByteWriter& U8(std::uint32_t value) { return Put(value, 1); }
    ByteWriter& U16(std::uint32_t value) { return Put(value, 2); }
    ByteWriter& U32(std::uint32_t value) { return Put(value, 4); }
    ByteWriter& Text(const std::string& text)
    {
        bytes_ += text;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    ByteWriter& Put(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    std::string bytes_;
};
