/*
 * Parses a Jet-style FindFirst criterion into a tree once and evaluates it against rows. The Lexer
 * turns the whole text into tokens closed by an End token. The recursive Parser nests OR
 * (loosest), AND, NOT and parentheses, and finally single comparisons, into Node trees. Evaluate
 * walks a tree and fetches field values through the caller's lookup. Every syntax error goes
 * through Fail as DbError 3077 quoting the whole criterion; null operands make comparisons and
 * LIKE false, while IS NULL tests them.
 */
#include "platform/Criteria.h"

#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/TextCase.h"

#include <QString>

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

namespace tv {

namespace {

// Jet's number for a criterion it cannot read.
constexpr int errBadCriteria = 3077;

// End is appended once after the last real token, and the Parser relies on finding it.
enum class TokenKind { Name, Keyword, Constant, Operator, Open, Close, End };

struct Token {
    TokenKind kind = TokenKind::End;
    // Keywords are stored upper-cased and "!=" as "<>", so the Parser compares exact strings.
    std::string text; // name, upper-case keyword or operator
    Variant value;    // constant
};

// Being noreturn lets callers such as Quoted and Operator end without a return after Fail.
[[noreturn]] void Fail(std::string_view criteria, const std::string& why) {
    throw DbError(errBadCriteria,
                  "Syntax error in criteria '" + std::string(criteria) + "': " + why);
}

bool IsNameChar(char c) {
    // Bytes of 0x80 and above keep non-ASCII characters inside a name, and '.' keeps a dotted name
    // such as a.b in one token.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsKeyword(const std::string& word) {
    // Matching ignores case, so "and" and "Is Null" are keywords too.
    for (const char* keyword : {"AND", "OR", "NOT", "IS", "NULL", "LIKE", "TRUE", "FALSE"})
        if (EqualNoCase(word, keyword))
            return true;
    return false;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// #m/d/yyyy#, #m/d/yyyy h:n[:s]# or #h:n[:s]#, month first as Jet writes them.
std::optional<double> ParseJetDate(std::string_view text) {
    std::vector<int> numbers;
    bool hasDate = text.find('/') != std::string_view::npos;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            if (text[i] != '/' && text[i] != ':' && text[i] != ' ' && text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        int n = 0;
        auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), n);
        if (error != std::errc{})
            return std::nullopt;
        numbers.push_back(n);
        i = static_cast<std::size_t>(end - text.data());
    }
    std::size_t dateParts = hasDate ? 3 : 0;
    if (numbers.size() < dateParts || numbers.size() > dateParts + 3 ||
        (!hasDate && numbers.size() < 2))
        return std::nullopt;
    numbers.resize(dateParts + 3, 0);
    int month = hasDate ? numbers[0] : 12;
    int day = hasDate ? numbers[1] : 30;
    int year = hasDate ? numbers[2] : 1899;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return ToDayNumber(year, month, day, numbers[dateParts], numbers[dateParts + 1],
                       numbers[dateParts + 2]);
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<Token> Tokens() {
        std::vector<Token> tokens;
        for (SkipBlanks(); pos_ < text_.size(); SkipBlanks())
            tokens.push_back(Next());
        // The default Token has kind End, so Peek at the end of the input always finds a token.
        tokens.push_back({});
        return tokens;
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    // The text up to `close`, which must be there.
    std::string Enclosed(char close) {
        // The search starts after the opening character, so for '#' the opening mark is not taken
        // as the close; there is no escape inside brackets or dates.
        auto end = text_.find(close, pos_ + 1);
        if (end == std::string_view::npos)
            Fail(text_, std::string("missing ") + close);
        std::string inside(text_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end + 1;
        return inside;
    }

    // A quoted text; a doubled quote stands for one.
    Token Quoted(char quote) {
        std::string value;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] != quote) {
                value += text_[pos_];
                continue;
            }
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
                value += quote;
                ++pos_;
                continue;
            }
            ++pos_;
            return {TokenKind::Constant, {}, value};
        }
        Fail(text_, "unterminated text");
    }

    // Digits and dots are read together; "12" becomes the integer 12, "1.5" stops the integer
    // parse at the dot and becomes the double 1.5, an integer too big for int64 also falls through
    // to double, and "1.2.3" fails.
    Token Number() {
        std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        std::string_view digits = text_.substr(start, pos_ - start);
        std::int64_t integer = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), integer);
        if (error == std::errc{} && end == digits.data() + digits.size())
            return {TokenKind::Constant, {}, integer};
        double real = 0;
        auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), real);
        if (parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size())
            Fail(text_, "bad number " + std::string(digits));
        return {TokenKind::Constant, {}, real};
    }

    Token Word() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_]))
            ++pos_;
        std::string word(text_.substr(start, pos_ - start));
        // Other words keep their case, as field names.
        if (IsKeyword(word))
            return {TokenKind::Keyword, Upper(word), {}};
        return {TokenKind::Name, word, {}};
    }

    Token Operator() {
        // Two-character operators are tried first, so "<=" is not read as "<" followed by "=".
        for (const char* op : {"<>", "<=", ">=", "!=", "=", "<", ">"}) {
            std::string_view candidate(op);
            if (text_.substr(pos_, candidate.size()) == candidate) {
                pos_ += candidate.size();
                return {TokenKind::Operator, candidate == "!=" ? "<>" : op, {}};
            }
        }
        Fail(text_, "unexpected '" + std::string(1, text_[pos_]) + "'");
    }

    Token Next() {
        char c = text_[pos_];
        if (c == '(' || c == ')') {
            ++pos_;
            return {c == '(' ? TokenKind::Open : TokenKind::Close, std::string(1, c), {}};
        }
        if (c == '\'' || c == '"')
            return Quoted(c);
        if (c == '[')
            return {TokenKind::Name, Enclosed(']'), {}};
        if (c == '#') {
            std::string date = Enclosed('#');
            auto day = ParseJetDate(date);
            if (!day)
                Fail(text_, "bad date #" + date + "#");
            return {TokenKind::Constant, {}, DateValue{*day}};
        }
        // Digits are checked before name characters, so a token that starts with a digit is always
        // a number.
        if (std::isdigit(static_cast<unsigned char>(c)))
            return Number();
        if (IsNameChar(c))
            return Word();
        return Operator();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

// Or and And use left and right, Not only left; Compare, IsNull and Like use the operand fields,
// and negate marks IS NOT NULL and NOT LIKE.
struct Criteria::Node {
    enum class Kind { Or, And, Not, Compare, IsNull, Like };
    Kind kind = Kind::Compare;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    // Operands of a comparison: a field name, or a constant when name is empty.
    std::string leftName;
    Variant leftValue;
    std::string rightName;
    Variant rightValue;
    std::string op;
    bool negate = false;
};

namespace {

using Node = Criteria::Node;

class Parser {
public:
    Parser(std::string_view text, std::vector<Token> tokens)
        : text_(text), tokens_(std::move(tokens)) {}

    std::unique_ptr<Node> Parse() {
        auto root = Or();
        if (Peek().kind != TokenKind::End)
            Fail(text_, "unexpected '" + Describe(Peek()) + "'");
        return root;
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // Take never moves past the last token, so reading beyond the end keeps returning End.
    Token Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

    bool TakeKeyword(const char* keyword) {
        if (Peek().kind != TokenKind::Keyword || Peek().text != keyword)
            return false;
        ++pos_;
        return true;
    }

    static std::string Describe(const Token& token) {
        return token.kind == TokenKind::End ? "end" : token.text;
    }

    static std::unique_ptr<Node> Join(Node::Kind kind, std::unique_ptr<Node> left,
                                      std::unique_ptr<Node> right) {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // Joining in a loop makes the operators left-associative: "a OR b OR c" becomes Or(Or(a, b),
    // c).
    std::unique_ptr<Node> Or() {
        auto node = And();
        while (TakeKeyword("OR"))
            node = Join(Node::Kind::Or, std::move(node), And());
        return node;
    }

    std::unique_ptr<Node> And() {
        auto node = Not();
        while (TakeKeyword("AND"))
            node = Join(Node::Kind::And, std::move(node), Not());
        return node;
    }

    std::unique_ptr<Node> Not() {
        if (TakeKeyword("NOT"))
            return Join(Node::Kind::Not, Not(), nullptr);
        if (Peek().kind != TokenKind::Open)
            return Comparison();
        Take();
        // A parenthesis restarts at the loosest level, so any full criterion may sit inside it.
        auto inner = Or();
        if (Take().kind != TokenKind::Close)
            Fail(text_, "missing )");
        return inner;
    }

    // A field name or a constant.
    void Operand(std::string& name, Variant& value) {
        Token token = Take();
        if (token.kind == TokenKind::Name) {
            name = token.text;
        } else if (token.kind == TokenKind::Constant) {
            value = token.value;
        } else if (token.kind == TokenKind::Keyword &&
                   (token.text == "TRUE" || token.text == "FALSE")) {
            value = token.text == "TRUE";
        } else if (token.kind != TokenKind::Keyword || token.text != "NULL") {
            Fail(text_, "a name or a value is missing before '" + Describe(token) + "'");
        }
    }

    std::unique_ptr<Node> Comparison() {
        auto node = std::make_unique<Node>();
        Operand(node->leftName, node->leftValue);
        if (TakeKeyword("IS")) {
            node->kind = Node::Kind::IsNull;
            node->negate = TakeKeyword("NOT");
            if (!TakeKeyword("NULL"))
                Fail(text_, "IS must be followed by NULL or NOT NULL");
            return node;
        }
        // NOT after an operand is allowed only before LIKE; "a NOT = 1" fails with the message
        // below.
        node->negate = TakeKeyword("NOT");
        if (TakeKeyword("LIKE")) {
            node->kind = Node::Kind::Like;
        } else if (!node->negate && Peek().kind == TokenKind::Operator) {
            node->op = Take().text;
        } else {
            Fail(text_, "a comparison is missing before '" + Describe(Peek()) + "'");
        }
        Operand(node->rightName, node->rightValue);
        return node;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
};

bool IsText(const Variant& v) {
    return std::holds_alternative<std::string>(v);
}

bool IsNumericText(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

QString Folded(const Variant& v) {
    return QString::fromStdString(ToText(v)).toCaseFolded();
}

// Negative, zero or positive as a is below, equal to or above b: numbers and
// dates by value, texts without regard to case.
int Compare(const Variant& a, const Variant& b) {
    // The values compare as numbers unless both are texts or one is a text that is not a number: 5
    // against "5" is equal, but "10" against "9" compares as text and comes first.
    bool numeric = (!IsText(a) || IsNumericText(std::get<std::string>(a))) &&
                   (!IsText(b) || IsNumericText(std::get<std::string>(b))) &&
                   !(IsText(a) && IsText(b));
    if (numeric) {
        double x = ToNumber(a);
        double y = ToNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Case-folded texts compare without regard to case for non-ASCII letters too.
    return Folded(a).compare(Folded(b));
}

bool Holds(const std::string& op, int order) {
    if (op == "=")
        return order == 0;
    if (op == "<>")
        return order != 0;
    if (op == "<")
        return order < 0;
    if (op == "<=")
        return order <= 0;
    if (op == ">")
        return order > 0;
    // Operator tokens yield only these six texts, so anything left here is ">=".
    return order >= 0;
}

// Jet's wildcards * (any run), ? (one character) and # (one digit), and the
// ANSI % and _.
bool Like(const QString& text, const QString& pattern) {
    // When a mismatch follows a star, the pattern restarts after the star and the star absorbs one
    // more text character; "TEMP*" against "TEMP01" ends with the star covering "01".
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '%')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == text[t] || pattern[p] == '?' || pattern[p] == '_' ||
                    (pattern[p] == '#' && text[t].isDigit()))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "TEMP*" also matches "TEMP".
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '%'))
        ++p;
    return p == pattern.size();
}

Variant OperandValue(const std::string& name, const Variant& value,
                     const Criteria::FieldLookup& field) {
    // An empty name marks a constant operand; otherwise the row's lookup supplies the value.
    return name.empty() ? value : field(name);
}

bool Evaluate(const Node& node, const Criteria::FieldLookup& field) {
    switch (node.kind) {
    case Node::Kind::Or:
        // || and && stop early, so the right side's fields may never be looked up, and a bad name
        // there may not raise.
        return Evaluate(*node.left, field) || Evaluate(*node.right, field);
    case Node::Kind::And:
        return Evaluate(*node.left, field) && Evaluate(*node.right, field);
    case Node::Kind::Not:
        return !Evaluate(*node.left, field);
    case Node::Kind::IsNull:
        return IsNull(OperandValue(node.leftName, node.leftValue, field)) != node.negate;
    default:
        break;
    }
    Variant a = OperandValue(node.leftName, node.leftValue, field);
    Variant b = OperandValue(node.rightName, node.rightValue, field);
    // This runs before negation, so "x NOT LIKE 'a*'" is also false when x is null.
    if (IsNull(a) || IsNull(b))
        return false;
    if (node.kind == Node::Kind::Like)
        return Like(Folded(a), Folded(b)) != node.negate;
    return Holds(node.op, Compare(a, b));
}

} // namespace

// The whole text is tokenized before parsing, so a lexical error is raised before any grammar
// error.
Criteria::Criteria(std::string_view text) : root_(Parser(text, Lexer(text).Tokens()).Parse()) {}

Criteria::~Criteria() = default;
Criteria::Criteria(Criteria&&) noexcept = default;
Criteria& Criteria::operator=(Criteria&&) noexcept = default;

bool Criteria::Matches(const FieldLookup& field) const {
    return Evaluate(*root_, field);
}

} // namespace tv
