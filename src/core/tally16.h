#pragma once

#include <cstdint>
#include <limits>

// A 16-bit signed count that stops at its bounds instead of wrapping: after nine hours of one
// drill the seconds stay at 32767 rather than turning negative.
class Tally16 {
public:
    constexpr Tally16() = default;
    constexpr Tally16(int value) : m_value(clamp(value)) {}  // NOLINT: used like the plain number

    constexpr operator int16_t() const { return m_value; }  // NOLINT: reads like the plain number
    constexpr int16_t value() const { return m_value; }

    constexpr Tally16& operator=(int value)
    {
        m_value = clamp(value);
        return *this;
    }
    constexpr Tally16& operator+=(int delta) { return *this = int{m_value} + delta; }
    constexpr Tally16& operator++() { return *this += 1; }
    constexpr Tally16 operator++(int)
    {
        Tally16 before = *this;
        *this += 1;
        return before;
    }

    static constexpr int16_t clamp(long long value)
    {
        constexpr long long top = std::numeric_limits<int16_t>::max();
        constexpr long long bottom = std::numeric_limits<int16_t>::min();
        return static_cast<int16_t>(value > top ? top : (value < bottom ? bottom : value));
    }

private:
    int16_t m_value = 0;
};
