#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// A fixed table indexed from 1 to N, as the game's tables are numbered everywhere.
template <typename T, std::size_t N>
class OneBased
{
public:
    static constexpr int Count = static_cast<int>(N);

    T& operator[](int i)
    {
        assert(i >= 1 && i <= Count);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 1 && i <= Count);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    void Fill(const T& value) { items_.fill(value); }

private:
    std::array<T, N> items_{};
};
