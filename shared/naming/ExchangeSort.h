#pragma once
// The ordering the naming uses for its working lists: for each position p and each later position q the
// two entries change places when the one at p has the larger key. Entries with equal keys can so change
// their order, and stored names depend on it, so ties are ordered exactly that way; lists without ties
// take the faster library sort, which gives the same order.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kp {

// Orders `items` ascending by `key(item)` (a double), as described above.
template <class T, class Key>
void sapXepDoiCho(std::vector<T>& items, Key key) {
    const std::size_t n = items.size();
    if (n < 2) {
        return;
    }
    std::vector<double> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i] = key(items[i]);
    }
    // A key that is not a number orders nothing with the library sort: take the exchanges then too.
    bool ties = std::any_of(keys.begin(), keys.end(), [](double k) { return std::isnan(k); });
    if (!ties) {
        std::vector<double> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        ties = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    }
    if (!ties) {
        std::vector<std::size_t> order(n);
        for (std::size_t i = 0; i < n; ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<T> out;
        out.reserve(n);
        for (std::size_t i : order) {
            out.push_back(std::move(items[i]));
        }
        items = std::move(out);
        return;
    }
    for (std::size_t p = 0; p + 1 < n; ++p) {
        for (std::size_t q = p + 1; q < n; ++q) {
            if (keys[p] > keys[q]) {
                std::swap(keys[p], keys[q]);
                std::swap(items[p], items[q]);
            }
        }
    }
}

} // namespace kp
