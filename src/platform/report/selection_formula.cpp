#include "platform/report/selection_formula.h"

#include "platform/report/report_error.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace report {

namespace {

using Op = jet::Criteria::Op;

enum class Kind { Field, Constant, LParen, RParen, And, Or, Not, IsNull, Compare };

struct Token {
    Kind kind = Kind::Constant;
    Op op = Op::Eq;              // Compare
    jet::Value value;            // Constant
    FieldReference field;        // Field
};

constexpr std::size_t MAX_FORMULA_LENGTH = 8192;
constexpr int MAX_ATTEMPTS = 5000;    // ways of ending the texts tried before giving up
constexpr int MAX_NESTING = 200;      // parentheses and "not"s inside each other

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && is_blank(s[b])) ++b;
    while (e > b && is_blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// "{TABLE.FIELD}" at the start of s; the length used, or 0.
std::size_t lex_field(std::string_view s, FieldReference& out) {
    if (s.empty() || s[0] != '{') return 0;
    std::size_t close = s.find('}');
    if (close == std::string_view::npos) return 0;
    std::string_view inner = s.substr(1, close - 1);
    std::size_t dot = inner.find('.');
    if (dot == std::string_view::npos || inner.find('{') != std::string_view::npos) return 0;
    out.table = trimmed(inner.substr(0, dot));
    out.field = trimmed(inner.substr(dot + 1));
    if (out.table.empty() || out.field.empty()) return 0;
    return close + 1;
}

// A number at the start of s; the length used, or 0.
std::size_t lex_number(std::string_view s, jet::Value& out) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t digits_start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    bool has_point = false;
    if (i < s.size() && s[i] == '.') {
        has_point = true;
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    std::size_t digit_count = i - digits_start - (has_point ? 1 : 0);
    if (digit_count == 0) return 0;
    if (i < s.size() && is_word_char(s[i])) return 0;   // "12abc" is no number
    std::string text(s.substr(0, i));
    if (!has_point) {
        long long v = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && p == text.data() + text.size()) {
            out = jet::Value(v);
            return i;
        }
    }
    double d = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc() || p != text.data() + text.size()) return 0;
    out = jet::Value(d);
    return i;
}

// The text between a constant's quotes: each doubled quote stands for one quote.
std::string text_between(std::string_view inner, char quote) {
    std::string text;
    text.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        text += inner[i];
        if (inner[i] == quote && i + 1 < inner.size() && inner[i + 1] == quote) ++i;
    }
    return text;
}

// Whether a text's closing quote may stand just before position `after` of s: what follows is
// the end, a closing parenthesis, a comparison or the word and/or. Only prunes the search: an
// ending that fails here could never parse.
bool may_end_text(std::string_view s, std::size_t after) {
    std::size_t i = after;
    while (i < s.size() && is_blank(s[i])) ++i;
    if (i == s.size()) return true;
    char c = s[i];
    if (c == ')' || c == '=' || c == '<' || c == '>') return true;
    for (std::string_view word : {std::string_view("and"), std::string_view("or")}) {
        if (s.size() - i >= word.size() && lower(s.substr(i, word.size())) == word &&
            (i + word.size() == s.size() || !is_word_char(s[i + word.size()])))
            return true;
    }
    return false;
}

// Recursive descent over one tokenisation.
class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens) : t_(tokens) {}

    std::optional<SelectionFormula> parse() {
        SelectionFormula f;
        if (t_.empty()) return f;
        auto c = or_expr(0);
        if (!c || pos_ != t_.size()) return std::nullopt;
        f.criteria = std::move(*c);
        f.fields = std::move(fields_);
        return f;
    }

private:
    const std::vector<Token>& t_;
    std::size_t pos_ = 0;
    std::vector<FieldReference> fields_;

    bool at(Kind k) const { return pos_ < t_.size() && t_[pos_].kind == k; }

    std::optional<jet::Criteria> or_expr(int depth) {
        auto first = and_expr(depth);
        if (!first) return std::nullopt;
        std::vector<jet::Criteria> parts{std::move(*first)};
        while (at(Kind::Or)) {
            ++pos_;
            auto next = and_expr(depth);
            if (!next) return std::nullopt;
            parts.push_back(std::move(*next));
        }
        return parts.size() == 1 ? std::move(parts.front()) : jet::Criteria::any_of(std::move(parts));
    }

    std::optional<jet::Criteria> and_expr(int depth) {
        auto first = not_expr(depth);
        if (!first) return std::nullopt;
        std::vector<jet::Criteria> parts{std::move(*first)};
        while (at(Kind::And)) {
            ++pos_;
            auto next = not_expr(depth);
            if (!next) return std::nullopt;
            parts.push_back(std::move(*next));
        }
        return parts.size() == 1 ? std::move(parts.front()) : jet::Criteria::all_of(std::move(parts));
    }

    std::optional<jet::Criteria> not_expr(int depth) {
        if (depth > MAX_NESTING) return std::nullopt;
        if (at(Kind::Not)) {
            ++pos_;
            auto inner = not_expr(depth + 1);
            if (!inner) return std::nullopt;
            return jet::Criteria::negate(std::move(*inner));
        }
        if (at(Kind::LParen)) {
            ++pos_;
            auto inner = or_expr(depth + 1);
            if (!inner || !at(Kind::RParen)) return std::nullopt;
            ++pos_;
            return inner;
        }
        if (at(Kind::IsNull)) {
            if (pos_ + 4 > t_.size()) return std::nullopt;
            if (t_[pos_ + 1].kind != Kind::LParen || t_[pos_ + 2].kind != Kind::Field ||
                t_[pos_ + 3].kind != Kind::RParen)
                return std::nullopt;
            const FieldReference& f = t_[pos_ + 2].field;
            fields_.push_back(f);
            pos_ += 4;
            return jet::is_null(f.field);
        }
        return comparison();
    }

    std::optional<jet::Criteria> comparison() {
        if (pos_ + 3 > t_.size()) return std::nullopt;
        const Token& a = t_[pos_];
        const Token& op = t_[pos_ + 1];
        const Token& b = t_[pos_ + 2];
        if (op.kind != Kind::Compare) return std::nullopt;
        if (a.kind == Kind::Field && b.kind == Kind::Constant) {
            pos_ += 3;
            fields_.push_back(a.field);
            return jet::Criteria::compare(op.op, a.field.field, b.value);
        }
        if (a.kind == Kind::Constant && b.kind == Kind::Field) {
            pos_ += 3;
            fields_.push_back(b.field);
            return jet::Criteria::compare(mirrored(op.op), b.field.field, a.value);
        }
        return std::nullopt;
    }

    static Op mirrored(Op op) {
        switch (op) {
        case Op::Lt: return Op::Gt;
        case Op::Le: return Op::Ge;
        case Op::Gt: return Op::Lt;
        case Op::Ge: return Op::Le;
        default: return op;
        }
    }
};

// Tries the ways of ending the formula's texts, first ending each text as early as possible,
// until one tokenisation parses.
class Search {
public:
    explicit Search(std::string_view s) : s_(s) {}

    std::optional<SelectionFormula> run() {
        std::vector<Token> tokens;
        return explore(0, tokens);
    }

private:
    std::string_view s_;
    int attempts_ = 0;

    std::optional<SelectionFormula> explore(std::size_t pos, std::vector<Token>& tokens) {
        const std::size_t keep = tokens.size();
        auto fail = [&]() -> std::optional<SelectionFormula> {
            tokens.resize(keep);
            return std::nullopt;
        };
        if (++attempts_ > MAX_ATTEMPTS) return fail();
        for (;;) {
            while (pos < s_.size() && is_blank(s_[pos])) ++pos;
            if (pos == s_.size()) {
                auto parsed = Parser(tokens).parse();
                if (!parsed) return fail();
                return parsed;
            }
            char c = s_[pos];
            std::string_view rest = s_.substr(pos);
            if (c == '\'' || c == '"') {
                const std::size_t keep_here = tokens.size();
                for (std::size_t end = pos + 1; end < s_.size(); ++end) {
                    if (s_[end] != c) continue;
                    if (end + 1 < s_.size() && s_[end + 1] == c) {   // a doubled quote: one quote of the text
                        ++end;
                        continue;
                    }
                    if (!may_end_text(s_, end + 1)) continue;
                    if (attempts_ > MAX_ATTEMPTS) break;
                    tokens.resize(keep_here);
                    Token t;
                    t.value = jet::Value(text_between(s_.substr(pos + 1, end - pos - 1), c));
                    tokens.push_back(std::move(t));
                    if (auto parsed = explore(end + 1, tokens)) return parsed;
                }
                return fail();
            }
            Token t;
            std::size_t used = 0;
            if (c == '{') {
                t.kind = Kind::Field;
                used = lex_field(rest, t.field);
            } else if (c == '(') {
                t.kind = Kind::LParen;
                used = 1;
            } else if (c == ')') {
                t.kind = Kind::RParen;
                used = 1;
            } else if (c == '=' || c == '<' || c == '>') {
                t.kind = Kind::Compare;
                if (rest.starts_with("<>")) { t.op = Op::Ne; used = 2; }
                else if (rest.starts_with("<=")) { t.op = Op::Le; used = 2; }
                else if (rest.starts_with(">=")) { t.op = Op::Ge; used = 2; }
                else if (c == '=') { t.op = Op::Eq; used = 1; }
                else if (c == '<') { t.op = Op::Lt; used = 1; }
                else { t.op = Op::Gt; used = 1; }
            } else if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
                used = lex_number(rest, t.value);
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                std::size_t n = 0;
                while (n < rest.size() && is_word_char(rest[n])) ++n;
                std::string word = lower(rest.substr(0, n));
                used = n;
                if (word == "and") t.kind = Kind::And;
                else if (word == "or") t.kind = Kind::Or;
                else if (word == "not") t.kind = Kind::Not;
                else if (word == "isnull") t.kind = Kind::IsNull;
                else if (word == "true") t.value = jet::Value(true);
                else if (word == "false") t.value = jet::Value(false);
                else used = 0;
            }
            if (used == 0) return fail();
            tokens.push_back(std::move(t));
            pos += used;
        }
    }
};

}  // namespace

std::string text_constant(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += c;
    }
    return quoted + "'";
}

SelectionFormula parse_selection_formula(std::string_view text) {
    if (text.size() > MAX_FORMULA_LENGTH)
        throw ReportError(err::ERROR_IN_FORMULA, "selection formula longer than " +
                                                     std::to_string(MAX_FORMULA_LENGTH) + " characters");
    auto parsed = Search(text).run();
    if (!parsed) throw ReportError(err::ERROR_IN_FORMULA, "cannot parse selection formula: " + std::string(text));
    return std::move(*parsed);
}

SortField parse_sort_field(std::string_view text) {
    std::string s = trimmed(text);
    if (s.empty() || (s[0] != '+' && s[0] != '-'))
        throw ReportError(err::INVALID_SORT_DIRECTION, "sort field without + or -: " + std::string(text));
    SortField out;
    out.descending = s[0] == '-';
    std::string ref = trimmed(std::string_view(s).substr(1));
    if (lex_field(ref, out.field) != ref.size() || ref.empty())
        throw ReportError(err::INVALID_FIELD_NAME, "sort field is not {TABLE.FIELD}: " + std::string(text));
    return out;
}

}  // namespace report
