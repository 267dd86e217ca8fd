// The Jet-dialect translators on any text: statements come from view files,
// trend definitions and the configuration, all written by hand, and go to
// SQLite or to an ODBC driver.

#include "FuzzCheck.h"
#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"
#include "platform/JetLexer.h"
#include "platform/odbc/OdbcDialect.h"
#include "platform/sqlite/JetSql.h"

#include <string>

namespace {

using tv::fuzz::Require;

void CheckTokens(std::string_view text) {
    std::string covered;
    for (const tv::JetToken& token : tv::LexJet(text, tv::dberr::SyntaxError)) {
        Require(!token.raw.empty(), "a token is never empty");
        covered += token.raw;
    }
    Require(covered == text, "the tokens cover the text exactly");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tv::fuzz::InputText(data, size);
    try {
        CheckTokens(text);
        tv::TranslateJetSql(text);
        tv::odbc::TranslateJetForOdbc(text, "\"");
    } catch (const tv::DbError& error) {
        Require(error.number() == tv::dberr::SyntaxError,
                "a malformed statement is a syntax error");
    }
    tv::QuoteSqlName(text);
    return 0;
}
