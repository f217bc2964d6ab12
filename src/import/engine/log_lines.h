// The lines of an import's log, kept in large blocks of text with one number a line: a log of
// millions of lines holds no string per line (a string is 32 bytes before its text, and a text
// longer than 15 characters is an allocation of its own). A line may end in a tail that many lines
// share ("... - Node data updated."): the tail is kept once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pz::exchange {

class LogLines {
public:
    LogLines() = default;
    LogLines(std::initializer_list<std::string_view> lines);

    void push_back(std::string_view line) { push_back(line, {}); }
    // The line head + tail, the tail kept once for every line that ends in it.
    void push_back(std::string_view head, std::string_view tail);
    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    std::string operator[](std::size_t i) const;
    std::string front() const { return (*this)[0]; }
    std::string back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string;
        const_iterator() = default;
        const_iterator(const LogLines* lines, std::size_t i) : lines_(lines), i_(i) {}
        std::string operator*() const { return (*lines_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++i_; return was; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const LogLines* lines_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    bool operator==(const std::vector<std::string>& lines) const;
    bool operator==(const LogLines& other) const;

private:
    static constexpr std::size_t kBlock = std::size_t(1) << 22;   // 4 MiB of text a block
    static constexpr int kOffsetBits = 40;
    static constexpr std::size_t kMaxTails = 0xFFFF;              // tail number 0: none
    void append_head(std::string_view head);
    std::vector<std::string> blocks_;     // the heads; a head never straddles two blocks
    std::vector<std::uint64_t> starts_;   // per line: its head's block (above kOffsetBits) and offset
    std::vector<std::uint16_t> tail_of_;  // per line: its tail's number
    std::vector<std::string> tails_{std::string()};
    struct TailHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::uint16_t, TailHash, std::equal_to<>> tail_numbers_;
};

std::ostream& operator<<(std::ostream& out, const LogLines& lines);

}  // namespace pz::exchange
