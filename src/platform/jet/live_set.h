// Internal: the positions of a recordset that are still live (not deleted), with the next and
// previous live position and the rank of a position in amortised near-constant / logarithmic time,
// so that deleting rows in a loop stays linear. Positions are only ever appended or deleted.
#pragma once

#include <vector>

namespace jet::detail {

class LiveSet {
public:
    void reset(int n) {
        n_ = 0;
        live_ = 0;
        next_.assign(1, 0);   // sentinel
        prev_.assign(1, 0);   // sentinel (position -1, stored at 0)
        alive_.clear();
        tree_.assign(1, 0);
        for (int i = 0; i < n; ++i) append();
    }

    int size() const { return n_; }        // positions ever held
    int live_count() const { return live_; }
    bool alive(int i) const { return i >= 0 && i < n_ && alive_[static_cast<std::size_t>(i)]; }

    void append() {
        // The old sentinel becomes the new position; a new sentinel follows it.
        next_[static_cast<std::size_t>(n_)] = n_;
        next_.push_back(n_ + 1);
        prev_.push_back(n_ + 1);
        alive_.push_back(true);
        ++n_;
        ++live_;
        // Fenwick append: node n_ covers (n_ - lowbit, n_].
        const int i = n_;
        const int low = i & -i;
        tree_.push_back(1 + prefix(i - 1) - prefix(i - low));
    }

    void erase(int i) {
        if (!alive(i)) return;
        alive_[static_cast<std::size_t>(i)] = false;
        next_[static_cast<std::size_t>(i)] = i + 1;
        prev_[static_cast<std::size_t>(i) + 1] = i;   // shifted by one: points at position i-1
        --live_;
        for (int k = i + 1; k <= n_; k += k & -k) tree_[static_cast<std::size_t>(k)] -= 1;
    }

    // Smallest live position >= i, or size() when none.
    int next_live(int i) {
        if (i < 0) i = 0;
        if (i >= n_) return n_;
        int r = i;
        while (next_[static_cast<std::size_t>(r)] != r) r = next_[static_cast<std::size_t>(r)];
        while (next_[static_cast<std::size_t>(i)] != r) {   // path compression
            const int up = next_[static_cast<std::size_t>(i)];
            next_[static_cast<std::size_t>(i)] = r;
            i = up;
        }
        return r;
    }

    // Largest live position <= i, or -1 when none.
    int prev_live(int i) {
        if (i >= n_) i = n_ - 1;
        if (i < 0) return -1;
        int r = i + 1;
        while (prev_[static_cast<std::size_t>(r)] != r) r = prev_[static_cast<std::size_t>(r)];
        int k = i + 1;
        while (prev_[static_cast<std::size_t>(k)] != r) {
            const int up = prev_[static_cast<std::size_t>(k)];
            prev_[static_cast<std::size_t>(k)] = r;
            k = up;
        }
        return r - 1;
    }

    // Number of live positions before i.
    int rank(int i) const { return prefix(i); }

private:
    int prefix(int count) const {   // live positions among the first `count`
        int s = 0;
        for (int k = count; k > 0; k -= k & -k) s += tree_[static_cast<std::size_t>(k)];
        return s;
    }

    int n_ = 0;
    int live_ = 0;
    std::vector<int> next_;   // size n_ + 1; next_[i] == i when live (or the sentinel n_)
    std::vector<int> prev_;   // size n_ + 1, shifted: prev_[i + 1] for position i; prev_[0] sentinel
    std::vector<bool> alive_;
    std::vector<int> tree_;   // Fenwick tree over alive_, 1-based
};

}  // namespace jet::detail
