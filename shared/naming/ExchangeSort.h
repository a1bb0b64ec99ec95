#pragma once
// The ordering the naming uses for its working lists: for each position p and each later position q the
// two entries change places when the one at p has the larger key. Entries with equal keys can so change
// their order, and stored names depend on it, so ties are ordered exactly that way.
//
// The exchanges are not made one by one (n squared on lists with many equal keys, such as the beams of
// storeys that repeat one plan). The order they give is worked out directly: the entries of one key v keep
// the order the exchanges give them among the entries of keys up to v alone (larger keys never move them
// past one another), and there v is the largest key, whose entries move only when the first of them leads
// what is left: it is then carried to the place of the first smaller entry after it. Going through the
// list, the entries of v met so far (in their current order) are so turned by one place, first to last,
// for every smaller entry met after them, and the entries met next are added at the end. The turns are
// made on a tree of the entries by position (split and join, log n each), the smaller entries between two
// entries of v counted on a Fenwick tree: n log n in all. Lists without ties take the library sort, which
// gives the same order; a key that is not a number takes the exchanges themselves.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kp {

namespace detail {

// A sequence of entries (indices) kept as a treap by position: split, join and turn in log n.
class TurnedSequence {
public:
    explicit TurnedSequence(std::size_t capacity) { m_nodes.reserve(capacity); }

    std::size_t size() const { return sizeOf(m_root); }

    // Appends entry `value` at the end.
    void append(std::size_t value) {
        m_nodes.push_back({value, nextPriority(), 1, -1, -1});
        m_root = join(m_root, static_cast<int>(m_nodes.size()) - 1);
    }

    // Moves the first `k` entries (k below the size) to the end, in their order.
    void turn(std::size_t k) {
        if (k == 0) {
            return;
        }
        auto [front, back] = split(m_root, k);
        m_root = join(back, front);
    }

    // The entries in order.
    void collect(std::vector<std::size_t>& out) const {
        std::vector<int> stack;
        int t = m_root;
        while (t >= 0 || !stack.empty()) {
            while (t >= 0) {
                stack.push_back(t);
                t = m_nodes[static_cast<std::size_t>(t)].left;
            }
            t = stack.back();
            stack.pop_back();
            out.push_back(m_nodes[static_cast<std::size_t>(t)].value);
            t = m_nodes[static_cast<std::size_t>(t)].right;
        }
    }

private:
    struct Node {
        std::size_t value;
        std::uint32_t priority;
        std::size_t size;
        int left;
        int right;
    };

    std::uint32_t nextPriority() {
        m_seed ^= m_seed << 13;
        m_seed ^= m_seed >> 17;
        m_seed ^= m_seed << 5;
        return m_seed;
    }
    std::size_t sizeOf(int t) const { return t < 0 ? 0 : m_nodes[static_cast<std::size_t>(t)].size; }
    void update(int t) {
        Node& n = m_nodes[static_cast<std::size_t>(t)];
        n.size = 1 + sizeOf(n.left) + sizeOf(n.right);
    }
    int join(int a, int b) {
        if (a < 0) return b;
        if (b < 0) return a;
        if (m_nodes[static_cast<std::size_t>(a)].priority > m_nodes[static_cast<std::size_t>(b)].priority) {
            const int r = join(m_nodes[static_cast<std::size_t>(a)].right, b);
            m_nodes[static_cast<std::size_t>(a)].right = r;
            update(a);
            return a;
        }
        const int l = join(a, m_nodes[static_cast<std::size_t>(b)].left);
        m_nodes[static_cast<std::size_t>(b)].left = l;
        update(b);
        return b;
    }
    // The first k entries of t and the rest.
    std::pair<int, int> split(int t, std::size_t k) {
        if (t < 0) return {-1, -1};
        Node& n = m_nodes[static_cast<std::size_t>(t)];
        const std::size_t leftSize = sizeOf(n.left);
        if (k <= leftSize) {
            auto [a, b] = split(n.left, k);
            m_nodes[static_cast<std::size_t>(t)].left = b;
            update(t);
            return {a, t};
        }
        auto [a, b] = split(n.right, k - leftSize - 1);
        m_nodes[static_cast<std::size_t>(t)].right = a;
        update(t);
        return {t, b};
    }

    std::vector<Node> m_nodes;
    int m_root = -1;
    std::uint32_t m_seed = 2463534242u;
};

// The positions at which the exchanges leave the entries of `keys` (no key is a number that is not one).
inline std::vector<std::size_t> exchangeOrder(const std::vector<double>& keys) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> byKey(n);
    for (std::size_t i = 0; i < n; ++i) {
        byKey[i] = i;
    }
    std::stable_sort(byKey.begin(), byKey.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // Fenwick tree over the positions of the entries with a smaller key than the one being placed.
    std::vector<std::size_t> tree(n + 1, 0);
    auto add = [&](std::size_t i) {
        for (++i; i <= n; i += i & (~i + 1)) ++tree[i];
    };
    auto before = [&](std::size_t i) { // smaller entries at positions below i
        std::size_t s = 0;
        for (; i > 0; i -= i & (~i + 1)) s += tree[i];
        return s;
    };
    std::vector<std::size_t> out;
    out.reserve(n);
    std::size_t smaller = 0; // entries placed so far, all of smaller keys
    for (std::size_t g = 0; g < n;) {
        std::size_t e = g + 1;
        while (e < n && keys[byKey[e]] == keys[byKey[g]]) ++e;
        if (e - g == 1) { // a key of its own: nothing to turn
            out.push_back(byKey[g]);
            add(byKey[g]);
            ++smaller;
            g = e;
            continue;
        }
        TurnedSequence seq(e - g);
        std::size_t last = 0;
        for (std::size_t j = g; j < e; ++j) {
            const std::size_t pos = byKey[j];
            const std::size_t between = before(pos) - (j == g ? before(byKey[g]) : before(last));
            if (j > g && between > 0) {
                seq.turn(between % seq.size());
            }
            seq.append(pos);
            last = pos;
        }
        const std::size_t after = smaller - before(last);
        if (after > 0) {
            seq.turn(after % seq.size());
        }
        seq.collect(out);
        for (std::size_t j = g; j < e; ++j) {
            add(byKey[j]);
        }
        smaller += e - g;
        g = e;
    }
    return out;
}

} // namespace detail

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
    if (std::any_of(keys.begin(), keys.end(), [](double k) { return std::isnan(k); })) {
        // A key that is not a number orders nothing: the exchanges themselves.
        for (std::size_t p = 0; p + 1 < n; ++p) {
            for (std::size_t q = p + 1; q < n; ++q) {
                if (keys[p] > keys[q]) {
                    std::swap(keys[p], keys[q]);
                    std::swap(items[p], items[q]);
                }
            }
        }
        return;
    }
    // Without equal keys the exchanges give the order of the library sort.
    std::vector<double> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> order;
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
        order.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    } else {
        order = detail::exchangeOrder(keys);
    }
    std::vector<T> out;
    out.reserve(n);
    for (std::size_t i : order) {
        out.push_back(std::move(items[i]));
    }
    items = std::move(out);
}

} // namespace kp
