#include "import/engine/log_lines.h"

#include <algorithm>

namespace pz::exchange {

LogLines::LogLines(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) push_back(line);
}

void LogLines::append_head(std::string_view head) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < head.size()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlock, head.size()));   // a longer head has a block of its own
    }
    std::string& block = blocks_.back();
    starts_.push_back((static_cast<std::uint64_t>(blocks_.size() - 1) << kOffsetBits) | block.size());
    block.append(head);
}

void LogLines::push_back(std::string_view head, std::string_view tail) {
    std::uint16_t number = 0;
    if (!tail.empty()) {
        const auto it = tail_numbers_.find(tail);
        if (it != tail_numbers_.end()) {
            number = it->second;
        } else if (tails_.size() <= kMaxTails) {
            number = static_cast<std::uint16_t>(tails_.size());
            tails_.emplace_back(tail);
            tail_numbers_.emplace(std::string(tail), number);
        }
    }
    if (number == 0 && !tail.empty()) {   // more distinct tails than numbers: the line whole
        std::string line(head);
        line += tail;
        append_head(line);
    } else {
        append_head(head);
    }
    tail_of_.push_back(number);
}

std::string LogLines::operator[](std::size_t i) const {
    constexpr std::uint64_t mask = (std::uint64_t(1) << kOffsetBits) - 1;
    const std::uint64_t start = starts_[i];
    const std::size_t block = static_cast<std::size_t>(start >> kOffsetBits);
    const std::size_t offset = static_cast<std::size_t>(start & mask);
    const std::string& text = blocks_[block];
    std::size_t end = text.size();
    if (i + 1 < starts_.size() && (starts_[i + 1] >> kOffsetBits) == block) end = static_cast<std::size_t>(starts_[i + 1] & mask);
    std::string line(text, offset, end - offset);
    line += tails_[tail_of_[i]];
    return line;
}

bool LogLines::operator==(const std::vector<std::string>& lines) const {
    return lines.size() == size() && std::equal(begin(), end(), lines.begin());
}

bool LogLines::operator==(const LogLines& other) const {
    return other.size() == size() && std::equal(begin(), end(), other.begin());
}

std::ostream& operator<<(std::ostream& out, const LogLines& lines) {
    out << "{";
    for (const std::string& line : lines) out << "\n  \"" << line << "\"";
    return out << " }";
}

}  // namespace pz::exchange
