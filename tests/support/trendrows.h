/*
 * Compares two lists of trend rows field by field.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/trendreader.h"

// Expects `actual` to hold the rows of `expected`, in order, bit for bit, with their line numbers.
inline void expectSameTrendRows(const std::vector<TrendRow> &expected, const std::vector<TrendRow> &actual)
{
    // ASSERT ends the check on a size mismatch, so the loop never indexes past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TrendRow &a = expected[i], &b = actual[i];
        // Once the line numbers differ the rows are out of step, so the check stops rather than
        // report every later field.
        ASSERT_EQ(b.line, a.line);
        EXPECT_EQ(b.time.ms, a.time.ms) << a.line;
        EXPECT_EQ(b.time.hasOffset, a.time.hasOffset) << a.line;
        EXPECT_EQ(b.time.hourOfDay, a.time.hourOfDay) << a.line;
        // Comparing bit patterns makes a NaN equal to the same NaN and tells 0.0 from -0.0, which
        // == would not.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(b.value), std::bit_cast<std::uint64_t>(a.value)) << a.line;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(b.powerKw), std::bit_cast<std::uint64_t>(a.powerKw)) << a.line;
        EXPECT_EQ(b.hasPower, a.hasPower) << a.line;
    }
}
