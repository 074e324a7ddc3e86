#pragma once

#include <algorithm>
#include <cstddef>
#include <ranges>

namespace zarnik {

// The first index from 0 to count for which below is false, below being true up to some index and
// false from there on (std::partition_point over the indices). Searched outward from a guess in
// doubling steps and then by bisection within the bracket found, so that a good guess costs a few
// calls of below where each is dear.
template <typename Below>
std::size_t PartitionPointNear(std::size_t count, std::size_t guess, Below below) {
    if (count == 0) {
        return 0;
    }
    guess = std::min(guess, count - 1);
    std::size_t low = 0;
    std::size_t high = count;
    if (below(guess)) {
        low = guess + 1;
        for (std::size_t step = 1; guess + step < count; step *= 2) {
            if (!below(guess + step)) {
                high = guess + step;
                break;
            }
            low = guess + step + 1;
        }
    } else {
        high = guess;
        for (std::size_t step = 1; step <= guess; step *= 2) {
            if (below(guess - step)) {
                low = guess - step + 1;
                break;
            }
            high = guess - step;
        }
    }
    const auto bracket = std::views::iota(low, high);
    const auto first = std::ranges::partition_point(bracket, below);
    return first == bracket.end() ? high : *first;
}

} // namespace zarnik
