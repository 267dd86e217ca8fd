/*
 * Parses a find criterion into a flat vector of nodes and tests recordset rows against it. Parser
 * lexes the text with LexJet, drops blanks and descends recursively: Or over And over Factor,
 * where a factor is NOT, a parenthesised criterion or a single comparison. Each node refers to its
 * children by index into nodes_, children are added before their parent, and Run gives the root
 * index kept in root_. Evaluate walks from that root, reads field values through row.Value and
 * turns each comparison into an order with Compare and a verdict with Holds.
 */
#include "platform/FindCriteria.h"

#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/DbErrorNumbers.h"
#include "platform/JetLexer.h"

#include <cctype>
#include <cmath>
#include <optional>

namespace tv {
namespace {

using Kind = JetToken::Kind;

// A value as a number: a text must be a number or a date in the storage form.
std::optional<double> NumberOf(const Variant& value) {
    if (auto* text = std::get_if<std::string>(&value))
        return TextToNumber(*text);
    return ToNumber(value);
}

// Compares byte by byte after tolower, so "abc" against "ABD" gives -1 at the third byte.
int CompareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // All shared bytes are equal, so the shorter text sorts first: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Sign(double difference) {
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Order of a field value against a literal; nullopt when they cannot be compared.
std::optional<int> Compare(const Variant& field, const Variant& literal) {
    if (IsNull(field))
        return std::nullopt;
    // The field becomes a day number, and the difference in days times 86400000 is in
    // milliseconds: a difference of 0.0000001 day is 8.64 ms, rounds to 9 and gives 1, while one
    // under half a millisecond rounds to 0.
    if (auto* date = std::get_if<DateValue>(&literal)) {
        auto day = NumberOf(field);
        if (!day)
            return std::nullopt;
        // Dates are equal when they fall in the same millisecond.
        return Sign(std::round((*day - date->day) * 86400000.0));
    }
    // A text literal that reads as a number compares numerically with a field that is not text
    // (field 5 against '5' gives 0); otherwise the field's text compares with it without regard to
    // case.
    if (auto* text = std::get_if<std::string>(&literal)) {
        auto number = NumberOf(literal);
        if (!std::holds_alternative<std::string>(field) && number)
            return Sign(*NumberOf(field) - *number);
        return CompareNoCase(ToText(field), *text);
    }
    // Number and boolean literals: the field must read as a number, or no order exists.
    auto number = NumberOf(field);
    if (!number)
        return std::nullopt;
    return Sign(*number - ToNumber(literal));
}

// The parser only stores operators that IsComparison accepts, so whatever reaches the last line is
// ">=".
bool Holds(const std::string& op, int order) {
    if (op == "=" || op == "==")
        return order == 0;
    if (op == "<>" || op == "!=")
        return order != 0;
    if (op == "<")
        return order < 0;
    if (op == ">")
        return order > 0;
    if (op == "<=")
        return order <= 0;
    return order >= 0; // ">="
}

// Used when the literal comes first: "5 < COD_TAB" is stored as COD_TAB > 5. Equality and
// inequality read the same both ways.
std::string Mirrored(const std::string& op) {
    if (op == "<")
        return ">";
    if (op == ">")
        return "<";
    if (op == "<=")
        return ">=";
    if (op == ">=")
        return "<=";
    return op;
}

bool IsComparison(const JetToken& token) {
    static constexpr std::string_view ops[] = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    if (token.kind != Kind::Symbol)
        return false;
    for (auto op : ops)
        if (token.raw == op)
            return true;
    return false;
}

} // namespace

// Appends nodes to the vector the criterion owns; indices it returns stay valid because nodes are
// only ever added.
class FindCriteria::Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {
        // Lexing errors carry the same CriteriaSyntax number as parse errors, and dropping Space
        // tokens lets the grammar ignore blanks.
        for (auto& token : LexJet(text, dberr::CriteriaSyntax))
            if (token.kind != Kind::Space)
                tokens_.push_back(std::move(token));
    }

    int Run() {
        int root = Or();
        // A criterion that parses but leaves tokens behind, such as "A = 1 B", is refused rather
        // than cut short.
        if (pos_ != tokens_.size())
            Fail("unexpected " + std::string(tokens_[pos_].raw));
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw DbError(dberr::CriteriaSyntax,
                      "Invalid search criterion (" + what + "): " + std::string(text_));
    }

    const JetToken* Peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }

    bool TakeWord(std::string_view word) {
        if (!Peek() || !IsWord(*Peek(), word))
            return false;
        ++pos_;
        return true;
    }

    bool TakeSymbol(std::string_view symbol) {
        if (!Peek() || Peek()->kind != Kind::Symbol || Peek()->raw != symbol)
            return false;
        ++pos_;
        return true;
    }

    int Add(Node node) {
        nodes_.push_back(std::move(node));
        return static_cast<int>(nodes_.size()) - 1;
    }

    int Join(Node::Kind kind, int left, int right) {
        Node node;
        node.kind = kind;
        node.left = left;
        node.right = right;
        return Add(std::move(node));
    }

    int Or() {
        int left = And();
        // Left-associative, and AND binds tighter: "A OR B AND C" builds Or(A, And(B, C)).
        while (TakeWord("OR"))
            left = Join(Node::Kind::Or, left, And());
        return left;
    }

    int And() {
        int left = Factor();
        while (TakeWord("AND"))
            left = Join(Node::Kind::And, left, Factor());
        return left;
    }

    int Factor() {
        // NOT takes one factor, so "NOT A = 1 AND B = 2" is And(Not(A = 1), B = 2); the operand
        // goes in left.
        if (TakeWord("NOT"))
            return Join(Node::Kind::Not, Factor(), -1);
        if (TakeSymbol("(")) {
            int inner = Or();
            if (!TakeSymbol(")"))
                Fail("missing )");
            return inner;
        }
        return Comparison();
    }

    bool AtField() const {
        const JetToken* token = Peek();
        // TRUE, FALSE and NULL are words but values, so "True = ACTIVE" is read literal first.
        return token && (token->kind == Kind::Name ||
                         (token->kind == Kind::Word && !IsWord(*token, "TRUE") &&
                          !IsWord(*token, "FALSE") && !IsWord(*token, "NULL")));
    }

    int Comparison() {
        Node node;
        // The literal-first form allows only an operator and a field after the literal; Is Null
        // needs the field first.
        if (!AtField()) {
            node.literal = Literal();
            node.op = Mirrored(Operator());
            node.field = Field();
            return Add(std::move(node));
        }
        node.field = Field();
        if (TakeWord("IS")) {
            node.kind = TakeWord("NOT") ? Node::Kind::IsNotNull : Node::Kind::IsNull;
            if (!TakeWord("NULL"))
                Fail("Is without Null");
            return Add(std::move(node));
        }
        node.op = Operator();
        node.literal = Literal();
        return Add(std::move(node));
    }

    // A field name; "T.NAME" names the field NAME.
    std::string Field() {
        if (!AtField())
            Fail("field name expected");
        std::string name;
        do {
            const JetToken& token = tokens_[pos_++];
            // A bracketed name gives its text without brackets; a plain word gives its raw text.
            // Each pass overwrites name, so only the last part survives.
            name = token.kind == Kind::Name ? token.value : std::string(token.raw);
        } while (TakeSymbol(".") && AtField());
        return name;
    }

    std::string Operator() {
        if (!Peek() || !IsComparison(*Peek()))
            Fail("comparison operator expected");
        return std::string(tokens_[pos_++].raw);
    }

    Variant Literal() {
        // A minus is accepted only before a number: "-5" gives -5, "-'a'" fails.
        bool negative = TakeSymbol("-");
        const JetToken* token = Peek();
        if (!token)
            Fail("value expected");
        ++pos_;
        if (token->kind == Kind::Number) {
            double number = TextToNumber(token->raw).value_or(0);
            return negative ? -number : number;
        }
        if (negative)
            Fail("number expected after -");
        if (token->kind == Kind::Text)
            return token->value;
        if (token->kind == Kind::Date)
            return DateValue{ToDayNumber(token->date)};
        if (IsWord(*token, "TRUE") || IsWord(*token, "FALSE"))
            return IsWord(*token, "TRUE");
        // Symbols, NULL and other tokens cannot stand as a value.
        Fail("value expected");
    }

    // Only used for error messages; it views the caller's text, which outlives the parser inside
    // the constructor.
    std::string_view text_;
    std::vector<Node>& nodes_;
    std::vector<JetToken> tokens_;
    size_t pos_ = 0;
};

FindCriteria::FindCriteria(std::string_view text) {
    root_ = Parser(text, nodes_).Run();
}

bool FindCriteria::Matches(const Recordset& row) const {
    return Evaluate(root_, row);
}

// AND and OR stop after the left side when it decides the result.
bool FindCriteria::Evaluate(int index, const Recordset& row) const {
    const Node& node = nodes_[index];
    switch (node.kind) {
    case Node::Kind::And:
        return Evaluate(node.left, row) && Evaluate(node.right, row);
    case Node::Kind::Or:
        return Evaluate(node.left, row) || Evaluate(node.right, row);
    case Node::Kind::Not:
        return !Evaluate(node.left, row);
    case Node::Kind::IsNull:
        return IsNull(row.Value(node.field));
    case Node::Kind::IsNotNull:
        return !IsNull(row.Value(node.field));
    case Node::Kind::Compare:
        break;
    }
    // No order (NULL field, or a value that cannot read as a number) means no match, so "X <> 5"
    // fails for a NULL X while "NOT X = 5" succeeds.
    auto order = Compare(row.Value(node.field), node.literal);
    return order && Holds(node.op, *order);
}

} // namespace tv
